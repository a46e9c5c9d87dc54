/*
 * Opens, times and closes the windows in which the user's seat answers. A window comes from
 * openSeatWindow and is then timed by showSeatWindow. The result methods first destroy the windows
 * named by seatWindows, then let BVVGame build the result and set only its delay and period.
 */
#include "game/views/BVVCardTable.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameResult.h"

#include <algorithm>

namespace BV::Game {

namespace {
constexpr double kWindowDelay = 0.01;
constexpr double kWindowLongest = 60.0;
constexpr double kRoundResultDelay = 1.5;
constexpr double kResultPeriod = 10.0;
} // namespace

std::shared_ptr<BVVGameModal> BVVCardTable::openSeatWindow(const Platform::BVTemplatePtr& tmpl,
                                                           const BVMGamePlace* place)
{
    auto game = model();
    auto seat = game ? game->placeMy() : nullptr;
    // Seats are compared by address, so a copy with the same id does not count as the user's own.
    if (!place || seat.get() != place || !tmpl)
        return nullptr;
    auto window = modalCreate(tmpl, true);
    if (!window)
        return nullptr;
    window->setData(seat);
    return window;
}

void BVVCardTable::showSeatWindow(const std::shared_ptr<BVVGameModal>& window, const BVMGamePlace* place)
{
    // A seat time of 90 is cut to 60, 20 stays 20, and no place at all gives 60.
    if (window)
        window->showModal(kWindowDelay, std::min(place ? place->totalTime() : kWindowLongest, kWindowLongest));
}

void BVVCardTable::closeSeatWindows()
{
    for (const auto& name : seatWindows())
        modalDestroy(name);
}

std::shared_ptr<BVVGameModal> BVVCardTable::modalRoundEnd(const BVMGameRoundResultPtr& result)
{
    closeSeatWindows();
    auto r = BVVGame::modalRoundEnd(result);
    if (r)
        r->showModal(kRoundResultDelay, kResultPeriod);
    return r;
}

std::shared_ptr<BVVGameModal> BVVCardTable::modalGameEnd(const BVMGameResultPtr& result)
{
    closeSeatWindows();
    auto r = BVVGame::modalGameEnd(result);
    if (r)
        r->showModal(kWindowDelay, kResultPeriod);
    return r;
}

std::shared_ptr<BVVGameModal> BVVCardTable::modalGameMenu()
{
    // Gives null when the base made a modal of another type.
    return std::dynamic_pointer_cast<BVVGameMenu>(BVVGame::modalGameMenu());
}

} // namespace BV::Game
