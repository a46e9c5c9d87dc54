#pragma once
// BVLobbyCellAction: what a press on a lobby cell does, decided from the cell's category or
// room alone: a screen with its context, the points modal, an outside address (checked: only
// https:// for the browser, market: for the store), a web target, a game start, the contacts
// navigation, or nothing. The category screen carries it out. Pure logic.

#include "model/tables/BVTableTypes.h"

#include <string>
#include <utility>

namespace BV::Lobby {

struct BVLobbyCellAction {
    enum class Kind { nothing, screen, category, pointsModal, openUrl, webTarget, startGame, openRoom, navigation };
    BVLobbyCellAction() = default;
    BVLobbyCellAction(Kind k, std::string n = {}, std::string c = {}, bool r = false)
        : kind(k), name(std::move(n)), context(std::move(c)), remember(r)
    {
    }
    Kind kind = Kind::nothing;
    std::string name;    // screen name, URL, web target or game handle
    std::string context; // screen context text, web target context, navigation data
    // The "url" kind remembers its address for the external modal.
    bool remember = false;

    static BVLobbyCellAction forCategory(const Models::BVMCategory& category);
    static BVLobbyCellAction forRoom(const Models::BVMRoom& room);
    // An address that may be opened outside the client.
    static bool isOpenableAddress(const std::string& url);
};

} // namespace BV::Lobby
