#include "games/blackjack/views/BVVBlackjackTable.h"

#include "game/views/BVVGameTemplates.h"

namespace BV::Game::Blackjack {

namespace {

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    BVVGameTemplates::buildGameViewAs<BVVBlackjackTable>(BVVBlackjackTable::templateName, &n);
    return n;
}

} // namespace

Platform::BVTemplatePtr BVVBlackjackTable::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

} // namespace BV::Game::Blackjack
