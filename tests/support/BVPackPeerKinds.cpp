#include "tests/support/BVPackPeerKinds.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

namespace {

std::string seatedUser(int32_t pid, const std::string& inner = {})
{
    return "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
           std::to_string(pid) + "\">" + inner + "<timer turntime=\"30\" roundtime=\"300\"/></place></user>";
}

BVPackPeerTable::Config kindTable(const std::string& handle, int32_t places)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = BVPackPeerKinds::kRoom;
    k.id = BVPackPeerKinds::kTable;
    k.places = places;
    k.convention = "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(places) +
                   "\" turntime=\"30\" roundtime=\"300\"/>";
    return k;
}

// The player sits on the first place, is offered a turn once ready, and every move he makes
// is played back to him and offered again.
void serveTurns(BVPackPeer& service, const BVPackPeerTable& table)
{
    const std::string path = table.path();
    auto offer = [path] {
        return "<cmd_stc path=\"" + path + "/turn_offer\"><users>" + seatedUser(1) + "</users></cmd_stc>";
    };
    service.respond(path + "/game_ready", [offer](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + offer();
    });
    service.respond(path + "/turn_make", [offer, path](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + "<cmd_stc path=\"" + path + "/turn_make\">" + seatedUser(1, "<turn/>") +
               "</cmd_stc>" + offer();
    });
}

// A seat's best five of its seven cards: the hand's strength as it compares, the combination
// as the table names it (1 royal flush to 9 one pair; 0 a high card), the five cards and those
// that make the combination. Card ids are 1 to 52, thirteen to a suit, a two first.
struct PokerBest {
    std::vector<int32_t> key; // the class first, then the values that break a tie
    int32_t combs = 0;
    std::vector<int32_t> five, made;
};

int32_t pokerValue(int32_t id) { return (id - 1) % 13 + 2; }

PokerBest pokerFive(const std::vector<int32_t>& cards)
{
    std::vector<int32_t> c = cards;
    std::sort(c.begin(), c.end(), [](int32_t a, int32_t b) {
        return pokerValue(a) != pokerValue(b) ? pokerValue(a) > pokerValue(b) : a < b;
    });
    bool flush = true;
    for (int32_t id : c)
        flush = flush && (id - 1) / 13 == (c[0] - 1) / 13;
    std::vector<int32_t> v;
    for (int32_t id : c)
        v.push_back(pokerValue(id));
    int32_t high = 0; // the straight's top card, 0 for none
    if (v[0] - v[4] == 4 && std::adjacent_find(v.begin(), v.end()) == v.end())
        high = v[0];
    else if (v == std::vector<int32_t>{14, 5, 4, 3, 2})
        high = 5;
    // Groups of equal values, the larger first, then the higher.
    std::vector<std::pair<int32_t, int32_t>> groups; // (count, value)
    for (int32_t x : v)
        if (groups.empty() || groups.back().second != x)
            groups.emplace_back(1, x);
        else
            ++groups.back().first;
    std::stable_sort(groups.begin(), groups.end(), [](auto a, auto b) { return a.first > b.first; });
    PokerBest b;
    b.five = c;
    int32_t cls = 0;
    if (high && flush)
        cls = 8, b.combs = high == 14 ? 1 : 2;
    else if (groups[0].first == 4)
        cls = 7, b.combs = 3;
    else if (groups[0].first == 3 && groups[1].first == 2)
        cls = 6, b.combs = 4;
    else if (flush)
        cls = 5, b.combs = 5;
    else if (high)
        cls = 4, b.combs = 6;
    else if (groups[0].first == 3)
        cls = 3, b.combs = 7;
    else if (groups[0].first == 2 && groups[1].first == 2)
        cls = 2, b.combs = 8;
    else if (groups[0].first == 2)
        cls = 1, b.combs = 9;
    b.key.push_back(cls);
    if (high)
        b.key.push_back(high);
    else
        for (auto [n, x] : groups)
            b.key.push_back(x);
    if (cls == 8 || cls == 6 || cls == 5 || cls == 4)
        b.made = c;
    else if (cls == 0)
        b.made = {c[0]};
    else
        for (int32_t id : c)
            for (auto [n, x] : groups)
                if (n >= 2 && pokerValue(id) == x)
                    b.made.push_back(id);
    return b;
}

