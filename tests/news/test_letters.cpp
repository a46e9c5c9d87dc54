/*
 * Tests the five-letter word game in two layers: the board alone, which holds rows, colours and
 * input rules, and the play object, which sends words and applies replies. Board tests type words
 * and feed parsed letter arrays directly. LettersTest signs in to a scripted server and waits for
 * each answer, and some of its tests hand replies to the play by hand to reach cases that server
 * does not produce. A reply must either apply whole or leave the board as it was.
 */
#include "core/BVText.h"
#include "core/BVTextCase.h"
#include "news/games/BVBonusRules.h"
#include "news/games/BVLettersBoard.h"
#include "news/games/BVLettersPlay.h"
#include "tests/news/BVBonusFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace BV::Test {
namespace {

using Modules::Bonus::BVBonusRules;
using Modules::Bonus::BVLettersBoard;
using Modules::Bonus::BVLettersPlay;
using Tile = BVLettersBoard::Tile;
using nlohmann::json;

// Splits the word by code point, since a Cyrillic letter takes two bytes in UTF-8 and the board
// takes one letter at a time. Refused letters are dropped silently, so check the board afterwards
// if that matters.
void type(BVLettersBoard& b, const std::string& word)
{
    for (size_t pos = 0; pos < word.size();) {
        std::string l;
        Common::BVText::appendUtf8(l, Common::BVText::decodeNext(word, pos));
        b.pressLetter(l);
    }
}

// Finds a letter's index on the on-screen keyboard, which keyTile() expects. It returns -1 for a
// letter without a key, so pass upper-case letters that the keyboard has.
int32_t key(const std::string& letter)
{
    const auto& keys = BVLettersBoard::keyLetters();
    for (int32_t k = 0; k < BVLettersBoard::keys; ++k)
        if (letter == keys[static_cast<size_t>(k)])
            return k;
    return -1;
}

TEST(LettersBoard, TypingBackAndClearKeepToOneRowOfFive)
{
    BVLettersBoard b;
    type(b, "ШАПК");
    EXPECT_FALSE(b.tryEnabled());
    EXPECT_EQ(b.pressCheck(), "") << "a row of four is not sent";
    EXPECT_TRUE(b.pressLetter("А"));
    EXPECT_TRUE(b.tryEnabled());
    EXPECT_FALSE(b.pressLetter("Б")) << "a sixth letter does nothing";
    EXPECT_EQ(b.cell(0, 4).letter, "А");
    // Taking back one letter is enough to disable the try, since the row must hold exactly five.
    EXPECT_TRUE(b.pressBack());
    EXPECT_FALSE(b.tryEnabled());
    EXPECT_EQ(b.cell(0, 4).letter, "");
    b.pressClear();
    EXPECT_EQ(b.pos(), 0);
    EXPECT_FALSE(b.pressBack()) << "Backspace on an empty row";
    type(b, "ШАПКА");
    // The row shows capitals, but the word is handed out in lower case, the form that goes to the
    // server.
    EXPECT_EQ(b.pressCheck(), "шапка");
    EXPECT_FALSE(b.tryEnabled());
    EXPECT_EQ(b.pressCheck(), "") << "sent once";
}

// Keys are named by their upper-case character, so "q" gives nothing although "Q" gives a letter.
TEST(LettersBoard, HardwareKeysGiveTheKeyboardsLetters)
{
    const std::pair<const char*, const char*> cases[] = {{"Q", "Й"}, {"[", "Х"}, {"]", "Ъ"}, {";", "Ж"}, {"'", "Э"},
                                                         {",", "Б"}, {".", "Ю"}, {"M", "Ь"}, {"F", "А"}, {"1", ""},
                                                         {"q", ""}};
    for (const auto& [k, letter] : cases) {
        EXPECT_EQ(BVLettersBoard::hardwareLetter(k), letter) << k;
    }
    // A set drops duplicates, so 32 entries for 32 keys prove that no two keys give the same
    // letter. The check for an empty entry then rules out a key without one.
    std::set<std::string> all;
    for (const char* k : {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "A", "S", "D", "F",
                          "G", "H", "J", "K", "L", ";", "'", "Z", "X", "C", "V", "B", "N", "M", ",", "."})
        all.insert(BVLettersBoard::hardwareLetter(k));
    EXPECT_EQ(all.size(), 32u);
    EXPECT_EQ(all.count(""), 0u);
}

TEST(TextCase, CyrillicAndLatinLettersChangeCaseWithoutTheLocale)
{
    // Ё needs its own case: its code lies outside the run from А to Я and differs from ё by
    // another offset than the other letters do. Digits, spaces and hyphens pass through unchanged.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ШАПКА", "шапка", "ШАПКА"}, {"Ёжик", "ёжик", "ЁЖИК"}, {"Abc-Я 5", "abc-я 5", "ABC-Я 5"},
        {"ЪЬЮЭ", "ъьюэ", "ЪЬЮЭ"},   {"", "", ""}};
    for (const auto& [in, lower, upper] : cases) {
        EXPECT_EQ(Common::BVTextCase::lower(in), lower) << in;
        EXPECT_EQ(Common::BVTextCase::upper(in), upper) << in;
    }
}

