/*
 * Walks a JSON object in step with the fields that a Reflect function visits. A stack of frames
 * mirrors the nesting: Lookup resolves each visited name against the top frame, and the Begin and
 * End calls push and pop frames for records, lists and list elements. Problems are collected as
 * issues with a field path rather than thrown, so one pass can report several. Asset and reference
 * texts are gathered on the way for later checking.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/JsonValue.h"

namespace bw {
using json = nlohmann::json;

// Frames point into the caller's JSON and copy none of it, so `object` has to outlive the reader's
// visits and Finish.
JsonReader::JsonReader(const json& object, Options options) : options_(options) {
    stack_.push_back({Kind::Object, &object, "", {}});
}

void JsonReader::Finish() {
    if (!stack_.empty()) ReportUnknown(stack_.front());
}

void JsonReader::Report(std::string path, std::string message) {
    issues_.push_back({"", "", std::move(path), std::move(message)});
}

// Compares the object's keys with the names Lookup was asked for, so it may run only once all
// fields of the frame have been visited. Before that, valid keys would be reported as unknown.
void JsonReader::ReportUnknown(const Frame& frame) {
    if (!options_.reportUnknown || !frame.value->is_object()) return;
    for (auto it = frame.value->begin(); it != frame.value->end(); ++it) {
        if (std::find(frame.seen.begin(), frame.seen.end(), it.key()) != frame.seen.end()) continue;
        Report(frame.path.empty() ? it.key() : frame.path + "." + it.key(), "unknown field");
    }
}

const json* JsonReader::Lookup(std::string_view name, std::string& path) {
    Frame& top = stack_.back();
    // Inside a list element the name is ignored and the element itself is the value. A record in
    // element 2 of "drops" therefore opens with the path "drops[2]", and its fields read as
    // "drops[2].weight".
    if (top.kind == Kind::Element) {
        path = top.path;
        return top.value;
    }
    if (top.kind != Kind::Object || !top.value->is_object()) return nullptr;
    path = top.path.empty() ? std::string(name) : top.path + "." + std::string(name);
    // Noted even when the key is absent; what matters to ReportUnknown is that some field declares
    // the name.
    top.seen.emplace_back(name);
    auto it = top.value->find(name);
    return it == top.value->end() ? nullptr : &*it;
}

template <typename T>
void JsonReader::Scalar(std::string_view name, T& v) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    std::string error;
    if (!JsonValue::Read(*j, v, error)) Report(path, error);
}

// The inline Visit overloads in the header call these; an optimised build inlines the header's calls in
// other files, so every instantiation must exist here.
template void JsonReader::Scalar(std::string_view, bool&);
template void JsonReader::Scalar(std::string_view, int&);
template void JsonReader::Scalar(std::string_view, std::int64_t&);
template void JsonReader::Scalar(std::string_view, float&);
template void JsonReader::Scalar(std::string_view, double&);
template void JsonReader::Scalar(std::string_view, std::string&);
template void JsonReader::Scalar(std::string_view, Vector2&);
template void JsonReader::Scalar(std::string_view, Vector3&);
template void JsonReader::Scalar(std::string_view, Vector4&);
template void JsonReader::Scalar(std::string_view, Quaternion&);
template void JsonReader::Scalar(std::string_view, Color&);

// Each failure returns before `ref` is assigned, so a bad reference leaves the field as it was and
// adds one issue. Null is accepted even without an id table, since clearing a reference needs no
// lookup.
void JsonReader::VisitObjectRef(std::string_view name, RefBase& ref, bool (*typeCheck)(Object*)) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    if (j->is_null()) {
        ref.Reset();
        return;
    }
    int id = 0;
    std::string error;
    // The object must hold "ref" and nothing else; {"ref": 3, "x": 1} gets the same message as a
    // value of the wrong type.
    auto it = j->is_object() && j->size() == 1 ? j->find("ref") : j->end();
    if (it == j->end() || !JsonValue::Read(*it, id, error)) {
        Report(path, "expected null or {\"ref\": <local id>}");
        return;
    }
    if (!options_.ids) {
        Report(path, "object references are not allowed here");
        return;
    }
    Object* target = options_.ids->Find(id);
    if (!target) {
        Report(path, "dangling reference: no object with local id " + std::to_string(id));
        return;
    }
    // An object's id also serves fields that want its transform or one of its components (the first of
    // the wanted type), as dropping an object on a component field does in an editor.
    if (!typeCheck(target)) {
        // Only a GameObject's id gets this second chance. An id naming a component of the wrong
        // type leaves `target` null and is reported below.
        auto* go = dynamic_cast<GameObject*>(target);
        target = nullptr;
        if (go) {
            if (typeCheck(go->transform())) {
                target = go->transform();
            } else {
                for (auto& c : go->Components()) {
                    if (typeCheck(c.get())) {
                        target = c.get();
                        break;
                    }
                }
            }
        }
    }
    if (!target) {
        Report(path, "local id " + std::to_string(id) + " names an object of the wrong type");
        return;
    }
    ref = Ref<Object>::FromId(target->Id());
}

void JsonReader::VisitAsset(std::string_view name, AssetRefBase& asset) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    if (j->is_null()) {
        // Null and "" both leave the path empty, and neither is recorded as a use to check.
        asset.SetPath("");
        return;
    }
    if (!j->is_string()) {
        Report(path, "expected an asset path or null");
        return;
    }
    asset.SetPath(j->get<std::string>());
    if (!asset.Path().empty()) assets_.push_back({path, &asset});
}

// Unlike VisitAsset this does not take null, which is reported as "expected a text". An empty text
// is stored but not recorded as a use.
void JsonReader::VisitReference(std::string_view name, std::string& v, ReferenceKind kind) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return;
    std::string error;
    if (!JsonValue::Read(*j, v, error)) {
        Report(path, error);
        return;
    }
    if (!v.empty()) references_.push_back({path, v, kind});
}

// A frame is pushed only when the result is true. EndRecord may follow only then, as it would
// otherwise pop the enclosing frame.
bool JsonReader::BeginRecord(std::string_view name) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return false;
    if (!j->is_object()) {
        Report(path, "expected an object");
        return false;
    }
    stack_.push_back({Kind::Object, j, path, {}});
    return true;
}

void JsonReader::EndRecord() {
    ReportUnknown(stack_.back());
    stack_.pop_back();
}

bool JsonReader::BeginList(std::string_view name, std::size_t& size) {
    std::string path;
    const json* j = Lookup(name, path);
    if (!j) return false;
    if (!j->is_array()) {
        Report(path, "expected a list");
        return false;
    }
    // `size` is set only on success, so a missing or mistyped list leaves the caller's value
    // alone. As with BeginRecord, EndList belongs only after a true result.
    size = j->size();
    stack_.push_back({Kind::List, j, path, {}});
    return true;
}

// The list's own frame must be on top, so each element needs its EndElement before the next
// begins, and `index` must be below the size BeginList gave. The new frame is built from `list`
// before push_back can move the stack's storage.
void JsonReader::BeginElement(std::size_t index) {
    const Frame& list = stack_.back();
    stack_.push_back(
        {Kind::Element, &(*list.value)[index], list.path + "[" + std::to_string(index) + "]", {}});
}

void JsonReader::EndElement() {
    stack_.pop_back();
}

void JsonReader::EndList() {
    stack_.pop_back();
}

}  // namespace bw
