/*
 * Tests the client log: the layout of entries, the capped archive, the console output, the history
 * handed out on request and the masking of secrets. Each fixture test opens a scope on its own
 * runtime, so the static log functions write to that runtime's state, which the test then inspects
 * directly. Secrets are masked before an entry is cut to its maximum length, and both archive and
 * console receive the finished text. The filter that masks values by their names is also tested
 * alone, as a plain text function.
 */
#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVLogFilter.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

// Each test logs into a client of its own.
struct LogTest : ::testing::Test {
    BVRuntime runtime{std::make_shared<BVManualClock>()};
    BVRuntime::Scope scope{runtime};
    std::vector<std::string> console;

    BVLogState& st() { return runtime.log(); }
    std::vector<std::string> archive()
    {
        // The entries are copied under the lock, so a test can go on logging while it compares an
        // earlier copy.
        std::lock_guard lock(st().lock);
        return {st().archive.begin(), st().archive.end()};
    }
    void captureConsole()
    {
        // Both settings are needed: a sink without the switch receives nothing, as a test below
        // shows.
        st().console = true;
        st().consoleSink = [this](const std::string& s) { console.push_back(s); };
    }
    static std::string join(const std::vector<std::string>& v, size_t from, size_t to)
    {
        // The range is half open, so the entry at the upper index is left out.
        std::string out;
        for (size_t i = from; i < to; ++i)
            out += v[i];
        return out;
    }
};

// Matches the time stamp up to and including the "]: " in front of the name. Tests use the length
// of the match to cut the stamp off and compare the rest exactly.
const std::regex kHead(R"(^\[(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), \d\d )"
                       R"((January|February|March|April|May|June|July|August|September|October|November|December) )"
                       R"(\d{4} \d\d:\d\d:\d\d\]: )");

class Probe : public BVObject {
public:
    Probe() : BVObject("Probe") {}
};

} // namespace

TEST_F(LogTest, EntryWithoutDataHasTimeLineNullAndEmptyLine)
{
    BVCommon::log(std::string("X"), std::nullopt);
    const auto a = archive();
    ASSERT_EQ(a.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(a[0], m, kHead)) << a[0];
    // An entry is the name line, the data and an empty line. Absent data is written as the word
    // null by log(), whereas logAdd() leaves it empty.
    EXPECT_EQ(a[0].substr(m.length()), "X\nnull\n\n");
}

TEST_F(LogTest, EmptyAndAbsentNamesGiveTheSameHead)
{
    BVCommon::log(std::string(""), std::string("body"));
    BVCommon::log(std::nullopt, std::string("body"));
    BVCommon::log(std::string("body"));
    BVCommon::logAdd(std::nullopt, std::nullopt, std::nullopt); // absent data is an empty body here
    const auto a = archive();
    ASSERT_EQ(a.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(a[i], m, kHead)) << a[i];
        EXPECT_EQ(a[i].substr(m.length()), "\nbody\n\n");
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(a[3], m, kHead));
    EXPECT_EQ(a[3].substr(m.length()), "\n\n\n");
}

TEST_F(LogTest, ArchiveKeepsTheLast800Entries)
{
    for (int i = 1; i <= 801; ++i)
        BVCommon::log("n", "entry " + std::to_string(i));
    const auto a = archive();
    ASSERT_EQ(a.size(), 800u);
    // With 801 entries written, only the first has been dropped. The line breaks in the search
    // text keep "entry 2" from matching "entry 20" or "entry 200".
    EXPECT_NE(a.front().find("\nentry 2\n"), std::string::npos);
    EXPECT_NE(a.back().find("\nentry 801\n"), std::string::npos);
}

TEST_F(LogTest, CapBelowOneMeansNoLimit)
{
    st().max = 0;
    for (int i = 0; i < 900; ++i)
        BVCommon::log("n", "e");
    EXPECT_EQ(archive().size(), 900u);
}

