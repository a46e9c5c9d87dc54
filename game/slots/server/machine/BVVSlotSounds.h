#pragma once
// BVVSlotSounds: the sound desk of one server-family machine: the machine's clips and its three
// audio sources (main one-shots, the loop, the fading spin and win sounds) from the view asset,
// the on/off switch with its stored value, the background loop ducked during a spin, the
// gamble and bonus loops, the reel, bonus and free-spin sounds. The choices are the shared
// desk's; this view feeds it the bus events, steps it every frame and carries its sources onto
// the platform's. A clip the asset leaves empty is skipped by every operation. Main thread only.

#include "game/slots/kit/BVSlotSoundDesk.h"
#include "game/slots/kit/BVSlotSoundOut.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "ui/view/BVVObject.h"

#include "platform/media/BVAudio.h"
#include "platform/scene/BVControls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Slot::Slots {

class BVVSlotSounds : public Views::BVVObject, public IBVSlotSounds {
public:
    BVVSlotSounds() : BVVObject("BVVSlotSounds") {}

    // ---- Asset fields
    Platform::BVAudioSourcePtr source, sourceDoubleLoop, sourceFade;
    // Single clips by their field names ("slot_loop", "bet", "reel_stop_1", ...).
    std::map<std::string, Platform::BVAudioClipPtr> clips;
    std::vector<Platform::BVAudioClipPtr> bonus_in_array, bonus_win_array, free_spin_array, combination_array;
    std::shared_ptr<Platform::BVToggle> m_toggleSound;
    // The clips and lists are the shipped ones, taken at creation from the machine's own set
    // (its row's) before the shared one.
    bool m_shippedClips = false;
    // Draws 0 .. n-1 (the reel-stop and spin-sound choices); the engine's random when unset.
    std::function<int32_t(int32_t)> m_random;

    const Game::Slots::BVSlotSoundDesk* desk() const { return m_desk.get(); }
    bool isOn() const { return m_desk && m_desk->isOn(); }
    void soundSwitch();
    static const char* soundSwitchValue() { return Game::Slots::BVSlotSoundDesk::kSwitchFile; }
    void stop();

    // ---- What the controller plays
    void playSlotLoop(int32_t volume) override;
    void playReelSpin(int32_t n) override;
    void fadeReelSpin() override;
    void playReelStop(Stop kind, int32_t n) override;
    void playBet() override { playOneShot("bet"); }
    void playBetMax() override { playOneShot("bet_max"); }
    void playExpanding() override { playOneShot("expanding"); }
    void playHeroLaugh() override { playOneShot("hero_laugh"); }
    void playBigwin() override { playOneShot("bigwin"); }

    // ---- One-shots on the main source
    void playOneShot(const std::string& clip, bool prevStop = false);
    void stopOneShot(const std::string& clip);
    float playDoubleWin();
    float playBonusIn(int32_t bonusId) override;
    void playBonusWin(int32_t id, bool prevStop = false);
    float playFreespinIn() override;
    float playFreespin();
    void playFreespinResult() override;
    bool isFreespinResultSound() const { return length("free_spin_result") > 0.0f; }
    bool isFreespinInSound() const override { return length("free_spin_in") > 0.0f; }
    void playLineWin() override { playOneShot("line_win"); }
    void playLineBonus() override;
    void playSizeWin(int32_t num, bool fade) override;
    bool isCombinationsRepeat() const override { return m_desk && m_desk->isCombinationsRepeat(); }
    bool isCombinationSoundRepeat(int32_t id) const override { return m_desk && m_desk->isCombinationSoundRepeat(id); }
    void playCombinationRepeat(int32_t id) override
    {
        if (m_desk)
            m_desk->playCombinationRepeat(id);
    }
    bool isCombinationsOnce() const override { return m_desk && m_desk->isCombinationsOnce(); }
    bool isCombinationSoundOnce(int32_t id) const override { return m_desk && m_desk->isCombinationSoundOnce(id); }
    void playCombinationOnce(int32_t id) override
    {
        if (m_desk)
            m_desk->playCombinationOnce(id);
    }
    void stopCombinationRepeat(int32_t id) override
    {
        if (m_desk)
            m_desk->stopCombinationRepeat(id);
    }
    void playCombinationOnceForName(const std::string& name)
    {
        if (m_desk)
            m_desk->playCombinationOnceForName(name);
    }
    void playCombinationRepeatForName(const std::string& name)
    {
        if (m_desk)
            m_desk->playCombinationRepeatForName(name);
    }
    std::optional<std::string> combinationSoundOnceName(int32_t id) const
    {
        return m_desk ? m_desk->combinationSoundOnceName(id) : std::nullopt;
    }
    std::optional<std::string> combinationSoundRepeatName(int32_t id) const
    {
        return m_desk ? m_desk->combinationSoundRepeatName(id) : std::nullopt;
    }
    void freespinSoundIdSet(int32_t id);

    // ---- Loops, one at a time on the loop source
    void stopSlotLoop();
    void playDoubleLoop(float volume) { playGameLoop("double_loop", volume); }
    void playBonusLoop(float volume) { playGameLoop("bonus_loop", volume); }
    void playBonusSuperLoop(float volume) { playGameLoop("bonus_loop_super", volume); }
    // After a won gamble step: the loop resumes 0.2 louder, after `delay` seconds when above 0.
    void continueDoubleLoop(float delay);
    void stopDoubleLoop(bool startSlotLoop);
    void stopBonusLoop() { stopDoubleLoop(true); }
    void stopBonusSuperLoop();

    void sceneUpdate() override;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    float length(const std::string& clip) const;
    void takeShipped(std::string_view set);
    void playGameLoop(const std::string& clip, float volume);
    void resumeDoubleLoop();
    void onBonusEnd(const Common::BVEventPtr& e);

    std::unique_ptr<Game::Slots::BVSlotSoundDesk> m_desk;
    Game::Slots::BVSlotSoundOut m_out;
};

} // namespace BV::Slot::Slots
