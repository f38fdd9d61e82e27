#pragma once
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"

namespace bw {

// Writes fields into a JSON object: vectors as {"x":..}, colours as {"r":..}, enumerations as integers,
// floats as their shortest round-tripping decimal, assets as their paths (null when unset). Object
// references go through `refs` (null when there is none, as in saved records).
class JsonWriter final : public FieldVisitor {
public:
    using RefWriter = std::function<nlohmann::json(ObjectId)>;
    explicit JsonWriter(RefWriter refs = {});

    nlohmann::json& Result() { return root_; }

    bool IsLoading() const override { return false; }
    void Visit(std::string_view name, bool& v) override { Put(name, v); }
    void Visit(std::string_view name, int& v) override { Put(name, v); }
    void Visit(std::string_view name, std::int64_t& v) override { Put(name, v); }
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, double& v) override;
    void Visit(std::string_view name, std::string& v) override { Put(name, v); }
    void Visit(std::string_view name, Vector2& v) override;
    void Visit(std::string_view name, Vector3& v) override;
    void Visit(std::string_view name, Vector4& v) override;
    void Visit(std::string_view name, Quaternion& v) override;
    void Visit(std::string_view name, Color& v) override;
    void VisitObjectRef(std::string_view name, RefBase& ref, bool (*typeCheck)(Object*)) override;
    void VisitAsset(std::string_view name, AssetRefBase& asset) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, std::size_t& size) override;
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override;

private:
    nlohmann::json& Put(std::string_view name, nlohmann::json value);

    RefWriter refs_;
    nlohmann::json root_ = nlohmann::json::object();
    std::vector<nlohmann::json*> stack_;
};

}  // namespace bw
