/*
 * Plays a shot back from the text timeline the server sends. placeBalls sets the layout, setResult
 * parses the timeline into one list of motion segments per ball, start fixes the zero time, and
 * update, called each frame, draws the balls, plays the sounds and then runs the ending with its
 * spotted balls or restored layout. The lists are indexed by event, so step n of each list belongs
 * to m_hitTimes[n]. The layout must be in place before setResult, which reads the current
 * positions.
 */
#include "games/billiards/BVBilliardsReplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace BV::Game::Billiards {

namespace {

using State = BVVBallState::State;

// Empty parts are kept, so an empty text gives one empty item and a trailing separator adds one;
// callers skip them. The parts are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return out;
        from = at + 1;
    }
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Whole text as a finite number, or none.
std::optional<float> number(std::string_view s)
{
    s = trim(s);
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing characters, so "12a" is no number rather than 12.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int32_t> integer(std::string_view s)
{
    auto v = number(s);
    // Values pass through float, so "16.0" reads as 16 and "16.5" is refused. The 1e6 limit stays
    // inside the range where a float holds each whole number exactly and the cast is defined.
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e6f)
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

bool isMarker(std::string_view item) { return item == "a" || item == "c" || item == "p"; }

} // namespace

BVBilliardsReplay::BVBilliardsReplay(int32_t ballCount, float width, float height, float ballDiameter, bool snooker,
                                     bool portrait)
    : BVObject("BVBilliardsReplay")
    , m_width(width)
    , m_height(height)
    , m_circle(ballDiameter * 3.1415927f)
    , m_snooker(snooker)
    , m_portrait(portrait)
{
    // Ids run from 1 without gaps and ball id sits at index id - 1; ball(), Listing::ball and the
    // order of m_hitData depend on that.
    for (int32_t id = 1; id <= std::max(ballCount, 0); ++id) {
        BVVBall b;
        b.id = id;
        b.m_isGame = false;
        b.active = false;
        m_balls.push_back(b);
    }
}

BVVBall* BVBilliardsReplay::ball(int32_t id)
{
    // Gives null for an id outside the table, which callers check before use.
    return id >= 1 && id <= static_cast<int32_t>(m_balls.size()) ? &m_balls[static_cast<size_t>(id - 1)] : nullptr;
}

void BVBilliardsReplay::hide(BVVBall& b)
{
    b.active = false;
    b.m_isGame = false;
}

void BVBilliardsReplay::placeBall(int32_t id, float x, float y, float z)
{
    // Placing also puts the ball back in play, so a ball hidden earlier returns as soon as a
    // position is set for it.
    auto* b = ball(id);
    if (!b) {
        logErr("billiards: no ball " + std::to_string(id) + " on this table; not placed");
        return;
    }
    b->x = x;
    b->y = y;
    b->z = z;
    b->m_isGame = true;
    b->active = true;
    // The snooker cue ball off the table is not shown.
    if (id == 22 && x < 0)
        b->active = false;
}

void BVBilliardsReplay::placeBalls(std::string_view data)
{
    // The layout replaces the whole table: a ball it leaves out, or whose entry is unreadable,
    // stays hidden.
    for (auto& b : m_balls)
        hide(b);
    for (auto group : split(data, ';')) {
        if (trim(group).empty())
            continue;
        auto items = split(group, ',');
        auto id = items.size() == 3 ? integer(items[0]) : std::nullopt;
        auto x = items.size() == 3 ? number(items[1]) : std::nullopt;
        auto y = items.size() == 3 ? number(items[2]) : std::nullopt;
        if (!id || !x || !y || std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) {
            logErr("billiards: unreadable ball in a layout: \"" + std::string(group.substr(0, 80)) + "\"");
            continue;
        }
        float px = *x;
        // The pool cue ball in hand waits off the table.
        if (!m_snooker && *id == 16 && px <= -0.9f)
            px = -500;
        placeBall(*id, px, *y, 0);
    }
}

