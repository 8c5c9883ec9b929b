// The shapes of the hero's move and attack recipes: how a routine turns at its start, which web
// it shoots, what its landing does, and the two common recipes (a flight with its shoot clip,
// rest wait, fly state and wind-up; an attack with one wait and the attack state) that most
// routines are written in. A routine fills one of these in; the hero's building blocks run it.
#pragma once

#include <string>

namespace Characters {

// The turn a routine makes as it starts, from the landing point L and the hero's x.
enum class Turn {
    None,             // keeps his facing
    TowardLanding,    // Flip(L.x <= x): faces L, the -90 side when L is straight above or below
    AwayFromLanding,  // Flip(L.x >= x): turns his back to L (leaving a wall for a ceiling)
    FromAir,          // faces L, and keeps his facing when L is straight above or below
};

// Which web a recipe shoots at the grapple point.
enum class Web { None, Left, Right };

// What the end handler does when the hero reaches the landing point, besides ending the move
// and playing the landing and idle states of the new place.
struct Landing {
    bool keepRopes = false;   // routines that shot no rope leave the ropes alone
    bool turnAbout = false;   // Flip(!flip) before the landing state: faces the wall he crossed to
    bool endRepel = false;    // the forced move after a push is over
    bool resetSpeed = false;  // the animator's playback speed back to 1
};

// A flight: shoot state, first wait, web shot (with the distance test) and its wait, the move
// tween, the rest of the shoot clip, then the fly state and the wind-up while still flying.
// Waits are fractions of the first state's clip.
struct FlightRecipe {
    Turn turn = Turn::None;
    std::string first;
    bool restartFirst = false;       // restarts the first state also when it is current
    float wait = 0;                  // the first wait
    Web web = Web::None;
    float webWait = 0;               // waited only when the web was shot; 0 for no wait
    bool clearRopesAtTween = false;  // the rope goes the moment the flight starts
    bool flyAtTween = false;         // the fly state as the tween starts, and the routine ends
    bool needsRest = false;          // ends after the tween when no rest of the clip remains
    std::string fly;
    std::string windUp;              // empty: no wind-up
    Landing landing;
};

// An attack: first state (and an optional second one set at once), one wait in seconds, the
// attack state, the web shot (with the distance test) and the move tween, all in one step.
struct AttackRecipe {
    Turn turn = Turn::None;
    std::string first;
    bool restartFirst = false;
    std::string then;  // a second state set right after the first; empty for none
    float wait = 0;    // seconds of game time
    std::string attack;
    Web web = Web::None;
    Landing landing;
};

}  // namespace Characters
