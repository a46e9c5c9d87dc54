// The billiards controller, model and seats at the scripted table over loopback: offers to me
// and to the other player, the snooker break kept across a visit, turn results with their
// timeline, break and foul, the pool groups and the open table, the round begin's board, and
// the views' records reaching the table.
#include "tests/support/BVCentralizedHarness.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/billiards/BVABilliards.h"
#include "games/billiards/BVBilliardsFreeBall.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/BVMBilliardsPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test::Billiards {
namespace {

using namespace BV::Game::Billiards;

// Runs the billiards controller against a scripted peer. A test calls begin(), pushes server
// messages with offer(), result() or a raw push, and waits until they are through. It then reads
// the seats and the model, the events recorded on the bus, or the turns the client sent back.
// Recorded events, sent turns and log lines pile up during a test, so the tests empty the recorder
// or note a count just before the step they check. Tests that loop over cases keep one table
// throughout, so seat state carries over from case to case.
constexpr int32_t kOther = 4301;
constexpr int32_t kMe = BVPackPeer::kUser;

// Every billiards event as "name" or "name <data as text>".
class Events : public Common::BVObject {
public:
    Events() : BVObject("BilliardsEvents") {}
    void listen()
    {
        // An event whose name is not in this list is never recorded, so a check that something was
        // not sent holds only for these seven names.
        for (const char* name : {BVEB::eTurnMake, BVEB::eBoardData, BVEB::eTurnOfferMy, BVEB::eTurnOffer,
                                 BVEB::eModelChange, BVEB::eGameEnd, BVEB::eTurnSend})
            eventSign(name, &Events::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        // An event without such data is recorded by its bare name. Otherwise one space parts the
        // name from the text, and names() relies on that space.
        auto d = e->dataAs<Common::BVData>();
        seen.push_back(e->m_name + (d ? " " + d->toString() : std::string()));
    }
    std::vector<std::string> take()
    {
        auto out = std::move(seen);
        // A moved-from vector is valid but its content is unspecified, so clear() is what
        // guarantees that the next take() starts empty.
        seen.clear();
        return out;
    }
    // Empties the recorder too, since it reads through take(). A test that needs both names and
    // data must call take() and keep the result.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        // An entry without data has no space: find gives npos, and substr then returns the whole
        // entry.
        for (const auto& s : take())
            out.push_back(s.substr(0, s.find(' ')));
        return out;
    }
    std::vector<std::string> seen;
};

BVPackPeerTable::Config billiardsTable(const std::string& handle)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 12;
    // The handle "snooker" gets game 61; every other handle, such as "pool_8", gets 60.
    k.gameId = handle == "snooker" ? 61 : 60;
    k.places = 2;
    k.turnTime = 50;
    k.gameTime = 180;
    k.players = {{kOther, 1}};
    // The convention repeats numbers set above: places 2, turn time 50, round time 180. Change
    // both together.
    k.convention = R"(<convention bet="10000" places="2" turntime="50" roundtime="180" swapsides="1" cursor="1" )"
                   R"(safety="0" custom="6,100"/>)";
    return k;
}

struct Table : BVCentralizedHarness<BVABilliards, BVStubGameWindow<BVQuietGameView>> {
    // The recorder is made by its member initialiser, which runs before this body, so it can be
    // used here. It is listening before a test calls begin(), hence begin()'s own events may be in
    // it as well.
    explicit Table(const std::string& handle = "snooker") : BVCentralizedHarness(billiardsTable(handle))
    {
        events->create();
        events->listen();
    }
    std::shared_ptr<BVMBilliards> model() const { return game->billiards(); }
    // Gives null when there is no model, when the user has no seat, or when the seat is of another
    // type. The pointer owns nothing and does not keep the seat alive.
    BVMBilliardsPlace* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<BVMBilliardsPlace*>(m->placeByUserId(uid).get()) : nullptr;
    }
    // False when the push fails, in which case the wait is skipped. Tests assert it, because the
    // checks after it mean nothing if the message never arrived.
    bool offer(int32_t uid, const std::string& inner)
    {
        return table->push("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + inner + "</user>") && through();
    }
    // A result: each seat's user element in seat order (the other player's seat first).
    bool result(const std::string& other, const std::string& mine)
    {
        // Both user elements go out even when their text is empty, so result("", x) still names
        // the other player, with nothing inside.
        return table->push("/turn_make", "<user id=\"" + std::to_string(kOther) + "\">" + other + "</user><user id=\"" +
                                             std::to_string(kMe) + "\">" + mine + "</user>") &&
               through();
    }
    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text)
    {
        auto& log = client.m_rt.runtime().log();
        // The log's own lock is held for the whole count, so the archive cannot change under the
        // loop for writers that take the same lock.
        std::lock_guard guard(log.lock);
        // Counts lines, not occurrences: a line holding the text twice adds one.
        int32_t n = 0;
        for (const auto& e : log.archive)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

// TEST_F builds its fixture without arguments, so the choice of game needs a type of its own.
struct SnookerTable : Table {
    SnookerTable() : Table("snooker") {}
};
struct PoolTable : Table {
    PoolTable() : Table("pool_8") {}
};

TEST_F(SnookerTable, TheModelMakesItsTableCurrent)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(model());
    EXPECT_EQ(model()->handle(), "snooker");
    // These parameters are static and not read through the model, so the checks show that starting
    // this table set the shared values to snooker's.
    EXPECT_TRUE(BVMBilliardsParam::isGameSnooker());
    EXPECT_EQ(BVMBilliardsParam::idCueBall(), 22);
    // The value before any result has carried a break; later tests use 147 to show that nothing
    // replaced it.
    EXPECT_EQ(model()->m_maxBreak, 147);
    ASSERT_TRUE(seatOf(kMe));
    ASSERT_TRUE(seatOf(kOther));
    EXPECT_TRUE(seatOf(kMe)->isMyPlace());
}