// Reads "time=" followed by balls as id,x,y, each with an optional marker before it:
// "2.872=c,5,3.797,26.913" is ball 5 at a cushion at 2.872 s. One bad item drops the whole event,
// so no half-read event enters the timeline.
std::optional<BVBilliardsReplay::Event> BVBilliardsReplay::readEvent(std::string_view text, size_t index)
{
    auto bad = [&](const char* why) -> std::optional<Event> {
        logErr("billiards: timeline event " + std::to_string(index) + " skipped (" + why + "): \"" +
               std::string(text.substr(0, 80)) + "\"");
        return std::nullopt;
    };
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return bad("no \"=\"");
    auto time = number(text.substr(0, eq));
    if (!time)
        return bad("no time");
    Event e;
    e.time = *time;
    e.text = std::string(text);
    // An event without any of the three letters is a contact between balls, and its balls become
    // 'b'. In an event that has a marker, a ball without one becomes 'm', a point passed in
    // motion.
    e.collision = text.find_first_of("acp") == std::string_view::npos;
    auto items = split(text.substr(eq + 1), ',');
    char marker = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto item = trim(items[i]);
        if (isMarker(item)) {
            marker = item.front();
            continue;
        }
        if (i + 2 >= items.size())
            return bad("a ball without its position");
        auto id = integer(item);
        auto x = number(items[i + 1]);
        auto y = number(items[i + 2]);
        if (!id || !x || !y)
            return bad("not a number");
        if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
            return bad("a position far off the table");
        if (!ball(*id))
            return bad("unknown ball");
        Listing l;
        l.ball = static_cast<size_t>(*id - 1);
        l.marker = e.collision ? 'b' : (marker ? marker : 'm');
        l.x = *x;
        l.y = *y;
        // Skips the two coordinates; the loop's own step then moves on to the next marker or id.
        i += 2;
        if (marker == 'p') {
            // A pocketed ball has a fourth item, the pocket number, whose sign is dropped: -3
            // counts as pocket 3.
            auto p = i + 1 < items.size() ? integer(items[i + 1]) : std::nullopt;
            if (!p)
                return bad("a pocketed ball without its pocket");
            l.pocket = std::abs(*p);
            ++i;
        }
        // A marker holds for one ball only.
        marker = 0;
        // The last listing of a ball counts.
        auto same = std::find_if(e.listings.begin(), e.listings.end(), [&](const Listing& o) { return o.ball == l.ball; });
        if (same != e.listings.end())
            *same = l;
        else
            e.listings.push_back(l);
    }
    return e;
}

// A listing does two things: it ends the segment the ball was moving on, at this time and place,
// and opens a new one there. The new segment starts with its end equal to its start, and the
// ball's next listing fills in the real end if it is still moving.
void BVBilliardsReplay::parsingBall(std::vector<SegmentPtr>& list, size_t j, const Event& event, const Listing& l)
{
    const float t = event.time;
    // list.back() may stand at several steps at once, because parsingCollision repeats the same
    // pointer while a ball moves on; ending it here therefore ends it for those steps too.
    SegmentPtr prev = j > 0 && !list.empty() ? list.back() : nullptr;
    if (prev && prev->isMoving()) {
        prev->x1 = l.x;
        prev->y1 = l.y;
        prev->timeEnd = t;
        prev->calcVelocity();
    }
    auto s = std::make_shared<BVVBallState>();
    s->m_id = m_balls[l.ball].id;
    s->setX0(l.x);
    s->setY0(l.y);
    s->x1 = l.x;
    s->y1 = l.y;
    s->timeStart = s->timeEnd = t;
    switch (l.marker) {
    case 'a':
        s->state = State::Attenuation;
        // The ball comes to rest here, so the segment leading to this point gets its velocities
        // worked out again for a stop.
        if (prev)
            prev->calcVelocityWhenStop();
        break;
    case 'b': s->state = State::BallCollision; break;
    case 'c': s->state = State::BoardCollision; break;
    case 'p': {
        s->state = State::Pocket;
        s->pocket = l.pocket;
        float speed = 100;
        float k = 8, m = 12;
        if (prev) {
            // The ball drops at 0.6 of its arrival speed, with a floor of 12, and a faster ball
            // runs further past the edge. Arriving at 100 gives 60 with k = 8 and m = 12; arriving
            // at 10 gives 6, raised to 12, with k = 7 and m = 10. Without an earlier segment the
            // speed is 100.
            speed = 0.6f * prev->v;
            if (speed < 12) {
                speed = 12;
                k = 7, m = 10;
            } else if (speed <= 53) {
                k = 7, m = 10;
            } else if (speed <= 150) {
                k = 8, m = 12;
            } else {
                k = 10, m = 14;
            }
        }
        s->v0 = speed;
        const float W = m_width, H = m_height;
        // Pockets run around the table from the corner at (0, 0): 2 and 5 are the middle ones at W
        // / 2, 3 and 4 the corners at x = W. Pocket 3 with k = 8 ends at (W + 8, -8). Another
        // number leaves the end at the listed position.
        switch (s->pocket) {
        case 1: s->x1 = -k, s->y1 = -k; break;
        case 2: s->x1 = W / 2, s->y1 = -m; break;
        case 3: s->x1 = W + k, s->y1 = -k; break;
        case 4: s->x1 = W + k, s->y1 = H + k; break;
        case 5: s->x1 = W / 2, s->y1 = H + m; break;
        case 6: s->x1 = -k, s->y1 = H + k; break;
        default: break;
        }
        // Comes after v0 and the end point are set, since the length of the drop depends on both.
        s->calcTime();
        break;
    }
    default: s->state = State::InMotion; break;
    }
    list.push_back(std::move(s));
}

