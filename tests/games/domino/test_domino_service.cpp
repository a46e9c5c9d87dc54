// The local service's reading of the records the client sends: the ends, the locks beside
// them, the drawn count and both forms of "cross".
#include "tests/service/BVServiceDomino.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test::Domino {
namespace {

TEST(DominoService, RecordsAreReadAsTheServerReadsThem)
{
    struct Case {
        const char* record;
        bool sound;
    };
    const Case cases[] = {
        {R"(<turn end1="34"/>)", true},
        {R"(<turn end2="05" countadd="2"/>)", true},
        {R"(<turn countadd="1" end3="22" end1="11"/>)", true},
        {R"(<turn end1="33" lock1="1" end2="44" lock2="1"/>)", true},
        {R"(<turn countadd="3"/>)", true},
        {R"(<turn/>)", true},
        // Both forms of the cross name the double laid.
        {R"(<turn end1="00" cross="00"/>)", true},
        {R"(<turn end1="00" cross="0"/>)", true},
        {R"(<turn end2="33" cross="33"/>)", true},
        {R"(<turn end1="00" cross="5"/>)", false},
        {R"(<turn end1="05" cross="05"/>)", false},
        {R"(<turn end1="33" end2="44" cross="33"/>)", false},
        {R"(<turn end1="33" cross="333"/>)", false},
        // A bone text is two pips; a lock stands beside its end.
        {R"(<turn end1="5"/>)", false},
        {R"(<turn end1="57"/>)", false},
        {R"(<turn end1="34" lock2="1"/>)", false},
        {R"(<turn end1="34" countadd="x"/>)", false},
        {R"(<turn end1="34" card="1"/>)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVServiceDomino::check(c.record, "").empty(), c.sound) << c.record;
}

TEST(DominoService, AnEndMustBeABoneOfTheHandEitherWayRound)
{
    EXPECT_EQ(BVServiceDomino::check(R"(<turn end1="34"/>)", "33,34"), "");
    EXPECT_EQ(BVServiceDomino::check(R"(<turn end1="43"/>)", "33,34"), "");
    EXPECT_NE(BVServiceDomino::check(R"(<turn end1="12"/>)", "33,34"), "");
}

} // namespace
} // namespace BV::Test::Domino
