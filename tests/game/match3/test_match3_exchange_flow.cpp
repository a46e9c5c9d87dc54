// The controller's interleaving of the game server and the script server: the opening in both
// orders, resume, stop, the rounds of both kinds, failures and leaving.

#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/BVMatch3Exchange.h"
#include "game/match3/exchange/MState.h"
#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

using Common::BVData;
using Common::BVDataPtr;

Common::BVDataPtr xml(const std::string& text)
{
    return BVData::bvDataFromString(text);
}

// One line an output: "request init", "record start", "message …", "delay 4", an event's path.
std::vector<std::string> lines(const BVMatch3Outs& outs)
{
    std::vector<std::string> out;
    for (const BVMatch3Out& o : outs) {
        switch (o.kind) {
        case BVMatch3Out::Request: out.push_back("request " + o.name); break;
        case BVMatch3Out::Record: out.push_back("record " + o.name); break;
        case BVMatch3Out::Leave: out.push_back("leave"); break;
        case BVMatch3Out::Event:
            if (o.name == BVEM::eScriptMessage)
                out.push_back("message " + o.text.value_or("<none>"));
            else if (o.name == BVEM::eGameExitDelay)
                out.push_back("delay " + std::to_string(static_cast<int>(o.number.value_or(-1))));
            else if (o.name == BVEM::eFirstTurnOfferStart)
                out.push_back("first start " + o.text.value_or(""));
            else
                out.push_back(o.name);
            break;
        }
    }
    return out;
}

using Lines = std::vector<std::string>;

// The rating of 321.5 differs from the 10 in the script replies below, which lets a test tell
// which server's rating was kept.
std::string offer(const std::string& actions, int32_t bet = 0)
{
    return "<data><users><user rating_game=\"321.5\"><place id=\"1\"><turn actions=\"" + actions + "\" bet=\"" +
           std::to_string(bet) + "\"/></place></user></users></data>";
}

class Match3Flow : public Match3Test {
protected:
    // Hands over an exchange whose init request is already out but not answered. The log id starts
    // empty, so one seen later must have come from a server's reply.
    BVMatch3Exchange open(const std::string& handle = "slots_m3goldbag", const std::string& language = "en")
    {
        BVMatch3Exchange x(handle, language);
        x.callerSet({"sess1on", 42, handle, "", 100000000, "dev1ce"});
        EXPECT_EQ(lines(x.windowCreate("127.0.0.1:4430")), Lines{"request init"});
        return x;
    }
};

TEST_F(Match3Flow, TheFirstOfferWaitsForTheInitReplyInEitherOrder)
{
    const std::string init = "<reply><rating rating=\"10\"/><info bets=\"5000,20000\"/></reply>";
    {
        BVMatch3Exchange x = open();
        // The offer is passed on at once, but the first start waits, since the bets and settings
        // of the init reply aren't there yet. That reply then releases it with the actions
        // remembered from the offer.
        EXPECT_EQ(lines(x.onTurnOffers(xml(offer("start")))), Lines{BVEM::eServerTurnOffer});
        EXPECT_EQ(lines(x.onScriptInit(xml(init))), (Lines{BVEM::eScriptInit, "first start start"}));
        // The game server's rating stands although the script server's 10 arrived after it.
        EXPECT_DOUBLE_EQ(x.rating().rating(), 321.5);
        EXPECT_EQ(x.bets().prices(), (std::vector<float>{0.5f, 2.0f}));
    }
    {
        BVMatch3Exchange x = open();
        EXPECT_EQ(lines(x.onScriptInit(xml(init))), Lines{BVEM::eScriptInit});
        // With the init reply already in, the offer itself releases the first start, which comes
        // before the offer's own event.
        EXPECT_EQ(lines(x.onTurnOffers(xml(offer("start")))), (Lines{"first start start", BVEM::eServerTurnOffer}));
        // Later offers only update the actions and are passed on.
        EXPECT_EQ(lines(x.onTurnOffers(xml(offer("finish")))), Lines{BVEM::eServerTurnOffer});
        // The new offer's actions replace the old ones and aren't added to them, so "start" is
        // gone.
        EXPECT_TRUE(x.isActionFinish());
        EXPECT_FALSE(x.isActionStart());
    }
}

