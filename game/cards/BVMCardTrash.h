#pragma once
// BVMCardTrash: the discard pile; BVMCardTrick: the pile of tricks a seat has taken.
// Cleaning a pile destroys its card views at once instead of letting the view fade them.

#include "game/cards/BVMCardCollection.h"

namespace BV::Game::Cards::Card {

class BVMCardTrash : public BVMCardCollection {
public:
    explicit BVMCardTrash(const char* className = "BVMCardTrash") : BVMCardCollection(className) {}

    static std::shared_ptr<BVMCardTrash> trash();
    static std::shared_ptr<BVMCardTrash> trash(std::optional<std::string_view> cards);

    void clean() override;
};

class BVMCardTrick : public BVMCardTrash {
public:
    explicit BVMCardTrick(const char* className = "BVMCardTrick") : BVMCardTrash(className) {}

    static std::shared_ptr<BVMCardTrick> trick();
};

} // namespace BV::Game::Cards::Card
