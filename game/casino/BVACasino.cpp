/*
 * Carries the views' turns over the bus to the game adapter: the event named at construction is
 * signed on create and unsigned on destroy, and its record goes to gameTurnMake. An event without
 * a record is only logged.
 */
#include "game/casino/BVACasino.h"

#include "core/BVData.h"

namespace BV::Game::Casino {

bool BVACasinoTable::onCreate()
{
    eventSign(m_turnSend, &BVACasinoTable::onTurnSend);
    return BVGameCentralizedCasino::onCreate();
}

void BVACasinoTable::onDestroy()
{
    eventUnsign(m_turnSend, &BVACasinoTable::onTurnSend);
    BVGameCentralizedCasino::onDestroy();
}

BVDataPtr BVACasinoTable::recordOf(const Common::BVEventPtr& event)
{
    return event ? event->dataAs<Common::BVData>() : nullptr;
}

void BVACasinoTable::logFor(const std::string& what) const
{
    logErr(std::string(m_word) + " " + what);
}

void BVACasinoTable::onTurnSend(const Common::BVEventPtr& event)
{
    if (auto d = recordOf(event))
        gameTurnMake(d);
    else
        logFor("turn/send without a turn record");
}

} // namespace BV::Game::Casino
