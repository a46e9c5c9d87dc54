// Feeds arbitrary bytes to the pack reader, cut into messages at places the input chooses.
#include "core/BVRuntime.h"
#include "session/BVPackReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    runtime.log().max = 16;
    if (size < 1)
        return 0;
    // The first byte sets the message size (1..256 bytes).
    size_t chunk = static_cast<size_t>(data[0]) + 1;
    BV::Modules::BVPackReader reader(64 * 1024);
    std::vector<BV::Common::BVDataPtr> out;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        auto piece = rest.substr(0, chunk);
        rest.remove_prefix(piece.size());
        if (reader.feed(piece, out) != BV::Modules::BVPackReader::Result::ok)
            break;
        if (out.size() > 64)
            out.clear();
    }
    return 0;
}
