#pragma once
// BVHost: the engine's part for one client in a process of its own: it presents the device
// of a profile, builds the start scene of an edition, runs the root view's frames at about
// 60 per second on the real clock, turns pause and resume requests into the platform's pause
// and resume, prints to the console the road it walks, the session's life the application
// reports, and the log's warnings and errors (every entry with --verbose), one line each, while
// the full log goes to a file in the data folder (BVHostLogFile), and stops the application cleanly at the end of the
// run time or on request. Headless it walks the screens as a user would (a logon screen, the
// lobby, the first room; Modules::BVApplicationLobbyRoad). With a window the person drives:
// it draws every frame there and takes the mouse and keys from it (closing it stops the run),
// and walks only when asked (--walk); without a display it says so and runs headless. The run
// loop owns the client; requests (requestStop, requestPause, requestResume) may come from a
// signal handler or any thread.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {
class BVScene;
class BVWindow;
} // namespace BV::Platform

namespace BV::Host {

class BVHostLogFile;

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
    bool walk = false;                // walk in a window too (headless runs always walk)
    bool walkToLobby = false;         // the walk stops in the lobby once signed in (tests drive on)
    bool verbose = false;             // print pack dumps and state-machine traces too
    bool check = false;               // only check the arguments
    std::filesystem::path screenshots; // with a window: every screen once shown, as NAME.png
    double boutShotSeconds = 10;      // with screenshots, at a table: the bout shot this often (0: never)
    std::string seat;                 // once signed in: take a seat at this game's table (room 1, table 1)
    std::filesystem::path trust;      // a CA bundle trusted beside the system's (the local service's)
    std::filesystem::path pictures;   // the desktop gallery's folder; default: the data folder's "pictures"
    // Called after every frame has been drawn (tests drive the window from it); the window is
    // null when none is open.
    std::function<void(Platform::BVScene&, Platform::BVWindow*)> onFrame;
    // Hears every log entry as the log file gets it, on the thread that wrote it (tests watch
    // what the client sends from it).
    std::function<void(const std::string&)> onLog;
};

class BVHost {
public:
    // Parses "EDITION --data DIR [--device NAME] [--seconds N] [--resources DIR] [--keys DIR]
    // [--no-sign-in] [--window] [--walk] [--verbose] [--screenshot DIR] [--seat HANDLE]
    // [--trust FILE] [--pictures DIR] [--check]" (--screenshot implies --window). On an error `error` says why and none comes
    // back.
    static std::optional<BVHostOptions> parse(int argc, char** argv, const std::filesystem::path& exeDir,
                                              std::string& error);
    static std::string usage();
    // The game handles this executable carries, for --seat: the handles of the games' list
    // (games/BVGameList.h), in its order.
    static const std::vector<std::string>& games();

    explicit BVHost(BVHostOptions options);

    // Runs until the run time is over or a stop is requested. 0 when the application opened
    // and stopped cleanly, 1 when it did not open.
    int run();

    void requestStop() { m_stop = true; }
    void requestPause() { m_pause = true; }
    void requestResume() { m_resume = true; }

    // The console form of a log entry: colour markup as terminal colours, or dropped.
    static std::string consoleText(const std::string& entry, bool colour);
    // An entry ("[time]: NAME\nTEXT\n\n") on one line: "[time]: NAME: TEXT", the text's own
    // line breaks as spaces.
    static std::string oneLine(const std::string& entry);
    // Pack dumps, byte counts and state-machine traces: printed only when verbose.
    static bool isTrace(const std::string& entry);
    // Warnings and errors (the log's yellow and red entries) that are not traces.
    static bool isWarning(const std::string& entry);
    // The road line an entry stands for: a screen that comes up ("road: BVSEnter") or a change
    // of the room's table list ("road: BVSRoom adds table 13 at 12 ..."); empty for the rest.
    static std::string roadLine(const std::string& entry);
    // What the console prints for an entry: with verbose the entry itself; otherwise only a
    // warning or an error, cut to one short line. Either way its road line follows.
    static std::vector<std::string> consoleLines(const std::string& entry, bool verbose);
    // The longest console line of a warning or an error, in bytes.
    static constexpr size_t kShortLine = 200;
    // The log's console sink of a run: every entry (already masked by the log) to the file as
    // one line, and its console lines to `show`.
    static std::function<void(const std::string&)> logSink(std::shared_ptr<BVHostLogFile> file, bool verbose,
                                                           std::function<void(const std::string&)> show);

private:
    class Run;

    BVHostOptions m_options;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_resume{false};
};

} // namespace BV::Host
