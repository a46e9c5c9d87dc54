/*
 * Applies the table's reports to the Debertz model: the deal, the offers, the moves and the
 * round's result. A round starts by filling the deck, from which the seats then take their cards
 * by id. Offers reach the own seat through turnOfferUserMy(), and moves go through apply(), which
 * handles scores, the move, the second deal, combinations and the trick in that order. m_vzatka
 * carries the fact that a trick was taken from one seat to the next within a single report.
 */
#include "games/debertz/BVADebertz.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "games/debertz/BVDebertzSounds.h"
#include "games/debertz/BVMDebertz.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace BV::Game::Debertz {

using Place::BVMDebertzPlaceBase;
using Place::BVMDebertzPlaceMy;

namespace {
constexpr float kDealDelay = 0.01f;
constexpr float kFresDelay = 0.3f;
constexpr float kBellaDelay = 0.3f;
constexpr float kTrickDelay = 1.2f;
// The second deal comes with the report that ends the bidding: nine ids for a hand of six.
constexpr int32_t kFirstHand = 6;
constexpr size_t kDealtIds = 9;
// A table has at most three seats.
constexpr int32_t kMaxSeats = 3;


// An empty list gives no items, not one empty item. An empty field in the middle is kept, while a
// trailing comma adds nothing: "7,,9" gives three items and "7," gives one. Callers choose by the
// number of items, so this matters.
std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> out;
    if (list.empty())
        return out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(item);
    return out;
}
} // namespace

void BVADebertz::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVADebertz>(); });
}

// ---- Rounds

void BVADebertz::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = debertz();
    if (error || !model || !model->m_deck)
        return;
    model->m_state = BVMDebertz::stateTrump;
    // The deck must be full again before the loop below, because cardsUse() draws the dealt cards
    // from it.
    model->m_deck->clean();
    model->m_deck->fill(BVMDebertz::kDeckSize);
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            // Seats are matched to the report by the node's position, so a skipped node still
            // counts.
            auto* seat = model->seatAt(i);
            if (!u->isName("user") || !seat)
                continue;
            seat->getCards(kDealDelay, model->m_deck->cardsUse(u->attrStr("cards.deal")));
            seat->m_scoreGame = u->attrInt("game.scoreparty");
            seat->m_scoreRound = 0;
        }
    if (auto s = debertzSounds())
        s->playCardDeal(0.0f, 1.0f);
    const auto game = data ? data->node("game") : nullptr;
    // Without a game node the open card gets id 0.
    model->m_trumpCard->setId(game ? game->attrInt("debertz.card_open") : 0);
    if (auto v = model->m_trumpCard->view())
        v->setModel(model->m_trumpCard);
}

void BVADebertz::onRoundEnd(const BVErrorPtr&, const BVDataPtr&)
{
    eventUnscheduleAll();
}

// Works in two passes, because the winner and the leader are known only when all scores have been
// read. The first pass stores the new scores and finds the highest total and gain; the second
// writes one result line per seat.
BVMGameRoundResultPtr BVADebertz::onRoundResultReceive(const BVDataPtr& data)
{
    auto model = debertz();
    auto result = BVMGameRoundResult::result();
    if (!model)
        return result;
    struct Row {
        int32_t before = 0, after = 0;
        bool seen = false;
    };
    std::array<Row, kMaxSeats> rows{};
    bool bust = false;
    int32_t maxAfter = 0, maxGain = 0;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            auto* seat = model->seatAt(i);
            // The id check keeps id - 1 inside the three rows.
            if (!u->isName("user") || !seat || seat->id() < 1 || seat->id() > kMaxSeats)
                continue;
            auto& row = rows[static_cast<size_t>(seat->id() - 1)];
            // The old total must be read before the next line overwrites it, or every gain would
            // be 0.
            row.before = seat->m_scoreGame;
            seat->m_scoreGame = u->attrInt("game.scoreparty");
            seat->m_scoreRound = u->attrInt("game.scoreround");
            row.after = seat->m_scoreGame;
            row.seen = true;
            // The seat that played the round gained nothing, which lets the m_vist seats win
            // below.
            if (seat->m_play && row.after == row.before)
                bust = true;
            maxAfter = std::max(maxAfter, row.after);
            maxGain = std::max(maxGain, row.after - row.before);
        }
    const int32_t n = std::min(model->placeCount(), kMaxSeats);
    for (int32_t id = 1; id <= n; ++id) {
        auto* seat = model->seatById(id);
        if (!seat)
            continue;
        const auto& row = rows[static_cast<size_t>(id - 1)];
        // A seat missing from the report keeps its total and has a gain of 0.
        const int32_t before = row.seen ? row.before : seat->m_scoreGame;
        const int32_t after = row.seen ? row.after : seat->m_scoreGame;
        const int32_t gain = after - before;
        // With totals going from 100, 200, 150 to 100, 260, 190 the gains are 0, 60 and 40, so the
        // second seat wins the round and also leads with 260. Equal best gains or totals count for
        // each seat that has them, and if nobody gains there is no winner.
        const bool winner = maxGain > 0 && gain >= maxGain;
        const bool leader = maxAfter > 0 && after >= maxAfter;
        std::string round;
        // A playing seat that is not the winner gets the "bayd" text even if it gained something.
        // A winner that neither played nor was m_vist against a bust gets no text.
        if (winner)
            round = seat->m_play || (seat->m_vist && bust) ? "debertz.game.round_vyigral" : "";
        else
            round = seat->m_play ? "debertz.game.round_bayd" : "";
        result->add(seat->m_user ? seat->m_user->m_user : nullptr, gain, round, after,
                    leader ? "debertz.game.game_vyigryvaet" : std::string());
    }
    return result;
}

// ---- Offers

