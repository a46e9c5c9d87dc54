// The shipped English texts hold every key a screen shows with no words of its own: the product
// code is read for `localizable(...)` calls whose fallback is missing, empty or a placeholder
// ("qq", "Error", "Nick", ...), and the keys the code builds at run time (a game handle, an
// index, a result word appended to a stem) are listed from the tables that build them. A key the
// English file lacks is an empty or placeholder label on some screen.

#include "app/BVConfigEditionNames.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "game/conventions/BVOptionRows.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "lobby/entry/BVSHelp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = BV_SOURCE_DIR;
const char* const kLanguages = "resources/xml/localizator/languages.xml";

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fallbacks that read as a placeholder, not as words: a key with one of them needs its text.
const std::set<std::string> kPlaceholders = {"", "qq", "Error", "Nick", "Profile", "titleTop", "Title", "Desc"};

bool keyLike(const std::string& s)
{
    static const std::regex re(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+)");
    return std::regex_match(s, re);
}

// One argument of a call: its text and the string literals in it, in order.
struct Arg {
    std::string text;
    std::vector<std::string> literals;
    bool built = false; // a `+` outside the literals: the key is made at run time
};

// The arguments of the call whose "(" is at `open`, or none when the call is not closed.
std::vector<Arg> argumentsAt(const std::string& s, size_t open)
{
    std::vector<Arg> args(1);
    int depth = 0;
    for (size_t i = open + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            std::string lit;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size())
                    ++i;
                lit += s[i];
            }
            args.back().literals.push_back(lit);
            args.back().text += "\"" + lit + "\"";
            continue;
        }
        if (c == '\'') { // a character literal: skip it whole
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\')
                    ++i;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            if (depth-- == 0)
                return args;
        } else if (c == ',' && depth == 0) {
            args.emplace_back();
            continue;
        } else if (c == '+' && depth == 0) {
            args.back().built = true;
        }
        args.back().text += c;
    }
    return {};
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The keys one source text shows with no words of their own.
std::vector<std::string> shownKeys(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t at = s.find("localizable("); at != std::string::npos; at = s.find("localizable(", at + 1)) {
        // The operation's own declarations and definitions are not calls.
        const auto lineStart = s.rfind('\n', at) == std::string::npos ? 0 : s.rfind('\n', at) + 1;
        const std::string before = s.substr(lineStart, at - lineStart);
        if (before.find("std::string ") != std::string::npos && before.find('=') == std::string::npos)
            continue;
        auto args = argumentsAt(s, at + std::string("localizable").size());
        if (args.empty() || args[0].built || args.size() > 2)
            continue;
        if (args.size() == 2) {
            const Arg& fb = args[1];
            // A fallback made of words, or one the code computes, is its own text.
            // A fallback that only repeats the key's last name ("unlock" for "domino.game.unlock")
            // is the raw key shown, not words.
            const std::string& key = args[0].literals.size() == 1 ? args[0].literals[0] : std::string();
            const bool keyName = !key.empty() && fb.literals.size() == 1 &&
                                 key.substr(key.rfind('.') + 1) == fb.literals.front();
            if (fb.literals.size() != 1 || trimmed(fb.text) != "\"" + fb.literals[0] + "\"" ||
                (!kPlaceholders.count(fb.literals[0]) && !keyName))
                continue;
        }
        for (const auto& lit : args[0].literals)
            if (keyLike(lit))
                out.push_back(lit);
    }
    return out;
}

// The texts of the games whose table options are rows: the rows hold them as data, so the scan
// of the calls does not see them. Keys built from a stem and the value are listed in builtKeys.
void addOptionRowKeys(std::map<std::string, std::string>& out)
{
    using namespace BV::Game;
    const std::pair<const BVOptions&, const char*> games[] = {
        {Devatka::Convention::BVMDevatkaConvention::options(), "games/devatka/BVMDevatkaConvention.cpp"},
        {Joker::Convention::BVMJokerConvention::options(), "games/joker/BVMJokerConvention.cpp"},
        {Debertz::Convention::BVMDebertzConvention::options(), "games/debertz/BVMDebertzConvention.cpp"},
        {Tysacha::Convention::BVMTysachaConvention::options(), "games/thousand/BVMTysachaConvention.cpp"},
        {Domino::Convention::BVMDominoConvention::classicalOptions(), "games/domino/BVMDominoConvention.cpp"},
        {Domino::Convention::BVMDominoConvention::fixedOptions(), "games/domino/BVMDominoConvention.cpp"},
        {Yahtzee::Convention::BVMYahtzeeConvention::options(), "games/yahtzee/BVMYahtzeeConvention.cpp"},
        {Durak::Convention::BVMDurakConvention::options(), "games/durak/BVMDurakConvention.cpp"},
        {Pref::Convention::BVMPrefConvention::options(), "games/preference/BVMPrefConvention.cpp"},
    };
    for (const auto& [options, where] : games) {
        auto need = [&, where = where](const BVOptionText& t) {
            if (!t.key.empty() && (!t.fallback || kPlaceholders.count(*t.fallback)))
                out.emplace(t.key, where);
        };
        if (!options.infoStem.empty()) {
            need({options.infoStem + "bet", "qq"});
            need({options.infoStem + "time", "qq"});
        }
        for (const auto& i : options.info) {
            need(i.title);
            if (i.value == BVOptionInfo::Value::Text)
                need(i.on);
            if (i.value == BVOptionInfo::Value::OnOff) {
                need(i.on);
                need(i.off);
            }
        }
        for (const auto& l : options.lines) {
            // A keyed line's keys are built from its stem (builtKeys).
            if (l.kind != BVOptionLine::Kind::Keyed)
                need(l.text);
            need(l.after);
        }
        for (const auto& r : options.rows) {
            need(r.title);
            for (const auto& c : r.choices)
                need({c.key, c.text});
        }
    }
}

