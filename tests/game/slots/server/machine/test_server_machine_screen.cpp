// The server-family machine drawn with the kit on each device profile the editions use: the
// checks of what a person meets (targets, texts, contrast) with a large balance, idle and with
// its reels at rest on the game server's window; the reels' rows fill their column and every
// cell shows its symbol's picture; the controls answer clicks.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVVSlotPayTableServer.h"
#include "game/slots/server/machine/BVVSlotPopupServer.h"
#include "game/slots/server/machine/BVVSlotReel.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Slot::Slots::BVVSlotReel;
using Slot::Slots::BVWSlot;

// The balance is held in hundredths of what the screen shows: 98765432100000 here is the "987654
// 321 000" the idle test reads from the balance label. A figure this long also puts the label's
// width under the checks.
struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 98765432100000; }
};

// Builds a fresh machine for each test, since GoogleTest constructs the fixture anew per test and
// per profile. The constructor leaves it idle with a "bet" turn on offer, so a test can call
// spin() straight away; offer() and result() then play the server's side, and turns holds the
// actions the machine sent back.
struct ServerMachineScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BVWSlot> machine;
    Platform::BVNodePtr root;
    std::vector<std::string> turns;

    // GetParam() is static in GoogleTest, so the device profile can be read here although the
    // TestWithParam base is constructed after BVOnDevice.
    ServerMachineScreen() : BVOnDevice(GetParam(), false)
    {
        // Every label with the words a person reads.
        useShipped();
        // Installed before the machine is built, so that a host is there for whatever the machine
        // asks while it sets itself up.
        Game::IBVGameHost::install(host);
        listener->eventSign(Game::BVGameCentralizedSlot::eventTurnSend,
                            Common::BVAction::fn([this](const Common::BVEventPtr& e) {
                                // A turn with other data, or with no action, is recorded as an
                                // empty string, so the number of entries still equals the number
                                // of turns sent.
                                auto t = std::dynamic_pointer_cast<Common::BVData>(e->m_data);
                                turns.push_back(t ? t->attrStr("action").value_or("") : "");
                            }));
        root = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<BVWSlot>();
        machine->m_handle = "slots_kingocean";
        machine->initTemplate(nullptr);
        tick(2);
        offer("bet");
        tick(2);
    }
    // The machine is destroyed while its host is still installed; only then is the host taken
    // away, which keeps it from reaching the next test.
    ~ServerMachineScreen() override
    {
        root->destroy();
        Game::IBVGameHost::install(nullptr);
    }
    // Offers a turn at place 1. The actions go into the attribute as they are, so they must hold
    // no quotes or other XML markup.
    void offer(const std::string& actions)
    {
        send(Game::BVGameCentralizedSlot::eventTurnOffer,
             Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/></place>"));
    }
    // The game server's window, columns top row first (cells count from the bottom row).
    void result(const std::vector<std::vector<int>>& cols, const std::string& combinations = "", int win = 0)
    {
        // A cell's number is r + 5 * (2 - row): the top row is 11 to 15, the middle 6 to 10, the
        // bottom 1 to 5. A first column of {4, 5, 6} becomes "11:4,6:5,1:6". cols must hold five
        // columns of three symbols, as the indexing is unchecked.
        std::string cells;
        for (int r = 1; r <= 5; ++r)
            for (int row = 0; row < 3; ++row)
                cells += (cells.empty() ? "" : ",") + std::to_string(r + 5 * (2 - row)) + ":" +
                         std::to_string(cols[static_cast<size_t>(r - 1)][static_cast<size_t>(row)]);
        // The bet is fixed at 10. With no combinations the whole rounds element is left out,
        // rather than sent empty.
        send(Game::BVGameCentralizedSlot::eventTurnRecv,
             Common::BVData::bvDataFromString(
                 "<place id=\"1\"><game win=\"" + std::to_string(win) + "\" bet=\"10\"/><turn><window cells=\"" +
                 cells + "\"/>" +
                 (combinations.empty() ? "" : "<rounds><round><combinations>" + combinations + "</combinations></round></rounds>") +
                 "</turn></place>"));
    }
    // An index past the last reel throws from at(); a reel of another type gives null, which the
    // caller has to test.
    std::shared_ptr<BVVSlotReel> reel(size_t i) const
    {
        return std::dynamic_pointer_cast<BVVSlotReel>(machine->m_reels.at(i));
    }
};

