#pragma once
// Reads back the card toolkit's collections of a Durak model against its table: every card of
// the deck lies in exactly one of them (the trump card under the stock in the trump model),
// each card knows the collection it lies in, and stock, field and hands hold what the table
// holds, in its order. The discard pile holds the rest.

#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakPlace.h"

#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// The ids of a collection slot by slot, 0 for an empty slot.
inline std::vector<int32_t> cardIds(const Game::Cards::Card::BVMCardCollection& collection)
{
    std::vector<int32_t> out;
    for (const auto& card : collection.cards())
        out.push_back(card->isGap() ? 0 : card->id());
    return out;
}

inline std::shared_ptr<Game::Cards::Card::BVMCardHand> durakHand(const Game::Durak::BVMDurak& model, int32_t position)
{
    auto seat = std::dynamic_pointer_cast<Game::Durak::Place::BVMDurakPlace>(model.placeAt(position));
    return seat ? seat->m_hand : nullptr;
}

// What is out of step, or empty.
inline std::string cardsOutOfStep(const Game::Durak::BVMDurak& model)
{
    using Collection = Game::Cards::Card::BVMCardCollection;
    const auto& t = model.table();
    const bool game = t.m_gameInfo && t.m_kozyrpiece != 0;
    std::string out;
    auto text = [](const std::vector<int32_t>& ids) {
        std::string s;
        for (int32_t id : ids)
            s += std::to_string(id) + " ";
        return s;
    };
    std::map<int32_t, std::vector<std::string>> where;
    auto read = [&](const std::string& name, const std::shared_ptr<Collection>& c, const std::vector<int32_t>* want) {
        const auto ids = cardIds(*c);
        if (want && ids != *want)
            out += name + " holds " + text(ids) + "instead of " + text(*want) + "\n";
        for (const auto& card : c->cards()) {
            if (card->isGap())
                continue;
            where[card->id()].push_back(name);
            if (card->location() != c)
                out += "card " + std::to_string(card->id()) + " in " + name + " names another collection\n";
        }
    };
    const std::vector<int32_t> none;
    read("stock", model.deck(), game ? &t.m_deck : &none);
    read("field", model.field(), game ? &t.m_field : &none);
    read("trash", model.trash(), game ? nullptr : &none);
    for (int32_t p = 0; p < model.placeCount(); ++p)
        if (auto hand = durakHand(model, p))
            read("hand " + std::to_string(p), hand, game ? &t.m_seats[static_cast<size_t>(p)].hand : &none);
    if (model.trump()->id() != (game ? t.m_kozyrpiece : 0))
        out += "trump model " + std::to_string(model.trump()->id()) + "\n";
    if (!game)
        return out;
    if (!t.m_empty)
        where[t.m_kozyrpiece].push_back("trump");
    for (int32_t id : t.deckTemplate()) {
        const auto it = where.find(id);
        if (it == where.end() || it->second.size() != 1) {
            out += "card " + std::to_string(id) + " in";
            for (const auto& name : it == where.end() ? std::vector<std::string>{} : it->second)
                out += " " + name;
            out += "\n";
        }
    }
    if (where.size() != t.deckTemplate().size())
        out += "cards of another deck\n";
    return out;
}

} // namespace BV::Test
