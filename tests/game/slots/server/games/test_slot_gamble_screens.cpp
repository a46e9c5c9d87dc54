// The card gambles over the kit's server-family machine on each device profile: the checks of
// what a person meets (targets, safe area, texts, contrast) while a card can be picked or a
// colour chosen, and after a won step; every card of a row pressable and on the felt; and, with
// a display, drawn to be looked at.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotGamesInstall.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/games/BVVSlotGambleHighCard.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVControls.h"

#include <filesystem>

#ifdef BV_SLOTS_GAMES_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

namespace BV::Test::SlotKit {
namespace {

using Slot::Gamble::BVVSlotGambleCardColor;
using Slot::Gamble::BVVSlotGambleCardColorLamps;
using Slot::Gamble::BVVSlotGambleCardColorSuit;
using Slot::Gamble::BVVSlotGambleHighCard;
using Slot::Slots::BVWSlot;

// Stands a whole slot machine on a device profile, brings a card gamble to a chosen moment with
// offers and results, and runs the layout checks on what is then on screen. GambleScreen builds
// the machine and holds the play helpers; the fixtures derived from it choose another look of the
// colour gamble, other profiles or drawing to pictures. The high card answers to id 1 and the
// colour gamble to id 2, and the helpers open a game before sending its offers. The host and the
// games builder are shared by the whole process, so the destructor takes them back.
struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 1234500; }
};

struct GambleScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BVWSlot> machine;
    Platform::BVNodePtr root;

    // `suitLook`: the machine carries the suit look of the colour gamble in place of the plain one.
    enum class Look { Plain, Suit, Lamps };
    // GetParam is static in GoogleTest, so it can be read here although the parameter base is
    // constructed after BVOnDevice.
    explicit GambleScreen(Look look = Look::Plain) : BVOnDevice(GetParam(), true)
    {
        useShipped();
        Game::IBVGameHost::install(host);
        Slot::Gamble::installGambles();
        // Set after installGambles, so that call cannot replace it, and before the template is
        // built.
        if (look == Look::Suit)
            BVWSlot::gamesBuild() = [](const Platform::BVNodePtr& over) {
                BVVSlotGambleHighCard::build(over);
                BVVSlotGambleCardColorSuit::build(over);
            };
        if (look == Look::Lamps)
            BVWSlot::gamesBuild() = [](const Platform::BVNodePtr& over) {
                // This look comes without a high-card game, so playHighCard has nothing to find on
                // such a machine.
                BVVSlotGambleCardColorLamps::build(over);
            };
        root = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<BVWSlot>();
        machine->m_handle = "slots_kingocean";
        machine->initTemplate(nullptr);
        tick(2);
        offer("bet,1,2");
        tick(2);
    }
    // Stood on a screen 360 units wide, held as this device is: what the checks find there.
    std::string narrowCheck()
    {
        // Keeps the profile's proportions: 1080 by 2400 pixels would become 360 by 800 units.
        const float high = 360.0f * static_cast<float>(profile.heightPx) / static_cast<float>(profile.widthPx);
        // The size is not put back afterwards, so what a test plays after this call is also laid
        // out 360 wide.
        scene.setSize(360.0f, high);
        tick(2);
        probe.step(2);
        // The machine's safe area stands in for the device's.
        auto safe = root->find("SafeArea");
        const Platform::BVRect area = safe ? safe->worldRect() : Platform::BVRect{0.0f, 0.0f, 360.0f, high};
        BVGeometryCheck checker(BVGeometryCheck::Device{1.0f, area});
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(root));
    }
    ~GambleScreen() override
    {
        // The machine goes first, while the host it was built with is still installed.
        root->destroy();
        Game::IBVGameHost::install(nullptr);
        BVWSlot::gamesBuild() = nullptr;
    }
    void offer(const std::string& actions, const std::string& bonus = "")
    {
        send(Game::BVGameCentralizedSlot::eventTurnOffer,
             Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/>" + bonus + "</place>"));
    }
    // The place's own turn is left without actions; what may be done stands in the turn inside the
    // bonus.
    void bonusOffer(int id, const std::string& turn) { offer("", "<bonus id=\"" + std::to_string(id) + "\"><turn " + turn + "/></bonus>"); }
    void bonusResult(int id, const std::string& turn)
    {
        // In a result the bonus sits inside the place's turn, while in an offer it stands beside
        // it. The machine's own win stays 0; the gamble's is in the inner turn.
        send(Game::BVGameCentralizedSlot::eventTurnRecv,
             Common::BVData::bvDataFromString("<place id=\"1\"><game win=\"0\" bet=\"10\"/><turn><bonus id=\"" +
                                              std::to_string(id) + "\"><turn " + turn + "/></bonus></turn></place>"));
    }
    void open(int id) { send(Game::Slots::BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(id)); }
    // A high-card round won and a new one dealt.
    std::shared_ptr<BVVSlotGambleHighCard> playHighCard()
    {
        auto g = root->componentInChildren<BVVSlotGambleHighCard>(true);
        open(1);
        bonusOffer(1, "actions=\"select\" bet=\"250\" cards=\"38,0,0,0,0\"");
        g->selectCard(3);
        // Position 3 is the third id, 52. The 500 won is twice the bet and returns as the bet of
        // the next offer.
        bonusResult(1, "action=\"select\" pos=\"3\" cards=\"38,12,52,7,53\" win=\"500\"");
        bonusOffer(1, "actions=\"deal,exit\" bet=\"500\"");
        // Long enough for the question to be up. The play stops there, with neither deal nor exit
        // sent.
        tick(120);
        return g;
    }
    template <class G>
    std::shared_ptr<G> playColour(const std::string& history = "")
    {
        auto g = root->componentInChildren<G>(true);
        open(2);
        bonusOffer(2, "actions=\"deal\" bet=\"150\"" + (history.empty() ? "" : " history=\"" + history + "\""));
        g->onRed();
        bonusResult(2, "action=\"deal\" card=\"40\" win=\"300\"");
        // The card just drawn joins the end of the list: "12,27,3" becomes "12,27,3,40".
        bonusOffer(2, "actions=\"deal,exit\" bet=\"300\"" + (history.empty() ? "" : " history=\"" + history + ",40\""));
        tick(120);
        return g;
    }
};

