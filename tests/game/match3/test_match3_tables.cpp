// The match-3 tables' rows as the exchange and the script server's address read them: which
// handles are match-3 tables, and which of them plays the super game or a one-move round.
#include "game/match3/exchange/BVMatch3Exchange.h"
#include "game/match3/exchange/BVMatch3Script.h"
#include "game/match3/exchange/BVMatch3Tables.h"

#include <gtest/gtest.h>

namespace BV::Test::Match3 {
namespace {

using Game::Match3::BVMatch3Exchange;
using Game::Match3::BVMatch3Script;

TEST(Match3Tables, EachHandlePlaysItsTablesRules)
{
    struct Case {
        const char* handle;
        bool table, superGame, oneStep;
    };
    for (const auto& c : std::initializer_list<Case>{{"slots_m3goldbag", true, false, false},
                                                     {"slots_m3goldbag2", true, true, false},
                                                     {"slots_m3dragon", true, false, true},
                                                     {"slots_m3xmas", false, false, false},
                                                     {"slots_m3dragon2", false, false, false},
                                                     {"", false, false, false}}) {
        EXPECT_EQ(BVMatch3Script::isMatch3Handle(c.handle), c.table) << c.handle;
        const BVMatch3Exchange x(c.handle, "en");
        EXPECT_EQ(x.isSupportSuperGame(), c.superGame) << c.handle;
        EXPECT_EQ(x.isOneStep(), c.oneStep) << c.handle;
    }
    std::vector<std::string_view> handles;
    for (const auto& t : Game::Match3::match3Tables())
        handles.push_back(t.handle);
    EXPECT_EQ(handles, (std::vector<std::string_view>{"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"}))
        << "the host lists them in this order";
}

} // namespace
} // namespace BV::Test::Match3