TEST_F(SnookerTable, TheBreakAddsUpOverOneVisit)
{
    ASSERT_TRUE(begin());
    // The first offer only sets the base and adds nothing. The next two add 7 and 4, so the break
    // is 21 - 10 = 11 while the score is 21.
    for (int32_t score : {10, 17, 21}) {
        ASSERT_TRUE(offer(kOther, "<info score=\"" + std::to_string(score) + "\"/><turn id=\"22\" ball_on=\"1\"/>"));
    }
    EXPECT_EQ(seatOf(kOther)->m_scoreGame, 21);
    EXPECT_EQ(seatOf(kOther)->m_break, 11);
    // The visit passes: both breaks start again.
    ASSERT_TRUE(offer(kMe, "<info score=\"0\"/><turn id=\"22\" ball_on=\"1\"/>"));
    EXPECT_EQ(seatOf(kOther)->m_break, 0);
    EXPECT_EQ(seatOf(kMe)->m_break, 0);
}

// Scores at the ends of the counter, offered to one user in a row: the break is their
// difference counted wide, held at the counter's end with a log line when it does not fit,
// and the table goes on.
TEST_F(SnookerTable, ExtremeScoresHoldTheBreakAtTheCountersEnds)
{
    // Both ends are kept in 64 bits, like the scores and the expected break in the cases, so the
    // test's own numbers cannot overflow.
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        std::vector<int64_t> scores;
        int64_t breakAfter;
        bool logged;
    };
    // From least to most the difference is 4294967295, which does not fit and is held at
    // 2147483647; the reverse is held at -2147483648. From 0 to most it is exactly 2147483647,
    // which fits, so no line is logged, and repeating the same score adds 0.
    const Case cases[] = {
        {"a plain visit", {10, 17, 21}, 11, false},
        {"least to most", {kLeast, kMost}, kMost, true},
        {"most to least", {kMost, kLeast}, kLeast, true},
        {"none to most, twice", {0, kMost, kMost}, kMost, false},
        {"held, then down and up again", {kLeast, kMost, kLeast, kMost}, kMost, true},
        {"none to most and back", {0, kMost, 0}, 0, false},
    };
    ASSERT_TRUE(begin());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An offer to me ends the last visit.
        ASSERT_TRUE(offer(kMe, "<info score=\"0\"/><turn id=\"22\" ball_on=\"1\"/>"));
        // Lines from earlier cases stay in the log, so a case is judged by growth over this count
        // and not by the total.
        const int32_t before = logCount("snooker break");
        for (int64_t score : c.scores) {
            ASSERT_TRUE(offer(kOther, "<info score=\"" + std::to_string(score) + "\"/><turn id=\"22\" ball_on=\"1\"/>"));
        }
        ASSERT_TRUE(seatOf(kOther));
        EXPECT_EQ(seatOf(kOther)->m_break, c.breakAfter);
        EXPECT_EQ(logCount("snooker break") > before, c.logged);
    }
    ASSERT_TRUE(offer(kMe, "<info score=\"0\"/><turn id=\"22\" ball_on=\"1\"/>"));
    EXPECT_EQ(seatOf(kOther)->m_break, 0);
    EXPECT_TRUE(state("state_adapter_game_run"));
}

