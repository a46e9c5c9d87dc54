// The match-3 boosters panel: which kinds the coin number and the counts offer, the extra step
// at once, a chosen kind applied by the next board click once input is open, and the counts
// after a use.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/match3/BVVMatch3Boosters.h"

namespace BV::Test::SlotMatch3Window {
namespace {

using Slot::Match3::BVVMatch3Boosters;

struct BoosterClient : WindowClient {
    int32_t coin = 6;
    explicit BoosterClient(std::array<int32_t, 6> counts, int32_t coinNumber = 6)
    {
        coin = coinNumber;
        window->m_boosters->m_coin = [this] { return coin; };
        for (int32_t k = 1; k <= 6; ++k)
            model->engine().boosterCountSet(k, counts[static_cast<size_t>(k - 1)]);
        open(19, infoOf(3));
    }
    BVVMatch3Boosters& panel() { return *window->m_boosters; }
    Game::Slots::BVGameToggle& toggle(int32_t k) { return *panel().m_toggles[static_cast<size_t>(k - 1)]; }
    std::string looks()
    {
        // "2+" offered with its count, "-" refused (empty, black icon), for each kind.
        std::string out;
        for (int32_t k = 1; k <= 6; ++k) {
            auto& t = toggle(k);
            const auto icon = panel().m_icons[static_cast<size_t>(k - 1)]->color();
            auto label = t.node()->find("Label")->component<Platform::BVLabel>();
            const std::string text = label ? label->text() : "?";
            if (t.isEnable() && icon.r == 1.0f && !text.empty())
                out += text + "+";
            else if (!t.isEnable() && icon.r == 0.0f && text.empty())
                out += "-";
            else
                out += "?";
            out += k < 6 ? " " : "";
        }
        return out;
    }
};

TEST(SlotMatch3Boosters, AKindIsOfferedFromItsCoinNumberWhileThePlayerHoldsSome)
{
    struct Case {
        int32_t coin;
        std::array<int32_t, 6> counts;
        const char* looks;
    };
    const std::vector<Case> cases{
        {3, {2, 2, 2, 2, 2, 2}, "2+ 2+ 2+ - - -"},
        {6, {1, 0, 3, 0, 5, 1}, "1+ - 3+ - 5+ 1+"},
        {1, {4, 4, 0, 0, 0, 0}, "4+ - - - - -"},
        {6, {0, 0, 0, 0, 0, 0}, "- - - - - -"},
    };
    for (const auto& k : cases) {
        BoosterClient c(k.counts, k.coin);
        EXPECT_EQ(c.looks(), k.looks) << k.coin;
    }
}

TEST(SlotMatch3Boosters, TheExtraStepIsAddedAtOnceAndTheToggleGoesOff)
{
    BoosterClient c({0, 0, 0, 0, 0, 2});
    ASSERT_TRUE(MState::isWait());
    c.toggle(6).setIsOn(true);
    c.frames(2);
    EXPECT_EQ(c.model->engine().step(), 4);
    EXPECT_FALSE(c.toggle(6).isOn());
    EXPECT_EQ(c.text(c.window->m_txtStep), "4 moves");
    // The count does not change on use: the toggle stays offered.
    EXPECT_EQ(c.looks(), "- - - - - 2+");
}

TEST(SlotMatch3Boosters, AKindChosenWhileTheBoardPlaysWaitsForTheNextClickOnceInputIsOpen)
{
    BoosterClient c({0, 0, 3, 0, 0, 2});
    MState::swapSet();
    c.toggle(3).setIsOn(true);
    c.toggle(6).setIsOn(true);
    c.frames(1);
    EXPECT_TRUE(c.toggle(3).isOn());
    EXPECT_EQ(c.model->engine().step(), 3) << "no step while the board plays";
    c.window->m_field->click(2, 2);
    EXPECT_EQ(c.model->engine().get(2, 2).feature(), 0);

    // Input opens; the first toggle on is the bomb: the click makes a bomb of the cell's own
    // colour, locally, and every toggle goes off.
    c.toggle(6).setIsOn(false);
    MState::waitSet();
    const int32_t colour = c.model->engine().get(2, 2).color();
    c.window->m_field->click(2, 2);
    c.frames(1);
    EXPECT_EQ(c.model->engine().get(2, 2).feature(), 3);
    EXPECT_EQ(c.model->engine().get(2, 2).color(), colour);
    EXPECT_EQ(c.window->m_field->getCell(2, 2)->feature(), 3);
    EXPECT_TRUE(c.turn(0).empty()) << "no turn for a local change";
    EXPECT_TRUE(MState::isWait());
    EXPECT_FALSE(c.toggle(3).isOn());
    EXPECT_EQ(c.panel().toggleOn(), 0);
}

TEST(SlotMatch3Boosters, TheCellDeleteStartsATurnOfTheServer)
{
    BoosterClient c({1, 0, 0, 0, 0, 0});
    c.toggle(1).setIsOn(true);
    c.frames(1);
    c.window->m_field->click(3, 3);
    c.frames(1);
    EXPECT_NE(c.turn(0).find("first=\"3,3\" second=\"3,3\""), std::string::npos) << c.turn(0);
    EXPECT_TRUE(MState::isSwap());
    EXPECT_FALSE(c.toggle(1).isOn());
}

} // namespace
} // namespace BV::Test::SlotMatch3Window
