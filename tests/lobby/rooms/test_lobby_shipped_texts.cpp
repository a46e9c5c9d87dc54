// The shipped navigator and language table: every lobby cell and every game has a name to show,
// and every cell's icon a picture of its kind.
#include "lobby/rooms/BVLobbyIcons.h"
#include "lobby/rooms/BVLobbyTree.h"
#include "lobby/rooms/BVPMFilter.h"
#include "lobby/rooms/BVPMRoom.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "core/BVRuntime.h"
#include "model/cache/BVGameHandles.h"
#include "tests/support/BVShippedTexts.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using BV::Common::BVDataPtr;

// Reads the navigator from the source tree, so the tests see the resource as it stands there.
// Gives null when the text doesn't parse, which callers must check first.
BVDataPtr shippedNavigator()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/navigator.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = BV::Common::BVData::bvData("navigator");
    return doc->fromString(text.str()) ? doc : nullptr;
}

// Every "space" element of every edition node (and of the device nodes, when there are any).
void spaces(const BVDataPtr& node, std::vector<BVDataPtr>& out)
{
    // Descends through any element that isn't a space and appends what it finds in document order.
    // A space is taken whole, so nothing inside one is searched.
    for (int32_t i = 0; i < node->nodeCount(); ++i)
        if (auto n = node->node(i)) {
            if (n->isName("space"))
                out.push_back(n);
            else
                spaces(n, out);
        }
}

// Takes the part between the first two slashes. The search starts at 1 to pass the leading slash:
// for the path below the second slash is at 17, so 16 characters are taken from position 1.
// Without a second slash the whole rest is the handle. The path must not be empty, since substr(1)
// would throw.
std::string roomHandle(const std::string& absl)
{
    // "/durak2_podkidnoy/1" -> "durak2_podkidnoy"
    auto end = absl.find('/', 1);
    return absl.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// Loads the English table once per object. has() is false for a missing table, a missing key and
// an empty text alike, so an empty caption counts as no caption.
struct Texts {
    BVDataPtr en = BV::Test::shippedEnglishTexts();
    bool has(const std::string& key) const { return en && en->isAttr(key) && !en->attrStr(key).value_or("").empty(); }
};

} // namespace

TEST(LobbyShippedTexts, EveryCellOfEveryEditionHasACaption)
{
    auto nav = shippedNavigator();
    ASSERT_TRUE(nav);
    const Texts texts;
    ASSERT_TRUE(texts.en);
    std::vector<BVDataPtr> list;
    spaces(nav, list);
    // Keeps the loop below from passing on an empty or badly cut list.
    ASSERT_GT(list.size(), 100u);
    // Gathers every missing key before failing, so one run names them all. The set drops repeats,
    // as many editions share the same spaces.
    std::set<std::string> missing;
    for (const auto& s : list) {
        // Absent attributes become empty strings. A non-room space without a title therefore looks
        // for the bare key "lobby." and is reported unless the table has it.
        const std::string type = s->attrStr("type").value_or(""), title = s->attrStr("title").value_or("");
        const std::string absl = s->attrStr("absl").value_or("");
        if (type == "room" || type == "tunnel_room" || type == "quick") {
            // A room cell shows its game's name.
            if (!texts.has("games." + roomHandle(absl)))
                missing.insert("games." + roomHandle(absl));
        } else if (!texts.has("lobby." + title)) {
            missing.insert("lobby." + title);
        }
    }
    // The lobby adds the cell of the other applications itself, titled "flash".
    for (const char* key : {"lobby.flash", "lobby.unknown", "games.UnknownGame"})
        if (!texts.has(key))
            missing.insert(key);
    // The lambda is called only when the expectation fails, because the streamed message isn't
    // evaluated otherwise.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string s;
        for (auto& m : missing)
            s += m + " ";
        return s;
    }();
}

TEST(LobbyShippedTexts, EveryGameHandleHasAGameAndATopsName)
{
    const Texts texts;
    ASSERT_TRUE(texts.en);
    const auto handles = BV::Models::BVGameHandles::games();
    ASSERT_FALSE(handles.empty()); // the table itself is pinned by the model's tests
    for (const auto& h : handles) {
        EXPECT_TRUE(texts.has("games." + h)) << h;
        EXPECT_TRUE(texts.has("top." + h)) << h;
        // A name, not the handle again.
        EXPECT_NE(texts.en->attrStr("games." + h).value_or(h), h);
    }
}

