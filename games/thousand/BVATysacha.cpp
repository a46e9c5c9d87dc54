/*
 * Translates incoming round, offer and move data into changes of the card game's model. Offers and
 * moves first copy the scores to the seat, then set the model's stage and pass the cards or bets
 * on to the seat with a delay. Cards travel between the deck, the field and the hands, and several
 * branches decide what to do from the card counts they find there, so the order of these moves
 * matters. The stage left by one message is also read later, when echo() decides whether a trick
 * may be taken.
 */
#include "games/thousand/BVATysacha.h"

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
#include "games/thousand/BVMTysacha.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/thousand/BVTysachaSounds.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <array>

namespace BV::Game::Tysacha {

using Place::BVMTysachaPlaceBase;
using Place::BVMTysachaPlaceMy;

namespace {
// These delays are passed to the seats' calls. Ordinary moves use the shortest, while the own
// seat's talon, the hand-over of cards and the taking of a trick wait longer.
constexpr float kStepDelay = 0.01f;
constexpr float kTalonShowDelay = 2.5f;
constexpr float kGiveDelay = 0.85f;
constexpr float kTrickDelay = 1.2f;

// Thresholds of the round labels: the barrel, the triple five and the barrel's penalty.
constexpr int32_t kBochka = 880;
constexpr int32_t kSamosval = 555;
constexpr int32_t kShtraf = 120;


// The suit of a card id (0 for a face-down card).
int32_t suitOf(int32_t cid)
{
    // Ids run in blocks of 13 from 1, hence the minus one: 13 gives suit 1, 14 gives suit 2 and 40
    // gives suit 4.
    return cid > 0 ? (cid - 1) / 13 + 1 : 0;
}
} // namespace

void BVATysacha::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVATysacha>(); });
}

// ---- Rounds

void BVATysacha::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = tysacha();
    if (error || !model || !model->m_deck)
        return;
    model->m_stage = BVMTysacha::stageTorg;
    // The deck is emptied and refilled before the hands are dealt, because the loop below draws
    // each hand from it.
    model->m_deck->clean();
    model->m_deck->fill(24);
    const auto game = data ? data->node("game") : nullptr;
    const int32_t bet = game ? game->attrInt("thousand.bet") : 0;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            // Users are matched to seats by their position in the list, so a node that is skipped
            // still uses up its index.
            auto* seat = model->seatAt(i);
            if (!u->isName("user") || !seat)
                continue;
            // The attempt is counted from 1 here, and 0 means not on the barrel: an attribute of 0
            // with game.bochka set is stored as 1.
            seat->setRoundBochka(u->attrInt("game.bochka") >= 1 ? u->attrInt("points.bochka_attempt") + 1 : 0);
            seat->getCards(kStepDelay, model->m_deck->cardsUse(u->attrStr("cards.onhands")));
            if (u->attrInt("game.bidding_winner") == 1 || u->attrInt("game.bochka") > 0)
                seat->makeBet(kStepDelay, bet);
        }
    model->m_goldenKon = game && game->attrInt("thousand.golden_kon") == 1;
    if (auto s = tysachaSounds())
        s->playCardDeal(0.0f, 1.0f);
}

void BVATysacha::onRoundEnd(const BVErrorPtr&, const BVDataPtr&)
{
    // Runs whether or not the round ended with an error, as neither argument is read.
    eventUnscheduleAll();
}

BVMGameResultPtr BVATysacha::onGameResultReceive(const BVDataPtr& data)
{
    auto result = BVAGame::onGameResultReceive(data);
    // The seats' points are added when both the model and the base result exist; otherwise the
    // base result goes back as it came.
    if (auto model = tysacha(); model && result)
        result->setPointsOfSeats(*model);
    return result;
}

