/*
 * Plays and referees pool and snooker on a simulated table. A game is started with newGame(), the
 * cue ball goes down through place(), and shoot() then rolls the stroke out with strike() and
 * hands the resulting run to the pool or snooker judge. The judges read the balls as the stroke
 * left them and update the scores, the ball on and the cue ball in hand, after which shoot()
 * passes the turn. The aiming helpers use the same deceleration, velocity scale and angle sense as
 * strike(), so a change to one side has to be made to the other.
 */
#include "tests/service/BVServiceBilliardsRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace BV::Test::Billiards {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Rolling loss in table units per second squared. A ball at speed v runs v * v / 30 units before
// it stops, so 30 units per second carries 30 units.
constexpr double kDeceleration = 15.0;
constexpr double kStep = 0.001;           // seconds: one millisecond, the timeline's resolution
constexpr int64_t kLongestShotMs = 40000; // a ball still rolling then stops where it is
constexpr double kSpeedPerVelocity = 0.5; // table units per second for each unit of the record's velocity
constexpr double kCushionKeeps = 0.75;
constexpr double kSpotSlack = 0.05; // what the client's conversions may put past an area's edge

double distance(double ax, double ay, double bx, double by)
{
    return std::hypot(ax - bx, ay - by);
}

// The distance from point p to the segment a-b.
double toSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a fraction of the segment; clamping it makes points
    // beyond either end measure to that end. A segment of no length measures to a.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(px, py, ax + t * dx, ay + t * dy);
}

// Milliseconds as seconds with three decimals: 7 gives "0.007" and 1234 gives "1.234".
std::string timeText(int64_t ms)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return buf;
}

} // namespace

// Every handle but "snooker" gets the pool table. On both tables the cue ball has the highest id,
// equal to the number of balls, so the object balls are the ids below it.
TableKind kindOf(const std::string& handle)
{
    TableKind k;
    k.handle = handle;
    if (handle == "snooker") {
        k.width = 356.9;
        k.height = 177.8;
        k.radius = 4.4625;
        k.cueBall = 22;
        k.balls = 22;
        k.snooker = true;
    } else {
        k.width = 233.68;
        k.height = 116.84;
        k.radius = 3.7973;
        k.cueBall = 16;
        k.balls = 16;
    }
    return k;
}

// The order matters: strike() takes indices 1 and 4 as the middle pockets and reports index + 1 as
// the pocket's number in the timeline.
std::array<std::pair<double, double>, 6> pockets(const TableKind& k)
{
    const double w = k.width, h = k.height;
    return {{{0, 0}, {w / 2, 0}, {w, 0}, {w, h}, {w / 2, h}, {0, h}}};
}

// Colours 16 to 21 are worth 2 to 7; any other id counts as a red, worth 1. The offset of 14
// between id and value is used throughout the snooker rules.
int32_t snookerValue(int32_t id)
{
    return id >= 16 && id <= 21 ? id - 14 : 1;
}

std::pair<double, double> snookerSpot(const TableKind& k, int32_t id)
{
    const double w = k.width, h = k.height;
    switch (id) {
    case 16: return {0.8 * w, h / 2 + h / 6}; // yellow, at one end of the D
    case 17: return {0.8 * w, h / 2 - h / 6}; // green, at the other
    case 18: return {0.8 * w, h / 2};         // brown
    case 19: return {w / 2, h / 2};           // blue
    case 20: return {w / 4, h / 2};           // pink
    case 21: return {0.0908 * w, h / 2};      // black
    default: return {w / 4, h / 2};
    }
}

// A tiny negative such as -0.0004 prints as "-0.000", which is turned into "0.000" so that no
// signed zero reaches the text.
std::string decimal3(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    return s == "-0.000" ? "0.000" : s;
}

