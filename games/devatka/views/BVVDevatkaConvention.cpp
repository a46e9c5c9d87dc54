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

const std::vector<CK::Option> kSeats{{"3", "3"}, {"4", "4"}};
// Option 0 the 40-card deck, 1 the 36-card deck, 2 the 52-card deck; each value its code.
const std::vector<CK::Option> kDecks{{"2", "40"}, {"0", "36"}, {"1", "52"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVDevatkaConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_deckSelectable = Page::radioRow(f, "Deck", s.m_deckTitle, kDecks, &S::onMaxscoreChange);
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
    if (m_deckTitle)
        m_deckTitle->setText(localizable("devatka.convention.deck", "Deck"));
    if (m_deckSelectable) {
        m_deckSelectable->setText(localizable("devatka.convention.deck_40", "40"), 0);
        m_deckSelectable->setText(localizable("devatka.convention.deck_36", "36"), 1);
        m_deckSelectable->setText(localizable("devatka.convention.deck_52", "52"), 2);
    }
}

void BVVDevatkaConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(m_model);
    if (model && m_deckSelectable)
        m_deckSelectable->setSelected(std::to_string(model->m_deck));
}

void BVVDevatkaConvention::onMaxscoreChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(m_model); model && m_deckSelectable)
        model->m_deck = Common::BVCommon::stringToInt(m_deckSelectable->selectedValue());
}

} // namespace BV::Game::Devatka::Convention

namespace BV::Game::Devatka::Convention {

Platform::BVTemplatePtr devatkaConventionTemplate()
{
    return BVVDevatkaConvention::convention();
}

} // namespace BV::Game::Devatka::Convention
