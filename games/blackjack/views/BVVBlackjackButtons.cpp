/*
 * Turns the table's state and the action names stored in the user's own seats into visible,
 * enabled buttons, and turns presses into outgoing records. Three events drive the display: a
 * state change sets visibility, an offer for an own seat sets visibility and enabling, and a
 * refused turn rebuilds the same picture from the actions the seats still hold. A press looks up
 * own seats by id, checks what they offer and sends a "turn" record, or a leave record for a seat
 * without a stake. Nothing in the model is changed here.
 */
#include "games/blackjack/views/BVVBlackjackButtons.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/casino/BVGameButton.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Game::Blackjack {

using State = BVMBlackjack::BVBlackjackState;

// Sets visibility and enabling together, so a button shown this way carries no enabled state over
// from an earlier phase. A button the layout did not supply is skipped.
void BVVBlackjackButtons::set(const std::shared_ptr<Casino::BVGameButton>& b, bool shown, bool enabled)
{
    if (!b)
        return;
    b->setActive(shown);
    b->enable(enabled, true);
}

// Changes visibility alone: a button disabled by a press stays disabled when it is shown again,
// until set() enables it.
void BVVBlackjackButtons::show(const std::shared_ptr<Casino::BVGameButton>& b, bool shown)
{
    if (b)
        b->setActive(shown);
}

void BVVBlackjackButtons::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    struct Caption {
        const std::shared_ptr<Casino::BVGameButton>* button;
        const char* key;
        const char* fallback;
    };
    // The table holds the addresses of the members, not copies, so the buttons must be assigned
    // before onCreate() runs. One still unset then gets no caption here.
    const Caption captions[] = {{&m_repeat, "blackjack.game.btn_repeat", "Repeat"},
                                {&m_clear, "blackjack.game.btn_clear", "Clear"},
                                {&m_deal, "blackjack.game.btn_deal", "Deal"},
                                {&m_hit, "blackjack.game.btn_hit", "Hit"},
                                {&m_stand, "blackjack.game.btn_stand", "Stand"},
                                {&m_double, "blackjack.game.btn_double", "Double"},
                                {&m_insurance, "blackjack.game.btn_insurance", "Insurance"},
                                {&m_split, "blackjack.game.btn_split", "Split"},
                                {&m_newGame, "blackjack.game.btn_new_game", "New game"}};
    for (const auto& c : captions) {
        auto n = *c.button ? (*c.button)->node() : nullptr;
        if (auto label = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr)
            label->setText(localizable(c.key, c.fallback));
        // The whole bar starts hidden; the first state change or offer decides what appears.
        show(*c.button, false);
    }
    eventSign(BVEB::eTurnOfferMy, &BVVBlackjackButtons::onTurnOfferMy);
    eventSign(BVEB::eErrorTurn, &BVVBlackjackButtons::onErrorTurn);
    eventSign(BVEB::eChangeState, &BVVBlackjackButtons::onChangeState);
}

// Takes back exactly the three handlers signed in onCreate(), before the base retires. A handler
// added there needs its counterpart here.
void BVVBlackjackButtons::onRetire()
{
    eventUnsign(BVEB::eTurnOfferMy, &BVVBlackjackButtons::onTurnOfferMy);
    eventUnsign(BVEB::eErrorTurn, &BVVBlackjackButtons::onErrorTurn);
    eventUnsign(BVEB::eChangeState, &BVVBlackjackButtons::onChangeState);
    BVVObject::onRetire();
}

// All three buttons are shown even when they cannot be used. Repeat depends on the previous
// stakes: with m_prevAllBets at 0 it is visible but disabled.
void BVVBlackjackButtons::showBetGroup()
{
    set(m_repeat, true, m_model && m_model->m_prevAllBets > 0);
    set(m_clear, true, m_model && m_model->isActionClearBet());
    set(m_deal, true, m_model && m_model->isActionDeal());
}

void BVVBlackjackButtons::hideBetGroup()
{
    show(m_repeat, false);
    show(m_clear, false);
    show(m_deal, false);
}

// Each flag is used for both visibility and enabling, so an action that is not offered disappears
// instead of turning grey. With hit and stand true and the rest false, just those two remain of
// the group.
void BVVBlackjackButtons::showPlayGroup(bool hit, bool stand, bool dbl, bool insurance, bool split)
{
    set(m_hit, hit, hit);
    set(m_stand, stand, stand);
    set(m_double, dbl, dbl);
    set(m_insurance, insurance, insurance);
    set(m_split, split, split);
}

void BVVBlackjackButtons::hidePlayGroup()
{
    for (const auto* b : {&m_hit, &m_stand, &m_double, &m_insurance, &m_split})
        show(*b, false);
}

