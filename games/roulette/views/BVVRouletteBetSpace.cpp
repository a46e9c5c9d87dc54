/*
 * Runs a betting cell of the roulette board and the chip stack drawn in it. A tap becomes a turn
 * message with a stake to add or delete; the chips are drawn later, from the model's stakes, when
 * one of the addStake methods is called. When the wheel stops, a cell holding the number
 * multiplies its stack and flies it to the players, while the others send theirs to the house.
 * Cells share the view's count of winning stacks, which spreads the landing points, and its flight
 * layer. Wherever a stack is redrawn, the others' chip must come before mine, because mine takes
 * its size and place from whether that chip exists.
 */
#include "games/roulette/views/BVVRouletteBetSpace.h"

#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVKitShared.h"
#include "game/framework/IBVGameHost.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTween.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Roulette {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// Null means no seat of my own. A seat's id counts from 1 while the stake lists count from 0, so
// callers use id - 1 as the index.
BVMRoulettePlace* mySeat(const BVMRoulette& m)
{
    auto my = m.placeMy();
    auto* seat = dynamic_cast<BVMRoulettePlace*>(my.get());
    return seat && seat->id() >= 1 ? seat : nullptr;
}

// An amount short enough for a chip: 950, 1.2K, 25K, 1.5M.
std::string chipAmount(int64_t money)
{
    // Cuts rather than rounds: 1999 gives 19 tenths and reads 1.9K. The decimal is dropped when it
    // is zero (2000 is 2K) and from ten units up (25400 has 254 tenths and reads 25K).
    auto part = [](int64_t v, int64_t unit, const char* suffix) {
        const int64_t tenths = v * 10 / unit;
        return tenths < 100 && tenths % 10 != 0 ? std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix
                                                : std::to_string(v / unit) + suffix;
    };
    if (money < 1000)
        return std::to_string(money);
    if (money < 1000000)
        return part(money, 1000, "K");
    return part(money, 1000000, "M");
}

// A number cell's width as the camera projects it, in the table's own units: the chips stand in
// the table's scene and grow with the camera, so only a new layout asks for a redraw, not a
// switch of views (which would reset a win display half-way).
float cellWidthOf(const BVVRoulette* view, float fallback)
{
    auto* cam = view ? view->camera() : nullptr;
    if (!cam)
        return fallback;
    const float zoom = cam->zoom();
    return zoom > 0.0f ? view->widthTableCellInScreenPixels() / zoom : fallback;
}

// The centre in world coordinates, the same space as the targets given to fly().
BVVector2 centreOf(const BVNodePtr& n)
{
    const auto r = n->worldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

} // namespace

// ---- Bet space

void BVVRouletteBetSpace::create(BVVRoulette* view, const std::shared_ptr<BVMRoulette>& model)
{
    m_view = view;
    m_model = model;
    m_desc = model ? model->m_desc : nullptr;
    m_position = m_desc ? m_desc->position(m_id) : nullptr;
    // Without a position the method ends before signing any events, and the null m_position also
    // makes click and the hover do nothing.
    if (!m_position) {
        // A cell the layout does not know takes no stakes.
        logErr("roulette: the board's cell " + std::to_string(m_id) + " is no position of the layout");
        if (m_button)
            m_button->setInteractable(false);
        return;
    }
    winningNumbers = m_position->m_cells;
    auto n = node();
    if (!n)
        return;
    // A second create keeps the existing stack and only starts it again, so a cell does not
    // collect several stacks.
    if (!m_chipStack) {
        auto stackNode = Kit::part(n, "ChipStack");
        Kit::fill(stackNode);
        m_chipStack = stackNode->addComponent<BVVRouletteChipStack>();
    }
    m_chipStack->initStack(view, model, m_id);
    eventSign(BVER::eChangeState, &BVVRouletteBetSpace::onChangeState);
    eventSign(BVER::eWheelStop, &BVVRouletteBetSpace::onWheelStop);
}

