#include "platform/device/BVDeviceFacts.h"

#include "platform/credentials/BVDigest.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace BV::Platform {

namespace {

std::string firstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// Keeps the fact to printable ASCII: it travels inside bracketed description texts.
std::string printable(const std::string& s, size_t max = 64)
{
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '[' && c != ']')
            out += c;
        if (out.size() >= max)
            break;
    }
    return out;
}

std::string cpuModel()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto v = line.substr(colon + 1);
                v.erase(0, v.find_first_not_of(" \t"));
                return v;
            }
        }
    }
    return {};
}

} // namespace

BVDeviceFacts BVDeviceFacts::fromHost()
{
    BVDeviceFacts f;
    auto model = printable(firstLine("/sys/devices/virtual/dmi/id/product_name"));
    if (!model.empty())
        f.model = model;
    auto cpu = printable(cpuModel());
    if (!cpu.empty())
        f.processorType = cpu;
    unsigned n = std::thread::hardware_concurrency();
    if (n > 0)
        f.processorCount = static_cast<int32_t>(n);
    int64_t pages = static_cast<int64_t>(sysconf(_SC_PHYS_PAGES));
    int64_t pageSize = static_cast<int64_t>(sysconf(_SC_PAGESIZE));
    if (pages > 0 && pageSize > 0)
        f.memoryMb = static_cast<int32_t>(pages * pageSize / (1024 * 1024));
    std::string machineId = firstLine("/etc/machine-id");
    if (machineId.empty())
        machineId = firstLine("/var/lib/dbus/machine-id");
    if (!machineId.empty())
        f.uniqueDeviceId = BVDigest::sha256Hex("device-id:" + machineId).substr(0, 32);
    return f;
}

} // namespace BV::Platform
