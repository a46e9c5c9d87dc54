// A person at the server-family machine in the window, with the mouse only, plays the match-3
// bonus the local service offers on its fourth spin, on the corner field the machine's
// configuration names: Spin until the board opens, then each of
// its three moves by clicking two cells, each answer landing before the next; after the last
// the popup's win is the one the balance took, the bonus closes and the machine takes Spin again;
// Leave goes back to the lobby.

#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/match3/BVMMatch3Moves.h"
#include "game/slots/server/match3/BVVSlotMatch3Side.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "platform/scene/BVGraphics.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Match3::BVWMatch3;
using Slot::Match3::MState;
using Slot::Slots::BVWSlot;

Platform::BVNodePtr gemOf(BVWMatch3& w, int32_t x, int32_t y)
{
    auto cell = w.m_field ? w.m_field->getCell(x, y) : nullptr;
    auto n = cell ? cell->node() : nullptr;
    return n ? n->find("gem") : nullptr;
}

struct SlotMatch3Window : ::testing::TestWithParam<const char*> {};

TEST_P(SlotMatch3Window, ABonusPlayedByMouseEndsAndTheMachineComesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-match3-spin", "4"};
    r.device = GetParam();
    const std::string shot = std::string("slot-match3-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0, spins = 0, moves = 0;
    int32_t stepsLeft = -1;
    std::string backTo;
    std::optional<Slot::Match3::BVMMatch3Move> move;
    // The balance as the board opens and once the machine is back; the win the popup shows.
    int64_t balanceOpen = -1, balanceBack = -1, won = -1;
    std::string wonText;
    const auto balance = [] {
        auto host = Game::IBVGameHost::current();
        return host ? host->balance() : int64_t{-1};
    };
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto m3 = machine ? std::dynamic_pointer_cast<BVWMatch3>(machine->m_match3) : nullptr;
        const auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        switch (step) {
        case 0: // Spin until the service offers the bonus and its board opens
            if (m3 && m3->isShow() && m3->m_field && m3->m_field->getCell(0, 0) && MState::isWait()) {
                // The machine's configuration lays its board by anchors.
                if (m3->fieldKind() != BVWMatch3::FieldKind::Corner)
                    return fail("the machine's board is not its configuration's corner field");
                shootWindow(*window, shot + "-board");
                balanceOpen = balance();
                step = 2;
                waitUntil = frames + 20;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping() &&
                       !(m3 && m3->isShow())) {
                if (spins == 0)
                    shootWindow(*window, shot + "-machine");
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                ++spins;
                waitUntil = frames + 30;
            } else if (frames > 20000) {
                fail("no match-3 bonus after " + std::to_string(spins) + " spins");
            }
            break;
        case 2: // the first cell of a move the board has
            move = m3 ? Slot::Match3::BVMMatch3Moves::possibleMoves(m3->m_model->engine(), false) : std::nullopt;
            if (!move)
                return fail("the board has no move");
            stepsLeft = m3->m_model->engine().step();
            if (!r.player.mouse.click(gemOf(*m3, move->fx, move->fy)))
                return fail("the first cell takes no click");
            step = 3;
            waitUntil = frames + 10;
            break;
        case 3: // its neighbour: the swap goes to the server
            if (!r.player.mouse.click(gemOf(*m3, move->sx, move->sy)))
                return fail("the second cell takes no click");
            step = 4;
            waitUntil = frames + 10;
            break;
        case 4: // the answer lands and the turn's animations end
            if (m3 && !m3->m_model->engine().isAwaitingServer() && m3->m_model->engine().step() == stepsLeft - 1 &&
                (MState::isWait() || MState::isNone())) {
                ++moves;
                if (moves == 1)
                    shootWindow(*window, shot + "-turn");
                step = m3->m_model->engine().step() > 0 ? 2 : 5;
                waitUntil = frames + 20;
            } else if (frames > 40000) {
                fail("move " + std::to_string(moves + 1) + " never ended");
            }
            break;
        case 5: // the popup, then the bonus closes and the machine offers Spin again
            if (m3 && m3->m_popup && m3->m_popup->isShow() && m3->m_popup->m_txt1->text() == "Your winnings are") {
                shootWindow(*window, shot + "-popup");
                won = m3->m_model->win();
                wonText = m3->m_popup->m_txt2->text();
                step = 6;
            } else if (frames > 60000) {
                fail("no popup after the last move");
            }
            break;
        case 6:
            if (m3 && !m3->isShow() && machine->m_btnSpin->isEnable() && machine->m_modelSlot->isActionBet()) {
                shootWindow(*window, shot + "-back");
                balanceBack = balance();
                step = 7;
                waitUntil = frames + 10;
            } else if (frames > 80000) {
                fail("the machine never came back after the bonus");
            }
            break;
        case 7:
            if (!r.player.mouse.click(machine->m_btnLeave->node()))
                return fail("the machine's Leave takes no click");
            step = 8;
            waitUntil = frames + 10;
            break;
        case 8:
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 9;
                waitUntil = frames + 120;
            } else if (frames > 90000) {
                fail("Leave kept the table");
            }
            break;
        case 9:
            r.player.done = true;
            step = 99;
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 400;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(moves, 3);
    // What the popup says is won is what the balance took.
    EXPECT_GT(won, 0);
    EXPECT_EQ(wonText, Game::Slots::BVMSlotUtil::points(won, true));
    EXPECT_EQ(balanceBack - balanceOpen, 100 * won) << "the balance from " << balanceOpen << " to " << balanceBack;
    EXPECT_EQ(backTo, "BVSLobby");
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotMatch3Window, ::testing::Values("phone-portrait", "phone-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
