// A person plays a round of blackjack at the local service's table in the window by mouse clicks
// alone, on phones and tablets either way up: the host's own run takes the seat,
// the person chooses the second chip, presses the own box on the felt to stake it, takes it back
// with the removal selector and stakes it again, presses Deal
// (the bet timer has counted down meanwhile), hits while the hand stands below 17 and then
// stands (or the dealer settles a bust); the info panel reads the stake and the win the service
// paid and the balance panel the balance the service keeps after it; in the next round the
// person takes a second box; then the bar's back button and the leave question take the person
// out, the service frees both seats, and the table joined again from the lobby seats the person
// on one seat. Meanwhile the house's seat shows its player's name and the own seat's clock runs.
// BV_WINDOW_SHOTS=DIR keeps the table at the stake, at the deal, at the result ("paid") and with
// the two boxes ("result").

#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackCards.h"
#include "games/blackjack/views/BVVBlackjackPanels.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "games/blackjack/views/BVVBlackjackTable.h"

#include "tests/window/BVWindowCasino.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/support/BVPackPeer.h"

#include "core/BVCommon.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameButton.h"
#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"
#include "lobby/rooms/BVSCategory.h"
#include "model/tables/BVMTable.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;

std::string caseName(const testing::TestParamInfo<const char*>& info)
{
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

class BlackjackWindow : public testing::TestWithParam<const char*> {};

TEST_P(BlackjackWindow, APersonStakesPlaysToTheResultAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("blackjack-") + r.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    // After the round: out of the table, then back through the room's play, and the seats read.
    enum class After { Leave, Play, Seated } after = After::Leave;
    int afterFrames = 0;
    std::string backFailure, seatsBack;
    int32_t mySeatsBack = -1;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        ++afterFrames;
        auto root = scene.root();
        switch (after) {
        case After::Leave:
            if (!leave(scene, host))
                return false;
            if (!leave.failure.empty())
                return true;
            after = After::Play;
            afterFrames = 0;
            return false;
        case After::Play: {
            // Back in the lobby: the table again, joined as the host's run joined it.
            auto* nav = Views::BVNavigatorBase::navigator();
            if (afterFrames > 900) {
                backFailure = "no way back to the table from " + Host::BVScreenShots::topScreen();
                return true;
            }
            if (afterFrames < 60 || !nav || !nav->noAnimPlaying() ||
                !dynamic_cast<Lobby::BVSCategory*>(nav->LastSceneInStack()))
                return false;
            nav->gotoScene("BVSGame", std::make_shared<Models::BVMTable>("blackjack_sixdeck", 1, 1));
            after = After::Seated;
            afterFrames = 0;
            return false;
        }
        case After::Seated: {
            auto view = root->componentInChildren<BVVBlackjackTable>(false);
            auto m = view ? std::dynamic_pointer_cast<BVMBlackjack>(view->model()) : nullptr;
            if (afterFrames > 3000) {
                backFailure = "not seated at the table again: " + seatsBack;
                return true;
            }
            if (!m || !m->placeMy() || m->m_state == State::BVBlackjackStateNone)
                return false;
            // The table as the service has it: every seat's player read once they all show.
            int32_t mine = 0;
            std::string seats;
            bool house = false;
            for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id)
                if (auto* s = m->seatAt(id); s && s->m_user && s->m_user->m_user) {
                    seats += std::to_string(id) + ":" + std::to_string(s->m_user->m_user->id()) + " ";
                    mine += s->isMyPlace();
                    house = house || s->m_user->m_user->id() != BVPackPeer::kUser;
                }
            seatsBack = seats;
            if (!house || afterFrames < 120)
                return false;
            mySeatsBack = mine;
            return true;
        }
        }
        return true;
    };
    // First the person switches the table's sounds off and on again with its switch.
    enum class Step { SoundOff, SoundOn, Chip, Stake, DelMode, TakeBack, Deal, Play, Result, SecondBox, Done } step =
        Step::SoundOff;
    // The first stake is taken back with the removal selector, then staked again.
    bool tookBack = false, takeBackPressed = false;
    // The timer's strip while bets are taken: its least and largest width seen.
    float stripLeast = -1.0f, stripMost = -1.0f;
    int32_t chipUnits = 0;
    Paid paid;
    std::string info, balance, houseName;
    // The free box taken in the next round, and whether the table gave it to me.
    int32_t secondBox = 0;
    bool secondTaken = false;
    bool heardOff = false, heardOn = false;
    int clickedAt = -100;
    int frames = 0, tries = 0, presses = 0;
    bool played = false, dealtShown = false;
    std::string log, value;
    // The own seat's clock as drawn while bets are taken and the hands played.
    std::set<std::string> clockTexts;
    // An empty seat's badge seen, and a clock drawn on one.
    bool emptySeen = false;
    std::string emptyClock;
    // My box's cards that show on screen: card views in its hand row, drawn.
    auto cardsShown = [](BVVBlackjackTable& view, int32_t id) {
        int32_t n = 0;
        auto box = id >= 1 && static_cast<size_t>(id) <= view.m_boxes.size() ? view.m_boxes[static_cast<size_t>(id - 1)]
                                                                             : nullptr;
        auto row = box && box->node() ? box->node()->find("Hand") : nullptr;
        if (!row || !box->m_hand)
            return n;
        // Landed: the card's middle within the row.
        const auto r = row->worldRect();
        for (auto& w : box->m_hand->cards())
            if (auto c = w.lock(); c && c->node() && c->node()->activeInHierarchy()) {
                const auto at = c->node()->worldRect();
                const float x = at.x + at.width / 2.0f, y = at.y + at.height / 2.0f;
                if (at.width > 0.0f && x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
                    ++n;
            }
        return n;
    };
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<BVVBlackjackTable*>(&g);
        auto m = view ? std::dynamic_pointer_cast<BVMBlackjack>(view->model()) : nullptr;
        BVMBlackjackPlace* my = nullptr;
        if (m)
            for (int32_t id = 1; id <= BVMBlackjack::kSeats && !my; ++id)
                if (auto* s = m->seatAt(id); s && s->isMyPlace())
                    my = s;
        if (!m || !my || !view->m_buttons || view->m_places.size() != 3)
            return false;
        if (++frames > 8000) {
            r.player.failure = "stuck at step " + std::to_string(static_cast<int>(step)) + ": " + log;
            return false;
        }
        auto& mouse = r.player.mouse;
        if (houseName.empty())
            houseName = nameOn(g, kHousePlace);
        for (int32_t id = 1; id <= BVMBlackjack::kSeats && emptyClock.empty(); ++id) {
            auto* s = m->seatAt(id);
            auto seatView = s && !(s->m_user && s->m_user->m_user) ? g.place(id) : nullptr;
            if (!seatView || !seatView->node() || !seatView->node()->activeInHierarchy())
                continue;
            emptySeen = true;
            for (auto& t : {seatView->m_timerTurn, seatView->m_timerGame, seatView->m_timerSingle})
                if (t && t->node() && t->node()->activeInHierarchy())
                    emptyClock = "seat " + std::to_string(id) + " shows a clock" +
                                 (t->m_label ? " at " + t->m_label->text() : std::string());
        }
        if (m->m_state == State::BVBlackjackStateBet || m->m_state == State::BVBlackjackStateGame) {
            auto seatView = g.place(my->id());
            for (auto& t : {seatView ? seatView->m_timerSingle : nullptr, seatView ? seatView->m_timerGame : nullptr})
                if (t && t->m_label && t->node() && t->node()->activeInHierarchy() && !t->m_label->text().empty())
                    clockTexts.insert(t->m_label->text());
        }
        if (m->m_state == State::BVBlackjackStateBet && step <= Step::Deal && view->m_timer &&
            view->m_timer->node() && view->m_timer->node()->activeInHierarchy() && view->m_timer->m_strip) {
            const float w = view->m_timer->m_strip->worldRect().width;
            stripLeast = stripLeast < 0.0f ? w : std::min(stripLeast, w);
            stripMost = std::max(stripMost, w);
        }
        auto clickOn = [&](const Platform::BVNodePtr& n, const char* what) {
            if (++tries > 8) {
                r.player.failure = std::string("the ") + what + " takes no click: " + log;
                return false;
            }
            if (!mouse.click(n)) {
                r.player.failure = std::string("the ") + what + " is under something";
                return false;
            }
            log += std::string(what) + " ";
            return true;
        };
        // The pointer meets a bar button's face.
        auto face = [](const std::shared_ptr<Game::Casino::BVGameButton>& b) {
            auto f = b->node()->find("Face");
            return f ? f : b->node();
        };
        auto enabled = [](const std::shared_ptr<Game::Casino::BVGameButton>& b) {
            return b && b->node() && b->node()->activeInHierarchy() && b->isEnable();
        };
        switch (step) {
        case Step::SoundOff:
        case Step::SoundOn: {
            auto audio = Game::Casino::BlackjackAudioManager::instance();
            auto toggle = view->m_toggleSound;
            if (!audio || !toggle) {
                r.player.failure = "no sound switch";
                return false;
            }
            const bool wantOn = step == Step::SoundOn;
            if (toggle->isOn() == wantOn && audio->m_isOn == wantOn) {
                (wantOn ? heardOn : heardOff) = true;
                step = wantOn ? Step::Chip : Step::SoundOn;
                tries = 0;
                return false;
            }
            // One click, then its effect is waited for.
            if (frames - clickedAt < 30)
                return false;
            clickedAt = frames;
            return clickOn(toggle->node(), "sound switch");
        }
        case Step::Chip: {
            // The second chip, not the one the table chose.
            if (view->m_coins.size() < 2 || !view->m_coins[1]->node())
                return r.player.failure = "no chip selectors", false;
            if (m->m_coinIdCurrent == 2 && !m->m_isDelPosition) {
                chipUnits = m->coinsCurrent();
                step = Step::Stake;
                tries = 0;
                return false;
            }
            return clickOn(view->m_coins[1]->node(), "second chip");
        }
        case Step::Stake:
            if (m->m_state != State::BVBlackjackStateBet || !my->isActionBetAdd())
                return false;
            if (my->m_allBet > 0) {
                step = tookBack ? Step::Deal : Step::DelMode;
                if (tookBack)
                    r.player.shoot(*mouse.window, "stake");
                tries = 0;
                return false;
            }
            if (presses > 0 && tries > 0)
                return false; // one press, then wait for the service's answer
            ++presses;
            return clickOn(view->m_places[static_cast<size_t>(my->id() - 1)]->node(), "own box");
        case Step::DelMode:
            if (m->m_isDelPosition) {
                step = Step::TakeBack;
                tries = 0;
                return false;
            }
            return clickOn(view->m_coins.back()->node(), "take back");
        case Step::TakeBack:
            if (my->m_allBet == 0 && my->isActionBetAdd()) {
                tookBack = true;
                step = Step::Chip;
                tries = 0;
                return false;
            }
            if (takeBackPressed)
                return false; // one press, then wait for the service's answer
            takeBackPressed = true;
            return clickOn(view->m_places[static_cast<size_t>(my->id() - 1)]->node(), "own box to take back");
        case Step::Deal:
            if (m->m_state == State::BVBlackjackStateGame || m->m_state == State::BVBlackjackStateFinish) {
                step = Step::Play;
                tries = 0;
                return false;
            }
            if (!enabled(view->m_buttons->m_deal))
                return false;
            // The timer runs a few seconds before the person deals.
            if (stripMost - stripLeast < 1.0f)
                return false;
            return clickOn(face(view->m_buttons->m_deal), "Deal");
        case Step::Play: {
            // The own box's value as the round goes; the service opens the next round soon
            // after its result, so the result is also seen as the next round's bets.
            auto& info = view->m_infos[static_cast<size_t>(my->id() - 1)];
            if (info && info->m_txt && !info->m_txt->text().empty())
                value = info->m_txt->text();
            if (!dealtShown && m->m_state == State::BVBlackjackStateGame && !my->m_cards.empty() &&
                cardsShown(*view, my->id()) >= 2) {
                dealtShown = true;
                r.player.shoot(*mouse.window, "deal");
            }
            if (m->m_state == State::BVBlackjackStateFinish) {
                step = Step::Result;
                paid = paidBy(r.service, "blackjack");
                return false;
            }
            if (!my->m_isTurnGame)
                return false;
            tries = 0;
            const int32_t total = Common::BVCommon::stringToInt(my->m_weights.substr(my->m_weights.rfind('/') + 1));
            if (total < 17 && enabled(view->m_buttons->m_hit))
                return played = true, clickOn(face(view->m_buttons->m_hit), "Hit");
            if (enabled(view->m_buttons->m_stand))
                return played = true, clickOn(face(view->m_buttons->m_stand), "Stand");
            return false;
        }
        case Step::Result: {
            // The results shown, the balance read again: what the service paid and keeps.
            info = view->m_info && view->m_info->m_txt ? view->m_info->m_txt->text() : std::string();
            balance = view->m_balance && view->m_balance->m_txtBalance ? view->m_balance->m_txtBalance->text() : "";
            const bool settled = info.find("Your win") != std::string::npos &&
                                 balance == Common::BVCommon::moneyFormatted3(paid.balance);
            if (!settled && m->m_state == State::BVBlackjackStateFinish && frames < 8000)
                return false;
            r.player.shoot(*mouse.window, "paid");
            step = Step::SecondBox;
            tries = 0;
            return false;
        }
        case Step::SecondBox: {
            // The next round's bets: a free box beside mine, pressed, is mine as well.
            if (m->m_state != State::BVBlackjackStateBet)
                return false;
            if (secondBox == 0)
                for (int32_t id = 1; id <= BVMBlackjack::kSeats && !secondBox; ++id)
                    if (auto* s = m->seatAt(id); s && !s->isOccupy())
                        secondBox = id;
            auto* s = secondBox ? m->seatAt(secondBox) : nullptr;
            if (!s)
                return r.player.failure = "no free box for a second one", false;
            if (s->isMyPlace()) {
                secondTaken = true;
                r.player.shoot(*mouse.window, "two-boxes");
                step = Step::Done;
                r.player.finished = true;
                return true;
            }
            // One press, then the service's answer; a loaded machine may lose a press: again
            // after a while.
            if (tries > 0 && frames - clickedAt < 400)
                return false;
            clickedAt = frames;
            return clickOn(view->m_places[static_cast<size_t>(secondBox - 1)]->node(), "free box");
        }
        default:
            return false;
        }
    };
    ASSERT_TRUE(r.run("blackjack_sixdeck")) << r.service.text;
    if (!r.player.failure.empty())
        r.service.waitFor("\n(the service's last lines)", 2);
    ASSERT_TRUE(r.player.failure.empty())
        << r.player.failure << "\n" << r.service.text.substr(r.service.text.size() - std::min<size_t>(r.service.text.size(), 3000));
    EXPECT_TRUE(r.player.finished) << "the round was not played: " << log;
    EXPECT_FALSE(value.empty()) << "no value on the own box at the result: " << log;
    EXPECT_TRUE(dealtShown) << "no card shown in the own box after the deal: " << log;
    EXPECT_TRUE(heardOff && heardOn) << "the sound switch did not switch the sounds: " << log;
    // The stake of the chosen chip; the info and the balance as the service paid and keeps them.
    ASSERT_GE(paid.balance, 0) << r.service.text;
    EXPECT_EQ(paid.bet, int64_t{chipUnits} * 1000) << "the stake is not the chosen chip's";
    EXPECT_NE(info.find("Your bet: " + Common::BVCommon::moneyFormatted2(paid.bet)), std::string::npos) << info;
    EXPECT_NE(info.find("Your win: " + Common::BVCommon::moneyFormatted2(paid.win)), std::string::npos) << info;
    EXPECT_EQ(balance, Common::BVCommon::moneyFormatted3(paid.balance));
    EXPECT_GT(stripMost - stripLeast, 1.0f) << "the bet timer stood still";
    EXPECT_GE(clockTexts.size(), 2u) << "the own seat's clock stood still"
                                      << (clockTexts.empty() ? std::string() : " at " + *clockTexts.begin());
    EXPECT_TRUE(tookBack) << "the removal selector took no chip back: " << log;
    EXPECT_EQ(houseName, "Nika") << "the house's seat shows no name";
    EXPECT_TRUE(emptySeen) << "no empty seat was drawn";
    EXPECT_TRUE(emptyClock.empty()) << emptyClock;
    EXPECT_TRUE(secondTaken) << "the free box was not given: " << log;
    // Back at the table after leaving: on one seat, whatever was held before.
    EXPECT_TRUE(backFailure.empty()) << backFailure;
    EXPECT_EQ(mySeatsBack, 1) << "seats after the return: " << seatsBack;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/blackjack_sixdeck/1/1")) << r.service.text;
    EXPECT_TRUE(r.service.waitFor("road: blackjack seats of " + std::to_string(BVPackPeer::kUser) + " freed", 10))
        << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, BlackjackWindow,
                         testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         caseName);

} // namespace
} // namespace BV::Test

#endif
