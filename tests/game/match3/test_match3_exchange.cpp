// What the controller writes to its servers: the bet list, the script server's address, the
// script requests in the servers' attribute order, the turn records and the move history.

#include "core/BVCommon.h"
#include "game/match3/exchange/BVMatch3Bets.h"
#include "game/match3/exchange/BVMatch3Script.h"
#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

using Common::BVData;

// "name=value name=value" of the request's "user" node (or of the record itself), in order.
std::string attrs(const BVData& node)
{
    // An attribute without a value prints as <null>, so it can't be mistaken for one that holds an
    // empty text. Since the result is compared as one string, the order of the attributes is
    // checked along with their values.
    std::string out;
    for (int32_t i = 0; i < node.attrCount(); ++i)
        out += (i ? " " : "") + node.attrName(i) + "=" + node.attrValue(i).value_or("<null>");
    return out;
}

// Checks the envelope on the way: a root named "data" with one child. Without a "user" node the
// result is empty, so the caller's comparison fails instead of dereferencing null.
std::string userAttrs(const Common::BVDataPtr& data)
{
    EXPECT_EQ(data->name(), "data");
    EXPECT_EQ(data->nodeCount(), 1);
    return data->node("user") ? attrs(*data->node("user")) : "";
}

// The fields are, in order, the session key, user id, handle, log id, balance and device id, as
// the expected request texts below show. Each value is distinct, so two fields put in each other's
// place would show up.
BVMatch3Caller caller(const std::string& handle = "slots_m3goldbag")
{
    return {"sess1on", 42, handle, "L77", 123456, "dev1ce"};
}

TEST_F(Match3Test, PricesFromTheServersBets)
{
    struct Case {
        const char* bets;
        bool accepted;
        std::vector<float> prices;
    };
    // A price is the server's bet over 10000, cut to two decimals and not rounded up: 5099 is
    // 0.5099 and gives 0.5, 250 is 0.025 and gives 0.02. One bad entry refuses the whole list, so
    // "5000,x" doesn't leave a list of one.
    for (const Case& c : std::vector<Case>{
             {"5000,20000,100000", true, {0.5f, 2.0f, 10.0f}},
             {"5099", true, {0.5f}},
             {"5050,250", true, {0.5f, 0.02f}},
             {"5000,20000,100000,500000,5000000", true, {0.5f, 2.0f, 10.0f, 50.0f, 500.0f}},
             // More bets than the window has toggles, or no list at all: the old list stays.
             {"1,2,3,4,5,6", false, {0.5f, 2.0f, 10.0f, 50.0f, 500.0f}},
             {"", false, {0.5f, 2.0f, 10.0f, 50.0f, 500.0f}},
             {"5000,x", false, {0.5f, 2.0f, 10.0f, 50.0f, 500.0f}},
             {"5000,-100", false, {0.5f, 2.0f, 10.0f, 50.0f, 500.0f}},
         }) {
        // A new object for each row starts with the five default prices, which is why the refused
        // rows expect those five back.
        BVMatch3Bets bets;
        EXPECT_EQ(bets.pricesArraySet(std::string(c.bets)), c.accepted) << c.bets;
        EXPECT_EQ(bets.prices(), c.prices) << c.bets;
        EXPECT_EQ(bets.price(), c.prices.front()) << c.bets;
    }
    EXPECT_TRUE(logged("bets list of 6 refused"));
}

TEST_F(Match3Test, TheSelectedBetFollowsANewShorterList)
{
    BVMatch3Bets bets;
    // betSet takes an index from 0 while coinId counts from 1, so index 4 is coin 5. bet() is the
    // price times 100: 500.0 gives 50000.
    bets.betSet(4);
    EXPECT_EQ(bets.coinId(), 5);
    EXPECT_EQ(bets.bet(), 50000.0f);
    // Coin 5 has no place in a list of two, so the selection goes to coin 1, whose bet is 0.5 *
    // 100 = 50.
    ASSERT_TRUE(bets.pricesArraySet(std::vector<int32_t>{5000, 20000}));
    EXPECT_EQ(bets.coinId(), 1);
    EXPECT_EQ(bets.bet(), 50.0f);
    // A coin id beyond the list selects nothing and reads nothing past it.
    bets.betSet(2);
    bets.betSet(-1);
    EXPECT_EQ(bets.coinId(), 1);
    EXPECT_EQ(bets.bets(2), 0.0f);
    EXPECT_TRUE(logged("bet 3 beyond the 2 bets; ignored"));
}

TEST_F(Match3Test, MoneyLessBetCountsTheSuperGameTwice)
{
    struct Case {
        int64_t balance;
        bool superGame;
        bool less;
    };
    // The default selection is the first bet, 5000 in the balance's units. With the super game the
    // limit is 2 * 5000 = 10000, and a balance equal to the limit is enough.
    for (const Case& c : std::vector<Case>{
             {9999, true, true}, {10000, true, false}, {9999, false, false}, {4999, false, true}, {5000, false, false}}) {
        BVMatch3Bets bets;
        EXPECT_EQ(bets.isMoneyLessBet(c.balance, c.superGame), c.less) << c.balance << " " << c.superGame;
    }
}

