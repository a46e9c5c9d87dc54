#include "games/debertz/views/BVVDebertzQuickConvention.h"

#include "games/debertz/BVMDebertzConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Debertz {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMDebertzConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}};
const std::vector<CK::Option> kScores{{"301", "301"}, {"501", "501"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVDebertzQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        s.m_maxscoreSelectable = Page::multiRow(f, "Maxscore", s.m_maxscoreTitle, kScores, &S::onMaxscoreChange);
        s.m_kharkovSelectable = Page::multiRow(f, "Kharkov", s.m_kharkovTitle, Page::yesNo(), &S::onKharkovChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVDebertzQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVDebertzQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDebertzConvention>(handle);
}

void BVVDebertzQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::setText(m_maxscoreTitle, localizable("debertz.convention.upto", "Up to"));
    Page::setText(m_kharkovTitle, localizable("debertz.convention.kharkov", "Kharkov rules"));
    if (m_maxscoreSelectable) {
        m_maxscoreSelectable->setText(localizable("debertz.convention.upto_301", "301"), 0);
        m_maxscoreSelectable->setText(localizable("debertz.convention.upto_501", "501"), 1);
    }
    if (m_kharkovSelectable) {
        m_kharkovSelectable->setText(localizable("debertz.convention.kharkov_yes", "Yes"), 0);
        m_kharkovSelectable->setText(localizable("debertz.convention.kharkov_no", "No"), 1);
    }
}

void BVVDebertzQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferLong = false;
    m_preferKharkov = m_key != "moscow";
}

void BVVDebertzQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_maxscoreSelectable, "score_party");
    preset(m_kharkovSelectable, "kharkov");
    onPlacesChange(true);
    onKharkovChange(true);
    onMaxscoreChange(true);
}

void BVVDebertzQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_placesSelectable, "places"), {0, true, m_preferMulti, {}}, m_key))
        m_model->m_placeCount = *n;
}

void BVVDebertzQuickConvention::onKharkovChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model);
    if (!model || m_presetting || !m_kharkovSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_kharkovSelectable, "kharkov"), 1, m_preferKharkov))
        model->m_kharkov = *on;
}

void BVVDebertzQuickConvention::onMaxscoreChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model);
    if (!model || m_presetting || !m_maxscoreSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_maxscoreSelectable, "score_party"), {2, false, m_preferLong, {}}, m_key))
        model->m_score = *n;
}

} // namespace BV::Game::Debertz
