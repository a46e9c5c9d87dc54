/*
 * Keeps the model of a Joker table and rebuilds a running deal after a reconnection. onCreate
 * makes the piles and onClear empties them between rounds. onContext turns server card ids into
 * standard ids, lays the trick on the field, then fills the seats, and last sizes the deck; the
 * order matters because the seats read the field and the deck size needs the scores read with the
 * seats. A seat's field spot is its id minus 1, and the lead and joker rules rest on that.
 */
#include "games/joker/BVMJoker.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/cards/BVCardViews.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameSeats.h"
#include "game/cards/BVPieceList.h"
#include "games/joker/IBVVJoker.h"
#include "model/tables/BVMPlace.h"

#include <array>
#include <charconv>

namespace BV::Game::Joker {

namespace {
constexpr double kClearDelay = 1.5;
constexpr float kAceStep = 0.1f;
constexpr float kAceSweep = 1.5f;

// Indexed by server id, with kLocal below as the inverse: kStandard[28] is 5 and kLocal[5] is 28,
// so an edit to one table needs the matching edit in the other. Entry 0 stays 0, the face-down
// card.
constexpr std::array<int32_t, 37> kStandard = {0,  44, 45, 46, 47, 48, 49, 50, 51, 52, 31, 32, 33,
                                               34, 35, 36, 37, 38, 39, 18, 19, 20, 21, 22, 23, 24,
                                               25, 26, 5,  6,  7,  8,  9,  10, 11, 12, 13};
constexpr std::array<int32_t, 53> kLocal = {0,  0,  0,  0,  0,  28, 29, 30, 31, 32, 33, 34, 35, 36,
                                            0,  0,  0,  0,  19, 20, 21, 22, 23, 24, 25, 26, 27, 0,
                                            0,  0,  0,  10, 11, 12, 13, 14, 15, 16, 17, 18, 0,  0,
                                            0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9};

// The whole text must be one number: for "12x" this returns false although v already holds 12, so
// callers must not use v after a failure.
bool readInt(std::string_view s, int32_t& v)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// The seat's game score, bullet count C and deal count A from its (kind, points) pairs.
struct Scores {
    int32_t game = 0;
    int32_t bullets = 1;
    int32_t deal = 1;
};

// Starts at bullet 1, deal 1. Each pair moves on by one deal, or to deal 1 of the next bullet when
// its kind is "1": "0,50,0,100,1,200" gives game 350, bullets 2, deal 1. Points that are not a
// number add nothing, but the pair still counts; an odd last item is ignored.
Scores readScores(const std::string& items)
{
    Scores s;
    const auto list = BVMJoker::listItems(items);
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        int32_t points = 0;
        if (readInt(list[i + 1], points))
            s.game += points;
        if (list[i] == "1") {
            ++s.bullets;
            s.deal = 1;
        } else {
            ++s.deal;
        }
    }
    return s;
}
} // namespace

// ---- Context

BVMJokerContext::BVMJokerContext(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext("BVMJokerContext")
{
    load(table, data);
}

void BVMJokerContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataJoker = data ? data->node("data.game.joker") : nullptr;
}

// ---- Card ids

std::vector<std::string_view> BVMJoker::listItems(std::string_view text)
{
    return text.empty() ? std::vector<std::string_view>{} : Cards::pieceListSplit(text);
}

int32_t BVMJoker::cardLocalToStandard(int32_t card)
{
    return card >= 0 && card < static_cast<int32_t>(kStandard.size()) ? kStandard[static_cast<size_t>(card)] : 0;
}

int32_t BVMJoker::cardStandardToLocal(int32_t card)
{
    return card >= 0 && card < static_cast<int32_t>(kLocal.size()) ? kLocal[static_cast<size_t>(card)] : 0;
}

std::string BVMJoker::standardList(const std::string& local) const
{
    return standardList(local, 0, -1);
}

// A bad item becomes 0 but keeps its place, so positions still match the input: "1,x,28" gives
// "44,0,5". One log line covers the whole call, and a start past the end gives an empty text.
std::string BVMJoker::standardList(const std::string& local, size_t from, int32_t count) const
{
    std::string out;
    int32_t bad = 0;
    const auto items = listItems(local);
    for (size_t i = from; i < items.size() && (count < 0 || i < from + static_cast<size_t>(count)); ++i) {
        int32_t id = 0;
        if (!readInt(items[i], id) || id < 0 || id > kDeckSize) {
            ++bad;
            id = 0;
        }
        out += (out.empty() ? "" : ",") + std::to_string(cardLocalToStandard(id));
    }
    if (bad)
        logErr("card list \"" + local + "\" names " + std::to_string(bad) + " ids outside 0..36; read as face down");
    return out;
}

// ---- Seats

int32_t BVMJoker::fieldCount() const
{
    return m_field ? m_field->cardCountNoGap() : 0;
}

