/*
 * Runs a dice race along a track of twelve cells, where the server decides the throws and this
 * code shows them. BVSlotRaceTrack holds the chip's cell, position and motion, and reads past
 * throws from a history text; BVVSlotBonusRacegame builds the screen and times the steps. A click
 * goes through dice() to the server, the reply comes to make(), and named timers lead through
 * markers, chip drive and cell pay back to the button or on to the game-over panel. These steps
 * mostly change fields, which draw() copies to the nodes on each scene update, after fit() has
 * laid out the cells.
 */
#include "game/slots/server/games/BVVSlotBonusRace.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace BV::Slot::Bonus {

// Takes the number before the first colon of each comma-separated entry: "4:10,2:5" gives 4 and 2.
// An entry whose number can't be read stays in the list as 0, so it still counts as a used attempt
// without moving the chip.
std::vector<int32_t> BVSlotRaceTrack::historyThrows(const std::string& history)
{
    std::vector<int32_t> out;
    if (history.empty())
        return out;
    for (const std::string& entry : Common::BVCommon::stringToArray(history, ",")) {
        const auto fields = Common::BVCommon::stringToArray(entry, ":");
        const auto n = fields.empty() ? std::nullopt : Game::Slots::slotParseInt(fields.front());
        out.push_back(n ? static_cast<int32_t>(*n) : 0);
    }
    return out;
}

// Counts history entries, not their values: with 5 attempts, "4:10,2:5" leaves 3. A history longer
// than the allowance gives 0, not a negative count.
int32_t BVSlotRaceTrack::attemptsLeft(int32_t attempts, const std::string& history)
{
    return std::max(0, attempts - static_cast<int32_t>(historyThrows(history).size()));
}

// Cells count from 1 and the start is cell 1, so throws of 4 and 2 lead to cell 7. The sum isn't
// capped here; history() clamps it to the track.
int32_t BVSlotRaceTrack::cellAfter(const std::string& history)
{
    int32_t cell = 1;
    for (int32_t t : historyThrows(history))
        cell += t;
    return cell;
}

// The distance for one frame, in whole units: 0.016 s at speed 300 is 4.8 and gives 5. A product
// of 0.5 or less gives 0, and the chip doesn't advance in that frame.
int32_t BVSlotRaceTrack::frameStep(double dtSeconds, float speed)
{
    // The default rounding mode sends halves to the even number.
    return static_cast<int32_t>(std::nearbyint(dtSeconds * static_cast<double>(speed)));
}

// Puts the chip back on cell 1. m_isMove is cleared too, so that frame() doesn't go on with an
// earlier drive.
void BVSlotRaceTrack::reset()
{
    m_isMove = false;
    m_chipEnd = 1;
    stepChip(1);
}

// Turns a cell number counted from 1 into its point. For a cell without a point it returns the
// chip's own position, so a caller that assigns the result leaves the chip where it is.
BVSlotRaceTrack::Point BVSlotRaceTrack::cell(int32_t c) const
{
    return hasCell(c) ? m_points[static_cast<size_t>(c - 1)] : m_chip;
}

// Places the chip exactly on its cell. A positive num changes the cell first; otherwise the
// current cell is kept, which is how stop() and fit() snap the chip after an overshoot or a new
// layout.
void BVSlotRaceTrack::stepChip(int32_t num)
{
    if (num > 0)
        m_chipCurrent = num;
    m_chip = cell(m_chipCurrent);
}

// Marker i, counted from 0, lies between cells i + 1 and i + 2, so the first one ahead of the chip
// is m_chipCurrent - 1. From cell 3 a throw of 2 gives markers 2 and 3. Markers past the end are
// dropped: from cell 11 with 11 markers, a throw of 4 gives just marker 10.
std::vector<int32_t> BVSlotRaceTrack::wayMarkers(int32_t plus, int32_t markers) const
{
    std::vector<int32_t> out;
    for (int32_t k = 0; k < plus; ++k) {
        const int32_t i = m_chipCurrent - 1 + k;
        if (i >= 0 && i < markers)
            out.push_back(i);
    }
    return out;
}

