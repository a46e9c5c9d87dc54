/*
 * Gives the casino tables seat badges that hide their clocks while nobody sits there. Both badge
 * classes run the shared seat's code first and then hide the clocks, so whatever it shows is
 * overruled in the same call.
 */
#include "game/casino/BVVCasinoSeat.h"

#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"

namespace BV::Game::Casino {

void hideClocksWhenEmpty(BVVGamePlace& seat)
{
    // The shared seat draws its clocks from the start, before any player is known.
    auto m = seat.model();
    // A place may hold a game user with no user inside, which counts as empty too. For a taken
    // seat nothing is changed here.
    if (m && m->m_user && m->m_user->m_user)
        return;
    for (auto& t : {seat.m_timerTurn, seat.m_timerGame, seat.m_timerSingle})
        if (t && t->node())
            t->node()->setActive(false);
}

void BVVCasinoSeat::onStart()
{
    BVVGamePlace::onStart();
    hideClocksWhenEmpty(*this);
}

void BVVCasinoSeatMy::onStart()
{
    BVVGamePlaceMy::onStart();
    hideClocksWhenEmpty(*this);
}

void BVVCasinoSeat::update()
{
    BVVGamePlace::update();
    hideClocksWhenEmpty(*this);
}

void BVVCasinoSeatMy::update()
{
    BVVGamePlaceMy::update();
    hideClocksWhenEmpty(*this);
}

void casinoSeats(BVVGame& view)
{
    // Cleared first, so that no shared template stays beside the casino ones.
    view.placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view.placeViewTemplates.push_back(BVVGameTemplates::seatTemplateAs<BVVCasinoSeatMy, BVVCasinoSeat>("BVVCasinoSeat", key));
}

} // namespace BV::Game::Casino
