// The host with a window, as a person runs it: against the local game service, in a process of
// its own. Closing the window ends the run cleanly; without a display the host says so and
// runs headless.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#if defined(BV_HOST_BIN) && defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The top-level X window of process `pid`, or 0.
Window windowOf(Display* d, pid_t pid)
{
    // With True the atom is only looked up, not created. None means that nothing on this display
    // has used the name yet, so no window can carry the property.
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window rootWindow = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Lists only the direct children of the root, so the host's window must sit right under it,
    // not inside a window manager's frame.
    if (!XQueryTree(d, DefaultRootWindow(d), &rootWindow, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Xlib hands back format 32 items as longs, eight bytes each on 64-bit Linux, so the value
        // is read as unsigned long and then narrowed to pid_t. A window without the property still
        // returns Success, which is why data, items and format are checked too.
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = children[i];
        // Freed on every pass, the matching one included; found holds a window id, not a pointer
        // into this buffer.
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// What a window manager sends when the user closes a window.
bool closeWindow(pid_t pid)
{
    // A connection of the test's own, separate from the host's, as a window manager would have.
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window w = windowOf(d, pid);
    if (w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the X server delivers the event to the client that created the
        // window, here the host.
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    }
    XCloseDisplay(d);
    // True means only that the window was found and the message sent. Whether the host obeys shows
    // in its exit code and output.
    return w != 0;
}

// Gives each test its own service and folders. The host is started by the test itself, which
// chooses the options and whether the host sees a display.
class HostWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", m_data.path().string(), "--ping", "30"}, false);
        ASSERT_TRUE(m_service.waitFor("listening ", 30)) << m_service.text;
    }
    void TearDown() override
    {
        // Also runs after a skipped or failed test, when the host may never have been started. The
        // host goes first, while its service is still there.
        m_host.stop();
        m_service.stop();
    }

    Child startHost(std::vector<std::string> extra, bool withDisplay)
    {
        std::vector<std::string> argv{BV_HOST_BIN, "durak", "--data", m_data.path().string(), "--keys",
                                      m_keys.path().string(), "--resources", std::string(BV_SOURCE_DIR) + "/resources",
                                      "--no-sign-in"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return Child::start(argv, withDisplay);
    }

    BVTempDir m_data;
    BVTempDir m_keys;
    Child m_service;
    Child m_host;
};

TEST_F(HostWindow, ClosingTheWindowEndsTheRunWithExitCodeZero)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    m_host = startHost({"--window"}, true);
    // The window must be open before closeWindow searches for it, and the application must have
    // opened too, so the close meets a running client and not one still starting.
    ASSERT_TRUE(m_host.waitFor("host: window open")) << m_host.text;
    ASSERT_TRUE(m_host.waitFor("/event/application/open (error 0)")) << m_host.text;
    ASSERT_TRUE(closeWindow(m_host.pid)) << "no window of the host on the display";
    EXPECT_EQ(m_host.finish(), 0) << m_host.text;
    EXPECT_NE(m_host.text.find("host: the window was closed"), std::string::npos) << m_host.text;
    EXPECT_NE(m_host.text.find("host: stopped"), std::string::npos);
}

TEST_F(HostWindow, WithoutADisplayTheHostSaysSoAndRunsHeadless)
{
    // The window is asked for but the display withheld, so this test needs no display itself and
    // has no skip.
    m_host = startHost({"--window"}, false);
    // Stopped once it has said it runs: however long the start takes on a loaded machine.
    ASSERT_TRUE(m_host.waitFor("/event/application/open (error 0)")) << m_host.text;
    ASSERT_EQ(kill(m_host.pid, SIGTERM), 0);
    // A process killed by an unhandled SIGTERM has no normal exit code, so zero shows that the
    // host caught the signal and ended by itself.
    EXPECT_EQ(m_host.finish(), 0) << m_host.text;
    EXPECT_NE(m_host.text.find("no display for a window"), std::string::npos) << m_host.text;
    EXPECT_NE(m_host.text.find("running without a window"), std::string::npos);
    EXPECT_NE(m_host.text.find("/event/application/open (error 0)"), std::string::npos);
}

} // namespace
} // namespace BV::Test

#endif