TEST(LettersBoard, KeysKeepTheBestColourTheyWereGiven)
{
    BVLettersBoard b;
    type(b, "ЛАМПА");
    // In each pair the first flag says that the letter is in the word and the second that it is in
    // its place. So Л with false, false fails, while А with true, false is Semicorrect.
    ASSERT_TRUE(b.checkArray(json::parse("[[false,false],[true,false],[false,false],[true,false],[true,false]]")));
    EXPECT_EQ(b.cell(0, 0).tile, Tile::Fail);
    EXPECT_EQ(b.cell(0, 1).tile, Tile::Semicorrect);
    EXPECT_EQ(b.keyTile(key("Л")), Tile::Fail);
    EXPECT_EQ(b.keyTile(key("А")), Tile::Semicorrect);
    EXPECT_EQ(b.keyTile(key("П")), Tile::Semicorrect);
    EXPECT_EQ(b.keyTile(key("Ш")), Tile::Unknown);
    EXPECT_EQ(b.turn(), 1);
    type(b, "ПАЛКА");
    ASSERT_TRUE(b.checkArray(json::parse("[[true,false],[true,true],[false,false],[true,true],[true,true]]")));
    EXPECT_EQ(b.keyTile(key("А")), Tile::Correct);
    EXPECT_EQ(b.keyTile(key("К")), Tile::Correct);
    type(b, "КАССА");
    // К was in place in the row before and is now only in the word. Its key must stay Correct,
    // although this row's own cell gets the lesser colour.
    ASSERT_TRUE(b.checkArray(json::parse("[[true,false],[true,false],[false,false],[false,false],[true,true]]")));
    EXPECT_EQ(b.keyTile(key("К")), Tile::Correct) << "once in place, always in place";
    EXPECT_EQ(b.keyTile(key("П")), Tile::Semicorrect);
    EXPECT_EQ(b.keyTile(key("С")), Tile::Fail);
    EXPECT_FALSE(b.isOver());
    // Every letter in the word, one of them out of its place: not a win.
    type(b, "ЛАПКА");
    // Winning takes five letters in place, and the third pair has only its first flag set. This is
    // the fourth of five rows, so the game goes on.
    ASSERT_TRUE(b.checkArray(json::parse("[[true,true],[true,true],[true,false],[true,true],[true,true]]")));
    EXPECT_FALSE(b.lastRowWon());
    EXPECT_FALSE(b.isOver());
    EXPECT_EQ(b.cell(3, 2).tile, Tile::Semicorrect);
}

