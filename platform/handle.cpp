#include "platform/handle.h"

namespace engine {

SlotId HandleTable::Add(void* target) {
    uint32_t index;
    if (_freeHead != UINT32_MAX) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.target = target;
    ++_live;
    return {index, s.generation};
}

void HandleTable::Remove(SlotId id) {
    if (id.index >= _slots.size()) return;
    Slot& s = _slots[id.index];
    if (s.generation != id.generation) return;
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = _freeHead;
    _freeHead = id.index;
    --_live;
}

}  // namespace engine
