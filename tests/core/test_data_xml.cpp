// The data tree's XML text: the compact writer with its escaping, and the strict reader.
#include "core/BVData.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <string>

using namespace BV::Common;

namespace {

// Sets reader and writer against each other under a fresh runtime. A refused document shows in two
// places, the false or null result and the log history, and the tests check both.
struct DataXml : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};

    std::string log() { return BVCommon::logHistory(); }
    // Looks through the whole history, so a test that loops over bad inputs has to clear the
    // archive between them.
    bool logged() { return log().find("EXCEPTION '") != std::string::npos; }

    // Builds elements nested exactly as deep as the given number, to probe the depth limit from
    // both sides.
    static std::string nested(int32_t levels)
    {
        std::string s;
        for (int32_t i = 0; i < levels; ++i)
            s += "<e>";
        for (int32_t i = 0; i < levels; ++i)
            s += "</e>";
        return s;
    }
};

TEST_F(DataXml, ReadsAndWritesCompactForm)
{
    struct Case {
        std::string in, out;
    };
    // Each row pairs a document with its text after one read and one write. Where the two are
    // equal the trip changes nothing; elsewhere the pair shows what is normalised, as in the first
    // row, where an empty c element with a closing tag becomes a self-closed one.
    for (const auto& [in, out] : std::vector<Case>{
             {"<a x=\"1\" y=\"2\">t<b/><c z=\"3\"></c></a>", "<a x=\"1\" y=\"2\">t<b/><c z=\"3\"/></a>"},
             // Text after a child replaces the text before it.
             {"<a>1<b/>2</a>", "<a>2<b/></a>"},
             // CDATA, comments, whitespace-only text, declarations add nothing.
             {"<a><![CDATA[x]]></a>", "<a/>"},
             {"<a>x<![CDATA[y]]>z</a>", "<a>z</a>"},
             {"<a>x<!--c-->y</a>", "<a>y</a>"},
             {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- head -->\n<a>\n  <b/>\n</a>\n",
              "<a><b/></a>"},
             {"<a><?pi data?><b/></a>", "<a><b/></a>"},
             {"<a>  </a>", "<a/>"},
             {"<a> x </a>", "<a> x </a>"},
             // A dotted attribute name is a path.
             {"<x a.b=\"1\" c=\"2\"/>", "<x c=\"2\"><a b=\"1\"/></x>"},
             // Decoded references are escaped again on the way out.
             {"<a v=\"&amp;&lt;&#x41;&#1055;\">x&amp;y&gt;</a>", "<a v=\"&amp;&lt;A\xD0\x9F\">x&amp;y&gt;</a>"},
             {"<a v='single \"q\"'/>", "<a v=\"single &quot;q&quot;\"/>"},
             {"<p:a xmlns:p=\"urn:x\" p:v=\"1\"/>", "<p:a xmlns:p=\"urn:x\" p:v=\"1\"/>"},
             {"<a>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80</a>",
              "<a>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80</a>"},
             {"\xEF\xBB\xBF<a/>", "<a/>"},
             // An entity reference contributes nothing; its definition is not expanded.
             {"<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>", "<a/>"},
             {"<pack><request id=\"12\" path=\"/lobby/table/list\"><data text=\"%D0%9F%20a\"/></request></pack>",
              "<pack><request id=\"12\" path=\"/lobby/table/list\"><data text=\"%D0%9F%20a\"/></request></pack>"},
         }) {
        auto d = BVData::bvDataFromString(in);
        ASSERT_TRUE(d) << in << "\n" << log();
        EXPECT_EQ(d->toString(), out) << in;
    }
    // Checked once after the loop: none of the rows may leave an error in the log, even those with
    // ignored parts.
    EXPECT_FALSE(logged());
}

TEST_F(DataXml, ElementReadWithoutTextHasEmptyText)
{
    auto d = BVData::bvDataFromString("<a><b/>\n</a>");
    ASSERT_TRUE(d);
    // A node that was read has an empty text, while one built in code has no text value. The line
    // break before the closing tag is only whitespace and does not count.
    EXPECT_EQ(d->data(), std::optional<std::string>(""));
    EXPECT_EQ(d->node("b")->data(), std::optional<std::string>(""));
    d = BVData::bvDataFromString("<a>t</a>");
    EXPECT_EQ(d->data(), std::optional<std::string>("t"));
}