void BVVRouletteBetSpace::onRetire()
{
    eventUnsign(BVER::eChangeState, &BVVRouletteBetSpace::onChangeState);
    eventUnsign(BVER::eWheelStop, &BVVRouletteBetSpace::onWheelStop);
    if (m_chipStack)
        m_chipStack->retire(false);
}

// Once betting stops, each cell drops its own hover. The group lit by highlightPosition needs no
// walk here, since the other cells sign for the same event.
void BVVRouletteBetSpace::onChangeState(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    if (m && m->m_state == BVMRoulette::BVRouletteStateBetStop && m_hover)
        m_hover->setActive(false);
}

// Lights this cell together with the number cells its bet covers, so an outside bet shows what it
// would win on.
void BVVRouletteBetSpace::highlightPosition(bool on)
{
    if (m_hover)
        m_hover->setActive(on);
    if (!m_view || !m_position)
        return;
    // Number cells have ids one above their number: 0 is space 1 and 17 is space 18. The value 37
    // is the exception and shares space 1 with 0. Numbers without a space in the view are skipped.
    for (int32_t c : m_position->m_cells)
        if (auto* s = m_view->space(c == 37 ? 1 : c + 1); s && s != this && s->m_hover)
            s->m_hover->setActive(on);
}

void BVVRouletteBetSpace::onPointerEnter(const Platform::BVPointerEvent&)
{
    auto m = m_model.lock();
    if (!m || !m_position)
        return;
    // In the delete mode only a cell holding my own stake lights up, as a tap elsewhere would
    // delete nothing.
    if (m->m_isDelPosition) {
        if (m->stakesMy(m_id) != 0 && m->isActionDel(true))
            highlightPosition(true);
    } else if (m->isActionAdd(true)) {
        highlightPosition(true);
    }
}

void BVVRouletteBetSpace::onPointerExit(const Platform::BVPointerEvent&) { highlightPosition(false); }

void BVVRouletteBetSpace::onWheelStop(const Common::BVEventPtr&)
{
    if (auto m = m_model.lock())
        flightOfChips(m->m_numberLastOnRoulette);
}

// Gives back the stakes of a winning cell before multiplication, and 0 for a losing one. The empty
// check at the top also guards the division by the count of numbers below.
int64_t BVVRouletteBetSpace::flightOfChips(int32_t number)
{
    if (!m_chipStack || !m_view || winningNumbers.empty())
        return 0;
    if (std::find(winningNumbers.begin(), winningNumbers.end(), number) != winningNumbers.end()) {
        // Each winning cell takes the next index, even if no stake lies on it; winOffset turns the
        // index into a landing point.
        const int32_t index = m_view->m_countWinStack++;
        // The multiplier is 36 shared by the covered numbers: 36 for one number, 18 for two, 3 for
        // twelve, 2 for eighteen.
        return m_chipStack->multiplyAndWinToPlayers(36 / static_cast<int32_t>(winningNumbers.size()), index);
    }
    m_chipStack->flyToCasino();
    return 0;
}

