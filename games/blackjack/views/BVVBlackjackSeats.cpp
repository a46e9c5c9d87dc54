/*
 * Draws what lies at the boxes of the blackjack table: the betting button, the value labels of the
 * main and split hands, the chip piles and the dealer's label. The views look their box up in the
 * shared model by id whenever they need it, and bus events tell them when to read again. A click
 * sends a request on the bus and changes no stake itself; the pile is redrawn when the bet event
 * comes back. At the end of a round the win events light the box in question and send its chips to
 * the player or the dealer. Delayed steps are scheduled under per-view event names, so that a new
 * betting phase or onRetire can cancel them.
 */
#include "games/blackjack/views/BVVBlackjackSeats.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/casino/BVCasinoAudio.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTween.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Blackjack {

using State = BVMBlackjack::BVBlackjackState;

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

// An event without a seat value gives 0, which is below the lowest id that seatIn accepts.
int32_t seatOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    return v ? static_cast<int32_t>(v->m_value) : 0;
}

// The result is owned by the model and may be null: no model, an id outside 1..kSeats, or a place
// of another type. Callers fetch it anew on each use instead of storing it. A non-null result also
// proves that the model exists, which later code relies on.
BVMBlackjackPlace* seatIn(const std::shared_ptr<BVMBlackjack>& model, int32_t id)
{
    if (!model || id < 1 || id > BVMBlackjack::kSeats)
        return nullptr;
    return dynamic_cast<BVMBlackjackPlace*>(model->placeById(id).get());
}

bool inState(const std::shared_ptr<BVMBlackjack>& model, State s)
{
    // False without a model, so handlers that test a state need no null check of their own.
    return model && model->m_state == s;
}

// A value text up to its first "/": the hand's hard total once it has been played.
std::string firstTotal(const std::string& weights)
{
    // "7/17" gives "7". Without a slash find returns npos and substr takes the whole text, so "18"
    // stays "18".
    return weights.substr(0, weights.find('/'));
}

int64_t ms(float seconds)
{
    // Rounds instead of cutting, so a float just under 1900 still becomes 1900 ms.
    return static_cast<int64_t>(std::lround(seconds * 1000.0f));
}

} // namespace

// ---- Betting area

int32_t BVVBlackjackPlaceButton::chipToTakeBack(const std::vector<int32_t>& coins, int32_t stake)
{
    if (coins.empty())
        return 0;
    // Splits the stake greedily from the largest chip down and returns the chip at which nothing
    // is left, which is the smallest one in the pile. With chips 1, 5 and 25 a stake of 30 leaves
    // 5 after the 25 and 0 after the 5, so 5 comes back; a stake of 31 gives 1.
    int32_t rest = stake;
    for (size_t i = coins.size(); i-- > 0;) {
        // Skipping values of zero or less also keeps the remainder below from dividing by zero.
        if (coins[i] <= 0 || rest < coins[i])
            continue;
        rest %= coins[i];
        if (rest == 0)
            return coins[i];
    }
    // Reached when the chips cannot make up the stake exactly: 7 with chips 5 and 25 leaves 2, and
    // the smallest chip is returned.
    return coins.front();
}

BVMBlackjackPlace* BVVBlackjackPlaceButton::seat() const
{
    return seatIn(m_model, m_id);
}

void BVVBlackjackPlaceButton::interactable(bool on)
{
    if (m_btn)
        m_btn->setInteractable(on);
}

void BVVBlackjackPlaceButton::alpha(float a)
{
    if (m_image)
        m_image->setAlpha(a);
}

void BVVBlackjackPlaceButton::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    if (auto n = node()) {
        if (!m_btn)
            m_btn = n->component<Platform::BVButton>();
        if (!m_image)
            m_image = n->component<Platform::BVImageGraphic>();
    }
    // Starts locked; only the Bet branch below may open the button.
    interactable(false);
    auto* s = seat();
    if (inState(m_model, State::BVBlackjackStateGame)) {
        if (m_btn)
            m_btn->setEnabled(false);
        alpha(s && s->m_isTurnGame ? 1.0f : 0.5f);
    } else {
        alpha(m_btn ? 1.0f : 0.5f);
        // Open for a free box, which a click joins, or for a box that may take another bet now.
        if (inState(m_model, State::BVBlackjackStateBet))
            interactable(s && (!s->m_user || s->isActionBetAdd()));
    }
    eventSign(BVEB::eChangeState, &BVVBlackjackPlaceButton::onChangeState);
    eventSign(BVEB::ePlaceLeave, &BVVBlackjackPlaceButton::onPlaceLeave);
    eventSign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onTurnOfferMy);
    eventSign(BVEB::eErrorTurn, &BVVBlackjackPlaceButton::onErrorTurn);
    eventSign(BVEB::eTurnOfferBet, &BVVBlackjackPlaceButton::onTurnOfferBet);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackPlaceButton::onTurnOfferGame);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackPlaceButton::onShowWinForPlace);
    eventSign(BVEB::eShowWinEnd, &BVVBlackjackPlaceButton::onShowWinEnd);
}

