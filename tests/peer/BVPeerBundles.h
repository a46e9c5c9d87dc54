#pragma once
// Asset bundles on a BVPeer, as the content server holds them: the bundle list document at
// one path and the bundle files below "<base>/android/NAME_VERSION". Bundle files answer
// byte ranges ("Range: bytes=A-B", 206 with that slice), so a client can report real
// progress. A bundle file is a small XML document naming the bundle, its version and the
// module template it unlocks; the generated ones carry filler so that they span ranges.

#include "tests/peer/BVPeer.h"

#include <algorithm>
#include <cstdint>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

class BVPeerBundles {
public:
    struct Bundle {
        std::string name;
        int32_t version = 1;
        size_t filler = 0;        // bytes of padding text inside the document
        std::string extra = {};   // further child elements (single assets)
        bool listSize = true;     // the list gives the file's size
    };

    static std::string document(const Bundle& b)
    {
        return "<bundle name=\"" + b.name + "\" version=\"" + std::to_string(b.version) + "\" module=\"" + b.name +
               "Module\">" + b.extra + "<filler>" + std::string(b.filler, 'x') + "</filler></bundle>";
    }

    // Serves the list at listPath (entries: application version and bundle versions) and
    // every bundle below base. `entries` are raw attribute texts, e.g. v="2.5" lobby="7".
    static void serve(BVPeer& peer, const std::string& listPath, const std::string& base,
                      const std::vector<std::string>& entries, const std::vector<Bundle>& bundles)
    {
        std::string list = "<bundles><android>";
        for (auto& e : entries)
            list += "<e " + e + "/>";
        list += "</android><sizes";
        for (auto& b : bundles)
            if (b.listSize)
                list += " " + b.name + "_" + std::to_string(b.version) + "=\"" + std::to_string(document(b).size()) +
                        "\"";
        list += "/></bundles>";
        peer.answer(listPath, BVPeer::Answer::of(200, list));
        for (auto& b : bundles)
            serveFile(peer, base + "/android/" + b.name + "_" + std::to_string(b.version), document(b));
    }

    // A file that answers byte ranges; ranges from `holdFrom` on are held until released.
    static void serveFile(BVPeer& peer, const std::string& path, std::string body, size_t holdFrom = SIZE_MAX)
    {
        peer.handle(path, [body = std::move(body), holdFrom](const BVPeer::Request& r) {
            auto range = r.header("Range");
            size_t from = 0, to = 0;
            if (!range || std::sscanf(range->c_str(), "bytes=%zu-%zu", &from, &to) != 2 || from > to ||
                from >= body.size()) {
                BVPeer::Answer a = BVPeer::Answer::of(200, body);
                a.headers.emplace_back("Content-Type", "application/octet-stream");
                return a;
            }
            to = std::min(to, body.size() - 1);
            BVPeer::Answer a = BVPeer::Answer::of(206, body.substr(from, to - from + 1));
            a.hold = from >= holdFrom;
            a.headers.emplace_back("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
                                                        std::to_string(body.size()));
            return a;
        });
    }
};

} // namespace BV::Test
