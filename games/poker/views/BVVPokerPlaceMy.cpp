/*
 * Turns the offers made to my seat into labelled buttons, a stake slider and a row of
 * pre-selection toggles, and turns presses back into turn calls on the seat's model. An offer is
 * stored per button as an Offer value, and a press reads that value, clears every offer and only
 * then makes the call. The slider and toggles belong to the table view but are moved into my
 * badge, so whatever shows or hides them must end in controlsShown(), which gives the picture, the
 * name and the two text lines their place back. While others act, a toggle choice goes to the
 * autoturner; since a toggle's label tells what it stands for, a changed label normally cancels
 * the choice made under the old one.
 */
#include "games/poker/views/BVVPokerPlace.h"

#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerRoll.h"
#include "games/poker/BVMPokerConvention.h"

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/BVMPokerPlace.h"
#include "games/poker/BVAPoker.h"
#include "games/poker/BVPokerCalculator.h"

#include "core/BVCommon.h"
#include "ui/media/sound/ISounds.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCardCollection.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameUser.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "platform/scene/BVScene.h"

#include <algorithm>

namespace BV::Game::Poker::Place {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// An empty text and "0,0" both count as cards not known yet, so neither is laid or compared with
// the hand.
bool known(const std::string& cards) { return !cards.empty() && cards != "0,0"; }

// My stack's line over the slider in my badge: its top, its height, and where the slider begins.
constexpr float kStackTop = Style::gap / 4.0f;
constexpr float kStackLine = 17.0f;
// The slider begins one unit below the stack's line, so the two do not touch.
constexpr float kRollTop = kStackTop + kStackLine + 1.0f;

// An amount on a button: whole units, short.
std::string shortUnits(int64_t hundredths) { return Common::BVCommon::moneyFormattedPokerShort(hundredths / 100); }

} // namespace

// The base start runs first, so the seat's own views are there before the table's controls are
// moved in. The three subscriptions here are matched one for one in onDestroy().
void BVVPokerPlaceMy::onStart()
{
    BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>::onStart();
    eventSign(BVVPokerRoll::eventRollChange, &BVVPokerPlaceMy::onRollChange);
    eventSign(BVAPoker::eventProbabilityChange, &BVVPokerPlaceMy::onProbChange);
    eventSign(BVAPoker::eventProbabilityClear, &BVVPokerPlaceMy::onProbClear);
    probClear();
    standControlsInBadge();
    // The auto-rebuy choice stands in my bar while I sit here.
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    // The toggle is the table's, so it may still carry a handler from earlier; clearing first
    // leaves one handler, bound to this seat.
    if (auto t = table ? table->m_toggleAutoRebuy : nullptr; t && t->node()) {
        t->onValueChanged.clear();
        auto token = std::weak_ptr<Views::BVVObject*>(this->token());
        auto trackNode = t->node()->find("Track");
        auto track = std::weak_ptr<Platform::BVImageGraphic>(
            trackNode ? trackNode->component<Platform::BVImageGraphic>() : nullptr);
        // The handler lives in the table's toggle and can outlast this seat, hence the weak token:
        // once the seat is gone a switch still recolours the track but buys nothing.
        t->onValueChanged.add([token, track](bool value) {
            if (auto image = track.lock())
                image->setColor(value ? Style::primary : Style::secondary);
            if (auto alive = token.lock())
                static_cast<BVVPokerPlaceMy*>(*alive)->onAutoRebuy(value);
        });
        if (auto text = t->node()->componentInChildren<Platform::BVLabel>(true))
            text->setText(localizable("poker.poker_auto_rebuy"));
    }
}

// Own subscriptions are dropped before the base tears the seat down, so no slider or probability
// event reaches a half-destroyed view.
void BVVPokerPlaceMy::onDestroy()
{
    eventUnsign(BVVPokerRoll::eventRollChange, &BVVPokerPlaceMy::onRollChange);
    eventUnsign(BVAPoker::eventProbabilityChange, &BVVPokerPlaceMy::onProbChange);
    eventUnsign(BVAPoker::eventProbabilityClear, &BVVPokerPlaceMy::onProbClear);
    BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>::onDestroy();
}

// The result is at least 1, so the slider gets a positive step. An ante of 2 at a chip price of
// 100 gives 2 * 100 / 2 = 100; an ante of 0 at the same price falls back to 100; 1 at a price of 1
// halves to 0 in whole numbers and becomes 1.
int64_t BVVPokerPlaceMy::rollStep(int64_t ante, int64_t chipPrice)
{
    const int64_t step = ante * chipPrice / 2;
    return step >= 1 ? step : std::max<int64_t>(1, chipPrice);
}

// The fee is taken from the profit alone, so win = betAll + (gross - betAll) * (100 - fee) / 100,
// solved here for gross. With win 1900, betAll 1000 and fee 10: (190000 - 10000) / 90 = 2000,
// returned as 20 whole units. A win no larger than the bets has no profit and is only converted.
// Both divisions drop the remainder.
int64_t BVVPokerPlaceMy::winCalc(int64_t win, int64_t betAll, int32_t fee)
{
    if (betAll < win && fee > 0 && fee < 100)
        win = (100 * win - betAll * fee) / (100 - fee);
    return win / 100;
}

