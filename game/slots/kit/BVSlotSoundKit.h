#pragma once
// BVSlotSoundKit: the clips every slot machine of either family is built with, and the sources
// its desk plays through. A desk name ("bet", "reel_spin_1", "slot_loop") sounds the shipped
// clip "slot_" + that name; its length is read from the clip once. A machine with a sound set
// of its own (its row's `soundSet`) takes the clip of that folder ("kingocean/slot_bet") where
// one ships and the shared one elsewhere. A machine takes them at build time, holds them
// resident while it is open and releases them when it retires. A name that has no shipped clip
// is logged once and left out, so the desk skips it. Main thread only.

#include "platform/media/BVAudio.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Slots {

class BVSlotSoundOut;

class BVSlotSoundKit {
public:
    static constexpr const char* kClipPrefix = "slot_";
    using Clips = std::map<std::string, Platform::BVAudioClipPtr>;
    using List = std::vector<Platform::BVAudioClipPtr>;

    // The lists a machine chooses from, by clip name: each bonus's own intro (its id after
    // '-'), the free-spin sounds in turn, the combination sounds (the ids in their names), the
    // jackpot stops by number, the level sounds by level, the Triplets' colours by colour.
    // The bonus wins by the content a bonus found (1-based).
    struct ListNames {
        std::vector<std::string> bonusIn, bonusWin, freeSpin, combination, jackpotStop, level, colour;
    };
    static const ListNames& listNames();

    // The desk names a machine ships a clip for.
    static const std::vector<std::string>& names();
    // Every shipped clip of `names` by its desk name, resident, from the machine's `set` first.
    static Clips clips(const std::vector<std::string>& names = BVSlotSoundKit::names(), std::string_view set = {});
    // The shipped clips of a list in order, resident; a name without a clip stays unset.
    static List list(const std::vector<std::string>& clipNames, std::string_view set = {});
    // The clip name a machine of `set` plays for the shipped clip `file`, none when neither ships.
    static std::optional<std::string> shipped(const std::string& file, std::string_view set = {});
    // Fresh sources and the kit's clips for a machine of the script family.
    static void fill(BVSlotSoundOut& out, std::string_view set = {});
    static void load(const Clips& clips);
    static void release(const Clips& clips);
    static void release(const List& clips);
};

} // namespace BV::Game::Slots
