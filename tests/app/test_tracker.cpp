// Usage tracking against a scripted tracker endpoint on loopback: records, the tracker id's
// life cycle in the data folder, the address checks and the analytics forwards.

#include "app/BVConfig.h"
#include "app/BVSocial.h"
#include "app/BVTracker.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "platform/net/BVNetService.h"
#include "platform/sdk/BVRecordingAnalyticsSdk.h"
#include "platform/sdk/BVRecordingSocialSdk.h"
#include "session/BVSession.h"
#include "tests/app/test_tracker_fixture.h"
#include "session/BVSessionHost.h"
#include "tests/app/test_application_support.h"
#include "tests/app/test_shell_client.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

using namespace BV::Common;
using BV::Modules::BVSession;
using BV::Modules::BVTracker;
using BV::Platform::BVRecordingAnalyticsSdk;
using BV::Test::BVPeer;
using BV::Test::BVPeerNet;
using BV::Test::pumpUntil;

namespace {

// Runs a tracker against a peer that records each posted body and checks what is sent, kept and
// logged. Many tests put an address and an id into the data folder or pass a configuration tree,
// then call trackInstall, which takes the id from the file or asks the endpoint for one, since
// later records are posted only with an id. The steps of a test share the tracker's id, its on/off
// switch and its launched flag, so their order matters. The last two tests differ: one runs inside
// an application client, the other lets a session's locator answer drive the tracker.
BVTracker::Facts trackerFacts()
{
    BVTracker::Facts f;
    f.code = "DEV-CODE-1";
    f.device = "%5BPhone%5D";
    f.projectId = "51";
    f.projectName = "durak_and";
    f.version = "2.4.1";
    f.language = "ru";
    return f;
}

// The part of the track element that stays the same in ordinary records, built from the facts
// above; both have to change together. The device fact is already percent-encoded and goes out as
// it is. The project name is absent here and appears only in log records.
const char* kTrack = "code=\"DEV-CODE-1\" device=\"%5BPhone%5D\" project=\"51\" version=\"2.4.1\" interface=\"ru\"";

class Tracker : public BV::Test::TrackerFixture {
protected:
    // The default answer names id T-42, and an answered id replaces the one in use. A test that
    // wants to keep another id through a successful post has to script its own answer.
    Tracker() : TrackerFixture(trackerFacts(), BVPeer::Answer::of(200, "<data><track id=\"T-42\"/></data>")) {}
    void SetUp() override
    {
        TrackerFixture::SetUp();
        serve("/tracker.php");
    }

    std::string url() const { return m_peer.httpUrl("/tracker.php"); }
    void answerDrop() { answer(200, "", true); }
    // No address leaves the url attribute out altogether, which is not the same as an empty one.
    BVDataPtr config(const std::string& enable, const std::optional<std::string>& address)
    {
        auto tracker = BVData::bvData("tracker");
        auto bv = tracker->nodeAdd("bv");
        bv->attrAddStr("enable", enable);
        if (address)
            bv->attrAddStr("url", *address);
        return tracker;
    }
    std::vector<std::string> bodies()
    {
        std::vector<std::string> out;
        for (const auto& r : requests())
            out.push_back(r.body);
        return out;
    }
    // Waits until the peer saw `count` records and the tracker handled the answer to the last.
    bool posted(size_t count, const std::string& handled)
    {
        // Both conditions are needed. The peer records a body before the tracker has seen the
        // answer, so checks on the id could run too early if only the count were awaited. A log
        // line from an earlier post also satisfies the second condition, so a test that repeats
        // the same text clears the log in between.
        return pumpUntil(m_rt, [&] { return bodies().size() >= count && logCount(handled) > 0; });
    }
    void logClear()
    {
        auto& log = m_rt.runtime().log();
        // The archive is guarded by the log's own lock, which has to be held while it is emptied.
        std::lock_guard guard(log.lock);
        log.archive.clear();
    }
    // Sends nothing more: gives the network a moment and a few frames, then counts.
    size_t settledCount()
    {
        // The condition never holds, so the pump runs to its limit. A record sent by mistake thus
        // gets time to arrive before the count is read.
        pumpUntil(m_rt, [] { return false; }, {}, 200);
        return bodies().size();
    }
    // Has to be called before trackInstall, which is when the files are read.
    void keepFiles(const std::string& address, const std::string& id)
    {
        m_dir.write("data/device.tracker.url", address);
        m_dir.write("data/device.tracker.id", id);
    }
    std::shared_ptr<BVRecordingAnalyticsSdk> analytics()
    {
        // The cast is not checked, so the fixture's platform has to supply the recording analytics
        // kit.
        return std::static_pointer_cast<BVRecordingAnalyticsSdk>(m_platform->analytics());
    }

};

} // namespace