TEST_F(Match3Test, BetFromAmountHalvesADoubledRound)
{
    struct Case {
        int32_t amount;
        bool isDouble;
        int32_t coinId;
    };
    // The amount is halved first if the round is doubled, then looked up in the default bets.
    // 10000 doubled becomes 5000, coin 1; 20000 doubled becomes 10000, which is no bet, so the
    // earlier coin 3 stays.
    for (const Case& c : std::vector<Case>{
             {20000, false, 2}, {20000, true, 3}, {10000, true, 1}, {100000, false, 3}, {12345, false, 3}, {0, false, 3}}) {
        BVMatch3Bets bets;
        bets.betSet(2); // a selection that no match must keep
        bets.betSetFromAmount(c.amount, c.isDouble);
        EXPECT_EQ(bets.coinId(), c.coinId) << c.amount << " " << c.isDouble;
    }
}

TEST_F(Match3Test, TheScriptServerAddress)
{
    struct Case {
        const char* host;
        const char* handle;
        std::optional<std::string> url;
    };
    // A host without a scheme gets https, and a single trailing slash is dropped before the handle
    // is joined on. Plain http passes for the loopback address but not for a named host. A path, a
    // query, a user part, a second slash or a handle that doesn't begin as the game's handles do
    // gives no address at all.
    for (const Case& c : std::vector<Case>{
             {"node.example.org", "slots_m3goldbag2", "https://node.example.org/slots_m3goldbag2/"},
             {"node.example.org/", "slots_m3dragon", "https://node.example.org/slots_m3dragon/"},
             {"node.example.org:8443", "slots_m3goldbag", "https://node.example.org:8443/slots_m3goldbag/"},
             {"https://node.example.org/", "slots_m3goldbag", "https://node.example.org/slots_m3goldbag/"},
             {"http://127.0.0.1:9000", "slots_m3goldbag", "http://127.0.0.1:9000/slots_m3goldbag/"},
             {"127.0.0.1:9000", "slots_m3goldbag", "https://127.0.0.1:9000/slots_m3goldbag/"},
             {"http://node.example.org", "slots_m3goldbag", std::nullopt},
             {"ws://127.0.0.1:9000", "slots_m3goldbag", std::nullopt},
             {"node.example.org", "slots_other", std::nullopt},
             {"node.example.org", "../slots_m3goldbag", std::nullopt},
             {"node.example.org/evil", "slots_m3goldbag", std::nullopt},
             {"node.example.org//", "slots_m3goldbag", std::nullopt},
             {"user@node.example.org", "slots_m3goldbag", std::nullopt},
             {"node.example.org?x=", "slots_m3goldbag", std::nullopt},
             {"", "slots_m3goldbag", std::nullopt},
         }) {
        EXPECT_EQ(BVMatch3Script::scriptUrl(c.host, c.handle), c.url) << c.host << " " << c.handle;
    }
    EXPECT_TRUE(logged("script server address refused"));
}

TEST_F(Match3Test, RequestsWithoutAMoveKeepTheServersOrder)
{
    const BVMatch3Caller c = caller("slots_m3goldbag2");
    struct Case {
        const char* name;
        Common::BVDataPtr data;
        const char* want;
    };
    // The super game's attribute is left out when it is off, whereas double is sent even as 0.
    // Leaving has no act of its own: it is a finish with escape=1 and a score of 0.
    for (const Case& k : std::vector<Case>{
             {"init", BVMatch3Script::init(c),
              "act=init version=4 key=sess1on user_id=42 balance=123456 device_id=dev1ce handle=slots_m3goldbag2"},
             {"ping", BVMatch3Script::ping(c), "act=ping log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag2"},
             {"start", BVMatch3Script::start(c, 3, true, 1),
              "act=start log_id=L77 key=sess1on user_id=42 balance=123456 handle=slots_m3goldbag2 coin_id=3 "
              "supergame=1 double=1"},
             {"start without the super game", BVMatch3Script::start(c, 1, false, 0),
              "act=start log_id=L77 key=sess1on user_id=42 balance=123456 handle=slots_m3goldbag2 coin_id=1 double=0"},
             {"bet_add", BVMatch3Script::betAdd(c, 2),
              "act=bet_add log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag2 coin_id=2"},
             {"escape", BVMatch3Script::escape(c),
              "act=finish escape=1 log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag2 score=0"},
         }) {
        EXPECT_EQ(userAttrs(k.data), k.want) << k.name;
    }
}

