/*
 * Turns a category or room row into the one action a press on its cell performs, by testing its
 * type string against the known types from top to bottom. An outside address becomes an action
 * only after isOpenableAddress accepts it; a refused one becomes the default action, which does
 * nothing. Opening, starting and navigating are left to the caller, which reads the returned kind
 * and strings.
 */
#include "lobby/rooms/BVLobbyCellAction.h"

#include "core/BVCommon.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVTableText.h"
#include "platform/net/BVUrl.h"

namespace BV::Lobby {

using Kind = BVLobbyCellAction::Kind;
using Common::BVCommon;

namespace {

BVLobbyCellAction screen(const char* name, const char* context = "")
{
    return {Kind::screen, name, context};
}

BVLobbyCellAction openUrl(const std::string& url, bool remember)
{
    BVCommon::log("OPEN URL" + Platform::BVUrl::forLog(url));
    if (!BVLobbyCellAction::isOpenableAddress(url)) {
        BVCommon::log("BVSCategory", "refused address " + Platform::BVUrl::forLog(url));
        return {};
    }
    return {Kind::openUrl, url, "", remember};
}

} // namespace

bool BVLobbyCellAction::isOpenableAddress(const std::string& url)
{
    // The prefix is seven characters long, so "market:" alone is refused and "market:x" passes.
    if (url.rfind("market:", 0) == 0)
        return url.size() > 7;
    auto parsed = Platform::BVUrl::parse(url);
    return parsed && parsed->scheme == "https" && !parsed->host.empty();
}

BVLobbyCellAction BVLobbyCellAction::forCategory(const Models::BVMCategory& c)
{
    const std::string& t = c.m_type;
    if (t == "userfind")
        return screen("BVSCommunication", "find");
    if (t == "profile")
        return screen("BVSProfile");
    if (t == "profile2")
        return {Kind::navigation, "profile"};
    if (t == "top")
        return screen("BVSTop");
    if (t == "bugreport")
        return screen("BVSCommunication", "bugreport");
    if (t == "help")
        return screen("BVSHelpTopic");
    if (t == "bank")
        return screen("BVSBank");
    if (t == "bank1")
        return screen("BVSBank", "buy");
    if (t == "bank2")
        return screen("BVSBank", "change");
    // This test reads the name, not the type, and its place matters: a "url" category named
    // "pointsget" gives the modal, while a "bank" one of that name has already returned.
    if (c.m_name == "pointsget")
        return {Kind::pointsModal};
    if (t == "url")
        return openUrl(c.m_name, true);
    if (t == "other")
        return openUrl(c.m_name, false);
    if (t == "script") {
        BVCommon::log("script " + c.m_name);
        return {Kind::webTarget, c.m_name};
    }
    if (t == "script_flash" || t == "script_canvas") {
        BVCommon::log(std::string(t == "script_flash" ? "script flash" : "script canvas") + c.m_name);
        auto parts = Models::TableText::split(c.m_name, ';');
        // "a;b" gives target a with context b. With another number of parts, flash does nothing
        // and canvas takes the whole name as its target.
        if (parts.size() == 2)
            return {Kind::webTarget, parts[0], parts[1]};
        return t == "script_flash" ? BVLobbyCellAction{} : BVLobbyCellAction{Kind::webTarget, c.m_name};
    }
    if (t == "tunnel")
        return {Kind::startGame, c.m_path};
    // Unlike an unknown room type, which does nothing, an unknown category type still gives an
    // action.
    return {Kind::category};
}

BVLobbyCellAction BVLobbyCellAction::forRoom(const Models::BVMRoom& room)
{
    if (room.m_type == "chat")
        return screen("BVSChat");
    if (room.m_type == "contact")
        return {Kind::navigation, "contact"};
    if (room.m_type == "room")
        return {Kind::openRoom, room.m_handle};
    if (room.m_type == "tunnel_room")
        return {Kind::startGame, room.m_handle};
    return {};
}

} // namespace BV::Lobby
