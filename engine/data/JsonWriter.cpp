/*
 * Builds a JSON tree from visited fields. Put stores each value in the container on top of a stack
 * of pointers into the tree, and BeginRecord and BeginList add a nested container and make it the
 * new top until the matching End call.
 */
#include "engine/data/JsonWriter.h"

#include "engine/data/JsonValue.h"

namespace bw {
using json = nlohmann::json;

JsonWriter::JsonWriter(RefWriter refs) : refs_(std::move(refs)) {
    // The stack holds the address of this writer's own `root_`, so the writer must stay in place
    // while fields are visited.
    stack_.push_back(&root_);
}

// In an array the name is ignored and the value appended, so elements appear in visiting order. In
// an object, a repeated name replaces the earlier value.
json& JsonWriter::Put(std::string_view name, json value) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    json& slot = top[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonWriter::Visit(std::string_view name, float& v) {
    Put(name, JsonValue::FromFloat(v));
}
void JsonWriter::Visit(std::string_view name, double& v) {
    Put(name, JsonValue::FromDouble(v));
}
void JsonWriter::Visit(std::string_view name, Vector2& v) {
    Put(name, JsonValue::From(v));
}
void JsonWriter::Visit(std::string_view name, Vector3& v) {
    Put(name, JsonValue::From(v));
}
void JsonWriter::Visit(std::string_view name, Vector4& v) {
    Put(name, JsonValue::From(v));
}
void JsonWriter::Visit(std::string_view name, Quaternion& v) {
    Put(name, JsonValue::From(v));
}
void JsonWriter::Visit(std::string_view name, Color& v) {
    Put(name, JsonValue::From(v));
}

void JsonWriter::VisitObjectRef(std::string_view name, RefBase& ref, bool (*)(Object*)) {
    // `refs_` is called only for a reference that yields an object; otherwise null is written.
    Put(name, refs_ && ref.GetObject() ? refs_(ref.Id()) : json(nullptr));
}

void JsonWriter::VisitAsset(std::string_view name, AssetRefBase& asset) {
    Put(name, asset.Path().empty() ? json(nullptr) : json(asset.Path()));
}

bool JsonWriter::BeginRecord(std::string_view name) {
    // The pointer into the parent stays valid because values go only to the top of the stack: the
    // parent cannot grow or move its elements until this record is popped.
    stack_.push_back(&Put(name, json::object()));
    return true;
}

void JsonWriter::EndRecord() {
    stack_.pop_back();
}

// The size is not needed, since Put appends each element as it is visited.
bool JsonWriter::BeginList(std::string_view name, std::size_t&) {
    stack_.push_back(&Put(name, json::array()));
    return true;
}

void JsonWriter::EndList() {
    stack_.pop_back();
}

}  // namespace bw
