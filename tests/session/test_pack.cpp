/*
 * Checks how requests become wire text and how wire text becomes requests again. Outgoing tests
 * add requests to a pack, which takes its sequence number and command ids from the shared owner's
 * counters, and then compare the socket or HTTP form byte for byte. Incoming tests hand parsed
 * data to the pack, or feed raw bytes to a reader that cuts the stream by the len stamp. The
 * expected texts lean on a fixed head of 74 bytes, so offsets such as 11 and 74 hold as long as
 * the stamps keep their widths. Tests that replace the pack configuration put the saved one back,
 * because their signing lambdas refer to local variables.
 */
#include "core/BVData.h"
#include "session/BVPackConfig.h"
#include "session/BVPackReader.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketData.h"
#include "tests/support/BVTestPackOwner.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

using namespace BV::Modules;
using BV::Common::BVData;
using BV::Common::BVDataPtr;

namespace {

using Owner = BV::Test::BVTestPackOwner;

// Parses a literal into data. EXPECT does not stop the test, so a literal that fails to parse is
// reported with its text and a null pointer still goes back to the caller.
BVDataPtr xml(const std::string& text)
{
    auto d = BVData::bvDataFromString(text);
    EXPECT_TRUE(d) << text;
    return d;
}

// Writes the pack in its socket form and drops the separate stamp fields, for tests that compare
// the text alone. A second call on the same pack writes it again with the owner's identity as it
// is then.
std::string socketText(const BVSessionPackPtr& pack)
{
    std::map<std::string, std::string> fields;
    std::string bytes;
    EXPECT_TRUE(pack->toSocket(fields, bytes));
    return bytes;
}

// GoogleTest builds a new fixture for each test, so the owner's counters start afresh and the
// first pack is number 1. The runtime is declared before the owner, so it is built first and
// destroyed last.
class Pack : public ::testing::Test {
protected:
    BV::Test::BVTestRuntime m_rt;
    std::shared_ptr<Owner> m_owner = std::make_shared<Owner>();
};

} // namespace

TEST_F(Pack, FirstPackWithoutIdentityIsTheExampleText)
{
    auto pack = BVSessionPack::bvPack(m_owner);
    auto request = BVSessionRequest::bvRequest("cmd_cts", "/a", BVData::bvData("data"));
    // An id set beforehand survives requestAdd, which would otherwise give the command the next
    // counter value, 1.
    request->setId(7);
    pack->requestAdd(request);
    std::map<std::string, std::string> fields;
    std::string bytes;
    ASSERT_TRUE(pack->toSocket(fields, bytes));
    const std::string filler = BVPackConfig::get().signFiller;
    // The head up to its closing bracket is 74 bytes, the command 27 and the end tag 7, which
    // makes 108. The len stamp counts the whole text including itself, but not the zero byte added
    // for the wire.
    EXPECT_EQ(bytes, "<pack len=\"00000108\" seq=\"00000001\" hsh=\"00000000\" sgn=\"" + filler +
                         "\"><cmd_cts id=\"7\" path=\"/a\"/></pack>");
    EXPECT_EQ(bytes.size(), 108u);
    EXPECT_EQ(fields["len"], "00000108");
    EXPECT_EQ(fields["seq"], "00000001");
    // On the wire the socket adds one zero byte.
    BVSocketData data;
    ASSERT_TRUE(data.loadBytes(bytes));
    EXPECT_EQ(*data.m_data, bytes + std::string(1, '\0'));
}

