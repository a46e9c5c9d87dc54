// The data tree's accessors: dotted paths, attribute order, typed readers, nodes, copies.
#include "core/BVData.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

using namespace BV::Common;

namespace {

// Gives each test an empty node named n under a fresh runtime. Tests either build on that node
// with the writers or parse a small document, then compare the readers' results with the written
// text.
struct DataTree : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};
    BVDataPtr n = BVData::bvData("n");

    // Lists attribute names by position, so one comparison checks both order and count.
    static std::vector<std::string> names(const BVData& d)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < d.attrCount(); ++i)
            out.push_back(d.attrName(i));
        return out;
    }
};

TEST_F(DataTree, ConstructedNodeIsEmpty)
{
    BVData unnamed;
    EXPECT_EQ(unnamed.name(), "");
    // A node built in code has no text at all, which differs from holding an empty text.
    EXPECT_FALSE(unnamed.data().has_value());
    EXPECT_EQ(unnamed.attrCount(), 0);
    EXPECT_EQ(unnamed.nodeCount(), 0);
    EXPECT_TRUE(n->isName("n"));
    EXPECT_FALSE(n->isName("N"));
    EXPECT_EQ(n->className(), "BVData");
}

TEST_F(DataTree, PathWriterCreatesIntermediateNodes)
{
    // The last part is the attribute, the parts before it are child nodes: this creates a, then b
    // inside it, and sets c on b.
    n->attrAddInt("a.b.c", 7);
    EXPECT_EQ(n->attrInt("a.b.c"), 7);
    EXPECT_EQ(n->attrInt("a.x.c"), 0);
    // a.b leads to a node, and nodes and attributes are asked for separately, so the same path is
    // false here and true below.
    EXPECT_FALSE(n->isAttr("a.b"));
    EXPECT_TRUE(n->isNode("a.b"));
    EXPECT_EQ(n->toString(), "<n><a><b c=\"7\"/></a></n>");
    // A second write along the same path reuses the first node of each name.
    n->attrAddStr("a.b.d", std::string("x"));
    EXPECT_EQ(n->toString(), "<n><a><b c=\"7\" d=\"x\"/></a></n>");
}

TEST_F(DataTree, ReaderTakesFirstChildOfEachName)
{
    auto d = BVData::bvDataFromString("<r><user id=\"1\"><place><turn bet=\"5\"/></place></user>"
                                      "<user id=\"2\"/></r>");
    ASSERT_TRUE(d);
    // Each step follows the first child of that name. The second user is hidden from paths, so
    // user.id reads 1, and the node is reached by index further down.
    EXPECT_EQ(d->attrInt("user.place.turn.bet"), 5);
    EXPECT_EQ(d->attrStr("user.id"), "1");
    EXPECT_EQ(d->node("user.place.turn")->attrStr("bet"), "5");
    EXPECT_EQ(d->node(1)->attrInt("id"), 2);
    // A path that breaks at its last step and one that breaks halfway both give null.
    EXPECT_FALSE(d->node("user.seat"));
    EXPECT_FALSE(d->node("user.seat.turn"));
    // Readers never create anything.
    EXPECT_EQ(d->nodeCount(), 2);
    // The first user still holds place alone, so the failed lookups of seat left no node behind.
    EXPECT_EQ(d->node(0)->nodeCount(), 1);
}

