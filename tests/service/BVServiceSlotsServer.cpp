/*
 * Plays the server's side of a slot table for tests: it answers each turn command with the turn as
 * made and the offer of the next one. The turn's action must stand in m_actions, the list last
 * offered; then the bonus and gamble handlers are asked in a fixed order, and what none of them
 * takes is a game start or a spin. m_bonus, m_board, m_gamble and m_match3 hold the id of an open
 * game, and empty means none. A handler therefore updates these and m_actions before it builds the
 * next offer. Bets and wins count in units, of which each is 100 on the balance.
 */
#include "tests/service/BVServiceSlotsServer.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "tests/service/BVServiceSlotTable.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace BV::Test {

namespace {
// The value of attribute `name` in an element's text, or none.
std::optional<std::string> attrOf(const std::string& text, const std::string& name)
{
    // The leading space and the closing equals sign make the name match as a whole, so "bet" is
    // not found inside "gamble_bet".
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    at += key.size();
    auto end = text.find('"', at);
    // A value whose closing quote is absent counts as no attribute at all.
    return end == std::string::npos ? std::nullopt : std::optional<std::string>(text.substr(at, end - at));
}
} // namespace

// Two random sources are seeded apart, the second with seed + 1: m_random serves the windows and
// m_cards the gambles' cards. Playing a gamble therefore does not shift the spins that follow.
BVServiceSlotsServer::BVServiceSlotsServer(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                           Config config)
    : m_config(std::move(config)), m_service(service), m_random(m_config.seed), m_cards(m_config.seed + 1)
{
    auto t = openSlotTable(service, joins, handle);
    m_table = std::move(t.table);
    m_base = t.base;
    m_self = t.self;
    // The callbacks reach into this object, and the path and the user they build their answers
    // with were stored just above.
    m_answers = respondSlotTurns(
        service, m_base, m_mutex, [this] { return offer(); },
        [this](const BVPackPeer::Command& c) { return onTurn(c); }, t.open);
    readWins();
    // Starts the table as if the player had left the roulette just before its end. The table's
    // config names the open bonus, and m_bonus with m_actions make offer() give the roulette's end
    // instead of the machine's bet.
    if (m_config.rgb.resumeAtEnd) {
        auto k = m_table->config();
        k.gameChildren = "<slot action=\"17\"/>";
        m_table->setConfig(k);
        m_bonus = "17";
        m_actions = "end";
    }
}

BVServiceSlotsServer::~BVServiceSlotsServer()
{
    // The callbacks hold a pointer to this object, so the answering is closed before the members
    // go.
    m_answers->close();
}

void BVServiceSlotsServer::readWins()
{
    // The model is only parsed when wins are asked for. Otherwise both lists stay empty, and
    // dealWin then gives back the plain deal.
    auto model = m_config.winEvery > 0 ? Common::BVData::bvDataFromString(m_config.modelText) : nullptr;
    if (!model)
        return;
    // Splits at commas and colons alike, so "4:3" gives 4 and 3. One piece that is no number makes
    // the whole list empty, which the size tests below then turn away.
    auto numbers = [](const std::string& text) {
        std::vector<int32_t> out;
        size_t i = 0;
        while (i < text.size()) {
            size_t end = text.find_first_of(",:", i);
            try {
                out.push_back(std::stoi(text.substr(i, end == std::string::npos ? std::string::npos : end - i)));
            } catch (...) {
                return std::vector<int32_t>{};
            }
            if (end == std::string::npos)
                break;
            i = end + 1;
        }
        return out;
    };
    auto positions = model->node("positions");
    for (int32_t i = 0; positions && i < positions->nodeCount(); ++i)
        if (auto p = positions->node(i)) {
            auto cells = numbers(p->attrStr("coords").value_or(""));
            // A line is taken only with five cells, one for each reel. dealWin relies on it when
            // it indexes the line by a combination's count of up to five.
            if (cells.size() == 5)
                m_lineCells.push_back({p->attrInt("id"), cells});
        }
    auto combs = model->node("combinations");
    for (int32_t i = 0; combs && i < combs->nodeCount(); ++i)
        if (auto k = combs->node(i)) {
            auto symbols = numbers(k->attrStr("symbols").value_or(""));
            // Only the first number of the pay list is used, as the price of the combination.
            auto pay = numbers(k->attrStr("pay").value_or(""));
            // A line combination: one symbol, three or more from the left, paying on every line.
            if (symbols.size() == 2 && symbols[1] >= 3 && symbols[1] <= 5 && !pay.empty() && pay[0] > 0 &&
                k->attrStr("positions").value_or("").rfind("except:", 0) == 0)
                m_lineWins.push_back({k->attrInt("id"), symbols[0], symbols[1], pay[0]});
        }
}

BVServiceSlotsServer::Result BVServiceSlotsServer::dealWin(int64_t coinPrice, int64_t lines)
{
    // The window is dealt first and given back as it is when there is no combination or no line in
    // play. onTurn comes here only after the scripted results are used up, so the deal is a random
    // losing window.
    Result r = deal();
    std::vector<std::pair<int32_t, std::vector<int32_t>>> played;
    for (const auto& l : m_lineCells)
        if (l.first >= 1 && l.first <= lines)
            played.push_back(l);
    if (m_lineWins.empty() || played.empty())
        return r;
    const auto win = m_lineWins[m_random() % m_lineWins.size()];
    const auto& line = played[m_random() % played.size()];
    // The window is opened into a map from cell to symbol, so that symbols can be overwritten and
    // the cells come back in ascending order.
    std::map<int32_t, int32_t> window;
    for (size_t i = 0; i < r.cells.size();) {
        size_t comma = r.cells.find(',', i);
        const std::string pair = r.cells.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        const auto colon = pair.find(':');
        window[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
        if (comma == std::string::npos)
            break;
        i = comma + 1;
    }
    std::string cells;
    for (int32_t k = 0; k < win.count; ++k) {
        const int32_t cell = line.second[static_cast<size_t>(k)];
        window[cell] = win.symbol;
        cells += (cells.empty() ? "" : ",") + std::to_string(cell);
    }
    r.cells.clear();
    for (const auto& [cell, symbol] : window)
        r.cells += (r.cells.empty() ? "" : ",") + std::to_string(cell) + ":" + std::to_string(symbol);
    // The price is multiplied by the coin's price, but not by the number of lines, as one line
    // wins: price 10 with a coin of 2 gives 20 units. A coin price under 1 counts as 1.
    r.win = static_cast<int32_t>(win.price * std::max<int64_t>(coinPrice, 1));
    r.combinations = "<c id=\"" + std::to_string(win.id) + "\" position=\"" + std::to_string(line.first) +
                     "\" cells=\"" + cells + "\" win=\"" + std::to_string(r.win) + "\"/>";
    return r;
}

std::vector<int32_t> BVServiceSlotsServer::coinPrices(const std::string& modelText)
{
    // The prices keep the order of the model's coins, as a bet names its coin by position: coin 1
    // is entry 0. A model without coins gives an empty list.
    std::vector<int32_t> out;
    auto model = Common::BVData::bvDataFromString(modelText);
    auto coins = model ? model->node("coins") : nullptr;
    for (int32_t i = 0; coins && i < coins->nodeCount(); ++i)
        if (auto c = coins->node(i))
            out.push_back(c->attrInt("price"));
    return out;
}

std::vector<std::string> BVServiceSlotsServer::turns() const
{
    // Returns a copy made under the mutex that was also handed to respondSlotTurns, so the
    // caller's list does not change while turns go on coming in.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_turns;
}

std::vector<std::string> BVServiceSlotsServer::violations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_violations;
}