TEST_F(LogTest, HistoryHoldsTheArchiveAndTheRequestButNotTheReadyEntry)
{
    for (int i = 0; i < 10; ++i)
        BVCommon::log("n", "entry " + std::to_string(i));
    const std::string h = BVCommon::logHistory(350, 500000);
    const auto a = archive();
    // Ten entries, the request and the ready message make twelve. The ready message is logged
    // after the history has been put together, so it counts 11 lines and is not part of the
    // returned text.
    ASSERT_EQ(a.size(), 12u);
    EXPECT_NE(a[10].find("]: \nlogHistory requested: last 350 lines, or last 500000 bytes\n\n"), std::string::npos);
    EXPECT_NE(a[11].find("]: \nlogHistory ready: last 11 lines, "), std::string::npos);
    EXPECT_EQ(h, join(a, 0, 11));
}

TEST_F(LogTest, HistoryOfTwoIsTheNewestEntryAndTheRequest)
{
    for (int i = 0; i < 10; ++i)
        BVCommon::log("n", "entry " + std::to_string(i));
    // A size of 0 means no size limit. The request entry is archived first and takes one of the
    // two places, which leaves one for the newest earlier entry.
    const std::string h = BVCommon::logHistory(2, 0);
    const auto a = archive();
    EXPECT_EQ(h, a[9] + a[10]);
    EXPECT_NE(h.find("entry 9"), std::string::npos);
}

TEST_F(LogTest, SizeLimitStopsAfterTheFirstEntryThatPassesTheTest)
{
    for (int i = 0; i < 5; ++i)
        BVCommon::log("n", "entry " + std::to_string(i));
    // With no line limit the history starts at the oldest entry. The size is tested only after an
    // entry has been added, so the first one is returned whole although it is far longer than one
    // byte.
    EXPECT_EQ(BVCommon::logHistory(0, 1), archive()[0]);
}

TEST_F(LogTest, HistorySizeCountsUtf16Characters)
{
    const std::string cyrillic = "Привет, мир"; // 11 characters, 20 bytes
    BVCommon::log("n", cyrillic);
    const auto before = archive();
    const size_t chars = BVText::utf16Length(before[0]);
    ASSERT_LT(chars, before[0].size());
    // Room for the first entry only when counted in characters (2 bytes each).
    const int32_t limit = static_cast<int32_t>(2 * chars);
    const std::string h = BVCommon::logHistory(0, limit);
    const auto a = archive();
    EXPECT_EQ(h, a[0] + a[1]);
    EXPECT_NE(a.back().find("bytes prepared"), std::string::npos);
    // The ready message gives the plain number of UTF-16 characters, without the factor of two
    // used for the limit, although its text calls them bytes.
    const std::string ready = "logHistory ready: last 2 lines, " +
                              std::to_string(BVText::utf16Length(a[0]) + BVText::utf16Length(a[1])) +
                              " bytes prepared";
    EXPECT_NE(a.back().find(ready), std::string::npos) << a.back();
}

TEST_F(LogTest, SwitchedOffLogStoresNothingAndHandsOutNoHistory)
{
    st().enabled = false;
    BVCommon::log("n", "e");
    BVCommon::logAdd("n", "e", std::nullopt);
    EXPECT_EQ(BVCommon::logHistory(), "");
    EXPECT_TRUE(archive().empty());
    st().enabled = true;
    // While the log is on, asking for the history archives the request first, so the result has at
    // least that entry.
    EXPECT_NE(BVCommon::logHistory(), "empty log"); // the request entry itself is archived
}

TEST_F(LogTest, ColouredEntryReachesTheConsoleAsItsFirstTwoLines)
{
    captureConsole();
    BVCommon::log(std::string("X"), std::string("line1\nline2"), std::string("red"));
    BVCommon::log(std::string("Y"), std::string("plain\nmore"));
    ASSERT_EQ(console.size(), 2u);
    const auto a = archive();
    const std::string firstLine = a[0].substr(0, a[0].find('\n'));
    // The colour tags are closed and opened again for each line. Only the name line and the first
    // line of the data are shown, so "line2" is missing here but present in the archive.
    EXPECT_EQ(console[0], "<color=red>" + firstLine + "</color>\n<color=red>line1</color>");
    // Without a colour the console gets the whole entry, just as it is archived.
    EXPECT_EQ(console[1], a[1]);
    EXPECT_NE(a[0].find("line2"), std::string::npos); // the archive keeps the whole entry
}

TEST_F(LogTest, ConsoleIsSilentWhileItsSwitchIsOff)
{
    st().consoleSink = [this](const std::string& s) { console.push_back(s); };
    BVCommon::log("n", "e");
    EXPECT_TRUE(console.empty());
}

