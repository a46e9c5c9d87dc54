// The table information rows: the status row, then one row table per game.
#include "core/BVCommon.h"
#include "core/BVNumberFormat.h"
#include "core/BVNumberText.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace BV::Models {

using Common::BVCommon;

namespace {

using Text = std::optional<std::string>;

struct Ctx {
    const BVMConvention& c;
    const BVMTable& t;
    std::string key(const std::string& k) const { return c.localizable(k, ""); }
};

struct Row;
using ValueFn = Text (*)(const Ctx&, const Row&);

// fixed: always shown with its value; always: shown, its value (or `initial`) kept when the
// setting is absent; present: shown only when the setting exists.
enum class Kind { fixed, always, present };

struct Row {
    const char* label;
    Kind kind;
    ValueFn value;
    const char* setting = nullptr;
    const char* match = nullptr;
    const char* k1 = nullptr;
    const char* k2 = nullptr;
    const char* initial = "";
    bool stopOnZero = false; // the setting's value 0 ends the table before this row
};

// ---- Value rules

Text bet(const Ctx& x, const Row&)
{
    return BVCommon::moneyFormatted(x.t.m_bet / 100);
}
Text seats(const Ctx& x, const Row&)
{
    return std::to_string(x.t.placeCount());
}
Text turn(const Ctx& x, const Row&)
{
    return BVCommon::timeFormatted(x.t.m_turnTime, false);
}
Text game(const Ctx& x, const Row&)
{
    return BVCommon::timeFormatted(x.t.m_gameTime, false);
}
Text fixedKey(const Ctx& x, const Row& r)
{
    return x.key(r.k1);
}
// bool setting: k1 when true, k2 when false.
Text boolKey(const Ctx& x, const Row& r)
{
    bool v = false;
    if (!x.c.dataBool(r.setting, v))
        return std::nullopt;
    return x.key(v ? r.k1 : r.k2);
}
// text setting equal to `match`: k1, else k2.
Text textKey(const Ctx& x, const Row& r)
{
    auto v = x.c.dataStr(r.setting);
    if (!v)
        return std::nullopt;
    return x.key(*v == r.match ? r.k1 : r.k2);
}
// int setting equal to `match`: k1, else k2.
Text intKey(const Ctx& x, const Row& r)
{
    int32_t v = 0;
    if (!x.c.dataInt(r.setting, v))
        return std::nullopt;
    return x.key(v == BVCommon::stringToInt(r.match) ? r.k1 : r.k2);
}
// The key made of k1 and the setting's text.
Text prefixKey(const Ctx& x, const Row& r)
{
    auto v = x.c.dataStr(r.setting);
    if (!v)
        return std::nullopt;
    return x.key(r.k1 + *v);
}
// int setting mapped by "value=key|value=key" in `match`; other values give the empty text.
Text intMap(const Ctx& x, const Row& r)
{
    int32_t v = 0;
    if (!x.c.dataInt(r.setting, v))
        return std::nullopt;
    for (const auto& entry : TableText::split(r.match, '|')) {
        auto pair = TableText::split(entry, '=');
        if (pair.size() == 2 && BVCommon::stringToInt(pair[0]) == v)
            return pair[1].find('.') == std::string::npos ? pair[1] : x.key(pair[1]);
    }
    return std::string();
}
// "30", "60", "90", "120" give the speed keys k1 + 1 .. 4; any other text "30".
Text speed(const Ctx& x, const Row& r)
{
    auto v = x.c.dataStr(r.setting);
    if (!v)
        return std::nullopt;
    const char* speeds[] = {"30", "60", "90", "120"};
    for (int i = 0; i < 4; ++i)
        if (*v == speeds[i])
            return x.key(std::string(r.k1) + std::to_string(i + 1));
    return std::string("30");
}
// The int setting in decimal when at least 1, else empty.
Text positive(const Ctx& x, const Row& r)
{
    int32_t v = 0;
    if (!x.c.dataInt(r.setting, v))
        return std::nullopt;
    return v >= 1 ? std::to_string(v) : std::string();
}
Text plainOrEmpty(const Ctx& x, const Row& r)
{
    return x.c.dataStr(r.setting).value_or("");
}
Text buraMaxscore(const Ctx& x, const Row&)
{
    auto v = x.c.dataStr("maxscore");
    if (!v)
        return std::nullopt;
    return TableText::split(*v, ',')[0];
}
Text dominoMaxscore(const Ctx& x, const Row&)
{
    int32_t v = 0;
    if (!x.c.dataInt("max_score", v))
        return std::nullopt;
    return x.key(v < 1 ? "domino.info.maxscore_none" : "domino.info.maxscore_" + std::to_string(v));
}
Text devatkaDeck(const Ctx& x, const Row&)
{
    int32_t v = 0;
    if (!x.c.dataInt("deck", v))
        return std::string();
    return std::string(v == 2 ? "40" : v == 1 ? "52" : "36");
}
Text durakDeck(const Ctx& x, const Row&)
{
    auto v = x.c.dataStr("deck");
    if (!v)
        return std::nullopt;
    return std::string(*v == "2" ? "24" : *v == "3" ? "52" : "36");
}
Text durakPass(const Ctx& x, const Row&)
{
    auto v = x.c.dataStr("gametype");
    if (!v)
        return std::nullopt;
    return x.key(*v == "2" || *v == "3" ? "durak.durak_info_yes" : "durak.durak_info_no");
}
Text tysachaMinus(const Ctx& x, const Row&)
{
    int32_t v = 0;
    if (!x.c.dataInt("bidding_minus", v))
        return std::nullopt;
    return x.key(v < 0 ? "tysacha.info.minus_yes" : "tysacha.info.minus_no");
}
// Hundredths shown with two decimals below one unit, else as a short amount.
Text whistPrice(const Ctx& x, const Row&)
{
    const int32_t price = x.t.m_chipPrice;
    if (price <= 99)
        return Common::BVNumberText::formatFixed(price / 100.0, 15, 2, Common::BVNumberFormat{});
    return BVCommon::moneyFormatted(price / 100);
}

// ---- Row tables

constexpr const char* kDurakYes = "durak.durak_info_yes";
constexpr const char* kDurakNo = "durak.durak_info_no";
constexpr const char* kNardiYes = "nardi.nardi_info_yes";
constexpr const char* kNardiNo = "nardi.nardi_info_no";
constexpr const char* kDebertzYes = "debertz.info.info_yes";
constexpr const char* kDebertzNo = "debertz.info.info_no";

const Row kBura[] = {
    {"bura.bura_full_info_bet", Kind::fixed, bet},
    {"bura.bura_full_info_places", Kind::fixed, seats},
    {"bura.bura_full_info_turn_time", Kind::fixed, turn},
    {"bura.bura_full_info_game_time", Kind::fixed, game},
    {.label = "bura.bura_full_info_maxscore", .kind = Kind::always, .value = buraMaxscore, .initial = "?"},
    {"bura.bura_full_info_facedown", Kind::always, intMap, "facedown", "2=bura.bura_info_yes|1=bura.bura_info_no"},
};

const Row kDomino[] = {
    {"domino.info.full_info_dobor", Kind::always, boolKey, "dobor", nullptr, "domino.info.table_list_cell_dobor_yes",
     "domino.info.table_list_cell_dobor_no"},
    {"domino.info.full_info_maxscore", Kind::always, dominoMaxscore},
};

const Row kDebertz[] = {
    {"debertz.info.gredy", Kind::always, boolKey, "gredy", nullptr, kDebertzYes, kDebertzNo},
    {"debertz.info.multi_hang", Kind::always, boolKey, "multi_hang", nullptr, kDebertzYes, kDebertzNo},
    {"debertz.info.responsibility", Kind::always, boolKey, "responsibility", nullptr, kDebertzYes, kDebertzNo},
    {"debertz.info.replace", Kind::always, boolKey, "replace", nullptr, kDebertzYes, kDebertzNo},
    {"debertz.info.score", Kind::always, positive, "score_party"},
    {"debertz.info.kharkov", Kind::always, boolKey, "kharkov", nullptr, "debertz.info.kharkov_kharkov",
     "debertz.info.kharkov_moscow"},
};

const Row kDevatka[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_places", Kind::fixed, seats},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"devatka.info.deck_size", Kind::fixed, devatkaDeck},
};

const Row kDurak[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_places", Kind::fixed, seats},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"durak.durak_full_info_deck", Kind::always, durakDeck},
    {"durak.durak_full_info_team", Kind::always, textKey, "teamplay", "1", kDurakYes, kDurakNo},
    {"durak.durak_full_info_throwin", Kind::fixed, fixedKey, nullptr, nullptr, kDurakYes},
    {"durak.durak_full_info_pass", Kind::always, durakPass},
    {"durak.durak_full_info_priority", Kind::always, textKey, "priority", "2", kDurakYes, kDurakNo},
    {"durak.durak_full_info_neighbours", Kind::always, textKey, "addnearonly", "2", kDurakYes, kDurakNo},
    {"durak.durak_full_info_first_beat", Kind::fixed, fixedKey, nullptr, nullptr,
     "durak.durak_full_info_first_beat_card"},
    {"durak.durak_full_info_no_pass_on_first_turn", Kind::fixed, fixedKey, nullptr, nullptr, kDurakYes},
};

const Row kJoker[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_places", Kind::fixed, seats},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"joker.info.type_game", Kind::always, intKey, "type_game", "7", "joker.info.mini", "joker.info.classic"},
};

#define BV_NARDI_COMMON                                                                                              \
    {"nardi.nardi_full_info_bet", Kind::fixed, bet}, {"nardi.nardi_full_info_places", Kind::fixed, seats},          \
        {"nardi.nardi_full_info_turn_time", Kind::fixed, turn},                                                     \
        {"nardi.nardi_full_info_game_time", Kind::fixed, game},                                                     \
        {"nardi.nardi_full_info_color", Kind::always, textKey, "color", "1", "nardi.nardi_convention_color_white",   \
         "nardi.nardi_convention_color_black"},                                                                     \
    {                                                                                                                \
        "nardi.nardi_full_info_swap", Kind::always, textKey, "swapsides", "1", kNardiYes, kNardiNo                   \
    }

const Row kNardid[] = {
    BV_NARDI_COMMON,
    {"nardi.nardid_full_info_mars", Kind::always, textKey, "mars", "1", kNardiYes, kNardiNo},
};

const Row kNardik[] = {
    BV_NARDI_COMMON,
    {"nardi.nardik_full_info_wins", Kind::always, positive, "maxscore"},
    {"nardi.nardik_full_info_dave", Kind::always, boolKey, "upstake", nullptr, kNardiYes, kNardiNo},
    {"nardi.nardi_convention_type", Kind::always, intKey, "type", "2", "nardi.nardi_convention_type_on",
     "nardi.nardi_convention_type_off"},
};
#undef BV_NARDI_COMMON

const Row kPokers[] = {
    {"poker.poker_info_buyin", Kind::fixed, bet},
    {"poker.poker_info_places", Kind::fixed, seats},
    {"poker.poker_info_type", Kind::always, prefixKey, "typebet", nullptr, "poker.poker_info_type_"},
    {"poker.poker_info_time", Kind::fixed, turn},
};

const Row kPref[] = {
    {"pref.info.whist_price", Kind::fixed, whistPrice},
    {"pref.info.max_loss", Kind::fixed, bet},
    {"pref.info.dlina_puli", Kind::fixed, plainOrEmpty, "maxbullet"},
    {.label = "pref.info.game_type",
     .kind = Kind::fixed,
     .value = intMap,
     .setting = "typegame",
     .match = "1=pref.info.sochi|2=pref.info.piter|3=pref.info.rostov",
     .stopOnZero = true},
    {"pref.info.raspasy_progress", Kind::fixed, intMap, "progress",
     "0=pref.info.raspasy_progress_no|1=1,2,3|2=2,4,6|3=2,4,8|4=2,2,2"},
    {"pref.info.raspasy_exit", Kind::fixed, intMap, "exitpass", "1=6,6,6|2=6,7,7|3=6,7,8"},
    {"pref.info.whist10", Kind::always, boolKey, "vist10", nullptr, "pref.info.whist10_yes", "pref.info.whist10_no"},
    {"pref.info.stalingrad", Kind::always, boolKey, "stalingrad", nullptr, "pref.info.stalingrad_yes",
     "pref.info.stalingrad_no"},
    {"pref.info.exit_without3", Kind::always, boolKey, "exitnot3", nullptr, "pref.info.exit_without3_yes",
     "pref.info.exit_without3_no"},
    {"pref.info.no_whist_raspasy_exit", Kind::always, boolKey, "novistexitpass", nullptr,
     "pref.info.no_whist_raspasy_exit_yes", "pref.info.no_whist_raspasy_exit_no"},
    {"pref.info.bonus_for_prikup", Kind::always, boolKey, "bonuswidow", nullptr, "pref.info.bonus_for_prikup_yes",
     "pref.info.bonus_for_prikup_no"},
    {"pref.info.raspasy_skolzyachie", Kind::always, boolKey, "slidepass", nullptr,
     "pref.info.raspasy_skolzyachie_yes", "pref.info.raspasy_skolzyachie_no"},
    {"pref.info.pass_pass_whist", Kind::always, boolKey, "passpassvist", nullptr, "pref.info.pass_pass_whist_yes",
     "pref.info.pass_pass_whist_no"},
    {"pref.info.first_turn_in_light", Kind::always, boolKey, "firstlucid", nullptr,
     "pref.info.first_turn_in_light_yes", "pref.info.first_turn_in_light_no"},
};

const Row kRoulette[] = {
    {"roulette.convention.bet_size", Kind::fixed, bet},
    {"roulette.convention.places", Kind::fixed, seats},
    {"roulette.convention.game_type", Kind::present, prefixKey, "oneplay", nullptr, "roulette.convention.game_type_"},
    {"roulette.convention.hidebet", Kind::present, prefixKey, "hidebet", nullptr, "roulette.convention.hidebet_"},
    {"roulette.convention.time_bet", Kind::present, speed, "timebet", nullptr, "roulette.convention.game_speed_"},
};

const Row kBlackjack[] = {
    {"blackjack.convention.bet_size", Kind::fixed, bet},
    {"blackjack.convention.places", Kind::fixed, seats},
    {"blackjack.convention.hidebet", Kind::present, prefixKey, "hidebet", nullptr, "blackjack.convention.hidebet_"},
    {"blackjack.convention.time_bet", Kind::present, speed, "timebet", nullptr, "blackjack.convention.game_speed_"},
    {"blackjack.convention.time_round", Kind::present, speed, "roundtime", nullptr,
     "blackjack.convention.game_speed_"},
};

const Row kTysacha[] = {
    {"tysacha.info.tusovy_title", Kind::always, boolKey, "ace_marriage", nullptr, "tysacha.info.tusovy_yes",
     "tysacha.info.tusovy_no"},
    {"tysacha.info.raspisat_title", Kind::always, boolKey, "raspisat", nullptr, "tysacha.info.raspisat_yes",
     "tysacha.info.raspisat_no"},
    {"tysacha.info.shtraf_title", Kind::always, boolKey, "raspisat_forfeit", nullptr, "tysacha.info.shtraf_yes",
     "tysacha.info.shtraf_no"},
    {"tysacha.info.peresdacha_title", Kind::always, boolKey, "redeal", nullptr, "tysacha.info.peresdacha_yes",
     "tysacha.info.peresdacha_no"},
    {"tysacha.info.prikup_title", Kind::always, boolKey, "sotnya_public_talon", nullptr, "tysacha.info.prikup_yes",
     "tysacha.info.prikup_no"},
    {"tysacha.info.zolotoy_title", Kind::always, boolKey, "golden_kon", nullptr, "tysacha.info.zolotoy_yes",
     "tysacha.info.zolotoy_no"},
    {"tysacha.info.bochka_title", Kind::always, boolKey, "bochka_bidding", nullptr, "tysacha.info.bochka_yes",
     "tysacha.info.bochka_no"},
    {"tysacha.info.minus_title", Kind::always, tysachaMinus},
    {"tysacha.info.samosval_title", Kind::always, boolKey, "triple_five_nullify", nullptr, "tysacha.info.samosval_yes",
     "tysacha.info.samosval_no"},
};

#define BV_BOARD_ROWS(g)                                                                                             \
    {g ".info.title_color", Kind::always, intKey, "color", "1", g ".info.white", g ".info.black"},                   \
        {g ".info.title_swapsides", Kind::always, intKey, "swapsides", "1", g ".info.change_color_on",               \
         g ".info.change_color_off"}
#define BV_BOARD_CLOCKS(g)                                                                                           \
    {g ".info.title_bet", Kind::fixed, bet}, {g ".info.title_turn_time", Kind::fixed, turn},                         \
        {g ".info.title_game_time", Kind::fixed, game}

const Row kShahmati[] = {BV_BOARD_ROWS("shahmati"), BV_BOARD_CLOCKS("shahmati")};
const Row kShashki[] = {BV_BOARD_ROWS("shashki"), BV_BOARD_CLOCKS("shashki")};
const Row kPoddavki[] = {BV_BOARD_ROWS("poddavki"), BV_BOARD_CLOCKS("poddavki")};
const Row kUgolki[] = {
    BV_BOARD_ROWS("ugolki"),
    {"ugolki.info.layout", Kind::always, intMap, "config",
     "1=ugolki.info.layout_9|2=ugolki.info.layout_12|3=ugolki.info.layout_10"},
    {"ugolki.info.limitation", Kind::always, intKey, "house", "0", "ugolki.info.limitation_none",
     "ugolki.info.limitation_leave_house"},
    BV_BOARD_CLOCKS("ugolki"),
};
#undef BV_BOARD_ROWS
#undef BV_BOARD_CLOCKS

const Row kPool[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"billiards.convention.swapsides", Kind::present, textKey, "swapsides", "1", "billiards.convention.yes",
     "billiards.convention.no"},
};

