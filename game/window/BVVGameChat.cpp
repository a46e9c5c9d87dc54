#include "game/window/BVVGameChat.h"

#include "core/BVRuntime.h"
#include "ui/modals/BVVModalManager.h"

#include <map>

namespace BV::Game {

namespace {
struct ConnectorSlot {
    BVVGameChat::Connector connector;
    std::map<std::string, BVVGameChat::Connector> areas;
};
std::shared_ptr<ConnectorSlot> connectorSlot()
{
    return Common::BVRuntime::current().slotOr<ConnectorSlot>([] { return std::make_shared<ConnectorSlot>(); });
}
} // namespace

void BVVGameChat::setConnector(Connector connector) { connectorSlot()->connector = std::move(connector); }

void BVVGameChat::setConnector(const std::string& area, Connector connector)
{
    auto slot = connectorSlot();
    if (connector)
        slot->areas[area] = std::move(connector);
    else
        slot->areas.erase(area);
}

void BVVGameChat::onStart()
{
    BVVModal::onStart();
    chatConnect();
}

bool BVVGameChat::chatConnect()
{
    auto slot = connectorSlot();
    auto c = slot->connector;
    auto areas = slot->areas;
    if (!c && areas.empty())
        return false;
    if (!m_connected) {
        m_connected = true;
        if (c)
            c(*this);
        for (auto& [area, connect] : areas)
            connect(*this);
    }
    return true;
}

void BVVGameChat::onCloseTouch()
{
    auto manager = modalManager();
    if (!manager)
        manager = Views::BVVModalManager::manager();
    auto n = node();
    if (manager && n)
        manager->modalHide(n->name());
}

} // namespace BV::Game
