#include "games/domino/views/BVVDominoQuickConvention.h"

#include "games/domino/BVMDominoConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Domino {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMDominoConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::vector<CK::Option> kScores{{"50", "50"}, {"100", "100"}, {"150", "150"}};
const std::vector<CK::Option> kDrawing{{"0", "Off"}, {"1", "On"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVDominoQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        s.m_maxscoreSelectable = Page::multiRow(f, "Maxscore", s.m_maxscoreTitle, kScores, &S::onMaxscoreChange);
        s.m_doborSelectable = Page::multiRow(f, "Dobor", s.m_doborTitle, kDrawing, &S::onDoborChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVDominoQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVDominoQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDominoConvention>(handle);
}

bool BVVDominoQuickConvention::classical() const
{
    auto model = std::dynamic_pointer_cast<BVMDominoConvention>(m_model);
    return model && model->isClassical();
}

void BVVDominoQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::setText(m_maxscoreTitle, localizable("domino.convention.maxscore", "Up to"));
    Page::setText(m_doborTitle, localizable("domino.convention.dobor", "Drawing"));
    if (m_maxscoreSelectable) {
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_50", "50"), 0);
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_100", "100"), 1);
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_150", "150"), 2);
    }
    if (m_doborSelectable) {
        m_doborSelectable->setText(localizable("domino.convention.dobor_on", "On"), 1);
        m_doborSelectable->setText(localizable("domino.convention.dobor_off", "Off"), 0);
    }
}

void BVVDominoQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferLong = false;
    m_preferDobor = 1;
}

void BVVDominoQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    if (classical()) {
        preset(m_maxscoreSelectable, "max_score");
        preset(m_doborSelectable, "dobor");
    } else {
        // Nothing to choose: the game plays to 100 with drawing on.
        m_presetting = true;
        if (m_maxscoreSelectable)
            m_maxscoreSelectable->setSelected(std::vector<std::string>{"100"});
        if (m_doborSelectable)
            m_doborSelectable->setSelected(std::vector<std::string>{"1"});
        m_presetting = false;
        Page::lock(m_maxscoreSelectable, {"50", "100", "150"}, false);
        Page::lock(m_doborSelectable, {"0", "1"}, false);
    }
    onPlacesChange(true);
    onDoborChange(true);
    onMaxscoreChange(true);
}

void BVVDominoQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    BVQuickNumber rule{3, false, m_preferMulti, {{"p2", "2"}, {"p3", "3"}}};
    if (auto n = BVQuickRules::number(store(m_placesSelectable, "places"), rule, m_key))
        m_model->m_placeCount = *n;
}

void BVVDominoQuickConvention::onDoborChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDominoConvention>(m_model);
    if (!model || !model->isClassical() || m_presetting || !m_doborSelectable)
        return;
    if (auto n = BVQuickRules::preferred(store(m_doborSelectable, "dobor"), m_preferDobor))
        model->m_dobor = *n;
}

void BVVDominoQuickConvention::onMaxscoreChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDominoConvention>(m_model);
    if (!model || !model->isClassical() || m_presetting || !m_maxscoreSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_maxscoreSelectable, "max_score"), {3, false, m_preferLong, {}}, m_key))
        model->m_maxScore = *n;
}

} // namespace BV::Game::Domino
