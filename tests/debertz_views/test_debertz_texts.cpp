// The shipped language table has a text for every key the Debertz dialogs, seat labels and round
// results ask for, so their buttons and labels never come up empty.
#include "core/BVData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace BV::Test {
namespace {

TEST(DebertzTexts, EveryKeyTheTableAsksForHasAnEnglishText)
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/localizator/languages.xml", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = Common::BVData::bvData("languages");
    ASSERT_TRUE(doc->fromString(text.str()));
    auto en = doc->node("en");
    ASSERT_TRUE(en);
    for (const char* key : {"bet_title", "bet_make", "bet_pass", "replace_title", "replace_message",
                            "replace_replace", "replace_continue", "place_play", "place_vist", "place_pass",
                            "round_vyigral", "round_bayd", "game_vyigryvaet"}) {
        const auto value = en->attrStr(std::string("debertz.game.") + key);
        ASSERT_TRUE(value.has_value()) << key;
        EXPECT_FALSE(value->empty()) << key;
    }
}

} // namespace
} // namespace BV::Test
