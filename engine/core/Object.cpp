/*
 * Gives each engine object a handle made of a slot index and a generation. Construction registers
 * the object and destruction frees its slot for reuse, raising the generation so old handles read
 * as null. Destroy only requests or schedules the end of an object, while DestroyImmediate calls
 * DestroyNow directly.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace bw {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Built on first use, so objects created during static initialisation can register.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is the null handle
    return slots;
}
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t gLive = 0;
}  // namespace

ObjectId ObjectTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++gLive;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& slots = Slots();
    // Ignoring null and stale ids keeps an index from entering the free list twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Once slot 5 moves from generation 1 to 2, handle {5, 1} no longer matches. Zero is skipped
    // on wraparound.
    if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
    --gLive;
}

Object* ObjectTable::Get(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t ObjectTable::LiveCount() {
    return gLive;
}

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::~Object() {
    // Runs after derived destructors, so the handle still resolves during them.
    ObjectTable::Unregister(id_);
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Passes the id, not the pointer, because the object may be gone before the delay ends.
        Engine::ScheduleDestroy(object->Id(), delay);
        return;
    }
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    object->RequestDestroy();
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->DestroyNow();
}

}  // namespace bw
