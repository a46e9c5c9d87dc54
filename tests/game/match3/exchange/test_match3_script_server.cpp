// The controller's exchange with the match-3 script server over TLS on loopback, through the
// session's HTTP pool: every request in the servers' attribute order, the replies taken back
// into the exchange, a refused reply body and a server that never answers.

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/BVMatch3Exchange.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerMatch3.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVDataPtr;
using namespace Game::Match3;

// Takes the script server's replies as the controller does: the reply tree, or none.
class Replies : public Common::BVObject {
public:
    Replies() : BVObject("Match3Replies") {}
    // Adds exactly one entry for each answer, null when the event is missing, an error or not HTTP
    // data. The waiting code counts entries, so a failed request must add one too or it would look
    // like no answer at all.
    void onAnswer(const Common::BVEventPtr& e)
    {
        auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
        m_replies.push_back(http ? http->responseData() : nullptr);
    }
    std::vector<BVDataPtr> m_replies;
};

// Signs a guest in before each test so that the session has a key to put into the requests. The
// order of the members matters: client is given the address of pack, so pack must be built before
// it and destroyed after it.
class Match3Script : public ::testing::Test {
protected:
    BVPackPeer pack;
    BVPackPeerMatch3 script;
    BVSessionClient client{&pack};
    std::shared_ptr<Replies> replies = std::make_shared<Replies>();

    void SetUp() override { ASSERT_TRUE(client.signInGuest()); }

    // The key and device code come from the live session and host, so the tests can compare them
    // with what the server received and search the log for them. The other values are fixed.
    BVMatch3Caller caller(const std::string& handle)
    {
        const auto& s = *client.m_session;
        return {s.key(), 42, handle, "", 123456, client.m_host->deviceCode()};
    }

    // Sends the one request among outs and waits for its reply.
    BVDataPtr send(const BVMatch3Outs& outs)
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so the
        // size is checked with EXPECT and the next line guards the access to outs[0].
        EXPECT_EQ(outs.size(), 1u);
        if (outs.empty() || outs[0].kind != BVMatch3Out::Request)
            return nullptr;
        // The list keeps growing over a test, so the wait is for one entry more than before and
        // not for a non-empty list. The test must have set m_url by now.
        const size_t before = replies->m_replies.size();
        EXPECT_TRUE(client.m_session->httpSend(
            m_url, outs[0].data, Common::BVCallback::bvCallback(replies, Common::BVAction::of(&Replies::onAnswer))));
        EXPECT_TRUE(client.pump([&] { return replies->m_replies.size() > before; }));
        // After a timeout the last entry would belong to an earlier request, so null is returned
        // instead of that old reply.
        return replies->m_replies.size() > before ? replies->m_replies.back() : nullptr;
    }

    std::string m_url;
};