// Checks run in the order minimum, maximum, balance. The first and last refuse the stake with a
// tip, while the maximum may only reduce it. Nothing is drawn as a stake here.
void BVVRouletteBetSpace::click()
{
    auto m = m_model.lock();
    if (!m || !m_position || !m_view)
        return;
    auto* me = mySeat(*m);
    if (!me)
        return;
    const int32_t own = m->stakesMy(m_id);
    auto send = [&](const char* action, const std::string& stakes) {
        auto turn = Common::BVData::bvData("turn");
        turn->attrAddInt("place", me->id());
        turn->attrAdd("action", action);
        turn->attrAdd("stakes", stakes);
        eventSend(BVER::eTurnSend, turn);
    };
    // Deleting takes my whole stake off the cell at once. The stakes text is position:amount, so
    // 20 units on cell 5 go out as 5:20.
    if (m->m_isDelPosition) {
        if (m->isActionDel(true) && own != 0) {
            send("del", std::to_string(m_id) + ":" + std::to_string(own));
            m->actionDelDetach();
        }
        return;
    }
    if (!m->isActionAdd(true))
        return;
    int64_t price = m->priceCurrent();
    if (price < m_position->m_min) {
        m_view->showTip(localizable("roulette.game.tip_min", "Minimum") + " " +
                        Common::BVCommon::moneyFormattedPokerShort(m->unitsToCents(m_position->m_min) / 100));
        return;
    }
    // The limit holds for the sum on the cell. With a maximum of 100, 80 already placed and a chip
    // of 50, the tip shows and the price becomes 20; with 100 already placed the tap ends here.
    if (price + own > m_position->m_max) {
        m_view->showTip(localizable("roulette.game.tip_max", "Maximum") + " " +
                        Common::BVCommon::moneyFormattedPokerShort(m->unitsToCents(m_position->m_max) / 100));
        if (own >= m_position->m_max)
            return;
        price = m_position->m_max - own;
    }
    // The balance is compared in cents, so the price in table units is converted first. It is the
    // price after the cut to the maximum that must be covered.
    if (IBVGameHost::current()->balance() < m->unitsToCents(price)) {
        m_view->showTip(localizable("roulette.game.tip_no_money", "Not enough money"));
        return;
    }
    // The highlight stays on as a sign that the stake is on its way, until addStakeForMyPlace or
    // the pointer leaving turns it off.
    highlightPosition(true);
    send("add", std::to_string(m_id) + ":" + std::to_string(price));
    m->actionAddDetach();
}

void BVVRouletteBetSpace::addStakeForMyPlace()
{
    if (auto audio = Casino::RouletteAudioManager::getInstance())
        audio->PlayChip();
    if (m_chipStack)
        m_chipStack->setValueMy(1);
    highlightPosition(false);
}

void BVVRouletteBetSpace::addStakeForOtherPlace()
{
    if (auto audio = Casino::RouletteAudioManager::getInstance())
        audio->PlayChip();
    if (!m_chipStack)
        return;
    // Mine is redrawn as well, since a first chip of another seat makes my chip shrink and move
    // aside.
    m_chipStack->setValueOther(1);
    m_chipStack->setValueMy(1);
}

// ---- Chip stack

void BVVRouletteChipStack::initStack(BVVRoulette* view, const std::shared_ptr<BVMRoulette>& model, int32_t posId)
{
    m_view = view;
    m_model = model;
    m_posId = posId;
    auto conv = model ? std::dynamic_pointer_cast<Convention::BVMRouletteConvention>(model->m_convention) : nullptr;
    // Must be set before the first setValueOther below, which reads it to decide whether the
    // others' amount is written. My own amount shows either way.
    m_hideBet = conv && conv->m_hideBet > 0;
    setValueOther(1);
    setValueMy(1);
    eventSign(BVER::eStakesDelAll, &BVVRouletteChipStack::onStakesDelAll);
    eventSign(BVER::eStakeDel, &BVVRouletteChipStack::onStakesDel);
    // The chips follow the cell's size when the screen changes.
    std::weak_ptr<BVVRouletteChipStack> self = Casino::sharedOf(this);
    auto time = Platform::BVEngineTime::current();
    // Cancelled first, so a repeated initStack does not leave two redraw timers running. The
    // callback holds only a weak pointer and does not keep the stack alive.
    time->cancelInvoke(self);
    time->invokeRepeating(self, "redraw", 1.0, 2.0, [self] {
        if (auto s = self.lock())
            s->redraw();
    });
}

// Cancelling by owner also drops a win display still waiting in the timer, so no flight starts
// from a retired stack.
void BVVRouletteChipStack::onRetire()
{
    eventUnsign(BVER::eStakesDelAll, &BVVRouletteChipStack::onStakesDelAll);
    eventUnsign(BVER::eStakeDel, &BVVRouletteChipStack::onStakesDel);
    Platform::BVEngineTime::current()->cancelInvoke(std::weak_ptr<BVVRouletteChipStack>(Casino::sharedOf(this)));
}