TEST_F(Tracker, FirstStartWithoutAnyAddressIsDisabled)
{
    m_tracker->trackInstall();
    EXPECT_EQ(logCount("tracker is disabled, url is invalid"), 1);
    m_tracker->trackEvent("app", "enter", "", 0);
    EXPECT_EQ(settledCount(), 0u);
    EXPECT_FALSE(m_tracker->isInstalled());
    // The analytics service still hears about it.
    ASSERT_EQ(analytics()->m_events.size(), 1u);
    // The analytics name is the action followed by the version with its dots turned into
    // underscores: "enter" and "2.4.1" give "enter_2_4_1".
    EXPECT_EQ(analytics()->m_events[0].name, "enter_2_4_1");
}

TEST_F(Tracker, InstallPostsEmptyIdAndKeepsTheAnsweredIdInBothFiles)
{
    // The address has to be known before trackInstall runs; otherwise it only reports the tracker
    // as disabled.
    m_tracker->trackConfigure(config("1", url()));
    m_tracker->trackInstall();
    ASSERT_TRUE(posted(1, "tracker init ok"));
    // The install record asks for an id, so it sends an empty one. Unlike the other records it
    // carries no error attribute.
    EXPECT_EQ(bodies()[0], std::string("<data><track id=\"\" cm=\"install\" ") + kTrack + "/></data>");
    EXPECT_EQ(m_tracker->id(), "T-42");
    EXPECT_TRUE(m_tracker->isValid());
    EXPECT_EQ(m_dir.read("data/device.tracker.id"), "T-42");
    EXPECT_EQ(m_dir.read("data/device.tracker.url"), url());
}

TEST_F(Tracker, SecondStartUsesTheFilesAndTheLocatorAnswerPostsOneLaunch)
{
    keepFiles(url(), "T-7");
    m_tracker->trackInstall();
    // With an id on file, the start is reported as successful without any traffic.
    EXPECT_EQ(logCount("tracker init ok"), 1);
    EXPECT_EQ(settledCount(), 0u) << "no install post with an id on file";

    m_source->m_session->idSet(1234);
    answer(200, "<data><track id=\"T-7\"/></data>");
    for (int i = 0; i < 3; ++i) { // every locator answer, as the session runs them
        // Moves the clock by more than the 60 ms launch limit in each round. The single launch is
        // then due to the launched flag and not to the time limit.
        m_rt.tick(100);
        m_tracker->trackConfigure(config("1", url()));
        m_tracker->trackInstall();
        m_tracker->trackLaunch();
    }
    ASSERT_TRUE(posted(1, "send 'app.launch.' event ok"));
    EXPECT_EQ(settledCount(), 1u) << "one launch between two shut-downs";
    // The command joins category, action and info with dots, so an empty info leaves a dot at the
    // end: "app.launch.". The user element is there because the session was given an id above.
    EXPECT_EQ(bodies()[0], std::string("<data><track id=\"T-7\" cm=\"app.launch.\" error=\"0\" ") + kTrack +
                               "/><user id=\"1234\"/></data>");
    EXPECT_TRUE(m_tracker->isLaunched());

    // The shutdown clears the launched flag, which is what lets the next launch be posted again.
    m_tracker->trackShutdown();
    ASSERT_TRUE(posted(2, "send 'app.shutdown.' event ok"));
    EXPECT_FALSE(m_tracker->isLaunched());
    m_tracker->trackLaunch();
    ASSERT_TRUE(posted(3, "send 'app.launch.' event ok"));
}

