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
const std::vector<CK::Option> kTypes{{"6", "Full"}, {"7", "Mini"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVJokerConvention;
    return Page::createPage<S>({Page::Seats::Choice, kSeats, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_gameTypeSelectable = Page::radioRow(f, "GameType", s.m_gameTypeTitle, kTypes, &S::onGametypeChange);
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
    Page::setText(m_gameTypeTitle, localizable("joker.convention.gametype", "Game"));
    if (m_gameTypeSelectable) {
        m_gameTypeSelectable->setText(localizable("joker.convention.gametype_full", "Full"), 0);
        m_gameTypeSelectable->setText(localizable("joker.convention.gametype_mini", "Mini"), 1);
    }
}

void BVVJokerConvention::onStart()
{
    BVVGameConvention::onStart();
    if (auto model = std::dynamic_pointer_cast<BVMJokerConvention>(m_model); model && m_gameTypeSelectable)
        m_gameTypeSelectable->setSelected(std::to_string(model->m_gameType));
}

void BVVJokerConvention::onGametypeChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMJokerConvention>(m_model); model && m_gameTypeSelectable)
        model->m_gameType = Common::BVCommon::stringToInt(m_gameTypeSelectable->selectedValue());
}

} // namespace BV::Game::Joker
