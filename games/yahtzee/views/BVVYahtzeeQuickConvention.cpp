#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"

#include "games/yahtzee/BVMYahtzeeConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Yahtzee {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMYahtzeeConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVYahtzeeQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        // Option 0 yes, option 1 no; their values are the model's (1 on).
        s.m_doubleSelectable = Page::multiRow(f, "Double", s.m_doubleTitle, Page::yesNo(), &S::onDoubleChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVYahtzeeQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVYahtzeeQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMYahtzeeConvention>(handle);
}

void BVVYahtzeeQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::setText(m_doubleTitle, localizable("yahtzee.convention.double", "Doubling"));
    if (m_doubleSelectable) {
        m_doubleSelectable->setText(localizable("yahtzee.convention.double_yes", "Yes"), 0);
        m_doubleSelectable->setText(localizable("yahtzee.convention.double_no", "No"), 1);
    }
}

void BVVYahtzeeQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferDouble = false;
}

void BVVYahtzeeQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_doubleSelectable, "double");
    onPlacesChange(true);
    onDoubleChange(true);
}

void BVVYahtzeeQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_placesSelectable, "places"), {0, true, m_preferMulti, {}}, m_key))
        m_model->m_placeCount = *n;
}

void BVVYahtzeeQuickConvention::onDoubleChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMYahtzeeConvention>(m_model);
    if (!model || m_presetting || !m_doubleSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_doubleSelectable, "double"), kDoubleOn, m_preferDouble))
        model->m_double = *on;
}

} // namespace BV::Game::Yahtzee