TEST_F(Match3Flow, AnOpenRoundIsResumed)
{
    struct Case {
        const char* handle;
        const char* actions;
        int32_t bet;
        const char* init;
        int32_t coinId;
        double rating;
    };
    const char* open = "<reply><rating rating=\"10\"/><info state=\"game\" log_id=\"L9\" steps=\"1:0,0,1,0\"/></reply>";
    const char* doubled = "<reply><rating rating=\"10\"/><info state=\"game\" log_id=\"L9\" is_double=\"1\"/></reply>";
    // The offered bet picks the coin: 20000 is the second default bet and 100000 the third. In the
    // doubled row 20000 is halved to 10000, which matches no bet, so the coin stays at 1.
    for (const Case& c : std::vector<Case>{
             {"slots_m3goldbag", "finish", 20000, open, 2, 321.5},
             {"slots_m3goldbag", "finish,start", 100000, open, 3, 321.5},
             {"slots_m3goldbag2", "finish", 20000, doubled, 1, 321.5},
             // The one-step game keeps the rating it has.
             {"slots_m3dragon", "finish", 20000, open, 2, 10},
         }) {
        // MState is shared and outlives x, so a flag set by one row would still stand in the next.
        MState::doubleSet(false); // a new table in the same client
        // The local reply text named open hides the fixture's method, hence this->.
        BVMatch3Exchange x = this->open(c.handle);
        EXPECT_EQ(lines(x.onTurnOffers(xml(offer(c.actions, c.bet)))), Lines{BVEM::eServerTurnOffer}) << c.handle;
        // A round in state "game" raises the replace event in place of the first start, even where
        // the offered actions include "start".
        EXPECT_EQ(lines(x.onScriptInit(xml(c.init))), (Lines{BVEM::eScriptInit, BVEM::eScriptReplace})) << c.handle;
        EXPECT_EQ(x.logId(), "L9");
        // The amount is kept as offered, not halved, in the doubled row too.
        EXPECT_EQ(x.betReplace(), c.bet);
        EXPECT_EQ(x.coinId(), c.coinId) << c.handle << " " << c.actions;
        EXPECT_DOUBLE_EQ(x.rating().rating(), c.rating) << c.handle;
        ASSERT_TRUE(x.info());
        EXPECT_NE(x.info(), x.initInfo()); // a copy: the round may change it
    }
    BVMatch3Exchange x = this->open();
    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"));
    // The exchange works on the fixture's model through this pointer, so the init reply below can
    // change the model's scoring and colour supply. The pointer is cleared again at the end of the
    // test.
    x.modelMatch3Set(&m);
    const BVMMatch3Scoring before = m.scoring();
    x.onScriptInit(xml("<reply><info state=\"game\" log_id=\"L9\" steps=\"1:0,0,1,0\" scores=\"7,8,9\"/></reply>"));
    EXPECT_EQ(x.steps(), "1:0,0,1,0");
    // The colour supply is keyed on this user and this round.
    EXPECT_EQ(x.cachedColors().m_userId, 42);
    EXPECT_EQ(x.cachedColors().m_logId, "L9");
    EXPECT_NE(m.scoring(), before);
    // The game server's start result brings the new round's log id, which must replace L9 in the
    // cached colours and also reach the model's indexer.
    x.onTurnMake(xml("<place id=\"1\"><turn action=\"start\" log_id=\"90017\"/></place>"));
    EXPECT_EQ(x.cachedColors().m_logId, "90017");
    BVMCalcIndex want;
    want.userIdSet(42);
    want.logIdSet("90017");
    EXPECT_EQ(m.calcIndexer().logIdPart(), want.logIdPart());
    EXPECT_EQ(m.calcIndexer().userIdPart(), want.userIdPart());
    // Shows that the id gives a real value; two untouched indexers with 0 in them would also
    // compare equal.
    EXPECT_NE(want.logIdPart(), 0);
    x.modelMatch3Set(nullptr);
}

