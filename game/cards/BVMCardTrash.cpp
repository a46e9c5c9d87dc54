/*
 * Makes discard and trick piles and empties them; a list with an unreadable entry leaves the new
 * pile empty.
 */
#include "game/cards/BVMCardTrash.h"

#include "game/cards/BVMCardSet.h"

namespace BV::Game::Cards::Card {

std::shared_ptr<BVMCardTrash> BVMCardTrash::trash()
{
    return std::make_shared<BVMCardTrash>();
}

std::shared_ptr<BVMCardTrash> BVMCardTrash::trash(std::optional<std::string_view> cards)
{
    auto t = trash();
    t->fromString(cards);
    return t;
}

void BVMCardTrash::clean()
{
    for (const BVMCardPtr& card : m_pieces) {
        if (auto v = card->view()) {
            // The links are cut in both directions, and v keeps the view alive until destroy
            // returns.
            v->setModel(nullptr);
            v->destroy();
            card->setView(nullptr);
        }
    }
    m_pieces.clear();
    if (auto v = view())
        v->clean();
}

std::shared_ptr<BVMCardTrick> BVMCardTrick::trick()
{
    return std::make_shared<BVMCardTrick>();
}

} // namespace BV::Game::Cards::Card