TEST_F(Pack, EveryCommandGoesInOrderAndAnswersAreNotWritten)
{
    const std::string filler = BVPackConfig::get().signFiller;
    auto pack = BVSessionPack::bvPack(m_owner);
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/a"));
    pack->requestAdd(BVSessionRequest::bvRequest(xml("<msg_stc id=\"3\" path=\"/m\"/>")));
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_ctp", "/b", xml("<data><x v=\"&amp;\"/></data>")));
    // Both commands get id 1 because cmd_cts and cmd_ctp draw on separate counters. The ampersand
    // must come out escaped again after having been parsed.
    const std::string inner = "<cmd_cts id=\"1\" path=\"/a\"/><cmd_ctp id=\"1\" path=\"/b\"><x v=\"&amp;\"/></cmd_ctp>";
    std::string want = "<pack len=\"00000000\" seq=\"00000001\" hsh=\"00000000\" sgn=\"" + filler + "\">" + inner + "</pack>";
    // The eight len digits start at offset 11, right after the opening text. Replacing eight
    // characters with eight leaves the size unchanged, so the length can be measured first and
    // filled in afterwards; here it is 158.
    want.replace(11, 8, BVSessionPack::pad8(static_cast<int64_t>(want.size())));
    EXPECT_EQ(socketText(pack), want);
    // Only answers: an empty pack element.
    auto answers = BVSessionPack::bvPack(m_owner);
    answers->requestAdd(BVSessionRequest::bvRequest(xml("<msg_stc id=\"4\" path=\"/m\"/>")));
    // With no child to write, the pack closes itself with "/>", which makes 75 bytes. It still
    // uses up a sequence number, 2.
    std::string none = "<pack len=\"00000000\" seq=\"00000002\" hsh=\"00000000\" sgn=\"" + filler + "\"/>";
    none.replace(11, 8, BVSessionPack::pad8(static_cast<int64_t>(none.size())));
    EXPECT_EQ(socketText(answers), none);
}

TEST_F(Pack, PayloadChildrenGoUnderTheCommandElement)
{
    auto request = BVSessionRequest::bvRequest("cmd_cts", "/lobby/x", xml("<data a=\"1\"><user id=\"5\"/></data>"));
    auto pack = BVSessionPack::bvPack(m_owner);
    pack->requestAdd(request);
    EXPECT_EQ(request->id(), 1);
    // The payload's root element is dropped together with its attribute a="1"; its children alone
    // move under the command.
    EXPECT_EQ(request->cmd()->toString(), "<cmd_cts id=\"1\" path=\"/lobby/x\"><user id=\"5\"/></cmd_cts>");
    // A second pack takes the next sequence number; a proxy request the proxy counter.
    auto second = BVSessionPack::bvPack(m_owner);
    auto proxy = BVSessionRequest::bvRequest("cmd_ctp", "/session/user/link");
    second->requestAdd(proxy);
    EXPECT_EQ(second->id(), 2);
    EXPECT_EQ(proxy->id(), 1);
    // The proxy command left the server counter at 1, where the first pack's command had put it.
    EXPECT_EQ(m_owner->m_srv, 1);
}

TEST_F(Pack, StampsUseIdentityAndConfiguredSignature)
{
    auto saved = BVPackConfig::get();
    BVPackConfig config = saved;
    std::string seen;
    // The routine receives len and seq as the padded texts that go into the head, not as numbers.
    // Recording its arguments lets the test compare them below; the key is noted by its size.
    config.sign = [&](const std::string& len, const std::string& seq, const std::string& sid, const std::string& key) {
        seen = len + "|" + seq + "|" + sid + "|" + std::to_string(key.size());
        return std::string("ABCDEF0123456789");
    };
    ASSERT_TRUE(BVPackConfig::set(config));
    m_owner->m_sid = "S1d2E3f4";
    m_owner->m_key = std::string(128, 'k');
    m_owner->m_hsh = "H9a8B7c6";
    auto pack = BVSessionPack::bvPack(m_owner);
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/a"));
    std::string text = socketText(pack);
    EXPECT_EQ(text.substr(0, 74), "<pack len=\"00000108\" seq=\"00000001\" hsh=\"H9a8B7c6\" sgn=\"ABCDEF0123456789\">");
    // The length is already final when the routine runs. That works because the signature has a
    // fixed width of 16, so filling it in cannot change the 108.
    EXPECT_EQ(seen, "00000108|00000001|S1d2E3f4|128");

    // A hash of another length, or a short key, falls back to the fillers.
    m_owner->m_hsh = "short";
    m_owner->m_key = "k";
    // The same pack is written twice, so the changed stamps show that the identity is read from
    // the owner at each writing and not kept from the first.
    text = socketText(pack);
    EXPECT_NE(text.find("hsh=\"00000000\" sgn=\"" + config.signFiller + "\""), std::string::npos);
    // The configured lambda refers to the local variable seen, so it must be gone from the
    // configuration before this function returns.
    BVPackConfig::set(saved);
    EXPECT_FALSE(BVPackConfig::set(BVPackConfig{nullptr, "short", "client", 1024}));
}