// Only visibility changes here, since a change of state carries no offer with it. Enabling waits
// for onTurnOfferMy().
void BVVBlackjackButtons::onChangeState(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    switch (m_model->m_state) {
    // New game is left as it is: whether it appears depends on the offer that onTurnOfferMy()
    // reads.
    case State::BVBlackjackStateFinish:
        hideBetGroup();
        hidePlayGroup();
        break;
    case State::BVBlackjackStateGame:
        hideBetGroup();
        show(m_newGame, false);
        break;
    // The bet buttons come back with whatever enabled state they last had.
    case State::BVBlackjackStateBet:
        show(m_repeat, true);
        show(m_clear, true);
        show(m_deal, true);
        hidePlayGroup();
        show(m_newGame, false);
        break;
    default:
        break;
    }
}

void BVVBlackjackButtons::onTurnOfferMy(const Common::BVEventPtr& e)
{
    // The raw pointer relies on the event keeping its data alive for the length of the call.
    auto* offered = e ? e->dataAs<BVMBlackjackPlace>().get() : nullptr;
    // Another user's seat offers nothing to this bar.
    if (!m_model || !offered || !offered->isMyPlace())
        return;
    switch (m_model->m_state) {
    case State::BVBlackjackStateFinish: {
        hideBetGroup();
        hidePlayGroup();
        // Asked of the table model, whereas the play group below is asked of the offered seat
        // itself.
        const bool again = m_model->isActionNewGame();
        set(m_newGame, again, again);
        break;
    }
    case State::BVBlackjackStateGame:
        hideBetGroup();
        showPlayGroup(offered->isActionHit(), offered->isActionStand(), offered->isActionDouble(),
                      offered->isActionInsurance(), offered->isActionSplit());
        show(m_newGame, false);
        break;
    case State::BVBlackjackStateBet:
        showBetGroup();
        hidePlayGroup();
        show(m_newGame, false);
        break;
    default:
        break;
    }
}

// A refusal brings no new offer, so the bar that the press disabled is rebuilt from the actions
// the seats still hold.
void BVVBlackjackButtons::onErrorTurn(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    // Restored from the own seats' offers only, as the bar reads no other seat's.
    auto mine = [&](bool (BVMBlackjackPlace::*test)() const) {
        // One own seat is enough: if seats 1 and 3 are the user's and only 3 offers hit, Hit is
        // shown. Ids without an own seat give null and are passed over.
        for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
            if (auto* s = mySeat(id); s && (s->*test)())
                return true;
        return false;
    };
    switch (m_model->m_state) {
    case State::BVBlackjackStateGame:
        hideBetGroup();
        showPlayGroup(mine(&BVMBlackjackPlace::isActionHit), mine(&BVMBlackjackPlace::isActionStand),
                      mine(&BVMBlackjackPlace::isActionDouble), mine(&BVMBlackjackPlace::isActionInsurance),
                      mine(&BVMBlackjackPlace::isActionSplit));
        show(m_newGame, false);
        break;
    case State::BVBlackjackStateBet:
        set(m_repeat, true, m_model->m_prevAllBets > 0);
        set(m_clear, true, mine(&BVMBlackjackPlace::isActionClearBet));
        set(m_deal, true, mine(&BVMBlackjackPlace::isActionDeal));
        hidePlayGroup();
        show(m_newGame, false);
        break;
    default:
        break;
    }
}

// Disables without hiding, so the bar keeps its shape while the answer is awaited. It guards
// against a second press; the send methods themselves look at the seats' offers, not at the
// buttons.
void BVVBlackjackButtons::disableButtons()
{
    for (const auto* b : {&m_repeat, &m_clear, &m_deal, &m_hit, &m_stand, &m_double, &m_insurance, &m_split, &m_newGame})
        if (*b)
            (*b)->enable(false, true);
}

// Place ids count from 1 and placeAt() from 0, so id 3 reads index 2. The result is null outside 1
// to placeCount(), or when the place is not a blackjack seat.
BVMBlackjackPlace* BVVBlackjackButtons::seat(int32_t placeId) const
{
    if (!m_model || placeId < 1 || placeId > m_model->placeCount())
        return nullptr;
    return dynamic_cast<BVMBlackjackPlace*>(m_model->placeAt(placeId - 1).get());
}

BVMBlackjackPlace* BVVBlackjackButtons::mySeat(int32_t placeId) const
{
    auto* s = seat(placeId);
    return s && s->isMyPlace() ? s : nullptr;
}

// The action text has to be the name the server uses, the same one the seat's isAction tests
// search for.
void BVVBlackjackButtons::sendAction(const char* action, int32_t placeId)
{
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddStr("action", action);
    turn->attrAddInt("place", placeId);
    eventSend(BVEB::eTurnSend, turn);
}

// The offer is checked before anything is disabled, so a seat with nothing to clear leaves the bar
// untouched.
void BVVBlackjackButtons::clearBet(int32_t placeId)
{
    auto* s = mySeat(placeId);
    if (!s || !s->isActionClearBet())
        return;
    disableButtons();
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", placeId);
    turn->attrAddStr("action", "clear_bet");
    eventSend(BVEB::eTurnSend, turn);
}

