// The machine model's script exchange over TLS on loopback, through the session's HTTP pool:
// the frame in its attribute order, the info answer taken up, a spin answered into the finish
// record, an html page, a script that never answers, and the key kept out of the log.

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerSlotScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::BVES;
using Game::Slots::BVMSlotModel;

// Holds the answer callbacks: each answer goes to the model as the tree, or none.
class Answers : public Common::BVObject {
public:
    // Serves as the owner of the HTTP callbacks made in SetUp and counts the answers that came
    // back.
    Answers() : BVObject("SlotAnswers") {}
    // Raised only after the model's own handler has returned, so a test that sees the count may
    // read the model's state. Answers without a tree count too.
    int32_t done = 0;
};

class Heard : public Common::BVObject {
public:
    Heard() : BVObject("SlotHeard") {}
    std::vector<std::string> names;
    std::vector<Common::BVObjectPtr> data;
    // The handler captures this object by plain pointer, so the recorder must stay alive while it
    // is signed; the fixture holds it for the whole test.
    void hear(const std::string& name)
    {
        eventSign(name, Common::BVAction::fn([this, name](const Common::BVEventPtr& e) {
            names.push_back(name);
            // An event without data adds a null entry, which keeps both lists the same length and
            // their indexes matched.
            data.push_back(e ? e->m_data : nullptr);
        }));
    }
};

class SlotScriptServer : public ::testing::Test {
protected:
    BVPackPeer pack;
    BVPackPeerSlotScript script;
    // The client takes the address of the pack peer, so the peer is declared first: members are
    // built in this order and destroyed in reverse.
    BVSessionClient client{&pack};
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<BVMSlotModel> m;

    void SetUp() override
    {
        // A failure here ends SetUp before the model exists, yet googletest still runs TearDown,
        // which is why that one tests the pointer.
        ASSERT_TRUE(client.signInGuest());
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_meadow_model.xml");
        std::stringstream text;
        text << in.rdbuf();
        m = std::make_shared<BVMSlotModel>("slots_meadow");
        m->m_balance = [] { return int64_t(0); };
        m->create();
        ASSERT_TRUE(m->init(BVData::bvDataFromString(text.str())));
        // The model is pointed at the loopback peer and given the signed-in session's key, which
        // its frames carry as an attribute.
        m->m_nodeHost = script.host();
        m->m_sessionKey = client.m_session->key();
        m->m_userId = 42;
        // The sender lives inside the model, so it holds the session weakly and does not prolong
        // its life. Once the session is gone a request is dropped and its handler is not called.
        std::weak_ptr<Modules::BVSession> session = client.m_session;
        auto holder = answers;
        m->sendSet([session, holder](const std::string& url, const BVDataPtr& body,
                                     std::function<void(const BVDataPtr&)> done) {
            auto s = session.lock();
            if (!s)
                return;
            s->httpSend(url, body,
                        Common::BVCallback::bvCallback(holder, Common::BVAction::fn([holder, done](const Common::BVEventPtr& e) {
                            // An error event, or one without HTTP data, reaches the model as a
                            // null tree, so the handler runs for failed requests as well.
                            auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
                            done(http ? http->responseData() : nullptr);
                            ++holder->done;
                        })));
        });
        heard->create();
        for (auto e : {BVES::eScriptInitEnd, BVES::eShowTextInfo, Game::BVGameCentralizedSlot::eventTurnSend,
                       BVES::eLevelSet})
            heard->hear(e);
    }
    void TearDown() override
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        if (m)
            m->clear();
    }
    // The count is a total since SetUp, not per call: after settle(1), settle(4) waits for three
    // more answers.
    bool settle(int32_t count) { return client.pump([&] { return answers->done >= count; }); }
    // Offers a turn the way the game would; in these tests it is what makes the model ask the
    // script for "info".
    void offer(const std::string& actions, const std::string& logId)
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        auto place = BVData::bvData("place");
        place->attrAdd("turn.actions", actions);
        place->attrAdd("turn.log_id", logId);
        m->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer, place);
    }
};

