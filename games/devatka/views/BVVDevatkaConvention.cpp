/*
 * Builds the create-table screen from the shared page parts and ties its deck group to the model's
 * deck row. The choices come from that row, so the screen keeps no deck list of its own. The code
 * travels both ways: onStart selects the model's current deck, and a change in the group is
 * written back through the same row.
 */
#include "games/devatka/views/BVVDevatkaConvention.h"
#include "games/devatka/views/BVVDevatkaConventionTemplates.h"

#include "games/devatka/BVMDevatkaConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Devatka::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// Must agree with the seat counts the model's constructor lists, three and four.
const std::vector<CK::Option> kSeats{{"3", "3"}, {"4", "4"}};

const BVOptionRow& deckRow()
{
    return *BVMDevatkaConvention::options().row("deck");
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVDevatkaConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_deckSelectable = Page::radioRow(f, "Deck", s.m_deckTitle, Page::choicesOf(deckRow()), &S::onMaxscoreChange);
    });
}
} // namespace

Platform::BVTemplatePtr BVVDevatkaConvention::convention()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVDevatkaConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDevatkaConvention>(handle);
}

void BVVDevatkaConvention::onAwake()
{
    Page::rowTexts(*this, deckRow(), m_deckTitle, m_deckSelectable);
}

void BVVDevatkaConvention::onStart()
{
    // The base start runs first, as the lines below read m_model. A model with deck code 2 then
    // selects the option with the value "2", 40 cards.
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(m_model);
    if (model && m_deckSelectable)
        m_deckSelectable->setSelected(deckRow().wire(*model));
}

void BVVDevatkaConvention::onMaxscoreChange(bool)
{
    // The flag is ignored and the group is asked for its selected value instead: "1" is stored as
    // code 1, the 52-card deck.
    if (auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(m_model); model && m_deckSelectable)
        deckRow().set(*model, Common::BVCommon::stringToInt(m_deckSelectable->selectedValue()));
}

} // namespace BV::Game::Devatka::Convention

namespace BV::Game::Devatka::Convention {

Platform::BVTemplatePtr devatkaConventionTemplate()
{
    return BVVDevatkaConvention::convention();
}

} // namespace BV::Game::Devatka::Convention
