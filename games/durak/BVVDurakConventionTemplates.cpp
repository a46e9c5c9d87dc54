/*
 * Builds the node tree of the create-table screen and registers it, along with the quick-play
 * screen, as templates. The page kit runs a row builder that makes three radio rows, stores each
 * group in the controller and ties its changes to the controller's handler.
 */
#include "games/durak/BVVDurakConventionTemplates.h"

#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVVDurakConvention.h"
#include "games/durak/BVVDurakQuickConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Durak {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Platform::BVNodePtr;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}};
std::vector<CK::Option> choices(const char* attr)
{
    // The choices come from the same option rows that the controller reads and writes, so the
    // values on screen are the ones the model understands.
    return Page::choicesOf(*Convention::BVMDurakConvention::options().row(attr));
}

BVNodePtr conventionNode()
{
    using S = BVVDurakConvention;
    return Page::createPage<S>(
        {Page::Seats::Choice, kSeats, Page::Times::Fixed},
        [](S& s, const CK::Frame& f) {
            s.m_gameTypeSelectable =
                Page::radioRow(f, "Deck", s.m_gameTypeTitle, choices("deck"), &S::onGameTypeChange);
            s.m_prioritySelectable =
                Page::radioRow(f, "Priority", s.m_priorityTitle, choices("priority"), &S::onPriorityChange);
            s.m_neighboursSelectable =
                Page::radioRow(f, "Neighbours", s.m_neighboursTitle, choices("addnearonly"), &S::onNeighboursChange);
        },
        &S::onPlacesChangeDurak);
}

} // namespace

void BVVDurakConventionTemplates::registerAll()
{
    convention();
    quickConvention();
}

Platform::BVTemplatePtr BVVDurakConventionTemplates::convention()
{
    // The builder function is passed, not its result, so making the node is left to registerOnce.
    return Page::registerOnce(BVVDurakConvention::templateName, conventionNode);
}

Platform::BVTemplatePtr BVVDurakConventionTemplates::quickConvention()
{
    return BVVOptionsQuickConvention::registerQuick<BVVDurakQuickConvention>();
}

} // namespace BV::Game::Durak
