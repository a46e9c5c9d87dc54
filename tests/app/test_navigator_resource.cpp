// The shipped navigator resource: every edition has its node with a lobby tree whose games
// are the edition's own handles, each in a room category; the application's navigator reads
// it at start and opens the splash screen.

#include "tests/app/test_application_support.h"
#include "tests/app/test_shell_client.h"

#include "app/BVConfig.h"
#include "core/BVData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

using BV::Common::BVData;
using BV::Config::BVConfig;

namespace {

BV::Common::BVDataPtr shippedResource()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/navigator.xml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto data = BVData::bvData();
    return data->fromString(text) ? data : nullptr;
}

} // namespace

TEST(NavigatorResource, EveryEditionHasALobbyTreeOfItsGamesInRoomCategories)
{
    auto data = shippedResource();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->node("universal"));
    ASSERT_TRUE(data->node("app"));
    for (const char* edition : {"bura", "club", "debertz", "devatka", "domino", "durak", "joker", "match3", "nardi",
                                "poker", "pool", "pref", "pyramid", "shahmati", "shashki", "slots", "snooker", "test",
                                "tysacha", "yahtzee"}) {
        auto node = data->node(edition);
        ASSERT_TRUE(node) << edition;
        EXPECT_FALSE(BVConfig::application(edition).empty()) << edition;
        ASSERT_GT(node->nodeCount(), 0) << edition;
        EXPECT_EQ(node->node(0)->attrStr("type").value_or(""), "house") << edition;
        std::set<std::string> points;
        int32_t rooms = 0;
        for (int32_t i = 0; i < node->nodeCount(); ++i) {
            auto space = node->node(i);
            auto virt = space->attrStr("virt").value_or("");
            auto type = space->attrStr("type").value_or("");
            if (type == "point")
                points.insert(space->attrStr("absl").value_or(""));
            if (type == "room" || type == "tunnel_room") {
                // lobby . category . game . room: the room sits in its game's category.
                auto absl = space->attrStr("absl").value_or("");
                auto handle = absl.substr(1, absl.find('/', 1) - 1);
                EXPECT_NE(BVConfig::gameId(handle), 0) << edition << " " << handle;
                EXPECT_TRUE(points.count(handle)) << edition << " " << handle;
                EXPECT_NE(virt.find("." + handle + "."), std::string::npos) << virt;
                ++rooms;
            }
        }
        EXPECT_GT(rooms, 0) << edition;
    }
}

TEST(NavigatorResource, TheApplicationsNavigatorStartsFromItAndOpensTheSplash)
{
    BV::Test::ShellClient client("durak");
    client.with([] { BV::Test::installViewTemplates(); });
    client.frames(2);
    auto nav = client.app()->navigator();
    ASSERT_TRUE(nav);
    EXPECT_TRUE(client.logged("navigator start ok"));
    EXPECT_EQ(nav->defaultScene(), "BVSEnter");
    EXPECT_EQ(nav->lobbyScene(), "BVSLobby");
    ASSERT_EQ(nav->sceneCount(), 1);
    EXPECT_EQ(nav->layouts().back()->node()->name(), "BVSAppLoad");
    ASSERT_TRUE(nav->data());
    EXPECT_TRUE(nav->data()->node("durak"));
}