// First every icon named in the navigator is tried in both of its forms, then a fixed table pins
// which picture each kind of game gets.
TEST(LobbyShippedTexts, EveryCellIconHasAPictureOfItsKind)
{
    auto nav = shippedNavigator();
    ASSERT_TRUE(nav);
    std::vector<BVDataPtr> list;
    spaces(nav, list);
    for (const auto& s : list) {
        std::string icon = s->attrStr("icon").value_or("");
        // Drops any folder part. With no slash, rfind gives npos, and adding 1 wraps to 0, so the
        // whole string is kept.
        icon = icon.substr(icon.rfind('/') + 1);
        // Spaces without an icon, and those with the icon "lobby", aren't checked for a picture.
        if (icon.empty() || icon == "lobby")
            continue;
        // Each icon is tried with the suffixes "h" and "v", so "cards" must resolve both as cardsh
        // and as cardsv.
        for (const char* side : {"h", "v"}) {
            EXPECT_FALSE(BV::Lobby::BVLobbyIcons::kitName(icon + side).empty()) << icon << side;
        }
    }
    struct Case {
        const char* icon;
        const char* kit;
    };
    // Mixes suffixed and bare names on purpose: "shahmatih" and "shahmati" must give the same
    // picture, and "gov" is "go" with the suffix v. The last row pins that an unknown name gives
    // an empty string and not some default picture.
    for (auto [icon, kit] : std::initializer_list<Case>{{"cardsh", "lobby_cards"},
                                                        {"bankv", "lobby_bank"},
                                                        {"settingsh", "lobby_settings"},
                                                        {"icon_tablet", "lobby_more"},
                                                        {"icon_phone", "lobby_more"},
                                                        {"durak2_podkidnoyh", "lobby_cards"},
                                                        {"domino_oselv", "lobby_domino"},
                                                        {"nardidh", "lobby_board"},
                                                        {"shashkih", "lobby_board"},
                                                        {"shahmatih", "lobby_chess"},
                                                        {"shahmati", "lobby_chess"},
                                                        {"slots_alaskav", "lobby_slots"},
                                                        {"pool_8h", "lobby_billiards"},
                                                        {"yahtzeeh", "lobby_dice"},
                                                        {"ugolkiv", "lobby_board"},
                                                        {"poddavki", "lobby_board"},
                                                        {"gov", "lobby_board"},
                                                        {"blackjack_onedeckh", "lobby_casino"},
                                                        {"roulette_europe", "lobby_casino"},
                                                        {"pokers_texash", "lobby_casino"},
                                                        {"pokers_omaha", "lobby_casino"},
                                                        {"snookerv", "lobby_billiards"},
                                                        {"pool_9", "lobby_billiards"},
                                                        {"durak2_offline", "lobby_cards"},
                                                        {"bura", "lobby_cards"},
                                                        {"dicewars", "lobby_dice"},
                                                        {"domino", "lobby_domino"},
                                                        {"no_such_game", ""}})
        EXPECT_EQ(BV::Lobby::BVLobbyIcons::kitName(icon), kit) << icon;
}

TEST(LobbyShippedTexts, TheLobbysIconCollectionHoldsTheKitPictures)
{
    // The storage instance is shared by the whole process. It is cleared first so that only what
    // install() puts there is tested, and again at the end so that later tests don't inherit it.
    BV::Views::BVVSpriteStorage::setInstance(nullptr);
    BV::Lobby::BVLobbyIcons::install();
    auto cards = BV::Views::BVVSpriteStorage::sprite("icons", "cardsv");
    auto bank = BV::Views::BVVSpriteStorage::sprite("icons", "bankh");
    ASSERT_TRUE(cards && bank);
    // The sprite keeps the name it was asked for, while its texture is the kit picture. That is
    // how many icon names can share one drawing.
    EXPECT_EQ(cards->name, "cardsv");
    // The pictures are the kit's own drawings.
    EXPECT_EQ(cards->textureName, "kit/lobby_cards.svg");
    EXPECT_EQ(bank->textureName, "kit/lobby_bank.svg");
    auto chess = BV::Views::BVVSpriteStorage::sprite("icons", "shahmatih");
    ASSERT_TRUE(chess);
    EXPECT_EQ(chess->textureName, "kit/lobby_chess.svg") << "chess shows a chess picture, not the checkers one";
    EXPECT_TRUE(std::filesystem::exists(std::string(BV_SOURCE_DIR) + "/resources/kit/lobby_chess.svg"));
    // An unknown icon gives no sprite at all, matching the empty kit name.
    EXPECT_FALSE(BV::Views::BVVSpriteStorage::sprite("icons", "no_such_game"));
    BV::Views::BVVSpriteStorage::setInstance(nullptr);
}

