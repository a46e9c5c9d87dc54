// The show of a hand: the steps the controller queues on the table's animation queue when the
// state stream reports a betting round or the finish. The models are already up to date; the
// steps move cards and call the table and seat views. Every step holds its receiver weakly, so a
// table left mid-show is never called.

#include "games/poker/BVAPoker.h"

#include "core/BVData.h"
#include "game/framework/IBVGameHost.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/IBVVPoker.h"
#include "games/poker/IBVVPokerPlace.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace BV::Game::Poker {

using Place::BVMPokerPlaceBase;
using Place::IBVMPokerPlace;

namespace {

// The table view of a controller's view, when it still lives.
IBVVPoker* tableOf(const std::weak_ptr<IBVVGame>& view)
{
    // The lock is dropped on return, so the pointer is only borrowed: use it at once inside a step
    // and do not store it.
    auto v = view.lock();
    return v ? dynamic_cast<IBVVPoker*>(v.get()) : nullptr;
}

// A queued step that runs a table-view operation, when the view still lives.
std::function<void()> tableStep(const std::weak_ptr<IBVVGame>& view, void (IBVVPoker::*op)())
{
    return [view, op] {
        if (auto* v = tableOf(view))
            (v->*op)();
    };
}

// A queued step that runs a controller operation on a card id, when the controller still lives.
std::function<void(int32_t)> cardStep(const std::weak_ptr<BVAPoker>& self, void (BVAPoker::*op)(int32_t))
{
    return [self, op](int32_t cid) {
        if (auto c = self.lock())
            (c.get()->*op)(cid);
    };
}

} // namespace

// Lists the ids in the message's table_cards that the field does not hold yet, in message order.
// With 5, 17 and 30 on the field, "5,17,30,44,0" gives only 44. A missing model, node or list
// gives an empty result.
std::vector<int32_t> BVAPoker::newTableCards(const BVDataPtr& data) const
{
    std::vector<int32_t> out;
    auto model = poker();
    auto pokers = data ? data->node("game.pokers") : nullptr;
    auto list = pokers ? pokers->attrStr("table_cards") : std::nullopt;
    if (!model || !list || list->empty())
        return out;
    std::string_view rest = *list;
    while (!rest.empty()) {
        const auto at = rest.find(',');
        const auto item = rest.substr(0, at);
        int32_t id = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (ec == std::errc() && p == item.data() + item.size() && id >= 1 && id <= 52) {
            if (!(model->m_field && model->m_field->cardFind(id)))
                out.push_back(id);
        } else if (item != "0") {
            // A plain "0" never gets here: it is passed over without a log line.
            logErr("table card \"" + std::string(item) + "\" is not a card; not shown");
        }
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + 1);
    }
    return out;
}

// Called directly, not as a queued step, so the autoturner's record of the round's bets is reset
// without waiting for the show to play out.
void BVAPoker::shopEnd()
{
    if (auto model = poker())
        if (auto* a = model->autoturner())
            a->turnNewRound();
    calculateProb();
}

