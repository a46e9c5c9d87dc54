#pragma once
// BVSlotSoundOut: carries a sound desk's four sources onto the platform's audio sources once a
// frame. The main and special sources play each new clip as a one-shot over what they play;
// the fade source plays its clip and follows its volume down; the loop source loops its clip
// at the desk's volume. A source left unset stays silent. Main thread only.

#include "game/slots/kit/BVSlotSoundDesk.h"
#include "platform/media/BVAudio.h"

#include <map>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVSlotSoundOut {
public:
    Platform::BVAudioSourcePtr source, sourceFade, sourceDoubleLoop, sourceSpecial;
    // The template's clips by name; the desk's clips are named after these.
    std::map<std::string, Platform::BVAudioClipPtr> clips;
    // The jackpot stops by their 1-based number; an entry may be left unset.
    std::vector<Platform::BVAudioClipPtr> reelJackpotStopArray;
    // The level sounds by level; an entry may be left unset.
    std::vector<Platform::BVAudioClipPtr> levelArray;
    // The Triplets' colour sounds by 1-based colour.
    std::vector<Platform::BVAudioClipPtr> combinations;

    void apply(const BVSlotSoundDesk& desk);
    // The desk's clip table: every set clip with its length.
    BVSlotSoundDesk::Clips deskClips() const;

private:
    struct Seen {
        size_t played = 0;
    };
    Platform::BVAudioClipPtr clip(const std::string& name) const;
    void oneShots(const BVSlotSoundDesk::Source& s, Seen& seen, Platform::BVAudioSource* out);
    Seen m_main, m_fade, m_special, m_loopOnce;
    int32_t m_loopStops = 0;
};

} // namespace BV::Game::Slots
