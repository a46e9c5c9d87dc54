// A person at the script machine in the window, with the mouse only, playing the Triplets: the
// local service grants it on the first paid spin; its rules open over the machine, Start is
// clicked, the scrambled board scrolls in, three cells of one colour are clicked while they
// move, the time runs out, the table settles the triplets' score and the machine spins again;
// then Leave goes back to the lobby.

#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/triplets/BVWTriplets.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::Triplets::BVVTripletsCell;
using Game::Slots::Triplets::BVWTriplets;

// Three cells of one colour standing wholly inside the field's window, a cell clear of its
// edges, or none.
std::vector<std::shared_ptr<BVVTripletsCell>> tripletInView(const BVWTriplets& t)
{
    auto board = t.m_field->node()->parent();
    const auto view = board->worldRect();
    for (int32_t colour = 1; colour <= 10; ++colour) {
        std::vector<std::shared_ptr<BVVTripletsCell>> found;
        for (const auto& column : t.m_field->m_cells)
            for (const auto& c : column) {
                if (!c || c->color() != colour || found.size() == 3)
                    continue;
                const auto r = c->node()->worldRect();
                if (r.y > view.y + r.height && r.y + r.height * 2 < view.y + view.height)
                    found.push_back(c);
            }
        if (found.size() == 3)
            return found;
    }
    return {};
}

TEST(SlotTripletsWindow, TheTripletsAreWonPlayedByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-every", "1", "--slot-bonus-id", "21"};
    int frames = 0, waitUntil = 0, step = 0;
    std::string backTo;
    std::vector<std::shared_ptr<BVVTripletsCell>> picks;
    size_t clicked = 0;
    double score = 0.0;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 7 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        auto t = machine ? machine->node()->componentInChildren<BVWTriplets>(true) : nullptr;
        auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 7;
        };
        switch (step) {
        case 0: // the machine is up and the script has told its state: Spin
            if (machine && t && machine->m_btnSpin && machine->m_btnSpin->isInteractable() &&
                machine->m_modelSlot && machine->m_modelSlot->isInfoReceived()) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                step = 1;
            } else if (frames > 3000)
                fail("no script machine ready at the slot table");
            break;
        case 1: // the machine hands over: the rules with Start
            if (t->isShow() && t->m_btnStart->isInteractable() && t->m_popup->activeSelf()) {
                shootWindow(*window, "slot-triplets-rules");
                if (!r.player.mouse.click(t->m_btnStart->node()))
                    fail("Start takes no click");
                step = 2;
            } else if (frames > 6000)
                fail("no Triplets opened");
            break;
        case 2: // the board scrolls in: three of a colour in view
            if (t->m_field->m_isGame && (picks = tripletInView(*t)).size() == 3) {
                clicked = 0;
                step = 3;
            } else if (frames > 9000)
                fail("no triplet came into view");
            break;
        case 3: // one click a few frames apart, each where the cell is now
            if (clicked < picks.size()) {
                if (!r.player.mouse.click(picks[clicked]->m_button->node()))
                    fail("a cell takes no click");
                ++clicked;
                waitUntil = frames + 4;
            } else if (!t->m_game->m_steps.empty()) {
                score = t->m_game->score();
                shootWindow(*window, "slot-triplets-made");
                step = 4;
            } else if (frames > waitUntil + 60)
                fail("three clicked cells made no triplet");
            break;
        case 4: // the time runs out: the result
            if (t->m_popup->activeSelf() && !t->m_btnStart->node()->activeSelf()) {
                shootWindow(*window, "slot-triplets-result");
                step = 5;
            } else if (frames > 20000)
                fail("the Triplets never showed their result");
            break;
        case 5: // 3 s later the bonus is over and the machine can spin again
            if (!t->isShow() && machine->m_btnSpin->isInteractable()) {
                shootWindow(*window, "slot-triplets-after");
                if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                    fail("the machine's Leave takes no click");
                step = 6;
                waitUntil = frames + 10;
            } else if (frames > 25000)
                fail("the bonus never ended");
            break;
        case 6: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                step = 7;
            } else if (frames > waitUntil + 900)
                fail("Leave kept the table");
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    EXPECT_GT(score, 0.0);
    // "service: PATH settled LOG 0 WIN bonus21": the table checked the triplet and settled it.
    const std::string settled = " 0 " + std::to_string(static_cast<int64_t>(score) * 100) + " bonus21";
    ASSERT_TRUE(r.service.waitFor(settled, 5)) << settled << "\n" << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
