// My hand's chance to win: the calculator's address, request and reply, the chord that switches
// my seat's display, its labels and colours, and the requests and answers between the table's
// show and a scripted calculator on loopback (plain and over TLS). Builds without the
// developer tools send nothing at all.
#include "tests/games/poker/views/BVPokerViewsFixture.h"
#include "tests/support/BVPeerCalculator.h"
#include "tests/support/BVPeerNet.h"

#include "games/poker/BVPokerCalculator.h"
#include "platform/net/BVNetService.h"
#include "core/BVCommon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace BV::Test {
namespace {

using namespace Game::Poker;
using Place::BVVPokerPlaceMy;
using Platform::BVKey;

TEST(PokerCalculatorAddress, HttpsOrLoopbackHostAndPortOnly)
{
    struct Case {
        const char* setting;
        const char* address; // "" when refused
    };
    for (const auto& k : {
             Case{"https://calc.example.org", "https://calc.example.org:443/data"},
             Case{"https://calc.example.org:8443/", "https://calc.example.org:8443/data"},
             Case{"http://127.0.0.1:9000", "http://127.0.0.1:9000/data"},
             Case{"http://calc.example.org", ""},
             Case{"wss://calc.example.org", ""},
             Case{"https://calc.example.org/other", ""},
             Case{"https://calc.example.org/?key=1", ""},
             Case{"https://user:secret@calc.example.org", ""},
             Case{"calc.example.org", ""},
             Case{"", ""},
         }) {
        std::string why;
        const auto got = BVPokerCalculator::address(k.setting, &why);
        if (*k.address) {
            EXPECT_EQ(got.value_or("none: " + why), k.address) << k.setting;
        } else {
            EXPECT_FALSE(got) << k.setting;
            EXPECT_FALSE(why.empty()) << k.setting;
        }
    }
}

TEST(PokerCalculatorBody, MembersInOrderAndEscaped)
{
    EXPECT_EQ(BVPokerCalculator::body("", "14,27", 5), R"({"board":"","hand":"14,27","players":5})");
    EXPECT_EQ(BVPokerCalculator::body("1,\"2", "3", 2), R"({"board":"1,\"2","hand":"3","players":2})");
}

TEST(PokerCalculatorReply, AFlatObjectWithANumberProbOnly)
{
    struct Case {
        std::string text;
        bool taken;
    };
    for (const auto& k : {
             Case{R"({"prob":42,"players":3,"time":0.25})", true},
             Case{R"({"prob":12.5})", true},
             Case{"", false},
             Case{"not json", false},
             Case{"[1,2]", false},
             Case{R"({"players":3})", false},
             Case{R"({"prob":"42"})", false},
             Case{R"({"prob":42,"extra":{"deep":1}})", false},
             Case{R"({"prob":42,"pad":")" + std::string(5000, 'x') + R"("})", false},
         }) {
        std::string why;
        auto got = BVPokerCalculator::reply(k.text, &why);
        EXPECT_EQ(got != nullptr, k.taken) << k.text.substr(0, 60);
        EXPECT_EQ(why.empty(), k.taken) << k.text.substr(0, 60);
    }
    EXPECT_EQ(BVPokerCalculator::reply(R"({"prob":42,"players":3})", nullptr)->text("prob"), "42");
}

TEST(PokerProbColor, GreenAboveAnEqualShareRedBelowWhiteAbout)
{
    struct Case {
        double prob;
        int32_t players;
        Platform::BVColor colour;
    };
    const Platform::BVColor green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    for (const auto& k : {Case{25, 4, white}, Case{40, 4, green}, Case{10, 4, red}, Case{50.4, 2, white},
                          Case{50.6, 2, green}, Case{49.4, 2, red}}) {
        const auto c = BVVPokerPlaceMy::probColor(k.prob, k.players);
        EXPECT_EQ(std::tie(c.r, c.g, c.b, c.a), std::tie(k.colour.r, k.colour.g, k.colour.b, k.colour.a))
            << k.prob << " of " << k.players;
    }
}

