#pragma once
// The scripted service's awards, received gifts, present catalogue and photo album: what the
// request cache's award, gift and photo paths answer, "/gift/list", "/gift/info" and
// "/user/gift/buy", and the image host's photo upload (a multipart POST) and deletion, both of
// which must carry the session key. The records come from a few senders; the test or the run
// decides which of them its client ignores. State is shared between the io threads and the
// test behind one lock.

#include "tests/peer/BVPeer.h"
#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

struct BVPresentsScript {
    struct Record {
        int32_t id = 0, to = 0, from = 0, item = 0;
        std::string till = "2027-01-31", info;
    };
    struct Photo {
        int32_t id = 0, user = 0;
        std::string file, title;
    };
    struct Sale {
        int32_t id = 0, unit = 86400, unitDef = 7, unitPrice = 1000;
    };

    std::mutex mutex;
    std::vector<Record> awards, gifts; // newest first
    std::vector<Photo> photos;
    std::vector<Sale> catalogue;
    std::vector<std::string> buys;      // the "/user/gift/buy" commands as sent
    std::vector<std::string> uploads;   // targets of the uploads that came
    std::vector<std::string> deletions; // targets of the deletions that came
    int32_t nextId = 900;
    int32_t refuseBuys = 0;    // the next buys refused with 1001
    bool failUploads = false;  // answer uploads with an error element
    bool buyWithoutGift = false;  // accept buys with an answer that names no gift
    std::string uploadFile;       // the stored file name an upload answers (default: a sound one)
    std::string key;           // the session key the image host insists on

    // A few records for `owner` from three senders (the second's without a text, the third's
    // for a client that ignores it), photos, and a small catalogue.
    static std::shared_ptr<BVPresentsScript> sample(int32_t owner, std::vector<int32_t> senders = {501, 502, 503});
};

// Answers the paths on the service (after serveUsers, whose empty answers these replace).
void servePresents(BVPackPeer& peer, const std::shared_ptr<BVPresentsScript>& script);
// The upload and deletion on the image host, a TLS peer.
void servePresentImages(BVPeer& imageHost, const std::shared_ptr<BVPresentsScript>& script);
// The local service's share: the sample for its user from `senders`, the paths, and the
// image host's paths on its TLS authentication host.
std::shared_ptr<BVPresentsScript> servePresentsOn(BVPackPeer& service, std::vector<int32_t> senders);

} // namespace BV::Test