TEST_F(Match3Test, RequestsOfAMoveCarryItsBoardsAndSwap)
{
    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), {2, 3, 4, 2, 3});
    // The swap brings the 1 from the bottom row up beside the other two, so the row 1,1,1 goes and
    // the board is refilled. The start and finish boards therefore differ, and a request that
    // mixed them up would fail.
    ASSERT_TRUE(m.swapBalls(2, 1, 2, 2, true, true));
    const std::string start = m.boardStart().toString(false);
    const std::string now = m.board().toString(false);
    // boardStart still holds the board from before the swap, even though the move has been played
    // to its end.
    ASSERT_EQ(start, "5,6,5;1,1,8;6,5,1");
    const BVMatch3Caller c = caller();
    const std::string score = std::to_string(m.scoreEndStep());
    EXPECT_EQ(userAttrs(BVMatch3Script::step(c, m)),
              "step=1 score=" + score + " score_step=" + std::to_string(m.scoreStep()) + " board_finish=" + now +
                  " board_start=" + start + " act=step log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag" +
                  " fx=2 fy=1 sx=2 sy=2 index_color=" + std::to_string(m.indexStep()));
    // The score here is the 0 passed in and not the model's, while the round request below takes
    // m.score().
    EXPECT_EQ(userAttrs(BVMatch3Script::finish(c, m, 0, "1:2,1,2,2")),
              "act=finish log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag score=0 steps=1:2,1,2,2 "
              "board_finish=" + now);
    EXPECT_EQ(userAttrs(BVMatch3Script::round(c, m, "1:2,1,2,2", 2, true)),
              "act=round log_id=L77 key=sess1on user_id=42 handle=slots_m3goldbag score=" + std::to_string(m.score()) +
                  " steps=1:2,1,2,2 balance=123456 coin_id=2 double=0 finish=1 board_finish=" + now);
}

TEST_F(Match3Test, TheServersBoardText)
{
    using Grid = BVMMatch3Model::Grid;
    struct Case {
        const char* text;
        int32_t w, h;
        std::optional<Grid> grid;
    };
    // Each row is read in its own form: with commas it holds whole codes, without them one digit a
    // cell, so "123;4,904,2" mixes both. The counts of rows and cells must match exactly, and an
    // empty, negative or non-numeric cell refuses the whole board.
    for (const Case& c : std::vector<Case>{
             {"1,2,301;4,904,2", 3, 2, Grid{{1, 2, 301}, {4, 904, 2}}},
             {"123;412", 3, 2, Grid{{1, 2, 3}, {4, 1, 2}}},
             {"123;4,904,2", 3, 2, Grid{{1, 2, 3}, {4, 904, 2}}},
             {"1;2", 1, 2, Grid{{1}, {2}}},
             {"123;41", 3, 2, std::nullopt},
             {"123;412;333", 3, 2, std::nullopt},
             {"123", 3, 2, std::nullopt},
             {"1,x,3;412", 3, 2, std::nullopt},
             {"1,,3;412", 3, 2, std::nullopt},
             {"1,-2,3;412", 3, 2, std::nullopt},
             {"", 3, 2, std::nullopt},
         }) {
        EXPECT_EQ(BVMatch3Script::boardFromText(c.text, c.w, c.h), c.grid) << c.text;
    }
    EXPECT_TRUE(logged("server board refused"));
}

TEST_F(Match3Test, TurnRecordsOfTheGameServer)
{
    // Unlike the script server's start request, this record leaves double out when it is off.
    EXPECT_EQ(attrs(*BVMatch3Script::turnStart(2, false)), "place=1 action=start coins=2");
    EXPECT_EQ(attrs(*BVMatch3Script::turnStart(4, true)), "place=1 action=start double=1 coins=4");
    EXPECT_EQ(attrs(*BVMatch3Script::turnBetAdd(1)), "place=1 action=bet_add coins=1");
    EXPECT_EQ(attrs(*BVMatch3Script::turnFinish()), "place=1 action=finish");
    EXPECT_EQ(BVMatch3Script::turnFinish()->name(), "turn");
}

TEST_F(Match3Test, TheMoveHistoryStartsAgainAtARoundsFirstMove)
{
    BVMatch3Steps steps;
    steps.add(1, {3, 4, 3, 5});
    steps.add(2, {0, 0, 1, 0});
    EXPECT_EQ(steps.text(), "1:3,4,3,5;2:0,0,1,0");
    // A move numbered 1 drops what was gathered before, so the history of one round can't run into
    // the next. Later numbers are appended after a semicolon as number:fx,fy,sx,sy.
    steps.add(1, {1, 1, 1, 2});
    EXPECT_EQ(steps.text(), "1:1,1,1,2");
    steps.add(2, {4, 4, 5, 4});
    EXPECT_EQ(steps.text(), "1:1,1,1,2;2:4,4,5,4");
}

TEST_F(Match3Test, TheKeyAndDeviceCodeNeverReachTheLog)
{
    const BVMatch3Caller c = caller();
    const Common::BVDataPtr data = BVMatch3Script::init(c);
    Common::BVCommon::log("match3 request", data->toString());
    const std::string history = Common::BVCommon::logHistory();
    // Proves that the request did reach the history; without it the two absence checks below would
    // also pass on an empty log.
    EXPECT_NE(history.find("match3 request"), std::string::npos);
    EXPECT_EQ(history.find(c.key), std::string::npos);
    EXPECT_EQ(history.find(c.deviceId), std::string::npos);
}

} // namespace
} // namespace BV::Test::Match3
