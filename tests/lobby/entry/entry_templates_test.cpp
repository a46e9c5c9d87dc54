// The entry templates in a template storage: they join what the storage holds and never
// replace an edition's own screen.

#include "lobby/entry/BVEntryTemplates.h"
#include "platform/scene/BVTemplate.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

TEST(EntryTemplates, TheStorageKeepsItsOwnScreensAndGainsTheRest)
{
    BVTestRuntime rt;
    Views::BVVPrefabStorage storage;
    auto own = Platform::BVTemplate::make("BVSEnter", [] { return Platform::BVNode::make("Own"); });
    storage.scenes.push_back(own);
    Lobby::BVEntryTemplates::fill(storage);
    EXPECT_EQ(storage.scene("bvsenter"), own);
    ASSERT_TRUE(storage.scene("bvslogonlast"));
    ASSERT_TRUE(storage.sceneAppLoad);
    EXPECT_EQ(storage.sceneAppLoad->name(), "BVSAppLoad");
    // A second fill adds nothing twice.
    const size_t count = storage.scenes.size();
    Lobby::BVEntryTemplates::fill(storage);
    EXPECT_EQ(storage.scenes.size(), count);
}

} // namespace
} // namespace BV::Test