// Keys the product code shows with no words of its own, each with the first file that shows it.
std::map<std::string, std::string> keysWithoutFallback()
{
    std::map<std::string, std::string> out;
    addOptionRowKeys(out);
    for (const auto& top : fs::directory_iterator(kRoot)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") || name == "tests" ||
            name == "bench" || name == "fuzz")
            continue;
        for (const auto& f : fs::recursive_directory_iterator(top.path())) {
            const auto ext = f.path().extension();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            for (const auto& key : shownKeys(readFile(f.path())))
                out.emplace(key, fs::relative(f.path(), kRoot).string());
        }
    }
    return out;
}

// Keys built at run time from a stem and the values the code appends.
std::map<std::string, std::string> builtKeys()
{
    std::map<std::string, std::string> out;
    auto add = [&](const std::string& key, const char* where) { out.emplace(key, where); };
    // The result word of a game's row, or its reason where the reason names the end.
    for (const char* w : {"win", "draw", "lose", "finish", "leave", "none", "surrender_offer", "time_expired"})
        add(std::string("game.game_result_") + w, "game/framework/BVMGameResult.cpp");
    // The entry screen's title names the edition.
    for (const auto& e : BV::Config::editionNames())
        add("enter.project_" + e, "lobby/entry/BVSEnter.cpp");
    // The help topics' buttons and pages.
    for (const char* t : BV::Lobby::BVSHelpTopic::m_helps) {
        add(std::string("help.title") + t, "lobby/entry/BVSHelp.cpp");
        add(std::string("help.text") + t, "lobby/entry/BVSHelp.cpp");
    }
    // Another user's relation to me, by its code.
    for (int r = 0; r <= 5; ++r)
        add("relation.r" + std::to_string(r), "social/profiles/BVVMiniProfileUser.cpp");
    // A user's status and a table's, by their kind.
    for (const char* k : {"status", "ordinary", "vip", "block", "club", "gold", "platinum", "priveledge"})
        add(std::string("user.status.") + k, "model/users/BVMUserAwards.cpp");
    // The error screen's words for what the profile and the photo album fail at, by code.
    for (int64_t code : {BV::Common::BVError::errorUserProfileSave, BV::Common::BVError::errorUserAvatarChange,
                         BV::Common::BVError::errorUserPhotoUpload})
        add("errors.error" + std::to_string(code), "social/profiles/BVVBaseProfile.cpp");
    // The profile's tabs.
    for (const char* t : {"profile", "gift", "award", "photo", "stat", "history"})
        add(std::string("profile.tab_") + t, "social/profiles/BVProfileHosts.cpp");
    // Durak's deck in the table list.
    for (const char* d : {"24", "36", "52"})
        add(std::string("durak.durak_infotable_") + d, "games/durak/BVMDurakConvention.cpp");
    // Bura's and domino's game lengths.
    for (const char* n : {"2", "6", "12"})
        add(std::string("bura.bura_convention_maxscore_") + n, "games/bura/BVMBuraConvention.cpp");
    for (const char* n : {"50", "100", "150"})
        add(std::string("domino.info.maxscore_") + n, "games/domino/BVMDominoConvention.cpp");
    // The settings rows of Preference and Thousand: a stem, its on and off words.
    for (const char* r : {"whist10", "stalingrad", "exit_without3", "no_whist_raspasy_exit", "bonus_for_prikup",
                          "raspasy_skolzyachie", "pass_pass_whist", "first_turn_in_light"})
        for (const char* s : {"", "_yes", "_no"})
            add(std::string("pref.info.") + r + s, "games/preference/BVMPrefConvention.cpp");
    for (const char* r : {"tusovy", "raspisat", "shtraf", "peresdacha", "prikup", "zolotoy", "bochka", "minus",
                          "samosval"})
        for (const char* s : {"_title", "_yes", "_no"})
            add(std::string("tysacha.info.") + r + s, "games/thousand/BVMTysachaConvention.cpp");
    // Preference's questions: title, message and answers.
    for (const char* k : {"vote_whist_or_pass_whist", "vote_whist_or_pass_pass", "vote_whist_or_pass_half_whist",
                          "vote_open_or_close_open", "vote_open_or_close_close", "vote_misere_select_lovly",
                          "vote_misere_select_pass", "vote_self_game_yes", "vote_self_game_no",
                          "vote_return_snos_turn", "vote_return_snos_return", "vote_whist_or_pass_title",
                          "vote_open_or_close_title", "vote_misere_select_title", "vote_self_game_title",
                          "vote_return_snos_title", "wait_self_game_title", "wait_self_game_ok"})
        add(std::string("pref.game.") + k, "games/preference/views/BVVPrefModals.cpp");
    // The in-game questions: their question lines.
    for (const char* k : {"game_voting_start", "game_round_voting_start", "game_voting_draw_offer",
                          "game_voting_draw_accept", "game_voting_exit", "game_voting_surrender"})
        add(std::string("game.") + k, "game/views/BVVGameVote.h");
    return out;
}

