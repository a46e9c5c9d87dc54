/*
 * Ties each Durak table handle to its fixed rules and declares the other options as one static set
 * of rows, which the options base reads, searches and shows. Loading and both kinds of defaults
 * take the same path: the base fills the fields from the rows, then the game type and team play
 * found in kHandles are written over them. That order matters, because both values are rows too
 * and the base's step would otherwise have the last word.
 */
#include "games/durak/BVMDurakConvention.h"

#include "games/durak/BVDurakTable.h"

#include "core/BVData.h"

#include <charconv>

namespace BV::Game::Durak::Convention {

namespace {

struct Handle {
    const char* name;
    const char* offline;
    int32_t gameType;
    bool team;
};

// Two handles share each rule set, the online and the offline one. "durak2_teams_p" and
// "durak2_teams_p_offline" both give game type 2 with teams.
constexpr Handle kHandles[] = {
    {"durak2_podkidnoy", "durak2_offline", 1, false},
    {"durak2_perevodnoy", "durak2_perevodnoy_offline", 2, false},
    {"durak2_dozavala", "durak2_dozavala_offline", 3, false},
    {"durak2_teams", "durak2_teams_offline", 1, true},
    {"durak2_teams_p", "durak2_teams_p_offline", 2, true},
};

// The whole text as a number, or none.
std::optional<int32_t> wholeNumber(std::string_view text)
{
    int32_t out = 0;
    const char* e = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), e, out);
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // gives 12 with ptr short of the end; the second test refuses it. Empty text and a number too
    // large for int32_t fail through ec.
    if (ec != std::errc() || ptr != e)
        return std::nullopt;
    return out;
}

// Team play searches "1", any other table "0,2".
std::string teamCondition(int32_t teamplay)
{
    return teamplay == 1 ? "1" : "0,2";
}

constexpr const char* kFallback = "qq";

BVOptionInfo yesNoInfo(const char* attr, const char* title)
{
    return {.attr = attr,
            .title = {title, kFallback},
            .value = BVOptionInfo::Value::OnOff,
            .on = {"durak.durak_info_yes", kFallback},
            .off = {"durak.durak_info_no", kFallback}};
}

BVOptionInfo textInfo(const char* title, const char* text)
{
    // No attr is set: the line carries a fixed text that follows no option.
    return {.title = {title, kFallback}, .value = BVOptionInfo::Value::Text, .on = {text, kFallback}};
}

BVOptionLine whenOn(const char* attr, const char* text)
{
    return {.attr = attr, .kind = BVOptionLine::Kind::WhenOn, .text = {text}};
}

} // namespace

const BVOptions& BVMDurakConvention::options()
{
    using M = BVMDurakConvention;
    using R = BVOptionRow;
    // Built once, on the first call, and kept until the program ends, so the reference handed to
    // the base stays valid. Designated initialisers must stand in the order the members are
    // declared. The "custom" row casts its argument to BVMDurakConvention without a check, so
    // these rows may serve this class only. With absentReadsZero a missing "deck" reads as 0, not
    // as the 1 its row has as default.
    static const BVOptions o{
        .infoStem = "durak.durak_infotable_",
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::flag<M>("teamplay", &M::m_teamplay).searched(&teamCondition),
                 R::flag("addnearonly", &M::m_addnearonly, 2, 1)
                     .defaults(1)
                     .searched()
                     .offers({"durak.durak_convention_neighbours", "Neighbours throw in"},
                             {{"1", "All", "durak.durak_convention_neighbours_off"},
                              {"2", "Only", "durak.durak_convention_neighbours_on"}}),
                 R::flag("priority", &M::m_priority, 2, 1)
                     .defaults(1)
                     .offers({"durak.durak_convention_priority", "Throw in by turns"},
                             {{"1", "Off", "durak.durak_convention_priority_off"},
                              {"2", "On", "durak.durak_convention_priority_on"}}),
                 R::flag("quick", &M::m_quick, 2, 1).defaults(1),
                 // Any game type but the first passes the attack on.
                 R::number("gametype", &M::m_gameType).searched().onWhen([](int32_t v) { return v != 1; }),
                 R::number("rules", &M::m_rules).defaults(1),
                 R::number("deck", &M::m_deck)
                     .defaults(1)
                     .searched()
                     .showing([](int32_t deck) { return std::to_string(BVDurakTable::deckSizeOf(deck)); })
                     .offers({"durak.durak_convention_gametype", "Deck"},
                             {{"1", "36", ""}, {"2", "24", ""}, {"3", "52", ""}}),
                 R::computed("custom", [](const BVMGameConvention& c) { return static_cast<const M&>(c).custom(); })},
        .filters = {"places", "teamplay", "gametype", "deck", "addnearonly"},
        .presets = {{.attr = "places", .byKey = {{{"p2"}, "2"}}, .otherwise = "4"},
                    {.attr = "addnearonly", .otherwise = "1"},
                    {.attr = "deck", .byKey = {{{"deck52"}, "3"}, {{"deck24"}, "2"}}, .otherwise = "1"}},
        .info = {yesNoInfo("quick", "durak.durak_full_info_quick"),
                 {.attr = "deck", .title = {"durak.durak_full_info_deck", kFallback}},
                 textInfo("durak.durak_full_info_throwin", "durak.durak_info_yes"),
                 yesNoInfo("gametype", "durak.durak_full_info_pass"),
                 yesNoInfo("teamplay", "durak.durak_full_info_team"),
                 textInfo("durak.durak_full_info_first_beat", "durak.durak_full_info_first_beat_card"),
                 textInfo("durak.durak_full_info_no_pass_on_first_turn", "durak.durak_info_no"),
                 yesNoInfo("priority", "durak.durak_full_info_priority"),
                 yesNoInfo("addnearonly", "durak.durak_full_info_neighbours")},
        .lines = {{.attr = "deck", .kind = BVOptionLine::Kind::Keyed, .text = {"durak.durak_infotable_", kFallback}},
                  {.kind = BVOptionLine::Kind::Text, .text = {"durak.durak_infotable_first_beat", kFallback}},
                  whenOn("gametype", "durak.durak_infotable_pass"), whenOn("teamplay", "durak.durak_infotable_team"),
                  whenOn("priority", "durak.durak_infotable_priority"),
                  whenOn("addnearonly", "durak.durak_infotable_neighbours")},
        .strictRead = &wholeNumber,
        .absentReadsZero = true,
    };
    return o;
}