TEST_F(DataXml, WritesEachNodeShape)
{
    auto n = BVData::bvData("name");
    EXPECT_EQ(n->toString(), "<name/>");
    // Empty text does not open the element, so the short form stays.
    n->dataSet(std::string(""));
    EXPECT_EQ(n->toString(), "<name/>");
    n->attrAddStr("a", std::string("v"));
    EXPECT_EQ(n->toString(), "<name a=\"v\"/>");
    auto t = BVData::bvData("name");
    t->dataSet(std::string("t"));
    EXPECT_EQ(t->toString(), "<name>t</name>");

    auto user = BVData::bvData("user");
    user->attrAddInt("id", 5);
    // nodeAdd returns the child, so n is set on place and not on user.
    user->nodeAdd("place")->attrAddInt("n", 2);
    EXPECT_EQ(user->toString(), "<user id=\"5\"><place n=\"2\"/></user>");
    user->dataSet(std::string("x"));
    // A node has one text, written ahead of its children even when it is set after they were
    // added.
    EXPECT_EQ(user->toString(), "<user id=\"5\">x<place n=\"2\"/></user>");
}

TEST_F(DataXml, OutsideTextCannotChangeTheMessage)
{
    // A value or text made to close the element and smuggle in another one stays a value.
    const std::string evil = "\" admin=\"1\"/><cmd id='9'>&amp;]]></x>";
    auto n = BVData::bvData("msg");
    n->attrAddStr("text", evil);
    n->nodeAdd("body")->dataSet(evil);
    const std::string xml = n->toString();
    EXPECT_EQ(xml.find("<cmd"), std::string::npos);
    EXPECT_EQ(xml.find("]]>"), std::string::npos);

    auto back = BVData::bvDataFromString(xml);
    ASSERT_TRUE(back) << xml;
    // The counts show that the structure survived: one attribute and one child, as built.
    EXPECT_EQ(back->attrCount(), 1);
    EXPECT_EQ(back->attrStr("text"), evil);
    EXPECT_EQ(back->nodeCount(), 1);
    EXPECT_EQ(back->node("body")->data(), evil);
    // Writing the reread tree gives the same text again, so nothing is escaped twice or lost.
    EXPECT_EQ(back->toString(), xml);
}

TEST_F(DataXml, BlanksInValuesSurviveTheRoundTrip)
{
    // A reader turns raw line breaks and tabs in values into spaces, and \r\n into \n.
    auto n = BVData::bvData("m");
    // The writer has to put these out as character references. Written raw, the line break between
    // a and b would come back as a space.
    n->attrAddStr("v", std::string("a\nb\tc\rd\r\ne"));
    // In element text line feeds and tabs survive raw, but a carriage return does not, so it needs
    // a reference here too.
    n->dataSet(std::string("x\r\ny\rz\n\tw"));
    auto back = BVData::bvDataFromString(n->toString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attrStr("v"), "a\nb\tc\rd\r\ne");
    EXPECT_EQ(back->data(), "x\r\ny\rz\n\tw");
}

TEST_F(DataXml, PrettyStringBreaksBeforeEachDirectChild)
{
    auto d = BVData::bvDataFromString("<a><b/><c><d/></c></a>");
    ASSERT_TRUE(d);
    // Only direct children of the root start a new line, indented by two spaces. The grandchild d
    // stays on its parent's line, and there is no break before the closing tag.
    EXPECT_EQ(d->toPrettyString(), "<a>\n  <b/>\n  <c><d/></c></a>");
    EXPECT_EQ(BVData::bvData("e")->toPrettyString(), "<e/>");
}

TEST_F(DataXml, BytesAreTheUtf8TextWithoutMark)
{
    auto d = BVData::bvDataFromString("<a v=\"\xD0\x9F\"/>");
    ASSERT_TRUE(d);
    auto bytes = d->toBytes();
    std::string s = d->toString();
    // Compares the bytes with toString, using a non-ASCII letter that takes two bytes in UTF-8.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), s);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.front(), '<');
}

TEST_F(DataXml, EmptyTextFailsWithoutLog)
{
    BVData d;
    // Empty or absent input counts as nothing to read: it fails without a log entry. Input made of
    // blanks is different and is logged as malformed, as the next test shows.
    EXPECT_FALSE(d.fromString(""));
    EXPECT_FALSE(d.fromString(std::optional<std::string>()));
    EXPECT_FALSE(BVData::bvDataFromString(std::optional<std::string>()));
    EXPECT_FALSE(logged());
}