TEST_F(Tracker, SleepWithoutLaunchSendsNoShutdown)
{
    keepFiles(url(), "T-7");
    // The id is loaded, so a missing id cannot be the reason for the silence below. Without a
    // launch before it, a shutdown reaches neither the endpoint nor analytics.
    m_tracker->trackInstall();
    m_tracker->trackShutdown();
    EXPECT_EQ(settledCount(), 0u);
    EXPECT_TRUE(analytics()->m_events.empty());
}

TEST_F(Tracker, WithoutAnIdLaunchesReachOnlyAnalyticsAtMostEvery60Ms)
{
    m_rt.tick(1000);
    m_tracker->trackLaunch();
    // At 59 ms the launch is refused, and 1 ms later, at 60, it is accepted, so the limit itself
    // is allowed. The time runs from the last accepted launch: if the refused one had restarted
    // it, only 1 ms would have passed and the second event would be missing.
    m_rt.clock().advance(59);
    m_tracker->trackLaunch();
    EXPECT_EQ(analytics()->m_events.size(), 1u);
    m_rt.clock().advance(1);
    m_tracker->trackLaunch();
    EXPECT_EQ(analytics()->m_events.size(), 2u);
    EXPECT_EQ(settledCount(), 0u);
}

TEST_F(Tracker, SwitchedOffTrackingSendsTheLaunchOnceThenDropsTheId)
{
    keepFiles(url(), "T-7");
    m_tracker->trackConfigure(config("0", url()));
    m_tracker->trackInstall();
    EXPECT_EQ(settledCount(), 0u) << "an id on file: no install";
    m_tracker->trackLaunch();
    // The peer answers with its normal success, but while tracking is switched off the tracker
    // treats that as a failure and drops the id from memory.
    ASSERT_TRUE(posted(1, "send 'app.launch.' event failed"));
    EXPECT_FALSE(m_tracker->id().has_value());
    // Without an id this event is not posted, so the count stays at one.
    m_tracker->trackEvent("game", "game_end", "", 0);
    EXPECT_EQ(settledCount(), 1u);
    EXPECT_EQ(m_dir.read("data/device.tracker.id"), "T-7") << "a failure leaves the file";
}

TEST_F(Tracker, SwitchedOffTrackingStillAsksForAnIdButCannotKeepIt)
{
    m_tracker->trackConfigure(config("no", url()));
    m_tracker->trackInstall();
    // The request does go out and is answered with T-42, but with tracking off the id is neither
    // kept in memory nor written to the file.
    ASSERT_TRUE(posted(1, "tracker init failed - send install failed"));
    EXPECT_FALSE(m_tracker->id().has_value());
    EXPECT_FALSE(m_dir.exists("data/device.tracker.id"));
}

TEST_F(Tracker, OnlyTheExactEnableWordsSwitchTrackingOn)
{
    struct Case {
        const char* enable;
        bool on;
    } cases[] = {{"1", true},     {"true", true},  {"yes", true},  {"0", false},   {"", false},
                 {"on", false},   {"True", false}, {"TRUE", false}, {"YES", false}, {"Yes", false},
                 {" 1", false},   {"1 ", false},   {"yes ", false}, {"truex", false}, {"11", false}};
    for (const auto& c : cases) {
        // Switches tracking on first, so each off word has to change the state by itself.
        // Otherwise the result of the case before could hide a word that has no effect.
        m_tracker->trackConfigure(config("1", url()));
        m_tracker->trackConfigure(config(c.enable, url()));
        EXPECT_EQ(m_tracker->trackerDisable, !c.on) << "'" << c.enable << "'";
    }
    // A node with an address but no enable attribute counts as switched off.
    auto withoutWord = BVData::bvData("tracker");
    withoutWord->nodeAdd("bv")->attrAddStr("url", url());
    m_tracker->trackConfigure(withoutWord);
    EXPECT_TRUE(m_tracker->trackerDisable) << "no enable attribute";
}

