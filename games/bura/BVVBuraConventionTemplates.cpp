/*
 * Registers the two Bura setup screens as templates: the create-table page, put together here from
 * shared page parts, and the quick-play page, whose layout comes from its own class.
 */
#include "games/bura/BVVBuraConventionTemplates.h"

#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVVBuraConvention.h"
#include "games/bura/BVVBuraQuickConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Bura {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Platform::BVNodePtr;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};

// A row's options on the create page.
std::vector<CK::Option> choices(const char* attr)
{
    // Precondition: attr names a row the options hold, since the result of the lookup is
    // dereferenced.
    return Page::choicesOf(*BVMBuraConvention::options().row(attr));
}

BVNodePtr conventionNode()
{
    using S = BVVBuraConvention;
    // The callback keeps each radio row in the screen, where start and the change handlers read
    // it, and ties the row to the handler that writes its value to the model.
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Fixed}, [](S& s, const CK::Frame& f) {
        s.m_maxscoreSelectable =
            Page::radioRow(f, "Maxscore", s.m_maxscoreTitle, choices("maxscore"), &S::onMaxscoreChange);
        s.m_facedownSelectable =
            Page::radioRow(f, "Facedown", s.m_facedownTitle, choices("facedown"), &S::onFacedownChange);
    });
}

} // namespace

void BVVBuraConventionTemplates::registerAll()
{
    convention();
    quickConvention();
}

Platform::BVTemplatePtr BVVBuraConventionTemplates::convention()
{
    return Page::registerOnce(BVVBuraConvention::templateName, conventionNode);
}

Platform::BVTemplatePtr BVVBuraConventionTemplates::quickConvention()
{
    return BVVOptionsQuickConvention::registerQuick<BVVBuraQuickConvention>();
}

} // namespace BV::Game::Bura
