// The shipped language table has a text for every key the Debertz and Joker dialogs, seat labels
// and round results ask for, so their buttons and labels never come up empty.
#include "tests/support/BVShippedTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace BV::Test {
namespace {

TEST(GameTexts, EveryKeyTheTablesAskForHasAnEnglishText)
{
    auto en = shippedEnglishTexts();
    ASSERT_TRUE(en);
    struct Case {
        const char* prefix;
        std::vector<const char*> keys;
    };
    for (const auto& c : std::vector<Case>{
             {"debertz.game.",
              {"bet_title", "bet_make", "bet_pass", "replace_title", "replace_message", "replace_replace",
               "replace_continue", "place_play", "place_vist", "place_pass", "round_vyigral", "round_bayd",
               "game_vyigryvaet"}},
             {"joker.game.",
              {"bet_title", "bet_min", "bet_max", "bet_make", "bet_pass", "trump_title", "trump_bet", "trump_pass",
               "joker_title", "joker_hightitle", "joker_lowtitle", "joker_1", "joker_2", "joker_3", "joker_4",
               "joker_5", "joker_6", "joker_10", "joker_11", "joker_12", "joker_13", "joker_14", "joker_15",
               "round_hist", "round_prize", "game_vyigryvaet"}},
         }) {
        for (const char* key : c.keys) {
            const auto value = en->attrStr(std::string(c.prefix) + key);
            ASSERT_TRUE(value.has_value()) << c.prefix << key;
            EXPECT_FALSE(value->empty()) << c.prefix << key;
        }
    }
}

} // namespace
} // namespace BV::Test