TEST_F(Pack, ANegativeSequenceIsNeverSigned)
{
    auto saved = BVPackConfig::get();
    const std::string sid = "S1d2E3f4";
    const std::string key(128, 'k');
    // With the built-in routine a sound sequence signs; a negative one, as number or as text,
    // gets the filler and never reaches the routine.
    EXPECT_NE(BVSessionPack::signMake(108, 1, sid, key), "0000000000000000");
    EXPECT_EQ(BVSessionPack::signMake(108, -1, sid, key), "0000000000000000");
    // The text overload has to notice the minus sign itself, since "-0000001" is also eight
    // characters long and would pass a check of the width alone.
    EXPECT_EQ(BVSessionPack::signMake("00000108", "-0000001", sid, key), "0000000000000000");
    EXPECT_TRUE(BVSessionPack::signCheck(108, -1, sid, key, "0000000000000000"));

    BVPackConfig config = saved;
    int calls = 0;
    // The routine returns something other than the filler, so a wrong call would show up both in
    // the counter and in the written signature.
    config.sign = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
        ++calls;
        return std::string("ABCDEF0123456789");
    };
    ASSERT_TRUE(BVPackConfig::set(config));
    m_owner->m_sid = sid;
    m_owner->m_key = key;
    m_owner->m_hsh = "H9a8B7c6";
    m_owner->m_seq = -2; // the next pack takes -1
    auto pack = BVSessionPack::bvPack(m_owner);
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/a"));
    std::string text = socketText(pack);
    BVPackConfig::set(saved);
    EXPECT_EQ(pack->id(), -1);
    // The number stays -1 inside the pack, yet its stamp reads 00000000 because pad8 writes
    // negatives as zero. The sign is therefore lost in the text, and the refusal has to rest on
    // the number. The hash is still written, as it does not depend on the sequence.
    EXPECT_EQ(text.substr(0, 74), "<pack len=\"00000108\" seq=\"00000000\" hsh=\"H9a8B7c6\" sgn=\"0000000000000000\">");
    EXPECT_EQ(calls, 0);
}

TEST_F(Pack, HttpFormCarriesStampsAsHeaders)
{
    auto pack = BVSessionPack::bvPack(m_owner);
    auto request = BVSessionRequest::bvRequest("cmd_ctr", "/session/user/logon", xml("<data><user login=\"a\"/></data>"));
    pack->requestAdd(request);
    BVSessionPack::Headers headers;
    std::string body;
    ASSERT_TRUE(pack->toHttp(headers, body));
    // The HTTP body is the bare command element without the pack around it; the stamps travel in
    // the headers instead.
    EXPECT_EQ(body, "<cmd_ctr id=\"1\" path=\"/session/user/logon\"><user login=\"a\"/></cmd_ctr>");
    // A map makes the headers searchable by name. Looking up an absent name yields an empty
    // string, which then fails the comparison.
    std::map<std::string, std::string> h(headers.begin(), headers.end());
    EXPECT_EQ(h["Content-Length"], std::to_string(body.size()));
    EXPECT_EQ(h["Content-Type"], "text/xml");
    EXPECT_EQ(h["X-Tovk"], BVPackConfig::get().clientId);
    // Six zeros are enough because this body is 70 bytes long, giving 00000070. A body of three
    // digits would need a shorter prefix here.
    EXPECT_EQ(h["x-tovkpacklen"], "000000" + std::to_string(body.size()));
    EXPECT_EQ(h["x-tovkpackseq"], "00000001");
    EXPECT_EQ(h["x-tovkpackhsh"], "00000000");
    EXPECT_EQ(h["x-tovkpacksgn"], BVPackConfig::get().signFiller);
    EXPECT_EQ(h["x-tovkcmd"], "cmd_ctr");
    EXPECT_EQ(h["x-tovkcmdid"], "1");
    EXPECT_EQ(h["x-tovkcmdpath"], "/session/user/logon");

    // A pack with no request at all is refused in both forms, unlike a pack holding just answers,
    // which the socket form writes as an empty element.
    auto empty = BVSessionPack::bvPack(m_owner);
    EXPECT_FALSE(empty->toHttp(headers, body));
    std::map<std::string, std::string> fields;
    EXPECT_FALSE(empty->toSocket(fields, body));
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/b"));
    // The HTTP form has room for one command, so adding a second request makes a pack that was
    // written a moment ago fail.
    EXPECT_FALSE(pack->toHttp(headers, body));
}