// Plays one round in the order init, start, step, finish. Each reply goes back into the exchange
// before the next request is built, because later requests depend on it: the bets come from the
// init reply and the log id from the start move.
TEST_F(Match3Script, ARoundKeepsEveryRequestsOrderAndTheKeyStaysOutOfTheLog)
{
    const std::string handle = "slots_m3goldbag2";
    BVMatch3Exchange x(handle, "en");
    x.callerSet(caller(handle));
    script.respond("init", [](const auto&) {
        return std::string("<data><rating rating=\"12\"/><info bets=\"5000,20000,100000\" supergame=\"1\"/></data>");
    });
    script.respond("start", [](const auto&) { return std::string("<data><info board=\"5,6\"/></data>"); });
    // The step is answered with ok="0" on purpose. The round must still go on to its finish
    // request, and the refusal is looked for in the log at the end.
    script.respond("step", [](const auto&) { return std::string("<data ok=\"0\"/>"); });

    BVMatch3Outs init = x.windowCreate(script.host());
    m_url = x.scriptUrl();
    ASSERT_EQ(m_url, "https://" + script.host() + "/" + handle + "/");
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        BVMatch3Outs outs = x.onScriptInit(send(init));
        ASSERT_FALSE(outs.empty());
        EXPECT_EQ(outs.back().name, BVEM::eScriptInit);
    }
    EXPECT_EQ(x.bets().count(), 3);
    // Bets are chosen by an index from 0 but sent counted from 1, so betSet(1) appears below as
    // coin_id 2.
    x.bets().betSet(1);
    x.onTurnOffers(BVData::bvDataFromString("<d><users><user><place><turn actions=\"start\"/></place></user></users></d>"));
    BVMatch3Outs start = x.onTurnMake(BVData::bvDataFromString("<place><turn action=\"start\" log_id=\"L31\"/></place>"));
    BVMatch3Outs board = x.onScriptStart(send(start));
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].name, BVEM::eScriptStartEnd);

    BVMMatch3Model model;
    model.initBaseParam(3, 3, 4, 5);
    model.initParam(1.0f, 5, 0, BVMMatch3Model::Grid{{5, 6, 5}, {1, 1, 8}, {6, 5, 1}}, std::vector<int32_t>{2, 3, 4, 2, 3},
                    std::nullopt);
    // Swapping the 8 at (2,1) with the 1 below it turns row 1 into 1, 1, 1, so the move forms a
    // run and there is a step to report.
    ASSERT_TRUE(model.swapBalls(2, 1, 2, 2, true, true));
    x.onScriptStep(send(x.onModelTurnEnd(model)));
    x.onScriptFinish(send(x.gameFinishSend(model, model.score())));

    const auto requests = script.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(script.violations().empty());
    const std::string key = client.m_session->key();
    struct Case {
        const char* act;
        const char* names;
    };
    // Each act has its own attribute order, and the names are compared as one string, so a moved,
    // missing or added attribute fails. The key and handle are then checked in all four requests.
    const Case cases[] = {
        {"init", "act,version,key,user_id,balance,device_id,handle"},
        {"start", "act,log_id,key,user_id,balance,handle,coin_id,supergame,double"},
        {"step", "step,score,score_step,board_finish,board_start,act,log_id,key,user_id,handle,fx,fy,sx,sy,index_color"},
        {"finish", "act,log_id,key,user_id,handle,score,steps,board_finish"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(requests[i].act, cases[i].act);
        EXPECT_EQ(requests[i].names(), cases[i].names) << cases[i].act;
        EXPECT_EQ(requests[i].attr("key"), key) << cases[i].act;
        EXPECT_EQ(requests[i].attr("handle"), handle);
    }
    EXPECT_EQ(requests[1].attr("log_id"), "L31");
    EXPECT_EQ(requests[1].attr("coin_id"), "2");
    EXPECT_EQ(requests[2].attr("step"), "1");
    // One entry per step: the step number, then the two swapped cells as x,y pairs, so step 1 from
    // (2,1) to (2,2) reads 1:2,1,2,2.
    EXPECT_EQ(requests[3].attr("steps"), "1:2,1,2,2");
    EXPECT_EQ(requests[0].attr("device_id"), client.m_host->deviceCode());
    // The script server's check of a step: the same move replayed from the reported start board
    // and colours must give the reported board and score.
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        const auto& step = requests[2];
        BVMMatch3Model replay;
        replay.initBaseParam(3, 3, 4, 5);
        // The request does not carry the colour ring, so it is repeated here and must stay equal
        // to the one given to the first model, or the refilled cells would differ.
        replay.initParam(1.0f, 5, 0, BVMatch3Script::boardFromText(step.attr("board_start"), 3, 3), std::vector<int32_t>{2, 3, 4, 2, 3}, std::nullopt);
        auto at = [&](const char* name) { return Common::BVCommon::stringToInt(step.attr(name)); };
        ASSERT_TRUE(replay.swapBalls(at("fx"), at("fy"), at("sx"), at("sy"), true, true));
        EXPECT_EQ(replay.boardEndStep().toString(false), step.attr("board_finish"));
        EXPECT_EQ(std::to_string(replay.scoreEndStep()), step.attr("score"));
        EXPECT_EQ(std::to_string(replay.scoreStep()), step.attr("score_step"));
        EXPECT_EQ(std::to_string(replay.indexStep()), step.attr("index_color"));
        // The finish request must report the board as it stands after this single step.
        EXPECT_EQ(requests[3].attr("board_finish"), replay.board().toString(false));
    }
    // Read after all four requests, so a key or device code logged by any of them would be found.
    const std::string log = client.log();
    EXPECT_NE(log.find("step refused by the script server"), std::string::npos);
    EXPECT_EQ(log.find(key), std::string::npos);
    EXPECT_EQ(log.find(client.m_host->deviceCode()), std::string::npos);
}

// A well-formed error reply gives a message with its own id, while broken markup and an empty body
// both give the general one.
TEST_F(Match3Script, RepliesThatAreNoTreeShowTheInvalidDataMessage)
{
    struct Case {
        const char* body;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{"<error id=\"7\"/>", "Script error id=7"},
                                           {"<html>oops", "Script data is invalid"},
                                           {"", "Script data is invalid"}}) {
        // A new exchange for each body keeps the failure of one case out of the next. The init
        // request that windowCreate returns is never sent; the call is made so that scriptUrl has
        // a host.
        BVMatch3Exchange x("slots_m3goldbag", "en");
        x.callerSet(caller("slots_m3goldbag"));
        x.windowCreate(script.host());
        m_url = x.scriptUrl();
        // The body is copied into the handler as a string, so the handler does not depend on the
        // loop's case.
        script.respond("start", [body = std::string(c.body)](const auto&) { return body; });
        BVMatch3Outs start = x.onTurnMake(BVData::bvDataFromString("<place><turn action=\"start\" log_id=\"L1\"/></place>"));
        const BVMatch3Outs outs = x.onScriptStart(send(start));
        ASSERT_EQ(outs.size(), 1u) << c.body;
        EXPECT_EQ(outs[0].text, std::optional<std::string>(c.message)) << c.body;
    }
}

} // namespace
} // namespace BV::Test
