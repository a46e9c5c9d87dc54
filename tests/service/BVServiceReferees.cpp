#include "tests/service/BVServiceReferees.h"

#include "tests/service/BVServiceBilliards.h"
#include "tests/service/BVServiceDebertz.h"
#include "tests/service/BVServiceDevatka.h"
#include "tests/service/BVServiceDominoClassical.h"
#include "tests/service/BVServiceDominoKozel.h"
#include "tests/service/BVServiceDominoOsel.h"
#include "tests/service/BVServiceJoker.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/service/BVServicePref.h"
#include "tests/service/BVServiceShahmati.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/service/BVServiceSlots.h"
#include "tests/service/BVServiceThousand.h"

#include "game/slots/BVSlotMachines.h"

#include <map>

namespace BV::Test {

namespace {

// A game whose referee is one table the service makes with the joins.
template <class Referee>
BVReferee single(const char* handle)
{
    return {{handle},
            [](const std::string&, BVRefereeSetup& s) { s.keep(std::make_shared<Referee>(s.service, s.joins)); },
            true};
}

constexpr auto byClient = BVServiceBoardTable::Creator::Client;

// The room's own table, and the table the room's Create hands out, refereed the same way.
void checkers(const std::string& handle, BVRefereeSetup& s)
{
    auto& own = s.keep(std::make_shared<BVServiceShashki>(s.service, s.joins, handle));
    auto& created = s.keep(std::make_shared<BVServiceShashki>(s.service, s.joins, handle, byClient));
    created.serveCreate(s.joins);
    created.printSettings(true);
    for (auto* table : {&own, &created}) {
        table->printResults(s.nickOf);
        s.ticks.push_back([table] { table->expire(); }); // a player whose time has run out loses
    }
    s.quickCreates(handle);
}

void chess(const std::string& handle, BVRefereeSetup& s)
{
    auto& own = s.keep(std::make_shared<BVServiceShahmati>(s.service, s.joins));
    auto& created = s.keep(std::make_shared<BVServiceShahmati>(s.service, s.joins, byClient));
    created.serveCreate(s.joins);
    created.printSettings(true);
    for (auto* table : {&own, &created}) {
        table->printResults(s.nickOf);
        s.ticks.push_back([table] { table->expire(); });
    }
    s.quickCreates(handle);
}

void backgammon(const std::string& handle, BVRefereeSetup& s)
{
    BVServiceNardi* last = nullptr;
    for (auto creator : {BVServiceBoardTable::Creator::Service, byClient}) {
        last = &s.keep(std::make_shared<BVServiceNardi>(s.service, s.joins, handle, creator));
        if (s.bearOff)
            last->startFrom(NardiRules::bearOffBoard(handle == "nardid"));
        last->printResults(s.nickOf);
    }
    last->serveCreate(s.joins);
    last->printSettings(true);
    s.quickCreates(handle);
}

void billiards(const std::string& handle, BVRefereeSetup& s)
{
    // The room's own table, and the one its Create hands out (the creator's settings first).
    auto& own = s.keep(std::make_shared<BVServiceBilliards>(s.service, s.joins, handle));
    auto& created = s.keep(std::make_shared<BVServiceBilliards>(s.service, s.joins, handle, byClient));
    created.serveCreate(s.joins);
    created.printSettings(true);
    for (auto* table : {&own, &created}) {
        table->print(true); // the window tests wait for its lines
        table->pace(true);  // a person sees each shot before the next
        if (s.billiardsShots > 0)
            table->shotLimit(s.billiardsShots);
        // The table's own player, once the last shot has been shown; a player whose time has run out loses.
        s.ticks.push_back([table] {
            table->tick();
            table->expire();
        });
    }
}

// The machines the slots' own entry plays: the server family's table, or the script table
// (which waits for its script server's host).
void slotMachines(std::vector<BVReferee>& rows)
{
    using Game::Slots::BVSlotFamily;
    BVReferee script{{}, [](const std::string& h, BVRefereeSetup& s) { s.slotHandles.push_back(h); }};
    BVReferee server{{}, [](const std::string& h, BVRefereeSetup& s) { s.serverMachine(h); }};
    for (const auto& m : Game::Slots::slotMachines())
        if (m.entry > 0)
            (m.family == BVSlotFamily::Server ? server : script).handles.emplace_back(m.handle);
    rows.push_back(std::move(script));
    rows.push_back(std::move(server));
}

} // namespace

BVRefereeSetup::~BVRefereeSetup()
{
    ticks.clear();
    while (!kept.empty())
        kept.pop_back();
}

const std::vector<BVReferee>& referees()
{
    static const std::vector<BVReferee> rows = [] {
        std::vector<BVReferee> r{
            // Durak and Bura: the plain table, whose other players are the service's bots.
            {{"durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala", "durak2_teams", "durak2_teams_p", "bura",
              "bkozel2"},
             [](const std::string& h, BVRefereeSetup& s) { s.plainTable(h); }, true},
            single<BVServicePref>("preference"),
            single<BVServiceThousand>("thousand"),
            single<BVServiceDominoOsel>("domino_osel"),
            single<BVServiceDominoClassical>("domino_classical"),
            single<BVServiceDominoKozel>("domino_kozel"),
            single<BVServiceDebertz>("debertz"),
            single<BVServiceDevatka>("devatka"),
            single<BVServiceJoker>("joker"),
            {{"shashki", "poddavki", "ugolki"}, checkers},
            {{"shahmati"}, chess},
            {{"nardid", "nardik"}, backgammon},
            {{"pool_8", "snooker"}, billiards},
        };
        slotMachines(r);
        return r;
    }();
    return rows;
}

const BVReferee* refereeOf(const std::string& handle)
{
    static const std::map<std::string, const BVReferee*, std::less<>> byHandle = [] {
        std::map<std::string, const BVReferee*, std::less<>> out;
        for (const auto& row : referees())
            for (const auto& h : row.handles)
                out.emplace(h, &row);
        return out;
    }();
    const auto it = byHandle.find(handle);
    return it == byHandle.end() ? nullptr : it->second;
}

bool startReferee(const std::string& handle, BVRefereeSetup& setup)
{
    const BVReferee* row = refereeOf(handle);
    if (!row)
        return false;
    row->start(handle, setup);
    return true;
}

} // namespace BV::Test
