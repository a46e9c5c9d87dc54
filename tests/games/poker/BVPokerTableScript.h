/*
 * The table's chips, cards and turn live in memory, and request() is the way in for the clients.
 * The last player's ready runs everyone() with dealHand(); a turn goes to move(), which changes
 * the seats, closes the round or the hand when needed and collects the text for each listener.
 * Messages are rendered from the current members, so whether a member changes before or after a
 * render decides what clients hear. Chips go from balance to bet through pay(), from the bets to
 * m_bank at the end of a round, and from there to one seat in finish().
 */
#pragma once
// BVPokerTableScript: a hold'em table's dealer for the several-seats harness, speaking the casino
// commands: once every player is ready it deals a hand ("/change_state" begin, then Shop round 1
// with the blinds on the seats after the button and two cards each, every client told only its
// own), offers the seat to act ("/turn_offer", heard by every client, the actions only in the
// owner's), echoes each move ("/turn_make") and opens the next round with its table cards until
// one seat is left or the river is played; the finish pays the whole pot to the seat the script
// names, showing the cards of every seat still in; the next hand moves the button on. The client evaluates no hand, so the
// dealer's word on the winner is all there is. Runs under the harness's lock.

#include "tests/seats/BVTableScript.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Test::Poker {

// Nothing is random: cards, button and blinds follow from the hand number and the number of seats,
// so a test can know a deal in advance.
class BVPokerTableScript : public BVTableScript {
public:
    static constexpr int64_t kStack = 5000;
    static constexpr int64_t kSmall = 100, kBig = 200;
    // The answer to a refused turn; the reply then carries no text for anyone and the table is
    // unchanged.
    static constexpr int32_t kErrorTurn = 7000001;
    static constexpr const char* kConvention =
        "<convention places=\"6\" chcn=\"50\" chpr=\"100\" bet=\"5000\" fee=\"0\" turntime=\"20\" roundtime=\"0\" "
        "observe=\"1\" ante=\"2\" minplaces=\"2\" typebet=\"3\"/>";

    // Here bet is what lies out in this round, all is the total put in during the hand, and win is
    // filled at the finish. The balance carries over from hand to hand, while the rest is reset by
    // dealHand().
    struct Seat {
        int32_t uid = 0;
        int64_t balance = kStack, bet = 0, all = 0, win = 0;
        std::string stat = "game";
        int32_t cards[2] = {0, 0};
        bool acted = false;
    };

    // `users`: the players' users, seated at places 1, 2, ...; then the watchers'.
    BVPokerTableScript(std::string path, const std::vector<int32_t>& users, int32_t players, int32_t winner)
        : m_path(std::move(path)), m_winner(winner)
    {
        // With users 10, 11, 12 and two players, 10 and 11 get places 1 and 2 and 12 only listens.
        // Places run from 1 without gaps, which next() relies on.
        for (int32_t i = 0; i < static_cast<int32_t>(users.size()); ++i) {
            m_everyone.push_back(users[static_cast<size_t>(i)]);
            if (i < players)
                m_seats[i + 1].uid = users[static_cast<size_t>(i)];
        }
    }

    std::vector<std::string> suffixes() const override { return {"/game_ready", "/turn_make"}; }

    Reply request(int32_t user, const std::string& suffix, const std::string& text) override
    {
        if (suffix == "/game_ready") {
            // Only seated users are waited for; a watcher's ready is noted but holds nothing up.
            // Once the first hand has begun, the state is no longer "none" and further readies get
            // an empty reply.
            m_ready[user] = true;
            for (const auto& [pid, s] : m_seats)
                if (!m_ready[s.uid])
                    return {};
            if (m_state != "none")
                return {};
            return everyone([&](int32_t uid) { return begin(uid); }, [&] { dealHand(); });
        }
        // A missing attribute reads as 0, which is no seat's place, so such a turn is refused. The
        // turn must also come during play, for the place whose turn it is and from the user
        // sitting there.
        const int32_t pid = std::atoi(attr(text, "place").c_str());
        auto it = m_seats.find(pid);
        if (m_state != "shop" || pid != m_turn || it == m_seats.end() || it->second.uid != user)
            return {kErrorTurn, {}, {}};
        return move(it->second, attr(text, "action"), std::atoll(attr(text, "coins").c_str()));
    }

