// A person plays a frame to its result at the local service's snooker and pool tables in the
// window by mouse alone, in every device profile: the host's own run takes the seat; with the cue
// ball in hand the person first clicks the brown's spot (snooker) and reads the refusal, then a
// free spot in the area; points at the nearest ball, drags the strength gauge down and lets go,
// which strikes; the replay runs to its end, and so on shot after shot, reading the fouls and the
// scores, until the result shows (the service ends the frame by its scores after four shots, as it
// does after its own limit); then the bar's back button and the leave question take the person out
// and the service frees the seat. Every press goes through SDL's queue. BV_WINDOW_SHOTS=DIR keeps
// the placement, the aim, a frame of the replay and the result as pictures.

#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVBilliards.h"
#include "games/billiards/views/BVVCueBall.h"
#include "games/billiards/views/BVVKiy.h"
#include "games/billiards/views/BVVStrengthHit.h"
#include "game/views/BVVGamePlaceParts.h"

#include "tests/window/BVWindowMouse.h"

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"
#include "tests/window/BVWindowLeave.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using namespace Game::Billiards;

struct Case {
    const char* device;
    const char* edition;
    const char* handle;
};

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string n = std::string(info.param.handle) + "_" + info.param.device;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

class BilliardsWindow : public testing::TestWithParam<Case> {};