TEST_F(Tracker, FailedAnswersDropTheIdUntilTheNextInstall)
{
    // Status and content both have to be right: the 500 case returns the matching id and still
    // fails. An error element fails even with code 0 when it brings no id.
    struct Case {
        const char* what;
        int32_t status;
        std::string body;
        bool drop;
    } cases[] = {
        {"error element", 200, "<error code=\"5\"/>", false},
        {"error element with code 0 and no id", 200, "<error code=\"0\"/>", false},
        {"answer without a track id", 200, "<data><track/></data>", false},
        {"server error", 500, "<data><track id=\"T-7\"/></data>", false},
        {"not xml", 200, "<html>oops", false},
        {"empty answer", 200, "", false},
        {"connection dropped", 0, "", true},
    };
    keepFiles(url(), "T-7");
    // Bodies pile up over all cases, so the expected count does too.
    size_t sent = 0;
    for (const auto& c : cases) {
        // The same failure text is expected in each case, so older lines must go or the wait would
        // end before this case's answer is handled.
        logClear();
        // The case before dropped the id from memory only; installing again reads it back from the
        // file, which is why no install record is counted.
        m_tracker->trackInstall();
        ASSERT_EQ(m_tracker->id(), "T-7") << c.what << ": read again from the file";
        if (c.drop)
            answerDrop();
        else
            answer(c.status, c.body);
        m_tracker->trackEvent("connection", "reconnect", "", 0);
        ASSERT_TRUE(posted(++sent, "send 'connection.reconnect.' event failed")) << c.what;
        EXPECT_FALSE(m_tracker->id().has_value()) << c.what;
    }
    EXPECT_EQ(m_dir.read("data/device.tracker.id"), "T-7");
}

TEST_F(Tracker, AnAnsweredIdReplacesTheKeptOne)
{
    keepFiles(url(), "T-7");
    m_tracker->trackInstall();
    // The name of the root element does not matter; the id is taken from the track element inside
    // it.
    answer(200, "<anything><track id=\"T-8\"/></anything>");
    // The error number is only reported in the record and does not make the sending itself fail.
    m_tracker->trackEvent("auth", "logon_quick", "", 10004);
    ASSERT_TRUE(posted(1, "send 'auth.logon_quick.' event ok"));
    EXPECT_EQ(m_tracker->id(), "T-8");
    EXPECT_NE(bodies()[0].find("cm=\"auth.logon_quick.\" error=\"10004\""), std::string::npos);
}

TEST_F(Tracker, RefusesAddressesThatAreNotSecureOrNotWeb)
{
    std::string port = std::to_string(m_peer.port());
    const std::string bad[] = {
        "http://example.com/tracker.php",       // plain http off loopback
        "ws://127.0.0.1:" + port + "/tracker.php", // not a web address
        "ftp://127.0.0.1/tracker.php",
        "tracker.php",
    };
    for (const auto& address : bad) {
        logClear();
        m_tracker->trackConfigure(config("1", address));
        EXPECT_FALSE(m_tracker->trackerUrl.has_value()) << address;
        m_tracker->trackInstall();
        EXPECT_EQ(logCount("tracker is disabled, url is invalid"), 1) << address;
        // The same address kept in the data folder is refused as well.
        m_dir.write("data/device.tracker.url", address);
        // A null configuration leaves the tracker without an address, so the install below has to
        // turn to the file just written.
        m_tracker->trackConfigure(nullptr);
        m_tracker->trackInstall();
        // The log was cleared for this address, so two lines mean one refusal of the configured
        // address and one of the kept address.
        EXPECT_EQ(logCount("tracker is disabled, url is invalid"), 2) << address;
        // Removed so that the next address starts without a kept one and its first refusal
        // concerns only the configured value.
        std::filesystem::remove(m_dir / "data/device.tracker.url");
    }
    EXPECT_EQ(settledCount(), 0u);
}

