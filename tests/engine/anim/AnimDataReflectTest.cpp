#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "tests/engine/anim/AnimRig.h"

namespace bw {
namespace {

// Records every field a Reflect reads, then plays the record back into a fresh value: what the data layer
// does through JSON, without the JSON.
class Tape : public FieldVisitor {
public:
    using Value = std::variant<bool, int, std::int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                               Quaternion, Color, std::size_t>;
    bool IsLoading() const override { return loading_; }
    void Rewind() {
        loading_ = true;
        at_ = 0;
    }
    void Visit(std::string_view, bool& v) override { Io(v); }
    void Visit(std::string_view, int& v) override { Io(v); }
    void Visit(std::string_view, std::int64_t& v) override { Io(v); }
    void Visit(std::string_view, float& v) override { Io(v); }
    void Visit(std::string_view, double& v) override { Io(v); }
    void Visit(std::string_view, std::string& v) override { Io(v); }
    void Visit(std::string_view, Vector2& v) override { Io(v); }
    void Visit(std::string_view, Vector3& v) override { Io(v); }
    void Visit(std::string_view, Vector4& v) override { Io(v); }
    void Visit(std::string_view, Quaternion& v) override { Io(v); }
    void Visit(std::string_view, Color& v) override { Io(v); }
    void VisitObjectRef(std::string_view, RefBase&, bool (*)(Object*)) override {}
    void VisitAsset(std::string_view, AssetRefBase&) override {}
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t& size) override {
        Io(size);
        return true;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    template <typename T>
    void Io(T& v) {
        if (!loading_)
            values_.emplace_back(v);
        else
            v = std::get<T>(values_.at(at_++));
    }
    std::vector<Value> values_;
    std::size_t at_ = 0;
    bool loading_ = false;
};

template <typename T>
T RoundTrip(T& original) {
    Tape tape;
    Field(tape, "root", original);
    tape.Rewind();
    T copy;
    Field(tape, "root", copy);
    return copy;
}

TEST(AnimationData, ControllersAndTimelinesSurviveTheirReflect) {
    AnimatorController c;
    c.name = "Player";
    c.Parameter("Forward", AnimatorParameterType::Float).Parameter("Hit", AnimatorParameterType::Trigger);
    AnimationClip walk;
    walk.name = "walk";
    walk.loop = true;
    AnimationCurve swing;
    swing.AddKey({0, 10, 0, 2});
    swing.AddKey({0.5f, -10, 1, 0});
    swing.postWrapMode = AnimationCurve::WrapMode::Loop;
    walk.Curve("Hips/LegL", ClipProperty::EulerX, swing).Event(0.25f, "Footstep");
    walk.events[0].stringParameter = "left";
    c.clips = {walk};
    AnimatorState s = test::State("Run", "walk");
    s.blendX = "Forward";
    s.blend = {{"walk", 1, 0}};
    s.transitions = {test::To("Run", {{"Hit", ConditionMode::If, 0}}, true, 0.75f, 0.2f)};
    c.Layer("Base", 0.5f).states = {s};

    AnimatorController back = RoundTrip(c);
    ASSERT_EQ(back.clips.size(), 1u);
    const ClipCurve& curve = back.clips[0].curves.at(0);
    EXPECT_EQ(curve.path, "Hips/LegL");
    EXPECT_EQ(curve.property, ClipProperty::EulerX);
    ASSERT_EQ(curve.curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.curve.keys[0].outTangent, 2);
    EXPECT_FLOAT_EQ(curve.curve.keys[1].inTangent, 1);
    EXPECT_EQ(curve.curve.postWrapMode, AnimationCurve::WrapMode::Loop);
    EXPECT_FLOAT_EQ(curve.curve.Evaluate(0.3f), swing.Evaluate(0.3f));
    EXPECT_EQ(back.clips[0].events.at(0).stringParameter, "left");
    EXPECT_EQ(back.parameters.at(1).type, AnimatorParameterType::Trigger);
    const AnimatorState& rs = back.layers.at(0).states.at(0);
    EXPECT_EQ(rs.blend.at(0).clip, "walk");
    EXPECT_FLOAT_EQ(rs.transitions.at(0).exitTime, 0.75f);
    EXPECT_EQ(rs.transitions.at(0).conditions.at(0).parameter, "Hit");
    EXPECT_FLOAT_EQ(back.layers[0].weight, 0.5f);
    EXPECT_TRUE(back.Validate());

    TimelineAsset t;
    t.name = "Reveal";
    t.duration = 2;
    t.Track("Cues", TimelineTrackType::Signal).signals = {{1.5f, "Open"}};
    t.Track("Lid", TimelineTrackType::Animation).clips = {{0.5f, 1, "walk", 0.1f, 2}};
    TimelineAsset tb = RoundTrip(t);
    EXPECT_EQ(tb.tracks.at(0).signals.at(0).name, "Open");
    EXPECT_EQ(tb.tracks.at(1).type, TimelineTrackType::Animation);
    EXPECT_FLOAT_EQ(tb.tracks[1].clips.at(0).speed, 2);
}

}  // namespace
}  // namespace bw