void BVADebertz::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    offerToSeat(
        data, place, [this](const BVDataPtr& user, auto* seat) { turnOfferUserMy(user, seat); },
        [this](const BVDataPtr& user, auto* seat) { turnOfferUser(user, seat); });
}

void BVADebertz::turnOfferUserMy(const BVDataPtr& user, BVMDebertzPlaceBase* seat)
{
    auto* my = dynamic_cast<BVMDebertzPlaceMy*>(seat);
    auto turn = user ? user->node("turn") : nullptr;
    if (!my || !turn)
        return;
    // Comes before the offers themselves. The tests that follow are independent, so one turn can
    // open several offers.
    my->offerOpened();
    if (turn->isAttr("set_card"))
        my->offerCards(0.0f, my->m_hand->cardsUse(turn->attrStr("set_card")));
    if (turn->isAttr("replace"))
        my->offerReplace(0.0f, turn->attrInt("replace"));
    if (turn->isAttr("suit")) {
        const auto items = splitList(turn->attrStr("suit").value_or(""));
        auto at = [&](size_t i) { return BV::Common::BVCommon::stringToInt(items[i]); };
        // The number of items selects the offer: two allow only a pass, three are the values of a
        // bet, and four allow both, with the first item left out. "1,2,3" becomes offerBet(1, 2,
        // 3) and "0,1,2,3" becomes offerPassBet(1, 2, 3). Any other length opens nothing.
        if (items.size() == 2)
            my->offerPass(0.0f);
        else if (items.size() == 3)
            my->offerBet(0.0f, at(0), at(1), at(2));
        else if (items.size() == 4)
            my->offerPassBet(0.0f, at(1), at(2), at(3));
    }
}

// ---- Moves

void BVADebertz::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    // Cleared before the seats are visited, so that a trick from an earlier report cannot make a
    // seat lose the lead in this one.
    m_vzatka = false;
    if (!error && place)
        movesToSeats(*this, data, place);
    m_vzatka = false;
}

// Only the mover's turn node is read, but scores, deal, combinations and trick are handled for
// each seat passed in. own must be true only for a BVMDebertzPlaceMy seat, since the set_card
// branch casts without a check.
void BVADebertz::apply(const BVDataPtr& user, BVMDebertzPlaceBase* seat, bool mover, bool own)
{
    auto model = debertz();
    if (!model || !seat || !user)
        return;
    // A. Scores, turn and role.
    seat->applyFlags(user);
    // B. The move.
    if (auto turn = mover ? user->node("turn") : nullptr) {
        const std::string action = turn->attrStr("action").value_or("");
        auto* my = own ? dynamic_cast<BVMDebertzPlaceMy*>(seat) : nullptr;
        const bool forMe = my && my->endOfferMadeForMe(turn);
        if (action == "suit") {
            const int32_t t = turn->attrInt("suit");
            // A suit other than 0 sets the trump and starts the drawing phase; 0 keeps the bidding
            // open.
            if (t != 0) {
                const auto suit = static_cast<Place::Card::BVCardSuit>(t);
                model->m_state = BVMDebertz::stateDrawing;
                seat->m_lastVzatka = true;
                model->m_trumpSuit->setSuit(suit);
                seat->m_trump->setSuit(suit);
                if (auto* my = model->seatMy())
                    my->m_hand->setTrump(t);
                if (auto fres = model->m_deck->cardUse(turn->attrInt("card_fres")))
                    fres->move(model->m_deck, model->m_fres, kFresDelay);
                if (auto s = debertzSounds())
                    s->playCardDeal(kFresDelay, 1.0f);
            } else {
                model->m_state = BVMDebertz::stateTrump;
            }
        } else if (action == "replace") {
            // Mine was carried out when I chose it; one made for me is shown now.
            if (!own || forMe)
                seat->turnReplace(turn->attrInt("replace"));
        } else if (action == "set_card") {
            const auto card = seat->m_hand->cardUse(turn->attrInt("set_card"));
            if (own) {
                if (card)
                    static_cast<BVMDebertzPlaceMy*>(seat)->turnCardN(0.0f, card);
            } else {
                seat->turnCard(0.0f, card);
            }
            if (turn->isAttr("bella"))
                seat->declareBella(kBellaDelay);
        }
    }
    // C. The second deal.
    const auto dealt = splitList(user->attrStr("cards.deal").value_or(""));
    // The list repeats the six ids of the first hand, so only items 6 to 8 are new. The test on
    // the hand's size keeps the same three cards from being added again once the hand has grown.
    if (seat->m_hand->cardCount() == kFirstHand && dealt.size() == kDealtIds) {
        const std::string more = dealt[6] + "," + dealt[7] + "," + dealt[8];
        seat->getCards(0.0f, model->m_deck->cardsUse(more));
    }
    // D. Combinations.
    seat->declareFrom(user->node("cards"), false);
    // E. The trick.
    const int32_t n = model->placeCount();
    // Once the trick is taken in this report, the seats after the taker still lose the lead.
    if (!(model->m_state == BVMDebertz::stateDrawing && m_vzatka) &&
        (n <= 0 || model->m_field->cardCountNoGap() != n))
        return;
    if (user->attrInt("game.bank") == 1) {
        m_vzatka = true;
        // The flag is set just before, so seats handled after this one still reach loseTrick();
        // those handled earlier got there through the full field.
        seat->winTrick(kTrickDelay, model->m_field->cardsUseCount(n));
    } else if (model->m_state == BVMDebertz::stateDrawing) {
        seat->loseTrick();
    }
}

} // namespace BV::Game::Debertz

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Debertz::BVMDebertz,
                                            BV::Game::Debertz::Convention::BVMDebertzConvention,
                                            BV::Game::Debertz::Context::BVMDebertzContext>;