TEST_F(SnookerTable, OnlyAnOfferToMeThatAsksForAShotOrAPlacementOpensMyControls)
{
    ASSERT_TRUE(begin());
    struct Case {
        int32_t uid;
        const char* turn; // the offer's children
        bool mine;        // eTurnOfferMy sent
        bool any;         // eTurnOffer sent
    };
    // My controls open for a ball id or for in-hand values 1 and 2. In-hand 3, or ball_on without
    // an id, still announces the offer but does not open them. An offer without a turn child sends
    // neither event.
    const Case cases[] = {
        {kMe, "<turn id=\"22\" ball_on=\"1\"/>", true, true},
        {kMe, "<turn cue_ball_in_hand=\"1\"/>", true, true},
        {kMe, "<turn cue_ball_in_hand=\"2\"/>", true, true},
        {kMe, "<turn cue_ball_in_hand=\"3\"/>", false, true},
        {kMe, "<turn ball_on=\"8\"/>", false, true},
        {kOther, "<turn id=\"22\"/>", false, true},
        {kMe, "<info score=\"3\"/>", false, false}, // no turn: not billiards play
    };
    for (const auto& c : cases) {
        // Drops what the previous case recorded; otherwise its eTurnOfferMy would count for this
        // one.
        events->take();
        ASSERT_TRUE(offer(c.uid, c.turn)) << c.turn;
        auto names = events->names();
        // The names are std::string, so this compares text and not pointers. Both checks use the
        // one list because names() has already emptied the recorder.
        auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
        EXPECT_EQ(has(BVEB::eTurnOfferMy), c.mine) << c.turn;
        EXPECT_EQ(has(BVEB::eTurnOffer), c.any) << c.turn;
    }
}

TEST_F(SnookerTable, AResultWithATimelineIsReplayedAfterItsBreak)
{
    ASSERT_TRUE(begin());
    events->take();
    ASSERT_TRUE(result("<info score=\"8\"/><break count=\"12\"/><turn><collision data0=\"0.000=22,31.236,58.914;0.033=15,\" "
                       "data1=\"9.889,60.911,22,15.173,55.231\"><fault reason=\"44\" data=\"4\" snooker=\"1\"/></collision>"
                       "<cue data=\"123.5,200\"/></turn>",
                       "<info score=\"3\"/>"));
    auto seen = events->names();
    // The whole list is compared, so the order matters and an extra recorded event fails the test:
    // the model change comes before the turn result that starts the replay.
    ASSERT_EQ(seen, (std::vector<std::string>{BVEB::eModelChange, BVEB::eTurnMake}));
    EXPECT_EQ(model()->m_maxBreak, 12);
    auto* other = seatOf(kOther);
    EXPECT_EQ(other->m_scoreGame, 8);
    EXPECT_EQ(seatOf(kMe)->m_scoreGame, 3);
    // The foul is read from the fault element nested in the collision: reason 44, data 4, snooker
    // 1. My element has no turn, so my seat stays without a foul.
    EXPECT_TRUE(other->m_isFault);
    EXPECT_EQ(other->m_faultReason, 44);
    EXPECT_EQ(other->m_faultData, 4);
    EXPECT_EQ(other->m_faultSnooker, 1);
    EXPECT_EQ(other->m_maxBreak, 12);
    EXPECT_FALSE(seatOf(kMe)->m_isFault);

    // Without a turn child nobody replays anything; the scores still move, the foul goes.
    ASSERT_TRUE(result("<info score=\"9\"/>", "<info score=\"4\"/>"));
    EXPECT_TRUE(events->take().empty());
    EXPECT_EQ(other->m_scoreGame, 9);
    EXPECT_FALSE(other->m_isFault);
}

TEST_F(SnookerTable, TheRoundBeginPlacesTheBoard)
{
    ASSERT_TRUE(begin());
    events->take();
    ASSERT_TRUE(table->push("/round_begin", "<users><user id=\"" + std::to_string(kOther) + "\"/><user id=\"" +
                                                std::to_string(kMe) + "\"/></users><game><board data=\"22,60.000,80.000;"
                                                "21,324.000,88.900\" break=\"0\"/></game>") &&
                through());
    auto seen = events->take();
    // The expected entry is built as the recorder writes it: the name, one space, then the board
    // element with its attributes as pushed.
    const std::string board =
        std::string(BVEB::eBoardData) + " <board data=\"22,60.000,80.000;21,324.000,88.900\" break=\"0\"/>";
    EXPECT_NE(std::find(seen.begin(), seen.end(), board), seen.end());
    // The board's break="0" does not replace the starting 147.
    EXPECT_EQ(model()->m_maxBreak, 147);
}