TEST_F(Tracker, MissingTrackerNodeSwitchesOffAndTheFileGivesTheAddressBack)
{
    keepFiles(url(), "T-7");
    // Differs from the address on file, so the check below can tell which of the two is used after
    // the reset.
    m_tracker->trackConfigure(config("1", "https://tracker.example.com/t.php"));
    m_tracker->trackConfigure(BVData::bvData("tracker"));
    EXPECT_TRUE(m_tracker->trackerDisable);
    EXPECT_FALSE(m_tracker->trackerUrl.has_value());
    m_tracker->trackInstall();
    // The file still holds the first address, so configuring another one did not overwrite it.
    EXPECT_EQ(m_tracker->trackerUrl, url());
    EXPECT_EQ(m_tracker->id(), "T-7");
    // An address and an id are both present again, but the tracker stays invalid because the
    // missing bv node switched it off.
    EXPECT_FALSE(m_tracker->isValid());
}

TEST_F(Tracker, PurchaseRecordsCarryTheBuyElementAndOnlyStoreBuysReachAnalytics)
{
    keepFiles(url(), "T-7");
    m_tracker->trackInstall();
    // Repeats the id on file, so the records of all three cases can be expected with T-7.
    answer(200, "<data><track id=\"T-7\"/></data>");
    struct Case {
        const char* action;
        bool analytics;
    } cases[] = {{"buy_cash", true}, {"buy_free", true}, {"buy_chips", false}};
    size_t n = 0;
    for (const auto& c : cases) {
        // Cleared for each case, so the count below belongs to this purchase alone.
        analytics()->m_events.clear();
        m_tracker->trackBuy("bank", c.action, "GPA.1", "nick", "chips_100", "RUB", "99.0", "100000", 0);
        ASSERT_TRUE(posted(++n, std::string("send 'bank.") + c.action + "' event ok")) << c.action;
        // The nickname is passed in but does not appear in the record; in the analytics parameters
        // it comes first.
        EXPECT_EQ(bodies().back(), std::string("<data><track id=\"T-7\" cm=\"bank.") + c.action + "\" error=\"0\" " +
                                       kTrack +
                                       "/><buy tr=\"GPA.1\" purchase=\"chips_100\" currency=\"RUB\" cash=\"99.0\" "
                                       "amount=\"100000\"/></data>");
        EXPECT_EQ(analytics()->m_events.size(), c.analytics ? 1u : 0u) << c.action;
        EXPECT_EQ(logCount(std::string("bank/") + c.action + " ok for chips_100"), 1) << c.action;
    }
    EXPECT_EQ(analytics()->m_events.size(), 0u);
    // A purchase that failed, here with error 3 and no transaction, is passed to analytics too,
    // with the error as the last parameter.
    m_tracker->trackBuy("bank", "buy_cash", "", "n", "p", "c", "1", "2", 3);
    ASSERT_EQ(analytics()->m_events.size(), 1u);
    EXPECT_EQ(analytics()->m_events[0],
              (BVRecordingAnalyticsSdk::Event{
                  "buy_cash", "name:n; purchase:p; currency:c; cash:1; amount:2; error:3", 1}));
}