// A table of six: I sit at seat 1; the calculator's setting points at a scripted peer.
struct WinProb : PokerViews {
    explicit WinProb(BVPeerCalculator* calc = nullptr) : PokerViews(100, 6)
    {
        Platform::BVNetService::install(runtime, service);
        if (calc)
            setenv(BVPokerCalculator::kSetting, calc->address().c_str(), 1);
        else
            unsetenv(BVPokerCalculator::kSetting);
        enterAs(Game::BVAGame::playerType, 1);
        probe.step(2);
        for (auto& p : poker->m_places)
            dynamic_cast<Place::BVMPokerPlaceBase*>(p.get())->m_placeState = BVPokerPlaceStateGame;
        my()->m_cardsDeal = "14,27";
        poker->m_round = 1;
    }
    ~WinProb() override
    {
        unsetenv(BVPokerCalculator::kSetting);
        Platform::BVNetService::release(runtime);
        service->shutdown();
    }
    Place::BVMPokerPlaceMy* my() const { return dynamic_cast<Place::BVMPokerPlaceMy*>(seat(1)); }
    BVVPokerPlaceMy* me() const { return dynamic_cast<BVVPokerPlaceMy*>(my()->placePokerMy()); }
    // Holds the chord and lets the letter go, a frame each.
    void chord(bool modifierFirst = false)
    {
        auto& in = scene.input();
        in.keyDown(BVKey::LeftControl);
        in.keyDown(BVKey::RightShift);
        in.keyDown('p');
        probe.step();
        if (modifierFirst) {
            in.keyUp(BVKey::LeftControl);
            probe.step();
        }
        in.keyUp('p');
        probe.step();
        in.keyUp(BVKey::LeftControl);
        in.keyUp(BVKey::RightShift);
        probe.step();
    }
    std::string shown() const { return me()->m_prob ? me()->m_prob->text() : "(none)"; }
    // Frames until `pred` holds (the answers cross from the io thread through the mailbox).
    template <class Pred>
    bool until(Pred pred)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            probe.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until every exchange with the calculator begun so far has ended and what it
    // handed over has been handled: the table holds no request waiting for its answer (each
    // one begun is held there until its answer runs or it is cancelled) and the net service
    // has none open or waiting. An answer that would come has come.
    void settle()
    {
        const bool done = until([&] {
            const auto load = service->httpLoad();
            return show->m_probAsked.empty() && load.open == 0 && load.waiting == 0;
        });
        if (!done)
            ADD_FAILURE() << "an exchange with the calculator was still open after 5 s (" << show->m_probAsked.size()
                          << " awaiting their answers)";
        probe.step(2);
    }

    // Made as a plain object, one or more per test.
    void TestBody() override {}

    std::shared_ptr<Platform::BVNetService> service = BVPeerNet::service();
};

#ifdef BV_DEV_TOOLS

TEST(PokerWinProbChord, TogglesOnWithWaitAndOffEmptyingTheLabels)
{
    WinProb t;
    ASSERT_TRUE(t.me());
    EXPECT_FALSE(t.me()->isProb());
    t.chord();
    EXPECT_TRUE(t.me()->isProb());
    EXPECT_EQ(t.shown(), "wait %");
    t.chord(true); // a modifier let go before the letter still toggles
    EXPECT_FALSE(t.me()->isProb());
    EXPECT_EQ(t.shown(), "");
    // The letter alone, or with one modifier, does nothing.
    auto& in = t.scene.input();
    in.keyDown(BVKey::LeftShift);
    in.keyDown('p');
    t.probe.step();
    in.keyUp('p');
    in.keyUp(BVKey::LeftShift);
    t.probe.step();
    EXPECT_FALSE(t.me()->isProb());
}

TEST(PokerWinProbDisplay, AnswersFillTheLabelsAndMissingLabelsStaySilent)
{
    WinProb t;
    t.chord();
    auto send = [&](const std::string& json) {
        Common::BVObjectPtr answer = BVPokerCalculator::reply(json, nullptr);
        t.show->eventSend(BVAPoker::eventProbabilityChange, answer);
        t.probe.step(2);
    };
    send(R"({"prob":40,"players":4,"time":0.5})");
    EXPECT_EQ(t.shown(), "40%");
    EXPECT_EQ(t.me()->m_prob->color().g, 1.0f);
    EXPECT_EQ(t.me()->m_prob->color().r, 0.0f);
    EXPECT_EQ(t.me()->m_probTime->text(), "0.5 sec");
    EXPECT_EQ(t.me()->m_probPlayers->text(), "4 players");
    send(R"({"prob":25})"); // no player count: white, the other lines empty
    EXPECT_EQ(t.shown(), "25%");
    EXPECT_EQ(t.me()->m_prob->color().r, 1.0f);
    EXPECT_EQ(t.me()->m_probPlayers->text(), "");
    t.show->probabilityClear();
    t.probe.step(2);
    EXPECT_EQ(t.shown(), "");
    t.me()->m_prob = t.me()->m_probTime = t.me()->m_probPlayers = nullptr;
    send(R"({"prob":40,"players":4,"time":0.5})");
    t.show->probabilityClear();
    t.probe.step(2);
    t.chord();
}

