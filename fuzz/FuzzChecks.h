#pragma once
// Checks shared by the fuzz targets and the test that replays inputs which once failed them. Each answers
// false when reading what was written does not give the same value; undefined behaviour and crashes are
// the sanitizers' to catch.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ObjectTreeBuilder.h"

namespace bw::fuzz {

enum class FuzzMood { Calm = 0, Angry = 3 };

struct FuzzInner {
    int a = 0;
    std::string b;
    std::vector<float> c;
    void Reflect(FieldVisitor& v) {
        Field(v, "<A>k__BackingField", a);
        Field(v, "<B>k__BackingField", b);
        Field(v, "<C>k__BackingField", c);
    }
};

struct FuzzRecord {
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    FuzzMood mood = FuzzMood::Calm;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    Color colour;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<std::string> texts;
    std::vector<FuzzInner> inners;
    std::vector<std::vector<int>> grid;
    FuzzInner inner;
    void Reflect(FieldVisitor& v) {
        Field(v, "<Flag>k__BackingField", flag);
        Field(v, "<Count>k__BackingField", count);
        Field(v, "<Big>k__BackingField", big);
        Field(v, "<Ratio>k__BackingField", ratio);
        Field(v, "<Precise>k__BackingField", precise);
        Field(v, "<Text>k__BackingField", text);
        Field(v, "<Mood>k__BackingField", mood);
        Field(v, "<V2>k__BackingField", v2);
        Field(v, "<V3>k__BackingField", v3);
        Field(v, "<V4>k__BackingField", v4);
        Field(v, "<Q>k__BackingField", q);
        Field(v, "<Colour>k__BackingField", colour);
        Field(v, "<Ints>k__BackingField", ints);
        Field(v, "<Bools>k__BackingField", bools);
        Field(v, "<Texts>k__BackingField", texts);
        Field(v, "<Inners>k__BackingField", inners);
        Field(v, "<Grid>k__BackingField", grid);
        Field(v, "<Inner>k__BackingField", inner);
    }
};

struct FuzzAsset : Asset {
    FuzzRecord record;
    AssetRef<FuzzAsset> other;
    std::vector<AssetRef<FuzzAsset>> others;
    void Reflect(FieldVisitor& v) override {
        Field(v, "record", record);
        Field(v, "other", other);
        Field(v, "others", others);
    }
};

inline nlohmann::json WriteFields(FuzzAsset& asset) {
    JsonWriter writer;
    asset.Reflect(writer);
    return writer.Result();
}

// Saved records: whatever text was accepted writes out, and that text reads back to the same record.
inline bool CheckRecordText(std::string_view text) {
    LogCapture quiet;
    FuzzRecord record;
    if (!JsonUtility::FromJsonOverwrite(text, record)) return true;
    std::string written = JsonUtility::ToJson(record);
    FuzzRecord again;
    if (!JsonUtility::FromJsonOverwrite(written, again)) return false;
    return JsonUtility::ToJson(again) == written;
}

// Designer data: an asset's fields read from any JSON, written, and read again give the same fields; the
// same text as a template builds (into a scene that is never loaded) without harm.
inline bool CheckDesignerText(std::string_view text) {
    LogCapture quiet;
    nlohmann::json file = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded() || !file.is_object()) return true;
    FuzzAsset first;
    DataIssues issues;
    first.Read(file, issues);
    nlohmann::json written = WriteFields(first);
    FuzzAsset second;
    DataIssues none;
    second.Read(nlohmann::json{{"type", "FuzzAsset"}, {"fields", written}}, none);
    if (!none.empty() || WriteFields(second) != written) return false;

    Scene* scratch = SceneManager::CreateBuildScene("fuzz");
    {
        ObjectTreeBuilder builder({.file = "fuzz", .issues = &issues, .collectAssetUses = true});
        builder.Add(file, scratch, nullptr);
        builder.BuildAll();
    }
    SceneManager::DiscardBuildScene(scratch);
    return true;
}

}  // namespace bw::fuzz
