// The Devatka table options: defaults, quick-play presets, the wire form and the information
// lines.

#include "tests/games/devatka/BVDevatkaFixture.h"

#include "core/BVData.h"

namespace BV::Test::Devatka {
namespace {

using Convention::BVMDevatkaConvention;

// A fresh convention offers tables of three or four places and starts on deck code 0. Its three
// quick-play filters already exist but hold no value.
TEST(DevatkaConvention, FreshDefaults)
{
    BVMDevatkaConvention k("devatka");
    EXPECT_EQ(k.m_placesList, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(k.m_deck, 0);
    for (const char* f : {"places", "times", "deck"}) {
        // The filter comes back as a pointer, so a null must end the test here, before the next
        // line dereferences it.
        ASSERT_NE(k.filter(f), nullptr) << f;
        EXPECT_TRUE(k.filter(f)->empty()) << f;
    }
}

TEST(DevatkaConvention, QuickPlayPresets)
{
    // Deck codes are not in order of size: 0 is 36 cards, 1 is 52 and 2 is 40. Two spellings of a
    // key must give the same preset.
    const struct {
        const char* key;
        int32_t deck;
        const char* filter;
    } cases[] = {{"d36", 0, "0"},    {"deck36", 0, "0"}, {"d40", 2, "2"},
                 {"deck40", 2, "2"}, {"d52", 1, "1"},    {"deck52", 1, "1"}};
    for (const auto& c : cases) {
        BVMDevatkaConvention k("devatka");
        // Gives 1 for the codes 0 and 2, and 0 for the code 1, so the deck always differs from the
        // expected one and the preset has to change it.
        k.m_deck = 1 - c.deck % 2; // something else before
        k.useDefault(std::string(c.key));
        EXPECT_EQ(k.m_deck, c.deck) << c.key;
        EXPECT_EQ(*k.filter("deck"), std::vector<std::string>{c.filter}) << c.key;
        EXPECT_EQ(*k.filter("places"), std::vector<std::string>{"3"}) << c.key;
        EXPECT_EQ(*k.filter("times"), std::vector<std::string>{"60+20"}) << c.key;
    }
    // A key naming no known deck leaves the deck and its filter alone, yet the places and times
    // are still preset.
    BVMDevatkaConvention other("devatka");
    other.m_deck = 2;
    other.useDefault(std::string("deck48"));
    EXPECT_EQ(other.m_deck, 2);
    EXPECT_TRUE(other.filter("deck")->empty());
    EXPECT_EQ(*other.filter("places"), std::vector<std::string>{"3"});
    EXPECT_EQ(*other.filter("times"), std::vector<std::string>{"60+20"});
}

TEST(DevatkaConvention, WireFormCarriesTheDeck)
{
    BVMDevatkaConvention k("devatka");
    k.m_deck = 1;
    auto data = k.saveConvention(false);
    ASSERT_TRUE(data);
    const std::string text = data->toString();
    EXPECT_NE(text.find(R"(insurance="0" team_size="1" teams="" deck="1")"), std::string::npos) << text;
    // A new convention has deck 0, so the 1 read back can come from nowhere but the saved data.
    BVMDevatkaConvention back("devatka");
    ASSERT_TRUE(back.loadConvention(data));
    EXPECT_EQ(back.m_deck, 1);

    BVMDevatkaConvention bare("devatka");
    // Set away from 0 first, to show that loading resets the deck when the attribute is missing
    // instead of keeping the old one.
    bare.m_deck = 2;
    bare.loadConvention(Common::BVData::bvData("convention"));
    EXPECT_EQ(bare.m_deck, 0) << "a missing deck reads as the 36-card deck";
}

TEST(DevatkaConvention, InformationLines)
{
    // Code 7 stands for an unknown deck, which is shown as 36 cards.
    const struct {
        int32_t deck;
        const char* size;
    } cases[] = {{0, "36"}, {2, "40"}, {1, "52"}, {7, "36"}};
    for (const auto& c : cases) {
        BVMDevatkaConvention k("devatka");
        k.m_deck = c.deck;
        // Both times are in seconds: 60 and 20 print as 01:00 / 00:20.
        k.m_timeGame = 60;
        k.m_timeTurn = 20;
        const auto lines = k.displayableFields2();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], k.localizable("devatka.infotable.time", "qq") + "01:00 / 00:20");
        EXPECT_EQ(lines[2], k.localizable("devatka.infotable.deck_") + c.size) << c.deck;
        const auto fields = k.displayableFields();
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].first, k.localizable("devatka.info.deck_size"));
        EXPECT_EQ(fields[0].second, c.size);
    }
}

TEST(DevatkaConvention, ConditionsOfTheQuickPlay)
{
    BVMDevatkaConvention k("devatka");
    k.m_timeGame = 180;
    k.m_timeTurn = 50;
    k.m_bet = 250000;
    k.m_deck = 2;
    // The filter is static and outlives a single convention, so it is cleared to let the
    // conditions come from the fields set above.
    Game::BVMGameConvention::setCurrentFilter(nullptr);
    auto conditions = k.saveConditions();
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->toString(), R"(<conditions bets="250000" times="180+50" deck="2"/>)");
}

} // namespace
} // namespace BV::Test::Devatka