// Reads the win, the bets and the fee from the models for the overload above. A fee out of range
// is logged and still passed on, as the overload leaves the win unchanged for it; with no game
// adapter the fee counts as 0.
int64_t BVVPokerPlaceMy::winCalc() const
{
    auto* seat = pokerSeat();
    if (!seat)
        return 0;
    auto* game = this->m_game ? this->m_game->adapterHelper() : nullptr;
    const int32_t fee = game ? game->gameFee() : 0;
    if (fee >= 100 || fee < 0)
        logWrn("table fee " + std::to_string(fee) + "% is out of range: no fee taken off the win");
    return winCalc(seat->m_win, seat->m_betAll, fee);
}

// The base draws first, then m_plus is given my amount before the fee and info() shows it.
// winCalc() returns whole units, so the factor 100 goes back to hundredths: a result of 1950
// hundredths is shown from 1900.
void BVVPokerPlaceMy::drawWin()
{
    BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>::drawWin();
    if (pokerSeat()) {
        m_plus = "+" + Common::BVCommon::moneyFormatted3(winCalc() * 100);
        info();
    }
}

void BVVPokerPlaceMy::onPokerGameFinish()
{
    updateState();
    auto* seat = pokerSeat();
    if (!seat)
        return;
    // disableAllButtons() also clears the table's buttons 21 and 22, so a seat that folded or is
    // out of the game keeps a rebuy or sit-out offer standing there. The toggles go in either
    // case.
    if (seat->m_placeState != BVPokerPlaceStateOutGame && seat->m_placeState != BVPokerPlaceStateFold)
        disableAllButtons();
    togglesHide();
}

void BVVPokerPlaceMy::winSound()
{
    auto* seat = pokerSeat();
    auto* poker = seat ? seat->poker() : nullptr;
    auto c = poker ? poker->convention() : nullptr;
    auto host = IBVGameHost::current();
    auto s = host ? host->sounds() : nullptr;
    if (!seat || !s)
        return;
    // Widened before multiplying, so a large chip count times its price is computed in 64 bits.
    // 100 chips at a price of 100 put the threshold at 10000, compared with the seat's win as the
    // model holds it. Without a convention the threshold is 0.
    const int64_t full = c ? static_cast<int64_t>(c->m_chipCount) * c->m_chipPrice : 0;
    if (seat->m_win >= full)
        s->playPokerWinBig(0.0f, 1.0f);
    else
        s->playPokerWinSmall(0.0f, 1.0f);
}

// Slider events count only while a range is offered; a fixed amount or a cleared offer has both
// flags off. Offering again under the new label is how the button follows the slider, and press()
// later sends the m_curBet or m_curRaise stored here.
void BVVPokerPlaceMy::onRollChange(const Common::BVEventPtr& e)
{
    auto pos = e ? e->dataAs<BVVPokerRollPosition>() : nullptr;
    if (!pos || (!m_isBet && !m_isRaise))
        return;
    if (m_isBet) {
        m_curBet = m_amount = pos->value;
        offer(m_buttonGreen, "BET (" + shortUnits(m_curBet) + ")", Offer::Bet);
    } else {
        m_curRaise = m_amount = pos->value;
        offer(m_buttonGreen, "RAISE (" + shortUnits(m_curRaise) + ")", Offer::Raise);
    }
}

// Records my move on the model, then swaps the offer for the toggles. The buttons and slider go
// first, so togglesShow() lays the badge out with the slider already hidden. A move that can be
// followed by another in this hand brings the toggles up with old choices cleared; all in leaves
// nothing to choose and hides them; a fold leaves them as they are.
void BVVPokerPlaceMy::afterMove(BVPokerActions bit)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    if (!my)
        return;
    my->m_action = bit;
    disableAllButtons();
    switch (bit) {
    case BVPokerActionCheck:
    case BVPokerActionBet:
    case BVPokerActionCall:
    case BVPokerActionRaise: togglesShow(true); break;
    case BVPokerActionAllIn: togglesHide(); break;
    default: break;
    }
}

void BVVPokerPlaceMy::setCoins()
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    if (!my)
        return;
    // During the betting the move already recorded stays: the rebuy counts for the next hand.
    if (auto* poker = my->poker(); !poker || poker->m_state != BVPokerStateShop)
        my->m_action = BVPokerActionSetCoins;
    // The balance line is refreshed and the offer dropped whether or not the move was recorded, so
    // the same rebuy cannot be pressed again.
    balanceSet();
    disableAllButtons();
}

// Follows the rule of setCoins(): during the betting the recorded move stays, otherwise, or with
// no poker model, the reset is recorded.
void BVVPokerPlaceMy::resetCoins()
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    if (!my)
        return;
    if (auto* poker = my->poker(); !poker || poker->m_state != BVPokerStateShop)
        my->m_action = BVPokerActionResetCoins;
    balanceSet();
    disableAllButtons();
}

