// The checkers table options: clock presets per handle, the wire form, the "times" filter,
// the quick-play presets and conditions, and the information lines.

#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVData.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include <gtest/gtest.h>

namespace BV::Test::Shashki {
namespace {

using Common::BVData;
using Game::Shashki::Convention::BVMShashkiConvention;

// Builds the node the load tests read. The bet is fixed at 10000, so a test states just the
// attributes it is about. Pairs in attrs must each hold a '=' and be parted by exactly one space,
// since a second space would become part of the next name.
Common::BVDataPtr convention(const std::string& attrs, const std::string& filters = "")
{
    auto d = BVData::bvData("convention");
    d->attrAdd("bet", 10000);
    // "color=7 swapsides=yes": each pair an attribute.
    size_t at = 0;
    // In "color=7 swapsides=yes" the first pass finds '=' at 5 and the space at 7, adds color as
    // "7" and moves to 8. The second finds '=' at 17 and no space, takes the rest as the value and
    // sets at to the length, 21, which ends the loop.
    while (at < attrs.size()) {
        auto eq = attrs.find('=', at);
        auto sp = attrs.find(' ', eq);
        d->attrAdd(attrs.substr(at, eq - at), attrs.substr(eq + 1, sp == std::string::npos ? std::string::npos : sp - eq - 1));
        at = sp == std::string::npos ? attrs.size() : sp + 1;
    }
    // With no filter text the child node is left out altogether, which is how a test asks for a
    // table without a clock filter.
    if (!filters.empty())
        d->nodeAdd(BVData::bvData("filters"))->attrAdd("times", filters);
    return d;
}

// The game and turn lists are parallel: entry i of both makes one clock, in seconds, so the
// presets here are 180+3, 600+5 and 1800+5. A new convention starts on the middle one.
TEST(ShashkiConvention, ClockPresetsAndFiltersByHandle)
{
    BVMShashkiConvention russian("shashki");
    EXPECT_EQ(russian.m_timeGameList, (std::vector<int32_t>{180, 600, 1800}));
    EXPECT_EQ(russian.m_timeTurnList, (std::vector<int32_t>{3, 5, 5}));
    EXPECT_EQ(russian.m_timesList.front(), "3m <i>+3s</i>");
    EXPECT_EQ(russian.m_timeGame, 600);
    EXPECT_EQ(russian.m_timeTurn, 5);
    EXPECT_EQ(russian.m_placesList, std::vector<int32_t>{2});
    // filter() gives a null pointer for a filter the handle does not have. The times filter exists
    // where there are several clocks to choose from, the config filter where the board has
    // layouts.
    EXPECT_NE(russian.filter("times"), nullptr);
    EXPECT_EQ(russian.filter("config"), nullptr);

    for (const char* h : {"poddavki", "ugolki"}) {
        BVMShashkiConvention k(h);
        EXPECT_EQ(k.m_timeGameList, std::vector<int32_t>{60}) << h;
        EXPECT_EQ(k.m_timeTurnList, std::vector<int32_t>{20}) << h;
        EXPECT_EQ(k.m_timesList, std::vector<std::string>{"1m <i>+20s</i>"}) << h;
        EXPECT_EQ(k.m_timeGame, 60) << h;
        EXPECT_EQ(k.filter("times"), nullptr) << h;
        EXPECT_NE(k.filter("color"), nullptr) << h;
        EXPECT_NE(k.filter("swapsides"), nullptr) << h;
        EXPECT_EQ(k.filter("config") != nullptr, std::string(h) == "ugolki") << h;
    }
}

// Odd input is brought into range and the load still succeeds: colours 7 and x both read as 2, and
// house becomes a flag, 1 for 50 or 10 and 0 for 0 or -5. With config absent the layout reads as
// 0, unlike the 1 that useDefault() sets.
TEST(ShashkiConvention, ReadsItsAttributes)
{
    struct Case {
        const char* attrs;
        int32_t color;
        bool swap;
        int32_t layout;
        int32_t limitation;
    };
    for (auto c : std::initializer_list<Case>{{"color=1 swapsides=1 config=3 house=50", 1, true, 3, 1},
                                              {"color=7 swapsides=true config=2 house=0", 2, true, 2, 0},
                                              {"color=2 swapsides=0 config=1 house=10", 2, false, 1, 1},
                                              {"color=x swapsides=no house=-5", 2, false, 0, 0}}) {
        BVMShashkiConvention k("ugolki");
        ASSERT_TRUE(k.loadConvention(convention(c.attrs))) << c.attrs;
        EXPECT_EQ(k.m_color, c.color) << c.attrs;
        EXPECT_EQ(k.m_colorChange, c.swap) << c.attrs;
        EXPECT_EQ(k.m_layout, c.layout) << c.attrs;
        EXPECT_EQ(k.m_limitation, c.limitation) << c.attrs;
    }
}

TEST(ShashkiConvention, WritesItsAttributesAfterTheBase)
{
    BVMShashkiConvention k("ugolki");
    k.m_color = 2;
    k.m_colorChange = true;
    k.m_layout = 3;
    k.m_limitation = 1;
    auto text = k.saveConvention(false)->toString();
    // The match starts at the base's last attributes and runs to the closing "/>", so it fixes the
    // order as well as the values. A limitation of 1 goes out as house 50, which reads back as 1.
    EXPECT_NE(text.find(R"( insurance="0" team_size="1" teams="" color="2" swapsides="1" config="3" house="50"/>)"),
              std::string::npos)
        << text;
    // An out-of-range colour is corrected on writing too: 5 goes out as 2.
    k.m_color = 5;
    k.m_limitation = 0;
    k.m_colorChange = false;
    text = k.saveConvention(false)->toString();
    EXPECT_NE(text.find(R"(color="2" swapsides="0" config="3" house="0")"), std::string::npos) << text;

    BVMShashkiConvention back("ugolki");
    ASSERT_TRUE(back.loadConvention(k.saveConvention(false)));
    EXPECT_EQ(back.m_layout, 3);
}

// Entries are "game+turn" in seconds. Those matching no preset are dropped and the rest come back
// in preset order, not in the order sent: 1800+5,180+3,600+5 becomes 180+3,600+5,1800+5. If
// nothing is left the load fails. A handle with a single clock ignores the filter, so ugolki loads
// even with 180+3.
TEST(ShashkiConvention, TheTimesFilterKeepsOnlyThePresets)
{
    struct Case {
        const char* handle;
        const char* times;
        bool loads;
        std::vector<std::string> kept; // empty: the filter is gone
    };
    for (const auto& c : std::initializer_list<Case>{
             {"shashki", "180+3,300+7", true, {"180+3"}},
             {"shashki", "1800+5,180+3,600+5", true, {"180+3", "600+5", "1800+5"}},
             {"shashki", "300+7,60+20", false, {}},
             {"poddavki", "60+20", true, {}},
             {"ugolki", "180+3", true, {}},
         }) {
        BVMShashkiConvention k(c.handle);
        EXPECT_EQ(k.loadConvention(convention("color=1", c.times)), c.loads) << c.handle << " " << c.times;
        // After a refused load the state of the filter is left unchecked.
        if (!c.loads)
            continue;
        auto* f = k.filter("times");
        if (c.kept.empty()) {
            EXPECT_EQ(f, nullptr) << c.handle;
        } else {
            ASSERT_NE(f, nullptr) << c.times;
            EXPECT_EQ(*f, c.kept) << c.times;
        }
    }
    BVMShashkiConvention any("shashki");
    EXPECT_TRUE(any.loadConvention(convention("color=1"))) << "no filter: any clock";
}

// The key picks the clock where there are several: m3 and mm3 give 180+3, m30 and mm30 give
// 1800+5, while m10 and an empty key give 600+5. Handles with one clock keep 60+20 whatever the
// key. Note that the struct lists turn before game, the reverse of the times text.
TEST(ShashkiConvention, QuickPlayPresets)
{
    struct Case {
        const char* handle;
        const char* key;
        const char* times; // "" none
        int32_t turn, game;
    };
    for (const auto& c : std::initializer_list<Case>{{"shashki", "m3", "180+3", 3, 180},
                                                    {"shashki", "mm3", "180+3", 3, 180},
                                                    {"shashki", "m30", "1800+5", 5, 1800},
                                                    {"shashki", "mm30", "1800+5", 5, 1800},
                                                    {"shashki", "m10", "600+5", 5, 600},
                                                    {"shashki", "", "600+5", 5, 600},
                                                    {"poddavki", "m3", "", 20, 60},
                                                    {"ugolki", "m30", "", 20, 60}}) {
        BVMShashkiConvention k(c.handle);
        k.useDefault(std::string(c.key));
        EXPECT_EQ(k.m_timeTurn, c.turn) << c.handle << " " << c.key;
        EXPECT_EQ(k.m_timeGame, c.game) << c.handle << " " << c.key;
        // Quick play leaves colour and side swapping open by listing both values, but holds ugolki
        // to layout 1.
        EXPECT_EQ(*k.filter("color"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(*k.filter("swapsides"), (std::vector<std::string>{"0", "1"}));
        if (*c.times) {
            EXPECT_EQ(*k.filter("times"), std::vector<std::string>{c.times}) << c.key;
        }
        else {
            EXPECT_EQ(k.filter("times"), nullptr) << c.handle;
        }
        if (std::string(c.handle) == "ugolki") {
            EXPECT_EQ(*k.filter("config"), std::vector<std::string>{"1"});
        }
    }
}

TEST(ShashkiConvention, DefaultsAndConditions)
{
    // Each option first gets a value other than its default, so a reset that missed one would
    // show.
    BVMShashkiConvention k("ugolki");
    k.m_color = 2;
    k.m_colorChange = true;
    k.m_layout = 3;
    k.m_limitation = 1;
    k.useDefault();
    EXPECT_EQ(k.m_color, 1);
    EXPECT_FALSE(k.m_colorChange);
    EXPECT_EQ(k.m_layout, 1);
    EXPECT_EQ(k.m_limitation, 0);

    // The current filter is set on the class, not on k, so it is cleared before either convention
    // below writes its conditions.
    Game::BVMGameConvention::setCurrentFilter(nullptr);
    k.m_colorChange = true;
    k.m_bet = 50000;
    k.m_layout = 2;
    // The clock is written as one "game+turn" entry, here the handle's own 60+20. Colour is not
    // among the conditions, and config appears for ugolki but not for shashki.
    EXPECT_EQ(k.saveConditions()->toString(), R"(<conditions swapsides="1" bets="50000" times="60+20" config="2"/>)");
    BVMShashkiConvention r("shashki");
    r.m_bet = 10000;
    EXPECT_EQ(r.saveConditions()->toString(), R"(<conditions swapsides="0" bets="10000" times="600+5"/>)");
}

// The lines keep a fixed order, and a table without swapping, layout or limitation shows just bet
// and time. The bet is held in hundredths: 250000 is 2500, shown as 2K5. Times are minutes and
// seconds, game before turn.
TEST(ShashkiConvention, InformationLines)
{
    BVMShashkiConvention k("ugolki");
    k.m_bet = 250000;
    k.m_colorChange = true;
    k.m_layout = 2;
    k.m_limitation = 1;
    const auto lines = k.displayableFields2();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], k.localizable("shashki.infotable.bet", "qq") + "2K5");
    EXPECT_EQ(lines[1], k.localizable("shashki.infotable.time", "qq") + "01:00 / 00:20");
    EXPECT_EQ(lines[2], k.localizable("shashki.infotable.swap"));
    EXPECT_EQ(lines[3], k.localizable("shashki.infotable.layout_") + "2");
    EXPECT_EQ(lines[4], k.localizable("shashki.infotable.limitation"));
    BVMShashkiConvention r("shashki");
    // Just the game time changes; the turn time stays at its starting 5, hence 30:00 / 00:05.
    r.m_timeGame = 1800;
    EXPECT_EQ(r.displayableFields2().size(), 2u);
    EXPECT_EQ(r.displayableFields2()[1], r.localizable("shashki.infotable.time", "qq") + "30:00 / 00:05");
    const auto fields = r.displayableFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second, r.localizable("shashki.info.no"));
}

} // namespace
} // namespace BV::Test::Shashki
