#include "games/durak/BVVDurakQuickConvention.h"

#include "games/durak/BVMDurakConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Durak {

namespace {

using Convention::BVMDurakConvention;
using ConventionPage::setText;

} // namespace

BVMGameConventionPtr BVVDurakQuickConvention::makeModel(const std::string& handle)
{
    if (!BVMDurakConvention::handleRules(handle))
        return nullptr;
    return std::make_shared<BVMDurakConvention>(handle);
}

void BVVDurakQuickConvention::onAwake()
{
    setText(m_placesTitle, localizable("game.game_convention_players", "Players"));
    setText(m_deckTitle, localizable("durak.durak_convention_gametype", "Deck"));
    setText(m_addnearonlyTitle, localizable("durak.durak_convention_neighbours", "Neighbours throw in"));
    if (m_addnearonlySelectable) {
        m_addnearonlySelectable->setText(localizable("durak.durak_convention_neighbours_on", "Only"), 1);
        m_addnearonlySelectable->setText(localizable("durak.durak_convention_neighbours_off", "All"), 0);
    }
}

void BVVDurakQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferMulti = false;
    m_preferDeck = false;
    m_preferAdd = false;
    if (!m_model)
        return;
    if (auto* add = m_model->filter("addnearonly"))
        add->erase(std::remove(add->begin(), add->end(), std::string("0")), add->end());
}

void BVVDurakQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_placesSelectable, "places");
    preset(m_deckSelectable, "deck");
    preset(m_addnearonlySelectable, "addnearonly");
    onDeckChange(true);
    if (m_model->m_teamplay) {
        ConventionPage::show({m_placesTitle, m_placesSelectable, m_addnearonlyTitle, m_addnearonlySelectable}, false);
        return;
    }
    onPlacesChange(true);
    onAddnearonlyChange(true);
}

void BVVDurakQuickConvention::onPlacesChange(bool)
{
    if (!m_model || m_presetting || !m_placesSelectable)
        return;
    auto values = store(m_placesSelectable, "places");
    if (auto n = BVQuickRules::number(values, {4, false, m_preferMulti, {}}, m_key))
        m_model->m_placeCount = *n;
}

void BVVDurakQuickConvention::onDeckChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!model || m_presetting || !m_deckSelectable)
        return;
    auto values = store(m_deckSelectable, "deck");
    // The model's own deck keys win among several decks: "deck24" the 24-card, "deck52" the 52-card deck.
    BVQuickNumber rule{3, false, m_preferDeck, {{"deck24", "2"}, {"deck52", "3"}}};
    if (auto n = BVQuickRules::number(values, rule, m_key))
        model->m_deck = *n;
}

void BVVDurakQuickConvention::onAddnearonlyChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!model || m_presetting || !m_addnearonlySelectable)
        return;
    auto values = store(m_addnearonlySelectable, "addnearonly");
    if (auto on = BVQuickRules::flag(values, 2, m_preferAdd))
        model->m_addnearonly = *on;
}

void BVVDurakQuickConvention::onCreateTouchDurak()
{
    if (!m_model)
        return;
    auto* add = m_model->filter("addnearonly");
    std::vector<std::string> values = add ? *add : std::vector<std::string>{};
    values.push_back("0");
    m_model->setFilter("addnearonly", values);
    onCreateTouch();
}

} // namespace BV::Game::Durak
