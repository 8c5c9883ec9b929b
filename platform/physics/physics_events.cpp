// Contact and trigger events: gathered from Bullet's manifolds after the step, compared with
// the pairs of the step before, and dispatched in pair order (see platform/physics.h).
#include <algorithm>

#include "platform/content.h"
#include "platform/physics/impl.h"

namespace engine::physics_detail {

namespace {

// Solid contacts count from this separation; triggers need a real overlap.
constexpr float kContactOffset = 0.01f;

// The lower id fills the high half, so argument order doesn't matter: ids 7 and 3 give
// 0x0000000300000007 either way. Sorting by key therefore sorts by lower id, then higher.
uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// One touching pair during gathering. The raw record pointers are used only until the events are
// built, before any handler runs.
struct Touch {
    uint64_t key;
    bool trigger;
    ColliderRec* a;  // the lower id
    ColliderRec* b;
    struct Point {
        Vector3 onA, onB, normal;  // normal from b toward a
        float separation;
    };
    std::vector<Point> points;
};

// What delivery needs, copied out of the records: colliders are held by Ref because an earlier
// handler may have destroyed them.
struct Event {
    bool enter;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<Touch::Point> points;
    Vector3 va, vb;
};

bool componentLive(const Component* c) {
    bool live = false;
    c->object().ForEachComponent<Component>([&](Component* x) { live = live || x == c; });
    return live;
}

// A queued destroy on any ancestor counts as well, even while the object itself still reports
// active.
bool objectLive(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->destroyQueued()) return false;
    return o.activeInHierarchy();
}

bool colliderLive(const Ref<Collider>& r) {
    Collider* c = r.get();
    return c && c->inPhysics() && c->enabled() && objectLive(c->object()) && componentLive(c);
}

}  // namespace

// Maps a contact's side to its collider record. The child index matters only for a compound; a
// body with one shape ignores it.
ColliderRec* Impl::recAt(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnCollider) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kBody) return nullptr;
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    // Without a compound the body has one usable solid, first in the list with index 0, or none,
    // and then the first one's index is -1.
    if (!b->compound) return b->solids[0]->childIndex == 0 ? b->solids[0] : nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    ColliderRec* c = b->solids[childIndex];
    // rebuildBody puts usable solids first. With A, B, C and B unusable the list is A(0), C(1),
    // B(-1), so position 2 yields null.
    return c->childIndex == childIndex ? c : nullptr;
}

// The id may be in either half of the key. Erasing keeps the rest in key order, which the walk in
// dispatchEvents relies on. A forgotten pair that still touches enters again after the next step.
void Impl::forgetPairsOf(uint32_t id) {
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&](const PairState& p) { return uint32_t(p.key >> 32) == id || uint32_t(p.key) == id; }),
                pairs.end());
}

