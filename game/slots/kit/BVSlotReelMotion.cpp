/*
 * Moves one reel's strip of pictures from spin to stop, frame by frame, and settles it on the
 * result column. create() lays out the visible rows plus two spare images above them. spinStart(),
 * stopping() and stoppingAfter() only set waits; step() counts these down and runs the states
 * Prespin, Basespin, Filling, Damping and Postspin. Heights grow upwards, and an image that falls
 * below the bottom edge is lifted back over the top. result() must deliver the column before
 * Filling can go on. Pictures come from the machine's callbacks, each of which may be absent.
 */
#include "game/slots/kit/BVSlotReelMotion.h"

#include "game/slots/BVSlotMachines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BV::Game::Slots {

using Kind = BVSlotReelMotion::Picture::Kind;

// Reels up to the number covered in full are Normal, later ones NoCentral. With 9 lines full is 2,
// so reel 2 is Normal and reel 3 NoCentral. A count in between goes to the next step: 20 lines
// give 3 full reels.
BVSlotReelMotion::Tint BVSlotReelMotion::tintFor(int32_t reelId, int32_t lines)
{
    // The ways of a three-row machine: 3, 9, 27, 81, 243 count one to five reels in full.
    int32_t full = 0;
    if (lines <= 3)
        full = 1;
    else if (lines <= 9)
        full = 2;
    else if (lines <= 27)
        full = 3;
    else if (lines <= 81)
        full = 4;
    else if (lines <= 243)
        return Tint::Normal;
    else
        return Tint::Unchanged;
    return reelId <= full ? Tint::Normal : Tint::NoCentral;
}

// Rounds the way to whole pixels. In the default rounding mode halves go to the even neighbour, so
// a product of 2.5 gives 2. Called with one second, it rounds a speed instead.
float BVSlotReelMotion::frameDistance(float seconds, float speed)
{
    return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * static_cast<double>(speed)));
}

BVSlotReelMotion::BVSlotReelMotion(int32_t id, Settings settings, Machine machine)
    : m_id(id), m_settings(settings), m_speedStart(settings.speed), m_machine(std::move(machine))
{
}

// The wait is the left-to-right stagger plus an extra that depends on the machine's stop kind.
// With a delay of 0.2, reel 3 staggers by 0.4; under BonusHurry with a bonus on reel 2 it adds
// 0.46 and waits 0.86. A quick stop halves the stagger, but the BonusHurry and BonusHold extras
// still use the full delay.
BVSlotReelMotion::CornerStop BVSlotReelMotion::cornerStop(const std::string& handle, int32_t reelId,
                                                          float stoppingDelay, bool quick, bool bonusOnReel2,
                                                          int32_t jackpotsBefore, int32_t bonusBefore)
{
    const float d = quick ? stoppingDelay * 0.5f : stoppingDelay;
    const float stagger = d * static_cast<float>(reelId - 1);
    float e = 0.0f;
    CornerStop out;
    const BVSlotReelStops kind = slotMachine(handle).reelStops;
    if (kind == BVSlotReelStops::BonusHurry) {
        if (bonusOnReel2 && reelId == 3)
            e = stoppingDelay * 2.3f;
        else if (bonusOnReel2 && reelId == 4)
            e = stoppingDelay * 2.7f;
    } else if (kind == BVSlotReelStops::BonusHold) {
        if (reelId >= 4 && bonusOnReel2)
            e = stoppingDelay * 5.0f;
        // The sound falls halfway through reel 4's hold: with a delay of 0.2 the hold is 1.0 after
        // a stagger of 0.6, so it comes at 1.1 of a wait of 1.6.
        if (reelId == 4 && e > 0.0f)
            out.soundAt = e * 0.5f + d * 3.0f;
    } else if (reelId >= 2)
        e = d * static_cast<float>(jackpotsBefore) + d * 0.5f * static_cast<float>(bonusBefore);
    // For the remaining kinds each jackpot before adds a full d and each bonus half of it: at d
    // 0.2, one jackpot and two bonuses make reel 3 wait 0.4 + 0.4 = 0.8.
    out.wait = e + stagger;
    return out;
}

std::pair<float, float> BVSlotReelMotion::cornerOffset(float x, float y)
{
    // Both values must be under 0.1 for the pair to become zero, so (0.05, 40) stays as it is.
    return x < 0.1f && y < 0.1f ? std::pair<float, float>{0.0f, 0.0f} : std::pair<float, float>{x, y};
}

