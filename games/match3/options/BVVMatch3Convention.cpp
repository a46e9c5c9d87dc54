/*
 * Registers the create-table page under its template name, supplies its settings model and passes
 * that model on at start without waiting for input.
 */
#include "games/match3/options/BVVMatch3Convention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/framework/BVAGame.h"
#include "games/match3/options/BVMMatch3Convention.h"

namespace BV::Game::Match3 {

namespace {

namespace Page = ConventionPage;

Platform::BVNodePtr conventionNode()
{
    return Page::createPage<BVVMatch3Convention>({Page::Seats::Fixed, {}, Page::Times::None}, nullptr);
}

} // namespace

Platform::BVTemplatePtr BVVMatch3Convention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVMatch3Convention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMMatch3Convention>(handle);
}

void BVVMatch3Convention::onStart()
{
    // Both the adapter and the model must be present; with either one unset, no settings are
    // applied and no table is requested here.
    if (m_adapter && m_model)
        m_adapter->gameApplyConvention(m_model);
}

} // namespace BV::Game::Match3
