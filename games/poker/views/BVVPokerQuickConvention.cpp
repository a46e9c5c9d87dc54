#include "games/poker/views/BVVPokerQuickConvention.h"

#include "games/poker/BVMPokerConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/style/BVVStyle.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Poker {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMPokerConvention;

const std::vector<CK::Option> kSeats{{"2", "2"}, {"4", "4"}, {"6", "6"}};

const BVOptionRow& typeRow()
{
    return *BVMPokerConvention::options().row("typebet");
}

Platform::BVNodePtr quickNode()
{
    using S = BVVPokerQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        s.m_typeSelectable = Page::multiRow(f, "Type", s.m_typeTitle, Page::choicesOf(typeRow()), &S::onTypeChange);
        // The betting types are two words in most languages: they wrap in their cells, in the
        // caption size so that two lines fit.
        for (const auto& option : s.m_typeSelectable->m_toggles)
            if (option->m_text) {
                option->m_text->setFontSize(Views::Style::textSmall);
                option->m_text->setOverflow(Platform::BVLabel::Overflow::Wrap);
            }
    });
}

} // namespace

Platform::BVTemplatePtr BVVPokerQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVPokerQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMPokerConvention>(handle);
}

void BVVPokerQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::rowTexts(*this, typeRow(), m_typeTitle, m_typeSelectable);
}

void BVVPokerQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferMini = false;
}

void BVVPokerQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    Page::setText(m_betTitle, "Max Buy-in");
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_typeSelectable, typeRow().attr.c_str());
    onPlacesChange(true);
    onTypeChange(true);
    onBetUpdate();
}

void BVVPokerQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    auto values = store(m_placesSelectable, "places");
    // Whatever the key, a full table is taken whenever it is among several choices.
    if (values.size() > 1 && values.size() <= 3 && std::find(values.begin(), values.end(), "6") != values.end()) {
        m_model->m_placeCount = 6;
        return;
    }
    if (auto n = BVQuickRules::number(values, {3, false, m_preferMulti, {}}, m_key))
        m_model->m_placeCount = *n;
}

void BVVPokerQuickConvention::onTypeChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPokerConvention>(m_model);
    if (!model || m_presetting || !m_typeSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_typeSelectable, typeRow().attr.c_str()), {3, false, m_preferMini, {}},
                                      m_key))
        typeRow().set(*model, *n);
}

} // namespace BV::Game::Poker