TEST_F(DataXml, MalformedDocumentFailsAndLogs)
{
    // Each row breaks one rule: no root, tags that do not match, an unquoted or repeated
    // attribute, an undefined entity, bytes that are not UTF-8, a zero character, content after
    // the root, a bad name. The row with a raw zero byte states its length, 3 + 1 + 4 = 8, because
    // a string built from the bare literal would end at the zero.
    for (const std::string& in : std::vector<std::string>{
             "   ",
             "text",
             "<a>",
             "<a></b>",
             "<a><b></a>",
             "<a b=1/>",
             "<a x=\"1\" x=\"2\"/>",
             "<a>&undefined;</a>",
             "<a>\xFF</a>",
             "<a v=\"\xC3\"/>",
             "<a>\xED\xA0\x80</a>", // an encoded surrogate is not UTF-8
             std::string("<a>\0</a>", 8),
             "<a>&#0;</a>",
             "<a/>junk",
             "<a/><b/>",
             "<1a/>",
         }) {
        // Emptied so that the entry found below was written for this input.
        runtime.log().archive.clear();
        EXPECT_FALSE(BVData::bvDataFromString(in)) << in;
        EXPECT_TRUE(logged()) << in;
        EXPECT_NE(log().find("BVData"), std::string::npos);
        EXPECT_NE(log().find("' , Check if file has UTF8 WITHOUT BOM encoding"), std::string::npos);
    }
}

TEST_F(DataXml, LogEntryNamesTheReadersCodeAndPlace)
{
    // The closing a arrives while b is still open, on the second line of the input, and the log
    // must name that line.
    EXPECT_FALSE(BVData::bvDataFromString("<a>\n  <b></a>"));
    std::string l = log();
    EXPECT_NE(l.find("mismatched tag"), std::string::npos) << l;
    EXPECT_NE(l.find("(code 7)"), std::string::npos) << l;
    EXPECT_NE(l.find("line 2"), std::string::npos) << l;
}

TEST_F(DataXml, FailureBeforeRootEndLeavesNodeAlone)
{
    BVData d("keep");
    d.attrAddInt("v", 1);
    // The attribute and the child are read before the input ends, but the root never closes, so
    // none of it may reach the node.
    EXPECT_FALSE(d.fromString("<a x=\"1\"><b/>"));
    EXPECT_EQ(d.toString(), "<keep v=\"1\"/>");
}

TEST_F(DataXml, FailureAfterRootEndKeepsTheRoot)
{
    BVData d("old");
    d.nodeAdd("gone");
    // The root closes before the second element is met, so the tree is taken over first and the
    // failure comes after. A false result therefore does not mean that the node is unchanged.
    EXPECT_FALSE(d.fromString("<a x=\"1\"><b/></a><second/>"));
    EXPECT_EQ(d.toString(), "<a x=\"1\"><b/></a>");
    EXPECT_TRUE(logged());
}

TEST_F(DataXml, ReadReplacesPreviousContent)
{
    BVData d("old");
    d.attrAddInt("v", 1);
    d.nodeAdd("gone");
    // Nothing is merged: name, attributes, children and text all come from the new document.
    ASSERT_TRUE(d.fromString("<new a=\"2\">t</new>"));
    EXPECT_EQ(d.toString(), "<new a=\"2\">t</new>");
    EXPECT_EQ(d.data(), "t");
}

