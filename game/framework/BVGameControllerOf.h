#pragma once
// BVGameControllerOf<Base, Model, Convention, Context>: what the controllers of the server-ruled
// card, domino and dice games do alike on top of their variant base (BVGameCentralizedBase or
// BVGameExternalBase): onCreate makes the game's own model and takes the view from the window,
// the table options come in the game's own kind, and the context in the game's own kind, loaded
// from the table data.
//
// Options that do not read are no options: onConventionReceive answers none (the convention
// logs why), so the table keeps the settings it had and a creator chooses them again, instead
// of a half-read set passing as the table's.
//
// The hooks are defined in BVGameControllerOfImpl.h, which only the game's controller source
// includes, with one explicit instantiation for its game; so this header needs the game's
// classes only declared. Main thread only.

#include "game/framework/BVGameTypes.h"

#include <memory>

namespace BV::Game {

template <class Base, class Model, class Convention, class Context>
class BVGameControllerOf : public Base {
public:
    using Base::Base;

    bool onCreate() override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;

protected:
    // The model in the game's own kind, or none before onCreate and after onDestroy.
    std::shared_ptr<Model> gameModel() const;
    // An offer's "user" element to the seat its place names: `mine(user, seat)` for the own
    // seat, `other(user, seat)` for another's; nothing without the model, the element or the seat.
    template <class Mine, class Other>
    void offerToSeat(const BVDataPtr& data, const BVMPlacePtr& place, Mine&& mine, Other&& other);
    // A move report's "user" elements to their seats: first the mover's (its turn, at the place
    // that moved) to `self`'s turnMakeUserMy / turnMakeUser, then the others' (no turn) as echoes
    // to turnMakeEchoMy / turnMakeEcho. Each seat must hold the user its element names, else the
    // rest of the report is dropped with a line in the log; without a place only echoes go.
    template <class Self>
    void movesToSeats(Self& self, const BVDataPtr& data, const BVMPlacePtr& place);
};

} // namespace BV::Game