// Rounds to the resolution decimal3() prints, so a stored position equals the one that is told.
double round3(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

BilliardsTable::BilliardsTable(const std::string& handle) : m_kind(kindOf(handle))
{
    // Ids start at 1 and ball n lives in slot n - 1; rack() relies on these ids being in place
    // already.
    m_balls.resize(static_cast<size_t>(m_kind.balls));
    for (int32_t id = 1; id <= m_kind.balls; ++id)
        m_balls[static_cast<size_t>(id - 1)].id = id;
    rack();
}

void BilliardsTable::rack()
{
    const double d = m_kind.diameter(), h = m_kind.height;
    // The extra 0.05 keeps racked balls from touching. For pool the diameter is 7.5946, so rows
    // are 6.627 apart and neighbours in a row 7.645, which leaves diagonal neighbours about 7.650
    // apart.
    const double rowStep = d * std::sqrt(3.0) / 2 + 0.05, across = d + 0.05;
    // The cue ball is not put back below, so it stays off the cloth after racking until it is
    // placed.
    for (auto& b : m_balls)
        b.on = false;
    // The triangle opens toward the top cushion (x = 0) from its apex.
    auto triangle = [&](double apex, const std::vector<std::vector<int32_t>>& rows) {
        // Row k holds k + 1 balls centred on the long axis: for k = 2 they stand at -1, 0 and +1
        // times the spacing from the middle.
        for (size_t k = 0; k < rows.size(); ++k)
            for (size_t j = 0; j < rows[k].size(); ++j)
                put(rows[k][j], round3(apex - static_cast<double>(k) * rowStep),
                    round3(h / 2 + (static_cast<double>(j) - static_cast<double>(k) / 2) * across));
    };
    if (m_kind.snooker) {
        // The pink stands at 89.225, so the apex red is at 89.225 - 8.925 - 0.1 = 80.2, a tenth of
        // a unit clear of it.
        const double apex = m_kind.width / 4 - d - 0.1; // just behind the pink
        triangle(apex, {{1}, {2, 3}, {4, 5, 6}, {7, 8, 9, 10}, {11, 12, 13, 14, 15}});
        for (int32_t id = 16; id <= 21; ++id) {
            const auto [x, y] = snookerSpot(m_kind, id);
            put(id, round3(x), round3(y));
        }
    } else {
        triangle(m_kind.width / 4, {{1}, {9, 2}, {10, 8, 3}, {11, 7, 14, 4}, {5, 13, 15, 6, 12}});
    }
}

std::string BilliardsTable::layout() const
{
    std::string out;
    for (const auto& b : m_balls) {
        // Pocketed balls are left out; the cue ball in hand stands off the cloth.
        if (!b.on && b.id != m_kind.cueBall)
            continue;
        if (!out.empty())
            out += ";";
        // Each ball is "id,x,y". A pool cue ball in hand reads "16,-1.000,58.420".
        out += std::to_string(b.id) + "," + (b.on ? decimal3(b.x) : std::string("-1.000")) + "," +
               decimal3(b.on ? b.y : m_kind.height / 2);
    }
    return out;
}

bool BilliardsTable::freeSpot(double x, double y, int32_t except) const
{
    const double r = m_kind.radius;
    // Written as a negated "inside" test so that a coordinate that is not a number is refused too.
    // The small tolerances here and below let a ball touch a cushion or another ball despite
    // rounding.
    if (!(x >= r - 1e-9 && x <= m_kind.width - r + 1e-9 && y >= r - 1e-9 && y <= m_kind.height - r + 1e-9))
        return false;
    for (const auto& b : m_balls)
        if (b.on && b.id != except && distance(b.x, b.y, x, y) < m_kind.diameter() - 1e-6)
            return false;
    return true;
}

std::pair<double, double> BilliardsTable::freeSpotNear(double x, double y, int32_t except) const
{
    // Searches outward in half units along the line of y, trying the side toward x = 0 first at
    // each distance. When nothing on that line is free, the asked spot itself comes back.
    for (double step = 0; step < m_kind.width; step += 0.5) {
        if (freeSpot(round3(x - step), y, except))
            return {round3(x - step), y};
        if (freeSpot(round3(x + step), y, except))
            return {round3(x + step), y};
    }
    return {x, y};
}

void BilliardsTable::put(int32_t id, double x, double y)
{
    auto& b = ball(id);
    b.x = x;
    b.y = y;
    b.on = true;
}

// Rolls the stroke out in one-millisecond steps and leaves the balls where it ends. Only one ball
// moves at a time: at a contact the moving ball stops dead and the struck one takes over. With no
// cue ball on the cloth the run comes back empty and nothing moves.
ShotRun BilliardsTable::strike(const Shot& shot)
{
    ShotRun run;
    const int32_t cueId = m_kind.cueBall;
    if (!ball(cueId).on)
        return run;
    const double r = m_kind.radius, d = m_kind.diameter(), w = m_kind.width, h = m_kind.height;
    const auto mouths = pockets(m_kind);
    // Items of each millisecond's event, in the order they happened.
    std::map<int64_t, std::vector<std::string>> events;
    // Rounds the ball's real position, not just the text, so the simulation goes on from exactly
    // the coordinates written to the timeline.
    auto list = [&](int64_t ms, const char* marker, Ball& b, int32_t pocket = 0) {
        b.x = round3(b.x);
        b.y = round3(b.y);
        std::string item = marker ? std::string(marker) + "," : std::string();
        item += std::to_string(b.id) + "," + decimal3(b.x) + "," + decimal3(b.y);
        if (pocket)
            item += ",-" + std::to_string(pocket);
        events[ms].push_back(item);
    };
    list(0, nullptr, ball(cueId));

    int32_t moving = cueId;
    double speed = std::max(0, shot.velocity) * kSpeedPerVelocity;
    const double a = shot.angleDegrees * kPi / 180.0;
    // The sine is negated because angles turn toward smaller y: 90 degrees sends the ball toward y
    // = 0. angleOf() is the inverse.
    double ux = std::cos(a), uy = -std::sin(a);
    bool cueRolls = true;
    int64_t ms = 0;
    // A stroke without speed still needs its closing "a" item, so it is given one at one
    // millisecond.
    if (speed <= 0) {
        list(1, "a", ball(cueId));
        moving = 0;
    }
    while (moving) {
        ++ms;
        Ball& b = ball(moving);
        double next = speed - kDeceleration * kStep;
        // Distance under constant deceleration during the step. At velocity 500 the ball starts at
        // 250 units per second and covers about 0.25 per step, far less than a radius, so it
        // cannot jump over another ball.
        double ds = speed * kStep - kDeceleration / 2 * kStep * kStep;
        const bool stops = next <= 0 || ms >= kLongestShotMs;
        if (next <= 0) {
            // The ball comes to rest within this step, so it gets only the distance its remaining
            // speed allows; the full-step formula would run past the standstill.
            ds = speed * speed / (2 * kDeceleration);
            next = 0;
        }
        b.x += ux * ds;
        b.y += uy * ds;
        // A pocket's mouth: corners take the ball a little further out than the middles.
        int32_t pocket = 0;
        // Pockets are tested before cushions, otherwise a ball in a mouth would be clamped and
        // bounced. In a corner, a ball touching both cushions is 1.41 radii from the pocket and so
        // falls.
        for (size_t p = 0; p < mouths.size() && !pocket; ++p) {
            const double reach = (p == 1 || p == 4) ? 1.6 * r : 2.0 * r;
            if (distance(b.x, b.y, mouths[p].first, mouths[p].second) < reach)
                pocket = static_cast<int32_t>(p) + 1;
        }
        if (pocket) {
            list(ms, "p", b, pocket);
            b.on = false;
            if (b.id == cueId)
                run.cuePotted = true;
            else
                run.potted.push_back(b.id);
            moving = 0;
            // The only moving ball is gone, so the stroke is over and at most one ball falls per
            // shot.
            break;
        }
        bool cushion = false;
        if (b.x < r || b.x > w - r) {
            b.x = std::clamp(b.x, r, w - r);
            ux = -ux;
            cushion = true;
        }
        if (b.y < r || b.y > h - r) {
            b.y = std::clamp(b.y, r, h - r);
            uy = -uy;
            cushion = true;
        }
        if (cushion) {
            next *= kCushionKeeps;
            list(ms, "c", b);
        }
        // The first ball it runs into along its way this step (never one it moves away from).
        Ball* struck = nullptr;
        double back = 0;
        for (auto& o : m_balls) {
            if (!o.on || o.id == b.id)
                continue;
            const double wx = b.x - o.x, wy = b.y - o.y;
            const double w2 = wx * wx + wy * wy;
            const double along = wx * ux + wy * uy;
            if (w2 >= d * d || along >= 0)
                continue;
            // How far to move back along the path until the centres are exactly one diameter
            // apart. A head-on overlap of 0.1 gives 0.1. The root is real because the balls
            // overlap, and the largest value belongs to the contact that came first.
            const double lambda = along + std::sqrt(along * along - (w2 - d * d));
            if (!struck || lambda > back) {
                struck = &o;
                back = lambda;
            }
        }
        if (struck) {
            // Backing out of the overlap can cross a cushion when the ball bounced in this same
            // step, hence the clamp.
            b.x = std::clamp(b.x - back * ux, r, w - r);
            b.y = std::clamp(b.y - back * uy, r, h - r);
            double nx = struck->x - b.x, ny = struck->y - b.y;
            const double len = std::hypot(nx, ny);
            nx /= len;
            ny /= len;
            // Only the part of the speed along the line of centres is passed on: at 60 degrees off
            // that line, a speed of 100 hands over 50.
            const double handed = next * std::max(0.0, ux * nx + uy * ny);
            if (cueRolls && run.firstHit == 0)
                run.firstHit = struck->id;
            list(ms, nullptr, b);
            list(ms, nullptr, *struck);
            // The stopped ball's "a" comes a millisecond after the contact, which is also the
            // struck ball's first step.
            list(ms + 1, "a", b);
            cueRolls = false;
            // Too slow to be worth rolling: the struck ball is told as at rest where it stands and
            // the stroke ends.
            if (handed < 0.5) {
                list(ms + 1, "a", *struck);
                moving = 0;
                break;
            }
            moving = struck->id;
            speed = handed;
            ux = nx;
            uy = ny;
            continue;
        }
        if (stops) {
            list(ms, "a", b);
            moving = 0;
            break;
        }
        speed = next;
    }
    // The map is ordered by time, so the events come out ascending and the last one leaves its
    // time in run.seconds.
    for (const auto& [at, items] : events) {
        if (!run.timeline.empty())
            run.timeline += ";";
        run.timeline += timeText(at) + "=";
        for (size_t i = 0; i < items.size(); ++i)
            run.timeline += (i ? "," : "") + items[i];
        ++run.events;
        run.seconds = static_cast<double>(at) / 1000.0;
    }
    return run;
}

bool placementAllowed(const BilliardsTable& t, int32_t inHand, double x, double y)
{
    // Any pairing of table and inHand without a branch below, 0 included, leaves the area false
    // and is refused.
    const auto& k = t.kind();
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    bool area = false;
    if (k.snooker && inHand == 1) {
        const double line = 0.8 * k.width, dx = x - line, dy = y - k.height / 2;
        // The D is a half disc of radius h / 6 about (0.8 w, h / 2), opening toward larger x.
        // Within the slack in front of the line only the sideways distance counts.
        area = dx >= -kSpotSlack && std::hypot(std::max(0.0, dx), dy) <= k.height / 6 + kSpotSlack;
    } else if (!k.snooker && inHand == 1) {
        area = true;
    } else if (!k.snooker && inHand == 2) {
        area = x >= 0.75 * k.width - kSpotSlack;
    }
    return area && t.freeSpot(x, y, k.cueBall);
}

std::pair<double, double> placementSpot(const BilliardsTable& t, int32_t inHand, std::mt19937& random)
{
    const auto& k = t.kind();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        double x, y;
        if (k.snooker) {
            // The square root spreads the points evenly over the half disc instead of crowding its
            // centre, and the angle runs from -90 to 90 degrees to stay behind the line.
            const double rad = k.height / 6 * std::sqrt(unit(random)), a = (unit(random) - 0.5) * kPi;
            x = 0.8 * k.width + 0.01 + rad * std::cos(a);
            y = k.height / 2 + rad * std::sin(a);
        } else {
            const double from = inHand == 2 ? 0.75 * k.width + 0.01 : k.radius;
            x = from + unit(random) * (k.width - k.radius - from);
            y = k.radius + unit(random) * (k.height - 2 * k.radius);
        }
        x = round3(x);
        y = round3(y);
        if (placementAllowed(t, inHand, x, y))
            return {x, y};
    }
    return {0.9 * k.width, k.height / 2};
}

