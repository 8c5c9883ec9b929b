// Weak handles with generations: a handle to an object or component reads as gone once the
// target has been destroyed at the end of a frame. Until then it still reads the target. A
// handle kept past its world reads as gone too: the world's table outlives the world (see
// HandleTable::Acquire).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;
class World;

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    bool operator==(const SlotId&) const = default;
};

// The slot table of one world. A freed slot bumps its generation, so old handles miss.
class HandleTable {
public:
    // A world takes its table when it is made and gives it back when it goes. Given back, every
    // slot still in use is freed (its generation bumped), and the table stays in memory for the
    // next world: a handle kept past its world reads as gone, and goes on reading so while
    // another world uses the table, since a slot's generation only ever grows.
    static HandleTable& Acquire();
    static void Release(HandleTable& table);

    SlotId Add(void* target);
    void Remove(SlotId id);
    void* Get(SlotId id) const {
        if (id.generation == 0 || id.index >= _slots.size()) return nullptr;
        const Slot& s = _slots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    size_t liveCount() const { return _live; }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    std::vector<Slot> _slots;
    uint32_t _freeHead = UINT32_MAX;
    size_t _live = 0;
};

// Type-erased handle; Ref<T> adds the type. Holds the world's table, never the target.
class RefBase {
public:
    RefBase() = default;
    RefBase(const HandleTable* table, SlotId id) : _table(table), _id(id) {}
    void* raw() const { return _table ? _table->Get(_id) : nullptr; }
    explicit operator bool() const { return raw() != nullptr; }
    void reset() { _table = nullptr; _id = {}; }
    SlotId id() const { return _id; }
    const HandleTable* table() const { return _table; }
    bool sameTarget(const RefBase& o) const { return _table == o._table && _id == o._id; }

protected:
    const HandleTable* _table = nullptr;
    SlotId _id;
};

template <class T>
class Ref : public RefBase {
public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in scene.h, where Object and Component are complete
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& o) : RefBase(o) {}

    T* get() const {
        void* p = raw();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    // Bind to a raw slot; used by loading and cloning after a type check.
    static Ref FromBase(const RefBase& b) {
        Ref r;
        static_cast<RefBase&>(r) = b;
        return r;
    }
};

}  // namespace engine
