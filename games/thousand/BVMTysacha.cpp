/*
 * Builds the table's piles, creates the seats and restores a running round after a reconnection.
 * The shared piles and the stage number live here, and the seats consult that stage before they
 * act. The end of a round or a game schedules a delayed clear, which resets the table unless a new
 * round is already running. A reconnection sets the stage first, then fills the seats, and last
 * lays out the stock, the field and the trump for that stage.
 */
#include "games/thousand/BVMTysacha.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/framework/BVAGame.h"
#include "games/thousand/IBVVTysacha.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Tysacha {

namespace {
constexpr double kClearDelay = 1.5;
constexpr int32_t kDeckSize = 24;
constexpr int32_t kTalonSize = 3;

// An unknown or empty state gives stageNone, which onContext treats as no round to rebuild.
int32_t stageOf(const std::string& state)
{
    if (state == "bidding")
        return BVMTysacha::stageTorg;
    if (state == "talon")
        return BVMTysacha::stagePrikup;
    if (state == "bet_changing")
        return BVMTysacha::stageStavka;
    if (state == "kon")
        return BVMTysacha::stageKon;
    return BVMTysacha::stageNone;
}
} // namespace

// ---- Context

namespace Context {

BVMTysachaContext::BVMTysachaContext(const BVMTablePtr& table, const BVDataPtr& data)
    : BVMGameContext("BVMTysachaContext")
{
    load(table, data);
}

void BVMTysachaContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataTysacha = data ? data->node("data.game.thousand") : nullptr;
}

} // namespace Context

// ---- Seats

Place::BVMTysachaPlaceBase* BVMTysacha::seatById(int32_t id) const
{
    // The result is a borrowed pointer, null when no seat has this id or it is of another type;
    // neighbour() passes that null on to its callers.
    return dynamic_cast<Place::BVMTysachaPlaceBase*>(placeById(id).get());
}

// ---- Life cycle

bool BVMTysacha::onCreate()
{
    m_field = Place::Card::BVMCardField::field();
    m_field->setId(kFieldId);
    m_field->m_rows = 1;
    m_deck = Place::Card::BVMCardDeck::deck(kDeckSize);
    m_deck->setId(kDeckId);
    m_deck->m_nullify = true;
    m_trump = Place::Card::BVMCardTrump::trump(0);
    m_trash = Place::Card::BVMCardTrash::trash();
    m_goldenKon = false;
    clear();
    m_stage = stageNone;
    return true;
}

void BVMTysacha::onDestroy()
{
    clear();
    m_trump.reset();
    m_trash.reset();
    m_field.reset();
    m_deck.reset();
}

void BVMTysacha::onSetView(const IBVVGamePtr& view)
{
    BVMGame::onSetView(view);
    m_tysacha = std::dynamic_pointer_cast<IBVVTysacha>(view);
}

BVMGamePlacePtr BVMTysacha::placeNew(const BVMPlacePtr& place)
{
    BVMGamePlacePtr seat;
    if (!place)
        seat = std::make_shared<Place::BVMTysachaPlace>();
    else if (place->isMyPlace())
        seat = std::make_shared<Place::BVMTysachaPlaceMy>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Place::BVMTysachaPlace>(place->id(), place, place->m_user);
    // The seat's onCreate casts m_game to BVMTysacha, so the link has to be set before that hook
    // runs; without it the seat's stage() stays stageNone.
    seat->m_game = this;
    return seat;
}

// The clear that comes due after the next round began leaves that round alone.
void BVMTysacha::onClear()
{
    if (isRoundRun())
        return;
    m_stage = stageNone;
    if (m_field)
        m_field->clean();
    if (m_deck) {
        m_deck->clean();
        m_deck->fill(kDeckSize);
    }
    if (m_trump)
        m_trump->setSuit(Place::Card::BVCardSuitNone);
    // Between the rounds of one game the golden flag survives a clear.
    if (!isGameRun())
        m_goldenKon = false;
}

void BVMTysacha::onGameEnd(const BVMGameResultPtr&)
{
    clear(kClearDelay);
}

void BVMTysacha::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(kClearDelay);
}

// ---- Reconnection