PokerBest pokerBest(const std::vector<int32_t>& seven)
{
    PokerBest best;
    const size_t n = seven.size();
    for (size_t skipA = 0; skipA < n; ++skipA)
        for (size_t skipB = skipA + 1; skipB < n; ++skipB) {
            std::vector<int32_t> five;
            for (size_t i = 0; i < n; ++i)
                if (i != skipA && i != skipB)
                    five.push_back(seven[i]);
            auto b = pokerFive(five);
            if (best.five.empty() || b.key > best.key)
                best = std::move(b);
        }
    return best;
}

std::string idList(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// The poker table deals heads-up hands against a bot on place 2: blinds 100/200, every
// betting round the bot checks or calls what I put in, my fold gives the bot the pot; the
// river (or an all in) ends in a showdown: both hands and the whole board shown, the better
// best five takes the pot (an even pair of hands shares it). The next hand is dealt once the
// player answers the finish with continue, as a server waits for its seats at the showdown.
class PokerHands {
public:
    static constexpr int32_t kBot = BVPackPeerKinds::kPokerBot;
    // What the finish tells of its length: the seats' show of the winners.
    static constexpr int32_t kFinishSeconds = 8;
    // The least stack a hand needs: the chip price times the ante and one (the table's 1.00, 2).
    static constexpr int64_t kStake = 300;

    PokerHands(BVPackPeerTable& table, BVPackPeerKinds::Told told)
        : m_table(&table), m_path(table.path()), m_told(std::move(told))
    {
    }

    // The table goes: a request still on its way finds none.
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_table = nullptr;
    }

    // A hand for each player that is ready, the bot sitting down beside him: a player who stood
    // up to watch (the bot staying in his place) and sat down again is dealt anew.
    std::string onReady()
    {
        std::lock_guard lock(m_mutex);
        if (!m_table)
            return {};
        // From now on hands run at the table: the table data a player sitting down or standing
        // up is answered with says so.
        auto k = m_table->config();
        k.players[kBot] = 2;
        k.gameState = "round_run";
        m_table->setConfig(k);
        return cmd("/table_update", "<player_add><user id=\"" + std::to_string(kBot) + "\" places=\"2\"/></player_add>") +
               deal();
    }

    std::string onMove(const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        if (!m_table)
            return {};
        const std::string action = attr(text, "action");
        if (m_told)
            m_told(m_path, "turn " + action);
        // The finish is shown: the next hand. A continue at any other time asks nothing.
        if (action == "continue")
            return m_finished ? deal() : std::string();
        if (m_finished)
            return {};
        const int64_t coins = std::max<int64_t>(0, std::atoll(attr(text, "coins").c_str()));
        if (action == "fold") {
            m_myState = "fold";
            std::string out = echo(1, "fold", 0);
            return out + finished(false);
        }
        // What I put in, then the bot matches it.
        int64_t put = 0;
        if (action == "call")
            put = std::max<int64_t>(0, m_botBet - m_myBet);
        else if (action == "bet" || action == "raise")
            put = std::min<int64_t>(coins, m_me);
        else if (action == "all_in")
            put = m_me;
        m_me -= put;
        m_myBet += put;
        std::string out = echo(1, action, put);
        const int64_t match = std::min<int64_t>(std::max<int64_t>(0, m_myBet - m_botBet), m_bot);
        m_bot -= match;
        m_botBet += match;
        out += echo(2, match > 0 ? "call" : "check", match);
        m_bank += m_myBet + m_botBet;
        m_myBet = m_botBet = 0;
        if (m_round >= 4 || m_me == 0 || m_bot == 0)
            return out + finished(true);
        ++m_round;
        return out + state("shop") + offer("check,bet,fold,all_in", "min_bet=\"200\" max_bet=\"" + std::to_string(m_me) + "\"");
    }

private:
    static std::string attr(const std::string& text, const std::string& name)
    {
        const std::string key = name + "=\"";
        auto at = text.find(key);
        if (at == std::string::npos)
            return {};
        at += key.size();
        return text.substr(at, text.find('"', at) - at);
    }
    std::string cmd(const std::string& suffix, const std::string& inner) const
    {
        return "<cmd_stc path=\"" + m_path + suffix + "\">" + inner + "</cmd_stc>";
    }
    // Hole cards and board of the current hand: the deck walked by hand number.
    int32_t card(int32_t i) const { return (m_hand * 7 + i * 5) % 52 + 1; }
    std::string board() const
    {
        const int32_t shown =
            m_round >= 4 || m_shown ? 5 : (m_round == 3 ? 4 : (m_round == 2 ? 3 : 0));
        std::string out;
        for (int32_t i = 0; i < shown; ++i)
            out += (i ? "," : "") + std::to_string(card(4 + i));
        return out;
    }
    std::string place(int32_t pid, const std::string& extra = {}) const
    {
        const bool me = pid == 1;
        const std::string stat = me ? m_myState : "game";
        const int64_t balance = me ? m_me : m_bot, bet = me ? m_myBet : m_botBet;
        const std::string deal =
            me || m_shown ? std::to_string(card(me ? 0 : 2)) + "," + std::to_string(card(me ? 1 : 3)) : "0,0";
        return "<user id=\"" + std::to_string(me ? BVPackPeer::kUser : kBot) + "\" places=\"" + std::to_string(pid) +
               "\" rating_game=\"1500\"" + (me ? std::string() : " nick=\"" + Common::BVCommon::urlEncode(BVPackPeerKinds::kPokerBotNick) + "\"") +
               "><place id=\"" + std::to_string(pid) + "\"><game stat=\"" + stat +
               "\" balance=\"" + std::to_string(balance) + "\" bet=\"" + std::to_string(bet) + "\" allbet=\"" +
               std::to_string(me ? m_myAll : m_botAll) + "\"" + (pid == 2 ? " current=\"1\"" : "") + "/><cards deal=\"" +
               deal + "\"" + (m_shown ? m_cardsMore[pid] : std::string()) + "/>" + extra + "</place></user>";
    }
    std::string state(const std::string& word) const
    {
        return cmd("/change_state", "<users>" + place(1) + place(2) + "</users><game><pokers state=\"" + word +
                                        "\" round=\"" + std::to_string(m_round) + "\" bank=\"" + std::to_string(m_bank) +
                                        "\" pot=\"" + std::to_string(m_bank + m_myBet + m_botBet) + "\" table_cards=\"" +
                                        board() + "\"/></game>");
    }
    std::string offer(const std::string& actions, const std::string& amounts) const
    {
        return cmd("/turn_offer", "<users>" + place(1, "<turn actions=\"" + actions + "\" " + amounts + "/>") + "</users>");
    }
    std::string echo(int32_t pid, const std::string& action, int64_t coins)
    {
        (pid == 1 ? m_myAll : m_botAll) += coins;
        return cmd("/turn_make", place(pid, "<turn action=\"" + action + "\" coins=\"" + std::to_string(coins) + "\"/>"));
    }
    // The finish, and the next hand at once for a player who cannot afford it: such a seat
    // sends no continue (it is bought in again at the deal).
    std::string finished(bool showdown)
    {
        std::string out = finish(showdown);
        return m_me < kStake ? out + deal() : out;
    }
    // The hand ends: at a showdown both hands and the whole board are shown, each seat with its
    // combination, its best five, the cards that make it and its rank (1 the better); the pot
    // goes to the better hand, or half to each.
    std::string finish(bool showdown)
    {
        showdown = showdown && m_myState != "fold";
        // The round's bets go into the pot too (a fold before the round closed).
        m_bank += m_myBet + m_botBet;
        m_myBet = m_botBet = 0;
        const int64_t pot = m_bank;
        int32_t better = 2; // 1 me, 2 the bot, 0 even
        m_cardsMore[1].clear();
        m_cardsMore[2].clear();
        if (showdown) {
            m_shown = true;
            PokerBest best[3];
            for (int32_t pid : {1, 2}) {
                std::vector<int32_t> seven{card(pid == 1 ? 0 : 2), card(pid == 1 ? 1 : 3)};
                for (int32_t i = 0; i < 5; ++i)
                    seven.push_back(card(4 + i));
                best[pid] = pokerBest(seven);
            }
            better = best[1].key > best[2].key ? 1 : (best[2].key > best[1].key ? 2 : 0);
            for (int32_t pid : {1, 2})
                m_cardsMore[pid] = (best[pid].combs ? " combs=\"" + std::to_string(best[pid].combs) + "\"" : std::string()) +
                                   " priority=\"" + std::to_string(better == 0 || better == pid ? 1 : 2) + "\" b5=\"" +
                                   idList(best[pid].five) + "\" bc=\"" + idList(best[pid].made) + "\"";
        }
        auto win = [&](int32_t pid) { return better == 0 ? (pid == 1 ? pot - pot / 2 : pot / 2) : (pid == better ? pot : 0); };
        m_me += win(1);
        m_bot += win(2);
        m_finished = true;
        if (m_told)
            m_told(m_path, "finish " + std::string(showdown ? "showdown" : "fold") + " pot " + std::to_string(pot) +
                               " win " + std::to_string(win(1)) + "/" + std::to_string(win(2)) + " balance " +
                               std::to_string(m_me) + "/" + std::to_string(m_bot) + " hands " + std::to_string(card(0)) +
                               "," + std::to_string(card(1)) + "/" + std::to_string(card(2)) + "," + std::to_string(card(3)));
        std::string users = "<users>";
        for (int32_t pid : {1, 2}) {
            std::string p = place(pid);
            const std::string from = "allbet=";
            p.insert(p.find(from), "win=\"" + std::to_string(win(pid)) + "\" ");
            users += p;
        }
        users += "</users>";
        // The seat is offered to go on: its continue, once its show is over, deals the next hand.
        return cmd("/change_state", users + "<game><pokers state=\"finish\" bank=\"" + std::to_string(pot) +
                                        "\" pot=\"" + std::to_string(pot) + "\" table_cards=\"" + board() +
                                        "\" timerfinish=\"" + std::to_string(kFinishSeconds) + "\"/></game>") +
               offer("continue", "");
    }
    std::string deal()
    {
        ++m_hand;
        m_finished = m_shown = false;
        // A stack that ran out is bought in again.
        if (m_me < kStake)
            m_me = 5000;
        if (m_bot < 300)
            m_bot = 5000;
        m_round = 0;
        m_bank = m_myAll = m_botAll = 0;
        m_myBet = m_botBet = 0;
        m_myState = "nogame";
        std::string out = state("nogame");
        m_myState = "game";
        out += state("begin");
        m_round = 1;
        m_me -= 100;
        m_myBet = m_myAll = 100;
        m_bot -= 200;
        m_botBet = m_botAll = 200;
        out += state("shop");
        return out + offer("fold,call,raise,all_in", "call=\"100\" raise=\"400\" max_raise=\"" + std::to_string(m_me) + "\"");
    }

    std::mutex m_mutex;
    BVPackPeerTable* m_table;
    std::string m_path;
    BVPackPeerKinds::Told m_told;
    int32_t m_hand = 0;
    int32_t m_round = 0;
    int64_t m_me = 5000, m_bot = 5000;
    int64_t m_myBet = 0, m_botBet = 0, m_myAll = 0, m_botAll = 0, m_bank = 0;
    std::string m_myState = "nogame";
    // The hand is over and waits for the player's continue; its hands are shown.
    bool m_finished = false, m_shown = false;
    std::string m_cardsMore[3];
};

