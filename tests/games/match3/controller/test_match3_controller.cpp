// The match-3 controller between the local service's match-3 table and its script server, over
// loopback: whole rounds with every move replayed by the script server, the opening in both
// orders, resume, the script's stop, the escape, and the replies that break a round.

#include "tests/games/match3/controller/BVMatch3ControllerFixture.h"

#include "core/BVData.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "session/BVSession.h"

#include <algorithm>
#include <cmath>

namespace BV::Test::Match3 {
namespace {

class Match3Round : public Match3Table, public ::testing::WithParamInterface<const char*> {
protected:
    Match3Round() : Match3Table(GetParam()) {}
};

TEST_P(Match3Round, AWholeRoundIsReplayedAndSettledOnBothServers)
{
    ASSERT_TRUE(sit()) << log();
    ASSERT_TRUE(heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << log();
    EXPECT_EQ(game->betsCount(), 5);
    EXPECT_DOUBLE_EQ(game->ratingMax(), 1500);
    EXPECT_DOUBLE_EQ(game->rating(), 1200); // the offer's rating_game

    const int64_t before = balance->load();
    ASSERT_TRUE(start()) << log();
    const bool dbl = game->isSupportSuperGame();
    EXPECT_EQ(turns().at(0), dbl ? R"(<turn place="1" action="start" double="1" coins="1"/>)"
                                 : R"(<turn place="1" action="start" coins="1"/>)");
    EXPECT_EQ(balance->load(), before - (dbl ? 10000 : 5000));
    EXPECT_EQ(MState::isDouble(), dbl);
    EXPECT_EQ(game->exchange().logId(), requests("start").at(0).attr("log_id"));

    for (int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(move()) << "move " << i << "\n" << log();
        if (i == 2) // the window's keep-alive may come between any two requests
            game->ping();
    }
    ASSERT_TRUE(pump([&] { return requests("ping").size() == 1; }));
    EXPECT_EQ(requests("ping").at(0).attr("log_id"), game->exchange().logId());
    EXPECT_EQ(window->m_model.step(), 0);
    EXPECT_EQ(requests("step").size(), 5u);
    ASSERT_TRUE(finish()) << log();
    EXPECT_EQ(turns().back(), R"(<turn place="1" action="finish"/>)");

    // The finish carries the five moves; the table paid bet × points / 100.
    const auto fin = requests("finish").at(0);
    const std::string steps = fin.attr("steps");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), ';'), 4) << steps;
    EXPECT_EQ(steps.rfind("1:", 0), 0u) << steps;
    const int32_t points = std::stoi(fin.attr("score"));
    const int64_t win = 5000LL * points / 100;
    ASSERT_EQ(service->settlements().size(), 1u);
    EXPECT_EQ(balance->load(), before - (dbl ? 10000 : 5000) + win);
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == balance->load(); })) << client.m_session->balance();

    // A second round starts the move history again.
    ASSERT_TRUE(pump([&] { return game->isActionStart(); }));
    ASSERT_TRUE(start()) << log();
    ASSERT_TRUE(move()) << log();
    EXPECT_EQ(game->exchange().steps().find(';'), std::string::npos) << game->exchange().steps();
    EXPECT_EQ(requests("step").back().attr("step"), "1");

    expectClean();
    const std::string text = log();
    EXPECT_EQ(text.find(BVPackPeer::key()), std::string::npos);
    const std::string device = client.m_host->deviceCode();
    if (!device.empty()) {
        EXPECT_EQ(text.find(device), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(MultiStep, Match3Round, ::testing::Values("slots_m3goldbag", "slots_m3goldbag2"));

class Match3OneStep : public Match3Table {
protected:
    Match3OneStep() : Match3Table("slots_m3dragon") {}
    bool round(bool betChanged)
    {
        // The next move waits for this round's reply: it brings the colours the move plays with.
        const char* answer = betChanged ? BVEM::eServerFinishEnd : BVEM::eScriptRoundEnd;
        const size_t before = window->count(answer);
        if (!move())
            return false;
        send(BVEM::eGameRoundSend, BVMatch3Value::ofNumber(betChanged ? 1 : 0));
        return pump([&] { return window->count(answer) > before; });
    }
};

TEST_F(Match3OneStep, EveryMoveIsARoundAndABetChangeEndsTheGameAfterIt)
{
    ASSERT_TRUE(sit()) << log();
    ASSERT_TRUE(heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << log();
    ASSERT_TRUE(start()) << log();
    ASSERT_TRUE(round(false)) << log();
    ASSERT_TRUE(round(false)) << log();
    EXPECT_EQ(window->count(BVEM::eScriptRoundEnd), 2u);
    EXPECT_TRUE(requests("step").empty());
    EXPECT_EQ(requests("round").at(1).attr("finish"), "0");

    ASSERT_TRUE(round(true)) << log();
    EXPECT_EQ(requests("round").at(2).attr("finish"), "1");
    EXPECT_EQ(turns().back(), R"(<turn place="1" action="finish"/>)");
    // Each move was paid with its round.
    EXPECT_EQ(service->settlements().size(), 4u);
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == balance->load(); })) << client.m_session->balance();
    expectClean();
}

