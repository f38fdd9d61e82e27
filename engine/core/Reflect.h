#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {

// A reference to a shared designer asset by its path under assets/. The data layer resolves it.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) {
        path_ = std::move(path);
        asset_.reset();
    }
    const std::shared_ptr<void>& Raw() const { return asset_; }
    void SetRaw(std::shared_ptr<void> asset) { asset_ = std::move(asset); }
    // The asset type's registered name, so the loader can check what a path holds.
    virtual const char* AssetTypeName() const = 0;

protected:
    std::string path_;
    mutable std::shared_ptr<void> asset_;  // loaded on first use, also through a const reference
};

// What a text field names outside its own file. Such a text travels as a plain text; the data check
// resolves every one, so a deleted file or a misspelt name is refused before it fails in play.
enum class ReferenceKind {
    Texture,     // a PNG file under the assets root
    Mesh,        // a built-in shape's name or an .obj file under the assets root
    Scene,       // a scene's name (scenes/<name>.json)
    SoundEvent,  // an event path of the sound bank ("event:/...")
};

// One declaration of a type's fields serves loading, saving, validation and cloning: a type lists its
// fields in `void Reflect(FieldVisitor& v)` with bw::Field(v, "name", member).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // True when the visitor writes into the fields (loading, cloning); false when it reads them.
    virtual bool IsLoading() const = 0;

    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, std::int64_t& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, double& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vector2& v) = 0;
    virtual void Visit(std::string_view name, Vector3& v) = 0;
    virtual void Visit(std::string_view name, Vector4& v) = 0;
    virtual void Visit(std::string_view name, Quaternion& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    // Enumerations travel as their integer values.
    virtual void VisitEnum(std::string_view name, int& v) { Visit(name, v); }
    // A reference to an object or component of the same scene or template; `typeCheck` says whether an
    // object may be stored there.
    virtual void VisitObjectRef(std::string_view name, RefBase& ref, bool (*typeCheck)(Object*)) = 0;
    virtual void VisitAsset(std::string_view name, AssetRefBase& asset) = 0;
    // A text naming a file, mesh, scene or sound event (bw::ReferenceField); a plain text to most visitors.
    virtual void VisitReference(std::string_view name, std::string& v, ReferenceKind) { Visit(name, v); }

    // Nested records: return false to skip the record's fields.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // Lists: a loading visitor sets `size` to the stored count; return false to skip the list.
    virtual bool BeginList(std::string_view name, std::size_t& size) = 0;
    virtual void BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
};

template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <typename T, typename = void>
struct HasReflect : std::false_type {};
template <typename T>
struct HasReflect<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

template <typename T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                  std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        v.Visit(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(value);
        v.VisitEnum(name, i);
        if (v.IsLoading()) value = static_cast<T>(i);
    } else if constexpr (IsRef<T>::value) {
        using U = typename T::element_type;
        v.VisitObjectRef(name, value,
                         [](Object* o) { return o == nullptr || dynamic_cast<U*>(o) != nullptr; });
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        v.VisitAsset(name, value);
    } else if constexpr (IsStdVector<T>::value) {
        std::size_t n = value.size();
        if (!v.BeginList(name, n)) return;
        if (v.IsLoading()) value.resize(n);
        for (std::size_t i = 0; i < n && i < value.size(); ++i) {
            v.BeginElement(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = value[i];
                Field(v, "", b);
                value[i] = b;
            } else {
                Field(v, "", value[i]);
            }
            v.EndElement();
        }
        v.EndList();
    } else if constexpr (HasReflect<T>::value) {
        if (!v.BeginRecord(name)) return;
        value.Reflect(v);
        v.EndRecord();
    } else {
        static_assert(sizeof(T) == 0, "bw::Field: this type cannot be reflected; give it a Reflect method");
    }
}

// A text field that names something outside its file (see ReferenceKind), alone or as a list.
inline void ReferenceField(FieldVisitor& v, std::string_view name, std::string& value, ReferenceKind kind) {
    v.VisitReference(name, value, kind);
}
inline void ReferenceField(FieldVisitor& v, std::string_view name, std::vector<std::string>& values,
                           ReferenceKind kind) {
    std::size_t n = values.size();
    if (!v.BeginList(name, n)) return;
    if (v.IsLoading()) values.resize(n);
    for (std::size_t i = 0; i < n && i < values.size(); ++i) {
        v.BeginElement(i);
        v.VisitReference("", values[i], kind);
        v.EndElement();
    }
    v.EndList();
}

}  // namespace bw