TEST(PokerWinProbRequest, SentOnlyWhileOnWithTheSeatsStillInTheHand)
{
    BVPeerCalculator calc;
    WinProb t(&calc);
    t.show->calculateProb(); // display off
    t.settle();
    EXPECT_TRUE(calc.requests().empty());
    t.chord();
    t.poker->clear(); // the last hand's round goes with its clear
    ASSERT_EQ(t.poker->m_round, 0);
    t.show->calculateProb(); // before the first round
    t.settle();
    EXPECT_TRUE(calc.requests().empty());

    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, BVPokerPlaceState>> states;
        const char* board;
        int32_t players;
    };
    t.poker->m_round = 1;
    for (const auto& k : {
             Case{"pre-flop, four in the hand and one all in",
                  {{5, BVPokerPlaceStateAllIn}, {6, BVPokerPlaceStateOutGame}}, "", 5},
             Case{"my fold still counts", {{1, BVPokerPlaceStateFold}}, "", 5},
             Case{"another's fold does not", {{2, BVPokerPlaceStateFold}}, "", 4},
             Case{"the flop", {}, "5,6,7", 4},
         }) {
        for (const auto& [pid, state] : k.states)
            t.seat(pid)->m_placeState = state;
        t.poker->m_tableCards = k.board;
        const size_t before = calc.requests().size();
        t.show->calculateProb();
        ASSERT_TRUE(calc.peer().waitRequests(before + 1, 5000)) << k.what;
        const auto r = calc.requests().back();
        EXPECT_EQ(r.method, "POST") << k.what;
        EXPECT_EQ(r.path, "/data") << k.what;
        EXPECT_EQ(r.header("Content-Type").value_or(""), "application/json") << k.what;
        EXPECT_EQ(r.body, BVPokerCalculator::body(k.board, "14,27", k.players)) << k.what;
    }
    ASSERT_TRUE(t.until([&] { return t.shown() == "50%"; }));
    // My cards go to the calculator only, never to the log.
    const std::string log = Common::BVCommon::logHistory();
    EXPECT_EQ(log.find(R"({"board")"), std::string::npos);
    EXPECT_EQ(log.find("14,27"), std::string::npos);
}

TEST(PokerWinProbRequest, ALongReplyIsLoggedCut)
{
    BVPeerCalculator calc;
    WinProb t(&calc);
    t.chord();
    const std::string pad(1500, 'x');
    calc.reply(R"({"prob":42,"players":3,"time":1,"pad":")" + pad + R"("})");
    t.show->calculateProb();
    ASSERT_TRUE(t.until([&] { return t.shown() == "42%"; }));
    const std::string log = Common::BVCommon::logHistory();
    EXPECT_NE(log.find("onCalculatorQuery {\"prob\":42"), std::string::npos);
    EXPECT_NE(log.find(std::string(400, 'x')), std::string::npos);
    EXPECT_EQ(log.find(std::string(600, 'x')), std::string::npos);
    EXPECT_NE(log.find("prob=42"), std::string::npos);
}