// The first offer waits for the init reply when it comes first, and is acted on at once after it.
TEST(Match3Opening, TheFirstStartNeedsBothTheInitReplyAndTheOffer)
{
    for (const bool offerFirst : {true, false}) {
        SCOPED_TRACE(offerFirst ? "offer first" : "init first");
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        if (offerFirst)
            t.service->script().hold("init");
        ASSERT_TRUE(t.sit(false)) << t.log();
        if (!offerFirst) {
            ASSERT_TRUE(t.heard(BVEM::eScriptInit)) << t.log();
        }
        ASSERT_TRUE(t.loaded()) << t.log();
        if (offerFirst) {
            EXPECT_EQ(t.window->count(BVEM::eFirstTurnOfferStart), 0u);
            t.service->script().release();
            ASSERT_TRUE(t.heard(BVEM::eScriptInit)) << t.log();
        }
        ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
        EXPECT_EQ(t.window->count(BVEM::eFirstTurnOfferStart), 1u);
        // A later offer only updates the actions and is forwarded.
        EXPECT_EQ(t.window->count(BVEM::eServerTurnOffer), 1u);
        t.expectClean();
    }
}

// An open round left on the game server is resumed from the init info, also when the offer
// names "start" beside "finish"; its bet is the offered amount.
TEST(Match3Resume, AnOpenRoundIsTakenBackAndFinished)
{
    struct Case {
        const char* handle;
        const char* actions;
        int64_t amount;
        bool dbl;
        int32_t coin;
    };
    for (const Case& c : {Case{"slots_m3goldbag", "finish", 20000, false, 2},
                          Case{"slots_m3goldbag", "finish,start", 100000, false, 3},
                          Case{"slots_m3goldbag2", "finish", 40000, true, 2}}) {
        SCOPED_TRACE(std::string(c.handle) + " " + c.actions);
        struct T : Match3Table {
            explicit T(const char* h) : Match3Table(h) {}
            void TestBody() override {}
        } t(c.handle);
        const int64_t logId = t.service->resumeAt(c.handle, c.actions, c.coin, c.dbl);
        const std::string info = "<info state=\"game\" log_id=\"" + std::to_string(logId) +
                                 "\" steps=\"1:3,4,3,5;2:0,0,1,0\" step=\"2\" score=\"40\" bets=\"" +
                                 BVServiceMatch3::kBets + "\"" + (c.dbl ? " is_double=\"1\"" : "") + "/>";
        t.service->script().respond("init", [info](const auto&) { return "<data>" + info + "</data>"; });
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(BVEM::eScriptReplace)) << t.log();
        EXPECT_EQ(t.window->count(BVEM::eFirstTurnOfferStart), 0u);
        ASSERT_TRUE(t.window->m_replaceInfo);
        EXPECT_EQ(t.window->m_replaceInfo->attr("log_id"), std::to_string(logId));
        EXPECT_EQ(t.game->coinId(), c.coin);
        EXPECT_EQ(t.game->exchange().betReplace(), c.amount);
        EXPECT_EQ(t.game->exchange().steps(), "1:3,4,3,5;2:0,0,1,0");
        EXPECT_DOUBLE_EQ(t.game->rating(), 1200);

        // The round goes on to its finish with the resumed log id.
        MState::waitSet();
        ASSERT_TRUE(t.finish()) << t.log();
        EXPECT_EQ(t.requests("finish").at(0).attr("log_id"), std::to_string(logId));
        EXPECT_EQ(t.requests("finish").at(0).attr("steps"), "1:3,4,3,5;2:0,0,1,0");
        t.expectClean();
    }
}

