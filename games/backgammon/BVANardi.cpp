/*
 * Turns the server's offers and results for one backgammon table into calls on the model, its
 * board and its view. A round's start fills the seats, sets the board's colour and replaces the
 * position. After that, onTurnOffer and onTurnMake find the seat concerned and hand its element to
 * turnOffer or turnMake, which pick one branch by the attribute the `turn` element carries.
 * First-roll windows and field updates happen on the spot, while rolls, questions and replays go
 * into the model's two queues.
 */
#include "games/backgammon/BVANardi.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/BVNardiWire.h"

#include "core/BVData.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Game::Nardi {

using Place::BVMNardiPlace;
using Place::BVMNardiPlaceMy;

namespace {

// Gives 0 when the seat, its game user or the user behind that is missing, so an empty seat can be
// compared with a message's id without a null check.
int32_t userIdOf(const BVMGamePlace* seat)
{
    return seat && seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
}

// The `game` child's round score, when the element carries one.
void takeRoundScore(const BVDataPtr& user, BVMGamePlace& seat)
{
    auto game = user->node("game");
    if (auto v = game ? game->attrStr("scoreraund") : std::nullopt)
        if (auto n = readInt(*v))
            seat.setScoreRound(*n);
}

} // namespace

void BVANardi::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVANardi>(); });
}

std::shared_ptr<BVMNardi> BVANardi::nardi() const { return std::dynamic_pointer_cast<BVMNardi>(m_model); }

bool BVANardi::onCreate()
{
    buildModelAndView(std::make_shared<BVMNardi>());
    return BVGameCentralizedBase::onCreate();
}

BVMGameConventionPtr BVANardi::onConventionReceive(const BVDataPtr& data)
{
    // Options that do not read are no options: the table keeps its own.
    auto convention = std::make_shared<Convention::BVMNardiConvention>(gameHandle());
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

BVMGameContextPtr BVANardi::onContextReceive(const BVDataPtr& data)
{
    auto context = std::make_shared<Data::BVMNardiContext>();
    context->load(nullptr, data);
    return context;
}

void BVANardi::playGameBegin()
{
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playGameBegin(0.0f, 1.0f);
}

void BVANardi::onRoundBeginOffer(const BVErrorPtr&) { playGameBegin(); }

void BVANardi::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = nardi();
    if (isError(error) || !model || !data)
        return;
    if (auto users = data->node("users")) {
        // Counts `user` elements only, not all children: in the order user, game, user the second
        // user is still seat 1. A user without a seat uses up its number too.
        int32_t position = 0;
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            if (!user->isName("user"))
                continue;
            auto seat = model->placeAt(position++);
            if (!seat)
                continue;
            // A mismatch is only logged here and the seat still takes the data; onTurnMake, in
            // contrast, drops the result.
            if (userIdOf(seat.get()) != user->attrInt("id"))
                logErr("<color=red><b>onRoundBegin</b></color> invalid place order in context");
            if (auto* my = dynamic_cast<BVMNardiPlaceMy*>(seat.get()))
                my->parseData(user);
            else if (auto* other = dynamic_cast<BVMNardiPlace*>(seat.get()))
                other->parseData(user);
        }
    }
    // myColor() reads the seat's colour as it is now, so this waits until the seats have taken
    // their data. A spectator gets white.
    if (model->m_board)
        model->m_board->setColor(model->myColor());
    // The snapshot is the whole position and replaces the board's: a round that begins before
    // the last one's delayed clear would otherwise stack its checkers on the old ones.
    if (auto board = data->node("game.board"))
        model->parseBoard(board);
    playGameBegin();
}

void BVANardi::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = nardi();
    auto user = data ? data->node("user") : nullptr;
    if (!model || !user || !place)
        return;
    if (auto seat = model->placeById(place->id()))
        turnOffer(user, seat);
}

// Puts the legal single steps into the board as paths keyed by the origin cell. Needs a live model
// and board. An entry that does not read is logged, and the rest still load.
void BVANardi::loadSteps(const std::string& list)
{
    auto model = nardi();
    auto* my = model->seatMy();
    std::vector<std::string> errors;
    const auto offered
        = readStepList(list, my ? my->m_color : 0, model->isShort(), model->m_board->cellCount(), errors);
    for (const auto& e : errors)
        logErr("onTurnOffer: " + e + "; left out");
    auto& board = *model->m_board;
    for (const auto& o : offered) {
        const auto key = std::to_string(o.origin);
        // An origin 12 with a plain end 8 and a hit on 6 gives two paths under the key "12": 8
        // through pathAdd and 6 through pathWithDelAdd, which keeps the hit apart from the plain
        // step.
        for (const auto& [end, hit] : o.ends) {
            if (hit)
                board.pathWithDelAdd(key, end, -1);
            else
                board.pathAdd(key, end);
        }
    }
}

