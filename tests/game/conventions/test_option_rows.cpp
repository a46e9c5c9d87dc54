// The table options declared as rows, over several games: what the rows write and in which
// order, that every row reads back what it wrote, which rows are search conditions, what a
// quick-play key presets, strict rows, and the rows a game does not send.
#include "game/conventions/BVMOptionsConvention.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/thousand/BVMTysachaConvention.h"

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Game::BVMOptionsConvention;
using Game::BVOptionType;
using Common::BVData;
using Make = std::function<std::shared_ptr<BVMOptionsConvention>()>;

// Puts the same questions to ten game models built on option rows: what they write, read back,
// search for and preset. games() is the shared table, and its order is part of the tests, because
// the tables of expected texts run parallel to it and other tests pick a game by its position.
// Models are made afresh through maker, so no test sees another's values. Where possible the
// expectation is taken from the rows themselves, and literal strings fix the names and their
// order.
struct Game {
    const char* name;
    Make make;
    std::vector<std::string> forced{}; // rows the handle sets whatever is read

    // Forced rows are left out of the round trip, because a value put there by the test would be
    // overridden by the handle.
    bool isForced(const std::string& attr) const
    {
        return std::find(forced.begin(), forced.end(), attr) != forced.end();
    }
};

// Nothing is built until the returned function is called, so a model comes to life inside a test,
// under that test's runtime.
template <class M>
Make maker(const char* handle)
{
    return [handle] { return std::make_shared<M>(handle); };
}

using Durak = BV::Game::Durak::Convention::BVMDurakConvention;

// Positions matter: two tests index their expected tables with this list's index and without a
// bounds check, and others name 4 to 9 directly. A new game belongs at the end, with a row added
// to both tables.
const std::vector<Game>& games()
{
    static const std::vector<Game> list{
        {"devatka", maker<BV::Game::Devatka::Convention::BVMDevatkaConvention>("devatka")},
        {"joker", maker<BV::Game::Joker::Convention::BVMJokerConvention>("joker")},
        {"debertz", maker<BV::Game::Debertz::Convention::BVMDebertzConvention>("debertz")},
        {"thousand", maker<BV::Game::Tysacha::Convention::BVMTysachaConvention>("thousand")},
        {"domino_classical", maker<BV::Game::Domino::Convention::BVMDominoConvention>("domino_classical")},
        {"domino_osel", maker<BV::Game::Domino::Convention::BVMDominoConvention>("domino_osel")},
        {"bura", maker<BV::Game::Bura::BVMBuraConvention>("bura"), {"gametype"}},
        {"durak", maker<Durak>("durak2_podkidnoy"), {"gametype", "teamplay"}},
        {"durak_teams", maker<Durak>("durak2_teams_p"), {"gametype", "teamplay"}},
        {"preference", maker<BV::Game::Pref::Convention::BVMPrefConvention>("preference")},
    };
    return list;
}

// Skips the first attributes when asked: with from at 7 the names places to observe drop out and
// the game's own rows remain.
std::string attrNames(const Common::BVDataPtr& d, int32_t from = 0)
{
    std::string out;
    for (int32_t i = from; i < d->attrCount(); ++i)
        out += (out.empty() ? "" : " ") + d->attrName(i);
    return out;
}

// The framework's attributes of a table without a password, before the game's rows.
constexpr int32_t kFramework = 7;

// The scope is declared after the runtime it refers to and so ends before it.
struct OptionRows : ::testing::Test {
    Common::BVRuntime runtime{std::make_shared<Common::BVManualClock>()};
    Common::BVRuntime::Scope scope{runtime};
};

