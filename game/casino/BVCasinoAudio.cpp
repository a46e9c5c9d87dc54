/*
 * Plays the casino tables' sounds, fades them out by repeating timer calls, and keeps the player's
 * sound switch in a file. The shared base restores the switch into a toggle, stores its changes
 * and runs the general fade; the roulette and blackjack managers add their own sources and
 * register as the scene's instance. Starting a clip cancels the manager's pending timer calls
 * first. The timers and the toggle hold the manager weakly, so neither keeps it alive.
 */
#include "game/casino/BVCasinoAudio.h"

#include "game/casino/BVKitShared.h"
#include "game/casino/BVSceneInstance.h"

#include "platform/device/BVPlatform.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/files/BVDataFolder.h"

#include "core/BVCommon.h"

#include <charconv>

namespace BV::Game::Casino {

namespace {
// These names both register and cancel the repeating calls, so each pair must use the same
// constant.
constexpr const char* kDecrease = "BallRollingDecrease";
constexpr const char* kStopping = "soundStopping";

std::string floatText(float v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end pointer it returns bounds the text.
    return std::string(buf, r.ptr);
}

std::shared_ptr<Platform::BVDataFolder> dataFolder()
{
    auto p = Platform::BVPlatform::current();
    return p ? p->dataFolder() : nullptr;
}
} // namespace

void CasinoAudioManager::log(const std::string& text) const
{
    Common::BVCommon::log(typeName(), text);
}

void CasinoAudioManager::switchOn(bool s)
{
    // Set before the write, so the switch works for this session even if storing fails.
    m_isOn = s;
    auto folder = dataFolder();
    if (!folder || !folder->write(m_switchFile, std::string_view(s ? "1" : "0")))
        log("the sound switch was not stored in " + m_switchFile);
}

std::optional<bool> CasinoAudioManager::storedSwitch() const
{
    auto folder = dataFolder();
    auto bytes = folder ? folder->read(m_switchFile) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    // Only a single "1" means on; an empty file or any other content reads as off, while no file
    // data at all gives no value and leaves the toggle as it was.
    return bytes->size() == 1 && (*bytes)[0] == '1';
}

void CasinoAudioManager::showStored(const std::shared_ptr<Platform::BVToggle>& toggle)
{
    if (!toggle)
        return;
    if (auto stored = storedSwitch())
        toggle->setIsOnWithoutNotify(*stored);
    // The sounds follow what the switch shows from the start: a stored "0" keeps the table quiet.
    m_isOn = toggle->isOn();
}

void CasinoAudioManager::bindToggle(const std::shared_ptr<Platform::BVToggle>& toggle)
{
    if (!toggle)
        return;
    // Restored before the listener is added, and without notifying, so showing the stored value
    // does not write it back.
    showStored(toggle);
    std::weak_ptr<CasinoAudioManager> self = sharedOf(this);
    toggle->onValueChanged.add([self](bool on) {
        if (auto s = self.lock())
            s->switchOn(on);
    });
}

void CasinoAudioManager::cancelAll()
{
    Platform::BVEngineTime::current()->cancelInvoke(sharedOf(this));
}

void CasinoAudioManager::cancel(const std::string& name)
{
    Platform::BVEngineTime::current()->cancelInvoke(sharedOf(this), name);
}

void CasinoAudioManager::soundStop(float timeDecrease)
{
    log("soundStop");
    auto source = mainSource();
    if (!source)
        return;
    if (timeDecrease == 0.0f) {
        source->stop();
        return;
    }
    m_timeDecrease = timeDecrease;
    // A fade still running from an earlier call is dropped, so two do not lower the volume
    // together.
    cancel(kStopping);
    m_fadeDone = false;
    // The first step runs at once. If it already ends the fade, its cancel comes before the timer
    // exists, so m_fadeDone keeps the timer from being started afterwards.
    soundStopping();
    if (m_fadeDone)
        return;
    std::weak_ptr<CasinoAudioManager> self = sharedOf(this);
    Platform::BVEngineTime::current()->invokeRepeating(self, kStopping, 0.04, 0.04, [self] {
        if (auto s = self.lock())
            s->soundStopping();
    });
}

void CasinoAudioManager::soundStopping()
{
    auto source = mainSource();
    if (!source)
        return;
    // The factor depends on m_timeDecrease: 1 keeps 95 per cent of the volume at each step, 0.5
    // keeps 90 per cent.
    source->setVolume(source->volume() * ((m_timeDecrease - 1.0f) * 0.1f + 0.95f));
    if (source->volume() < 0.15f) {
        source->stop();
        cancel(kStopping);
        m_fadeDone = true;
        log("soundStopping end");
    }
}

// ---- Roulette

std::shared_ptr<RouletteAudioManager> RouletteAudioManager::getInstance()
{
    return BVSceneInstance<RouletteAudioManager>::get();
}

void RouletteAudioManager::sceneStart()
{
    BVSceneInstance<RouletteAudioManager>::set(sharedOf(this));
}

void RouletteAudioManager::switchOn(bool s)
{
    CasinoAudioManager::switchOn(s);
    // The loop source is muted rather than stopped, so switching the sound on again needs no
    // restart.
    if (m_audioSourceLoop)
        m_audioSourceLoop->setMute(!s);
}

void RouletteAudioManager::play(const Platform::BVAudioClipPtr& clip, float volume)
{
    if (!clip || !m_isOn || !m_audioSource)
        return;
    // A fade left from the previous sound would otherwise go on lowering the volume of this clip.
    cancelAll();
    m_audioSource->setClip(clip);
    m_audioSource->setVolume(volume);
    m_audioSource->play();
}

void RouletteAudioManager::BallStopping(float)
{
    if (!m_isOn || !m_audioSource)
        return;
    log("BallStopping");
    m_audioSource->setVolume(0.75f);
    cancel(kDecrease);
    m_decreaseDone = false;
    // From 0.75 the volume drops by 0.1 a step and passes below 0.1 on the seventh, at about 0.05.
    // The first step runs here and six follow on the timer, about 0.3 seconds in all. As in
    // soundStop, the flag covers a first step that already finishes.
    BallRollingDecrease();
    if (m_decreaseDone)
        return;
    std::weak_ptr<RouletteAudioManager> self = sharedOf(this);
    Platform::BVEngineTime::current()->invokeRepeating(self, kDecrease, 0.05, 0.05, [self] {
        if (auto s = self.lock())
            s->BallRollingDecrease();
    });
}

void RouletteAudioManager::BallRollingDecrease()
{
    if (!m_audioSource)
        return;
    float v = m_audioSource->volume() - 0.1f;
    m_audioSource->setVolume(v);
    log("BallRollingDecrease m_audioSource.volume=" + floatText(v));
    if (v < 0.1f) {
        cancel(kDecrease);
        m_decreaseDone = true;
        // The rolling sound has faded out, so the same source now plays the stopping clip at its
        // own volume.
        m_audioSource->setClip(m_ballStopping);
        m_audioSource->setVolume(0.8f);
        m_audioSource->play();
    }
}

// ---- Blackjack

std::shared_ptr<BlackjackAudioManager> BlackjackAudioManager::instance()
{
    return BVSceneInstance<BlackjackAudioManager>::get();
}

void BlackjackAudioManager::sceneAwake()
{
    BVSceneInstance<BlackjackAudioManager>::set(sharedOf(this));
}

void BlackjackAudioManager::playClip(const Platform::BVAudioClipPtr& clip, float delay)
{
    if (!clip || !m_isOn)
        return;
    // Runs even if the chosen source turns out to be missing, so a running fade ends either way.
    cancelAll();
    // A delayed clip has its own source, so waiting for it does not replace the clip on the main
    // one.
    const auto& source = delay > 0.0f ? m_audioSourceWithDelay : m_audioSource;
    if (!source)
        return;
    source->setClip(clip);
    source->setVolume(1.0f);
    if (delay > 0.0f)
        source->playDelayed(delay);
    else
        source->play();
}

} // namespace BV::Game::Casino