void BVANardi::turnOffer(const BVDataPtr& user, const BVMGamePlacePtr& seat)
{
    auto model = nardi();
    if (!model || !user || !seat)
        return;
    takeRoundScore(user, *seat);
    auto turn = user->node("turn");
    if (!turn)
        return;
    auto view = model->nardiView();
    // The model owns the queues, so an action holding it strongly would keep the model alive for
    // as long as the action waits.
    std::weak_ptr<BVMNardi> weakModel = model;
    std::weak_ptr<BVMGamePlace> weakSeat = seat;
    // A queued action finds model, view and seat again when it runs; what is gone by then is
    // not called.
    auto withView = [weakModel, weakSeat](auto act) {
        return [weakModel, weakSeat, act]() {
            auto m = weakModel.lock();
            auto s = weakSeat.lock();
            auto v = m ? m->nardiView() : nullptr;
            if (m && s && v)
                act(*v, s);
        };
    };

    if (dynamic_cast<BVMNardiPlaceMy*>(seat.get())) {
        if (turn->isAttr("firstbrick")) {
            if (view)
                view->firstDiceWindowOfferToTheMyPlace(seat);
        } else if (turn->isAttr("brick")) {
            // Only the short game has the choice between doubling and rolling; in the long game a
            // `stake` attribute is passed over and the seat is simply offered the dice.
            if (model->isShort() && turn->isAttr("stake"))
                model->addOfferToTheQueue(withView([](IBVVNardi& v, const BVMGamePlacePtr& s) {
                    v.showVoteWindowWithRequestDoubledStakesOrRollForPlace(s);
                }));
            else
                model->addOfferToTheQueue([weakSeat]() {
                    if (auto s = std::dynamic_pointer_cast<BVMNardiPlaceMy>(weakSeat.lock()))
                        s->offerDice();
                });
        } else if (turn->isAttr("upstake")) {
            if (model->isShort()) {
                const int32_t n = turn->attrInt("upstake");
                model->addOfferToTheQueue(withView([n](IBVVNardi& v, const BVMGamePlacePtr& s) {
                    v.showVoteWindowWithOfferDoubledStakesForPlace(s, n);
                }));
            }
        } else if (turn->isAttr("step")) {
            // The paths go in at once, but the checkers are activated only when the queue gets to
            // this offer, so they do not wake while dice or a replay still run.
            loadSteps(turn->attrStr("step").value_or(""));
            model->addOfferToTheQueue([weakModel]() {
                if (auto m = weakModel.lock(); m && m->m_board)
                    m->m_board->activateShashkas();
            });
        } else if (turn->isAttr("nostep")) {
            model->addOfferToTheQueue([weakSeat]() {
                if (auto s = std::dynamic_pointer_cast<BVMNardiPlaceMy>(weakSeat.lock()))
                    s->offerNoStep();
            });
        }
        return;
    }

    if (turn->isAttr("firstbrick")) {
        if (view)
            view->firstDiceWindowOfferToThePlace(seat);
    } else if (turn->isAttr("upstake")) {
        if (!model->isShort() || model->placeMy())
            return;
        // The window is given the other side's seat: with seats A and B and the question put to B,
        // the loop stops at A.
        BVMGamePlacePtr opponent;
        for (const auto& s : model->m_places)
            if (s != seat) {
                opponent = s;
                break;
            }
        if (!opponent)
            return;
        const int32_t n = turn->attrInt("upstake");
        std::weak_ptr<BVMGamePlace> weakOpponent = opponent;
        model->addOfferToTheQueue([weakModel, weakOpponent, n]() {
            auto m = weakModel.lock();
            auto o = weakOpponent.lock();
            auto v = m ? m->nardiView() : nullptr;
            if (v && o)
                v->showMessageWindowWithDoubledStakesData(o, n);
        });
    }
}

