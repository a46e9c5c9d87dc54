#include "games/domino/views/BVVDominoConvention.h"
#include "games/domino/views/BVVDominoConventionTemplates.h"

#include "games/domino/BVMDominoConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionKit.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Domino {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
namespace CK = ConventionKit;
using Platform::BVNodePtr;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"3", "3"}, {"4", "4"}};
const std::vector<CK::Option> kScores{{"50", "50"}, {"100", "100"}, {"150", "150"}};
const std::vector<CK::Option> kDrawing{{"1", "Off"}, {"2", "On"}};

BVNodePtr conventionNode()
{
    using S = BVVDominoConvention;
    auto f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    const auto& c = f.content;
    std::tie(s->m_gameIcon, s->m_gameName) = CK::heading(c);
    s->m_placeCountTitle = CK::title(c, "PlacesTitle");
    s->m_placeCountSelectable = CK::radio(c, "Places", kSeats, CK::call(f.root, &S::onPlacesChange));
    s->m_betTitle = CK::title(c, "BetTitle");
    s->m_betDropdown = CK::choice(c, "Bet", CK::call(f.root, &S::onBetChange));
    s->m_maxscoreTitle = CK::title(c, "MaxscoreTitle");
    s->m_maxscoreSelectable = CK::radio(c, "Maxscore", kScores, CK::call(f.root, &S::onMaxscoreChange));
    s->m_doborTitle = CK::title(c, "DoborTitle");
    s->m_doborSelectable = CK::radio(c, "Dobor", kDrawing, CK::call(f.root, &S::onDoborChange));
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

Platform::BVTemplatePtr BVVDominoConvention::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, conventionNode);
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
    if (m_maxscoreTitle)
        m_maxscoreTitle->setText(localizable("domino.convention.maxscore"));
    if (m_doborTitle)
        m_doborTitle->setText(localizable("domino.convention.dobor"));
    if (m_maxscoreSelectable) {
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_50"), 0);
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_100"), 1);
        m_maxscoreSelectable->setText(localizable("domino.convention.maxscore_150"), 2);
    }
    if (m_doborSelectable) {
        m_doborSelectable->setText(localizable("domino.convention.dobor_on"), 1);
        m_doborSelectable->setText(localizable("domino.convention.dobor_off"), 0);
    }
}

void BVVDominoConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model);
    if (!model || !m_maxscoreSelectable || !m_doborSelectable)
        return;
    m_maxscoreSelectable->setSelected(std::to_string(model->m_maxScore));
    m_doborSelectable->setSelected(model->m_dobor == 1 ? "2" : "1");
    if (model->isClassical())
        return;
    // The other games play to 100 with drawing on: nothing to choose.
    for (const char* v : {"50", "150"})
        if (auto o = m_maxscoreSelectable->getSelectable(std::string(v)))
            o->setInteractable(false);
    if (auto o = m_doborSelectable->getSelectable(std::string("1")))
        o->setInteractable(false);
    m_maxscoreSelectable->setSelected(std::string("100"));
    m_doborSelectable->setSelected(std::string("2"));
}

void BVVDominoConvention::onMaxscoreChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model); model && m_maxscoreSelectable)
        model->m_maxScore = Common::BVCommon::stringToInt(m_maxscoreSelectable->selectedValue());
}

void BVVDominoConvention::onDoborChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<Convention::BVMDominoConvention>(m_model); model && m_doborSelectable)
        model->m_dobor = m_doborSelectable->selectedIndex();
}

} // namespace BV::Game::Domino
