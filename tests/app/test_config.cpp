/*
 * Checks the configuration lookups against tables written out by hand: editions, project ids,
 * outside service ids and games. The expected values sit in editions() and games(), and compact id
 * lists are turned into sets by idList, so most tests walk a whole table and compare both the hits
 * and the misses. Lookups that depend on the build read settings shared by the process. Tests that
 * change those settings hold a ConfigSettingsGuard, which puts the previous ones back.
 */
#include "app/BVConfig.h"
#include "model/cache/BVGameHandles.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using BV::Config::BVConfig;
using BV::Config::BVConfigSettings;

namespace {

// "1-9, 13, 16" -> {1..9, 13, 16}
std::set<int32_t> idList(std::string_view text)
{
    std::set<int32_t> out;
    std::stringstream in{std::string(text)};
    std::string item;
    // For "97-100, 107" the pieces are "97-100" and " 107"; the blank after the comma is removed
    // below.
    while (std::getline(in, item, ',')) {
        while (!item.empty() && item.front() == ' ')
            item.erase(item.begin());
        // Text without any id gives an empty set, which editions such as "pyramid" and "test" rely
        // on.
        if (item.empty())
            continue;
        // from_chars leaves its target alone when it finds no digits, so both ends need a starting
        // value.
        int32_t from = 0;
        int32_t to = 0;
        // The first dash is taken as the range sign, so negative ids cannot be written in these
        // lists.
        auto dash = item.find('-');
        std::from_chars(item.data(), item.data() + (dash == std::string::npos ? item.size() : dash), from);
        // A single id is a range of one: "107" gives 107 to 107.
        to = from;
        if (dash != std::string::npos)
            std::from_chars(item.data() + dash + 1, item.data() + item.size(), to);
        // Both ends belong to the range, so "97-100" inserts 97, 98, 99 and 100. A range written
        // backwards inserts nothing.
        for (int32_t i = from; i <= to; ++i)
            out.insert(i);
    }
    return out;
}

// Restores the build's settings after a test that fills them.
class ConfigSettingsGuard {
public:
    // Takes a full copy and not the pointer, so later calls of setSettings do not touch what is
    // saved.
    ConfigSettingsGuard() : m_saved(*BVConfig::settings()) {}
    // Being a destructor, it also runs when a failing ASSERT leaves the test early.
    ~ConfigSettingsGuard() { BVConfig::setSettings(m_saved); }

private:
    BVConfigSettings m_saved;
};

// One expected row per edition. The fields ending in And and Hua are the answers for false and
// true as the second argument of the project lookups.
struct EditionCase {
    std::string target;
    std::string application;
    std::string nameAnd;
    std::string nameHua;
    std::string idAnd;
    std::string idHua;
    std::string games; // ids isGameSupportedByTarget accepts on a device build
    // Starts with a semicolon when there are modules at all; the comparison is exact, so the
    // leading one counts.
    std::string modules;
    std::string icon;
};

// Built on the first call and shared by reference afterwards. Target and project name can differ:
// "match3" has the projects matchthree_and and matchthree_hua, and runs the same application class
// as "slots".
const std::vector<EditionCase>& editions()
{
    static const std::vector<EditionCase> cases{
        {"bura", "BV.Modules.BVApplicationBura", "bura_and", "bura_hua", "117", "340", "103, 104", ";BV_BURA",
         "bura_icon"},
        {"club", "BV.Modules.BVApplicationClub", "club_and", "club_hua", "120", "341",
         "1-9, 13, 16, 19, 22, 39, 67, 68, 70, 97-100, 103, 104, 107, 119",
         ";BV_BURA;BV_DEBERTZ;BV_DEVATKA;BV_DOMINO;BV_DURAK;BV_JOKER;BV_NARDI;BV_POKER;BV_PREF;BV_SHAHMATI;"
         "BV_SHASHKI;BV_TYSACHA;BV_BILLIARDS;BV_YAHTZEE",
         "club_icon"},
        {"debertz", "BV.Modules.BVApplicationDebertz", "debertz_and", "debertz_hua", "155", "342", "1", ";BV_DEBERTZ",
         "debertz_icon"},
        {"devatka", "BV.Modules.BVApplicationDevatka", "devatka_and", "devatka_hua", "152", "343", "3", ";BV_DEVATKA",
         "devatka_icon"},
        {"domino", "BV.Modules.BVApplicationDomino", "domino_and", "domino_hua", "140", "344", "19, 22, 119",
         ";BV_DOMINO", "domino_icon"},
        {"durak", "BV.Modules.BVApplicationDurak", "durak_and", "durak_hua", "51", "345", "97-100, 107", ";BV_DURAK",
         "durak_icon"},
        {"joker", "BV.Modules.BVApplicationJoker", "joker_and", "joker_hua", "158", "346", "16", ";BV_JOKER",
         "joker_icon"},
        {"match3", "BV.Modules.BVApplicationSlots", "matchthree_and", "matchthree_hua", "422", "425", "72, 76, 81",
         ";BV_SLOTS", ""},
        {"nardi", "BV.Modules.BVApplicationNardi", "nardi_and", "nardi_hua", "47", "347", "6, 7", ";BV_NARDI",
         "nardi_icon"},
        {"poker", "BV.Modules.BVApplicationPoker", "poker_and", "poker_hua", "141", "348", "67", ";BV_POKER",
         "poker_icon"},
        {"pool", "BV.Modules.BVApplicationPool", "pool_and", "pool_hua", "286", "349", "68", ";BV_BILLIARDS", ""},
        {"pref", "BV.Modules.BVApplicationPref", "pref_and", "pref_hua", "77", "350", "5", ";BV_PREF", "pref_icon"},
        {"pyramid", "BV.Modules.BVApplicationPyramid", "pyramid_and", "pyramid_hua", "292", "351", "", "", ""},
        {"shahmati", "BV.Modules.BVApplicationShahmati", "shahmati_and", "shahmati_hua", "143", "353", "9",
         ";BV_SHAHMATI", "shahmati_icon"},
        {"shashki", "BV.Modules.BVApplicationShashki", "shashki_and", "shashki_hua", "142", "354", "8, 13, 39",
         ";BV_SHASHKI", "shashki_icon"},
        {"slots", "BV.Modules.BVApplicationSlots", "slots_and", "slots_hua", "119", "355",
         "48, 54, 72, 73, 75, 76, 81, 89, 92, 93, 110-117, 122-129", ";BV_SLOTS", "slots_icon"},
        {"snooker", "BV.Modules.BVApplicationSnooker", "snooker_and", "snooker_hua", "248", "356", "70",
         ";BV_BILLIARDS", ""},
        {"test", "BV.Modules.BVApplicationTest", "test", "test", "50", "50", "", "", ""},
        {"tysacha", "BV.Modules.BVApplicationTysacha", "tysacha_and", "tysacha_hua", "139", "357", "4",
         ";BV_TYSACHA", "tysacha_icon"},
        {"yahtzee", "BV.Modules.BVApplicationYahtzee", "yahtzee_and", "yahtzee_hua", "359", "361", "2",
         ";BV_YAHTZEE", "yahtzee_icon"},
    };
    return cases;
}

// The full list of ids and handles, in rising order with gaps. EveryHandleRoundTrips also uses the
// gaps, so an id added here must be a real one.
const std::vector<std::pair<int32_t, std::string>>& games()
{
    static const std::vector<std::pair<int32_t, std::string>> rows{
        {1, "debertz"},            {2, "yahtzee"},          {3, "devatka"},           {4, "thousand"},
        {5, "preference"},         {6, "nardik"},           {7, "nardid"},            {8, "shashki"},
        {9, "shahmati"},           {13, "poddavki"},        {16, "joker"},            {19, "domino_kozel"},
        {22, "domino_osel"},       {39, "ugolki"},          {48, "roulette_europe"},  {54, "blackjack_sixdeck"},
        {60, "piramida_amer"},     {67, "pokers_texas"},    {68, "pool_8"},           {69, "pool_9"},
        {70, "snooker"},           {72, "slots_m3goldbag"}, {73, "slots_z3ivazuru"},  {75, "slots_maya"},
        {76, "slots_m3goldbag2"},  {81, "slots_m3dragon"},  {89, "slots_treasuryfind"}, {92, "slots_aztecs"},
        {93, "slots_alaska"},      {97, "durak2_teams"},    {98, "durak2_podkidnoy"}, {99, "durak2_perevodnoy"},
        {100, "durak2_dozavala"},  {103, "bkozel2"},        {104, "bura"},            {107, "durak2_teams_p"},
        {110, "slots_pirates"},    {111, "slots_kingocean"}, {112, "slots_sphinx"},   {113, "slots_wd"},
        {114, "slots_gnomes"},     {115, "slots_mystery"},  {116, "slots_piracyattack"}, {117, "slots_gusar"},
        {118, "slots_bogatyrs"},   {119, "domino_classical"}, {121, "slots_viking"},  {122, "slots_snowqueen"},
        {123, "slots_paradise"},   {124, "slots_m3modern"}, {125, "slots_m3xmas"},    {126, "slots_m3elixir"},
        {127, "slots_cleo"},       {128, "slots_m3forest"}, {129, "slots_m3roridu"},
    };
    return rows;
}

// Asks about every id from -2 to 140, a little beyond both ends of games(), so an edition that
// accepts a wrong id shows up as an extra member of the set.
std::set<int32_t> supportedIds(const std::string& target, bool web)
{
    std::set<int32_t> out;
    for (int32_t id = -2; id <= 140; ++id)
        if (BVConfig::isGameSupportedByTarget(id, target, web))
            out.insert(id);
    return out;
}

} // namespace

// ---- Editions

TEST(Config, EveryEditionHasItsRow)
{
    for (const auto& e : editions()) {
        // Names the edition in each failure message, since the checks below are the same for every
        // row.
        SCOPED_TRACE(e.target);
        EXPECT_EQ(BVConfig::application(e.target), e.application);
        EXPECT_EQ(BVConfig::projectNameByTarget(e.target, false), e.nameAnd);
        EXPECT_EQ(BVConfig::projectNameByTarget(e.target, true), e.nameHua);
        EXPECT_EQ(BVConfig::projectIdByTarget(e.target, false), e.idAnd);
        EXPECT_EQ(BVConfig::projectIdByTarget(e.target, true), e.idHua);
        EXPECT_EQ(BVConfig::supportedModulesByTarget(e.target), e.modules);
        EXPECT_EQ(BVConfig::iconNameByTarget(e.target), e.icon);
        EXPECT_EQ(BVConfig::startScene(e.target), "BVSEnter");
        // One edition has a version code of its own, and the rest share a single number.
        EXPECT_EQ(BVConfig::versionCodeByTarget(e.target), e.target == "tysacha" ? 122852 : 4282);
        // Compares two truth values: the display name must be empty for "pyramid" and must not be
        // empty for the others.
        EXPECT_EQ(BVConfig::displayNameByTarget(e.target).empty(), e.target == "pyramid");
    }
}

