// Backgammon's options through their rows, for either game: what is read is written back the
// same, a value that does not read is logged without losing the others, an element the framework
// refuses changes nothing, and a table whose options do not read keeps its own.

#include "games/backgammon/BVANardi.h"
#include "games/backgammon/BVMNardiConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test::Nardi {
namespace {

using BV::Game::Nardi::BVANardi;
using BV::Game::Nardi::Convention::BVMNardiConvention;

// The log search covers the whole history, so a line logged by an earlier case still counts as
// found. A test that needs to tie a message to one load has to compare counts as well.
struct NardiRows : ::testing::Test {
    BVTestRuntime rt;

    static Common::BVDataPtr xml(const std::string& text) { return Common::BVData::bvDataFromString(text); }
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
};

// How many values were logged as malformed so far.
size_t malformedLogged()
{
    const auto history = Common::BVCommon::logHistory();
    size_t n = 0;
    // The search resumes one character past the last hit, so each occurrence counts once and the
    // loop ends when no further one is found.
    for (auto at = history.find("is malformed"); at != std::string::npos; at = history.find("is malformed", at + 1))
        ++n;
    return n;
}

// The comparison is of whole strings, so these attributes stand in the very order in which
// saveConvention writes them. The element is left open with a trailing space: a case's rows and
// "/>" are appended to complete it.
const std::string kHead =
    R"(<convention places="2" chcn="1" chpr="10000" bet="10000" turntime="20" roundtime="60" observe="1" )"
    R"(insurance="0" team_size="1" teams="" )";

TEST_F(NardiRows, WhatIsReadIsWrittenBackTheSameOrLoggedWhenItDoesNotRead)
{
    // Both games share color and swapsides; only "nardid" rows carry mars, and only "nardik" rows
    // carry maxscore, upstake and type. The last three cases fix what is saved in place of an
    // unreadable value: 0 for mars and maxscore, but 1 for type.
    struct Case {
        const char* handle;
        const char* rows;
        const char* saved;   // none: as read
        const char* logLine; // none: nothing logged as malformed
    };
    for (const auto& c : std::initializer_list<Case>{
             {"nardid", R"(color="1" swapsides="0" mars="1")", nullptr, nullptr},
             {"nardid", R"(color="2" swapsides="1" mars="0")", nullptr, nullptr},
             {"nardik", R"(color="1" swapsides="0" maxscore="7" upstake="1" type="2")", nullptr, nullptr},
             {"nardik", R"(color="2" swapsides="1" maxscore="1" upstake="0" type="1")", nullptr, nullptr},
             {"nardid", R"(color="1" swapsides="1" mars="sure")", R"(color="1" swapsides="1" mars="0")",
              R"("mars" is malformed ("sure"))"},
             {"nardik", R"(color="1" swapsides="1" maxscore="seven" upstake="1" type="2")",
              R"(color="1" swapsides="1" maxscore="0" upstake="1" type="2")", R"("maxscore" is malformed ("seven"))"},
             {"nardik", R"(color="2" swapsides="0" maxscore="3" upstake="1" type="long")",
              R"(color="2" swapsides="0" maxscore="3" upstake="1" type="1")", R"("type" is malformed ("long"))"}}) {
        BVMNardiConvention k(c.handle);
        // The history grows from case to case, so the count is taken just before the load and only
        // the difference is judged.
        const size_t before = malformedLogged();
        // One malformed row does not fail the load: it must return true in all the cases, with the
        // neighbouring rows kept.
        ASSERT_TRUE(k.loadConvention(xml(kHead + c.rows + "/>"))) << c.rows;
        EXPECT_EQ(k.saveConvention(false)->toString(), kHead + (c.saved ? c.saved : c.rows) + "/>") << c.rows;
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine)) << c.rows;
        }
        // An exact difference catches both a second complaint about the same value and a complaint
        // about rows that read well.
        EXPECT_EQ(malformedLogged(), before + (c.logLine ? 1 : 0)) << c.rows;
    }
}

TEST_F(NardiRows, AnElementTheFrameworkRefusesChangesNoRow)
{
    for (const char* handle : {"nardid", "nardik"}) {
        BVMNardiConvention k(handle);
        k.useDefault();
        // The saved text of the defaults serves as the baseline, so a change to any row that is
        // written shows up.
        const auto before = k.saveConvention(false)->toString();
        // Only turntime="20s" is unreadable here. The other rows read well and cover both games,
        // so a loader that applied them before refusing the element would alter the saved text.
        EXPECT_FALSE(k.loadConvention(
            xml(R"(<convention turntime="20s" color="2" swapsides="1" mars="1" maxscore="7" upstake="1" type="1"/>)")));
        EXPECT_TRUE(logged("\"turntime\" is not a number"));
        EXPECT_EQ(k.saveConvention(false)->toString(), before) << handle;
    }
}

TEST_F(NardiRows, ATableWhoseOptionsDoNotReadKeepsItsOwn)
{
    auto controller = std::make_shared<BVANardi>();
    EXPECT_FALSE(controller->onConventionReceive(nullptr));
    EXPECT_FALSE(controller->onConventionReceive(xml(R"(<convention bet="x" color="2"/>)")));
    auto kept = controller->onConventionReceive(xml(R"(<convention places="2" bet="700" color="2"/>)"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::dynamic_pointer_cast<BVMNardiConvention>(kept));
    controller->m_convention = kept;
    controller->onParseTableData(xml(R"(<table><convention bet="x" color="1"/></table>)"));
    // This compares pointers: the table must hold the same object as before, not an equal copy.
    // The bet of 700 then shows that the refused element did not write into it either.
    EXPECT_EQ(controller->m_convention, kept);
    EXPECT_EQ(controller->m_convention->m_bet, 700);
}

} // namespace
} // namespace BV::Test::Nardi