TEST_P(GambleScreen, TheHighCardPassesTheChecksPickingAndAskingToGoOn)
{
    auto g = root->componentInChildren<BVVSlotGambleHighCard>(true);
    ASSERT_TRUE(g);
    open(1);
    bonusOffer(1, "actions=\"select\" bet=\"250\" cards=\"38,0,0,0,0\"");
    tick(2);
    EXPECT_EQ(g->m_txtInfo->text(), "Pick a card higher than the dealer's");
    for (const auto& b : g->m_buttons) {
        ASSERT_TRUE(b->isEnable());
        // Each card to pick is large enough to press.
        const auto r = b->node()->localRect();
        EXPECT_GE(r.width, Views::Style::touchMin);
        EXPECT_GE(r.height, Views::Style::touchMin);
    }
    // The check returns a description of what it found, so an empty string is a pass and a failure
    // prints the findings.
    EXPECT_EQ(check(root), "") << "picking";
    // The game is already open with a card to pick; the helper sends the same opening and offer
    // again and carries on to the question.
    playHighCard();
    EXPECT_TRUE(g->m_panelContinue->activeSelf());
    EXPECT_EQ(g->m_txtContinue->text(), "You won! Double again?");
    EXPECT_EQ(check(root), "") << "asking";
}

TEST_P(GambleScreen, TheColourGamblePassesTheChecksAfterAWonStep)
{
    auto g = playColour<BVVSlotGambleCardColor>();
    ASSERT_TRUE(g->isShow());
    EXPECT_EQ(g->m_txt_info->text(), BVVSlotGambleCardColor::kTakePrompt);
    EXPECT_EQ(check(root), "");
}

// Held upright, the narrowest screen a person plays on: nothing overlaps or leaves the screen.
struct UprightGambleScreen : GambleScreen {};

