#pragma once
// BVExternalPack: one frame of the game node's channel, a "pack" element carrying request
// elements in both directions; written from the waiting requests or read from a received
// element. Its object id is the pack's sequence number. Main thread only.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "game/adapters/node/BVExternalRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game {

class BVExternalConnection;
class BVExternalPack;
using BVExternalPackPtr = std::shared_ptr<BVExternalPack>;

class BVExternalPack : public Common::BVMObject {
public:
    // Digits of the "len" and "seq" stamps.
    static constexpr size_t kStampDigits = 8;
    // A frame's "len" stamp begins at this byte.
    static constexpr size_t kLenAt = 11;
    // The largest frame either side sends or takes (the stamp's eight digits hold more).
    static constexpr size_t kMaxFrame = 4 * 1024 * 1024;

    explicit BVExternalPack(const std::shared_ptr<BVExternalConnection>& connection);

    // An empty pack with sequence number `seq`; none without a connection.
    static BVExternalPackPtr bvPack(const std::shared_ptr<BVExternalConnection>& connection, int32_t seq);
    // A pack read from a received "pack" element; none without a connection or element.
    static BVExternalPackPtr bvPack(const std::shared_ptr<BVExternalConnection>& connection,
                                    const Common::BVDataPtr& data);

    BVExternalRequestPtr request(int32_t i) const;
    BVExternalRequestPtr request() const { return request(0); }
    int32_t requestCount() const { return static_cast<int32_t>(m_request.size()); }
    // Appends; a command without an id gets the connection's next request id.
    void requestAdd(const BVExternalRequestPtr& request);

    // The frame text (UTF-8; "len" counts its bytes); false and none for an empty pack.
    bool toSocket(std::string& out, const std::optional<std::string>& key) const;

private:
    std::weak_ptr<BVExternalConnection> m_connection;
    std::vector<BVExternalRequestPtr> m_request;
};

} // namespace BV::Game
