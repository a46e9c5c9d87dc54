#include "games/bura/BVVBuraConventionTemplates.h"

#include "games/bura/BVVBuraConvention.h"
#include "games/bura/BVVBuraQuickConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Bura {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Platform::BVNodePtr;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::vector<CK::Option> kQuickSeats{{"2", "2"}, {"3", "3"}};
const std::vector<CK::Option> kLimits{{"2", "2"}, {"6", "6"}, {"12", "12"}};
const std::vector<CK::Option> kOffOn{{"1", "Off"}, {"2", "On"}};

BVNodePtr conventionNode()
{
    using S = BVVBuraConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Fixed}, [](S& s, const CK::Frame& f) {
        s.m_maxscoreSelectable = Page::radioRow(f, "Maxscore", s.m_maxscoreTitle, kLimits, &S::onMaxscoreChange);
        s.m_facedownSelectable = Page::radioRow(f, "Facedown", s.m_facedownTitle, kOffOn, &S::onFacedownChange);
    });
}

BVNodePtr quickNode()
{
    using S = BVVBuraQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kQuickSeats, &S::onPlacesChange);
        s.m_maxscoreSelectable = Page::multiRow(f, "Maxscore", s.m_maxscoreTitle, kLimits, &S::onMaxscoreChange);
        s.m_facedownSelectable = Page::multiRow(f, "Facedown", s.m_facedownTitle, kOffOn, &S::onFacedownChange);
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
    return Page::registerOnce(BVVBuraQuickConvention::templateName, quickNode);
}

} // namespace BV::Game::Bura
