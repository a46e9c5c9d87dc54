// The game server's turns: offers, the records the model sends, and the finished turn with its
// URL-encoded context, its fallbacks and its bonus and gamble endings.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "common/file/BVFileString.h"
#include "core/BVCommon.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"

namespace BV::Test::SlotModel {
namespace {

using Common::BVData;
using Common::BVDataPtr;
using Game::BVGameCentralizedSlot;
using Game::Slots::BVES;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;

// Holds both outgoing paths of the model for inspection. Turn records are heard by the recorder as
// eventTurnSend, while requests go to the function given to sendSet, which stores the body and its
// callback. answers[i] belongs to bodies[i], and a request stays open until a test calls its
// answer, so each test decides when, and whether, the server replies.
struct SlotTurns : SlotModelFixture {
    BVMSlotModelPtr m;
    std::vector<std::function<void(const BVDataPtr&)>> answers;
    std::vector<BVDataPtr> bodies;
    void SetUp() override
    {
        m = shipped("slots_meadow");
        m->m_nodeHost = "127.0.0.1:9";
        // The callback is stored, not run, so no request can complete inside the call that sends
        // it. That lets a test make a second offer while the first request is still open.
        m->sendSet([this](const std::string&, const BVDataPtr& body, std::function<void(const BVDataPtr&)> done) {
            bodies.push_back(body);
            answers.push_back(std::move(done));
        });
        // Tests below compare rec->names() with exact lists or look at its last entry, so an event
        // added here can change their results.
        for (auto e : {BVGameCentralizedSlot::eventTurnSend, BVES::eSpinResult, BVES::eShowTextInfo,
                       BVES::eBetSetFromServer, BVES::eTurnMakeAfterBonusOrGamble, BVES::eJackpotMegaChange})
            rec->hear(e);
    }
    // The offer enters through eventSend, the way the model hears the table. The actions are one
    // comma-separated string, and the log id may be empty.
    void offer(const std::string& actions, const std::string& logId)
    {
        auto place = BVData::bvData("place");
        place->attrAdd("turn.actions", actions);
        place->attrAdd("turn.log_id", logId);
        m->eventSend(BVGameCentralizedSlot::eventTurnOffer, place);
    }
    // A finished turn whose context holds `action` attributes (and the extra children).
    void finished(int64_t win, const std::string& actionAttrs, const std::string& extra = "", bool encode = true)
    {
        // Amounts in the turn are a hundred times the model's: a win of 1250 is read back as 12
        // and a jackpot of 5000 as 50.
        auto place = BVData::bvData("place");
        place->attrAdd("turn.action", "finish");
        place->attrAdd("turn.win", win);
        std::string ctx = "<context><action " + actionAttrs + "/>" + extra + "</context>";
        // The context is markup inside an attribute, so it travels URL-encoded and the model has
        // to decode it before parsing.
        place->attrAdd("turn.context", encode ? Common::BVCommon::urlEncode(ctx) : ctx);
        m->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
    std::vector<std::string> sentRecords()
    {
        // The list is rebuilt from rec->heard on each call, so clearing heard also drops earlier
        // records. The cast result is used unchecked: an eventTurnSend without a BVData payload
        // would crash here.
        std::vector<std::string> out;
        for (const auto& h : rec->heard)
            if (h.name == BVGameCentralizedSlot::eventTurnSend)
                out.push_back(std::dynamic_pointer_cast<BVData>(h.data)->toString());
        return out;
    }
};

TEST_F(SlotTurns, OffersSendStartAndInfoAndTheSpinRoadEndsInAFinishRecord)
{
    m->logIdSet("old");
    // A start offer is answered at once with a start record and without a request. Its log id is
    // not taken over, which is why "old" is still there although the offer carried L1.
    offer("start", "L1");
    EXPECT_EQ(sentRecords(), (std::vector<std::string>{"<turn place=\"1\" action=\"start\"/>"}));
    EXPECT_EQ(m->logId(), "old");
    EXPECT_TRUE(bodies.empty());

    // Both finish offers ask for info because the first request is still unanswered, and the log
    // id follows the newest offer. Once answers[0] has run, the offer of L4 sends no further
    // request and the count stays at 2.
    offer("finish,cancel", "L2");
    offer("finish", "L3");
    ASSERT_EQ(bodies.size(), 2u); // two info requests before the answer
    EXPECT_EQ(m->logId(), "L3");
    answers[0](BVData::bvDataFromString("<r><info state=\"spin\"/></r>"));
    offer("finish", "L4");
    EXPECT_EQ(bodies.size(), 2u);

    // Drops the start record from above, so the comparison after the spin sees the finish record
    // alone.
    rec->heard.clear();
    m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
    ASSERT_EQ(bodies.size(), 3u);
    // Even an empty answer to the spin request leads to the finish record, which carries the log
    // id of the latest offer, L4.
    answers[2](nullptr);
    EXPECT_EQ(sentRecords(), (std::vector<std::string>{"<turn place=\"1\" action=\"finish\" log_id=\"L4\" next=\"1\"/>"}));

    finished(1250, "state=\"spin\" name=\"spin\" window=\"3,1,3,3,6,5,6,7,8,4,2,7,2,5,2\" jackpot_mega=\"5000\"");
    EXPECT_EQ(m->win(), 12);
    ASSERT_TRUE(m->result());
    // Symbols count from 1: the window starts 3,1, so symbol(1) is 3, where counting from 0 would
    // give 1.
    EXPECT_EQ(m->result()->symbol(1), 3);
    EXPECT_EQ(rec->names().back(), BVES::eJackpotMegaChange);
    EXPECT_EQ(m->jackpotMega(), 50);
}

// A spin asked for after the game on the table's log id was confirmed (a press or timer left
// over from a bonus) waits for the next offer and goes out on its log id, never on the old one.
TEST_F(SlotTurns, ASpinAfterTheConfirmedGameWaitsForTheNextOffer)
{
    // Reads bodies afresh on each call and keeps the log ids of the spin requests, in sending
    // order. Info requests are filtered out by user.act.
    auto spins = [this] {
        std::vector<std::string> ids;
        for (const auto& b : bodies)
            if (b->attr("user.act").value_or("") == "spin")
                ids.push_back(b->attr("user.log_id").value_or(""));
        return ids;
    };
    offer("finish", "L1");
    m->sendTurnMakeAfterGame();
    m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
    EXPECT_TRUE(spins().empty()) << "no spin on the confirmed log id";
    // A start offer, here without a log id, does not release the held spin; that takes a finish
    // offer with a new log id.
    offer("start", "");
    EXPECT_TRUE(spins().empty());
    // An offer between (the table's start after a bonus) leaves L1 confirmed: a spin asked now
    // waits as well (it went out on L1, and the table refused it).
    m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
    EXPECT_TRUE(spins().empty()) << "a spin on the confirmed log id after an offer between";
    offer("finish", "L2");
    // Two spins were asked for while L1 was confirmed, yet one request goes out: held spins do not
    // add up.
    EXPECT_EQ(spins(), std::vector<std::string>{"L2"});
    offer("finish", "L3");
    EXPECT_EQ(spins(), std::vector<std::string>{"L2"}) << "the held spin went out once";
    // On an open log id a spin goes at once.
    m->eventSend(BVES::eSpin, slotBox<std::string>("spin"));
    EXPECT_EQ(spins(), (std::vector<std::string>{"L2", "L3"}));
}

TEST_F(SlotTurns, FinishRecordsNeedExactlyFinish)
{
    // The action text is compared as a whole. "finish,cancel" contains finish but is not equal to
    // it, so the record after a game is refused and logged, while the bet record for a gamble
    // still goes out under the same offer.
    offer("finish,cancel", "L1");
    rec->heard.clear();
    m->sendTurnMakeAfterGame();
    EXPECT_TRUE(sentRecords().empty());
    EXPECT_FALSE(logged("Incorrect state. actions = finish,cancel").empty());
    m->sendTurnMakeBeforeGamble(400);
    EXPECT_EQ(sentRecords(), (std::vector<std::string>{"<turn place=\"1\" action=\"bet\" bet=\"400\"/>"}));
}

TEST_F(SlotTurns, FinishedTurnsWithoutAUsableContextFallBack)
{
    struct Case {
        const char* name;
        std::string attrs;
        bool encode;
        const char* text;
    } cases[] = {
        {"short window", "state=\"spin\" name=\"spin\" window=\"1,2,3\"", true, "spin result is null"},
        {"no window", "state=\"spin\" name=\"spin\"", true, "spin result is null"},
        {"not a tree", "", false, "context not received"},
    };
    for (const auto& c : cases) {
        rec->heard.clear();
        if (c.attrs.empty()) {
            // Built by hand because finished() wraps its text in a complete context element.
            // "%3Cbroken" decodes to "<broken", which is no tree.
            auto place = BVData::bvData("place");
            place->attrAdd("turn.action", "finish");
            place->attrAdd("turn.context", "%3Cbroken");
            m->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
        } else
            finished(0, c.attrs, "", c.encode);
        // The order is part of the check: the result event comes first and the message second, and
        // heard[1] below relies on it.
        ASSERT_EQ(rec->names(), (std::vector<std::string>{BVES::eSpinResult, BVES::eShowTextInfo})) << c.name;
        EXPECT_EQ(slotUnbox<std::string>(rec->heard[1].data), c.text) << c.name;
        // The result event carries data even when the window could not be used, so its listeners
        // do not get a null.
        EXPECT_TRUE(rec->heard[0].data) << c.name;
    }
    // A free round whose window does not fit keeps the turn's own count of rounds.
    finished(0, "state=\"freespin\" name=\"freespin\" freeround=\"4\" allround=\"10\" window=\"1\"");
    EXPECT_EQ(m->freeround(), 4);
    EXPECT_EQ(m->freeroundAll(), 10);
    // Other actions are not turns to apply.
    rec->heard.clear();
    auto place = BVData::bvData("place");
    place->attrAdd("turn.action", "bet");
    m->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    EXPECT_TRUE(rec->heard.empty());
}

TEST_F(SlotTurns, AFreeRoundTakesOverTheSeriesBetOnce)
{
    // Starts from a line bet of 2, so the 5 taken from betline 500 is a visible change.
    m->coinCurrentSet(2);
    ASSERT_EQ(m->betLineCurrent(), 2);
    finished(0, "state=\"freespin\" name=\"freespin\" betline=\"500\" lines=\"9\" freeround=\"4\" allround=\"10\""
                " winround=\"700\" multiplicator=\"0\" window=\"3,1,3,3,6,5,6,7,8,4,2,7,2,5,2\"");
    EXPECT_EQ(m->betLineCurrent(), 5);
    EXPECT_EQ(m->linesCurrent(), 9);
    std::vector<std::string> names = rec->names();
    // The turn brings both a line bet and a line count, but the change is announced with a single
    // event.
    EXPECT_EQ(std::count(names.begin(), names.end(), BVES::eBetSetFromServer), 1);
    EXPECT_EQ(m->freeround(), 4); // the turn's values replace the evaluation's
    EXPECT_EQ(m->freeroundAll(), 10);
    EXPECT_EQ(m->freeroundWin(), 7);
    // A multiplicator of 0 in the turn is stored as 1.
    EXPECT_EQ(m->multiplicator(), 1);
}

TEST_F(SlotTurns, BonusAndGambleTurns)
{
    struct Case {
        const char* name;
        std::string attrs;
        int wantWin;
        int wantBonus;
        bool afterGame;
    } cases[] = {
        {"bonus goes on", "state=\"bonus\" name=\"bonus\" bonus_id=\"23\"", 0, 23, false},
        {"blackjack runs its win", "state=\"bonus\" name=\"bonus\" bonus_id=\"30\"", 45, 30, false},
        {"bonus ended", "state=\"spin\" name=\"bonus\"", 45, 30, true},
        {"gamble ended", "state=\"spin\" name=\"gamble\"", 45, 30, true},
    };
    // The rows depend on their order. The last two name no bonus_id and expect the 30 left by the
    // row before them, while the win is reset to 0 each time. A turn win of 4500 is therefore
    // either applied as 45 or, for bonus 23, leaves the 0 in place.
    for (const auto& c : cases) {
        rec->heard.clear();
        m->winSet(0);
        finished(4500, c.attrs);
        EXPECT_EQ(m->win(), c.wantWin) << c.name;
        EXPECT_EQ(m->bonusId(), c.wantBonus) << c.name;
        auto names = rec->names();
        EXPECT_EQ(std::count(names.begin(), names.end(), BVES::eTurnMakeAfterBonusOrGamble), c.afterGame ? 1 : 0) << c.name;
    }
}

TEST_F(SlotTurns, LevelRewardTakesItsBonusCountFromTheStoredTextOnlyWhenGivenNone)
{
    using Game::Slots::BVMSlotLevelResult;
    // Writes the file that the level result reads its count from. The text stays until the next
    // store, so the case without a stored count has to run before the first call.
    auto store = [](const std::string& text) {
        Common::File::BVFileString f;
        f.contentStringSet(text);
        ASSERT_TRUE(f.save(BVMSlotLevelResult::kBonusCountFile));
    };
    {
        BVMSlotLevelResult none(0, 2, 0);
        EXPECT_EQ(none.bonusCount(), 0) << "no stored count";
        EXPECT_EQ(none.bonusCountString(), "");
        EXPECT_EQ(none.rewardString(), "0");
    }
    store("3");
    struct Case {
        int64_t reward;
        int32_t given;
        int32_t want;
        const char* rewardText;
        const char* countText;
    } cases[] = {
        {1500, 0, 3, "1 500", "3"},          // the stored count
        {1234567, 5, 5, "1 234 567", "5"},   // a given count stands
        {7, -2, -2, "7", ""},                // below 1: no text
    };
    for (const auto& c : cases) {
        // A given count of 0 means "use the stored one". Any other number stands, so -2 is kept
        // although 3 is stored, and it merely gets no text.
        BVMSlotLevelResult r(c.reward, 4, c.given);
        EXPECT_EQ(r.bonusCount(), c.want) << c.reward;
        EXPECT_EQ(r.bonusCountString(), c.countText) << c.reward;
        EXPECT_EQ(r.rewardString(), c.rewardText) << c.reward;
        EXPECT_EQ(r.nextLevel(), 4);
    }
    store("many");
    EXPECT_EQ(BVMSlotLevelResult(1, 1, 0).bonusCount(), 0) << "a stored text that is no number";
}

} // namespace
} // namespace BV::Test::SlotModel
