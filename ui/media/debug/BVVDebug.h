#pragma once
// BVVDebug: the developer's on-screen log. While the log's on-screen output is on, every
// entry is kept in a short list of lines (shared by the client's debug components) and
// handed to the root view's debug text. A BVVDebug component placed by a template draws
// the kept lines in a window on the left, which a hidden swipe from the left edge opens and
// a swipe back to it closes. The lines are guarded by a lock because log entries may come
// from any thread. DebugM writes time-stamped lines to the platform console.

#include "platform/scene/BVComponent.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BV::Views {

class BVVDebug : public Platform::BVComponent {
public:
    static constexpr size_t kMaxLines = 200;

    // Shared by all of a client's debug components (a slot of its runtime).
    struct Shared {
        std::mutex lock;
        std::deque<std::string> mLines;
        float scrollPosition = 0.0f;
        bool dolog = false;
        // The root view's debug text; set while a root runs. Only entries logged on the
        // thread that installed the output reach it (the root is not thread-safe).
        std::function<void(const std::string&)> rootWrite;
        std::thread::id mainThread = std::this_thread::get_id();
    };
    static Shared& shared();

    // Sends the client's on-screen log output here.
    static void install();
    static void Log(const std::vector<std::string>& objs);
    static void LogString(const std::string& text);
    static void Clear();
    static std::vector<std::string> lines();

    BVVDebug() : BVComponent("BVVDebug") {}
    bool mPadding = false;

    // ---- The window
    enum class Touch { Began, Moved, Ended };
    // The first touch of the frame, in screen pixels (y from the top).
    void onTouch(Touch phase, float x, float y, float screenWidth, float screenHeight);

    struct Window {
        bool open = false;
        float x = 0, y = 0, width = 0, height = 0;
        float listWidth = 0, listHeight = 0;
        int32_t fontSize = 0;
        float scrollBarWidth = 0;
        std::vector<std::string> lines; // newest first
    };
    // What the immediate-mode pass draws this frame.
    Window draw(float screenWidth, float screenHeight);

private:
    bool needset = true;
    float startX = 0, startY = 0, lastY = 0;
    int32_t m_fontSize = 0;
    float m_scrollBarWidth = 0;
};

class DebugM {
public:
    static void Log(const std::string* obj);
    // "HH:MM:SS:mmm : text" of the local time, for the console.
    static std::string line(const std::string* obj);
};

} // namespace BV::Views
