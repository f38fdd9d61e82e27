#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace bw {

class Object;

// An index into the object table plus the generation of that slot: zero means null, and a handle whose
// slot was reused reads as null. Passed by value, checked on every use.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const ObjectId&) const = default;
    std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | index; }
};

// The table every engine object is registered in. Main thread only.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Get(ObjectId id);
    static std::size_t LiveCount();
};

// Base of every engine object: identity and name. Lifetime is the engine's: see Object::Destroy.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // A stable number for this object, unique for the app run.
    std::uint64_t InstanceId() const { return id_.Packed(); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Queued for destruction at the end of this frame (or after `delay` seconds of scaled time). Destroying a
    // GameObject destroys its children; destroying twice is harmless. Null is ignored.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once. For tools and tests; game code uses Destroy.
    static void DestroyImmediate(Object* object);
    // True once Destroy was called (the object still reads as live until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    // What Destroy does for this kind of object; GameObject and Component override it.
    virtual void RequestDestroy() {}
    virtual void DestroyNow() {}
    friend class Engine;
    friend class SceneManager;
    bool destroyRequested_ = false;

private:
    ObjectId id_;
    std::string name_;
};

// A weak handle: reads as null once the object is gone. Keep these, not raw pointers, across frames.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    ObjectId Id() const { return id_; }
    Object* GetObject() const { return ObjectTable::Get(id_); }
    void Reset() { id_ = {}; }

protected:
    ObjectId id_;
};

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Id()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Get(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Builds a handle from a raw id; the caller vouches that the id names a T (the data layer checks).
    static Ref FromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    using element_type = T;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace bw
