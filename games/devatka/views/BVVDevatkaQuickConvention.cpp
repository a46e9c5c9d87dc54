#include "games/devatka/views/BVVDevatkaQuickConvention.h"

#include "games/devatka/BVMDevatkaConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Devatka {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMDevatkaConvention;

const std::vector<CK::Option> kSeats{{"3", "3"}, {"4", "4"}};
// Option 0 the 40-card deck, 1 the 36-card deck, 2 the 52-card deck; each value its code.
const std::vector<CK::Option> kDecks{{"2", "40"}, {"0", "36"}, {"1", "52"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVDevatkaQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_placesSelectable = Page::multiRow(f, "Places", s.m_placesTitle, kSeats, &S::onPlacesChange);
        s.m_timeSelectable = Page::multiRow(f, "Time", s.m_timeTitle, Page::quickTimes(), &S::onTimeChange);
        s.m_deckSelectable = Page::multiRow(f, "Deck", s.m_deckTitle, kDecks, &S::onDeckChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVDevatkaQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVDevatkaQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDevatkaConvention>(handle);
}

void BVVDevatkaQuickConvention::onAwake()
{
    Page::setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    Page::setText(m_deckTitle, localizable("devatka.convention.deck", "Deck"));
    if (m_deckSelectable) {
        m_deckSelectable->setText(localizable("devatka.convention.deck_36", "36"), 1);
        m_deckSelectable->setText(localizable("devatka.convention.deck_40", "40"), 0);
        m_deckSelectable->setText(localizable("devatka.convention.deck_52", "52"), 2);
    }
}

void BVVDevatkaQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferDeck = false;
    m_preferQuick = true;
}

void BVVDevatkaQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_timeSelectable, "times");
    preset(m_deckSelectable, "deck");
    onPlacesChange(true);
    onDeckChange(true);
    onTimeChange(true);
}

void BVVDevatkaQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    if (auto n = BVQuickRules::number(store(m_placesSelectable, "places"), {0, true, m_preferMulti, {}}, m_key))
        m_model->m_placeCount = *n;
}

void BVVDevatkaQuickConvention::onDeckChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(m_model);
    if (!model || m_presetting || !m_deckSelectable)
        return;
    BVQuickNumber rule{3, false, m_preferDeck, {{"d36", "0"}, {"d52", "1"}, {"d40", "2"}}};
    if (auto n = BVQuickRules::number(store(m_deckSelectable, "deck"), rule, m_key))
        model->m_deck = *n;
}

void BVVDevatkaQuickConvention::onTimeChange(bool)
{
    if (!m_model || m_presetting || !m_timeSelectable)
        return;
    applyTimes(store(m_timeSelectable, "times"), m_preferQuick);
}

} // namespace BV::Game::Devatka