std::string BVServiceSlotsServer::command(const std::string& suffix, const std::string& payload) const
{
    // The suffix brings its own slash, and the payload is put in unescaped.
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceSlotsServer::offer() const
{
    // The order matters: a roulette waiting for its end goes first, then an open board bonus, and
    // only then the machine's own offer. This is also what a player gets who comes back to the
    // table.
    if (m_bonus == "17" && m_actions == "end")
        return bonusOffer("end", ""); // the colour roulette come back to at its end
    if (!m_board.empty())
        return boardOffer(m_actions, m_boardResume); // a board bonus left unfinished
    // The last spin's win, which the machine may stake in a gamble.
    std::string game = "<game freeround=\"" + std::to_string(m_freeround) + "\" allround=\"" +
                       std::to_string(m_allround) + "\"" +
                       (m_lastWin > 0 && m_gamble.empty() ? " win=\"" + std::to_string(m_lastWin) + "\"" : "") + "/>";
    return command("/turn_offer", "<users><user id=\"" + std::to_string(m_self) +
                                      "\" places=\"1\"><place id=\"1\"><turn actions=\"" + m_actions + "\"/>" + game +
                                      "</place></user></users>");
}

BVServiceSlotsServer::Result BVServiceSlotsServer::deal()
{
    // The scripted results go out first, each once and in their order. The random source is
    // untouched until they are used up, so the first random window does not depend on how many
    // there were.
    if (m_next < m_config.results.size())
        return m_config.results[m_next++];
    // A losing window: every reel shows three different symbols.
    Result r;
    // Cells count along the rows, five to a row: reel 2 has the cells 2, 7 and 12. The reel's
    // first symbol is 1 to 7 and the next two follow on, so 9 is the highest.
    for (int reel = 1; reel <= 5; ++reel) {
        int first = 1 + static_cast<int>(m_random() % 7);
        for (int row = 0; row < 3; ++row)
            r.cells += (r.cells.empty() ? "" : ",") + std::to_string(reel + 5 * row) + ":" +
                       std::to_string(first + row);
    }
    return r;
}

std::optional<std::string> BVServiceSlotsServer::onTurn(const BVPackPeer::Command& c)
{
    auto at = c.text.find("<turn");
    if (at == std::string::npos) {
        m_violations.push_back("not a turn: " + c.text);
        return BVPackPeer::error(c, 7);
    }
    auto end = c.text.find('>', at);
    std::string turn = c.text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    // The turn is recorded before it is judged, so turns() also lists the refused ones.
    m_turns.push_back(turn);
    std::string action = attrOf(turn, "action").value_or("");
    bool offered = false;
    size_t from = 0;
    // Whole entries are compared, so "1" does not match an offered "12". The test with <= lets the
    // loop run once for an empty list too: then only a turn without an action counts as offered,
    // which the first step of the roulette needs.
    while (from <= m_actions.size()) {
        auto comma = m_actions.find(',', from);
        if (m_actions.substr(from, comma == std::string::npos ? std::string::npos : comma - from) == action)
            offered = true;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (!offered) {
        m_violations.push_back("action not offered: " + turn);
        return BVPackPeer::error(c, 7);
    }
    // The counter moves only while a board bonus is open and a drop is configured. It is compared
    // for equality, so the connection drops at that one step and the turns after it are played
    // normally.
    if (!m_board.empty() && m_config.dropAtBoardStep > 0 && ++m_boardTurnsSeen == m_config.dropAtBoardStep) {
        // The table drops the client's connection (the newest: the window tests have one client)
        // and holds the step unanswered.
        auto& peer = m_service.peer();
        if (const size_t links = peer.wsCount(); links > 0)
            peer.wsDrop(links - 1);
        // No game state has changed, apart from the record and the counter. offer() can therefore
        // put the same step again, from m_actions and m_boardResume.
        return std::nullopt;
    }
    // The order of the handlers matters, because "select", "end" and "spin" are used by several
    // games. Each one lets a turn pass when its own game is not open. onBonus plays whatever is
    // open and not 12, 9 or 14 as game 15, so the roulette and the cannon have to be asked before
    // it.
    if (auto m3 = onMatch3(c, action))
        return m3;
    if (auto b = onBoard(c, action, turn))
        return b;
    if (auto rgb = onColorRoulette(c, action, turn))
        return rgb;
    if (auto b = onCannon(c, action, turn))
        return b;
    if (auto b = onBonus(c, action, turn))
        return b;
    if (auto g = onGamble(c, action, turn))
        return g;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    if (action != "bet" && action != "round") {
        // A game start: confirmed; this small table plays no game steps.
        m_actions = "bet";
        return BVPackPeer::ok(c) + command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action +
                                                             "\"/></place></user>") +
               offer();
    }
    std::string bet = "0";
    int64_t betUnits = 0, coinPrice = 1, linesPlayed = 0;
    if (action == "bet") {
        // In "2,1:20" the part before the comma is the coin, and the part after the colon is the
        // number of lines. Without a balance and prices the bet is only echoed, as that number.
        auto coins = attrOf(turn, "coins").value_or("");
        auto colon = coins.find(":");
        bet = colon == std::string::npos ? "0" : coins.substr(colon + 1);
        try {
            const int64_t coin = std::stoll(coins.substr(0, coins.find(',')));
            linesPlayed = colon == std::string::npos ? 0 : std::stoll(coins.substr(colon + 1));
            if (coin >= 1 && coin <= static_cast<int64_t>(m_config.coinPrices.size()))
                coinPrice = m_config.coinPrices[static_cast<size_t>(coin - 1)];
        } catch (...) {
        }
        if (m_config.balance && !m_config.coinPrices.empty()) {
            // "coin,1:lines": the bet is the coin's price on every line.
            int64_t coin = 0, lines = 0;
            try {
                coin = std::stoll(coins.substr(0, coins.find(',')));
                lines = colon == std::string::npos ? 0 : std::stoll(coins.substr(colon + 1));
            } catch (...) {
            }
            // The limits keep the price lookup within the list and the product small. The refusal
            // comes before any counter or draw, so a bad bet does not change the results of later
            // ones.
            if (coin < 1 || coin > static_cast<int64_t>(m_config.coinPrices.size()) || lines < 1 || lines > 1000) {
                m_violations.push_back("bad coins: " + turn);
                return BVPackPeer::error(c, 7);
            }
            betUnits = m_config.coinPrices[static_cast<size_t>(coin - 1)] * lines;
            // The balance counts in hundredths of a unit. A coin of 2 on 20 lines is a bet of 40
            // units and needs a balance of at least 4000.
            if (betUnits * 100 > m_config.balance->load()) {
                m_violations.push_back("bet over the balance: " + turn);
                return BVPackPeer::error(c, 7);
            }
            bet = std::to_string(betUnits);
        }
    }
    // The counter is raised last in the condition, so only accepted bets after the scripted
    // results count. With grantEvery at 3, the third, sixth and ninth of them grant the bonus.
    const bool granted = action == "bet" && m_config.grantEvery > 0 && m_config.grantId > 0 &&
                         m_next >= m_config.results.size() && ++m_grantSpins % m_config.grantEvery == 0;
    // Counted apart from the grants but by the same rule, so that one spin can both win and grant
    // a bonus.
    const bool wins = action == "bet" && m_config.winEvery > 0 && m_next >= m_config.results.size() &&
                      ++m_paidSpins % m_config.winEvery == 0;
    Result r = wins ? dealWin(coinPrice, linesPlayed) : deal();
    if (m_config.onDeal)
        m_config.onDeal(m_base, action + " " + r.cells);
    // The free round just played is taken off before new ones are added. With one left and a
    // result that brings five, the count goes to 0 and then to 5.
    if (action != "bet" && m_freeround > 0)
        --m_freeround;
    // Bet and win are booked in one sum: a bet of 40 with a win of 60 adds 2000 to the balance. A
    // free round has a bet of 0 and can only add.
    if (m_config.balance && !m_config.coinPrices.empty()) {
        *m_config.balance += 100 * (static_cast<int64_t>(r.win) - betUnits);
        m_service.push("/bankerfun/balance_update",
                       "<user balance=\"" + BVPackPeer::codedBalance(m_config.balance->load()) + "\"/>");
    }
    if (r.freeRounds > 0) {
        m_freeround += r.freeRounds;
        m_allround += r.freeRounds;
    }
    const std::string done = user + "<place id=\"1\"><game win=\"" + std::to_string(r.win) + "\" bet=\"" + bet +
                             "\"/><turn><window cells=\"" + r.cells + "\"/><rounds><round><combinations>" +
                             r.combinations + "</combinations></round></rounds></turn></place></user>";
    // Comes after the free rounds are counted, so the spin that wins them already offers "round".
    // The total is cleared with the last one, so the next series counts from 0.
    m_actions = m_freeround > 0 ? "round" : "bet";
    if (m_freeround == 0)
        m_allround = 0;
    // A game named by the result itself goes before the configured one.
    if (granted && r.games.empty())
        r.games = std::to_string(m_config.grantId);
    if (!r.games.empty())
        m_actions += "," + r.games;
    // Has to be set before offer() is called at the end, which tells this win as the amount a
    // gamble can stake.
    m_lastWin = r.win;
    // The machine starts the first gamble it is offered: the two take turns.
    if (r.win > 0 && m_config.gambleEvery > 0 && r.games.empty())
        m_actions += ++m_wins % 2 ? ",2" : ",1";
    return BVPackPeer::ok(c) + command("/turn_make", done) + offer();
}

// ---- The card gambles

void BVServiceSlotsServer::settle(int64_t units)
{
    // A zero sum changes nothing and pushes nothing, so callers can pass a difference without
    // looking at it first. A negative one takes a lost stake off.
    if (!m_config.balance || units == 0)
        return;
    *m_config.balance += 100 * units;
    m_service.push("/bankerfun/balance_update",
                   "<user balance=\"" + BVPackPeer::codedBalance(m_config.balance->load()) + "\"/>");
}

std::string BVServiceSlotsServer::gambleOffer(const std::string& actions, const std::string& extra) const
{
    // The extra attributes go straight after the bet's closing quote, so a text that is not empty
    // has to begin with a space.
    return command("/turn_offer", "<users><user id=\"" + std::to_string(m_self) +
                                      "\" places=\"1\"><place id=\"1\"><turn actions=\"" + actions +
                                      "\"/><bonus id=\"" + m_gamble + "\"><turn actions=\"" + actions + "\" bet=\"" +
                                      std::to_string(m_gambleBet) + "\"" + extra + "/></bonus></place></user></users>");
}

std::optional<std::string> BVServiceSlotsServer::onGamble(const BVPackPeer::Command& c, const std::string& action,
                                                          const std::string& turn)
{
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    auto made = [&](const std::string& inner) {
        return command("/turn_make", user + "<place id=\"1\"><game win=\"" + std::to_string(m_gambleBet) +
                                         "\" bet=\"0\"/><turn>" + inner + "</turn></place></user>");
    };
    auto bonus = [&](const std::string& attrs) { return "<bonus id=\"" + m_gamble + "\"><turn " + attrs + "/></bonus>"; };
    // Clears the gamble's id, which bonus() and made() write into their answers. The answer
    // therefore has to be built before this is called, and offer() after it.
    auto over = [&] {
        m_gamble.clear();
        m_actions = "bet";
    };
    // Draws the dealer's card and keeps it in m_dealer, since the pick is compared with it one
    // turn later. The four zeros hold the places of the cards that are not dealt yet.
    auto dealer = [&] {
        m_dealer = 1 + static_cast<int32_t>(m_cards() % 52);
        return " cards=\"" + std::to_string(m_dealer) + ",0,0,0,0\"";
    };
    // The first stake is the last spin's win. Nothing is booked at this point: that win is already
    // on the balance, and only the result of a round changes it.
    if ((action == "1" || action == "2") && m_gamble.empty()) {
        m_gamble = action;
        m_gambleBet = m_lastWin;
        m_gambleHistory.clear();
        m_actions = action == "1" ? "select" : "deal";
        const std::string start = command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action +
                                                            "\"/></place></user>");
        return BVPackPeer::ok(c) + start + gambleOffer(m_actions, action == "1" ? dealer() : "");
    }
    if (m_gamble.empty() || (action != "deal" && action != "select" && action != "exit"))
        return std::nullopt;
    // From the first step on the win belongs to the gamble, so the machine's offer after it no
    // longer names it.
    m_lastWin = 0;
    // Leaving books nothing, because each round has already settled its own difference.
    if (action == "exit") {
        const std::string done = made(bonus("action=\"exit\" win=\"" + std::to_string(m_gambleBet) + "\""));
        over();
        return BVPackPeer::ok(c) + done + offer();
    }
    const int64_t stake = m_gambleBet;
    if (m_gamble == "2") {
        // A card of 54 (two jokers, which lose): colour pays double, suit four times.
        const int32_t card = 1 + static_cast<int32_t>(m_cards() % 54);
        const bool bySuit = attrOf(turn, "type").value_or("") == "suit";
        const int32_t suit = std::atoi(attrOf(turn, "suit").value_or("0").c_str());
        // Thirteen cards to a suit: 1 to 13 are suit 1, 14 to 26 suit 2, and card 27 begins suit
        // 3. Cards 53 and 54 get 0.
        const int32_t cardSuit = card <= 52 ? (card - 1) / 13 + 1 : 0;
        const bool red = cardSuit >= 3;
        // A joker has suit 0 and loses either way. A bet on colour needs only the same side, so a
        // turn that names suit 3 also wins with a card of suit 4.
        const bool won = cardSuit > 0 && (bySuit ? cardSuit == suit : red == (suit >= 3));
        const int64_t win = won ? stake * (bySuit ? 4 : 2) : 0;
        // Only the difference is booked, as the stake is still on the balance. A stake of 50 on
        // colour adds 50 when it wins and takes 50 off when it loses.
        settle(win - stake);
        m_gambleHistory += (m_gambleHistory.empty() ? "" : ",") + std::to_string(card);
        const std::string done =
            made(bonus("action=\"deal\" card=\"" + std::to_string(card) + "\" win=\"" + std::to_string(win) + "\""));
        if (!won) {
            over();
            return BVPackPeer::ok(c) + done + offer();
        }
        // The whole win becomes the next stake: 50 on colour makes 100, and a suit after that
        // makes 400.
        m_gambleBet = win;
        m_actions = "deal,exit";
        return BVPackPeer::ok(c) + done + gambleOffer(m_actions, " history=\"" + m_gambleHistory + "\"");
    }
    // The high card: a new deal after a won round, or the pick against the dealer's card.
    if (action == "deal") {
        m_actions = "select";
        return BVPackPeer::ok(c) + made(bonus("action=\"deal\"")) + gambleOffer(m_actions, dealer());
    }
    const int32_t pos = std::atoi(attrOf(turn, "pos").value_or("0").c_str());
    // Place 1 is the dealer's, so the pick is one of 2 to 5. An absent or unreadable pos is read
    // as 0 and refused.
    if (pos < 2 || pos > 5) {
        m_violations.push_back("a pick outside the row: " + turn);
        return BVPackPeer::error(c, 7);
    }
    std::string cards = std::to_string(m_dealer);
    int32_t picked = 0;
    // All four cards are drawn whatever the pick was, so the choice of place does not shift the
    // cards of later rounds.
    for (int32_t p = 2; p <= 5; ++p) {
        const int32_t card = 1 + static_cast<int32_t>(m_cards() % 52);
        cards += "," + std::to_string(card);
        if (p == pos)
            picked = card;
    }
    // Higher by value wins; a tie is lost.
    const bool won = (picked - 1) % 13 > (m_dealer - 1) % 13;
    // A card's value is its place within its suit: 14 counts as low as 1, and 13 and 26 are the
    // highest. A win doubles the stake, and as above only the difference is booked.
    const int64_t win = won ? stake * 2 : 0;
    settle(win - stake);
    const std::string done = made(bonus("action=\"select\" pos=\"" + std::to_string(pos) + "\" cards=\"" + cards +
                                        "\" win=\"" + std::to_string(win) + "\""));
    if (!won) {
        over();
        return BVPackPeer::ok(c) + done + offer();
    }
    m_gambleBet = win;
    m_actions = "deal,exit";
    return BVPackPeer::ok(c) + done + gambleOffer(m_actions, "");
}

