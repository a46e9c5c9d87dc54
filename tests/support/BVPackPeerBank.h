#pragma once
// BVPackPeerBank: the payment script "/v3_payment.php" of the cgi host, as the service runs
// it, on a scripted peer (the TLS peer of the tests, or the local service's own port). It
// answers `cm` "list" with the scripted offer list and `cm` "create" with the scripted order
// answer, and refuses what the service would refuse: a method other than POST, a body that is
// no `data` element with a `user` child, another session key, an unknown `cm`, and an order
// for a product the list does not name. Every request is recorded with its `user` attributes
// in their order. Safe from any thread; the handler runs on the peer's io thread.

#include "tests/peer/BVPeer.h"

#include <filesystem>
#include <functional>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPackPeer;

class BVPackPeerBank {
public:
    using Attrs = std::vector<std::pair<std::string, std::string>>;

    // Serves the script on `peer` for a client that holds `key`.
    BVPackPeerBank(BVPeer& peer, std::string key);
    ~BVPackPeerBank();
    BVPackPeerBank(const BVPackPeerBank&) = delete;
    BVPackPeerBank& operator=(const BVPackPeerBank&) = delete;

    // The list answer (default: everyList()).
    void list(std::string body);
    // The answer to the next orders (default "<ok/>"); `hold` keeps them until release().
    void order(std::string body);
    void holdOrders(bool hold);
    void releaseOrders();
    // Called on the peer's thread with the product of each order and the list the next list
    // queries answer, before the order is answered: the service credits the order there and
    // marks it taken in the list; false refuses the order (an offer taken already).
    void onOrder(std::function<bool(const std::string& product, std::string& list)> ordered);

    std::vector<Attrs> requests() const;
    std::vector<Attrs> requests(const std::string& cm) const;
    bool waitRequests(const std::string& cm, size_t count, int64_t timeoutMs) const;
    size_t refused() const;

    // The local service's payment script: on the service's TLS cgi host (made here, so make it
    // before the locator's answer is built), whose test CA is written to `caFile` (none: not
    // written) for the client to trust.
    static std::unique_ptr<BVPackPeerBank> serveOn(BVPackPeer& service, const std::filesystem::path& caFile);

    // A list with an offer of every group, a progress and an activity.
    static std::string everyList();
    static std::string value(const Attrs& attrs, const std::string& name);
    // Takes `product` as the server does on its order: a one-time offer (registration,
    // personal, rating, wall) leaves `list`, a timed one (free timer, daily) waits a day; the
    // amount it credits, in hundredths (0 for a status or an exchange), or none when the list
    // offers no such product now.
    static std::optional<int64_t> take(std::string& list, const std::string& product);

    struct Impl;

private:
    BVPeer& m_peer;
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Test