TEST_F(SnookerTable, TheViewsRecordsReachTheTable)
{
    ASSERT_TRUE(begin());
    struct Case {
        Game::BVDataPtr record;
        const char* sent;
    };
    // The shot's strength 40 goes out as velocity 200, five times as much; angles and coordinates
    // carry twelve decimals.
    const Case cases[] = {
        {shotRecord(22, 40, 181.25), "<turn id=\"22\" velocity=\"200\" angle=\"181.250000000000\"/>"},
        {placementRecord(60.5, 80), "<turn x=\"60.500000000000\" y=\"80.000000000000\"/>"},
        {freeBallAnswer(), "<turn free_ball=\"0\"/>"},
    };
    ASSERT_TRUE(table->push("/round_begin", "<users><user id=\"" + std::to_string(kOther) + "\"/><user id=\"" +
                                                std::to_string(kMe) + "\"/></users><game/>") &&
                through());
    size_t count = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(offer(kMe, "<turn id=\"22\" cue_ball_in_hand=\"1\"/>"));
        game->eventSend(BVEB::eTurnSend, c.record);
        // Turns add up over the cases, so the wait is for the running total 1, 2, 3. Only then is
        // the last turn this case's own.
        ASSERT_TRUE(sent(++count)) << c.sent;
        EXPECT_EQ(lastTurn(), c.sent);
    }
}

TEST_F(SnookerTable, AFreeBallOfferedToMeIsAnsweredOnceAfterThreeSeconds)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(table->push("/round_begin", "<users><user id=\"" + std::to_string(kOther) + "\"/><user id=\"" +
                                                std::to_string(kMe) + "\"/></users><game/>") &&
                through());
    const std::string freeBall = "<turn id=\"22\" ball_on=\"8\" snooker_after_foul=\"1\"/>";
    // The offer's own turn sent by me (the cue ball placed from hand) uses the offer up: the
    // service takes no answer after it.
    const std::string inHand = "<turn cue_ball_in_hand=\"1\" ball_on=\"1\" snooker_after_foul=\"1\"/>";
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, std::string>> offers;
        Game::BVDataPtr mine;
        bool answered;
    };
    const Case cases[] = {
        {"to the other player", {{kOther, freeBall}}, nullptr, false},
        {"to me, then a new offer", {{kMe, freeBall}, {kMe, "<turn id=\"22\" ball_on=\"1\"/>"}}, nullptr, false},
        {"to me in hand, then my placement", {{kMe, inHand}}, placementRecord(60.5, 80), false},
        {"to me", {{kMe, freeBall}}, nullptr, true},
    };
    for (const auto& c : cases) {
        const size_t before = turns().size();
        for (const auto& [uid, turn] : c.offers) {
            ASSERT_TRUE(offer(uid, turn)) << c.name;
        }
        const size_t mine = c.mine ? 1 : 0;
        if (c.mine) {
            // Half the delay passes first, so my placement goes out while the automatic answer is
            // still pending.
            client.m_rt.run(BVBilliardsFreeBall::kDelayMs / 2);
            game->eventSend(BVEB::eTurnSend, c.mine);
            ASSERT_TRUE(sent(before + 1)) << c.name;
        }
        // Emptied after my own placement, so the eTurnSend counted at the end can only come from
        // the automatic answer.
        events->take();
        client.m_rt.run(BVBilliardsFreeBall::kDelayMs + 500);
        ASSERT_TRUE(client.settle()) << c.name;
        if (c.answered) {
            ASSERT_TRUE(sent(before + 1)) << c.name;
        }
        // Two more delays pass, long enough for a second answer to show up if the first were
        // repeated.
        client.m_rt.run(BVBilliardsFreeBall::kDelayMs * 2);
        ASSERT_TRUE(client.settle()) << c.name;
        // My placement and the automatic answer each add one turn: the in-hand case expects before
        // + 1 + 0, the plain offer to me before + 0 + 1.
        EXPECT_EQ(turns().size(), before + mine + (c.answered ? 1 : 0)) << c.name;
        auto names = events->names();
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(BVEB::eTurnSend)), c.answered ? 1 : 0) << c.name;
        if (c.answered) {
            EXPECT_EQ(lastTurn(), "<turn free_ball=\"0\"/>");
        }
    }
}

