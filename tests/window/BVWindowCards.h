#pragma once
// My card hand at a table in the window: where a card lies, the flick and the buttons that play
// on, and what a stuck table's failure says of my seat. Include after BVWindowMouse.h.

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Test {

namespace Card = Game::Cards::Card;

inline int32_t idOf(const std::shared_ptr<Card::BVVCard>& v)
{
    return v && v->model() ? v->model()->id() : 0;
}

// The card lies in my hand's row (not on its way there from the stock).
inline bool inHand(const Game::BVVGame& view, const std::shared_ptr<Card::BVVCard>& card)
{
    auto row = view.m_gameLayer ? view.m_gameLayer->find("Player 0 Field") : nullptr;
    if (!row || !card || !card->node())
        return false;
    const auto r = Platform::boundsOf(row->worldCorners());
    const auto c = Platform::boundsOf(card->node()->worldCorners());
    const float y = c.y + c.height / 2.0f, x = c.x + c.width / 2.0f;
    return y >= r.y - r.height && y <= r.y + 2.0f * r.height && x >= r.x - r.width && x <= r.x + 2.0f * r.width;
}

// Which of my seat's red and green buttons show, as a stuck table's failure says it.
inline std::string buttonsShown(const Game::BVVGamePlaceMy& seat)
{
    return "red " + std::to_string(shown(seat.m_buttonRed)) + " green " + std::to_string(shown(seat.m_buttonGreen));
}

// An offered card of my hand (in its row) that `avail` (card → its places) lets me play to one
// place only, flicked up: a flick cannot choose between places.
template <class Avail>
bool flickToItsOnePlace(Player& player, const Game::BVVGame& view, const Avail& avail,
                        const std::shared_ptr<Card::BVVCard>& v)
{
    if (!v || !v->model() || !v->m_active || !inHand(view, v))
        return false;
    auto it = avail.find(v->model()->id());
    if (it == avail.end() || it->second.size() != 1 || !player.mouse.flick(v->node()))
        return false;
    ++player.flicks;
    return true;
}

// The green button, else the red one, clicked where it shows; the one clicked, or none.
inline std::shared_ptr<Platform::BVButton> clickGreenOrRed(Player& player, Game::BVVGamePlaceMy& seat)
{
    for (auto& b : {seat.m_buttonGreen, seat.m_buttonRed})
        if (shown(b) && player.mouse.click(b->node()))
            return b;
    return nullptr;
}

} // namespace BV::Test