// The poker table prices a chip at 1.00 and plays blinds of one and two chips.
BVPackPeerTable::Config pokerTable()
{
    auto config = kindTable("pokers_texas", 6);
    config.convention->insert(config.convention->find("/>"), " chpr=\"100\" chcn=\"50\" ante=\"2\"");
    return config;
}

// Returns what closes the table's hands.
std::function<void()> servePoker(BVPackPeer& service, BVPackPeerTable& table, BVPackPeerKinds::Told told)
{
    const std::string path = table.path();
    auto hands = std::make_shared<PokerHands>(table, std::move(told));
    service.respond(path + "/game_ready", [hands](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + hands->onReady();
    });
    service.respond(path + "/turn_make", [hands](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + hands->onMove(c.text);
    });
    return [hands] { hands->close(); };
}

} // namespace

BVPackPeerKinds::BVPackPeerKinds(BVPackPeer& service, Told told)
    : m_node(std::make_unique<BVPackPeerNode>()), m_told(told), m_service(&service)
{
    for (auto [handle, places] : {std::pair<const char*, int32_t>{"pokers_texas", 6}, {"slots_alaska", 1}}) {
        auto config = std::string(handle) == "pokers_texas" ? pokerTable() : kindTable(handle, places);
        m_tables.push_back(std::make_unique<BVPackPeerTable>(service, config));
        if (std::string(handle) == "pokers_texas")
            m_closePoker.push_back(servePoker(service, *m_tables.back(), told));
        else
            serveTurns(service, *m_tables.back());
    }
    const std::string dice = addYahtzeeTable(kTable).path();
    const std::string mine = "<places><place id=\"1\" user_id=\"" + std::to_string(BVPackPeer::kUser) +
                             "\"><timer turntime=\"30\" roundtime=\"300\"/></place></places>";
    m_node->follow("/game_join", [dice, mine](const BVPackPeerNode::Command&) {
        return BVPackPeerNode::command(dice + "/game_begin") + BVPackPeerNode::command(dice + "/round_begin", mine) +
               BVPackPeerNode::command(dice + "/turn_offer", mine);
    });
    m_node->follow("/turn_make", [dice, mine](const BVPackPeerNode::Command&) {
        return BVPackPeerNode::command(dice + "/turn_make", "<places><place id=\"1\" user_id=\"" +
                                                                std::to_string(BVPackPeer::kUser) +
                                                                "\"><turn/></place></places>") +
               BVPackPeerNode::command(dice + "/turn_offer", mine);
    });
    // The locator names the node.
    std::string body = service.locatorOk();
    const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(service.peer().port());
    if (auto at = body.find(from + self); at != std::string::npos)
        body.replace(at, from.size() + self.size(), from + m_node->host());
    service.locatorBody(body);
}