BVMDurakConvention::BVMDurakConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMDurakConvention", options())
{
    m_placesList = {2, 3, 4, 5, 6};
    // The three time lists go together by index: this label stands for 60 seconds a game in
    // m_timeGameList and 20 a turn in m_timeTurnList. A new entry needs a value in each.
    m_timesList = {"1m <i>+20s</i>"};
    m_timeTurnList = {20};
    m_timeGameList = {60};
}

// Compares the whole handle, so a prefix or another spelling finds nothing. loadConvention treats
// none as a failure, while the useDefault methods just keep what the base set.
std::optional<std::pair<int32_t, bool>> BVMDurakConvention::handleRules(const std::string& handle)
{
    for (const auto& h : kHandles)
        if (handle == h.name || handle == h.offline)
            return std::make_pair(h.gameType, h.team);
    return std::nullopt;
}

bool BVMDurakConvention::loadConvention(const BVDataPtr& data)
{
    // Looked up before the base reads anything, so a foreign handle is refused with the fields
    // untouched.
    auto fixed = handleRules(m_name);
    if (!fixed) {
        logErr("loadConvention: not a Durak handle " + m_name);
        return false;
    }
    if (!BVMOptionsConvention::loadConvention(data))
        return false;
    // Written after the base's read, so a "gametype" or "teamplay" in the data cannot change what
    // the handle fixes.
    m_gameType = fixed->first;
    m_teamplay = fixed->second;
    return true;
}

void BVMDurakConvention::useDefault()
{
    BVMOptionsConvention::useDefault();
    if (auto fixed = handleRules(m_name)) {
        m_gameType = fixed->first;
        m_teamplay = fixed->second;
    }
}

void BVMDurakConvention::useDefault(const std::string& key)
{
    BVMOptionsConvention::useDefault(key);
    if (auto fixed = handleRules(m_name)) {
        m_gameType = fixed->first;
        // The search conditions must follow the fields, or quick play would look for tables of
        // other rules. "durak2_perevodnoy" searches gametype "2" and teamplay "0,2";
        // "durak2_teams" searches "1" and "1".
        setFilter("gametype", {std::to_string(m_gameType)});
        m_teamplay = fixed->second;
        setFilter("teamplay", {teamCondition(m_teamplay ? 1 : 0)});
    }
}

std::string BVMDurakConvention::deckLabel() const
{
    return std::to_string(BVDurakTable::deckSizeOf(m_deck));
}

std::string BVMDurakConvention::custom() const
{
    std::string out = deckLabel();
    // Both switches together have a letter of their own, so the pair is tested before either one
    // alone. Deck 1 with both gives "36,c"; deck 3 with neighbours-only gives "52,n"; with neither
    // the label stays bare.
    if (m_priority && m_addnearonly)
        out += ",c";
    else if (m_priority)
        out += ",p";
    else if (m_addnearonly)
        out += ",n";
    return out;
}

} // namespace BV::Game::Durak::Convention
