/*
 * Animates two kinds of mascot from the spin events and the last spin result. The animator kind
 * plays named states, and events inside its clips call back into choosers that pick the next
 * state. The video kind treats one video as a set of frame ranges: its per-frame update notices
 * the end of a range, then repeats it or asks a chooser for another. In both, m_result is replaced
 * only at a spin stop, so choices made during the next spin still follow the previous result.
 */
#include "game/slots/kit/views/BVVSlotMascot.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {

// 1 to n, uniformly.
int32_t draw(int32_t n) { return Platform::BVRandom::current()->range(1, n + 1); }

void debugLog(const std::string& text) { Common::BVCommon::log(std::string("BVVSlotVideoTurtle"), text); }

} // namespace

// ---------------------------------------------------------------- animator mascot

void BVVSlotTurtle::onAwake()
{
    // onCreate subscribes to this animator's clip events, so it has to be found by then.
    if (auto n = node())
        m_animator = n->component<Platform::BVAnimator>();
}

void BVVSlotTurtle::onCreate()
{
    BVVSlotHero::onCreate();
    eventSign(BVES::eSpinStart, &BVVSlotTurtle::onSpinStart);
    eventSign(BVES::eSpinStop, &BVVSlotTurtle::onSpinStop);
    eventSign(BVES::eMatch3InitEnd, &BVVSlotTurtle::onMatch3);
    eventSign(BVES::eBonusEnd, &BVVSlotTurtle::onBonusOrGambleEnd);
    eventSign(BVES::eGambleEnd, &BVVSlotTurtle::onBonusOrGambleEnd);
    // A negative m_clipEvents means not subscribed. The test keeps a repeated onCreate from adding
    // a second listener, and onRetire sets -1 again so that a later onCreate can subscribe anew.
    if (m_animator && m_clipEvents < 0) {
        auto token = this->token();
        m_clipEvents = m_animator->onClipEvent.add([token, this](const std::string& function) {
            if (!token.expired() && !isRetire())
                onClipEvent(function);
        });
    }
    playHi();
}

void BVVSlotTurtle::onRetire()
{
    if (m_animator && m_clipEvents >= 0)
        m_animator->onClipEvent.remove(m_clipEvents);
    m_clipEvents = -1;
    BVVSlotHero::onRetire();
}

void BVVSlotTurtle::onClipEvent(const std::string& function)
{
    if (function == "playDefault")
        playDefault();
    else if (function == "checkBack")
        checkBack();
    else if (function == "playAfterReturn")
        playAfterReturn();
}

void BVVSlotTurtle::play(const char* state, int32_t id)
{
    if (m_animator)
        m_animator->play(state);
    // Recorded even without an animator, because playDefault looks at the last id to decide what
    // may follow.
    m_id = id;
}

void BVVSlotTurtle::playHair() { play("hair", 1); }
void BVVSlotTurtle::playLook() { play("look", 2); }
void BVVSlotTurtle::playBack() { play("back", 3); }
void BVVSlotTurtle::playReturn() { play("return", 4); }
void BVVSlotTurtle::playLost() { play("lost", 5); }
void BVVSlotTurtle::playHi() { play("hi", 6); }
void BVVSlotTurtle::playWin() { play("win", 7); }
void BVVSlotTurtle::playIdle() { play("idle", 8); }

void BVVSlotTurtle::playDefault()
{
    // The draw counts only when neither of the first two tests applies. A winning last result
    // comes first, so each call plays win until another spin stop replaces it. After hair or look
    // comes idle, which sets the id to 8 and so lets the next call draw: hair and look 3 in 8
    // each, lost or hi 1 in 8, idle 1 in 8.
    const int32_t r = draw(8);
    if (m_result && m_result->win() >= 1)
        playWin();
    else if (m_id == 1 || m_id == 2)
        playIdle();
    else if (r <= 3)
        playHair();
    else if (r <= 6)
        playLook();
    else if (r == 7) {
        if (m_result && m_result->win() == 0)
            playLost();
        else
            playHi();
    } else
        playIdle();
}

void BVVSlotTurtle::checkBack()
{
    // Outside a spinning or stopping phase nothing is started and m_id keeps its value.
    auto* state = BVVSlotState::state();
    if (state && state->isSpinOrStopping())
        playBack();
}

void BVVSlotTurtle::playAfterReturn()
{
    // Lost needs both numbers below 1: a win of 0 with 2 steps still plays win. No result at all
    // counts as lost here, while playDefault treats it as unknown and may play hi.
    if (!m_result || (m_result->win() < 1 && m_result->steps() < 1))
        playLost();
    else
        playWin();
}

void BVVSlotTurtle::onSpinStart(const Common::BVEventPtr&) { playLook(); }

void BVVSlotTurtle::onSpinStop(const Common::BVEventPtr& e)
{
    // Stored before the return state starts, since playAfterReturn decides between lost and win
    // from it.
    m_result = e ? e->dataAs<BVMSlotSpinResultBase>() : nullptr;
    playReturn();
}

void BVVSlotTurtle::onMatch3(const Common::BVEventPtr&) { hide(); }

void BVVSlotTurtle::onBonusOrGambleEnd(const Common::BVEventPtr&) { show(); }

// ---------------------------------------------------------------- video mascot

void BVVSlotVideoTurtle::onAwake()
{
    if (auto n = node()) {
        m_image = n->component<Platform::BVRawImage>();
        m_videoPlayer = n->component<Platform::BVVideoPlayer>();
    }
}