// ---- The match-3 bonus and gamble

std::optional<std::string> BVServiceSlotsServer::onMatch3(const BVPackPeer::Command& c, const std::string& action)
{
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    // Without a configured board the two ids are left to the handlers after this one.
    if ((action == "19" || action == "20") && !m_config.match3Info.empty()) {
        m_match3 = action;
        m_actions = "swap";
        const std::string start = command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action +
                                                            "\"/></place></user>");
        // The step in the offer is copied from the configured board, so the two agree; a board
        // without one is offered at step 0.
        const std::string info = command(
            "/turn_offer", "<users>" + user + "<place id=\"1\"><turn actions=\"swap\"/><bonus id=\"" + action +
                               "\">" + m_config.match3Info + "<turn step=\"" +
                               attrOf(m_config.match3Info, "step").value_or("0") + "\"/></bonus></place></user></users>");
        return BVPackPeer::ok(c) + start + info;
    }
    if (action != "swap")
        return std::nullopt;
    // A swap needs both an open game and a configured answer. The refusal comes before the index
    // moves.
    if (m_match3.empty() || m_match3Next >= m_config.match3Turns.size()) {
        m_violations.push_back("swap without a match-3 turn to answer it");
        return BVPackPeer::error(c, 7);
    }
    // The answers are used up across games: a second match-3 goes on in the list where the first
    // one stopped.
    const Match3Turn t = m_config.match3Turns[m_match3Next++];
    const std::string bonus = "<bonus id=\"" + m_match3 + "\"><turn index_color=\"" + std::to_string(t.indexColor) +
                              "\" score=\"" + std::to_string(t.score) + "\" step=\"" + std::to_string(t.step) +
                              "\"/></bonus>";
    // The step in the answer decides how it goes on: above 0 another swap is offered, at 0 the
    // game ends and the machine takes bets again.
    m_actions = t.step > 0 ? "swap" : "bet";
    // The last answer pays the bonus what its score says at the board's price, and the balance
    // takes it: the client shows and reports that win.
    int64_t win = 0;
    if (t.step <= 0) {
        // Only game 19 pays; 20 ends with a win of 0. A score of 12 with start_coins at 5 pays 60
        // units, and a price that is absent, unreadable or below 1 counts as 1. The id is read
        // here, before it is cleared.
        if (m_match3 == "19")
            win = t.score * std::max<int64_t>(1, std::atoll(attrOf(m_config.match3Info, "start_coins").value_or("1").c_str()));
        m_match3.clear();
        settle(win);
    }
    return BVPackPeer::ok(c) +
           command("/turn_make", user + "<place id=\"1\"><game win=\"" + std::to_string(win) +
                                     "\" bet=\"0\"/><turn>" + bonus + "</turn></place></user>") +
           offer();
}

