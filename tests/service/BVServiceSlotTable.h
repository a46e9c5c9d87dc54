#pragma once
// The one-seat table a slot service stands on: room 1, no clocks, one coin of 100, admitted
// through the table joins; and its answers: "/game_ready" ok with the offer, "/turn_make" the
// turn, each under the service's lock.

#include "model/cache/BVGameHandles.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace BV::Test {

struct BVServiceSlotTable {
    std::unique_ptr<BVPackPeerTable> table;
    std::string base;
    int32_t self = 0;
};

inline BVServiceSlotTable openSlotTable(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 1;
    k.gameId = Models::BVGameHandles::gameId(handle);
    k.places = 1;
    k.turnTime = 0;
    k.gameTime = 0;
    k.convention = R"(<convention places="1" chcn="1" chpr="100" bet="100" turntime="0" roundtime="0"/>)";
    BVServiceSlotTable t;
    t.self = k.self;
    t.table = std::make_unique<BVPackPeerTable>(service, k);
    t.table->admitOnly(joins.admission());
    joins.addTable(t.table->path());
    t.base = t.table->path();
    return t;
}

// Whether a service's answers may still reach it: the peer's thread answers while the test's
// thread may be destroying the service, so the service shuts the gate before its members go
// (an answer under way finishes first; a later one is not given).
struct BVSlotAnswerGate {
    std::mutex mutex;
    bool open = true;
    void close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
    }
};

// Set up once the service knows its table: the answers read it.
inline std::shared_ptr<BVSlotAnswerGate> respondSlotTurns(BVPackPeer& service, const std::string& base, std::mutex& mutex,
                                                          std::function<std::string()> offer,
                                                          std::function<std::optional<std::string>(const BVPackPeer::Command&)> turn)
{
    auto gate = std::make_shared<BVSlotAnswerGate>();
    service.respond(base + "/game_ready",
                    [gate, &mutex, offer](const BVPackPeer::Command& c) -> std::optional<std::string> {
                        std::lock_guard<std::mutex> passing(gate->mutex);
                        if (!gate->open)
                            return std::nullopt;
                        std::lock_guard<std::mutex> lock(mutex);
                        return BVPackPeer::ok(c) + offer();
                    });
    service.respond(base + "/turn_make",
                    [gate, &mutex, turn](const BVPackPeer::Command& c) -> std::optional<std::string> {
                        std::lock_guard<std::mutex> passing(gate->mutex);
                        if (!gate->open)
                            return std::nullopt;
                        std::lock_guard<std::mutex> lock(mutex);
                        return turn(c);
                    });
    return gate;
}

} // namespace BV::Test