// Rebuilds all segments from the text. Each ball gets one entry per event, whether the event lists
// it or not, so drawStep and playSounds can use one step number for every ball; a ball dropping in
// the last event gets one entry more.
void BVBilliardsReplay::parsingCollision(std::string_view str)
{
    m_hitData.clear();
    m_hitTimes.clear();
    m_hitStates.clear();
    m_timeHit = 0;
    std::vector<Event> events;
    if (str.size() > kMaxTimelineBytes) {
        logErr("billiards: a timeline of " + std::to_string(str.size()) + " bytes is refused");
        // Parsing goes on with an empty text, so the old shot is gone and update finishes the
        // replay at once.
        str = {};
    }
    size_t index = 0;
    for (auto text : split(str, ';')) {
        if (trim(text).empty())
            continue;
        if (events.size() >= kMaxEvents) {
            logErr("billiards: a timeline beyond " + std::to_string(kMaxEvents) + " events is cut there");
            break;
        }
        auto e = readEvent(trim(text), index++);
        if (!e)
            continue;
        // Times must not go backwards, because update looks for the last event reached from the
        // end of the list. Equal times are allowed.
        if (!events.empty() && e->time < events.back().time) {
            logErr("billiards: timeline event at " + std::to_string(e->time) + " s comes before the one before it; skipped");
            continue;
        }
        events.push_back(std::move(*e));
    }
    for (const auto& e : events) {
        m_hitTimes.push_back(e.time);
        m_hitStates.push_back(e.text);
    }
    if (!events.empty())
        m_timeHit = events.back().time;

    // Which listing, if any, each ball has in each event.
    std::vector<std::vector<const Listing*>> listed(m_balls.size(), std::vector<const Listing*>(events.size()));
    // The table holds pointers into events, so events must not change from here on.
    for (size_t i = 0; i < events.size(); ++i)
        for (const auto& l : events[i].listings)
            listed[l.ball][i] = &l;

    for (size_t b = 0; b < m_balls.size(); ++b) {
        std::vector<SegmentPtr> list;
        list.reserve(events.size() + 1);
        for (size_t i = 0; i < events.size(); ++i) {
            if (const Listing* l = listed[b][i]) {
                parsingBall(list, i, events[i], *l);
                continue;
            }
            if (i == 0) {
                auto s = std::make_shared<BVVBallState>();
                s->m_id = m_balls[b].id;
                // A ball missing from the first event waits where it stands now, or counts as
                // absent if it is not in play.
                s->state = m_balls[b].m_isGame ? State::StandBy : State::None;
                s->setX0(m_balls[b].x);
                s->setY0(m_balls[b].y);
                s->x1 = m_balls[b].x;
                s->y1 = m_balls[b].y;
                list.push_back(std::move(s));
                continue;
            }
            const SegmentPtr& p = list.back();
            if (p->isNone() || p->isStandBy() || p->isMoving() ||
                (p->isPocket() && events[i].time < p->timeEnd)) {
                // Unlisted means nothing changed, so the same segment is shared by this step too.
                // A dropping ball keeps its segment until its drop has ended.
                list.push_back(p);
            } else if (p->isAttenuation()) {
                auto s = std::make_shared<BVVBallState>();
                s->m_id = p->m_id;
                // A ball that stopped at an earlier event now stands at that spot, and this new
                // segment is shared by the steps that follow until the ball is listed again.
                s->state = State::StandBy;
                s->setX0(p->x0);
                s->setY0(p->y0);
                s->x1 = p->x0;
                s->y1 = p->y0;
                s->timeStart = s->timeEnd = events[i].time;
                list.push_back(std::move(s));
            } else {
                auto s = std::make_shared<BVVBallState>();
                s->m_id = p->m_id;
                // The drop is over before this event, so the ball is gone from this step on.
                s->state = State::None;
                s->setX0(p->x1);
                s->setY0(p->y1);
                s->x1 = p->x1;
                s->y1 = p->y1;
                s->timeStart = s->timeEnd = p->timeEnd + 0.03f;
                list.push_back(std::move(s));
            }
        }
        if (!list.empty() && list.back()->isPocket()) {
            const SegmentPtr& p = list.back();
            // This entry lies beyond the last event and is not drawn as a step. It moves m_timeHit
            // past the drop, so update keeps drawing while the ball falls, and it is the last
            // entry finish looks at.
            auto s = std::make_shared<BVVBallState>();
            s->m_id = p->m_id;
            s->setX0(p->x1);
            s->setY0(p->y1);
            s->x1 = p->x1;
            s->y1 = p->y1;
            s->timeStart = s->timeEnd = p->timeEnd + 0.03f;
            m_timeHit = s->timeStart;
            list.push_back(std::move(s));
        }
        m_hitData.push_back(std::move(list));
    }
}

