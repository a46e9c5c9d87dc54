#pragma once
// The create-table and quick-play screens of Thousand, Joker, Debertz, the domino games, Devatka
// and Yahtzee for the convention tests: each opened from its registered template on the
// convention fixture's client, by game handle and (quick play) entry key.

#include "tests/games/durak/ui/BVConventionFixture.h"

#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "ui/view/BVVSelectable.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Test {

using QuickOpener = std::function<std::shared_ptr<Game::BVVGameQuickConvention>(
    BVConventionFixture&, const std::string& handle, const std::string& key)>;
using CreateOpener =
    std::function<std::shared_ptr<Game::BVVGameConvention>(BVConventionFixture&, const std::string& handle)>;

template <class S>
QuickOpener quickOf()
{
    return [](BVConventionFixture& f, const std::string& handle, const std::string& key) {
        return std::static_pointer_cast<Game::BVVGameQuickConvention>(
            f.quickScreen<S>(S::registerTemplate(), handle, key));
    };
}

template <class S>
CreateOpener createOf()
{
    return [](BVConventionFixture& f, const std::string& handle) {
        return std::static_pointer_cast<Game::BVVGameConvention>(f.createScreen<S>(S::registerTemplate(), handle));
    };
}

// A group of a page's column by its node name ("Places", "Deck").
template <class G>
std::shared_ptr<G> groupOf(const BVConventionFixture& f, const std::string& name)
{
    auto n = f.part("SafeArea/Viewport/Content/" + name);
    return n ? n->component<G>() : nullptr;
}

template <class M>
M& as(Game::BVMGameConvention& m)
{
    return dynamic_cast<M&>(m);
}

} // namespace BV::Test
