/*
 * Builds the create-table page and ties its game type radios to the convention model. The page
 * factory fills the component's fields, onStart copies the model's value into the radios, and a
 * touch copies the chosen value back. One option row supplies the type's texts, choices, reading
 * and writing, so its values are not repeated here.
 */
#include "games/joker/views/BVVJokerConvention.h"

#include "games/joker/BVMJokerConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Joker {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMJokerConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};

const BVOptionRow& typeRow()
{
    return *BVMJokerConvention::options().row("type_game");
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVJokerConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_gameTypeSelectable =
            Page::radioRow(f, "GameType", s.m_gameTypeTitle, Page::choicesOf(typeRow()), &S::onGametypeChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVJokerConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVJokerConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMJokerConvention>(handle);
}

void BVVJokerConvention::onAwake()
{
    Page::rowTexts(*this, typeRow(), m_gameTypeTitle, m_gameTypeSelectable);
}

void BVVJokerConvention::onStart()
{
    BVVGameConvention::onStart();
    // Read after the base's start; a model of another type leaves the selection as built.
    if (auto model = std::dynamic_pointer_cast<BVMJokerConvention>(m_model); model && m_gameTypeSelectable)
        m_gameTypeSelectable->setSelected(typeRow().wire(*model));
}

void BVVJokerConvention::onGametypeChange(bool)
{
    // The bool is ignored: the group's selected value decides, a text turned into the number that
    // set takes.
    if (auto model = std::dynamic_pointer_cast<BVMJokerConvention>(m_model); model && m_gameTypeSelectable)
        typeRow().set(*model, Common::BVCommon::stringToInt(m_gameTypeSelectable->selectedValue()));
}

} // namespace BV::Game::Joker
