/*
 * Builds one JSON Schema describing a component entry by running each registered type's own
 * Reflect against a visitor that records shapes instead of loading values. ComponentSchema creates
 * a default component per type, hands it a fresh SchemaVisitor, and files the resulting tree under
 * $defs. Conditional cases then tie an entry's "type" to the matching tree for its "fields".
 * Inside the visitor, a stack of pointers marks the record or list being filled, so Begin and End
 * calls must pair up.
 */
#include "tools/schema/ComponentSchema.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace bw {
namespace {
using json = nlohmann::json;

json Number() {
    return {{"type", "number"}};
}

// Vectors and colours: an object of named parts, or an array of as many numbers.
json Parts(std::initializer_list<const char*> keys) {
    // No part is required, so {"x": 1} passes for a Vector3, while the array form must hold
    // exactly three numbers.
    json props = json::object();
    for (const char* k : keys) props[k] = Number();
    return {
        {"oneOf",
         {{{"type", "object"}, {"properties", props}, {"additionalProperties", false}},
          {{"type", "array"}, {"items", Number()}, {"minItems", keys.size()}, {"maxItems", keys.size()}}}}};
}

// Closed to unknown names: a field that Reflect never visits is rejected, and a record with no
// fields accepts only {}.
json Record() {
    return {{"type", "object"}, {"properties", json::object()}, {"additionalProperties", false}};
}

// Walks a default-made component as a loader would, with every list one element long, so each field's
// shape (and a list's element shape) is seen once.
class SchemaVisitor final : public FieldVisitor {
public:
    json root = Record();

    // Sends a Reflect that branches on loading down its load path. The visits leave the values
    // they are given untouched.
    bool IsLoading() const override { return true; }
    void Visit(std::string_view n, bool&) override { Put(n, {{"type", "boolean"}}); }
    void Visit(std::string_view n, int&) override { Put(n, {{"type", "integer"}}); }
    void Visit(std::string_view n, std::int64_t&) override { Put(n, {{"type", "integer"}}); }
    void Visit(std::string_view n, float&) override { Put(n, Number()); }
    void Visit(std::string_view n, double&) override { Put(n, Number()); }
    void Visit(std::string_view n, std::string&) override { Put(n, {{"type", "string"}}); }
    void Visit(std::string_view n, Vector2&) override { Put(n, Parts({"x", "y"})); }
    void Visit(std::string_view n, Vector3&) override { Put(n, Parts({"x", "y", "z"})); }
    void Visit(std::string_view n, Vector4&) override { Put(n, Parts({"x", "y", "z", "w"})); }
    void Visit(std::string_view n, Quaternion&) override { Put(n, Parts({"x", "y", "z", "w"})); }
    void Visit(std::string_view n, Color&) override { Put(n, Parts({"r", "g", "b", "a"})); }
    void VisitEnum(std::string_view n, int&) override {
        Put(n, {{"type", "integer"}, {"description", "an enumeration's value"}});
    }
    void VisitObjectRef(std::string_view n, RefBase&, bool (*)(Object*)) override {
        json ref = {{"type", "object"},
                    {"properties", {{"ref", {{"type", "integer"}}}}},
                    {"required", {"ref"}},
                    {"additionalProperties", false}};
        Put(n, {{"oneOf", {{{"type", "null"}}, ref}}});
    }
    void VisitAsset(std::string_view n, AssetRefBase& asset) override {
        Put(n, {{"type", {"string", "null"}},
                {"description", std::string("path of a ") + asset.AssetTypeName()}});
    }
    bool BeginRecord(std::string_view n) override {
        // Put returns the stored node, not a copy, so later visits write straight into the tree
        // until EndRecord pops it.
        stack_.push_back(&Put(n, Record()));
        return true;
    }
    void EndRecord() override { stack_.pop_back(); }
    bool BeginList(std::string_view n, std::size_t& size) override {
        // With no element to visit, "items" would never be set and the list's element shape would
        // be lost.
        size = 1;
        stack_.push_back(&Put(n, {{"type", "array"}}));
        return true;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override { stack_.pop_back(); }

private:
    // In a list the name is ignored and the schema becomes "items", so a second visit at that
    // level replaces the first. In a record it goes under "properties" by name.
    json& Put(std::string_view name, json schema) {
        json& top = *stack_.back();
        if (top["type"] == "array") return top["items"] = std::move(schema);
        return top["properties"][std::string(name)] = std::move(schema);
    }
    // The pointers stay valid as siblings are added because nlohmann::json objects keep their
    // values in map nodes. The first one points at this visitor's own root, so a copied visitor
    // would write into the original.
    std::vector<json*> stack_{&root};
};

}  // namespace

json ComponentSchema(bool (*keep)(const ComponentType&)) {
    std::vector<const ComponentType*> types = ComponentRegistry::All();
    // Fixes the order of the "enum" and "allOf" arrays, whatever order the registry gives.
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    json defs = json::object();
    json names = json::array();
    json cases = json::array();
    for (const ComponentType* type : types) {
        // The create test must come before the call below.
        if (!type->create || type->name == "Transform" || (keep && !keep(*type))) continue;
        std::unique_ptr<Component> c = type->create();
        SchemaVisitor visitor;
        c->Reflect(visitor);
        defs[type->name] = visitor.root;
        names.push_back(type->name);
        // An "if" on properties also holds when "type" is absent, but "required" below already
        // refuses such an entry.
        cases.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                         {"then", {{"properties", {{"fields", {{"$ref", "#/$defs/" + type->name}}}}}}}});
    }
    // additionalProperties sees only the properties listed beside it, not those inside allOf, so
    // "fields" must be named here too.
    json component = {{"type", "object"},
                      {"properties",
                       {{"type", {{"enum", names}}},
                        {"id", {{"type", "integer"}}},
                        {"enabled", {{"type", "boolean"}}},
                        {"fields", {{"type", "object"}}}}},
                      {"required", {"type"}},
                      {"additionalProperties", false},
                      {"allOf", cases}};
    component["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    component["title"] = "Brackwater component";
    component["description"] = "One entry of an object's \"components\": its type and its fields.";
    component["$comment"] = "written by bw_schema (tools/schema) from each component's Reflect";
    // Must sit at the root, where the "#/$defs/" references look.
    component["$defs"] = defs;
    return component;
}

}  // namespace bw