// A player who drops mid-round and comes back plays the same round on, every move still
// replayed by the script server, and it is settled once.
TEST(Match3Resume, ARoundLeftOpenIsPlayedOnAfterComingBack)
{
    for (const char* handle : {"slots_m3goldbag", "slots_m3goldbag2"}) {
        SCOPED_TRACE(handle);
        struct T : Match3Table {
            explicit T(const char* h) : Match3Table(h) {}
            void TestBody() override {}
        } t(handle);
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
        ASSERT_TRUE(t.start()) << t.log();
        ASSERT_TRUE(t.move() && t.move()) << t.log();
        const std::string logId = t.game->exchange().logId();
        const int64_t balance = t.balance->load();

        ASSERT_TRUE(t.comeBack()) << t.log();
        ASSERT_TRUE(t.heard(BVEM::eScriptReplace)) << t.log();
        EXPECT_EQ(t.window->count(BVEM::eFirstTurnOfferStart), 0u);
        EXPECT_EQ(t.game->exchange().logId(), logId);
        EXPECT_EQ(t.window->m_model.step(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(t.move()) << t.log();
        }
        EXPECT_EQ(t.requests("step").back().attr("step"), "5");
        ASSERT_TRUE(t.finish()) << t.log();
        EXPECT_EQ(t.requests("finish").back().attr("log_id"), logId);
        ASSERT_EQ(t.service->settlements().size(), 1u);
        EXPECT_GE(t.balance->load(), balance);
        t.expectClean();
    }
}

// The script server stops the game: its text by language, the exit 4 s later, no start any more.
TEST(Match3Stop, TheStopTextFollowsTheLanguageAndNoStartIsSent)
{
    struct Case {
        const char* language;
        const char* text;
    };
    for (const Case& c : {Case{"ru", "stop ru"}, Case{"en", "stop en"}, Case{"de", "stop en"}}) {
        SCOPED_TRACE(c.language);
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        t.m_language = c.language;
        t.service->script().respond("init", [](const auto&) {
            return std::string("<data><info bets=\"5000,20000\" is_stop=\"1\" stop_text_ru=\"stop ru\" "
                               "stop_text_en=\"stop en\"/></data>");
        });
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(std::string(BVEM::eScriptMessage) + " " + c.text)) << t.log();
        EXPECT_TRUE(t.window->has(std::string(BVEM::eGameExitDelay) + " 4"));
        EXPECT_EQ(t.window->count(BVEM::eFirstTurnOfferStart), 0u);
        t.send(BVEM::eGameStartSend);
        t.send(BVEM::eGameDoubleSend);
        ASSERT_TRUE(t.client.roundTrip(t.peer));
        EXPECT_TRUE(t.turns().empty());
        t.expectClean();
    }
}

