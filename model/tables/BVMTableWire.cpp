// The full table node, the user and place updates, and the nodes the table assembles back.
#include "core/BVCommon.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

#include <set>

namespace BV::Models {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

// Loads a table from its node, applies later user and place updates to it, and builds nodes for
// users and places again. The full update replaces terms, players, seats, watchers and the game
// node. The smaller updates set clocks and ratings and keep the received node on the seat, in
// m_userData or m_placeData. The toXml and toPlaces methods assemble their answer from those kept
// nodes and m_gameNode, so they return what the last updates left there and not a fresh
// description of the seats.
std::string joinIds(const std::vector<BVMPlacePtr>& places)
{
    std::string out;
    for (const auto& place : places) {
        if (!out.empty())
            out += ",";
        out += std::to_string(place->id());
    }
    return out;
}

} // namespace

// Both expanded forms follow the text each time; keepList decides only whether m_customs2 is
// replaced by its comma-separated pieces or stays as it was.
void BVMTable::customsFrom(const std::string& custom, bool keepList)
{
    m_expandCustom = m_convention->expandCustomFieldTableList(custom);
    m_expandCustoms2 = m_convention->expandCustomFieldBigTable(custom);
    if (!keepList)
        m_customs2 = TableText::list(custom, ',');
}

void BVMTable::setTimesFrom(const BVMPlacePtr& place, const BVDataPtr& timer)
{
    place->setUpCurrentTurnTimerAndGameTimer(timer->attrInt("turntime"), timer->attrInt("roundtime"));
}

// A null node is logged and changes nothing. Otherwise the terms are overwritten without a check
// for presence, while the settings texts, the convention's info and the exiters change only when
// the node carries them.
void BVMTable::updateTableModelByXmlData(const BVDataPtr& info)
{
    if (!info) {
        logErr("table node missing");
        return;
    }
    // Existing places are kept whatever the node says. For a table without places, a count of 0
    // becomes 1 and a negative one creates none.
    if (m_places.empty()) {
        int32_t n = info->attrInt("places");
        if (n == 0)
            n = 1;
        if (n >= 1)
            createPlaces(n);
    }
    const int32_t players = info->attrInt("players");
    m_bet = info->attrInt("bet");
    m_chipPrice = info->attrInt("chpr");
    m_chipCount = info->attrInt("chcn");
    m_fee = info->attrInt("fee");
    m_private = info->attrBool("private");
    m_observe = info->attrBool("observe");
    m_turnTime = info->attrInt("ttm");
    m_gameTime = info->attrInt("rtm");

    // "custom2" wins when both attributes are there, and only it replaces m_customs2.
    if (auto custom2 = info->attrStr("custom2"))
        customsFrom(*custom2, false);
    else if (auto custom = info->attrStr("custom"))
        customsFrom(*custom, true);
    else
        logErr("table node without custom settings: the settings texts kept");

    if (auto text = info->attrStr("info"))
        m_convention->fromString(text);

    auto users = info->node("users");
    // Players and seats are cleared even when the node has no "users", so such a node leaves
    // nobody seated; seatFromWire then fills them again.
    m_players.clear();
    for (const auto& place : m_places)
        place->m_user = nullptr;
    if (users) {
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto child = users->node(i);
            const int32_t uid = child->attrInt("id");
            std::vector<int32_t> seats;
            // Users come in two shapes. One with place children and no timer of its own is seated
            // by the ids of its children; any other is seated by its "places" text, so "2,5" gives
            // places 2 and 5. Without that text the user is logged and gets no seat.
            if (!child->isNode("place") || child->isNode("timer")) {
                auto text = child->attrStr("places");
                if (!text)
                    logErr("table node: user " + std::to_string(uid) + " without places");
                for (const auto& pid : TableText::list(text.value_or(""), ','))
                    seats.push_back(BVCommon::stringToInt(pid));
            } else {
                for (int32_t j = 0; j < child->nodeCount(); ++j)
                    seats.push_back(child->node(j)->attrInt("id"));
            }
            for (int32_t pid : seats)
                seatFromWire(uid, pid, "table node");
        }
    }
    // The kept user nodes belong to the earlier state; dropping them makes toXml() return no users
    // until the next user updates arrive.
    for (const auto& place : m_places)
        place->m_userData = nullptr;

    m_watchers.clear();
    if (auto watchers = info->node("watchers"))
        for (int32_t i = 0; i < watchers->nodeCount(); ++i)
            watcherAdd(watchers->node(i)->attrInt("id"));

    m_gameNode = info->node("game");
    // Without a game node m_gameNode becomes null but the exiters stay; with one, the list is
    // rebuilt and ends up empty if there is no "exit".
    if (m_gameNode) {
        m_exiters.clear();
        if (auto exits = m_gameNode->node("exit"))
            for (int32_t i = 0; i < exits->nodeCount(); ++i)
                m_exiters.push_back(BVMUser::bvUser(exits->node(i)->attrInt("id")));
    }
    placeFreeFromPlayers(players);
    m_data = info->node("data");
}

