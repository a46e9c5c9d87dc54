// Every text the match-3 window looks up has its words in the shipped English file, and the
// rules panel shows the rules of its own game.
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

#include "tests/support/BVShippedTexts.h"

#include <set>

namespace BV::Test::Match3Window {
namespace {

TEST(Match3WindowTexts, EveryKeyTheWindowLooksUpIsShipped)
{
    for (const char* handle : {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"}) {
        auto en = shippedEnglishTexts();
        ASSERT_TRUE(en);
        std::set<std::string> missing;
        auto lookup = [en, &missing](const std::string& key, const std::optional<std::string>& fallback) {
            if (en->isAttr(key))
                return en->attrStr(key).value_or(std::string());
            missing.insert(key);
            return fallback.value_or(std::string());
        };
        // The lookup goes in before the window is built: its template asks for its words.
        Match3WindowClient client(handle, 1000000, true, lookup);
        client.open("", "10");
        client.press("SafeArea/Controls/RulesButton");
        auto rules = client.root->componentInChildren<BVVMatch3Rules>(true);
        EXPECT_TRUE(rules->node()->activeSelf());
        EXPECT_EQ(rules->m_txt->text(), en->attrStr(std::string("help.text_") + handle).value_or("?"));
        client.press("SafeArea/Bets/Bet2/BetLock2");
        EXPECT_NE(client.popupText().find("This bet opens at the rating "), std::string::npos);
        client.popup->notMoney();
        client.press("SafeArea/Controls/Start");
        std::string list;
        for (const auto& k : missing)
            list += k + " ";
        EXPECT_EQ(list, "") << handle;
    }
}

} // namespace
} // namespace BV::Test::Match3Window
