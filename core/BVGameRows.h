#pragma once
// BVGameRow: what the client keys on a game's handle (its id, the editions that carry it, its
// seats and prices, its table-information lines and custom table texts, its lobby picture and
// room filter), declared once in the game's own folder (BV<Game>Rows.h; the slot machines' in
// game/slots/BVSlotsRows.h). The build writes gameRows() from the games' lines
// (games/CMakeLists.txt) into bv_game_rows, which the model links; the model, the lobby and the
// application read the rows, never a list of games. The rows are constant data of the build, the
// same for every client in the process.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Common {

// Which editions carry a game: by a word of their project name, or by the casino, match-3 and
// slot families' rules.
enum class BVGameEditions { word, casino, match1, match2, match3, slots, none };
enum class BVGameKind { standard, external, casino, slot };

// How a table-information line reads its value from the table and its settings.
enum class BVInfoValue {
    bet,          // the table's bet as money
    seats,        // the table's seat count
    turnTime,     // the turn time as a duration
    gameTime,     // the game time as a duration
    fixedKey,     // the text of k1
    boolKey,      // bool setting: k1 when true, k2 when false
    textKey,      // text setting equal to `match`: k1, else k2
    intKey,       // int setting equal to `match`: k1, else k2
    negativeKey,  // int setting below 0: k1, else k2
    prefixKey,    // the key k1 + the setting's text
    intSuffixKey, // int setting below 1: k2, else the key k1 + its value
    intMap,       // int setting mapped by "value=key|value=key|*=key" in `match`; a value without a dot is literal
    textMap,      // the same for a text setting compared as text
    speed,        // "30", "60", "90", "120" give the keys k1 + 1 .. 4; any other text "30"
    positive,     // int setting in decimal when at least 1, else empty
    plain,        // the text setting itself, empty when absent
    firstOfList,  // the first entry of a comma list setting
    chipPrice,    // the table's chip price: two decimals below one unit, else a short amount
};

// The room's game filter: its seat counts (the default), or one of the games' own kinds with
// the choices the row gives.
enum class BVRoomFilter { places, nardidMars, nardikType, prefGameType, thousandGameType, times, ugolkiGameType };

// fixed: always shown with its value; always: shown, its value (or `initial`) kept when the
// setting is absent; present: shown only when the setting exists.
enum class BVInfoShow { fixed, always, present };

struct BVInfoLine {
    const char* label;
    BVInfoShow show;
    BVInfoValue value;
    const char* setting = nullptr;
    const char* match = nullptr;
    const char* k1 = nullptr;
    const char* k2 = nullptr;
    const char* initial = "";
    bool stopOnZero = false; // the setting's value 0 ends the table before this line
};

// What a game's custom table texts may read of the table they describe.
class BVTableFacts {
public:
    virtual ~BVTableFacts() = default;
    virtual std::string key(const std::string& key, const std::string& fallback = std::string()) const = 0;
    virtual std::optional<std::string> text(const std::string& setting) const = 0;
    virtual bool number(const std::string& setting, int32_t& value) const = 0;
    virtual int32_t chipPrice() const = 0;
};

// A table's custom text split at its commas: a missing field reads as the empty text, its number as 0.
struct BVCustomText {
    explicit BVCustomText(const std::optional<std::string>& custom);
    std::string f(size_t n) const { return n >= 1 && n <= parts.size() ? parts[n - 1] : std::string(); }
    int32_t num(size_t n) const;
    size_t count() const { return parts.size(); }
    std::string whole;
    std::vector<std::string> parts;
};

// The first entry of a comma list ("" for the empty text).
std::string firstOfList(const std::string& text);

using BVTableListText = std::string (*)(const std::string& handle, const BVCustomText&, const BVTableFacts&);
using BVBigTableLines = std::vector<std::string> (*)(const std::string& handle, const BVCustomText&,
                                                     const BVTableFacts&);

// The board games' custom text "colour,swap" (colour 2: white; swap 1: the sides swap), read with
// the texts under the handle's own name: the table list's text and the big table's lines.
std::string boardSidesText(const std::string& handle, const BVCustomText& c, const BVTableFacts& t);
std::vector<std::string> boardSidesLines(const std::string& handle, const BVCustomText& c, const BVTableFacts& t);

struct BVGameRow {
    std::string handle;
    int32_t id = 0;
    // In the service's table of handles (a handle that only names a set of rows is not), and
    // with a top of its own on the competition screen.
    bool wire = true;
    bool tops = true;
    // The edition table's row: help key, which editions carry it, its kind, draw and surrender.
    bool listed = false;
    std::string help;
    BVGameEditions editions = BVGameEditions::none;
    std::string word;
    BVGameKind kind = BVGameKind::standard;
    bool draw = false;
    bool surrender = false;
    // The room's create options: seat counts, chip count and prices (empty: the default prices).
    std::vector<int32_t> places;
    int32_t chips = 1;
    std::vector<int32_t> prices;
    // A player may hold several seats at once (the boxes of a casino table).
    bool severalPlaces = false;
    // The kit picture of the game's lobby icons ("": the card games' picture).
    std::string lobbyIcon;
    // The seats the big table's picture of an empty table shows: 2, 3, 4 or 6 (0: three).
    int32_t emptyTableSeats = 0;
    // The room's game filter and its choices.
    BVRoomFilter filter = BVRoomFilter::places;
    std::vector<int32_t> filterChoices;
    // The table-information lines, and the strength range the table-list text carries.
    std::vector<BVInfoLine> info;
    bool strengthLines = false;
    // The table list's short text and the big table's lines made from the custom text.
    BVTableListText tableList = nullptr;
    BVBigTableLines bigTable = nullptr;
};

// The rows of every game this build carries, in the order of their lines.
const std::vector<BVGameRow>& gameRows();

// The row of a handle, or null.
inline const BVGameRow* gameRow(std::string_view handle)
{
    if (handle.empty())
        return nullptr;
    for (const auto& row : gameRows())
        if (row.handle == handle)
            return &row;
    return nullptr;
}

} // namespace BV::Common