void BVBilliardsReplay::setResult(std::string_view timeline, int32_t faultReason,
                                  std::optional<std::string> faultLayout, std::optional<std::string> spotting)
{
    parsingCollision(timeline);
    m_faultReason = faultReason;
    m_faultLayout = std::move(faultLayout);
    m_spotting = std::move(spotting);
    m_isDrawHitAnKiy = true;
}

// Plays what setResult prepared. Clearing m_ending also drops the ending of an earlier replay,
// whose m_onEnd is then not called.
void BVBilliardsReplay::start(double now)
{
    if (m_onSound)
        m_onSound(BVBilliardsSound::KeyKick, 1);
    m_isDrawHit = true;
    m_isDrawHitAnKiy = true;
    m_ending = false;
    m_hitStep = 0;
    m_timeStartHit = now;
}

void BVBilliardsReplay::playSounds(size_t step)
{
    if (!m_onSound || step >= m_hitStates.size())
        return;
    const std::string& E = m_hitStates[step];
    const float time = m_hitTimes[step];
    if (E.find_first_of("acp") == std::string::npos) {
        // A still ball stands in for a partner that is not found, so the comparisons below need no
        // null checks.
        const BVVBallState zero;
        const BVVBallState* in[2] = {&zero, &zero};
        const BVVBallState* out[2] = {&zero, &zero};
        int found = 0;
        for (const auto& list : m_hitData) {
            // Exact comparison works because timeStart was copied from this same event time; it
            // keeps out a collision segment that began earlier and is only shared by this step.
            if (step >= list.size() || !list[step]->isBallCollision() || list[step]->timeStart != time)
                continue;
            const int k = found == 0 ? 0 : 1;
            out[k] = list[step].get();
            in[k] = step > 0 ? list[step - 1].get() : &zero;
            ++found;
        }
        BVBilliardsSound sound = BVBilliardsSound::BallBallSlow;
        float volume = 0.3f;
        const bool firstFaster = in[0]->v > in[1]->v;
        const int k = firstFaster ? 0 : 1;
        const BVVBallState& I = *in[k];
        const BVVBallState& O = *out[k];
        // The sound follows the ball that came in faster, by how much speed it keeps. Coming in at
        // 40 and leaving at 30, it keeps over half and gives BallBallSoft at 0.5; leaving at 10,
        // it gives BallBallLob.
        if (O.v0 >= 0.5f * I.v) {
            if (O.v0 < 11) {
                sound = BVBilliardsSound::BallBallSlow;
                volume = firstFaster ? 0.3f : 1.0f;
            } else if (O.v0 < 35) {
                sound = BVBilliardsSound::BallBallSoft;
                volume = 0.5f;
            } else {
                sound = BVBilliardsSound::BallBallSoft;
                volume = 1.0f;
            }
        } else if (I.v < 15) {
            sound = BVBilliardsSound::BallBallSlow;
            volume = 0.3f;
        } else {
            sound = BVBilliardsSound::BallBallLob;
            volume = (firstFaster ? I.v0 : I.v) >= 50 ? 1.0f : 0.5f;
        }
        m_onSound(sound, volume);
        return;
    }
    if (E.find('c') != std::string::npos) {
        // One cushion sound is enough for an event, taken from the first ball that has one. A
        // pocket in the same event still adds its own sound below.
        for (const auto& list : m_hitData)
            if (step < list.size() && list[step]->isBoardCollision()) {
                const float v0 = list[step]->v0;
                m_onSound(BVBilliardsSound::BoardKick, v0 < 20 ? 0.3f : v0 < 60 ? 0.5f : 1.0f);
                break;
            }
    }
    if (E.find('p') != std::string::npos)
        m_onSound(BVBilliardsSound::Loose, 1);
}

