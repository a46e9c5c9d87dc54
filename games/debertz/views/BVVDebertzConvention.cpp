#include "games/debertz/views/BVVDebertzConvention.h"

#include "games/debertz/BVMDebertzConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Debertz {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMDebertzConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}};
const std::vector<CK::Option> kScores{{"301", "301"}, {"501", "501"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVDebertzConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        const auto& yn = Page::yesNo();
        s.m_kharkov = Page::radioRow(f, "Kharkov", s.m_kharkovTitle, yn, &S::onKharkovChange);
        s.m_score = Page::radioRow(f, "Score", s.m_scoreTitle, kScores, &S::onScoreChange);
        s.m_multihang = Page::radioRow(f, "Multihang", s.m_multihangTitle, yn, &S::onMultihangChange);
        s.m_responsibility =
            Page::radioRow(f, "Responsibility", s.m_responsibilityTitle, yn, &S::onResponsibilityChange);
        s.m_replace = Page::radioRow(f, "Replace", s.m_replaceTitle, yn, &S::onReplaceChange);
        s.m_greedy = Page::radioRow(f, "Greedy", s.m_greedyTitle, yn, &S::onGreedyChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVDebertzConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVDebertzConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDebertzConvention>(handle);
}

void BVVDebertzConvention::onAwake()
{
    auto texts = [this](const std::shared_ptr<Platform::BVLabel>& title,
                        const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& stem,
                        const char* first, const char* second, const char* caption) {
        Page::setText(title, localizable("debertz.convention." + stem, caption));
        if (g) {
            // Without a text the option shows its value (301, 501) or yes and no.
            auto fallback = [&](int32_t i, const char* tail) {
                auto s = g->getSelectable(i);
                return std::string(tail) == "_yes" ? "Yes" : std::string(tail) == "_no" ? "No" : s ? s->m_value : "";
            };
            g->setText(localizable("debertz.convention." + stem + first, fallback(0, first)), 0);
            g->setText(localizable("debertz.convention." + stem + second, fallback(1, second)), 1);
        }
    };
    texts(m_kharkovTitle, m_kharkov, "kharkov", "_yes", "_no", "Kharkov rules");
    texts(m_scoreTitle, m_score, "upto", "_301", "_501", "Play up to");
    texts(m_multihangTitle, m_multihang, "multi_hang", "_yes", "_no", "Multi-hang");
    texts(m_responsibilityTitle, m_responsibility, "responsibility", "_yes", "_no", "Responsibility");
    texts(m_replaceTitle, m_replace, "replace", "_yes", "_no", "Replace");
    texts(m_greedyTitle, m_greedy, "greedy", "_yes", "_no", "Greedy");
}

void BVVDebertzConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model);
    if (!model)
        return;
    if (m_score)
        m_score->setSelected(model->m_score == 301 ? 0 : 1);
    for (auto [g, on] : {std::pair{m_kharkov, model->m_kharkov}, std::pair{m_greedy, model->m_greedy},
                         std::pair{m_multihang, model->m_multihang},
                         std::pair{m_responsibility, model->m_responsibility}, std::pair{m_replace, model->m_replace}})
        if (g)
            g->setSelected(on ? 0 : 1);
}

void BVVDebertzConvention::setRule(const std::shared_ptr<Views::BVVSelectableGroup>& group,
                                   bool BVMDebertzConvention::*field)
{
    if (auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model); model && group)
        (*model).*field = group->selectedIndex() == 0;
}

void BVVDebertzConvention::onKharkovChange(bool) { setRule(m_kharkov, &BVMDebertzConvention::m_kharkov); }
void BVVDebertzConvention::onGreedyChange(bool) { setRule(m_greedy, &BVMDebertzConvention::m_greedy); }
void BVVDebertzConvention::onMultihangChange(bool) { setRule(m_multihang, &BVMDebertzConvention::m_multihang); }
void BVVDebertzConvention::onResponsibilityChange(bool)
{
    setRule(m_responsibility, &BVMDebertzConvention::m_responsibility);
}
void BVVDebertzConvention::onReplaceChange(bool) { setRule(m_replace, &BVMDebertzConvention::m_replace); }

void BVVDebertzConvention::onScoreChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model); model && m_score)
        model->m_score = Common::BVCommon::stringToInt(m_score->selectedValue());
}

} // namespace BV::Game::Debertz
