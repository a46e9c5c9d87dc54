// The checkers options through their rows: what is read is written back the same, a value that
// does not read is logged without losing the others, an element the framework refuses changes
// nothing, and a table whose options do not read keeps its own.

#include "games/checkers/BVAShashki.h"
#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVData.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include <gtest/gtest.h>

namespace BV::Test::Shashki {
namespace {

using Game::Shashki::BVAShashki;
using Game::Shashki::Convention::BVMShashkiConvention;

using ShashkiRows = FrameworkTest;

// How many values were logged as malformed so far.
size_t malformedLogged()
{
    // The history holds everything logged so far, including lines from earlier cases. The bare
    // number therefore means little: callers take it before and after a load and compare.
    const auto history = Common::BVCommon::logHistory();
    size_t n = 0;
    // Each search starts one character past the last hit, so every occurrence is counted once and
    // the loop ends when none is left.
    for (auto at = history.find("is malformed"); at != std::string::npos; at = history.find("is malformed", at + 1))
        ++n;
    return n;
}

// The framework's part of a saved element, before the rows.
const std::string kHead =
    R"(<convention places="2" chcn="1" chpr="10000" bet="10000" turntime="5" roundtime="600" observe="1" )"
    R"(insurance="0" team_size="1" teams="" )";

TEST_F(ShashkiRows, WhatIsReadIsWrittenBackTheSame)
{
    struct Case {
        const char* handle;
        const char* rows;
    };
    for (const auto& c : std::initializer_list<Case>{{"shashki", R"(color="1" swapsides="0" config="1" house="0")"},
                                                    {"shashki", R"(color="2" swapsides="1" config="1" house="0")"},
                                                    {"poddavki", R"(color="2" swapsides="0" config="2" house="0")"},
                                                    {"ugolki", R"(color="1" swapsides="1" config="3" house="50")"},
                                                    {"ugolki", R"(color="2" swapsides="0" config="2" house="0")"}}) {
        // The result is compared as text, so the attributes in kHead and in the rows must stand in
        // the order in which saveConvention writes them.
        const std::string in = kHead + c.rows + "/>";
        BVMShashkiConvention k(c.handle);
        ASSERT_TRUE(k.loadConvention(xml(in))) << c.handle << " " << c.rows;
        EXPECT_EQ(k.saveConvention(false)->toString(), in) << c.handle;
        // And once more through a second model: nothing drifts.
        BVMShashkiConvention again(c.handle);
        // The second model reads what the first one wrote, so a value that changed a little on
        // each save would show up here.
        ASSERT_TRUE(again.loadConvention(k.saveConvention(false)));
        EXPECT_EQ(again.saveConvention(false)->toString(), in) << c.handle;
    }
}

TEST_F(ShashkiRows, AValueThatDoesNotReadIsLoggedAndTheOthersAreRead)
{
    struct Case {
        const char* rows;
        const char* logLine;
        const char* saved; // a malformed value reads as it always did: as 0
    };
    // Each row spoils one value and keeps the other three good. The bad value is taken as 0 and
    // saved from that: config, house and swapsides come out as 0, but color comes out as 2, since
    // a colour of 0 is written as 2.
    for (const auto& c : std::initializer_list<Case>{
             {R"(color="x" swapsides="1" config="3" house="50")", R"("color" is malformed ("x"))",
              R"(color="2" swapsides="1" config="3" house="50")"},
             {R"(color="1" swapsides="maybe" config="2" house="50")", R"("swapsides" is malformed ("maybe"))",
              R"(color="1" swapsides="0" config="2" house="50")"},
             {R"(color="1" swapsides="1" config="x" house="50")", R"("config" is malformed ("x"))",
              R"(color="1" swapsides="1" config="0" house="50")"},
             {R"(color="2" swapsides="1" config="3" house="many")", R"("house" is malformed ("many"))",
              R"(color="2" swapsides="1" config="3" house="0")"}}) {
        BVMShashkiConvention k("ugolki");
        const size_t before = malformedLogged();
        ASSERT_TRUE(k.loadConvention(xml(kHead + c.rows + "/>"))) << c.rows;
        EXPECT_TRUE(logged(c.logLine)) << c.rows;
        // Exactly one more line: the bad value is reported once, and the three good ones are not
        // reported at all.
        EXPECT_EQ(malformedLogged(), before + 1) << c.rows;
        EXPECT_EQ(k.saveConvention(false)->toString(), kHead + c.saved + "/>") << c.rows;
    }
    // Well-formed values log nothing.
    BVMShashkiConvention k("ugolki");
    const size_t before = malformedLogged();
    // These values are unusual but still read: a colour outside 1 and 2, a word for a flag, a plus
    // sign and a negative number. Only text that can't be read counts as malformed, not a value
    // out of range.
    ASSERT_TRUE(k.loadConvention(xml(kHead + R"(color="7" swapsides="true" config="+2" house="-5"/>)")));
    EXPECT_EQ(malformedLogged(), before);
    EXPECT_EQ(k.m_layout, 2);
}

TEST_F(ShashkiRows, AnElementTheFrameworkRefusesChangesNoRow)
{
    for (const char* handle : {"shashki", "ugolki"}) {
        BVMShashkiConvention k(handle);
        k.useDefault();
        const auto before = k.saveConvention(false)->toString();
        // The bet belongs to the framework's part, and its failure refuses the whole element. The
        // four rows after it are all readable and differ from the defaults, so any row applied
        // despite the refusal would change the saved text.
        EXPECT_FALSE(k.loadConvention(xml(R"(<convention bet="ten" color="2" swapsides="1" config="3" house="50"/>)")));
        EXPECT_TRUE(logged("\"bet\" is not a number"));
        EXPECT_EQ(k.saveConvention(false)->toString(), before) << handle;
        EXPECT_EQ(k.m_color, 1);
        EXPECT_EQ(k.m_layout, 1);
    }
}

TEST_F(ShashkiRows, ATableWhoseOptionsDoNotReadKeepsItsOwn)
{
    auto controller = std::make_shared<BVAShashki>();
    EXPECT_FALSE(controller->onConventionReceive(nullptr));
    // Unlike a malformed row, which is logged and read as 0, a bad bet yields no convention at
    // all.
    EXPECT_FALSE(controller->onConventionReceive(xml(R"(<convention bet="x" color="2"/>)")));
    auto kept = controller->onConventionReceive(xml(R"(<convention places="2" bet="700" color="2"/>)"));
    ASSERT_TRUE(kept);
    // The pointer comes back as the base type, so the cast proves that the checkers rows are there
    // behind it.
    EXPECT_TRUE(std::dynamic_pointer_cast<BVMShashkiConvention>(kept));
    controller->m_convention = kept;
    // Here the convention arrives nested in the table's data. When it fails to read, the one set
    // just above must stay in place and not be replaced by null or by defaults.
    controller->onParseTableData(xml(R"(<table><convention bet="x" color="1"/></table>)"));
    // This compares pointers, so the very same object must remain; the bet of 700 below shows that
    // it was not partly overwritten either.
    EXPECT_EQ(controller->m_convention, kept);
    EXPECT_EQ(controller->m_convention->m_bet, 700);
    EXPECT_TRUE(logged("the convention does not read"));
}

} // namespace
} // namespace BV::Test::Shashki
