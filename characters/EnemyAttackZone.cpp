/*
 * Notices the hero entering an enemy's reach and settles what the resulting attack does to him.
 * The trigger records him and starts EnemyAttack, which hands control to the enemy kind's
 * AttackZoneFlow. Two such flows, for the baton and the shield, have their steps here. Each passes
 * Enemy::Attack a callback for the hit moment, and that callback looks at the situation afresh,
 * since by then the hero may have left or died and the enemy may have fallen. References are
 * therefore resolved again after a wait instead of keeping raw pointers.
 */
#include "characters/EnemyAttackZone.h"

#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "characters/ShieldEnemyBase.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/SoundManager.h"
#include "core/Vibration.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace Characters {

namespace {

Hero* HeroOf(engine::Collider& other) {
    engine::Object& o = other.object();
    if (!o.CompareTag("Player")) return nullptr;
    // The tagged collider may sit on the hero's own object or on a child of it, so the search goes
    // upward when the object itself has no Hero.
    if (Hero* h = o.GetComponent<Hero>()) return h;
    return o.GetComponentInParent<Hero>();
}

// Label showings live with the enemy that shows them.
void ShowOnEnemy(Enemy& e, engine::Task label) { label.Forget(e.world(), &e.object()); }

}  // namespace

void EnemyAttackZone::Validate(engine::Validation& out) const {
    if (!enemy) out.Error("enemy", "must be set (the enemy whose reach this zone marks)");
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "the zone's object needs a trigger collider");
}

bool EnemyAttackZone::LevelStarted(engine::World& world) {
    auto* gm = Managers::GameControl::Instance(world);
    // Without a GameControl this and LevelFinished both answer false, so the baton flow does not
    // take the level as finished in such a world.
    return gm && gm->LevelStarted();
}

bool EnemyAttackZone::LevelFinished(engine::World& world) {
    auto* gm = Managers::GameControl::Instance(world);
    return gm && gm->LevelFinished();
}

std::string EnemyAttackZone::DeathCause(const Enemy& e) { return std::string(e.typeName()); }

void EnemyAttackZone::OnTriggerEnter(engine::Collider& other) {
    Hero* hero = HeroOf(other);
    if (!hero) return;
    // The flag and the reference are set before the flow starts, so its first step already sees
    // the hero as inside.
    _heroInAttackZone = true;
    _heroInside = engine::Ref<Hero>(hero);
    EnemyAttack(_heroInside).Forget(world(), &object());
}

void EnemyAttackZone::OnTriggerExit(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    _heroInAttackZone = false;
    _heroInside = nullptr;
}

bool EnemyAttackZone::HeroInAttackZone(const engine::Ref<Hero>& hero) const {
    const Hero* h = hero.get();
    // Compares the hero himself, not just the flag. If another hero has entered since the attack
    // began, the one it was aimed at no longer counts as inside.
    return _heroInAttackZone && h && !h->isDead && _heroInside.get() == h;
}

void EnemyAttackZone::WarnHero(const engine::Ref<Hero>& hero, bool on) {
    if (Hero* h = hero.get(); h && !h->isDead) h->SetCollisionWarning(on, &object());
}

engine::Task EnemyAttackZone::EnemyAttack(engine::Ref<Hero> hero) {
    Enemy* e = enemy.get();
    // Tested once, before the flow begins. A flow that waits has to test the enemy and the hero
    // again afterwards.
    if (!e || e->isDead || !hero) co_return;
    co_await e->AttackZoneFlow(*this, hero);
}

bool EnemyAttackZone::StrikeReaches(const engine::Ref<Hero>& hero) const {
    const Enemy* e = enemy.get();
    const Hero* h = hero.get();
    auto* physics = world().system<engine::Physics>();
    if (!e || !h || !physics) return false;
    const engine::Collider* body = e->Collider();
    const engine::Vector3 from = body ? body->bounds().center : e->object().position();
    const engine::Vector3 v = h->chestPosition() - from;
    const float length = v.magnitude();
    // With the two points practically together there is no direction to cast along, and the
    // division below would be by almost zero. Nothing fits between them, so the strike reaches.
    if (length <= 1e-5f) return true;
    const uint32_t walls = world().content().layers().GetMask({Layer::Wall});
    // The same kind of line the bomb throwers look along, on the room's blocks alone; the
    // enemy's own colliders are no screen.
    for (const engine::RaycastHit& hit : physics->RaycastAll(from, v / length, length, walls)) {
        // The enemy's own collider may be the first thing on the line, which is why the hits are
        // gone through instead of taking the nearest. The first hit on something else means that
        // the strike is blocked.
        if (!hit.collider || hit.collider->object().IsChildOf(&e->object())) continue;
        return false;
    }
    return true;
}

