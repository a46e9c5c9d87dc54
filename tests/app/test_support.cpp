// Support uploads against scripted support endpoints on loopback: the posted bodies, the
// answers reaching the caller, and the session key kept out of every log line.

#include "app/BVTracker.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "platform/net/BVNetService.h"
#include "common/http/BVHttp.h"
#include "common/http/BVHttpString.h"
#include "session/BVSession.h"
#include "tests/app/test_tracker_fixture.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace BV::Common;
using BV::Modules::BVSession;
using BV::Modules::BVTracker;
using BV::Test::BVPeer;
using BV::Test::BVPeerNet;
using BV::Test::pumpUntil;

namespace {

// Runs the tracker's support uploads against a peer on loopback and checks both ends of the
// exchange. A test calls configure, which builds a tree shaped like the locator's answer and hands
// it to the tracker, then starts an upload with a callback bound to the receiver and pumps the
// runtime until enough events have come in. The checks then read the requests held by the peer,
// the events held by the receiver and the archived log lines. The fixture's default answer stays
// in force until a test scripts another one.
const std::string kKey = "SK-9f3a7c2e51d0";

// These values come back literally in the expected bodies, so a change here must be repeated
// there. Width, height and dpi join to "[1152x2048.420]", local keeps its own brackets inside
// "[local=...]", and the description is what the mail's info section decodes to, with its line
// break.
BVTracker::Facts supportFacts()
{
    BVTracker::Facts f;
    f.projectName = "durak_and";
    f.version = "2.4.1";
    f.target = "durak";
    f.platform = "and";
    f.deviceText = "Pixel 7";
    f.os = "Android 14";
    f.width = "1152";
    f.height = "2048";
    f.dpi = 420;
    f.local = "[1.2.3.4].[RU].[0].[ru]";
    f.description = "project: [durak_and]\n";
    return f;
}

// Keeps the events in the order they arrive. m_texts grows only for events that carry an HTTP
// string, so an index into one list does not have to fit the other.
class Receiver : public BVObject {
public:
    Receiver() : BVObject("Receiver") {}
    void on(const BVEventPtr& e)
    {
        m_events.push_back(e);
        if (auto http = e->dataAs<Http::BVHttpString>())
            m_texts.push_back(http->responseString());
    }
    std::vector<BVEventPtr> m_events;
    std::vector<std::string> m_texts;
};

class Support : public BV::Test::TrackerFixture {
protected:
    // The default answer is a success with guid G-1, so a test that scripts nothing follows the
    // success path.
    Support() : TrackerFixture(supportFacts(), BVPeer::Answer::of(200, "<ok guid=\"G-1\"/>")) {}
    void SetUp() override
    {
        // The base set-up has to run first, as the lines below use the session and the tracker.
        TrackerFixture::SetUp();
        m_source->m_session->idSet(1234);
        m_tracker->sessionKeyProvider([] { return kKey; });
        m_receiver->create();
        // Paths are served without their query: "/log.php" also takes "/log.php?key=...". In the
        // path form the key is the last path segment, so that address needs an entry of its own.
        for (const char* path : {"/mail.php", "/problem.php", "/log.php", "/upload/log/SK-9f3a7c2e51d0"})
            serve(path);
    }

