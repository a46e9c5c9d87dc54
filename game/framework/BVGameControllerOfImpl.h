#pragma once
// The hooks of BVGameControllerOf, for the one source of each game that instantiates it.

#include "game/framework/BVGameControllerOf.h"

#include "core/BVData.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "model/tables/BVMPlace.h"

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

} // namespace BV::Game