TEST_F(LogTest, QueuedEntriesReachTheConsoleOnFlush)
{
    captureConsole();
    // While a queue exists, entries are archived at once but wait for logFlush() before they reach
    // the console.
    st().queue = std::make_unique<std::deque<std::string>>();
    BVCommon::log("n", "one");
    BVCommon::log("n", "two");
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(archive().size(), 2u);
    BVCommon::logFlush();
    const auto a = archive();
    ASSERT_EQ(console.size(), 2u);
    // Flushing adds one more line break to each entry than the archive holds.
    EXPECT_EQ(console[0], a[0] + "\n");
    EXPECT_EQ(console[1], a[1] + "\n");
    // The first flush emptied the queue, so a second one must not print the same entries again.
    BVCommon::logFlush();
    EXPECT_EQ(console.size(), 2u);
}

TEST_F(LogTest, ClientsKeepArchivesApart)
{
    BVRuntime other{std::make_shared<BVManualClock>()};
    BVCommon::log("mine", "a");
    {
        // The inner scope redirects the static log calls to the other client. When it closes, they
        // go to the fixture's runtime again.
        BVRuntime::Scope s(other);
        BVCommon::log("theirs", "b");
        EXPECT_EQ(other.log().archive.size(), 1u);
    }
    const auto a = archive();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NE(a[0].find("mine"), std::string::npos);
}

TEST_F(LogTest, WritersOnSeveralThreadsAllReachTheArchive)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            // Each thread opens its own scope on the shared runtime, so that its log calls reach
            // this archive.
            BVRuntime::Scope s(runtime);
            for (int i = 0; i < 100; ++i)
                BVCommon::log("t" + std::to_string(t), "e" + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    // Four threads with 100 entries each stay below the cap of 800, so a smaller count means that
    // a write was lost.
    EXPECT_EQ(archive().size(), 400u);
}

