// Votes and rounds that happen while I sleep at the service's Durak and Bura tables: the way
// back puts them to me again, and the game goes on to its result.
#include "tests/games/durak/ui/BVCardPlayClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

// The end of what my client logged about votes, rounds and the way back.
template <class Client>
std::string voteLogTail(Client& w)
{
    std::string tail;
    for (const auto& l : w.client.logs())
        if (l.find("oting") != std::string::npos || l.find("ontext") != std::string::npos ||
            l.find("eplace") != std::string::npos || l.find("state_") != std::string::npos ||
            l.find("ake") != std::string::npos || l.find("ound") != std::string::npos)
            tail += l.substr(0, 300) + "\n";
    return tail.size() > 6000 ? tail.substr(tail.size() - 6000) : tail;
}

// Where my Bura table and the service's stand, for a failure message.
std::string buraStall(BuraClient& w)
{
    std::string out = w.bots.describe(w.buraTable->path());
    w.client.with([&] {
        auto* c = w.controller();
        auto m = c ? c->bura() : nullptr;
        if (!c || !m) {
            out += "; no controller";
            return;
        }
        const auto& t = m->table();
        out += "; mine: state " + std::to_string(c->m_state) + " recovered " + std::to_string(c->m_recovered) +
               " subject \"" + c->m_subject + "\" sent " + std::to_string(c->m_votingsSent.size()) + " queued " +
               std::to_string(c->m_votingsQueued.size()) + " accepted " + std::to_string(c->m_endAccepted) + " next " +
               std::to_string(t.m_next) + " me " + std::to_string(m->myIndex()) + " info " +
               std::to_string(t.m_gameInfo) + " avail " + std::to_string(t.m_avail.size()) + " recoverID " +
               std::to_string(c->m_recoverID);
        auto a = w.adapter();
        if (a && a->adapterMachine())
            out += " voting " + std::to_string(static_cast<bool>(a->adapterMachine()->findState("state_adapter_voting_in_progress")));
    });
    out += "; on top " + w.topName();
    out += "\nlogs:\n";
    for (const auto& l : w.client.logs())
        if (l.find("pong") == std::string::npos && l.find("ping") == std::string::npos &&
            l.find("BVWebSocket") == std::string::npos && l.find("BVSocketPack") == std::string::npos)
            out += l.substr(0, 500) + "\n";
    return out;
}

// A vote put to me while I am away. Until then the service tells me another vote is open
// whenever I ask for one (my ask waits its turn, as the client queues it), and holds my answers,
// so that a vote the bots open waits for me; then I sleep, and what I said is refused. The way back asks me again right
// after the context; I answer it, and the game goes on to its result modal. `drive` runs while
// I wait for the vote (the service's push towards it).
template <class Client, class Mover>
void sleepThroughAVote(Client& w, const std::string& tablePath, const std::function<void()>& drive = {})
{
    const std::string asks = tablePath + "/voting_request";
    const char* answers[] = {"/voting_request", "/voting_accept", "/voting_decline"};
    auto logTail = [&] {
        std::string out = w.bots.describe(tablePath) + "\n";
        for (const auto& l : w.client.logs())
            if (l.find("pong") == std::string::npos && l.find("ping") == std::string::npos &&
                l.find("BVWebSocket") == std::string::npos && l.find("pack sent") == std::string::npos)
                out += l.substr(0, 300) + "\n";
        return out.size() > 20000 ? out.substr(out.size() - 20000) : out;
    };
    for (const char* a : answers)
        w.service.holdPath(tablePath + a);
    Mover move;
    std::string subject;
    size_t refused = 0;
    ASSERT_TRUE(w.until(
        [&] {
            subject = w.bots.voteAwaitingUser(tablePath);
            if (!subject.empty())
                return true;
            const auto mine = w.service.commands(asks);
            for (; refused < mine.size(); ++refused)
                w.service.send(BVPackPeer::error(mine[refused], BVGameRelay::kVoteAlreadyOpen));
            move(w);
            if (drive)
                drive();
            return false;
        },
        60000))
        << "no vote waits for me\n" << logTail();
    const std::string ready = tablePath + "/client_ready";
    const auto readies = w.sent(ready);
    const auto accepts = w.sent(tablePath + "/voting_accept");
    ASSERT_TRUE(w.client.with([&] { return w.game() != nullptr; })) << "the table is gone\n" << logTail();
    w.client.with([&] { w.game()->onSleepTry(); });
    // The service steps its table a few times while I sleep: the vote still waits for me.
    const size_t passes = w.bots.passes(tablePath);
    EXPECT_TRUE(w.until([&] { return w.bots.passes(tablePath) > passes + 10; }));
    EXPECT_EQ(w.bots.voteAwaitingUser(tablePath), subject) << "the vote waits while I sleep";
    // What I said before the sleep never reaches the table: it is answered as refused (held for
    // good, my session would give up on it and be lost); only what I say after the way back is
    // answered by the table.
    for (const char* a : answers) {
        const auto held = w.service.commands(tablePath + a);
        for (size_t i = std::string(a) == "/voting_request" ? refused : 0; i < held.size(); ++i)
            w.service.send(BVPackPeer::error(held[i], std::string(a) == "/voting_request" ? BVGameRelay::kVoteAlreadyOpen
                                                                                          : BVGameRelay::kBadRequest));
        w.service.answerPath(tablePath + a);
    }
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter() && w.adapter()->isPlayer(); }))
        << "no handshake again\n" << logTail();
    EXPECT_TRUE(w.until([&] { return w.sent(tablePath + "/voting_accept") > accepts; }))
        << "the vote " << subject << " was not put to me again\n" << logTail();
    EXPECT_TRUE(w.until([&] { return w.bots.voteAwaitingUser(tablePath).empty(); })) << "the vote still waits\n"
                                                                                   << logTail();
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            move(w);
            return false;
        },
        90000);
    EXPECT_TRUE(ended) << "the game did not go on to its result after the vote " << subject << "\n" << logTail();
}

