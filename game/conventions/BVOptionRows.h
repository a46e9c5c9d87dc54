#pragma once
// BVOptionRow: one table option of a game, declared once: its attribute on the wire (which is
// also its quick-play filter and search condition), how it travels, the value useDefault()
// gives it, when it reads as on, the choices the screens offer and the title they show.
// BVOptions: a game's rows in wire order with its quick-play filters and presets and the pairs
// and lines of its table information. BVMOptionsConvention reads and writes a table from them.
// A row may name one of the framework's attributes: it is read again after the framework and
// written in the framework's place.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Game {

class BVMGameConvention;

enum class BVOptionType {
    Number, // an integer field, written as its number
    Flag,   // a switch, written as its on or off code ("1" or "0" unless given); only the on code reads as on
    Fixed,  // a value the game always sends and never reads
    Local,  // a field that does not travel for this game: every read gives it its default
};

// A text key and what shows when the language table has no text for it (none: the key's own).
struct BVOptionText {
    std::string key;
    std::optional<std::string> fallback;
};

// An option a screen offers: its value as on the wire and its text (the template's, and the
// fallback of its text key).
struct BVOptionChoice {
    std::string value;
    std::string text;
    std::string key;
};

struct BVOptionRow {
    std::string attr;
    BVOptionType type = BVOptionType::Number;
    std::function<int32_t(const BVMGameConvention&)> get;
    std::function<void(BVMGameConvention&, int32_t)> set;
    std::string fixed;                         // Fixed: the value sent
    std::function<std::string(const BVMGameConvention&)> compute; // Fixed: the value sent, made from others
    std::optional<int32_t> byDefault;          // the value useDefault() gives; none: kept
    bool condition = false;                    // also sent as a quick-play search condition
    std::function<std::string(int32_t)> searchedAs; // the condition's text where it differs from the wire
    int32_t onCode = 1, offCode = 0;           // Flag: the values that mean on and off
    std::function<bool(int32_t)> on;           // when it reads as on (default: the value onCode)
    std::function<std::string(int32_t)> shows; // its value as the info shows it (default: the number)
    // Read leniently: its text's value (default: the number).
    std::function<int32_t(const std::optional<std::string>&)> reads;
    BVOptionText title;                        // the screens' title of its group
    std::vector<BVOptionChoice> choices;       // the screens' options, in their order

    template <class M>
    static BVOptionRow number(std::string attr, int32_t M::*field)
    {
        BVOptionRow r;
        r.attr = std::move(attr);
        r.get = [field](const BVMGameConvention& c) { return static_cast<const M&>(c).*field; };
        r.set = [field](BVMGameConvention& c, int32_t v) { static_cast<M&>(c).*field = v; };
        return r;
    }
    template <class M>
    static BVOptionRow flag(std::string attr, bool M::*field, int32_t onCode = 1, int32_t offCode = 0)
    {
        BVOptionRow r;
        r.attr = std::move(attr);
        r.type = BVOptionType::Flag;
        r.onCode = onCode;
        r.offCode = offCode;
        r.get = [field, onCode, offCode](const BVMGameConvention& c) {
            return static_cast<const M&>(c).*field ? onCode : offCode;
        };
        r.set = [field, onCode](BVMGameConvention& c, int32_t v) { static_cast<M&>(c).*field = v == onCode; };
        return r;
    }
    // The field stays at `value` whatever is read.
    template <class M>
    static BVOptionRow local(std::string attr, int32_t M::*field, int32_t value)
    {
        BVOptionRow r = number(std::move(attr), field);
        r.type = BVOptionType::Local;
        r.byDefault = value;
        return r;
    }
    // A board game's sides: "color", the creator's colour (code 1 white, any other black),
    // offered as White and Black under `title`; "swapsides", whether the sides change each game.
    static int32_t sideColourOf(int32_t code) { return code == 1 ? 1 : 2; }
    template <class M>
    static BVOptionRow sideColour(int32_t M::*field, BVOptionText title, std::string whiteKey, std::string blackKey)
    {
        return number("color", field)
            .defaults(1)
            .reading(&sideColourRead)
            .checking(&isWholeNumber)
            .writing([](int32_t v) { return std::to_string(sideColourOf(v)); })
            .offers(std::move(title), {{"1", "White", std::move(whiteKey)}, {"2", "Black", std::move(blackKey)}});
    }
    template <class M>
    static BVOptionRow sidesSwap(bool M::*field)
    {
        return flag("swapsides", field).defaults(0).reading(&switchValue).checking(&isSwitchText);
    }
    static BVOptionRow constant(std::string attr, std::string value);
    static BVOptionRow computed(std::string attr, std::function<std::string(const BVMGameConvention&)> value);

