#include "platform/handle.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

// Tables are never freed: the handles that name one may outlive every world.
struct TablePool {
    std::mutex mutex;
    std::deque<HandleTable> tables;  // stable addresses
    std::vector<HandleTable*> free;
};

TablePool& Pool() {
    static TablePool* pool = new TablePool;  // left to the process, so a world that goes late still finds it
    return *pool;
}

}  // namespace

HandleTable& HandleTable::Acquire() {
    TablePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    if (!pool.free.empty()) {
        HandleTable* t = pool.free.back();
        pool.free.pop_back();
        return *t;
    }
    return pool.tables.emplace_back();
}

void HandleTable::Release(HandleTable& table) {
    for (uint32_t i = 0; i < table._slots.size(); ++i)
        if (table._slots[i].target) table.Remove({i, table._slots[i].generation});
    TablePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    pool.free.push_back(&table);
}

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