TEST_F(SnookerTable, ARefusedShotIsLoggedAndChangesNothing)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(table->push("/round_begin", "<users><user id=\"" + std::to_string(kOther) + "\"/><user id=\"" +
                                                std::to_string(kMe) + "\"/></users><game/>") &&
                through());
    ASSERT_TRUE(offer(kMe, "<info score=\"5\"/><turn id=\"22\" ball_on=\"1\"/>"));
    // The refusal must be in place before the shot is sent, or the shot would not meet it.
    peer.respond(table->path() + "/turn_make", BVPackPeer::refuse(2001));
    events->take();
    game->eventSend(BVEB::eTurnSend, shotRecord(22, 30, 10));
    ASSERT_TRUE(sent(1));
    // Waits until the client has logged the refusal. Checked earlier, the missing eTurnMake would
    // prove nothing, since the reply might still be on its way.
    ASSERT_TRUE(pump([&] { return logCount("onTurnMake error=2001") > 0; }));
    auto names = events->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(BVEB::eTurnMake)), 0);
    EXPECT_EQ(seatOf(kMe)->m_scoreGame, 5);
    EXPECT_EQ(model()->m_maxBreak, 147);
}

TEST_F(PoolTable, GroupsPassToTheOtherSeatAndTheTableCloses)
{
    ASSERT_TRUE(begin());
    auto* me = seatOf(kMe);
    auto* other = seatOf(kOther);
    ASSERT_TRUE(me && other);
    ASSERT_TRUE(offer(kMe, "<info solids=\"1,3\"/><turn id=\"16\"/>"));
    EXPECT_EQ(me->m_solids, (std::vector<int32_t>{1, 3}));
    // Stripes for my seat now: my solids go to the other seat.
    ASSERT_TRUE(offer(kMe, "<info stripes=\"9\"/><turn id=\"16\"/>"));
    // The message names only my seat and only stripes; the solids {1, 3} reach the other seat as a
    // consequence, and my own list is emptied.
    EXPECT_EQ(other->m_solids, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(me->m_stripes, (std::vector<int32_t>{9}));
    EXPECT_TRUE(me->m_solids.empty());
    EXPECT_TRUE(me->isStripes());
    EXPECT_TRUE(other->isSolids());
    EXPECT_EQ(me->ballsCount(), 1u);
    // An empty list is one empty item.
    ASSERT_TRUE(offer(kOther, "<info stripes=\"\"/><turn id=\"16\"/>"));
    // The empty item reads as the number 0, so the list has one entry and is not empty.
    EXPECT_EQ(other->m_stripes, (std::vector<int32_t>{0}));

    const std::string turn = "<turn><collision data0=\"0.000=16,31.236,58.914\"/><cue data=\"0,100\"/></turn>";
    ASSERT_TRUE(result("<table open=\"1\"/>" + turn, ""));
    EXPECT_TRUE(other->m_isTableOpen);
    EXPECT_FALSE(me->m_isTableOpen);
    EXPECT_FALSE(other->isSolids()); // an open table has no groups
    // The closing arrives in my element while the other seat's is empty, yet the flag set on the
    // other seat goes as well.
    ASSERT_TRUE(result("", "<table open=\"0\"/>" + turn));
    EXPECT_FALSE(other->m_isTableOpen);
    EXPECT_FALSE(me->m_isTableOpen);
}

TEST(BilliardsFaults, MessagesPerReason)
{
    struct Case {
        int32_t reason;
        const char* key;
        bool points, note;
    };
    // Reason 30 stands for one without a message: the key is null and both flags are off.
    const Case cases[] = {
        {21, "billiards.game.fault_pocketed_cue_ball", false, false},
        {24, "billiards.game.fault_wrong_ball_opponent", false, false},
        {44, "billiards.game.fault_wrong_ball_first", true, true},
        {48, "billiards.game.fault_safety", true, false}, // never the snooker note
        {30, nullptr, false, false},
    };
    for (const auto& c : cases) {
        auto f = faultMessage(c.reason);
        // A null key is turned into an empty string on both sides, because building a std::string
        // from null is undefined and comparing the raw pointers would not compare the text.
        EXPECT_EQ(f.key ? std::string(f.key) : std::string(), c.key ? std::string(c.key) : std::string()) << c.reason;
        EXPECT_EQ(f.withPoints, c.points) << c.reason;
        EXPECT_EQ(f.snookerNote, c.note) << c.reason;
    }
}

} // namespace
} // namespace BV::Test::Billiards
