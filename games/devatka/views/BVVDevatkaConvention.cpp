#include "games/devatka/views/BVVDevatkaConvention.h"
#include "games/devatka/views/BVVDevatkaConventionTemplates.h"

#include "games/devatka/BVMDevatkaConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVVConventionChoice.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Devatka::Convention {

namespace {
namespace Kit = Views::Kit;
namespace Style = Views::Style;
namespace CK = ConventionKit;

const std::vector<CK::Option> kSeats{{"3", "3"}, {"4", "4"}};
// Option 0 the 40-card deck, 1 the 36-card deck, 2 the 52-card deck; each value its code.
const std::vector<CK::Option> kDecks{{"2", "40"}, {"0", "36"}, {"1", "52"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVDevatkaConvention;
    auto f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    const auto& c = f.content;
    std::tie(s->m_gameIcon, s->m_gameName) = CK::heading(c);
    s->m_placeCountTitle = CK::title(c, "PlacesTitle");
    s->m_placeCountSelectable = CK::radio(c, "Places", kSeats, CK::call(f.root, &S::onPlacesChange));
    s->m_betTitle = CK::title(c, "BetTitle");
    s->m_betDropdown = CK::choice(c, "Bet", CK::call(f.root, &S::onBetChange));
    s->m_timeTitle = CK::title(c, "TimeTitle");
    s->m_timeGameDropdown = CK::choice(c, "Time", CK::call(f.root, &S::onTimeChange));
    s->m_deckTitle = CK::title(c, "DeckTitle");
    s->m_deckSelectable = CK::radio(c, "Deck", kDecks, CK::call(f.root, &S::onMaxscoreChange));
    std::tie(s->m_changePasswordToggle, s->m_privateLabel) =
        CK::toggle(c, "Private", CK::call(f.root, &S::onPrivateChange));
    s->m_passwordInputField = CK::password(c, "PasswordInputField", CK::call(f.root, &S::onPasswordChange),
                                           CK::call(f.root, &S::onPasswordEnd));
    s->m_createButton = CK::button(f.bottom, "CreateButton", true, CK::call(f.root, &S::onCreateTouch));
    s->m_createTimer = Kit::label(f.bottom->addChild("CreateTimer"), Style::textBody, Style::textMuted);
    Kit::prefer(s->m_createTimer->node(), -1.0f, Style::textBody + Style::gap);
    return f.root;
}
} // namespace

Platform::BVTemplatePtr BVVDevatkaConvention::convention()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, conventionNode);
}

BVMGameConventionPtr BVVDevatkaConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDevatkaConvention>(handle);
}

void BVVDevatkaConvention::onAwake()
{
    if (m_deckTitle)
        m_deckTitle->setText(localizable("devatka.convention.deck", ""));
    if (m_deckSelectable) {
        m_deckSelectable->setText(localizable("devatka.convention.deck_40", ""), 0);
        m_deckSelectable->setText(localizable("devatka.convention.deck_36", ""), 1);
        m_deckSelectable->setText(localizable("devatka.convention.deck_52", ""), 2);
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