    // An empty argument means the peer's own log address, so an empty log address cannot be
    // configured this way. The addresses ending in "key=" are prefixes: the upload puts the
    // session key directly behind them.
    void configure(const std::string& logAddress = {})
    {
        auto support = BVData::bvData("support");
        auto path = support->nodeAdd("path");
        path->attrAddStr("send_email", m_peer.httpUrl("/mail.php"));
        path->attrAddStr("send_problem", m_peer.httpUrl("/problem.php?key="));
        path->attrAddStr("send_log", logAddress.empty() ? m_peer.httpUrl("/log.php?key=") : logAddress);
        path->attrAddStr("chat_ban", m_peer.httpUrl("/ban.php"));
        auto email = support->nodeAdd("email");
        email->attrAddStr("bug_report", "bugs@game.example");
        email->attrAddStr("from_default", "noreply@game.example");
        email->attrAddStr("bug_report_cc", "cc@game.example");
        m_tracker->supportConfigure(support);
    }
    BVCallbackPtr callback() { return BVCallback::bvCallback(m_receiver, BVAction::of(&Receiver::on)); }
    // n counts all events held by the receiver, not those since the last call. A test that sends
    // several uploads therefore has to raise n each time, or the wait ends at once on an old
    // event.
    bool answered(size_t n = 1)
    {
        return pumpUntil(m_rt, [&] { return m_receiver->m_events.size() >= n; });
    }
    bool logged(const std::string& text) { return logCount(text) > 0; }
    // The value of one CDATA element of a posted mail.
    static std::string field(const std::string& text, const std::string& name)
    {
        // Cuts out the raw text between the two markers. For "<subj><![CDATA[hi]]></subj>" the
        // opening marker is 15 characters long, from is 0 and to is 17, so 17 - 0 - 15 = 2
        // characters are returned.
        std::string open = "<" + name + "><![CDATA[", close = "]]></" + name + ">";
        auto from = text.find(open);
        auto to = text.find(close, from);
        // If the opening marker is absent, the second search starts past the end and finds nothing
        // either. The marker text returned here keeps an absent element apart from an empty one,
        // which gives "".
        if (from == std::string::npos || to == std::string::npos)
            return "<missing>";
        return text.substr(from + open.size(), to - from - open.size());
    }

    std::shared_ptr<Receiver> m_receiver = std::make_shared<Receiver>();
};

} // namespace

TEST_F(Support, ConfigureTakesTheAddressesOfTheLocatorAnswer)
{
    configure();
    EXPECT_EQ(m_tracker->supportMailUrl, m_peer.httpUrl("/mail.php"));
    EXPECT_EQ(m_tracker->supportProblemUrl, m_peer.httpUrl("/problem.php?key="));
    // The tree has no attribute for complaints; they share the address for problems.
    EXPECT_EQ(m_tracker->supportComplaintUrl, m_tracker->supportProblemUrl);
    EXPECT_EQ(m_tracker->supportLogUrl, m_peer.httpUrl("/log.php?key="));
    EXPECT_EQ(m_tracker->chatBanUrl, m_peer.httpUrl("/ban.php"));
    EXPECT_EQ(m_tracker->supportMailBugReport, "bugs@game.example");
    EXPECT_EQ(m_tracker->supportMailFromDefault, "noreply@game.example");
    EXPECT_EQ(m_tracker->supportMailBugReportCC, "cc@game.example");
    // A null tree clears what was configured before. The log address then has no value at all,
    // while the mail address turns into an empty string.
    m_tracker->supportConfigure(nullptr);
    EXPECT_FALSE(m_tracker->supportLogUrl.has_value());
    EXPECT_EQ(m_tracker->supportMailBugReport, "");
}

