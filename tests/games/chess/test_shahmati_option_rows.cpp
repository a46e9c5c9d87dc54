// The chess options through their rows: what is read is written back the same, a value that does
// not read is logged without losing the other, an element the framework refuses changes nothing,
// and a table whose options do not read keeps its own.

#include "games/chess/BVAShahmati.h"
#include "games/chess/BVMShahmatiConvention.h"

#include "core/BVData.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include <gtest/gtest.h>

namespace BV::Test::Shahmati {
namespace {

using Game::Shahmati::BVAShahmati;
using Game::Shahmati::Convention::BVMShahmatiConvention;

using ShahmatiRows = FrameworkTest;

// How many values were logged as malformed so far.
size_t malformedLogged()
{
    const auto history = Common::BVCommon::logHistory();
    size_t n = 0;
    for (auto at = history.find("is malformed"); at != std::string::npos; at = history.find("is malformed", at + 1))
        ++n;
    return n;
}

const std::string kHead =
    R"(<convention places="2" chcn="1" chpr="10000" bet="10000" turntime="5" roundtime="600" observe="1" )"
    R"(insurance="0" team_size="1" teams="" )";

TEST_F(ShahmatiRows, WhatIsReadIsWrittenBackTheSameOrLoggedWhenItDoesNotRead)
{
    struct Case {
        const char* rows;
        const char* saved;   // none: as read
        const char* logLine; // none: nothing logged as malformed
    };
    for (const auto& c : std::initializer_list<Case>{
             {R"(color="1" swapsides="0")", nullptr, nullptr},
             {R"(color="2" swapsides="1")", nullptr, nullptr},
             {R"(color="3" swapsides="yes")", R"(color="2" swapsides="1")", nullptr},
             {R"(color="white" swapsides="1")", R"(color="2" swapsides="1")", R"("color" is malformed ("white"))"},
             {R"(color="1" swapsides="on")", R"(color="1" swapsides="0")", R"("swapsides" is malformed ("on"))"}}) {
        BVMShahmatiConvention k("shahmati");
        const size_t before = malformedLogged();
        ASSERT_TRUE(k.readConvention(xml(kHead + c.rows + "/>"))) << c.rows;
        EXPECT_EQ(k.saveConvention(false)->toString(), kHead + (c.saved ? c.saved : c.rows) + "/>") << c.rows;
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine)) << c.rows;
        }
        EXPECT_EQ(malformedLogged(), before + (c.logLine ? 1 : 0)) << c.rows;
    }
}

TEST_F(ShahmatiRows, AnElementTheFrameworkRefusesChangesNoRow)
{
    BVMShahmatiConvention k("shahmati");
    k.useDefault();
    const auto before = k.saveConvention(false)->toString();
    EXPECT_FALSE(k.readConvention(xml(R"(<convention bet="1e5" color="2" swapsides="1"/>)")));
    EXPECT_TRUE(logged("\"bet\" is not a number"));
    EXPECT_EQ(k.saveConvention(false)->toString(), before);
}

TEST_F(ShahmatiRows, ATableWhoseOptionsDoNotReadKeepsItsOwn)
{
    auto controller = std::make_shared<BVAShahmati>();
    EXPECT_FALSE(controller->onConventionReceive(nullptr));
    EXPECT_FALSE(controller->onConventionReceive(xml(R"(<convention bet="x" color="2"/>)")));
    auto kept = controller->onConventionReceive(xml(R"(<convention places="2" bet="700" color="2"/>)"));
    ASSERT_TRUE(kept);
    controller->m_convention = kept;
    controller->onParseTableData(xml(R"(<table><convention bet="x" color="1"/></table>)"));
    EXPECT_EQ(controller->m_convention, kept);
    EXPECT_EQ(controller->m_convention->m_bet, 700);
}

} // namespace
} // namespace BV::Test::Shahmati
