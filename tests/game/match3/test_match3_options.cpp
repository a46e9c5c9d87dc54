// The fixed table settings of a match-3 table and their wire form.

#include "core/BVData.h"
#include "games/match3/options/BVMMatch3Convention.h"
#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

// Renders a node's attributes, in index order, as space-separated name=value text, so one string
// comparison pins names, values and order together. The first test saves a fresh convention with
// the filter off and on and expects the same text both times; the second loads stored text back. A
// missing value prints as <null>, which keeps it apart from one that is present but blank.
std::string attrs(const Common::BVData& node)
{
    std::string out;
    for (int32_t i = 0; i < node.attrCount(); ++i)
        out += (i ? " " : "") + node.attrName(i) + "=" + node.attrValue(i).value_or("<null>");
    return out;
}

TEST_F(Match3Test, TheSettingsAreFixedAndSaveWithoutAFilter)
{
    for (bool filter : {false, true}) {
        BVMMatch3Convention c("slots_m3goldbag2");
        EXPECT_EQ(c.m_placesList, std::vector<int32_t>{1});
        EXPECT_EQ(c.m_betsList, std::vector<int32_t>{100});
        EXPECT_EQ(c.m_timesList, std::vector<std::string>{"Normal"});
        const Common::BVDataPtr saved = c.saveConvention(filter);
        EXPECT_EQ(saved->name(), "convention");
        EXPECT_EQ(attrs(*saved), "places=1 chcn=1 chpr=100 bet=100 turntime=0 roundtime=0 observe=1 swapsides=1 "
                                 "insurance=0 team_size=1 teams=")
            << filter;
        EXPECT_EQ(saved->nodeCount(), 0) << filter;
        EXPECT_TRUE(c.displayableFields().empty());
    }
}

TEST_F(Match3Test, StoredSettingsReadBackThroughTheFrameworksReading)
{
    // The stored node leaves out swapsides, insurance, team_size and teams, which saving does
    // write, and loading must still succeed.
    BVMMatch3Convention c("slots_m3dragon");
    ASSERT_TRUE(c.loadConvention(Common::BVData::bvDataFromString(
        "<convention places=\"1\" chcn=\"1\" chpr=\"100\" bet=\"100\" turntime=\"0\" roundtime=\"0\" observe=\"1\"/>")));
    EXPECT_EQ(c.m_bet, 100);
    EXPECT_EQ(c.m_chipPrice, 100);
    EXPECT_FALSE(c.loadConvention(nullptr));
}

} // namespace
} // namespace BV::Test::Match3
