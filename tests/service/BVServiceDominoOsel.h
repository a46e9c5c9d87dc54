#pragma once
// BVServiceDominoOsel: the local game service's "domino_osel" table: kozel's game with the
// cross of four ends and the locks of its doubles.

#include "tests/service/BVServiceDominoClassical.h"

namespace BV::Test {

class BVServiceDominoOsel : public BVServiceDominoClassical {
public:
    BVServiceDominoOsel(BVPackPeer& service, BVPackPeerTableJoin& joins)
        : BVServiceDominoClassical(service, joins, oselRules())
    {
    }
};

} // namespace BV::Test
