#pragma once
// The content server of the scripted service: the bundle list at "/bundles.xml" and the bundle
// files below "/content/android/", with the lobby's and the cards' bundles and one game's
// bundle, "nardid" (a game some edition plays that the card editions do not carry), so that a
// category screen's download of a game that is not in the build runs against it. assetList()
// is the asset list a client ships naming these addresses and that game.

#include "tests/peer/BVPeer.h"

#include <cstddef>
#include <string>

namespace BV::Test {

class BVPackPeerAssets {
public:
    static constexpr const char* kGame = "nardid";
    static constexpr const char* kListPath = "/bundles.xml";
    static constexpr const char* kBase = "/content";
    // The game bundle's file: some 1.2 MB, so the size question reads "1,20 MB?".
    static constexpr size_t kGameFiller = 1200 * 1000;

    static void serve(BVPeer& peer);
    // The game bundle's size as the list gives it.
    static size_t gameSize();
    // The client's asset list resource (xml/assets) for the bundles `peer` serves.
    static std::string assetList(const BVPeer& peer);
};

} // namespace BV::Test
