// The game node's connection over a real WebSocket on loopback (TLS with the test CA), and
// its frame reader.
#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalPack.h"
#include "game/adapters/node/BVExternalSocketPack.h"
#include "game/adapters/node/BVExternalWebSocket.h"
#include "platform/net/BVNetService.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVEventPtr;
using Game::BVExternalConnection;
using Game::BVExternalRequest;
using Game::BVExternalSocketPack;

// The commands sent here start with this path, and a server command's event name is built from it
// too.
constexpr const char* kTable = "/table/yahtzee/5";

// Receives the answers the connection hands out, in the order it hands them.
class AnswerLog : public Common::BVObject {
public:
    AnswerLog() : BVObject("AnswerLog") {}
    void on(const BVEventPtr& e)
    {
        // An event without a request is recorded as -1 instead of being skipped, so ids and errors
        // stay the same length and an index means the same answer in both.
        auto r = e->dataAs<BVExternalRequest>();
        ids.push_back(r ? r->id() : -1);
        errors.push_back(e->m_error);
    }
    std::vector<int32_t> ids;
    std::vector<int64_t> errors;
};

class NodeConnection : public ::testing::Test {
protected:
    // The net service is installed before the connection is created and started on it. The two
    // eventLost names are different events: one from the connection, one from its socket pack.
    NodeConnection()
    {
        Platform::BVNetService::install(rt.runtime(), BVPeerNet::service());
        connection->create();
        connection->start(50);
        for (const char* name : {BVExternalConnection::eventSocketConnect, BVExternalConnection::eventLost,
                                 BVExternalConnection::eventUserTimeout, BVExternalSocketPack::eventLost,
                                 Game::BVExternalWebSocket::eventRead})
            events->listen(name);
    }
    ~NodeConnection() override
    {
        // The connection goes first, then the net service it was set up with: the reverse of the
        // constructor.
        connection->destroy();
        Platform::BVNetService::release(rt.runtime());
    }

    // Waits for exactly one connect event, so it suits one opening per test. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void open()
    {
        connection->socketOpen(node.url("yahtzee"));
        ASSERT_TRUE(pumpUntil(rt, [&] { return events->count(BVExternalConnection::eventSocketConnect) == 1; }));
        // The second value of a recorded event is its error; a failed connect would show up here
        // as non-zero.
        ASSERT_EQ(events->events.back().second, 0);
    }
    // Every command sent here names the same log as its receiver, so the log shows the order
    // across commands.
    void send(const std::string& suffix, const Common::BVDataPtr& data = nullptr)
    {
        connection->sendServer(kTable + suffix, data, answers, Common::BVAction::of(&AnswerLog::on));
    }
    size_t reads() const { return events->count(Game::BVExternalWebSocket::eventRead); }
    // Lets the connection's next update run after what has arrived.
    void settle() { rt.run(2 * BVExternalConnection::timerPeriod); }

    // Declared first and therefore destroyed last: the connection, the node and the recorders
    // below all go before the runtime.
    BVTestRuntime rt;
    BVPackPeerNode node;
    std::shared_ptr<BVExternalConnection> connection = std::make_shared<BVExternalConnection>("yahtzee");
    std::shared_ptr<AnswerLog> answers = std::make_shared<AnswerLog>();
    std::shared_ptr<BVPeerRecorder> events = std::make_shared<BVPeerRecorder>();
};

TEST_F(NodeConnection, AnswersAreHandedOutInSendOrder)
{
    open();
    // The node keeps its answers back, so the test decides in which order they arrive.
    node.hold("/roll");
    for (int i = 0; i < 3; ++i)
        send("/roll");
    ASSERT_TRUE(node.waitCommands("/roll", 3));
    const auto sent = node.commands("/roll");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(node.violations().empty());

    // 3 answered first waits for 1 and 2; 1 goes alone; 2 brings 3 along.
    struct Step {
        size_t answer;
        std::vector<int32_t> handed;
    };
    // Each step lists everything handed out so far, because the log is not cleared. Answering the
    // third command leaves it empty, the first adds one id, the second adds two.
    const std::vector<Step> steps{{2, {}}, {0, {sent[0].id}}, {1, {sent[0].id, sent[1].id, sent[2].id}}};
    for (const auto& step : steps) {
        // Counting reads shows that the answer has arrived even when nothing is handed out, as in
        // the first step. Waiting on the ids would hang there.
        const size_t before = reads();
        ASSERT_TRUE(node.answer(sent[step.answer].id));
        ASSERT_TRUE(pumpUntil(rt, [&] { return reads() > before; }));
        // The hand-out may come with an update after the read, so that update has to run before
        // the ids are compared.
        settle();
        EXPECT_EQ(answers->ids, step.handed) << "after answering " << sent[step.answer].id;
    }
    EXPECT_EQ(connection->waitingAnswers(), 0u);
}