TEST(LobbyShippedTexts, EveryRoomFilterButtonHasACaption)
{
    auto& runtime = BV::Common::BVRuntime::current();
    // The localizer belongs to the shared runtime, so the earlier one is kept here and put back at
    // the end.
    auto before = runtime.localize();
    runtime.setLocalize(BV::Test::shippedEnglishLocalize());
    size_t seen = 0;
    for (const char* handle : {"durak2_podkidnoy", "bura", "nardid", "nardik", "preference", "thousand", "shashki",
                               "ugolki", "pokers_texas"}) {
        BV::Lobby::BVPMRoom proom(0);
        proom.setRoom(std::make_shared<BV::Models::BVMRoom>(1, handle), 1);
        for (const auto& f : proom.m_filters) {
            // Counts filters over all the handles, not per game. It also tells the reader of a
            // failure which filter it was.
            ++seen;
            // Off, then every state a press steps through.
            for (int32_t step = 0; step < 8; ++step) {
                EXPECT_FALSE(f->getName().empty()) << handle << " filter " << seen << " step " << step;
                proom.changeFilter(f);
            }
        }
    }
    // Guards against rooms that come without filters, for which the loops above would check
    // nothing.
    EXPECT_GE(seen, 9u);
    runtime.setLocalize(before);
}

// The lobby lists another application under "More games" only when the language table names
// its project (a group of them is listed either way): the shipped table names every application
// of the shipped list, so neither the point nor a group in it stays empty, and each entry shows
// a caption.
TEST(LobbyShippedTexts, EveryEditionsMoreGamesPointListsTheOtherApplications)
{
    auto nav = shippedNavigator();
    ASSERT_TRUE(nav);
    auto apps = nav->node("app");
    ASSERT_TRUE(apps);
    auto& runtime = BV::Common::BVRuntime::current();
    auto before = runtime.localize();
    // Installed in the runtime for the code under test and also kept here, so the test can ask for
    // captions directly.
    const auto localize = BV::Test::shippedEnglishLocalize();
    runtime.setLocalize(localize);
    size_t editions = 0;
    for (int32_t i = 0; i < nav->nodeCount(); ++i) {
        auto edition = nav->node(i);
        // These children of the navigator aren't editions, so no tree is built for them.
        if (!edition || edition->isName("targets") || edition->isName("app") || edition->isName("test"))
            continue;
        // Adds the edition's name to any failure below, since the same checks run for each edition
        // in turn.
        SCOPED_TRACE(edition->name());
        BV::Lobby::BVLobbyTreeSettings settings{.targetName = edition->name(), .balance = 100000};
        auto tree = std::make_shared<BV::Lobby::BVLobbyTree>(settings);
        // The edition gives the sections and the shared "app" node gives the list of applications
        // to choose from.
        tree->build(edition, apps);
        auto other = tree->m_root ? tree->m_root->subcategoryFind("other") : nullptr;
        if (!other)
            continue; // an edition that leaves the section out
        // Counts only editions that do have the section, for the lower bound at the end.
        ++editions;
        EXPECT_FALSE(other->m_order.empty()) << "an empty \"More games\"";
        for (const auto& key : other->m_order) {
            auto entry = other->subcategoryFind(key);
            ASSERT_TRUE(entry) << key;
            // An entry of type "other" is an application and takes its caption from its project's
            // name; anything else listed here is captioned like a lobby cell. The empty fallback
            // makes a missing text show up as an empty caption.
            const std::string caption = entry->m_type == "other" ? localize("enter.project_" + entry->m_title, "")
                                                                 : localize("lobby." + entry->m_title, "");
            EXPECT_FALSE(caption.empty()) << key;
            if (entry->m_type == "pointOther") {
                EXPECT_FALSE(entry->m_order.empty()) << "an empty group " << key;
            }
            // Looks one level down, at the applications inside a group, whose captions are project
            // names as well.
            for (const auto& inner : entry->m_order)
                if (auto app = entry->subcategoryFind(inner)) {
                    EXPECT_FALSE(localize("enter.project_" + app->m_title, "").empty()) << key << "." << inner;
                }
        }
    }
    // Editions without the section are skipped silently, so this bound is what fails if the
    // section vanished from nearly all of them.
    EXPECT_GE(editions, 10u);
    runtime.setLocalize(before);
}