TEST_F(DataTree, ReplacedAttributeKeepsItsPlace)
{
    n->attrAddStr("x", std::string("1"));
    n->attrAddStr("y", std::string("2"));
    // An overwrite fills the existing slot; x stays ahead of y instead of moving to the end.
    n->attrAddStr("x", std::string("3"));
    EXPECT_EQ(names(*n), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(n->attrStr("x"), "3");
    // The result tells whether something was removed, so the same call gives false the second
    // time.
    EXPECT_TRUE(n->attrDel("x"));
    EXPECT_FALSE(n->attrDel("x"));
    EXPECT_EQ(names(*n), (std::vector<std::string>{"y"}));
    EXPECT_EQ(n->attrStr("y"), "2");
    EXPECT_EQ(n->toString(), "<n y=\"2\"/>");
}

TEST_F(DataTree, ManyAttributesKeepOrderAndLookup)
{
    // Past a dozen names the lookup goes by hash; order and deletes must not notice.
    for (int32_t i = 0; i < 40; ++i)
        n->attrAddInt("k" + std::to_string(i), i);
    // Replacing k5 does not add an entry: 40 names less the two deletes below leave 38.
    n->attrAddInt("k5", 500);
    EXPECT_TRUE(n->attrDel("k0"));
    EXPECT_TRUE(n->attrDel("k20"));
    ASSERT_EQ(n->attrCount(), 38);
    // With k0 gone the later names move up one position, and lookup by name must still reach the
    // right values.
    EXPECT_EQ(n->attrName(0), "k1");
    EXPECT_EQ(n->attrInt("k5"), 500);
    EXPECT_EQ(n->attrInt("k39"), 39);
    EXPECT_FALSE(n->isAttr("k20"));
    // Of these 37 names k20 is already gone, so 36 are removed and 38 - 36 = 2 remain. This also
    // brings the count back under a dozen, after which lookup must still work.
    for (int32_t i = 1; i <= 37; ++i)
        n->attrDel("k" + std::to_string(i));
    EXPECT_EQ(names(*n), (std::vector<std::string>{"k38", "k39"}));
    EXPECT_EQ(n->attrInt("k38"), 38);
}

TEST_F(DataTree, AttributesByPosition)
{
    n->attrAddStr("a", std::string("1"));
    // An attribute without a value still takes up a position and is counted.
    n->attrAddStr("b", std::nullopt);
    EXPECT_EQ(n->attrCount(), 2);
    EXPECT_EQ(n->attr(1), "b");
    EXPECT_EQ(n->attrName(0), "a");
    EXPECT_EQ(n->attrValue(0), "1");
    EXPECT_EQ(n->attrValue(1), std::nullopt);
    // Out of range reads as empty instead of failing.
    EXPECT_EQ(n->attrName(2), "");
    EXPECT_EQ(n->attrName(-1), "");
    EXPECT_EQ(n->attrValue(5), std::nullopt);
}

TEST_F(DataTree, NoneValueKeepsNameButReadsAbsent)
{
    n->attrAddStr("a", std::string("1"));
    n->attrAddStr("b", std::nullopt);
    n->attrAddStr("c", std::string("3"));
    // The typed readers treat a name without a value like a missing one: nullopt, 0 and false.
    EXPECT_FALSE(n->isAttr("b"));
    EXPECT_EQ(n->attrStr("b"), std::nullopt);
    EXPECT_EQ(n->attrInt("b"), 0);
    EXPECT_FALSE(n->attrBool("b"));
    // The text form cannot show the difference: no value is written as an empty one.
    EXPECT_EQ(n->toString(), "<n a=\"1\" b=\"\" c=\"3\"/>");
    // Giving b a value fills the slot it already had, between a and c.
    n->attrAddStr("b", std::string("2"));
    EXPECT_EQ(n->toString(), "<n a=\"1\" b=\"2\" c=\"3\"/>");
}

TEST_F(DataTree, AttrSetReplacesOnlyExisting)
{
    n->attrAddStr("a", std::string("1"));
    n->attrAddStr("b", std::string("2"));
    EXPECT_TRUE(n->attrSet("a", std::optional<std::string>("9")));
    EXPECT_EQ(names(*n), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(n->attrStr("a"), "9");
    // The integer form stores the number as text, which attrInt then reads back.
    EXPECT_TRUE(n->attrSet("b", 42));
    EXPECT_EQ(n->attrInt("b"), 42);

    // A missing attribute is not added, but the nodes on the way stay created.
    EXPECT_FALSE(n->attrSet("p.q.z", std::optional<std::string>("1")));
    EXPECT_TRUE(n->isNode("p.q"));
    EXPECT_FALSE(n->isAttr("p.q.z"));

    // A null value is refused with an error and changes nothing.
    EXPECT_FALSE(n->attrSet("a", std::nullopt));
    EXPECT_EQ(n->attrStr("a"), "9");
    // The refusal can be found in the log under the method's name.
    EXPECT_NE(BVCommon::logHistory().find("attrSet"), std::string::npos);
}

TEST_F(DataTree, AttrDelWalksAndCreatesPath)
{
    n->attrAddStr("a.x", std::string("1"));
    n->attrAddStr("a.y", std::string("2"));
    EXPECT_TRUE(n->attrDel("a.x"));
    EXPECT_EQ(n->node("a")->toString(), "<a y=\"2\"/>");
    // The path is walked as a writer walks it. There is nothing to delete, yet m exists
    // afterwards, whereas the readers create nothing.
    EXPECT_FALSE(n->attrDel("m.x"));
    EXPECT_TRUE(n->isNode("m"));
}

TEST_F(DataTree, TypedWritersStoreTheirTextForms)
{
    n->attrAddInt("i", INT32_MIN);
    n->attrAddLong("l", INT64_MAX);
    // The last argument picks the spelling: true writes the words true and false, false writes 1
    // and 0.
    n->attrAddBool("b1", true, true);
    n->attrAddBool("b2", false, true);
    n->attrAddBool("b3", true, false);
    n->attrAddBool("b4", false, false);
    // Lies above INT32_MAX, so passing it through a signed 32-bit value would store -294967296.
    n->attrAdd("u", uint32_t(4000000000u));
    n->attrAdd("s", std::string("t"));
    // A literal must end up as text. C++ prefers converting a pointer to bool over building a
    // std::string, so an overload set with a bool form needs care here.
    n->attrAdd("c", "lit");
    n->attrAdd("neg", int64_t(-5));
    EXPECT_EQ(n->toString(), "<n i=\"-2147483648\" l=\"9223372036854775807\" b1=\"true\" b2=\"false\" b3=\"1\" "
                             "b4=\"0\" u=\"4000000000\" s=\"t\" c=\"lit\" neg=\"-5\"/>");
    // The extreme values survive the trip through text without loss.
    EXPECT_EQ(n->attrInt("i"), INT32_MIN);
    EXPECT_EQ(n->attrLong("l"), INT64_MAX);
}

TEST_F(DataTree, BoolReadsOnlyOneTrueYes)
{
    struct Case {
        const char* text;
        bool want;
    };
    // The match is exact. Case and blanks count, and a number other than 1 is not true, so 2 and a
    // 1 after a space both read false. Both spellings that attrAddBool writes for true are
    // accepted.
    for (auto [text, want] : std::initializer_list<Case>{{"1", true}, {"true", true}, {"yes", true}, {"TRUE", false},
                                                         {"True", false}, {"on", false}, {"2", false}, {"", false},
                                                         {" 1", false}, {"0", false}}) {
        n->attrAddStr("v", std::string(text));
        EXPECT_EQ(n->attrBool("v"), want) << text;
    }
    EXPECT_FALSE(n->attrBool("missing"));
}

TEST_F(DataTree, NumberReadersNeverFail)
{
    struct Case {
        const char* text;
        int32_t i;
        int64_t l;
        double d;
    };
    // Each row gives one text and what the int, long and double readers make of it. The int reader
    // drops the fraction towards zero and clamps to its range: 12.9 gives 12, and 2147483648 gives
    // INT32_MAX. The long reader does neither: 12.9 gives 0, and so does 9223372036854775808, one
    // past INT64_MAX. Text that is no number reads as 0.
    for (auto c : std::initializer_list<Case>{
             {"42", 42, 42, 42},
             {" 42 ", 42, 42, 42},
             {"-7", -7, -7, -7},
             {"+7", 7, 7, 7},
             {"12.9", 12, 0, 12.9},
             {"-12.9", -12, 0, -12.9},
             {"1e3", 1000, 0, 1000},
             {"2147483648", INT32_MAX, 2147483648LL, 2147483648.0},
             {"-2147483649", INT32_MIN, -2147483649LL, -2147483649.0},
             {"9223372036854775808", INT32_MAX, 0, 9223372036854775808.0},
             {"1,000", 1000, 0, 0}, // group separators only in the integer fallback
             {"NaN", 0, 0, 0},
             {"abc", 0, 0, 0},
             {"", 0, 0, 0},
             {"0x10", 0, 0, 0},
             {"1 2", 0, 0, 0},
             {".5", 0, 0, 0.5},
         }) {
        n->attrAddStr("v", std::string(c.text));
        EXPECT_EQ(n->attrInt("v"), c.i) << c.text;
        EXPECT_EQ(n->attrLong("v"), c.l) << c.text;
        // NaN does not equal itself, so an equality check would fail even on the right result.
        if (std::string(c.text) == "NaN")
            EXPECT_TRUE(std::isnan(n->attrDouble("v")));
        else
            EXPECT_EQ(n->attrDouble("v"), c.d) << c.text;
    }
    EXPECT_EQ(n->attrInt("missing"), 0);
    // The missing node on the way is treated like a missing attribute.
    EXPECT_EQ(n->attrLong("missing.x"), 0);
    EXPECT_EQ(n->attrDouble("missing"), 0);
}

TEST_F(DataTree, DoubleReadsPointOnCommaDevices)
{
    // With a comma as the decimal sign both spellings must read: 0.5 with a point gives a half,
    // and 2,25 gives two and a quarter.
    runtime.setNumberFormat(BVNumberFormat{",", ".", "-"});
    n->attrAddStr("v", std::string("0.5"));
    EXPECT_EQ(n->attrDouble("v"), 0.5);
    n->attrAddStr("v", std::string("2,25"));
    EXPECT_EQ(n->attrDouble("v"), 2.25);
    // The int reader follows the same number format and cuts 2.25 down to 2.
    EXPECT_EQ(n->attrInt("v"), 2);
}

TEST_F(DataTree, ErrorElementsCarryTheirCode)
{
    struct Case {
        const char* xml;
        int32_t want;
    };
    // The id attribute wins over code, and code counts when there is no id. Just an element named
    // exactly error is considered, so answer and Error give 0.
    for (auto [xml, want] : std::initializer_list<Case>{{"<error id=\"20002\"/>", 20002},
                                                        {"<error code=\"5\"/>", 5},
                                                        {"<error id=\"7\" code=\"5\"/>", 7},
                                                        {"<error/>", 0},
                                                        {"<answer id=\"3\"/>", 0},
                                                        {"<Error id=\"3\"/>", 0}}) {
        auto d = BVData::bvDataFromString(xml);
        ASSERT_TRUE(d) << xml;
        EXPECT_EQ(d->error(), want) << xml;
        // The code decides, not the name: an error element without a code is no error.
        EXPECT_EQ(d->isError(), want != 0) << xml;
    }
}

TEST_F(DataTree, NodeAddByNameAndPath)
{
    // The new child is returned, so a caller can go on to fill it.
    auto p = n->nodeAdd("p");
    ASSERT_TRUE(p);
    EXPECT_FALSE(n->nodeAdd("p")); // a plain name never adds a second
    auto qp = n->nodeAdd("q.p");
    ASSERT_TRUE(qp);
    EXPECT_EQ(n->nodeAdd("q.p"), qp); // a path returns the existing node
    EXPECT_EQ(n->node("q.p"), qp);
    EXPECT_EQ(n->toString(), "<n><p/><q><p/></q></n>");

    // A given node is appended as it is, names may repeat.
    auto extra = BVData::bvData("p");
    // The given object itself goes into the tree, not a copy, as the returned pointer shows.
    EXPECT_EQ(n->nodeAdd(extra), extra);
    EXPECT_EQ(n->nodeCount(), 3);
    // With two children named p, the search by name finds the earlier one.
    EXPECT_EQ(n->nodeIndex("p"), 0);
    EXPECT_EQ(n->nodeIndex("q.p"), -1); // no path here
    EXPECT_EQ(n->node(2), extra);
    EXPECT_FALSE(n->node(3));
    EXPECT_FALSE(n->node(-1));

    // Into a path, reusing or creating each node, even for a single part.
    auto leaf = BVData::bvData("leaf");
    EXPECT_EQ(n->nodeAdd(leaf, "q.r"), leaf);
    // Two children are called p by now. The path leads to the first, so z ends up there and the
    // appended one stays empty.
    EXPECT_EQ(n->nodeAdd(BVData::bvData("z"), "p")->name(), "z");
    EXPECT_EQ(n->toString(), "<n><p><z/></p><q><p/><r><leaf/></r></q><p/></n>");
}

TEST_F(DataTree, NodeAddRefusesNullAndSelf)
{
    EXPECT_FALSE(n->nodeAdd(BVDataPtr()));
    // A node that is its own child would send a recursive walk, such as writing the tree, round
    // without end.
    EXPECT_FALSE(n->nodeAdd(n));
    EXPECT_EQ(n->nodeCount(), 0);
}

TEST_F(DataTree, NodeDelRemovesFirstOfName)
{
    auto d = BVData::bvDataFromString("<r><a i=\"1\"/><b/><a i=\"2\"/></r>");
    ASSERT_TRUE(d);
    d->nodeDel("a");
    EXPECT_EQ(d->toString(), "<r><b/><a i=\"2\"/></r>");
    // An unknown name is ignored and the tree stays as it is.
    d->nodeDel("missing");
    EXPECT_EQ(d->nodeCount(), 2);
}

TEST_F(DataTree, CloneCopiesStructureNotText)
{
    auto d = BVData::bvDataFromString("<a x=\"1\" y=\"2\">text<b z=\"3\">inner<c/></b></a>");
    ASSERT_TRUE(d);
    auto c = d->clone();
    // The texts of both a and b are gone, while attributes, their order and the nested nodes are
    // kept.
    EXPECT_EQ(c->toString(), "<a x=\"1\" y=\"2\"><b z=\"3\"><c/></b></a>");
    EXPECT_FALSE(c->data().has_value());
    EXPECT_NE(c->uniqueId(), d->uniqueId());
    // Independent: changing the copy leaves the original alone.
    c->node("b")->attrAddStr("z", std::string("9"));
    c->attrDel("x");
    EXPECT_EQ(d->attrInt("b.z"), 3);
    EXPECT_TRUE(d->isAttr("x"));
    EXPECT_EQ(d->clone("other")->name(), "other");
}

TEST_F(DataTree, SharedChildSeenFromBothParents)
{
    auto child = BVData::bvData("c");
    auto a = BVData::bvData("a");
    auto b = BVData::bvData("b");
    a->nodeAdd(child);
    b->nodeAdd(child);
    // Set after both parents took the child. Had nodeAdd stored copies, both reads below would
    // give 0.
    child->attrAddInt("v", 1);
    EXPECT_EQ(a->attrInt("c.v"), 1);
    EXPECT_EQ(b->attrInt("c.v"), 1);
}

} // namespace
