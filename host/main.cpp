// bv_host: runs one edition of the client as the engine would. See BVHost::usage().

#include "host/BVHost.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

BV::Host::BVHost* g_host = nullptr;

void onSignal(int signal)
{
    if (!g_host)
        return;
    // The requests are lock-free atomics, safe in a signal handler.
    if (signal == SIGUSR1)
        g_host->requestPause();
    else if (signal == SIGUSR2)
        g_host->requestResume();
    else
        g_host->requestStop();
}

} // namespace

int main(int argc, char** argv)
{
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    std::string error;
    auto options = BV::Host::BVHost::parse(argc, argv, ec ? std::filesystem::path(".") : exe.parent_path(), error);
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i)
        checkOnly = checkOnly || std::string(argv[i]) == "--check";
    if (!options) {
        // A caller that checks (the run command) prints its own usage.
        std::fprintf(stderr, "bv_host: %s\n%s", error.c_str(), checkOnly ? "" : BV::Host::BVHost::usage().c_str());
        return 2;
    }
    if (options->check)
        return 0;
    options->colour = isatty(fileno(stdout)) != 0;
    BV::Host::BVHost host(*options);
    g_host = &host;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaction(s, &action, nullptr);
    int result = host.run();
    g_host = nullptr;
    return result;
}