// Builds a chip's picture and, as a separate node beside it, its amount, handed back through
// label. Since the amount is no child of the chip, destroying or flying the chip leaves it behind,
// and dropAmount has to remove it.
BVNodePtr BVVRouletteChipStack::chip(const std::string& name, const std::string& sprite, const std::string& text,
                                     float shift, std::shared_ptr<Platform::BVLabel>* label)
{
    auto n = node();
    auto cell = n ? n->parent() : nullptr;
    if (!n || !cell)
        return nullptr;
    // A round chip inside the cell, whatever the cell's shape; the other seats' a little up-left.
    const auto size = cell->transform().sizeDelta();
    // The shorter side rules. In a cell of 60 by 80 a lone chip is 54 wide; mine over the others',
    // with a shift of 0.12, is 39.6 wide and sits 7.2 right and down.
    const float least = std::min(size.x, size.y);
    // Alone a chip takes most of the cell; mine over the others' is smaller, down to the right.
    const float side = shift > 0.0f ? 0.66f * least : 0.9f * least;
    // Remembered as the width this drawing was made for; redraw compares against it.
    m_cellWidth = cellWidthOf(m_view, size.x);
    auto c = Kit::part(n, name);
    Kit::place(c, {0.5f, 0.5f}, {side, side}, {shift * least, -shift * least});
    // Chips and amounts take no pointer hits, so taps and hovers reach the cell beneath them.
    Kit::image(c, sprite)->setRaycastTarget(false);
    // The amount over the whole cell: a small chip's face would not hold it.
    auto words = Kit::part(n, name + "Amount");
    Kit::fill(words);
    *label = Kit::label(words, Style::textMin);
    (*label)->setText(text);
    (*label)->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
    (*label)->setOverflow(Platform::BVLabel::Overflow::Shrink);
    (*label)->setMinFontSize(8.0f);
    (*label)->setRaycastTarget(false);
    return c;
}

void BVVRouletteChipStack::dropAmount(std::shared_ptr<Platform::BVLabel>& label)
{
    if (label)
        if (auto n = label->node())
            n->destroy();
    label = nullptr;
}

// Has to follow every change of m_chipMy or m_chipOther, as it derives what is visible from those
// two pointers alone.
void BVVRouletteChipStack::showCell()
{
    // The chips cover the cell's own word; one amount shows at a time, mine over the others'.
    auto n = node();
    auto cell = n ? n->parent() : nullptr;
    if (auto word = cell ? cell->find("Text") : nullptr)
        word->setActive(!m_chipMy && !m_chipOther);
    if (m_labelOther && m_chipOther)
        if (auto w = m_labelOther->node())
            w->setActive(!m_chipMy);
}

// Runs on the timer from initStack and rebuilds the chips only when the cell's width has really
// changed. An empty stack is skipped, which also keeps chips already sent to the house from
// reappearing while the model still holds their stakes.
void BVVRouletteChipStack::redraw()
{
    auto n = node();
    auto cell = n ? n->parent() : nullptr;
    if (!cell || (m_valueMy == 0 && m_valueOtherUp == 0))
        return;
    if (std::abs(cellWidthOf(m_view, cell->transform().sizeDelta().x) - m_cellWidth) <= 0.01f)
        return;
    logMsg("!!! redraw !!!");
    setValueOther(1);
    setValueMy(1);
}

