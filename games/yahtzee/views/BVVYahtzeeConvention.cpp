/*
 * Builds the create-table page and ties its "double" radio row to the convention model. onStart
 * copies the model's rule into the control, and onDoubleChange copies the player's choice back.
 * Both cast the shared m_model to the Yahtzee type and do nothing if that fails or the row is
 * absent.
 */
#include "games/yahtzee/views/BVVYahtzeeConvention.h"

#include "games/yahtzee/BVMYahtzeeConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Yahtzee {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMYahtzeeConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVYahtzeeConvention;
    // The callback adds the one row that is special to this game; seats and times come from the
    // common page.
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_double = Page::radioRow(f, "Double", s.m_doubleTitle, Page::yesNo(), &S::onDoubleChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVYahtzeeConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVYahtzeeConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMYahtzeeConvention>(handle);
}

void BVVYahtzeeConvention::onAwake()
{
    BVVGameConvention::onAwake();
    Page::setText(m_doubleTitle, localizable("yahtzee.convention.double", ""));
    if (m_double) {
        m_double->setText(localizable("yahtzee.convention.double_yes", ""), 0);
        m_double->setText(localizable("yahtzee.convention.double_no", ""), 1);
    }
}

void BVVYahtzeeConvention::onStart()
{
    BVVGameConvention::onStart();
    // Index 0 is yes, so a true rule selects 0 and a false one 1; onDoubleChange must keep the
    // same mapping.
    if (auto model = std::dynamic_pointer_cast<BVMYahtzeeConvention>(m_model); model && m_double)
        m_double->setSelected(model->m_double ? 0 : 1);
}

// The flag is ignored: the group's selected index alone decides the rule.
void BVVYahtzeeConvention::onDoubleChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMYahtzeeConvention>(m_model); model && m_double)
        model->m_double = m_double->selectedIndex() == 0;
}

} // namespace BV::Game::Yahtzee
