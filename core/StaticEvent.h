// A notification with an ordered list of listeners. Subscribing returns a Subscription; the
// listener stays until that handle is dropped, so a component that keeps the handle as a member
// is never called after it is gone. Raising copies the list first, so a listener may subscribe
// or drop handles while it runs (the change applies to the next raise). The game's events live
// in a world's state, so a handle is dropped before that world goes (a component's member is).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class StaticEvent {
public:
    using Listener = std::function<void(Args...)>;

    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& o) noexcept : _event(std::exchange(o._event, nullptr)), _id(o._id) {}
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                reset();
                _event = std::exchange(o._event, nullptr);
                _id = o._id;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }
        void reset() {
            if (_event) _event->remove(_id);
            _event = nullptr;
        }
        explicit operator bool() const { return _event != nullptr; }

    private:
        friend class StaticEvent;
        Subscription(StaticEvent* e, uint64_t id) : _event(e), _id(id) {}
        StaticEvent* _event = nullptr;
        uint64_t _id = 0;
    };

    Subscription Subscribe(Listener fn) {
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        next->push_back({++_lastId, std::move(fn)});
        _entries = std::move(next);
        return Subscription(this, _lastId);
    }

    bool HasListeners() const { return !_entries->empty(); }
    size_t listenerCount() const { return _entries->size(); }

    void Invoke(Args... args) const {
        auto list = _entries;  // the list as it stands now, whole
        for (auto& e : *list)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
    };
    void remove(uint64_t id) {
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        _entries = std::move(next);
    }
    std::shared_ptr<const std::vector<Entry>> _entries = std::make_shared<std::vector<Entry>>();
    uint64_t _lastId = 0;
};
