#pragma once
// BVSlotSoundDesk: the sound choices of one machine apart from any audio device: its clips by
// name and length, four sources (main, fade, loop, special) as states the audio layer copies,
// the on/off switch kept in "slot/sound/switch/value", the spin sounds, the background loop
// ducked during a spin and raised after it frame by frame, the fading spin and win sounds, the
// combination groups that never overlap themselves, and the bonus intro list. A machine view of
// either family drives it from its events and steps it every frame. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVSlotSoundDesk {
public:
    static constexpr const char* kSwitchFile = "slot/sound/switch/value";

    struct Source {
        std::string clip;
        float volume = 1.0f;
        bool playing = false;
        bool loop = false;
        float time = 0.0f; // seconds played
        // Every clip played once on it, in order.
        std::vector<std::string> played;
        // Times it was cut off with what it played over, so the audio layer cuts its own too.
        int32_t stops = 0;
    };

    struct Clips {
        // Single clips by name with their lengths in seconds (reel_spin_1, slot_loop, ...).
        std::map<std::string, float> single;
        std::vector<std::string> bonusInArray, combinationArray, freeSpinArray;
        // The jackpot stops by their 1-based number; an empty name is an entry left unset.
        std::vector<std::string> reelJackpotStopArray;
        // The level sounds by level (1-based; level 0 takes the first).
        std::vector<std::string> levelArray;
        // The Triplets' colour sounds by 1-based colour; an empty name is an entry left unset.
        std::vector<std::string> combinations;
    };

    // The switch as its file reads: none (unreadable) counts as "1"; only "1" is on.
    static bool switchOn(const std::optional<std::string>& fileText);

    BVSlotSoundDesk(Clips clips, std::function<int32_t(int32_t)> random = {});

    // With a toggle the switch follows the file; without one the sound is always on.
    void readSwitch(bool haveToggle);
    void soundSwitch(bool on);
    bool isOn() const { return m_on; }

    void playOneShot(const std::string& clip, bool prevStop = false);
    void playSlotLoop(float volume);
    void spinStart() { m_isSpin = true; }
    void spinStop() { m_isSpin = false; }
    void playReelSpin(int32_t num, bool autoplay);
    void fadeReelSpin();
    void playSizeWin(int32_t num, bool fade);
    float playBonusIn(int32_t bonusId);
    float playFreespin();
    // Reel stops: a bonus or scatter symbol's stop sound (1 to 3), a random plain one, the
    // free round's.
    void playReelBonusStop(int32_t num);
    void playReelScatterStop(int32_t num);
    void playReelStop();
    void playFreespinStop();
    // A reel's stop with `num` jackpot symbols so far: entry num of the jackpot stop list.
    void playJackpotStop(int32_t num);
    void playLevel(int32_t lvl);
    // The Triplets' sound of colour `colour`: entry colour - 1 of the colour list while the
    // colour is below the list's length, else the entry before the last, so a colour without a
    // clip of its own still sounds. `combinationEntry` gives that entry, -1 for none.
    static int32_t combinationEntry(int32_t colour, int32_t count);
    void playCombination(int32_t colour);
    void playCombinationOnce(int32_t id);
    void playCombinationRepeat(int32_t id);
    // The id in the second '_'-separated part of `name` ("comb_7" plays combination 7's sound).
    void playCombinationOnceForName(const std::string& name);
    void playCombinationRepeatForName(const std::string& name);
    // A repeat sound of `id` that still sounds is cut off with the loop source (its mark runs
    // out by itself); the background loop it silenced starts again.
    void stopCombinationRepeat(int32_t id);
    // The group of the id's once sounds (the first variant's name up to '-'), its repeat clip.
    std::optional<std::string> combinationSoundOnceName(int32_t id) const;
    std::optional<std::string> combinationSoundRepeatName(int32_t id) const;
    bool isCombinationsOnce() const { return !m_combinationsOnce.empty(); }
    bool isCombinationSoundOnce(int32_t id) const { return m_combinationsOnce.count(id) != 0; }
    bool isCombinationsRepeat() const { return !m_combinationsRepeat.empty(); }
    bool isCombinationSoundRepeat(int32_t id) const { return m_combinationsRepeat.count(id) != 0; }
    const std::vector<std::string>& spinSounds() const { return m_spinSounds; }
    // The free-spin sound a bonus chose (1-based into the list; 0: the list in turn), and the
    // turn's restart at the first free spin.
    void freespinSoundIdSet(int32_t id) { m_freespinSoundId = id; }
    void freespinFirst() { m_freespinIndex = 0; }
    bool isGroupPlaying(const std::string& group) const;

    // One frame of `seconds`: sources advance, fades and the loop's ducking and raising.
    void frame(float seconds);

    Source m_main, m_fade, m_loop, m_special;
    float m_volumeSlotLoop = 0.0f;
    float m_volumeLoopBeforeOff = 0.0f;
    float m_fadeLength = 2.0f;

private:
    float length(const std::string& clip) const;
    bool has(const std::string& clip) const { return m_clips.single.count(clip) != 0; }
    void playOn(Source& s, const std::string& clip, float volume);
    void markGroup(const std::string& group, const std::string& clip);

    Clips m_clips;
    std::function<int32_t(int32_t)> m_random; // 0 .. n-1
    bool m_on = true;
    bool m_isSpin = false;
    std::string m_clipFade;
    float m_fadeTimePrev = 0.0f;
    int32_t m_freespinSoundId = 0, m_freespinIndex = 0;
    std::vector<std::string> m_spinSounds;
    std::map<int32_t, std::vector<std::string>> m_combinationsOnce;
    std::map<int32_t, std::string> m_combinationsRepeat;
    // Group name -> seconds it still plays (absent or 0: free).
    std::map<std::string, float> m_groupsPlaying;
};

} // namespace BV::Game::Slots