// Leaving mid-round closes the round on both servers before the seat goes, whether or not the
// script server answers the escape; without a round the table is left at once.
TEST(Match3Escape, TheTableIsLeftOnlyAfterTheGameServersFinish)
{
    for (const char* how : {"no round", "script up", "script down"}) {
        SCOPED_TRACE(how);
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
        const std::string mode = how;
        if (mode != "no round") {
            ASSERT_TRUE(t.start()) << t.log();
            ASSERT_TRUE(t.move()) << t.log();
        }
        if (mode == "script down")
            t.service->script().respond("escape", [](const auto&) { return std::string("not a tree"); });
        t.game->gameExit();
        ASSERT_TRUE(t.pump([&] { return t.adapter->isDestroyed(); })) << t.log();
        if (mode == "no round") {
            EXPECT_TRUE(t.requests("escape").empty());
            EXPECT_TRUE(t.turns().empty());
        } else {
            EXPECT_EQ(t.requests("escape").size(), 1u);
            EXPECT_EQ(t.requests("escape").at(0).attr("score"), "0");
            EXPECT_EQ(t.turns().back(), R"(<turn place="1" action="finish"/>)");
            EXPECT_TRUE(t.game->exchange().isEscape());
            ASSERT_EQ(t.service->settlements().size(), 1u);
            EXPECT_EQ(t.service->settlements().at(0).substr(t.service->settlements().at(0).rfind(' ')), " 0");
        }
        if (mode == "script down") { // the script server never heard of the escape; the table settles anyway
            EXPECT_EQ(t.service->violations(),
                      std::vector<std::string>{"slots_m3goldbag finish record before the script server's finish"});
        }
        else
            t.expectClean();
    }
}

// A round of the super-game table bought plain and doubled on the way with bet_add.
TEST(Match3BetAdd, ABetAddDoublesTheOpenRound)
{
    struct T : Match3Table {
        T() : Match3Table("slots_m3goldbag2") {}
        void TestBody() override {}
    } t;
    ASSERT_TRUE(t.sit()) << t.log();
    ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
    t.send(BVEM::eGameStartSend);
    ASSERT_TRUE(t.heard(BVEM::eScriptStartEnd)) << t.log();
    EXPECT_FALSE(MState::isDouble());
    const int64_t before = t.balance->load();
    t.send(BVEM::eGameBetAddSend);
    ASSERT_TRUE(t.heard(BVEM::eScriptBetAdd)) << t.log();
    EXPECT_EQ(t.turns().back(), R"(<turn place="1" action="bet_add" coins="1"/>)");
    EXPECT_EQ(t.requests("bet_add").size(), 1u);
    EXPECT_TRUE(MState::isDouble());
    EXPECT_EQ(t.balance->load(), before - 5000);
    for (int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(t.move()) << t.log();
    }
    ASSERT_TRUE(t.finish()) << t.log();
    t.expectClean();
}

// Replies that break the round: the player is told, no board comes.
TEST(Match3Replies, ABrokenReplyIsShownAndNoBoardComes)
{
    struct Case {
        const char* act;
        const char* reply;
        const char* message;
    };
    for (const Case& c : {Case{"start", "<error id=\"12\"/>", "Script error id=12"},
                          Case{"start", "<data/>", "Script data is invalid"},
                          Case{"start", "not a tree", "Script data is invalid"},
                          Case{"init", "not a tree", "Script data is invalid"}}) {
        SCOPED_TRACE(std::string(c.act) + " " + c.reply);
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        const std::string reply = c.reply;
        t.service->script().respond(c.act, [reply](const auto&) { return reply; });
        ASSERT_TRUE(t.sit()) << t.log();
        if (std::string(c.act) == "start") {
            ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
            t.send(BVEM::eGameStartSend);
        }
        ASSERT_TRUE(t.heard(std::string(BVEM::eScriptMessage) + " " + c.message)) << t.log();
        EXPECT_EQ(t.window->count(BVEM::eScriptStartEnd), 0u);
    }
}