void BVMTysacha::onContext(const BVMGameContextPtr& context)
{
    auto own = std::dynamic_pointer_cast<Context::BVMTysachaContext>(context);
    const auto t = own ? own->m_dataTysacha : nullptr;
    // Set before the seats are filled, because betting and passing act differently inside and
    // outside stageTorg.
    m_stage = t ? stageOf(t->attrStr("state").value_or("")) : stageNone;
    if (m_stage == stageNone) {
        if (isGameRun() && !isRoundRun() && m_adapterHelper)
            m_adapterHelper->gameRoundAccept();
        return;
    }
    const int32_t bet = t->attrInt("bet");
    int32_t lead = 0;
    for (int32_t i = 0; i < placeCount(); ++i) {
        auto* seat = seatAt(i);
        if (!seat)
            continue;
        auto it = context->m_dataUsers.find(seat->id());
        if (it == context->m_dataUsers.end() || !it->second) {
            logErr("onContext: no user entry for seat " + std::to_string(seat->id()) + "; the seat is left empty");
            continue;
        }
        const auto& u = it->second;
        // The cards come from the server's list, not from a pile on this table, hence the null
        // source.
        Place::Card::BVMCardSet::set(u->attrStr("cards.onhands"))->move(nullptr, seat->m_hand);
        seat->copyScores(u);
        // Off the barrel the value is 0; on it the stored attempt is shifted by one, so attempt 0
        // gives 1 and attempt 2 gives 3.
        seat->setRoundBochka(u->attrInt("game.bochka") < 1 ? 0 : u->attrInt("points.bochka_attempt") + 1);
        // During bidding a seat without a winning bid stays unmarked; in later stages it is shown
        // as having passed. Passing outside stageTorg leaves the round points that copyScores has
        // just restored.
        if (u->attrInt("game.bidding_winner") == 1 || u->attrInt("game.bochka") > 0)
            seat->makeBet(0.0f, bet);
        else if (m_stage != stageTorg)
            seat->pass(0.0f);
        seat->m_lastVzatka = u->attrInt("game.trick_winner") == 1;
        if (seat->m_lastVzatka)
            lead = seat->id() - 1;
    }
    m_goldenKon = t->attrInt("golden_kon") == 1;
    switch (m_stage) {
    case stageTorg:
        m_deck->fill(kTalonSize);
        break;
    case stagePrikup:
        // The stock is filled before cardsUse picks the talon from it; if the reply names no talon
        // cards, the three stay in the stock.
        m_deck->fill(kTalonSize);
        if (auto talon = m_deck->cardsUse(t->attrStr("talon.cards")); talon && talon->cardCountNoGap() > 0)
            talon->move(m_deck, m_field);
        break;
    case stageStavka:
        m_deck->fill(0);
        break;
    case stageKon: {
        m_deck->fill(0);
        const int32_t suit = t->attrInt("ace_marriage") == 1 ? Place::Card::BVCardSuitAce : t->attrInt("trump");
        m_trump->setSuit(static_cast<Place::Card::BVCardSuit>(suit));
        if (t->isAttr("trump_player")) {
            const int32_t uid = t->attrInt("trump_player");
            auto* declarer = dynamic_cast<Place::BVMTysachaPlaceBase*>(placeByUserId(uid).get());
            if (declarer && declarer->m_trump)
                declarer->m_trump->setSuit(static_cast<Place::Card::BVCardSuit>(suit));
            else
                logErr("onContext: the trump was declared by user " + std::to_string(uid) +
                       ", who holds no seat; no seat shows it");
        }
        if (auto* my = seatMy(); my && my->m_hand)
            my->m_hand->setTrump(suit);
        const auto cards = Place::Card::BVMCard::cards(t->attrStr("table.cards"));
        // The slot is the seat's id less one, as in doHitCard. If seat 2 won the last trick, lead
        // is 1 and three cards go to slots 1, 2 and 0. The fallback of 3 keeps the modulo from
        // dividing by zero.
        const int32_t n = placeCount() > 0 ? placeCount() : 3;
        for (size_t k = 0; k < cards.size(); ++k)
            cards[k]->move(nullptr, m_field, (static_cast<int32_t>(k) + lead + n) % n);
        break;
    }
    default:
        break;
    }
}

} // namespace BV::Game::Tysacha