TEST_F(Support, LogUploadPostsTheDescriptionBlockAndHandsBackTheGuid)
{
    // Has to be logged before the upload starts, because the body is expected to contain it.
    BVCommon::log("Earlier", "a line of the log archive");
    configure();
    m_tracker->sendLogToSupport("all", callback());
    ASSERT_TRUE(answered());

    auto e = m_receiver->m_events[0];
    EXPECT_EQ(e->m_name, BVTracker::eventLogSent);
    EXPECT_EQ(e->m_error, 0);
    EXPECT_EQ(BVTracker::guidOf(e), "G-1");
    EXPECT_EQ(e->m_sender.lock(), m_tracker);

    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/log.php?key=" + kKey);
    const std::string& body = sent[0].body;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(body.rfind("LOG DESCRIPTION:\n\n[UTC:", 0), 0u) << body;
    // The blocks are matched as one piece, which fixes their order, brackets and blank lines. The
    // match begins at the bracket closing the UTC entry, so the UTC time itself is not compared.
    // The user id is the one given to the session in SetUp.
    EXPECT_NE(body.find("].[LOCAL:" + BVCommon::nowDateTime() + "]\n[durak].[durak_and].[2.4.1]\n[and].[Pixel 7]\n"
                        "[1152x2048.420]\n[Android 14]\n\nNAVIGATOR STACK:\n[path=unknown]\n\nUSER DETAILS:\n"
                        "[userID=1234]\n[local=[1.2.3.4].[RU].[0].[ru]]\n\nLOG:\n\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("a line of the log archive"), std::string::npos);
    EXPECT_EQ(body.back(), '\n');
    EXPECT_TRUE(logged("send log to support ok.\nthe answer is '<ok guid=\"G-1\"/>'"));
}

TEST_F(Support, TheSessionKeyTravelsOnlyInTheUploadAddress)
{
    const std::string addresses[] = {m_peer.httpUrl("/log.php?key="), m_peer.httpUrl("/upload/log/")};
    for (const auto& address : addresses) {
        configure(address);
        for (auto [status, body] : {std::pair{200, "<ok guid=\"G-2\"/>"}, {500, "failed"}, {200, "<nok/>"}}) {
            // Taken before the upload, so that the wait below is for this upload's event and not
            // for an earlier one.
            size_t n = m_receiver->m_events.size();
            answer(status, body);
            m_tracker->sendLogToSupport("all", callback());
            ASSERT_TRUE(answered(n + 1)) << address;
        }
        // The last scripted answer, "<nok/>", is still in force here. Only the arrival of the two
        // events is checked, not their outcome.
        m_tracker->sendProblemToSupport("me@mail.example", "G-2", "hi", callback());
        m_tracker->sendComplaintToSupport("me@mail.example", "G-2", "hi", 77, callback());
        // The size is read after both sends, so this wait relies on neither answer being delivered
        // before the pump runs.
        ASSERT_TRUE(answered(m_receiver->m_events.size() + 2)) << address;
    }
    // Each address makes three log uploads, one problem and one complaint, so two addresses give
    // ten requests. Index 0 is the first upload to the query address and index 5 the first to the
    // path address.
    ASSERT_GE(requests().size(), 10u);
    EXPECT_NE(requests()[0].target.find(kKey), std::string::npos);
    EXPECT_NE(requests()[5].target.find(kKey), std::string::npos) << "the key follows a path address too";
    for (const auto& r : requests())
        EXPECT_EQ(r.body.find(kKey), std::string::npos) << r.target;
    for (const auto& entry : archive()) {
        EXPECT_EQ(entry.find(kKey), std::string::npos) << entry;
        // The archive must not hold the encoded form either, which could differ from the plain one
        // if the key had characters that need encoding.
        EXPECT_EQ(entry.find(BVCommon::urlEncodeStd(kKey)), std::string::npos) << entry;
    }
}

TEST_F(Support, UploadedLogLeavesOutAKeyLoggedBeforeItWasKnownAsASecret)
{
    // This line enters the log before any upload has been made.
    BVCommon::log("Early", "logon answer key " + kKey);
    configure();
    m_tracker->sendLogToSupport("all", callback());
    ASSERT_TRUE(answered());
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].body.find(kKey), std::string::npos);
    // The rest of the line has to survive. Without this check, a body that lost the whole line
    // would pass as well.
    EXPECT_NE(requests()[0].body.find("logon answer key"), std::string::npos);
}

TEST_F(Support, UploadOutcomesReachTheCaller)
{
    // Success needs both status 200 and an "ok" root element: the 500 case carries a well-formed
    // ok with a guid and still ends with error 1 and no guid. A missing guid alone is no error.
    // The line field holds only the beginning of the expected log text.
    struct Case {
        const char* what;
        int32_t status;
        std::string body;
        bool drop;
        int64_t error;
        std::string guid;
        std::string line;
    } cases[] = {
        {"ok with guid", 200, "<ok guid=\"G-3\"/>", false, 0, "G-3", "send problem to support ok."},
        {"ok without guid", 200, "<ok/>", false, 0, "", "send problem to support ok."},
        {"other element", 200, "<error code=\"1\"/>", false, 1, "",
         "send problem to support error.\nthe answer is '<error"},
        {"not xml", 200, "busy", false, 1, "", "send problem to support error.\nthe answer is 'busy'"},
        {"server error", 500, "<ok guid=\"G-4\"/>", false, 1, "", "send problem to support error."},
        {"no response", 0, "", true, 1, "", "send problem to support error '"},
    };
    configure();
    size_t n = 0;
    for (const auto& c : cases) {
        answer(c.status, c.body, c.drop);
        m_tracker->sendProblemToSupport("me@mail.example", "G-1", "text", callback());
        // Events are not cleared between cases, so the expected count grows by one each time.
        ASSERT_TRUE(answered(++n)) << c.what;
        auto e = m_receiver->m_events.back();
        EXPECT_EQ(e->m_name, BVTracker::eventProblemSent) << c.what;
        EXPECT_EQ(e->m_error, c.error) << c.what;
        EXPECT_EQ(BVTracker::guidOf(e), c.guid) << c.what;
        EXPECT_TRUE(logged(c.line)) << c.what;
    }
}

