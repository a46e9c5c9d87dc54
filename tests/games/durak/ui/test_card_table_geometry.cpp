// The Durak and Bura tables at the service once dealt pass the geometry checks.
#include "tests/games/durak/ui/BVCardPlayClients.h"

#include "tests/support/BVGeometryCheck.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

// Measures inside client.with(), like the other accesses to the client's scene here, and returns
// the findings as text; the callers take an empty string as a pass.
std::string tableGeometry(ShellClient& client, const Platform::BVNodePtr& table)
{
    // Only the safe area comes from this profile; the scale is the running client's own.
    const auto profile = Platform::BVDeviceProfile::phonePortrait();
    BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
    BVGeometryCheck checker(d);
    checker.setBackdrop(Views::Style::background);
    return client.with([&] { return BVGeometryCheck::describe(checker.check(table)); });
}

// The tables as a person meets them once the cards are dealt: seats, buttons, cards and labels
// pass the geometry checks.
TEST(CardTableGeometry, DurakAndBuraTablesOnceDealt)
{
    {
        // Each block ends its client, with its bots and pinger, before the next one is built.
        PlayClient w;
        ASSERT_TRUE(w.signIn());
        w.open(GameWindowClient::table(7));
        ASSERT_TRUE(w.until([&] { return w.seated(); }));
        ASSERT_TRUE(w.until([&] {
            auto a = w.adapter();
            return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
        }));
        w.client.with([&] { w.adapter()->gameAccept(); });
        ASSERT_TRUE(w.until([&] {
            auto* seat = w.mySeat();
            return seat && seat->m_hand && seat->m_hand->pieces().size() == 6;
        }));
        // A full hand only means that the cards are counted in it, so the client runs on before
        // anything is measured.
        w.run(3000);
        auto view = w.client.with([&] { return w.window()->gameView(); });
        // The cast already succeeded inside mySeat(), which returned a seat above, so the result
        // is used unchecked.
        auto node = w.client.with([&] { return std::dynamic_pointer_cast<Game::BVVGame>(view)->node(); });
        EXPECT_EQ(tableGeometry(w.client, node), "") << "Durak";
    }
    {
        BuraClient w;
        ASSERT_TRUE(w.sitAndAccept());
        ASSERT_TRUE(w.until([&] {
            auto* seat = w.mySeat();
            return seat && seat->m_hand && seat->m_hand->pieces().size() == 3;
        }));
        w.run(3000);
        auto node = w.client.with([&] { return w.view()->node(); });
        EXPECT_EQ(tableGeometry(w.client, node), "") << "Bura";
    }
}


} // namespace
} // namespace BV::Test
