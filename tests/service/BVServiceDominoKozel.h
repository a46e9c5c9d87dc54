#pragma once
// BVServiceDominoKozel: the local game service's "domino_kozel" table: the drawing table's game
// at four seats by default, always to 100 points with drawing on.

#include "tests/service/BVServiceDominoClassical.h"

namespace BV::Test {

class BVServiceDominoKozel : public BVServiceDominoClassical {
public:
    BVServiceDominoKozel(BVPackPeer& service, BVPackPeerTableJoin& joins)
        : BVServiceDominoClassical(service, joins, kozelRules())
    {
    }
};

} // namespace BV::Test