TEST_F(Tracker, AnalyticsEventsNameTheActionAndVersion)
{
    struct Case {
        const char* info;
        int64_t error;
        const char* parameter;
    } cases[] = {{"", 0, "error=0"}, {"durak", 10006, "durak; error=10006"}};
    // No id is loaded in this test, so the events go to analytics alone and can be checked without
    // waiting. An empty info gives just "error=0"; otherwise the info stands in front, as in
    // "durak; error=10006".
    for (const auto& c : cases) {
        analytics()->m_events.clear();
        m_tracker->trackEvent("connection", "disconnect", c.info, c.error);
        ASSERT_EQ(analytics()->m_events.size(), 1u);
        EXPECT_EQ(analytics()->m_events[0], (BVRecordingAnalyticsSdk::Event{"disconnect_2_4_1", c.parameter, 1}));
    }
}

TEST_F(Tracker, OutsideTextInARecordIsEscaped)
{
    // The kept id is itself written like markup. Put into the record unescaped, it would close the
    // track element and open a second one named x.
    keepFiles(url(), "T-7\"/><x a=\"");
    m_tracker->trackInstall();
    m_tracker->trackEvent("game", "game_end", "a<b>&\"c'", 0);
    // Waits for the body only, as this test does not depend on how the answer is handled.
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return !bodies().empty(); }));
    auto tree = BVData::bvDataFromString(bodies()[0]);
    ASSERT_TRUE(tree);
    // One child means that nothing broke out of the track element; the next two checks show that
    // parsing gives back the exact original texts.
    EXPECT_EQ(tree->nodeCount(), 1);
    EXPECT_EQ(tree->attrStr("track.id"), "T-7\"/><x a=\"");
    EXPECT_EQ(tree->attrStr("track.cm"), "game.game_end.a<b>&\"c'");
}

TEST_F(Tracker, RemoveEmptiesTheIdFile)
{
    keepFiles(url(), "T-7");
    m_tracker->trackInstall();
    // For a removal an answer without a track id is a success, whereas for an event it is a
    // failure.
    answer(200, "<ok/>");
    m_tracker->trackRemove();
    ASSERT_TRUE(posted(1, "send remove ok"));
    EXPECT_EQ(bodies()[0], std::string("<data><track id=\"T-7\" cm=\"remove\" error=\"0\" ") + kTrack + "/></data>");
    // A removal leaves an empty id, both in memory and in the file, which stays in place. A failed
    // record instead leaves no value in memory and does not touch the file.
    EXPECT_EQ(m_tracker->id(), "");
    EXPECT_EQ(m_dir.read("data/device.tracker.id"), "");
    // An empty id holds back further records just like a missing one, so the count stays at the
    // one removal.
    m_tracker->trackEvent("app", "enter", "", 0);
    EXPECT_EQ(settledCount(), 1u);
}