// m_action is tested as a bit mask here. Switching off, or switching on while the SetCoins bit is
// not set, sends nothing.
void BVVPokerPlaceMy::onAutoRebuy(bool value)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    if (!value || !my || !(my->m_action & BVPokerActionSetCoins))
        return;
    my->turnSetCoins();
    disableAllButtons();
}

// Rebuy, reset and the lone fold share button 21, and sit out, come back and the lone all in share
// 22, so a later offer on the same button replaces the earlier one.
void BVVPokerPlaceMy::enableSetCoinsButton() { offerTable(21, localizable("poker.poker_rebuy"), Offer::SetCoins); }
void BVVPokerPlaceMy::enableResetCoinsButton() { offerTable(21, "reset_coins", Offer::ResetCoins); }
void BVVPokerPlaceMy::enableInWaitButton() { offerTable(22, localizable("poker.poker_in_wait"), Offer::InWait); }

// A `which` of 21 means the first table button, any other value the second. With no table or
// button the offer is not recorded either, so pressTable() has nothing to send.
void BVVPokerPlaceMy::offerTable(int32_t which, const std::string& text, Offer what)
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto b = table ? (which == 21 ? table->m_button21 : table->m_button22) : nullptr;
    if (!b || !b->node())
        return;
    (which == 21 ? m_b21 : m_b22) = what;
    if (auto t = b->node()->componentInChildren<Platform::BVLabel>(true))
        t->setText(text);
    // The button is offered again and again; without the clear each offer would add one more
    // handler, and those of an earlier seat view would stay on it.
    b->onClick.clear();
    auto token = std::weak_ptr<Views::BVVObject*>(this->token());
    b->onClick.add([token, which] {
        if (auto alive = token.lock())
            static_cast<BVVPokerPlaceMy*>(*alive)->pressTable(which);
    });
    // The bar holding the button may itself be hidden, and an active button in an inactive parent
    // would not be seen.
    if (auto bar = b->node()->parent())
        bar->setActive(true);
    b->node()->setActive(true);
}

void BVVPokerPlaceMy::pressTable(int32_t which)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    // Copied before disableAllButtons() resets both fields to None. As the offer is cleared before
    // the turn call, a second press finds None and returns, and an offer made during the call is
    // not wiped afterwards.
    const Offer what = which == 21 ? m_b21 : m_b22;
    if (!my || what == Offer::None)
        return;
    disableAllButtons();
    switch (what) {
    case Offer::Fold: my->turnFold(); break;
    case Offer::AllIn: my->turnAllIn(); break;
    case Offer::SetCoins: my->turnSetCoins(); break;
    case Offer::ResetCoins: my->turnResetCoins(); break;
    case Offer::InWait: my->turnInWait(); break;
    case Offer::OutWait: my->turnOutWait(); break;
    default: break;
    }
}

// Moves the table's toggle row, auto-rebuy toggle and slider into my badge. It can be run again:
// the "Controls" area is looked up before it is made, and a control already under its new parent
// is left alone.
void BVVPokerPlaceMy::standControlsInBadge()
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto seatNode = node();
    if (!table || !seatNode)
        return;
    // Searches depth first and returns the first descendant named "Badge", however deep the seat
    // template nests it; the std::function lets the lambda call itself.
    std::function<BVNodePtr(const BVNodePtr&)> badgeOf = [&](const BVNodePtr& n) -> BVNodePtr {
        for (const auto& c : n->children()) {
            if (c->name() == "Badge")
                return c;
            if (auto f = badgeOf(c))
                return f;
        }
        return nullptr;
    };
    auto badge = badgeOf(seatNode);
    if (!badge)
        return;
    const float width = BVVGameTemplates::mySeatSize().x - 2.0f * Style::padding;
    // Room for two rows of touch height with a gap between them.
    const float high = 2.0f * Style::touchMin + Style::gap;
    auto area = badge->find("Controls");
    if (!area) {
        area = Kit::part(badge, "Controls");
        Kit::place(area, {0.5f, 1.0f}, {width, high}, {0.0f, -Style::gap});
    }
    if (table->m_toggles && table->m_toggles->parent() != area) {
        Cards::reparent(table->m_toggles, area, false);
        Kit::place(table->m_toggles, {0.5f, 0.5f}, {width, Style::touchMin});
        table->m_togglesWidth = width;
    }
    // The auto-rebuy choice in my badge's upper right corner, beside my picture.
    if (auto t = table->m_toggleAutoRebuy ? table->m_toggleAutoRebuy->node() : nullptr; t && t->parent() != badge) {
        Cards::reparent(t, badge, false);
        // Takes half of what a seat's width leaves after 56 units, less two gaps, but at most 110.
        // A seat 256 wide gives (256 - 56) / 2 = 100 less the two gaps.
        Kit::place(t, {1.0f, 1.0f},
                   {std::min(110.0f, (BVVGameTemplates::mySeatSize().x - 56.0f) / 2.0f - 2.0f * Style::gap),
                    Style::touchMin},
                   {-Style::gap, -Style::gap});
    }
    if (auto roll = table->m_roll ? table->m_roll->node() : nullptr; roll && roll->parent() != area) {
        // The slider keeps its own size through the move. The area starts one gap below the
        // badge's top, so the offset of gap - kRollTop puts the slider's top exactly kRollTop
        // below the badge's top.
        const BVVector2 size = roll->transform().sizeDelta();
        Cards::reparent(roll, area, false);
        // Low in its area, down to the clocks: my stack's line keeps the badge's top.
        Kit::place(roll, {0.5f, 1.0f}, size, {0.0f, Style::gap - kRollTop});
    }
    controlsShown();
}

