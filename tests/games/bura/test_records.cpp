/*
 * Checks the functions that turn Bura moves, shuffles and whole tables into nodes or back. Moves
 * and shuffles are read strictly and give an empty optional plus a reason when refused. A snapshot
 * is written from a table, a game state and the user ids of the seats, then read into a second
 * table that already has its seats and options, since the node does not carry the options. For
 * snapshots the returned true or false decides; the reason text can also hold a note on success.
 */
#include "tests/games/bura/BVBuraFixture.h"

using namespace BV::Test::Bura;

namespace {

BVBuraTable dealt(int32_t seats, int32_t type = 2)
{
    auto t = makeTable(seats, type);
    t.m_winByBura = 1; // no instant bura narrowing the list
    // deal returns nullptr on success and a reason otherwise. EXPECT is used because a fatal gtest
    // check cannot stand in a function that returns a value.
    EXPECT_EQ(t.deal(orderWith({})), nullptr);
    return t;
}

std::vector<int32_t> users(int32_t n)
{
    std::vector<int32_t> u;
    for (int32_t i = 0; i < n; ++i)
        u.push_back(101 + i);
    return u;
}

} // namespace

TEST(BuraRecords, MovesReadStrictly)
{
    struct Case {
        const char* xml;
        bool ok;
    };
    for (auto [text, ok] : std::initializer_list<Case>{
             {R"(<Turn cards="5,6" player="1"/>)", true},
             {R"(<Combo cards="0,2,-5,-6,-7" combo="2" player="0"/>)", true},
             {R"(<Bura player="1"/>)", true},
             {R"(<Turn cards="5" player="2"/>)", false},   // no such seat
             {R"(<Turn cards="5" player="-1"/>)", false},
             {R"(<Turn cards="5" player="1x"/>)", false},
             {R"(<Turn cards="5" player=""/>)", false},
             {R"(<Turn cards="5"/>)", false},
             {R"(<Turn cards="a,b" player="0"/>)", false},
             {R"(<Turn cards="5,,6" player="0"/>)", false},
             {R"(<Turn cards="" player="0"/>)", false},
             {R"(<Turn cards="5,6,7,8,9" player="0"/>)", false}, // more than a hand
             {R"(<Turn cards="1" player="0"/>)", false},         // a two: not in the deck
             {R"(<Turn cards="99999999999" player="0"/>)", false},
             {R"(<Combo cards="0,2,5,6,7" combo="2" player="0"/>)", false}, // ids not negated
             {R"(<Combo cards="0,7,-5,-6,-7" combo="7" player="0"/>)", false},
             {R"(<Combo cards="0,2,-5,-6,-7" player="0"/>)", false},
             {R"(<Bura player="9"/>)", false},
             {R"(<Move player="0"/>)", false},
         }) {
        std::string why;
        const auto move = buraReadMove(xml(text), 2, why);
        EXPECT_EQ(move.has_value(), ok) << text << " " << why;
        if (!ok) {
            EXPECT_FALSE(why.empty()) << text;
        }
    }
}

TEST(BuraRecords, ShuffleReadsOnlyAShuffleOfTheDeck)
{
    std::string why;
    auto node = shuffleNode(orderWith({}));
    EXPECT_TRUE(buraReadShuffle(node, why).has_value());
    // Each bad node is a clone with one change, so nothing else can cause the refusal. Here the
    // card of c0 appears twice and the one from c1 is gone, though there are still 36 attributes.
    auto dup = node->clone();
    dup->attrSet("c1", dup->attrStr("c0"));
    auto missing = node->clone();
    missing->attrDel("c35");
    auto two = node->clone();
    two->attrSet("c0", 1);
    auto text = node->clone();
    text->attrSet("c0", std::optional<std::string>("x"));
    for (const auto& bad : {dup, missing, two, text, BV::Common::BVDataPtr()})
        EXPECT_FALSE(buraReadShuffle(bad, why).has_value());
}

TEST(BuraSnapshot, AtTheDealOfATwoSeatThreeCardGame)
{
    const auto t = dealt(2);
    const auto snap = buraWriteSnapshot(t, 2, users(2));
    // 36 cards less two hands of 3 and the trump, which is written apart as kozyr, leave 29.
    EXPECT_EQ(snap->node("deck")->attrCount(), 29);
    EXPECT_EQ(snap->node("gameInfo")->node("user0")->attrCount(), 3);
    EXPECT_EQ(snap->node("gameInfo")->node("user1")->attrCount(), 3);
    EXPECT_EQ(snap->node("gameInfo")->node("table")->attrCount(), 0);
    EXPECT_EQ(snap->node("gameInfo")->node("deckInfo")->attrInt("kozyr"), t.m_trumpPiece);
    int32_t players = 0;
    for (int32_t i = 0; i < snap->nodeCount(); ++i)
        players += snap->node(i)->isName("player");
    EXPECT_EQ(players, 2);
    const auto avail = snap->node("gameInfo")->node("avail");
    ASSERT_GT(avail->attrCount(), 0);
    for (int32_t i = 0; i < avail->attrCount(); ++i) {
        const auto entry = buraReadList(*avail->attrValue(i), 6);
        ASSERT_TRUE(entry);
        // Longer entries are combos, which begin with a seat and a combo number and hold negated
        // ids, so the card checks below do not fit them.
        if (entry->size() >= 5)
            continue;
        EXPECT_LE(entry->size(), 3u);
        for (int32_t id : *entry) {
            EXPECT_EQ(BVBuraTable::suitOf(id), BVBuraTable::suitOf(entry->front()));
            EXPECT_NE(std::find(t.m_seats[0].hand.begin(), t.m_seats[0].hand.end(), id), t.m_seats[0].hand.end());
        }
    }
}

