/*
 * Fills a table snapshot from the received data: it finds the users and game nodes under "data",
 * maps seat numbers to nodes and then hands over to doLoad. The base maps a user's whole node by
 * its "places" attribute, while the casino variant maps the "place" children by their id. Loading
 * again replaces the earlier snapshot, and absent data leaves an empty map and no game node.
 */
#include "game/framework/BVMGameContext.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game {

BVMGameContext::BVMGameContext(const char* className) : BVMGameObject(className) {}

BVMGameContext::BVMGameContext(const BVMTablePtr& table, const BVDataPtr& data, const char* className)
    : BVMGameObject(className)
{
    // Virtual calls from a constructor reach this class's own load, as intended for the base.
    BVMGameContext::load(table, data);
}

void BVMGameContext::addUser(int32_t seat, const BVDataPtr& node)
{
    if (!m_dataUsers.emplace(seat, node).second)
        logErr("context: seat " + std::to_string(seat) + " is listed twice; the first node is kept");
}

void BVMGameContext::load(const BVMTablePtr& table, const BVDataPtr& data)
{
    m_data = data;
    m_table = table;
    // addUser does not overwrite, so without this clear a second load would keep the old nodes.
    m_dataUsers.clear();
    m_dataGame = nullptr;
    auto d = data ? data->node("data") : nullptr;
    if (auto u = d ? d->node("users") : nullptr)
        for (int32_t i = 0; i < u->nodeCount(); ++i) {
            auto user = u->node(i);
            addUser(Common::BVCommon::stringToInt(user->attrStr("places")), user);
        }
    if (d)
        m_dataGame = d->node("game");
    // Runs last so that an override finds the fields filled; it also runs when data is null.
    doLoad(table, data);
}

BVMCasinoGameContext::BVMCasinoGameContext() : BVMGameContext("BVMCasinoGameContext") {}

BVMCasinoGameContext::BVMCasinoGameContext(const BVMTablePtr& table, const BVDataPtr& data)
    : BVMGameContext("BVMCasinoGameContext")
{
    // The doLoad reached from here is this class's empty one, since a derived override is not
    // active during construction.
    BVMCasinoGameContext::load(table, data);
}

void BVMCasinoGameContext::load(const BVMTablePtr& table, const BVDataPtr& data)
{
    m_data = data;
    m_table = table;
    m_dataUsers.clear();
    m_dataGame = nullptr;
    auto d = data ? data->node("data") : nullptr;
    if (auto u = d ? d->node("users") : nullptr)
        for (int32_t i = 0; i < u->nodeCount(); ++i) {
            auto user = u->node(i);
            // A user holding seats 2 and 5 gives two entries, each with its own place node, not
            // the user's.
            for (int32_t j = 0; j < user->nodeCount(); ++j) {
                auto place = user->node(j);
                if (!place->isName("place"))
                    continue;
                logWrn("m_dataUsers add " + place->attrStr("id").value_or(""));
                addUser(place->attrInt("id"), place);
            }
        }
    if (d)
        m_dataGame = d->node("game");
    doLoad(table, data);
}

} // namespace BV::Game