// Draws every ball at time t from its segment for this step. It writes to the segments as it goes:
// the previous position for the rolling angle, and the state when a ball has dropped.
void BVBilliardsReplay::drawStep(float t, size_t step, bool isChangeStep)
{
    if (isChangeStep)
        playSounds(step);
    for (size_t b = 0; b < m_hitData.size() && b < m_balls.size(); ++b) {
        const auto& list = m_hitData[b];
        if (step >= list.size())
            continue;
        BVVBallState& S = *list[step];
        BVVBall& ball = m_balls[b];
        ball.turnX = ball.turnZ = 0;
        if (S.isMoving() || S.isPocket()) {
            const float dt = t - S.timeStart;
            float s;
            if (S.isPocket() && S.v < 10) {
                // A pocketed ball with a low v falls at constant speed; otherwise the distance
                // follows v0 and a constant acceleration, which is accelerationWhenStop when v is
                // 0.
                s = dt * S.v0;
            } else {
                const float a = S.v != 0 ? BVVBallState::acceleration : S.accelerationWhenStop;
                s = S.v0 * dt + a * dt * dt / 2;
            }
            float f = s / S.distance;
            // A segment the timeline never ends decelerates backwards, and a far time overflows:
            // neither moves the ball behind its start.
            if (!(f >= 0))
                f = 0;
            float z = 0;
            // A dropping ball starts to sink at 0.4 of its way: at f = 0.8 z is -0.125 and at f =
            // 1.2 it is -0.25, after which it is hidden. Its place on the table stops at f = 1, so
            // the last part is straight down.
            if (S.isPocket()) {
                if (f > 0.4f)
                    z = -0.25f * (f - 0.4f) / 0.8f;
                if (f > 1.2f) {
                    // Later steps may share this segment, and the new state keeps the ball hidden
                    // there too.
                    S.state = State::None;
                    hide(ball);
                    continue;
                }
            }
            const float g = std::min(f, 1.0f);
            const float x = S.x0 + (S.x1 - S.x0) * g;
            const float y = S.y0 + (S.y1 - S.y0) * g;
            const float dx = x - S.xPrev, dy = y - S.yPrev;
            // Rolling is the distance since the previous draw as a share of the circumference:
            // with m_circle = 18, a dx of 1.8 turns the ball by 36 degrees. These are increments,
            // so they are zeroed at the top of the loop for a ball at rest.
            if (!m_snooker && m_circle > 0) {
                if (m_portrait) {
                    ball.turnX = -360 * dx / m_circle;
                    ball.turnZ = 360 * dy / m_circle;
                } else {
                    ball.turnX = -360 * dy / m_circle;
                    ball.turnZ = -360 * dx / m_circle;
                }
            }
            placeBall(ball.id, x, y, z);
            S.xPrev = x;
            S.yPrev = y;
        } else if (S.isStandBy() || S.isAttenuation()) {
            placeBall(ball.id, S.x0, S.y0, 0);
        } else {
            hide(ball);
        }
    }
}