TEST(BuraSnapshot, NotReadyHoldsTheStateAndTheDoublingFlagOnly)
{
    auto t = dealt(2);
    t.m_gameInfo = false;
    t.m_double = true;
    const auto snap = buraWriteSnapshot(t, 4, users(2));
    EXPECT_FALSE(snap->isNode("gameInfo"));
    EXPECT_FALSE(snap->isAttr("phase"));
    EXPECT_EQ(snap->attrInt("double"), 1);

    // A fresh table (a controller made afresh between rounds) takes the flag over and nothing else.
    auto fresh = dealt(2);
    fresh.m_double = false;
    auto want = fresh;
    want.m_double = true;
    int32_t state = -1;
    std::string why;
    // The read returns false, yet the doubling flag has been taken over by then, while the state
    // keeps its -1.
    EXPECT_FALSE(buraReadSnapshot(snap, fresh, state, why));
    EXPECT_EQ(fresh, want);
    EXPECT_EQ(state, -1);
}

TEST(BuraSnapshot, LoadEdgeCases)
{
    const auto t = dealt(2);
    // bura = 0 is dropped when win by bura is off.
    {
        auto snap = buraWriteSnapshot(t, 2, users(2));
        snap->attrSet("bura", 0);
        auto into = makeTable(2);
        // The option is set on the target before reading, because the reader goes by it: with 1
        // the claim of seat 0 becomes -1, no claim, and with 2 the same node gives 0.
        into.m_winByBura = 1;
        int32_t state = 0;
        std::string why;
        ASSERT_TRUE(buraReadSnapshot(snap, into, state, why)) << why;
        EXPECT_EQ(into.m_buraClaim, -1);
        into.m_winByBura = 2;
        ASSERT_TRUE(buraReadSnapshot(snap, into, state, why));
        EXPECT_EQ(into.m_buraClaim, 0);
    }
    // An empty cell keeps the positions of the later cells.
    {
        auto led = t;
        const BVBuraCards two{led.m_seats[0].hand[0], led.m_seats[0].hand[1]};
        ASSERT_EQ(BVBuraTable::suitOf(two[0]), BVBuraTable::suitOf(two[1]));
        ASSERT_EQ(led.turnMake(two, 0), nullptr);
        // With two seats each led card takes the first of two cells and leaves the second for the
        // answer, so two cards fill cells 0 and 2. A reader that closed the gap would put the
        // second card in cell 1, as an answer to the first.
        ASSERT_EQ(led.m_grid, (BVBuraCards{two[0], 0, two[1], 0}));
        auto into = makeTable(2);
        int32_t state = 0;
        std::string why;
        ASSERT_TRUE(buraReadSnapshot(xml(buraWriteSnapshot(led, 2, users(2))->toString()), into, state, why)) << why;
        EXPECT_EQ(into.m_grid, led.m_grid);
        EXPECT_EQ(into.m_avail, led.m_avail);
    }
    // A seat whose hand node is missing keeps its scores (and holds no cards).
    {
        auto snap = buraWriteSnapshot(t, 2, users(2));
        // A node of an unknown name goes along too, and the read must still succeed.
        snap->node("gameInfo")->nodeAdd(BV::Common::BVData::bvData("x"));
        auto info = snap->node("gameInfo");
        auto rebuilt = BV::Common::BVData::bvData("gameInfo");
        for (int32_t i = 0; i < info->attrCount(); ++i)
            rebuilt->attrAdd(info->attrName(i), info->attrValue(i));
        // Copies gameInfo without user1; the root built next swaps this copy in and keeps the
        // rest, including the player node of seat 1.
        for (int32_t i = 0; i < info->nodeCount(); ++i)
            if (!info->node(i)->isName("user1"))
                rebuilt->nodeAdd(info->node(i));
        auto root = BV::Common::BVData::bvData("RecoverData");
        for (int32_t i = 0; i < snap->attrCount(); ++i)
            root->attrAdd(snap->attrName(i), snap->attrValue(i));
        for (int32_t i = 0; i < snap->nodeCount(); ++i)
            root->nodeAdd(snap->node(i)->isName("gameInfo") ? rebuilt : snap->node(i));
        auto into = makeTable(2);
        // Figures other than 0, so that kept scores can be told from reset ones.
        into.m_seats[1].scoreGame = 5;
        into.m_seats[1].scoreRound = 17;
        int32_t state = 0;
        std::string why;
        ASSERT_TRUE(buraReadSnapshot(root, into, state, why)) << why;
        EXPECT_EQ(into.m_seats[1].scoreGame, 5);
        EXPECT_EQ(into.m_seats[1].scoreRound, 17);
        EXPECT_TRUE(into.m_seats[1].hand.empty());
        EXPECT_EQ(into.m_seats[0].hand, t.m_seats[0].hand);
    }
}