// Derives the badge's layout from which controls are active right now and keeps no state of its
// own about them. It therefore has to run after the slider or toggle row is switched, as
// rollShow(), rollHide(), togglesShow() and togglesHide() do; called before, it would lay out the
// old state.
void BVVPokerPlaceMy::controlsShown()
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    if (!table)
        return;
    const bool roll = table->m_roll && table->m_roll->node() && table->m_roll->node()->activeSelf();
    const bool toggles = table->m_toggles && table->m_toggles->activeSelf();
    // Picture, name and auto-rebuy toggle share the badge with the slider and the toggles, so they
    // show only while both are hidden.
    if (m_placeBaseMy && m_placeBaseMy->m_user && m_placeBaseMy->m_user->node())
        m_placeBaseMy->m_user->node()->setActive(!roll && !toggles);
    if (auto t = table->m_toggleAutoRebuy ? table->m_toggleAutoRebuy->node() : nullptr)
        t->setActive(!roll && !toggles);
    // The toggles leave my balance line its place, and take the move line's; under the slider my
    // stack keeps a thin line along the badge's top while I choose what to stake.
    standStack(roll);
    // Set before info(), which rewrites the balance and move lines and must know whether the move
    // line gives way.
    m_actHidden = toggles || roll;
    info();
}

// With `outside` true the balance plate becomes a thin line along the badge's top, still within
// the badge; with false it returns to its recorded place.
void BVVPokerPlaceMy::standStack(bool outside)
{
    auto plate = m_balance && m_balance->node() ? m_balance->node()->parent() : nullptr;
    if (!plate)
        return;
    auto& t = plate->transform();
    // Recorded once, on the first call and before the plate is ever moved here. Recording later
    // could store the thin line as the seat's own layout, and the plate would never get its height
    // back.
    if (!m_stackAt) {
        m_stackAt = std::make_pair(t.sizeDelta(), t.anchoredPosition());
        // A long stack shrinks to its line rather than run under my cards.
        m_balance->setOverflow(Platform::BVLabel::Overflow::Shrink);
    }
    if (!outside) {
        Kit::place(plate, {0.0f, 1.0f}, m_stackAt->first, m_stackAt->second);
        return;
    }
    // A thin line along the badge's top, over the slider; outside the badge it met the seats
    // beside mine on a wide table.
    Kit::place(plate, {0.0f, 1.0f}, {m_stackAt->first.x, kStackLine}, {Style::gap, -kStackTop});
}

void BVVPokerPlaceMy::turnOfferShow(bool isShow)
{
    BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>::turnOfferShow(isShow);
    if (isShow)
        layMyCards();
}

// Lays my known cards at once, without the deal, and returns true only if it did. The hand is
// replaced when it holds fewer pieces than there are cards: with two cards known, a hand of 0 or 1
// is cleared and both are laid, while a hand of 2 is left alone.
bool BVVPokerPlaceMy::layMyCards()
{
    auto* seat = pokerSeat();
    if (!seat || !known(seat->m_cards) || !seat->m_hand)
        return false;
    const auto cards = Card::BVMCard::cards(seat->m_cards);
    if (seat->m_hand->pieceCount() >= static_cast<int32_t>(cards.size()))
        return false;
    buildHands();
    seat->m_hand->clean();
    for (auto& c : cards)
        seat->m_hand->pieceAdd(c);
    // The view is restored after the pieces are in, so it shows the full hand rather than the
    // cleared one.
    if (auto hv = seat->m_hand->view())
        hv->restore();
    if (m_handView && m_handView->node())
        m_handView->node()->setActive(true);
    return true;
}

void BVVPokerPlaceMy::getCardsFromDeck()
{
    // Cards already laid at an early offer are not dealt a second time.
    auto* seat = pokerSeat();
    // The same count test as in layMyCards(). When the cards are not known or the hand is short,
    // the base deals as usual.
    if (seat && seat->m_hand && known(seat->m_cards) &&
        seat->m_hand->pieceCount() >= static_cast<int32_t>(Card::BVMCard::cards(seat->m_cards).size()))
        return;
    BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>::getCardsFromDeck();
}

// ---- The toggle row

std::string BVVPokerPlaceMy::toggleLabel(int32_t index) const
{
    // The label doubles as the record of what a toggle currently stands for: relabel() and
    // togglesShow() compare it to decide whether a choice still holds. Without a table or text it
    // is empty.
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto text = table ? table->toggleText(index) : nullptr;
    return text ? text->text() : std::string();
}