TEST(LettersBoard, ALettersArrayThatIsNotFivePairsOfBooleansChangesNothing)
{
    // The cases are an empty array, four pairs, a pair with one flag, numbers in place of
    // booleans, an object and null. In the third and fourth only the last pair is wrong, so a
    // board that coloured cells while still reading would be caught.
    const char* cases[] = {"[]",
                           "[[true,true],[true,true],[true,true],[true,true]]",
                           "[[true,true],[true,true],[true,true],[true,true],[true]]",
                           "[[true,true],[true,true],[true,true],[true,true],[1,0]]",
                           "{\"a\":1}",
                           "null"};
    for (const char* c : cases) {
        BVLettersBoard b;
        type(b, "ШАПКА");
        EXPECT_FALSE(b.checkArray(json::parse(c))) << c;
        EXPECT_EQ(b.turn(), 0) << c;
        // The typed row must stay in place, so that the person does not have to enter it again.
        EXPECT_EQ(b.pos(), 5) << c;
        EXPECT_EQ(b.cell(0, 0).tile, Tile::Unknown) << c;
        EXPECT_TRUE(b.letters().empty()) << c;
    }
}

TEST(LettersBoard, FiveMissedRowsLoseAndCloseInput)
{
    BVLettersBoard b;
    // The same word may be tried repeatedly. The fifth miss ends the game, and from then on
    // typing, Backspace and sending are all refused.
    for (int32_t row = 0; row < 5; ++row) {
        type(b, "ВЕТЕР");
        ASSERT_TRUE(b.checkArray(json::parse("[[false,false],[false,false],[false,false],[false,false],[false,false]]")));
    }
    EXPECT_TRUE(b.isOver());
    EXPECT_EQ(b.header(), "letters.loseLetters");
    EXPECT_FALSE(b.pressLetter("А"));
    EXPECT_FALSE(b.pressBack());
    EXPECT_EQ(b.pressCheck(), "");
}

struct LettersTest : ::testing::Test {
    // Opens a game and waits for its state. Pass false to open a second game in the session that
    // is already signed in. The play object's callback points at this fixture, so it must not
    // outlive the test.
    std::shared_ptr<BVLettersPlay> start(bool signIn = true)
    {
        if (signIn) {
            EXPECT_TRUE(client.signIn());
        }
        auto play = std::make_shared<BVLettersPlay>(client.c.m_session, client.offer("letters"));
        // Counts the start and the end of each request. Equal counters mean that nothing is under
        // way, which is the condition the waits below use, so the start must be counted before the
        // sending call returns.
        play->m_changed = [this](BVLettersPlay::Reply, bool busy) { busy ? ++sent : ++answered; };
        EXPECT_TRUE(play->infoSend());
        EXPECT_TRUE(client.c.pump([&] { return answered == sent; }));
        return play;
    }
    bool tryWord(BVLettersPlay& play, const std::string& word)
    {
        // An earlier refused word may still fill the row, and without clearing it the new letters
        // would be ignored.
        play.board().pressClear();
        type(play.board(), word);
        // A refused check sends nothing, so there is no answer to wait for.
        if (!play.pressCheck())
            return false;
        return client.c.pump([&] { return answered == sent; });
    }
    BVBonusClient client;
    int sent = 0, answered = 0;
};