TEST_F(OptionRows, TheWireCarriesTheSentRowsInTheirOrderAfterTheFrameworks)
{
    // Fixed rows count as sent too, which is why insurance, team_size and teams stand in all of
    // these. domino_osel ends there: it has rows for max_score and dobor but does not send them.
    const std::vector<std::pair<const char*, const char*>> want{
        {"devatka", "insurance team_size teams deck"},
        {"joker", "insurance team_size teams type_game"},
        {"debertz", "swapsides insurance team_size teams kharkov score_party gredy multi_hang responsibility replace "
                    "score_game party other_mine mars"},
        {"thousand", "swapsides insurance team_size teams redeal bochka_bidding ace_marriage bidding_minus "
                     "sotnya_public_talon raspisat raspisat_forfeit triple_five_nullify golden_kon"},
        {"domino_classical", "insurance team_size teams max_score dobor"},
        {"domino_osel", "insurance team_size teams"},
        {"bura", "insurance team_size teams gametype rules maxscore facedown winbura custom"},
        {"durak", "insurance team_size teams teamplay addnearonly priority quick gametype rules deck custom"},
        {"durak_teams", "insurance team_size teams teamplay addnearonly priority quick gametype rules deck custom"},
        {"preference", "swapsides insurance team_size teams typegame maxbullet progress exitpass vist10 stalingrad "
                       "exitnot3 novistexitpass bonuswidow slidepass passpassvist firstlucid typevist"},
    };
    for (size_t g = 0; g < games().size(); ++g) {
        auto c = games()[g].make();
        auto data = c->saveConvention(false);
        // rfind with position 0 tests for a prefix. The blank after observe makes sure that the
        // seventh name ends there, as kFramework relies on it.
        ASSERT_EQ(attrNames(data, 0).rfind("places chcn chpr bet turntime roundtime observe ", 0), 0u) << want[g].first;
        EXPECT_EQ(attrNames(data, kFramework), want[g].second) << want[g].first;
        for (const auto& r : c->options().rows)
            if (r.type == BVOptionType::Fixed) {
                // The names above say nothing about values; for fixed rows the text sent has to be
                // the one the row gives for this model.
                EXPECT_EQ(data->attrStr(r.attr), r.wire(*c)) << want[g].first << " " << r.attr;
            }
    }
}

TEST_F(OptionRows, EveryRowReadsBackWhatItWrote)
{
    for (const auto& game : games()) {
        auto c = game.make();
        // Starts from the defaults, so that the flip below leads away from a known setting.
        c->useDefault();
        int32_t n = 0;
        for (const auto& r : c->options().rows) {
            if (!r.travels() || game.isForced(r.attr))
                continue;
            // Values no default or preset has: a switch flipped, a number of its own.
            const int32_t flipped = r.get(*c) == r.onCode ? r.offCode : r.onCode;
            // Numbers run 40, 41, 42 and so on, and n advances just for rows that are not flags.
            // As the values differ, two rows that swapped attributes would be caught. Flags are
            // set by their codes, which need not be 1 and 0: Durak's are 2 for on and 1 for off.
            r.set(*c, r.type == BVOptionType::Flag ? flipped : 40 + n++);
        }
        auto data = c->saveConvention(false);
        // The receiving model is not given the test's values in any other way, so a match must
        // have come through the element.
        auto back = game.make();
        ASSERT_TRUE(back->loadConvention(data)) << game.name;
        for (const auto& r : c->options().rows)
            if (r.travels() && !game.isForced(r.attr)) {
                EXPECT_EQ(r.get(*back), r.get(*c)) << game.name << " " << r.attr;
            }
        // Saving again and comparing the whole text also covers what the loop leaves out: the
        // framework's attributes and the fixed and forced rows.
        EXPECT_EQ(back->saveConvention(false)->toString(), data->toString()) << game.name;
    }
}