// Switches a toggle without its choice reaching the automatic action.
void BVVPokerPlaceMy::toggleOnly(int32_t index, bool on)
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    if (auto t = table ? table->toggle(index) : nullptr)
        t->setIsOnWithoutNotify(on);
}

// Gives toggle `index` (1 to 5) its label and action. An empty key leaves the label alone, for a
// caller that writes one with an amount in it.
void BVVPokerPlaceMy::toggleSet(int32_t index, const std::string& key, void (BVMPokerAutoturner::*on)())
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    if (!table || index < 1 || index > 5)
        return;
    if (auto text = table->toggleText(index); text && !key.empty())
        text->setText(localizable(key));
    // The handler looks the action up here when it fires, so it runs the one set last.
    m_toggleOn[static_cast<size_t>(index - 1)] = on;
    auto t = table->toggle(index);
    if (!t)
        return;
    t->onValueChanged.clear();
    auto token = std::weak_ptr<Views::BVVObject*>(this->token());
    // The toggle stores this handler, so a strong pointer to the toggle inside it would make a
    // cycle and neither would be freed.
    t->onValueChanged.add([token, index, weak = std::weak_ptr<Platform::BVToggle>(t)](bool) {
        auto alive = token.lock();
        auto toggle = weak.lock();
        if (!alive || !toggle)
            return;
        auto* self = static_cast<BVVPokerPlaceMy*>(*alive);
        auto* at = self->m_autoturner;
        auto op = self->m_toggleOn[static_cast<size_t>(index - 1)];
        if (!at || !op)
            return;
        // Switching off drops whatever automatic action is selected, which is why code that
        // switches a toggle off but must keep the action uses toggleOnly().
        if (toggle->isOn())
            (at->*op)();
        else
            at->autoDeselect();
    });
}

void BVVPokerPlaceMy::relabel(int32_t index, const std::string& key, void (BVMPokerAutoturner::*on)())
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto t = table ? table->toggle(index) : nullptr;
    if (!t)
        return;
    if (toggleLabel(index) != localizable(key)) {
        // The state has to be read before toggleOnly() clears it; the silent switch-off would not
        // tell the autoturner.
        if (t->isOn() && m_autoturner)
            m_autoturner->autoDeselect();
        toggleOnly(index, false);
    }
    toggleSet(index, key, on);
}

void BVVPokerPlaceMy::togglesHide()
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    if (table) {
        for (int32_t i = 1; i <= 5; ++i)
            if (auto t = table->toggle(i))
                t->setIsOn(false);
        if (table->m_toggles)
            table->m_toggles->setActive(false);
    }
    // Repeated outside the loop so that the automatic action is dropped even with no table or when
    // no toggle was on to report a change.
    if (m_autoturner)
        m_autoturner->autoDeselect();
    controlsShown();
}

void BVVPokerPlaceMy::togglesShowWithDelay(float delay)
{
    const std::string name = uniqueEvent("poker_toggles_show");
    eventSign(name, &BVVPokerPlaceMy::onTogglesShow);
    // Cancels a show still pending under this name, so repeated calls do not pile up.
    eventUnschedule(name);
    eventSchedule(name, 1, 0, Cards::delayMs(delay));
}

// A delayed show keeps the toggles' states; only the show after my own move clears them.
void BVVPokerPlaceMy::onTogglesShow(const Common::BVEventPtr&) { togglesShow(false); }