namespace {

// Nothing but `a` and `b` (and the balls in `skip`) lies within a ball's width of the path.
bool clearPath(const BilliardsTable& t, double ax, double ay, double bx, double by, int32_t skip1, int32_t skip2)
{
    for (const auto& o : t.balls())
        if (o.on && o.id != skip1 && o.id != skip2 &&
            toSegment(o.x, o.y, ax, ay, bx, by) < t.kind().diameter() + 0.01)
            return false;
    return true;
}

double angleOf(double ux, double uy)
{
    // Gives 0 up to 360 degrees in the sense strike() reads: toward smaller y is 90, toward larger
    // y is 270.
    double a = std::atan2(-uy, ux) * 180.0 / kPi;
    return a < 0 ? a + 360.0 : a;
}

int32_t velocityFor(double speed)
{
    // Rounds up to a multiple of 5 so the ball does not fall short: speed 123 is velocity 246,
    // sent as 250.
    const int32_t v = static_cast<int32_t>(std::ceil(speed / kSpeedPerVelocity / 5.0)) * 5;
    return std::clamp(v, 5, 500);
}

} // namespace

// Collects a shot for each target and pocket with a clear way, then picks one at random. Each
// considers a direct pot only, without cushions or other balls in between.
Shot aimAt(const BilliardsTable& t, const std::vector<int32_t>& targets, std::mt19937& random)
{
    const auto& k = t.kind();
    const auto& cue = t.ball(k.cueBall);
    const double d = k.diameter(), r = k.radius;
    std::vector<Shot> shots;
    const auto mouths = pockets(k);
    for (int32_t id : targets) {
        const auto& o = t.ball(id);
        if (!o.on || !cue.on)
            continue;
        for (const auto& [px, py] : mouths) {
            const double toPocket = distance(o.x, o.y, px, py);
            const double nx = (px - o.x) / toPocket, ny = (py - o.y) / toPocket;
            // The ghost ball: where the cue ball's centre must be at contact for the target to
            // leave straight toward the pocket. It has to lie where a cue ball can stand.
            const double gx = o.x - d * nx, gy = o.y - d * ny;
            if (gx < r || gx > k.width - r || gy < r || gy > k.height - r)
                continue;
            const double toGhost = distance(cue.x, cue.y, gx, gy);
            if (toGhost < 1e-6)
                continue;
            const double ux = (gx - cue.x) / toGhost, uy = (gy - cue.y) / toGhost;
            const double cosine = ux * nx + uy * ny;
            // The cosine of the cut angle; 0.35 refuses cuts beyond about 69 degrees, where little
            // speed is handed on and the division below would grow large.
            if (cosine < 0.35 || !clearPath(t, cue.x, cue.y, gx, gy, cue.id, id) ||
                !clearPath(t, o.x, o.y, px, py, cue.id, id))
                continue;
            const double arrive = 30.0; // the object ball still rolls at the pocket's mouth
            const double handed = std::sqrt(2 * kDeceleration * toPocket + arrive * arrive) / cosine;
            // Works backward from the pocket using v * v = u * u + 2 * a * s. A straight shot 100
            // from the pocket and 50 from the ghost needs 62.4 at contact and 73.5 at the start,
            // so velocity 150.
            const double start = std::sqrt(handed * handed + 2 * kDeceleration * toGhost);
            if (start / kSpeedPerVelocity > 500)
                continue;
            shots.push_back({angleOf(ux, uy), velocityFor(start)});
        }
    }
    if (!shots.empty())
        return shots[std::uniform_int_distribution<size_t>(0, shots.size() - 1)(random)];
    // Nothing to pot: straight at the nearest target, firmly.
    const Ball* nearest = nullptr;
    for (int32_t id : targets) {
        const auto& o = t.ball(id);
        if (o.on && (!nearest || distance(cue.x, cue.y, o.x, o.y) < distance(cue.x, cue.y, nearest->x, nearest->y)))
            nearest = &o;
    }
    if (!nearest || !cue.on)
        return {std::uniform_real_distribution<double>(0, 360)(random), 200};
    const double len = distance(cue.x, cue.y, nearest->x, nearest->y);
    return {angleOf((nearest->x - cue.x) / len, (nearest->y - cue.y) / len), 250};
}