void Impl::dispatchEvents() {
    const LayerTable& layers = world.content().layers();
    std::vector<Touch> touches;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* r0 = recAt(o0, pt.m_index0);
            ColliderRec* r1 = recAt(o1, pt.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            // Colliders of one body, such as its trigger and its solid shape, never report each
            // other.
            if (r0->body && r0->body == r1->body) continue;
            const bool trigger = r0->trigger || r1->trigger;
            // Distance is negative in penetration. A gap of 0.005 counts for two solids but not
            // when either is a trigger.
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            // Every pair with at least one body raises its events, solid or trigger: a
            // kinematic mover (the hero, a moving block) also reports touching static and
            // other kinematic colliders.
            if (!r0->body && !r1->body) continue;
            // A body's Bullet filter is the union of its colliders' layers, so it can admit a pair
            // whose own two layers don't collide.
            if (!layers.Collides(r0->layer, r1->layer)) continue;
            Touch::Point p;
            p.separation = pt.getDistance();
            Vector3 onA = fromBt(pt.getPositionWorldOnA()), onB = fromBt(pt.getPositionWorldOnB());
            Vector3 n = fromBt(pt.m_normalWorldOnB);  // from o1 toward o0
            ColliderRec* a = r0;
            ColliderRec* b = r1;
            // Put the lower id first. The points swap along with the records, and the normal flips
            // so that it still runs from b toward a.
            if (r1->id < r0->id) {
                std::swap(a, b);
                std::swap(onA, onB);
                n = -n;
            }
            p.onA = onA;
            p.onB = onB;
            p.normal = n;
            uint64_t key = pairKey(a->id, b->id);
            // Only the latest touch is compared here; the same pair met again later is joined
            // after the sort.
            if (!touches.empty() && touches.back().key == key) {
                touches.back().points.push_back(p);
                continue;
            }
            touches.push_back(Touch{key, trigger, a, b, {p}});
        }
    }
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Merge touches of one pair found in several manifolds (compound children).
    std::vector<Touch> current;
    for (Touch& t : touches) {
        if (!current.empty() && current.back().key == t.key) {
            for (auto& p : t.points) current.back().points.push_back(p);
        } else {
            current.push_back(std::move(t));
        }
    }

    // Binary search, so colliders must stay in id order. Null means the collider has left physics.
    auto findRec = [&](uint32_t id) -> ColliderRec* {
        auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                                   [](const std::unique_ptr<ColliderRec>& x, uint32_t v) { return x->id < v; });
        return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
    };
    // The velocity from before the step, since the solver has already changed the current one. A
    // collider without a body counts as still.
    auto velocityOf = [](ColliderRec* r) { return r->body ? r->body->stepVelocity : Vector3{}; };

    std::vector<Event> events;
    std::vector<PairState> next;
    next.reserve(current.size());
    size_t i = 0, j = 0;
    // Walks two key-sorted lists together. With old keys 2, 5 and current keys 5, 8: 2 exits, 5
    // carries on without an event, 8 enters.
    while (i < pairs.size() || j < current.size()) {
        if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j].key)) {
            // No longer touching: exit, if both are still in physics.
            ColliderRec* a = findRec(uint32_t(pairs[i].key >> 32));
            ColliderRec* b = findRec(uint32_t(pairs[i].key));
            if (a && b)
                events.push_back(Event{false, pairs[i].trigger, Ref<Collider>(a->c), Ref<Collider>(b->c), {},
                                       velocityOf(a), velocityOf(b)});
            ++i;
        } else if (i == pairs.size() || current[j].key < pairs[i].key) {
            Touch& t = current[j];
            events.push_back(Event{true, t.trigger, Ref<Collider>(t.a->c), Ref<Collider>(t.b->c), std::move(t.points),
                                   velocityOf(t.a), velocityOf(t.b)});
            next.push_back({t.key, t.trigger});
            ++j;
        } else {
            // The trigger flag is taken from the current touch, so a later exit is reported as the
            // kind the pair last was.
            next.push_back({current[j].key, current[j].trigger});
            ++i;
            ++j;
        }
    }
    // Stored before delivery, so a handler that leads to forgetPairsOf edits the new list and not
    // one about to be replaced.
    pairs = std::move(next);

    // Delivery. Handlers may change anything, so both colliders are checked again before each
    // receiving component is told: a handler that switches a collider of the pair off ends the
    // event for every component after it, on both sides.
    for (Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Leaves the side loop, so the second side is skipped too.
            if (!colliderLive(e.a) || !colliderLive(e.b)) break;
            Collider* me = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // The receivers are fixed before the first call: a component added by a handler isn't
            // told, and one destroyed meanwhile turns null and is skipped.
            std::vector<Ref<Component>> targets;
            for (Component* c : me->object().GetComponents<Component>()) targets.emplace_back(c);
            Rigidbody* myBody = me->_rec->body ? me->_rec->body->rb : nullptr;
            // Components beside the body hear of its child colliders' contacts too; the test keeps
            // them from being told twice when both share an object.
            if (myBody && &myBody->object() != &me->object())
                for (Component* c : myBody->object().GetComponents<Component>()) targets.emplace_back(c);
            Collision col;
            Ref<Collider> otherRef(other);
            if (!e.trigger) {
                col.collider = other;
                col.rigidbody = other->_rec->body ? other->_rec->body->rb : nullptr;
                col.thisCollider = me;
                // The other's velocity minus this one's: if a moves at 3 along x into a static b,
                // a's side gets -3 and b's gets 3.
                col.relativeVelocity = side == 0 ? e.vb - e.va : e.va - e.vb;
                col.contacts.reserve(e.points.size());
                // Each side gets the point on the other's surface and a normal pointing toward
                // itself. An exit carries no points, so its contacts are empty.
                for (auto& p : e.points)
                    col.contacts.push_back(side == 0 ? ContactPoint{p.onB, p.normal, p.separation}
                                                     : ContactPoint{p.onA, -p.normal, p.separation});
            }
            for (auto& t : targets) {
                if (!colliderLive(e.a) || !colliderLive(e.b)) break;
                Component* c = t.get();
                if (!c) continue;
                if (e.trigger) {
                    if (e.enter) c->OnTriggerEnter(*otherRef.get());
                    else c->OnTriggerExit(*otherRef.get());
                } else {
                    if (e.enter) c->OnCollisionEnter(col);
                    else c->OnCollisionExit(col);
                }
            }
        }
    }
}

}  // namespace engine::physics_detail