void BVSlotReelMotion::warn(const std::string& text) const
{
    if (m_machine.warn)
        m_machine.warn(text);
}

// Turns a requested symbol into one that can be drawn. Zero, a negative number or a symbol without
// a picture leads to a draw, so two calls with -1 can give different symbols. A drawn symbol
// without a picture becomes 0 and is not drawn again; callers take 0 or less as no picture.
int32_t BVSlotReelMotion::resolve(int32_t symbol)
{
    if (symbol > 0 && m_machine.hasPicture && !m_machine.hasPicture(symbol)) {
        warn("reel " + std::to_string(m_id) + ": symbol " + std::to_string(symbol) + " has no picture, drawn instead");
        symbol = -1;
    }
    if (symbol <= 0) {
        int32_t drawn = m_machine.draw ? m_machine.draw() : 0;
        if (drawn > 0 && m_machine.hasPicture && !m_machine.hasPicture(drawn))
            drawn = 0;
        return drawn;
    }
    return symbol;
}

// While an expanding symbol is set, every other symbol is shown as Shadow whatever kind was asked
// for; the requested kind counts only without one.
BVSlotReelMotion::Picture BVSlotReelMotion::cornerPicture(int32_t s, Picture::Kind kind)
{
    const int32_t expanding = m_machine.expandingSymbol ? m_machine.expandingSymbol() : 0;
    if (s <= 0)
        return {};
    if (expanding < 1)
        return {kind, s};
    if (s == expanding)
        return spriteExpanding();
    return {Kind::Shadow, s};
}

BVSlotReelMotion::Picture BVSlotReelMotion::spriteCreate(int32_t symbol)
{
    const int32_t s = resolve(symbol);
    if (m_isCorners)
        return cornerPicture(s, Kind::Normal);
    const int32_t expanding = m_machine.expandingSymbol ? m_machine.expandingSymbol() : 0;
    // An empty expanding picture falls through to the normal one, so the symbol still shows.
    if (expanding > 0 && s == expanding)
        if (auto p = spriteExpanding())
            return p;
    return s > 0 ? Picture{Kind::Normal, s} : Picture{};
}

BVSlotReelMotion::Picture BVSlotReelMotion::spriteSmallCreate(int32_t symbol)
{
    const int32_t s = resolve(symbol);
    if (m_isCorners)
        return cornerPicture(s, Kind::Small);
    const int32_t expanding = m_machine.expandingSymbol ? m_machine.expandingSymbol() : 0;
    if (expanding > 0 && s == expanding)
        if (auto p = spriteExpanding())
            return p;
    return s > 0 ? Picture{Kind::Small, s} : Picture{};
}

BVSlotReelMotion::Picture BVSlotReelMotion::spriteExpanding()
{
    // The cached symbol wins over the machine's current one, until expandingCache() replaces it or
    // a spinStart() with scriptSpin clears it.
    if (m_expandingCached > 0)
        return {Kind::Expanding, m_expandingCached};
    const int32_t expanding = m_machine.expandingSymbol ? m_machine.expandingSymbol() : 0;
    if (expanding <= 0)
        return {};
    m_expandingCached = expanding;
    return {Kind::Expanding, expanding};
}

void BVSlotReelMotion::expandingCache(int32_t symbol)
{
    if (symbol > 0)
        m_expandingCached = symbol;
}

// Can be called again for a new layout, since it drops the old images and the motion state. With
// rows at 200, 0 and -200 the spacing is 200, the bottom edge -400 and the strip length 1000:
// three rows plus two spares.
void BVSlotReelMotion::create(const std::vector<float>& rowY, float x, const std::vector<int32_t>& column)
{
    m_state = State::None;
    m_isQuickStop = false;
    m_PreSpinPx = 0;
    m_dampingPx = 0;
    m_count = static_cast<int32_t>(rowY.size());
    m_slots.clear();
    // The spacing needs two rows. The strip stays empty here, which makes step() do nothing.
    if (m_count < 2) {
        warn("reel " + std::to_string(m_id) + ": fewer than two rows");
        return;
    }
    m_startY = rowY[0];
    m_betweenY = rowY[0] - rowY[1];
    m_endY = m_startY - m_betweenY * static_cast<float>(m_count);
    m_backY = m_betweenY * static_cast<float>(m_count + 2);
    for (int32_t i = 0; i < m_count; ++i) {
        // A missing or zero symbol becomes -1, which the sprite calls replace by a draw.
        const int32_t s = i < static_cast<int32_t>(column.size()) && column[static_cast<size_t>(i)] != 0
                              ? column[static_cast<size_t>(i)]
                              : -1;
        Image im;
        im.x = x;
        im.y = rowY[static_cast<size_t>(i)];
        im.base = spriteCreate(s);
        im.over = spriteCreate(s);
        m_slots.push_back(im);
    }
    // The higher spare comes first, so that seen as a ring each image stands directly above the
    // one with the next index. Filling, Damping and atRest() count on this order.
    for (float y : {m_startY + 2 * m_betweenY, m_startY + m_betweenY}) {
        Image spare = m_slots.back();
        spare.x = x;
        spare.y = y;
        spare.base = spriteCreate(-1);
        spare.over = spriteCreate(-1);
        spare.active = false;
        m_slots.push_back(spare);
    }
}

