#include "tests/support/BVPackPeerKinds.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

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

// The poker table deals heads-up hands against a bot on place 2: blinds 100/200, every
// betting round the bot checks or calls what I put in, my fold gives the bot the pot, the
// river ends in a showdown the seat with the higher hand number wins, then the next hand.
class PokerHands {
public:
    static constexpr int32_t kBot = 9001;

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
        const int64_t coins = std::max<int64_t>(0, std::atoll(attr(text, "coins").c_str()));
        if (action == "fold") {
            m_myState = "fold";
            std::string out = echo(1, "fold", 0);
            return out + finish(false) + deal();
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
            return out + finish(true) + deal();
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
        const int32_t shown = m_round >= 4 ? 5 : (m_round == 3 ? 4 : (m_round == 2 ? 3 : 0));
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
        const std::string deal = me ? std::to_string(card(0)) + "," + std::to_string(card(1)) : "0,0";
        return "<user id=\"" + std::to_string(me ? BVPackPeer::kUser : kBot) + "\" places=\"" + std::to_string(pid) +
               "\" rating_game=\"1500\"><place id=\"" + std::to_string(pid) + "\"><game stat=\"" + stat +
               "\" balance=\"" + std::to_string(balance) + "\" bet=\"" + std::to_string(bet) + "\" allbet=\"" +
               std::to_string(me ? m_myAll : m_botAll) + "\"" + (pid == 2 ? " current=\"1\"" : "") + "/><cards deal=\"" +
               deal + "\"/>" + extra + "</place></user>";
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
    std::string finish(bool showdown)
    {
        const bool iWin = showdown && m_myState != "fold" && m_hand % 2 == 0;
        const int64_t pot = m_bank;
        (iWin ? m_me : m_bot) += pot;
        std::string users = "<users>" + place(1) + place(2) + "</users>";
        auto win = [&](int32_t pid) { return (pid == 1) == iWin ? pot : 0; };
        users = "<users>";
        for (int32_t pid : {1, 2}) {
            std::string p = place(pid);
            const std::string from = "allbet=";
            p.insert(p.find(from), "win=\"" + std::to_string(win(pid)) + "\" ");
            if (showdown)
                p.insert(p.find("/></place>"), " combs=\"9\" priority=\"" + std::to_string(win(pid) ? 1 : 2) + "\"");
            users += p;
        }
        users += "</users>";
        return cmd("/change_state", users + "<game><pokers state=\"finish\" bank=\"" + std::to_string(pot) +
                                        "\" pot=\"" + std::to_string(pot) + "\" table_cards=\"" + board() + "\"/></game>");
    }
    std::string deal()
    {
        ++m_hand;
        // A stack that ran out is bought in again.
        if (m_me < 300)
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
};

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

BVPackPeerKinds::BVPackPeerKinds(BVPackPeer& service, Told told) : m_node(std::make_unique<BVPackPeerNode>())
{
    for (auto [handle, places] : {std::pair<const char*, int32_t>{"pokers_texas", 6}, {"slots_alaska", 1}}) {
        auto config = kindTable(handle, places);
        // The poker table prices a chip at 1.00 and plays blinds of one and two chips.
        if (std::string(handle) == "pokers_texas")
            config.convention->insert(config.convention->find("/>"), " chpr=\"100\" chcn=\"50\" ante=\"2\"");
        m_tables.push_back(std::make_unique<BVPackPeerTable>(service, config));
        if (std::string(handle) == "pokers_texas")
            m_closePoker = servePoker(service, *m_tables.back(), told);
        else
            serveTurns(service, *m_tables.back());
    }
    // The game node plays the second seat as user 1002: the table seats that user there too, so
    // that its badge and the result name a player.
    auto yahtzee = kindTable("yahtzee", 2);
    yahtzee.players[1002] = 2;
    m_tables.push_back(std::make_unique<BVPackPeerTable>(service, yahtzee));
    const std::string dice = m_tables.back()->path();
    // The main server begins a round as soon as the player is ready; the node then runs it.
    service.respond(dice + "/game_ready", [dice](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + "<cmd_stc path=\"" + dice + "/game_begin\"/><cmd_stc path=\"" + dice +
               "/round_begin\"><users/><game state=\"round_run\"><external log_id=\"1\"/></game></cmd_stc>";
    });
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
    if (m_closePoker)
        m_closePoker();
}

} // namespace BV::Test