TEST_F(Pack, AnswerErrorsAndPayload)
{
    // An error may be the answer itself or a child of it. Its code is taken when present, and an
    // error without a code counts as 1, so it cannot be mistaken for success.
    struct Case {
        const char* answer;
        int32_t error;
    } cases[] = {
        {"<error code=\"5\"/>", 5},
        {"<msg_stc id=\"3\"><error/></msg_stc>", 1},
        {"<msg_stc id=\"3\"><error code=\"12\"/></msg_stc>", 12},
        {"<msg_stc id=\"3\"><x/></msg_stc>", 0},
    };
    for (const auto& c : cases) {
        auto r = BVSessionRequest::bvRequest("cmd_cts", "/p");
        EXPECT_TRUE(r->msgSet(xml(c.answer)));
        EXPECT_EQ(r->error(), c.error) << c.answer;
        EXPECT_EQ(r->isError(), c.error != 0);
    }
    auto proxy = BVSessionRequest::bvRequest("cmd_ctp", "/session/user/profile/common/load");
    proxy->msgSet(xml("<msg_ptc id=\"2\"><ok a=\"1\"/></msg_ptc>"));
    ASSERT_TRUE(proxy->msg());
    // For a proxy request msg() steps into the envelope and gives its first child, while msg(true)
    // gives the envelope. A server request gets the envelope from msg() directly.
    EXPECT_EQ(proxy->msg()->name(), "ok");
    EXPECT_EQ(proxy->msg(true)->name(), "msg_ptc");
    auto server = BVSessionRequest::bvRequest("cmd_cts", "/p");
    server->msgSet(xml("<msg_stc id=\"2\"><ok/></msg_stc>"));
    EXPECT_EQ(server->msg()->name(), "msg_stc");

    // Built with its answer: complete at once, with the answer's error.
    auto done = BVSessionRequest::bvRequest("cmd_cts", "/p", nullptr, xml("<error id=\"9\"/>"));
    EXPECT_TRUE(done->complete());
    // The error number can also stand in the id attribute of an error element.
    EXPECT_EQ(done->error(), 9);
}

TEST_F(Pack, ReceivedPackBuildsRequestsAndNumbersBareCommands)
{
    auto data = xml("<pack len=\"00000000\" seq=\"00000042\" hsh=\"00000000\" sgn=\"x\">"
                    "<msg_stc id=\"3\" path=\"/lobby/table_join\"><table id=\"1\"/></msg_stc>"
                    "<cmd_stc path=\"/lobby/ping\"><timer value=\"42\"/></cmd_stc>"
                    "<msg_ptc id=\"4\" error=\"7\" path=\"/x\"/>"
                    "<error code=\"11\" id=\"5\"/></pack>");
    auto pack = BVSessionPack::bvPack(m_owner, data);
    ASSERT_TRUE(pack);
    // The id comes from the seq stamp, read as decimal despite its leading zeros. The len stamp is
    // zero here and plays no part in building from parsed data.
    EXPECT_EQ(pack->id(), 42);
    ASSERT_EQ(pack->requestCount(), 4);
    auto answer = pack->request(0);
    EXPECT_TRUE(answer->isMsg() && answer->isServer());
    EXPECT_EQ(answer->id(), 3);
    EXPECT_EQ(answer->path(), "/lobby/table_join");
    EXPECT_EQ(answer->msg(true)->node("table")->attrInt("id"), 1);
    auto command = pack->request(1);
    EXPECT_TRUE(command->isCmd() && command->isServer());
    // The answer's id 3 did not move the counter, so the bare command gets 1. The number is also
    // written into its element, which the next line reads back.
    EXPECT_EQ(command->id(), 1); // the next local server id
    EXPECT_EQ(command->cmd()->attrStr("id"), "1");
    EXPECT_EQ(command->cmd()->node("timer")->attrInt("value"), 42);
    EXPECT_EQ(pack->request(2)->error(), 7);
    EXPECT_TRUE(pack->request(2)->isProxy());
    // When an error element has both attributes, id wins over code: 5 is reported, not 11.
    EXPECT_EQ(pack->request(3)->error(), 5);
    // An index past the end gives null, not an exception.
    EXPECT_EQ(pack->request(9), nullptr);
    EXPECT_EQ(BVSessionPack::bvPack(nullptr, data), nullptr);
    EXPECT_EQ(BVSessionPack::bvPack(m_owner, nullptr), nullptr);
    EXPECT_EQ(BVSessionRequest::bvRequest(BVDataPtr()), nullptr);
}

