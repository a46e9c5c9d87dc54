// The machine configuration reader over arbitrary documents: it reads or refuses without
// crashing, and whatever it accepts evaluates any window of the right size.
#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/script/BVMSlotModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace BV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The runtime is static, so one instance serves every input; the scope made from it is new on
    // each call.
    static Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;

    auto root = Common::BVData::bvDataFromString(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!root)
        return 0;
    auto m = std::make_shared<Game::Slots::BVMSlotModel>("slots_fuzz");
    m->m_balance = [] { return int64_t(100000); };
    // The 400 limit bounds the work of one input, since a window string is built for each cell
    // before the spin.
    if (!m->init(root) || m->windowCount() > 400)
        return 0;
    std::vector<std::string> window;
    // Cells take the input bytes in turn, starting again when they run out, and become symbols 0
    // to 11: with 3 bytes, cell 4 uses bytes[1], and a byte of 25 gives "1". The size test keeps
    // the remainder from dividing by zero.
    for (int32_t i = 0; i < m->windowCount(); ++i)
        window.push_back(std::to_string(size > 0 ? bytes[i % size] % 12 : 0));
    if (auto r = m->spinResult(window))
        for (int32_t k = 1; k <= r->reelCount(); ++k) {
            r->stopSoundBonus(k, 0);
            r->stopSoundScatter(k);
            r->reelTopDown(k);
        }
    m->spinResultDefault();
    return 0;
}