TEST_F(Match3Flow, TheScriptServerStopsTheGameInTheUsersLanguage)
{
    struct Case {
        const char* language;
        const char* text;
    };
    const char* init = "<reply><info is_stop=\"1\" stop_text_ru=\"стоп\" stop_text_en=\"stop\" init_message=\"1\" "
                       "init_text_en=\"hello\"/></reply>";
    // A language without a text of its own falls back to English, as "de" does. The stop text
    // takes the place of the init message, so "hello" isn't shown though the reply asks for it.
    for (const Case& c : std::vector<Case>{{"ru", "стоп"}, {"en", "stop"}, {"de", "stop"}}) {
        BVMatch3Exchange x = open("slots_m3goldbag", c.language);
        x.onTurnOffers(xml(offer("start")));
        EXPECT_EQ(lines(x.onScriptInit(xml(init))),
                  (Lines{std::string("message ") + c.text, "delay 4", BVEM::eScriptInit}))
            << c.language;
        // After a stop the start offer is still known, but it leads to no first start above and no
        // record here.
        EXPECT_TRUE(lines(x.gameStartSend(false)).empty());
    }
    BVMatch3Exchange x = open();
    EXPECT_EQ(lines(x.onScriptInit(xml("<reply><info init_message=\"1\" init_text_en=\"hello\"/></reply>"))),
              (Lines{"message hello", BVEM::eScriptInit}));
}

TEST_F(Match3Flow, AMultiStepRound)
{
    BVMatch3Exchange x = open("slots_m3goldbag2");
    x.onScriptInit(xml("<reply><info supergame=\"1\"/></reply>"));
    x.onTurnOffers(xml(offer("start")));
    EXPECT_TRUE(MState::isSuperGame());
    // A round opens on the game server first. The script server's start request needs the log id
    // that only the turn result below brings, so nothing goes to it yet.
    const BVMatch3Outs start = x.gameStartSend(true);
    ASSERT_EQ(lines(start), Lines{"record start"});
    EXPECT_EQ(start[0].data->attr("double"), std::optional<std::string>("1"));
    const BVMatch3Outs request =
        x.onTurnMake(xml("<place id=\"1\"><turn action=\"start\" log_id=\"L5\" double=\"1\"/></place>"));
    ASSERT_EQ(lines(request), Lines{"request start"});
    EXPECT_EQ(request[0].data->attr("user.log_id"), std::optional<std::string>("L5"));
    EXPECT_EQ(request[0].data->attr("user.double"), std::optional<std::string>("1"));
    EXPECT_TRUE(MState::isDouble());
    EXPECT_EQ(lines(x.onScriptStart(xml("<reply><info board=\"1,2\"/></reply>"))), Lines{BVEM::eScriptStartEnd});

    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), {2, 3, 4, 2, 3});
    ASSERT_TRUE(m.swapBalls(2, 1, 2, 2, true, true));
    EXPECT_EQ(lines(x.onModelTurnEnd(m)), Lines{"request step"});
    // A refused step is logged but yields no output, so the round goes on. The move also stays in
    // the history, as the steps of the finish request below show.
    EXPECT_TRUE(lines(x.onScriptStep(xml("<reply ok=\"0\"/>"))).empty());
    EXPECT_TRUE(logged("step refused by the script server"));
    const BVMatch3Outs finish = x.gameFinishSend(m, 0);
    ASSERT_EQ(lines(finish), Lines{"request finish"});
    EXPECT_EQ(finish[0].data->attr("user.steps"), std::optional<std::string>("1:2,1,2,2"));
    // Closing runs the other way round from opening: the script server finishes first, its reply
    // sets the rating and releases the game server's record, and that server's result ends the
    // round.
    EXPECT_EQ(lines(x.onScriptFinish(xml("<reply><rating rating=\"55\"/></reply>"))), Lines{"record finish"});
    EXPECT_DOUBLE_EQ(x.rating().rating(), 55);
    EXPECT_EQ(lines(x.onTurnMake(xml("<place id=\"1\"><turn action=\"finish\" log_id=\"L5\"/></place>"))),
              Lines{BVEM::eServerFinishEnd});
}

