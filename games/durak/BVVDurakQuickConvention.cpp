/*
 * Declares the quick-play groups once as a static table, from which the base class is constructed;
 * the class itself only gives the groups their names and turns a handle into a Durak model.
 */
#include "games/durak/BVVDurakQuickConvention.h"

#include "games/durak/BVMDurakConvention.h"

namespace BV::Game::Durak {

using Convention::BVMDurakConvention;

const BVQuickScreen& BVVDurakQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    using Rule = BVQuickGroup::Rule;
    auto team = [](const BVMGameConvention& m, const std::string&) { return m.m_teamplay; };
    static const BVQuickScreen s{
        .options = &BVMDurakConvention::options,
        .seats = {{"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {4, false, false, {}}, .hiddenWhen = team},
            // The key's own deck wins among several decks.
            {.node = "Deck", .attr = "deck", .number = {3, false, false, {{"deck24", "2"}, {"deck52", "3"}}}},
            {.node = "Neighbours",
             .attr = "addnearonly",
             .rule = Rule::Flag,
             .onValue = 2,
             .hiddenWhen = team,
             .marker = "0"},
        },
        .resolveOrder = {"Deck", "Places", "Neighbours"},
    };
    return s;
}

void BVVDurakQuickConvention::onAwake()
{
    // The indexes follow the order of the groups in screen(): 0 Places, 1 Deck, 2 Neighbours.
    // Reordering that table means reordering these lines. With another number of groups the three
    // pointers are left unset.
    if (m_groups.size() == 3) {
        m_placesSelectable = m_groups[0];
        m_deckSelectable = m_groups[1];
        m_addnearonlySelectable = m_groups[2];
    }
    BVVOptionsQuickConvention::onAwake();
}

BVMGameConventionPtr BVVDurakQuickConvention::makeModel(const std::string& handle)
{
    // The handle is checked first, so a model is built only when its rules are known.
    if (!BVMDurakConvention::handleRules(handle))
        return nullptr;
    return std::make_shared<BVMDurakConvention>(handle);
}

} // namespace BV::Game::Durak