TEST_F(NodeConnection, AnswerErrorsComeFromTheErrorChild)
{
    open();
    struct Case {
        std::string children;
        int64_t error;
    };
    // The code attribute gives the error, an error child without a code counts as 1, and an answer
    // without such a child is a success with 0.
    const std::vector<Case> cases{{"<error code=\"5\"/>", 5}, {"<error/>", 1}, {"<dice a=\"1\"/>", 0}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case has its own path and so its own responder. The case is captured by copy
        // because the responder runs after this turn of the loop.
        node.respond("/case" + std::to_string(n), [c](const BVPackPeerNode::Command&) { return c.children; });
        send("/case" + std::to_string(n++));
    }
    ASSERT_TRUE(pumpUntil(rt, [&] { return answers->ids.size() == cases.size(); }));
    // The index links answer and case because answers are handed out in the order of sending.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers->errors[i], cases[i].error) << cases[i].children;
    }
}

TEST_F(NodeConnection, ServerCommandsGoOutAsPathEvents)
{
    open();
    auto seen = std::make_shared<BVPeerRecorder>();
    // A server command becomes an event named by its path with "/ex" added. The listener has to be
    // there before the push, or the event passes unheard.
    seen->listen(std::string(kTable) + "/round_begin/ex");
    ASSERT_TRUE(node.push(0, std::string(kTable) + "/round_begin", "<places/>"));
    ASSERT_TRUE(pumpUntil(rt, [&] { return seen->count(std::string(kTable) + "/round_begin/ex") == 1; }));
}

TEST_F(NodeConnection, FramesMayComeSplitOrMergedAndABrokenOneEndsTheLink)
{
    open();
    auto seen = std::make_shared<BVPeerRecorder>();
    const std::string a = std::string(kTable) + "/a", b = std::string(kTable) + "/b";
    seen->listen(a + "/ex");
    seen->listen(b + "/ex");
    // The long attribute makes this a frame of more than 300 bytes, sent below in two parts.
    const std::string one = node.frame("<cmd_stc path=\"" + a + "\"><x v=\"" + std::string(300, 'q') + "\"/></cmd_stc>");
    ASSERT_TRUE(node.raw(0, one.substr(0, 10)));
    ASSERT_TRUE(node.raw(0, one.substr(10)));
    ASSERT_TRUE(pumpUntil(rt, [&] { return seen->count(a + "/ex") == 1; }));
    const std::string two = node.frame("<cmd_stc path=\"" + b + "\"/>");
    // Two whole frames in one message must give two events; a reader that stops after the first
    // would leave the count at 1.
    ASSERT_TRUE(node.raw(0, two + two));
    ASSERT_TRUE(pumpUntil(rt, [&] { return seen->count(b + "/ex") == 2; }));

    // The wrong element name breaks the stream. The reader does not look for the next good frame
    // but gives up the link.
    ASSERT_TRUE(node.raw(0, "<pock len=\"00000030\" seq=\"1\"></pock>"));
    ASSERT_TRUE(pumpUntil(rt, [&] { return events->count(BVExternalSocketPack::eventLost) == 1; }));
    EXPECT_FALSE(connection->isConnect());
}

TEST_F(NodeConnection, OnlyWssReachesTheNode)
{
    // The first address is the node's own with the scheme cut from wss to ws, so the host is right
    // and only the encryption is missing. The others have a different scheme or no host.
    for (const std::string& url : std::vector<std::string>{node.peer().wsUrl("/yahtzee/").replace(0, 3, "ws"),
                                                           "https://127.0.0.1/x/", "wss://"}) {
        connection->socketOpen(url);
        rt.run(100);
        EXPECT_FALSE(connection->isConnect()) << url;
    }
    // The node saw no WebSocket at all, so the addresses were refused before connecting and not
    // closed afterwards.
    EXPECT_EQ(node.peer().wsCount(), 0u);
}

TEST_F(NodeConnection, ALateAnswerIsALostNodeOncePerUpdateUntilClosed)
{
    send("/start"); // no socket: the pack goes nowhere
    // After 349 update periods the answer is not yet late; after 351 it is. The test brackets the
    // limit so as not to depend on one exact update.
    rt.run(BVExternalConnection::timerPeriod * 349);
    EXPECT_EQ(events->count(BVExternalConnection::eventLost), 0u);
    rt.run(BVExternalConnection::timerPeriod * 2);
    const size_t first = events->count(BVExternalConnection::eventLost);
    EXPECT_GE(first, 1u);
    rt.run(BVExternalConnection::timerPeriod * 3);
    // The loss is repeated for as long as the late answer is waiting. Three more periods must
    // bring at least two more events, which leaves room for one at the edge.
    EXPECT_GE(events->count(BVExternalConnection::eventLost), first + 2);
    // The updates came regularly, so the silence is blamed on the node and not on the client.
    EXPECT_EQ(events->count(BVExternalConnection::eventUserTimeout), 0u);
}

