/*
 * Makes the seat models and returns their scores to the starting state between games and rounds.
 * Clearing a seat ends in its onClear, which calls resetPlace; the constructors, onCreate and
 * onGameBegin call it directly.
 */
#include "games/yahtzee/BVMYahtzee.h"

#include "core/BVData.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>

namespace BV::Game::Yahtzee {

bool BVMYahtzee::isCombination(std::string_view name)
{
    return std::find(COMBINATIONS.begin(), COMBINATIONS.end(), name) != COMBINATIONS.end();
}

BVMGamePlacePtr BVMYahtzee::placeNew(const BVMPlacePtr& place)
{
    // Without a place the seat is a plain, unbound one. Whichever type is made, it gets a raw
    // pointer back to this model, so a seat must not use m_game after the model is gone.
    BVMGamePlacePtr seat;
    if (!place)
        seat = std::make_shared<Place::BVMYahtzeePlace>();
    else if (place->isMyPlace())
        seat = std::make_shared<Place::BVMYahtzeePlaceMy>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Place::BVMYahtzeePlace>(place->id(), place, place->m_user);
    seat->m_game = this;
    return seat;
}

void BVMYahtzee::onEnterAsPlayer(const BVMGameContextPtr& context)
{
    BVMGame::onEnterAsPlayer(context);
    clear();
}

void BVMYahtzee::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    clear();
}

void BVMYahtzee::onGameEnd(const BVMGameResultPtr&)
{
    clear(1.0);
}

void BVMYahtzee::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(1.0);
}

namespace Place {

void BVYahtzeeSeat::resetPlace()
{
    m_movingScore.clear();
    m_movingState.clear();
    // All thirteen names are put back, so a reader finds a row for each before any report. Dice,
    // throws, actions and offered categories are not touched here.
    for (auto name : BVMYahtzee::COMBINATIONS) {
        m_movingScore[std::string(name)] = 0;
        m_movingState[std::string(name)] = false;
    }
    gamePlace().m_scoreRound = 0;
}

bool BVMYahtzeePlace::onCreate()
{
    resetPlace();
    return true;
}

void BVMYahtzeePlace::onGameEnd()
{
    setState(BVMGamePlaceStateShine);
    clear(1.0);
}

bool BVMYahtzeePlaceMy::onCreate()
{
    resetPlace();
    return true;
}

void BVMYahtzeePlaceMy::onGameEnd()
{
    setState(BVMGamePlaceStateShine);
    setLight(BVMGamePlaceLightBlue);
    clear(1.0);
}

int32_t BVMYahtzeePlaceMy::scoreMax() const
{
    // With "aces" 3 open, "sixes" 18 written and "chance" 22 open, the result is 3. Starting from
    // 0 also means a negative score is never returned.
    int32_t best = 0;
    for (const auto& [name, score] : m_movingScore) {
        if (name == "chance")
            continue;
        auto written = m_movingState.find(name);
        if (written != m_movingState.end() && written->second)
            continue;
        best = std::max(best, score);
    }
    return best;
}

} // namespace Place

namespace Context {

void BVMYahtzeeContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataYahtzee = data ? data->node("data.game") : nullptr;
}

} // namespace Context

} // namespace BV::Game::Yahtzee
