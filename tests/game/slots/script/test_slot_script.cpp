// The script exchange: the request frame and its attribute order, the acts, the script
// address, and how the "info" and "jackpot" answers change the model and what they announce.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "game/slots/kit/BVES.h"

namespace BV::Test::SlotModel {
namespace {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::BVES;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;

// Returns the names in stored order, so a comparison also catches attributes that are present but
// swapped. A null node gives an empty list.
std::vector<std::string> attrNames(const BVDataPtr& user)
{
    std::vector<std::string> out;
    for (int i = 0; user && i < user->attrCount(); ++i)
        out.push_back(user->attrName(i));
    return out;
}

// One captured request. Keeping its callback lets a test leave several requests open and answer
// each by its index.
struct Posted {
    std::string url;
    BVDataPtr body;
    std::function<void(const BVDataPtr&)> done;
};

// Replaces the sending function with one that just records, so no answer arrives until the test
// calls answer() and the model can be checked in between.
struct SlotScript : SlotModelFixture {
    BVMSlotModelPtr m;
    std::vector<Posted> posted;
    void SetUp() override
    {
        m = shipped("slots_meadow");
        m->m_nodeHost = "127.0.0.1:8443";
        m->m_sessionKey = "K3Y-secret";
        m->m_userId = 77;
        m->logIdSet("log-5");
        m->sendSet([this](const std::string& url, const BVDataPtr& body, std::function<void(const BVDataPtr&)> done) {
            posted.push_back({url, body, std::move(done)});
        });
    }
    // Runs the stored callback at once, so the model has changed by the time this returns. Empty
    // text is passed on as a null pointer, which stands for a request without an answer. An index
    // past the list throws.
    void answer(size_t i, const std::string& xml) { posted.at(i).done(xml.empty() ? nullptr : BVData::bvDataFromString(xml)); }
};

TEST_F(SlotScript, RequestFramesCarryTheirAttributesInOrder)
{
    m->betLineSet(500);
    m->linesSet(20);
    m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
    m->eventSend(BVES::eSpin, slotBox<std::string>("freespin"));
    // An unknown spin kind sends nothing, which is why five calls leave four requests.
    m->eventSend(BVES::eSpin, slotBox<std::string>("other"));
    m->jackpotScript();
    m->infoFromScript();
    ASSERT_EQ(posted.size(), 4u);
    struct Case {
        std::vector<std::string> attrs;
        std::string act;
    } cases[] = {
        {{"user_id", "act", "key", "handle", "log_id", "betline", "lines"}, "spin"},
        {{"user_id", "act", "key", "handle", "log_id"}, "freespin"},
        {{"act"}, "jackpot"},
        {{"user_id", "act", "key", "handle", "log_id"}, "info"},
    };
    for (size_t i = 0; i < 4; ++i) {
        auto body = posted[i].body;
        EXPECT_EQ(body->name(), "data");
        ASSERT_EQ(body->nodeCount(), 1);
        auto user = body->node("user");
        EXPECT_EQ(attrNames(user), cases[i].attrs) << cases[i].act;
        EXPECT_EQ(user->attrStr("act"), cases[i].act);
        EXPECT_EQ(posted[i].url, "https://127.0.0.1:8443/slots_meadow/");
    }
    auto spin = posted[0].body->node("user");
    EXPECT_EQ(spin->attrStr("betline"), "500");
    EXPECT_EQ(spin->attrStr("lines"), "20");
    EXPECT_EQ(spin->attrStr("user_id"), "77");
    EXPECT_EQ(spin->attrStr("key"), "K3Y-secret");
    EXPECT_EQ(spin->attrStr("log_id"), "log-5");
    // The session key belongs in the frame but must not turn up in the log.
    EXPECT_TRUE(logged("K3Y-secret").empty());
}

TEST_F(SlotScript, TheScriptAddressTakesOnlyABareHttpsHost)
{
    // An empty `want` means refused. A trailing slash, an https prefix and a port are accepted.
    // User info, a path, plain http, a port above 65535 and a handle that is empty or climbs
    // directories are not.
    struct Case {
        std::string host, handle, want;
    } cases[] = {
        {"node.example.net", "slots_meadow", "https://node.example.net/slots_meadow/"},
        {"node.example.net/", "slots_meadow", "https://node.example.net/slots_meadow/"},
        {"https://node.example.net:8443/", "slots_meadow", "https://node.example.net:8443/slots_meadow/"},
        {"user@evil.example", "slots_meadow", ""},
        {"evil.example/path", "slots_meadow", ""},
        {"http://node.example.net", "slots_meadow", ""},
        {"node.example.net:99999", "slots_meadow", ""},
        {"", "slots_meadow", ""},
        {"node.example.net", "../admin", ""},
        {"node.example.net", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVMSlotModel::scriptUrlFor(c.host, c.handle), c.want) << c.host << " " << c.handle;

    m->m_nodeHost = "user@evil.example";
    m->infoFromScript();
    // A refused address stops the request before the sending function is reached, and the log says
    // so.
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(logged("script address refused").empty());
}

TEST_F(SlotScript, InfoAnswerInABonusRestoresTheBetAndAnnouncesInOrder)
{
    // eGambleReplace is listened to although it must not come, so the comparison of names below
    // also proves its absence.
    for (auto e : {BVES::eBetSetFromServer, BVES::eBonusReplace, BVES::eGambleReplace, BVES::eScriptInitEnd,
                   BVES::eBonusDataUpdate, BVES::eLevelSet})
        rec->hear(e);
    m->infoFromScript();
    ASSERT_EQ(posted.size(), 1u);
    answer(0, "<r><info state=\"bonus\" bonus_id=\"23\" http_vars_betline=\"200\" http_vars_lines=\"9\" freeround=\"3\""
              " allround=\"10\" winround=\"1250\" multiplicator=\"1\" jackpot_mega=\"70000\" lvls=\"1,3\"/>"
              "<games><g id=\"23\" info=\"4,4,2,6\" steps=\"6\"/><g id=\"404\"/></games></r>");
    EXPECT_TRUE(m->isInfoReceived());
    // The order matters to listeners: the bonus data, levels and bet are announced before the
    // bonus takes over the screen state, and the end of the initialisation comes last.
    EXPECT_EQ(rec->names(), (std::vector<std::string>{BVES::eBonusDataUpdate, BVES::eLevelSet, BVES::eBetSetFromServer,
                                                      BVES::eBonusReplace, BVES::eScriptInitEnd}));
    EXPECT_EQ(m->betLineCurrent(), 2);
    EXPECT_EQ(m->linesCurrent(), 9);
    EXPECT_EQ(m->bonusId(), 23);
    EXPECT_TRUE(m->isStateScriptBonus(23));
    EXPECT_EQ(m->freeround(), 3);
    // Amounts arrive in hundredths and are cut to whole units: 1250 becomes 12, and the jackpot of
    // 70000 becomes 700.
    EXPECT_EQ(m->freeroundWin(), 12);
    EXPECT_EQ(m->jackpotMega(), 700);
    EXPECT_EQ(m->bonusParamFromId(23)->steps(), 6);
    // The list "1,3" is matched to the coins by position, so coin 2 gets level 3. Coin 4 lies past
    // its end and reads 1.
    EXPECT_EQ(m->coin(2)->level, 3);
    EXPECT_EQ(m->coin(4)->level, 1);
    // Entry 3 is eBonusReplace, which hands its listeners the info node itself as data.
    auto replaced = rec->heard[3].data;
    EXPECT_TRUE(std::dynamic_pointer_cast<BVData>(replaced) && std::dynamic_pointer_cast<BVData>(replaced)->isName("info"));
}

TEST_F(SlotScript, InfoAnswersThatChangeLittleOrNothing)
{
    for (auto e : {BVES::eBetSetFromServer, BVES::eGambleReplace, BVES::eScriptInitEnd, BVES::eBonusDataUpdate,
                   BVES::eLevelSet, BVES::eShowTextInfo})
        rec->hear(e);
    // The cases run in turn on one model. A page that is not a script answer produces a text
    // message and no end of initialisation, while malformed levels or an unknown state still let
    // it end.
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::string> heard;
    } cases[] = {
        {"gamble", "<r><info state=\"gamble\" lvls=\"2\"/></r>", {BVES::eGambleReplace, BVES::eScriptInitEnd}},
        {"unknown games only", "<r><info state=\"spin\"/><games><g id=\"404\"/></games></r>", {BVES::eScriptInitEnd}},
        {"html page", "<html><body>busy</body></html>", {BVES::eShowTextInfo}},
        {"no answer", "", {}},
        {"malformed levels", "<r><info state=\"spin\" lvls=\"1,x\"/></r>", {BVES::eScriptInitEnd}},
        {"level number", "<r><info state=\"what\"/><lvl num=\"4\"/></r>", {BVES::eLevelSet, BVES::eScriptInitEnd}},
    };
    for (const auto& c : cases) {
        rec->heard.clear();
        posted.clear();
        m->infoFromScript();
        // Read before the answer, since none of these answers may move the selected coin.
        int coin = m->coinCurrent();
        answer(0, c.answer);
        EXPECT_EQ(rec->names(), c.heard) << c.name;
        EXPECT_EQ(m->coinCurrent(), coin) << c.name;
    }
    // The 4 comes from the last case, whose lvl node carries the number.
    EXPECT_EQ(m->level(), 4);
    EXPECT_FALSE(logged("html page").empty());
    EXPECT_FALSE(logged("malformed levels").empty());
}

TEST_F(SlotScript, SpinAnswerSendsTheFinishTurnOnlyOnAFinishOffer)
{
    int finished = 0;
    m->m_turnFinish = [&] { ++finished; };
    // The offer has to be exactly "finish". A second action beside it, an empty offer or a capital
    // letter leaves the turn open.
    struct Case {
        const char* actions;
        int want;
    } cases[] = {{"finish", 1}, {"finish,cancel", 0}, {"", 0}, {"Finish", 0}};
    for (auto c : cases) {
        finished = 0;
        posted.clear();
        m->actionsFromServerSet(c.actions);
        m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
        ASSERT_EQ(posted.size(), 1u);
        // The null answer carries no actions, so the outcome rests on those set before the spin.
        answer(0, "");
        EXPECT_EQ(finished, c.want) << c.actions;
    }
}

TEST_F(SlotScript, JackpotAnswersChangeOnlyPositiveValues)
{
    rec->hear(BVES::eJackpotLiteChange);
    rec->hear(BVES::eJackpotMegaChange);
    // Three requests are open at once, and each answer goes to its own callback.
    m->jackpotScript();
    m->jackpotScript();
    m->jackpotScript();
    answer(0, "<r><info jackpot_lite=\"150\" jackpot_mega=\"0\"/></r>");
    answer(1, "");
    answer(2, "<r><info jackpot_lite=\"150\" jackpot_mega=\"900\"/></r>");
    // Three answers give two events. The mega value 0 is ignored, the missing answer changes
    // nothing, and the repeated lite value 150 is not announced again.
    EXPECT_EQ(rec->names(), (std::vector<std::string>{BVES::eJackpotLiteChange, BVES::eJackpotMegaChange}));
    // Hundredths are cut here too: 150 becomes 1 and 900 becomes 9.
    EXPECT_EQ(m->jackpotLite(), 1);
    EXPECT_EQ(m->jackpotMega(), 9);
}

} // namespace
} // namespace BV::Test::SlotModel
