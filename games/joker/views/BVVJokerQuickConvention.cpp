#include "games/joker/views/BVVJokerQuickConvention.h"

#include "games/joker/BVMJokerConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Joker {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMJokerConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::vector<CK::Option> kTypes{{"6", "Full"}, {"7", "Mini"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVJokerQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        s.m_timeSelectable = Page::multiRow(f, "Time", s.m_timeTitle, Page::quickTimes(), &S::onTimeChange);
        s.m_typeSelectable = Page::multiRow(f, "Type", s.m_typeTitle, kTypes, &S::onTypeChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVJokerQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVJokerQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMJokerConvention>(handle);
}

void BVVJokerQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    Page::setText(m_typeTitle, localizable("joker.convention.gametype", "Game"));
    if (m_typeSelectable) {
        m_typeSelectable->setText(localizable("joker.convention.gametype_full", "Full"), 0);
        m_typeSelectable->setText(localizable("joker.convention.gametype_mini", "Mini"), 1);
    }
}

void BVVJokerQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferMini = false;
    m_preferQuick = true;
}

void BVVJokerQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_timeSelectable, "times");
    preset(m_typeSelectable, "type_game");
    onPlacesChange(true);
    onTypeChange(true);
    onTimeChange(true);
}

void BVVJokerQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    BVQuickNumber rule{3, false, m_preferMulti, {{"duel", "2"}, {"mini", "4"}, {"classic", "4"}}};
    if (auto n = BVQuickRules::number(store(m_placesSelectable, "places"), rule, m_key))
        m_model->m_placeCount = *n;
}

void BVVJokerQuickConvention::onTypeChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMJokerConvention>(m_model);
    if (!model || m_presetting || !m_typeSelectable)
        return;
    BVQuickNumber rule{0, true, m_preferMini, {{"duel", "7"}, {"mini", "7"}, {"classic", "6"}}};
    if (auto n = BVQuickRules::number(store(m_typeSelectable, "type_game"), rule, m_key))
        model->m_gameType = *n;
}

void BVVJokerQuickConvention::onTimeChange(bool)
{
    if (!m_model || m_presetting || !m_timeSelectable)
        return;
    applyTimes(store(m_timeSelectable, "times"), m_preferQuick);
}

} // namespace BV::Game::Joker