// Draws the stakes of all other seats as one chip with their sum times multi. The old chip goes
// first, so each early return leaves no stale chip.
void BVVRouletteChipStack::setValueOther(int32_t multi)
{
    if (m_chipOther) {
        m_chipOther->destroy();
        m_chipOther = nullptr;
    }
    dropAmount(m_labelOther);
    m_valueOtherUp = 0;
    showCell();
    auto m = m_model.lock();
    auto* list = m ? m->stakes(m_posId) : nullptr;
    if (!list)
        return;
    auto* me = mySeat(*m);
    // With no seat of mine, -1 matches no index and every stake counts as another seat's.
    const int32_t own = me ? me->id() - 1 : -1;
    int64_t total = 0;
    int32_t first = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(list->size()); ++i) {
        const int64_t b = static_cast<int64_t>(multi) * (*list)[static_cast<size_t>(i)];
        if (i == own || b == 0)
            continue;
        if (first < 0)
            first = i;
        total += b;
    }
    if (first < 0)
        return;
    m_valueOtherUp = total;
    const std::string text =
        m_hideBet ? std::string() : chipAmount(m->unitsToCents(total) / 100);
    // The colour follows the first seat with a stake, in a cycle of four: index 0 gives picture 1,
    // index 5 gives picture 2.
    m_chipOther = chip("ChipOther", "roulette_chip_seat_" + std::to_string(first % 4 + 1), text, 0.0f, &m_labelOther);
    showCell();
}

// Draws my stake times multi as a pile of coin pictures with one amount. Call it after
// setValueOther.
void BVVRouletteChipStack::setValueMy(int32_t multi)
{
    if (m_chipMy) {
        m_chipMy->destroy();
        m_chipMy = nullptr;
    }
    dropAmount(m_labelMy);
    showCell();
    auto m = m_model.lock();
    if (!m || !m->m_desc)
        return;
    const int32_t value = multi * m->stakesMy(m_posId);
    m_valueMy = value;
    if (value < 1)
        return;
    // My stake as its chips, the dearest first at the bottom: the greedy breakdown of my amount.
    const auto& coins = m->m_desc->coinList();
    std::vector<int32_t> picks;
    int32_t rest = value;
    // Relies on the coin list rising in price. The index moves down only when a coin no longer
    // fits, so a coin can repeat: with coins 1, 5, 10 and 25, an amount of 40 gives 25, 10, 5. A
    // coin priced 0 is passed over, as it would never reduce the rest.
    for (int32_t i = static_cast<int32_t>(coins.size()) - 1; i >= 0 && rest >= 1;) {
        const int32_t price = coins[static_cast<size_t>(i)].m_price;
        if (price > 0 && rest - price >= 0) {
            // A pile stays within its cell's reach: the label tells the whole amount.
            if (picks.size() < kMaxOwnChips)
                picks.push_back(i);
            // Subtracted even when the pile is full, so the check of the rest below concerns the
            // whole amount and not just the chips drawn.
            rest -= price;
        } else {
            --i;
        }
    }
    if (picks.empty()) {
        logErr("Impossible value");
        return;
    }
    // An amount the coins cannot make up exactly is logged, but the pile is still drawn and its
    // label shows the full value.
    if (rest != 0)
        logErr("Impossible value");
    m_chipMy = chip("ChipMy", "roulette_chip_" + std::to_string(picks.front() + 1),
                    chipAmount(m->unitsToCents(value) / 100), m_chipOther ? 0.12f : 0.0f, &m_labelMy);
    // Each further chip a little higher on the one below.
    if (m_chipMy)
        for (size_t k = 1; k < picks.size(); ++k) {
            // The further chips are children of the bottom one, so they fly and vanish with it.
            // Each is raised by k steps from the bottom chip, not from its neighbour; opposite
            // insets keep its size.
            const float step = kPileStep * m_chipMy->transform().sizeDelta().y * static_cast<float>(k);
            auto c = Kit::part(m_chipMy, "Chip" + std::to_string(k));
            Kit::fill(c, 0.0f, step, 0.0f, -step);
            Kit::image(c, "roulette_chip_" + std::to_string(picks[k] + 1))->setRaycastTarget(false);
        }
    showCell();
}

void BVVRouletteChipStack::onStakesDel(const Common::BVEventPtr& event)
{
    auto v = event ? event->dataAs<BVRouletteValue>() : nullptr;
    // The event carries a position id, and only the stack of that position redraws.
    if (!v || v->m_value != m_posId)
        return;
    logMsg("onStakesDel posId=" + std::to_string(m_posId));
    setValueOther(1);
    setValueMy(1);
}