    // The next hand, as the table deals it on its own after a finish: what every client hears.
    Reply nextHand()
    {
        // Call it after a finish: dealHand() clears the bets and the bank whatever the stage of
        // the hand.
        return everyone([&](int32_t uid) { return begin(uid); }, [&] { dealHand(); });
    }

    // ---- What the table holds (for tests)
    int32_t button() const { return m_button; }
    std::string state() const { return m_state; }
    int32_t round() const { return m_round; }
    int64_t bank() const { return m_bank; }
    int32_t turn() const { return m_turn; }
    std::string board() const
    {
        std::string out;
        for (int32_t i = 0; i < shown(); ++i)
            out += (i ? "," : "") + std::to_string(m_board[i]);
        return out;
    }
    const std::map<int32_t, Seat>& seats() const { return m_seats; }
    std::string cards(int32_t pid) const
    {
        const auto& s = m_seats.at(pid);
        return std::to_string(s.cards[0]) + "," + std::to_string(s.cards[1]);
    }
    // Right after the blinds the small blind owes 100, the big blind 0 and a seat that has paid
    // nothing 200.
    int64_t toCall(int32_t pid) const { return high() - m_seats.at(pid).bet; }

private:
    static std::string attr(const std::string& text, const std::string& name)
    {
        // The leading space and the trailing =" make the name match exactly: "bet" does not find
        // min_bet, and "place" does not find places. The first match in the text wins.
        const std::string key = " " + name + "=\"";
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
    // Rounds 1 to 4 show 0, 3, 4 and 5 cards. A finished hand shows all five, even when it ended
    // early by folds.
    int32_t shown() const { return m_state == "finish" ? 5 : (m_round >= 4 ? 5 : (m_round == 3 ? 4 : (m_round == 2 ? 3 : 0))); }
    int64_t high() const
    {
        int64_t h = 0;
        // Folded seats count too, because their bets stay out until the round is closed.
        for (const auto& [pid, s] : m_seats)
            h = std::max(h, s.bet);
        return h;
    }
    int32_t inHand() const
    {
        int32_t n = 0;
        for (const auto& [pid, s] : m_seats)
            n += s.stat == "game";
        return n;
    }
    int32_t next(int32_t pid) const
    {
        const int32_t n = static_cast<int32_t>(m_seats.size());
        for (int32_t k = 1; k <= n; ++k) {
            // Steps round the table and wraps: with three seats, from place 3 the first step gives
            // 3 % 3 + 1 = 1. Folded seats are passed over, the starting seat is tried last, and it
            // is also the answer if nobody is in.
            const int32_t p = (pid - 1 + k) % n + 1;
            if (m_seats.at(p).stat == "game")
                return p;
        }
        return pid;
    }
    // One seat's node as `viewer` hears it: the cards only its owner's, or everybody's at a showdown.
    std::string seatNode(int32_t pid, int32_t viewer, const std::string& turn = {}) const
    {
        const auto& s = m_seats.at(pid);
        // Hidden cards are sent as "0,0", so a client still learns that the seat holds two. A hand
        // won by folds is no showdown and opens nothing to the others.
        const bool open = s.uid == viewer || (m_state == "finish" && m_showdown && s.stat == "game");
        std::string out = "<user id=\"" + std::to_string(s.uid) + "\" places=\"" + std::to_string(pid) +
                          "\" rating_game=\"1500\"><place id=\"" + std::to_string(pid) + "\"><game stat=\"" + s.stat +
                          "\" balance=\"" + std::to_string(s.balance) + "\" bet=\"" + std::to_string(s.bet) +
                          "\" allbet=\"" + std::to_string(s.all) + "\"" +
                          (m_state == "finish" ? " win=\"" + std::to_string(s.win) + "\"" : std::string()) +
                          (pid == m_button ? " current=\"1\"" : "") +
                          (m_state == "finish" && m_showdown && s.stat == "game"
                               ? " combs=\"1\" priority=\"" + std::string(pid == m_winner ? "1" : "2") + "\""
                               : std::string()) +
                          "/>";
        if (m_state == "shop" || m_state == "finish")
            out += "<cards deal=\"" + (open ? cards(pid) : std::string("0,0")) + "\"/>";
        return out + turn + "</place></user>";
    }
    std::string stateFor(int32_t viewer) const
    {
        std::string users;
        for (const auto& [pid, s] : m_seats)
            users += seatNode(pid, viewer);
        // The bank holds closed rounds only, while the pot adds the bets still out: after the
        // blinds the bank is 0 and the pot 300.
        return cmd("/change_state", "<users>" + users + "</users><game><pokers state=\"" + m_state + "\" round=\"" +
                                        std::to_string(m_round) + "\" bank=\"" + std::to_string(m_bank) +
                                        "\" pot=\"" + std::to_string(m_bank + betsOut()) + "\" table_cards=\"" +
                                        board() + "\"/></game>");
    }
    int64_t betsOut() const
    {
        int64_t n = 0;
        for (const auto& [pid, s] : m_seats)
            n += s.bet;
        return n;
    }
    std::string offerFor(int32_t viewer) const
    {
        // Needs a real place in m_turn, since at() throws for 0; that is why move() returns before
        // the offers once a hand is finished.
        const auto& s = m_seats.at(m_turn);
        std::string turn = "<turn/>";
        if (s.uid == viewer) {
            // Raise amounts include the call: owing 200, the smallest raise offered is 200 + 200 =
            // 400. Users other than the owner, watchers among them, get the empty turn node.
            const int64_t call = toCall(m_turn);
            turn = call > 0 ? "<turn actions=\"fold,call,raise\" call=\"" + std::to_string(call) + "\" raise=\"" +
                                  std::to_string(call + kBig) + "\" max_raise=\"" + std::to_string(s.balance) + "\"/>"
                            : "<turn actions=\"check,bet,fold\" min_bet=\"" + std::to_string(kBig) + "\" max_bet=\"" +
                                  std::to_string(s.balance) + "\" bet=\"" + std::to_string(kBig) + "\"/>";
        }
        return cmd("/turn_offer", "<users>" + seatNode(m_turn, viewer, turn) + "</users>");
    }
    // Runs in three steps: every listener's first text, then the change to the table once, then
    // the new state and offer. Dealing inside the first loop would give later listeners a
    // different opening message.
    template <class Each, class Then>
    Reply everyone(const Each& each, const Then& then)
    {
        Reply r;
        for (int32_t uid : m_everyone)
            r.heard[uid] = each(uid);
        then();
        for (int32_t uid : m_everyone)
            r.heard[uid] += stateFor(uid) + offerFor(uid);
        return r;
    }
    std::string begin(int32_t viewer)
    {
        m_state = "begin";
        return stateFor(viewer);
    }
    void dealHand()
    {
        ++m_hand;
        m_state = "shop";
        m_round = 1;
        m_bank = 0;
        m_showdown = false;
        const int32_t n = static_cast<int32_t>(m_seats.size());
        // The first hand has m_hand 1, so the button starts on place 1 and moves one place each
        // hand, wrapping after the last.
        m_button = (m_hand - 1) % n + 1;
        // In hand 1 the counter starts at 8, so place 1 gets 8 % 52 + 1 = 9 and (9 + 13) % 52 + 1
        // = 23. The shifts of 13 and 26 keep first cards, second cards and board apart, without a
        // repeat for up to six seats.
        int32_t c = 1 + 7 * m_hand;
        for (auto& [pid, s] : m_seats) {
            s.stat = "game";
            s.bet = s.all = s.win = 0;
            s.acted = false;
            s.cards[0] = c++ % 52 + 1;
            s.cards[1] = (c++ + 13) % 52 + 1;
        }
        for (auto& b : m_board)
            b = (c++ + 26) % 52 + 1;
        // Relies on every stat being back to "game", as next() skips the others. With three seats
        // and the button on 1, the blinds are 2 and 3 and place 1 acts first.
        const int32_t small = next(m_button), big = next(small);
        pay(m_seats[small], kSmall);
        pay(m_seats[big], kBig);
        m_turn = next(big);
    }
    void pay(Seat& s, int64_t coins)
    {
        // Limits the payment to what the seat has, so a stack of 150 asked for 200 pays 150 and no
        // balance goes below zero.
        coins = std::min(coins, s.balance);
        s.balance -= coins;
        s.bet += coins;
        s.all += coins;
    }
    Reply move(Seat& s, const std::string& action, int64_t coins)
    {
        const int32_t pid = m_turn;
        // Taken before any payment, as paying would change what is owed and the echo below still
        // needs the old amount.
        const int64_t call = toCall(pid);
        if (action == "fold")
            s.stat = "fold";
        else if (action == "check" && call == 0)
            ;
        else if (action == "call" && call > 0)
            pay(s, call);
        else if ((action == "bet" && call == 0 && coins >= kBig) || (action == "raise" && call > 0 && coins > call)) {
            pay(s, coins);
            // A bet or raise must be answered by the others, so all marks are cleared; the mover's
            // own is set again just below.
            for (auto& [p, o] : m_seats)
                o.acted = false;
        } else
            return {kErrorTurn, {}, {}};
        s.acted = true;
        const int64_t paid = action == "call" ? call : (action == "bet" || action == "raise" ? coins : 0);
        Reply r;
        for (int32_t uid : m_everyone)
            r.heard[uid] = cmd("/turn_make", seatNode(pid, uid, "<turn action=\"" + action + "\" coins=\"" +
                                                                   std::to_string(paid) + "\"/>"));
        // Equal bets are not enough, each seat still in must also have acted. When two seats call
        // to 200, the big blind has matched but not acted, so the round stays open and it gets its
        // turn.
        bool done = true;
        for (const auto& [p, o] : m_seats)
            done = done && (o.stat != "game" || (o.acted && o.bet == high()));
        if (inHand() == 1 || (done && m_round == 4)) {
            finish(inHand() > 1);
            for (int32_t uid : m_everyone)
                r.heard[uid] += stateFor(uid);
            return r;
        }
        if (done) {
            // The bets must be added before they are cleared: three bets of 200 bring 600 into the
            // bank. The next round then opens with the first seat still in after the button.
            m_bank += betsOut();
            for (auto& [p, o] : m_seats)
                o.bet = 0, o.acted = false;
            ++m_round;
            m_turn = next(m_button);
            for (int32_t uid : m_everyone)
                r.heard[uid] += stateFor(uid);
        } else {
            m_turn = next(pid);
        }
        for (int32_t uid : m_everyone)
            r.heard[uid] += offerFor(uid);
        return r;
    }
    void finish(bool showdown)
    {
        // Bets of the last round are still out here and belong to the prize, so they are gathered
        // before being cleared.
        m_bank += betsOut();
        m_showdown = showdown;
        int32_t to = m_winner;
        // The named seat wins only if it is still in at a showdown; otherwise the lowest place
        // still in takes the pot. The choice is stored in m_winner, which seatNode() reads for the
        // priority, and it stays set afterwards.
        if (!showdown || m_seats.at(to).stat != "game")
            for (const auto& [p, o] : m_seats)
                if (o.stat == "game") {
                    to = p;
                    break;
                }
        m_winner = to;
        for (auto& [p, o] : m_seats)
            o.bet = 0;
        m_seats[to].win = m_bank;
        m_seats[to].balance += m_bank;
        m_state = "finish";
        // No seat has place 0, so nobody is on turn until the next deal.
        m_turn = 0;
    }

    std::string m_path;
    int32_t m_winner;
    // Players and watchers alike, in the order given; every reply to a deal or an accepted move
    // has a text for each of them.
    std::vector<int32_t> m_everyone;
    std::map<int32_t, Seat> m_seats;
    std::map<int32_t, bool> m_ready;
    // Goes from "none" to "begin", "shop" and "finish", then back to "begin" with the next hand.
    std::string m_state = "none";
    int32_t m_hand = 0, m_round = 0, m_button = 0, m_turn = 0;
    int64_t m_bank = 0;
    // All five cards are drawn at the deal, and shown() decides how many of them a message
    // reveals.
    int32_t m_board[5] = {};
    bool m_showdown = false;
};

} // namespace BV::Test::Poker