BVCardPtr BVMJoker::fieldCardAt(int32_t position) const
{
    if (!m_field || position < 0 || position >= m_field->cardCount())
        return nullptr;
    auto card = m_field->cardAt(position);
    return card && !card->isGap() ? card : nullptr;
}

IBVVJoker* BVMJoker::jokerView() const
{
    // The pointer does not keep the view alive, so use it at once and test it for null.
    return m_joker.lock().get();
}

// ---- Table

void BVMJoker::refillDeck(int32_t count)
{
    if (!m_deck)
        return;
    m_deck->clean();
    m_deck->fill(count < 0 ? 0 : count);
}

void BVMJoker::ace(const std::vector<int32_t>& aces)
{
    const int32_t n = static_cast<int32_t>(aces.size());
    const int32_t seats = placeCount();
    if (!m_deck || !m_field || !m_trash || n == 0 || seats <= 0)
        return;
    for (int32_t r = 0; r < n / seats; ++r)
        for (int32_t j = 0; j < seats; ++j) {
            // The list holds one equal block per seat, and k picks the r-th id of seat j's block.
            // With 8 ids and 4 seats the first round takes 0, 2, 4, 6 and the second 1, 3, 5, 7.
            const int32_t k = r + (j * n) / seats;
            if (auto card = m_deck->cardUse(aces[static_cast<size_t>(k)]))
                card->move(m_deck, m_field, kAceStep * static_cast<float>(k));
        }
    // With 8 cards the sweep is due at 0.8 + 1.5 = 2.3, after the last card's 0.7.
    m_field->cardsUseCount(n)->move(m_field, m_trash, kAceStep * static_cast<float>(n) + kAceSweep);
}

void BVMJoker::aceEnd()
{
    if (m_trash)
        m_trash->clean();
    refillDeck(kDeckSize);
}

void BVMJoker::refreshTrump()
{
    if (!m_trump)
        return;
    if (auto indicator = std::dynamic_pointer_cast<Cards::Card::IBVVCardTrump>(m_trump->view()))
        indicator->update(m_trump->id() != 0);
}

// ---- Life cycle

bool BVMJoker::onCreate()
{
    m_field = Card::BVMCardField::field();
    m_field->setId(kFieldId);
    m_field->m_rows = 1;
    m_deck = Card::BVMCardDeck::deck(kDeckSize);
    m_deck->setId(kDeckId);
    m_deck->m_nullify = true;
    m_trump = Card::BVMCardTrump::trump(0);
    m_trash = Card::BVMCardTrash::trash();
    clear();
    m_state = stateNone;
    return true;
}

void BVMJoker::onDestroy()
{
    clear();
    m_field.reset();
    m_deck.reset();
    m_trump.reset();
    m_trash.reset();
}

void BVMJoker::onSetView(const IBVVGamePtr& view)
{
    BVMGame::onSetView(view);
    m_joker = std::dynamic_pointer_cast<IBVVJoker>(view);
}

BVMGamePlacePtr BVMJoker::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<BVMJokerPlace, BVMJokerPlaceMy>(this, place);
}

void BVMJoker::onClear()
{
    // A delayed clear from the last round can come when the next one already runs, and must then
    // leave its cards alone.
    if (isRoundRun())
        return;
    m_state = stateNone;
    if (m_field)
        m_field->clean();
    refillDeck(kDeckSize);
    if (m_trump) {
        m_trump->setId(0);
        refreshTrump();
    }
}

void BVMJoker::onGameEnd(const BVMGameResultPtr&)
{
    clear(kClearDelay);
}

void BVMJoker::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(kClearDelay);
}

// ---- Reconnection

