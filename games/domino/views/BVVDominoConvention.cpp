/*
 * Builds the domino create-table page and keeps its score and drawing rows in step with the
 * convention model. The page node is made once for the template, onAwake puts the texts on the two
 * rows, and onStart shows the model's values in them. After that the change handlers write each
 * new selection back to the model.
 */
#include "games/domino/views/BVVDominoConvention.h"
#include "games/domino/views/BVVDominoConventionTemplates.h"

#include "games/domino/BVMDominoConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Domino {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
// The drawing switch's values are its own (1 off, 2 on): the model takes the option's index.
const std::vector<CK::Option> kDrawing{{"1", "Off"}, {"2", "On"}};

// The score choices, their texts and the write to the model go through this one row, so they can't
// drift apart. The classical table serves every domino game here, and onStart narrows it for the
// others.
const BVOptionRow& scoreRow()
{
    return *Convention::BVMDominoConvention::classicalOptions().row("max_score");
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVDominoConvention;
    // The row builder stores the controls in the screen's own fields, which onAwake, onStart and
    // the handlers test before use.
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::None}, [](S& s, const CK::Frame& f) {
        s.m_maxscoreSelectable =
            Page::radioRow(f, "Maxscore", s.m_maxscoreTitle, Page::choicesOf(scoreRow()), &S::onMaxscoreChange);
        s.m_doborSelectable = Page::radioRow(f, "Dobor", s.m_doborTitle, kDrawing, &S::onDoborChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVDominoConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

Platform::BVTemplatePtr BVVDominoConventionTemplates::convention()
{
    return BVVDominoConvention::registerTemplate();
}

BVMGameConventionPtr BVVDominoConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMDominoConvention>(handle);
}

void BVVDominoConvention::onAwake()
{
    Page::rowTexts(*this, scoreRow(), m_maxscoreTitle, m_maxscoreSelectable);
    if (m_doborTitle)
        m_doborTitle->setText(localizable("domino.convention.dobor", "Drawing"));
    if (m_doborSelectable) {
        // Texts go by index, not value: index 1 is the option with value "2".
        m_doborSelectable->setText(localizable("domino.convention.dobor_on", "On"), 1);
        m_doborSelectable->setText(localizable("domino.convention.dobor_off", "Off"), 0);
    }
}

void BVVDominoConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model);
    if (!model || !m_maxscoreSelectable || !m_doborSelectable)
        return;
    m_maxscoreSelectable->setSelected(std::to_string(model->m_maxScore));
    // The model holds 0 or 1 while the switch holds "1" or "2", so a model value of 1 selects "2",
    // which is On.
    m_doborSelectable->setSelected(model->m_dobor == 1 ? "2" : "1");
    if (model->isClassical())
        return;
    // The other games play to 100 with drawing on: nothing to choose.
    Page::lock(m_maxscoreSelectable, {"50", "150"}, false);
    Page::lock(m_doborSelectable, {"1"}, false);
    m_maxscoreSelectable->setSelected(std::string("100"));
    m_doborSelectable->setSelected(std::string("2"));
}

void BVVDominoConvention::onMaxscoreChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model); model && m_maxscoreSelectable)
        scoreRow().set(*model, Common::BVCommon::stringToInt(m_maxscoreSelectable->selectedValue()));
}

void BVVDominoConvention::onDoborChange(bool)
{
    // The index is stored, not the value: On has value "2" but index 1, so 1 is what the model
    // gets and what onStart tests for.
    if (auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model); model && m_doborSelectable)
        model->m_dobor = m_doborSelectable->selectedIndex();
}

} // namespace BV::Game::Domino
