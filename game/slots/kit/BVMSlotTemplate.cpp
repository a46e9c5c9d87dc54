/*
 * Builds the seat of a one-player slot table, resets its score and fills in the table's fixed
 * settings. The game hands out seats through placeNew(), which ties each one to itself, and
 * onCreate() relies on that tie to find the slot game behind the general one. A seat asks for a
 * clear when a player enters or leaves, while onClear() decides whether the score drops to 0.
 */
#include "game/slots/kit/BVMSlotTemplate.h"

#include "core/BVData.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Slots {

BVMGamePlacePtr BVMSlotTemplate::placeNew(const BVMPlacePtr& place)
{
    std::shared_ptr<Place::BVMSlotTemplatePlaceMy> seat;
    if (place)
        seat = std::make_shared<Place::BVMSlotTemplatePlaceMy>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Place::BVMSlotTemplatePlaceMy>();
    seat->m_game = this;
    return seat;
}

namespace Place {

bool BVMSlotTemplatePlaceMy::onCreate()
{
    // m_game must be set by now, as placeNew() does; a game of another type leaves this pointer
    // null.
    m_gameSlotTemplate = dynamic_cast<BVMSlotTemplate*>(m_game);
    clear();
    return true;
}

void BVMSlotTemplatePlaceMy::onDestroy()
{
    clear();
}

void BVMSlotTemplatePlaceMy::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    m_placeSlotTemplate = std::dynamic_pointer_cast<BVVSlotTemplatePlaceMy>(view);
}

void BVMSlotTemplatePlaceMy::onClear()
{
    if (m_game && m_game->isGameRun())
        return;
    setScoreGame(0);
}

void BVMSlotTemplatePlaceMy::onPlayerEnter(const BVMGameUserPtr&)
{
    clear(0.0);
}

void BVMSlotTemplatePlaceMy::onPlayerLeave(const BVMGameUserPtr&)
{
    clear(0.1);
}

} // namespace Place

namespace Convention {

BVMSlotTemplateConvention::BVMSlotTemplateConvention(std::string name, const char* className)
    : BVMGameConvention(std::move(name), className)
{
    // The bet and time lists hold one value each, repeated in the current field, so both must
    // change together.
    m_placesList = {1};
    m_placeCount = 1;
    m_chipCount = 1;
    m_chipPrice = 100;
    m_betsList = {100};
    m_bet = 100;
    m_timesList = {localizable("game.game_speed_normal", "Normal")};
    m_timeTurnList = {0};
    m_timeTurn = 0;
    m_timeGameList = {0};
    m_timeGame = 0;
}

BVDataPtr BVMSlotTemplateConvention::saveConvention(bool)
{
    BVDataPtr data = BVMGameConvention::saveConvention(false);
    if (!data)
        return data;
    data->attrAdd("swapsides", "1");
    data->attrAdd("insurance", "0");
    data->attrAdd("team_size", "1");
    data->attrAdd("teams", "");
    return data;
}

} // namespace Convention

} // namespace BV::Game::Slots