int32_t BVSlotReelMotion::symbol(int32_t row) const
{
    // Rows count from 1; a row outside the result gives 0.
    return row >= 1 && row <= static_cast<int32_t>(m_reelResult.size()) ? m_reelResult[static_cast<size_t>(row - 1)] : 0;
}

// A positive delta moves the image down. Away from corners an image is active exactly while it is
// in the band between the bottom edge and one row above the top; with corners this call only
// switches images on, never off.
void BVSlotReelMotion::moveSlot(size_t i, float delta)
{
    auto& im = m_slots[i];
    im.y -= delta;
    const bool inBand = m_endY <= im.y && im.y <= m_startY + m_betweenY;
    if (!m_isCorners)
        im.active = inBand;
    else if (inBand || im.tall)
        im.active = true;
}

int32_t BVSlotReelMotion::lowestOut() const
{
    // Without a positive strip length a lift would not raise the image, and the loops that call
    // this until it gives -1 would not end.
    if (m_backY <= 0.0f)
        return -1;
    int32_t out = -1;
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].y < m_endY && (out < 0 || m_slots[i].y < m_slots[static_cast<size_t>(out)].y))
            out = static_cast<int32_t>(i);
    return out;
}

void BVSlotReelMotion::wrapIn(size_t i)
{
    // Whole strips at once: a frame of any length costs one lift per image.
    const float below = m_endY - m_slots[i].y;
    // With the bottom edge at -400 and a strip of 1000, an image at -450 needs one strip and lands
    // at 550; one at -1500 is 1100 below, needs two and lands at 500.
    const float strips = below > 0.0f ? std::floor(below / m_backY) + 1.0f : 1.0f;
    moveSlot(i, -m_backY * strips);
}

// Rescales the strip to a new top row and spacing, keeping each image's place in rows, even
// between two rows. It refuses and changes nothing while a double picture stands in the rows.
bool BVSlotReelMotion::bounds(float startY, float betweenY)
{
    if (m_indexDouble >= 0 || m_slots.empty() || betweenY <= 0.0f)
        return false;
    const float ratio = m_betweenY > 0.0f ? betweenY / m_betweenY : 1.0f;
    // Uses the old top and spacing, so the fields may change only afterwards. Going from top 200,
    // spacing 200 to top 100, spacing 100, an image at 0 moves to 100 - 200 * 0.5 = 0.
    for (auto& im : m_slots)
        im.y = startY - (m_startY - im.y) * ratio;
    m_startY = startY;
    m_betweenY = betweenY;
    m_endY = m_startY - m_betweenY * static_cast<float>(m_count);
    m_backY = m_betweenY * static_cast<float>(m_count + 2);
    return true;
}

// Switches the image on in any case; an absent picture or tint leaves that part as it was.
void BVSlotReelMotion::look(size_t i, std::optional<Picture> picture, std::optional<bool> tint)
{
    if (i >= m_slots.size())
        return;
    auto& im = m_slots[i];
    im.active = true;
    if (tint)
        im.tint = *tint;
    if (picture)
        im.base = im.over = *picture;
}

void BVSlotReelMotion::picture(size_t i, Picture p)
{
    if (i < m_slots.size())
        m_slots[i].base = m_slots[i].over = p;
}

// Makes a tall image an ordinary one again and forgets it as the standing double. In Basespin both
// layers get new small pictures; Filling passes false because it sets the over layer itself from
// the result.
void BVSlotReelMotion::leaveTall(size_t i, bool basespin)
{
    auto& im = m_slots[i];
    im.tall = false;
    if (static_cast<int32_t>(i) == m_indexDouble)
        m_indexDouble = -1;
    if (basespin) {
        im.base = spriteSmallCreate(-1);
        im.over = spriteSmallCreate(-1);
    }
}

