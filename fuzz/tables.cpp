// The table readers over arbitrary server text: the full table node, user and place updates,
// the compact "desc" and "desc2" descriptions, the room list, competition elements and the
// "a=b:c=d" settings text must fill the models or be refused without crashing; the seat counts
// must stay bounded and consistent, and every seated user must be a player.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace BV::Common;
using namespace BV::Models;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Host : IBVModelHost {
    int32_t userId() const override { return 1; }
};

// The "desc" form keeps the seated users while it replaces the players, so only the other
// readers promise that every seated user is a player.
void checkTable(const BVMTable& t, bool seatedArePlayers = true)
{
    check(t.placeCount() <= BVMTable::kMaxPlaces);
    check(t.m_placeOccupied == t.placeCount() - t.m_placeFree);
    for (const auto& place : t.m_places)
        check(!seatedArePlayers || !place->m_user || t.playerById(place->m_user->id()));
}

void describe(BVMTable& t)
{
    (void)t.convention()->toDictionary(t.handle());
    (void)t.toXmlFull();
    (void)t.toPlacesXmlFull();
    BVMTable copy(t);
    check(copy.placeCount() == t.placeCount() && copy.m_players == t.m_players);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    static auto host = std::make_shared<Host>();
    auto cache = BVModelCache::current();
    cache->hostSet(host);

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    for (const char* handle : {"bura", "preference", "snooker", "nardik", "pokers_texas", "ugolki"}) {
        auto t = std::make_shared<BVMTable>(handle, 1, 1);
        t->convention()->fromString(text);
        t->m_status = text;
        t->m_expandCustom = text;
        (void)t->convention()->expandCustomFieldTableList(text);
        (void)t->convention()->expandCustomFieldBigTable(text);
        t->updateTableModelByStringData(text, text);
        checkTable(*t, false);
        t->updateTableModelByStringData2(text, text, text);
        checkTable(*t);
        describe(*t);
    }
    (void)BVMTable(text);
    (void)BVMRoom(text);

    if (auto root = BVData::bvDataFromString(text)) {
        auto t = std::make_shared<BVMTable>("durak2_podkidnoy", 3, 15);
        t->updateTableModelByXmlData(root);
        checkTable(*t);
        for (int32_t i = 0; i < root->nodeCount(); ++i) {
            auto node = root->node(i);
            t->updateUsersDataByXmlDataWithTimeUpdate(node, true);
            t->updatePlacesDataByXmlDataWithTimeUpdate(node, true);
            t->updateUserDataByXmlDataWithTimeUpdate(node, false);
        }
        checkTable(*t);
        describe(*t);

        BVMRoom room(3, "durak2_podkidnoy");
        room.updateTableModelsByData(root);
        for (const auto& [id, table] : room.m_tables)
            checkTable(*table, false);

        BVMCompetition comp("durak2_podkidnoy", 10);
        for (auto read : {&BVMCompetition::update, &BVMCompetition::info, &BVMCompetition::run, &BVMCompetition::end,
                          &BVMCompetition::result}) {
            (void)(comp.*read)(root);
            for (int32_t i = 0; i < root->nodeCount(); ++i)
                (void)(comp.*read)(root->node(i));
        }
    }
    // Each input starts from an empty table of users.
    cache->clear();
    return 0;
}