void BVVBlackjackPlaceButton::onRetire()
{
    // Besides the events signed in onCreate, this drops the one-time handler that placeJoin may
    // have left waiting for an offer.
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackPlaceButton::onChangeState(const Common::BVEventPtr&)
{
    if (inState(m_model, State::BVBlackjackStateGame)) {
        interactable(false);
        if (m_btn)
            m_btn->setEnabled(false);
    } else if (inState(m_model, State::BVBlackjackStateBet)) {
        alpha(m_btn ? 1.0f : 0.5f);
        if (m_btn)
            m_btn->setEnabled(true);
        auto* s = seat();
        // On entering Bet only free boxes open. An occupied one stays locked until onTurnOfferMy
        // or onErrorTurn finds that a bet may be added.
        interactable(s && !s->m_user);
    }
}

void BVVBlackjackPlaceButton::onPlaceLeave(const Common::BVEventPtr& e)
{
    auto* s = seat();
    // The box opens only if the model has already cleared its user when the event arrives.
    if (inState(m_model, State::BVBlackjackStateBet) && seatOf(e) == m_id && s && !s->m_user)
        interactable(true);
}

void BVVBlackjackPlaceButton::onTurnOfferMy(const Common::BVEventPtr& e)
{
    auto offered = e ? e->dataAs<BVMBlackjackPlace>() : nullptr;
    // This event carries the place object instead of a number, so the box is recognised by
    // comparing pointers.
    if (offered && offered.get() == seat() && inState(m_model, State::BVBlackjackStateBet) && offered->isActionBetAdd())
        interactable(true);
}

// One-time follow-up to placeJoin: the first offer for this box after joining places the selected
// chip without a second click. Offers for other boxes leave the handler waiting.
void BVVBlackjackPlaceButton::onFirstTurnOfferMy(const Common::BVEventPtr& e)
{
    auto offered = e ? e->dataAs<BVMBlackjackPlace>() : nullptr;
    if (!offered || offered.get() != seat())
        return;
    // Removed before betting, so that later offers do not bet by themselves.
    eventUnsign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onFirstTurnOfferMy);
    if (inState(m_model, State::BVBlackjackStateBet) && offered->isActionBetAdd())
        betAdd();
}

void BVVBlackjackPlaceButton::onErrorTurn(const Common::BVEventPtr&)
{
    auto* s = seat();
    // betAdd and betDel lock the button when they send; after a refused turn this unlocks it so
    // that the user can try again.
    if (inState(m_model, State::BVBlackjackStateBet) && s && s->isActionBetAdd())
        interactable(true);
}

void BVVBlackjackPlaceButton::onTurnOfferBet(const Common::BVEventPtr& e)
{
    auto* s = seat();
    // An offer to a box that is not the user's own locks that box; offers to other boxes change
    // nothing here.
    if (seatOf(e) == m_id && (!s || !s->isMyPlace()))
        interactable(false);
}

void BVVBlackjackPlaceButton::onTurnOfferGame(const Common::BVEventPtr& e)
{
    alpha(seatOf(e) == m_id ? 1.0f : 0.4f);
}

void BVVBlackjackPlaceButton::onShowWinForPlace(const Common::BVEventPtr& e)
{
    // Lights the box whose result is being shown and dims the rest. onShowWinEnd then dims the
    // last one too.
    if (inState(m_model, State::BVBlackjackStateFinish))
        alpha(seatOf(e) == m_id ? 1.0f : 0.3f);
}

void BVVBlackjackPlaceButton::onShowWinEnd(const Common::BVEventPtr&)
{
    if (inState(m_model, State::BVBlackjackStateFinish))
        alpha(0.3f);
}

void BVVBlackjackPlaceButton::click()
{
    auto* s = seat();
    if (!s)
        return;
    // The order decides what the click means. Removal comes first, but only if the box can give a
    // chip back; otherwise the click goes on to add a chip, and it joins only a box that has no
    // user.
    if (m_model->m_isDelPosition && s->isActionBetDel())
        betDel();
    else if (s->isActionBetAdd())
        betAdd();
    else if (!s->m_user)
        placeJoin();
}

void BVVBlackjackPlaceButton::betAdd()
{
    auto* s = seat();
    if (!s || m_model->m_coins.empty())
        return;
    // The largest chip is also the highest stake for a box, so the model's chip list must be in
    // ascending order.
    const int32_t a = s->m_allBet, max = m_model->m_coins.back();
    int32_t amount = m_model->coinsCurrent();
    if (amount <= 0)
        return;
    // Cuts the chip to what still fits. With a limit of 100, a stake of 90 and a chip of 25 the
    // notice is shown and 10 is sent; at a stake of 100 only the notice is shown.
    if (a + amount > max) {
        m_model->stakeLimitShow();
        if (a >= max)
            return;
        amount = max - a;
    }
    // Locked before sending, so a second click cannot send another turn while this one is
    // unanswered.
    interactable(false);
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", m_id);
    turn->attrAddInt("coins", amount);
    turn->attrAddStr("action", "bet_add");
    eventSend(BVEB::eTurnSend, turn);
}