// True when at least one target is on the cloth and none has a full ball's width clear on the
// straight line from the cue ball. One clear target is enough for false, and so is a cue ball in
// hand.
bool snookered(const BilliardsTable& t, const std::vector<int32_t>& targets)
{
    const auto& cue = t.ball(t.kind().cueBall);
    if (!cue.on)
        return false;
    bool any = false;
    for (int32_t id : targets) {
        const auto& o = t.ball(id);
        if (!o.on)
            continue;
        any = true;
        if (clearPath(t, cue.x, cue.y, o.x, o.y, cue.id, id))
            return false;
    }
    return any;
}

// ---- The referee

void BilliardsGame::newGame(int32_t first)
{
    // Racking takes the cue ball off the cloth, so inHand must be set with it: the breaking side
    // has to place before it can shoot.
    table.rack();
    toMove = first == 2 ? 2 : 1;
    // Snooker breaks from the D, pool from behind the head string.
    inHand = snookerGame() ? 1 : 2;
    score[1] = score[2] = 0;
    group[1] = group[2] = 0;
    open = true;
    ballOn = 1;
    freeBall = false;
    visit = 0;
    shots = 0;
    potted.clear();
}

bool BilliardsGame::redsOn() const
{
    for (int32_t id = 1; id <= 15; ++id)
        if (table.ball(id).on)
            return true;
    return false;
}