TEST(PokerWinProbRequest, OnlyTheNewestAnswerWhileOnAndBeforeTheClearIsShown)
{
    BVPeerCalculator calc;
    WinProb t(&calc);
    t.chord();
    // The first answer is held and overtaken by the second: the late one is dropped.
    calc.reply(R"({"prob":42,"players":3,"time":1})", true);
    t.show->calculateProb();
    ASSERT_TRUE(calc.waitHeld(1));
    calc.reply(R"({"prob":17,"players":3,"time":1})");
    t.show->calculateProb();
    ASSERT_TRUE(t.until([&] { return t.shown() == "17%"; }));
    calc.release();
    t.settle();
    EXPECT_EQ(t.shown(), "17%");

    // An answer arriving after the hand's clear is dropped.
    calc.reply(R"({"prob":42,"players":3,"time":1})", true);
    t.show->calculateProb();
    ASSERT_TRUE(calc.waitHeld(1));
    t.show->probabilityClear();
    calc.release();
    t.settle();
    EXPECT_EQ(t.shown(), "");

    // An answer arriving after the display went off is dropped.
    t.show->calculateProb();
    ASSERT_TRUE(calc.waitHeld(1));
    t.chord();
    calc.release();
    t.settle();
    t.chord();
    EXPECT_EQ(t.shown(), "wait %");

    // A failure, a reply without prob, and one too long change nothing.
    calc.reply(R"({"prob":42,"players":3,"time":1})");
    t.show->calculateProb();
    ASSERT_TRUE(t.until([&] { return t.shown() == "42%"; }));
    for (const auto& [status, body] : std::vector<std::pair<int32_t, std::string>>{
             {500, R"({"prob":9})"}, {200, R"({"players":3})"}, {200, "{"}, {200, std::string(5000, ' ') + "{}"}}) {
        calc.reply(body, false, status);
        const size_t before = calc.requests().size();
        t.show->calculateProb();
        ASSERT_TRUE(calc.peer().waitRequests(before + 1, 5000));
        t.settle();
        EXPECT_EQ(t.shown(), "42%") << status << " " << body.substr(0, 20);
    }
}

TEST(PokerWinProbRequest, ALateAnswerAfterTheTableWentAwayDoesNothing)
{
    BVPeerCalculator calc;
    WinProb t(&calc);
    t.chord();
    calc.reply(R"({"prob":42,"players":3,"time":1})", true);
    t.show->calculateProb();
    ASSERT_TRUE(calc.waitHeld(1));
    t.show->probabilityCancel(); // as the table's controller goes away
    EXPECT_TRUE(t.show->m_probAsked.empty());
    calc.release();
    t.settle();
    EXPECT_EQ(t.shown(), "wait %");
}

TEST(PokerWinProbRequest, NoSettingOrARefusedOneSendsNothing)
{
    BVPeerCalculator calc;
    for (const std::string& setting : {std::string(), "ws" + calc.address().substr(4), calc.address() + "/x"}) {
        WinProb t;
        if (!setting.empty())
            setenv(BVPokerCalculator::kSetting, setting.c_str(), 1);
        t.chord();
        t.show->calculateProb();
        EXPECT_NE(Common::BVCommon::logHistory().find(setting.empty()
                                                          ? "calculateProb: nothing sent: BV_POKER_CALCULATOR is not set"
                                                          : "calculateProb: nothing sent: "),
                  std::string::npos)
            << setting;
        t.settle();
        EXPECT_EQ(calc.acceptCount(), 0u) << setting;
    }
}

TEST(PokerWinProbTls, TheTestCaIsTrustedAnUnknownOneReachesNothing)
{
    {
        BVPeerCalculator calc(BVPeerNet::tls().server);
        WinProb t(&calc);
        t.chord();
        calc.reply(R"({"prob":33,"players":3,"time":1})");
        t.show->calculateProb();
        ASSERT_TRUE(t.until([&] { return t.shown() == "33%"; }));
    }
    const auto other = BVPeerTls::generate();
    BVPeerCalculator calc(other.server);
    WinProb t(&calc);
    t.chord();
    t.show->calculateProb();
    t.settle();
    EXPECT_TRUE(calc.requests().empty());
    EXPECT_EQ(t.shown(), "wait %");
}

#else

TEST(PokerWinProbPlainBuild, NoDisplayNoLabelsAndNothingSent)
{
    BVPeerCalculator calc;
    WinProb t(&calc);
    t.chord();
    EXPECT_FALSE(t.me()->isProb());
    EXPECT_FALSE(t.me()->m_prob);
    t.show->calculateProb();
    t.settle();
    EXPECT_EQ(calc.acceptCount(), 0u);
}

#endif

} // namespace
} // namespace BV::Test
