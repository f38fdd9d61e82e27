/*
 * Fills a controller and a timeline with telling values, writes each out as JSON through its own
 * Reflect, reads the text into an empty value and compares the fields. The same Reflect method
 * serves both directions, so a field that is written but not read back shows up as a difference.
 * After its trip the controller is also validated and one of its curves evaluated, which shows
 * that the copy works as well as matching field by field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "tests/engine/anim/AnimRig.h"

namespace bw {
namespace {

// Writes the value's fields as the data layer stores them and reads them back into a fresh value: what a
// controller or timeline file goes through.
template <typename T>
T RoundTrip(T& original) {
    JsonWriter writer;
    original.Reflect(writer);
    T copy;
    JsonReader reader(writer.Result(), {});
    copy.Reflect(reader);
    // Finish comes after the last field is reflected and before the issues are read, so whatever
    // it reports is counted too.
    reader.Finish();
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(reader.Issues().empty())
        << reader.Issues().front().field << ": " << reader.Issues().front().message;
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
    // Keys read time, value, in tangent, out tangent. Out tangent 2 here and in tangent 1 on the
    // next key face each other, so Evaluate(0.3f) between them depends on both.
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
    // An ASSERT, since clips[0] would be out of range if this failed.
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