// Returns the lowest remaining colour's value, not its id: with yellow gone and green still on, it
// is 3. With no colour left it is 7.
int32_t BilliardsGame::firstColourOn() const
{
    for (int32_t id = 16; id <= 21; ++id)
        if (table.ball(id).on)
            return id - 14;
    return 7;
}

std::vector<int32_t> BilliardsGame::targets() const
{
    std::vector<int32_t> out;
    auto add = [&](int32_t from, int32_t to) {
        for (int32_t id = from; id <= to; ++id)
            if (table.ball(id).on)
                out.push_back(id);
    };
    // In snooker ballOn is 1 for any red, 8 for any colour, and 2 to 7 for the one colour of that
    // value.
    if (snookerGame()) {
        if (ballOn == 1)
            add(1, 15);
        else if (ballOn == 8)
            add(16, 21);
        else
            add(ballOn + 14, ballOn + 14);
        return out;
    }
    if (open) {
        add(1, 7);
        add(9, 15);
    } else if (group[toMove] == 1) {
        add(1, 7);
    } else {
        add(9, 15);
    }
    // The eight becomes the target only once nothing else is left to hit.
    if (out.empty())
        add(8, 8);
    return out;
}

bool BilliardsGame::place(double x, double y)
{
    // A refused placement changes nothing, so the side may try again.
    if (!inHand || !placementAllowed(table, inHand, x, y))
        return false;
    table.put(table.kind().cueBall, x, y);
    inHand = 0;
    return true;
}

