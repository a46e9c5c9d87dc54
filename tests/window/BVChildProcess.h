#pragma once
// A child process (the host, the local game service) whose stdout and stderr come back
// through a pipe, for the window tests that run them as a person would.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace BV::Test {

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

} // namespace BV::Test