void BVSlotReelMotion::rowsNormal()
{
    if (!m_isCorners) {
        reelNormal();
        return;
    }
    // Only the visible rows are touched; the two spares keep their state.
    for (size_t i = 0; i < static_cast<size_t>(m_count) && i < m_slots.size(); ++i) {
        m_slots[i].active = true;
        m_slots[i].tint = false;
    }
}

void BVSlotReelMotion::reelNormal()
{
    for (size_t i = 0; i < 3 && i < m_slots.size(); ++i) {
        m_slots[i].active = true;
        m_slots[i].tint = false;
    }
}

void BVSlotReelMotion::tintNoCentral()
{
    if (!m_isCorners)
        warn("tintNoCentral id=" + std::to_string(m_id));
    for (size_t i = 0; i < 3 && i < m_slots.size(); ++i) {
        m_slots[i].active = true;
        // Of the three rows only the middle one, index 1, stays untinted.
        m_slots[i].tint = i != 1;
    }
}

void BVSlotReelMotion::applyTint(bool linesAll, int32_t lines)
{
    if (!linesAll)
        return;
    switch (tintFor(m_id, lines)) {
    case Tint::Normal:
        reelNormal();
        break;
    case Tint::NoCentral:
        tintNoCentral();
        break;
    case Tint::Unchanged:
        break;
    }
}

// Arms the start only: the strip stands in Waitspin until the wait runs out in step(). Stop waits
// left from the last spin are dropped, so they cannot end this one.
void BVSlotReelMotion::spinStart(const std::vector<int32_t>& previous, bool scriptSpin)
{
    m_settings.speed = m_speedStart;
    if (scriptSpin)
        m_expandingCached = 0;
    m_state = State::Waitspin;
    m_isQuickStop = false;
    rowsNormal();
    m_previous = previous;
    m_stopWait = -1;
    m_afterStopWait = -1;
    // Reel ids count from 1: with a start delay of 0.1 reel 1 starts at the next step and reel 3
    // after 0.2. A negative wait means that none is pending.
    m_startWait = m_settings.startDelay * static_cast<float>(m_id - 1);
}

// Two copies, because Filling uses up m_reelStop from the back while atRest(), afterStop() and
// symbol() still need the whole column.
void BVSlotReelMotion::result(const std::vector<int32_t>& column)
{
    m_reelResult = column;
    m_reelStop = column;
}

void BVSlotReelMotion::stopping(bool quick)
{
    m_isQuickStop = quick;
    const float d = quick ? m_settings.stoppingDelay * 0.5f : m_settings.stoppingDelay;
    // With a delay of 0.2 a quick stop makes reel 4 wait 0.1 * 3 = 0.3.
    m_stopWait = d * static_cast<float>(m_id - 1);
}

void BVSlotReelMotion::stoppingAfter(bool quick, float wait)
{
    m_isQuickStop = quick;
    // Held at 0, since step() takes a negative wait as none pending and the reel would not stop.
    m_stopWait = std::max(wait, 0.0f);
}

void BVSlotReelMotion::spinStop(bool haveResult)
{
    m_afterStopResult = haveResult;
    // Reels follow one another by 0.04 s, so reel 5 has its turn after 0.2 s. Without a result
    // afterStop() changes nothing and does not report the stop.
    m_afterStopWait = static_cast<float>(m_id) * 0.04f;
}

void BVSlotReelMotion::afterStop()
{
    if (!m_afterStopResult)
        return;
    // Counts on atRest() having put row i at index i. Only the base layer changes here; the over
    // layer keeps its picture until the next start.
    for (size_t i = 0; i < m_reelResult.size() && i < static_cast<size_t>(m_count); ++i)
        m_slots[i].base = static_cast<int32_t>(i) == m_indexDouble ? spriteDoubleCreate(m_reelResult[i])
                                                                     : spriteSmallCreate(m_reelResult[i]);
    if (m_isCorners) {
        // One draw serves both layers here, while the branch below draws for each layer
        // separately.
        for (size_t i = static_cast<size_t>(m_count); i < m_slots.size(); ++i)
            m_slots[i].over = m_slots[i].base = spriteSmallCreate(-1);
    } else {
        for (size_t i = static_cast<size_t>(m_count); i < m_slots.size(); ++i) {
            m_slots[i].over = spriteSmallCreate(-1);
            m_slots[i].base = spriteSmallCreate(-1);
        }
    }
    if (m_machine.stopped)
        m_machine.stopped();
}