    BVOptionRow&& defaults(int32_t value) &&;
    BVOptionRow&& searched() &&;
    BVOptionRow&& searched(std::function<std::string(int32_t)> text) &&;
    BVOptionRow&& onWhen(std::function<bool(int32_t)> test) &&;
    BVOptionRow&& showing(std::function<std::string(int32_t)> text) &&;
    BVOptionRow&& reading(std::function<int32_t(const std::optional<std::string>&)> value) &&;
    BVOptionRow&& offers(BVOptionText groupTitle, std::vector<BVOptionChoice> options) &&;

    // ---- Checked reading, an own wire form and an early condition
    // Set: a present text it refuses is logged as malformed (and still read as it always was).
    std::function<bool(std::string_view)> checks;
    std::function<std::string(int32_t)> writes; // its value as the wire writes it (default: the number)
    bool conditionFirst = false;                // its condition goes before the bet and the times

    BVOptionRow&& checking(std::function<bool(std::string_view)> test) &&;
    BVOptionRow&& writing(std::function<std::string(int32_t)> text) &&;
    BVOptionRow&& searchedFirst() &&;
    // The whole text is a number ("+" allowed).
    static bool isWholeNumber(std::string_view text);
    // A switch's text: "1", "true" or "yes" (on), "false", "no" or any other number (off).
    static bool isSwitchText(std::string_view text);
    // A switch as it always read: 1 for "1", "true" or "yes", else 0 (absent too).
    static int32_t switchValue(const std::optional<std::string>& text);
    // "color" as it always read: the colour of the text's number.
    static int32_t sideColourRead(const std::optional<std::string>& text);

    bool travels() const { return type == BVOptionType::Number || type == BVOptionType::Flag; }
    bool isOn(const BVMGameConvention& c) const;
    // The value as the wire and the filters write it.
    std::string wire(const BVMGameConvention& c) const;
    // The value as a search condition and its quick-play filter write it.
    std::string searchText(const BVMGameConvention& c) const;
    std::string shown(const BVMGameConvention& c) const;
};

// A quick-play preset of one option: the value the quick-play key gives it.
struct BVOptionPreset {
    std::string attr; // a row's attribute, or the framework's "places" or "times"
    std::vector<std::pair<std::vector<std::string>, std::string>> byKey; // keys -> value
    std::optional<std::string> otherwise; // the value for any other key (none: nothing changes)
    bool filterOnly = false;              // only the filter takes the value, the field keeps its own
    // "times" takes "<game seconds>+<turn seconds>" into both clocks unless filterOnly.
    // Set: for any other key the filter takes these values (the field still takes `otherwise`).
    std::vector<std::string> otherwiseFilter;
    bool fieldOnly = false; // only the field takes the value, the filter stays as it was
    // Any other key: the filter takes the row's own value as the wire writes it.
    bool otherwiseOwn = false;
};

// A pair of the table information: the title and the option's value as a text.
struct BVOptionInfo {
    enum class Value {
        Shown, // the row's value as it shows (the number, or its own text)
        OnOff, // the text `on` or `off`
        Keyed, // the text `stem` + the number
        Text,  // the text `on` whatever the value (no row needed)
    };
    std::string attr;
    BVOptionText title;
    Value value = Value::Shown;
    BVOptionText on, off; // OnOff; Keyed: `on` is the stem
};

// A line of the info table after the bet and the time.
struct BVOptionLine {
    enum class Kind {
        Value,  // `text`, the row's value as it shows, then `after` when it has a key
        OnOff,  // `text` when on, else `after`
        WhenOn, // `text`, only while the option is on
        Keyed,  // the text whose key is `text`'s key + the row's value as it shows
        Text,   // `text` always (no row needed)
    };
    std::string attr;
    Kind kind = Kind::Value;
    BVOptionText text, after;
};

struct BVOptions {
    std::string infoStem; // the stem of the info table's bet and time keys ("joker.infotable."); none: no info table
    std::vector<BVOptionRow> rows;       // in wire order, after the framework's attributes
    std::vector<std::string> filters;    // the quick-play filters, in the order they are made
    std::vector<BVOptionPreset> presets; // applied in this order
    std::vector<BVOptionInfo> info;
    std::vector<BVOptionLine> lines;
    // Pairs whose titles read the same (keys missing from the language table) show once.
    bool uniqueTitles = false;
    // Set: the rows read strictly with it; an absent attribute keeps its value and a text it
    // refuses refuses the element. None: a text that is no number reads as 0.
    std::optional<int32_t> (*strictRead)(std::string_view text) = nullptr;
    // Strict rows: an absent attribute reads as 0 instead of keeping its value.
    bool absentReadsZero = false;
    // The searched conditions carry the bet and the times besides the searched rows.
    bool conditionBet = true;
    bool conditionTimes = true;

    const BVOptionRow* row(const std::string& attr) const;
};

// A whole decimal number (an optional "+" or "-" before the digits) and nothing else: the
// strict reading of a row, as the framework reads its own numbers.
std::optional<int32_t> optionNumber(std::string_view text);

} // namespace BV::Game