engine::Task EnemyAttackZone::BatonEnemyAttack(engine::Ref<Hero> hero) {
    if (Enemy* e = enemy.get()) ShowOnEnemy(*e, e->Attention());
    co_await engine::Delay(world(), BatonWarningWait);
    // The level may have ended during the warning, and then no swing starts.
    if (LevelFinished(world())) co_return;
    // Fetched again because the enemy may have been destroyed during the wait; the pointer used
    // before it must not be carried over.
    Enemy* e = enemy.get();
    if (!e) co_return;
    if (!e->isDead && StrikeReaches(hero)) WarnHero(hero, true);
    // The swing starts even if the hero has left meanwhile; the callback then makes it a miss.
    e->Attack(OnBatonAttackComplete(hero));
}

std::function<void()> EnemyAttackZone::OnBatonAttackComplete(engine::Ref<Hero> hero) {
    // The callback can outlive the zone, so it holds a reference that can be tested instead of a
    // raw this.
    engine::Ref<EnemyAttackZone> zone(this);
    return [zone, hero] {
        EnemyAttackZone* z = zone.get();
        Enemy* e = z ? z->enemy.get() : nullptr;
        if (!e) return;
        // An enemy killed before its hit moment strikes nobody. The warning is taken back, and
        // neither Hit nor Miss is shown.
        if (e->isDead) {
            z->WarnHero(hero, false);
            return;
        }
        Hero* h = hero.get();
        // Dead already (another zone's strike, a hazard inside this zone): struck no more.
        if (!h || h->isDead) return;
        // Three outcomes follow. Inside with a free line, the hero dies and Hit shows; inside
        // behind a block, the warning is withdrawn and Miss shows; outside, the line is not even
        // cast and Miss shows.
        const bool inside = z->HeroInAttackZone(hero);
        if (inside && z->StrikeReaches(hero)) {
            // The cause has to be named before Dead, which writes it into the journal.
            h->SetDeathCause(DeathCause(*e));
            h->Dead();
            ShowOnEnemy(*e, e->OnSuccessfulAttack());
        } else {
            // A block between them took the strike: the danger is over.
            if (inside) z->WarnHero(hero, false);
            engine::Log::Info("Miss");
            ShowOnEnemy(*e, e->OnMissingAttack());
        }
    };
}

engine::Task EnemyAttackZone::ShieldEnemyAttack(engine::Ref<Hero> hero, engine::Ref<ShieldEnemyBase> shield) {
    ShieldEnemyBase* s = shield.get();
    if (!s) co_return;
    ShowOnEnemy(*s, s->Attention());
    // Comes before Attack because the callback moves the hero on from the state set here, and this
    // order holds even if a shield ran its callback at once. Unlike the baton flow, there is no
    // warning wait.
    if (Hero* h = hero.get()) h->SetRepelAffect();
    s->Attack(OnShieldAttackComplete(hero, shield));
}

std::function<void()> EnemyAttackZone::OnShieldAttackComplete(engine::Ref<Hero> hero,
                                                              engine::Ref<ShieldEnemyBase> shield) {
    // Captures the hero and the shield but not the zone, so the hero is released even when the
    // zone is gone by then.
    return [hero, shield] {
        Hero* h = hero.get();
        // A dead hero is never moved, whoever finished the swing.
        if (!h || h->isDead) return;
        // A hero who stood when he entered has no shot to carry on or to be pushed off from.
        if (!h->IsMoving()) return;
        ShieldEnemyBase* s = shield.get();
        if (!s || s->isDead) {
            // The shield fell before its hit moment: the stopped hero carries on his own way.
            h->MoveAfterRepel(h->GetMoveDirection()).Forget(h->world(), &h->object());
            // Leaves before the repel sound, the vibration and the camera shake, which belong to a
            // real push from a living shield.
            return;
        }
        if (auto* sound = Manager::SoundManager::Instance(h->world())) sound->PlaySfx(Sfx::ShieldRepel, 1.0f);
        Utils::Vibration::Vibrate(h->world(), 50);
        if (auto* camera = Managers::CameraManager::Instance(h->world())) camera->Shake(0.4f, 0.2f);
        // The shield gives the new direction. The movement is bound to the hero's object, so it
        // ends with him and does not depend on the shield or the zone.
        h->MoveAfterRepel(s->GetDirectionRepel()).Forget(h->world(), &h->object());
    };
}

}  // namespace Characters