// Advances the reel by one frame. Waits are counted before the states run, so a wait that ends
// moves the strip in the same frame; if start and stop end together, the later block wins and the
// reel goes straight to Filling. True comes back only in the frame that reaches rest.
bool BVSlotReelMotion::step(float seconds)
{
    if (m_slots.empty())
        return false;
    // The waits of the start, stop and after-stop routines, in game time.
    if (m_startWait >= 0 && (m_startWait -= seconds) <= 0) {
        m_startWait = -1;
        rowsNormal();
        // Where both layers have a picture only the over layer goes, leaving the base from the
        // last stop. Otherwise the base is made anew from the previous column, except on the
        // standing double, which keeps its own.
        for (size_t i = 0; i < m_previous.size() && i < m_slots.size(); ++i) {
            if (m_slots[i].base && m_slots[i].over)
                m_slots[i].over = {};
            else if (static_cast<int32_t>(i) != m_indexDouble)
                m_slots[i].base = spriteSmallCreate(m_previous[i]);
        }
        m_PreSpinPx = 0;
        m_state = State::Prespin;
    }
    if (m_stopWait >= 0 && (m_stopWait -= seconds) <= 0) {
        m_stopWait = -1;
        m_PreSpinPx = 0;
        m_state = State::Filling;
    }
    if (m_afterStopWait >= 0 && (m_afterStopWait -= seconds) <= 0) {
        m_afterStopWait = -1;
        afterStop();
    }

    switch (m_state) {
    case State::None:
    case State::Waitspin:
        return false;
    case State::Prespin:
        // The strip first backs upwards at half speed. At speed 2000 and 0.02 s a frame this is 20
        // pixels, so a preOtkat of 50 is reached in the third frame, at 60.
        m_speedCurrent = m_settings.speed * 0.5f;
        m_delta = frameDistance(seconds, m_speedCurrent);
        for (size_t i = 0; i < m_slots.size(); ++i)
            moveSlot(i, -m_delta);
        m_PreSpinPx += m_delta;
        if (m_PreSpinPx >= m_settings.preOtkat)
            m_state = State::Basespin;
        return false;
    case State::Basespin:
        m_speedCurrent = m_settings.speed;
        m_delta = frameDistance(seconds, m_speedCurrent);
        for (size_t i = 0; i < m_slots.size(); ++i)
            moveSlot(i, m_delta);
        // Repeats until no image is below the edge, as a long frame can push out several. The over
        // layer is alternately removed and drawn anew, so the picture changes from one round to
        // the next.
        for (int32_t i = lowestOut(); i >= 0; i = lowestOut()) {
            auto& im = m_slots[static_cast<size_t>(i)];
            if (im.tall)
                leaveTall(static_cast<size_t>(i), true);
            else
                im.over = im.over ? Picture{} : spriteSmallCreate(-1);
            wrapIn(static_cast<size_t>(i));
        }
        return false;
    case State::Filling: {
        // Without a column the strip stands still in this state, and moves on once result() has
        // delivered one.
        if (m_reelStop.empty())
            return false;
        m_speedCurrent = m_settings.speed;
        m_delta = frameDistance(seconds, m_speedCurrent);
        for (size_t i = 0; i < m_slots.size(); ++i)
            moveSlot(i, m_delta);
        // Images leave the window in the order they reach its bottom edge, lowest first, so
        // that a frame that moves the strip past several rows still feeds the column bottom
        // row first onto consecutive images: the order the rest takes the rows in.
        bool placedTop = false;
        for (int32_t j = lowestOut(); j >= 0; j = lowestOut()) {
            const size_t i = static_cast<size_t>(j);
            if (m_slots[i].tall)
                leaveTall(i, false);
            if (!m_reelStop.empty()) {
                const int32_t s = m_reelStop.back();
                m_reelStop.pop_back();
                // The size left after taking a symbol gives its row: from a column of three the
                // first taken leaves 2 and is row 3, the last leaves 0 and is row 1.
                const int32_t row = static_cast<int32_t>(m_reelStop.size()) + 1;
                if (m_isCorners && m_corners.doubleAt && m_corners.doubleAt(row)) {
                    m_slots[i].over = spriteDoubleCreate(s);
                    m_slots[i].tall = true;
                } else
                    m_slots[i].over = spriteCreate(s);
                wrap(i);
                // The last symbol taken is the top row, so its image becomes the mark that Damping
                // and Postspin steer by.
                if (m_reelStop.empty()) {
                    m_indexLast = j;
                    m_dampingPx = 0;
                    m_state = State::Damping;
                    placedTop = true;
                }
            } else {
                warn("!!!!!!!!!!!!!!!!!!!!! filling m_reelStop.Count=" + std::to_string(m_reelStop.size()) +
                     " id=" + std::to_string(m_id) + " slot i=" + std::to_string(i));
                // Reached only in the frame that placed the top row, when more images are still
                // out; they go round without a symbol.
                wrapIn(i);
            }
        }
        // Taken once the frame's images are all back in the strip (the top row's image may
        // have gone round again in a long frame).
        if (placedTop)
            m_dampingLength = m_slots[static_cast<size_t>(m_indexLast)].y - m_startY;
        return false;
    }
    case State::Damping: {
        // The speed falls with the share of the way still left, but not below a third of the full
        // speed or 300. At speed 2400 and a length of 380, 190 pixels done give 1200; 342 done
        // would give 240 and is raised to 800. This floor also carries the reel past its goal,
        // where the share turns negative.
        const float left = m_dampingLength > 0 ? (m_dampingLength - m_dampingPx) / m_dampingLength : 0.0f;
        const float v = frameDistance(1.0f, m_settings.speed * left);
        m_speedCurrent = std::max({v, m_settings.speed / 3.0f, 300.0f});
        m_delta = frameDistance(seconds, m_speedCurrent);
        m_dampingPx += m_delta;
        for (size_t i = 0; i < m_slots.size(); ++i)
            moveSlot(i, m_delta);
        // The top row has to sink postOtkat below its place before the reel springs back. The
        // image above it has the index one lower, or the last index when the top row is at 0.
        if (m_slots[static_cast<size_t>(m_indexLast)].y < m_startY - m_settings.postOtkat) {
            m_state = State::Postspin;
            // The image above the top row goes round now, out of the way of the spring-back.
            if (m_isCorners)
                wrap(m_indexLast > 0 ? static_cast<size_t>(m_indexLast) - 1 : m_slots.size() - 1);
        }
        return false;
    }
    case State::Postspin:
        m_speedCurrent = frameDistance(1.0f, m_settings.speed * 0.3f);
        m_delta = frameDistance(seconds, m_speedCurrent);
        m_dampingPx -= m_delta;
        for (size_t i = 0; i < m_slots.size(); ++i)
            moveSlot(i, -m_delta);
        // The way up may end a few pixels too high; atRest() then sets the exact heights.
        if (m_slots[static_cast<size_t>(m_indexLast)].y > m_startY) {
            m_state = State::None;
            atRest();
            return true;
        }
        return false;
    }
    return false;
}

