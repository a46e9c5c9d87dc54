/*
 * Collects log text into one list per runtime and prepares the window that shows it. Log,
 * LogString and the sink set by install all end in keep, which stores the line and may pass it to
 * the root's writer. onTouch changes the shared open state and scroll position, and draw turns
 * them and the lines into a description of the window. DebugM goes its own way, straight to the
 * console sink.
 */
#include "ui/media/debug/BVVDebug.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace BV::Views {

namespace {

// The oldest line goes only once more than the limit is held: 201 lines at most.
void keep(BVVDebug::Shared& s, const std::string& text)
{
    // The writer is copied under the lock and called after it is released; a writer that logs
    // again would otherwise block on the same mutex.
    std::function<void(const std::string&)> root;
    {
        std::lock_guard l(s.lock);
        if (s.mLines.size() > BVVDebug::kMaxLines)
            s.mLines.pop_front();
        s.mLines.push_back(text);
        if (std::this_thread::get_id() == s.mainThread)
            root = s.rootWrite;
    }
    if (root)
        root(text);
}

} // namespace

BVVDebug::Shared& BVVDebug::shared()
{
    return *Common::BVRuntime::current().slotOr<Shared>([] { return std::make_shared<Shared>(); });
}

void BVVDebug::install()
{
    auto* s = &shared();
    {
        std::lock_guard l(s->lock);
        // Shared starts with the thread that created it, which may not be this one, so it is set
        // again here.
        s->mainThread = std::this_thread::get_id();
    }
    Common::BVRuntime::current().log().screenSink = [s](const std::string& entry) { keep(*s, entry); };
}

void BVVDebug::Log(const std::vector<std::string>& objs)
{
    std::string text;
    // {"a", "b"} becomes "a, b"; an empty list logs an empty line.
    for (size_t i = 0; i < objs.size(); ++i)
        text += (i ? ", " : "") + objs[i];
    LogString(text);
}

void BVVDebug::LogString(const std::string& text)
{
    keep(shared(), text);
}

void BVVDebug::Clear()
{
    auto& s = shared();
    std::lock_guard l(s.lock);
    s.mLines.clear();
}

std::vector<std::string> BVVDebug::lines()
{
    auto& s = shared();
    std::lock_guard l(s.lock);
    return {s.mLines.begin(), s.mLines.end()};
}

void BVVDebug::onTouch(Touch phase, float x, float y, float screenWidth, float screenHeight)
{
    auto& s = shared();
    const float edge = screenWidth / 50.0f;  // the very left edge
    const float strip = screenWidth / 10.0f; // where vertical moves scroll
    const float far = screenWidth / 5.0f;    // how far a swipe must go
    if (phase == Touch::Began) {
        startX = x;
        startY = y;
        lastY = y;
        return;
    }
    // Distances count from the first touch. On a screen 1000 wide, a swipe from x 10 to 210 opens
    // the window, and one from 250 to 15 closes it. A move with equal dx and dy counts as
    // horizontal.
    float dx = x - startX;
    float dy = y - startY;
    if (std::fabs(dy) > std::fabs(dx)) {
        if (startX <= strip && x <= strip)
            s.scrollPosition = std::max(0.0f, s.scrollPosition + (y - lastY));
    } else if (startX <= edge && dx >= far) {
        s.dolog = true;
    } else if (dx <= -far && x <= edge) {
        s.dolog = false;
    }
    // Updated on every move, scrolling or not, so the next scroll adds only the latest step.
    lastY = y;
    (void)screenHeight;
}

BVVDebug::Window BVVDebug::draw(float screenWidth, float screenHeight)
{
    Window w;
    auto& s = shared();
    if (!s.dolog)
        return w;
    if (needset) {
        needset = false;
        // Worked out once, at the first draw with the window open: a height of 1000 gives 20,
        // while 600 gives 12 and is raised to 15.
        m_fontSize = std::max(15, static_cast<int32_t>(screenHeight / 50.0f));
        m_scrollBarWidth = screenWidth / 50.0f;
    }
    const float pad = mPadding ? 1.0f : 0.0f;
    w.open = true;
    w.fontSize = m_fontSize;
    w.scrollBarWidth = m_scrollBarWidth;
    w.x = 0.0f;
    w.y = 80.0f * pad;
    w.width = screenWidth * 2.0f / 5.0f;
    w.height = screenHeight - 160.0f * pad;
    w.listWidth = screenWidth * 0.4f;
    w.listHeight = screenHeight - 80.0f * pad;
    auto all = lines();
    w.lines.assign(all.rbegin(), all.rend());
    return w;
}

std::string DebugM::line(const std::string* obj)
{
    // Both parts come from one clock reading, so the milliseconds belong to the printed second.
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return std::string(buf) + ":" + std::to_string(ms) + " : " + (obj ? *obj : std::string());
}

void DebugM::Log(const std::string* obj)
{
    auto& sink = Common::BVRuntime::current().log().consoleSink;
    if (sink)
        sink(line(obj));
}

} // namespace BV::Views