// ---- The bonus games 9, 12, 14 and 15

std::string BVServiceSlotsServer::bonusOffer(const std::string& actions, const std::string& turn) const
{
    // The list of actions is written twice, for the seat and for the bonus, and both have to agree
    // with m_actions, which onTurn checks the next turn against.
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    return command("/turn_offer", "<users>" + user + "<place id=\"1\"><turn actions=\"" + actions + "\"/><game bet=\"" +
                                      std::to_string(m_config.bonus.bet) + "\"/><bonus id=\"" + m_bonus +
                                      "\"><turn actions=\"" + actions + "\" " + turn +
                                      "/></bonus></place></user></users>");
}

std::optional<std::string> BVServiceSlotsServer::onBonus(const BVPackPeer::Command& c, const std::string& action,
                                                        const std::string& turn)
{
    const auto& play = m_config.bonus;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    auto made = [&](const std::string& attrs) {
        return command("/turn_make", user + "<place id=\"1\"><game win=\"0\" bet=\"" + std::to_string(play.bet) +
                                         "\"/><turn><bonus id=\"" + m_bonus + "\"><turn " + attrs +
                                         "/></bonus></turn></place></user>");
    };
    // The answer is built first because made() writes m_bonus into it; only then is the id
    // cleared, so that offer() finds the machine free.
    auto over = [&](const std::string& attrs) {
        const std::string done = made(attrs);
        m_bonus.clear();
        m_actions = "bet";
        return BVPackPeer::ok(c) + done + offer();
    };
    auto next = [&](const std::string& attrs, const std::string& actions, const std::string& offerTurn) {
        const std::string done = made(attrs);
        m_actions = actions;
        return BVPackPeer::ok(c) + done + bonusOffer(actions, offerTurn);
    };
    // No bonus is open, so the action must start one of these four, or the turn goes on to the
    // gamble. The state left by an earlier bonus is reset here and not at its end.
    if (m_bonus.empty()) {
        if (action != "9" && action != "12" && action != "14" && action != "15")
            return std::nullopt;
        m_bonus = action;
        m_bonusStep = 0;
        m_bonusHistory.clear();
        m_bonusWin = 0;
        const std::string start = command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action + "\"/></place></user>");
        std::string first;
        if (action == "12")
            m_actions = "end", first = bonusOffer("end", "symbol_expanding=\"" + std::to_string(play.symbolExpanding) + "\"");
        else if (action == "9")
            m_actions = "select", first = bonusOffer("select", "step_bonus=\"1\" game=\"start\"");
        else if (action == "14")
            m_actions = "select", first = bonusOffer("select", "");
        else
            m_actions = "start", first = bonusOffer("start", "");
        return BVPackPeer::ok(c) + start + first;
    }
    const std::string pos = attrOf(turn, "pos").value_or("");
    // Game 12 has a single step: the start has already offered its end together with the symbol.
    if (m_bonus == "12")
        return over("action=\"end\" game=\"end\"");
    if (m_bonus == "9") {
        // Game 9 has two picks and an end. The first pick gives the free spins and the second the
        // multiplier; m_bonusStep tells them apart. The place picked is only echoed and does not
        // affect the result.
        if (action == "select" && m_bonusStep == 0) {
            m_bonusStep = 1;
            return next("action=\"select\" step_bonus=\"1\" win_freespins=\"" + std::to_string(play.freeSpins) +
                            "\" pos=\"" + pos + "\"",
                        "select", "step_bonus=\"2\"");
        }
        if (action == "select") {
            m_bonusStep = 2;
            return next("action=\"select\" step_bonus=\"2\" win_multiplicator=\"" + std::to_string(play.multiplier) +
                            "\" pos=\"" + pos + "\"",
                        "end", "step_bonus=\"2\"");
        }
        return over("action=\"end\" game=\"end\"");
    }
    if (m_bonus == "14") {
        if (action == "select") {
            // A list shorter than the picks gives 0 free spins for the rest.
            const int32_t fs = static_cast<size_t>(m_bonusStep) < play.questFreeSpins.size()
                                   ? play.questFreeSpins[static_cast<size_t>(m_bonusStep)]
                                   : 0;
            ++m_bonusStep;
            m_bonusHistory += (m_bonusHistory.empty() ? "" : ",") + pos + ":" + std::to_string(fs);
            // The third pick ends the game by itself. After the first and second the player
            // chooses: "collect" ends it, "decline" leads to the next pick.
            if (m_bonusStep >= 3)
                return over("action=\"select\" game=\"end\" pos=\"" + pos + "\" freespin=\"" + std::to_string(fs) + "\"");
            return next("action=\"select\" pos=\"" + pos + "\" freespin=\"" + std::to_string(fs) + "\"",
                        "collect,decline", "history=\"" + m_bonusHistory + "\"");
        }
        if (action == "decline")
            return next("action=\"decline\"", "select", "history=\"" + m_bonusHistory + "\"");
        return over("action=\"collect\" game=\"end\"");
    }
    // Game 15: each spin's points and multiplier, then the end with the bonus win.
    if (action == "end")
        return over("action=\"end\" game=\"end\" win=\"" + std::to_string(m_bonusWin) + "\"");
    // Past the end of the list a spin has 0 points and a multiplier of 1, so it adds nothing to
    // the win.
    const auto spin = static_cast<size_t>(m_bonusStep) < play.spins.size() ? play.spins[static_cast<size_t>(m_bonusStep)]
                                                                            : std::pair<int32_t, int32_t>{0, 1};
    ++m_bonusStep;
    // 5 points with a multiplier of 2 and a bet of 20 add 200 to the win. The first factor is
    // widened before the product, so the sum is worked out in 64 bits.
    m_bonusWin += static_cast<int64_t>(spin.first) * spin.second * play.bet;
    m_bonusHistory += (m_bonusHistory.empty() ? "" : ",") + std::to_string(spin.first) + ":" + std::to_string(spin.second);
    // The last spin on the list is answered with the offer "end", and the win is told only in the
    // answer to that. An empty list allows one spin.
    const bool last = static_cast<size_t>(m_bonusStep) >= play.spins.size();
    return next("action=\"" + action + "\" points=\"" + std::to_string(spin.first) + "\" multi=\"" +
                    std::to_string(spin.second) + "\"",
                last ? "end" : "continue", "history=\"" + m_bonusHistory + "\"");
}