void BVVBlackjackPlaceButton::betDel()
{
    auto* s = seat();
    if (!s || s->m_allBet <= 0)
        return;
    interactable(false);
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", m_id);
    // The amount is one chip, not the whole stake, so clearing a mixed pile takes several clicks.
    // The check above keeps an empty box from sending a removal.
    turn->attrAddInt("coins", chipToTakeBack(m_model->m_coins, s->m_allBet));
    turn->attrAddStr("action", "bet_del");
    eventSend(BVEB::eTurnSend, turn);
}

void BVVBlackjackPlaceButton::placeJoin()
{
    // Signed on before the request goes out, so the offer that follows the join cannot be missed.
    eventSign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onFirstTurnOfferMy);
    interactable(false);
    auto place = Common::BVData::bvData("place");
    place->attrAddInt("id", m_id);
    eventSend(BVEB::ePlaceJoinSend, place);
}

// ---- Value label of the main hand

BVMBlackjackPlace* BVVBlackjackPlaceInfo::seat() const
{
    return seatIn(m_model, m_id);
}

bool BVVBlackjackPlaceInfo::onMyHand(const BVMBlackjackPlace& s) const
{
    // m_split tells which of the box's two hands is being played. The main and split labels see
    // the same events, and this test picks the one that answers.
    return s.m_split == m_splitHand;
}

const std::string& BVVBlackjackPlaceInfo::weights(const BVMBlackjackPlace& s) const
{
    return m_splitHand ? s.m_weightsSplit : s.m_weights;
}

void BVVBlackjackPlaceInfo::visible(bool on)
{
    // Only the children are switched; the node itself stays active.
    if (auto n = node())
        for (int32_t i = 0; i < n->childCount(); ++i)
            n->child(i)->setActive(on);
}

void BVVBlackjackPlaceInfo::shadow(bool b)
{
    m_shaded = b;
    // The label's back is a plain plate: dark text on it, the shaded plate grey enough for it.
    if (m_image)
        m_image->setColor(b ? Platform::BVColor{0.6f, 0.6f, 0.6f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
    if (m_txt)
        m_txt->setColor({0.0f, 0.0f, 0.0f, 1.0f});
}

void BVVBlackjackPlaceInfo::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    if (m_tip)
        m_tip->setText("");
    // Hidden first, because setState() leaves the label untouched in some states, such as when
    // there is no model.
    visible(false);
    setState();
    eventSign(BVEB::eChangeState, &BVVBlackjackPlaceInfo::onState);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackPlaceInfo::onState);
    eventSign(BVEB::eHit, &BVVBlackjackPlaceInfo::onHit);
    eventSign(BVEB::eStand, &BVVBlackjackPlaceInfo::onStand);
    eventSign(BVEB::eDoubleDown, &BVVBlackjackPlaceInfo::onDoubleDown);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackPlaceInfo::onShowWinForPlace);
    eventSign(BVEB::eShowWinEnd, &BVVBlackjackPlaceInfo::onShowWinEnd);
    if (m_splitHand)
        eventSign(BVEB::eShowWinForPlaceSplit, &BVVBlackjackPlaceInfo::onShowWinForPlaceSplit);
    eventSign(uniqueEvent("tipEnd"), &BVVBlackjackPlaceInfo::onTipEnd);
}

void BVVBlackjackPlaceInfo::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackPlaceInfo::setState()
{
    if (!m_model)
        return;
    // Only the split label is hidden here; the main label keeps what it last showed.
    if (m_model->m_state == State::BVBlackjackStateNone) {
        if (m_splitHand)
            visible(false);
        return;
    }
    auto* s = seat();
    // The label is optional, so each text goes through this null check. The two lambdas after it
    // use s unchecked and may be called only once s is known to be non-null.
    auto setText = [this](const std::string& t) {
        if (m_txt)
            m_txt->setText(t);
    };
    // The split hand shows its whole text where the main hand shows its current total; once
    // played, its first total (the whole text after the main hand's blackjack).
    auto current = [this, s] { return m_splitHand ? s->m_weightsSplit : s->weight(); };
    auto played = [this, s] {
        if (m_splitHand)
            return s->m_weightBlackjack == 1 ? s->m_weightsSplit : firstTotal(s->m_weightsSplit);
        return s->m_weightBlackjack == 1 ? std::string("BLACKJACK") : firstTotal(s->m_weights);
    };
    switch (m_model->m_state) {
    case State::BVBlackjackStateFinish:
        if (!s || weights(*s).empty())
            return visible(false);
        visible(true);
        shadow(true);
        setText(m_splitHand ? firstTotal(s->m_weightsSplit) : played());
        break;
    case State::BVBlackjackStateGame: {
        if (!s || weights(*s).empty())
            return visible(false);
        visible(true);
        // The hand being played is the only one shown unshaded.
        if (s->m_isTurnGame && onMyHand(*s)) {
            shadow(false);
            setText(current());
            break;
        }
        shadow(true);
        const int32_t turn = m_model->placeTurnGameId();
        // Boxes play in rising id order here. With the turn at box 3, box 5 is still to come and
        // shows its current total, while box 2 shows its played one. Box 3's other hand, the one
        // not in play, also counts as played.
        setText(turn <= 0 || turn < m_id ? current() : played());
        break;
    }
    case State::BVBlackjackStateBet:
        if (m_tip && !m_splitHand)
            m_tip->setText("");
        setText("");
        // The plate is made transparent for betting; shadow() brings it back, since it sets a
        // colour with full alpha.
        if (m_image)
            m_image->setAlpha(0.0f);
        visible(false);
        break;
    default:
        break;
    }
}