BVMGameRoundResultPtr BVATysacha::onRoundResultReceive(const BVDataPtr& data)
{
    auto model = tysacha();
    auto result = BVMGameRoundResult::result();
    if (!model)
        return result;
    struct Row {
        BVMTysachaPlaceBase* seat = nullptr;
        int32_t old = 0, oldRound = 0, now = 0;
    };
    // Every seat has a row; a seat the result leaves out keeps its score (a gain of 0).
    std::array<Row, 3> rows{};
    // The old scores must be saved before the next loop overwrites them on the seats, since gains
    // and labels compare old with new. Seat ids 1 to 3 map to rows 0 to 2.
    for (int32_t id = 1; id <= 3; ++id)
        if (auto* seat = model->seatById(id))
            rows[static_cast<size_t>(id - 1)] = {seat, seat->m_scoreGame, seat->m_scoreRound, seat->m_scoreGame};
    int32_t maxNew = 0, maxGain = 0, r = 0, p = 0;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            auto* seat = model->seatAt(i);
            if (!u->isName("user") || !seat || seat->id() < 1 || seat->id() > 3)
                continue;
            // r and p keep the id of the first listed seat with the flag set, and 0 means there is
            // none. Either one also rules out the plain winner's label below.
            if (seat->m_raspisal && r == 0)
                r = seat->id();
            if (seat->m_peresdal && p == 0)
                p = seat->id();
            auto& row = rows[static_cast<size_t>(seat->id() - 1)];
            seat->m_scoreGame = u->attrInt("points.partiya");
            seat->m_scoreRound = u->attrInt("points.krug");
            seat->setGamePalka(u->attrInt("points.palka"));
            seat->setRoundVzatka(u->attrInt("points.tricks"));
            seat->setGameBochka(u->attrInt("points.bochka"));
            seat->setRoundBochka(u->attrInt("points.bochka_attempt"));
            seat->setRoundSamosval(u->attrInt("points.triple_five_nullify") == 1);
            row.now = seat->m_scoreGame;
        }
    // Both maxima start at 0, so without a positive value there is no winner or leader. Scores
    // going from 300, 200, 100 to 420, 200, 160 give gains of 120, 0, 60, and the first seat is
    // both. Seats that tie for a maximum all count.
    for (const auto& row : rows)
        if (row.seat) {
            maxNew = std::max(maxNew, row.now);
            maxGain = std::max(maxGain, row.now - row.old);
        }
    for (const auto& row : rows) {
        if (!row.seat)
            continue;
        const int32_t id = row.seat->id();
        const int32_t gain = row.now - row.old;
        const bool winner = maxGain > 0 && gain >= maxGain;
        const bool leader = maxNew > 0 && row.now >= maxNew;
        std::string game = "tysacha.game.game_vyigryvaet";
        std::string round;
        // The first matching case wins, so the order carries meaning. A fall from 880 to 760 is
        // also a loss of 120, but it is labelled as leaving the barrel because that test comes
        // earlier. A fall from 880 to 0 gets the penalty label before the triple five is
        // considered. If nothing fits, the label stays empty.
        if (id == r)
            round = "tysacha.game.round_raspisal";
        else if (id == p)
            round = "tysacha.game.round_peresdal";
        else if (row.now > kBochka) {
            round = "tysacha.game.round_vyigral";
            game = "tysacha.game.game_vyigral";
        } else if (row.now == kBochka && row.old < kBochka)
            round = "tysacha.game.round_zalez";
        else if (row.now == kBochka && row.old == kBochka)
            round = "tysacha.game.round_bochka";
        else if (row.old == kBochka && row.now > 0)
            round = "tysacha.game.round_sletel";
        else if (row.old == kBochka && row.now == 0)
            round = "tysacha.game.round_shtraf";
        else if (row.seat->m_roundSamosval || (row.old + row.oldRound == kSamosval && row.now == 0))
            round = "tysacha.game.round_samosval";
        else if (row.old - row.now == kShtraf && row.oldRound == 0)
            round = "tysacha.game.round_shtraf";
        else if (winner && r == 0 && p == 0)
            round = "tysacha.game.round_vyigral";
        // The game label goes to leaders alone, and a seat without a user is still added, with a
        // null user.
        result->add(row.seat->m_user ? row.seat->m_user->m_user : nullptr, gain, round, row.now,
                    leader ? game : std::string());
    }
    return result;
}

// ---- Offers

void BVATysacha::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    // Two handlers are supplied because the own seat must be offered its choices, while for
    // another seat the stage and the talon matter. The error is not read.
    offerToSeat(
        data, place, [this](const BVDataPtr& user, auto* seat) { turnOfferUserMy(user, seat); },
        [this](const BVDataPtr& user, auto* seat) { turnOfferUser(user, seat); });
}

