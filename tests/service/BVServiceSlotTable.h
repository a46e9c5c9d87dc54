#pragma once
// The one-seat table a slot service stands on: room 1, no clocks, one coin of 100, admitted
// through the table joins; and its answers: "/game_ready" ok with the offer, "/turn_make" the
// turn, each under the service's lock. A client that dropped without leaving (killed mid-spin)
// and comes back finds its seat kept: the context says "replace" with "round_run" (a slot table
// runs while its player sits), and the offer the table made last, which the client may not
// have seen, is made again after the answer; the client sends no "/game_ready" then.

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

// The offer a returning client is made again: the last "/turn_offer" the table sent, or before
// any, the table's first; or what the service's own `back` makes of the return (a dealt spin
// settled). Set by respondSlotTurns, read on the peer's io thread.
struct BVSlotOpenOffer {
    std::mutex mutex;
    std::string last;
    std::function<std::string()> first, back;
};

struct BVServiceSlotTable {
    std::unique_ptr<BVPackPeerTable> table;
    std::string base;
    int32_t self = 0;
    std::shared_ptr<BVSlotOpenOffer> open;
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
    t.open = std::make_shared<BVSlotOpenOffer>();
    k.rejoin = [open = t.open] {
        BVPackPeerTable::Config::Rejoin r;
        r.state = "round_run";
        std::function<std::string()> first, back;
        {
            std::lock_guard<std::mutex> lock(open->mutex);
            r.after = open->last;
            first = open->first;
            back = open->back;
        }
        if (std::string made = back ? back() : std::string(); !made.empty()) {
            std::lock_guard<std::mutex> lock(open->mutex);
            r.after = open->last = made;
        }
        if (r.after.empty() && first)
            r.after = first();
        return r;
    };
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

// The last "/turn_offer" command of the table in an answer's text, empty without one.
inline std::string lastSlotOffer(const std::string& text, const std::string& base)
{
    const std::string open = "<cmd_stc path=\"" + base + "/turn_offer\">";
    const size_t at = text.rfind(open);
    const size_t end = at == std::string::npos ? std::string::npos : text.find("</cmd_stc>", at);
    return end == std::string::npos ? std::string() : text.substr(at, end + 10 - at);
}

// Set up once the service knows its table: the answers read it. Each offer they make is kept
// in `open` for a client that comes back.
inline std::shared_ptr<BVSlotAnswerGate> respondSlotTurns(BVPackPeer& service, const std::string& base, std::mutex& mutex,
                                                          std::function<std::string()> offer,
                                                          std::function<std::optional<std::string>(const BVPackPeer::Command&)> turn,
                                                          const std::shared_ptr<BVSlotOpenOffer>& open,
                                                          std::function<std::string()> back = {})
{
    auto gate = std::make_shared<BVSlotAnswerGate>();
    auto keep = [open, base](const std::optional<std::string>& answer) {
        const std::string made = answer ? lastSlotOffer(*answer, base) : std::string();
        if (made.empty())
            return;
        std::lock_guard<std::mutex> lock(open->mutex);
        open->last = made;
    };
    {
        std::lock_guard<std::mutex> lock(open->mutex);
        auto guarded = [gate, &mutex](std::function<std::string()> f) -> std::function<std::string()> {
            if (!f)
                return nullptr;
            return [gate, &mutex, f]() -> std::string {
                std::lock_guard<std::mutex> passing(gate->mutex);
                if (!gate->open)
                    return {};
                std::lock_guard<std::mutex> lock(mutex);
                return f();
            };
        };
        open->first = guarded(offer);
        open->back = guarded(back);
    }
    service.respond(base + "/game_ready",
                    [gate, &mutex, offer, keep](const BVPackPeer::Command& c) -> std::optional<std::string> {
                        std::lock_guard<std::mutex> passing(gate->mutex);
                        if (!gate->open)
                            return std::nullopt;
                        std::lock_guard<std::mutex> lock(mutex);
                        std::optional<std::string> answer = BVPackPeer::ok(c) + offer();
                        keep(answer);
                        return answer;
                    });
    service.respond(base + "/turn_make",
                    [gate, &mutex, turn, keep](const BVPackPeer::Command& c) -> std::optional<std::string> {
                        std::lock_guard<std::mutex> passing(gate->mutex);
                        if (!gate->open)
                            return std::nullopt;
                        std::lock_guard<std::mutex> lock(mutex);
                        auto answer = turn(c);
                        keep(answer);
                        return answer;
                    });
    return gate;
}

} // namespace BV::Test