TEST_F(OptionRows, TheSearchedRowsFollowTheBetAndTheTimesInTheConditions)
{
    // Search rows keep the order they have on the wire, with the others left out: thousand sends
    // nine rules and searches by three.
    const std::vector<std::pair<const char*, const char*>> want{
        {"devatka", "bets times deck"},
        {"joker", "bets times type_game"},
        {"debertz", "bets times kharkov score_party gredy"},
        {"thousand", "bets times ace_marriage raspisat raspisat_forfeit"},
        {"domino_classical", "bets times max_score dobor"},
        {"domino_osel", "bets times"},
        {"bura", "bets times maxscore facedown"},
        {"durak", "bets times teamplay addnearonly gametype deck"},
        {"durak_teams", "bets times teamplay addnearonly gametype deck"},
        {"preference", "bets times typegame progress exitpass bonuswidow"},
    };
    // Static state shared by all models; a filter left there could change the conditions.
    BV::Game::BVMGameConvention::setCurrentFilter(nullptr);
    for (size_t g = 0; g < games().size(); ++g) {
        auto c = games()[g].make();
        auto conditions = c->saveConditions();
        EXPECT_EQ(conditions->name(), "conditions");
        EXPECT_EQ(attrNames(conditions), want[g].second) << want[g].first;
        for (const auto& r : c->options().rows)
            if (r.condition) {
                // Compared with searchText and not with wire, as a search may accept several
                // values where a table has one.
                EXPECT_EQ(conditions->attrStr(r.attr), r.searchText(*c)) << want[g].first << " " << r.attr;
            }
    }
    // Durak searches team play as "1" or "0,2" and its switches by their wire codes.
    auto durak = games()[7].make(), teams = games()[8].make();
    // Both get their defaults first, because the literal texts below depend on the values of the
    // fields.
    durak->useDefault();
    teams->useDefault();
    // Two accepted values in one attribute: a search for a table without teams matches teamplay 0
    // as well as 2.
    EXPECT_EQ(durak->saveConditions()->attrStr("teamplay"), "0,2");
    // 1 is the code for off here, not for on.
    EXPECT_EQ(durak->saveConditions()->attrStr("addnearonly"), "1");
    EXPECT_EQ(teams->saveConditions()->attrStr("teamplay"), "1");
    EXPECT_EQ(teams->saveConvention(false)->attrStr("teamplay"), "1");
}

TEST_F(OptionRows, AQuickPlayKeySetsTheFiltersAndTheFieldsItNames)
{
    struct Case {
        size_t game;
        const char* key;
        const char* filters; // name=values, in the model's order
        const char* attr;    // a row the key sets, and its value
        int32_t value;
    };
    // Key x matches no preset and shows the fallbacks. Devatka's deck filter is left blank and the
    // field is 0; Joker's type_game filter is blank too, yet the field holds 6; Thousand falls
    // back to raspisat_forfeit 0 in both. So a blank filter does not tell what the field holds.
    const Case cases[] = {
        {0, "d40", "places=3 times=60+20 deck=2", "deck", 2},
        {0, "deck52", "places=3 times=60+20 deck=1", "deck", 1},
        {0, "x", "places=3 times=60+20 deck=", "deck", 0},
        {1, "due", "places=2 times=60+20 type_game=7", "type_game", 7},
        {1, "x", "places= times=60+20 type_game=", "type_game", 6},
        {2, "win", "places=2 score_party=301 kharkov=1 gredy=1", "gredy", 1},
        {2, "mos", "places=2 score_party=301 kharkov=0 gredy=0", "kharkov", 0},
        {2, "x", "places=2 score_party=301 kharkov= gredy=", "score_party", 301},
        {3, "shtr", "ace_marriage=1 raspisat=1 raspisat_forfeit=1", "raspisat_forfeit", 1},
        {3, "x", "ace_marriage=1 raspisat=1 raspisat_forfeit=0", "raspisat_forfeit", 0},
        {4, "p4", "places=4 max_score=100 dobor=1", "max_score", 100},
        {5, "p3", "places=3", "max_score", 1},
        {6, "pts12", "places=2 maxscore=12 facedown=2", "maxscore", 12},
        {6, "p3", "places=3 maxscore=2 facedown=2", "facedown", 2},
        {7, "p2", "places=2 teamplay=0,2 gametype=1 deck=1 addnearonly=1", "deck", 1},
        {7, "deck24", "places=4 teamplay=0,2 gametype=1 deck=2 addnearonly=1", "addnearonly", 1},
        {8, "deck52", "places=4 teamplay=1 gametype=2 deck=3 addnearonly=1", "deck", 3},
        {9, "soch", "typegame=1 exitpass=1 progress=0 bonuswidow=0", "bonuswidow", 0},
        {9, "x", "typegame=2 exitpass=2 progress=2 bonuswidow=1", "progress", 2},
    };
    for (const auto& k : cases) {
        auto c = games()[k.game].make();
        c->useDefault(k.key);
        std::string filters;
        // The joined text fixes the order of the filters as well as their values. That order is
        // the model's own and not the wire's: Debertz lists score_party before kharkov here but
        // sends kharkov first.
        for (const auto& [name, values] : c->m_filters) {
            std::string joined;
            for (const auto& v : values)
                joined += (joined.empty() ? "" : ",") + v;
            filters += (filters.empty() ? "" : " ") + name + "=" + joined;
        }
        EXPECT_EQ(filters, k.filters) << games()[k.game].name << " " << k.key;
        // get returns a switch's code and not a bool, so Durak's addnearonly of 1 means off.
        EXPECT_EQ(c->row(k.attr)->get(*c), k.value) << games()[k.game].name << " " << k.key;
    }
}