TEST_F(Match3Flow, AOneStepRound)
{
    BVMatch3Exchange x = open("slots_m3dragon");
    x.onScriptInit(xml("<reply/>"));
    x.onTurnMake(xml("<place id=\"1\"><turn action=\"start\" log_id=\"L6\"/></place>"));
    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), {2, 3, 4, 2, 3});
    ASSERT_TRUE(m.swapBalls(2, 1, 2, 2, true, true));
    EXPECT_TRUE(lines(x.onModelTurnEnd(m)).empty()); // no step requests in this game
    struct Case {
        bool betChanged;
        const char* reply;
        Lines want;
    };
    // The rows share one exchange and model, so the log id L6 must last over several round
    // requests. The reply decides whether the record is sent: in the third row the request says
    // finish=0 and the reply finish=1, and the record goes out. The stop text is read from the
    // reply's root here, not from its info node.
    for (const Case& c : std::vector<Case>{
             {false, "<reply><info finish=\"0\"/></reply>", {BVEM::eScriptRoundEnd}},
             {true, "<reply><info finish=\"1\"/></reply>", {"record finish"}},
             {false, "<reply is_stop=\"1\" stop_text_en=\"bye\"><info finish=\"1\"/></reply>",
              {"message bye", "delay 4", "record finish"}},
             {false, "<reply/>", {"message Script data is invalid"}},
         }) {
        const BVMatch3Outs round = x.gameRoundSend(m, c.betChanged);
        ASSERT_EQ(lines(round), Lines{"request round"});
        EXPECT_EQ(round[0].data->attr("user.finish"), std::optional<std::string>(c.betChanged ? "1" : "0"));
        EXPECT_EQ(round[0].data->attr("user.log_id"), std::optional<std::string>("L6"));
        EXPECT_EQ(lines(x.onScriptRound(xml(c.reply))), c.want) << c.reply;
    }
}

TEST_F(Match3Flow, AStartReplyWithoutInfo)
{
    struct Case {
        const char* reply;
        const char* message;
    };
    // A reply without an info node can't open the round. An error's id is put into the message;
    // otherwise the general text is used, as it is when the request itself fails.
    for (const Case& c : std::vector<Case>{{"<error id=\"17\"/>", "Script error id=17"},
                                           {"<reply/>", "Script data is invalid"},
                                           {"", "Script data is invalid"}}) {
        BVMatch3Exchange x = open();
        EXPECT_EQ(lines(x.onScriptStart(xml(c.reply))), Lines{std::string("message ") + c.message}) << c.reply;
    }
    BVMatch3Exchange x = open();
    EXPECT_EQ(lines(x.onScriptFailed("start")), Lines{"message Script data is invalid"});
}

TEST_F(Match3Flow, LeavingClosesTheRoundOnBothServersFirst)
{
    {
        BVMatch3Exchange x = open();
        // With no round open there is nothing to close, so the seat is given up at once.
        MState::nogameSet();
        EXPECT_EQ(lines(x.gameExit()), Lines{"leave"});
    }
    struct Case {
        const char* name;
        bool replied;
    };
    for (const Case& c : std::vector<Case>{{"escape answered", true}, {"escape failed", false}}) {
        BVMatch3Exchange x = open();
        MState::waitSet();
        const BVMatch3Outs escape = x.gameExit();
        ASSERT_EQ(lines(escape), Lines{"request escape"}) << c.name;
        EXPECT_EQ(escape[0].data->attr("user.escape"), std::optional<std::string>("1"));
        // A failed escape request moves on just as an answered one does; otherwise a silent script
        // server would keep the user at the table.
        const BVMatch3Outs after = c.replied ? x.onScriptEscape(xml("<reply/>")) : x.onScriptFailed("escape");
        EXPECT_EQ(lines(after), Lines{"record finish"}) << c.name;
        // Only the game server's finish result gives the seat up.
        EXPECT_EQ(lines(x.onTurnMake(xml("<place id=\"1\"><turn action=\"finish\"/></place>"))), Lines{"leave"});
    }
}

TEST_F(Match3Flow, ARefusedScriptAddressSendsNothingButLetsTheUserLeave)
{
    BVMatch3Exchange x("slots_m3goldbag", "en");
    // The path after the host is what refuses this address. The user gets a message in place of
    // the init request.
    EXPECT_EQ(lines(x.windowCreate("evil.example.org/x")), Lines{"message Script data is invalid"});
    EXPECT_TRUE(x.scriptUrl().empty());
    // With a usable address this start result would send the script server's start request.
    EXPECT_EQ(lines(x.onTurnMake(xml("<place id=\"1\"><turn action=\"start\" log_id=\"L1\"/></place>"))), Lines{});
    MState::waitSet();
    // The escape step is skipped, as there is no server to ask, and leaving goes straight to the
    // game server's finish record.
    EXPECT_EQ(lines(x.gameExit()), Lines{"record finish"});
}

} // namespace
} // namespace BV::Test::Match3
