#pragma once
// One window run of the press check over a list of stops against the local game service, read
// against a table of what each control is followed by: a dead control fails by its name, one
// that does other than its row says fails with what it did, and a row marked `must` has to be
// there on every stop that ran. Rows of controls found dead and not mended yet are reported, not
// failed.

#include "platform/device/BVDesktopMedia.h"
#include "platform/image/BVImageCodec.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowPressAll.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {

// What a press of a control is followed by ("request", "screen", "modal", "change", "disabled",
// "selected", ...; several joined by '|' where any will do).
struct Expected {
    std::string stop, control, follows;
    bool must = false;
};

// A stop in an edition's lobby, walked to from its sign-in.
struct GameStop {
    const char* edition;
    PressStop stop;
};

inline void PrintTo(const GameStop& g, std::ostream* os)
{
    *os << g.edition << " / " << g.stop.name;
}

// The walk to a game's room from the lobby: its category's cell, the game's, its first room's.
inline std::vector<std::string> room(const char* category, const char* game)
{
    return {std::string("@") + category, std::string("*") + game, std::string("*") + game + ".1"};
}

inline std::vector<std::string> then(std::vector<std::string> route, std::initializer_list<const char*> more)
{
    for (auto* m : more)
        route.emplace_back(m);
    return route;
}

// The table bar's info button: it opens the table's menu.
inline constexpr const char* kMenu = "/Game/NavbarPlace/BVVGameNavBar/InfoButton";

// A test's name from its device and stop, each run of other signs one '_'.
template <class Info>
std::string stopName(const Info& info)
{
    const std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).stop.name;
    std::string out;
    for (char c : name) {
        const char k = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        if (k != '_' || out.empty() || out.back() != '_')
            out += k;
    }
    return out;
}

// A control's name against a row's: '#' in the row stands for any number.
inline bool named(const std::string& control, const std::string& row)
{
    size_t i = 0, j = 0;
    while (i < control.size() && j < row.size()) {
        if (row[j] == '#' && std::isdigit(static_cast<unsigned char>(control[i]))) {
            while (i < control.size() && std::isdigit(static_cast<unsigned char>(control[i])))
                ++i;
            ++j;
        } else if (row[j] == control[i]) {
            ++i;
            ++j;
        } else {
            return false;
        }
    }
    return i == control.size() && j == row.size();
}

inline bool meets(const PressSeen& s, const std::string& want)
{
    const std::string seen = "|" + s.follows() + "|";
    size_t from = 0;
    while (from <= want.size()) {
        const auto bar = want.find('|', from);
        const auto one = want.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (!one.empty() && seen.find("|" + one + "|") != std::string::npos)
            return true;
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    return false;
}

inline const Expected* lookUp(const PressSeen& s, std::span<const Expected> rows)
{
    for (auto& e : rows)
        if (s.stop == e.stop && named(s.control, e.control))
            return &e;
    return nullptr;
}

inline std::string photoPng()
{
    auto bytes = Platform::BVImageCodec::encodePng(Platform::BVDesktopCamera::picture(64, 64));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline void pressAll(const std::string& device, std::vector<PressStop> stops, const char* edition,
                     std::span<const Expected> table, std::span<const Expected> notMended = {})
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys;
    // A picture in the desktop gallery's folder, for the profile's album button to bring back.
    data.write("pictures/photo.png", photoPng());
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    PressAll p;
    p.stops = std::move(stops);
    p.seconds = 840;
    if (const char* shots = std::getenv("BV_PRESS_SHOTS"); shots && *shots)
        p.shots = std::filesystem::path(shots) / device;
    auto o = serviceWindowOptions(edition, device, data, keys);
    o.seconds = 900; // a guard only: the presses end the run
    o.onLog = [&p](const std::string& entry) { p.sent.hear(entry); };
    Host::BVHost* running = nullptr;
    o.onFrame = [&p, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        p.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();

    std::string notes;
    for (auto& n : p.notes)
        notes += "  " + n + "\n";
    EXPECT_TRUE(p.failure.empty()) << p.failure << "\n" << notes;
    EXPECT_TRUE(p.finished()) << "the run ended before every stop was pressed through\n" << notes;
    for (auto& stop : p.unreached)
        ADD_FAILURE() << device << ": the road to " << stop << " could not be walked\n" << notes;
    std::cout << "What each control does (" << device << "):\n" << p.table() << notes;
    for (auto& c : p.covered)
        std::cout << "  no click reaches " << c << "\n";
    for (auto& s : p.seen) {
        auto later = lookUp(s, notMended);
        auto row = later ? later : lookUp(s, table);
        if (later && !meets(s, later->follows)) {
            std::cout << "  not mended here yet: " << s.stop << " / " << s.control << " (" << s.follows() << ", not "
                      << later->follows << ")\n";
            continue;
        }
        if (s.dead())
            ADD_FAILURE() << device << ": " << s.stop << " / " << s.control << ": a press does nothing";
        else if (row && !meets(s, row->follows))
            ADD_FAILURE() << device << ": " << s.stop << " / " << s.control << ": " << s.follows() << ", not "
                          << row->follows << " (" << s.detail << ")";
        else if (!row)
            std::cout << "  not in the table: {\"" << s.stop << "\", \"" << s.control << "\", \"" << s.follows()
                      << "\"},\n";
    }
    // What must be there is there, on every stop that ran.
    for (auto& e : table) {
        if (!e.must)
            continue;
        bool ran = false;
        for (auto& stop : p.stops)
            ran = ran || stop.name == e.stop;
        if (!ran)
            continue;
        bool found = false;
        for (auto& s : p.seen)
            found = found || (s.stop == e.stop && named(s.control, e.control));
        EXPECT_TRUE(found) << device << ": " << e.stop << " / " << e.control << " is not there to press";
    }
}

} // namespace BV::Test

#endif