TEST(BuraSnapshot, BadSnapshotsAreRefusedAndChangeNothing)
{
    const auto t = dealt(2);
    const auto good = buraWriteSnapshot(t, 2, users(2))->toString();
    // Parses the good text afresh for each case, so the edits of one case do not reach the next.
    auto edit = [&](const std::function<void(const BV::Common::BVDataPtr&)>& f) {
        auto n = xml(good);
        f(n);
        return n;
    };
    // Seat 0 holds this card, so writing it over a stock card makes a duplicate between hand and
    // stock.
    const int32_t inHand = t.m_seats[0].hand[0];
    const std::vector<std::pair<const char*, BV::Common::BVDataPtr>> cases{
        {"state 3", edit([](auto n) { n->attrSet("state", 3); })},
        {"phase text", edit([](auto n) { n->attrSet("phase", std::optional<std::string>("one")); })},
        {"phase beyond the seats", edit([](auto n) { n->attrSet("phase", 3); })},
        {"current out of range", edit([](auto n) { n->node("gameInfo")->attrSet("current", 2); })},
        {"next negative", edit([](auto n) { n->node("gameInfo")->attrSet("next", -1); })},
        {"trump not a card", edit([](auto n) { n->node("gameInfo")->node("deckInfo")->attrSet("kozyr", 99); })},
        {"no deckInfo", edit([](auto n) { n->node("gameInfo")->node("deckInfo")->nameSet("info"); })},
        {"stock card text", edit([](auto n) { n->node("deck")->attrSet("c0", std::optional<std::string>("x")); })},
        {"a card twice", edit([&](auto n) { n->node("deck")->attrSet("c0", inHand); })},
        {"the trump twice", edit([&](auto n) { n->node("deck")->attrSet("c0", t.m_trumpPiece); })},
        {"hand card not in the deck", edit([](auto n) { n->node("gameInfo")->node("user0")->attrSet("c0", 1); })},
        {"hand of five", edit([](auto n) {
             auto u = n->node("gameInfo")->node("user1");
             u->attrAdd("c3", 900);
             u->attrAdd("c4", 901);
         })},
        {"table card not in the deck", edit([](auto n) { n->node("gameInfo")->node("table")->attrAdd("c0", 60); })},
        {"avail entry text", edit([](auto n) { n->node("gameInfo")->node("avail")->attrSet("c0", std::optional<std::string>("5,,6")); })},
        {"score text", edit([](auto n) { n->node("player")->attrSet("score", std::optional<std::string>("many")); })},
        {"no RecoverData", xml("<Other/>")},
    };
    for (const auto& [name, node] : cases) {
        auto into = makeTable(2);
        // The copy and the 7 below are markers: a refused snapshot must leave both the table and
        // the state as they were, or a bad node would leave a table half loaded.
        const auto before = into;
        int32_t state = 7;
        std::string why;
        EXPECT_FALSE(buraReadSnapshot(node, into, state, why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_EQ(into, before) << name;
        EXPECT_EQ(state, 7) << name;
    }
}

TEST(BuraSnapshot, AStoredListOfPlaysIsNotTakenOnTrust)
{
    const auto t = dealt(2);
    auto snap = buraWriteSnapshot(t, 2, users(2));
    // A forged entry lets seat 0 lead a card of seat 1's hand.
    const int32_t foreign = t.m_seats[1].hand[0];
    // One entry is added and one replaced, so the stored list differs from the right one in length
    // and in content.
    snap->node("gameInfo")->node("avail")->attrAdd("c99", std::optional<std::string>(std::to_string(foreign)));
    snap->node("gameInfo")->node("avail")->attrSet("c0", std::optional<std::string>(std::to_string(foreign)));
    auto into = makeTable(2);
    // The option must match the one dealt() set, since the list of plays depends on it and the two
    // lists are compared below.
    into.m_winByBura = 1;
    int32_t state = 0;
    std::string why;
    // Reading succeeds because the list is worked out from the rules and the stored one only
    // compared; the difference is noted in why. Seat 0 therefore still cannot lead the foreign
    // card.
    ASSERT_TRUE(buraReadSnapshot(snap, into, state, why));
    EXPECT_NE(why.find("avail differs"), std::string::npos);
    EXPECT_EQ(into.m_avail, t.m_avail);
    EXPECT_NE(into.turnMake({foreign}, 0), nullptr);
}
