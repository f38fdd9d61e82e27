#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/data/DataIssue.h"

namespace bw {

class Object;

// Maps the local ids of a template or scene ({"ref": 3}) to the objects built from it.
class LocalIds {
public:
    virtual ~LocalIds() = default;
    // The object or component with this id, or null when no such id was given.
    virtual Object* Find(int id) const = 0;
};

// A reference to an asset met while reading, so a checker can see that it names an asset of the right
// type (the reference object lives as long as the fields that were read).
struct AssetUse {
    std::string field;
    const AssetRefBase* ref = nullptr;
};

// A text naming a file, mesh, scene or sound event, met while reading.
struct ReferenceUse {
    std::string field;
    std::string text;
    ReferenceKind kind;
};

// Fills fields from a JSON object: components, designer assets and saved records. Missing keys keep what
// the field held; a value of the wrong type keeps it too and is reported. Keys no field declares are
// reported when `reportUnknown` is set (designer data), ignored otherwise (saved records).
class JsonReader final : public FieldVisitor {
public:
    struct Options {
        bool reportUnknown = true;
        const LocalIds* ids = nullptr;  // null: object references are not allowed
    };
    JsonReader(const nlohmann::json& object, Options options);

    // Call once after Reflect: reports the unknown keys of the outer object.
    void Finish();
    // Field paths are relative ("stats.damage", "drops[2].weight"); `file` and `object` are left empty.
    const DataIssues& Issues() const { return issues_; }
    const std::vector<AssetUse>& AssetUses() const { return assets_; }
    // Every non-empty reference text the JSON gave.
    const std::vector<ReferenceUse>& ReferenceUses() const { return references_; }

    bool IsLoading() const override { return true; }
    void Visit(std::string_view name, bool& v) override { Scalar(name, v); }
    void Visit(std::string_view name, int& v) override { Scalar(name, v); }
    void Visit(std::string_view name, std::int64_t& v) override { Scalar(name, v); }
    void Visit(std::string_view name, float& v) override { Scalar(name, v); }
    void Visit(std::string_view name, double& v) override { Scalar(name, v); }
    void Visit(std::string_view name, std::string& v) override { Scalar(name, v); }
    void Visit(std::string_view name, Vector2& v) override { Scalar(name, v); }
    void Visit(std::string_view name, Vector3& v) override { Scalar(name, v); }
    void Visit(std::string_view name, Vector4& v) override { Scalar(name, v); }
    void Visit(std::string_view name, Quaternion& v) override { Scalar(name, v); }
    void Visit(std::string_view name, Color& v) override { Scalar(name, v); }
    void VisitObjectRef(std::string_view name, RefBase& ref, bool (*typeCheck)(Object*)) override;
    void VisitAsset(std::string_view name, AssetRefBase& asset) override;
    void VisitReference(std::string_view name, std::string& v, ReferenceKind kind) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, std::size_t& size) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override;
    void EndList() override;

private:
    enum class Kind { Object, List, Element };
    struct Frame {
        Kind kind;
        const nlohmann::json* value;
        std::string path;
        std::vector<std::string> seen;
    };
    // The value a field of this name reads, or null when the text does not give it.
    const nlohmann::json* Lookup(std::string_view name, std::string& path);
    void Report(std::string path, std::string message);
    void ReportUnknown(const Frame& frame);
    template <typename T>
    void Scalar(std::string_view name, T& v);

    Options options_;
    std::vector<Frame> stack_;
    DataIssues issues_;
    std::vector<AssetUse> assets_;
    std::vector<ReferenceUse> references_;
};

}  // namespace bw