TEST_P(BilliardsWindow, APersonPlacesAimsStrikesSeesTheReplayAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = GetParam().edition;
    r.device = GetParam().device;
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string(GetParam().handle) + "-" + r.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) { return leave(scene, host); };
    // First the person switches the sounds off and on again with the table's switch.
    enum class Step { SoundOff, SoundOn, Wait, Aim, Strike, Replay, Done } step = Step::SoundOff;
    bool heardOff = false, heardOn = false;
    int clickedAt = -100;
    int frames = 0, tries = 0;
    bool placed = false, replayed = false, refused = false;
    const bool snooker = std::string(GetParam().handle) == "snooker";
    int strokes = 0;
    std::set<std::string> fouls;
    std::map<int32_t, std::string> scores;
    // The service ends the frame by its scores after a few shots, as it would after its limit.
    r.serviceOptions = {"--billiards-shots", "4"};
    std::string log;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<BVVBilliards*>(&g);
        if (!view || !view->m_ballMovement || !view->m_kiy || !view->m_cueBall || !view->m_strengthHit)
            return false;
        auto& table = *view->m_ballMovement;
        auto& kiy = *view->m_kiy;
        auto& mouse = r.player.mouse;
        if (++frames > 40000) {
            r.player.failure = "stuck at step " + std::to_string(static_cast<int>(step)) + ": " + log;
            return false;
        }
        auto give = [&](const char* what) {
            if (++tries > 6) {
                r.player.failure = std::string("the ") + what + " takes no press: " + log;
                return false;
            }
            log += std::string(what) + " ";
            return true;
        };
        // What the table says as it goes: the fouls in the status line, the seats' scores.
        if (view->m_status && !view->m_status->foul().empty())
            fouls.insert(view->m_status->foul());
        for (const auto& [id, seat] : view->m_places)
            if (auto score = seat ? seat->m_score : nullptr; score && score->m_label1 && !score->m_label1->text().empty())
                scores[id] = score->m_label1->text();
        auto host = Game::IBVGameHost::current();
        auto sounds = host ? host->sounds() : nullptr;
        switch (step) {
        case Step::SoundOff:
        case Step::SoundOn: {
            auto toggle = view->m_soundToggle;
            if (!toggle || !sounds) {
                r.player.failure = "no sound switch";
                return false;
            }
            const bool wantOn = step == Step::SoundOn;
            if (toggle->isOn() == wantOn && sounds->isOn() == wantOn) {
                (wantOn ? heardOn : heardOff) = true;
                step = wantOn ? Step::Wait : Step::SoundOn;
                tries = 0;
                return false;
            }
            // One click, then its effect is waited for.
            if (frames - clickedAt < 30)
                return false;
            clickedAt = frames;
            return give("sound switch") && mouse.click(toggle->node());
        }
        case Step::Wait:
            if (table.isDrawHitAnKiy())
                return false;
            if (view->m_cueBall->isShow()) {
                const float W = BVMBilliardsParam::width(), H = BVMBilliardsParam::height();
                const std::string said = view->m_status ? view->m_status->hint() : std::string();
                if (said.empty()) {
                    r.player.failure = "the cue ball in hand says nothing";
                    return false;
                }
                // First on the brown, on its spot at the D's centre: refused, and the words say so.
                if (!refused && snooker) {
                    if (said.find("Another ball is there") != std::string::npos) {
                        refused = true;
                        r.player.shoot(*mouse.window, "inhand");
                        return false;
                    }
                    if (frames - clickedAt < 30)
                        return false;
                    clickedAt = frames;
                    const auto on = table.serverToScreenPoint(0.8f * W, H / 2);
                    return give("refused spot") && mouse.clickAt({on.x, on.y});
                }
                // Then a free spot inside the area (the D, or behind the head string), clear of
                // every ball.
                std::optional<BVPoint2> spot;
                for (float dy : {14.0f, -14.0f, 22.0f, -22.0f, 6.0f, -6.0f})
                    for (float dx : {12.0f, 18.0f, 6.0f}) {
                        const auto q = table.serverToScreenPoint(0.8f * W + dx, H / 2 + dy);
                        if (!spot && table.isAvailable(q.x, q.y, BVMBilliardsParam::idCueBall()))
                            spot = q;
                    }
                if (!spot) {
                    r.player.failure = "no free spot to place the cue ball";
                    return false;
                }
                if (frames - clickedAt < 30)
                    return false;
                clickedAt = frames;
                placed = true;
                return give("placement") && mouse.clickAt({spot->x, spot->y});
            }
            if (kiy.isSight()) {
                step = Step::Aim;
                tries = 0;
            }
            return false;
        case Step::Aim: {
            const auto* cue = table.ball(BVMBilliardsParam::idCueBall());
            // The ball nearest the cue ball that the aim meets straight on.
            const BVVBall* target = nullptr;
            float best = 1e9f;
            table.ballAnglesSet(BVMBilliardsParam::idCueBall());
            for (const auto& b : table.balls()) {
                if (!b.m_isGame || !cue || b.id == cue->id)
                    continue;
                const float angle = std::atan2(-(b.y - cue->y), b.x - cue->x);
                const auto* hit = table.ballDirection(angle < 0 ? angle + 6.2831853f : angle, cue->id);
                const float dist = std::hypot(b.x - cue->x, b.y - cue->y);
                if (hit && hit->id == b.id && dist < best) {
                    best = dist;
                    target = &b;
                }
            }
            if (!target) {
                r.player.failure = "no ball to aim at";
                return false;
            }
            const auto* aimed = table.ballDirection(kiy.angle(), cue->id);
            // Pointed at by the mouse, the aim meets the target or, in a tight pack where a
            // pixel decides, the ball beside it: either is a shot. After a few points that meet
            // no ball the person strikes anyway (the service rules it a foul).
            if ((aimed && (aimed->id == target->id || tries > 0)) || tries > 2) {
                r.player.shoot(*mouse.window, "aim");
                step = Step::Strike;
                tries = 0;
                return false;
            }
            const auto p = table.serverToScreenPoint(target->x, target->y);
            return give("aim") && mouse.clickAt({p.x, p.y});
        }
        case Step::Strike: {
            if (!kiy.isSight()) {
                step = Step::Replay;
                return false;
            }
            auto gauge = view->m_strengthHit->node();
            const auto rect = Platform::boundsOf(gauge->worldCorners());
            const Platform::BVVector2 from{rect.x + rect.width / 2, rect.y + rect.height * 0.9f};
            return give("gauge") && mouse.drag(from, {from.x, from.y - rect.height * 0.3f});
        }
        case Step::Replay:
            if (table.isDrawHit()) {
                if (!replayed)
                    r.player.shoot(*mouse.window, "replay");
                replayed = true;
                return false;
            }
            if (!replayed || table.isDrawHitAnKiy())
                return false;
            // The shot played: on to the next, until the service ends the frame.
            ++strokes;
            step = Step::Wait;
            tries = 0;
            return false;
        default:
            return false;
        }
    };
    ASSERT_TRUE(r.run(GetParam().handle)) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "the frame did not reach its result: " << log;
    EXPECT_GE(strokes, 1) << "no shot of mine was played";
    // The scores were on the seats all along, as numbers.
    EXPECT_FALSE(scores.empty()) << "no score text on the seats";
    for (const auto& [id, text] : scores)
        EXPECT_TRUE(!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << "seat " << id << " score '" << text << "'";
    // A foul, when there was one, was said with its nick and its words.
    for (const auto& f : fouls)
        EXPECT_NE(f.find(": Foul"), std::string::npos) << f;
    // The snooker break begins with the cue ball in hand in the D.
    if (std::string(GetParam().handle) == "snooker")
    {
        EXPECT_TRUE(placed) << "no cue ball in hand at the break";
        EXPECT_TRUE(refused) << "a spot on the brown was not refused in words";
    }
    EXPECT_TRUE(replayed);
    EXPECT_TRUE(heardOff && heardOn) << "the sound switch did not switch the sounds: " << log;
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed(std::string("/") + GetParam().handle + "/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, BilliardsWindow,
                         testing::Values(Case{"phone-portrait", "snooker", "snooker"},
                                         Case{"phone-landscape", "snooker", "snooker"},
                                         Case{"tablet-landscape", "snooker", "snooker"},
                                         Case{"tablet-portrait", "snooker", "snooker"},
                                         Case{"phone-portrait", "pool", "pool_8"},
                                         Case{"phone-landscape", "pool", "pool_8"},
                                         Case{"tablet-landscape", "pool", "pool_8"},
                                         Case{"tablet-portrait", "pool", "pool_8"}),
                         caseName);

} // namespace
} // namespace BV::Test

#endif
