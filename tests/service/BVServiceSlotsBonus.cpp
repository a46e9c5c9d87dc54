// The bonus games of the script machines' tables: the wheel (23) and the boxes (25). A spin
// that grants one leaves the machine in the state "bonus"; each step is answered from the
// table's seeded source on the open turn; the finish record after the last step settles the
// bonus's win, and the finished turn brings the machine back to spinning.
#include "tests/service/BVServiceSlots.h"

#include "tests/service/BVServiceWire.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/triplets/BVMCachedColors.h"
#include "game/slots/bonus/triplets/BVMTripletsModel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace BV::Test {

namespace {
// The text goes into the attribute as it stands, with no escaping, so it has to be free of quotes
// and angle brackets; the callers pass short plain literals.
std::string bonusError(const std::string& why) { return "<data><error text=\"" + why + "\"/></data>"; }

// A board coordinate: a short whole decimal number, or none.
std::optional<int32_t> coordinate(const std::string& text)
{
    // Four characters at most keep the value within 9999, so the sum cannot overflow, and an empty
    // text is refused instead of being read as 0. A minus sign fails the digit test, so a returned
    // value is never negative. Leading zeros pass: "03" and "3" both give 3.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The wheel's sector multipliers: the entry's "points", else the wheel's own.
std::vector<double> wheelPoints(const std::shared_ptr<Game::Slots::BVMSlotBonusParam>& p)
{
    std::vector<double> out;
    if (p && p->data && p->data->isAttr("points")) {
        std::stringstream in(p->data->attr("points").value_or(""));
        for (std::string part; std::getline(in, part, ',');)
            out.push_back(Common::BVCommon::stringToDouble(part));
    }
    // An entry without the attribute and an entry with an empty one both end here, since getline
    // takes nothing from an empty text.
    if (out.empty())
        out = {1, 5, 8, 12, 15, 20};
    return out;
}
} // namespace

// These are the ids onBonusScript can answer. It sends whatever is not 21, 30, 24 or 23 to the
// boxes, so an id added here without a branch there would be played as boxes.
bool BVServiceSlots::bonusServed(int32_t id) { return id == 23 || id == 24 || id == 25 || id == 21 || id == 30; }

int32_t BVServiceSlots::bonusGranted() const
{
    // The configured id goes before the machine's own entries, but only when it is served.
    // Otherwise the first served entry in the model's order is taken, and 0 means that no bonus is
    // granted.
    if (m_config.bonusId > 0 && bonusServed(m_config.bonusId))
        return m_config.bonusId;
    Common::BVRuntime::Scope scope(*m_runtime);
    for (const auto& p : m_model->bonusParams())
        if (p && bonusServed(p->id))
            return p->id;
    return 0;
}

std::string BVServiceSlots::bonusInfo() const
{
    // The result is a run of bare attributes for the caller to place in its own tag, or an empty
    // text when no bonus is held. A bonus that is over but not yet settled is still told here.
    if (!m_bonus)
        return {};
    const auto& b = *m_bonus;
    return "state=\"bonus\" bonus_id=\"" + std::to_string(b.id) + "\" step=\"" + std::to_string(b.step) +
           "\" steps=\"" + std::to_string(b.steps) + "\" win=\"" + std::to_string(b.win) + "\" history=\"" +
           b.history + "\" freeround=\"" + std::to_string(m_freeround) + "\" allround=\"" + std::to_string(m_allround) +
           "\" winround=\"" + std::to_string(m_winround) + "\" multiplicator=\"1\"";
}

std::string BVServiceSlots::onBonusScript(const BVPackPeerSlotScript::Request& r)
{
    // A bonus that is over stays in m_bonus until bonusSettle takes it out, so the flag is tested
    // too. Without it a further step would draw again and change a win that waits to be settled.
    if (!m_bonus || m_bonus->over) {
        violation(m_handle + " script bonus with no bonus open");
        return bonusError("no bonus");
    }
    // The ids are compared as text, so "023" does not match 23. The test comes before the
    // dispatch, so that a step is not played by the rules of another bonus.
    if (r.attr("bonus_id") != std::to_string(m_bonus->id)) {
        violation(m_handle + " script bonus " + r.attr("bonus_id") + " while bonus " + std::to_string(m_bonus->id) +
                  " is open");
        return bonusError("not this bonus");
    }
    if (m_bonus->id == 21)
        return bonusTriplets(r);
    if (m_bonus->id == 30)
        return bonusBlackjack(r);
    if (m_bonus->id == 24)
        return bonusWheelJackpot(r);
    return m_bonus->id == 23 ? bonusWheel(r) : bonusBoxes(r);
}

std::string BVServiceSlots::bonusWheelJackpot(const BVPackPeerSlotScript::Request& r)
{
    auto& b = *m_bonus;
    const std::string step = r.attr("step");
    // The start draws nothing and changes nothing, so it can be repeated.
    if (step == "start")
        return "<data><info state=\"bonus\" step=\"0\" steps=\"1\"/></data>";
    if (step != "spin") {
        violation(m_handle + " jackpot wheel step \"" + step + "\"");
        return bonusError("bad step");
    }
    // The first refuseJackpotSpins spins are refused before a random number is drawn. The bonus
    // stays open, and the spin that gets through has the result it would have had without the
    // refusals.
    if (b.refused < m_config.refuseJackpotSpins) {
        ++b.refused;
        return bonusError("refused");
    }
    // The wheels' own tables: the inner prizes (times the bet) and the outer labels.
    static const int32_t inner[] = {100, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    static const char* const outer[] = {"mega", "1", "lite", "1", "2", "lite", "1", "lite", "2", "1", "lite", "0"};
    // The inner index is drawn first, as the declarators of one declaration are initialised from
    // left to right. Swapping them would change the results for a given seed.
    const int32_t in = static_cast<int32_t>(m_random() % 12u), out = static_cast<int32_t>(m_random() % 12u);
    const std::string label = outer[out];
    const bool jackpot = label == "mega" || label == "lite";
    // The configured jackpot is paid only when inner index 0 meets a jackpot label. Otherwise the
    // inner prize is multiplied by the bet and the label: with a bet of 100, inner index 2 and
    // "lite" give 2 * 100 * 3 = 600, and the label "2" gives 400. std::stoi sees only the numeric
    // labels, because the jackpot labels take the other arm.
    if (in == 0 && jackpot)
        b.win = label == "mega" ? m_config.jackpotMega : m_config.jackpotLite;
    else
        b.win = static_cast<int64_t>(inner[in]) * b.bet * (jackpot ? (label == "mega" ? 5 : 3) : std::stoi(label));
    // One spin is the whole bonus, so step and steps meet at once, and over shuts out further
    // steps until the win is settled.
    b.step = b.steps = 1;
    b.over = true;
    return "<data><info index_in=\"" + std::to_string(in) + "\" index_out=\"" + std::to_string(out) +
           "\" step=\"1\" steps=\"1\" win=\"" + std::to_string(b.win) + "\" state=\"spin\"/></data>";
}

std::string BVServiceSlots::bonusWheel(const BVPackPeerSlotScript::Request& r)
{
    auto& b = *m_bonus;
    const std::string step = r.attr("step");
    Common::BVRuntime::Scope scope(*m_runtime);
    auto param = m_model->bonusParamFromId(23);
    if (step == "start") {
        // The start takes the number of spins from the entry, at least one, or keeps the number
        // the bonus already has. It leaves step alone, so a repeated start reports the progress
        // made.
        if (param && param->data && param->data->isAttr("steps"))
            b.steps = std::max(1, param->data->attrInt("steps"));
        return "<data><info state=\"bonus\" step=\"" + std::to_string(b.step) + "\" steps=\"" +
               std::to_string(b.steps) + "\"/></data>";
    }
    if (step != "spin") {
        violation(m_handle + " wheel step \"" + step + "\"");
        return bonusError("bad step");
    }
    const auto points = wheelPoints(param);
    // One of six sectors is drawn whatever the length of the list, and an index past a shorter
    // list pays 0. With points "2,4", index 1 pays four bets and index 3 pays nothing.
    const int32_t index = static_cast<int32_t>(m_random() % 6u);
    const double prize = index < static_cast<int32_t>(points.size()) ? points[static_cast<size_t>(index)] : 0.0;
    // The spins' wins add up, each cut to a whole number first: 1.5 times a bet of 25 is 37.5 and
    // adds 37.
    b.win += static_cast<int64_t>(prize * static_cast<double>(b.bet));
    ++b.step;
    b.over = b.step >= b.steps;
    return "<data><info index=\"" + std::to_string(index) + "\" step=\"" + std::to_string(b.step) + "\" steps=\"" +
           std::to_string(b.steps) + "\" win=\"" + std::to_string(b.win) + "\" state=\"" +
           (b.over ? "spin" : "bonus") + "\"/></data>";
}

std::string BVServiceSlots::bonusBoxes(const BVPackPeerSlotScript::Request& r)
{
    auto& b = *m_bonus;
    constexpr int32_t boxes = 9;
    if (r.attr("bonus_act") == "start") {
        Common::BVRuntime::Scope scope(*m_runtime);
        auto param = m_model->bonusParamFromId(25);
        b.steps = 3;
        // A box opens only once, so more steps than boxes could never be played to the end; hence
        // the upper limit. Without the attribute it stays at three.
        if (param && param->data && param->data->isAttr("steps"))
            b.steps = std::clamp(param->data->attrInt("steps"), 1, boxes);
        return "<data><info state=\"bonus\" step=\"" + std::to_string(b.step) + "\" steps=\"" +
               std::to_string(b.steps) + "\" history=\"" + b.history + "\"/></data>";
    }
    const std::string cellText = r.attr("cell");
    int32_t cell = 0;
    // This reading cannot overflow. A character that is no digit, or a digit after the value has
    // reached 100, sets 1000, and the value then stays there for the range test to refuse. "007"
    // gives 7, "7a" gives 1000.
    for (char ch : cellText)
        cell = ch >= '0' && ch <= '9' && cell < 100 ? cell * 10 + (ch - '0') : 1000;
    // The refusal comes before the draw, so a bad cell neither uses up a step nor shifts the
    // seeded sequence.
    if (cellText.empty() || cell < 1 || cell > boxes ||
        std::find(b.opened.begin(), b.opened.end(), cell) != b.opened.end()) {
        violation(m_handle + " boxes: cell \"" + cellText + "\" is no closed box");
        return bonusError("bad cell");
    }
    // A box holds one to five bets.
    const int64_t winStep = b.bet * static_cast<int64_t>(1 + m_random() % 5u);
    b.opened.push_back(cell);
    b.win += winStep;
    // Each entry ends with a comma, the last one too: cell 4 with 300 and cell 7 with 100 give
    // "4:300:0,7:100:0,".
    b.history += std::to_string(cell) + ":" + std::to_string(winStep) + ":0,";
    ++b.step;
    b.over = b.step >= b.steps;
    return "<data><info step=\"" + std::to_string(b.step) + "\" steps=\"" + std::to_string(b.steps) +
           "\" win_step=\"" + std::to_string(winStep) + "\" win=\"" + std::to_string(b.win) + "\" state=\"" +
           (b.over ? "spin" : "bonus") + "\"/></data>";
}

// ---------------------------------------------------------------- the Triplets

std::string BVServiceSlots::bonusTriplets(const BVPackPeerSlotScript::Request& r)
{
    namespace T = Game::Slots::Triplets;
    // The two steps share m_tripletsBoard: "start" deals it and "end" checks the moves against it.
    // An empty board means that nothing is dealt, which is how both steps know whether their turn
    // has come.
    auto& b = *m_bonus;
    const std::string step = r.attr("step");
    Common::BVRuntime::Scope scope(*m_runtime);
    auto record = Common::BVData::bvDataFromString(T::BVMTripletsModel::BUILT_IN_RECORD);
    const int32_t width = record->attrInt("width"), height = record->attrInt("height");
    // At least one colour, so that the remainder in the deal never divides by zero.
    const int32_t colors = std::max(record->attrInt("colors"), 1);
    if (step == "start") {
        if (!m_tripletsBoard.empty()) {
            violation(m_handle + " triplets: a second start");
            return bonusError("started");
        }
        // Rows come first, so a cell is read as [y][x] when the moves are checked.
        m_tripletsBoard.assign(static_cast<size_t>(height), std::vector<int32_t>(static_cast<size_t>(width)));
        for (auto& row : m_tripletsBoard)
            for (auto& cell : row)
                cell = 1 + static_cast<int32_t>(m_random() % static_cast<uint32_t>(colors));
        // Scrambled by position with the key of the seat's user and the open log id: each
        // colour shifted by its key digit, lifted by a random number of turns, every odd turn
        // negative.
        T::BVMCachedColors::m_logId() = std::to_string(m_logId);
        // Both ids have to be stored before the key is asked for, since the key depends on them.
        T::BVMCachedColors::m_userId() = m_self;
        const auto key = T::BVMCachedColors::getCryptKey(width * height);
        std::string text;
        size_t i = 0;
        for (size_t row = 0; row < m_tripletsBoard.size(); ++row) {
            if (row > 0)
                text += ';';
            for (size_t column = 0; column < m_tripletsBoard[row].size(); ++column, ++i) {
                // The index i runs on across the rows, so each cell has a key character of its
                // own. A character that is no digit shifts by 0.
                const int32_t d = key[i] >= '0' && key[i] <= '9' ? key[i] - '0' : 0;
                const int32_t turn = static_cast<int32_t>(m_random() % 4u);
                // Colours start at 1, so the remainder is taken by colors + 1 and the shift can be
                // undone. With 7 colours, colour 5, digit 6 and turn 3: (5 + 6) % 8 = 3, plus 3 *
                // 8 makes 27, sent as -27. Backwards, 27 % 8 = 3 and 3 - 6 + 8 = 5.
                const int32_t n = (m_tripletsBoard[row][column] + d) % (colors + 1) + turn * (colors + 1);
                text += (column > 0 ? "," : "") + std::to_string(turn % 2 ? -n : n);
            }
        }
        return "<data><info state=\"bonus\" board=\"" + text + "\"/></data>";
    }
    if (step != "end" || m_tripletsBoard.empty()) {
        violation(m_handle + " triplets step \"" + step + "\"" + (m_tripletsBoard.empty() ? " before the board" : ""));
        return bonusError("bad step");
    }
    std::vector<double> wins;
    for (const auto& item : Common::BVCommon::stringToArray(record->attrStr("wins").value_or(""), ","))
        wins.push_back(Common::BVCommon::stringToDouble(item));
    // Each triplet: three cells of one colour on the board, none used twice.
    const std::string moves = r.attr("moves");
    std::set<std::pair<int32_t, int32_t>> used;
    double score = 0.0;
    // Empty moves are a valid end with no triplet found: the loop does not run and the win is 0.
    for (const auto& triplet : moves.empty() ? std::vector<std::string>{} : Common::BVCommon::stringToArray(moves, ";")) {
        const auto cells = Common::BVCommon::stringToArray(triplet, ",");
        int32_t colour = -1;
        bool good = cells.size() == 3;
        for (const auto& cell : cells) {
            const auto at = cell.find(':');
            auto x = at == std::string::npos ? std::nullopt : coordinate(cell.substr(0, at));
            auto y = at == std::string::npos ? std::nullopt : coordinate(cell.substr(at + 1));
            // The insert stands last, so only cells on the board enter the set. It fails for a
            // cell already used in this triplet or an earlier one, and as the set holds numbers,
            // "03" and "3" are the same cell.
            if (!x || !y || *x < 0 || *y < 0 || *x >= width || *y >= height || !used.insert({*x, *y}).second) {
                good = false;
                break;
            }
            const int32_t c = m_tripletsBoard[static_cast<size_t>(*y)][static_cast<size_t>(*x)];
            good = good && (colour < 0 || c == colour);
            colour = c;
        }
        // The colour has to be a real one before it serves as an index: wins holds the price of
        // colour 1 at place 0.
        if (!good || colour < 1 || colour > static_cast<int32_t>(wins.size())) {
            violation(m_handle + " triplets: the move \"" + triplet + "\" is no triplet of the board");
            // The board is dropped but the bonus stays open, so the next step has to be a new
            // start, which deals another board.
            m_tripletsBoard.clear();
            return bonusError("bad moves");
        }
        score += wins[static_cast<size_t>(colour - 1)] * static_cast<double>(b.bet / 100);
    }
    m_tripletsBoard.clear();
    // The score counts in hundreds of the bet and is cut to a whole number before it is scaled
    // back. A price of 1.5 with a bet of 300 scores 4.5 and wins 400.
    b.win = static_cast<int64_t>(std::floor(score)) * 100;
    b.step = b.steps = 1;
    b.over = true;
    return "<data><info state=\"spin\" win=\"" + std::to_string(b.win) + "\"/></data>";
}

// ---------------------------------------------------------------- the blackjack

namespace {
std::string cardList(const std::vector<int32_t>& cards)
{
    std::string out;
    for (int32_t c : cards)
        out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}
} // namespace

std::string BVServiceSlots::bonusBlackjack(const BVPackPeerSlotScript::Request& r)
{
    using Game::Slots::BVVSlotBonusBlackjack;
    auto& b = *m_bonus;
    const std::string act = r.attr("bonus_act");
    // Each card is drawn from all 52 and not from a deck that runs down, so the same card can come
    // twice.
    auto card = [this] { return 1 + static_cast<int32_t>(m_random() % 52u); };
    auto value = [](const std::vector<int32_t>& cards) { return BVVSlotBonusBlackjack::handValue(cards); };
    // Closes the bonus and empties both hands, so that the next blackjack starts undealt. The
    // answer carries the signed win, while b.win does not fall below 0, because bonusSettle adds
    // it to the balance.
    auto over = [&](int64_t win, int32_t level) {
        b.win = win > 0 ? win : 0;
        b.step = b.steps = 1;
        b.over = true;
        m_blackjackDealer.clear();
        m_blackjackPlayer.clear();
        return " state=\"spin\" lvl=\"" + std::to_string(level) + "\" win=\"" + std::to_string(win) + "\"";
    };
    const bool dealt = !m_blackjackPlayer.empty();
    if (act == "start" && !dealt) {
        // Braced lists are evaluated from left to right, so the dealer's two cards are drawn
        // before the player's. This order fixes the deal for a seed.
        m_blackjackDealer = {card(), card()};
        m_blackjackPlayer = {card(), card()};
        // Only the dealer's first card is told, and value_dealer counts that card alone; the
        // second one comes with the answer to "game".
        return "<data><info actions=\"game,no_game\" bet=\"" + std::to_string(b.bet) + "\" hand_dealer=\"" +
               std::to_string(m_blackjackDealer[0]) + "\" hand_player=\"" + cardList(m_blackjackPlayer) +
               "\" value_dealer=\"" + std::to_string(value({m_blackjackDealer[0]})) + "\" value_player=\"" +
               std::to_string(value(m_blackjackPlayer)) + "\"/></data>";
    }
    const std::string level = std::to_string(bonusLevel());
    if (act == "no_game" && dealt)
        return "<data><info" + over(0, bonusLevelAfter(false)) + "/></data>";
    if (act == "game" && dealt)
        return "<data><info state=\"bonus\" actions=\"plus_card,stop\" lvl=\"" + level + "\" next_card_dealer=\"" +
               std::to_string(m_blackjackDealer[1]) + "\" hand_player=\"" + std::to_string(m_blackjackPlayer[0]) +
               "\" value_dealer=\"" + std::to_string(value(m_blackjackDealer)) + "\" value_player=\"" +
               std::to_string(value(m_blackjackPlayer)) + "\"/></data>";
    if (act == "plus_card" && dealt) {
        const int32_t c = card();
        m_blackjackPlayer.push_back(c);
        const int32_t player = value(m_blackjackPlayer), dealer = value(m_blackjackDealer);
        const std::string tail = " next_card_player=\"" + std::to_string(c) + "\" value_player=\"" +
                                 std::to_string(player) + "\" value_dealer=\"" + std::to_string(dealer) + "\"";
        // A hand over 21 loses at once, without a card drawn for the dealer. The tail was put
        // together from values taken before over() empties the hands.
        if (player > 21)
            return "<data><info" + over(-b.bet, bonusLevelAfter(false)) + tail + "/></data>";
        return "<data><info state=\"bonus\" actions=\"plus_card,stop\" lvl=\"" + level + "\"" + tail + "/></data>";
    }
    if (act == "stop" && dealt) {
        while (value(m_blackjackDealer) < 17)
            m_blackjackDealer.push_back(card());
        const int32_t player = value(m_blackjackPlayer), dealer = value(m_blackjackDealer);
        // A player's hand that went over 21 was already ended by "plus_card", so only the dealer's
        // total is tested for it. Equal values give 0, which counts as not won for the level.
        const int64_t win = dealer > 21 || player > dealer ? b.bet : player == dealer ? 0 : -b.bet;
        return "<data><info" + over(win, bonusLevelAfter(win > 0)) + " hand_dealer=\"" + cardList(m_blackjackDealer) +
               "\"/></data>";
    }
    // A second "start" ends here as well, since the deal needs empty hands. The hands stay as they
    // were.
    violation(m_handle + " blackjack step \"" + act + "\"" + (dealt ? "" : " before the deal"));
    return bonusError("bad step");
}

std::string BVServiceSlots::bonusSettle(const std::string& seat)
{
    // The bonus is copied before the reset, because its win and id are needed further down. It is
    // read without a test, so the caller must have one open.
    const Bonus b = *m_bonus;
    m_bonus.reset();
    *m_config.balance += b.win;
    const std::string state = m_freeround > 0 ? "freespin" : "spin";
    auto context = Common::BVData::bvData("data");
    auto a = context->nodeAdd("action");
    a->attrAdd("state", state);
    a->attrAdd("name", "bonus");
    a->attrAdd("bonus_id", b.id);
    a->attrAdd("freeround", m_freeround);
    a->attrAdd("allround", m_allround);
    a->attrAdd("winround", m_winround);
    // The line holds the log id, the stake, the win and the name, as in "17 0 600 bonus23". The
    // stake is 0 because the bonus took no bet of its own.
    const std::string line = std::to_string(m_logId) + " 0 " + std::to_string(b.win) + " bonus" + std::to_string(b.id);
    m_settlements.push_back(line);
    if (m_config.onSettle)
        m_config.onSettle(m_base, line);
    pushBalance();
    return seat + "<turn action=\"finish\" log_id=\"" + std::to_string(m_logId) + "\" win=\"" + std::to_string(b.win) +
           "\" context=\"" + Common::BVCommon::urlEncode(context->toString()) + "\"/></place></user>";
}

// ---------------------------------------------------------------- the dice gamble

namespace {
std::string gambleInfo(int64_t bet, const std::string& variants, int32_t step, int32_t d1, int32_t d2,
                       const std::string& history, const std::string& state)
{
    return "<data><info gamble_bet=\"" + std::to_string(bet) + "\" variants=\"" + variants + "\" step=\"" +
           std::to_string(step) + "\" dice_1=\"" + std::to_string(d1) + "\" dice_2=\"" + std::to_string(d2) +
           "\" history=\"" + history + "\" state=\"" + state + "\"/></data>";
}
} // namespace

std::string BVServiceSlots::onGambleScript(const BVPackPeerSlotScript::Request& r)
{
    if (r.attr("gamble_id") != "22") {
        violation(m_handle + " gamble " + r.attr("gamble_id") + ": no such gamble here");
        return bonusError("no such gamble");
    }
    const std::string variant = r.attr("variant");
    if (variant == "start") {
        if (m_gamble || m_bonus || m_lastSpinWin <= 0) {
            violation(m_handle + " gamble start with nothing to gamble");
            return bonusError("nothing to gamble");
        }
        Gamble g;
        g.stake = g.bet = m_lastSpinWin;
        // The win is cleared as it becomes the stake, so it can be staked only once. In the
        // gamble, stake keeps the amount to be taken and bet is the amount the throws double.
        m_lastSpinWin = 0;
        m_gamble = g;
        return gambleInfo(g.bet, "1,2", 0, 0, 0, "", "gamble");
    }
    // Nothing is thrown or taken until onGambleBet has had the stake off the balance and set
    // betTaken.
    if (!m_gamble || m_gamble->over || !m_gamble->betTaken) {
        violation(m_handle + " gamble " + variant + " with no gamble on the table");
        return bonusError("no gamble");
    }
    auto& g = *m_gamble;
    if (variant == "take") {
        // Taking only closes the gamble; gambleSettle pays the bet.
        g.over = true;
        return gambleInfo(g.bet, "", g.step, 0, 0, g.history, "spin");
    }
    if (variant != "1" && variant != "2") {
        violation(m_handle + " gamble variant \"" + variant + "\"");
        return bonusError("bad variant");
    }
    const int32_t d1 = 1 + static_cast<int32_t>(m_random() % 6u), d2 = 1 + static_cast<int32_t>(m_random() % 6u);
    g.history += std::to_string(d1) + "," + std::to_string(d2) + ";";
    const bool backed1 = variant == "1";
    // A pair neither wins nor loses: bet and step stay, and the throw is only added to the
    // history. "take" is offered only once a doubling has been won.
    if (d1 == d2)
        return gambleInfo(g.bet, g.step > 0 ? "take,1,2" : "1,2", g.step, d1, d2, g.history, "gamble");
    // Variant "1" backs the first die and "2" the second. With dice 3 and 5, d1 > d2 is false,
    // which equals backed1 for variant "2", so that side wins.
    if ((d1 > d2) == backed1) {
        g.bet *= 2;
        // Counted from 1 at the start, so the first doubling is step 2.
        g.step = g.step == 0 ? 2 : g.step + 1;
        return gambleInfo(g.bet, "take,1,2", g.step, d1, d2, g.history, "gamble");
    }
    g.bet = 0;
    g.over = true;
    return gambleInfo(0, "", g.step, d1, d2, g.history, "spin");
}

std::optional<std::string> BVServiceSlots::onGambleBet(const BVPackPeer::Command& c, const std::string& seat)
{
    const auto turn = findTurn(Common::BVData::bvDataFromString(c.text));
    const std::string bet = turn ? turn->attr("bet").value_or("") : "";
    // The stake is taken once and only in full. A command without a readable turn gives an empty
    // bet, which matches no stake.
    if (m_gamble->betTaken || bet != std::to_string(m_gamble->stake)) {
        violation(m_handle + " turn refused: gamble bet \"" + bet + "\" for a stake of " +
                  std::to_string(m_gamble->stake));
        return BVPackPeer::error(c, 30);
    }
    m_gamble->betTaken = true;
    *m_config.balance -= m_gamble->stake;
    pushBalance();
    return BVPackPeer::ok(c) + command("/turn_make", seat + "<turn action=\"bet\" bet=\"" + bet + "\"/></place></user>") +
           offer();
}

std::string BVServiceSlots::gambleSettle(const std::string& seat)
{
    // Copied before the reset, as in bonusSettle. The stake has already left the balance, so the
    // whole bet is paid: a stake of 200 doubled twice pays 800, a net gain of 600, and a lost
    // gamble pays 0.
    const Gamble g = *m_gamble;
    m_gamble.reset();
    *m_config.balance += g.bet;
    auto context = Common::BVData::bvData("data");
    auto a = context->nodeAdd("action");
    a->attrAdd("state", "spin");
    a->attrAdd("name", "gamble");
    a->attrAdd("freeround", m_freeround);
    a->attrAdd("allround", m_allround);
    a->attrAdd("winround", m_winround);
    const std::string line = std::to_string(m_logId) + " " + std::to_string(g.stake) + " " + std::to_string(g.bet) +
                             " gamble22";
    m_settlements.push_back(line);
    if (m_config.onSettle)
        m_config.onSettle(m_base, line);
    pushBalance();
    return seat + "<turn action=\"finish\" log_id=\"" + std::to_string(m_logId) + "\" win=\"" + std::to_string(g.bet) +
           "\" context=\"" + Common::BVCommon::urlEncode(context->toString()) + "\"/></place></user>";
}

} // namespace BV::Test