TEST_F(Support, ServerRequestedUploadOnlyReachesTheLog)
{
    configure();
    m_tracker->sendLogToSupport("all", nullptr);
    // With no callback there is no event to wait for; the log line is the only sign that the
    // upload has finished.
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return logged("send log to support ok."); }));
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(Support, AnUploadWithoutAUsableAddressFailsAtOnce)
{
    struct Case {
        const char* what;
        bool configured;
        std::string logAddress;
    } cases[] = {
        {"before the locator answer", false, ""},
        {"plain http off loopback", true, "http://support.example.com/log.php?key="},
    };
    // The order of the cases matters: configure leaves its addresses in the tracker, so the
    // unconfigured case has to come first.
    for (const auto& c : cases) {
        m_receiver->m_events.clear();
        if (c.configured) {
            configure(c.logAddress);
            m_tracker->sendLogToSupport("all", callback());
        } else {
            m_tracker->sendLogToSupport("all", callback());
            m_tracker->sendComplaintToSupport("e@mail.example", "G", "m", 5, callback());
            m_tracker->sendProblemToSupport("e@mail.example", "G", "m", callback());
            m_tracker->sendMailToSupport("nick", "", "", "Bank not initialized", "error", "", callback());
        }
        size_t expected = c.configured ? 1u : 4u;
        // Nothing is pumped before this check, so the failure events must already have been
        // delivered inside the send calls.
        ASSERT_EQ(m_receiver->m_events.size(), expected) << c.what;
        for (const auto& e : m_receiver->m_events)
            EXPECT_EQ(e->m_error, 1) << c.what << " " << e->m_name;
        // The events follow the order of the calls: log, complaint, problem, mail. Mail has no
        // event name of its own and reports under the general HTTP answer event.
        if (!c.configured) {
            EXPECT_EQ(m_receiver->m_events[1]->m_name, BVTracker::eventComplaintSent);
            EXPECT_EQ(m_receiver->m_events[3]->m_name, Http::BVHttp::eventAnswReceive);
        }
    }
    EXPECT_TRUE(requests().empty());
    for (const auto& entry : archive())
        EXPECT_EQ(entry.find(kKey), std::string::npos) << entry;
}

TEST_F(Support, ComplaintAndProblemGoToTheProblemAddressWithEncodedMessages)
{
    configure();
    const std::string message = "он <b>нечестно</b> & \"грубо\"";
    // The message is percent-encoded before it goes into the attribute, so its angle brackets,
    // ampersand and quotes need no XML escaping. The address is escaped as XML instead: a"b
    // becomes a&quot;b.
    m_tracker->sendComplaintToSupport("a\"b@mail.example", "G-1", message, 77, callback());
    // Waiting between the two uploads fixes the order of both the events and the requests compared
    // below.
    ASSERT_TRUE(answered(1));
    m_tracker->sendProblemToSupport("a@mail.example", "G-1", message, callback());
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(m_receiver->m_events[0]->m_name, BVTracker::eventComplaintSent);
    EXPECT_EQ(m_receiver->m_events[1]->m_name, BVTracker::eventProblemSent);

    auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    std::string encoded = BVCommon::urlEncodeStd(message);
    EXPECT_EQ(sent[0].target, "/problem.php?key=" + kKey);
    EXPECT_EQ(sent[1].target, "/problem.php?key=" + kKey);
    EXPECT_EQ(sent[0].body, "<data><complaint uid=\"77\" email=\"a&quot;b@mail.example\" log=\"G-1\" message=\"" +
                                encoded + "\"/></data>");
    EXPECT_EQ(sent[1].body, "<data><problem email=\"a@mail.example\" log=\"G-1\" message=\"" + encoded + "\"/></data>");
    EXPECT_EQ(BVCommon::urlDecodeStd(encoded), message);
    EXPECT_TRUE(logged("send complaint to user 77 to support, sending problem with log..."));
}

