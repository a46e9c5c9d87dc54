#include "tests/service/BVServiceSlotsServer.h"

#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "tests/service/BVServiceSlotTable.h"

#include <algorithm>
#include <map>
#include <string>

namespace BV::Test {

namespace {
// The value of attribute `name` in an element's text, or none.
std::optional<std::string> attrOf(const std::string& text, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    at += key.size();
    auto end = text.find('"', at);
    return end == std::string::npos ? std::nullopt : std::optional<std::string>(text.substr(at, end - at));
}
} // namespace

BVServiceSlotsServer::BVServiceSlotsServer(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                           Config config)
    : m_config(std::move(config)), m_service(service), m_random(m_config.seed)
{
    auto t = openSlotTable(service, joins, handle);
    m_table = std::move(t.table);
    m_base = t.base;
    m_self = t.self;
    respondSlotTurns(
        service, m_base, m_mutex, [this] { return offer(); },
        [this](const BVPackPeer::Command& c) { return onTurn(c); });
    readWins();
}

void BVServiceSlotsServer::readWins()
{
    auto model = m_config.winEvery > 0 ? Common::BVData::bvDataFromString(m_config.modelText) : nullptr;
    if (!model)
        return;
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
            if (cells.size() == 5)
                m_lineCells.push_back({p->attrInt("id"), cells});
        }
    auto combs = model->node("combinations");
    for (int32_t i = 0; combs && i < combs->nodeCount(); ++i)
        if (auto k = combs->node(i)) {
            auto symbols = numbers(k->attrStr("symbols").value_or(""));
            auto pay = numbers(k->attrStr("pay").value_or(""));
            // A line combination: one symbol, three or more from the left, paying on every line.
            if (symbols.size() == 2 && symbols[1] >= 3 && symbols[1] <= 5 && !pay.empty() && pay[0] > 0 &&
                k->attrStr("positions").value_or("").rfind("except:", 0) == 0)
                m_lineWins.push_back({k->attrInt("id"), symbols[0], symbols[1], pay[0]});
        }
}

BVServiceSlotsServer::Result BVServiceSlotsServer::dealWin(int64_t coinPrice, int64_t lines)
{
    Result r = deal();
    std::vector<std::pair<int32_t, std::vector<int32_t>>> played;
    for (const auto& l : m_lineCells)
        if (l.first >= 1 && l.first <= lines)
            played.push_back(l);
    if (m_lineWins.empty() || played.empty())
        return r;
    const auto win = m_lineWins[m_random() % m_lineWins.size()];
    const auto& line = played[m_random() % played.size()];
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
    r.win = static_cast<int32_t>(win.price * std::max<int64_t>(coinPrice, 1));
    r.combinations = "<c id=\"" + std::to_string(win.id) + "\" position=\"" + std::to_string(line.first) +
                     "\" cells=\"" + cells + "\" win=\"" + std::to_string(r.win) + "\"/>";
    return r;
}

std::vector<int32_t> BVServiceSlotsServer::coinPrices(const std::string& modelText)
{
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
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceSlotsServer::offer() const
{
    std::string game = "<game freeround=\"" + std::to_string(m_freeround) + "\" allround=\"" +
                       std::to_string(m_allround) + "\"/>";
    return command("/turn_offer", "<users><user id=\"" + std::to_string(m_self) +
                                      "\" places=\"1\"><place id=\"1\"><turn actions=\"" + m_actions + "\"/>" + game +
                                      "</place></user></users>");
}

BVServiceSlotsServer::Result BVServiceSlotsServer::deal()
{
    if (m_next < m_config.results.size())
        return m_config.results[m_next++];
    // A losing window: every reel shows three different symbols.
    Result r;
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
    m_turns.push_back(turn);
    std::string action = attrOf(turn, "action").value_or("");
    bool offered = false;
    size_t from = 0;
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
    if (auto m3 = onMatch3(c, action))
        return m3;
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
            if (coin < 1 || coin > static_cast<int64_t>(m_config.coinPrices.size()) || lines < 1 || lines > 1000) {
                m_violations.push_back("bad coins: " + turn);
                return BVPackPeer::error(c, 7);
            }
            betUnits = m_config.coinPrices[static_cast<size_t>(coin - 1)] * lines;
            if (betUnits * 100 > m_config.balance->load()) {
                m_violations.push_back("bet over the balance: " + turn);
                return BVPackPeer::error(c, 7);
            }
            bet = std::to_string(betUnits);
        }
    }
    const bool wins = action == "bet" && m_config.winEvery > 0 && m_next >= m_config.results.size() &&
                      ++m_paidSpins % m_config.winEvery == 0;
    Result r = wins ? dealWin(coinPrice, linesPlayed) : deal();
    if (m_config.onDeal)
        m_config.onDeal(m_base, action + " " + r.cells);
    if (action != "bet" && m_freeround > 0)
        --m_freeround;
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
    m_actions = m_freeround > 0 ? "round" : "bet";
    if (m_freeround == 0)
        m_allround = 0;
    if (!r.games.empty())
        m_actions += "," + r.games;
    return BVPackPeer::ok(c) + command("/turn_make", done) + offer();
}

// ---- The match-3 bonus and gamble

std::optional<std::string> BVServiceSlotsServer::onMatch3(const BVPackPeer::Command& c, const std::string& action)
{
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    if ((action == "19" || action == "20") && !m_config.match3Info.empty()) {
        m_match3 = action;
        m_actions = "swap";
        const std::string start = command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action +
                                                            "\"/></place></user>");
        const std::string info = command(
            "/turn_offer", "<users>" + user + "<place id=\"1\"><turn actions=\"swap\"/><bonus id=\"" + action +
                               "\">" + m_config.match3Info + "<turn step=\"" +
                               attrOf(m_config.match3Info, "step").value_or("0") + "\"/></bonus></place></user></users>");
        return BVPackPeer::ok(c) + start + info;
    }
    if (action != "swap")
        return std::nullopt;
    if (m_match3.empty() || m_match3Next >= m_config.match3Turns.size()) {
        m_violations.push_back("swap without a match-3 turn to answer it");
        return BVPackPeer::error(c, 7);
    }
    const Match3Turn t = m_config.match3Turns[m_match3Next++];
    const std::string bonus = "<bonus id=\"" + m_match3 + "\"><turn index_color=\"" + std::to_string(t.indexColor) +
                              "\" score=\"" + std::to_string(t.score) + "\" step=\"" + std::to_string(t.step) +
                              "\"/></bonus>";
    m_actions = t.step > 0 ? "swap" : "bet";
    if (t.step <= 0)
        m_match3.clear();
    return BVPackPeer::ok(c) +
           command("/turn_make", user + "<place id=\"1\"><game win=\"0\" bet=\"0\"/><turn>" + bonus +
                                     "</turn></place></user>") +
           offer();
}

} // namespace BV::Test