// The model's round chooses the show: 1 starts a new deal, 2 shows cards through cardShowOnField,
// and later rounds move cards from the deck. Each of these paths ends in shopEnd, also when the
// message brings no new cards.
void BVAPoker::onChangeStateShopView(const BVErrorPtr&, const BVDataPtr& data)
{
    auto model = poker();
    auto* view = pokerView();
    auto queue = animHandler();
    if (!model || !view || !queue)
        return;
    const std::weak_ptr<IBVVGame> weakView = m_view;
    if (model->m_round == 1) {
        if (model->m_deck)
            model->m_deck->fill(BVMPoker::kDeckSize);
        view->placeChipsOnField();
        view->potSet(true);
        // Steps still waiting from before are dropped ahead of this hand's first step; clearing
        // any later would drop the new ones too.
        queue->clear();
        queue->add(tableStep(weakView, &IBVVPoker::buttonMove));
        const int32_t button = model->getIndexButtonPlace();
        if (button != -1) {
            std::vector<std::weak_ptr<BVMGamePlace>> playing;
            const int32_t n = model->placeCount();
            for (int32_t k = 0; k < n; ++k) {
                // The walk starts at the button and wraps: with button 4 of 6 places it visits 4,
                // 5, 0, 1, 2, 3. Empty seats and those out of the game are left out, so the
                // indexes below count only seats in the hand.
                auto place = model->placeAt((button + k) % n);
                auto* seat = dynamic_cast<BVMPokerPlaceBase*>(place.get());
                if (seat && seat->isOccupyPlace() && seat->placeState() != BVPokerPlaceStateOutGame)
                    playing.push_back(place);
            }
            // The blinds are on the table with the state that posts them, before the first offer
            // can be answered: their chips stand with the button, the deal follows.
            auto blind = [&](size_t index, int32_t action, void (IBVVPokerPlace::*op)()) {
                auto seat = std::dynamic_pointer_cast<BVMPokerPlaceBase>(playing[index].lock());
                if (!seat)
                    return;
                // The action is set on the seat now, while its drawing waits in the queue behind
                // the button's move.
                seat->actionSet(action);
                std::weak_ptr<BVMPokerPlaceBase> weakSeat = seat;
                queue->add([weakSeat, op] {
                    if (auto s = weakSeat.lock())
                        if (auto* v = s->placePoker())
                            (v->*op)();
                });
            };
            // With two in the hand, the first seat counted from the button posts the small blind
            // and the other the big one. With three or more the first is passed over and the next
            // two post; with fewer than two nobody does.
            if (playing.size() == 2) {
                blind(0, BVPokerActionSmallBlind, &IBVVPokerPlace::smallBlind);
                blind(1, BVPokerActionBigBlind, &IBVVPokerPlace::bigBlind);
            } else if (playing.size() >= 3) {
                blind(1, BVPokerActionSmallBlind, &IBVVPokerPlace::smallBlind);
                blind(2, BVPokerActionBigBlind, &IBVVPokerPlace::bigBlind);
            }
        }
        queue->pause(500);
        queue->add(tableStep(weakView, &IBVVPoker::getCardsFromDeckToPlaces));
        queue->pause(500);
        queue->add(tableStep(weakView, &IBVVPoker::getCardsFromDeckToField));
        queue->pause(500);
        shopEnd();
        return;
    }
    const auto cards = newTableCards(data);
    if (cards.empty()) {
        shopEnd();
        return;
    }
    std::weak_ptr<BVAPoker> self = std::dynamic_pointer_cast<BVAPoker>(shared_from_this());
    auto properties = [weakView] {
        if (auto v = weakView.lock())
            if (auto* t = dynamic_cast<IBVVPoker*>(v.get()))
                t->setCardsProperties();
    };
    // For three new cards the pauses add up to 600 + 3 * 200 + 200 = 1400, and the card properties
    // are set only after the last card.
    if (model->m_round == 2) {
        queue->add(tableStep(weakView, &IBVVPoker::moveChipsToField));
        queue->pause(600);
        for (int32_t cid : cards) {
            queue->add(cardStep(self, &BVAPoker::cardShowOnField), cid);
            queue->pause(200);
        }
        queue->pause(200);
        queue->add(properties);
    } else {
        queue->pause(400);
        queue->add(tableStep(weakView, &IBVVPoker::moveChipsToField));
        for (int32_t cid : cards)
            queue->add(cardStep(self, &BVAPoker::cardMoveToField), cid);
        queue->add(properties);
    }
    shopEnd();
}

