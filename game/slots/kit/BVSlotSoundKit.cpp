#include "game/slots/kit/BVSlotSoundKit.h"

#include "core/BVCommon.h"
#include "core/BVResources.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVSlotSoundOut.h"
#include "platform/media/BVAudioMixer.h"

#include <optional>
#include <set>

namespace BV::Game::Slots {

namespace {

const char* kLog = "BVSlotSound";

// Seconds of the shipped clip, or none when it is missing or unreadable (logged once a name
// when `report`).
std::optional<float> shippedLength(const std::string& file, bool report = true)
{
    // The names are the fixed ones of the code and the machines' sets, so the tables stay small.
    static std::map<std::string, float> known;
    static std::set<std::string> logged, absent;
    if (auto it = known.find(file); it != known.end())
        return it->second;
    if (!report && absent.count(file))
        return std::nullopt;
    std::optional<float> length;
    std::string error = "no clip shipped";
    auto& folder = Common::BVRuntime::current().resources();
    if (auto bytes = folder ? folder->loadText("sounds/" + file + ".wav") : std::nullopt) {
        error.clear();
        if (auto samples = Platform::BVAudioMixer::readWav(*bytes, error))
            length = static_cast<float>(samples->size()) / static_cast<float>(Platform::BVAudioMixer::kRate);
    }
    if (length)
        known[file] = *length;
    else if (!report)
        absent.insert(file);
    else if (logged.insert(file).second)
        Common::BVCommon::log(kLog, "slot sound \"" + file + "\" plays nothing: " + error, "red");
    return length;
}

} // namespace

const std::vector<std::string>& BVSlotSoundKit::names()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n{
            "slot_loop", "double_loop", "bonus_loop", "bonus_loop_super", "wheel",
            "bet", "bet_max", "bigwin", "click", "hit", "card", "dice", "roulette", "expanding", "timeout",
            "hero_laugh", "reel_bonus_stopping",
            "double_click", "double_open", "double_win", "double_lose", "double_continue", "double_exit",
            "bonus_in", "bonus_end", "bonus_win", "bonus_win_super", "bonus_lose", "bonus_zero", "bonus_jackpot",
            "bonus_attempt", "bonus_attempt_win", "bonus_attempt_empty", "bonus_turn", "bonus_attempt_win_super",
            "bonus_attempt_empty_super", "bonus_turn_super", "bonus_shoot", "bonus_shoot_target",
            "bonus_shoot_miss",
            "free_spin", "free_spin_in", "free_spin_stop", "free_spin_result",
            "rgb_change_colors", "rgb_coffin_empty", "rgb_coffin_shuffle", "rgb_coffin_start",
            "line_priz", "line_select", "line_bonus", "line_win", "win_1", "win_2", "win_3",
            "reel_stop"};
        // Five moods of spin (the machines' choices are 1 to 5; a higher one draws among them).
        for (int k = 1; k <= 5; ++k)
            n.push_back("reel_spin_" + std::to_string(k));
        for (int k = 1; k <= 3; ++k)
            for (const char* stem : {"reel_stop_", "reel_bonusstop_", "reel_scatterstop_"})
                n.push_back(stem + std::to_string(k));
        // The symbols' sounds of a line shown cell by cell (the machines have nine symbols).
        for (int k = 1; k <= 9; ++k)
            n.push_back("symbol_" + std::to_string(k));
        return n;
    }();
    return all;
}

const BVSlotSoundKit::ListNames& BVSlotSoundKit::listNames()
{
    static const ListNames all = [] {
        ListNames l;
        auto numbered = [](std::vector<std::string>& to, const std::string& stem, int count) {
            for (int k = 1; k <= count; ++k)
                to.push_back(kClipPrefix + stem + std::to_string(k));
        };
        // The server family's bonus ids.
        for (int id : {3, 7, 8, 9, 12, 13, 14, 15, 17, 19, 21})
            l.bonusIn.push_back(std::string(kClipPrefix) + "bonus_in-" + std::to_string(id));
        numbered(l.freeSpin, "free_spin-", 3);
        // The free-spin quest's four contents that win (its fifth is the empty box).
        numbered(l.bonusWin, "bonus_win-", 4);
        // A repeat clip for each third of the pay table (ids 1, 4, 7 ... up to 30).
        for (int first = 1; first <= 3; ++first) {
            std::string name = "slot";
            for (int id = first; id <= 30; id += 3)
                name += "_" + std::to_string(id);
            l.combination.push_back(name);
        }
        numbered(l.jackpotStop, "reel_jackpot_stop_", 5);
        numbered(l.level, "level_", 7);
        // Ten colours and one more: the rule sounds the entry before the last for the last colour.
        numbered(l.colour, "colour_", 11);
        return l;
    }();
    return all;
}

std::optional<std::string> BVSlotSoundKit::shipped(const std::string& file, std::string_view set)
{
    // The machine's own folder is asked quietly: most clips it leaves to the shared set.
    if (!set.empty()) {
        const std::string own = std::string(set) + "/" + file;
        if (shippedLength(own, false))
            return own;
    }
    if (shippedLength(file))
        return file;
    return std::nullopt;
}

namespace {
Platform::BVAudioClipPtr shippedClip(const std::string& file, std::string_view set)
{
    auto name = BVSlotSoundKit::shipped(file, set);
    auto length = name ? shippedLength(*name, false) : std::nullopt;
    return length ? Platform::BVAudioClip::make(*name, *length) : nullptr;
}
} // namespace

BVSlotSoundKit::List BVSlotSoundKit::list(const std::vector<std::string>& clipNames, std::string_view set)
{
    List out;
    for (const auto& file : clipNames) {
        out.push_back(shippedClip(file, set));
        if (out.back())
            out.back()->loadAudioData();
    }
    return out;
}

BVSlotSoundKit::Clips BVSlotSoundKit::clips(const std::vector<std::string>& names, std::string_view set)
{
    Clips out;
    for (const auto& name : names)
        if (auto clip = shippedClip(kClipPrefix + name, set))
            out[name] = std::move(clip);
    load(out);
    return out;
}

void BVSlotSoundKit::fill(BVSlotSoundOut& out, std::string_view set)
{
    out.source = Platform::makeAudioSource();
    out.sourceFade = Platform::makeAudioSource();
    out.sourceDoubleLoop = Platform::makeAudioSource();
    out.sourceSpecial = Platform::makeAudioSource();
    out.clips = clips(names(), set);
}

void BVSlotSoundKit::load(const Clips& clips)
{
    for (const auto& [name, clip] : clips)
        if (clip)
            clip->loadAudioData();
}

void BVSlotSoundKit::release(const Clips& clips)
{
    for (const auto& [name, clip] : clips)
        if (clip)
            clip->unloadAudioData();
}

void BVSlotSoundKit::release(const List& clips)
{
    for (const auto& clip : clips)
        if (clip)
            clip->unloadAudioData();
}

} // namespace BV::Game::Slots
