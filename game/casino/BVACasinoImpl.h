#pragma once
// The hooks of BVACasino, for the one source of each casino game that instantiates it.

#include "game/casino/BVACasino.h"

#include "core/BVData.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"

#include <string>

namespace BV::Game::Casino {

template <class Model, class Convention, class Context>
std::shared_ptr<Model> BVACasino<Model, Convention, Context>::model() const
{
    return std::dynamic_pointer_cast<Model>(m_model);
}

template <class Model, class Convention, class Context>
bool BVACasino<Model, Convention, Context>::onCreate()
{
    buildModelAndView(std::make_shared<Model>());
    return BVACasinoTable::onCreate();
}

template <class Model, class Convention, class Context>
BVMGameConventionPtr BVACasino<Model, Convention, Context>::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<Convention>(gameHandle());
    // Options that do not read are none: the table keeps the ones it had.
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

template <class Model, class Convention, class Context>
BVMGameContextPtr BVACasino<Model, Convention, Context>::onContextReceive(const BVDataPtr& data)
{
    return std::make_shared<Context>(nullptr, data);
}

template <class Model, class Convention, class Context>
void BVACasino<Model, Convention, Context>::onTurnMake(const BVErrorPtr&, const BVDataPtr& data)
{
    auto m = model();
    if (m && data && data->attrStr("path").value_or("").find("change_state") != std::string::npos)
        m->onChangeState(data);
}

} // namespace BV::Game::Casino
