/*
 * Applies the server's round, offer, move and result records to the Joker model. A round begin
 * refills the deck, deals to the seats and puts the model in a state; each offer then moves that
 * state, and a move is read by the state the latest offer left, so records must be applied in the
 * order they come. Two things outlive a single step: m_cardSet holds cards back from the deal
 * until the trump is named, and m_vzatka remembers a reported trick winner while the remaining
 * seats of the same move are handled.
 */
#include "games/joker/BVAJoker.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "games/joker/BVJokerSounds.h"
#include "games/joker/BVMJoker.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/joker/IBVVJoker.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace BV::Game::Joker {

namespace {
constexpr float kDealDelay = 0.01f;
constexpr float kTrickDelay = 1.2f;
constexpr int32_t kSeatsMax = 4;

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too large
// for 32 bits gives the fallback.
int32_t toInt(std::string_view s, int32_t fallback)
{
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

// Builds a card list for a hand of which only the size is known: 3 gives "0,0,0", and 0 or less
// gives an empty text.
std::string zeros(int32_t count)
{
    std::string out;
    for (int32_t i = 0; i < count; ++i)
        out += i ? ",0" : "0";
    return out;
}
} // namespace

void BVAJoker::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAJoker>(); });
}

// Searches from the top down and compares as text. With bids "0,1,3" and a hand of 3, 3 is found
// and 2 is not, so the result is 2; with "0,1,2,3" it is -1.
int32_t BVAJoker::forbiddenBid(const std::string& bids, int32_t handSize)
{
    const auto list = BVMJoker::listItems(bids);
    for (int32_t i = handSize; i >= 0; --i)
        if (std::find(list.begin(), list.end(), std::to_string(i)) == list.end())
            return i;
    return -1;
}

// ---- Rounds

void BVAJoker::onGameBegin(const BVErrorPtr&, const BVDataPtr&)
{
    // Needed before the first round offer: onRoundBeginOffer accepts a round only in the ace
    // state.
    if (auto model = joker())
        model->m_state = BVMJoker::stateAce;
}

void BVAJoker::onRoundBeginOffer(const BVErrorPtr&)
{
    auto model = joker();
    if (model && model->m_state == BVMJoker::stateAce && !isRoundRun())
        gameRoundAccept();
}

void BVAJoker::newRound()
{
    if (!isRoundRun())
        gameRoundAccept();
}

void BVAJoker::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = joker();
    if (error || !model || !model->m_deck || !data)
        return;
    // The state, the trump and the split deal all come from the game node: without it the
    // deal is not applied and the table waits for the server's next command.
    auto game = data->node("game");
    if (!game) {
        logErr("onRoundBegin: a round begin without its game node is skipped");
        return;
    }
    // The deck is refilled before the loop because every seat's cards are drawn from it below.
    model->m_deck->clean();
    model->m_deck->fill(BVMJoker::kDeckSize);
    model->m_state = game->attrInt("joker.state");
    model->m_needTrump = game->attrInt("joker.need_trump") == 1;
    std::vector<int32_t> aces;
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            // The seat goes by the node's index in the list, so a skipped node still uses up its
            // position.
            auto* seat = model->seatAt(i);
            if (!user->isName("user") || !seat)
                continue;
            // In the ace search no hand is dealt and no score is reset: the turned cards of all
            // seats are gathered into one list, which goes to ace() after the loop.
            if (model->m_state == BVMJoker::stateAce) {
                const std::string turned = model->standardList(user->attrStr("searching_ace.items").value_or(""));
                for (const auto& id : BVMJoker::listItems(turned))
                    aces.push_back(toInt(id, 0));
                continue;
            }
            std::string dealt;
            const int32_t count = user->attrInt("cards.count");
            // A positive count wins over a card list: the hand is then dealt as that many zeros.
            if (count >= 1) {
                dealt = zeros(count);
            } else if (auto items = user->attrStr("cards.items")) {
                // While a trump is still to be chosen only the first three cards are dealt. Of
                // nine listed cards, six wait in m_cardSet until turnMakeMover handles the trump
                // move.
                if (model->m_needTrump) {
                    dealt = model->standardList(*items, 0, 3);
                    model->m_cardSet = model->standardList(*items, 3, -1);
                } else {
                    dealt = model->standardList(*items);
                }
            }
            if (!dealt.empty())
                seat->getCards(kDealDelay, model->m_deck->cardsUse(dealt));
            seat->setScoreRound(0);
            // -1 means no bid yet; 0 cannot serve, since it is a real bid.
            seat->m_scoreOrder = -1;
        }
    if (model->m_state == BVMJoker::stateAce) {
        model->ace(aces);
    } else {
        // The trump card has id 0 until the choice arrives as a move.
        model->m_trump->setId(model->m_needTrump ? 0 : BVMJoker::cardLocalToStandard(game->attrInt("joker.trump")));
        model->refreshTrump();
        // Whatever state other than the ace search the record carried, the model stands at the
        // deal until an offer brings the next one.
        model->m_state = BVMJoker::stateDeal;
    }
    if (auto s = jokerSounds())
        s->playCardDeal(0.0f, 1.0f);
}