TEST_F(NodeConnection, AFrozenClientGetsTheUserTimeoutWithItsGrace)
{
    send("/start");
    // Twenty seconds of ordinary updates pass first, which is too short for a loss by itself.
    rt.run(20000);
    rt.tick(20000); // the client was in the background: one update 20 s after the last
    // The long gap between two updates shows that the client stood still, so the late answer
    // counts as the user's timeout and not as a lost node.
    EXPECT_EQ(events->count(BVExternalConnection::eventUserTimeout), 1u);
    EXPECT_EQ(events->count(BVExternalConnection::eventLost), 0u);
    rt.run(2000);
    // The grace still holds two seconds after the gap: the user timeout repeats, but the node is
    // not given up.
    EXPECT_EQ(events->count(BVExternalConnection::eventLost), 0u);
    EXPECT_GT(events->count(BVExternalConnection::eventUserTimeout), 1u);
    rt.run(1000);
    // Three seconds after the gap the grace is over, and the unanswered command counts as a lost
    // node after all.
    EXPECT_GE(events->count(BVExternalConnection::eventLost), 1u);
}

TEST_F(NodeConnection, TheSessionKeyNeverReachesTheLog)
{
    const std::string secret = "K3yOfTheSess10n" + std::string(40, 'z');
    // The node hands out a key of its own as well, and that one must stay out of the log too.
    node.key("N0deKey" + std::string(20, 'y'));
    open();
    auto data = BVData::bvData("data");
    data->attrAddStr("data.session_key", secret);
    send("/start", data);
    ASSERT_TRUE(pumpUntil(rt, [&] { return answers->ids.size() == 1; }));
    // The key did travel to the node in full. Otherwise its absence from the log would prove
    // nothing.
    ASSERT_TRUE(node.commands("/start").at(0).text.find(secret) != std::string::npos);
    // The archive is read under the log's own lock, as other threads may still be writing lines.
    std::lock_guard<std::mutex> lock(rt.runtime().log().lock);
    for (const auto& line : rt.runtime().log().archive) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("N0deKey"), std::string::npos) << line;
    }
}

// ---- The frame reader alone

class NodeFrames : public ::testing::Test {
protected:
    // The state is set by hand, so take() accepts bytes without any socket.
    NodeFrames()
    {
        pack->create();
        pack->stateSet(BVExternalSocketPack::stateConnect);
    }
    // Builds a frame with eight zeros as the length and then writes the real one over them at
    // offset 11, just after the opening quote. With "<cmd_stc path=\"/p\"/>" the text has 63
    // bytes, giving 00000063. The closing zero byte is not counted.
    static std::string frame(const std::string& inner, const std::string& attrs = " seq=\"00000001\"")
    {
        std::string text = "<pack len=\"00000000\"" + attrs + ">" + inner + "</pack>";
        std::string len = std::to_string(text.size());
        text.replace(11, 8, std::string(8 - len.size(), '0') + len);
        return text + std::string(1, '\0');
    }
    BVTestRuntime rt;
    std::shared_ptr<BVExternalConnection> connection = std::make_shared<BVExternalConnection>("yahtzee");
    std::shared_ptr<BVExternalSocketPack> pack = std::make_shared<BVExternalSocketPack>();
};

TEST_F(NodeFrames, BrokenStreamsEndTheLink)
{
    const std::string good = frame("<cmd_stc path=\"/p\"/>");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The replacements are all eight characters long, so the rest of the frame keeps its position
    // and the length is the one thing wrong.
    std::string notDigits = good, tooShort = good, tooLarge = good, negative = good;
    notDigits.replace(11, 8, "0000002x");
    // The frame really has 63 bytes, so a length of 21 ends inside the opening tag.
    tooShort.replace(11, 8, "00000021");
    tooLarge.replace(11, 8, "99999999");
    negative.replace(11, 8, "-0000050");
    // "not xml" has a correct length but an unclosed inner element. "another element" begins with
    // the same letters as pack, so comparing just the start of the name would let it through.
    const std::vector<Case> cases{{"no pack", "<data len=\"00000030\" seq=\"1\"></data>"},
                                  {"length not digits", notDigits},
                                  {"negative length", negative},
                                  {"length too short", tooShort},
                                  {"length too large", tooLarge},
                                  {"not xml", frame("<cmd_stc path=\"/p\">")},
                                  {"another element", "<packet len=\"00000032\" seq=\"1\"></packet>" + std::string(1, '\0')}};
    // A new reader for each case, because a broken stream leaves it in stateLost and would spoil
    // the next one.
    for (const auto& c : cases) {
        auto p = std::make_shared<BVExternalSocketPack>();
        p->create();
        p->stateSet(BVExternalSocketPack::stateConnect);
        // take() reports the break through its result and its state, and no part of the broken
        // frame may come out as a message.
        EXPECT_FALSE(p->take(c.bytes)) << c.what;
        EXPECT_EQ(p->state(), BVExternalSocketPack::stateLost) << c.what;
        EXPECT_FALSE(p->hasMessages()) << c.what;
    }
}