void BVVBlackjackPlaceInfo::onState(const Common::BVEventPtr&)
{
    setState();
}

void BVVBlackjackPlaceInfo::tip(const std::string& key, float duration, float delay)
{
    if (!m_tip)
        return;
    // The text appears at once; the delay does not postpone it but lengthens its stay. A duration
    // of 1.8 and a delay of 0.7 remove it after 2500 ms.
    m_tip->setText(localizable(key));
    // Cancels the end of an earlier tip, which would otherwise wipe the new text too soon.
    eventUnschedule(uniqueEvent("tipEnd"));
    eventSchedule(uniqueEvent("tipEnd"), 1, 0, ms(duration + delay));
}

void BVVBlackjackPlaceInfo::onTipEnd(const Common::BVEventPtr&)
{
    if (m_tip)
        m_tip->setText("");
}

void BVVBlackjackPlaceInfo::onHit(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) != m_id || !s || !onMyHand(*s))
        return;
    if (m_txt)
        m_txt->setText(m_splitHand ? s->m_weightsSplit : s->weight());
    // 21 itself is no bust. The text is read from the model, so the model must hold the new card
    // before this event is sent.
    if (Common::BVCommon::stringToInt(weights(*s)) > 21)
        tip("blackjack.game.bust", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onStand(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_id && s && onMyHand(*s))
        tip("blackjack.game.stand", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onDoubleDown(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_id && s && onMyHand(*s))
        tip("blackjack.game.double", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onShowWinForPlace(const Common::BVEventPtr& e)
{
    if (!inState(m_model, State::BVBlackjackStateFinish))
        return;
    const bool mine = seatOf(e) == m_id;
    // The main box's presentation leaves the split label shaded.
    shadow(!mine || m_splitHand);
    auto* s = seat();
    if (!mine || !s || m_splitHand)
        return;
    // m_winBet is the amount paid back, stake included. For a stake of 10, 20 shows a win, 10 a
    // push and 0 no tip. The test for at least 1 keeps an empty box, where 0 equals 0, from
    // showing a push.
    if (s->m_winBet > s->m_bet)
        tip("blackjack.game.win", 1.8f, 0.7f);
    else if (s->m_winBet == s->m_bet && s->m_winBet >= 1)
        tip("blackjack.game.push", 1.8f, 0.7f);
}

void BVVBlackjackPlaceInfo::onShowWinEnd(const Common::BVEventPtr&)
{
    shadow(true);
}

void BVVBlackjackPlaceInfo::onShowWinForPlaceSplit(const Common::BVEventPtr& e)
{
    if (!inState(m_model, State::BVBlackjackStateFinish))
        return;
    const bool mine = seatOf(e) == m_id;
    // During the split presentation the split label of the box is lit and those of other boxes are
    // shaded.
    shadow(!mine);
    auto* s = seat();
    if (mine && s && s->m_winBetSplit > 0)
        tip("blackjack.game.win", 1.8f, 0.7f);
}

// ---- Chip piles

std::vector<size_t> BVVBlackjackChipStack::chipsFor(const std::vector<int32_t>& coins, int32_t value)
{
    std::vector<size_t> out;
    // A first chip of zero would never reduce the rest, and the loop below would not end.
    if (coins.empty() || coins.front() <= 0)
        return out;
    size_t n = coins.size() - 1;
    int32_t v = value;
    // Takes the largest chip that fits and repeats, so the indexes come out from the bottom of the
    // pile to the top. With chips 1, 5 and 25 a value of 31 gives indexes 2, 1, 0.
    while (v > 0) {
        while (n >= 1 && v < coins[n])
            --n;
        out.push_back(n);
        // A rest below the smallest chip still gets one chip and ends the pile: 7 with chips 5 and
        // 25 is drawn as two chips of 5.
        v = n == 0 && v < coins[0] ? 0 : v - coins[n];
    }
    return out;
}

BVMBlackjackPlace* BVVBlackjackChipStack::seat() const
{
    return seatIn(m_model, m_placeId);
}

std::string BVVBlackjackChipStack::chipText() const
{
    auto* s = seat();
    // When the convention hides bets, other players' piles are drawn without an amount. The user's
    // own pile keeps its text.
    if (!s || (m_hideBet && !s->isMyPlace()))
        return {};
    return Common::BVCommon::moneyFormattedPokerShort(m_model->unitsToCents(m_value) / 100);
}

int32_t BVVBlackjackChipStack::amount() const
{
    auto* s = seat();
    if (!s)
        return 0;
    // Reads the stake from the model by the pile's kind. It can differ from m_value, which is the
    // amount drawn and may be a payout.
    switch (m_kind) {
    case Kind::Bet: return s->m_bet;
    case Kind::BetSplit: return s->m_betSplit;
    case Kind::Insurance: return s->m_insurance;
    case Kind::InsuranceSplit: return s->m_insuranceSplit;
    }
    return 0;
}

int32_t BVVBlackjackChipStack::paidBack() const
{
    auto* s = seat();
    if (!s)
        return 0;
    switch (m_kind) {
    case Kind::Bet: return s->m_winBet;
    case Kind::BetSplit: return s->m_winBetSplit;
    case Kind::Insurance: return s->m_winInsurance;
    case Kind::InsuranceSplit: return s->m_winInsuranceSplit;
    }
    return 0;
}

bool BVVBlackjackChipStack::lost() const
{
    auto* s = seat();
    if (!s)
        return false;
    // Asked only when nothing was paid back, to tell a lost stake from a box that had none.
    switch (m_kind) {
    case Kind::Bet: return s->m_allBet > 0;
    case Kind::BetSplit: return s->m_betSplit > 0;
    // Chips still lying on the insurance spot count as lost even when the model no longer holds
    // the amount.
    case Kind::Insurance: return s->m_insurance >= 1 || m_value > 0;
    case Kind::InsuranceSplit: return s->m_insuranceSplit > 0;
    }
    return false;
}

Platform::BVVector2 BVVBlackjackChipStack::toMeOffset() const
{
    switch (m_kind) {
    case Kind::Bet: return {180.0f, -20.0f};
    case Kind::BetSplit: return {120.0f, -30.0f};
    case Kind::Insurance: return {100.0f, -250.0f};
    case Kind::InsuranceSplit: return {80.0f, -300.0f};
    }
    return {};
}

void BVVBlackjackChipStack::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    auto options = m_model ? std::dynamic_pointer_cast<Convention::BVMBlackjackConvention>(m_model->m_convention)
                           : nullptr;
    m_hideBet = options && options->m_hideBet > 0;
    m_chips.clear();
    // The home position is recorded before any flight; flight targets are worked out from it and
    // onFlyEnd returns the pile to it.
    if (auto n = node())
        m_initialPosition = n->transform().anchoredPosition();
    // Draws a stake that is already on the table when the view is created.
    setValue(-1);
    eventSign(BVEB::eChangeState, &BVVBlackjackChipStack::onChangeState);
    // The kinds sign on to different events. Split piles are settled by eShowWinForPlaceSplit and
    // the others by eShowWinForPlace, so the two hands pay out separately.
    switch (m_kind) {
    case Kind::Bet:
        eventSign(BVEB::eBetAdd, &BVVBlackjackChipStack::onBetChange);
        eventSign(BVEB::eBetDel, &BVVBlackjackChipStack::onBetChange);
        eventSign(BVEB::eBetClear, &BVVBlackjackChipStack::onBetClear);
        eventSign(BVEB::eHit, &BVVBlackjackChipStack::onHit);
        eventSign(BVEB::eDoubleDown, &BVVBlackjackChipStack::onDoubleDown);
        eventSign(BVEB::eShowWinForPlace, &BVVBlackjackChipStack::onShowWin);
        break;
    case Kind::BetSplit:
        eventSign(BVEB::eSplit, &BVVBlackjackChipStack::onSplit);
        eventSign(BVEB::eDoubleDown, &BVVBlackjackChipStack::onDoubleDown);
        eventSign(BVEB::eShowWinForPlaceSplit, &BVVBlackjackChipStack::onShowWin);
        break;
    case Kind::Insurance:
        eventSign(BVEB::eInsurance, &BVVBlackjackChipStack::onInsurance);
        eventSign(BVEB::eShowWinForPlace, &BVVBlackjackChipStack::onShowWin);
        break;
    case Kind::InsuranceSplit:
        eventSign(BVEB::eInsurance, &BVVBlackjackChipStack::onInsurance);
        eventSign(BVEB::eShowWinForPlaceSplit, &BVVBlackjackChipStack::onShowWin);
        break;
    }
    eventSign(uniqueEvent("flyDealer"), &BVVBlackjackChipStack::onFlyDealerLater);
    eventSign(uniqueEvent("flyMe"), &BVVBlackjackChipStack::onFlyMeLater);
}

void BVVBlackjackChipStack::onRetire()
{
    // A pending flight goes with the pile.
    eventUnscheduleAll();
    eventUnsignAll();
    // Dropped so that a flight still under way does not call back into a retired pile.
    onMoveEnd = nullptr;
    clear();
    BVVObject::onRetire();
}

void BVVBlackjackChipStack::clear()
{
    for (auto& c : m_chips)
        if (c)
            c->destroy();
    m_chips = {};
    m_value = 0;
}

void BVVBlackjackChipStack::setValue(int32_t value)
{
    // Cleared before the checks, so a pile whose box cannot be found ends up empty instead of
    // keeping old chips.
    clear();
    auto* s = seat();
    auto n = node();
    if (!s || !n || !m_model)
        return;
    // A negative value means the current stake from the model; zero or more is drawn as given, as
    // onShowWin does with a payout.
    m_value = value < 0 ? amount() : value;
    const auto chips = chipsFor(m_model->m_coins, m_value);
    const std::string text = chipText();
    const bool mine = s->isMyPlace();
    // A tall pile closes up so that it stays on its spot.
    float step = kChipStep;
    // The check for more than one chip also avoids dividing by zero. A free height of 40 shared by
    // 11 chips gives a step of 4, unless kChipStep is smaller. If there is no free height the step
    // is 0 and the chips lie on one another.
    if (chips.size() > 1) {
        const float room = n->localRect().height - kChipSize;
        step = std::clamp(room / static_cast<float>(chips.size() - 1), 0.0f, kChipStep);
    }
    for (size_t k = 0; k < chips.size(); ++k) {
        auto chip = Kit::part(n, "Chip" + std::to_string(k));
        // Colours repeat after eight: box 1 uses entry 5, and an index of 8 wraps to 0.
        Kit::place(chip, {0.5f, 0.0f}, {kChipSize, kChipSize}, {0.0f, step * static_cast<float>(k)});
        // My chips by their value's colour; another's box by its seat's.
        const size_t tone = mine ? chips[k] : static_cast<size_t>(m_placeId + 4);
        static const Platform::BVColor tones[] = {{0.85f, 0.85f, 0.85f, 1.0f}, {0.80f, 0.15f, 0.15f, 1.0f},
                                                  {0.15f, 0.35f, 0.80f, 1.0f}, {0.15f, 0.60f, 0.25f, 1.0f},
                                                  {0.10f, 0.10f, 0.10f, 1.0f}, {0.55f, 0.30f, 0.65f, 1.0f},
                                                  {0.85f, 0.55f, 0.10f, 1.0f}, {0.20f, 0.60f, 0.65f, 1.0f}};
        Kit::backdrop(chip, tones[tone % 8]);
        // Only the top chip carries a label, and it states the value of the whole pile.
        if (k + 1 == chips.size()) {
            auto label = Kit::part(chip, "Text");
            Kit::fill(label);
            auto l = Kit::label(label, Style::textMin);
            l->setText(text);
            // Dark text on the light chips.
            const auto& c = tones[tone % 8];
            // Turns an sRGB channel into linear light, which the luminance weights on the next
            // line need.
            auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
            // Relative luminance from 0 to 1. The 0.85 grey gives about 0.69, a contrast of
            // roughly 15 with black against 1.4 with white, so the text is black. The 0.10 grey
            // gives about 0.01 and gets white text.
            const float lum = 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
            // Whichever of black and white stands out more.
            const bool light = (lum + 0.05f) / 0.05f > 1.05f / (lum + 0.05f);
            l->setColor(light ? Platform::BVColor{0.0f, 0.0f, 0.0f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
        }
        // Kept so that clear() can destroy the nodes later.
        m_chips.push_back(chip);
    }
}

void BVVBlackjackChipStack::flyTo(Platform::BVVector2 at, float delay)
{
    auto n = node();
    if (!n)
        return;
    bringToFront();
    m_flying = true;
    auto token = this->token();
    // The callback holds a plain this, so it tests the weak token first; the move may end after
    // the view is gone.
    onMoveEnd = [token, this](Platform::BVComponent*) {
        if (!token.expired())
            onFlyEnd();
    };
    moveTo(at.x, at.y, kFlySeconds, delay, 3);
}

void BVVBlackjackChipStack::flyToDealer()
{
    auto n = node();
    auto dealer = m_dealer.lock();
    // An empty pile does not fly, which also makes a second flight order harmless once the chips
    // are gone.
    if (!n || m_chips.empty())
        return;
    if (auto a = Casino::BlackjackAudioManager::instance())
        a->flyDealer(m_kind == Kind::Insurance ? 0.2f : 0.1f);
    // The tray's middle, as a place in the pile's own parent.
    Platform::BVVector2 at = m_initialPosition;
    // World distance is divided by the parent's scale to get a local one: 300 at a scale of 2 is a
    // move of 150. If the dealer's node is gone or the scale is not positive, the target stays at
    // home and the chips vanish there when the move ends.
    if (dealer && n->parent()) {
        const auto from = n->worldRect(), to = dealer->worldRect();
        const auto scale = n->parent()->lossyScale();
        if (scale.x > 0.0f && scale.y > 0.0f) {
            at.x += (to.x + to.width / 2.0f - (from.x + from.width / 2.0f)) / scale.x;
            at.y += (to.y + to.height / 2.0f - (from.y + from.height / 2.0f)) / scale.y;
        }
    }
    flyTo(at, 0.0f);
}

void BVVBlackjackChipStack::flyToMe()
{
    if (m_chips.empty())
        return;
    if (auto a = Casino::BlackjackAudioManager::instance())
        a->clearBets(0.5f);
    // The flight starts after half a second, which leaves the payout readable on its spot first.
    flyTo(toMePosition(), 0.5f);
}

std::shared_ptr<Platform::BVNode> BVVBlackjackChipStack::badge() const
{
    auto n = node();
    auto game = n ? n->componentInParent<BVVGame>() : nullptr;
    auto seat = game ? game->relativePlayerPlacer(m_placeId) : nullptr;
    auto at = seat ? seat->node() : nullptr;
    // An inactive seat counts as having no badge, and toMePosition then uses the fixed offset.
    if (!at || !at->activeInHierarchy())
        return nullptr;
    std::shared_ptr<Platform::BVNode> found;
    // Returning true continues the search and false stops it at the first node named "Badge".
    at->visit(false, [&](const Platform::BVNode& v) {
        if (v.name() != "Badge")
            return true;
        found = std::const_pointer_cast<Platform::BVNode>(v.shared_from_this());
        return false;
    });
    return found;
}

// The middle of the box's seat badge, as a place in the pile's own parent; the fixed offset
// from home when the seat shows no badge.
Platform::BVVector2 BVVBlackjackChipStack::toMePosition() const
{
    auto n = node();
    auto to = badge();
    if (n && to && n->parent()) {
        const auto from = n->worldRect(), r = to->worldRect();
        const auto scale = n->parent()->lossyScale();
        // A badge without width has no usable place yet, so it falls through to the fixed offset
        // as well.
        if (scale.x > 0.0f && scale.y > 0.0f && r.width > 0.0f)
            return {m_initialPosition.x + (r.x + r.width / 2.0f - (from.x + from.width / 2.0f)) / scale.x,
                    m_initialPosition.y + (r.y + r.height / 2.0f - (from.y + from.height / 2.0f)) / scale.y};
    }
    const auto off = toMeOffset();
    return {m_initialPosition.x + off.x, m_initialPosition.y + off.y};
}

void BVVBlackjackChipStack::onFlyEnd()
{
    onMoveEnd = nullptr;
    m_flying = false;
    // The chips are destroyed before the pile moves home, so they do not reappear on the box, and
    // the next setValue draws at the right spot.
    clear();
    if (auto n = node())
        n->transform().setAnchoredPosition(m_initialPosition);
}

void BVVBlackjackChipStack::onFlyDealerLater(const Common::BVEventPtr&)
{
    flyToDealer();
}

void BVVBlackjackChipStack::onFlyMeLater(const Common::BVEventPtr&)
{
    flyToMe();
}

void BVVBlackjackChipStack::onBetChange(const Common::BVEventPtr& e)
{
    if (seatOf(e) == m_placeId)
        setValue(-1);
}

void BVVBlackjackChipStack::onBetClear(const Common::BVEventPtr& e)
{
    if (seatOf(e) == m_placeId)
        clear();
}

void BVVBlackjackChipStack::onChangeState(const Common::BVEventPtr&)
{
    const bool bet = inState(m_model, State::BVBlackjackStateBet);
    // The main pile is emptied only for Bet and otherwise stays as drawn. The split pile is read
    // again in other states. Insurance piles are emptied for both Bet and Game, since eInsurance
    // draws them later.
    switch (m_kind) {
    case Kind::Bet:
        bringToFront();
        if (bet)
            clear();
        break;
    case Kind::BetSplit:
        bringToFront();
        if (bet)
            clear();
        else
            setValue(-1);
        break;
    case Kind::Insurance:
    case Kind::InsuranceSplit:
        if (bet || inState(m_model, State::BVBlackjackStateGame))
            clear();
        break;
    }
    // A delayed flight left from the last round would otherwise carry off chips of the new one.
    if (bet) {
        eventUnschedule(uniqueEvent("flyDealer"));
        eventUnschedule(uniqueEvent("flyMe"));
    }
}

void BVVBlackjackChipStack::onHit(const Common::BVEventPtr& e)
{
    auto* s = seat();
    // Compares the first total, so "12/22" is no bust but "22" is. Only the main pile signs on to
    // this event.
    if (seatOf(e) == m_placeId && s && Common::BVCommon::stringToInt(firstTotal(s->m_weights)) > 21)
        flyToDealer(); // lost to the dealer at once
}

void BVVBlackjackChipStack::onDoubleDown(const Common::BVEventPtr& e)
{
    auto* s = seat();
    const bool split = m_kind == Kind::BetSplit;
    if (seatOf(e) != m_placeId || !s || s->m_split != split)
        return;
    // Doubles the amount on show instead of reading the model again: 10 becomes 20.
    setValue(2 * m_value);
    // The 600 ms let the doubled pile be seen before it goes to the dealer.
    if (Common::BVCommon::stringToInt(split ? s->m_weightsSplit : s->m_weights) > 21)
        eventSchedule(uniqueEvent("flyDealer"), 1, 0, 600);
}

void BVVBlackjackChipStack::onSplit(const Common::BVEventPtr&)
{
    // No seat test is needed: the pile reads its own box's split stake, whichever box was split.
    setValue(-1);
}

void BVVBlackjackChipStack::onInsurance(const Common::BVEventPtr& e)
{
    auto* s = seat();
    // The insurance goes to the pile of the hand now in play, so the main and split piles never
    // both answer the same event.
    if (seatOf(e) == m_placeId && s && s->m_split == (m_kind == Kind::InsuranceSplit))
        setValue(-1);
}

void BVVBlackjackChipStack::onShowWin(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) != m_placeId || !s)
        return;
    if ((m_kind == Kind::Bet || m_kind == Kind::Insurance) && !inState(m_model, State::BVBlackjackStateFinish))
        return;
    const int32_t w = paidBack();
    // The split insurance pile shares its event with the split bet pile, so it waits 600 ms and
    // flies after it.
    const bool later = m_kind == Kind::InsuranceSplit;
    if (w > 0) {
        // A returned stake is no win: 10 back on 10 flies home without the bet sound, while 20
        // plays it. For insurance, any payment counts as a win.
        const bool won = m_kind == Kind::Insurance || m_kind == Kind::InsuranceSplit || amount() < w;
        // The pile is redrawn with the full payout, so stake and winnings leave together.
        setValue(w);
        if (won)
            if (auto a = Casino::BlackjackAudioManager::instance())
                a->bet();
        if (later)
            eventSchedule(uniqueEvent("flyMe"), 1, 0, 600);
        else
            flyToMe();
    } else if (lost()) {
        if (later)
            eventSchedule(uniqueEvent("flyDealer"), 1, 0, 600);
        else
            flyToDealer();
    }
}

// ---- Dealer's value label

void BVVBlackjackDealerInfo::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    // Brings the label in line with a round already under way before the first event arrives.
    setState();
    eventSign(BVEB::eChangeState, &BVVBlackjackDealerInfo::onChangeState);
    eventSign(BVEB::eFinishShowDealerEnd, &BVVBlackjackDealerInfo::onFinishShowDealerEnd);
}

void BVVBlackjackDealerInfo::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackDealerInfo::setState()
{
    if (!m_model)
        return;
    switch (m_model->m_state) {
    case State::BVBlackjackStateBet:
        if (m_txt)
            m_txt->setText("");
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        break;
    case State::BVBlackjackStateGame:
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        if (m_txt)
            m_txt->setText(m_model->m_dealerWeights);
        // A round that ended before its reveal leaves no faded label behind.
        fadeText(1.0f, 0.0f);
        break;
    case State::BVBlackjackStateFinish:
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Faded until the dealer's hand has been shown.
        fadeText(0.0f, 0.5f);
        break;
    default:
        break;
    }
}

void BVVBlackjackDealerInfo::onChangeState(const Common::BVEventPtr&)
{
    setState();
}

void BVVBlackjackDealerInfo::onFinishShowDealerEnd(const Common::BVEventPtr&)
{
    // A reveal that arrives after betting has begun again is ignored, so the old total does not
    // return to the cleared label.
    if (!m_model || m_model->m_state == State::BVBlackjackStateBet || !m_txt)
        return;
    // The text is changed while it is faded out, then brought back over half a second.
    m_txt->setText(m_model->m_weightBlackjack == 1 ? std::string("BLACKJACK") : firstTotal(m_model->m_dealerWeights));
    fadeText(1.0f, 0.5f);
}

void BVVBlackjackDealerInfo::fadeText(float alpha, float seconds)
{
    if (!m_txtObj)
        return;
    // The tween takes three values; for alpha the wanted one goes in the first slot and the rest
    // stay zero.
    const float target[3] = {alpha, 0.0f, 0.0f};
    Platform::BVTween::begin(m_txtObj, Platform::BVTween::Kind::Alpha, seconds, target);
}

} // namespace BV::Game::Blackjack