// ---- The race game (7), the treasure picks (8), the treasure boxes (3) and the box bonus (21)

std::string BVServiceSlotsServer::boardOffer(const std::string& actions, const std::string& turn) const
{
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    // Built like bonusOffer, but with the id from m_board. offer() calls it as well, with
    // m_boardResume, to repeat the step that is open.
    return command("/turn_offer", "<users>" + user + "<place id=\"1\"><turn actions=\"" + actions + "\"/><game bet=\"" +
                                      std::to_string(m_config.bonus.bet) + "\"/><bonus id=\"" + m_board +
                                      "\"><turn actions=\"" + actions + "\" " + turn +
                                      "/></bonus></place></user></users>");
}

std::optional<std::string> BVServiceSlotsServer::onBoard(const BVPackPeer::Command& c, const std::string& action,
                                                        const std::string& turn)
{
    const auto& play = m_config.board;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    auto made = [&](const std::string& attrs) {
        return command("/turn_make", user + "<place id=\"1\"><game win=\"0\" bet=\"" +
                                         std::to_string(m_config.bonus.bet) + "\"/><turn><bonus id=\"" + m_board +
                                         "\"><turn " + attrs + "/></bonus></turn></place></user>");
    };
    // The order counts: the answer needs the id, boardPending and offer() need the state after it
    // is cleared. The balance is pushed before the answer is returned.
    auto over = [&](const std::string& attrs) {
        const std::string done = made(attrs);
        m_board.clear();
        m_boardResume.clear();
        boardPending(false);
        m_actions = "bet";
        // The bonus's win (the boxes' points) goes on the balance.
        settle(m_boardWin);
        return BVPackPeer::ok(c) + done + offer();
    };
    // The attributes of the offer are kept in m_boardResume, so that a player who comes back gets
    // the same step with the same history.
    auto next = [&](const std::string& attrs, const std::string& actions, const std::string& offerTurn) {
        const std::string done = made(attrs);
        m_actions = actions;
        m_boardResume = offerTurn;
        return BVPackPeer::ok(c) + done + boardOffer(actions, offerTurn);
    };
    auto q = [](const std::string& name, int64_t v) { return name + "=\"" + std::to_string(v) + "\""; };
    // One entry for each box, as kind and value. 0:0 stands for a closed box, so three boxes with
    // the second opened for 50 points read "0:0,2:50,0:0".
    auto table = [&] {
        std::string t;
        for (const auto& [kind, value] : m_boardTable)
            t += (t.empty() ? "" : ",") + std::to_string(kind) + ":" + std::to_string(value);
        return "table=\"" + t + "\"";
    };
    if (m_board.empty()) {
        if (action != "3" && action != "7" && action != "8" && action != "21")
            return std::nullopt;
        m_board = action;
        m_boardStep = 0;
        m_boardHistory.clear();
        m_boardWin = 0;
        // Game 3 always starts with three attempts, the others take the number from the config.
        // Game 21 does not look at it, as the length of its own list ends it.
        m_boardAttempts = action == "3" ? 3 : action == "7" ? play.raceAttempts : play.pickAttempts;
        m_boardTable.assign(static_cast<size_t>(std::max(play.boxes, 1)), {0, 0});
        const std::string start =
            command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action + "\"/></place></user>");
        if (action == "7")
            m_actions = "dice", m_boardResume = "game=\"start\" win=\"0\"";
        else if (action == "8")
            m_actions = "select", m_boardResume = "game=\"start\"";
        else if (action == "3")
            m_actions = "open", m_boardResume = table();
        else
            m_actions = "select", m_boardResume = "game=\"start\" win=\"0\"";
        // Comes after m_board is set, because the id goes into the table's config.
        boardPending(true);
        return BVPackPeer::ok(c) + start + boardOffer(m_actions, m_boardResume);
    }
    const int32_t pos = std::atoi(attrOf(turn, "pos").value_or("0").c_str());
    // A place outside the list gives 0, so a short list in the config cannot lead to a read past
    // its end.
    const auto nth = [](const std::vector<int32_t>& list, int32_t k) {
        return k >= 0 && static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)] : 0;
    };
    if (m_board == "7") {
        // The chip's cell after the throws so far; the race is over at the finish or when no
        // throw is left.
        int32_t cell = 1;
        for (int32_t k = 0; k < m_boardStep; ++k)
            cell += nth(play.raceThrows, k);
        // At least one cell forward, so the chip moves with each throw even when the config names
        // 0.
        const int32_t throwNow = std::max(1, nth(play.raceThrows, m_boardStep));
        ++m_boardStep;
        cell = std::min(play.raceCells, cell + throwNow);
        // Each throw pays by the cell it reaches. With throws of 3 and 4 the chip goes from 1 to 4
        // and then to 8; at racePay 5 this pays 20 and 40, together 60. The chip stops at the last
        // cell.
        const int64_t pay = static_cast<int64_t>(cell) * play.racePay;
        m_boardWin += pay;
        m_boardHistory += (m_boardHistory.empty() ? "" : ",") + std::to_string(throwNow) + ":" + std::to_string(pay);
        const std::string result = "action=\"dice\" " + q("diceres", throwNow) + " " + q("curpay", pay) + " " +
                                   q("win", m_boardWin);
        if (cell >= play.raceCells || m_boardStep >= m_boardAttempts)
            return over(result + " game=\"end\"");
        return next(result, "dice",
                    "game=\"continue\" history=\"" + m_boardHistory + "\" " + q("win", m_boardWin));
    }
    if (m_board == "8") {
        if (action == "select") {
            if (pos < 1) {
                m_violations.push_back("a pick outside the row: " + turn);
                return BVPackPeer::error(c, 7);
            }
            const int32_t win = nth(play.pickWins, m_boardStep);
            ++m_boardStep;
            // The win is replaced and not added, so only the last pick counts: declining 30 and
            // then picking 10 leaves 10.
            m_boardWin = win;
            m_boardHistory += (m_boardHistory.empty() ? "" : ",") + std::to_string(pos) + ":0:" + std::to_string(win);
            const std::string result = "action=\"select\" " + q("pos", pos) + " " + q("win", win);
            if (m_boardStep >= m_boardAttempts)
                return over(result + " game=\"end\"");
            return next(result, "collect,decline", "history=\"" + m_boardHistory + "\"");
        }
        if (action == "decline")
            return next("action=\"decline\"", "select", "history=\"" + m_boardHistory + "\"");
        return over("action=\"collect\" game=\"end\" " + q("win", m_boardWin));
    }
    if (m_board == "3") {
        if (action == "exit")
            return over("action=\"exit\" " + q("win", m_boardWin));
        const int32_t coord = std::atoi(attrOf(turn, "coord").value_or("0").c_str());
        // A kind other than 0 means that the box is open. The range is tested first, so the lookup
        // stays within the table.
        if (coord < 1 || coord > static_cast<int32_t>(m_boardTable.size()) ||
            m_boardTable[static_cast<size_t>(coord - 1)].first != 0) {
            m_violations.push_back("a box off the board or open: " + turn);
            return BVPackPeer::error(c, 7);
        }
        // The contents follow the order of opening, not the box chosen. Past the end of the list a
        // box gets kind 1, which counts as open but has neither points nor attempts.
        const auto content = static_cast<size_t>(m_boardStep) < play.boxContents.size()
                                 ? play.boxContents[static_cast<size_t>(m_boardStep)]
                                 : std::pair<int32_t, int32_t>{1, 0};
        ++m_boardStep;
        m_boardTable[static_cast<size_t>(coord - 1)] = content;
        // Kind 2 holds points, kind 3 further attempts; other kinds give nothing.
        const int32_t points = content.first == 2 ? content.second : 0;
        const int32_t plus = content.first == 3 ? content.second : 0;
        m_boardWin += points;
        // Opening costs one attempt, and the box may give some back: with 3 left, a box with 2
        // more leaves 4, any other leaves 2.
        m_boardAttempts += plus - 1;
        // The last attempt used (or no closed box left): the board comes back to be left.
        const bool closedLeft = std::any_of(m_boardTable.begin(), m_boardTable.end(),
                                            [](const auto& e) { return e.first == 0; });
        const std::string actions = m_boardAttempts > 0 && closedLeft ? "open" : "exit";
        return next("actions=\"" + actions + "\" action=\"open\" " + q("coord", coord) + " " + q("win", points) + " " +
                        q("addopen", plus),
                    actions, table());
    }
    // Game 21: each pick's points; the last pick ends it with the win.
    if (pos < 1) {
        m_violations.push_back("a box off the board: " + turn);
        return BVPackPeer::error(c, 7);
    }
    // The number of entries in wdPoints is the number of picks. With 10, 0 and 25 the third pick
    // ends the game with a win of 35; an empty list ends it at the first pick with 0.
    const int32_t points = nth(play.wdPoints, m_boardStep);
    ++m_boardStep;
    m_boardWin += points;
    m_boardHistory += (m_boardHistory.empty() ? "" : ",") + std::to_string(pos) + ":0:" + std::to_string(points);
    const std::string result = "action=\"select\" " + q("pos", pos) + " " + q("plus", points) + " " + q("win", m_boardWin);
    if (static_cast<size_t>(m_boardStep) >= play.wdPoints.size())
        return over(result + " game=\"end\"");
    return next(result, "select",
                "game=\"continue\" history=\"" + m_boardHistory + "\" " + q("win", m_boardWin));
}

