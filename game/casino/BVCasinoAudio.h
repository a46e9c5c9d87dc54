#pragma once
// The sound managers of the casino tables. CasinoAudioManager holds what both share: the
// on/off switch stored in a data-folder file ("1" or "0", written atomically) and the fade-out
// of the main source. RouletteAudioManager plays the wheel's and the stakes' sounds and mutes
// the background loop when switched off; BlackjackAudioManager plays the deal's sounds, some
// after a delay on a second source. Each is the one of its kind in the client's table scene.
// Their timed calls run on the game clock and are dropped with the manager. Main thread only.

#include "platform/media/BVAudio.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVControls.h"

#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Casino {

class CasinoAudioManager : public Platform::BVComponent {
public:
    bool scenePerFrame() const override { return false; }

    bool m_isOn = true;
    float m_timeDecrease = 0.0f;

    const std::string& switchFile() const { return m_switchFile; }
    // Sets the switch and stores it.
    virtual void switchOn(bool s);
    // What the switch file holds: on only for exactly "1"; none when it is missing or unreadable
    // (the switch then stays as the template has it).
    std::optional<bool> storedSwitch() const;
    // The table's sound toggle: it shows the stored switch and switches the sound when changed.
    void bindToggle(const std::shared_ptr<Platform::BVToggle>& toggle);
    // The toggle shows the stored switch (kept as it is without one), and the sounds follow it.
    void showStored(const std::shared_ptr<Platform::BVToggle>& toggle);

    // Stops the main source at once (0), or fades it out by the time factor.
    void soundStop(float timeDecrease);
    void soundStopping();

protected:
    CasinoAudioManager(const char* typeName, std::string switchFile)
        : BVComponent(typeName), m_switchFile(std::move(switchFile))
    {
    }
    virtual const Platform::BVAudioSourcePtr& mainSource() const = 0;
    // Drops every pending timed call of the manager (a running fade stops).
    void cancelAll();
    void cancel(const std::string& name);
    void log(const std::string& text) const;

    bool m_fadeDone = false;

private:
    std::string m_switchFile;
};

class RouletteAudioManager : public CasinoAudioManager {
public:
    RouletteAudioManager() : CasinoAudioManager("RouletteAudioManager", "roulette_sound_on") {}

    Platform::BVAudioClipPtr m_chip, m_collect, m_pressBut, m_win, m_ballRolling, m_ballStopping;
    Platform::BVAudioSourcePtr m_audioSourceLoop;
    Platform::BVAudioSourcePtr m_audioSource;

    static std::shared_ptr<RouletteAudioManager> getInstance();
    void switchOn(bool s) override;
    void PlayChip() { play(m_chip, 1.0f); }
    void PlayCollect() { play(m_collect, 1.0f); }
    void PlayPressButton() { play(m_pressBut, 1.0f); }
    void PlayWin() { play(m_win, 1.0f); }
    void BallRolling() { play(m_ballRolling, 0.8f); }
    void BallStopping(float time);
    void BallRollingDecrease();

    void sceneStart() override;

protected:
    const Platform::BVAudioSourcePtr& mainSource() const override { return m_audioSource; }

private:
    void play(const Platform::BVAudioClipPtr& clip, float volume);
    bool m_decreaseDone = false;
};

class BlackjackAudioManager : public CasinoAudioManager {
public:
    BlackjackAudioManager() : CasinoAudioManager("BlackjackAudioManager", "blackjack_sound_on") {}

    Platform::BVAudioClipPtr m_bet, m_clearBets, m_clearCards, m_placeCard, m_placeCards, m_stand, m_flyDealer,
        m_toggleBet;
    Platform::BVAudioSourcePtr m_audioSource;
    Platform::BVAudioSourcePtr m_audioSourceWithDelay;

    static std::shared_ptr<BlackjackAudioManager> instance();
    void playClip(const Platform::BVAudioClipPtr& clip, float delay);
    void bet() { playClip(m_bet, 0.0f); }
    void clearCards() { playClip(m_clearCards, 0.0f); }
    void stand() { playClip(m_stand, 0.0f); }
    void toggleBet() { playClip(m_toggleBet, 0.0f); }
    void clearBets(float delay) { playClip(m_clearBets, delay); }
    void placeCard(float delay) { playClip(m_placeCard, delay); }
    void placeCards(float delay) { playClip(m_placeCards, delay); }
    void flyDealer(float delay) { playClip(m_flyDealer, delay); }

    void sceneAwake() override;

protected:
    const Platform::BVAudioSourcePtr& mainSource() const override { return m_audioSource; }
};

} // namespace BV::Game::Casino
