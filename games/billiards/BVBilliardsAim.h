#pragma once
// The cue's aiming and stroke as pure code: the angle kept in 0 .. 2 pi, each ball's interval of
// aiming angles from the cue ball, the first ball along the aim, fine turning that follows the
// contact, the turn of a touch drag around the cue, the strength of a mouse pull, the stroke's
// animation time and record, the sight's colours, and the cue ball's placement areas. Angles are
// radians on the table with y flipped: the direction of A is (cos A, -sin A).

#include "game/framework/BVGameTypes.h"
#include "games/billiards/BVBilliardsReplay.h"
#include "games/billiards/BVMBilliardsParam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

constexpr float kPi2 = 6.2831853f;

// Adds 2 pi once when negative, takes it off once when above 2 pi.
float normalizeAngle(float angle);

// Every ball but the cue ball gets its interval [a, b] and its distance from the cue ball.
void ballAnglesSet(std::vector<BVVBall>& balls, int32_t idCueBall, float d);
// The first ball in play the aim at `angle` meets (the shortest run to a contact, a grazed ball
// included); none when the aim touches no ball.
const BVVBall* ballDirection(const std::vector<BVVBall>& balls, float angle, int32_t idCueBall, float d);
// How far the cue ball runs to the contact with `ball` at `angle`.
float distanceBitokCollision(const BVVBall& ball, float angle, float d);
// Fine turning by `dif` radians: on a target the contact point moves, within its interval.
float sightChange(const std::vector<BVVBall>& balls, float angle, float dif, int32_t idCueBall, float d);

// The turn (radians, signed) a touch moving from P to Q subtends at the cue K (screen pixels);
// none when it subtends nothing.
std::optional<float> dragTurn(BVPoint2 K, BVPoint2 P, BVPoint2 Q);
// The strength of a mouse pull begun at B, now at M, with the cue ball at C (table units).
int32_t pullStrength(BVPoint2 B, BVPoint2 M, BVPoint2 C, int32_t strengthMin, int32_t strengthMax);

// The stroke animation's length for a strength: the stick covering 2 x strength pixels from
// 50 px/s at 2400 px/s^2, plus 0.02 s; another player's stroke adds its 0.3 s pull back.
double timeKiyAnim(int32_t strength, bool myHit);
// The shot record of a stroke: velocity 5 x strength, the angle in degrees.
BVDataPtr strokeRecord(int32_t idCueBall, int32_t strength, float angleRadians);
// A received stroke's strength: velocity / 5, halves to even.
int32_t strengthOfVelocity(double velocity);

struct BVColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const BVColor&) const = default;
};
// The sight's colour over a snooker target for the offer's ball on.
BVColor snookerSightColor(BVVBall::Color target, int32_t ballOn);
// Pool: whether my seat may aim at the target (no group yet, its group, or the eight ball after
// seven of its own).
bool poolTargetLegal(int32_t targetId, bool solids, bool stripes, size_t pocketed);

// Where a cue ball in hand may go.
enum class BVPlacementMode { None, D, All, Home };
BVPlacementMode placementMode(const std::string& handle, int32_t cueBallInHand);
// The table point sent for a placement, kept inside its area (`mouse`: the D's baulk line
// itself is outside only below it).
BVPoint2 placementLimit(BVPlacementMode mode, BVPoint2 p, float W, float H, float r, bool mouse = false);

} // namespace BV::Game::Billiards