// Shows the row and fits toggles 2 to 4 to the betting: calling the big blind in the first round,
// no bet yet, my bet already level, or chips still to pay. Toggles 1 and 5 mean the same in all
// four. It does nothing while it is my turn.
void BVVPokerPlaceMy::togglesShow(bool toggleOff)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    // Only during the betting: a delayed show arriving after the hand ended would cover my
    // badge at the showdown.
    auto* hand = my ? my->poker() : nullptr;
    if (!my || !table || my->m_placeState != BVPokerPlaceStateGame || my->isTurn() || !hand ||
        hand->m_state != BVPokerStateShop)
        return;
    // The labels and actions of 1 and 5 never change, so they are set a single time.
    if (!m_togglesWired) {
        m_togglesWired = true;
        toggleSet(1, "poker.poker_tgl_fold", &BVMPokerAutoturner::autoFoldSelect);
        toggleSet(5, "poker.poker_tgl_raise", &BVMPokerAutoturner::autoRaiseAnySelect);
    }
    // All five are switched on first, because an earlier case may have hidden some; the cases
    // below hide what they do not use.
    for (int32_t i = 1; i <= 5; ++i)
        if (auto t = table->toggle(i)) {
            // Switched off with notification, so the handler also drops the automatic action
            // behind the toggle.
            if (toggleOff)
                t->setIsOn(false);
            if (t->node())
                t->node()->setActive(true);
        }
    auto poker = table->poker();
    auto convention = poker ? poker->convention() : nullptr;
    if (!poker || !convention)
        return;
    table->togglesSpacingSet(15.0f);
    if (table->m_toggles)
        table->m_toggles->setActive(true);
    controlsShown();
    // The big blind in the same hundredths as the bets. With an ante of 2 and a chip price of 100
    // it is 200: a seat with 100 in and a highest bet of 200 takes the first case below, while the
    // big blind's own seat, with 200 in, takes the level one.
    const int64_t bb = static_cast<int64_t>(convention->m_ante) * convention->m_chipPrice;
    const int64_t high = poker->betMax();
    const int64_t own = my->m_bet;
    auto show = [&](int32_t i, bool on) {
        if (auto t = table->toggle(i); t && t->node())
            t->node()->setActive(on);
    };
    float spacing = 15.0f;
    if (poker->m_round == 1 && own < bb && high <= bb) {
        // Call the big blind or fold; the toggles keep their states.
        toggleSet(2, "poker.poker_tgl_call_bb", &BVMPokerAutoturner::autoCallBBFoldSelect);
        toggleSet(3, "poker.poker_tgl_call", &BVMPokerAutoturner::autoCheckCallSelect);
        show(4, false);
        table->togglesSpacingSet(50.0f);
        return;
    }
    if (high == 0) {
        relabel(2, "poker.poker_tgl_check_fold", &BVMPokerAutoturner::autoCheckFoldSelect);
        relabel(3, "poker.poker_tgl_check", &BVMPokerAutoturner::autoCheckSelect);
        relabel(4, "poker.poker_tgl_check_call", &BVMPokerAutoturner::autoCheckCallSelect);
    } else if (own >= high) {
        // Nothing to pay, so check/fold and check/call would add nothing and are hidden; toggle 3
        // covers a later raise.
        relabel(3, "poker.poker_tgl_call", &BVMPokerAutoturner::autoCheckCallSelect);
        show(2, false);
        show(4, false);
        spacing = 180.0f;
    } else {
        // The label carries the amount still to pay: with a highest bet of 600 and 200 of mine in,
        // it shows 400 / 100 = 4 units. A further raise changes the text, and that cancels a
        // choice made for the smaller amount.
        const std::string callFold = localizable("poker.poker_tgl_call") + " " +
                                     Common::BVCommon::moneyFormattedPokerShort((high - own) / 100) + " / " +
                                     localizable("poker.poker_tgl_fold");
        auto t2 = table->toggle(2);
        if (t2 && toggleLabel(2) != callFold) {
            if (t2->isOn() && toggleLabel(2) == localizable("poker.poker_tgl_call_bb")) {
                // Somebody raised above the big blind I chose to call: my fold waits for my
                // offer (a fold out of turn is dropped while no offer is open).
                if (auto t1 = table->toggle(1))
                    t1->setIsOn(true);
            } else if (t2->isOn() && m_autoturner) {
                m_autoturner->autoDeselect();
            }
            // Silent on purpose: a notified switch-off would call autoDeselect() and drop the fold
            // just chosen through toggle 1.
            toggleOnly(2, false);
        }
        toggleSet(2, "", &BVMPokerAutoturner::autoCallFoldSelect);
        if (auto text = table->toggleText(2))
            text->setText(callFold);
        // Check/call is about to be hidden, and facing a bet it means the same as call, so the
        // choice moves to toggle 3. That label is written first, so the relabel() below finds it
        // unchanged and keeps the toggle on.
        auto t4 = table->toggle(4);
        if (t4 && t4->isOn() && toggleLabel(4) == localizable("poker.poker_tgl_check_call")) {
            if (auto text = table->toggleText(3))
                text->setText(localizable("poker.poker_tgl_call"));
            toggleOnly(3, true);
            toggleOnly(4, false);
            if (m_autoturner)
                m_autoturner->autoCheckCallSelect();
        }
        relabel(3, "poker.poker_tgl_call", &BVMPokerAutoturner::autoCheckCallSelect);
        show(4, false);
        spacing = 50.0f;
    }
    table->togglesSpacingSet(spacing);
}

// Runs after the base update, so while an offer stands the four Offer fields have the last word on
// which buttons are visible. With no offer the base's result is left as it is.
void BVVPokerPlaceMy::update()
{
    BVVGamePlaceMy::update();
    if (!m_offered)
        return;
    for (auto& [b, what] : {std::pair{m_buttonWhite, m_white}, std::pair{m_buttonRed, m_red},
                            std::pair{m_buttonGreen, m_green}, std::pair{m_buttonYellow, m_yellow}})
        if (b && b->node())
            b->node()->setActive(what != Offer::None);
}

// Withdraws everything offered on the seat's four buttons and the table's two, and hides the
// slider. The chosen amounts stay in their fields; only the Offer values make a press count.
void BVVPokerPlaceMy::disableAllButtons()
{
    m_white = m_red = m_green = m_yellow = m_b21 = m_b22 = Offer::None;
    m_offered = false;
    for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonGreen, m_buttonYellow})
        if (b && b->node())
            b->node()->setActive(false);
    if (auto* table = dynamic_cast<BVVPoker*>(this->m_game))
        for (auto& b : {table->m_button21, table->m_button22})
            if (b && b->node())
                b->node()->setActive(false);
    rollHide();
    // With both flags off, a slider event that still arrives is ignored by onRollChange() and
    // cannot bring a button back.
    m_isBet = m_isRaise = false;
}