void BVATysacha::turnOfferUserMy(const BVDataPtr& user, BVMTysachaPlaceBase* seat)
{
    auto model = tysacha();
    auto* my = dynamic_cast<BVMTysachaPlaceMy*>(seat);
    if (!model || !my || !user)
        return;
    // Scores are copied before the branches, so they are updated even if no known offer follows.
    // The nodes are tried in order and the first one present decides the stage.
    my->copyScores(user);
    my->offerOpened();
    if (auto bidding = user->node("bidding")) {
        model->m_stage = BVMTysacha::stageTorg;
        if (bidding->isAttr("pass"))
            my->turnPass(kStepDelay);
        else
            my->turnBet(kStepDelay, bidding->attrInt("min_bet"), bidding->attrInt("max_bet"),
                        bidding->attrInt("step_bet"));
    } else if (auto talon = user->node("talon")) {
        model->m_stage = BVMTysacha::stagePrikup;
        if (!talon->isAttr("cards"))
            return;
        const auto list = talon->attrStr("cards");
        // Cards left in the deck mean that the talon is still to be opened. With the deck empty
        // and exactly three cards on the field, it is already open and is taken into the hand. In
        // other cases nothing moves.
        if (model->m_deck->cardCountNoGap() >= 1)
            my->openTalon(kTalonShowDelay, model->m_deck->cardsUse(list));
        else if (model->m_field->cardCountNoGap() == 3)
            my->getTalon(kTalonShowDelay, model->m_field->cardsUse(list));
    } else if (user->node("redeal")) {
        model->m_stage = BVMTysacha::stagePrikup;
        my->m_mayPeresdat = true;
        my->turnRedeal(kStepDelay);
    } else if (auto change = user->node("changebet")) {
        model->m_stage = BVMTysacha::stageStavka;
        my->m_mayRaspisat = change->attrInt("raspisat") == 1;
        my->turnBet(kStepDelay, change->attrInt("min_bet"), change->attrInt("max_bet"), change->attrInt("step_bet"));
    } else if (auto turn = user->node("turn")) {
        model->m_stage = BVMTysacha::stageKon;
        my->turnCards(kStepDelay, my->m_hand->cardsUse(turn->attrStr("cards")));
    }
}

void BVATysacha::turnOfferUser(const BVDataPtr& user, BVMTysachaPlaceBase* seat)
{
    auto model = tysacha();
    if (!model || !user || !seat)
        return;
    seat->copyScores(user);
    if (user->node("bidding")) {
        model->m_stage = BVMTysacha::stageTorg;
    } else if (auto talon = user->node("talon")) {
        model->m_stage = BVMTysacha::stagePrikup;
        if (talon->isAttr("cards") && model->m_deck->cardCountNoGap() >= 1)
            seat->openTalon(kStepDelay, model->m_deck->cardsUse(talon->attrStr("cards")));
    } else if (user->node("redeal")) {
        model->m_stage = BVMTysacha::stagePrikup;
    } else if (user->node("changebet")) {
        model->m_stage = BVMTysacha::stageStavka;
    } else {
        // An offer with none of the nodes above counts as a turn to play a card. The own seat then
        // gets an empty set, as it is another seat's turn.
        model->m_stage = BVMTysacha::stageKon;
        if (auto* my = model->seatMy())
            my->turnCards(kStepDelay, Place::Card::BVMCardSet::set());
    }
}

// ---- Moves

void BVATysacha::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (!error && place)
        movesToSeats(*this, data, place);
}

void BVATysacha::turnMakeUserMy(const BVDataPtr& user, BVMTysachaPlaceBase* seat)
{
    applyMove(user, seat, true);
}

void BVATysacha::turnMakeUser(const BVDataPtr& user, BVMTysachaPlaceBase* seat)
{
    applyMove(user, seat, false);
}

