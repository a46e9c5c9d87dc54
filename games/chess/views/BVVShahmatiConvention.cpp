/*
 * Builds the chess create-table screen from the shared page frame and the two-sided games' rows,
 * and supplies the chess model behind it. The free function at the end gives out the same template
 * without exposing the screen's class.
 */
#include "games/chess/views/BVVShahmatiConvention.h"
#include "games/chess/views/BVVShahmatiConventionTemplates.h"

#include "games/chess/BVMShahmatiConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Shahmati::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

Platform::BVNodePtr conventionNode()
{
    using S = BVVShahmatiConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None},
                               [](S& s, const CK::Frame& f) { BVVSidesConvention::sidesRows(s, f); });
}
} // namespace

Platform::BVTemplatePtr BVVShahmatiConvention::convention()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVShahmatiConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShahmatiConvention>(handle);
}

// Null while there is no model or when the model is of another type, so callers must check the
// result.
std::shared_ptr<BVMShahmatiConvention> BVVShahmatiConvention::shahmati() const
{
    return std::dynamic_pointer_cast<BVMShahmatiConvention>(m_model);
}

Platform::BVTemplatePtr shahmatiConventionTemplate()
{
    return BVVShahmatiConvention::convention();
}

} // namespace BV::Game::Shahmati::Convention