TEST_F(LettersTest, TriesGoAsOrderedJsonAndAWinHandsOutTheWheel)
{
    auto play = start();
    EXPECT_EQ(play->gameId(), "game 1");
    EXPECT_EQ(play->board().header(), "letters.helpLetters");
    const std::string key = client.c.m_session->key();
    ASSERT_EQ(client.bonus.bodies(BVBonusPeer::lettersInfo).size(), 1u);
    // Bodies are compared as text, so the order of the fields counts as well as their values. The
    // activity id goes out as a string although the offer holds the number 5.
    EXPECT_EQ(client.bonus.bodies(BVBonusPeer::lettersInfo)[0], R"({"key":")" + key + R"(","activity_id":"5"})");

    // A miss comes first, to show that a normal answer moves the game to the next row before the
    // win.
    ASSERT_TRUE(tryWord(*play, "ЛАМПА"));
    EXPECT_EQ(play->board().turn(), 1);
    ASSERT_TRUE(tryWord(*play, "ШАПКА"));
    EXPECT_EQ(client.bonus.bodies(BVBonusPeer::lettersTurn).back(),
              R"({"key":")" + key + R"(","activity_id":"5","mini_game_id":"game 1","data":{"word":"шапка"}})");
    EXPECT_TRUE(play->board().isOver());
    EXPECT_EQ(play->board().header(), "letters.awardLetters");
    EXPECT_EQ(play->endButton(), "letters.awardButton");
    ASSERT_TRUE(play->reward());
    EXPECT_EQ(play->reward()->m_bonusId, 9);
    // The reward's domain and path are joined into one full address. The domain is used up by that
    // and is not kept as an entry of its own.
    EXPECT_EQ(play->reward()->m_api.at("path_turn"), "https://" + client.c.m_session->getUrlCgi() + "/bonus/wheel/turn");
    EXPECT_EQ(play->reward()->m_api.count("domain"), 0u);
    EXPECT_EQ(play->nextScreen(), "BVSWheel");
}

TEST_F(LettersTest, AnUnknownWordTurnsTheRowRedUntilItIsEdited)
{
    auto play = start();
    ASSERT_TRUE(tryWord(*play, "АБВГД"));
    auto& b = play->board();
    EXPECT_EQ(b.header(), "letters.noSuchWord");
    // The request to shake is handed out once, so a screen that asks again does not restart the
    // movement.
    EXPECT_TRUE(play->takeShake());
    EXPECT_FALSE(play->takeShake());
    EXPECT_TRUE(b.cell(0, 0).red);
    EXPECT_EQ(b.cell(0, 4).letter, "Д") << "the row stays filled";
    // An unknown word costs no turn: the next try uses the same row.
    EXPECT_EQ(b.turn(), 0);
    EXPECT_FALSE(b.tryEnabled());
    // Any edit ends the refused state, so one Backspace brings back the plain colour and the help
    // text.
    EXPECT_TRUE(b.pressBack());
    EXPECT_FALSE(b.cell(0, 0).red);
    EXPECT_EQ(b.header(), "letters.helpLetters");
    EXPECT_NE(client.c.log().find("No Such word"), std::string::npos);
}

TEST_F(LettersTest, AFinishedGameReplaysToTheSameEnd)
{
    auto play = start();
    ASSERT_TRUE(tryWord(*play, "КАЗАК"));
    ASSERT_TRUE(tryWord(*play, "ШАПКА"));
    // The new play object starts with an empty board, so both rows and their colours can come only
    // from the server's reply.
    auto again = start(false);
    EXPECT_EQ(again->board().turn(), 2);
    EXPECT_TRUE(again->board().isOver());
    EXPECT_EQ(again->board().cell(0, 0).letter, "К");
    EXPECT_EQ(again->board().cell(1, 0).tile, Tile::Correct);
    EXPECT_EQ(again->board().keyTile(key("Ш")), Tile::Correct);
    // З was in the first word but not in the winning one, so its key colour must be restored as a
    // miss.
    EXPECT_EQ(again->board().keyTile(key("З")), Tile::Fail);
}

