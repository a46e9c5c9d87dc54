// Load and soak over loopback: a long stream of server commands and request/answer pairs
// through one session, and a hundred lost connections in a row. Bounded in count and time.

#include "tests/session/test_session_fixture.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "session/BVSessionRequest.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <malloc.h>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Set when the address sanitizer is on, which GCC tells by a macro and Clang by a feature test.
// The sanitizer replaces malloc, so the heap figures would mean nothing and their limits are
// compiled out. The feature test is nested because a preprocessor that lacks it couldn't parse the
// call.
#define BV_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_TEST_ASAN 1
#endif
#endif

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVError;
using Modules::BVSession;
using Modules::BVSessionRequest;

// Checks that numbered items arrive once each and in order, keeping only counters.
class Sequence : public Common::BVObject {
public:
    Sequence() : BVObject("Sequence") {}
    // Expects 0, 1, 2 and so on. The arrivals 0, 1, 3, 4 give one fault, at 3, and a count of 4; a
    // repeated value, as in 0, 1, 1, 2, also gives one fault.
    void take(int32_t value)
    {
        if (value != m_next)
            ++m_faults;
        // Continues from the value that came, not from the one expected, so a single gap isn't
        // counted again for each later item.
        m_next = value + 1;
        ++m_count;
    }
    void onCommand(const Common::BVEventPtr& e)
    {
        auto request = e->dataAs<BVSessionRequest>();
        // A missing request or command is taken as -1, which is never the expected number, so it
        // shows up as a fault instead of being passed over.
        take(request && request->cmd() ? request->cmd()->attrInt("n.v") : -1);
    }
    void onAnswer(const Common::BVEventPtr& e)
    {
        auto request = e->dataAs<BVSessionRequest>();
        auto msg = request ? request->msg() : nullptr;
        // The number is read back from the request's own command and compared with the one in the
        // answer: this checks the pairing, while take() checks the order.
        int32_t sent = request && request->cmd() ? request->cmd()->attrInt("n.v") : -1;
        // The answer must be the one for this very request.
        if (e->m_error != 0 || !msg || msg->attrInt("n.v") != sent)
            ++m_faults;
        // Failed answers are passed on too. The count still reaches the round's target, so the
        // test ends on the fault count and not on a time-out.
        take(sent);
    }
    int32_t m_next = 0;
    int32_t m_count = 0;
    int32_t m_faults = 0;
};

