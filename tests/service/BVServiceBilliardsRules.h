#pragma once
// The local service's pool and snooker tables as plain code (test code only): the balls on the
// cloth, a shot rolled out into the collision timeline the client replays, and the referee of
// "pool_8" and "snooker". The kinematics are small: one ball rolls at a time with the uniform
// deceleration of 15 table units per second squared, a cushion sends it back at three quarters
// of its speed, a contact hands the struck ball the part of the speed along the line of the
// centres and stops the striker, and a ball whose centre comes near a pocket's mouth drops. The
// timeline's times and positions are written with three decimals, and the balls are left where
// the written numbers put them, so that a client's replay ends where the service's balls are.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test::Billiards {

struct Ball {
    int32_t id = 0;
    double x = 0;
    double y = 0;
    bool on = true; // on the cloth
};

struct TableKind {
    std::string handle;
    double width = 0;
    double height = 0;
    double radius = 0;
    int32_t cueBall = 0;
    int32_t balls = 0; // ids 1 .. balls
    bool snooker = false;
    double diameter() const { return 2 * radius; }
};
// "snooker" or "pool_8" (anything else is pool).
TableKind kindOf(const std::string& handle);

// Pockets 1 .. 6 at (0, 0), (W/2, 0), (W, 0), (W, H), (W/2, H), (0, H).
std::array<std::pair<double, double>, 6> pockets(const TableKind& k);

// Snooker colours: yellow 16 .. black 21 are worth 2 .. 7, a red 1.
int32_t snookerValue(int32_t id);
// The spot of a snooker colour.
std::pair<double, double> snookerSpot(const TableKind& k, int32_t id);

// Three decimals, as the timeline and the layouts carry positions.
std::string decimal3(double v);
double round3(double v);

struct Shot {
    double angleDegrees = 0; // direction (cos a, -sin a) in table units
    int32_t velocity = 0;    // the record's value: strength times 5
};

// What a shot did, in the order it happened.
struct ShotRun {
    std::string timeline;
    int32_t firstHit = 0;              // the first ball the cue ball touched (0: none)
    std::vector<int32_t> potted;       // object balls, in order
    bool cuePotted = false;
    int32_t events = 0;
    double seconds = 0;
};

class BilliardsTable {
public:
    explicit BilliardsTable(const std::string& handle);

    // The balls racked for a new game, the cue ball off the cloth (in hand).
    void rack();
    const TableKind& kind() const { return m_kind; }
    const Ball& ball(int32_t id) const { return m_balls[static_cast<size_t>(id - 1)]; }
    Ball& ball(int32_t id) { return m_balls[static_cast<size_t>(id - 1)]; }
    const std::vector<Ball>& balls() const { return m_balls; }
    // "id,x,y;..." of the balls on the cloth; the cue ball in hand at x -1 (the client keeps it hidden).
    std::string layout() const;

    // The ball stands here without touching another or the cushions.
    bool freeSpot(double x, double y, int32_t except) const;
    // The first free spot from (x, y) on, stepping toward the top cushion (a colour's respot).
    std::pair<double, double> freeSpotNear(double x, double y, int32_t except) const;
    void put(int32_t id, double x, double y);
    void take(int32_t id) { ball(id).on = false; }

    // Rolls the shot out: the balls end where the timeline leaves them.
    ShotRun strike(const Shot& shot);

private:
    TableKind m_kind;
    std::vector<Ball> m_balls;
};

// Where a cue ball in hand may go: 1 the D (snooker) or the whole cloth (pool), 2 behind the
// head string (pool).
bool placementAllowed(const BilliardsTable& t, int32_t inHand, double x, double y);
// A free spot in the area, picked at random.
std::pair<double, double> placementSpot(const BilliardsTable& t, int32_t inHand, std::mt19937& random);

// A shot at one of `targets`: the cue ball's direction to the ghost ball that sends the target
// to a pocket and the strength to get it there, picked at random among those the cue ball sees
// straight; without one, straight at a target. The angle is written into the record with
// twelve decimals by the client; this one is the value before that.
Shot aimAt(const BilliardsTable& t, const std::vector<int32_t>& targets, std::mt19937& random);
// No ball of `targets` can be hit in a straight line from the cue ball.
bool snookered(const BilliardsTable& t, const std::vector<int32_t>& targets);

// What the referee made of a shot.
struct Outcome {
    int32_t foul = 0;     // the reason code (pool 21 .. 24, snooker 41 .. 46); 0: a fair shot
    int32_t penalty = 0;  // snooker: the points the other side gets
    bool snooker = false; // the foul left the other side snookered (a free ball)
    bool keepsTurn = false;
    std::vector<int32_t> spotted; // snooker colours put back on their spots
    bool gameOver = false;
    int32_t winner = 0; // the winning side, 1 or 2; 0: drawn (once the game is over)
};

// One game at a table: whose shot it is, the cue ball in hand, the scores, the pool groups and
// the snooker ball on, refereed shot by shot.
class BilliardsGame {
public:
    // A game ends by its scores after this many shots (random shots might never end it).
    static constexpr int32_t kShotLimit = 300;

    explicit BilliardsGame(const std::string& handle) : table(handle) {}
    // A new game: racked, `first` to break with the cue ball in hand.
    void newGame(int32_t first);
    // The balls the side to move may hit first.
    std::vector<int32_t> targets() const;
    // The cue ball in hand put down; false (nothing changes) when the spot is not allowed.
    bool place(double x, double y);
    // The side to move strikes: the balls roll, the referee rules.
    Outcome shoot(const Shot& shot, ShotRun& run);
    // Snooker: the most a break can still make (147 on a full table).
    int32_t maxBreak() const;
    // Pool: the balls of the side's group pocketed so far, in order.
    std::vector<int32_t> pocketedOf(int32_t side) const;
    static int32_t other(int32_t side) { return 3 - side; }
    bool snookerGame() const { return table.kind().snooker; }

    BilliardsTable table;
    int32_t toMove = 1;
    int32_t inHand = 0;   // 0, or the area of the cue ball in hand of the side to move
    int32_t score[3] = {0, 0, 0}; // by side
    int32_t group[3] = {0, 0, 0}; // pool: 1 solids, 2 stripes
    bool open = true;             // pool: no groups yet
    int32_t ballOn = 1;           // snooker: 1 red, 2 .. 7 yellow .. black, 8 any colour
    bool freeBall = false;        // snooker: the side to move may nominate a free ball
    int32_t visit = 0;            // the points of the current visit
    int32_t shots = 0;
    // Shots after which the game ends by its scores (a short frame for the window tests).
    int32_t shotLimit = kShotLimit;
    std::vector<int32_t> potted;  // pool: object balls pocketed, in order

private:
    Outcome shootPool(const ShotRun& run, int32_t side);
    Outcome shootSnooker(const ShotRun& run, int32_t side);
    void endByScore(Outcome& o) const;
    int32_t firstColourOn() const;
    bool redsOn() const;
};

} // namespace BV::Test::Billiards
