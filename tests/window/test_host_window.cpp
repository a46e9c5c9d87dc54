// The host with a window, as a person runs it: against the local game service, in a process of
// its own. Closing the window ends the run cleanly; without a display the host says so and
// runs headless.

#include "tests/support/BVTempDir.h"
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

// A child process whose stdout and stderr come back through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text; // everything read so far

    static Child start(const std::vector<std::string>& argv, bool withDisplay)
    {
        Child c;
        int fds[2];
        if (pipe(fds) != 0)
            return c;
        c.pid = fork();
        if (c.pid == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            if (!withDisplay) {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
            }
            std::vector<char*> args;
            for (auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        c.out = fds[0];
        return c;
    }

    // Reads until `want` is in the output or the output ends; false on the guard time.
    bool waitFor(const std::function<bool(const std::string&)>& want, int guardSeconds = 60)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(guardSeconds);
        while (!want(text)) {
            if (out < 0)
                return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buf[4096];
            ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) {
                close(out);
                out = -1;
                return want(text);
            }
            text.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    bool waitFor(const std::string& needle, int guardSeconds = 60)
    {
        return waitFor([&](const std::string& t) { return t.find(needle) != std::string::npos; }, guardSeconds);
    }

    // The exit code once the output ended, or -1.
    int finish(int guardSeconds = 60)
    {
        waitFor([](const std::string&) { return false; }, guardSeconds);
        if (out >= 0)
            return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (out >= 0)
            close(out);
        out = -1;
    }
};

// The top-level X window of process `pid`, or 0.
Window windowOf(Display* d, pid_t pid)
{
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window rootWindow = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &rootWindow, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = children[i];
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
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    }
    XCloseDisplay(d);
    return w != 0;
}

class HostWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", m_data.path().string(), "--ping", "30"}, false);
        ASSERT_TRUE(m_service.waitFor("listening ", 30)) << m_service.text;
    }
    void TearDown() override
    {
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
    ASSERT_TRUE(m_host.waitFor("host: window open")) << m_host.text;
    ASSERT_TRUE(m_host.waitFor("/event/application/open (error 0)")) << m_host.text;
    ASSERT_TRUE(closeWindow(m_host.pid)) << "no window of the host on the display";
    EXPECT_EQ(m_host.finish(), 0) << m_host.text;
    EXPECT_NE(m_host.text.find("host: the window was closed"), std::string::npos) << m_host.text;
    EXPECT_NE(m_host.text.find("host: stopped"), std::string::npos);
}

TEST_F(HostWindow, WithoutADisplayTheHostSaysSoAndRunsHeadless)
{
    m_host = startHost({"--window"}, false);
    // Stopped once it has said it runs: however long the start takes on a loaded machine.
    ASSERT_TRUE(m_host.waitFor("/event/application/open (error 0)")) << m_host.text;
    ASSERT_EQ(kill(m_host.pid, SIGTERM), 0);
    EXPECT_EQ(m_host.finish(), 0) << m_host.text;
    EXPECT_NE(m_host.text.find("no display for a window"), std::string::npos) << m_host.text;
    EXPECT_NE(m_host.text.find("running without a window"), std::string::npos);
    EXPECT_NE(m_host.text.find("/event/application/open (error 0)"), std::string::npos);
}

} // namespace
} // namespace BV::Test

#endif