const Row kSnooker[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"billiards.convention.swapsides", Kind::present, textKey, "swapsides", "1", "billiards.convention.yes",
     "billiards.convention.no"},
    {"billiards.convention.safety", Kind::present, textKey, "safety", "1", "billiards.convention.yes",
     "billiards.convention.no"},
};

const Row kYahtzee[] = {
    {"durak.durak_full_info_bet", Kind::fixed, bet},
    {"durak.durak_full_info_places", Kind::fixed, seats},
    {"durak.durak_full_info_turn_time", Kind::fixed, turn},
    {"durak.durak_full_info_game_time", Kind::fixed, game},
    {"yahtzee.convention.double", Kind::present, textKey, "double", "1", "yahtzee.convention.double_yes",
     "yahtzee.convention.double_no"},
};

struct Game {
    std::vector<std::string_view> handles;
    std::span<const Row> rows;
};

const Game kGames[] = {
    {{"bkozel2", "bura"}, kBura},
    {{"domino", "domino_kozel", "domino_osel", "domino_classical"}, kDomino},
    {{"debertz"}, kDebertz},
    {{"devatka"}, kDevatka},
    {{"durak2_teams", "durak2_teams_p", "durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala",
      "durak2_teams_offline", "durak2_teams_p_offline", "durak2_offline", "durak2_perevodnoy_offline",
      "durak2_dozavala_offline"},
     kDurak},
    {{"joker"}, kJoker},
    {{"nardid"}, kNardid},
    {{"nardik"}, kNardik},
    {{"pokers_texas"}, kPokers},
    {{"preference"}, kPref},
    {{"roulette_europe"}, kRoulette},
    {{"blackjack_sixdeck"}, kBlackjack},
    {{"thousand"}, kTysacha},
    {{"shahmati"}, kShahmati},
    {{"shashki"}, kShashki},
    {{"poddavki"}, kPoddavki},
    {{"ugolki"}, kUgolki},
    {{"pool_8", "pool_9"}, kPool},
    {{"snooker"}, kSnooker},
    {{"yahtzee"}, kYahtzee},
};

