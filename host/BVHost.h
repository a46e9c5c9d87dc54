#pragma once
// BVHost: the engine's part for one client in a process of its own: it presents the device
// of a profile, builds the start scene of an edition, runs the root view's frames at about
// 60 per second on the real clock, walks the screens as a user would (a logon screen, the
// lobby, the first room; Modules::BVApplicationLobbyRoad), turns pause and resume requests
// into the platform's pause and resume, prints the log and the session's life the
// application reports to the console as they come, and stops the application cleanly at the
// end of the run time or on request. With a window it draws every frame there and takes the
// mouse and keys from it (closing it stops the run); without a display it says so and runs
// headless. The run loop owns the client; requests (requestStop, requestPause,
// requestResume) may come from a signal handler or any thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace BV::Host {

struct BVHostOptions {
    std::string edition;
    std::filesystem::path dataFolder;
    std::filesystem::path keyFolder;  // outside the data folder; default: the data folder's name + ".keys"
    std::filesystem::path resources;  // default: "resources" next to the binary, else the source tree's
    std::string device = "phone-portrait";
    std::optional<double> seconds;    // run time; none: until stopped
    bool colour = false;              // render the log's colour markup as terminal colours
    bool signIn = true;               // walk through a logon screen (and on to a room) once open
    bool window = false;              // draw in a desktop window and take its input
    std::filesystem::path screenshots; // with a window: every screen once shown, as NAME.png
    std::string seat;                 // once signed in: take a seat at this game's table (room 1, table 1)
};

class BVHost {
public:
    // Parses "EDITION --data DIR [--device NAME] [--seconds N] [--resources DIR] [--keys DIR]
    // [--no-sign-in] [--window] [--screenshot DIR] [--seat HANDLE]" (--screenshot implies --window).
    // On an error `error` says why and none comes back.
    static std::optional<BVHostOptions> parse(int argc, char** argv, const std::filesystem::path& exeDir,
                                              std::string& error);
    static std::string usage();

    explicit BVHost(BVHostOptions options);

    // Runs until the run time is over or a stop is requested. 0 when the application opened
    // and stopped cleanly, 1 when it did not open.
    int run();

    void requestStop() { m_stop = true; }
    void requestPause() { m_pause = true; }
    void requestResume() { m_resume = true; }

    // The console form of a log entry: colour markup as terminal colours, or dropped.
    static std::string consoleText(const std::string& entry, bool colour);

private:
    BVHostOptions m_options;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_resume{false};
};

} // namespace BV::Host
