// The test peers' relay of a client-ruled table: packet order, snapshots, shuffles and votes.
#include "tests/support/BVGameRelay.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using BV::Test::BVGameRelay;
using Push = BVGameRelay::Push;

namespace {

constexpr const char* kTable = "/durak/5/9";

// The data is put into the command as it stands, without escaping, so callers pass finished XML or
// nothing.
std::string req(const std::string& suffix, const std::string& data = {})
{
    return "<cmd_cts id=\"1\" path=\"" + std::string(kTable) + suffix + "\">" + data + "</cmd_cts>";
}

struct Relay : ::testing::Test {
    BV::Common::BVRuntime runtime;
    // The scope must be declared after the runtime it enters and before the relay, so that the
    // relay is built inside it and the scope closes before the runtime goes away.
    BV::Common::BVRuntime::Scope scope{runtime};
    BVGameRelay relay{kTable, 7};

    Relay()
    {
        // Each call gives a user id and a place number. User 99 is never seated, so the tests use
        // it as a watcher.
        relay.seat(11, 1);
        relay.seat(12, 2);
        relay.seat(13, 3);
    }
    BVGameRelay::Reply send(int32_t user, const std::string& suffix, const std::string& data = {})
    {
        return relay.request(user, std::string(kTable) + suffix, req(suffix, data));
    }
    // Receivers are returned in push order, so comparing the result checks the order of delivery
    // as well as who was reached.
    static std::vector<int32_t> targets(const BVGameRelay::Reply& r, const std::string& suffix)
    {
        std::vector<int32_t> out;
        for (const auto& p : r.pushes)
            if (p.path == std::string(kTable) + suffix)
                out.push_back(p.user);
        return out;
    }
};

TEST_F(Relay, PacketsReachEverySeatInPlaceOrderTheSenderIncluded)
{
    auto r = send(12, "/game", "<data><Turn c=\"5\"/></data>");
    EXPECT_EQ(r.error, 0);
    ASSERT_EQ(r.pushes.size(), 3u);
    EXPECT_EQ(targets(r, "/game"), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(r.pushes[0].payload, "<data><Turn c=\"5\"/></data>");

    // One user's packet goes to that user alone; a watcher's packet for all is relayed too.
    EXPECT_EQ(targets(send(11, "/game", "<data id=\"13\"><X/></data>"), "/game"), (std::vector<int32_t>{13}));
    EXPECT_EQ(targets(send(99, "/game", "<data><X/></data>"), "/game"), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(send(11, "/game", "<data/>").error, BVGameRelay::kBadRequest);
    // Three packets were accepted: one each from users 12, 11 and 99. The empty one was refused
    // and is not counted.
    EXPECT_EQ(relay.packetCount(), 3u);
}

TEST_F(Relay, SnapshotsAreNumberedAnnouncedAndLoaded)
{
    EXPECT_EQ(send(11, "/load").inner, "");
    auto r = send(11, "/save", "<data><RecoverData v=\"1\"/></data>");
    EXPECT_EQ(targets(r, "/save"), (std::vector<int32_t>{11, 12, 13}));
    // The announcement carries only the snapshot's number. A client has to load the snapshot to
    // get its content.
    EXPECT_EQ(r.pushes[0].payload, "<data id=\"1\"/>");
    send(12, "/save", "<data><RecoverData v=\"2\"/></data>");
    EXPECT_EQ(relay.snapshotId(), 2);
    // The latest snapshot replaces the earlier one whoever saved it, so user 13 loads what user 12
    // stored.
    EXPECT_EQ(send(13, "/load").inner, "<data id=\"2\"><RecoverData v=\"2\"/></data>");
    // A watcher may send packets to the table, but saving a snapshot takes a seat.
    EXPECT_EQ(send(99, "/save", "<data><RecoverData/></data>").error, BVGameRelay::kNotSeated);
}

std::vector<int32_t> numbersOf(const std::string& inner)
{
    auto a = inner.find("array=\"");
    std::vector<int32_t> out;
    if (a == std::string::npos)
        return out;
    // The offset 7 is the length of the text array=" that was searched for. For array="3,0" found
    // at 0, the closing quote is at 10, so 10 - 0 - 7 gives the three characters between the
    // quotes.
    std::stringstream ss(inner.substr(a + 7, inner.find('"', a + 7) - a - 7));
    for (std::string item; std::getline(ss, item, ',');)
        out.push_back(std::stoi(item));
    return out;
}

TEST_F(Relay, ShufflesArePermutationsFromTheSeedAndRandomsStayInRange)
{
    auto order = numbersOf(send(11, "/shuffle", "<data size=\"36\"/>").inner);
    ASSERT_EQ(order.size(), 36u);
    EXPECT_EQ(std::set<int32_t>(order.begin(), order.end()).size(), 36u);
    // 36 different numbers with a highest value of 35 are exactly 0 to 35, provided that none is
    // negative.
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), 35);

    // A relay with the same seed must give the same first shuffle, even with only one seat taken.
    // The comparison comes before any other draw from the fixture's relay, since both must be at
    // the same point of their sequence.
    BVGameRelay again{kTable, 7};
    again.seat(11, 1);
    EXPECT_EQ(numbersOf(again.request(11, std::string(kTable) + "/shuffle", req("/shuffle", "<data size=\"36\"/>")).inner),
              order);

    auto randoms = numbersOf(send(11, "/random", "<data size=\"50\" max=\"6\"/>").inner);
    ASSERT_EQ(randoms.size(), 50u);
    // The upper limit is exclusive: with a maximum of 6 the numbers run from 0 to 5.
    EXPECT_TRUE(std::all_of(randoms.begin(), randoms.end(), [](int32_t v) { return v >= 0 && v < 6; }));

    for (const char* bad : {"<data size=\"0\"/>", "<data size=\"5000\"/>", ""})
        EXPECT_EQ(send(11, "/shuffle", bad).error, BVGameRelay::kBadRequest) << bad;
    EXPECT_EQ(send(11, "/random", "<data size=\"3\" max=\"0\"/>").error, BVGameRelay::kBadRequest);
}

TEST_F(Relay, OneVoteAtATimeClosedByAllAcceptsOrTheFirstDecline)
{
    auto r = send(11, "/voting_request", "<data subject=\"DRAW\"><result/></data>");
    EXPECT_EQ(r.error, 0);
    // The subject is kept in lower case, while the pushed request repeats the sender's own
    // spelling.
    EXPECT_EQ(relay.voteSubject(), "draw");
    EXPECT_EQ(targets(r, "/voting_request"), (std::vector<int32_t>{12, 13}));
    // The requester is listed as having voted already, so with three seats two more accepts close
    // the vote.
    EXPECT_EQ(r.pushes[0].payload, "<user><data subject=\"DRAW\"><result/></data><votes><user id=\"11\"/></votes></user>");

    EXPECT_EQ(send(12, "/voting_request", "<data subject=\"finish\"/>").error, BVGameRelay::kVoteAlreadyOpen);

    // An accept is passed on to the other seats but not back to the voter. The closing message
    // goes to everybody.
    auto accept = send(12, "/voting_accept", "<data subject=\"draw\"/>");
    EXPECT_EQ(targets(accept, "/voting_accept"), (std::vector<int32_t>{11, 13}));
    EXPECT_TRUE(targets(accept, "/voting_close").empty());
    auto last = send(13, "/voting_accept", "<data subject=\"draw\"/>");
    EXPECT_EQ(targets(last, "/voting_close"), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(last.pushes.back().payload, "<data result=\"1\"/>");
    EXPECT_FALSE(relay.voteOpen());

    // The next vote is approved; a decline closes it with 0 for everybody.
    EXPECT_EQ(send(12, "/voting_request", "<data subject=\"finish\"/>").error, 0);
    auto decline = send(13, "/voting_decline", "<data subject=\"finish\"/>");
    EXPECT_EQ(targets(decline, "/voting_decline"), (std::vector<int32_t>{11, 12}));
    // One decline is enough, although user 11 has not been asked to wait for anything further. The
    // closing messages come last and in place order, so the final one goes to user 13, who
    // declined.
    EXPECT_EQ(decline.pushes.back(), (Push{13, std::string(kTable) + "/voting_close", "<data result=\"0\"/>"}));

    EXPECT_EQ(send(11, "/voting_accept").error, BVGameRelay::kBadRequest);
    EXPECT_EQ(send(99, "/voting_request", "<data subject=\"draw\"/>").error, BVGameRelay::kNotSeated);
}

// The open vote as a seat that has not answered it is asked again (after a drop): the request
// with the votes cast so far; nothing for the seats that have answered, nor for a watcher.
TEST_F(Relay, TheOpenVoteAwaitsTheSeatsThatHaveNotAnswered)
{
    EXPECT_FALSE(relay.voteAwaiting(12)) << "no vote open";
    ASSERT_EQ(send(11, "/voting_request", "<data subject=\"finish\"><result/></data>").error, 0);
    // Users 11 and 13 now count as having answered. Only user 12 is still awaited, and the
    // repeated request lists both votes.
    send(13, "/voting_accept", "<data subject=\"finish\"/>");
    struct Case {
        int32_t user;
        bool awaited;
    } cases[] = {{11, false}, {12, true}, {13, false}, {99, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.user);
        auto p = relay.voteAwaiting(k.user);
        ASSERT_EQ(p.has_value(), k.awaited);
        if (p) {
            EXPECT_EQ(*p, (Push{12, std::string(kTable) + "/voting_request",
                                "<user><data subject=\"finish\"><result/></data><votes><user id=\"11\"/><user "
                                "id=\"13\"/></votes></user>"}));
        }
    }
    send(12, "/voting_accept", "<data subject=\"finish\"/>");
    EXPECT_FALSE(relay.voteAwaiting(12)) << "closed";
}

TEST_F(Relay, TheOlderServerPutsTheRequestInTheCommandItselfAndADropClosesForAll)
{
    // The false argument selects the older form, in which the request is pushed as bare data,
    // without the user and votes elements around it.
    BVGameRelay old{kTable, 1, false};
    old.seat(11, 1);
    old.seat(12, 2);
    auto r = old.request(11, std::string(kTable) + "/voting_request",
                         req("/voting_request", "<data subject=\"surrender\"><result/></data>"));
    // Only one of the two seats gets the request because the requester is left out. The drop below
    // reaches both.
    ASSERT_EQ(r.pushes.size(), 1u);
    EXPECT_EQ(r.pushes[0].payload, "<data subject=\"surrender\"><result/></data>");
    auto drop = old.request(12, std::string(kTable) + "/voting_drop", req("/voting_drop"));
    EXPECT_EQ(drop.pushes.size(), 2u);
    EXPECT_FALSE(old.voteOpen());
    // This path begins with the same characters as the table's path but belongs to table 90, so
    // comparing prefixes without checking for the following slash would accept it.
    EXPECT_FALSE(old.isRelayPath("/durak/5/90/game"));
    EXPECT_FALSE(old.isRelayPath(std::string(kTable) + "/turn_make"));
}

} // namespace
