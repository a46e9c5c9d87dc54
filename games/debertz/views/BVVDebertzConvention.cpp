/*
 * Builds the create-table page of this game and keeps its radio groups in step with the convention
 * model. The node builder creates the groups and binds each to its change handler, onAwake fills
 * in the texts, and onStart selects the options that match the model's values. From then on a
 * change handler writes the selected option back into the model. The attribute names passed to
 * row() tie the builder and onAwake to the same option rows, so a rename has to be made in both.
 */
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
const BVOptionRow& row(const char* attr)
{
    // The lookup result is dereferenced without a test, so attr must name a row that the model's
    // options() really has.
    return *BVMDebertzConvention::options().row(attr);
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVDebertzConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        auto choices = [](const char* attr) { return Page::choicesOf(row(attr)); };
        s.m_kharkov = Page::radioRow(f, "Kharkov", s.m_kharkovTitle, choices("kharkov"), &S::onKharkovChange);
        s.m_score = Page::radioRow(f, "Score", s.m_scoreTitle, choices("score_party"), &S::onScoreChange);
        s.m_multihang =
            Page::radioRow(f, "Multihang", s.m_multihangTitle, choices("multi_hang"), &S::onMultihangChange);
        s.m_responsibility = Page::radioRow(f, "Responsibility", s.m_responsibilityTitle, choices("responsibility"),
                                            &S::onResponsibilityChange);
        s.m_replace = Page::radioRow(f, "Replace", s.m_replaceTitle, choices("replace"), &S::onReplaceChange);
        s.m_greedy = Page::radioRow(f, "Greedy", s.m_greedyTitle, choices("gredy"), &S::onGreedyChange);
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
    Page::rowTexts(*this, row("kharkov"), m_kharkovTitle, m_kharkov);
    // rowTexts comes first and the page's own title second; in the other order the shared title
    // could replace it.
    Page::rowTexts(*this, row("score_party"), m_scoreTitle, m_score);
    // This page names the score group its own way.
    Page::setText(m_scoreTitle, localizable("debertz.convention.upto", "Play up to"));
    Page::rowTexts(*this, row("multi_hang"), m_multihangTitle, m_multihang);
    Page::rowTexts(*this, row("responsibility"), m_responsibilityTitle, m_responsibility);
    Page::rowTexts(*this, row("replace"), m_replaceTitle, m_replace);
    Page::rowTexts(*this, row("gredy"), m_greedyTitle, m_greedy);
}

void BVVDebertzConvention::onStart()
{
    // The base start runs before m_model is read. If the model is of another type, the groups are
    // left as the builder made them.
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model);
    if (!model)
        return;
    // Only 301 selects the first option; any other score, 501 included, shows as the second.
    if (m_score)
        m_score->setSelected(model->m_score == 301 ? 0 : 1);
    for (auto [g, on] : {std::pair{m_kharkov, model->m_kharkov}, std::pair{m_greedy, model->m_greedy},
                         std::pair{m_multihang, model->m_multihang},
                         std::pair{m_responsibility, model->m_responsibility}, std::pair{m_replace, model->m_replace}})
        if (g)
            g->setSelected(on ? 0 : 1);
}

// The handlers ignore their bool argument and the group's selected index is read here instead, so
// the field follows the selection itself: index 0 stores true, any other index false. This mirrors
// the on ? 0 : 1 mapping in onStart, and the two must change together.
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
    // The score is parsed from the option's value, not its index, so an option valued "501" stores
    // 501.
    if (auto model = std::dynamic_pointer_cast<BVMDebertzConvention>(m_model); model && m_score)
        model->m_score = Common::BVCommon::stringToInt(m_score->selectedValue());
}

} // namespace BV::Game::Debertz
