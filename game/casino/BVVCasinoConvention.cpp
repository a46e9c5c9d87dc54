/*
 * Carries the choices of the create-table rows into the casino model and matches the Create button
 * to the balance, doing nothing while the model or a row is absent.
 */
#include "game/casino/BVVCasinoConvention.h"

#include "game/casino/BVMCasinoConvention.h"

#include "core/BVCommon.h"
#include "game/framework/IBVGameHost.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Casino {

std::shared_ptr<BVMCasinoConvention> BVVCasinoConvention::casinoModel() const
{
    // Null when there is no model or it is of another kind, so callers test it.
    return std::dynamic_pointer_cast<BVMCasinoConvention>(m_model);
}

void BVVCasinoConvention::checkStake()
{
    // A balance equal to the stake is enough.
    if (m_createButton && m_model)
        m_createButton->setInteractable(IBVGameHost::current()->balance() >= m_model->m_bet);
}

void BVVCasinoConvention::onTimeBetChange(int32_t index)
{
    auto model = casinoModel();
    if (model && index >= 0 && index < static_cast<int32_t>(model->m_timeBetList.size()))
        model->m_timeBet = model->m_timeBetList[static_cast<size_t>(index)];
}

void BVVCasinoConvention::onHideBetChange(bool)
{
    // The flag is ignored; the group's selected value decides.
    auto model = casinoModel();
    if (model && m_hideBetSelectable)
        model->m_hideBet = Common::BVCommon::stringToInt(m_hideBetSelectable->selectedValue());
}

} // namespace BV::Game::Casino