void BVANardi::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = nardi();
    if (isError(error) || !model || !data || !place)
        return;
    // Counts `user` elements as onRoundBegin does. The number moves on before the tests, so when
    // only the second user has a `turn`, it is still matched with seat 1 and not seat 0.
    int32_t position = 0;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user->isName("user"))
            continue;
        auto seat = model->placeAt(position++);
        if (!user->isNode("turn") || !seat || seat->id() != place->id())
            continue;
        // A result applied to the wrong player's seat would spoil that seat's score and dice, so a
        // mismatch ends the whole message.
        if (userIdOf(seat.get()) != user->attrInt("id")) {
            logErr("<color=red><b>onTurnMake</b></color> invalid place order in turn! seat " + std::to_string(seat->id())
                + " holds user " + std::to_string(userIdOf(seat.get())) + ", the result names "
                + user->attrStr("id").value_or("none"));
            return;
        }
        turnMake(user, seat);
    }
}

void BVANardi::turnMake(const BVDataPtr& user, const BVMGamePlacePtr& seat)
{
    auto model = nardi();
    if (!model || !user || !seat)
        return;
    takeRoundScore(user, *seat);
    auto turn = user->node("turn");
    auto* nardiSeat = dynamic_cast<Place::BVNardiSeat*>(seat.get());
    if (!turn || !nardiSeat)
        return;
    const bool mine = dynamic_cast<BVMNardiPlaceMy*>(seat.get()) != nullptr;
    auto view = model->nardiView();
    std::weak_ptr<BVMNardi> weakModel = model;
    std::weak_ptr<BVMGamePlace> weakSeat = seat;
    // Wraps one of the model's doTurn methods for the queue. The `turn` element is captured by
    // value so it is there when the action runs; if the seat has gone by then, the method gets a
    // null seat, which it reads as colour 0.
    auto replay = [weakModel, weakSeat, turn](void (BVMNardi::*what)(const BVDataPtr&, const BVMGamePlacePtr&)) {
        return [weakModel, weakSeat, turn, what]() {
            auto m = weakModel.lock();
            if (m)
                (m.get()->*what)(turn, weakSeat.lock());
        };
    };

    if (turn->isAttr("firstbrick")) {
        auto value = readInt(turn->attrStr("firstbrick").value_or(""));
        if (!value || *value < 1 || *value > 6) {
            logErr("turnMake: firstbrick \"" + turn->attrStr("firstbrick").value_or("") + "\" is not a die; left out");
            return;
        }
        nardiSeat->m_firstDice = *value;
        const bool retry = turn->isAttr("retry");
        if (view) {
            if (mine)
                view->firstDiceWindowTurnToTheMyPlaceWithRetry(*value, seat, retry);
            else
                view->firstDiceWindowTurnToThePlaceWithRetry(*value, seat, retry);
        }
    } else if (turn->isAttr("upstake")) {
        // Without an answer there is nothing to settle and the stake stays. With one, the stake
        // takes `value` whatever the answer says; a zero answer only leaves the cube as it is.
        if (!turn->isAttr("upstakeanswer"))
            return;
        auto value = readInt(turn->attrStr("value").value_or(""));
        if (!value) {
            logErr("turnMake: upstake value \"" + turn->attrStr("value").value_or("") + "\" is not a number; left out");
            return;
        }
        model->m_stake = *value;
        if (turn->attrInt("upstakeanswer") != 0 && view)
            view->updateDoublingCube();
    } else if (turn->isAttr("brick")) {
        const auto text = turn->attrStr("brick").value_or("");
        auto dice = readBrick(text);
        if (!dice) {
            logErr("turnMake: brick \"" + text + "\" is not two dice 11..66; left out");
            return;
        }
        nardiSeat->m_dice1 = dice->first;
        nardiSeat->m_dice2 = dice->second;
        // The view takes both dice as one number, first die in the tens: 5 and 3 give 53.
        const int32_t d = dice->first * 10 + dice->second;
        model->addTurnToTheQueue([weakModel, d]() {
            auto m = weakModel.lock();
            if (auto v = m ? m->nardiView() : nullptr)
                v->rollDices(d);
        });
    } else if (turn->isAttr("step")) {
        if (mine && model->m_board)
            model->m_board->stepComplete();
    } else if (turn->isAttr("set")) {
        // A whole move is replayed only for a seat that is not mine; `rollback` and `back` below
        // are the reverse and act on my seat alone.
        if (!mine)
            model->addTurnToTheQueue(replay(&BVMNardi::doTurnWithSet));
    } else if (turn->isAttr("rollback")) {
        if (mine)
            model->addTurnToTheQueue(replay(&BVMNardi::doTurnWithRollBack));
    } else if (turn->isAttr("back")) {
        if (mine)
            model->addTurnToTheQueue(replay(&BVMNardi::doTurnWithBack));
    }
}

} // namespace BV::Game::Nardi
