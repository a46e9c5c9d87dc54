// The edition table, the project-id sets and the outside-service identifiers.

#include "app/BVConfig.h"
#include "app/BVConfigEditionNames.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <mutex>

namespace BV::Config {

namespace {

// One row per edition. The And and Hua columns hold the pair between which the caller's Huawei
// flag chooses. The texts are views of string literals, so they stay valid for the whole run.
struct Edition {
    std::string_view target;
    std::string_view application;
    std::string_view projectAnd;
    std::string_view projectHua;
    std::string_view idAnd;
    std::string_view idHua;
    std::string_view displayName;
    std::string_view modules;
    bool icon;
};

constexpr std::string_view kTestApplication = "BV.Modules.BVApplicationTest";

// Row order is the order editionNames() reports. The array size must follow the number of rows:
// too many do not compile, while too few leave a blank row that edition() would find for an empty
// name. Columns may repeat or be empty: match3 shares its application and module with slots, test
// has the same project on both platforms, and pyramid has no display name or modules.
constexpr std::array<Edition, 20> kEditions{{
    {"bura", "BV.Modules.BVApplicationBura", "bura_and", "bura_hua", "117", "340", "Bura", ";BV_BURA", true},
    {"club", "BV.Modules.BVApplicationClub", "club_and", "club_hua", "120", "341", "Games Club",
     ";BV_BURA;BV_DEBERTZ;BV_DEVATKA;BV_DOMINO;BV_DURAK;BV_JOKER;BV_NARDI;BV_POKER;BV_PREF;BV_SHAHMATI;BV_SHASHKI;"
     "BV_TYSACHA;BV_BILLIARDS;BV_YAHTZEE",
     true},
    {"debertz", "BV.Modules.BVApplicationDebertz", "debertz_and", "debertz_hua", "155", "342", "Debertz",
     ";BV_DEBERTZ", true},
    {"devatka", "BV.Modules.BVApplicationDevatka", "devatka_and", "devatka_hua", "152", "343", "Devatka",
     ";BV_DEVATKA", true},
    {"domino", "BV.Modules.BVApplicationDomino", "domino_and", "domino_hua", "140", "344", "Domino", ";BV_DOMINO",
     true},
    {"durak", "BV.Modules.BVApplicationDurak", "durak_and", "durak_hua", "51", "345", "Durak", ";BV_DURAK", true},
    {"joker", "BV.Modules.BVApplicationJoker", "joker_and", "joker_hua", "158", "346", "Joker", ";BV_JOKER", true},
    {"match3", "BV.Modules.BVApplicationSlots", "matchthree_and", "matchthree_hua", "422", "425", "Match 3",
     ";BV_SLOTS", false},
    {"nardi", "BV.Modules.BVApplicationNardi", "nardi_and", "nardi_hua", "47", "347", "Backgammon", ";BV_NARDI", true},
    {"poker", "BV.Modules.BVApplicationPoker", "poker_and", "poker_hua", "141", "348", "Poker", ";BV_POKER", true},
    {"pool", "BV.Modules.BVApplicationPool", "pool_and", "pool_hua", "286", "349", "Pool", ";BV_BILLIARDS", false},
    {"pref", "BV.Modules.BVApplicationPref", "pref_and", "pref_hua", "77", "350", "Preference", ";BV_PREF", true},
    {"pyramid", "BV.Modules.BVApplicationPyramid", "pyramid_and", "pyramid_hua", "292", "351", "", "", false},
    {"shahmati", "BV.Modules.BVApplicationShahmati", "shahmati_and", "shahmati_hua", "143", "353", "Chess",
     ";BV_SHAHMATI", true},
    {"shashki", "BV.Modules.BVApplicationShashki", "shashki_and", "shashki_hua", "142", "354", "Checkers",
     ";BV_SHASHKI", true},
    {"slots", "BV.Modules.BVApplicationSlots", "slots_and", "slots_hua", "119", "355", "Slots", ";BV_SLOTS", true},
    {"snooker", "BV.Modules.BVApplicationSnooker", "snooker_and", "snooker_hua", "248", "356", "Snooker",
     ";BV_BILLIARDS", false},
    {"test", "BV.Modules.BVApplicationTest", "test", "test", "50", "50", "Test", "", false},
    {"tysacha", "BV.Modules.BVApplicationTysacha", "tysacha_and", "tysacha_hua", "139", "357", "Thousand",
     ";BV_TYSACHA", true},
    {"yahtzee", "BV.Modules.BVApplicationYahtzee", "yahtzee_and", "yahtzee_hua", "359", "361", "Yahtzee",
     ";BV_YAHTZEE", true},
}};

// Matches the whole name, case included: "bura" finds its row, while "Bura" and "bura_and" give
// null. The pointer leads into the constant table, so callers may keep it but must check it for
// null.
const Edition* edition(std::string_view target)
{
    for (const auto& row : kEditions)
        if (row.target == target)
            return &row;
    return nullptr;
}

struct Range {
    int32_t from;
    int32_t to;
};

// Both ends count, so a single id is written as a range from itself to itself. With {340, 351} and
// {353, 357}, 351 and 353 match and 352 does not.
bool inRanges(int32_t pid, std::initializer_list<Range> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(), [pid](const Range& r) { return pid >= r.from && pid <= r.to; });
}

// Matches anywhere in the text, not just whole words, and an empty word is found in every text.
bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

// A missing key gives the value type's empty value: 0 for a number, empty text for a string. The
// result is a copy, so it outlives the settings object the map belongs to.
template <class Map>
auto byKey(const Map& map, std::string_view key) -> typename Map::mapped_type
{
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// The order of the list decides, not the position in the name: if the list has "club" before
// "bura", the name "bura_club" gets the value for "club". Put the more specific word first when
// one contains another.
std::string firstWord(const BVConfigSettings::WordList& list, std::string_view name)
{
    // An empty word would match every name and hide the entries after it, so it is skipped.
    for (const auto& [word, value] : list)
        if (!word.empty() && contains(name, word))
            return value;
    return {};
}

// Weight 1 makes the height rule: a 1080 by 2400 screen is scaled by 2400 / 2048, about 1.17.
// landscape() swaps the sides and the weight, so the 2048 side sets the scale in both.
BVConfig::Reference portrait()
{
    return {1152, 2048, 1.0f};
}

BVConfig::Reference landscape()
{
    return {2048, 1152, 0.0f};
}

// A function-local static is built on first use, so the lock is ready even if another file's
// static initialiser asks for the settings.
std::mutex& settingsLock()
{
    static std::mutex lock;
    return lock;
}

// Starts with default settings rather than null, so settings() can be dereferenced before
// setSettings() has run. It returns a reference to the shared slot, so touch it only while holding
// settingsLock().
std::shared_ptr<const BVConfigSettings>& settingsSlot()
{
    static std::shared_ptr<const BVConfigSettings> slot = std::make_shared<const BVConfigSettings>();
    return slot;
}

} // namespace

// ---- Settings of the build

std::shared_ptr<const BVConfigSettings> BVConfig::settings()
{
    // The pointer is copied before the guard is released. A caller then keeps its own snapshot,
    // which a later setSettings() neither changes nor frees.
    std::lock_guard guard(settingsLock());
    return settingsSlot();
}

void BVConfig::setSettings(BVConfigSettings settings)
{
    // The new object is built before the lock is taken, so readers don't wait for the allocation.
    // Replacing the pointer instead of editing the object keeps snapshots already handed out
    // intact.
    auto next = std::make_shared<const BVConfigSettings>(std::move(settings));
    std::lock_guard guard(settingsLock());
    settingsSlot() = std::move(next);
}

// ---- Editions

std::vector<std::string> editionNames()
{
    std::vector<std::string> out;
    for (const auto& e : kEditions)
        out.emplace_back(e.target);
    return out;
}

std::string BVConfig::application(std::string_view name)
{
    const Edition* row = edition(name);
    // An unknown name still gets an application, the test one, unlike the project name and id
    // below, which come back empty.
    return std::string(row ? row->application : kTestApplication);
}

std::string BVConfig::startScene(std::string_view)
{
    return "BVSEnter";
}

std::string BVConfig::projectNameByTarget(std::string_view name, bool platformIsHuawei)
{
    const Edition* row = edition(name);
    if (!row)
        return {};
    return std::string(platformIsHuawei ? row->projectHua : row->projectAnd);
}

std::string BVConfig::projectIdByTarget(std::string_view name, bool platformIsHuawei)
{
    const Edition* row = edition(name);
    if (!row)
        return {};
    return std::string(platformIsHuawei ? row->idHua : row->idAnd);
}

std::string BVConfig::versionByTarget(std::string_view)
{
    // The temporary snapshot lives until the text has been copied into the result.
    return settings()->version;
}

BVConfig::Reference BVConfig::padPortByTarget(std::string_view) { return portrait(); }
BVConfig::Reference BVConfig::padLandByTarget(std::string_view) { return landscape(); }
BVConfig::Reference BVConfig::phonePortByTarget(std::string_view) { return portrait(); }
BVConfig::Reference BVConfig::phoneLandByTarget(std::string_view) { return landscape(); }
BVConfig::Reference BVConfig::pcPortByTarget(std::string_view) { return portrait(); }
BVConfig::Reference BVConfig::pcLandByTarget(std::string_view) { return landscape(); }

// ---- Project-id sets

bool BVConfig::projectIsAnd(int32_t pid)
{
    // Covers both id columns of the edition table, so Huawei ids such as 340 count here as well.
    // The exception is the test edition's 50, which belongs to projectIsRb. A new edition needs
    // its ids added here too, or they get no Android icon.
    return inRanges(pid, {{12, 12},   {47, 47},   {51, 51},   {77, 77},   {117, 117}, {119, 120}, {139, 143},
                          {152, 152}, {155, 155}, {158, 158}, {248, 248}, {286, 286}, {292, 292}, {340, 351},
                          {353, 357}, {359, 359}, {361, 361}, {373, 391}, {422, 422}, {425, 425}, {432, 432}});
}

bool BVConfig::projectIsFb(int32_t pid)
{
    return inRanges(pid, {{4, 4}, {54, 64}, {67, 67}, {186, 186}, {188, 188}, {360, 360}, {392, 392}, {424, 424}});
}

bool BVConfig::projectIsOsx(int32_t pid)
{
    return inRanges(pid, {{26, 26}, {251, 265}, {288, 288}, {294, 294}, {363, 363}, {395, 395}, {427, 427}});
}

bool BVConfig::projectIsIos(int32_t pid)
{
    return inRanges(pid, {{14, 16},   {18, 18},   {24, 25},   {28, 28},   {31, 31},   {34, 37},
                          {39, 39},   {41, 42},   {46, 46},   {115, 115}, {127, 127}, {129, 138},
                          {153, 153}, {156, 156}, {159, 159}, {249, 249}, {287, 287}, {293, 293},
                          {362, 362}, {394, 394}, {426, 426}});
}

bool BVConfig::projectIsMr(int32_t pid)
{
    return pid == 19;
}

bool BVConfig::projectIsOk(int32_t pid)
{
    return inRanges(pid, {{20, 20}, {71, 76}, {78, 82}, {85, 86}, {185, 185}, {366, 366}, {396, 396}, {430, 430}});
}

bool BVConfig::projectIsRb(int32_t pid)
{
    return inRanges(pid, {{2, 2},   {45, 45},   {50, 50},   {65, 65},   {70, 70},  {83, 83},
                          {89, 89}, {91, 91},   {102, 112}, {367, 367}, {431, 431}});
}

bool BVConfig::projectIsTw(int32_t pid)
{
    return pid == 32;
}

bool BVConfig::projectIsVk(int32_t pid)
{
    return inRanges(pid, {{17, 17}, {49, 49}, {53, 53}, {98, 98}, {174, 184}, {369, 369}, {397, 397}, {434, 434}});
}

bool BVConfig::projectIsWeb(int32_t pid)
{
    return inRanges(pid, {{1, 1},     {48, 48},   {52, 52},   {118, 118}, {121, 121}, {144, 149}, {151, 151},
                          {154, 154}, {157, 157}, {160, 160}, {247, 247}, {290, 290}, {296, 296}, {370, 370},
                          {398, 398}, {435, 435}});
}

bool BVConfig::projectIsWin(int32_t pid)
{
    // Shares many ids with projectIsWeb, 48 and 144 to 149 among them, so the two sets do not
    // exclude each other.
    return inRanges(pid, {{44, 44},   {48, 48},   {52, 52},   {118, 118}, {121, 121}, {144, 149}, {151, 151},
                          {154, 154}, {157, 157}, {160, 160}, {250, 250}, {291, 291}, {297, 297}, {371, 371},
                          {399, 399}, {436, 436}});
}

std::string BVConfig::projectIconByProjectId(int32_t pid)
{
    // The first matching set wins, so the order of the checks matters wherever sets overlap.
    if (projectIsFb(pid))
        return "ui_project_icon_fb";
    if (pid == 19)
        return "ui_project_icon_mr";
    // Two sets share one icon: 20 from the first and 50 from the second both get it.
    if (projectIsOk(pid) || projectIsRb(pid))
        return "ui_project_icon_ok";
    if (pid == 32)
        return "ui_project_icon_tw";
    if (projectIsVk(pid))
        return "ui_project_icon_vk";
    if (projectIsAnd(pid))
        return "ui_project_icon_android";
    if (projectIsIos(pid))
        return "ui_project_icon_ios";
    if (projectIsOsx(pid))
        return "ui_project_icon_mac";
    // A web project shows no icon, also when it is a Windows project too.
    if (projectIsWeb(pid))
        return {};
    // Reached only by ids outside the web set: 250 gets this icon, while 48 has already left with
    // empty text.
    if (projectIsWin(pid))
        return "ui_project_icon_win";
    return {};
}

// ---- Outside services

int32_t BVConfig::vkID(std::string_view name, std::string_view platform)
{
    // Searched in this order whatever the order in the name: "club_test" is taken as "test". A
    // name with none of these words, such as "yahtzee", ends with 0.
    static constexpr std::array<std::string_view, 19> kWords{
        "test", "club",  "bura", "debertz", "devatka",  "domino",  "durak", "joker",   "nardi",  "poker",
        "pool", "pref",  "pyramid", "shahmati", "shashki", "slots", "match3", "snooker", "tysacha"};
    const bool mobile = platform == "ios" || platform == "hua";
    const auto set = settings();
    for (std::string_view word : kWords) {
        // Elsewhere the word is passed over and the search goes on, so plain "match3" ends with 0
        // there, while on "ios" it reads the Apple entry for "slots".
        if (word == "match3" && !mobile)
            continue;
        if (!contains(name, word))
            continue;
        // Stops the search with 0 instead of moving on, so the words after it are not tried.
        if (word == "pyramid")
            return 0;
        // The match-3 edition signs in with the slots edition's application.
        std::string_view key = word == "match3" ? std::string_view("slots") : word;
        if (!mobile)
            return byKey(set->vkIdOther, key);
        // A Huawei entry wins if the key exists, even when its value is 0; without one the Apple
        // entry is used.
        if (platform == "hua") {
            auto own = set->vkIdHuawei.find(key);
            if (own != set->vkIdHuawei.end())
                return own->second;
        }
        return byKey(set->vkIdApple, key);
    }
    return 0;
}

std::string BVConfig::yandexId(std::string_view name)
{
    static constexpr std::array<std::string_view, 16> kWords{
        "test", "club", "bura", "debertz", "devatka", "domino", "durak", "joker",
        "nardi", "poker", "pref", "shahmati", "shashki", "slots", "snooker", "tysacha"};
    const auto set = settings();
    for (std::string_view word : kWords) {
        if (!contains(name, word))
            continue;
        // These two words end the search with empty text, even if the name also contains a later
        // word: "bura_poker" gives nothing, not the value for "poker".
        if (word == "test" || word == "bura")
            return {};
        return byKey(set->yandexId, word);
    }
    return {};
}

// ---- Per-edition values kept for the build

std::string BVConfig::bundleIdByTarget(std::string_view name, std::string_view platform)
{
    // The name must be in the edition table first, so a settings entry under any other name is not
    // returned.
    if (!edition(name))
        return {};
    const auto set = settings();
    if (platform == "ios" || platform == "mac")
        return byKey(set->bundleIdApple, name);
    if (platform == "hua")
        return byKey(set->bundleIdHuawei, name);
    return byKey(set->bundleIdOther, name);
}

std::string BVConfig::displayNameByTarget(std::string_view name)
{
    const Edition* row = edition(name);
    return row ? std::string(row->displayName) : std::string();
}

std::string BVConfig::supportedModulesByTarget(std::string_view name)
{
    const Edition* row = edition(name);
    return row ? std::string(row->modules) : std::string();
}

std::string BVConfig::iconNameByTarget(std::string_view name)
{
    const Edition* row = edition(name);
    // Unknown editions and those whose row has the icon flag off, such as pool, get empty text;
    // bura gets "bura_icon".
    if (!row || !row->icon)
        return {};
    return std::string(name) + "_icon";
}

int32_t BVConfig::versionCodeByTarget(std::string_view name)
{
    // Compares the whole name, and names outside the edition table get the common number too.
    return name == "tysacha" ? 122852 : 4282;
}

// The lookups from here on differ in how they match. Those through firstWord accept a name that
// merely contains a listed word, while those through byKey need the exact key: with an entry for
// "bura" in each, "bura_and" is found by the first kind and comes back empty from the second.
std::string BVConfig::fbID(std::string_view name) { return firstWord(settings()->fbId, name); }
std::string BVConfig::fbNAME(std::string_view) { return {}; }
std::string BVConfig::okID(std::string_view name) { return firstWord(settings()->okId, name); }
std::string BVConfig::okKey(std::string_view name) { return firstWord(settings()->okKey, name); }
std::string BVConfig::gpgsID(std::string_view name) { return byKey(settings()->gpgsId, name); }
std::string BVConfig::gpgsAchievements(std::string_view name) { return byKey(settings()->gpgsAchievements, name); }
std::string BVConfig::gaTrackKeyAndroid(std::string_view name) { return byKey(settings()->gaTrackKeyAndroid, name); }
std::string BVConfig::gaTrackKeyIOS(std::string_view name) { return byKey(settings()->gaTrackKeyIOS, name); }
std::string BVConfig::gaTrackKeyOther(std::string_view name) { return byKey(settings()->gaTrackKeyOther, name); }
std::string BVConfig::cbAppId(std::string_view name) { return byKey(settings()->cbAppId, name); }
std::string BVConfig::cbAppSign(std::string_view name) { return byKey(settings()->cbAppSign, name); }

} // namespace BV::Config