std::vector<int32_t> BilliardsGame::pocketedOf(int32_t side) const
{
    std::vector<int32_t> out;
    if (snookerGame() || group[side] == 0)
        return out;
    // Counts by group and not by who potted: a ball the opponent sank is also in the list. Equal
    // truth values mean a match, as for stripes and ball 12, where both sides are false.
    for (int32_t id : potted)
        if (id != 8 && (group[side] == 1) == (id < 8))
            out.push_back(id);
    return out;
}

int32_t BilliardsGame::maxBreak() const
{
    int32_t reds = 0;
    for (int32_t id = 1; id <= 15; ++id)
        reds += table.ball(id).on ? 1 : 0;
    // Each red is worth 8 with a black after it, and the six colours end with 27. A full table
    // gives 15 * 8 + 27 = 147; after the first red it is 14 * 8 + 7 + 27 = 146.
    if (reds > 0 || ballOn == 1 || ballOn == 8)
        return reds * 8 + (ballOn == 8 ? 7 : 0) + 27;
    int32_t rest = 0;
    for (int32_t v = ballOn; v <= 7; ++v)
        rest += v;
    return rest;
}

void BilliardsGame::endByScore(Outcome& o) const
{
    o.gameOver = true;
    o.winner = score[1] == score[2] ? 0 : score[1] > score[2] ? 1 : 2;
}

