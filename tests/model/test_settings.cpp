// Table settings: the pairs and their readers, the table information rows, the table-list text
// and the big-table lines. Localized texts read "<key>" so the keys show in the results.
#include "core/BVRuntime.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/model/BVModelFixture.h"

#include <set>

namespace BV::Test {
namespace {

using Models::BVMConvention;
using Models::BVMTable;

class Settings : public ModelTest {
protected:
    // The localiser reads this set on each lookup, so a test can fill it after the fixture is
    // built, as long as it does so before the texts are asked for.
    std::set<std::string> missing; // keys without a localized text
    Settings()
    {
        // A missing key returns the caller's fallback, or an empty text when there is none. The
        // lambda holds this fixture's address, so it must not be called once the fixture is gone.
        rt.runtime().setLocalize([this](const std::string& key, const std::optional<std::string>& fallback) {
            return missing.count(key) ? fallback.value_or("") : "<" + key + ">";
        });
    }
    // The caller has to hold the returned table while using its convention: the convention does
    // not keep the table alive and cannot build rows without it.
    std::shared_ptr<BVMTable> table(const std::string& handle, const std::string& info = "")
    {
        auto t = std::make_shared<BVMTable>(handle, 1, 1);
        t->convention()->fromString(info);
        return t;
    }
    static std::vector<std::pair<std::string, std::string>> rows(const BVMTable& t)
    {
        // The dictionary is dereferenced without a check, so this helper is only for a convention
        // whose table still exists.
        return t.convention()->toDictionary(t.handle())->rows();
    }
};

TEST_F(Settings, CompactTextAndReaders)
{
    BVMConvention c;
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // Pairs are split at ":" and then at "=". In "a=1=2" the part after the second "=" is dropped,
    // "a=" keeps an empty value, "a" alone is no pair, and of two equal keys the later one wins.
    for (const auto& k : std::vector<Case>{{"a=1:b=2", {{"a", "1"}, {"b", "2"}}},
                                           {"a=1=2", {{"a", "1"}}},
                                           {"a=", {{"a", ""}}},
                                           {"a", {}},
                                           {"", {}},
                                           {"a=1:a=2", {{"a", "2"}}}}) {
        c.fromString(std::string(k.text));
        using Pairs = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(Pairs(c.data().begin(), c.data().end()), k.pairs) << k.text;
    }
    c.fromString(std::nullopt);
    EXPECT_TRUE(c.isCleaned());

    c.fromString(std::string("d=2.7:n=x:y=yes:t=TRUE:two=2"));
    int32_t i = 9;
    bool b = true;
    EXPECT_TRUE(c.dataInt("d", i));
    EXPECT_EQ(i, 2);
    // The return value tells whether the key is present, not whether its text is a number: "x"
    // returns true and stores 0. A fraction is cut, so "2.7" gives 2.
    EXPECT_TRUE(c.dataInt("n", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(c.dataInt("none", i));
    EXPECT_TRUE(c.dataBool("y", b));
    EXPECT_TRUE(b);
    // The comparison is exact, so "yes" is true while "TRUE" and "2" are false; the call still
    // returns true because the key was found.
    EXPECT_TRUE(c.dataBool("t", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(c.dataBool("two", b));
    EXPECT_FALSE(b);
    // An absent key gives nullopt, which keeps it apart from a key with an empty value.
    EXPECT_EQ(c.dataStr("none"), std::nullopt);
}

TEST_F(Settings, NodeSetsThePairs)
{
    auto node = Common::BVData::bvDataFromString(R"(<c deck="3" teamplay="1"/>)");
    BVMConvention c(node);
    EXPECT_EQ(c.dataStr("deck"), "3");
    // This text holds no pair, so the old pairs go, but the node they came from is kept. Only
    // clean, further down, drops the node as well.
    c.fromString(std::string("nothing"));
    EXPECT_TRUE(c.isCleaned());
    EXPECT_EQ(c.xml(), node);
    c.setXml(node);
    c.clean();
    EXPECT_EQ(c.xml(), nullptr);
    EXPECT_TRUE(c.isCleaned());
    EXPECT_FALSE(BVMConvention().toDictionary("durak2_podkidnoy"));

    // A convention kept past its table answers as one without a table.
    auto kept = table("durak2_podkidnoy")->convention();
    EXPECT_FALSE(kept->toDictionary("durak2_podkidnoy"));
    // With the table gone there is no handle to choose a form by, so the text comes back
    // unchanged.
    EXPECT_EQ(kept->expandCustomFieldTableList(std::string("36")), "36");
}

TEST_F(Settings, StatusRow)
{
    struct Case {
        const char* tableStatus;
        int32_t own;
        const char* value;
    };
    // The number before ":" or ";" is the status the table asks for, and after ";" come pairs of a
    // status and its bonus. The pair for the player's own status is used: "9:0;2:15,3:20" with own
    // status 2 gives gold and +15%. A list without a matching pair leaves the bare comma, as in
    // the "10:0;4:1" case.
    for (const auto& c : std::vector<Case>{
             {"9:0;2:15,3:20", 2, "<user.status.gold>, +15%"},
             {"1;2:15", 2, "<user.status.ordinary>, +15%"}, // the own status is not ordinary
             {"1;2:15", 1, "<user.status.ordinary>"},
             {"9", 2, "<user.status.gold>"},                // no bonus part
             {"9;2:15", 2, "<user.status.gold>, +15%"},     // the level ends at ";" as well as ":"
             {"10;2:5", 2, "<user.status.platinum>, +5%"},
             {"3:x;1:5,bad", 1, "<user.status.vip>, +5%"},
             {"10:0;4:1", 1, "<user.status.platinum>, "},
             {"", 1, "<user.status.ordinary>"}}) {
        // The own status is read from the signed-in user, so the host has to name user 50 before
        // that user's cached record matters.
        host->user = 50;
        Models::BVMUser::bvUser(50)->setStatus(c.own);
        // This handle has no rows of its own, which leaves the status row alone in the result.
        auto t = table("unknown");
        t->m_status = c.tableStatus;
        auto r = rows(*t);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0], (std::pair<std::string, std::string>{"<user.status.status>", c.value})) << c.tableStatus;
    }
}

TEST_F(Settings, GameRows)
{
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // The status row comes first for each game, so it is kept out of the cases and put in front of
    // their rows below.
    const std::pair<std::string, std::string> status{"<user.status.status>", "<user.status.ordinary>"};
    struct Case {
        const char* handle;
        const char* info;
        Rows rest;
    };
    // The whole list is compared, so the order of the rows counts too. Amounts are in hundredths:
    // the bet of 2500 shows as 25 and the chip price of 50 as 0.50. Times are in seconds, so 600
    // shows as 10:00. Some rows depend on a setting: "oneplay=1" adds the game type row for the
    // roulette.
    for (const auto& c : std::vector<Case>{
             {"preference", "typegame=0:progress=1",
              {{"<pref.info.whist_price>", "0.50"}, {"<pref.info.max_loss>", "25"}, {"<pref.info.dlina_puli>", ""}}},
             {"domino_kozel", "", {{"<domino.info.full_info_dobor>", ""}, {"<domino.info.full_info_maxscore>", ""}}},
             {"domino", "dobor=1:max_score=0",
              {{"<domino.info.full_info_dobor>", "<domino.info.table_list_cell_dobor_yes>"},
               {"<domino.info.full_info_maxscore>", "<domino.info.maxscore_none>"}}},
             {"roulette_europe", "timebet=45",
              {{"<roulette.convention.bet_size>", "25"}, {"<roulette.convention.places>", "0"},
               {"<roulette.convention.time_bet>", "30"}}},
             {"roulette_europe", "timebet=120:oneplay=1",
              {{"<roulette.convention.bet_size>", "25"}, {"<roulette.convention.places>", "0"},
               {"<roulette.convention.game_type>", "<roulette.convention.game_type_1>"},
               {"<roulette.convention.time_bet>", "<roulette.convention.game_speed_4>"}}},
             {"bura", "facedown=3",
              {{"<bura.bura_full_info_bet>", "25"}, {"<bura.bura_full_info_places>", "0"},
               {"<bura.bura_full_info_turn_time>", "00:30"}, {"<bura.bura_full_info_game_time>", "10:00"},
               {"<bura.bura_full_info_maxscore>", "?"}, {"<bura.bura_full_info_facedown>", ""}}},
             {"joker", "type_game=7",
              {{"<durak.durak_full_info_bet>", "25"}, {"<durak.durak_full_info_places>", "0"},
               {"<durak.durak_full_info_turn_time>", "00:30"}, {"<durak.durak_full_info_game_time>", "10:00"},
               {"<joker.info.type_game>", "<joker.info.mini>"}}},
             {"pool_8", "", {{"<durak.durak_full_info_bet>", "25"}, {"<durak.durak_full_info_turn_time>", "00:30"},
                             {"<durak.durak_full_info_game_time>", "10:00"}}},
         }) {
        auto t = table(c.handle, c.info);
        t->m_bet = 2500;
        t->m_chipPrice = 50;
        t->m_turnTime = 30;
        t->m_gameTime = 600;
        Rows want{status};
        want.insert(want.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(rows(*t), want) << c.handle << " " << c.info;
    }
}

TEST_F(Settings, DurakRowsReadTheirSettings)
{
    auto t = table("durak2_podkidnoy", "gametype=3:deck=2");
    auto r = t->convention()->toDictionary(t->handle());
    EXPECT_EQ(r->value("<durak.durak_full_info_pass>"), "<durak.durak_info_yes>");
    // The deck setting is a code and not a count of cards: here 2 stands for 24.
    EXPECT_EQ(r->value("<durak.durak_full_info_deck>"), "24");
    EXPECT_EQ(r->value("<durak.durak_full_info_team>"), "");
    EXPECT_EQ(r->value("<durak.durak_full_info_throwin>"), "<durak.durak_info_yes>");
    // New text replaces all the earlier settings, so the deck is gone as well.
    t->convention()->fromString(std::string("gametype=1"));
    EXPECT_EQ(t->convention()->toDictionary("")->value("<durak.durak_full_info_pass>"), "<durak.durak_info_no>");
    // The rows for absent settings are still listed with an empty value, so the count does not
    // shrink with the single setting left here.
    EXPECT_EQ(rows(*t).size(), 13u);
}

// The lines whose value maps a setting: a listed value, the default for any other, and the
// empty text (or the line's initial text) when the setting is absent.
TEST_F(Settings, MappedInfoLines)
{
    struct Case {
        const char* handle;
        const char* info;
        const char* label;
        const char* want;
    };
    // The same code can mean different decks: "deck=2" is 24 cards in durak2_podkidnoy but 40 in
    // devatka, so a mapping must not be shared between games. A list such as "41,61" shows its
    // first number only.
    for (const auto& c : std::vector<Case>{
             {"durak2_podkidnoy", "deck=3", "<durak.durak_full_info_deck>", "52"},
             {"durak2_podkidnoy", "deck=7", "<durak.durak_full_info_deck>", "36"},
             {"durak2_podkidnoy", "deck=02", "<durak.durak_full_info_deck>", "36"}, // compared as text
             {"durak2_podkidnoy", "", "<durak.durak_full_info_deck>", ""},
             {"durak2_offline", "gametype=2", "<durak.durak_full_info_pass>", "<durak.durak_info_yes>"},
             {"durak2_teams", "", "<durak.durak_full_info_pass>", ""},
             {"devatka", "deck=1", "<devatka.info.deck_size>", "52"},
             {"devatka", "deck=2", "<devatka.info.deck_size>", "40"},
             {"devatka", "deck=0", "<devatka.info.deck_size>", "36"},
             {"devatka", "", "<devatka.info.deck_size>", ""},
             {"thousand", "bidding_minus=-1", "<tysacha.info.minus_title>", "<tysacha.info.minus_yes>"},
             {"thousand", "bidding_minus=0", "<tysacha.info.minus_title>", "<tysacha.info.minus_no>"},
             {"thousand", "", "<tysacha.info.minus_title>", ""},
             {"domino_osel", "max_score=101", "<domino.info.full_info_maxscore>", "<domino.info.maxscore_101>"},
             {"domino_osel", "max_score=-4", "<domino.info.full_info_maxscore>", "<domino.info.maxscore_none>"},
             {"bkozel2", "maxscore=41,61", "<bura.bura_full_info_maxscore>", "41"},
             {"bkozel2", "maxscore=", "<bura.bura_full_info_maxscore>", ""},
             {"bura", "facedown=2", "<bura.bura_full_info_facedown>", "<bura.bura_info_yes>"},
             {"preference", "typegame=3", "<pref.info.game_type>", "<pref.info.rostov>"},
             {"preference", "typegame=1:progress=3", "<pref.info.raspasy_progress>", "2,4,8"},
             {"preference", "typegame=1:progress=0", "<pref.info.raspasy_progress>", "<pref.info.raspasy_progress_no>"},
             {"ugolki", "config=9", "<ugolki.info.layout>", ""},
         }) {
        auto t = table(c.handle, c.info);
        auto r = t->convention()->toDictionary(t->handle());
        // This stops the test before the null dictionary of a failed lookup would be dereferenced.
        ASSERT_TRUE(r) << c.handle;
        EXPECT_EQ(r->value(c.label), c.want) << c.handle << " " << c.info;
    }
}

TEST_F(Settings, PricesAndStrength)
{
    auto pref = table("preference");
    // 250 hundredths show as 2, without the remainder, while the 50 further down shows as 0.50
    // because its whole part would be 0.
    pref->m_chipPrice = 250;
    EXPECT_EQ(pref->convention()->toDictionary("")->value("<pref.info.whist_price>"), "2");
    // The device's decimal comma never reaches the texts.
    rt.runtime().setNumberFormat({",", ".", "-"});
    pref->m_chipPrice = 50;
    EXPECT_EQ(pref->convention()->toDictionary("")->value("<pref.info.whist_price>"), "0.50");

    auto snooker = table("snooker", "safety=1");
    // The first two numbers are the lowest and highest strength. The unreadable third part does
    // not disturb them.
    snooker->m_expandCustom = "10,20,x";
    auto r = snooker->convention()->toDictionary("");
    EXPECT_EQ(r->value("<billiards.convention.safety>"), "<billiards.convention.yes>");
    EXPECT_EQ(r->value("<billiards.convention.strength>, <billiards.convention.min>"), "10");
    EXPECT_EQ(r->value("<billiards.convention.strength>, <billiards.convention.max>"), "20");
    snooker->m_expandCustom = ",5";
    EXPECT_EQ(snooker->convention()->toDictionary("")->size(), 5u);
}

TEST_F(Settings, MissingTextsShareTheEmptyLabel)
{
    // Both labels now read as the same empty text, and rows are keyed by label, so the two
    // settings share one row. It keeps the place of the first, index 1, and the value of the later
    // one: "replace=0" overwrites the text of "gredy=1".
    missing = {"debertz.info.gredy", "debertz.info.replace"};
    auto t = table("debertz", "gredy=1:replace=0");
    auto r = rows(*t);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1], (std::pair<std::string, std::string>{"", "<debertz.info.info_no>"}));
}

TEST_F(Settings, TableListTexts)
{
    struct Case {
        const char* handle;
        const char* custom;
        const char* info;
        std::string want;
    };
    // The custom text is a short list of numbers that each game reads in its own way. For bura the
    // first is the score, and a "maxscore" setting overrides it: "11,1,1" with "maxscore=31,5"
    // shows 31. In these cases the second number chooses face down or face up, and that text
    // appears only with a third number present. Games without a form of their own, such as
    // snooker, return the text as it came.
    for (const auto& c : std::vector<Case>{
             {"bura", "11,2,1", "", "11 <bura.bura_quick_list_face_down>"},
             {"bura", "11,2", "", "11"},
             {"bura", "11,1,1", "maxscore=31,5", "31 <bura.bura_quick_list_face_up>"},
             {"nardik", "5,1,2", "", "K 5"},
             {"nardid", "0", "", "-"},
             {"thousand", "0", "", "<tysacha.info.quick_list_rospis>"},
             {"thousand", "7", "", "-"},
             {"thousand", "1,1,1", "",
              "<tysacha.info.quick_list_shtraf><tysacha.info.quick_list_zolotoy><tysacha.info.quick_list_ace_marriage>"},
             {"ugolki", "2", "", "4x3"},
             {"ugolki", "9", "", "-"},
             {"durak2_podkidnoy", "36,1,2", "", "36,1,2"},
             {"snooker", "10,20", "", "10,20"},
             {"domino", "1,2", "", "1,2"},
             {"domino_osel", "1,2", "", "2"},
             {"joker", "M", "", "<joker_quick_list_mini>"},
             {"joker", "7", "", "<joker.info.quick_list_mini>"},
             {"pokers_texas", "3", "", "<poker.poker_info_quick_list_type_3>"},
             {"preference", "2", "", "<pref.info.quick_list_piter>"},
             {"shashki", "2,1", "", "<shashki.info.quick_list_white><shahmati.info.quick_list_change_color_on>"},
         }) {
        auto t = table(c.handle, c.info);
        // The handle, the custom text and the settings all take part in the choice, so a failure
        // names the handle and the custom text.
        EXPECT_EQ(t->convention()->expandCustomFieldTableList(std::string(c.custom)), c.want) << c.handle << " " << c.custom;
    }
}

TEST_F(Settings, BigTableLines)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* handle;
        const char* custom;
        const char* info;
        Lines want;
    };
    // The result is a list of lines, and an empty list means that the game shows none. In bura the
    // face comes from the "facedown" setting here and not from the custom text, so "11,2,1"
    // without it gives "-". Ugolki's "2" is worded as layout 12, the layout the table list writes
    // as 4x3.
    for (const auto& c : std::vector<Case>{
             {"bura", "11,2,1", "", {"<bura.bura_big_table_upto>11", "-"}},
             {"bura", "11,2", "facedown=2", {"<bura.bura_big_table_upto>11", "<bura.bura_big_table_face_down>"}},
             {"nardik", "5,1,2", "", {"K", "<nardi.nardik_info_right>5"}},
             {"nardik", "5,2", "",
              {"<nardi.nardi_info_left><nardi.nardi_info_white>", "<nardi.nardik_info_right>5"}},
             {"nardid", "1,1", "",
              {"<nardi.nardi_info_left><nardi.nardi_info_white>", "<nardi.nardid_info_right><nardi.nardi_info_yes>"}},
             {"ugolki", "2", "", {"<ugolki.info.big_table_type><ugolki.info.big_table_layout_12>"}},
             {"snooker", "10,20", "", {}},
             {"domino", "1,2", "", {}},
             {"pokers_texas", "2", "",
              {"<poker.poker_big_table_blind>25/50", "<poker.poker_big_table_limits><poker.poker_big_table_pot_limit>"}},
             {"shahmati", "1,1", "",
              {"<shahmati.info.big_table_color><shahmati.info.big_table_black>",
               "<shahmati.info.big_table_swap><shahmati.info.big_table_yes>"}},
         }) {
        auto t = table(c.handle, c.info);
        // The poker line derives its blinds from this price: 2500 hundredths give 25, and twice
        // that gives 50.
        t->m_chipPrice = 2500;
        EXPECT_EQ(t->convention()->expandCustomFieldBigTable(std::string(c.custom)), c.want)
            << c.handle << " " << c.custom;
    }
}

TEST_F(Settings, FallbackTexts)
{
    // With these keys missing, the built-in texts passed as fallbacks must show through, both as
    // the label "MARS: " and as its value "no".
    missing = {"durak.durak_info", "nardi.nardid_info_right", "nardi.nardi_info_no"};
    // The temporary table lives until the end of the whole expression, so the convention can still
    // reach it during the call.
    EXPECT_EQ(table("durak2_teams")->convention()->expandCustomFieldBigTable(std::string("36")),
              (std::vector<std::string>{"CARDS IN DECK: 36"}));
    EXPECT_EQ(table("nardid")->convention()->expandCustomFieldBigTable(std::string("0")),
              (std::vector<std::string>{"MARS: no"}));
}

} // namespace
} // namespace BV::Test
