/*
 * Registers a fixed set of bundles on a peer and builds the client's asset list from the same two
 * paths.
 */
#include "tests/support/BVPackPeerAssets.h"

#include "tests/peer/BVPeerBundles.h"

namespace BV::Test {

namespace {
// Shared by serve() and gameSize(), so the size a test expects and the bundle served come from one
// description.
BVPeerBundles::Bundle gameBundle()
{
    return {BVPackPeerAssets::kGame, 1, BVPackPeerAssets::kGameFiller};
}
} // namespace

void BVPackPeerAssets::serve(BVPeer& peer)
{
    BVPeerBundles::serve(peer, kListPath, kBase, {R"(v="1.0.0" lobby="1" cards="1" nardid="1")"},
                         {{"lobby", 1, 48 * 1024}, {"cards", 1, 4 * 1024}, gameBundle()});
}

size_t BVPackPeerAssets::gameSize() { return BVPeerBundles::document(gameBundle()).size(); }

std::string BVPackPeerAssets::assetList(const BVPeer& peer)
{
    return "<assets bundles_url=\"" + peer.httpUrl(kBase) + "\" bundles_xml_url=\"" + peer.httpUrl(kListPath) +
           "\"><" + kGame + " " + kGame + "=\"Game\"/></assets>";
}

} // namespace BV::Test
