/*
 * Mirrors one seat from server data: its stakes, wins, card lists, weights and offered actions.
 * The update reads the seat's node according to the table's m_state, so the table must hold the
 * new state before a seat is updated. Card lists are only stored as text there; handsFromLists
 * later draws the named cards from the table's shoe into the two hands that onCreate made.
 */
#include "games/blackjack/BVMBlackjackPlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardHand.h"
#include "game/framework/BVMGameConvention.h"
#include "games/blackjack/BVMBlackjack.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns a comma list of weights into display text: "5,15" becomes "5/15".
std::string slashed(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '/');
    return text;
}

std::shared_ptr<BV::Game::Cards::Card::BVMCardHand> newHand(int32_t id)
{
    auto orders = std::make_shared<BV::Game::Cards::Card::BVCardOrders>();
    orders->setSuitsOrder("1,2,3,4");
    orders->setValuesOrder("2,3,4,5,6,7,8,9,10,J,Q,K,A");
    auto hand = BV::Game::Cards::Card::BVMCardHand::hand();
    hand->setId(id);
    hand->m_nullify = false;
    hand->m_sort = BV::Game::Cards::Card::BVMCardHand::CardSortNone;
    hand->setOrders(std::move(orders));
    return hand;
}

} // namespace

bool BVMBlackjackPlace::onCreate()
{
    // Null when the game is not a blackjack table; handsFromLists then does nothing and updates
    // run as if the state were None.
    m_blackjack = dynamic_cast<BV::Game::Blackjack::BVMBlackjack*>(m_game);
    m_placeBlackjack = nullptr; // the seat view binds itself when the table view comes
    // Both hands of a seat share its collection id (11, 21, 31).
    m_hand = newHand(id() * 10 + 1);
    m_handSplit = newHand(id() * 10 + 1);
    return true;
}

void BVMBlackjackPlace::onClear()
{
    if (m_hand)
        m_hand->cleanImmediate();
    if (m_handSplit)
        m_handSplit->cleanImmediate();
    m_weights.clear();
    m_weightsSplit.clear();
    m_cards.clear();
    m_cardsSplit.clear();
}

void BVMBlackjackPlace::handsFromLists()
{
    if (!m_blackjack || !isOccupy())
        return;
    auto fill = [this](const std::shared_ptr<BV::Game::Cards::Card::BVMCardHand>& hand, const std::string& list) {
        // Only an empty hand is filled, so a repeated call cannot deal the same cards twice.
        if (!hand || hand->pieceCount() > 0 || list.empty())
            return;
        size_t from = 0;
        // For "12,7" the items start at 0 and 3, then from becomes 5, past the size of 4, and the
        // loop ends.
        while (from <= list.size()) {
            const size_t to = std::min(list.find(',', from), list.size());
            const std::string item = list.substr(from, to - from);
            int32_t id = 0;
            auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
            // The whole item must be a number; a bad one is logged and skipped while the rest are
            // still dealt.
            if (ec != std::errc() || p != item.data() + item.size())
                logErr("blackjack: seat " + std::to_string(this->id()) + " card \"" + item + "\" does not read");
            else
                m_blackjack->cardFromShoe(id, *hand);
            from = to + 1;
        }
    };
    fill(m_hand, m_cards);
    fill(m_handSplit, m_cardsSplit);
}

std::string BVMBlackjackPlace::weight() const
{
    return m_weightBlackjack == 1 ? std::string("BLACKJACK") : m_weights;
}

int32_t BVMBlackjackPlace::cardCount() const
{
    // One more than the commas: "4,17,30" has two, so three cards.
    return static_cast<int32_t>(std::count(m_cards.begin(), m_cards.end(), ',')) + 1;
}

