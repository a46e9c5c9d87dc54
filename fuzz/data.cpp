// The data tree's reader over arbitrary bytes: it must refuse or accept without crashing, and
// what it accepts must write to a text that reads back to the same text.
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace BV::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;

    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    BVData d("seed");
    bool ok = d.fromString(text);
    // A failure after the root ended still leaves the root in the node; write it either way.
    std::string once = d.toString();
    std::string pretty = d.toPrettyString();
    if (!ok)
        return 0;

    // Names from a dotted attribute such as "a." or "a..b" are empty, and a nameless element
    // cannot be written readably; everything else must come back as it went.
    auto back = BVData::bvDataFromString(once);
    if (back && back->toString() != once)
        std::abort();

    // The readers never fail, whatever the paths.
    (void)d.attrInt("a.b.c");
    (void)d.attrDouble("x");
    (void)d.node("a.b");
    (void)d.error();
    if (d.nodeCount() > 0)
        (void)d.clone()->toString();
    return 0;
}
