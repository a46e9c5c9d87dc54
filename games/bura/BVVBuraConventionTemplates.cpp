#include "games/bura/BVVBuraConventionTemplates.h"

#include "games/bura/BVVBuraConvention.h"
#include "games/bura/BVVBuraQuickConvention.h"

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVVConventionChoice.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Bura {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
namespace CK = ConventionKit;
using Platform::BVNodePtr;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::vector<CK::Option> kQuickSeats{{"2", "2"}, {"3", "3"}};
const std::vector<CK::Option> kLimits{{"2", "2"}, {"6", "6"}, {"12", "12"}};
const std::vector<CK::Option> kOffOn{{"1", "Off"}, {"2", "On"}};

// The fixed game and turn times on one row, each after its caption.
void fixedTimes(const BVNodePtr& content, std::shared_ptr<Platform::BVLabel>& game,
                std::shared_ptr<Platform::BVLabel>& turn)
{
    auto row = content->addChild("Times");
    Kit::prefer(row, -1.0f, Style::touchMin);
    auto half = [&](const char* name, float from, float to, const char* caption) {
        auto n = row->addChild(name);
        n->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        n->transform().setOffsetMin({0.0f, 0.0f});
        n->transform().setOffsetMax({0.0f, 0.0f});
        auto c = n->addChild("Caption");
        c->transform().setAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
        c->transform().setOffsetMin({0.0f, 0.0f});
        c->transform().setOffsetMax({0.0f, 0.0f});
        Kit::label(c, Style::textBody, Style::textMuted, Platform::BVLabel::Alignment::MiddleLeft)->setText(caption);
        auto v = n->addChild("Value");
        v->transform().setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
        v->transform().setOffsetMin({0.0f, 0.0f});
        v->transform().setOffsetMax({-Style::gap, 0.0f});
        return Kit::label(v, Style::textHeading, Style::text, Platform::BVLabel::Alignment::MiddleLeft);
    };
    game = half("Game", 0.0f, 0.5f, "Game");
    turn = half("Turn", 0.5f, 1.0f, "Move");
}

BVNodePtr conventionNode()
{
    using S = BVVBuraConvention;
    auto f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    const auto& c = f.content;
    std::tie(s->m_gameIcon, s->m_gameName) = CK::heading(c);
    s->m_placeCountTitle = CK::title(c, "PlacesTitle");
    s->m_placeCountSelectable = CK::radio(c, "Places", kSeats, CK::call(f.root, &S::onPlacesChange));
    s->m_betTitle = CK::title(c, "BetTitle");
    s->m_betDropdown = CK::choice(c, "Bet", CK::call(f.root, &S::onBetChange));
    s->m_timeTitle = CK::title(c, "TimeTitle");
    fixedTimes(c, s->m_timeGameFixed, s->m_timeTurnFixed);
    s->m_maxscoreTitle = CK::title(c, "MaxscoreTitle");
    s->m_maxscoreSelectable = CK::radio(c, "Maxscore", kLimits, CK::call(f.root, &S::onMaxscoreChange));
    s->m_facedownTitle = CK::title(c, "FacedownTitle");
    s->m_facedownSelectable = CK::radio(c, "Facedown", kOffOn, CK::call(f.root, &S::onFacedownChange));
    std::tie(s->m_changePasswordToggle, s->m_privateLabel) =
        CK::toggle(c, "Private", CK::call(f.root, &S::onPrivateChange));
    s->m_passwordInputField = CK::password(c, "PasswordInputField", CK::call(f.root, &S::onPasswordChange),
                                           CK::call(f.root, &S::onPasswordEnd));
    s->m_createButton = CK::button(f.bottom, "CreateButton", true, CK::call(f.root, &S::onCreateTouch));
    s->m_createTimer = Kit::label(f.bottom->addChild("CreateTimer"), Style::textBody, Style::textMuted);
    Kit::prefer(s->m_createTimer->node(), -1.0f, Style::textBody + Style::gap);
    return f.root;
}

BVNodePtr quickNode()
{
    using S = BVVBuraQuickConvention;
    auto f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    const auto& c = f.content;
    std::tie(s->m_gameIcon, s->m_gameName) = CK::heading(c);
    s->m_placesTitle = CK::title(c, "PlacesTitle");
    s->m_placesSelectable = CK::multi(c, "Places", kQuickSeats, CK::call(f.root, &S::onPlacesChange));
    s->m_maxscoreTitle = CK::title(c, "MaxscoreTitle");
    s->m_maxscoreSelectable = CK::multi(c, "Maxscore", kLimits, CK::call(f.root, &S::onMaxscoreChange));
    s->m_facedownTitle = CK::title(c, "FacedownTitle");
    s->m_facedownSelectable = CK::multi(c, "Facedown", kOffOn, CK::call(f.root, &S::onFacedownChange));
    s->m_betTitle = CK::title(c, "BetTitle");
    s->m_bet = CK::stepper(c, "Bet", CK::call(f.root, &S::onBetChange), nullptr);
    CK::title(c, "BetMaxTitle")->setText("Up to");
    s->m_betMax = CK::stepper(c, "BetMax", nullptr, CK::call(f.root, &S::onBetMaxChange));
    s->m_createButton = CK::button(f.bottom, "JoinButton", true, CK::call(f.root, &S::onCreateTouch));
    return f.root;
}

} // namespace

void BVVBuraConventionTemplates::registerAll()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(BVVBuraConvention::templateName))
        lib.add(BVVBuraConvention::templateName, conventionNode);
    if (!lib.get(BVVBuraQuickConvention::templateName))
        lib.add(BVVBuraQuickConvention::templateName, quickNode);
}

Platform::BVTemplatePtr BVVBuraConventionTemplates::convention()
{
    registerAll();
    return Platform::BVTemplateLibrary::current().get(BVVBuraConvention::templateName);
}

Platform::BVTemplatePtr BVVBuraConventionTemplates::quickConvention()
{
    registerAll();
    return Platform::BVTemplateLibrary::current().get(BVVBuraQuickConvention::templateName);
}

} // namespace BV::Game::Bura