TEST_P(UprightGambleScreen, TheGamblesFitTheNarrowestUprightScreen)
{
    // narrowCheck keeps the proportions, so a 2400 by 1080 profile would come out only 162 units
    // high, which is not the screen meant here.
    ASSERT_LE(profile.widthPx, profile.heightPx) << "an upright profile";
    playHighCard();
    EXPECT_EQ(narrowCheck(), "") << "high card";
    // The high card was left at its question. It is ended for the machine and hidden by hand, so
    // that it is off the screen when the colour gamble is checked.
    send(Game::Slots::BVES::eGambleEnd);
    root->componentInChildren<BVVSlotGambleHighCard>(true)->hide();
    playColour<BVVSlotGambleCardColor>();
    EXPECT_EQ(narrowCheck(), "") << "colour";
}

INSTANTIATE_TEST_SUITE_P(Profiles, GambleScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);
// Its own fixture type lets the upright test run on these two profiles alone, as an instantiation
// covers every TEST_P of its suite.
INSTANTIATE_TEST_SUITE_P(Profiles, UprightGambleScreen, ::testing::Values("phone-portrait", "tablet-portrait"),
                         profileTestName);

struct SuitGambleScreen : GambleScreen {
    // GoogleTest creates the fixture without arguments, so a look is chosen by a subclass and not
    // by the test.
    SuitGambleScreen() : GambleScreen(Look::Suit) {}
};

TEST_P(SuitGambleScreen, TheSuitLookPassesTheChecksWithItsRow)
{
    auto g = playColour<BVVSlotGambleCardColorSuit>("12,27,3");
    ASSERT_TRUE(g->isShow());
    // The row starts with the newest card: the 40 just drawn was last in the history sent.
    EXPECT_EQ(g->m_historyCards[0]->m_id, 40);
    EXPECT_EQ(check(root), "");
    if (profile.widthPx < profile.heightPx) {
        EXPECT_EQ(narrowCheck(), "") << "the narrowest upright screen";
    }
}

struct LampsGambleScreen : GambleScreen {
    LampsGambleScreen() : GambleScreen(Look::Lamps) {}
};

TEST_P(LampsGambleScreen, TheLookWithLampsPassesTheChecksAfterAWonStep)
{
    auto g = playColour<BVVSlotGambleCardColorLamps>();
    ASSERT_TRUE(g->isShow());
    EXPECT_EQ(check(root), "");
    if (profile.widthPx < profile.heightPx) {
        EXPECT_EQ(narrowCheck(), "") << "the narrowest upright screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LampsGambleScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

INSTANTIATE_TEST_SUITE_P(Profiles, SuitGambleScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_GAMES_WINDOW
struct SlotGambleShots : BVDeviceShots<GambleScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(SlotGambleShots, TheGamblesDrawn)
{
    playHighCard();
    shoot("slot_gamble_high_card");
    // The same change of games as in the upright test: one is put away before the next is drawn.
    send(Game::Slots::BVES::eGambleEnd);
    root->componentInChildren<BVVSlotGambleHighCard>(true)->hide();
    playColour<BVVSlotGambleCardColor>();
    shoot("slot_gamble_colour");
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotGambleShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

struct SlotSuitGambleShots : BVDeviceShots<SuitGambleScreen> {};

TEST_P(SlotSuitGambleShots, TheSuitLookDrawn)
{
    playColour<BVVSlotGambleCardColorSuit>("12,27,3");
    shoot("slot_gamble_suit");
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotSuitGambleShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

struct SlotLampsGambleShots : BVDeviceShots<LampsGambleScreen> {};

TEST_P(SlotLampsGambleShots, TheLookWithLampsDrawn)
{
    auto g = root->componentInChildren<BVVSlotGambleCardColorLamps>(true);
    open(2);
    bonusOffer(2, "actions=\"deal,exit\" bet=\"150\"");
    g->onBlack();
    bonusResult(2, "action=\"deal\" card=\"5\" win=\"300\"");
    // Only 10 ticks and no following offer, where playColour waits 120 and offers the next step,
    // so the picture shows the moment just after the result.
    tick(10);
    shoot("slot_gamble_lamps");
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotLampsGambleShots, ::testing::Values("tablet-landscape"), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotKit
