// The table options of Preference: the variants' defaults, the presets, the wire form in both
// directions, the search conditions and the table information grid.
#include "games/preference/BVMPrefConvention.h"

#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/tables/BVMTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BV::Common::BVData;
using BV::Game::Pref::Convention::BVMPrefConvention;

namespace {

// The runtime is declared before the scope that refers to it, so it is built first and destroyed
// last. The manual clock keeps time from moving by itself during a test.
struct PrefConvention : ::testing::Test {
    BV::Common::BVRuntime runtime{std::make_shared<BV::Common::BVManualClock>()};
    BV::Common::BVRuntime::Scope scope{runtime};
};

// The options that follow from a variant, in the order of the table: progress, exit, then the
// eight rule switches, then the whist type.
std::string rulesOf(const BVMPrefConvention& c)
{
    // The spaces separate the two numbers from the block of digits. Variant 1 reads "0 1 10010111
    // 1": progress 0, exit 1, eight switches, whist type 1.
    std::string out = std::to_string(c.m_raspasyProgress) + " " + std::to_string(c.m_raspasyExit) + " ";
    // Each rule holds a pointer to a bool member, so the digits come in the order of rules().
    // Reordering that table changes every expected string below.
    for (const auto& rule : BVMPrefConvention::rules())
        out += c.*rule.field ? "1" : "0";
    return out + " " + std::to_string(c.m_whistType);
}

std::string attrNames(const BV::Common::BVDataPtr& d)
{
    std::string out;
    // The separator is added only once out holds something, so the result has no leading space and
    // can be compared as one literal.
    for (int32_t i = 0; i < d->attrCount(); ++i)
        out += (out.empty() ? "" : " ") + d->attrName(i);
    return out;
}

} // namespace

TEST_F(PrefConvention, ChangeDefaultByVariant)
{
    struct Case {
        int32_t gameType;
        const char* rules; // progress exit whist10 stalingrad exitnot3 novistexit bonus slide passpass lucid type
    };
    // Read the eight digits against the names above: variant 2 has 01101110, so stalingrad,
    // exitnot3, bonus, slide and passpass are on, while whist10, novistexit and lucid are off.
    const Case cases[] = {
        {1, "0 1 10010111 1"},
        {2, "2 2 01101110 1"},
        {3, "4 1 10001010 1"},
    };
    for (const auto& k : cases) {
        BVMPrefConvention c("preference");
        // Start from a state no variant gives, so every field is seen to change.
        c.m_raspasyProgress = 9;
        c.m_raspasyExit = 9;
        c.m_whistType = 3;
        c.changeDefault(k.gameType);
        EXPECT_EQ(rulesOf(c), k.rules) << k.gameType;
    }
    // An unknown variant must leave the options as they were, not clear them or fall back to
    // another variant. The values 0 and 4 lie just outside the known range 1 to 3.
    BVMPrefConvention c("preference");
    const std::string before = rulesOf(c);
    for (int32_t other : {0, 4, -1}) {
        c.changeDefault(other);
        EXPECT_EQ(rulesOf(c), before) << other;
    }
}

TEST_F(PrefConvention, PresetsByKey)
{
    struct Case {
        const char* key;
        int32_t gameType, progress, exit;
        bool bonus;
    };
    // Keys are matched with regard to case: "sochi" and "soch" choose variant 1, while "Sochi"
    // gets variant 2 just as "piter" does.
    const Case cases[] = {
        {"sochi", 1, 0, 1, false}, {"soch", 1, 0, 1, false},  {"piter", 2, 2, 2, true},
        {"rostov", 2, 2, 2, true}, {"", 2, 2, 2, true},       {"Sochi", 2, 2, 2, true},
    };
    for (const auto& k : cases) {
        BVMPrefConvention c("preference");
        c.useDefault(k.key);
        EXPECT_EQ(c.m_gameType, k.gameType) << k.key;
        EXPECT_EQ(c.m_raspasyProgress, k.progress) << k.key;
        EXPECT_EQ(c.m_raspasyExit, k.exit) << k.key;
        EXPECT_EQ(c.m_bonusForPrikup, k.bonus) << k.key;
        // A preset must also set the search filters, each to a one-element list that agrees with
        // the option. For "sochi" the filter "progress" holds just "0".
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"typegame", std::to_string(k.gameType)},
                 {"progress", std::to_string(k.progress)},
                 {"exitpass", std::to_string(k.exit)},
                 {"bonuswidow", k.bonus ? "1" : "0"}}) {
            auto* f = c.filter(name);
            // The assertion ends the test on a null result, before the next line dereferences it.
            ASSERT_TRUE(f) << name;
            EXPECT_EQ(*f, std::vector<std::string>{value}) << k.key << " " << name;
        }
        // The reset keeps what the preset chose.
        c.useDefault();
        EXPECT_EQ(c.m_gameType, k.gameType) << k.key;
        EXPECT_EQ(c.m_raspasyProgress, k.progress) << k.key;
        EXPECT_EQ(c.m_bonusForPrikup, k.bonus) << k.key;
    }
}

TEST_F(PrefConvention, SochiFiltersTravelInOrderBeforeTheBets)
{
    BVMPrefConvention c("preference");
    c.useDefault("sochi");
    auto d = c.saveConvention(true);
    auto filters = d->node("filters");
    ASSERT_TRUE(filters);
    // The order differs from that of the full convention, where progress comes before exitpass, so
    // the whole name list is compared as one string.
    EXPECT_EQ(attrNames(filters), "typegame exitpass progress bonuswidow bets");
    EXPECT_EQ(filters->attrStr("typegame").value_or(""), "1");
    EXPECT_EQ(filters->attrStr("exitpass").value_or(""), "1");
    EXPECT_EQ(filters->attrStr("progress").value_or(""), "0");
    EXPECT_EQ(filters->attrStr("bonuswidow").value_or(""), "0");
}

TEST_F(PrefConvention, WritesItsAttributesAfterTheSharedOnes)
{
    BVMPrefConvention c("preference");
    c.useDefault();
    // Variant 1 leaves this switch off, so turning it on shows that the field itself is written
    // and read back, not the variant's default.
    c.m_stalingrad = true;
    auto d = c.saveConvention(false);
    // Eleven shared attributes come first, then thirteen of this game: variant, length, progress,
    // exit, the eight switches and the whist type.
    EXPECT_EQ(attrNames(d), "places chcn chpr bet turntime roundtime observe swapsides insurance team_size teams "
                            "typegame maxbullet progress exitpass vist10 stalingrad exitnot3 novistexitpass "
                            "bonuswidow slidepass passpassvist firstlucid typevist");
    EXPECT_EQ(d->attrStr("places").value_or(""), "3");
    EXPECT_EQ(d->attrStr("chcn").value_or(""), "500");
    EXPECT_EQ(d->attrStr("chpr").value_or(""), "20");
    // The fallback "-" tells a missing attribute from one that is present but empty.
    EXPECT_EQ(d->attrStr("teams").value_or("-"), "");
    EXPECT_EQ(d->attrStr("stalingrad").value_or(""), "1");
    EXPECT_EQ(d->attrStr("exitnot3").value_or(""), "0");
    // Read back, every option is the same.
    BVMPrefConvention back("preference");
    ASSERT_TRUE(back.loadConvention(d));
    // rulesOf leaves out the variant and the length, so those two are compared separately.
    EXPECT_EQ(rulesOf(back), rulesOf(c));
    EXPECT_EQ(back.m_gameType, c.m_gameType);
    EXPECT_EQ(back.m_pulyaDlina, c.m_pulyaDlina);
}

TEST_F(PrefConvention, RuleSwitchesReadOneTrueOrYes)
{
    struct Case {
        const char* value;
        bool on;
    };
    // The value "2" reads as off, so a switch is not simply any number other than zero.
    const Case cases[] = {{"1", true}, {"true", true}, {"yes", true}, {"2", false}, {"0", false}, {"", false}};
    for (const auto& k : cases) {
        BVMPrefConvention c("preference");
        // The raw string stops right after the opening quote of vist10, and the tail closes it:
        // "yes" gives <convention bet="10000" vist10="yes"/>.
        auto d = BVData::bvDataFromString(std::string(R"(<convention bet="10000" vist10=")") + k.value + "\"/>");
        ASSERT_TRUE(c.loadConvention(d)) << k.value;
        EXPECT_EQ(c.m_whist10, k.on) << k.value;
    }
    // Missing switches and numbers read off and 0.
    BVMPrefConvention c("preference");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention bet="10000"/>)")));
    EXPECT_FALSE(c.m_whist10);
    EXPECT_FALSE(c.m_raspasySlide);
    EXPECT_EQ(c.m_gameType, 0);
    EXPECT_EQ(c.m_pulyaDlina, 0);
}

TEST_F(PrefConvention, WhistPricesAndTheFiveThousandBet)
{
    BVMPrefConvention c("preference");
    EXPECT_EQ(c.m_whistPriceList,
              (std::vector<int32_t>{20, 100, 200, 1000, 2000, 5000, 20000, 50000, 100000, 200000}));
    EXPECT_EQ(c.m_bet, 10000);
    EXPECT_EQ(c.m_chipPrice, 20);
    // Both spellings get the override. Bet and chip price rise together by a factor of 50: 10000
    // becomes 500000 and 20 becomes 1000, so the bet remains 500 chips.
    for (const char* key : {"piter5k", "pite5k"}) {
        BVMPrefConvention k("preference");
        k.overrideBet(key);
        EXPECT_EQ(k.m_bet, 500000) << key;
        EXPECT_EQ(k.m_betMax, 100000000) << key;
        EXPECT_EQ(k.m_chipPrice, 1000) << key;
    }
    BVMPrefConvention other("preference");
    other.overrideBet("piter");
    EXPECT_EQ(other.m_bet, 10000);
}

TEST_F(PrefConvention, ConditionsOfTheSearch)
{
    // The current filter is static and outlives a test. It must be null here, since a stored
    // filter would be returned in place of the conditions built from the options.
    BV::Game::BVMGameConvention::setCurrentFilter(nullptr);
    BVMPrefConvention c("preference");
    c.useDefault();
    c.useDefault("piter");
    auto d = c.saveConditions();
    EXPECT_EQ(d->toString(),
              R"(<conditions bets="10000" times="300+20" typegame="2" progress="2" exitpass="2" bonuswidow="1"/>)");
    auto stored = BVData::bvDataFromString(R"(<conditions bets="1"/>)");
    BV::Game::BVMGameConvention::setCurrentFilter(stored);
    // This compares pointers: the stored object itself comes back, and the options of c play no
    // part.
    EXPECT_EQ(c.saveConditions(), stored);
    // Clearing it keeps the stored filter from reaching later tests. The checks above are EXPECT,
    // so a failed one still lets this line run.
    BV::Game::BVMGameConvention::setCurrentFilter(nullptr);
}

TEST_F(PrefConvention, TheInformationGridHasTwelveItems)
{
    BVMPrefConvention c("preference");
    c.useDefault();
    auto table = std::make_shared<BV::Models::BVMTable>("preference", 1, 1);
    table->m_chipPrice = 20;
    c.m_table = table;
    auto grid = c.displayableFields2();
    ASSERT_EQ(grid.size(), 12u);
    // The size test must come first, because the unsigned subtraction would wrap around for a
    // string shorter than the tail.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_EQ(grid[0], "qq" + BV::Common::BVCommon::moneyFormatted(100));
    // Prices are shown divided by 100, so a chip price of 20 ends in 0.20 and the 1000 further
    // down is formatted as 10.
    EXPECT_TRUE(endsWith(grid[1], "0.20")) << grid[1];
    EXPECT_TRUE(endsWith(grid[2], "05:00 / 00:20")) << grid[2];
    EXPECT_TRUE(endsWith(grid[3], "10")) << grid[3];
    EXPECT_EQ(grid[4], "pref.infotable.sochi");
    EXPECT_EQ(grid[5], "pref.infotable.raspasy_progresspref.infotable.raspasy_progress_no");
    EXPECT_EQ(grid[6], "pref.infotable.raspasy_exit 6,6,6");
    // Only switches that are on get an entry here. Variant 1 has five of them, which with the
    // seven fixed entries makes twelve.
    EXPECT_EQ(std::vector<std::string>(grid.begin() + 7, grid.end()),
              (std::vector<std::string>{"pref.infotable.whist10", "pref.infotable.no_whist_raspasy_exit",
                                        "pref.infotable.raspasy_skolzyachie", "pref.infotable.pass_pass_whist",
                                        "pref.infotable.first_turn_in_light"}));
    // A chip price of 100 or more is written as money.
    c.m_chipPrice = 1000;
    // The table and the convention each hold a chip price, and the test keeps the two equal.
    table->m_chipPrice = 1000;
    EXPECT_EQ(c.displayableFields2()[1], "pref.infotable.whist_price" + BV::Common::BVCommon::moneyFormatted(10));
    // A variant outside 1..3 still takes its place in the grid, empty.
    c.m_gameType = 7;
    c.m_raspasyExit = 0;
    // The empty text at index 4 keeps the later entries at their indexes, so the exit is still at
    // 6. Exit 0 adds no progression after its label.
    auto odd = c.displayableFields2();
    EXPECT_EQ(odd[4], "");
    EXPECT_EQ(odd[6], "pref.infotable.raspasy_exit");
}

TEST_F(PrefConvention, InfoFieldsInOrder)
{
    BVMPrefConvention c("preference");
    c.useDefault();
    c.m_raspasyProgress = 3;
    auto fields = c.displayableFields();
    // Without a language table a key reads as itself.
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"pref.info.dlina_puli", "10"}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"pref.info.game_type", "pref.info.sochi"}));
    // The stored number is a code, not the text: progress 3 reads "2,4,8" and exit 1 reads
    // "6,6,6".
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"pref.info.raspasy_progress", "2,4,8"}));
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"pref.info.raspasy_exit", "6,6,6"}));
    EXPECT_EQ(fields[4], (std::pair<std::string, std::string>{"pref.info.whist10", "pref.info.whist10_yes"}));
    // Unlike the grid, this list keeps a switch that is off and gives it a "no" text.
    EXPECT_EQ(fields[5], (std::pair<std::string, std::string>{"pref.info.stalingrad", "pref.info.stalingrad_no"}));
    // The eight switches fill indexes 4 to 11, so this is the last of them.
    EXPECT_EQ(fields[11].first, "pref.info.first_turn_in_light");
}