Outcome BilliardsGame::shoot(const Shot& shot, ShotRun& run)
{
    const int32_t side = toMove;
    // Cleared before judging because the snooker judge may grant a new free ball for the next
    // side.
    freeBall = false;
    run = table.strike(shot);
    ++shots;
    Outcome o = snookerGame() ? shootSnooker(run, side) : shootPool(run, side);
    // The judges need toMove still at the shooter, so the turn passes only now. A finished game
    // leaves it unchanged.
    if (!o.gameOver && !o.keepsTurn) {
        toMove = other(side);
        visit = 0;
    }
    if (!o.gameOver && shots >= shotLimit)
        endByScore(o);
    return o;
}

Outcome BilliardsGame::shootPool(const ShotRun& run, int32_t side)
{
    Outcome o;
    auto own = [&](int32_t id, int32_t s) { return group[s] != 0 && id != 8 && (group[s] == 1) == (id < 8); };
    bool ownLeft = false;
    // The table is already in its state after the stroke, so the balls just potted are added back
    // below to tell whether the group was cleared before the shot.
    for (int32_t id = 1; id <= 15; ++id)
        ownLeft = ownLeft || (id != 8 && table.ball(id).on && own(id, side));
    for (int32_t id : run.potted)
        ownLeft = ownLeft || own(id, side); // on the cloth before the shot
    const bool cleared = !open && !ownLeft;
    // The first matching foul wins: 21 cue ball potted, 22 nothing hit, 23 the eight hit first too
    // early, 24 another wrong ball hit first.
    if (run.cuePotted)
        o.foul = 21;
    else if (run.firstHit == 0)
        o.foul = 22;
    else if (run.firstHit == 8 && !cleared)
        o.foul = 23;
    else if (!open && (cleared ? run.firstHit != 8 : !own(run.firstHit, side)))
        o.foul = 24;
    bool eight = false;
    for (int32_t id : run.potted) {
        if (id == 8)
            eight = true;
        else
            potted.push_back(id);
    }
    if (eight) {
        o.gameOver = true;
        // The eight wins only on a clean shot by a side whose group was gone before it; potting it
        // in any other case gives the game to the opponent.
        o.winner = o.foul == 0 && cleared ? side : other(side);
        return o;
    }
    // Groups are fixed by a clean pot on an open table. This comes before the scores and the
    // own-ball check, so that the deciding pot counts and keeps the turn.
    if (open && o.foul == 0 && !run.potted.empty()) {
        group[side] = run.potted.front() < 8 ? 1 : 2;
        group[other(side)] = 3 - group[side];
        open = false;
    }
    for (int32_t s : {1, 2})
        score[s] = static_cast<int32_t>(pocketedOf(s).size());
    bool pottedOwn = false;
    for (int32_t id : run.potted)
        pottedOwn = pottedOwn || own(id, side);
    o.keepsTurn = o.foul == 0 && pottedOwn;
    if (o.foul) {
        // The other side takes the cue ball in hand, anywhere on the cloth.
        table.take(table.kind().cueBall);
        // In pool 1 allows the whole cloth, while the 2 set by newGame() keeps the ball behind the
        // head string.
        inHand = 1;
    } else {
        inHand = 0;
    }
    return o;
}

