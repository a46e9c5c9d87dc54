/*
 * Hides the modal by its node's name, through its own manager or else the client's current one.
 */
#include "game/window/BVVGameChat.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Game {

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
