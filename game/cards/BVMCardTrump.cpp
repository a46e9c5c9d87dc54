/*
 * Makes trump cards and passes suit changes to their view; with no view, or one that is no
 * IBVVCardTrump, the cast gives null and nothing happens.
 */
#include "game/cards/BVMCardTrump.h"

namespace BV::Game::Cards::Card {

std::shared_ptr<BVMCardTrump> BVMCardTrump::trump()
{
    return std::make_shared<BVMCardTrump>();
}

std::shared_ptr<BVMCardTrump> BVMCardTrump::trump(int32_t cid)
{
    auto t = trump();
    t->setId(cid);
    return t;
}

void BVMCardTrump::onSetSuit()
{
    if (auto indicator = std::dynamic_pointer_cast<IBVVCardTrump>(view()))
        if (indicator->showsSuit())
            indicator->showSuit();
}

} // namespace BV::Game::Cards::Card