// Targets match as whole words in exact case: a capital letter, a trailing space or a project name
// such as "durak_and" is unknown. Unknown targets still get an application and a start screen,
// while their project and icon values are empty.
TEST(Config, UnknownTargetFallsToTheTestApplicationAndNoProject)
{
    for (std::string target : {"Durak", "", "unknown", "durak ", "durak_and"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(BVConfig::application(target), "BV.Modules.BVApplicationTest");
        EXPECT_EQ(BVConfig::projectNameByTarget(target, false), "");
        EXPECT_EQ(BVConfig::projectNameByTarget(target, true), "");
        EXPECT_EQ(BVConfig::projectIdByTarget(target, false), "");
        EXPECT_EQ(BVConfig::displayNameByTarget(target), "");
        EXPECT_EQ(BVConfig::supportedModulesByTarget(target), "");
        EXPECT_EQ(BVConfig::iconNameByTarget(target), "");
        EXPECT_EQ(BVConfig::startScene(target), "BVSEnter");
    }
}

// The target has no influence on these values, and neither has the device class. Only the
// orientation matters: landscape swaps the two sizes and turns the last value from 1 to 0.
TEST(Config, ScreenReferenceIsTheSameForEveryName)
{
    const BVConfig::Reference portrait{1152, 2048, 1.0f};
    const BVConfig::Reference landscape{2048, 1152, 0.0f};
    // Names that are no edition belong to the list too, because the lookups must answer them in
    // the same way.
    std::vector<std::string> names{"", "unknown"};
    for (const auto& e : editions())
        names.push_back(e.target);
    for (const auto& name : names) {
        EXPECT_EQ(BVConfig::padPortByTarget(name), portrait) << name;
        EXPECT_EQ(BVConfig::phonePortByTarget(name), portrait) << name;
        EXPECT_EQ(BVConfig::pcPortByTarget(name), portrait) << name;
        EXPECT_EQ(BVConfig::padLandByTarget(name), landscape) << name;
        EXPECT_EQ(BVConfig::phoneLandByTarget(name), landscape) << name;
        EXPECT_EQ(BVConfig::pcLandByTarget(name), landscape) << name;
    }
}

TEST(Config, VersionComesFromTheBuildSettings)
{
    ConfigSettingsGuard guard;
    // A fresh object and not a copy of the current settings, so the version is the one value
    // filled in.
    BVConfigSettings settings;
    settings.version = "2.4.1";
    BVConfig::setSettings(settings);
    EXPECT_EQ(BVConfig::versionByTarget("durak"), "2.4.1");
    // Even a name that is no edition gets the build's version.
    EXPECT_EQ(BVConfig::versionByTarget("anything"), "2.4.1");
}

// ---- Project-id sets

TEST(Config, ProjectIdSetsHoldExactlyTheirIds)
{
    // Pairs a lookup with the ids it must accept; the name serves the failure messages.
    struct Set {
        const char* name;
        bool (*test)(int32_t);
        const char* ids;
    };
    const Set sets[] = {
        {"and", BVConfig::projectIsAnd,
         "12, 47, 51, 77, 117, 119, 120, 139-143, 152, 155, 158, 248, 286, 292, 340-351, 353-357, 359, 361, 373-391, "
         "422, 425, 432"},
        {"fb", BVConfig::projectIsFb, "4, 54-64, 67, 186, 188, 360, 392, 424"},
        {"osx", BVConfig::projectIsOsx, "26, 251-265, 288, 294, 363, 395, 427"},
        {"ios", BVConfig::projectIsIos,
         "14-16, 18, 24, 25, 28, 31, 34-37, 39, 41, 42, 46, 115, 127, 129-138, 153, 156, 159, 249, 287, 293, 362, "
         "394, 426"},
        {"mr", BVConfig::projectIsMr, "19"},
        {"ok", BVConfig::projectIsOk, "20, 71-76, 78-82, 85, 86, 185, 366, 396, 430"},
        {"rb", BVConfig::projectIsRb, "2, 45, 50, 65, 70, 83, 89, 91, 102-112, 367, 431"},
        {"tw", BVConfig::projectIsTw, "32"},
        {"vk", BVConfig::projectIsVk, "17, 49, 53, 98, 174-184, 369, 397, 434"},
        {"web", BVConfig::projectIsWeb,
         "1, 48, 52, 118, 121, 144-149, 151, 154, 157, 160, 247, 290, 296, 370, 398, 435"},
        {"win", BVConfig::projectIsWin,
         "44, 48, 52, 118, 121, 144-149, 151, 154, 157, 160, 250, 291, 297, 371, 399, 436"},
    };
    // The ids that are both web and Windows projects; no other pair of sets may share one.
    const std::set<int32_t> overlap = idList("48, 52, 118, 121, 144-149, 151, 154, 157, 160");
    // Values far outside the tables, including both ends of int32_t. The lowest is written as a
    // subtraction because its digits alone do not fit an int before the minus is applied.
    for (int32_t pid : {-1000, -1, 0, 2147483647, -2147483647 - 1})
        for (const auto& s : sets)
            EXPECT_FALSE(s.test(pid)) << s.name << " " << pid;
    // The highest id in the lists is 436, so the range also covers the ids just past it.
    for (int32_t pid = -5; pid <= 500; ++pid) {
        int32_t count = 0;
        for (const auto& s : sets) {
            const bool want = idList(s.ids).count(pid) > 0;
            EXPECT_EQ(s.test(pid), want) << s.name << " " << pid;
            // Counts from the expected lists and not from the lookups, so the check after the loop
            // guards the lists themselves.
            count += want ? 1 : 0;
        }
        // For example 48 is in web and win and may count 2, while 44 is in win alone and may count
        // 1. An id typed into two other lists by mistake fails here.
        EXPECT_LE(count, overlap.count(pid) ? 2 : 1) << pid;
    }
}

// An id in two sets takes its icon from the set asked first: 48 is web and Windows and shows none,
// as a web id such as 1 does, while 44 and 250 are Windows only and show the Windows icon.
TEST(Config, ProjectIconFollowsTheFirstSetThatHolds)
{
    struct Case {
        int32_t pid;
        const char* icon;
    };
    for (auto [pid, icon] : std::initializer_list<Case>{
             {48, ""}, // web and Windows
             {44, "ui_project_icon_win"},
             {345, "ui_project_icon_android"},
             {0, ""},
             {-3, ""},
             {4, "ui_project_icon_fb"},
             {19, "ui_project_icon_mr"},
             {20, "ui_project_icon_ok"},
             {2, "ui_project_icon_ok"}, // Rb shows the OK icon
             {32, "ui_project_icon_tw"},
             {98, "ui_project_icon_vk"},
             {14, "ui_project_icon_ios"},
             {26, "ui_project_icon_mac"},
             {1, ""},
             {250, "ui_project_icon_win"},
             {13, ""},
         })
        EXPECT_EQ(BVConfig::projectIconByProjectId(pid), icon) << pid;
}

// ---- Outside services

TEST(Config, ServiceIdsAreEmptyUntilTheBuildFillsThem)
{
    ConfigSettingsGuard guard;
    // Default settings hold no entries, so each lookup has to give its empty answer: 0 for the
    // numeric id, empty text for the others.
    BVConfig::setSettings(BVConfigSettings{});
    EXPECT_EQ(BVConfig::vkID("durak_and", "and"), 0);
    EXPECT_EQ(BVConfig::yandexId("durak"), "");
    EXPECT_EQ(BVConfig::bundleIdByTarget("durak", "and"), "");
    EXPECT_EQ(BVConfig::fbID("durak"), "");
    EXPECT_EQ(BVConfig::okKey("durak"), "");
    EXPECT_EQ(BVConfig::gpgsID("durak"), "");
    EXPECT_EQ(BVConfig::cbAppSign("durak"), "");
    EXPECT_EQ(BVConfig::versionByTarget("durak"), "");
}

// Fills the settings for a group of tests that read them through different lookups.
class ConfigServices : public ::testing::Test {
protected:
    // Every value is distinct, so each expectation names the one entry it must come from.
    void SetUp() override
    {
        BVConfigSettings s;
        s.vkIdApple = {{"test", 11}, {"club", 21}, {"durak", 71}, {"pool", 111}, {"slots", 161}, {"snooker", 181},
                       {"pyramid", 42}}; // registered or not, the pyramid edition signs in with none
        s.vkIdOther = {{"test", 12}, {"club", 22}, {"durak", 72}, {"pool", 112}, {"slots", 162}, {"snooker", 182}};
        // Only two editions have an entry here; for the others the Huawei platform must fall back
        // to the Apple table.
        s.vkIdHuawei = {{"pool", 113}, {"slots", 163}};
        // Some of these editions are expected to get no id in spite of their entry, which shows
        // that the lookup rules them out itself and does not merely miss a value.
        for (const char* w : {"test", "club", "bura", "durak", "poker", "pool", "pyramid", "snooker", "yahtzee"})
            s.yandexId[w] = std::string("y-") + w;
        // The same edition has a different value in each of the three tables, so the result tells
        // which table was read.
        s.bundleIdApple["durak"] = "apple.durak";
        s.bundleIdHuawei["durak"] = "other.durak.huawei";
        s.bundleIdOther["durak"] = "other.durak";
        s.fbId = {{"durak", "111"}, {"club", "222"}};
        s.gpgsId["club"] = "123456789012";
        BVConfig::setSettings(s);
    }

    // Built with the fixture, before SetUp changes anything, and destroyed after the test body, so
    // it saves and restores the right state.
    ConfigSettingsGuard m_guard;
};

// The lookup takes two steps: an edition word is searched for in the project name, then the
// platform picks the table.
TEST_F(ConfigServices, VkIdFollowsTheProjectNameAndPlatform)
{
    struct Case {
        const char* name;
        const char* platform;
        int32_t id;
    };
    // The platform argument decides and not the ending of the name: "pool_hua" gives 113 on "hua"
    // but 112 on "and". "durak_hua" on "hua" has no Huawei entry and takes 71 from the Apple
    // table.
    for (const auto& c : std::initializer_list<Case>{
             // Android and every other platform read the "other" table; iOS the Apple one;
             // Huawei its own entry, else the Apple one.
             {"durak_and", "and", 72},
             {"durak_and", "web", 72},
             {"durak_ios", "ios", 71},
             {"durak_hua", "hua", 71},
             {"pool_and", "and", 112},
             {"pool_and", "ios", 111},
             {"pool_hua", "hua", 113},
             {"pool_hua", "and", 112},
             {"club_and", "and", 22},
             {"club_hua", "hua", 21},
             // No entry, or an edition that signs in with none.
             {"matchthree_hua", "hua", 0},
             {"matchthree_and", "and", 0},
             {"yahtzee_and", "and", 0},
             {"bura_and", "and", 0},
             {"pyramid_and", "ios", 0},
             {"", "and", 0},
             {"Durak_and", "and", 0},
             // The bare target "match3" matches the word only on the two mobile platforms, and
             // then signs in as the slots edition.
             {"match3", "ios", 161},
             {"match3", "hua", 163},
             {"match3", "and", 0},
             // First word found wins: "test" comes before "durak".
             {"test_durak", "and", 12},
         })
        EXPECT_EQ(BVConfig::vkID(c.name, c.platform), c.id) << c.name << " on " << c.platform;
}

TEST_F(ConfigServices, YandexIdLeavesSomeEditionsWithout)
{
    // Of these, "test", "bura", "pool", "pyramid" and "yahtzee" do have an entry in SetUp and must
    // still come back empty.
    for (const char* target : {"test", "bura", "match3", "pool", "pyramid", "yahtzee", "", "unknown"})
        EXPECT_EQ(BVConfig::yandexId(target), "") << target;
    EXPECT_EQ(BVConfig::yandexId("durak"), "y-durak");
    EXPECT_EQ(BVConfig::yandexId("poker"), "y-poker");
    // The edition word is looked for inside the name, so a project name works as well as the bare
    // target.
    EXPECT_EQ(BVConfig::yandexId("durak_and"), "y-durak");
    EXPECT_EQ(BVConfig::yandexId("snooker"), "y-snooker");
    EXPECT_EQ(BVConfig::yandexId("club"), "y-club");
}

TEST_F(ConfigServices, PerEditionValuesReadTheirSettings)
{
    EXPECT_EQ(BVConfig::bundleIdByTarget("durak", "ios"), "apple.durak");
    // The Mac shares the Apple table with iOS.
    EXPECT_EQ(BVConfig::bundleIdByTarget("durak", "mac"), "apple.durak");
    EXPECT_EQ(BVConfig::bundleIdByTarget("durak", "hua"), "other.durak.huawei");
    EXPECT_EQ(BVConfig::bundleIdByTarget("durak", "and"), "other.durak");
    // The edition exists, but the table has no entry for it, which gives empty text and no
    // fallback to another edition.
    EXPECT_EQ(BVConfig::bundleIdByTarget("nardi", "and"), "");
    // The name contains both words. The answer is durak's, although "club" stands first in the
    // text, so the order in which the words are tried decides.
    EXPECT_EQ(BVConfig::fbID("club_durak"), "111");
    EXPECT_EQ(BVConfig::fbID("club"), "222");
    // Stays empty even though the same edition has an fbId in the settings.
    EXPECT_EQ(BVConfig::fbNAME("durak"), "");
    EXPECT_EQ(BVConfig::gpgsID("club"), "123456789012");
    // Unlike fbID, this lookup wants the exact target and does not search inside a name.
    EXPECT_EQ(BVConfig::gpgsID("club_and"), "");
}

// ---- Games

TEST(Config, EveryHandleRoundTrips)
{
    // Fixes the size of the table, so a row lost by accident is noticed and not silently left
    // untested.
    ASSERT_EQ(games().size(), 55u);
    std::set<int32_t> listed;
    for (const auto& [id, handle] : games()) {
        // Checked in both directions, because handle to id and id to handle are separate lookups
        // that could disagree.
        EXPECT_EQ(BVConfig::gameId(handle), id) << handle;
        EXPECT_EQ(BVConfig::handle(id), handle) << id;
        listed.insert(id);
    }
    // The rest of the range must be unknown to every lookup. 120 is such a gap, between 119 and
    // 121.
    for (int32_t id = -3; id <= 135; ++id) {
        if (listed.count(id))
            continue;
        EXPECT_EQ(BVConfig::handle(id), "") << id;
        EXPECT_EQ(BVConfig::targetBySupportedGame(id), "") << id;
        // The club edition on the web accepts the largest set of games in these tests, so it is
        // the likeliest to let a stray id through.
        EXPECT_FALSE(BVConfig::isGameSupportedByTarget(id, "club", true)) << id;
    }
}

// The edition table and the service's table of handles give a handle the same id: the games'
// rows give both, the slot machines' rows are still written in each.
TEST(Config, EditionIdsAgreeWithTheHandleTable)
{
    for (const auto& [id, handle] : games()) {
        const int32_t wire = BV::Models::BVGameHandles::gameId(handle);
        // 0 means that the service's table does not know the handle; such games are skipped, since
        // only shared handles can disagree.
        if (wire != 0) {
            EXPECT_EQ(wire, id) << handle;
        }
    }
    // The same comparison starting from the service's list, which may hold handles that games()
    // lacks. A handle unknown to either side is passed over.
    for (const auto& handle : BV::Models::BVGameHandles::games()) {
        const int32_t id = BV::Models::BVGameHandles::gameId(handle);
        if (id != 0 && BVConfig::gameId(handle) != 0) {
            EXPECT_EQ(BVConfig::gameId(handle), id) << handle;
        }
    }
}

// A handle matches in full and in exact case. The near misses include a leading space, the bare
// beginning "durak2" and "poker_texas", which lacks one letter of the real handle.
TEST(Config, HandlesAreExact)
{
    EXPECT_EQ(BVConfig::gameId("durak2_podkidnoy"), 98);
    for (const char* h : {"Durak2_podkidnoy", "DURAK2_PODKIDNOY", "", " durak2_podkidnoy", "durak2", "poker_texas"})
        EXPECT_EQ(BVConfig::gameId(h), 0) << h;
    EXPECT_EQ(BVConfig::handle(98), "durak2_podkidnoy");
    EXPECT_EQ(BVConfig::handle(120), "");
    EXPECT_EQ(BVConfig::handle(0), "");
}

// The key groups games more loosely or more finely than the editions do: 97 has a key of its own,
// "durak_teams", and 124 falls under "slots". 118 and 121 are listed games with a handle but no
// key.
TEST(Config, HelpKeys)
{
    struct Case {
        int32_t id;
        const char* key;
    };
    for (auto [id, key] : std::initializer_list<Case>{{73, "match3"},
                                                       {4, "tysacha"},
                                                       {5, "pref"},
                                                       {60, "pyramid"},
                                                       {67, "poker"},
                                                       {97, "durak_teams"},
                                                       {103, "bura"},
                                                       {118, ""},
                                                       {121, ""},
                                                       {124, "slots"},
                                                       {0, ""}})
        EXPECT_EQ(BVConfig::targetBySupportedGame(id), key) << id;
}

// Comparing whole sets catches an extra game as well as a missing one.
TEST(Config, SupportedGamesPerEditionMatchTheEditionTable)
{
    for (const auto& e : editions())
        EXPECT_EQ(supportedIds(e.target, false), idList(e.games)) << e.target;
    // The club edition adds the casino and slot games of the slots edition on the web.
    EXPECT_EQ(supportedIds("club", true),
              idList("1-9, 13, 16, 19, 22, 39, 48, 54, 67, 68, 70, 72, 73, 75, 76, 81, 89, 92, 93, 97-100, 103, 104, "
                     "107, 110-117, 119, 122-129"));
    // The web flag changes the answer for the club edition alone; the others must return their
    // device list again.
    for (const auto& e : editions()) {
        if (e.target == "club")
            continue;
        EXPECT_EQ(supportedIds(e.target, true), idList(e.games)) << e.target;
    }
    EXPECT_TRUE(supportedIds("unknown", true).empty());
    EXPECT_TRUE(supportedIds("", true).empty());
}

// The key from targetBySupportedGame does not imply support: 73 has the key "match3", yet the
// match3 edition accepts 72 and refuses 73.
TEST(Config, SupportedReadsTheProjectNameImplementedTheTarget)
{
    EXPECT_EQ(BVConfig::targetBySupportedGame(73), "match3");
    EXPECT_FALSE(BVConfig::isGameSupportedByTarget(73, "match3", false));
    EXPECT_TRUE(BVConfig::isGameSupportedByTarget(72, "match3", false));
    EXPECT_FALSE(BVConfig::isGameSupportedByTarget(48, "club", false));
    EXPECT_TRUE(BVConfig::isGameSupportedByTarget(48, "club", true));
    // 69 is a listed pool game, but the pool edition supports only 68.
    EXPECT_FALSE(BVConfig::isGameSupportedByTarget(69, "pool", false));
    EXPECT_FALSE(BVConfig::isGameSupportedByTarget(98, "durak_and", false)); // a project name, not a target
}

// Each row gives one handle and target with two answers, for the last argument false and then
// true.
TEST(Config, ImplementedGameByRule)
{
    struct Case {
        const char* handle;
        // Optional, because asking without a target is a case of its own: "pool_8" is then
        // implemented, while "pool_9" is refused with or without one.
        std::optional<std::string_view> target;
        bool onDevice;
        bool onPc;
    };
    const std::optional<std::string_view> none;
    // This question is not the same as support. Game 81, "slots_m3dragon", is in match3's list of
    // supported games but not implemented for that target, and "roulette_europe" is refused for
    // "club" on both kinds of device although the club supports 48 on the web. "slots_m3goldbag2"
    // for "club" is a row where the two answers differ.
    for (const auto& c : std::initializer_list<Case>{
             {"pool_9", none, false, false},
             {"pool_9", "club", false, false},
             {"pool_9", "pool", false, false},
             {"piramida_amer", none, false, false},
             {"piramida_amer", "pyramid", false, false},
             {"slots_bogatyrs", "slots", false, false},
             {"slots_viking", none, false, false},
             {"pool_8", none, true, true},
             {"pool_8", "pool", true, true},
             {"pool_8", "snooker", false, false},
             {"unknown", none, false, false},
             {"", none, false, false},
             {"", "club", false, false},
             {"Durak2_teams", none, false, false},
             {"durak2_teams", "test", false, false},
             {"durak2_teams", "durak", true, true},
             {"durak2_teams", "club", true, true},
             {"durak2_teams", "", false, false},
             {"shashki", "club", true, true},
             {"poddavki", "shashki", true, true},
             {"pokers_texas", "poker", true, true},
             {"pokers_texas", "slots", false, false},
             {"slots_m3goldbag", "club", false, false},
             {"slots_m3goldbag", "match3", true, true},
             {"slots_m3goldbag", "slots", true, true},
             {"slots_m3goldbag2", "match3", true, true},
             {"slots_m3goldbag2", "club", false, true},
             {"slots_m3dragon", "club", false, true},
             {"slots_m3dragon", "match3", false, false},
             {"slots_m3dragon", "slots", true, true},
             {"slots_paradise", "club", false, true},
             {"slots_paradise", "match3", false, false},
             {"slots_z3ivazuru", "slots", true, true},
             {"roulette_europe", "club", false, false},
             {"roulette_europe", "slots", true, true},
             {"blackjack_sixdeck", none, true, true},
             {"yahtzee", "yahtzee", true, true},
             {"yahtzee", "Yahtzee", false, false},
         }) {
        const std::string what = std::string(c.handle) + " @ " + (c.target ? std::string(*c.target) : "<none>");
        EXPECT_EQ(BVConfig::isImplementedGame(c.handle, c.target, false), c.onDevice) << what;
        EXPECT_EQ(BVConfig::isImplementedGame(c.handle, c.target, true), c.onPc) << what;
    }
}

// The word that marks an edition carrying all games comes from the build settings, so the same
// target is refused before it is set and accepted afterwards.
TEST(Config, AllGamesFamilyCarriesEveryListedGame)
{
    ConfigSettingsGuard guard;
    {
        BVConfigSettings none;
        BVConfig::setSettings(none);
        EXPECT_FALSE(BVConfig::isImplementedGame("slots_maya", "family", false));
    }
    BVConfigSettings s;
    s.allGamesWord = "family";
    BVConfig::setSettings(s);
    for (const auto& [id, handle] : games()) {
        // Four games stay out even here: they have an id and a handle but are not implemented for
        // any target in the table above.
        const bool listed = handle != "piramida_amer" && handle != "pool_9" && handle != "slots_bogatyrs" &&
                            handle != "slots_viking";
        // The target only has to contain the word, as "family_x" does.
        EXPECT_EQ(BVConfig::isImplementedGame(handle, "family_x", false), listed) << handle;
    }
    // Project names come from the edition table, which has no such edition.
    EXPECT_FALSE(BVConfig::isGameSupportedByTarget(98, "family", false));
}

// Sorts the listed games by what each lookup says and compares the finished sets, so a game
// wrongly added to a kind fails just as one left out does.
TEST(Config, GameKindsAndOffers)
{
    std::set<std::string> slot, casino, external, tunnel, draw, surrender;
    for (const auto& [id, h] : games()) {
        if (BVConfig::isSlotGame(h))
            slot.insert(h);
        if (BVConfig::isCasinoGame(h))
            casino.insert(h);
        if (BVConfig::isExternalGame(h))
            external.insert(h);
        if (BVConfig::isTunnelGame(h))
            tunnel.insert(h);
        if (BVConfig::isDrawAvailableGame(h))
            draw.insert(h);
        if (BVConfig::isSurrenderAvailableGame(h))
            surrender.insert(h);
        // None of the listed games counts as offline, so this is checked on the spot and needs no
        // set.
        EXPECT_FALSE(BVConfig::isOfflineGame(h)) << h;
    }
    // Not every handle beginning with "slots_" belongs here: "slots_bogatyrs" and "slots_viking"
    // are missing, so the beginning of the name alone does not make a slot game.
    const std::set<std::string> slots{
        "slots_m3goldbag", "slots_z3ivazuru",    "slots_maya",   "slots_m3goldbag2", "slots_m3dragon",
        "slots_treasuryfind", "slots_aztecs",    "slots_alaska", "slots_pirates",    "slots_kingocean",
        "slots_sphinx",    "slots_wd",           "slots_gnomes", "slots_mystery",    "slots_piracyattack",
        "slots_gusar",     "slots_snowqueen",    "slots_paradise", "slots_m3modern", "slots_m3xmas",
        "slots_m3elixir",  "slots_cleo",         "slots_m3forest", "slots_m3roridu"};
    EXPECT_EQ(slot, slots);
    // Slot games and tunnel games are the same set at present, though two lookups answer for them.
    EXPECT_EQ(tunnel, slots);
    EXPECT_EQ(casino, (std::set<std::string>{"pokers_texas", "roulette_europe", "blackjack_sixdeck"}));
    EXPECT_EQ(external, (std::set<std::string>{"yahtzee"}));
    EXPECT_EQ(draw, (std::set<std::string>{"shahmati", "shashki", "poddavki", "ugolki", "snooker", "yahtzee"}));
    // Contains every game that offers a draw, and five more in which a player can only give up:
    // the two nardi games, "piramida_amer", "pool_8" and "pool_9".
    EXPECT_EQ(surrender, (std::set<std::string>{"nardik", "nardid", "shahmati", "shashki", "poddavki", "ugolki",
                                                "snooker", "piramida_amer", "pool_8", "pool_9", "yahtzee"}));
    // The reverse does hold: whatever counts as a slot game has the "slots_" beginning, and it is
    // not a casino game at the same time.
    for (const auto& h : slot) {
        EXPECT_EQ(h.rfind("slots_", 0), 0u) << h;
        EXPECT_FALSE(BVConfig::isCasinoGame(h)) << h;
    }
    EXPECT_FALSE(BVConfig::isSlotGame("pokers_texas"));
    EXPECT_TRUE(BVConfig::isCasinoGame("pokers_texas"));
    EXPECT_FALSE(BVConfig::isTunnelGame("slots_viking"));
    EXPECT_FALSE(BVConfig::isSlotGame("slots_bogatyrs"));
    // Wrong case and unknown names must be refused by every kind, which shows that these lookups
    // compare handles exactly, as gameId does.
    for (const char* h : {"", "Yahtzee", "SLOTS_MAYA", "unknown"}) {
        EXPECT_FALSE(BVConfig::isSlotGame(h)) << h;
        EXPECT_FALSE(BVConfig::isCasinoGame(h)) << h;
        EXPECT_FALSE(BVConfig::isExternalGame(h)) << h;
        EXPECT_FALSE(BVConfig::isDrawAvailableGame(h)) << h;
        EXPECT_FALSE(BVConfig::isSurrenderAvailableGame(h)) << h;
        EXPECT_FALSE(BVConfig::isTunnelGame(h)) << h;
    }
}