// A record the game server refuses ends there: no script request follows, nothing reaches the
// window, and the table's offer still stands.
TEST(Match3Refused, ARefusedRecordSendsNothingFurther)
{
    struct Case {
        const char* what;
        const char* event;
        const char* act;
        const char* refusal;
    };
    for (const Case& c : {Case{"a start above the balance", BVEM::eGameStartSend, "start", "above the balance"},
                          Case{"a bet_add not offered", BVEM::eGameBetAddSend, "bet_add", "not offered"}}) {
        SCOPED_TRACE(c.what);
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
        if (std::string(c.act) == "start")
            t.balance->store(4999);
        const size_t heard = t.window->heard.size();
        t.send(c.event);
        ASSERT_TRUE(t.pump([&] { return t.turns().size() == 1; })) << t.log();
        ASSERT_TRUE(t.client.roundTrip(t.peer));
        ASSERT_TRUE(t.client.settle());
        EXPECT_TRUE(t.requests(c.act).empty());
        EXPECT_EQ(t.window->heard.size(), heard);
        const auto v = t.service->violations();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NE(v[0].find(c.refusal), std::string::npos) << v[0];
        EXPECT_TRUE(t.game->isActionStart());
    }
}

// The window's final score travels as a 32-bit integer whatever number the event carries.
TEST(Match3FinishScore, TheFinishScoreIsA32BitInteger)
{
    struct Case {
        double sent;
        const char* score;
    };
    for (const Case& c : {Case{std::nan(""), "0"}, Case{1e12, "2147483647"}, Case{-1e12, "-2147483648"}}) {
        SCOPED_TRACE(c.score);
        struct T : Match3Table {
            void TestBody() override {}
        } t;
        ASSERT_TRUE(t.sit()) << t.log();
        ASSERT_TRUE(t.heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << t.log();
        ASSERT_TRUE(t.start()) << t.log();
        MState::nogameSet();
        t.send(BVEM::eGameFinishSend, BVMatch3Value::ofNumber(c.sent));
        ASSERT_TRUE(t.pump([&] { return t.requests("finish").size() == 1; })) << t.log();
        EXPECT_EQ(t.requests("finish").at(0).attr("score"), c.score);
    }
}

// A script reply that arrives after the table went is dropped: the controller sends nothing more.
TEST_F(Match3Table, ALateReplyAfterTheTableWentSendsNothing)
{
    ASSERT_TRUE(sit()) << log();
    ASSERT_TRUE(heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << log();
    service->script().hold("start");
    send(BVEM::eGameStartSend);
    ASSERT_TRUE(pump([&] { return requests("start").size() == 1; })) << log();
    adapter->destroy(true);
    const size_t heardBefore = window->heard.size();
    const size_t turnsBefore = turns().size();
    service->script().release();
    // The held reply reaches the client (its second script answer).
    ASSERT_TRUE(pump([&] {
        const std::string text = log();
        size_t n = 0;
        for (size_t at = text.find("slots_m3goldbag/' finished"); at != std::string::npos;
             at = text.find("slots_m3goldbag/' finished", at + 1))
            ++n;
        return n >= 2;
    })) << log();
    client.step();
    EXPECT_EQ(window->heard.size(), heardBefore);
    EXPECT_EQ(turns().size(), turnsBefore);
}

TEST_F(Match3Table, AStepTheScriptServerCannotReplayIsLoggedAndTheRoundGoesOn)
{
    ASSERT_TRUE(sit()) << log();
    ASSERT_TRUE(heard(std::string(BVEM::eFirstTurnOfferStart) + " start")) << log();
    ASSERT_TRUE(start()) << log();
    // A move the engine never played: the model still stands before its first move.
    send(BVEM::eModelTurnEnd);
    ASSERT_TRUE(pump([&] { return requests("step").size() == 1; }) && client.settle());
    ASSERT_TRUE(pump([&] { return log().find("step refused by the script server") != std::string::npos; })) << log();
    EXPECT_EQ(service->violations().size(), 1u);
    EXPECT_EQ(window->count(BVEM::eScriptMessage), 0u);
}

} // namespace
} // namespace BV::Test::Match3