// Has no checks of its own: the model must be set and the id must lie in 1 to kSeats, which
// repeatBet() ensures. Stakes are stored from index 0, so place 2 reads m_prevBets[1].
void BVVBlackjackButtons::prevBetAdd(int32_t placeId)
{
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", placeId);
    turn->attrAddInt("coins", m_model->m_prevBets[static_cast<size_t>(placeId - 1)]);
    turn->attrAddStr("action", "bet_add");
    eventSend(BVEB::eTurnSend, turn);
}

void BVVBlackjackButtons::repeatBet(int32_t placeId)
{
    auto* s = mySeat(placeId);
    // mySeat() has already refused ids below 1; the upper test keeps the index into m_prevBets in
    // range.
    if (!s || !s->isActionBetAdd() || placeId > BVMBlackjack::kSeats)
        return;
    // The clear must go out before the add, or the old stake would be added to. With 40 standing,
    // 100 remembered and clearing offered, the records are clear_bet and then bet_add with 100
    // coins.
    if (s->m_allBet > 0)
        clearBet(placeId);
    prevBetAdd(placeId);
}

void BVVBlackjackButtons::clearBets()
{
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
        clearBet(id);
}

void BVVBlackjackButtons::repeatBets()
{
    if (!m_model || m_model->m_prevAllBets <= 0)
        return;
    // Disabling before the loop does not stop the later seats, as repeatBet() tests their offers
    // and not the button.
    disableButtons();
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
        repeatBet(id);
}

void BVVBlackjackButtons::dealToPlace(int32_t placeId)
{
    // Done before the seat is looked up, so a press disables Deal even if no seat turns out to be
    // the user's.
    if (m_deal)
        m_deal->enable(false, true);
    auto* s = mySeat(placeId);
    if (!s)
        return;
    disableButtons();
    if (s->m_allBet != 0) {
        sendAction("deal", placeId);
    } else {
        // An own seat without a stake is given up.
        auto place = Common::BVData::bvData("place");
        // A leave record names the seat under "id", while turn records use "place".
        place->attrAddInt("id", placeId);
        eventSend(BVEB::ePlaceLeaveSend, place);
    }
}

// Every own seat gets its own record. With 50 on seat 1 and nothing on seat 2, seat 1 deals and
// seat 2 is left.
void BVVBlackjackButtons::deal()
{
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
        dealToPlace(id);
}

void BVVBlackjackButtons::hit()
{
    if (m_hit)
        m_hit->enable(false, true);
    // Sends for each own seat that offers hit, unlike stand, insurance, double and split, which
    // act on the first such seat only.
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
        if (auto* s = mySeat(id); s && s->isActionHit()) {
            disableButtons();
            sendAction("hit", id);
        }
}

namespace {

// Returns the lowest own seat id that passes the test, or 0 for none. Ids start at 1, so callers
// can use the result directly as a condition. Both limits are needed, because the model may hold
// fewer places than kSeats.
template <class Test>
int32_t firstOffering(const BVMBlackjack* model, Test test)
{
    if (!model)
        return 0;
    for (int32_t id = 1; id <= BVMBlackjack::kSeats && id <= model->placeCount(); ++id)
        if (auto* s = dynamic_cast<BVMBlackjackPlace*>(model->placeAt(id - 1).get()); s && s->isMyPlace() && (s->*test)())
            return id;
    return 0;
}

} // namespace

// When several own seats offer it, one press stands for the lowest id only; the others need a
// further press after the bar is enabled again.
void BVVBlackjackButtons::stand()
{
    if (int32_t id = firstOffering(m_model.get(), &BVMBlackjackPlace::isActionStand)) {
        disableButtons();
        sendAction("stand", id);
    }
}

void BVVBlackjackButtons::insurance()
{
    if (int32_t id = firstOffering(m_model.get(), &BVMBlackjackPlace::isActionInsurance)) {
        disableButtons();
        sendAction("insurance", id);
    }
}

void BVVBlackjackButtons::doubleDown()
{
    if (int32_t id = firstOffering(m_model.get(), &BVMBlackjackPlace::isActionDouble)) {
        disableButtons();
        // "double_down" is the same name that isActionDouble() looks for in the offer.
        sendAction("double_down", id);
    }
}

void BVVBlackjackButtons::split()
{
    if (int32_t id = firstOffering(m_model.get(), &BVMBlackjackPlace::isActionSplit)) {
        disableButtons();
        sendAction("split", id);
    }
}

void BVVBlackjackButtons::newGame()
{
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
        if (auto* s = mySeat(id); s && s->isActionNewGame()) {
            // Only this button is disabled, not the whole bar, and the loop goes on so that each
            // own seat offering a new game asks for it.
            if (m_newGame)
                m_newGame->enable(false, true);
            sendAction("new_game", id);
        }
}

} // namespace BV::Game::Blackjack