void BVAJoker::onRoundEnd(const BVErrorPtr&, const BVDataPtr&)
{
    eventUnscheduleAll();
    auto model = joker();
    if (model && model->m_state == BVMJoker::stateAce && m_joinType == 1 && !isRoundRun())
        gameRoundAccept();
}

BVMGameResultPtr BVAJoker::onGameResultReceive(const BVDataPtr& data)
{
    auto result = BVAGame::onGameResultReceive(data);
    if (auto model = joker(); model && result)
        result->setPointsOfSeats(*model);
    return result;
}

// Works in two passes: the first stores each seat's old and new total and finds the best, the
// second builds the rows, because the leader is known only when all sums are in.
BVMGameRoundResultPtr BVAJoker::onRoundResultReceive(const BVDataPtr& data)
{
    auto result = BVMGameRoundResult::result();
    auto model = joker();
    if (!model)
        return result;
    // Indexed by the 1-based seat id, so slot 0 stays unused; the id check in the loop keeps the
    // index in range.
    std::array<int32_t, kSeatsMax + 1> before{}, after{};
    int32_t best = 0;
    bool any = false;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            auto* seat = model->seatAt(i);
            if (!user->isName("user") || !seat || seat->id() < 1 || seat->id() > kSeatsMax)
                continue;
            const auto id = static_cast<size_t>(seat->id());
            // Must be read before setScoreGame overwrites it: 120 before and 150 after makes a
            // round result of 30.
            before[id] = seat->m_scoreGame;
            const std::string scores = user->attrStr("scores.items").value_or("");
            const auto items = BVMJoker::listItems(scores);
            int32_t sum = 0;
            // The list is read in pairs and only the second item of each counts: "0,50,0,-20"
            // gives 30. The total is recomputed from the whole list, so the same record applied
            // twice does not add up twice.
            for (size_t k = 1; k < items.size(); k += 2)
                sum += toInt(items[k], 0);
            // The size test comes first because the subtraction is unsigned and would wrap on a
            // shorter list. Only my own seat's record can accept the next round here.
            if (items.size() >= 2 && items[items.size() - 2] == "0" && seat->id() == m_myPlace && !isRoundRun())
                gameRoundAccept();
            seat->setScoreGame(sum);
            seat->setScoreRound(user->attrInt("place.trick"));
            seat->m_lastVzatka = false;
            after[id] = sum;
            // The first seat always sets the best, so totals below zero compare correctly too.
            if (!any || sum > best)
                best = sum;
            any = true;
        }
    for (int32_t id = 1; id <= model->placeCount() && id <= kSeatsMax; ++id) {
        auto* seat = model->seatById(id);
        if (!seat)
            continue;
        const auto k = static_cast<size_t>(id);
        std::string round;
        // With a bid of 2, no tricks gives the first text, two tricks the second and one trick
        // none. A bid of 0 kept with 0 tricks fails the first test and gets the second text.
        if (seat->m_scoreRound == 0 && seat->m_scoreOrder != 0)
            round = "joker.game.round_hist";
        else if (seat->m_scoreRound == seat->m_scoreOrder)
            round = "joker.game.round_prize";
        // Seats that share the best total are all marked, and nobody is while the best is 0 or
        // less.
        const bool leader = best > 0 && after[k] == best;
        result->add(seat->m_user ? seat->m_user->m_user : nullptr, after[k] - before[k], round, after[k],
                    leader ? "joker.game.game_vyigryvaet" : "");
    }
    return result;
}

// ---- Offers

void BVAJoker::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = joker();
    auto user = data ? data->node("user") : nullptr;
    auto* seat = model && user && place ? model->seatById(place->id()) : nullptr;
    // An offer without a user node is dropped silently; one that has the node but no matching seat
    // is logged.
    if (!seat) {
        if (user)
            logErr("onTurnOffer: an offer to a seat the table does not know");
        return;
    }
    if (seat->isOwn())
        turnOfferUserMy(user, seat);
    else
        turnOfferUser(user, seat);
}

void BVAJoker::turnOfferUser(const BVDataPtr& user, BVMJokerPlaceBase* seat)
{
    auto model = joker();
    const int32_t next = user->attrInt("state.on");
    // Compares the old state with the new, so it must stand before the assignment below. The seat
    // that gets the first play offer after the bidding is marked as if it had taken the last
    // trick.
    if (model->m_state == BVMJoker::stateAuction && next == BVMJoker::stateGame)
        seat->m_lastVzatka = true;
    model->m_state = next;
    if (next == BVMJoker::stateAuction)
        seat->m_scoreOrder = -1;
}