TEST_F(Support, MailPicksSenderAndCopiesByLength)
{
    struct Case {
        std::string sender;
        std::string copy;
        std::string from;
        std::string cc;
    } cases[] = {
        {"a@b.c", "x@y.z", "noreply@game.example", "bugs@game.example"},
        {"ab@c.d", "xy@z.w", "ab@c.d", "bugs@game.example,xy@z.w"},
        {"", "", "noreply@game.example", "bugs@game.example"},
    };
    configure();
    size_t n = 0;
    for (const auto& c : cases) {
        m_tracker->sendMailToSupport("nick", c.sender, c.copy, "subj", "descr", "", callback());
        ASSERT_TRUE(answered(++n)) << c.sender;
        std::string text = requests().back().body;
        EXPECT_EQ(field(text, "email_to"), "bugs@game.example");
        EXPECT_EQ(field(text, "email_from"), c.from) << c.sender;
        EXPECT_EQ(field(text, "reply_to"), c.from) << c.sender;
        EXPECT_EQ(field(text, "email_cc"), c.cc) << c.copy;
    }
}

TEST_F(Support, MailCarriesEncodedTextsAndPassesTheAnswerOn)
{
    configure();
    answer(500, "mail server down");
    m_tracker->sendMailToSupport("Вася Пупкин", "", "", "Bank not initialized", "", "https://logs.example/G-1",
                                 callback());
    ASSERT_TRUE(answered());
    auto e = m_receiver->m_events[0];
    EXPECT_EQ(e->m_name, Http::BVHttp::eventAnswReceive);
    // A 500 answer counts as an error, yet its text still reaches the caller.
    EXPECT_EQ(e->m_error, 1);
    EXPECT_EQ(m_receiver->m_texts[0], "mail server down");

    auto sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/mail.php");
    const std::string& text = sent[0].body;
    EXPECT_EQ(text.rfind("<message><email_to><![CDATA[", 0), 0u);
    EXPECT_TRUE(text.ends_with("]]></body></message>"));
    EXPECT_EQ(field(text, "name"), BVCommon::urlEncodeStd("Вася Пупкин"));
    EXPECT_EQ(field(text, "subj"), "Bank+not+initialized");
    // An empty description is replaced by "no description", and the link is put in front of it,
    // separated by a blank line.
    EXPECT_EQ(BVCommon::urlDecodeStd(field(text, "descr")), "https://logs.example/G-1\n\nno description");
    EXPECT_EQ(BVCommon::urlDecodeStd(field(text, "info")), "project: [durak_and]\n");
    // The mail's body section includes the line logged for this very mail, so that line has to be
    // written before the section is built.
    EXPECT_NE(BVCommon::urlDecodeStd(field(text, "body")).find("send email to support..."), std::string::npos);
}

TEST_F(Support, MailAddressesCannotBreakOutOfTheirSections)
{
    configure();
    // The "]]>" in the address would end its CDATA section early, and what follows would then be
    // read as a real element.
    m_tracker->sendMailToSupport("n", "x]]><evil/>@mail.example", "", "s", "d", "", callback());
    ASSERT_TRUE(answered());
    auto tree = BVData::bvDataFromString(requests()[0].body);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->isName("message"));
    // Nine is the number of sections in a mail: email_to, email_from, reply_to, email_cc, name,
    // subj, descr, info and body. An element that broke out would raise this count or show up
    // below email_from.
    EXPECT_EQ(tree->nodeCount(), 9);
    EXPECT_FALSE(tree->isNode("evil"));
    EXPECT_FALSE(tree->isNode("email_from.evil"));
}