// Cards, winners, their order and the pauses are all settled here, while queueing. The steps look
// up only seats and views again when they run, so a seat gone by then is skipped.
void BVAPoker::onChangeStateFinishView(const BVErrorPtr&, const BVDataPtr& data)
{
    auto model = poker();
    auto queue = animHandler();
    if (!model || !queue || model->m_state != BVPokerStateFinish)
        return;
    const std::weak_ptr<IBVVGame> weakView = m_view;
    std::weak_ptr<BVAPoker> self = std::dynamic_pointer_cast<BVAPoker>(shared_from_this());
    queue->add(tableStep(weakView, &IBVVPoker::moveChipsToField));
    queue->pause(600);
    queue->add(tableStep(weakView, &IBVVPoker::openCardsOnPlaces));
    queue->pause(400);
    queue->add(tableStep(weakView, &IBVVPoker::tipsHide));
    queue->pause(400);
    const auto cards = newTableCards(data);
    if (model->m_round <= 3 && !cards.empty()) {
        // Only ids above 0 count as face up. The list in cards was compared with the same field,
        // so the two agree: three face up and a full list of five leave two in cards.
        int32_t faceUp = 0;
        if (model->m_field)
            for (const auto& c : model->m_field->pieces())
                faceUp += c && c->id() > 0 ? 1 : 0;
        if (faceUp == 4) {
            queue->pause(800);
            queue->add(cardStep(self, &BVAPoker::cardMoveToField), cards[0]);
        } else if (faceUp == 3) {
            for (int32_t cid : cards) {
                queue->pause(1600);
                queue->add(cardStep(self, &BVAPoker::cardMoveToField), cid);
            }
        } else if (faceUp == 0 && cards.size() == 5) {
            // A bare board is filled in the manner of the rounds: three cards shown, then two
            // moved from the deck. The pauses add up to 3 * 400 + 2 * 1500 + 1500 = 5700.
            for (size_t i = 0; i < 3; ++i) {
                queue->pause(400);
                queue->add(cardStep(self, &BVAPoker::cardShowOnField), cards[i]);
            }
            for (size_t i = 3; i < 5; ++i) {
                queue->pause(1500);
                queue->add(cardStep(self, &BVAPoker::cardMoveToField), cards[i]);
            }
            queue->pause(1500);
        }
    }
    queue->add([weakView] {
        if (auto* v = tableOf(weakView))
            v->drawPlacesBeforeWin();
    });
    queue->add(tableStep(weakView, &IBVVPoker::cardsPropertyShadowedOnFinish));
    const auto winners = model->winnersByPriority();
    std::vector<std::weak_ptr<BVMPokerPlaceBase>> paid, all;
    for (auto* w : winners) {
        auto* seat = dynamic_cast<BVMPokerPlaceBase*>(w);
        auto shared = seat ? std::dynamic_pointer_cast<BVMPokerPlaceBase>(model->placeById(seat->id())) : nullptr;
        if (!shared)
            continue;
        all.push_back(shared);
        // Every winner goes into all, but paid takes only seats that gained: a win of 100 on bets
        // of 100 is money returned and gets no drawing of its own.
        if (seat->win() > seat->betAll())
            paid.push_back(shared);
    }
    const int32_t n = static_cast<int32_t>(paid.size());
    auto afterWin = [](const std::weak_ptr<BVMPokerPlaceBase>& weakSeat) {
        return [weakSeat] {
            if (auto s = weakSeat.lock())
                if (auto* v = s->placePoker())
                    v->drawAfterWin();
        };
    };
    for (int32_t i = 0; i < n; ++i) {
        auto seat = paid[static_cast<size_t>(i)].lock();
        if (!seat)
            continue;
        std::weak_ptr<BVMPokerPlaceBase> weakSeat = seat;
        queue->add([weakView, weakSeat] {
            auto s = weakSeat.lock();
            if (auto* v = tableOf(weakView); v && s)
                v->drawWinPlace(s.get());
        });
        // With two paid seats, another player's seat with known cards gets 4 * -500 + 4200 = 2200
        // and mine gets 4 * -200 + 4200 = 3400; cards of "0,0" take 1500 off either.
        const int32_t pause = std::max(n, 4) * (seat->isMy() ? -200 : -500) + (seat->cards() == "0,0" ? 2700 : 4200);
        queue->pause(pause);
        // A seat's after-win drawing waits until the next winner has been drawn and paused on. For
        // A, B and C the order is draw A, draw B, after A, draw C, after B, and the line past the
        // loop adds after C.
        if (i > 0)
            queue->add(afterWin(paid[static_cast<size_t>(i - 1)]));
    }
    if (n > 0)
        queue->add(afterWin(paid.back()));
    queue->add([weakView, all] {
        // The raw pointers are collected when the step runs, so none of them waits in the queue.
        std::vector<IBVMPokerPlace*> list;
        for (const auto& w : all)
            if (auto s = w.lock())
                list.push_back(s.get());
        if (auto* v = tableOf(weakView))
            v->drawWinEnd(list);
    });
    queue->add([self] {
        if (auto c = self.lock())
            c->probabilityClear();
    });
    queue->addFromEnd();
    queue->pause(700);
    auto* my = model->seatMy();
    // The balance is tested now, not when the step runs. Without a convention the minimum is 0, so
    // an empty balance passes.
    if (my && my->gameBalance() >= model->minimumBetForGameStarting()) {
        std::weak_ptr<BVMPokerPlaceBase> weakMy = std::dynamic_pointer_cast<BVMPokerPlaceBase>(model->placeById(my->id()));
        queue->add([weakMy] {
            if (auto s = std::dynamic_pointer_cast<Place::BVMPokerPlaceMy>(weakMy.lock()))
                s->turnContinue();
        });
    }
}

void BVAPoker::cardMoveToField(int32_t cid)
{
    logWrn("!!! cardMoveToField cid=" + std::to_string(cid));
    auto model = poker();
    // A card already on the field ends the step, so a repeated id neither moves twice nor plays
    // the sound again.
    if (!model || !model->m_field || model->m_field->cardFind(cid))
        return;
    Cards::Card::BVMCard::card(cid)->move(model->m_deck, model->m_field);
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playPokerCard(0.1f, 1.0f);
}

// Works on the field alone through cardUse: unlike cardMoveToField, it does not look for the card
// first, pass the deck or play the sound.
void BVAPoker::cardShowOnField(int32_t cid)
{
    auto model = poker();
    if (model && model->m_field)
        model->m_field->cardUse(cid);
}

} // namespace BV::Game::Poker
