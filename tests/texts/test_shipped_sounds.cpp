// Every clip name the client plays has a shipped clip under resources/sounds that the desktop's
// mixer reads: the sound player's named sounds and its two loops, and every clip the product
// code makes by a literal name (the casino tables' sounds), and the match-3 game's named
// sounds. A name without one is a silent sound at some table.

#include "platform/media/BVAudioMixer.h"
#include "ui/media/sound/BVVSoundPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = BV_SOURCE_DIR;

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Clip name -> where the code plays it.
std::map<std::string, std::string> playedNames()
{
    std::map<std::string, std::string> names;
#define BV_SOUNDS_NAME(op, fam, clip, delayForm) names.emplace(clip, #op);
    BV_SOUNDS_ONESHOTS(BV_SOUNDS_NAME)
#undef BV_SOUNDS_NAME
    names.emplace(BV::Views::BVVSoundPlayer::kTimeoutClip, "playTimeout");
    names.emplace(BV::Views::BVVSoundPlayer::kYahtzeeDiceClip, "playYahtzeeDices");
    static const std::regex made(R"(BVAudioClip::make\(\s*"([^"]+)\")");
    for (const char* dir : {"app", "game", "games", "lobby", "ui", "platform", "host", "modules"}) {
        if (!fs::exists(kRoot / dir))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string s = readFile(e.path());
            for (std::sregex_iterator m(s.begin(), s.end(), made), end; m != end; ++m)
                names.emplace((*m)[1].str(), fs::relative(e.path(), kRoot).string());
        }
    }
    // The match-3 game plays "match3_" + the names its sounds pass to playOneShot, its
    // combination clips and the two families it builds from a number.
    const fs::path match3 = "games/match3/window/BVVMatch3Side.h";
    const std::string side = readFile(kRoot / match3);
    static const std::regex oneShot(R"re(playOneShot\(\s*"([a-z0-9_]+)"\))re");
    auto add3 = [&](const std::string& n) { names.emplace("match3_" + n, match3.string()); };
    for (std::sregex_iterator m(side.begin(), side.end(), oneShot), end; m != end; ++m)
        add3((*m)[1].str());
    static const std::regex combinations(R"(m_combinations\{([^}]*)\})");
    static const std::regex literal(R"re("([a-z0-9_]+)")re");
    if (std::smatch c; std::regex_search(side, c, combinations)) {
        const std::string list = c[1].str();
        for (std::sregex_iterator m(list.begin(), list.end(), literal), end; m != end; ++m)
            add3((*m)[1].str());
    }
    for (int k = 2; k <= 5; ++k)
        add3("multi" + std::to_string(k)); // playMulti: 2 to 5
    for (int k = 1; k <= 3; ++k)
        add3("win" + std::to_string(k)); // the win titles: you win, big win, mega win
    return names;
}

TEST(ShippedSounds, EveryPlayedClipNameHasAClipTheMixerReads)
{
    const auto names = playedNames();
    // The player's table and the casino tables at least: a reading that finds nothing proves nothing.
    ASSERT_TRUE(names.count("card_deal") && names.count("time_out") && names.count("roulette_chip") &&
                names.count("blackjack_bet") && names.count("match3_swap") && names.count("match3_comb5"));
    std::string missing;
    for (const auto& [name, where] : names) {
        const fs::path file = kRoot / "resources/sounds" / (name + ".wav");
        std::string error;
        if (!fs::exists(file))
            error = "no file";
        else if (BV::Platform::BVAudioMixer::readWav(readFile(file), error))
            continue;
        missing += "\n  " + name + " (" + where + "): " + error;
    }
    EXPECT_TRUE(missing.empty()) << "clip names without a shipped clip (scripts/make-sounds.py makes them):" << missing;
}

// The shipped clips stay small: short mono clips, not recordings (the machines' own sets, each in
// its folder, count too).
TEST(ShippedSounds, ClipsAreShort)
{
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "resources/sounds")) {
        if (!e.is_regular_file())
            continue;
        std::string error;
        auto samples = BV::Platform::BVAudioMixer::readWav(readFile(e.path()), error);
        ASSERT_TRUE(samples) << e.path() << ": " << error;
        EXPECT_LE(samples->size(), static_cast<size_t>(BV::Platform::BVAudioMixer::kRate) * 2) << e.path();
        total += e.file_size();
    }
    EXPECT_LE(total, 2u * 1024 * 1024);
}

} // namespace
