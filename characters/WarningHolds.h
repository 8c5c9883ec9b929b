// The hero's danger warning as a set of holds, one per source (a bomb, an attack zone, a toilet).
// The warning is wanted while any hold remains; a source that goes away (its object destroyed)
// no longer holds it. One source holds at most once, however often it raises the warning.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene.h"

namespace Characters {

class WarningHolds {
public:
    // A source of none is one anonymous hold of its own.
    void Raise(engine::Object* source) {
        if (!source) {
            _anonymous = true;
            return;
        }
        for (auto& h : _holds)
            if (h.get() == source) return;
        _holds.emplace_back(source);
    }
    void Release(engine::Object* source) {
        if (!source) {
            _anonymous = false;
            return;
        }
        std::erase_if(_holds, [&](const engine::Ref<engine::Object>& h) { return h.get() == source; });
    }
    // Forgets the holds of destroyed sources; true when one went this way.
    bool Prune() {
        const size_t before = _holds.size();
        std::erase_if(_holds, [](const engine::Ref<engine::Object>& h) { return !h; });
        return _holds.size() != before;
    }
    void Clear() {
        _holds.clear();
        _anonymous = false;
    }
    bool Any() const {
        return _anonymous || std::any_of(_holds.begin(), _holds.end(), [](auto& h) { return bool(h); });
    }
    bool HeldBy(const engine::Object* source) const {
        if (!source) return _anonymous;
        return std::any_of(_holds.begin(), _holds.end(), [&](auto& h) { return h.get() == source; });
    }

private:
    std::vector<engine::Ref<engine::Object>> _holds;
    bool _anonymous = false;
};

}  // namespace Characters