// Sets the goal and starts the motion; frame() does the moving. The goal is capped at the last
// cell: on 12 cells, a throw of 5 from cell 10 ends at 12. On false no motion runs, so frame()
// will not report an end and the caller has to go on by itself.
bool BVSlotRaceTrack::driveChip(int32_t plus)
{
    // A throw of 0, or one at the finish, leaves the chip where it stands: the motion heads for
    // the next cell first, so a drive to its own cell would carry it one cell on.
    m_chipEnd = std::clamp(m_chipCurrent + std::max(plus, 0), m_chipCurrent, std::max(m_count, m_chipCurrent));
    m_isMove = m_chipEnd > m_chipCurrent;
    return m_isMove;
}

// Ends the motion and snaps the chip to its cell, since the last step usually carries it past the
// centre.
void BVSlotRaceTrack::stop(bool movedLeft)
{
    m_isMove = false;
    m_scoreScaleX = movedLeft ? -1.0f : 1.0f;
    stepChip();
}

// Advances the chip towards the next cell and returns true just in the frame where the drive ends,
// which the caller uses to show the pay once. At most one cell is completed a frame, however large
// the step.
bool BVSlotRaceTrack::frame(double dtSeconds)
{
    if (!m_isMove)
        return false;
    // A chip at the finish or before a missing cell has nowhere to go: it stops where it is.
    if (m_chipCurrent >= m_count || !hasCell(m_chipCurrent + 1)) {
        stop(false);
        return true;
    }
    const float step = static_cast<float>(frameStep(dtSeconds, m_speed));
    const Point target = cell(m_chipCurrent + 1);
    const float dx = target.x - m_chip.x;
    const float dy = target.y - m_chip.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const bool left = m_chip.x > target.x;
    m_chipScaleX = left ? -m_scaleChip : m_scaleChip;
    // With the chip already on the target the distance is 0 and the division has to be skipped;
    // the test below then counts the cell as reached.
    if (d > 0.0f) {
        m_chip.x += dx * step / d;
        m_chip.y += dy * step / d;
    }
    // A step of 5 over a remaining 3 passes the centre by 2. At a cell on the way that overshoot
    // stays, and the next frame aims from there; at the goal stop() removes it. A step equal to
    // the distance lands on the centre, and the cell is counted in the next frame.
    if (step > d || d <= 0.0f) {
        ++m_chipCurrent;
        if (m_chipCurrent >= m_chipEnd) {
            stop(left);
            return true;
        }
    }
    return false;
}

} // namespace BV::Slot::Bonus

// ---------------------------------------------------------------- the bonus

namespace BV::Slot::Bonus {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr int32_t kId = 7;
// The kit's track: twelve cells, one path marker a step between two of them.
constexpr int32_t kCells = 12;
// Side of a path marker. fit() also keeps at least twice this much room between neighbouring
// cells.
constexpr float kMarker = 14.0f;

// Reads a whole number from the reply; a missing attribute or text that doesn't parse counts as 0.
// The bonus must not be null.
int64_t number(const BVDataPtr& bonus, const std::string& name)
{
    return Game::Slots::slotParseInt(bonus->attrStr(name).value_or("")).value_or(0);
}

std::string pointsText(int64_t v, bool showZero)
{
    return Game::Slots::BVMSlotUtil::points(v, showZero);
}
} // namespace

BVVSlotBonusRacegame::BVVSlotBonusRacegame() : BVVSlotBonusGame("BVVSlotBonusRacegame", kId) {}

