// A person at the script machine in the window, with the mouse only, playing the Triplets: the
// local service grants it on the first paid spin; its rules open over the machine, Start is
// clicked, the scrambled board scrolls in, three cells of one colour are clicked while they
// move, the time runs out, the table settles the triplets' score and the machine spins again;
// then Leave goes back to the lobby.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotBonus.h"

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
    using Play = SlotBonusByMouse<BVWTriplets>;
    Play play("triplets", {"--slot-bonus-id", "21"}, 25000);
    std::vector<std::shared_ptr<BVVTripletsCell>> picks;
    size_t clicked = 0;
    double score = 0.0;
    play.steps = {
        {[](Play::Turn& t) { // the machine hands over: the rules with Start
             if (!t.bonus.isShow() || !t.bonus.m_btnStart->isInteractable() || !t.bonus.m_popup->activeSelf())
                 return false;
             shootWindow(t.window, "slot-triplets-rules");
             t.click(t.bonus.m_btnStart->node(), "Start takes no click");
             return true;
         },
         6000, "no Triplets opened"},
        {[&](Play::Turn& t) { // the board scrolls in: three of a colour in view
             if (!t.bonus.m_field->m_isGame || (picks = tripletInView(t.bonus)).size() != 3)
                 return false;
             clicked = 0;
             return true;
         },
         9000, "no triplet came into view"},
        {[&](Play::Turn& t) { // one click a few frames apart, each where the cell is now
             if (clicked < picks.size()) {
                 t.click(picks[clicked]->m_button->node(), "a cell takes no click");
                 ++clicked;
                 t.waitUntil = t.frames + 4;
             } else if (!t.bonus.m_game->m_steps.empty()) {
                 score = t.bonus.m_game->score();
                 shootWindow(t.window, "slot-triplets-made");
                 return true;
             } else if (t.frames > t.waitUntil + 60)
                 t.failure = "three clicked cells made no triplet";
             return false;
         }},
        {[](Play::Turn& t) { // the time runs out: the result
             if (!t.bonus.m_popup->activeSelf() || t.bonus.m_btnStart->node()->activeSelf())
                 return false;
             shootWindow(t.window, "slot-triplets-result");
             return true;
         },
         20000, "the Triplets never showed their result"},
        // 3 s later the bonus is over and the machine can spin again.
    };
    auto& r = play.r;
    ASSERT_TRUE(play.run()) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(play.backTo, "BVSLobby");
    EXPECT_GT(score, 0.0);
    // "service: PATH settled LOG 0 WIN bonus21": the table checked the triplet and settled it.
    const std::string settled = " 0 " + std::to_string(static_cast<int64_t>(score) * 100) + " bonus21";
    ASSERT_TRUE(r.service.waitFor(settled, 5)) << settled << "\n" << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