TEST_F(Tracker, LogRecordCarriesTheLogAndReportsTheAnsweredAddress)
{
    auto events = std::make_shared<BV::Test::BVPeerRecorder>();
    events->create();
    // trackLog takes no callback, so the outcome is seen only through this event; listening has to
    // begin before the first log is sent.
    events->listen(BVTracker::eventLogSent);
    keepFiles(url(), "T-7");
    m_tracker->trackConfigure(config("1", url()));
    m_tracker->trackInstall();
    ASSERT_TRUE(m_tracker->isValid());

    // This answer meets both conditions for a stored log: an id other than the T-7 that was sent,
    // and a log id.
    answer(200, "<data><track id=\"T-9\" log_id=\"L-1\" url=\"https://logs.example/L-1\"/></data>");
    m_tracker->trackLog("log", "manual", std::string("last <entries> & more"));
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return !events->events.empty(); }));
    EXPECT_EQ(events->events[0].second, 0);
    std::string body = bodies()[0];
    // The text appears in the log attribute with XML escapes, while the log block is URL-encoded
    // inside its CDATA section. Category and action travel apart here, as ct and cm, instead of
    // being joined with dots.
    EXPECT_EQ(body.rfind("<data log=\"last &lt;entries&gt; &amp; more\"><track id=\"T-7\" ct=\"log\" cm=\"manual\" "
                         "error=\"0\" code=\"DEV-CODE-1\" device=\"%5BPhone%5D\" app=\"durak_and\" project=\"51\" "
                         "version=\"2.4.1\" interface=\"ru\" info=\"none;unknown\"/><log><![CDATA[LOG+DESCRIPTION",
                         0),
              0u)
        << body;
    // Decoded, the end of the block reads "LOG:", a blank line, "none" and a line break.
    EXPECT_TRUE(body.ends_with("LOG%3a%0a%0anone%0a]]></log></data>")) << body;

    // The same id back, or no log id, is a failure; an error element also drops the id.
    for (const char* failed : {"<data><track id=\"T-7\" log_id=\"L-2\"/></data>", "<data><track id=\"T-9\"/></data>",
                               "<error code=\"3\"/>"}) {
        // Taken before the upload, so the wait ends only on the event of this upload.
        size_t n = events->events.size();
        answer(200, failed);
        m_tracker->trackLog("log", "manual", std::nullopt);
        ASSERT_TRUE(pumpUntil(m_rt, [&] { return events->events.size() > n; })) << failed;
        EXPECT_EQ(events->events.back().second, 1) << failed;
    }
    EXPECT_FALSE(m_tracker->id().has_value());
    // Without a text the info attribute is just "none", compared with "none;unknown" in the first
    // record.
    EXPECT_NE(bodies()[1].find("info=\"none\"/><log>"), std::string::npos);
}

// ---- Inside a running application: the tracker and social sign-in read the client's own facts.

TEST(TrackerInApplication, RecordsCarryTheApplicationsFacts)
{
    BV::Test::ShellClient client{"durak"};
    // Does not own the application; it is filled in when the client calls the factory below and
    // may be used only as long as the client keeps the application alive.
    BV::Modules::BVApplication* app = nullptr;
    client.useApplication("durak", [&] {
        auto made = std::make_shared<BV::Test::TestApplication>();
        app = made.get();
        return made;
    });
    auto service = BVPeerNet::service();
    // The records have to reach a real peer socket, so a network service is installed in the
    // client's runtime. The test releases it from the runtime before shutting it down at the end.
    BV::Platform::BVNetService::install(client.runtime(), service);
    client.frames(2);
    ASSERT_TRUE(app && app->tracker() && app->social());

    BVPeer peer;
    std::mutex lock;
    std::vector<std::string> bodies;
    peer.handle("/tracker.php", [&](const BVPeer::Request& r) {
        // The handler and the test both use the list, so it is guarded by the lock here and in the
        // count below.
        std::lock_guard guard(lock);
        bodies.push_back(r.body);
        return BVPeer::Answer::of(200, "<data><track id=\"T-1\"/></data>");
    });
    // Both files have to exist before trackInstall. The kept id means no install record is sent,
    // so the one body expected is the event.
    client.dir().write("data/device.tracker.url", peer.httpUrl("/tracker.php"));
    client.dir().write("data/device.tracker.id", "T-1");

    client.with([&] {
        app->tracker()->trackInstall();
        app->tracker()->trackEvent("app", "enter", "", 0);
    });
    // The deadline uses real time because the peer answers over a real socket. The loop has to
    // keep running frames, as the client makes progress only through them.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto count = [&] {
        std::lock_guard guard(lock);
        return bodies.size();
    };
    while (count() == 0 && std::chrono::steady_clock::now() < end) {
        client.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(count(), 1u);
    auto tree = BVData::bvDataFromString(bodies[0]);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->attrStr("track.code"), app->code());
    EXPECT_EQ(tree->attrStr("track.project"), app->projectId());
    EXPECT_EQ(tree->attrStr("track.version"), app->version());
    // The device text is asked for inside the client's context, like the tracker calls above.
    EXPECT_EQ(tree->attrStr("track.device"), client.with([&] { return app->system(true, false); }));
    // Keeps the project comparison above from passing merely because both sides are empty.
    EXPECT_FALSE(app->projectId().empty());

    // Social sign-in was prepared at start with the edition's VK application.
    auto sdk = std::static_pointer_cast<BV::Platform::BVRecordingSocialSdk>(client.platform().social());
    EXPECT_EQ(sdk->m_appId, BV::Config::BVConfig::vkID(app->projectName(), app->platform()));
    EXPECT_NE(std::find(sdk->m_calls.begin(), sdk->m_calls.end(), "setOnLoggedIn"), sdk->m_calls.end());
    EXPECT_TRUE(client.logged("initSocial ok"));

    client.with([&] { BV::Platform::BVNetService::release(client.runtime()); });
    service->shutdown();
}