void BVVRouletteChipStack::onStakesDelAll(const Common::BVEventPtr&)
{
    if (m_valueMy == 0 && m_valueOtherUp == 0)
        return;
    setValueOther(1);
    setValueMy(1);
}

// Returns the unmultiplied stakes of all seats at once, while the display follows by timer: after
// 1.5 seconds the amounts grow, 0.6 later my chips leave and 0.8 later the others'. A cell without
// stakes starts no timer.
int64_t BVVRouletteChipStack::multiplyAndWinToPlayers(int32_t multiplier, int32_t index)
{
    m_multiplier = multiplier;
    m_indexWin = index;
    auto m = m_model.lock();
    if (!m)
        return 0;
    m_total = m->stakesMy(m_posId) + m->stakesOther(m_posId);
    if (m_total > 0) {
        std::weak_ptr<BVVRouletteChipStack> self = Casino::sharedOf(this);
        Platform::BVEngineTime::current()->invoke(self, "multiplyStakes", 1.5, [self] {
            if (auto s = self.lock())
                s->multiplyStakes();
        });
    }
    return m_total;
}

void BVVRouletteChipStack::multiplyStakes()
{
    if (m_total <= 0)
        return;
    // The amounts are read from the model again, so it must still hold the stakes at this point. A
    // stake of 5 on a single number now shows 180.
    setValueOther(m_multiplier);
    setValueMy(m_multiplier);
    if (auto audio = Casino::RouletteAudioManager::getInstance())
        audio->PlayCollect();
    std::weak_ptr<BVVRouletteChipStack> self = Casino::sharedOf(this);
    auto time = Platform::BVEngineTime::current();
    time->invoke(self, "flyToMy", 0.6, [self] {
        if (auto s = self.lock())
            s->flyToMy();
    });
    time->invoke(self, "flyToOther", 0.8, [self] {
        if (auto s = self.lock())
            s->flyToOther();
    });
}

