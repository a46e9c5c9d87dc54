// The service's turn clock and the way back at its domino tables, on a complete client over
// loopback: a move the client lets run past the turn time is made by the service and reaches
// the client's line and hand as the service holds them; a client that drops mid-game comes
// back to its running game (the context hands it every hand and the line) with the line and
// its hand as they were, gets its offer again and plays on. Every wait is bounded in real
// time, as the network and the service's clock work on their own threads.
#include "tests/games/domino/play/BVDominoTableClient.h"
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceDominoClassical.h"

#include "games/domino/BVDominoLine.h"
#include "model/tables/BVMTable.h"

#include "game/cards/hands/BVVBoneHand.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

// A short turn time makes the clock's time-out come within a test's wait; my automatic pass
// (at 1.5 s) still goes before it.
constexpr const char* kShortTurns =
    R"(<convention bet="100" private="0" places="2" turntime="3" roundtime="300" max_score="50" dobor="1"/>)";

// The bones of my hand as the service writes them (sorted), and those of the line.
std::vector<std::string> myHand(ClassicalClient& w)
{
    std::vector<std::string> out;
    auto m = w.model();
    auto* my = m ? m->seatMy() : nullptr;
    if (my)
        for (const auto& b : my->m_hand->bones())
            if (!b->isGap())
                out.push_back(Game::Domino::Line::boneText(b->id()));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The line as the model lays it: every entry's id, placeholders included, in order.
std::vector<int32_t> line(ClassicalClient& w)
{
    std::vector<int32_t> out;
    if (auto m = w.model())
        for (const auto& b : m->m_field->bones())
            out.push_back(b->id());
    return out;
}

int32_t laid(const std::vector<int32_t>& line)
{
    return static_cast<int32_t>(std::count_if(line.begin(), line.end(), [](int32_t id) { return Game::Domino::Line::isBone(id); }));
}

bool sitDown(ClassicalClient& w, const std::string& handle = "domino_classical")
{
    if (!w.signIn())
        return false;
    w.open(std::make_shared<Models::BVMTable>(handle, 1, 1));
    return w.until([&] { return w.seated(); }) && w.until([&] {
               auto m = w.model();
               auto* my = m ? m->seatMy() : nullptr;
               return my && my->m_hand->boneCountNoGap() > 0;
           });
}

TEST(DominoServiceClock, AMoveLeftPastTheTurnTimeIsMadeByTheServiceAndReachesMyTable)
{
    ClassicalClient w(BVServiceDominoClassical::Rules{});
    w.classical.configure(7, kShortTurns);
    ASSERT_TRUE(sitDown(w)) << "on top: " << w.topName();
    // My offer comes (a pass goes by itself), and I leave it.
    ASSERT_TRUE(w.until([&] { return w.touchable() != nullptr; })) << "no offer I could play";
    const auto before = w.client.with([&] { return laid(line(w)); });
    ASSERT_TRUE(w.until([&] { return w.classical.state().timedOut == 1; }, 20000)) << "my move was not timed out";
    // The service's move for me and what followed it are on my table as the service holds them.
    ASSERT_TRUE(w.until([&] {
        const auto s = w.classical.state();
        return laid(line(w)) == s.laid && myHand(w) == sorted(s.hands.back());
    })) << "my table is not the service's after the time-out";
    const auto s = w.classical.state();
    EXPECT_GT(s.laid, before) << "the service laid a bone for me";
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(w.client.with([&] { return w.model()->m_stock->boneCount(); }), static_cast<int32_t>(s.stock.size()));
}

struct DominoServiceReturn : ::testing::TestWithParam<BVServiceDominoClassical::Rules> {};

TEST_P(DominoServiceReturn, AClientDroppedMidGameComesBackToItsRunningGameAsItWas)
{
    const auto& rules = GetParam();
    ClassicalClient w(rules);
    ASSERT_TRUE(sitDown(w, rules.handle)) << "on top: " << w.topName();
    // A move of mine first, so the line has more than its first bone; then my next offer.
    ASSERT_TRUE(w.until([&] { return w.touchable() != nullptr; })) << "no offer";
    const auto first = w.client.with([&] { return laid(line(w)); });
    w.client.with([&] { w.tableView()->onClick(w.touchable().get()); });
    ASSERT_TRUE(w.until([&] { return laid(line(w)) > first; }));
    ASSERT_TRUE(w.until([&] {
        const auto s = w.classical.state();
        return w.touchable() != nullptr && laid(line(w)) == s.laid;
    })) << "no second offer";
    const auto hand = w.client.with([&] { return myHand(w); });
    const auto shownLine = w.client.with([&] { return line(w); });
    const auto stock = w.client.with([&] { return w.model()->m_stock->boneCount(); });
    const auto score = w.client.with([&] { return w.model()->seatMy()->m_scoreGame; });
    ASSERT_GE(laid(shownLine), 2);

    const std::string path = "/" + rules.handle + "/1/1";
    const auto readies = w.sent(path + "/client_ready");
    w.client.with([&] { w.game()->onSleepTry(); });
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(path + "/client_ready") > readies && w.adapter() && w.adapter()->isPlayer(); }))
        << "no handshake again";
    EXPECT_EQ(w.sent(path + "/waiter_to_player"), 1u) << "the seat was kept, not taken again";
    // The table as it was, and my offer again.
    std::vector<std::string> handAfter;
    std::vector<int32_t> lineAfter;
    ASSERT_TRUE(w.until([&] {
        handAfter = myHand(w);
        lineAfter = line(w);
        return w.touchable() != nullptr && handAfter == hand && lineAfter == shownLine;
    })) << "hand " << handAfter.size() << " of " << hand.size() << ", line " << laid(lineAfter) << " of "
        << laid(shownLine);
    EXPECT_EQ(w.client.with([&] { return w.model()->m_stock->boneCount(); }), stock);
    EXPECT_EQ(w.client.with([&] { return w.model()->seatMy()->m_scoreGame; }), score);
    // I play on: the service takes my move.
    w.client.with([&] { w.tableView()->onClick(w.touchable().get()); });
    ASSERT_TRUE(w.until([&] { return laid(line(w)) > laid(shownLine); })) << "my move after the way back";
    EXPECT_TRUE(w.until([&] {
        const auto s = w.classical.state();
        return laid(line(w)) == s.laid && myHand(w) == sorted(s.hands.back());
    })) << "my table is not the service's after my move";
    EXPECT_EQ(w.classical.state().refused, 0) << "the service refused my move after the way back";
}

// Classical at two seats with a stock to draw from; kozel at four, everything dealt; osel at two,
// its line a cross of four ends.
INSTANTIATE_TEST_SUITE_P(Tables, DominoServiceReturn,
                         ::testing::Values(BVServiceDominoClassical::Rules{}, BVServiceDominoClassical::kozelRules(),
                                           BVServiceDominoClassical::oselRules()),
                         [](const auto& info) { return info.param.handle; });

} // namespace
} // namespace BV::Test