TEST_F(LogTest, ObjectHelpersNameTheEntryAfterTheObject)
{
    captureConsole();
    auto probe = std::make_shared<Probe>();
    probe->logWrn("careful");
    const auto a = archive();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NE(a[0].find("]: " + probe->uniqueName() + "\ncareful\n\n"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the colour tag.
    EXPECT_EQ(console[0].rfind("<color=yellow>", 0), 0u);
}

// ---- Secrets

TEST(LogFilter, SecretNamesAreMaskedInPairsQueriesAndAttributes)
{
    struct Case {
        const char* in;
        const char* want;
    };
    // Only the value is replaced, so names, quotes and separators stay. A code is masked when it
    // is text such as AB12CD but kept when it is a number such as 10006 or -3, which keeps error
    // codes readable. An Authorization line loses everything up to the line break, an empty value
    // stays empty, and an unclosed quote is masked to the end of the text.
    for (auto [in, want] : std::initializer_list<Case>{
             {"password=hunter2", "password=***"},
             {"GET /a?x=1&key=ABC123&sid=S1#top", "GET /a?x=1&key=***&sid=***#top"},
             {"<user login=\"bob\" password=\"p%40ss\"/>", "<user login=\"bob\" password=\"***\"/>"},
             {"<pack len=\"1\" seq=\"2\" hsh=\"abcd\" sgn='0123'>", "<pack len=\"1\" seq=\"2\" hsh=\"***\" sgn='***'>"},
             {"token: eyJabc.def rest", "token: *** rest"},
             {"\"access_token\": \"T-1\", \"n\": 2", "\"access_token\": \"***\", \"n\": 2"},
             {"Ext_Key=K9, External-Key = K8", "Ext_Key=***, External-Key = ***"},
             {"client_secret=S;newPassword=N", "client_secret=***;newPassword=***"},
             {"quick=Q1 device_code=D2 pwd=3 psw=4", "quick=*** device_code=*** pwd=*** psw=***"},
             {"Authorization: Basic dXNlcjpwYXNz\nnext", "Authorization: ***\nnext"},
             {"<session code=\"AB12CD\" key=\"k\"/>", "<session code=\"***\" key=\"***\"/>"},
             {"<error code=\"10006\"/> code=-3", "<error code=\"10006\"/> code=-3"},
             {"monkey=banana keyboard=1 sidebar=2", "monkey=banana keyboard=1 sidebar=2"},
             {"https://host/path", "https://host/path"},
             {"password=", "password="},
             {"key=\"unterminated", "key=\"***"},
             // An e-mail login, plain or URL-encoded; other logins stay readable.
             {"<user id=\"7\" login=\"bob.k%40mail.ru\" nick=\"Bob\"/>", "<user id=\"7\" login=\"***\" nick=\"Bob\"/>"},
             {"login=bob.k@mail.ru&x=1", "login=***&x=1"},
             {"<user login=\"player\"/> login: bob", "<user login=\"player\"/> login: bob"},
             // Case, "_" and "-" do not count; names that only begin or end like one are no secret.
             {"SID=1 Session-Id=2 LOGIN=bob.k%40mail.ru x_api_key=3", "SID=*** Session-Id=*** LOGIN=*** x_api_key=3"},
             {"keys=1 hshx=2 xsgn=3 mytoken=4 s=5", "keys=1 hshx=2 xsgn=3 mytoken=*** s=5"},
         })
        EXPECT_EQ(BVLogFilter::redactNames(in), want) << in;
}

TEST_F(LogTest, RegisteredSecretsNeverReachArchiveOrConsole)
{
    captureConsole();
    // The space and the exclamation mark matter: they make the password a candidate for URL
    // encoding, so the encoded forms can differ from the registered text.
    const std::string password = "s3cr3t pass!";
    const std::string key = "KEY0123456789";
    const std::string sid = "SID987";
    const std::string token = "tok-ABC-xyz";
    for (const auto& s : {password, key, sid, token})
        BVCommon::logSecret(s);
    BVCommon::logSecret(std::string("ab")); // too short to mask: ignored

    auto probe = std::make_shared<Probe>();
    BVCommon::log("session", "logon brisvane query 'bob' with " + password);
    BVCommon::log("session", "user password=" + BVCommon::urlEncode(password) + " nick=bob");
    BVCommon::logAdd(std::string("ws"), "<pack hsh=\"x\"><session key=\"" + key + "\" sid=\"" + sid + "\"/></pack>",
                     std::string("red"));
    // Here the secret is in the name of the entry, which has to be masked just like the data.
    BVCommon::log(key + " as a name", std::string("data"));
    // No telling name such as password= stands before these values. They can be masked only
    // because they were registered, and that must cover the encoded spelling as well as the plain
    // one.
    probe->logMsg("opened " + BVCommon::urlEncodeStd(password) + " / " + token);
    probe->logErr("social token " + token + " refused");
    probe->logWrn("tab\tab"); // short values stay readable

    const std::string history = BVCommon::logHistory();
    std::string consoleText;
    for (const auto& c : console)
        consoleText += c;
    for (const std::string& secret : {password, BVCommon::urlEncode(password), BVCommon::urlEncodeStd(password), key,
                                      sid, token}) {
        EXPECT_EQ(history.find(secret), std::string::npos) << secret;
        EXPECT_EQ(consoleText.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(history.find("logon brisvane query 'bob' with ***"), std::string::npos);
    EXPECT_NE(history.find("tab\tab"), std::string::npos);
}

TEST_F(LogTest, LongerSecretIsMaskedWholeAndForgottenSecretsShowAgain)
{
    BVCommon::logSecret(std::string("abcd"));
    // The shorter secret is the beginning of this one. If it were replaced first, "abcdefgh" would
    // become "***efgh" and show half of the longer secret.
    BVCommon::logSecret(std::string("abcdefgh"));
    BVCommon::log("n", "x abcdefgh y abcd z");
    // Forgetting a secret affects later entries only. The first entry was masked when it was
    // written and stays so.
    BVCommon::logSecretForget(std::string("abcd"));
    BVCommon::log("n", "abcd");
    const auto a = archive();
    EXPECT_NE(a[0].find("x *** y *** z"), std::string::npos) << a[0];
    EXPECT_NE(a[1].find("\nabcd\n"), std::string::npos);
}

TEST_F(LogTest, SecretRegistryStaysBounded)
{
    for (int i = 0; i < 1000; ++i)
        BVCommon::logSecret("secret-value-" + std::to_string(i));
    // The secrets have a lock of their own, separate from the one that guards the archive.
    std::lock_guard lock(st().secretsLock);
    EXPECT_LE(st().secrets.size(), 256u);
    // The two containers describe the same secrets, so whatever drops an old one must remove it
    // from both.
    EXPECT_EQ(st().secrets.size(), st().secretSerials.size());
    // The newest stays registered.
    EXPECT_NE(std::find(st().secrets.begin(), st().secrets.end(), "secret-value-999"), st().secrets.end());
}

TEST_F(LogTest, UrlDecodeComplaintDoesNotRepeatItsInput)
{
    // The percent sign is the last of 8 characters, at index 7, so the first missing hex digit
    // would be at index 8. The complaint names only that position, because the input may itself be
    // a secret.
    EXPECT_EQ(BVCommon::urlDecode("hunter2%"), "hunter2");
    const auto a = archive();
    ASSERT_EQ(a.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(a[0], m, kHead));
    EXPECT_EQ(a[0].substr(m.length()), "urlDecode\nout of range for '8'\n\n");
}

namespace {

// The data part of an entry named "n".
std::string bodyOf(const std::string& entry)
{
    std::smatch m;
    if (!std::regex_search(entry, m, kHead) || entry.compare(m.length(), 2, "n\n") != 0 || entry.size() < 4)
        return "<bad entry>";
    // Two characters are the "n" with its line break and two are the closing line breaks, which
    // makes 4. For the body "e" five characters follow the time stamp, and 5 - 4 leaves 1.
    return entry.substr(m.length() + 2, entry.size() - m.length() - 4);
}

} // namespace

TEST_F(LogTest, LongEntryIsCutWithAMarker)
{
    captureConsole();
    const size_t room = BVCommon::kLogEntryMaxBytes - 1; // after the name "n"
    const std::string huge = "<cmd>" + std::string(1024 * 1024, 'x') + "</cmd>";
    BVCommon::log("n", huge);
    BVCommon::log("n", std::string(room, 'y'));
    BVCommon::log("n", std::string(room + 1, 'z'));
    const auto a = archive();
    ASSERT_EQ(a.size(), 3u);

    const std::string cut = bodyOf(a[0]);
    // The marker tells how many bytes of data were dropped. Its own length is not counted against
    // the bound.
    const std::string marker = " [... entry cut, " + std::to_string(huge.size() - room) + " more bytes]";
    EXPECT_EQ(cut, huge.substr(0, room) + marker);
    // The margin of 100 bytes leaves space for the time stamp, the name, the line breaks and the
    // marker, which all come on top of the cut data.
    EXPECT_LT(a[0].size(), BVCommon::kLogEntryMaxBytes + 100);
    ASSERT_FALSE(console.empty());
    EXPECT_LT(console[0].size(), BVCommon::kLogEntryMaxBytes + 100) << "the console sees the cut entry";

    EXPECT_EQ(bodyOf(a[1]), std::string(room, 'y')) << "an entry at the bound stays whole";
    EXPECT_EQ(bodyOf(a[2]), std::string(room, 'z') + " [... entry cut, 1 more bytes]");

    // A name alone over the bound is cut too, and leaves no room for the data.
    BVCommon::log(std::string(2 * BVCommon::kLogEntryMaxBytes, 'N'), std::string("data"));
    const std::string last = archive().back();
    EXPECT_NE(last.find(std::string(BVCommon::kLogEntryMaxBytes, 'N') + " [... entry cut, 8192 more bytes]\n"),
              std::string::npos);
    EXPECT_EQ(last.find("data"), std::string::npos);
}

TEST_F(LogTest, CutNeverSplitsACharacter)
{
    const size_t room = BVCommon::kLogEntryMaxBytes - 1;
    // These are characters of two, three and four bytes in UTF-8.
    for (const std::string ch : {"\xD0\xB6", "\xE2\x82\xAC", "\xF0\x9F\x83\x8F"}) {
        for (size_t before = 1; before < ch.size(); ++before) {
            // The character starts `before` bytes ahead of the bound, so the bound falls inside it.
            runtime.log().archive.clear();
            // With a three-byte character starting 2 bytes before the bound, two of its bytes
            // would fit but the third would not. The whole character is dropped, and the marker
            // counts it in full: 3 + 100 gives 103 more bytes.
            const std::string kept(room - before, 'a');
            BVCommon::log("n", kept + ch + std::string(100, 'b'));
            const std::string body = bodyOf(archive().at(0));
            const std::string marker = " [... entry cut, " + std::to_string(ch.size() + 100) + " more bytes]";
            EXPECT_EQ(body, kept + marker) << ch.size() << "-byte character, " << before << " bytes before the bound";
            // Sanitizing would change a text that ended in part of a character, so an unchanged
            // result shows that the cut fell between characters.
            EXPECT_EQ(BVText::sanitize(body), body);
        }
        // A character that ends exactly at the bound stays.
        runtime.log().archive.clear();
        const std::string kept = std::string(room - ch.size(), 'a') + ch;
        BVCommon::log("n", kept + "b");
        EXPECT_EQ(bodyOf(archive().at(0)), kept + " [... entry cut, 1 more bytes]");
    }
}

TEST_F(LogTest, InvalidUtf8BecomesReplacementCharacters)
{
    captureConsole();
    struct Case {
        std::string in;
        std::string want;
    };
    // The UTF-8 bytes of U+FFFD, the standard replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    // Each offending byte gets its own replacement, so the overlong pair gives two and the
    // surrogate gives three. Valid text passes unchanged, even if it already contains the
    // replacement character. The first literal is split in two because the letter b would
    // otherwise be read as part of the hex escape.
    for (const auto& c : std::initializer_list<Case>{
             {"a\xFF" "b", "a" + fffd + "b"},
             {"end \xC3", "end " + fffd},
             {"overlong \xC0\xAF", "overlong " + fffd + fffd},
             {"surrogate \xED\xA0\x80!", "surrogate " + fffd + fffd + fffd + "!"},
             {"lone \x80\x80", "lone " + fffd + fffd},
             {"ok \xD0\xB6 \xF0\x9F\x83\x8F " + fffd, "ok \xD0\xB6 \xF0\x9F\x83\x8F " + fffd},
         }) {
        runtime.log().archive.clear();
        console.clear();
        BVCommon::log("n", c.in);
        EXPECT_EQ(bodyOf(archive().at(0)), c.want) << c.in;
        ASSERT_EQ(console.size(), 1u);
        EXPECT_NE(console[0].find(c.want), std::string::npos) << c.in;
    }
    // The name of an entry is repaired in the same way as its data.
    BVCommon::log("bad \xFE name", std::string("x"));
    EXPECT_NE(archive().back().find("bad " + fffd + " name\nx\n"), std::string::npos);
}

TEST_F(LogTest, SecretAcrossTheCutIsMaskedWhole)
{
    const size_t room = BVCommon::kLogEntryMaxBytes - 1;
    const std::string secret = "Q7kZ-SECRET-w9Vt";
    BVCommon::logSecret(secret);
    // A registered value and a named one (sid="…"), each beginning a few bytes before the
    // bound, with the rest of the entry after it.
    for (size_t before : {1, 4, 8, 15}) {
        // Cutting first would leave only the beginning of the secret, which no longer equals the
        // registered value and so would stay readable. Masking therefore has to see the entry at
        // full length.
        BVCommon::log("n", std::string(room - before, '.') + secret + std::string(50, '.'));
        // The 5 bytes taken off are the length of sid=" so that the value itself starts the chosen
        // number of bytes before the bound.
        BVCommon::log("n", std::string(room - before - 5, '.') + "sid=\"" + "Xv3mPLw9Vt" + "\"" +
                               std::string(50, '.'));
    }
    for (const auto& entry : archive()) {
        // Every beginning of the secret from 3 characters up is looked for. Shorter pieces are
        // left out, since they could turn up in ordinary text by chance.
        for (size_t n = 3; n <= secret.size(); ++n)
            EXPECT_EQ(entry.find(secret.substr(0, n)), std::string::npos) << n;
        EXPECT_EQ(entry.find("Xv3"), std::string::npos);
        // Masking shortens the entries, but the 50 dots after the secret keep them over the bound.
        // With 15 bytes before it, the registered case still has -15 + 3 + 50 = 38 bytes too many.
        EXPECT_NE(entry.find("[... entry cut"), std::string::npos);
    }
}
