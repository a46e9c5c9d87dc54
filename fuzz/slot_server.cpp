// The server-family machine's configuration reader and its reading of the game server's turns:
// a document is read as a configuration; a "place" child of it (or, when the document is no
// configuration, the document itself on a fixed five-reel machine) is offered as a turn offer,
// a turn result and a table context. Nothing may crash, and every result stays inside its reels.
#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace BV;

namespace {

const char* kMachine =
    "<model><positions><p id=\"1\" coords=\"6,7,8,9,10\"/><p id=\"2\" coords=\"11,6,1\"/>"
    "<p id=\"3\" coords=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\"/></positions>"
    "<groups><g id=\"1\" positions=\"1,2\"/></groups><drums>"
    "<d id=\"1\" window=\"3\" symbols=\"1,2,3\"/><d id=\"2\" window=\"3\" symbols=\"1,2,3\"/>"
    "<d id=\"3\" window=\"3\" symbols=\"1,2,3\"/><d id=\"4\" window=\"3\" symbols=\"1,2,3\"/>"
    "<d id=\"5\" window=\"3\" symbols=\"1,2,3\"/></drums>"
    "<symbols><s id=\"1\"/><s id=\"2\"/><s id=\"3\"/></symbols><coins><c id=\"1\" price=\"1\"/></coins>"
    "<combinations><k id=\"1\" pay=\"5:0\" symbols=\"1:3\" positions=\"1\" booster=\"1\"/>"
    "<k id=\"2\" pay=\"2:0\" symbols=\"2:3\" positions=\"3\"/><k id=\"3\" pay=\"0:0\" symbols=\"3:3\" positions=\"1\"/>"
    "</combinations><games><g id=\"19\" info=\"7,7,4,10\" combinations=\"3\"/></games></model>";

void check(const Slot::Slots::BVMSlotModel& m)
{
    auto r = m.result();
    if (!r)
        return;
    for (int32_t k = 1; k <= r->reelCount(); ++k) {
        auto rec = m.reel(k);
        if (!rec || static_cast<int32_t>(r->reel(k).size()) != rec->window)
            std::abort();
        r->stopSoundBonus(k, 0);
        r->stopSoundScatter(k);
    }
    for (int32_t cell = 0; cell <= m.windowCount() + 1; ++cell)
        r->symbol(cell);
    m.isBigwin();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    static auto bus = [] {
        auto b = std::make_shared<Common::BVEventManager>();
        b->create();
        b->start(1);
        return b;
    }();

    auto doc = Common::BVData::bvDataFromString(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!doc)
        return 0;
    auto m = std::make_shared<Slot::Slots::BVMSlotModel>("slots_fuzz");
    m->m_balance = [] { return int64_t(100000); };
    m->create();
    Common::BVDataPtr place;
    if (m->init(doc) && m->windowCount() <= 400)
        place = doc->node("place");
    else if (m->init(Common::BVData::bvDataFromString(kMachine)))
        place = doc;
    if (place) {
        m->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer, place);
        m->eventSend(Game::BVGameCentralizedSlot::eventTurnRecv, place);
        check(*m);
        auto table = Common::BVData::bvData("table");
        table->nodeAdd(place->clone("slot"), "data.game");
        m->eventSend(Game::BVGameCentralizedSlot::eventContext, table);
        check(*m);
        m->actionsSet(place->attrStr("turn.actions").value_or(""));
        m->isActionGamble(0);
        m->getFirstBonusInActions();
    }
    m->clear();
    return 0;
}
