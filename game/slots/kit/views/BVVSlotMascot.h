#pragma once
// The machines' mascots (of both machine families), which follow the spin cycle with canned animation that nothing in the
// machine waits for. BVVSlotTurtle plays named states of the animator on its node (the
// machine creates it as its hero); its clips call back playDefault, checkBack and
// playAfterReturn by name at their ends. BVVSlotVideoTurtle plays frame ranges of one video
// on its node as its segments, starting on its own when the scene starts it, and never stops:
// each segment that runs out is followed by one the idle chooser picks. Retiring or
// destroying either drops its subscriptions and its per-frame work. Main thread only.

#include "game/slots/kit/views/BVVSlotHero.h"

#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVRoutine.h"
#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVMSlotSpinResultBase;

class BVVSlotTurtle : public BVVSlotHero {
public:
    BVVSlotTurtle() : BVVSlotHero("BVVSlotTurtle") {}

    void playHair();
    void playLook();
    void playBack();
    void playReturn();
    void playLost();
    void playHi();
    void playWin();
    void playIdle();
    void playDefault();
    void checkBack();
    void playAfterReturn();

    std::shared_ptr<Platform::BVAnimator> m_animator;
    // The last segment: 1 hair, 2 look, 3 back, 4 return, 5 lost, 6 hi, 7 win, 8 idle.
    int32_t m_id = 0;
    std::shared_ptr<BVMSlotSpinResultBase> m_result;

protected:
    void onAwake() override;
    void onCreate() override;
    void onRetire() override;

private:
    void play(const char* state, int32_t id);
    void onClipEvent(const std::string& function);
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    void onMatch3(const Common::BVEventPtr& e);
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    int64_t m_clipEvents = -1;
};

class BVVSlotVideoTurtle : public Views::BVVObject {
public:
    BVVSlotVideoTurtle() : BVVObject("BVVSlotVideoTurtle") {}

    // Frames frameStart to frameEnd (inclusive), `count` times.
    void play(int64_t frameStart, int64_t frameEnd, int32_t count);
    // From `frameStart` to the video's last frame, once.
    void play(int64_t frameStart);
    void play() { play(0); }
    void playHair(int32_t count) { play(0, 42, count); }
    void playLook(int32_t count) { play(43, 103, count); }
    void playLost(int32_t count) { play(104, 154, count); }
    void playHi(int32_t count) { play(155, 205, count); }
    void playWin(int32_t count) { play(206, 268, count); }
    void playHand(int32_t count) { play(230, 268, count); }
    void playDefault();
    void clean();

    std::shared_ptr<Platform::BVRawImage> m_image;
    std::shared_ptr<Platform::BVVideoPlayer> m_videoPlayer;
    int64_t m_frameStart = 0, m_frameEnd = 0;
    // Passes of the segment still to play, the running one included.
    int32_t m_count = 0;
    std::shared_ptr<BVMSlotSpinResultBase> m_result;

    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

protected:
    void onAwake() override;
    void onStart() override;
    void onRetire() override;

private:
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    void segmentEnd();
    Platform::BVRoutine prepare();
    bool m_pending = false;
    bool m_preparing = false;
    bool m_cleaned = false;
};

} // namespace BV::Game::Slots