TEST_F(Pack, KindsClassify)
{
    // The table pins combinations that are easy to break: "data" is a command and a script but
    // belongs to neither side, "ok" and "error" are messages of neither side, and an unknown kind
    // still builds a request with all flags false.
    struct Case {
        const char* kind;
        bool cmd, msg, server, proxy, script;
    } cases[] = {
        {"cmd_cts", true, false, true, false, false},  {"cmd_stc", true, false, true, false, false},
        {"msg_cts", false, true, true, false, false},  {"msg_stc", false, true, true, false, false},
        {"cmd_ctp", true, false, false, true, false},  {"cmd_ctr", true, false, false, true, false},
        {"msg_ptc", false, true, false, true, false},  {"msg_rtc", false, true, false, true, false},
        {"data", true, false, false, false, true},     {"ok", false, true, false, false, false},
        {"error", false, true, false, false, false},   {"other", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        auto r = BVSessionRequest::bvRequest(c.kind, "/p");
        EXPECT_EQ(r->isCmd(), c.cmd) << c.kind;
        EXPECT_EQ(r->isMsg(), c.msg) << c.kind;
        EXPECT_EQ(r->isServer(), c.server) << c.kind;
        EXPECT_EQ(r->isProxy(), c.proxy) << c.kind;
        EXPECT_EQ(r->isScript(), c.script) << c.kind;
    }
}

TEST(PackStamp, EightDigitsAtLeastAndNothingBelowZero)
{
    // Eight is a minimum width, so 100000000 keeps its nine digits instead of being cut. INT64_MIN
    // is listed because it has no positive counterpart to negate into.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00000000"},          {7, "00000007"},          {10, "00000010"},
        {12345678, "12345678"},   {99999999, "99999999"}, {100000000, "100000000"},
        {-1, "00000000"},         {INT64_MIN, "00000000"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const auto& [n, want] : cases)
        EXPECT_EQ(BVSessionPack::pad8(n), want) << n;
}

TEST(SocketData, LoadsCopiesWithOptionalTerminator)
{
    BVSocketData d;
    EXPECT_TRUE(d.loadBytes(std::string("abc")));
    // The explicit length 4 is needed, since a string built from the literal alone would stop at
    // the zero byte.
    EXPECT_EQ(*d.m_data, std::string("abc\0", 4));
    EXPECT_TRUE(d.load(std::string("abc"), 3, false));
    EXPECT_EQ(*d.m_data, "abc");
    // The size may be smaller than the text, and then just that many bytes are taken. Zero, a size
    // beyond the text and absent data are refused further down.
    EXPECT_TRUE(d.load(std::string("abcdef"), 2, true));
    EXPECT_EQ(*d.m_data, std::string("ab\0", 3));
    BVSocketData e;
    EXPECT_FALSE(e.load(std::string("abc"), 0, false));
    EXPECT_FALSE(e.load(std::nullopt, 3, false));
    EXPECT_FALSE(e.load(std::string("abc"), 4, false));
    EXPECT_FALSE(e.loadBytes(std::nullopt));
    EXPECT_FALSE(e.complete());
}

// ---- Reader

namespace {

// Builds a whole pack as a server would send it. The length is first written as zeros and then
// replaced by the measured size, which works because both have eight digits; the default answer
// used below gives 98 bytes.
std::string packText(const std::string& inner, int32_t seq = 1)
{
    std::string head = "<pack len=\"00000000\" seq=\"" + BVSessionPack::pad8(seq) +
                       "\" hsh=\"00000000\" sgn=\"0000000000000000\">";
    std::string text = head + inner + "</pack>";
    text.replace(11, 8, BVSessionPack::pad8(static_cast<int64_t>(text.size())));
    return text;
}

} // namespace

TEST_F(Pack, ReaderWaitsForSplitPacksAndTakesSeveralInOneMessage)
{
    BVPackReader reader;
    std::vector<BVDataPtr> out;
    std::string a = packText("<msg_stc id=\"1\"/>", 1);
    std::string b = packText("<cmd_stc path=\"/x\"/>", 2);
    // 21 bytes: not enough to read a length yet.
    EXPECT_EQ(reader.feed(a.substr(0, 21), out), BVPackReader::Result::ok);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reader.feed(a.substr(21, 30), out), BVPackReader::Result::ok);
    EXPECT_TRUE(out.empty());
    // The rest, its zero byte, the next pack and its zero byte, in one message.
    EXPECT_EQ(reader.feed(a.substr(51) + std::string(1, '\0') + b + std::string(1, '\0'), out),
              BVPackReader::Result::ok);
    // The reader appends to the vector and does not empty it, so packs from several feeds pile up
    // until the caller clears it.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->attrInt("seq"), 1);
    EXPECT_EQ(out[1]->node(0)->name(), "cmd_stc");
    // The last zero byte must be consumed too, or it would sit in front of the next pack.
    EXPECT_EQ(reader.buffered(), 0u);
    // The terminator alone in a message of its own, then a pack.
    out.clear();
    // The pack is complete by its length, so it does not wait for the terminator; the late zero
    // byte is then skipped without counting as broken.
    EXPECT_EQ(reader.feed(a, out), BVPackReader::Result::ok);
    EXPECT_EQ(reader.feed(std::string(1, '\0'), out), BVPackReader::Result::ok);
    EXPECT_EQ(reader.feed(b, out), BVPackReader::Result::ok);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(Pack, ReaderCountsBytesOfNonAsciiText)
{
    auto pack = BVSessionPack::bvPack(m_owner);
    auto payload = BVData::bvData("data");
    // The nick has four letters of two bytes, a space and one character of four bytes: 13 bytes
    // for 6 characters. A length counted in characters would be 7 short and the reader would cut
    // the pack too early.
    payload->nodeAdd("user")->attrAdd("nick", std::string("\xd0\x92\xd0\xb0\xd1\x81\xd1\x8f \xf0\x9f\x98\x80"));
    pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/u", payload));
    std::string text = socketText(pack);
    EXPECT_EQ(text.substr(11, 8), BVSessionPack::pad8(static_cast<int64_t>(text.size())));
    BVPackReader reader;
    std::vector<BVDataPtr> out;
    EXPECT_EQ(reader.feed(text + std::string(1, '\0'), out), BVPackReader::Result::ok);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->node(0)->node("user")->attrStr("nick"), payload->node("user")->attrStr("nick"));
}