TEST_F(DataXml, NestingIsBounded)
{
    // The limit is inclusive: kMaxDepth levels pass and one more is refused.
    EXPECT_TRUE(BVData::bvDataFromString(nested(BVData::kMaxDepth)));
    EXPECT_FALSE(logged());
    EXPECT_FALSE(BVData::bvDataFromString(nested(BVData::kMaxDepth + 1)));
    EXPECT_NE(log().find("deeper than 256"), std::string::npos) << log();
    // Far deeper input is refused just the same, without exhausting the stack.
    EXPECT_FALSE(BVData::bvDataFromString(nested(200'000)));
    // Broken from its second character on, so it fails as malformed text and not by depth.
    std::string open(100'000, '<');
    EXPECT_FALSE(BVData::bvDataFromString(open));
}

TEST_F(DataXml, DottedAttributeNamesCountAsNesting)
{
    // The finished name has 301 parts. The last is the attribute, so the path would need 300
    // nested nodes, more than 256, though the document has a single element.
    std::string name = "a";
    for (int32_t i = 0; i < 300; ++i)
        name += ".a";
    EXPECT_FALSE(BVData::bvDataFromString("<x " + name + "=\"1\"/>"));
    EXPECT_NE(log().find("deeper than 256"), std::string::npos) << log();
    // A short path is accepted: it makes two nested nodes with an attribute on the inner one.
    EXPECT_TRUE(BVData::bvDataFromString("<x a.a.a=\"1\"/>"));
}

TEST_F(DataXml, EntityExpansionIsBounded)
{
    // The classic "billion laughs": inside an attribute the reader's amplification guard stops
    // it; in content references are not expanded at all.
    std::string dtd = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    dtd += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    // Each entity holds ten copies of the one before it. lol1 stands for 10 copies of the word,
    // lol2 for 100 and lol9 for a billion, about three billion characters from a short document.
    for (int32_t i = 2; i <= 9; ++i) {
        std::string prev = "&lol" + std::to_string(i - 1) + ";";
        std::string body;
        for (int32_t k = 0; k < 10; ++k)
            body += prev;
        dtd += "<!ENTITY lol" + std::to_string(i) + " \"" + body + "\">";
    }
    dtd += "]>";
    EXPECT_FALSE(BVData::bvDataFromString(dtd + "<lolz v=\"&lol9;\"/>"));
    EXPECT_NE(log().find("amplification"), std::string::npos) << log();
    // The same declarations are accepted when the reference stands in content, where it adds no
    // text.
    auto content = BVData::bvDataFromString(dtd + "<lolz>&lol9;</lolz>");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->toString(), "<lolz/>");
}

TEST_F(DataXml, ExternalEntitiesAreNeverLoaded)
{
    // Points at a local file. If the reader opened it, the file's text would show up in the output
    // below.
    const std::string dtd = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>";
    // The reference is dropped like one to an internal entity, and the document still counts as
    // well-formed.
    auto d = BVData::bvDataFromString(dtd + "<a>&x;</a>");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->toString(), "<a/>");
    // In an attribute an external entity is not well-formed.
    EXPECT_FALSE(BVData::bvDataFromString(dtd + "<a v=\"&x;\"/>"));
    // An external DTD is not fetched either.
    auto ext = BVData::bvDataFromString("<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/x.dtd\"><a/>");
    // The document is read as if the external part were not named at all.
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->toString(), "<a/>");
}

TEST_F(DataXml, HugeValuesRoundTrip)
{
    // 4 << 20 is 4194304 characters, far more than one short buffer holds.
    std::string big(4 << 20, 'v');
    // One character that needs escaping, placed inside the long run, so the value cannot simply be
    // copied through.
    big[1000] = '&';
    auto n = BVData::bvData("a");
    n->attrAddStr("v", big);
    n->nodeAdd("t")->dataSet(big);
    auto back = BVData::bvDataFromString(n->toString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attrStr("v"), big);
    EXPECT_EQ(back->node("t")->data(), big);
}

TEST_F(DataXml, LargePackRoundTrips)
{
    auto pack = BVData::bvData("pack");
    pack->attrAddStr("sid", std::string("S1"));
    for (int32_t i = 0; i < 500; ++i) {
        // Passes a node instead of a name, since nodeAdd with a plain name would refuse the second
        // table.
        auto t = pack->nodeAdd(BVData::bvData("table"));
        t->attrAddInt("id", i);
        // The percent sequence has to come through untouched, while the brackets and the ampersand
        // must be escaped.
        t->attrAddStr("name", "T%20" + std::to_string(i) + " <&>");
        // The dotted name gives each table a place child that carries n.
        t->attrAddInt("place.n", i % 4);
        // Tables 0, 3, 6 and so on get a text next to their child; the rest have none.
        if (i % 3 == 0)
            t->dataSet("note " + std::to_string(i));
    }
    std::string xml = pack->toString();
    auto back = BVData::bvDataFromString(xml);
    ASSERT_TRUE(back);
    // Comparing the written text covers names, order, values and texts of the whole pack at once.
    EXPECT_EQ(back->toString(), xml);
    EXPECT_EQ(back->nodeCount(), 500);
    // 499 % 4 is 3, so the last table kept its own value and its position.
    EXPECT_EQ(back->node(499)->attrInt("place.n"), 3);
    EXPECT_EQ(back->node(3)->data(), "note 3");
}

} // namespace
