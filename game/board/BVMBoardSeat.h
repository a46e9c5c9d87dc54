#pragma once
// The seat models' common part at a two-colour board table (checkers, chess): the colour the
// seat plays (0 while unknown, 1 white, 2 black), its place at the table, the scores and colour
// cleared between rounds and games, and the side panel's mark on the running clock. A game's
// seat derives from BVMBoardSeatOf<BVMGamePlace> (another user's seat) or
// BVMBoardSeatOf<BVMGamePlaceMy> (the user's own). Main thread only.

#include "core/BVData.h"
#include "game/framework/BVMGamePlace.h"
#include "model/tables/BVMPlace.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace BV::Game::Board {

// What the table model reaches of either seat kind.
class BVBoardSeat {
public:
    virtual ~BVBoardSeat() = default;
    int32_t m_color = 0;
    // The seat view's place at the table ("MY", "DL", "DR", "UL", "UR"), set by the view.
    std::string m_alignment;

protected:
    // The round's score goes unless a round runs; the game's score and the colour unless a game does.
    void seatClear(BVMGamePlace& seat);
};

// The user id at the seat, 0 for an empty seat.
int32_t boardSeatUser(const BVMGamePlace* seat);

// The round's colours from its "users" node, its users in seat order: each board seat takes its
// user's "game.color"; any value other than 1 (white) or 2 (black) is logged and the seat keeps
// its colour. A user who is not the one at that seat is logged. The log is `by`'s.
void boardSeatColours(const Common::BVObject& by, const BVMGame& game, const Common::BVDataPtr& users);

// The colours a table's context gives its board seats: each seat its user's "game.color".
void boardContextColours(const BVMGame& game, const BVMGameContext& context);

template <class Base>
class BVMBoardSeatOf : public Base, public BVBoardSeat {
public:
    using Base::Base;

    void onDestroy() override { this->clear(); }
    void onSetView(const IBVVGamePlacePtr& view) override { this->m_view = view; }
    void onClear() override { seatClear(*this); }
    void onPlayerEnter(const BVMGameUserPtr&) override { this->clear(); }
    void onPlayerLeave(const BVMGameUserPtr&) override { this->clear(0.1); }
    void onGameEnd() override {}
    void onRoundEnd() override { this->clear(1.5); }

protected:
    // The light, then the panel's mark of this seat's running clock: my seat the left; another
    // seat by its place, "DL" the left, "DR" and "UL" the right, any other place none.
    template <class Panel>
    void markClock(Panel* panel)
    {
        BVMGamePlace::onTimerUpdate();
        if (!panel)
            return;
        const bool running = this->m_place && this->m_place->m_running;
        if constexpr (std::is_base_of_v<BVMGamePlaceMy, Base>)
            panel->setSelectLeft(running);
        else if (m_alignment == "DL")
            panel->setSelectLeft(running);
        else if (m_alignment == "DR" || m_alignment == "UL")
            panel->setSelectRight(running);
    }
};

} // namespace BV::Game::Board