TEST_F(Pack, ReaderRefusesBrokenStreams)
{
    std::string good = packText("<msg_stc id=\"1\"/>");
    std::string notXml = good;
    // The replacement has the same seven bytes as the end tag, so the length still fits and the
    // failure can come from parsing alone.
    notXml.replace(notXml.size() - 7, 7, "</pak>>");
    std::string badDigits = good;
    // Offset 15 lies inside the len digits, which occupy 11 to 18.
    badDigits[15] = 'x';
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"prefix", "<pock len=\"00000030\" seq=\"00000001\">"},
        {"not xml", notXml},
        {"digits", badDigits},
        {"too long", "<pack len=\"99999999\" seq=\"00000001\" hsh=\"0"},
        {"too short", "<pack len=\"00000005\" seq=\"00000001\" hsh=\"0"},
        {"garbage after a pack", good + "x" + std::string(30, 'y')},
    };
    for (const auto& c : cases) {
        // The limit of 1048576 bytes lies far below the announced 99999999, so that case is
        // refused from its head, without waiting for the rest. The length 5 is impossible the
        // other way, being smaller than the head itself.
        BVPackReader reader(1024 * 1024);
        std::vector<BVDataPtr> out;
        EXPECT_EQ(reader.feed(c.bytes, out), BVPackReader::Result::invalid) << c.name;
        EXPECT_TRUE(reader.isBroken()) << c.name;
        EXPECT_FALSE(reader.why().empty()) << c.name;
        // A broken stream stays broken until cleared.
        EXPECT_EQ(reader.feed(good, out), BVPackReader::Result::invalid) << c.name;
        reader.clear();
        // The case with garbage begins with a good pack, so the vector may already hold something
        // that would spoil the count below.
        out.clear();
        EXPECT_EQ(reader.feed(good, out), BVPackReader::Result::ok) << c.name;
        EXPECT_EQ(out.size(), 1u) << c.name;
    }
}