// Creates the nodes, wires the button and leaves the screen hidden. Most nodes get their place
// later from fit(). m_markers, m_wayOn and m_wayNodes have the same length, one less than the
// cells, because a marker belongs to the gap between two cells.
std::shared_ptr<BVVSlotBonusRacegame> BVVSlotBonusRacegame::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusRace");
    auto g = s.root->addComponent<BVVSlotBonusRacegame>();
    s.title->setText(g->localizable("slots.bonus_race.title", "Race game"));
    g->m_track.m_count = kCells;
    g->m_markers = kCells - 1;
    g->m_wayOn.assign(static_cast<size_t>(g->m_markers), false);
    auto track = s.root->addChild("Track");
    g->m_trackNode = track;
    for (int32_t i = 0; i < kCells - 1; ++i) {
        auto w = track->addChild("Way" + std::to_string(i + 1));
        Kit::backdrop(w, Style::gold);
        w->setActive(false);
        g->m_wayNodes.push_back(w);
    }
    for (int32_t c = 1; c <= kCells; ++c) {
        auto cell = track->addChild("Cell" + std::to_string(c));
        Kit::backdrop(cell, c == kCells ? Style::success : Style::surface);
        auto num = cell->addChild("Number");
        Kit::topBand(num, 22.0f, 2.0f, 2.0f);
        Kit::label(num, Style::textSmall, c == kCells ? Style::text : Style::textMuted)
            ->setText(c == kCells ? g->localizable("slots.bonus_race.finish", "Finish") : std::to_string(c));
        g->m_cellNodes.push_back(cell);
    }
    auto chip = track->addChild("Chip");
    Kit::backdrop(chip, Style::gold);
    chip->setActive(false);
    g->m_chipNode = chip;
    auto score = track->addChild("Score");
    Kit::backdrop(score, Style::surfaceRaised);
    auto pay = score->addChild("Text");
    Kit::fill(pay);
    g->m_lblScore = Kit::label(pay, Style::textBody, Style::gold);
    score->setActive(false);
    g->m_scoreNode = score;
    // The throws left and the win, the die and its button.
    auto info = s.root->addChild("Info");
    Kit::backdrop(info, Style::surface);
    g->m_infoNode = info;
    // One title with its value below takes 24 + 28 = 52 units. The offset of the second pair and
    // infoH in fit() rely on that height, so they have to change together.
    const auto line = [&info](const std::string& name, float top, Label& title, Label& value) {
        auto t = info->addChild(name + "Title");
        Kit::topBand(t, 24.0f, top, Style::gap);
        title = Kit::label(t, Style::textSmall, Style::textMuted);
        auto v = info->addChild(name);
        Kit::topBand(v, 28.0f, top + 24.0f, Style::gap);
        value = Kit::label(v, Style::textHeading, Style::text);
    };
    line("Attempts", Style::gap, g->m_lblAttemptsTitle, g->m_lblAttempts);
    line("Win", Style::gap * 2.0f + 52.0f, g->m_lblWinTitle, g->m_lblWin);
    auto die = s.root->addChild("Die");
    Kit::backdrop(die, Style::field);
    auto face = die->addChild("Face");
    Kit::fill(face);
    g->m_lblDie = Kit::label(face, Style::textTitle, Style::textOnField);
    g->m_dieNode = die;
    g->m_btn = bonusButton(s.root, "Dice", g->localizable("slots.bonus_race.throw", "Throw the die"), {0.5f, 0.1f},
                           200.0f);
    if (g->m_btn && g->m_btn->m_btn) {
        auto token = g->token();
        auto* self = g.get();
        // The handler holds a plain pointer to the game, so the token is tested before that
        // pointer is used.
        g->m_btn->m_btn->onClick.add([token, self] {
            if (!token.expired())
                self->dice();
        });
    }
    // The game-over panel over the track.
    auto over = s.root->addChild("Gameover");
    Kit::backdrop(over, Style::surfaceRaised);
    auto head = over->addChild("Head");
    Kit::topBand(head, 32.0f, Style::padding, Style::padding);
    Kit::label(head, Style::textHeading, Style::text)->setText(g->localizable("slots.bonus_win"));
    auto sum = over->addChild("Text");
    Kit::bottomBand(sum, 40.0f, Style::padding, Style::padding);
    g->m_lblGameover = Kit::label(sum, Style::textTitle, Style::gold);
    over->setActive(false);
    g->m_gameoverNode = over;
    s.root->setActive(false);
    return g;
}