std::string missingFrom(const BV::Common::BVDataPtr& texts, const std::map<std::string, std::string>& keys)
{
    std::string out;
    for (const auto& [key, where] : keys)
        if (!texts->isAttr("en." + key))
            out += "  " + key + "  (" + where + ")\n";
    return out;
}

BV::Common::BVDataPtr shippedTexts()
{
    return BV::Common::BVData::bvDataFromString(readFile(kRoot / kLanguages));
}

} // namespace

TEST(ShippedTexts, TheEnglishFileParses)
{
    auto texts = shippedTexts();
    ASSERT_TRUE(texts) << kLanguages << " is not well-formed XML";
    EXPECT_TRUE(texts->isAttr("en.game.game_results_title"));
}

// A lookup by path reads the first element of a name, so a second one of the same name under
// the same parent (two blocks added apart) is never read: its texts show as empty labels.
TEST(ShippedTexts, NoElementNameRepeatsUnderOneParent)
{
    auto texts = shippedTexts();
    ASSERT_TRUE(texts);
    std::string repeated;
    std::vector<std::pair<BV::Common::BVDataPtr, std::string>> open{{texts, texts->name()}};
    while (!open.empty()) {
        auto [node, path] = open.back();
        open.pop_back();
        std::set<std::string> seen;
        for (int32_t i = 0; i < node->nodeCount(); ++i) {
            auto child = node->node(i);
            const std::string childPath = path + "." + child->name();
            if (!seen.insert(child->name()).second)
                repeated += childPath + "\n";
            open.emplace_back(child, childPath);
        }
    }
    EXPECT_EQ(repeated, "") << "elements of one name under one parent in " << kLanguages << ":\n" << repeated;
}

TEST(ShippedTexts, EveryKeyShownWithoutAFallbackHasItsEnglishText)
{
    auto texts = shippedTexts();
    ASSERT_TRUE(texts);
    const auto keys = keysWithoutFallback();
    // The scan sees the calls: a scan that finds few keys reads the tree wrongly.
    ASSERT_GT(keys.size(), 200u);
    EXPECT_TRUE(keys.count("game.game_close") && keys.count("durak.durak_infotable_team") &&
                keys.count("pref.game.vote_open_or_close_message"));
    const std::string missing = missingFrom(texts, keys);
    EXPECT_EQ(missing, "") << "keys the screens show with no words of their own, missing from " << kLanguages
                           << ":\n"
                           << missing;
}

TEST(ShippedTexts, EveryKeyBuiltAtRunTimeHasItsEnglishText)
{
    auto texts = shippedTexts();
    ASSERT_TRUE(texts);
    const std::string missing = missingFrom(texts, builtKeys());
    EXPECT_EQ(missing, "") << "keys built at run time, missing from " << kLanguages << ":\n" << missing;
}

// The scan itself: which calls need a shipped text and which carry their own words.
TEST(ShippedTexts, TheScanTellsPlaceholdersFromWords)
{
    struct Case {
        const char* call;
        std::vector<std::string> keys;
    };
    for (const auto& c : std::initializer_list<Case>{
             {R"(localizable("a.b"))", {"a.b"}},
             {R"(localizable("a.b", ""))", {"a.b"}},
             {R"(localizable("a.b", "qq"))", {"a.b"}},
             {R"(localizable(on ? "a.yes" : "a.no"))", {"a.yes", "a.no"}},
             {R"(localizable(f(x, "a.c"), ""))", {"a.c"}},
             {R"(localizable("a.b", "Words here"))", {}},
             {R"(localizable("domino.game.unlock", "unlock"))", {"domino.game.unlock"}},
             {R"(localizable("a.unlock", "Unlock"))", {}},
             {R"(localizable("a." + handle, ""))", {}},
             {R"(localizable(key, fallback))", {}},
         }) {
        EXPECT_EQ(shownKeys(c.call), c.keys) << c.call;
    }
}