// Brings the strip into its resting order, with row 1 at index 0 and the spares last, as create()
// laid it out and the next spin expects.
void BVSlotReelMotion::atRest()
{
    // With five images and the top row at index 2 the order becomes 2, 3, 4, 0, 1: three rows,
    // then the higher and the lower spare.
    std::rotate(m_slots.begin(), m_slots.begin() + m_indexLast, m_slots.end());
    for (int32_t i = 0; i < m_count; ++i) {
        m_slots[static_cast<size_t>(i)].y = m_startY - m_betweenY * static_cast<float>(i);
        m_slots[static_cast<size_t>(i)].active = true;
    }
    // Cleared before the result is read, since an index from before the rotation would point at
    // another image.
    m_indexDouble = -1;
    for (auto& im : m_slots)
        im.tall = false;
    for (size_t i = 0; i < m_reelResult.size() && i < static_cast<size_t>(m_count); ++i) {
        const int32_t row = static_cast<int32_t>(i) + 1;
        if (m_isCorners && m_corners.doubleAt && m_corners.doubleAt(row)) {
            m_slots[i].base = spriteDoubleCreate(m_reelResult[i]);
            // A double shows the same picture on both layers; an ordinary row changes only its
            // base and keeps the over picture from Filling.
            m_slots[i].over = m_slots[i].base;
            m_slots[i].tall = true;
            m_indexDouble = static_cast<int32_t>(i);
        } else
            m_slots[i].base = spriteCreate(m_reelResult[i]);
    }
    // The spares are switched off by hand, because with corners moveSlot() would leave them on.
    auto& a = m_slots[static_cast<size_t>(m_count)];
    a.y = m_startY + 2 * m_betweenY;
    a.active = false;
    auto& b = m_slots[static_cast<size_t>(m_count) + 1];
    b.y = m_startY + m_betweenY;
    b.active = false;
}

} // namespace BV::Game::Slots