// Spreads winning stacks around the target so they do not land on one spot. Indexes 0 to 3 take
// the four corners at 20, for example 0 at (-20, -20) and 1 at (20, 20); 4 to 7 take the same
// corners at 40, and from 8 on the corners at 40 are reused. The index must not be negative.
BVVector2 BVVRouletteChipStack::winOffset(int32_t indexWin)
{
    static constexpr float sx[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static constexpr float sy[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
    const int32_t k = indexWin % 4;
    const float d = indexWin < 8 ? static_cast<float>(indexWin / 4) * 20.0f + 20.0f : 40.0f;
    return {sx[k] * d, sy[k] * d};
}

void BVVRouletteChipStack::fly(const BVNodePtr& c, BVVector2 target, float duration, float delay)
{
    if (!c || !m_view || !m_view->m_flightLayer)
        return;
    auto layer = m_view->m_flightLayer;
    // Place and size are measured before the chip changes parent, because its anchors and size are
    // rewritten afterwards.
    const auto from = centreOf(c);
    const auto size = c->worldRect();
    const auto lr = layer->worldRect();
    const auto scale = layer->lossyScale();
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    // Moved into the flight layer where it stands, then on to the target; gone at the end.
    c->setParent(layer);
    auto& t = c->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({size.width / sx, size.height / sy});
    // With the anchors at the layer's lower left corner, a position is the world distance from
    // that corner divided by the layer's scale: a corner at 100, a scale of 2 and a chip at 300
    // give 100. The target is converted the same way.
    t.setAnchoredPosition({(from.x - lr.x) / sx, (from.y - lr.y) / sy});
    m_flights.push_back(target);
    const float to[3] = {(target.x - lr.x) / sx, (target.y - lr.y) / sy, 0.0f};
    auto tween = Platform::BVTween::begin(c, Platform::BVTween::Kind::Position, duration, to);
    // Without a tween nothing would ever remove the chip, so it goes at once.
    if (!tween) {
        c->destroy();
        return;
    }
    tween->method = Platform::BVTweenMethod::EaseInOut;
    tween->delay = delay;
    std::weak_ptr<Platform::BVNode> weak = c;
    tween->addFinished("landed", [weak] {
        if (auto n = weak.lock())
            n->destroy();
    });
}

void BVVRouletteChipStack::flyToMy()
{
    if (!m_chipMy || !m_view)
        return;
    auto target = m_view->placerMyWorld();
    const auto off = winOffset(m_indexWin);
    target.x += off.x;
    target.y += off.y;
    auto c = m_chipMy;
    // The stack lets go of the chip before the flight, so a later setValueMy cannot destroy it in
    // the air.
    m_chipMy = nullptr;
    dropAmount(m_labelMy);
    showCell();
    fly(c, target, 1.3f, 0.0f);
}

void BVVRouletteChipStack::flyToOther()
{
    auto m = m_model.lock();
    if (!m_chipOther || !m || !m_view)
        return;
    auto* list = m->stakes(m_posId);
    auto* me = mySeat(*m);
    std::optional<BVVector2> target;
    // The others' chip is a single pile and flies to one seat: the first with a stake whose place
    // the view can give. Index i belongs to seat id i + 1.
    for (int32_t i = 0; list && i < static_cast<int32_t>(list->size()) && !target; ++i)
        if ((!me || i != me->id() - 1) && (*list)[static_cast<size_t>(i)] != 0)
            target = m_view->seatWorld(i + 1);
    auto c = m_chipOther;
    m_chipOther = nullptr;
    dropAmount(m_labelOther);
    m_valueOtherUp = 0;
    showCell();
    // With no seat to fly to, the chip just disappears.
    if (!target) {
        c->destroy();
        return;
    }
    fly(c, *target, 1.2f, 0.1f);
}

void BVVRouletteChipStack::flyToCasino()
{
    if ((!m_chipMy && !m_chipOther) || !m_view)
        return;
    const auto target = m_view->casinoWorld();
    for (auto* c : {&m_chipMy, &m_chipOther})
        if (*c) {
            auto n = *c;
            *c = nullptr;
            fly(n, target, 1.0f, 0.1f);
        }
    dropAmount(m_labelMy);
    dropAmount(m_labelOther);
    // Zero values tell redraw and onStakesDelAll that nothing is left to draw here.
    m_valueMy = 0;
    m_valueOtherUp = 0;
    showCell();
}

// Frames the cell with a marker 3 units beyond its edges and removes it after 8 seconds. A new
// call replaces a marker still showing.
void BVVRouletteChipStack::placeMaker()
{
    auto n = node();
    if (!n)
        return;
    if (m_marker)
        m_marker->destroy();
    m_marker = Kit::part(n, "Marker");
    Kit::fill(m_marker, -3.0f, -3.0f, -3.0f, -3.0f);
    auto image = Kit::image(m_marker, "roulette_marker");
    image->setRaycastTarget(false);
    std::weak_ptr<Platform::BVNode> weak = m_marker;
    std::weak_ptr<BVVRouletteChipStack> self = Casino::sharedOf(this);
    Platform::BVEngineTime::current()->invoke(self, "marker", 8.0, [self, weak] {
        if (auto mk = weak.lock())
            mk->destroy();
        // The pointer is cleared only if it still names this timer's marker; a newer one placed
        // meanwhile stays.
        if (auto s = self.lock(); s && s->m_marker == weak.lock())
            s->m_marker = nullptr;
    });
}

// Removes the drawing at once, without a flight. The model's stakes are untouched, so
// setValueOther and setValueMy can bring the chips back.
void BVVRouletteChipStack::clear()
{
    for (auto* c : {&m_chipMy, &m_chipOther})
        if (*c) {
            (*c)->destroy();
            *c = nullptr;
        }
    dropAmount(m_labelMy);
    dropAmount(m_labelOther);
    m_valueMy = 0;
    m_valueOtherUp = 0;
    showCell();
}

} // namespace BV::Game::Roulette
