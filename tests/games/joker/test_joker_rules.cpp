// The Joker options, the card-id tables and the forbidden bid: pure functions of their input.

#include "tests/games/joker/BVJokerFixture.h"

#include "core/BVData.h"

namespace BV::Test::Joker {
namespace {

using Convention::BVMJokerConvention;

// Local ids run 1 to 36, nine to a suit from six to ace, while standard ids leave room for the low
// cards. Each suit therefore has its own offset: 1 and 9 gain 43 (44, 52), 10 and 18 gain 21 (31,
// 39), 19 and 27 lose 1 (18, 26), 28 and 36 lose 23 (5, 13).
TEST(JokerCards, LocalAndStandardIdsMapBothWays)
{
    struct Case {
        int32_t local, standard;
    };
    // Six and ace of each suit, the two jokers, and the face-down card.
    const Case cases[] = {{0, 0},   {1, 44},  {9, 52},  {10, 31}, {18, 39},
                          {19, 18}, {27, 26}, {28, 5},  {36, 13}};
    for (const auto& c : cases) {
        EXPECT_EQ(BVMJoker::cardLocalToStandard(c.local), c.standard) << c.local;
        EXPECT_EQ(BVMJoker::cardStandardToLocal(c.standard), c.local) << c.standard;
    }
    // Twos to fives are not in the deck; ids beyond either table read as face down.
    for (int32_t standard : {1, 4, 14, 17, 53, -1, 1000})
        EXPECT_EQ(BVMJoker::cardStandardToLocal(standard), 0) << standard;
    for (int32_t local : {37, -1, 99})
        EXPECT_EQ(BVMJoker::cardLocalToStandard(local), 0) << local;
    // isJoker takes a standard id, so the local ids are converted first: 28 becomes 5 and 19
    // becomes 18.
    EXPECT_TRUE(BVMJoker::isJoker(BVMJoker::cardLocalToStandard(28)));
    EXPECT_TRUE(BVMJoker::isJoker(BVMJoker::cardLocalToStandard(19)));
}

TEST(JokerCards, EveryDeckCardHasOneStandardId)
{
    std::set<int32_t> seen;
    for (int32_t local = 1; local <= 36; ++local) {
        const int32_t standard = BVMJoker::cardLocalToStandard(local);
        // A failed insert means two local cards share a standard id; the way back could then
        // restore only one of them.
        EXPECT_TRUE(seen.insert(standard).second) << local;
        EXPECT_EQ(BVMJoker::cardStandardToLocal(standard), local);
    }
}

// The search covers 0 to the hand size, and -1 means every bid in that range is offered. With
// "0,1,3" and three cards, 3 is offered and 2 is not, so 2 is forbidden. In "0,1,2,4" the 4 lies
// above the hand and does not count. An empty list leaves 0, 1 and 2 open for two cards, and the
// largest wins.
TEST(JokerBids, TheForbiddenBidIsTheLargestNotOffered)
{
    struct Case {
        const char* bids;
        int32_t hand, forbidden;
    };
    const Case cases[] = {{"0,1,2,4", 3, 3}, {"0,1,2,3", 3, -1}, {"1,2,3", 3, 0},
                          {"0,1,3", 3, 2},   {"", 2, 2},         {"0", 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(BVAJoker::forbiddenBid(c.bids, c.hand), c.forbidden) << c.bids;
}

TEST(JokerConvention, FreshDefaultsAndPresets)
{
    BVMJokerConvention fresh("joker");
    EXPECT_EQ(fresh.m_placesList, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(fresh.m_placeCount, 2);
    EXPECT_EQ(fresh.m_gameType, 6);
    ASSERT_EQ(fresh.m_filters.size(), 3u);
    EXPECT_EQ(fresh.m_filters[0].first, "places");
    EXPECT_EQ(fresh.m_filters[1].first, "times");
    EXPECT_EQ(fresh.m_filters[2].first, "type_game");

    struct Case {
        const char* key;
        int32_t type, places;
    };
    // Each preset answers to its full name and to its first three letters.
    const Case cases[] = {{"classic", 6, 4}, {"cla", 6, 4}, {"mini", 7, 4},
                          {"min", 7, 4},     {"duel", 7, 2}, {"due", 7, 2}};
    for (const auto& c : cases) {
        BVMJokerConvention k("joker");
        k.useDefault(std::string(c.key));
        EXPECT_EQ(k.m_gameType, c.type) << c.key;
        EXPECT_EQ(k.m_placeCount, c.places) << c.key;
        // A preset sets the type and places twice, as members and as filter texts, and the two
        // must agree.
        EXPECT_EQ(*k.filter("type_game"), std::vector<std::string>{std::to_string(c.type)}) << c.key;
        EXPECT_EQ(*k.filter("places"), std::vector<std::string>{std::to_string(c.places)}) << c.key;
        EXPECT_EQ(*k.filter("times"), std::vector<std::string>{"60+20"}) << c.key;
    }
    // An unknown key keeps the type and place count and leaves the places filter empty, yet still
    // fills in the times. Type 7 is set beforehand because a fresh 6 would hide a reset.
    BVMJokerConvention other("joker");
    other.m_gameType = 7;
    other.useDefault(std::string("sochi"));
    EXPECT_EQ(other.m_gameType, 7);
    EXPECT_EQ(other.m_placeCount, 2);
    EXPECT_TRUE(other.filter("places")->empty());
    EXPECT_EQ(*other.filter("times"), std::vector<std::string>{"60+20"});
}

TEST(JokerConvention, WireFormEndsWithTheJokerPart)
{
    BVMJokerConvention k("joker");
    k.m_gameType = 7;
    auto data = k.saveConvention(false);
    ASSERT_TRUE(data);
    const std::string text = data->toString();
    // The match is on exact text, so the order of the attributes counts as well as their values.
    EXPECT_NE(text.find(R"(insurance="0" team_size="1" teams="" type_game="7")"), std::string::npos) << text;
    EXPECT_EQ(text.find("filters"), std::string::npos) << text;

    BVMJokerConvention back("joker");
    ASSERT_TRUE(back.loadConvention(data));
    // A fresh convention holds 6, so 7 can only have come from the loaded data.
    EXPECT_EQ(back.m_gameType, 7);

    // A convention without the type reads 0, which the texts show as mini.
    BVMJokerConvention bare("joker");
    // Loading overwrites the fresh 6 even when the attribute is absent.
    ASSERT_TRUE(bare.loadConvention(Common::BVData::bvData("convention")));
    EXPECT_EQ(bare.m_gameType, 0);
    const auto fields = bare.displayableFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second, bare.localizable("joker.info.mini"));
}

TEST(JokerConvention, InformationLinesAndConditions)
{
    BVMJokerConvention k("joker");
    k.m_timeGame = 180;
    k.m_timeTurn = 50;
    k.m_bet = 250000;
    const auto lines = k.displayableFields2();
    ASSERT_EQ(lines.size(), 3u);
    // Both times are held in seconds: 180 shows as 03:00 and 50 as 00:50, while the conditions
    // below carry them raw as "180+50".
    EXPECT_NE(lines[1].find("03:00 / 00:50"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], k.localizable("joker.infotable.gametype_full"));

    // The current filter is set on the class, not on k, so one left by an earlier test could still
    // apply here.
    Game::BVMGameConvention::setCurrentFilter(nullptr);
    auto conditions = k.saveConditions();
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->toString(), R"(<conditions bets="250000" times="180+50" type_game="6"/>)");
}

} // namespace
} // namespace BV::Test::Joker