TEST_F(LettersTest, BadRepliesChangeNothing)
{
    auto play = start();
    type(play->board(), "ШАПКА");
    // Called on the board and not on the play, so no request goes out and the replies below are
    // the only ones to arrive.
    play->board().pressCheck();
    const char* turns[] = {
        "", "not json", "[1,2]", R"({"result":"ok"})", R"({"result":"ok","data":[]})",
        R"({"result":"ok","data":[{"word":"шапка","letters":[[true,true]]}]})",
        R"({"result":"ok","data":[{"word":"шапка","letters":[["a","b"],[1,1],[1,1],[1,1],[1,1]]}]})",
        R"({"result":"other"})"};
    for (const char* t : turns) {
        play->onTurnSend(t);
        EXPECT_EQ(play->board().turn(), 0) << t;
        EXPECT_EQ(play->board().cell(0, 0).tile, Tile::Unknown) << t;
        EXPECT_FALSE(play->board().isOver()) << t;
    }
    const char* infos[] = {"", "{}", R"({"result":"ok","mini_game_id":"x","data":[{"word":"шап","letters":[]}]})",
                           R"({"result":"ok","mini_game_id":"x","data":[{"word":"шапка","letters":[[true]]}]})"};
    // Two of these replies carry a new game id along with a faulty row. The id must not be taken
    // over on its own: the old one and the typed row both stay.
    for (const char* i : infos) {
        play->onInfoSend(i);
        EXPECT_EQ(play->gameId(), "game 1") << i;
        EXPECT_EQ(play->board().cell(0, 4).letter, "А") << i;
    }
}

// A refused address does not cancel the reward. The entry for path_info is simply absent, while
// the reward object is still returned.
TEST_F(LettersTest, ARewardOpensOnlyABonusScreenAndNamesOnlyServiceHosts)
{
    ASSERT_TRUE(client.signIn());
    const auto& s = *client.c.m_session;
    struct Case {
        const char* what;
        json reward;
        bool apiFilled;
    };
    const Case cases[] = {
        {"a host word", {{"activity_id", 9}, {"api", {{"domain", "cgi"}, {"path_info", "/i"}}}}, true},
        {"an https address on a service host",
         {{"activity_id", 9}, {"api", {{"domain", "https://" + s.getUrlCgi()}, {"path_info", "/i"}}}}, true},
        {"another host", {{"activity_id", 9}, {"api", {{"domain", "https://elsewhere.example"}, {"path_info", "/i"}}}}, false},
        {"plain http on a service host",
         {{"activity_id", 9}, {"api", {{"domain", "http://" + s.getUrlCgi()}, {"path_info", "/i"}}}}, false},
    };
    for (const auto& c : cases) {
        auto r = BVBonusRules::reward(s, c.reward);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->m_api.count("path_info"), c.apiFilled ? 1u : 0u) << c.what;
    }
    // The amount arrives as a string and is read as the number 150. A reward of points needs no
    // activity id.
    auto points = BVBonusRules::reward(s, {{"points", "150"}, {"action_type", "points"}});
    ASSERT_TRUE(points);
    EXPECT_EQ(points->m_amount, 150);
    // Without any known field there is no reward at all, so callers must expect null.
    EXPECT_EQ(BVBonusRules::reward(s, {{"other", 1}}), nullptr);

    // The script is changed through a lambda called on the spot, because the client takes it at
    // construction.
    BVBonusClient elsewhere([] {
        BVBonusScript s;
        s.rewardScreen = "BVSBank";
        return s;
    }());
    ASSERT_TRUE(elsewhere.signIn());
    auto play = std::make_shared<BVLettersPlay>(elsewhere.c.m_session, elsewhere.offer("letters"));
    // The winning row is handed in directly, with no earlier info request. The reward still counts
    // as a game, but its screen name is refused and logged, so there is nowhere to go next.
    play->onTurnSend(R"({"result":"ok","data":[{"word":"шапка","letters":[[true,true],[true,true],[true,true],[true,true],[true,true]],"same":true}],"reward":{"activity_id":9,"action_type":"minigame","url":"BVSBank"}})");
    ASSERT_TRUE(play->rewardIsGame());
    EXPECT_EQ(play->nextScreen(), "") << "not a bonus-game screen";
    EXPECT_NE(elsewhere.c.log().find("reward screen is no bonus game"), std::string::npos);
}

} // namespace
} // namespace BV::Test