// ---- Driven by the session's locator answer, as in the product

namespace {

// Hands the session's locator steps to the tracker, as the application's host does.
class ForwardingHost : public BV::Modules::BVSessionHost {
public:
    void trackConfigure(const BVDataPtr& tracker) override { m_tracker.lock()->trackConfigure(tracker); }
    void supportConfigure(const BVDataPtr& support) override { m_tracker.lock()->supportConfigure(support); }
    void trackInstall() override { m_tracker.lock()->trackInstall(); }
    void trackLaunch() override { m_tracker.lock()->trackLaunch(); }
    // Does not keep the tracker alive. The forwarding calls use the locked pointer without a test,
    // so it has to be set before the session makes its first call, and the tracker has to outlive
    // those calls.
    std::weak_ptr<BVTracker> m_tracker;
};

} // namespace

TEST_F(Tracker, LocatorAnswerWithoutTrackerAddressFallsBackToTheCgiHostOverTls)
{
    auto tls = BVPeerNet::tlsPeer();
    std::vector<std::string> seen;
    std::mutex seenLock;
    tls->handle("/tracker.php", [&](const BVPeer::Request& r) {
        std::lock_guard guard(seenLock);
        seen.push_back(r.body);
        return BVPeer::Answer::of(200, "<data><track id=\"T-77\"/></data>");
    });
    auto host = std::make_shared<ForwardingHost>();
    host->m_tracker = m_tracker;
    // The fixture's session is replaced by one whose host forwards to the tracker. The old one is
    // destroyed first, and the new one has to be created before it gets a locator answer.
    m_source->m_session->destroy();
    m_source->m_session = std::make_shared<BVSession>(host);
    m_source->m_session->create();

    // There is no address yet, so this install ends as disabled. The rest of the test shows that
    // this is not final: a later install with an address still succeeds.
    m_tracker->trackInstall();
    EXPECT_EQ(logCount("tracker is disabled, url is invalid"), 1);

    std::string cgi = "127.0.0.1:" + std::to_string(tls->port());
    auto locator = BVData::bvDataFromString("<ok><config><urls auth=\"" + cgi + "\" cgi=\"" + cgi + "\" img=\"" + cgi +
                                            "\" ps=\"" + cgi + "\" single=\"" + cgi +
                                            "\"/><tracker><bv enable=\"1\"/></tracker></config></ok>");
    // From here the test makes no tracker calls of its own; the session's host passes the
    // configuration and the install on.
    ASSERT_TRUE(m_source->m_session->locatorConfig(locator));
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return logCount("tracker init ok") > 0; }));
    {
        std::lock_guard guard(seenLock);
        // Exactly one record is expected, the install. A launch asked for before the id has
        // arrived goes to analytics only.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find("cm=\"install\""), std::string::npos);
    }
    // The address that was worked out is kept like a configured one, so a later start can read it
    // from the file.
    EXPECT_EQ(m_dir.read("data/device.tracker.url"), "https://" + cgi + "/tracker.php");
    EXPECT_EQ(m_dir.read("data/device.tracker.id"), "T-77");
    EXPECT_TRUE(bodies().empty()) << "nothing went to the plain peer";
}