// Lays out the screen when m_fit reports a change. Positions are centres measured from the lower
// left corner, with y growing upwards. The track's points are rebuilt here, so the chip's route
// and speed follow the new size.
void BVVSlotBonusRacegame::fit()
{
    auto n = node();
    if (!n || !m_trackNode || !m_fit.changed(n))
        return;
    const auto r = n->localRect();
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    const float top = h - (Style::textTitle * 2.0f + pad) - gap;
    const float button = Style::touchMin * 1.25f, die = 64.0f, infoH = 2.0f * 52.0f + 3.0f * gap;
    const bool wide = w > h * 1.2f;
    float tx = pad, ty = pad, tw = w - 2.0f * pad, th = top - pad;
    if (wide) {
        // The track at the left, a column with the texts, the die and its button at the right.
        const float colW = std::min(260.0f, w * 0.34f);
        tw = w - colW - 3.0f * pad;
        const float cx = w - pad - colW / 2.0f;
        const float total = infoH + gap + die + gap + button;
        // Centres the column of button, die and texts in the height left below the title.
        const float y0 = pad + (top - pad - total) / 2.0f;
        bonusAt(m_btn->node(), cx, y0 + button / 2.0f, {colW, button});
        bonusAt(m_dieNode, cx, y0 + button + gap + die / 2.0f, {die, die});
        bonusAt(m_infoNode, cx, y0 + button + gap + die + gap + infoH / 2.0f, {colW, infoH});
    } else {
        // The texts beside the die above the button, the track above them.
        const float bw = std::min(240.0f, w - 2.0f * pad);
        bonusAt(m_btn->node(), w / 2.0f, pad + button / 2.0f, {bw, button});
        const float rowY = pad + button + gap + infoH / 2.0f;
        const float iw = std::min(320.0f, w - 3.0f * pad - die);
        const float x0 = (w - iw - gap - die) / 2.0f;
        bonusAt(m_infoNode, x0 + iw / 2.0f, rowY, {iw, infoH});
        bonusAt(m_dieNode, x0 + iw + gap + die / 2.0f, rowY, {die, die});
        ty = pad + button + gap + infoH + gap;
        th = top - ty;
    }
    bonusAt(m_trackNode, tx + tw / 2.0f, ty + th / 2.0f, {tw, th});
    // The cells in a snake: left to right on the top row, back on the next.
    const int32_t cols = wide ? 4 : 3;
    // Rounded up: four columns give 3 rows, three columns give 4.
    const int32_t rows = (kCells + cols - 1) / cols;
    const float step = std::min(tw / static_cast<float>(cols), th / static_cast<float>(rows));
    // For a step of 100 the marker room decides, 100 - 28 = 72; from a step of 140 upwards the 80
    // percent limit does, so 200 gives 160.
    const float side = std::min(step - 2.0f * kMarker, step * 0.8f);
    // The chip crosses three cells a second whatever the screen's size.
    m_track.m_speed = std::max(300.0f, step * 3.0f);
    const float ox = (tw - step * static_cast<float>(cols)) / 2.0f, oy = (th - step * static_cast<float>(rows)) / 2.0f;
    m_track.m_points.clear();
    for (int32_t c = 0; c < kCells; ++c) {
        const int32_t row = c / cols, k = c % cols;
        // Odd rows run backwards, so consecutive cells are always neighbours. With four columns,
        // index 3 ends the top row in column 3 and index 4 starts the next row in column 3, right
        // below it. The markers at the midpoints and the chip's straight path depend on this.
        const int32_t col = row % 2 == 0 ? k : cols - 1 - k;
        const float x = ox + step * (static_cast<float>(col) + 0.5f);
        const float y = th - oy - step * (static_cast<float>(row) + 0.5f);
        m_track.m_points.push_back({x, y});
        bonusAt(m_cellNodes[static_cast<size_t>(c)], x, y, {side, side});
    }
    for (size_t i = 0; i + 1 < m_track.m_points.size() && i < m_wayNodes.size(); ++i) {
        const auto& a = m_track.m_points[i];
        const auto& b = m_track.m_points[i + 1];
        bonusAt(m_wayNodes[i], (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, {kMarker, kMarker});
    }
    const float chip = std::max(24.0f, side * 0.4f);
    m_chipNode->transform().setSizeDelta({chip, chip});
    m_scoreNode->transform().setSizeDelta({std::min(side + 2.0f * kMarker, step), 28.0f});
    bonusAt(m_gameoverNode, tx + tw / 2.0f, ty + th / 2.0f, {std::min(360.0f, tw), std::min(140.0f, th)});
    // A resting chip is moved to its cell's new point. A moving one keeps its position and heads
    // for the new points from there, as snapping would throw it back to the last cell it passed.
    if (!m_track.m_isMove)
        m_track.stepChip();
}

// Copies the game's fields to the nodes on each update, so other methods change a field and leave
// the nodes alone. A direct change to one of these nodes elsewhere would be overwritten here.
void BVVSlotBonusRacegame::draw()
{
    if (!m_trackNode)
        return;
    if (m_btn) {
        m_btn->setActive(m_btnShown);
        m_btn->enable(m_btnShown);
    }
    m_chipNode->setActive(m_chipShown);
    // Anchoring to the track's lower left corner makes the anchored position use the same
    // coordinates as the points from fit().
    m_chipNode->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    m_chipNode->transform().setPivot({0.5f, 0.5f});
    // The celebration at the finish: the chip pulses.
    const float pulse = m_chipAnim.empty() ? 1.0f : 1.0f + 0.15f * static_cast<float>((m_rollFrame / 8) % 2);
    m_chipNode->transform().setLocalScale({pulse, pulse});
    m_chipNode->transform().setAnchoredPosition({m_track.m_chip.x, m_track.m_chip.y});
    // The cell pay stands under the chip once it stopped.
    const bool score = m_chipShown && !m_track.m_isMove && !m_score.empty();
    m_scoreNode->setActive(score);
    if (score) {
        m_lblScore->setText(m_score);
        m_scoreNode->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        m_scoreNode->transform().setPivot({0.5f, 0.5f});
        const auto size = m_scoreNode->transform().sizeDelta();
        const float chip = m_chipNode->transform().sizeDelta().y;
        // The label's top edge touches the chip's lower edge: with a chip of 40 and a label of 28,
        // its centre lies 20 + 14 = 34 below the chip's.
        m_scoreNode->transform().setAnchoredPosition({m_track.m_chip.x, m_track.m_chip.y - chip / 2.0f - size.y / 2.0f});
    }
    for (size_t i = 0; i < m_wayNodes.size(); ++i)
        m_wayNodes[i]->setActive(i < m_wayOn.size() && m_wayOn[i]);
    m_lblAttemptsTitle->setText(m_txtAttemptsTitle);
    m_lblAttempts->setText(m_txtAttempts);
    m_lblWinTitle->setText(m_txtWinTitle);
    m_lblWin->setText(m_txtWin.empty() ? pointsText(0, true) : m_txtWin);
    // A rolling die runs through its faces; a thrown one shows the throw.
    const bool rolling = m_diceState == "dice anim";
    // Before the race's first throw there is no face to show: the die stands aside.
    m_dieNode->setActive(!m_diceState.empty());
    // A face lasts four updates: counts 0 to 3 show 1, 20 to 23 show 6, and 24 starts again at 1.
    m_lblDie->setText(rolling ? std::to_string(1 + (m_rollFrame / 4) % 6) : m_diceState);
    // The game-over panel takes the track's place.
    m_trackNode->setActive(!m_gameoverShown);
    m_gameoverNode->setActive(m_gameoverShown);
    if (m_gameoverShown)
        m_lblGameover->setText(m_gameoverText);
}

void BVVSlotBonusRacegame::play(const std::string& clip, bool prevStop)
{
    if (auto s = sounds())
        s->playOneShot(clip, prevStop);
}

// Resets the counters, texts and track. The die, the chip's visibility and the cell pay are left
// for open() to clear.
void BVVSlotBonusRacegame::idle()
{
    m_btnShown = false;
    m_attemptsCurrent = m_attempts;
    m_track.reset();
    m_win = 0;
    m_txtAttempts = std::to_string(m_attemptsCurrent);
    m_txtWin.clear();
    m_gameoverShown = false;
    m_txtAttemptsTitle = localizable("slots.bonus_left");
    m_txtWinTitle = localizable("slots.bonus_win");
    m_wayOn.assign(static_cast<size_t>(std::max(m_markers, 0)), false);
}

// The button stays hidden here; history() shows it once the "dice" action is on offer.
void BVVSlotBonusRacegame::open()
{
    // Every race starts clean: nothing of the one before (its die, cell pay, win) shows.
    m_gameoverShown = false;
    m_chipShown = false;
    m_btnShown = false;
    m_track.reset();
    m_attemptsCurrent = m_attempts;
    m_txtAttempts = std::to_string(m_attemptsCurrent);
    m_diceRes = 0;
    m_curCellWin = 0;
    m_win = 0;
    m_txtWin = pointsText(0, true);
    m_score.clear();
    m_diceState.clear();
    m_chipAnim.clear();
    m_gameoverText.clear();
    m_wayOn.assign(static_cast<size_t>(std::max(m_markers, 0)), false);
    historyArm();
    if (auto s = sounds())
        s->playBonusLoop(0.5f);
}

// Recounts the remaining throws from the server's history, replacing the count that dice() lowered
// locally.
void BVVSlotBonusRacegame::offer(const BVDataPtr& bonus)
{
    if (m_actions != "dice")
        return;
    m_attemptsCurrent = BVSlotRaceTrack::attemptsLeft(m_attempts, bonus->attrStr("turn.history").value_or(""));
    m_txtAttempts = std::to_string(m_attemptsCurrent);
}

// Restores the race from the reply. Throws of 6 and 6 would add up to cell 13, so the clamp keeps
// the chip on 12. The cell is set at once, but the chip appears and takes its position a quarter
// of a second later.
void BVVSlotBonusRacegame::history(const BVDataPtr& bonus)
{
    if (m_actions != "dice")
        return;
    m_btnShown = true;
    const std::string history = bonus->attrStr("turn.history").value_or("");
    // A resume stands the chip where its throws led, never past the finish.
    m_track.m_chipCurrent = std::clamp(BVSlotRaceTrack::cellAfter(history), 1, std::max(m_track.m_count, 1));
    m_win = bonus->attrStr("turn.game").value_or("") == "start" ? 0 : number(bonus, "turn.win");
    m_txtWin = pointsText(m_win, true);
    after("showChip", 0.25, [this] {
        m_chipShown = true;
        m_track.stepChip();
    });
}

// Hiding the button also blocks a second throw, because m_btnShown is tested at the top;
// buttonAnim() or history() opens it again. The rolling state is set before the turn is sent, so
// the result from make() replaces it and not the other way round.
void BVVSlotBonusRacegame::dice()
{
    if (!isOpen() || !m_btnShown || m_attemptsCurrent <= 0)
        return;
    play("dice");
    m_diceState = "dice anim";
    --m_attemptsCurrent;
    m_txtAttempts = std::to_string(m_attemptsCurrent);
    m_btnShown = false;
    turnSend("dice");
}

// Takes the result and schedules its display: the markers light up after 2.5 s, go out 1.2 s
// later, and the chip sets off. A throw of 4 from cell 2 lights markers 1 to 4 and drives to cell
// 6.
void BVVSlotBonusRacegame::make(const BVDataPtr& bonus)
{
    m_diceRes = static_cast<int32_t>(number(bonus, "turn.diceres"));
    m_curCellWin = number(bonus, "turn.curpay");
    m_win = number(bonus, "turn.win");
    // The server can end the race with throws left. Setting the count to 0 makes buttonAnim() go
    // on to the game over instead of showing the button.
    if (bonus->attrStr("turn.game").value_or("") == "end") {
        m_attemptsCurrent = 0;
        m_txtAttempts = "0";
    }
    const int32_t plus = m_diceRes;
    diceAnim(plus);
    after("wayAnim", 2.5, [this, plus] {
        wayAnim(plus, true);
        after("driveChip", 1.2, [this, plus] {
            // The markers must go out before the chip drives. wayMarkers() counts from the chip's
            // current cell, so a later call would clear a different set and leave some lit.
            wayAnim(plus, false);
            // Without a drive there is no arrival for frame() to report, so the pay is shown from
            // here; otherwise the sequence would stop.
            if (!m_track.driveChip(plus)) {
                scoreAnim();
                return;
            }
            play("bonus_turn");
        });
    });
}

// A result below 1 has no face, so the die keeps rolling.
void BVVSlotBonusRacegame::diceAnim(int32_t num)
{
    m_diceState = num < 1 ? "dice anim" : std::to_string(num);
}

// Passing the size of m_wayOn as the marker count keeps the returned indexes valid for it.
void BVVSlotBonusRacegame::wayAnim(int32_t plus, bool on)
{
    for (int32_t i : m_track.wayMarkers(plus, static_cast<int32_t>(m_wayOn.size())))
        m_wayOn[static_cast<size_t>(i)] = on;
}

void BVVSlotBonusRacegame::frame(double dtSeconds)
{
    if (m_track.frame(dtSeconds))
        scoreAnim();
}

// The order matters: fit() supplies the points before the chip moves along them, and draw() comes
// last to show this frame's position. m_rollFrame counts updates, not time, so the die and the
// pulse follow the frame rate.
void BVVSlotBonusRacegame::sceneUpdate()
{
    fit();
    ++m_rollFrame;
    if (m_track.m_isMove) {
        // m_frameSeconds, when set, takes the place of the scene's clock, whose milliseconds are
        // turned into seconds. With neither, the time is 0 and the chip doesn't advance.
        double s = 0.0;
        if (m_frameSeconds)
            s = m_frameSeconds();
        else if (auto n = node(); n && n->scene())
            s = static_cast<double>(n->scene()->deltaTime()) / 1000.0;
        frame(s);
    }
    draw();
}

// Shows this throw's pay under the resting chip; the total follows two seconds later in
// buttonAnim(). m_score stays set during the next throw, and draw() hides it while the chip moves.
void BVVSlotBonusRacegame::scoreAnim()
{
    m_score = pointsText(m_curCellWin, false);
    play("bonus_attempt_win", true);
    after("buttonAnim", 2.0, [this] { buttonAnim(); });
}

// Decides between another throw and the end by the attempts alone. The finish only lengthens the
// wait from 1 s to 5 s, which leaves time for the pulse that a non-empty m_chipAnim starts in
// draw().
void BVVSlotBonusRacegame::buttonAnim()
{
    m_txtWin = pointsText(m_win, true);
    if (m_attemptsCurrent > 0) {
        m_btnShown = true;
        return;
    }
    const bool finish = m_track.atFinish();
    if (finish)
        m_chipAnim = "ship_anim1";
    after("gameOver", finish ? 5.0 : 1.0, [this] { gameOver(); });
}

// Swaps the track for the panel with the total and changes the loop for the win sound. The panel
// stands for 3 s before gameEnd().
void BVVSlotBonusRacegame::gameOver()
{
    m_chipAnim.clear();
    m_gameoverShown = true;
    m_gameoverText = pointsText(m_win, true);
    if (auto s = sounds()) {
        s->stopBonusLoop();
        s->playBonusWin(0);
    }
    after("gameEnd", 3.0, [this] { gameEnd(); });
}

// Resetting the track doesn't touch m_win, so the total passed on is still the server's last
// value.
void BVVSlotBonusRacegame::gameEnd()
{
    m_track.reset();
    finish(m_win);
}

// Stops the chip so that no arrival can start scoreAnim(), and hides the button so that dice()
// refuses a click.
void BVVSlotBonusRacegame::leaving()
{
    m_track.m_isMove = false;
    m_btnShown = false;
}

} // namespace BV::Slot::Bonus
