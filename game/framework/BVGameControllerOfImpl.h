/*
 * Builds a game's model, options and context in the game's own types, and routes offers and move
 * reports from the table data to the model's seats. Both routings find the seat first and then
 * choose the handler by whether the seat is the user's own. A report is matched to seats by
 * position, an offer by the place's id.
 */
#pragma once
// The hooks of BVGameControllerOf, for the one source of each game that instantiates it.

#include "game/framework/BVGameControllerOf.h"

#include "core/BVData.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "model/tables/BVMPlace.h"

#include <string>

namespace BV::Game {

template <class Base, class Model, class Convention, class Context>
bool BVGameControllerOf<Base, Model, Convention, Context>::onCreate()
{
    this->buildModelAndView(std::make_shared<Model>());
    return Base::onCreate();
}

template <class Base, class Model, class Convention, class Context>
BVMGameConventionPtr BVGameControllerOf<Base, Model, Convention, Context>::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<Convention>(this->gameHandle());
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

template <class Base, class Model, class Convention, class Context>
BVMGameContextPtr BVGameControllerOf<Base, Model, Convention, Context>::onContextReceive(const BVDataPtr& data)
{
    // The table is set by the caller, once the context is made.
    auto context = std::make_shared<Context>();
    context->load(nullptr, data);
    return context;
}

template <class Base, class Model, class Convention, class Context>
std::shared_ptr<Model> BVGameControllerOf<Base, Model, Convention, Context>::gameModel() const
{
    // The cast gives null both when there is no model and when the model is of another kind, so
    // callers need only one check.
    return std::dynamic_pointer_cast<Model>(this->m_model);
}

template <class Base, class Model, class Convention, class Context>
template <class Mine, class Other>
void BVGameControllerOf<Base, Model, Convention, Context>::offerToSeat(const BVDataPtr& data, const BVMPlacePtr& place,
                                                                      Mine&& mine, Other&& other)
{
    auto model = gameModel();
    auto user = data ? data->node("user") : nullptr;
    auto* seat = model && user && place ? model->seatById(place->id()) : nullptr;
    if (!seat)
        return;
    if (seat->isOwn())
        mine(user, seat);
    else
        other(user, seat);
}

template <class Base, class Model, class Convention, class Context>
template <class Self>
void BVGameControllerOf<Base, Model, Convention, Context>::movesToSeats(Self& self, const BVDataPtr& data,
                                                                       const BVMPlacePtr& place)
{
    auto model = gameModel();
    if (!model || !data)
        return;
    const int32_t mover = place ? place->id() : 0;
    // Two passes, so the mover's seat is updated before any echo, wherever its element stands.
    // With mover 2 and elements for seats 1 and 2, pass one handles the second element and pass
    // two the first.
    for (const bool moved : {true, false})
        for (int32_t i = 0; i < data->nodeCount(); ++i) {
            auto user = data->node(i);
            auto* seat = model->seatAt(i);
            // Having a "turn" node and being the mover's seat must both agree with the pass. An
            // element where only one of them holds is skipped in both passes.
            if (!seat || !user->isName("user") || (user->node("turn") != nullptr) != moved ||
                (seat->id() == mover) != moved)
                continue;
            if (seat->userId() != user->attrInt("id")) {
                this->logErr("onTurnMake: seat " + std::to_string(seat->id()) + " holds user " +
                             std::to_string(seat->userId()) + ", the report names " +
                             user->attrStr("id").value_or("none") + "; the rest is dropped");
                // This leaves both loops. Seats already handled keep their update, and a mismatch
                // at the mover means that no echo goes out.
                return;
            }
            if (moved)
                seat->isOwn() ? self.turnMakeUserMy(user, seat) : self.turnMakeUser(user, seat);
            else
                seat->isOwn() ? self.turnMakeEchoMy(user, seat) : self.turnMakeEcho(user, seat);
        }
}

} // namespace BV::Game