// Carries out a reported move for either kind of seat; own marks the user's seat, whose cards may
// already have been moved locally. Scores are copied even when there is no turn, and an unknown
// type moves no cards.
void BVATysacha::applyMove(const BVDataPtr& user, BVMTysachaPlaceBase* seat, bool own)
{
    auto model = tysacha();
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !seat)
        return;
    seat->copyScores(user);
    if (!turn)
        return;
    const std::string type = turn->attrStr("type").value_or("");
    // The talon's pick-up is reported without cards while my hand-over is still to come.
    if (own && !(type == "talon" && !turn->isAttr("cards")))
        if (auto* my = dynamic_cast<Place::BVMTysachaPlaceMy*>(seat))
            my->endOfferMadeForMe(turn);
    if (type == "bidding") {
        model->m_stage = BVMTysacha::stageTorg;
        if (turn->isAttr("bet"))
            seat->makeBet(kStepDelay, turn->attrInt("bet"));
        else if (turn->isAttr("pass"))
            seat->pass(kStepDelay);
    } else if (type == "talon") {
        model->m_stage = BVMTysacha::stagePrikup;
        // The talon is picked up first, so the count read below concerns what is left on the
        // field. One or two cards there are the user's own, and putting them back restores the
        // hand to 10.
        if (model->m_field->cardCountNoGap() > 2)
            seat->getTalon(kStepDelay, model->m_field->cardsUseCount(3));
        // A card I had laid on the field myself comes back before a hand-over made for me.
        if (const int32_t laidByMe = model->m_field->cardCountNoGap();
            own && turn->isAttr("cards") && laidByMe >= 1 && laidByMe <= 2)
            model->m_field->cardsUseCount(laidByMe)->move(model->m_field, seat->m_hand);
        // Ten cards are the seven dealt plus the three of the talon, so the hand-over is still
        // due. A hand that has already given two away holds 8 and is left alone.
        if (seat->m_hand->cardCountNoGap() == 10) {
            const auto list = turn->attrStr("cards");
            if (own) {
                // A hand-over made for the user (a time-out, another device): the two cards
                // go out through the field, where the own seat hands cards on from.
                if (auto laid = seat->m_hand->cardsFind(list); laid && laid->cardCountNoGap() == 2) {
                    // The move comes first because the next line looks the cards up on the field.
                    laid->move(seat->m_hand, model->m_field);
                    seat->giveCards(kGiveDelay, model->m_field->cardsFind(list));
                }
            } else {
                seat->giveCards(kGiveDelay, seat->m_hand->cardsUse(list));
            }
        }
    } else if (type == "changebet") {
        model->m_stage = BVMTysacha::stageStavka;
        // Giving up the round takes precedence over a new bet, and a bet below 1 changes nothing.
        if (turn->attrInt("raspisat") == 1)
            seat->raspisat(kStepDelay, true);
        else if (turn->attrInt("bet") >= 1)
            seat->changeBet(kStepDelay, turn->attrInt("bet"));
    } else if (type == "redeal") {
        model->m_stage = BVMTysacha::stageStavka;
        seat->peresdat(kStepDelay, turn->attrInt("nah") == 1);
    } else if (type == "kon") {
        model->m_stage = BVMTysacha::stageKon;
        // The list describes the whole table, so cards already on the field are skipped. With 5
        // and 18 lying there, a list of 5, 18, 31 plays 31 alone, and a card the user has already
        // laid is not played twice.
        const auto cards = Place::Card::BVMCardSet::set(turn->attrStr("table_cards"));
        for (const auto& c : cards->cards())
            if (!c->isGap() && !model->m_field->cardFind(c->id()))
                seat->hitCard(kStepDelay, seat->m_hand->cardUse(c->id()));
        const auto first = cards->cardFirst();
        // The suit comes from the first card in the list: id 18 gives suit 2. With an empty list
        // this case is passed over and the ace marriage is tested.
        if (turn->attrInt("marriage") == 1 && first)
            seat->declareMarriage(0.0f, suitOf(first->id()));
        else if (turn->attrInt("ace_marriage") == 1)
            seat->declareMarriage(0.0f, Place::Card::BVCardSuitAce);
        // The flag sits on the user node, not on the turn. The trick's delay of 1.2 is longer than
        // the 0.01 of the card just played, so the trick is taken after that card.
        if (user->attrInt("points.get_trick") == 1)
            seat->getVzatka(kTrickDelay, model->m_field->cardsUseCount(3));
    }
}

void BVATysacha::echo(const BVDataPtr& user, BVMTysachaPlaceBase* seat)
{
    auto model = tysacha();
    if (!model || !seat)
        return;
    seat->copyScores(user);
    // Lets a seat take the trick from its user data without a move of its own. The stage test
    // limits this to card play, so that a talon lying on the field is not taken as a trick.
    if (model->m_stage == BVMTysacha::stageKon && user->attrInt("points.get_trick") == 1)
        seat->getVzatka(kTrickDelay, model->m_field->cardsUseCount(3));
}

} // namespace BV::Game::Tysacha

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Tysacha::BVMTysacha,
                                            BV::Game::Tysacha::Convention::BVMTysachaConvention,
                                            BV::Game::Tysacha::Context::BVMTysachaContext>;
