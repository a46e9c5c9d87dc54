/*
 * Maps icon names to pictures of the style kit and publishes them as a sprite collection named
 * "icons". kitName lowers the name, asks known whether it means anything, and lets familyOf choose
 * the picture. install runs that mapping over the group names, the game handles and a few fixed
 * icons, and joins the result to the storage that storage() finds or creates. The tables here and
 * the game rows are the only sources of the mapping.
 */
#include "lobby/rooms/BVLobbyIcons.h"

#include "core/BVGameRows.h"
#include "model/cache/BVGameHandles.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVObject.h"

#include <array>
#include <vector>
#include <string_view>

namespace BV::Lobby {

namespace {

struct Group {
    std::string_view name; // a category's icon name, and the kit picture it shows
    std::string_view kit;
};

constexpr std::array<Group, 13> kGroups{{
    {"cards", "lobby_cards"},
    {"bank", "lobby_bank"},
    {"bank2", "lobby_bank"},
    {"settings", "lobby_settings"},
    {"domino", "lobby_domino"},
    {"board", "lobby_board"},
    {"shahmati", "lobby_chess"}, // chess has a picture of its own among the board games
    {"dice", "lobby_dice"},
    {"slots", "lobby_slots"},
    {"casino", "lobby_casino"},
    {"billiards", "lobby_billiards"},
    {"lobby", "lobby_more"},
    {"other", "lobby_more"},
}};

// A game's picture by the family its handle belongs to.
struct Family {
    std::string_view prefix;
    std::string_view kit;
};

// Tried in order as prefixes, and the first match wins, so a longer prefix with a different
// picture must stand before a shorter one that begins it.
constexpr std::array<Family, 15> kFamilies{{
    {"domino_", "lobby_domino"},
    {"slots_", "lobby_slots"},
    {"pokers_", "lobby_casino"},
    {"poker_", "lobby_casino"},
    {"videopoker_", "lobby_casino"},
    {"blackjack_", "lobby_casino"},
    {"roulette_", "lobby_casino"},
    {"keno_", "lobby_casino"},
    {"pool_", "lobby_billiards"},
    {"snooker", "lobby_billiards"},
    {"nard", "lobby_board"},
    {"yahtzee", "lobby_dice"},
    {"dicewars", "lobby_dice"},
    {"liar", "lobby_dice"},
    {"icon_", "lobby_more"},
}};

// The board games without a game in this build (the others' rows name their picture).
constexpr std::array<std::string_view, 8> kBoardGames{"go",     "renju",  "reversi",  "krestiki",
                                                     "tochki", "morboi", "monopoly", "xonix"};

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string familyOf(std::string_view handle)
{
    // Exact group names come first, then the game's own row, then the prefixes. "domino" is
    // settled here, while "domino_x" without a row reaches the prefix table.
    for (const auto& g : kGroups)
        if (handle == g.name)
            return std::string(g.kit);
    // A row ends the search even when it names no icon: the game then gets the cards picture and
    // its prefix is not looked at.
    if (const Common::BVGameRow* row = Common::gameRow(handle))
        return row->lobbyIcon.empty() ? std::string("lobby_cards") : row->lobbyIcon;
    for (const auto& f : kFamilies)
        if (startsWith(handle, f.prefix))
            return std::string(f.kit);
    for (auto b : kBoardGames)
        if (handle == b)
            return "lobby_board";
    return "lobby_cards";
}

// Needed because familyOf answers "lobby_cards" for anything it cannot place; this check lets
// kitName return an empty name for a truly unknown icon.
bool known(std::string_view name)
{
    for (const auto& g : kGroups)
        if (name == g.name)
            return true;
    for (const auto& f : kFamilies)
        if (startsWith(name, f.prefix))
            return true;
    for (auto b : kBoardGames)
        if (name == b)
            return true;
    if (Common::gameRow(name))
        return true;
    for (const auto& h : Models::BVGameHandles::games())
        if (name == h)
            return true;
    return false;
}

} // namespace

std::string BVLobbyIcons::kitName(const std::string& iconName)
{
    const std::string name = Views::BVVObject::lower(iconName);
    // The full name is tried before a letter is cut, so a known name that itself ends in "h" or
    // "v" stays whole.
    if (known(name))
        return familyOf(name);
    // The lobby tree adds "h" (portrait) or "v" (landscape) to the icon's name.
    if (!name.empty() && (name.back() == 'h' || name.back() == 'v')) {
        // "cardsh" is not known as it stands; without its last letter it is "cards", which gives
        // "lobby_cards".
        const std::string bare = name.substr(0, name.size() - 1);
        if (known(bare))
            return familyOf(bare);
    }
    return {};
}

std::shared_ptr<Views::BVVSpriteStorage> BVLobbyIcons::storage()
{
    auto sprites = Views::BVVSpriteStorage::getInstance();
    if (!sprites) {
        sprites = std::make_shared<Views::BVVSpriteStorage>();
        sprites->create();
        Views::BVVSpriteStorage::setInstance(sprites);
    }
    // The map is created only when absent, so entries that are already there survive and callers
    // may dereference it without a check.
    if (!sprites->m_sprites)
        sprites->m_sprites.emplace();
    return sprites;
}

void BVLobbyIcons::install()
{
    auto sprites = storage();
    if (sprites->m_sprites->count("icons"))
        return;
    auto icons = std::make_shared<Views::BVVSpriteCollection>();
    icons->m_name = "icons";
    auto add = [&](const std::string& name) {
        const std::string kit = kitName(name);
        if (kit.empty())
            return;
        // A copy, because the next line renames it; renaming the kit's own sprite would change it
        // for its other users.
        auto s = std::make_shared<Platform::BVSprite>(*Views::Kit::sprite(kit));
        s->name = name;
        icons->m_sprites.push_back(s);
    };
    std::vector<std::string> names;
    for (const auto& g : kGroups)
        names.emplace_back(g.name);
    for (const auto& h : Models::BVGameHandles::games())
        names.push_back(h);
    for (const char* n : {"icon_phone", "icon_tablet", "icon_desktop", "icon_more_games"})
        add(n);
    for (const auto& n : names)
        for (const char* suffix : {"", "h", "v"})
            add(n + suffix);
    // The lookup map is built from the collection, so this must follow the last add.
    sprites->m_collections.push_back(icons);
    (*sprites->m_sprites)["icons"] = Views::BVVSpriteStorage::mapOf(*icons);
}

} // namespace BV::Lobby