// Covers the machine at rest twice: first its labels and layout before any spin, then the same
// layout checks with a known window on the reels.
TEST_P(ServerMachineScreen, PassesTheChecksIdleAndAfterASpinWithTheRowsFillingEachReel)
{
    EXPECT_EQ(machine->m_title->text(), "King of the Ocean");
    EXPECT_EQ(machine->m_txtBalance->text(), "987654 321 000");
    EXPECT_EQ(machine->m_txtLevelBet->text(), "Bet");
    auto caption = [](const BVWSlot::Button& b) { return b->node()->componentInChildren<Platform::BVLabel>(true)->text(); };
    EXPECT_EQ(caption(machine->m_btnSpin), "Spin");
    EXPECT_EQ(caption(machine->m_btnLeave), "Leave");
    EXPECT_EQ(caption(machine->m_btnBetMax), "Max bet");
    EXPECT_EQ(machine->m_txtVariantBet->text(), "Lines");
    // check() returns its findings as text, so an empty string is a pass and a failure prints what
    // was found.
    EXPECT_EQ(check(root), "") << "idle";

    machine->spin();
    // Sent with no tick after spin(), so the result is already there when the reels begin to turn.
    result({{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {9, 9, 9}, {6, 5, 4}});
    int32_t took = 0;
    // The cap of 600 ticks turns a spin that never stops into a failed assertion below instead of
    // a hang.
    while (machine->m_reelStopCount < 5 && took < 600) {
        tick(1);
        ++took;
    }
    ASSERT_EQ(machine->m_reelStopCount, 5);
    EXPECT_EQ(turns, (std::vector<std::string>{"bet"}));
    const std::vector<std::vector<int>> want{{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {9, 9, 9}, {6, 5, 4}};
    for (size_t r = 0; r < 5; ++r) {
        auto v = reel(r);
        ASSERT_TRUE(v);
        const float height = v->node()->localRect().height;
        // Rows tall enough to make out a symbol (held sideways the controls move to the side).
        EXPECT_GE(height / 3.0f, Views::Style::touchMin) << "reel " << r + 1;
        for (size_t row = 0; row < 3; ++row) {
            SCOPED_TRACE("reel " + std::to_string(r + 1) + " row " + std::to_string(row + 1));
            const auto& cell = v->m_slots[row];
            // Row 0 is the top one both in want and in m_slots, so the first reel must read 4, 5,
            // 6 downwards.
            EXPECT_EQ(cell->spriteName(), "slot_symbol_" + std::to_string(want[r][row]));
            EXPECT_TRUE(cell->node()->activeSelf());
            // Three rows share the column's height: each a third, centred on its place.
            const auto& t = cell->node()->transform();
            // Positions are measured from the column's centre with y upwards: in a column 330 high
            // the rows sit at 110, 0 and -110.
            EXPECT_NEAR(t.anchoredPosition().y, height / 3.0f * (1.0f - static_cast<float>(row)), 0.5f);
            // The picture takes 100/110 of its row. In a column 330 high that is 100, give or take
            // 16.5, as the tolerance is a share of the whole column and not of the row.
            EXPECT_NEAR(t.sizeDelta().y, height / 3.0f * (100.0f / 110.0f), height * 0.05f);
        }
    }
    EXPECT_EQ(check(root), "") << "after a spin";
}

// Pays opens the pay table over the machine; each of its three pages passes the checks with the
// words a person reads, Next turns them round, and Close shuts the table.
TEST_P(ServerMachineScreen, ThePayTablesPagesPassTheChecksAndCloseShutsIt)
{
    auto table = std::dynamic_pointer_cast<Slot::Slots::BVVSlotPayTableThreePages>(machine->m_paytable);
    ASSERT_TRUE(table);
    ASSERT_TRUE(machine->m_btnInfo);
    auto text = [](const Platform::BVNodePtr& n) { return n->componentInChildren<Platform::BVLabel>(true)->text(); };
    EXPECT_EQ(text(machine->m_btnInfo->node()), "Pays");
    EXPECT_FALSE(table->node()->activeInHierarchy());
    // Calls the handler directly, so this proves what the button does, not that a pointer can
    // reach it; the same holds for the other presses in these tests.
    machine->m_btnInfo->m_btn->onClick();
    tick(2);
    ASSERT_TRUE(table->node()->activeInHierarchy());
    auto panel = table->node()->find("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(text(panel->find("Next")), "Next");
    EXPECT_EQ(text(panel->find("Prev")), "Back");
    EXPECT_EQ(text(panel->find("Close")), "Close");
    // The parrot's pays beside its picture; the wild palm pays nothing itself.
    EXPECT_EQ(table->m_txtCounts[4]->text(), "5-\n4-\n3-\n");
    // The pays are indexed from 0 and the pictures from 1, so index 3 belongs to Symbol4; its
    // lines run from five of a kind down to three.
    EXPECT_EQ(table->m_txtPays[3]->text(), "400\n100\n25\n");
    EXPECT_EQ(table->m_txtPays[0]->text(), "");
    auto picture = panel->find("Page1/Symbols/Symbol4/Picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->component<Platform::BVImageGraphic>()->spriteName(), "slot_symbol_4");
    EXPECT_EQ(check(root), "") << "page 1";
    // One Next button serves all three pages, so the pointer stays good through the turns below.
    auto next = panel->find("Next")->component<Platform::BVButton>();
    next->onClick();
    tick(1);
    EXPECT_TRUE(table->m_page2->activeInHierarchy());
    EXPECT_EQ(table->m_txt_p2t1->text(), "The palm stands in for every symbol but the sun and the chest.");
    EXPECT_EQ(check(root), "") << "page 2";
    next->onClick();
    tick(1);
    EXPECT_TRUE(table->m_page3->activeInHierarchy());
    EXPECT_EQ(table->m_txtBonus->text(), "Three chests on a line open the match-3 bonus game.");
    EXPECT_EQ(check(root), "") << "page 3";
    // The third press wraps from page 3 back to page 1.
    next->onClick();
    tick(1);
    EXPECT_TRUE(table->m_page1->activeInHierarchy());
    panel->find("Close")->component<Platform::BVButton>()->onClick();
    tick(1);
    EXPECT_FALSE(table->node()->activeInHierarchy());
    EXPECT_EQ(check(root), "") << "closed";
}

// Follows a win of two lines through both displays: the active one, which shows a single line at a
// time, and the passive one, which holds every winning line together.
TEST_P(ServerMachineScreen, AWinDrawsItsLineCellsAndCapsWithinTheChecksAndGoesBackToSpin)
{
    auto lines = root->componentInChildren<Game::Slots::BVVSlotLines>(true);
    ASSERT_TRUE(lines);
    // Gives the line group's caps time to be built before they are looked at.
    tick(25);
    ASSERT_TRUE(lines->m_parentCaps) << "the caps of the line group";
    EXPECT_FALSE(lines->m_parentCaps->children().empty());
    machine->spin();
    // Parrots on line 1 (the middle row), then the top row: two lines.
    result({{9, 4, 5}, {9, 4, 6}, {9, 4, 7}, {8, 5, 9}, {7, 6, 8}},
           "<c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"25\"/>"
           "<c id=\"16\" position=\"2\" cells=\"11,12,13\" win=\"5\"/>",
           30);
    // The next bet is offered while the reels still turn; the spin button is expected back once
    // the passive display is reached.
    offer("bet");
    int32_t took = 0;
    while (machine->m_reelStopCount < 5 && took < 600) {
        tick(1);
        ++took;
    }
    ASSERT_EQ(machine->m_reelStopCount, 5);
    tick(15);
    ASSERT_TRUE(lines->m_parentActive);
    // One child although two lines won: the second line has not joined the first at this point.
    EXPECT_EQ(lines->m_parentActive->children().size(), 1u);
    EXPECT_EQ(check(root), "") << "a win shown";
    // Ends early on reaching the passive state, and after 150 ticks at the latest; the check that
    // follows tells the two apart.
    for (int32_t i = 0; i < 150 && machine->m_state->m_state != Game::Slots::BVVSlotState::State::AnimPassive; ++i)
        tick(1);
    EXPECT_EQ(machine->m_state->m_state, Game::Slots::BVVSlotState::State::AnimPassive);
    ASSERT_TRUE(lines->m_parentPassive);
    EXPECT_EQ(lines->m_parentPassive->children().size(), 2u);
    EXPECT_TRUE(machine->m_btnSpin->isEnable());
    EXPECT_EQ(check(root), "") << "the passive display";
}

// The message box, the free-game panel in the title's place and the big win, each with its
// words and within the checks; the box closes by its OK, the big win after its show.
TEST_P(ServerMachineScreen, TheMessageBoxFreeGamePanelAndBigWinPassTheChecks)
{
    auto popup = std::dynamic_pointer_cast<Slot::Slots::BVVSlotPopup>(machine->m_popup);
    auto panel = std::dynamic_pointer_cast<Slot::Slots::BVVSlotFreegame>(machine->m_freegames);
    auto bigwin = std::dynamic_pointer_cast<Slot::Slots::BVVSlotBigwin>(machine->m_bigwin);
    ASSERT_TRUE(popup && panel && bigwin);
    // All three start hidden, so each later isShow() is the effect of the event sent just before
    // it.
    EXPECT_FALSE(popup->isShow() || panel->isShow() || bigwin->isShow());
    auto label = [&](const std::string& path) { return root->find(path)->component<Platform::BVLabel>()->text(); };

    // The event is sent by hand because the host's large balance would cover the bet.
    send(Game::Slots::BVES::eBalanceLessBet);
    tick(1);
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(popup->m_text->text(), "Not enough money for this bet");
    EXPECT_EQ(label("SafeArea/Popup/Panel/Buttons/Close/Label"), "OK");
    EXPECT_EQ(check(root), "") << "the message box";
    root->find("SafeArea/Popup/Panel/Buttons/Close")->component<Platform::BVButton>()->onClick();
    tick(1);
    EXPECT_FALSE(popup->isShow());

    // The free-game panel is opened with a "round" turn on offer instead of the "bet" the fixture
    // left.
    offer("round");
    send(Game::Slots::BVES::eFreespinFirst);
    tick(1);
    ASSERT_TRUE(panel->isShow());
    EXPECT_FALSE(machine->m_title->node()->activeSelf()) << "the panel stands in the title's place";
    EXPECT_EQ(label("SafeArea/Content/FreeGames/Cells/All/Caption"), "Free games");
    EXPECT_EQ(panel->m_txtFreespinCurrent->text(), "1");
    EXPECT_EQ(check(root), "") << "the free-game panel";
    send(Game::Slots::BVES::ePopupFreespinResult);
    tick(1);
    EXPECT_FALSE(panel->isShow());

    // The result is given the machine's model as a raw pointer, so the machine has to outlive it,
    // as it does here.
    auto r = std::make_shared<Slot::Slots::BVMSlotSpinResult>(machine->m_modelSlot.get());
    r->m_win = 12500;
    send(Game::Slots::BVES::eAnimBigwin, r);
    tick(1);
    ASSERT_TRUE(bigwin->isShow());
    EXPECT_EQ(label("SafeArea/BigWin/Panel/Title"), "Big win!");
    // The win is shown undivided, 12500 as "12500 points", unlike the balance.
    EXPECT_EQ(bigwin->m_txtWin->text(), "12500 points");
    EXPECT_TRUE(machine->isBigWinAnim());
    EXPECT_EQ(check(root), "") << "the big win";
    // Nothing is pressed: the 160 ticks outlast the show, and the big win closes by itself.
    tick(160);
    EXPECT_FALSE(bigwin->isShow());
    EXPECT_FALSE(machine->isBigWinAnim());
}

// Runs every ServerMachineScreen test once per device profile, with the profile in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Profiles, ServerMachineScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

// The kit's controls call the controller: each press does what the machine's own control does.
struct ServerMachineControls : ServerMachineScreen {};

TEST_P(ServerMachineControls, EachControlCallsTheController)
{
    // An ASSERT inside the lambda returns from the lambda alone, so after a failed press the test
    // goes on to the checks that follow. The tick lets the press take effect before they read the
    // model.
    auto click = [&](const BVWSlot::Button& b) {
        ASSERT_TRUE(b && b->node());
        auto button = b->m_btn;
        ASSERT_TRUE(button);
        button->onClick();
        tick(1);
    };
    const int32_t coin = machine->m_modelSlot->coinCurrent();
    // Minus is pressed first, so there must be a lower coin to go to; plus then has to lead back
    // to the starting one.
    ASSERT_GT(coin, 1); // the large balance starts on a high coin
    click(machine->m_btnBetMinus);
    EXPECT_EQ(machine->m_modelSlot->coinCurrent(), coin - 1);
    click(machine->m_btnBetPlus);
    EXPECT_EQ(machine->m_modelSlot->coinCurrent(), coin);
    const int32_t group = machine->m_modelSlot->groupCurrent();
    // On the first group there is nothing below, so that case goes up by one instead of down and
    // back.
    if (group > 1) {
        click(machine->m_btnLinesMinus);
        EXPECT_EQ(machine->m_modelSlot->groupCurrent(), group - 1);
        click(machine->m_btnLinesPlus);
        EXPECT_EQ(machine->m_modelSlot->groupCurrent(), group);
    } else {
        click(machine->m_btnLinesPlus);
        EXPECT_EQ(machine->m_modelSlot->groupCurrent(), group + 1);
    }
    // The label shows the number of lines, not the number of the group that was stepped.
    EXPECT_EQ(machine->m_txtLines->text(), std::to_string(machine->m_modelSlot->linesCurrent()));
    click(machine->m_btnSpin);
    EXPECT_EQ(turns, (std::vector<std::string>{"bet"}));
    // No result was sent, so the machine must still be spinning, with the stop button showing.
    EXPECT_TRUE(machine->isSpinOrStopping());
    EXPECT_TRUE(machine->m_btnStop->node()->activeSelf());
}

// One profile is enough here: the test presses controls and reads the model, and makes no layout
// checks.
INSTANTIATE_TEST_SUITE_P(Profiles, ServerMachineControls, ::testing::Values("phone-portrait"), profileTestName);

} // namespace
} // namespace BV::Test::SlotKit