BVPackPeerKinds::~BVPackPeerKinds()
{
    for (const auto& close : m_closePoker)
        close();
}

BVPackPeerTable& BVPackPeerKinds::addYahtzeeTable(int32_t id)
{
    // The game node plays the second seat as user 1002: the table seats that user there too, so
    // that its badge and the result name a player (at a created table once its settings are in).
    auto yahtzee = kindTable("yahtzee", 2);
    yahtzee.id = id;
    if (id == kTable)
        yahtzee.players[1002] = 2;
    else
        yahtzee.seatedOnSettings[1002] = 2;
    m_tables.push_back(std::make_unique<BVPackPeerTable>(*m_service, yahtzee));
    const std::string dice = m_tables.back()->path();
    // The main server begins a round as soon as the player is ready; the node then runs it.
    m_service->respond(dice + "/game_ready", [dice](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + "<cmd_stc path=\"" + dice + "/game_begin\"/><cmd_stc path=\"" + dice +
               "/round_begin\"><users/><game state=\"round_run\"><external log_id=\"1\"/></game></cmd_stc>";
    });
    return *m_tables.back();
}

BVPackPeerTable& BVPackPeerKinds::addPokerTable(int32_t id)
{
    auto config = pokerTable();
    config.id = id;
    m_tables.push_back(std::make_unique<BVPackPeerTable>(*m_service, config));
    m_closePoker.push_back(servePoker(*m_service, *m_tables.back(), m_told));
    return *m_tables.back();
}

} // namespace BV::Test
