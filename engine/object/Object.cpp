/*
 * Gives each object an id and a place in a static slot table, so that weak handles can tell
 * whether it still exists. The constructor takes a freed slot or appends one, and the destructor
 * gives it back.
 */
#include "engine/object/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a default Ref is empty
    std::vector<uint32_t> free;
    int live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

int gNextInstanceId = 1;
} // namespace

Object::Object() : instanceId_(gNextInstanceId++) {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    t.slots[slot_].object = nullptr;
    // Outdates the handles to this slot: one holding slot 1, generation 1 no longer matches once
    // the generation is 2.
    ++t.slots[slot_].generation;
    t.free.push_back(slot_);
    --t.live;
}

Object* Object::FromSlot(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot == 0 || slot >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

int Object::LiveObjectCount() { return Table().live; }

} // namespace engine