// Returns true while the replay or its ending still needs frames.
bool BVBilliardsReplay::update(double now)
{
    if (m_isDrawHit) {
        const double elapsed = now - m_timeStartHit;
        const float t = static_cast<float>(elapsed);
        // The last event already reached.
        int64_t n = -1;
        for (size_t i = m_hitTimes.size(); i-- > 0;)
            if (elapsed >= m_hitTimes[i]) {
                n = static_cast<int64_t>(i);
                break;
            }
        if (n <= 0) {
            // Before the second event only step 0 is drawn, without a sound.
            if (!m_hitTimes.empty())
                drawStep(t, 0, false);
        } else {
            // A slow frame can pass several events, and each is then drawn and sounded in order:
            // from step 3 to 6 the loop runs 4, 5 and 6. Going from 3 to 4 draws 4 with its sound,
            // and staying at 3 draws 3 without one.
            const int64_t first = n - m_hitStep < 2 ? n : m_hitStep + 1;
            const bool changed = first != m_hitStep && first > 0;
            for (int64_t s = first; s <= n; ++s)
                drawStep(t, static_cast<size_t>(s), changed);
            m_hitStep = static_cast<int32_t>(n);
        }
        if (elapsed > m_timeHit || m_hitTimes.empty())
            finish(now);
    }
    if (!m_ending)
        return m_isDrawHit;
    const double since = now - m_endedAt;
    // The spotted colours blink twice: hidden at 0.3 s, shown at 0.5, hidden at 0.8, shown at 1.0.
    static constexpr double kBlinks[] = {0.3, 0.5, 0.8, 1.0};
    // A loop, so a late frame catches up on missed changes; the fourth change leaves the balls
    // shown.
    while (m_blinks < 4 && since >= kBlinks[m_blinks]) {
        const bool show = m_blinks % 2 == 1;
        for (int32_t id : m_spotted)
            if (auto* b = ball(id))
                b->active = show && !(id == 22 && b->x < 0);
        ++m_blinks;
    }
    if (since >= m_endDelay && m_blinks >= 4) {
        // Cleared before the callback, so the end is reported once. With no delay and no blinking
        // this happens in the same call as finish.
        m_ending = false;
        if (m_onEnd)
            m_onEnd();
        return false;
    }
    return true;
}

void BVBilliardsReplay::finish(double now)
{
    // Catches balls whose drop ended between two frames, which drawStep never got to hide.
    for (size_t b = 0; b < m_hitData.size() && b < m_balls.size(); ++b)
        if (!m_hitData[b].empty() && m_hitData[b].back()->isNone())
            hide(m_balls[b]);
    m_isDrawHit = false;
    m_isDrawHitAnKiy = false;
    m_spotted.clear();
    // 4 means no blinking is left to do, which update requires before it ends; only spotted balls
    // set it back to 0.
    m_blinks = 4;
    m_endedAt = now;
    m_ending = true;
    if (m_spotting) {
        auto items = split(*m_spotting, ',');
        // Items come in threes as id, x, y, and an incomplete group at the end is ignored. Spotted
        // balls take precedence over a fault layout.
        for (size_t i = 0; i + 2 < items.size(); i += 3) {
            auto id = integer(items[i]);
            auto x = number(items[i + 1]);
            auto y = number(items[i + 2]);
            if (!id || !x || !y || !ball(*id)) {
                logErr("billiards: unreadable spotted ball in \"" + m_spotting->substr(0, 80) + "\"");
                continue;
            }
            placeBall(*id, *x, *y, 0);
            m_spotted.push_back(*id);
        }
        m_blinks = 0;
        m_endDelay = 1;
    } else if (m_faultReason == 1 && m_faultLayout) {
        // The layout goes down only after the shot has been shown, and stays for 1.5 s before the
        // end is reported.
        placeBalls(*m_faultLayout);
        m_endDelay = 1.5;
    } else {
        m_endDelay = 0;
    }
}

} // namespace BV::Game::Billiards