Outcome BilliardsGame::shootSnooker(const ShotRun& run, int32_t side)
{
    Outcome o;
    const int32_t on = ballOn;
    auto legal = [&](int32_t id) {
        return on == 1 ? id >= 1 && id <= 15 : on == 8 ? id >= 16 && id <= 21 : id == on + 14;
    };
    // worst collects the highest value involved in a foul. It starts at the value of the colour
    // on, or at 4 when any red or any colour was on.
    int32_t colours = 0, worst = on == 1 || on == 8 ? 4 : on;
    for (int32_t id : run.potted)
        colours += id >= 16 ? 1 : 0;
    if (run.cuePotted)
        o.foul = 41;
    else if (run.firstHit == 0)
        o.foul = 42;
    else if (!legal(run.firstHit))
        o.foul = 44;
    for (int32_t id : run.potted)
        if (!legal(id)) {
            // An earlier foul code is kept, but the ball's value still counts toward the penalty.
            o.foul = o.foul ? o.foul : 43;
            worst = std::max(worst, snookerValue(id));
        }
    if (!o.foul && on == 8 && colours > 1)
        o.foul = 46;
    if (run.firstHit && !legal(run.firstHit))
        worst = std::max(worst, snookerValue(run.firstHit));
    auto respot = [&](int32_t id) {
        const auto [x, y] = snookerSpot(table.kind(), id);
        const auto [fx, fy] = table.freeSpotNear(round3(x), round3(y), id);
        table.put(id, fx, fy);
        o.spotted.push_back(id);
    };
    const int32_t next = other(side);
    if (o.foul) {
        // Never less than 4: missing yellow costs 4, while hitting the black first with a red on
        // costs 7.
        o.penalty = std::max(4, worst);
        score[next] += o.penalty;
        for (int32_t id : run.potted)
            if (id >= 16)
                respot(id);
        if (run.cuePotted) {
            inHand = 1; // the other side plays from the D
        } else {
            inHand = 0;
        }
        // Set after the colours are back, so that a colour just respotted counts as on the cloth.
        // targets() reads it for the snooker test below.
        ballOn = redsOn() ? 1 : firstColourOn();
        if (!run.cuePotted) {
            // Whether the side to play next sees no ball on straight.
            const int32_t keep = toMove;
            toMove = next;
            o.snooker = snookered(table, targets());
            toMove = keep;
            freeBall = o.snooker;
        }
        return o;
    }
    inHand = 0;
    int32_t points = 0;
    for (int32_t id : run.potted)
        points += snookerValue(id);
    score[side] += points;
    visit += points;
    // A fair shot without a pot ends the visit. A missed free choice of colour also returns to the
    // reds, or to the lowest colour when none are left.
    if (run.potted.empty()) {
        ballOn = redsOn() ? 1 : firstColourOn();
        return o;
    }
    o.keepsTurn = true;
    if (on == 1) {
        ballOn = 8;
    } else if (on == 8) {
        for (int32_t id : run.potted)
            respot(id);
        // While reds last each potted colour has gone back, so after the final red's colour the
        // clearance starts at yellow, value 2.
        ballOn = redsOn() ? 1 : 2;
    } else if (on == 7) {
        // The last black ends the game by score, which can also be a draw.
        endByScore(o);
    } else {
        // In the clearance a potted colour stays down and the next value is on: after blue, 5,
        // comes pink, 6.
        ballOn = on + 1;
    }
    return o;
}

} // namespace BV::Test::Billiards