// Asks glibc for the bytes in use in malloc's arenas; large blocks mapped on their own are kept in
// another field and don't appear here. The figure covers the whole process, including the peer.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Counts the process's descriptors, so both ends of a loopback connection are in it. The directory
// being read is itself open and adds one to each result, which cancels out when two results are
// compared.
size_t openFiles()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST(Soak, TenThousandCommandsAndRequestsArriveOnceInOrderAndMemoryStaysFlat)
{
    constexpr int32_t kTotal = 10000;
    constexpr int32_t kRound = 100;   // commands and requests per round
    // Must divide kRound, as kRound must divide kTotal, because the loops use whole-number
    // division. With 3 here, 33 frames would carry 99 commands while the wait expects 100.
    constexpr int32_t kPerFrame = 1;  // commands per frame: each its own message
    BVPackPeer peer;
    // A record of ten thousand commands on the peer would grow the very heap that is measured.
    peer.record(false);
    // The echo answers carry the value of the request they answer.
    peer.respond("/test/echo", [](const BVPackPeer::Command& cmd) {
        // Copies the whole element that holds the number. For 42 its closing slash lies 9
        // characters after the start, so 9 + 2 gives a length of 11. Without such an element the
        // answer goes out empty.
        auto at = cmd.text.find("<n v=\"");
        std::string n = at == std::string::npos ? "" : cmd.text.substr(at, cmd.text.find("/>", at) + 2 - at);
        return BVPackPeer::ok(cmd, n);
    });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    auto commands = std::make_shared<Sequence>();
    auto answers = std::make_shared<Sequence>();
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        commands->create();
        answers->create();
        // Server commands arrive as bus events named by their path and need a listener; the
        // answers come through the callback handed to sendServer.
        commands->eventSign("/test/cmd", Common::BVAction::of(&Sequence::onCommand));
    }

    auto started = std::chrono::steady_clock::now();
    size_t heapWarm = 0, heapHalf = 0;
    for (int32_t round = 0; round < kTotal / kRound; ++round) {
        // Round 3 starts at 300, and both its commands and its requests are numbered 300 to 399.
        int32_t base = round * kRound;
        for (int32_t f = 0; f < kRound / kPerFrame; ++f) {
            std::string elements;
            for (int32_t i = 0; i < kPerFrame; ++i)
                elements += "<cmd_stc path=\"/test/cmd\"><n v=\"" + std::to_string(base + f * kPerFrame + i) +
                            "\"/></cmd_stc>";
            ASSERT_TRUE(peer.send(elements));
        }
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            // All hundred requests are issued before the next pump, so many are outstanding
            // together and a mix-up of answers could show.
            for (int32_t i = 0; i < kRound; ++i) {
                auto data = BVData::bvDataFromString("<data><n v=\"" + std::to_string(base + i) + "\"/></data>");
                ASSERT_TRUE(c.m_session->sendServer("/test/echo", data, answers, Common::BVAction::of(&Sequence::onAnswer)));
            }
        }
        // Happens in rounds 0, 20, 40, 60 and 80. Neither Sequence listens to this path, so the
        // pings mix other traffic in without disturbing the counts.
        if (round % 20 == 0) {
            ASSERT_TRUE(peer.push("/lobby/ping", "<timer value=\"" + std::to_string(round) + "\"/>"));
        }
        // Ends the round only when both streams are complete, so no more than a hundred of each
        // are under way at a time.
        ASSERT_TRUE(c.pump([&] { return commands->m_count == base + kRound && answers->m_count == base + kRound; },
                           5000))
            << "round " << round << ": " << commands->m_count << " commands, " << answers->m_count << " answers";
        ASSERT_TRUE(c.m_session->isValid());
        if (round == 9 || round == 49) {
            // Lets work in progress finish before the heap is read. The samples fall after 1000
            // and 5000 of each kind.
            ASSERT_TRUE(c.settle());
            (round == 9 ? heapWarm : heapHalf) = heapInUse();
        }
    }
    ASSERT_TRUE(c.settle());
    EXPECT_EQ(commands->m_faults, 0);
    EXPECT_EQ(answers->m_faults, 0);
    EXPECT_EQ(commands->m_count, kTotal);
    EXPECT_EQ(answers->m_count, kTotal);
    EXPECT_EQ(c.m_session->serverTableCount(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
#if !defined(BV_TEST_ASAN)
    // After the first thousand nothing accumulates: the log archive and the pools are bounded.
    // Buffers may still settle a little after the first thousand; the second half must be flat.
    size_t heapEnd = heapInUse();
    // Allows about 58 bytes for each of the 9000 pairs since the warm sample. The margin is added
    // on the right, as subtracting unsigned sizes would wrap if the heap had shrunk.
    EXPECT_LT(heapEnd, heapWarm + 512 * 1024) << "warm " << heapWarm << " end " << heapEnd;
    // The tighter limit: about 13 bytes for each of the last 5000 pairs. A leak of 32 bytes per
    // pair would add 160000 and fail.
    EXPECT_LT(heapEnd, heapHalf + 64 * 1024) << "half " << heapHalf << " end " << heapEnd;
#endif
}

// The first three must stay in front and in this order: the loop below casts i % 3 to them. The
// last two are picked by name.
enum class Fault { drop, abnormalClose, normalClose, restoreRefused, connectRefused };

TEST(Soak, AHundredLostConnectionsInARowLeaveNothingBehind)
{
    BVPackPeer peer;
    peer.record(false);
    bool refuseRestore = false;
    std::mutex lock;
    // The test changes the flag while the peer may be answering, so both sides take the lock.
    peer.respond("/session/user/wake", [&](const BVPackPeer::Command& cmd) {
        std::lock_guard<std::mutex> l(lock);
        return refuseRestore ? BVPackPeer::error(cmd, 5) : BVPackPeer::ok(cmd);
    });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    auto& bus = *c.m_rt.bus();
    auto listeners = [&] {
        return std::vector<int64_t>{bus.eventSignCount(BVSession::eventSocketPackConnect),
                                    bus.eventSignCount(BVSession::eventSocketPackDisconnect),
                                    bus.eventSignCount(BVSession::eventSocketPackLost),
                                    bus.eventSignCount("/event/socket/connect"),
                                    bus.eventSignCount("/event/socket/disconnect")};
    };
    const auto listenersAtStart = listeners();
    const size_t schedulesAtStart = bus.scheduleTotal();
    const size_t filesAtStart = openFiles();
    // Pins the baseline at one listener per event; a reconnect that signed up again without
    // signing off would make it two.
    ASSERT_EQ(listenersAtStart, (std::vector<int64_t>{1, 1, 1, 1, 1}));

    auto started = std::chrono::steady_clock::now();
    int restored = 0, ended = 0;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // The special cases win over the rotation. Round 50 refuses the connection, rounds 9, 19
        // up to 99 refuse the restore, and the others rotate: 7 % 3 is 1, an abnormal close. That
        // makes 1 + 10 sessions that end and 89 that are restored.
        Fault f = i == 50 ? Fault::connectRefused : i % 10 == 9 ? Fault::restoreRefused : static_cast<Fault>(i % 3);
        {
            std::lock_guard<std::mutex> l(lock);
            refuseRestore = f == Fault::restoreRefused;
        }
        peer.peer().wsRefuse(f == Fault::connectRefused);
        c.m_events->clear();
        size_t conn = peer.peer().wsCount() - 1;
        // Both refusal faults begin with a plain drop as well; they differ only in what the
        // reconnect then meets.
        bool sent = f == Fault::abnormalClose ? peer.peer().wsClose(conn, 1011, "")
                    : f == Fault::normalClose ? peer.peer().wsClose(conn, 1000, "")
                                              : peer.peer().wsDrop(conn);
        ASSERT_TRUE(sent);
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventDisconnectTry); }));
        // The first reconnect waits a second: no network to wait for meanwhile.
        for (int s = 0; s < 45; ++s)
            c.step();
        // The events were cleared at the start of the round, so a reconnect event found here
        // belongs to this loss.
        ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun() && c.m_events->has(BVSession::eventReconnect); },
                           2000));
        if (f == Fault::restoreRefused || f == Fault::connectRefused) {
            ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
            EXPECT_NE(c.m_events->last(BVSession::eventReconnect)->error, 0);
            EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
            ++ended;
            // Both refusals must be lifted before the new sign-in, which needs a connection and
            // carries the loop on to its next round.
            peer.peer().wsRefuse(false);
            {
                std::lock_guard<std::mutex> l(lock);
                refuseRestore = false;
            }
            ASSERT_TRUE(c.signInGuest());
        } else {
            ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
            EXPECT_EQ(c.m_events->last(BVSession::eventReconnect)->error, 0);
            EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
            ++restored;
        }
        ASSERT_TRUE(peer.peer().waitWsEnded(conn, 5000));
        // Compared in each round, so a listener left behind is reported with the round that left
        // it.
        ASSERT_EQ(listeners(), listenersAtStart);
    }
    ASSERT_TRUE(c.settle());
    EXPECT_EQ(restored + ended, 100);
    EXPECT_EQ(ended, 11);
    EXPECT_EQ(bus.scheduleTotal(), schedulesAtStart);
    // Every connection but the current one is closed on both sides.
    size_t count = peer.peer().wsCount();
    // Written as k + 1 < count because count - 1 would wrap for an unsigned zero.
    for (size_t k = 0; k + 1 < count; ++k)
        EXPECT_TRUE(peer.peer().ws(k).ended) << k;
    EXPECT_TRUE(peer.peer().ws(count - 1).open);
    size_t files = openFiles();
    // Descriptors may be closed a little later on other threads, so this allows up to 200 waits of
    // 5 ms, one second in all.
    for (int k = 0; k < 200 && files > filesAtStart; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        files = openFiles();
    }
    EXPECT_LE(files, filesAtStart);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_TRUE(c.m_session->isValid());
}

} // namespace
} // namespace BV::Test
