/*
 * Declares the Devatka options once as a static table that the model and the views share. The deck
 * row is bound to m_deck, which holds a code and not a card count; deckSizeOf turns the code into
 * a size for display. The screens find the row by its name "deck", the same name the presets,
 * filters and information lines use.
 */
#include "games/devatka/BVMDevatkaConvention.h"

#include "core/BVData.h"
#include "games/devatka/BVDevatkaRules.h"

namespace BV::Game::Devatka::Convention {

const BVOptions& BVMDevatkaConvention::options()
{
    using M = BVMDevatkaConvention;
    // The choices stand as 40, 36, 52, which is not the order of their codes. The quick-play key
    // "d52" gives code "1", which is shown as 52.
    static const BVOptions o{
        .infoStem = "devatka.infotable.",
        .rows = {BVOptionRow::constant("insurance", "0"), BVOptionRow::constant("team_size", "1"),
                 BVOptionRow::constant("teams", ""),
                 BVOptionRow::number("deck", &M::m_deck)
                     .searched()
                     .showing([](int32_t code) { return std::to_string(deckSizeOf(code)); })
                     .offers({"devatka.convention.deck", "Deck"}, {{"2", "40", "devatka.convention.deck_40"},
                                                                   {"0", "36", "devatka.convention.deck_36"},
                                                                   {"1", "52", "devatka.convention.deck_52"}})},
        .filters = {"places", "times", "deck"},
        .presets = {{.attr = "places", .otherwise = "3", .filterOnly = true},
                    {.attr = "times", .otherwise = "60+20", .filterOnly = true},
                    {.attr = "deck",
                     .byKey = {{{"deck36", "d36"}, "0"}, {{"deck40", "d40"}, "2"}, {{"deck52", "d52"}, "1"}}}},
        .info = {{.attr = "deck", .title = {"devatka.info.deck_size"}}},
        .lines = {{.attr = "deck", .text = {"devatka.infotable.deck_"}}},
    };
    return o;
}

BVMDevatkaConvention::BVMDevatkaConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMDevatkaConvention", options())
{
    m_placesList = {3, 4};
    // The first entry is the default, so a new convention starts with three seats.
    m_placeCount = m_placesList.front();
}

bool BVMDevatkaConvention::loadConvention(const BVDataPtr& data)
{
    // The result is the framework's alone; reading the rows does not change it.
    const bool loaded = BVMGameConvention::loadConvention(data);
    readRows(data);
    return loaded;
}

std::string BVMDevatkaConvention::deckText() const
{
    return row("deck")->shown(*this);
}

} // namespace BV::Game::Devatka::Convention
