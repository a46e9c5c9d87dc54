#include "tests/service/BVServiceSlotsServer.h"

#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "tests/service/BVServiceSlotTable.h"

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
    if (auto b = onBonus(c, action, turn))
        return b;
    const std::string user = "<user id=\"" + std::to_string(m_self) + "\" places=\"1\">";
    if (action != "bet" && action != "round") {
        // A game start: confirmed; this small table plays no game steps.
        m_actions = "bet";
        return BVPackPeer::ok(c) + command("/turn_make", user + "<place id=\"1\"><turn action=\"" + action +
                                                             "\"/></place></user>") +
               offer();
    }
    std::string bet = "0";
    int64_t betUnits = 0;
    if (action == "bet") {
        auto coins = attrOf(turn, "coins").value_or("");
        auto colon = coins.find(":");
        bet = colon == std::string::npos ? "0" : coins.substr(colon + 1);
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
    Result r = deal();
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

// ---- The bonus games 9, 12, 14 and 15

std::string BVServiceSlotsServer::bonusOffer(const std::string& actions, const std::string& turn) const
{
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
    if (m_bonus == "12")
        return over("action=\"end\" game=\"end\"");
    if (m_bonus == "9") {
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
            const int32_t fs = static_cast<size_t>(m_bonusStep) < play.questFreeSpins.size()
                                   ? play.questFreeSpins[static_cast<size_t>(m_bonusStep)]
                                   : 0;
            ++m_bonusStep;
            m_bonusHistory += (m_bonusHistory.empty() ? "" : ",") + pos + ":" + std::to_string(fs);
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
    const auto spin = static_cast<size_t>(m_bonusStep) < play.spins.size() ? play.spins[static_cast<size_t>(m_bonusStep)]
                                                                            : std::pair<int32_t, int32_t>{0, 1};
    ++m_bonusStep;
    m_bonusWin += static_cast<int64_t>(spin.first) * spin.second * play.bet;
    m_bonusHistory += (m_bonusHistory.empty() ? "" : ",") + std::to_string(spin.first) + ":" + std::to_string(spin.second);
    const bool last = static_cast<size_t>(m_bonusStep) >= play.spins.size();
    return next("action=\"" + action + "\" points=\"" + std::to_string(spin.first) + "\" multi=\"" +
                    std::to_string(spin.second) + "\"",
                last ? "end" : "continue", "history=\"" + m_bonusHistory + "\"");
}

} // namespace BV::Test