void BVAJoker::turnOfferUserMy(const BVDataPtr& user, BVMJokerPlaceBase* seat)
{
    auto model = joker();
    auto* my = dynamic_cast<BVMJokerPlaceMy*>(seat);
    if (!model || !my)
        return;
    // Runs first because the tests and the switch below read the state it copies from the offer.
    turnOfferUser(user, seat);
    auto turn = user->node("turn");
    // The ace search is acknowledged here at once; every other offer waits for me.
    if (model->m_state != BVMJoker::stateAce)
        my->offerOpened();
    switch (model->m_state) {
    case BVMJoker::stateAce: {
        auto ack = BV::Common::BVData::bvData("turn");
        ack->attrAdd("state", BVMJoker::stateAce);
        gameTurnMake(ack);
        break;
    }
    case BVMJoker::stateDeal:
        if (turn || model->m_needTrump)
            my->offerTrump(0.0f);
        else
            my->trump(0.0f, -1);
        model->m_needTrump = false;
        break;
    case BVMJoker::stateAuction:
        if (auto bids = turn ? turn->attrStr("bids") : std::nullopt) {
            // The cards now in my hand set the highest bid, and gaps in the hand do not count.
            const int32_t hand = my->m_hand->cardCountNoGap();
            my->offerBet(0.0f, 0, hand, forbiddenBid(*bids, hand));
        }
        break;
    case BVMJoker::stateGame:
        if (auto cards = turn ? turn->attrStr("cards") : std::nullopt)
            my->offerCards(0.0f, my->m_hand->cardsFind(model->standardList(*cards)));
        break;
    default:
        break;
    }
}

// ---- Moves

void BVAJoker::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    // Cleared on both sides of the dispatch, so a winner reported in one move never makes a later
    // move count as a finished trick.
    m_vzatka = false;
    if (!error)
        movesToSeats(*this, data, place);
    m_vzatka = false;
}

void BVAJoker::turnMakeMover(const BVDataPtr& user, BVMJokerPlaceBase* seat, bool own)
{
    auto model = joker();
    if (own)
        if (auto* my = dynamic_cast<BVMJokerPlaceMy*>(seat))
            my->endOfferMadeForMe(user);
    switch (model->m_state) {
    case BVMJoker::stateDeal: {
        const int32_t trump = user->attrInt("turn.trump");
        // A value below 1 leaves the trump card as it is.
        if (trump >= 1) {
            model->m_trump->setId(BVMJoker::cardLocalToStandard(trump));
            model->refreshTrump();
            model->m_needTrump = false;
        }
        // The cards kept back until the trump was chosen; the own choice always deals them.
        auto* my = model->seatMy();
        if (my && (own || !model->m_cardSet.empty())) {
            my->getCards(kDealDelay, model->m_deck->cardsUse(model->m_cardSet));
            // Emptied once dealt, so that another seat's later trump move does not deal the same
            // cards again.
            model->m_cardSet.clear();
        } else if (own) {
            model->m_cardSet.clear();
        }
        break;
    }
    case BVMJoker::stateAuction:
        // Tests that the attribute is there rather than its value, because 0 is a valid bid.
        if (user->isAttr("turn.bid"))
            seat->m_scoreOrder = user->attrInt("turn.bid");
        break;
    case BVMJoker::stateGame: {
        const int32_t card = user->attrInt("turn.card");
        if (card >= 1) {
            const int32_t standard = BVMJoker::cardLocalToStandard(card);
            // My own card is looked up by its id. Another seat's hand may have been dealt as
            // zeros, with no such id to find, so it goes through cardUse.
            auto played = own ? seat->m_hand->cardFind(standard) : seat->m_hand->cardUse(standard);
            seat->turnCard(0.0f, played);
        }
        if (user->attrInt("turn.bid") >= 1)
            if (auto* view = model->jokerView())
                view->showJokerTip(user->attrInt("turn.bid"));
        break;
    }
    default:
        break;
    }
    // The rest runs only when this move completed a trick; until then the joker tip stays up and
    // m_bulletEnd keeps its value.
    if (!trickBookkeeping(user, seat))
        return;
    if (auto* view = model->jokerView())
        view->hideJokerTip();
    model->m_bulletEnd = user->attrInt("turn.bullet_end") == 1;
}

bool BVAJoker::trickBookkeeping(const BVDataPtr& user, BVMJokerPlaceBase* seat)
{
    auto model = joker();
    // At a table of three the third card on the field completes the trick. Once the winner has
    // been handled the field may hold fewer cards, so m_vzatka keeps the test true for the seats
    // that follow.
    if (model->m_state != BVMJoker::stateGame || !(m_vzatka || model->fieldCount() >= model->placeCount()))
        return false;
    seat->setScoreRound(user->attrInt("place.trick"));
    if (user->attrInt("place.is_loop_winner") == 1) {
        // Set before the field's cards are handed to the winner, whose seat takes one card per
        // player.
        m_vzatka = true;
        seat->winTrick(kTrickDelay, model->m_field->cardsUseCount(model->placeCount()));
    } else {
        seat->m_lastVzatka = false;
        seat->setLight(BVMGamePlaceLightWhite);
    }
    return true;
}

} // namespace BV::Game::Joker

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Joker::BVMJoker,
                                            BV::Game::Joker::Convention::BVMJokerConvention,
                                            BV::Game::Joker::BVMJokerContext>;
