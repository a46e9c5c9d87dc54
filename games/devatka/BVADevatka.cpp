/*
 * Turns the server's round, offer and move reports into changes of the table model. A round report
 * refills the hands, an offer lights cards of my hand, and a move report goes to one of two
 * handlers, depending on whether the moving seat is mine. Both handlers lay the card through the
 * model's turnWithCard. Reports are matched to seats by position in the list, and the user ids in
 * them serve as a cross-check. Dealing draws on the model's deck, so the round report sets the
 * model up first when there is no deck.
 */
#include "games/devatka/BVADevatka.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameUser.h"
#include "games/devatka/BVDevatkaRules.h"
#include "games/devatka/BVDevatkaSounds.h"
#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "game/cards/BVPieceList.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <charconv>

namespace BV::Game::Devatka {

namespace {
constexpr float kDealDelay = 0.1f;

int32_t userIdOf(const BVMGamePlace* seat)
{
    return seat && seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
}

// Every entry a number from 0 to 52 (the empty list too).
bool dealReadable(std::string_view list)
{
    if (list.empty())
        return true;
    for (auto item : Cards::pieceListSplit(list)) {
        int32_t v = -1;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        // The whole item has to be consumed: for 12x the parser yields 12 but stops before the x,
        // so the list is refused. One bad item refuses the entire list.
        if (ec != std::errc() || end != item.data() + item.size() || v < 0 || v > 52)
            return false;
    }
    return true;
}
} // namespace

void BVADevatka::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVADevatka>(); });
}

void BVADevatka::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = devatka();
    if (error || !model || !data)
        return;
    if (!model->m_deck)
        model->setup();
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            // A seat takes the entry at its own index, so entries with another name still count as
            // positions.
            auto* seat = model->seatAt(i);
            auto* place = dynamic_cast<BVMGamePlace*>(seat);
            if (!user->isName("user") || !seat || !seat->m_hand)
                continue;
            if (userIdOf(place) != user->attrInt("id"))
                logErr("<color=red><b>onRoundBegin</b></color> invalid place order in context");
            const std::string deal = user->attrStr("cards.deal").value_or("");
            // Checked before the hand is cleaned, so a refused deal leaves the seat's cards and
            // its round score untouched.
            if (!dealReadable(deal)) {
                logErr("onRoundBegin: the deal \"" + deal + "\" of seat " + std::to_string(place->id()) +
                       " names ids outside 0..52; the seat keeps its hand");
                continue;
            }
            seat->m_hand->clean();
            // An empty list is no cards (the use family would read it as one face-down card).
            if (auto batch = deal.empty() ? nullptr : model->m_deck->cardsUse(deal))
                batch->move(model->m_deck, seat->m_hand, kDealDelay);
            // The round score of a seat is the number of cards it holds; the model's refreshSeats
            // updates it after a card is laid.
            place->setScoreRound(seat->m_hand->cardCountNoGap());
        }
    if (auto s = devatkaSounds())
        s->playCardDeal(0.0f, 1.0f);
}

void BVADevatka::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr&)
{
    auto model = devatka();
    auto user = data ? data->node("user") : nullptr;
    if (!model || !user)
        return;
    auto* my = model->seatMy();
    if (!my || !my->m_hand)
        return;
    auto turn = user->node("turn");
    if (!turn) {
        my->m_tmpset.reset();
        my->offerNone();
        return;
    }
    const std::string set = turn->attrStr("set").value_or("");
    auto batch = set.empty() ? nullptr : my->m_hand->cardsFind(set);
    if (!batch) {
        // No batch would light the whole hand: nothing is playable instead.
        if (!set.empty())
            logErr("onTurnOffer: the offer \"" + set + "\" names a card the hand lacks; nothing is playable");
        batch = Card::BVMCardSet::set();
    }
    // With no hand view to light, the set is parked in m_tmpset instead of being offered.
    if (!my->m_hand->view()) {
        my->m_tmpset = batch;
        return;
    }
    my->offerCards(batch);
}

void BVADevatka::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = devatka();
    // An error answer to the own record changes nothing: the card stays where it was laid.
    if (error || !model || !data)
        return;
    // A report without a place gives mover 0, and then only a seat whose id is 0 can match.
    const int32_t mover = place ? place->id() : 0;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user->isName("user") || !user->node("turn"))
            continue;
        auto* seat = dynamic_cast<BVMGamePlace*>(model->placeAt(i).get());
        if (!seat || seat->id() != mover)
            continue;
        // Unlike in the round report, a user id that does not fit ends the handling here, and no
        // card is laid from this entry on.
        if (userIdOf(seat) != user->attrInt("id")) {
            logErr("<color=red><b>onTurnMake</b></color> invalid place order in turn: seat " +
                   std::to_string(seat->id()) + " holds user " + std::to_string(userIdOf(seat)) +
                   ", the report names " + user->attrStr("id").value_or("none"));
            return;
        }
        if (auto* my = dynamic_cast<BVMDevatkaPlaceMy*>(seat))
            turnMakeUserMy(user, my);
        else if (auto* other = dynamic_cast<BVMDevatkaPlace*>(seat))
            turnMakeUser(user, other);
    }
}

void BVADevatka::turnMakeUserMy(const BVDataPtr& user, BVMDevatkaPlaceMy* seat)
{
    auto model = devatka();
    if (!model || !seat || !seat->m_hand)
        return;
    const int32_t id = user->attrInt("turn.set");
    auto card = seat->m_hand->cardFind(id);
    // The usual case for my own move: myTurnWithCard has already taken the card out of my hand, so
    // the server's report finds nothing left to lay.
    if (!card)
        return;
    logMsg("turnMakeUserMy: the server moved for me, card " + std::to_string(id));
    // The offer ends before the slot check, so it is closed even when the card cannot be laid.
    seat->m_tmpset.reset();
    seat->offerNone();
    if (slotOf(id, model->m_deckSize) < 0) {
        logErr("turnMakeUserMy: card " + std::to_string(id) + " has no slot in a deck of " +
               std::to_string(model->m_deckSize) + "; it stays in my hand");
        return;
    }
    model->turnWithCard(card, seat->id());
    // Laying the last card makes refreshSeats give the seat its blue light, so white is set only
    // while cards remain and does not overwrite it.
    if (seat->m_hand->cardCountNoGap() > 0)
        seat->setLight(BVMGamePlaceLightWhite);
}

void BVADevatka::turnMakeUser(const BVDataPtr& user, BVMDevatkaPlace* seat)
{
    auto model = devatka();
    if (!model || !seat || !seat->m_hand)
        return;
    const int32_t id = user->attrInt("turn.set");
    // Tested before cardUse, because that call already gives a face-down card the id. A dropped
    // report thus leaves the hand unchanged. In a deck of 36, for example, id 1 is a two and has
    // no slot.
    if (slotOf(id, model->m_deckSize) < 0) {
        logErr("turnMakeUser: card " + std::to_string(id) + " has no slot in a deck of " +
               std::to_string(model->m_deckSize) + "; the report is dropped");
        return;
    }
    auto card = seat->m_hand->cardUse(id);
    if (!card) {
        logErr("turnMakeUser: seat " + std::to_string(seat->id()) + " holds no card for " + std::to_string(id));
        return;
    }
    model->turnWithCard(card, seat->id());
}

} // namespace BV::Game::Devatka

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Devatka::BVMDevatka,
                                            BV::Game::Devatka::Convention::BVMDevatkaConvention,
                                            BV::Game::Devatka::Context::BVMDevatkaContext>;
