// A person at the script machine in the window, with the mouse only, playing the blackjack
// bonus: the local service grants it on the first paid spin; the hand is dealt over the
// machine, Deal and then Stand are clicked, the table settles the hand and the machine spins
// again; then Leave goes back to the lobby.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotBonus.h"

#include "game/cards/views/BVVCard.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "platform/scene/BVControls.h"

#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusBlackjack;

TEST(SlotBlackjackWindow, AHandIsWonOrLostByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    using Play = SlotBonusByMouse<BVVSlotBonusBlackjack>;
    Play play("blackjack", {"--slot-bonus-id", "30"}, 15000);
    play.steps = {
        {[](Play::Turn& t) { // the hand is dealt: Deal
             auto& b = t.bonus;
             if (!b.isShow() || !b.isButtonOn(b.m_btnGame) || b.m_handPlayer.size() != 2)
                 return false;
             shootWindow(t.window, "slot-blackjack-dealt");
             t.click(b.m_btnGame->node(), "Deal takes no click");
             return true;
         },
         6000, "no blackjack opened"},
        {[](Play::Turn& t) { // the player's turn: Stand
             auto& b = t.bonus;
             if (!b.isButtonOn(b.m_btnStop))
                 return false;
             shootWindow(t.window, "slot-blackjack-turn");
             t.click(b.m_btnStop->node(), "Stand takes no click");
             return true;
         },
         9000, "no player's turn"},
    };
    auto& r = play.r;
    ASSERT_TRUE(play.run()) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(play.backTo, "BVSLobby");
    // "service: PATH settled LOG 0 WIN bonus30": the table settled the hand.
    ASSERT_TRUE(r.service.waitFor(" bonus30", 5)) << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

// The card views a hand line shows, each inside the line's place and face up (0 a back).
std::vector<int32_t> cardsIn(const std::shared_ptr<Game::Slots::BVVSlotBonusBlackjackHandLine>& line,
                             const Platform::BVNodePtr& place)
{
    std::vector<int32_t> out;
    if (!line || !place)
        return out;
    const auto r = place->worldRect();
    for (auto& w : line->cards()) {
        auto v = w.lock();
        if (!v || !v->node() || !v->node()->activeInHierarchy())
            continue;
        const auto a = v->node()->worldRect();
        const float x = a.x + a.width / 2.0f, y = a.y + a.height / 2.0f;
        if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height)
            out.push_back(-1); // not (yet) in its line
        else
            out.push_back(v->disclosed() || !v->model() ? 0 : v->model()->id());
    }
    return out;
}

// The hand dealt from the shoe into the two lines as card pictures, played by mouse to its end,
// and the amount the machine then shows as won is the one the table settled.
TEST(SlotBlackjackBonusWindow, AHandPlayedByMouseShowsTheWinTheTableSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    using Play = SlotBonusByMouse<BVVSlotBonusBlackjack>;
    Play play("blackjack-bonus", {"--slot-bonus-id", "30"}, 15000);
    std::vector<int32_t> dealt, shownPlayer, shownDealer;
    int32_t backsShown = 0;
    std::string info, win;
    play.steps = {
        {[&](Play::Turn& t) { // the hand dealt: Deal
             auto& b = t.bonus;
             if (!b.isShow() || !b.isButtonOn(b.m_btnGame) || b.m_handPlayer.size() != 2)
                 return false;
             dealt = b.m_handPlayer;
             for (auto& w : b.m_deckV->m_cardViews)
                 if (auto v = w.lock(); v && v->node() && v->node()->activeInHierarchy())
                     ++backsShown;
             t.click(b.m_btnGame->node(), "Deal takes no click");
             return true;
         },
         6000, "no blackjack opened"},
        {[&](Play::Turn& t) { // the dealer's second card turned, every card in its line: Stand
             auto& b = t.bonus;
             if (!b.isButtonOn(b.m_btnStop) || b.m_handDealer.size() != 2)
                 return false;
             shownPlayer = cardsIn(b.m_handPlayerV, b.m_linePlayer);
             shownDealer = cardsIn(b.m_handDealerV, b.m_lineDealer);
             if (shownPlayer != b.m_handPlayer || shownDealer != b.m_handDealer)
                 return false; // still flying
             shootWindow(t.window, "slot-blackjack-bonus-turn");
             t.click(b.m_btnStop->node(), "Stand takes no click");
             return true;
         },
         9000, "the cards never stood in their lines at the player's turn"},
        {[&](Play::Turn& t) { // the bonus over: what the machine says was won
             if (t.bonus.isShow() || !t.machine.m_btnSpin->isInteractable())
                 return false;
             info = t.machine.m_txtInfo ? t.machine.m_txtInfo->text() : "";
             win = t.machine.m_txtWin ? t.machine.m_txtWin->text() : "";
             return true;
         },
         14000, "the blackjack never ended"},
    };
    auto& r = play.r;
    ASSERT_TRUE(play.run()) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << " (player's line showed "
                                          << ::testing::PrintToString(shownPlayer) << ", the dealer's "
                                          << ::testing::PrintToString(shownDealer) << ")\n" << r.service.text;
    EXPECT_EQ(play.backTo, "BVSLobby");
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(shownPlayer, dealt) << "the player's cards face up in their line";
    EXPECT_EQ(backsShown, 39) << "a full shoe: one back per eight cards";
    // "service: PATH settled LOG 0 WIN bonus30": the table settled the hand.
    ASSERT_TRUE(r.service.waitFor(" bonus30", 5)) << r.service.text;
    const auto end = r.service.text.find(" bonus30");
    const auto from = r.service.text.rfind(' ', end - 1);
    const int64_t settled = std::stoll(r.service.text.substr(from + 1, end - from - 1));
    if (settled > 0) {
        const std::string won = Game::Slots::BVMSlotUtil::points(settled / 100, true);
        EXPECT_NE(info.find(won), std::string::npos) << info << " for " << settled;
        EXPECT_EQ(win, won);
    } else
        EXPECT_EQ(info.find("won"), std::string::npos) << info;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
