// The slots' game entry: the handles it lists and, for each handle, the machine view its family
// plays and the lobby's picture.
#include "tests/support/BVTestRuntime.h"

#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/BVSlotsInstall.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "platform/scene/BVTemplate.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

// Asks the slots' entry to describe one handle after another, each into its own description
// object, and compares the adapter name, view template, lobby picture and convention view it
// filled in.
TEST(SlotInstall, EachHandleGetsItsFamilysViewAndPicture)
{
    BVTestRuntime rt;
    const auto entry = Game::Slots::gameEntry();
    // Vector equality checks order as well as content, so reordering the handles fails here too.
    EXPECT_EQ(entry.handles,
              (std::vector<std::string>{"slots_paradise", "slots_m3xmas", "slots_kingocean", "slots_m3elixir"}));
    struct Case {
        const char* handle;
        std::string view, picture;
    };
    const std::string kit = Game::Slots::BVVSlotTemplate::templateName;
    // The last two handles are not in the list above, yet describe must still give them the kit's
    // general view with an empty picture, just as for slots_m3xmas.
    for (const auto& c : std::initializer_list<Case>{{"slots_paradise", "BVVSlotTemplateScript", "slot_paradise_wild"},
                                                     {"slots_kingocean", "BVVSlotTemplateServer", "slot_symbol_7"},
                                                     {"slots_m3elixir", "BVVSlotTemplateElixir", ""},
                                                     {"slots_m3xmas", kit, ""},
                                                     {"slots_cleo", kit, ""},
                                                     {"slots_maya", kit, ""}}) {
        // A new object per case keeps one handle's values from satisfying the next one's checks.
        Views::BVGame d;
        entry.describe(c.handle, d);
        EXPECT_EQ(d.m_gameAdapterName, Game::Slots::BVASlotTemplate::kClassName) << c.handle;
        // Must stop here on null, since the next check dereferences the view; the remaining
        // handles then go unchecked.
        ASSERT_TRUE(d.GameView) << c.handle;
        EXPECT_EQ(d.GameView->name(), c.view) << c.handle;
        EXPECT_EQ(d.lobbyPicture, c.picture) << c.handle;
        EXPECT_TRUE(d.GameConventionView) << c.handle;
    }
}

} // namespace
} // namespace BV::Test