// Ratings and the kept node are updated whatever time says; the flag governs only the clocks. The
// passed node itself may be changed and is then shared by every seat of the user.
void BVMTable::updateUserDataByXmlDataWithTimeUpdate(const BVDataPtr& user, bool time)
{
    if (!user)
        return;
    const int32_t uid = user->attrInt("id");
    // Turn offers and game ends name their users without ratings: only a node that carries one
    // sets it (an absent one read as 0 took the own level to 0 after every table).
    if (auto player = playerById(uid)) {
        if (user->isAttr("rating_total"))
            player->setRating(user->attrInt("rating_total"));
        if (user->isAttr("rating_game"))
            if (auto stat = player->stat(gameId()))
                stat->m_rate = user->attrDouble("rating_game");
    }
    auto seats = placesForPlayerWithId(uid);
    auto timer = user->node("timer");
    if (!user->isNode("place") || timer) {
        if (time && !seats.empty()) {
            if (timer) {
                // One timer serves all seats of the user: with seats 2 and 5, both get the same
                // turn and round times.
                for (const auto& seat : seats)
                    setTimesFrom(seat, timer);
            } else {
                logErr("user update " + std::to_string(uid) + " without timer: the clocks kept");
            }
        }
        // The text is replaced by the seats held here, for example "2,5", so the node later
        // returned by toXml() agrees with this table.
        if (user->isAttr("places"))
            user->attrSet("places", joinIds(seats));
    } else if (time) {
        for (int32_t i = 0; i < user->nodeCount(); ++i) {
            auto child = user->node(i);
            if (!child->isName("place"))
                continue;
            // Each place child has its own clock and is looked up among all places of the table,
            // not only the user's seats. A child that can't be applied is logged and skipped, and
            // the rest still count.
            auto seat = placeById(child->attrInt("id"));
            auto childTimer = child->node("timer");
            if (!seat || !childTimer) {
                logErr("user update " + std::to_string(uid) + ": place " + std::to_string(child->attrInt("id")) +
                       (seat ? " without timer" : " not at this table"));
                continue;
            }
            setTimesFrom(seat, childTimer);
        }
    }
    for (const auto& seat : seats)
        seat->m_userData = user;
}

void BVMTable::updateUsersDataByXmlDataWithTimeUpdate(const BVDataPtr& users, bool time)
{
    if (!users)
        return;
    for (int32_t i = 0; i < users->nodeCount(); ++i)
        updateUserDataByXmlDataWithTimeUpdate(users->node(i), time);
}

// The flag is not read: a timer in the node sets the clocks either way. The node is kept for
// toPlacesXML() even without a timer, but an unknown place keeps nothing.
void BVMTable::updatePlaceDataByXmlDataWithTimeUpdate(const BVDataPtr& place, bool)
{
    if (!place)
        return;
    auto seat = placeById(place->attrInt("id"));
    if (!seat) {
        logErr("place update: place " + std::to_string(place->attrInt("id")) + " not at this table");
        return;
    }
    if (auto timer = place->node("timer"))
        setTimesFrom(seat, timer);
    else
        logErr("place update " + std::to_string(seat->id()) + " without timer: the clocks kept");
    seat->m_placeData = place;
}

void BVMTable::updatePlacesDataByXmlDataWithTimeUpdate(const BVDataPtr& places, bool time)
{
    if (!places)
        return;
    for (int32_t i = 0; i < places->nodeCount(); ++i)
        updatePlaceDataByXmlDataWithTimeUpdate(places->node(i), time);
}

// A user on several seats has the same node on each, so the set of ids lets it in once: 77 on
// places 2 and 5 gives one entry. Nodes without an id all count as the empty id, and the first of
// them stands for the rest.
BVDataPtr BVMTable::toXml() const
{
    auto users = BVData::bvData("users");
    std::set<std::string> seen;
    for (const auto& seat : m_places)
        if (seat->m_userData && seen.insert(seat->m_userData->attrStr("id").value_or("")).second)
            users->nodeAdd(seat->m_userData);
    return users;
}

// The game node follows the users and is left out when the table has none.
BVDataPtr BVMTable::toXmlFull() const
{
    auto data = BVData::bvData("data");
    data->nodeAdd(toXml());
    if (m_gameNode)
        data->nodeAdd(m_gameNode);
    return data;
}

BVDataPtr BVMTable::toPlacesXML() const
{
    auto places = BVData::bvData("places");
    for (const auto& seat : m_places)
        if (seat->m_placeData)
            places->nodeAdd(seat->m_placeData);
    return places;
}

BVDataPtr BVMTable::toPlacesXmlFull() const
{
    auto data = BVData::bvData("data");
    data->nodeAdd(toPlacesXML());
    if (m_gameNode)
        data->nodeAdd(m_gameNode);
    return data;
}

} // namespace BV::Models