void BVVPokerPlaceMy::rollHide()
{
    if (auto* table = dynamic_cast<BVVPoker*>(this->m_game))
        if (auto* roll = table->roll())
            roll->setActive(false);
    controlsShown();
}

// The range and step are set before the slider appears. If the convention or slider is absent
// nothing is shown, and the offer stands at the minimum its caller has already chosen.
void BVVPokerPlaceMy::rollShow(int64_t begin, int64_t end)
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto poker = table ? table->poker() : nullptr;
    auto convention = poker ? poker->convention() : nullptr;
    auto* roll = table ? table->roll() : nullptr;
    if (!convention || !roll)
        return;
    roll->adjust(begin, end, rollStep(convention->m_ante, convention->m_chipPrice));
    roll->setActive(true);
    controlsShown();
}

// The button is recognised by its pointer, which selects both the field press() reads and the
// title to write. m_offered makes update() keep the offered set visible, and fitButtons() comes
// last because it counts the buttons active by then.
void BVVPokerPlaceMy::offer(const std::shared_ptr<Platform::BVButton>& b, const std::string& text, Offer what)
{
    if (b == m_buttonWhite)
        m_white = what;
    else if (b == m_buttonRed)
        m_red = what;
    else if (b == m_buttonGreen)
        m_green = what;
    else if (b == m_buttonYellow)
        m_yellow = what;
    m_offered = true;
    if (b == m_buttonWhite)
        buttonTitleWhite(text);
    else if (b == m_buttonRed)
        buttonTitleRed(text);
    else if (b == m_buttonGreen)
        buttonTitleGreen(text);
    else if (b == m_buttonYellow)
        buttonTitleYellow(text);
    if (m_buttonEmpty && m_buttonEmpty->node())
        m_buttonEmpty->node()->setActive(false);
    if (b && b->node())
        b->node()->setActive(true);
    fitButtons();
}

void BVVPokerPlaceMy::fitButtons()
{
    // The offered buttons share my badge's row: each as wide as the row allows, long labels on
    // two lines (a square button's "RAISE (110)" did not fit); a single word shrinks a little
    // instead, as wrapping broke it inside ("CHEC" over "K").
    std::vector<std::shared_ptr<Platform::BVButton>> shown;
    for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
        if (b && b->node() && b->node()->activeSelf())
            shown.push_back(b);
    if (shown.empty())
        return;
    const float row = BVVGameTemplates::mySeatSize().x - 2.0f * Style::padding;
    const float n = static_cast<float>(shown.size());
    // An equal share of the row, capped at twice the button height. In a row of 310 with a gap of
    // 5, three buttons get at most (310 - 10) / 3 = 100 each.
    const float width = std::min(2.0f * Style::buttonHeight, (row - (n - 1.0f) * Style::gap) / n);
    for (auto& b : shown) {
        b->node()->transform().setSizeDelta({width, Style::buttonHeight});
        if (auto label = b->node()->componentInChildren<Platform::BVLabel>(true)) {
            const bool oneWord = label->text().find(' ') == std::string::npos;
            label->setMinFontSize(Style::textSmall);
            label->setOverflow(oneWord ? Platform::BVLabel::Overflow::Shrink : Platform::BVLabel::Overflow::Wrap);
        }
    }
}

// Without a real range the slider would have nothing to choose, so the single bet is the maximum:
// a minimum of 500 against a maximum of 300 offers BET (3). Otherwise the choice starts at the
// minimum.
void BVVPokerPlaceMy::enableBetButtonWithMinBetWithMaxBet(int64_t minBet, int64_t maxBet)
{
    if (minBet >= maxBet) {
        enableBetButtonWithBet(maxBet);
        return;
    }
    m_minBet = m_curBet = m_amount = minBet;
    m_maxBet = maxBet;
    // Set before the slider is shown, so that its changes are accepted from the start.
    m_isBet = true;
    rollShow(minBet, maxBet);
    offer(m_buttonGreen, "BET (" + shortUnits(m_curBet) + ")", Offer::Bet);
}

void BVVPokerPlaceMy::enableBetButtonWithBet(int64_t bet)
{
    m_minBet = m_maxBet = m_curBet = m_amount = bet;
    m_isBet = false;
    rollHide();
    offer(m_buttonGreen, "BET (" + shortUnits(bet) + ")", Offer::Bet);
}

// The amount is only for the label; press() calls turnCall() without one.
void BVVPokerPlaceMy::enableCallButtonWithCall(int64_t call)
{
    m_call = call;
    offer(m_buttonWhite, "CALL (" + shortUnits(call) + ")", Offer::Call);
}