void BVServiceSlotsServer::boardPending(bool pending)
{
    // A player who comes back to the table reads the bonus from the context and reopens it.
    auto k = m_table->config();
    // Clearing writes an empty text and does not need the id, which over() has already removed by
    // then.
    k.gameChildren = pending ? "<slot action=\"" + m_board + "\"/>" : "";
    m_table->setConfig(k);
}

// ---- The colour roulette (17)

bool BVServiceSlotsServer::playsBonus(int32_t id)
{
    // The ids have to agree with those that onBonus, onColorRoulette and onBoard accept as a
    // start.
    return id == 9 || id == 12 || id == 14 || id == 15 || id == 17 ||
           id == 3 || id == 7 || id == 8 || id == 21; // the board bonuses
}

std::optional<std::string> BVServiceSlotsServer::onColorRoulette(const BVPackPeer::Command& c, const std::string& action,
                                                                 const std::string& turn)
{
    const auto& rgb = m_config.rgb;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    auto made = [&](const std::string& attrs) {
        return command("/turn_make", user + "<place id=\"1\"><game win=\"0\" bet=\"" + std::to_string(m_config.bonus.bet) +
                                         "\"/><turn><bonus id=\"17\"><turn " + attrs + "/></bonus></turn></place></user>");
    };
    if (m_bonus.empty()) {
        if (action != "17")
            return std::nullopt;
        // Started: the game opens its coffins and asks with a turn that names no action, which
        // is all this first offer takes.
        m_bonus = action;
        m_bonusWin = 0;
        // An empty list still offers one thing, a turn that names no action; onTurn compares it as
        // an empty entry.
        m_actions = "";
        return BVPackPeer::ok(c) +
               command("/turn_make", user + "<place id=\"1\"><turn action=\"17\"/></place></user>") +
               bonusOffer("", "");
    }
    // Another bonus is open, and its turns go on to the handlers after this one.
    if (m_bonus != "17")
        return std::nullopt;
    if (action.empty()) {
        m_actions = "spin";
        return BVPackPeer::ok(c) + made("") + bonusOffer("spin", "cells=\"" + rgb.cells + "\"");
    }
    if (action == "spin") {
        // The order must be one of the six the lights show.
        const std::string colors = attrOf(turn, "colors").value_or("");
        static const char* const orders[] = {"1,2,3", "2,3,1", "3,2,1", "1,3,2", "2,1,3", "3,1,2"};
        // The list of orders also guards the sum below, which relies on single digits with one
        // comma between them.
        if (std::find(std::begin(orders), std::end(orders), colors) == std::end(orders)) {
            m_violations.push_back("not a colour order: " + turn);
            return BVPackPeer::error(c, 7);
        }
        std::vector<int64_t> values;
        // A search without a further comma is cut down to the length of the text, so the last
        // piece is read and the index then passes the end, which stops the loop. "10,20,30" gives
        // three values.
        for (size_t i = 0; i <= rgb.cells.size();) {
            const size_t comma = std::min(rgb.cells.find(',', i), rgb.cells.size());
            values.push_back(std::atoll(rgb.cells.substr(i, comma - i).c_str()));
            i = comma + 1;
        }
        // Digits stand at the places 0, 2 and 4, so half the position is the cell the colour was
        // put on. For "2,3,1" and colour 3 it is 1; with cells "10,20,30" and multi 2 the win is
        // 40. A colour that is not found gives a huge place and a win of 0.
        const size_t place = colors.find(static_cast<char>('0' + rgb.color)) / 2;
        m_bonusWin = place < values.size() ? values[place] * rgb.multi : 0;
        m_actions = "end";
        return BVPackPeer::ok(c) +
               made("action=\"spin\" color=\"" + std::to_string(rgb.color) + "\" multi=\"" + std::to_string(rgb.multi) +
                    "\" win=\"" + std::to_string(m_bonusWin) + "\"") +
               bonusOffer("end", "cells=\"" + rgb.cells + "\"");
    }
    // The end: the win settles with the machine's next offer.
    const std::string done = made("action=\"end\" game=\"end\" win=\"" + std::to_string(m_bonusWin) + "\"");
    // The id is cleared before offer(), which would otherwise give the end of the roulette once
    // more.
    m_bonus.clear();
    m_actions = "bet";
    settle(m_bonusWin);
    return BVPackPeer::ok(c) + done + offer();
}