TEST_F(SlotScriptServer, ASpinRoadOverTheScriptServer)
{
    script.respond("info", [](const auto&) {
        return std::string("<data><info state=\"spin\" freeround=\"0\" allround=\"0\" winround=\"0\""
                           " multiplicator=\"1\" lvls=\"1,2,3,4\"/></data>");
    });
    offer("finish", "L9");
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(m->isInfoReceived());
    // The levels in "lvls" go to the coins in order, so the third entry belongs to coin 3.
    EXPECT_EQ(m->coin(3)->level, 3);
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        m->betLineSet(500);
        // The spin, the free spin and the jackpot call are sent without waiting in between; with
        // the info answer they make the four awaited below.
        m->eventSend(BVES::eSpin, Game::Slots::slotBox<std::string>("spin"));
        m->eventSend(BVES::eSpin, Game::Slots::slotBox<std::string>("freespin"));
        m->jackpotScript();
    }
    ASSERT_TRUE(settle(4));
    const auto requests = script.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(script.violations().empty());
    const std::string key = client.m_session->key();
    // Names are compared as one joined string, so a changed order fails just like a missing
    // attribute. Only "spin" carries the bet, and "jackpot" carries nothing but its act.
    struct Case {
        const char* act;
        const char* names;
    } cases[] = {
        {"info", "user_id,act,key,handle,log_id"},
        {"spin", "user_id,act,key,handle,log_id,betline,lines"},
        {"freespin", "user_id,act,key,handle,log_id"},
        {"jackpot", "act"},
    };
    // The last three were in flight together: they may arrive in any order.
    for (const auto& c : cases) {
        auto of = script.requests(c.act);
        ASSERT_EQ(of.size(), 1u) << c.act;
        EXPECT_EQ(of[0].names(), c.names) << c.act;
        EXPECT_EQ(of[0].handle, "slots_meadow");
        // Matches the start of the header only, so a charset after the type is accepted.
        EXPECT_EQ(of[0].contentType.rfind("text/xml", 0), 0u) << of[0].contentType;
    }
    // This one has a fixed place, because it was answered before the other three were sent.
    EXPECT_EQ(requests[0].act, "info");
    EXPECT_EQ(requests[0].attr("key"), key);
    auto spin = script.requests("spin");
    EXPECT_EQ(spin[0].attr("betline"), "500");
    EXPECT_EQ(spin[0].attr("lines"), "20");
    // The id comes from the offer and is repeated in the spin's frame.
    EXPECT_EQ(spin[0].attr("log_id"), "L9");
    // Both spin answers came back while the offer was "finish": one finish record each.
    size_t finishes = 0;
    // The recorder hears four kinds of event, so the finish records are counted by name; the
    // jackpot answer adds none.
    for (size_t i = 0; i < heard->names.size(); ++i)
        finishes += heard->names[i] == Game::BVGameCentralizedSlot::eventTurnSend;
    EXPECT_EQ(finishes, 2u);
    // The key went out in three of the four frames, yet it must appear nowhere in the client's
    // log.
    EXPECT_EQ(client.log().find(key), std::string::npos);
}

TEST_F(SlotScriptServer, AnHtmlPageAndAScriptThatNeverAnswers)
{
    script.respond("info", [](const auto&) { return std::string("<html><body>maintenance</body></html>"); });
    offer("finish", "L1");
    ASSERT_TRUE(settle(1));
    // A page in place of the tree still ends the wait for info. Of the four events listened to,
    // only the text one is sent.
    EXPECT_TRUE(m->isInfoReceived());
    EXPECT_EQ(heard->names, (std::vector<std::string>{BVES::eShowTextInfo}));

    script.hold("spin");
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        m->eventSend(BVES::eSpin, Game::Slots::slotBox<std::string>("spin"));
    }
    // Waiting for the second request proves that the spin reached the peer, so the silence checked
    // next is the script's and not a request still on its way.
    EXPECT_TRUE(script.waitRequests(2));
    // The condition never holds, so the pump runs to its limit and gives an unexpected answer time
    // to show up.
    client.pump([] { return false; }, 50);
    EXPECT_EQ(answers->done, 1);
    EXPECT_EQ(heard->names.size(), 1u); // no finish record without an answer
    // The held request is let go before the fixture is taken down.
    script.release();
}

} // namespace
} // namespace BV::Test
