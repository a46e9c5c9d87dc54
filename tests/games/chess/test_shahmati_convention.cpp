// The chess table options: defaults, reading the colour, the exchange and the time filter,
// the quick-play presets, the wire form and conditions, and the information lines.

#include "games/chess/BVMShahmatiConvention.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace BV::Test::Shahmati {
namespace {

using BV::Game::Shahmati::Convention::BVMShahmatiConvention;
using BV::Game::Shahmati::Convention::clockText;
using BV::Game::Shahmati::Convention::clockTextShort;

// Turns XML text into the data node the read methods take, so a case can be written just as its
// element appears on the wire.
Common::BVDataPtr element(const std::string& text)
{
    auto d = Common::BVData::bvData("convention");
    d->fromString(text);
    return d;
}

TEST(ShahmatiConvention, FreshSettingsAndDefaults)
{
    BVMShahmatiConvention k("shahmati");
    EXPECT_EQ(k.m_placesList, std::vector<int32_t>{2});
    // This list and the next are read in parallel, entry by entry: 180 seconds go with 3 a turn,
    // 600 with 5 and 1800 with 5. That is why 5 stands here twice.
    EXPECT_EQ(k.m_timeTurnList, (std::vector<int32_t>{3, 5, 5}));
    EXPECT_EQ(k.m_timeGameList, (std::vector<int32_t>{180, 600, 1800}));
    EXPECT_EQ(k.m_timesList.size(), 3u);
    // A fresh object starts on the middle clock, 600+5, while useDefault() below moves to the
    // first, 180+3. The two starting states are different and neither stands in for the other.
    EXPECT_EQ(k.m_timeTurn, 5);
    EXPECT_EQ(k.m_timeGame, 600);
    EXPECT_EQ(k.m_color, 1);
    EXPECT_FALSE(k.m_colorChange);
    for (const char* f : {"times", "color", "swapsides"}) {
        // The filters exist from construction and are merely empty, so a caller can look inside
        // one before anything is loaded. The assertion also guards the dereference on the next
        // line.
        ASSERT_NE(k.filter(f), nullptr) << f;
        EXPECT_TRUE(k.filter(f)->empty()) << f;
    }
    // Both values are moved off their defaults first; otherwise the checks after useDefault()
    // would pass even if it reset nothing.
    k.m_color = 2;
    k.m_colorChange = true;
    k.useDefault();
    EXPECT_EQ(k.m_placeCount, 2);
    EXPECT_EQ(k.m_timeTurn, 3);
    EXPECT_EQ(k.m_timeGame, 180);
    EXPECT_EQ(k.m_color, 1);
    EXPECT_FALSE(k.m_colorChange);
}

TEST(ShahmatiConvention, ColourAndExchangeAreRead)
{
    struct Case {
        const char* attrs;
        int32_t color;
        bool change;
    };
    // A missing colour reads as 2, not as the 1 a fresh object holds, and an out-of-range 3 reads
    // as 2 as well. For the exchange "1", "yes" and "true" mean yes, while "0" and "2" mean no, so
    // a non-zero number is not enough.
    for (const auto& c : std::initializer_list<Case>{{R"(color="2" swapsides="1")", 2, true},
                                                    {R"(color="1" swapsides="0")", 1, false},
                                                    {R"(swapsides="yes")", 2, true},
                                                    {R"(color="3" swapsides="true")", 2, true},
                                                    {R"(color="1" swapsides="2")", 1, false}}) {
        BVMShahmatiConvention k("shahmati");
        k.readConvention(element(std::string("<convention bet=\"10000\" ") + c.attrs + "/>"));
        EXPECT_EQ(k.m_color, c.color) << c.attrs;
        EXPECT_EQ(k.m_colorChange, c.change) << c.attrs;
    }
}

TEST(ShahmatiConvention, TheTimeFilterKeepsOnlyTheThreeClocks)
{
    struct Case {
        const char* filters;
        std::vector<std::string> kept;
        bool usable;
    };
    // The filter is a comma-separated list of game+turn pairs, and entries that match none of the
    // three clocks fall out: "180+3,900+10" leaves "180+3". The convention is usable when
    // something is left, so a list of foreign clocks and a missing list both give false.
    for (const auto& c : std::initializer_list<Case>{{R"(<filters times="180+3,900+10"/>)", {"180+3"}, true},
                                                    {R"(<filters times="600+5,1800+5"/>)", {"600+5", "1800+5"}, true},
                                                    {R"(<filters times="900+10,60+1"/>)", {}, false},
                                                    {R"(<filters color="1"/>)", {}, false},
                                                    {"", {}, false}}) {
        BVMShahmatiConvention k("shahmati");
        const bool usable = k.loadConvention(element(std::string("<convention bet=\"10000\">") + c.filters + "</convention>"));
        EXPECT_EQ(usable, c.usable) << c.filters;
        EXPECT_EQ(*k.filter("times"), c.kept) << c.filters;
    }
    // The create screen's own file is written without filters: it reads as unusable, so the
    // screen starts from the defaults; a table's element still reads.
    BVMShahmatiConvention mine("shahmati");
    mine.m_color = 2;
    auto stored = mine.saveConvention(false);
    ASSERT_TRUE(stored);
    BVMShahmatiConvention back("shahmati");
    EXPECT_FALSE(back.loadConvention(stored));
    // The same object and the same element are used again, so a refused load does not stop a later
    // read.
    EXPECT_TRUE(back.readConvention(stored));
    EXPECT_EQ(back.m_color, 2);
    // An element that does not read is none at all.
    BVMShahmatiConvention bad("shahmati");
    // The colour here is valid and differs from the fresh value, so finding 1 afterwards shows
    // that an unreadable bet stops the read before the colour is taken over.
    EXPECT_FALSE(bad.readConvention(element(R"(<convention bet="lots" color="2"/>)")));
    EXPECT_EQ(bad.m_color, 1);
    EXPECT_FALSE(bad.readConvention(nullptr));
}

TEST(ShahmatiConvention, QuickPlayPresets)
{
    struct Case {
        const char* key;
        int32_t turn, game;
        const char* times;
    };
    // The number in the key is the game time in minutes, so m10 gives 600 seconds, and the m and
    // mm forms of a number choose the same clock.
    for (const auto& c : std::initializer_list<Case>{{"m3", 3, 180, "180+3"},
                                                    {"mm3", 3, 180, "180+3"},
                                                    {"m10", 5, 600, "600+5"},
                                                    {"mm10", 5, 600, "600+5"},
                                                    {"m30", 5, 1800, "1800+5"},
                                                    {"mm30", 5, 1800, "1800+5"}}) {
        BVMShahmatiConvention k("shahmati");
        // No preset uses 1 for either time, so a preset that left the clock alone would be
        // noticed.
        k.m_timeTurn = 1;
        k.m_timeGame = 1;
        k.useDefault(std::string(c.key));
        EXPECT_EQ(k.m_timeTurn, c.turn) << c.key;
        EXPECT_EQ(k.m_timeGame, c.game) << c.key;
        // A preset narrows the time filter to its one clock but opens colour and exchange to both
        // values, so the quick search is strict about time alone.
        EXPECT_EQ(*k.filter("times"), std::vector<std::string>{c.times}) << c.key;
        EXPECT_EQ(*k.filter("color"), (std::vector<std::string>{"1", "2"})) << c.key;
        EXPECT_EQ(*k.filter("swapsides"), (std::vector<std::string>{"0", "1"})) << c.key;
    }
    BVMShahmatiConvention other("shahmati");
    other.m_timeTurn = 7;
    other.m_timeGame = 70;
    // An unknown key leaves the clock and the time filter as they were, yet the colour and
    // exchange filters are still opened. A caller cannot tell from those two that the key was
    // known.
    other.useDefault(std::string("m5"));
    EXPECT_EQ(other.m_timeTurn, 7);
    EXPECT_EQ(other.m_timeGame, 70);
    EXPECT_TRUE(other.filter("times")->empty());
    EXPECT_EQ(*other.filter("color"), (std::vector<std::string>{"1", "2"}));
}

TEST(ShahmatiConvention, WireFormAndConditions)
{
    BVMShahmatiConvention k("shahmati");
    k.useDefault();
    k.m_color = 2;
    k.m_colorChange = true;
    auto data = k.saveConvention(false);
    ASSERT_TRUE(data);
    const std::string text = data->toString();
    // The comparison is on text, so the attribute order counts: the colour and the exchange follow
    // the shared fields, and the exchange is written as 1 or 0.
    EXPECT_NE(text.find(R"(insurance="0" team_size="1" teams="" color="2" swapsides="1")"), std::string::npos) << text;
    BVMShahmatiConvention back("shahmati");
    ASSERT_TRUE(back.readConvention(data));
    EXPECT_EQ(back.m_color, 2);
    EXPECT_TRUE(back.m_colorChange);

    k.m_bet = 100000;
    k.m_timeGame = 600;
    k.m_timeTurn = 5;
    // The current filter belongs to the class and not to k, so one set elsewhere would outlive its
    // test; it is cleared to let the conditions come from k alone.
    Game::BVMGameConvention::setCurrentFilter(nullptr);
    auto conditions = k.saveConditions();
    ASSERT_TRUE(conditions);
    // The clock is joined as game+turn, the form the time filter reads. The colour was set to 2
    // above but is not part of the conditions.
    EXPECT_EQ(conditions->toString(), R"(<conditions swapsides="1" bets="100000" times="600+5"/>)");
}

TEST(ShahmatiConvention, InformationLines)
{
    BVMShahmatiConvention k("shahmati");
    k.m_bet = 100000;
    k.m_timeGame = 600;
    k.m_timeTurn = 5;
    auto lines = k.displayableFields2();
    ASSERT_EQ(lines.size(), 2u);
    // The bet is stored in hundredths of the shown unit: 100000 becomes 1000, which is shortened
    // to 1K.
    EXPECT_EQ(lines[0], k.localizable("shahmati.infotable.bet", "qq") + "1K");
    EXPECT_EQ(lines[1], k.localizable("shahmati.infotable.time", "qq") + "10:00 / 00:05");
    auto fields = k.displayableFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second, k.localizable("shahmati.info.no"));

    k.m_colorChange = true;
    lines = k.displayableFields2();
    // The exchange line is added when the exchange is on and is missing otherwise, so the number
    // of lines varies; displayableFields() keeps its field and changes the answer between no and
    // yes.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], k.localizable("shahmati.infotable.swap"));
    EXPECT_EQ(k.displayableFields()[0].second, k.localizable("shahmati.info.yes"));
}

TEST(ShahmatiConvention, ClockTexts)
{
    struct Case {
        int32_t seconds;
        const char* full;
        const char* shortText;
    };
    // The full form pads the minutes to two digits and the short form does not, while both pad the
    // seconds: 5 gives "00:05" and "0:05". From ten minutes up the two agree. A negative time
    // shows as zero, so an overrun clock never prints a minus sign.
    for (const auto& c : std::initializer_list<Case>{
             {600, "10:00", "10:00"}, {5, "00:05", "0:05"}, {180, "03:00", "3:00"}, {1800, "30:00", "30:00"}, {-4, "00:00", "0:00"}}) {
        EXPECT_EQ(clockText(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(clockTextShort(c.seconds), c.shortText) << c.seconds;
    }
}

} // namespace
} // namespace BV::Test::Shahmati