std::span<const Row> rowsOf(const std::string& handle)
{
    for (const auto& g : kGames)
        for (auto h : g.handles)
            if (handle == h)
                return g.rows;
    return {};
}

std::string statusValue(const Ctx& x)
{
    const std::string& status = x.t.m_status;
    const std::string number = x.t.statusCode();
    const char* key = number == "3"    ? "user.status.vip"
                      : number == "5"  ? "user.status.club"
                      : number == "9"  ? "user.status.gold"
                      : number == "10" ? "user.status.platinum"
                                       : "user.status.ordinary";
    std::string value = x.key(key);
    auto me = BVMUser::bvMe();
    const bool special = number == "3" || number == "5" || number == "9" || number == "10";
    const bool ownSpecial = me && !me->isStatusOrdinary();
    auto parts = TableText::split(status, ';');
    if ((special || ownSpecial) && parts.size() >= 2) {
        value += ", ";
        const std::string own = std::to_string(me ? me->status() : 0);
        for (const auto& entry : TableText::list(parts[1], ',')) {
            auto pair = TableText::split(entry, ':');
            if (pair.size() >= 2 && pair[0] == own)
                value += "+" + pair[1] + "%";
        }
    }
    return value;
}

} // namespace

std::optional<BVConventionRows> BVMConvention::toDictionary(const std::string&) const
{
    if (!m_table)
        return std::nullopt;
    const Ctx x{*this, *m_table};
    BVConventionRows rows;
    rows.set(x.key("user.status.status"), statusValue(x));
    for (const auto& row : rowsOf(m_table->handle())) {
        if (row.stopOnZero) {
            int32_t v = 0;
            if (dataInt(row.setting, v) && v == 0)
                break;
        }
        const Text value = row.value(x, row);
        const std::string label = x.key(row.label);
        if (row.kind == Kind::fixed)
            rows.set(label, value.value_or(""));
        else if (row.kind == Kind::always)
            rows.set(label, value.value_or(row.initial));
        else if (value)
            rows.set(label, *value);
    }
    if (m_table->handle() == "snooker") {
        // The strength range travels in the table-list text: "min,max,...".
        const std::string& custom = m_table->m_expandCustom;
        const size_t comma = custom.size() > 1 ? custom.find(',', 1) : std::string::npos;
        if (comma != std::string::npos) {
            auto parts = TableText::split(custom, ',');
            const std::string strength = x.key("billiards.convention.strength") + ", ";
            rows.set(strength + x.key("billiards.convention.min"), parts[0]);
            rows.set(strength + x.key("billiards.convention.max"), parts[1]);
        }
    }
    return rows;
}

} // namespace BV::Models