void BVVSlotVideoTurtle::onStart()
{
    eventSign(BVES::eSpinStart, &BVVSlotVideoTurtle::onSpinStart);
    eventSign(BVES::eSpinStop, &BVVSlotVideoTurtle::onSpinStop);
    playHi(1);
}

void BVVSlotVideoTurtle::onRetire()
{
    // The preparing routine is stopped before it can clear m_preparing itself, so the flag is
    // reset by hand; left true, it would keep a later play from preparing the video.
    Platform::BVEngineTime::current()->stopAllRoutines(token());
    m_preparing = false;
    m_pending = false;
    BVVObject::onRetire();
}

void BVVSlotVideoTurtle::play(int64_t frameStart, int64_t frameEnd, int32_t count)
{
    m_frameStart = frameStart;
    m_frameEnd = frameEnd;
    m_count = count;
    m_cleaned = false;
    if (!m_videoPlayer)
        return;
    m_videoPlayer->setFrame(frameStart);
    m_videoPlayer->play();
    // One preparation runs at a time. A play that arrives meanwhile only changes the range and the
    // count, and the running routine serves it too.
    if (!m_videoPlayer->isPrepared() && !m_preparing) {
        m_videoPlayer->prepare();
        m_preparing = true;
        Platform::BVEngineTime::current()->startRoutine(token(), prepare());
    }
}

void BVVSlotVideoTurtle::play(int64_t frameStart)
{
    // Frames count from 0, so a video of 269 frames ends at frame 268. Without a player the range
    // is the single start frame.
    play(frameStart, m_videoPlayer ? m_videoPlayer->frameCount() - 1 : frameStart, 1);
}

Platform::BVRoutine BVVSlotVideoTurtle::prepare()
{
    while (m_videoPlayer && !m_videoPlayer->isPrepared())
        co_yield Platform::BVWait::frame();
    m_preparing = false;
    if (m_image && m_videoPlayer) {
        m_image->color[0] = m_image->color[1] = m_image->color[2] = m_image->color[3] = 1.0f;
        m_image->texture = m_videoPlayer->texture();
    }
}

void BVVSlotVideoTurtle::playDefault()
{
    // Hair and look get 3 in 9 each. After a win of 0, a 7 plays lost and both 8 and 9 play hand;
    // after a win of 1 or more, 7 plays hi, 8 win and 9 hand; with no result, 7 plays hi and the
    // rest hand.
    const int32_t r = draw(9);
    if (r <= 3)
        playHair(1);
    else if (r <= 6)
        playLook(1);
    else if (r == 7) {
        if (m_result && m_result->win() == 0)
            playLost(1);
        else
            playHi(1);
    } else if (r == 8) {
        if (m_result && m_result->win() >= 1)
            playWin(1);
        else
            playHand(1);
    } else
        playHand(1);
}

void BVVSlotVideoTurtle::clean()
{
    // Keeps sceneUpdate from taking a player paused on the clip's last frame for a finished
    // segment; the next play lowers it again.
    m_cleaned = true;
    if (m_image) {
        m_image->color[0] = m_image->color[1] = m_image->color[2] = 1.0f;
        m_image->color[3] = 0.0f;
    }
    if (m_videoPlayer)
        m_videoPlayer->pause();
}

void BVVSlotVideoTurtle::onSpinStart(const Common::BVEventPtr&) { playLook(5); }

void BVVSlotVideoTurtle::onSpinStop(const Common::BVEventPtr& e)
{
    m_result = e ? e->dataAs<BVMSlotSpinResultBase>() : nullptr;
    if (!m_result) {
        // The segment playing runs on; the chooser then treats the spin as unknown.
        logErr("a spin stop without its result");
        return;
    }
    // With a bet of 10, a win of 0 plays lost twice, 1 to 20 plays win once, 21 to 30 twice and 31
    // or more three times. The larger multiple is tested first because such a win passes the
    // smaller test too.
    const int64_t bet = m_result->modelBet();
    const int64_t win = m_result->win();
    if (win == 0)
        playLost(2);
    else if (win > 3 * bet)
        playWin(3);
    else if (win > 2 * bet)
        playWin(2);
    else
        playWin(1);
}

void BVVSlotVideoTurtle::sceneUpdate()
{
    if (isRetire() || !m_videoPlayer)
        return;
    // A segment's end seen in one frame is handled in the next; one at a time.
    if (m_pending) {
        m_pending = false;
        segmentEnd();
        // Leaves the first end test of the segment just started to the next frame.
        return;
    }
    // A clip that ran out in the middle of a frame has stopped on its end: that ends the segment too.
    const bool atClipEnd = !m_cleaned && m_videoPlayer->isPrepared() && m_videoPlayer->frame() >= m_videoPlayer->frameCount() - 1;
    // Tested with >= because the playhead can step over the exact end: for look, 43 to 103, a
    // frame read as 105 still ends it.
    if ((m_videoPlayer->isPlaying() || atClipEnd) && m_videoPlayer->frame() >= m_frameEnd) {
        debugLog("Update frame: " + std::to_string(m_videoPlayer->frame()));
        m_pending = true;
    }
}

void BVVSlotVideoTurtle::segmentEnd()
{
    debugLog("repeat frame: " + std::to_string(m_videoPlayer->frame()));
    // The count includes the pass that just ended: playWin(3) goes to 2 and 1, replaying each
    // time, then to 0 and on to playDefault, three passes in all. A count of 0 still gives one
    // pass.
    if (--m_count > 0) {
        m_videoPlayer->setFrame(m_frameStart);
        m_videoPlayer->play();
    } else
        playDefault();
}

} // namespace BV::Game::Slots
