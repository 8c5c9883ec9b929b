// The shock wave: its zone grows with the particles' size curve over their lifetime, kills every
// living character it reaches but brutes, breaks boxes, and a new wave takes the zone over.
#include <gtest/gtest.h>

#include "blocks/BreakableBox.h"
#include "weapons/BombFixture.h"
#include "weapons/ShockWave.h"

namespace {

using bombtest::BombRoom;
using engine::Vector3;
// At one second, elapsed seconds and the position along the size curve are the same number.
constexpr float kLifetime = 1.0f;

// The wave hangs under a brute as its parent object, so the brute that slaps can be checked among
// the characters the wave reaches.
class WaveRoom : public BombRoom {
protected:
    // A brute at `feet` carrying a wave object at its feet whose size curve rises to 1.2 and
    // ends at 0.5.
    Weapons::ShockWave* Wave(Vector3 feet) {
        brute = Character<Characters::BruteEnemy>("Brute", feet);
        engine::Object* o = world->CreateObject("ShockWave", &brute->object());
        auto* particles = o->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->startLifetime = kLifetime;
        particles->sizeOverLifetimeEnabled = true;
        particles->sizeOverLifetime = engine::AnimationCurve({{0, 0}, {0.5f, 1.2f}, {1, 0.5f}});
        o->AddComponent<engine::SphereCollider>()->setIsTrigger(true);
        return o->AddComponent<Weapons::ShockWave>();
    }
    // Null until Wave has run; the tests read it only after that call.
    Characters::BruteEnemy* brute = nullptr;
};

TEST_F(WaveRoom, TheZoneGrowsAlongTheSizeCurveOverTheLifetimeThenGoesOff) {
    Weapons::ShockWave* wave = Wave({0, 0, 0});
    Frames(1);
    // Evenly spaced, 101 keys that end at time 1 lie 0.01 apart, both ends counted.
    ASSERT_EQ(wave->curve().length(), 101u);
    EXPECT_NEAR(wave->curve().keys().back().time, 1.0f, 1e-5f);
    engine::SphereCollider* zone = wave->zone();
    EXPECT_FALSE(zone->enabled()) << "idle until a slap";
    // The expected shape, written out apart from the wave's own curve. Its keys must stay equal to
    // those in Wave, or the radius check below compares two different curves.
    const engine::AnimationCurve shape({{0, 0}, {0.5f, 1.2f}, {1, 0.5f}});

    wave->Attack();
    EXPECT_TRUE(zone->enabled());
    EXPECT_FLOAT_EQ(zone->radius(), 0.0f);
    float last = 0;
    float largest = 0;
    const int frames = static_cast<int>(kLifetime / herotest::kFrame);
    // Starts at 1 because frame 0 is the state checked right after Attack, and stops one frame
    // short of the end, where the zone must still be on.
    for (int i = 1; i < frames; ++i) {
        Frames(1);
        const float p = i * herotest::kFrame / kLifetime;
        SCOPED_TRACE("at p = " + std::to_string(p));
        EXPECT_TRUE(zone->enabled());
        EXPECT_NEAR(zone->radius(), wave->range() * shape.Evaluate(p), 0.03f);
        last = zone->radius();
        largest = std::max(largest, last);
    }
    // With a range of about 0.85 the peak is 0.85 * 1.2 = 1.02, so a radius clamped to the range
    // would fail here.
    EXPECT_GT(largest, wave->range()) << "a curve above 1 is followed, not cut at the range";
    EXPECT_NEAR(last, 0.85f * 0.5f, 0.03f) << "it ends near 0.425";
    // The loop ran one frame fewer than the lifetime holds; the first of these frames makes up for
    // it and the second leaves room for rounding.
    Frames(2);
    EXPECT_FALSE(zone->enabled());
    EXPECT_FLOAT_EQ(zone->radius(), 0.0f);
}

// The hero, the enemy, the other brute and the dead enemy all stand within 0.6 of the centre, well
// inside the peak radius of about 1.02, so whoever is spared there is spared by rule and not by
// distance. Only the one at 3 is out of reach.
TEST_F(WaveRoom, ItKillsEveryLivingCharacterItReachesButBrutesAndBreaksBoxes) {
    PlaceHero({0.6f, 0, 0});
    Weapons::ShockWave* wave = Wave({0, 0, 0});
    auto* enemy = Character<testsupport::StandingEnemy>("Enemy", {-0.6f, 0, 0});
    auto* other = Character<Characters::BruteEnemy>("OtherBrute", {0.3f, 0, 0.3f});
    auto* dead = Character<testsupport::StandingEnemy>("Dead", {0, 0, -0.5f});
    auto* far = Character<testsupport::StandingEnemy>("Far", {3, 0, 0});
    Blocks::BreakableBox* box = Crate({0, 0.5f, 0.6f});
    Frames(1);
    // The cause is set before Dead so that it is on record when the wave arrives; a second kill
    // would show up as "shock wave" in its place.
    dead->SetDeathCause("earlier");
    dead->Dead();
    wave->Attack();
    // A tenth of a second more than the lifetime, so the whole growth has been played.
    GameSeconds(kLifetime + 0.1f);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(hero->deathCause(), "shock wave");
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(enemy->deathCause(), "shock wave");
    EXPECT_FALSE(brute->isDead) << "the slapping brute";
    EXPECT_FALSE(other->isDead) << "any brute";
    EXPECT_EQ(dead->deathCause(), "earlier");
    EXPECT_FALSE(far->isDead);
    EXPECT_TRUE(box->object().GetComponent<engine::Collider>()->isTrigger()) << "the box breaks";
}

TEST_F(WaveRoom, ANewWaveTakesTheZoneOver) {
    Weapons::ShockWave* wave = Wave({0, 0, 0});
    Frames(1);
    wave->Attack();
    // Half a lifetime: the second slap comes while the first wave is near its peak.
    const int half = static_cast<int>(0.5f * kLifetime / herotest::kFrame);
    Frames(half);
    wave->Attack();
    EXPECT_FLOAT_EQ(wave->zone()->radius(), 0.0f) << "the new wave starts from nothing";
    // Carries the clock five frames past the moment the first wave would have ended, while the
    // second is only a little beyond its own half.
    Frames(half + 5);
    EXPECT_TRUE(wave->zone()->enabled()) << "the first wave's end no longer switches the zone off";
    // A loose check: just past the peak the radius is at most about 1.02, which lies within 0.35
    // of the range of 0.85.
    EXPECT_NEAR(wave->zone()->radius(), wave->range() * 1.0f, 0.35f);
    Frames(half);
    EXPECT_FALSE(wave->zone()->enabled());
}

}  // namespace
