#pragma once
// Yahtzee controller tests over the event bus only: the real controller and model behind the
// framework's scripted external adapter, seated at a table of two or three, and a catcher of
// every game event ("/event/Yahtzee/turn/offer/my 1": event name and seat, or "model").

#include "core/BVEvent.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "tests/game/framework/BVControllerFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Yahtzee {

using namespace BV::Game::Yahtzee;

class YahtzeeGame : public BVAYahtzee {
public:
    explicit YahtzeeGame(Trace&) {}
};

struct YahtzeeEvents : Common::BVObject {
    YahtzeeEvents() : BVObject("YahtzeeEvents") {}
    // Once held by a shared pointer: the bus keeps its receivers weakly.
    void listen()
    {
        for (const char* name : {BVEY::eRoundBegin, BVEY::eRoundEnd, BVEY::eTurnOfferMy, BVEY::eTurnOfferOther,
                                 BVEY::eTurnMakeThrowMy, BVEY::eTurnMakeThrowOther, BVEY::eTurnMakeCategoryMy,
                                 BVEY::eTurnMakeCategoryOther, BVEY::eContext})
            eventSign(name, &YahtzeeEvents::onEvent);
    }
    void onEvent(const Common::BVEventPtr& e)
    {
        if (auto seat = e->dataAs<Game::BVMGamePlace>())
            got.push_back(e->m_name + " " + std::to_string(seat->m_place ? seat->m_place->id() : 0));
        else
            got.push_back(e->m_name + (e->dataAs<BVMYahtzee>() ? " model" : " ?"));
    }
    std::vector<std::string> got;
};

struct YahtzeeTest : ControllerTest {
    std::shared_ptr<ExternalAdapter> adapter;
    std::shared_ptr<YahtzeeGame> game;
    std::shared_ptr<YahtzeeEvents> events;
    Game::BVMTablePtr tableModel;

    // The user (modelHost->user) at seat `mine` (0: watching) of `count` seats, the others taken.
    void sit(int32_t count, int32_t mine)
    {
        game = make<YahtzeeGame>(adapter);
        std::map<int32_t, int32_t> seated;
        for (int32_t id = 1; id <= count; ++id)
            seated[id] = id == mine ? modelHost->user : 100 + id;
        tableModel = table(count, seated);
        if (mine > 0)
            game->rootPlayerEnter(nullptr, tableModel, tableModel->placeById(mine), tableData());
        else
            game->rootWatcherEnter(nullptr, tableModel, tableData());
        events = std::make_shared<YahtzeeEvents>();
        events->listen();
        trace.clear();
    }
    Place::BVYahtzeeSeat* seat(int32_t id) const
    {
        return dynamic_cast<Place::BVYahtzeeSeat*>(game->yahtzee()->placeById(id).get());
    }
    Place::BVMYahtzeePlaceMy* my() const
    {
        return dynamic_cast<Place::BVMYahtzeePlaceMy*>(game->yahtzee()->placeMy().get());
    }
    Game::BVMPlacePtr place(int32_t id) const { return tableModel->placeById(id); }
    // A move report as the adapter hands it over: the table's places, the mover's with its turn.
    Common::BVDataPtr moves(int32_t mover, const std::string& turnAttrs) const
    {
        std::string places;
        for (int32_t id = 1; id <= tableModel->placeCount(); ++id)
            places += "<place id=\"" + std::to_string(id) + "\">" +
                      (id == mover ? "<turn " + turnAttrs + "/>" : std::string()) + "</place>";
        return xml("<data><places>" + places + "</places></data>");
    }
    void move(int32_t mover, const std::string& turnAttrs)
    {
        game->rootTurnMake(nullptr, moves(mover, turnAttrs), place(mover));
    }
    void offer(int32_t id, const std::string& turnAttrs)
    {
        game->rootTurnOffer(xml("<place id=\"" + std::to_string(id) + "\"><turn " + turnAttrs + "/></place>"),
                            place(id));
    }
};

// "a,b,c" of a list of numbers.
inline std::string listOf(const std::vector<int32_t>& v)
{
    std::string out;
    for (int32_t x : v)
        out += (out.empty() ? "" : ",") + std::to_string(x);
    return out;
}

} // namespace BV::Test::Yahtzee