// Works as the bet range does, on the raise fields: a minimum at or above the maximum becomes one
// fixed raise of the maximum.
void BVVPokerPlaceMy::enableRaiseButtonWithMinRaiseWithMaxRaise(int64_t minRaise, int64_t maxRaise)
{
    logMsg("enableRaiseButtonWithMinRaiseWithMaxRaise + minRaise=" + std::to_string(minRaise) +
           " maxRaise=" + std::to_string(maxRaise));
    if (minRaise >= maxRaise) {
        enableRaiseButtonWithRaise(maxRaise);
        return;
    }
    m_minRaise = m_curRaise = m_amount = minRaise;
    m_maxRaise = maxRaise;
    m_isRaise = true;
    rollShow(minRaise, maxRaise);
    offer(m_buttonGreen, "RAISE (" + shortUnits(m_curRaise) + ")", Offer::Raise);
}

void BVVPokerPlaceMy::enableRaiseButtonWithRaise(int64_t raise)
{
    m_minRaise = m_maxRaise = m_curRaise = m_amount = raise;
    m_isRaise = false;
    rollHide();
    offer(m_buttonGreen, "RAISE (" + shortUnits(raise) + ")", Offer::Raise);
}

void BVVPokerPlaceMy::enableOutWaitButton() { offerTable(22, localizable("poker.poker_out_wait"), Offer::OutWait); }

// `what` comes by value, so it survives disableAllButtons() resetting the field it was read from.
// Only Bet and Raise use `amount`.
void BVVPokerPlaceMy::press(Offer what)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(pokerSeat());
    if (!my || what == Offer::None)
        return;
    const int64_t amount = what == Offer::Bet ? m_curBet : m_curRaise;
    disableAllButtons();
    switch (what) {
    case Offer::Fold: my->turnFold(); break;
    case Offer::Check: my->turnCheck(); break;
    case Offer::Call: my->turnCall(); break;
    case Offer::Bet: my->turnBet(amount); break;
    case Offer::Raise: my->turnRaise(amount); break;
    case Offer::AllIn: my->turnAllIn(); break;
    case Offer::OutWait: my->turnOutWait(); break;
    default: break;
    }
}

void BVVPokerPlaceMy::CheckForKeyPress()
{
#ifdef BV_DEV_TOOLS
    auto n = this->node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return;
    using Platform::BVKey;
    const auto& in = scene->input();
    constexpr int32_t letter = 'p';
    const bool control = in.getKey(BVKey::LeftControl) || in.getKey(BVKey::RightControl);
    const bool shift = in.getKey(BVKey::LeftShift) || in.getKey(BVKey::RightShift);
    // The modifiers have to be held when the letter goes down; the latch then carries the chord
    // until the letter is released, so holding the keys toggles once and not every frame.
    if (control && shift && in.getKeyDown(letter))
        m_keyDown = true;
    // Only the letter's release counts once the chord went down: a modifier let go first still toggles.
    if (m_keyDown && in.getKeyUp(letter)) {
        m_keyDown = false;
        // Switching on shows a placeholder until onProbChange() brings an answer; switching off
        // blanks all three labels.
        m_isProb = !m_isProb;
        if (!m_isProb)
            probClear();
        else if (m_prob)
            m_prob->setText("wait %");
    }
#endif
}

Platform::BVColor BVVPokerPlaceMy::probColor(double prob, int32_t players)
{
    // Scaled so that an equal share is 50 for any number of players. Among 4, a chance of 25 gives
    // 25 * 4 / 2 = 50 and stays white, 30 gives 60 and is green, 20 gives 40 and is red. The band
    // from 49.5 to 50.5 counts as equal.
    const float v = static_cast<float>(prob) * static_cast<float>(players) * 0.5f;
    if (v > 50.5f)
        return {0.0f, 1.0f, 0.0f, 1.0f};
    if (v < 49.5f)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void BVVPokerPlaceMy::onProbChange(const Common::BVEventPtr& e)
{
    auto answer = e ? e->dataAs<BVPokerProbAnswer>() : nullptr;
    if (!answer)
        return;
    if (m_prob) {
        // Either number may be missing from the answer. The player count is also held to 1 to 1000
        // before it is narrowed to 32 bits.
        const auto prob = answer->number("prob");
        const auto players = answer->number("players");
        m_prob->setText(answer->text("prob") + "%");
        // Without a player count there is no equal share to compare with: white.
        m_prob->setColor(prob && players && *players >= 1 && *players <= 1000
                             ? probColor(*prob, static_cast<int32_t>(*players))
                             : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (m_probTime)
        m_probTime->setText(answer->json().contains("time") ? answer->text("time") + " sec" : "");
    if (m_probPlayers)
        m_probPlayers->setText(answer->json().contains("players") ? answer->text("players") + " players" : "");
}

// Blanks the texts only; the colour stays until the next answer sets it. Labels the seat does not
// have are skipped.
void BVVPokerPlaceMy::probClear()
{
    for (auto* l : {&m_prob, &m_probTime, &m_probPlayers})
        if (*l)
            (*l)->setText("");
}

} // namespace BV::Game::Poker::Place
