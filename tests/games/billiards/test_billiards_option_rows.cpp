// The billiards options as rows: an element read and written again keeps its attributes (the
// strength limits follow the time when it names none, side swapping reads as a switch), a
// value that is no number refuses the element and changes nothing, a quick-play search sends
// no conditions of its own, and the controller answers no options for an element that does
// not read, so the table keeps its own.
#include "tests/support/BVOptionRowsCheck.h"

#include "games/billiards/BVABilliards.h"
#include "games/billiards/BVMBilliardsConvention.h"

#include <gtest/gtest.h>

namespace BV::Test::Billiards {
namespace {

using Common::BVData;
using namespace BV::Game::Billiards;
using namespace OptionRows;

Attrs saved(const char* times, const char* swap, const char* cursor, const char* safety, const char* custom)
{
    const std::string t(times);
    const auto plus = t.find('+');
    return {{"places", "2"},
            {"chcn", "1"},
            {"chpr", "10000"},
            {"bet", "10000"},
            {"turntime", t.substr(plus + 1)},
            {"roundtime", t.substr(0, plus)},
            {"observe", "1"},
            {"insurance", "0"},
            {"team_size", "1"},
            {"teams", ""},
            {"swapsides", swap},
            {"cursor", cursor},
            {"safety", safety},
            {"custom", custom}};
}

TEST(BilliardsOptionRows, AnElementReadAndWrittenKeepsItsAttributes)
{
    roundTrips<BVMBilliardsConvention>(
        "snooker",
        {
            {R"(<convention turntime="20" roundtime="60" swapsides="0" cursor="0" safety="1" custom="6,80"/>)",
             saved("60+20", "0", "0", "1", "6,80")},
            // No limits named: those of the game time; an absent switch or number reads as 0.
            {R"(<convention turntime="20" roundtime="20"/>)", saved("20+20", "0", "0", "0", "6,65")},
            {R"(<convention roundtime="45" swapsides="true" cursor="1"/>)", saved("45+50", "1", "1", "0", "6,100")},
            {R"(<convention swapsides="maybe" safety="+1"/>)", saved("180+50", "0", "0", "1", "6,100")},
        });
    roundTrips<BVMBilliardsConvention>("pool_8", {{R"(<convention roundtime="20" turntime="20" swapsides="1"/>)",
                                                   saved("20+20", "1", "0", "0", "6,100")}});
}

TEST(BilliardsOptionRows, AValueThatIsNoNumberRefusesTheElement)
{
    refuses<BVMBilliardsConvention>("snooker", {
                                                   {R"(<convention cursor="x"/>)", "cursor"},
                                                   {R"(<convention safety="1b" cursor="1"/>)", "safety"},
                                                   {R"(<convention safety=""/>)", "safety"},
                                                   {R"(<convention roundtime="1m" safety="1"/>)", "roundtime"},
                                               });
}

TEST(BilliardsOptionRows, TheDefaultsAndTheQuickPlaySearch)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMBilliardsConvention c("snooker");
    c.m_swapSides = false;
    c.m_cursor = 0;
    c.m_safety = 1;
    c.useDefault();
    EXPECT_EQ(attrsOf(c.saveConvention(false)), saved("180+50", "1", "1", "0", "6,100"));
    BVMBilliardsConvention::setCurrentFilter(nullptr);
    auto conditions = c.saveConditions();
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->attrCount(), 0);
}

TEST(BilliardsOptionRows, OptionsThatDoNotReadAreNoneAndTheTableKeepsItsOwn)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    auto game = std::make_shared<BVABilliards>();
    EXPECT_FALSE(game->onConventionReceive(nullptr));
    EXPECT_FALSE(game->onConventionReceive(BVData::bvDataFromString(R"(<convention safety="yes"/>)")));
    auto kept = game->onConventionReceive(BVData::bvDataFromString(R"(<convention safety="1"/>)"));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(std::dynamic_pointer_cast<BVMBilliardsConvention>(kept));
    game->m_convention = kept;
    game->onParseTableData(BVData::bvDataFromString(R"(<table><convention cursor="on"/></table>)"));
    EXPECT_EQ(game->m_convention, kept);
    EXPECT_EQ(std::dynamic_pointer_cast<BVMBilliardsConvention>(game->m_convention)->m_safety, 1);
}

} // namespace
} // namespace BV::Test::Billiards