// ---- The cannon bonus 13

std::optional<std::string> BVServiceSlotsServer::onCannon(const BVPackPeer::Command& c, const std::string& action,
                                                         const std::string& turn)
{
    // The cannon takes its own start only while no bonus is open, and after that each turn until
    // its end.
    if (!(m_bonus.empty() && action == "13") && m_bonus != "13")
        return std::nullopt;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    auto made = [&](const std::string& attrs) {
        return command("/turn_make", user + "<place id=\"1\"><game win=\"0\" bet=\"" + std::to_string(m_config.bonus.bet) +
                                         "\"/><turn><bonus id=\"13\"><turn " + attrs + "/></bonus></turn></place></user>");
    };
    if (m_bonus.empty()) {
        m_bonus = "13";
        m_bonusStep = 0;
        m_bonusHistory.clear();
        m_bonusWin = 0;
        m_actions = "select";
        // A resumed bonus: the shots so far are the history of its first offer.
        for (size_t at = 0; !m_config.cannonHistory.empty() && at != std::string::npos;) {
            // Cuts out one entry at a time, of the form target:win. For "2:40,1:0,4:25" the loop
            // leaves a win of 65 and a step of 3; an entry without a colon counts as a shot with
            // no win.
            const auto comma = m_config.cannonHistory.find(',', at);
            const std::string entry = m_config.cannonHistory.substr(at, comma == std::string::npos ? comma : comma - at);
            const auto colon = entry.find(':');
            m_bonusWin += std::max(0, Common::BVCommon::stringToInt(colon == std::string::npos ? "0" : entry.substr(colon + 1)));
            // The step also picks the next entry of cannonWins, so after a history of three shots
            // the next one pays the fourth entry. The list must therefore include the shots
            // already fired.
            ++m_bonusStep;
            at = comma == std::string::npos ? comma : comma + 1;
        }
        m_bonusHistory = m_config.cannonHistory;
        const std::string first = m_bonusHistory.empty() ? "game=\"start\""
                                                         : "game=\"continue\" history=\"" + m_bonusHistory + "\"";
        return BVPackPeer::ok(c) +
               command("/turn_make", user + "<place id=\"1\"><turn action=\"13\"/></place></user>") +
               bonusOffer("select", first);
    }
    // m_bonusWin, the sum of the history's shots and the new ones, is booked here in one go.
    if (action == "end") {
        // The shots' wins reach the balance with the machine's own offer, not through the bonus.
        const std::string done = made("action=\"end\"");
        m_bonus.clear();
        m_actions = "bet";
        settle(m_bonusWin);
        return BVPackPeer::ok(c) + done + offer();
    }
    // A shot: the target must be a ship (1-based); its win is the next on the list.
    const std::string pos = attrOf(turn, "pos").value_or("");
    const int32_t target = Common::BVCommon::stringToInt(pos);
    // An unreadable target is refused without using up a shot or an entry of the win list.
    if (target < 1 || target > 4) {
        m_violations.push_back("cannon shot at no ship: " + turn);
        return BVPackPeer::error(c, 7);
    }
    const auto& wins = m_config.cannonWins;
    // Past the end of the list a shot wins 0. The history shows the entry as configured, while the
    // sum takes a negative one as 0.
    const int32_t win = static_cast<size_t>(m_bonusStep) < wins.size() ? wins[static_cast<size_t>(m_bonusStep)] : 0;
    ++m_bonusStep;
    m_bonusWin += std::max(0, win);
    m_bonusHistory += (m_bonusHistory.empty() ? "" : ",") + pos + ":" + std::to_string(win);
    // The length of the list is the number of shots, and an empty list still allows one.
    if (static_cast<size_t>(m_bonusStep) >= std::max<size_t>(wins.size(), 1)) {
        // The end is offered before the last shot's result: the client answers that result
        // with its end record at once.
        m_actions = "end";
        return BVPackPeer::ok(c) + bonusOffer("end", "history=\"" + m_bonusHistory + "\"") +
               made("action=\"select\" game=\"end\" pos=\"" + pos + "\" content=\"" + std::to_string(win) + "\"");
    }
    return BVPackPeer::ok(c) + made("action=\"select\" pos=\"" + pos + "\" content=\"" + std::to_string(win) + "\"") +
           bonusOffer("select", "game=\"continue\" history=\"" + m_bonusHistory + "\"");
}

} // namespace BV::Test