TEST_F(NodeFrames, SplitAndMergedFramesComeOutWhole)
{
    pack->stateSet(BVExternalSocketPack::stateNone);
    pack->connect(connection, "wss://"); // refused at once, but the connection is kept
    pack->stateSet(BVExternalSocketPack::stateConnect);
    // The cut after ten bytes falls right behind "<pack len=", before the length can be read, so
    // the reader has to keep the start and wait.
    const std::string a = frame("<cmd_stc path=\"/a\"><v t=\"" + std::string(300, 'x') + "\"/></cmd_stc>");
    const std::string b = frame("<msg_stc id=\"4\" path=\"/b\"/>");
    EXPECT_TRUE(pack->take(a.substr(0, 10)));
    EXPECT_FALSE(pack->hasMessages());
    // One call brings the rest of the first frame and two whole ones, with the zero bytes between
    // them. Three messages must come out in that order.
    EXPECT_TRUE(pack->take(a.substr(10) + b + b));
    std::vector<std::string> paths;
    while (pack->hasMessages())
        paths.push_back(pack->receive()->request()->path());
    EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/b", "/b"}));
    // The messages were drained above, so the one found next can only come from this frame.
    EXPECT_TRUE(pack->take(a.substr(0, a.size() - 1)));
    EXPECT_TRUE(pack->hasMessages()); // the zero byte is optional at the end
}

TEST_F(NodeFrames, TheFirstKeyIsKeptAndPacksOutsideAConnectionAreDropped)
{
    // A frame read while reconnecting is accepted and its key is kept, but its command does not
    // come out as a message.
    pack->stateSet(BVExternalSocketPack::stateReconnect);
    EXPECT_TRUE(pack->take(frame("<cmd_stc path=\"/a\"/>", " seq=\"00000001\" key=\"first\"")));
    EXPECT_FALSE(pack->hasMessages());
    pack->stateSet(BVExternalSocketPack::stateConnect);
    EXPECT_TRUE(pack->take(frame("<cmd_stc path=\"/a\"/>", " seq=\"00000002\" key=\"second\"")));
    // The second frame carries another key, which must not replace the one already held.
    EXPECT_EQ(pack->key(), std::optional<std::string>("first"));
}

TEST_F(NodeFrames, AWrittenFrameCountsItsBytesAndCarriesTheKeyThird)
{
    struct Case {
        const char* text;
        std::optional<std::string> key;
    };
    // The second text has 8 characters in 17 bytes, so a length counted in characters would come
    // out 9 too small.
    for (const auto& c : std::vector<Case>{{"plain", std::nullopt}, {"\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xf0\x9f\x8e\xb2", "K"}}) {
        auto payload = BVData::bvData("data");
        payload->attrAddStr("say.text", std::string(c.text));
        auto p = Game::BVExternalPack::bvPack(connection, 12);
        p->requestAdd(BVExternalRequest::bvRequest("cmd_cts", "/t", payload));
        std::string frame;
        ASSERT_TRUE(p->toSocket(frame, c.key));
        // The length covers the whole frame as written, in bytes and padded to eight digits. The
        // closing zero byte is not part of it; the test adds one when reading back.
        EXPECT_EQ(frame.substr(11, 8), std::string(8 - std::to_string(frame.size()).size(), '0') + std::to_string(frame.size()))
            << c.text;
        EXPECT_NE(frame.find("seq=\"00000012\""), std::string::npos);
        if (c.key) {
            // The seq attribute is 14 characters long, so the key must follow it directly and be
            // the last attribute of the tag.
            EXPECT_EQ(frame.find(" key=\"K\">"), frame.find("seq=\"00000012\"") + 14);
        }
        // What the node reads back is what was written.
        auto back = std::make_shared<BVExternalSocketPack>();
        back->create();
        back->stateSet(BVExternalSocketPack::stateConnect);
        EXPECT_TRUE(back->take(frame + std::string(1, '\0')));
        EXPECT_FALSE(back->hasMessages()); // no connection: read, but kept by nobody
    }
    // A pack without requests has nothing to send, and toSocket() reports that by returning false.
    EXPECT_FALSE(Game::BVExternalPack::bvPack(connection, 1)->toSocket(*std::make_unique<std::string>(), std::nullopt));
}

} // namespace
} // namespace BV::Test
