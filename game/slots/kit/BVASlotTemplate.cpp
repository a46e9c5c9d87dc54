#include "game/slots/kit/BVASlotTemplate.h"

#include "core/BVData.h"
#include "game/framework/BVGames.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/slots/kit/BVMSlotTemplate.h"

namespace BV::Game::Slots {

void BVASlotTemplate::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVASlotTemplate>(); });
}

std::shared_ptr<BVMSlotTemplate> BVASlotTemplate::slotModel() const
{
    return std::dynamic_pointer_cast<BVMSlotTemplate>(m_model);
}

bool BVASlotTemplate::onCreate()
{
    // A create without a destroy before it: what is left of the last one goes first.
    if (m_view) {
        logErr("onCreate% view is not null", "red");
        if (auto w = window())
            w->destroyGameView();
        m_view = nullptr;
    }
    if (auto old = std::move(m_model)) {
        logErr("onCreate% model is not null", "red");
        m_model = nullptr;
        old->destroy();
        if (old->m_adapterHelper == this)
            old->m_adapterHelper = nullptr;
    }
    logMsg("BVASlotTemplate:: normal create");
    buildModelAndView(std::make_shared<BVMSlotTemplate>());
    return BVGameCentralizedSlot::onCreate();
}

BVMGameConventionPtr BVASlotTemplate::onConventionReceive(const BVDataPtr& data)
{
    // Settings that do not read are none (the loader logs why): a half-read set never passes
    // for the table's.
    auto convention = std::make_shared<Convention::BVMSlotTemplateConvention>(gameHandle());
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

BVMGameContextPtr BVASlotTemplate::onContextReceive(const BVDataPtr& data)
{
    auto context = std::make_shared<Context::BVMSlotTemplateContext>();
    context->load(nullptr, data);
    return context;
}

} // namespace BV::Game::Slots
