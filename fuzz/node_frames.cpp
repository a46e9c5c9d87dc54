// Feeds arbitrary bytes to the game node's frame reader, cut into messages at places the
// input chooses, and reads every request of the packs that come out.
#include "core/BVRuntime.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalSocketPack.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    runtime.log().max = 16;
    if (size < 1)
        return 0;
    // The first byte sets the message size (1..256 bytes).
    const size_t chunk = static_cast<size_t>(data[0]) + 1;
    auto connection = std::make_shared<BV::Game::BVExternalConnection>("yahtzee");
    auto pack = std::make_shared<BV::Game::BVExternalSocketPack>();
    pack->connect(connection, "wss://"); // refused, but the pack keeps its connection
    pack->stateSet(BV::Game::BVExternalSocketPack::stateConnect);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        auto piece = rest.substr(0, chunk);
        rest.remove_prefix(piece.size());
        if (!pack->take(piece))
            break;
        while (pack->hasMessages()) {
            auto p = pack->receive();
            for (int32_t i = 0; i < p->requestCount(); ++i) {
                auto r = p->request(i);
                (void)r->isServer();
                (void)r->error();
            }
        }
    }
    return 0;
}