TEST_F(OptionRows, ARefusedElementLeavesTheRowsAsTheyWereButDevatkaReadsItsDeck)
{
    for (const auto& game : games()) {
        auto c = game.make();
        // Kept as text, so that later changes to the element cannot touch it.
        auto before = c->saveConvention(false)->toString();
        auto data = c->saveConvention(false);
        for (const auto& r : c->options().rows)
            if (r.travels())
                data->attrAdd(r.attr, "1");
        // A bet that is no number makes the framework's part refuse the element, although the rows
        // in it all carry a readable 1.
        data->attrAdd("bet", "lots");
        EXPECT_FALSE(c->loadConvention(data)) << game.name;
        // Devatka reads its deck even though the load reports failure, so a caller cannot take
        // false to mean that nothing changed in this game.
        if (std::string(game.name) == "devatka") {
            EXPECT_EQ(c->row("deck")->get(*c), 1);
        }
        else {
            EXPECT_EQ(c->saveConvention(false)->toString(), before) << game.name;
        }
    }
}

TEST_F(OptionRows, StrictRowsRefuseATextThatIsNoNumberAndKeepWhatIsAbsent)
{
    // Position 6 is Bura, whose maxscore and facedown are both 2 after useDefault.
    auto c = games()[6].make();
    c->useDefault();
    // Narrower than optionNumber, which accepts a leading plus: here +6 is refused along with
    // words, fractions and the empty text.
    for (const char* bad : {"six", "6x", "", "1.5", "+6"}) {
        // maxscore comes with a good 12, so its staying at 2 shows that one unreadable row holds
        // back the readable ones too.
        auto data = BVData::bvDataFromString(R"(<convention places="2" bet="10000" maxscore="12"/>)");
        data->attrAdd("facedown", bad);
        EXPECT_FALSE(c->loadConvention(data)) << bad;
        EXPECT_EQ(c->row("maxscore")->get(*c), 2) << bad << ": nothing of the rows changes";
    }
    ASSERT_TRUE(c->loadConvention(BVData::bvDataFromString(R"(<convention places="2" bet="10000" maxscore="6"/>)")));
    EXPECT_EQ(c->row("maxscore")->get(*c), 6);
    EXPECT_EQ(c->row("facedown")->get(*c), 2) << "an absent attribute keeps its value";
    // custom is put together from the fields when saving, so the 6 just read has to appear in it.
    EXPECT_EQ(c->saveConvention(false)->attrStr("custom"), "6,2,2");
}