// At two seats the game's end is the only vote; once it is over at the bots, the service has
// one of them ask for it (their fail-over seldom does while my saves close its chain). I have
// won or lost by then: back at that stored end, I answer it.
TEST(DurakPlay, AVoteOpenedWhileISleepIsPutToMeAgainAndTheGameEnds)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    }));
    w.client.with([&] { w.adapter()->gameAccept(); });
    const std::string path = GameWindowClient::tablePath(7);
    sleepThroughAVote<PlayClient, DurakMover>(w, path, [&] { w.bots.openEndVote(path); });
}

TEST(BuraPlay, AVoteOpenedWhileISleepIsPutToMeAgainAndTheGameEnds)
{
    BuraClient w;
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    sleepThroughAVote<BuraClient, BuraMover>(w, w.buraTable->path());
}

// A round of Bura that begins while I sleep: the service keeps the next round until the last
// one has closed everywhere, I sleep, it begins and the bots store its deal. The way back puts
// its begin to me again right after the context, and my game plays in that round and on to
// the game's result.
TEST(BuraPlay, ARoundThatBeganWhileISleptIsPutToMeAgain)
{
    BuraClient w{13}; // more than one round can give: at least two rounds
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    const std::string path = w.buraTable->path();
    auto begins = [&] {
        size_t n = 0;
        for (const auto& l : w.client.logs())
            n += l.find("rootRoundBegin") != std::string::npos;
        return n;
    };
    BuraMover move;
    ASSERT_TRUE(w.until(
        [&] {
            // Due at the bots, and closed at my table too.
            if (w.bots.holdRound(path, true) && w.controller() && w.controller()->m_state == 0)
                return true;
            move(w);
            return false;
        },
        60000))
        << "the first round did not end\n" << voteLogTail(w);
    const std::string ready = path + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    const size_t before = begins();
    w.bots.holdRound(path, false);
    ASSERT_TRUE(w.until([&] { return w.bots.roundUnseen(path) && w.bots.roundStored(path); }))
        << "the next round did not begin\n" << voteLogTail(w);
    const size_t passes = w.bots.passes(path);
    EXPECT_TRUE(w.until([&] { return w.bots.passes(path) > passes + 10; }));
    EXPECT_EQ(begins(), before) << "asleep, my game began the round";
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter() && w.adapter()->isPlayer(); }))
        << "no handshake again\n" << voteLogTail(w);
    EXPECT_TRUE(w.until([&] { return begins() > before; })) << "the round's begin was not put to me again";
    EXPECT_TRUE(w.until([&] { return !w.bots.roundUnseen(path); })) << "my game asks nothing in the new round";
    EXPECT_TRUE(w.client.with([&] { return w.controller() && w.controller()->m_state == 2; }))
        << "my table is not in the round\n" << voteLogTail(w);
    // Back in step with the table, I play on to the game's result.
    std::string last;
    auto changedAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(w.until(
        [&] {
            if (w.resultShown())
                return true;
            move(w);
            const auto now = modelTable(w) + std::to_string(w.controller() ? w.controller()->m_state : -1);
            if (now != last) {
                last = now;
                changedAt = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - changedAt > std::chrono::seconds(20);
        },
        120000) && w.resultShown())
        << "the game did not go on to its result\n" << buraStall(w);
}


} // namespace
} // namespace BV::Test
