// A person plays a round of blackjack at the local service's table in the window by mouse clicks
// alone, on a phone held upright and a tablet held sideways: the host's own run takes the seat,
// the person presses the own box on the felt to stake the selected chip, presses Deal, hits
// while the hand stands below 17 and then stands (or the dealer settles a bust); the round's
// result shows, then the bar's back button and the leave question take the person out and the
// service frees the seat. BV_WINDOW_SHOTS=DIR keeps the table at the stake and at the result.

#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackCards.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "games/blackjack/views/BVVBlackjackTable.h"

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "core/BVCommon.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameButton.h"

#include <algorithm>
#include <cstdlib>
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
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    // First the person switches the table's sounds off and on again with its switch.
    enum class Step { SoundOff, SoundOn, Stake, Deal, Play, Done } step = Step::SoundOff;
    bool heardOff = false, heardOn = false;
    int clickedAt = -100;
    int frames = 0, tries = 0, presses = 0;
    bool played = false, dealtShown = false;
    std::string log, value;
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
                step = wantOn ? Step::Stake : Step::SoundOn;
                tries = 0;
                return false;
            }
            // One click, then its effect is waited for.
            if (frames - clickedAt < 30)
                return false;
            clickedAt = frames;
            return clickOn(toggle->node(), "sound switch");
        }
        case Step::Stake:
            if (m->m_state != State::BVBlackjackStateBet || !my->isActionBetAdd())
                return false;
            if (my->m_allBet > 0) {
                r.player.shoot(*mouse.window, "stake");
                step = Step::Deal;
                tries = 0;
                return false;
            }
            if (presses > 0 && tries > 0)
                return false; // one press, then wait for the service's answer
            ++presses;
            return clickOn(view->m_places[static_cast<size_t>(my->id() - 1)]->node(), "own box");
        case Step::Deal:
            if (m->m_state == State::BVBlackjackStateGame || m->m_state == State::BVBlackjackStateFinish) {
                step = Step::Play;
                tries = 0;
                return false;
            }
            if (!enabled(view->m_buttons->m_deal))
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
            if (m->m_state == State::BVBlackjackStateFinish || (played && m->m_state == State::BVBlackjackStateBet)) {
                r.player.shoot(*mouse.window, "result");
                step = Step::Done;
                r.player.finished = true;
                return true;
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
        default:
            return false;
        }
    };
    ASSERT_TRUE(r.run("blackjack_sixdeck")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "the round was not played: " << log;
    EXPECT_FALSE(value.empty()) << "no value on the own box at the result: " << log;
    EXPECT_TRUE(dealtShown) << "no card shown in the own box after the deal: " << log;
    EXPECT_TRUE(heardOff && heardOn) << "the sound switch did not switch the sounds: " << log;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed("/blackjack_sixdeck/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, BlackjackWindow, testing::Values("phone-portrait", "tablet-landscape"), caseName);

} // namespace
} // namespace BV::Test

#endif