TEST_F(OptionRows, DurakReadsStrictlyAnAbsentValueAsZeroAndItsSwitchesByTheirCodes)
{
    using BV::Game::Durak::Convention::BVMDurakConvention;
    // The cast is unchecked and relies on position 7 of games() being a Durak model.
    auto c = std::static_pointer_cast<BVMDurakConvention>(games()[7].make());
    c->useDefault();
    for (const char* bad : {"two", "2x", "", "+2", " 2"}) {
        // The other values are readable and differ from the defaults, so anything applied before
        // the refusal would show: deck would become 3 and the places 3.
        auto data = BVData::bvDataFromString(R"(<convention places="3" bet="30000" deck="3" priority="2"/>)");
        data->attrAdd("addnearonly", bad);
        EXPECT_FALSE(c->loadConvention(data)) << bad;
        EXPECT_EQ(c->m_deck, 1) << bad << ": nothing changes";
        // A bad row is noticed before the framework's attributes are taken over, so the load is
        // all or nothing.
        EXPECT_EQ(c->m_placeCount, 2) << bad << ": not even the framework's values";
    }
    struct Case {
        const char* xml;
        bool addnearonly, priority, quick;
        int32_t deck;
    };
    // On is 2; the codes 1, 0 and 3 all read as off, and an unknown code is not refused. One model
    // runs through the cases, so the deck of 2 from the first has to fall to 0 in the second,
    // where Bura would have kept it.
    const Case cases[] = {
        {R"(<convention addnearonly="2" priority="1" quick="2" deck="2"/>)", true, false, true, 2},
        {R"(<convention addnearonly="1" priority="2" quick="0"/>)", false, true, false, 0}, // absent deck: 0
        {R"(<convention addnearonly="0" priority="3" quick="1" deck="3"/>)", false, false, false, 3},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(c->loadConvention(BVData::bvDataFromString(k.xml))) << k.xml;
        EXPECT_EQ(c->m_addnearonly, k.addnearonly) << k.xml;
        EXPECT_EQ(c->m_priority, k.priority) << k.xml;
        EXPECT_EQ(c->m_quick, k.quick) << k.xml;
        EXPECT_EQ(c->m_deck, k.deck) << k.xml;
        // None of these elements has a gametype, and by the rule for absent values it would read
        // as 0; the handle puts its 1 back.
        EXPECT_EQ(c->m_gameType, 1) << "the handle's game type";
    }
}

TEST_F(OptionRows, PreferenceReadsItsHouseRulesAsWordsToo)
{
    using BV::Game::Pref::Convention::BVMPrefConvention;
    auto c = std::static_pointer_cast<BVMPrefConvention>(games()[9].make());
    // Only 1, true and yes switch the rule on. Other texts, such as 2 or on, mean off and the
    // element is still accepted, unlike Bura's and Durak's strict rows.
    for (auto [text, on] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"true", true}, {"yes", true}, {"0", false}, {"2", false}, {"on", false}}) {
        auto data = BVData::bvDataFromString(R"(<convention places="3" bet="30000" typegame="2"/>)");
        data->attrAdd("stalingrad", text);
        ASSERT_TRUE(c->loadConvention(data)) << text;
        EXPECT_EQ(c->m_stalingrad, on) << text;
        EXPECT_FALSE(c->m_whist10) << text << ": an absent rule is off";
        // Words are accepted when reading but not written back: yes goes out as 1.
        EXPECT_EQ(c->saveConvention(false)->attrStr("stalingrad"), on ? "1" : "0") << text;
    }
}

TEST_F(OptionRows, ARowAGameDoesNotSendKeepsItsValueWhateverIsRead)
{
    auto osel = games()[5].make();
    // The same element goes to both domino games, so the different outcome is down to which rows
    // they send. Osel keeps its 100 and 1, while the classical game takes 50 and 0.
    auto data = BVData::bvDataFromString(R"(<convention places="2" bet="10000" max_score="50" dobor="0"/>)");
    ASSERT_TRUE(osel->loadConvention(data));
    EXPECT_EQ(osel->row("max_score")->get(*osel), 100);
    EXPECT_EQ(osel->row("dobor")->get(*osel), 1);
    auto classical = games()[4].make();
    ASSERT_TRUE(classical->loadConvention(data));
    EXPECT_EQ(classical->row("max_score")->get(*classical), 50);
    EXPECT_EQ(classical->row("dobor")->get(*classical), 0);
}

} // namespace
} // namespace BV::Test
