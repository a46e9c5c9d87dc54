#include "game/window/BVVGameChat.h"

#include "core/BVRuntime.h"
#include "ui/modals/BVVModalManager.h"

namespace BV::Game {

namespace {
struct ConnectorSlot {
    BVVGameChat::Connector connector;
};
std::shared_ptr<ConnectorSlot> connectorSlot()
{
    return Common::BVRuntime::current().slotOr<ConnectorSlot>([] { return std::make_shared<ConnectorSlot>(); });
}
} // namespace

void BVVGameChat::setConnector(Connector connector) { connectorSlot()->connector = std::move(connector); }

void BVVGameChat::onStart()
{
    BVVModal::onStart();
    chatConnect();
}

bool BVVGameChat::chatConnect()
{
    auto c = connectorSlot()->connector;
    if (!c)
        return false;
    if (!m_connected) {
        m_connected = true;
        c(*this);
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