// A missing attribute reads as 0, while text that is not entirely an int32 number, such as "50x",
// is logged and leaves the value at `keep`.
int32_t BVMBlackjackPlace::amount(const BV::Game::BVDataPtr& data, const char* path, int32_t keep) const
{
    auto text = data->attrStr(path);
    if (!text)
        return 0;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || p != text->data() + text->size()) {
        logErr(std::string("blackjack: seat ") + std::to_string(id()) + " amount " + path + "=\"" + *text +
               "\" does not read");
        return keep;
    }
    return v;
}

void BVMBlackjackPlace::updatePlaceModelByXmlData(const BV::Game::BVDataPtr& data, bool fromContext)
{
    using BV::Game::Blackjack::BVMBlackjack;
    if (!data || !isOccupy() || !m_game || !m_game->isGameRun())
        return;
    const auto state = m_blackjack ? m_blackjack->m_state : BVMBlackjack::BVBlackjackStateNone;
    if (data->node("game")) {
        // Checked first because amount() would turn a missing attribute into 0 and lose the known
        // win.
        if (data->isAttr("game.win"))
            m_win = amount(data, "game.win", m_win);
        if (data->isAttr("game.all_bet"))
            m_allBet = amount(data, "game.all_bet", m_allBet);
        // In Finish the stakes stay as the round left them. Otherwise a missing split or insurance
        // attribute resets that amount to 0.
        if (state != BVMBlackjack::BVBlackjackStateFinish) {
            if (data->isAttr("game.bet")) {
                m_bet = amount(data, "game.bet", m_bet);
                // Needs m_allBet from the lines above: with all_bet 50, a bet of 80 is held to 50.
                m_bet = std::min(m_bet, m_allBet);
            }
            m_betSplit = amount(data, "game.bet_split", m_betSplit);
            m_insurance = amount(data, "game.insurance", m_insurance);
            m_insuranceSplit = amount(data, "game.insurance_split", m_insuranceSplit);
        }
    }
    if (data->node("win")) {
        m_winBet = amount(data, "win.bet", m_winBet);
        m_winBetSplit = amount(data, "win.bet_split", m_winBetSplit);
        m_winInsurance = amount(data, "win.insurance", m_winInsurance);
        m_winInsuranceSplit = amount(data, "win.insurance_split", m_winInsuranceSplit);
    }
    switch (state) {
    case BVMBlackjack::BVBlackjackStateBet:
        m_weightBlackjack = 0;
        m_weights.clear();
        m_weightsSplit.clear();
        m_cards.clear();
        if (m_hand)
            m_hand->cleanImmediate();
        if (m_handSplit)
            m_handSplit->cleanImmediate();
        break;
    case BVMBlackjack::BVBlackjackStateFinish:
        m_isTurnGame = false;
        break;
    case BVMBlackjack::BVBlackjackStateGame:
        if (fromContext) {
            const int32_t roundTime = m_game->m_convention ? m_game->m_convention->m_timeGame : 0;
            // With a round time of 30, a snapshot timer of 12 marks the seat as in its turn; 30 or
            // no timer does not.
            m_isTurnGame = data->isAttr("timer.roundtime") && data->attrInt("timer.roundtime") < roundTime;
        }
        // The node replaces both hands' lists as a whole, so an absent attribute empties its text.
        if (data->node("cards")) {
            m_weights = slashed(data->attrStr("cards.weights").value_or(""));
            m_cards = data->attrStr("cards.deal").value_or("");
            m_weightBlackjack = data->attrInt("cards.blackjack");
            m_cardsSplit = data->attrStr("cards.deal_split").value_or("");
            m_weightsSplit = slashed(data->attrStr("cards.weights_split").value_or(""));
        }
        break;
    default:
        break;
    }
    if (data->node("turn")) {
        // Without the attribute the earlier actions stay and no offer is announced; with it,
        // m_actions is set before the event goes out.
        if (auto actions = data->attrStr("turn.actions")) {
            m_actions = *actions;
            eventSend(BV::Game::Blackjack::BVEB::eTurnOfferMy, shared_from_this());
        }
        m_split = data->attrInt("turn.split_hit") == 1;
    }
}