void BVMJoker::onContext(const BVMGameContextPtr& context)
{
    auto jokerContext = std::dynamic_pointer_cast<BVMJokerContext>(context);
    if (!jokerContext)
        return;
    const auto joker = jokerContext->m_dataJoker;
    const int32_t state = joker ? joker->attrInt("state") : stateNone;
    // States below stateDeal count as stateNone. A missing joker element does too, so joker is not
    // null past the early return below.
    m_state = state >= stateDeal ? state : stateNone;
    m_needTrump = joker && joker->attrInt("need_trump") == 1;
    if (m_state == stateNone || !isRoundRun()) {
        if (isGameRun() && !isRoundRun() && m_adapterHelper)
            m_adapterHelper->gameRoundAccept();
        return;
    }
    if (!m_field || !m_deck || !m_trump)
        return;
    m_trump->setId(cardLocalToStandard(joker->attrInt("trump")));
    refreshTrump();

    auto userOf = [&](const BVMJokerPlaceBase* seat) -> BVDataPtr {
        auto it = context->m_dataUsers.find(seat->id());
        return it == context->m_dataUsers.end() ? nullptr : it->second;
    };
    const int32_t seats = placeCount();
    int32_t joker1 = 0, joker2 = 0;
    // The field is filled before the seats, because the lead and the joker tips below look at
    // neighbouring spots.
    if (m_state == stateGame)
        for (int32_t i = 0; i < seats; ++i) {
            auto* seat = seatAt(i);
            auto u = seat ? userOf(seat) : nullptr;
            const int32_t card = u ? cardLocalToStandard(u->attrInt("place.card_on_table")) : 0;
            if (card < 1)
                continue;
            Card::BVMCard::card(card)->move(nullptr, m_field, seat->id() - 1);
            if (isJoker(card))
                (joker1 == 0 ? joker1 : joker2) = seat->id();
        }

    // A spot holds a card, also when it lies past the field's end (it does not).
    auto holds = [&](int32_t position) { return fieldCardAt(position) != nullptr; };
    Scores last;
    for (int32_t i = 0; i < seats; ++i) {
        auto* seat = seatAt(i);
        auto u = seat ? userOf(seat) : nullptr;
        if (!u)
            continue;
        const int32_t count = u->attrInt("cards.count");
        const std::string onTable = u->attrStr("place.card_on_table").value_or("");
        std::vector<int32_t> dealt;
        if (count >= 1) {
            dealt.assign(static_cast<size_t>(count), 0);
        } else if (auto items = u->attrStr("cards.items")) {
            const auto list = listItems(*items);
            // While a trump is still needed in the deal, the hand gets the first three cards and
            // the rest wait in m_cardSet as standard ids: of eight items, 0 to 2 are dealt and 3
            // to 7 are kept.
            const bool split = m_needTrump && m_state == stateDeal;
            for (size_t k = 0; k < list.size(); ++k) {
                // The card on the table may still be listed with the hand; without this skip it
                // would lie in both places.
                if (!split && list[k] == onTable)
                    continue;
                if (split && k >= 3)
                    break;
                int32_t id = 0;
                dealt.push_back(readInt(list[k], id) ? cardLocalToStandard(id) : 0);
            }
            if (split)
                m_cardSet = standardList(*items, 3, -1);
        }
        for (int32_t id : dealt)
            Card::BVMCard::card(id)->move(nullptr, seat->m_hand);

        // After the loop this holds the scores of the last seat with a user record, and the deck
        // size is worked out from them.
        last = readScores(u->attrStr("scores.items").value_or(""));
        seat->setScoreGame(last.game);
        switch (m_state) {
        case stateDeal:
            seat->setScoreRound(0);
            seat->m_scoreOrder = -1;
            break;
        case stateAuction:
            seat->setScoreRound(0);
            seat->m_scoreOrder = u->attrInt("place.card_on_table") != 0 ? -1 : u->attrInt("place.bid");
            break;
        case stateGame:
            seat->setScoreRound(u->attrInt("place.trick"));
            seat->m_scoreOrder = u->attrInt("place.bid");
            break;
        default:
            break;
        }

        const int32_t here = seat->id() - 1;
        // Adding seats keeps the value from going negative: with 4 seats, seat 1 gets (1 + 4 - 2)
        // % 4 = 3, the spot of seat 4.
        const int32_t before = (seat->id() + seats - 2) % seats;
        bool leads = false;
        // In a started trick the leader is the seat whose spot is filled while the one before it
        // is empty. With cards on spots 2 and 3 of four, seat 3 leads; when all spots are filled,
        // no seat is marked.
        if (m_state == stateGame) {
            if (fieldCount() == 0)
                leads = u->attrInt("place.first") >= 1;
            else
                leads = holds(here) && !holds(before);
        }
        seat->m_lastVzatka = leads;

        if (m_state == stateGame && joker1 != 0) {
            const bool mine = seat->id() == joker1 || seat->id() == joker2;
            bool show = false;
            if (joker2 == 0) {
                show = seat->id() == joker1;
            } else if (mine) {
                const int32_t next = seat->id() % seats;
                auto previous = fieldCardAt(before);
                // With two jokers, a tip shows for one that has no card after it or a joker right
                // before it. With four seats, jokers from seats 1 and 2 and a card from seat 3,
                // only seat 2's tip shows.
                show = !holds(next) || (previous && isJoker(previous->id()));
            }
            if (show)
                if (auto* view = jokerView())
                    view->showJokerTip(u->attrInt("place.joker_said"));
        }
    }

    const int32_t perBullet = joker->attrInt("type_game") == 7 ? 5 : 9;
    // Cards per hand follow the bullet: the deal number in the first, perBullet in the second and
    // fourth, perBullet less the deal number in the third. A classic table with 4 seats in bullet
    // 3, deal 1 has 9 - 1 = 8 cards each, which leaves 36 - 32 = 4 in the deck.
    int32_t perHand = last.deal;
    if (last.bullets == 2 || last.bullets == 4)
        perHand = perBullet;
    else if (last.bullets == 3)
        perHand = perBullet - last.deal;
    refillDeck(kDeckSize - seats * perHand);
}

} // namespace BV::Game::Joker
