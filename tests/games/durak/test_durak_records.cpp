/*
 * Feeds durak records and snapshots as text to a table that is already in play and checks what the
 * table accepts, stores and restores. Moves go through apply, which parses the text and hands the
 * record to applyRecord. Snapshots go through saveRecoverData and loadRecoverData, and the tests
 * edit either the text or the parsed nodes. Refused input must leave the table equal to a copy
 * taken beforehand. Seats are counted from 0 in the records and from 1 in takeMake and passMake.
 */
#include "BVDurakFixture.h"

#include "games/durak/BVDurakRecords.h"

#include <functional>
#include <initializer_list>
#include <vector>

using namespace BV::Test;
using namespace BV::Game::Durak;
using BV::Common::BVData;

namespace {

// Starts each test in the first bout of a three-seat game with the 36-card deck. Hearts are trump
// and seat 0 holds the lowest one, so seat 0 attacks, seat 1 defends and seat 2 may throw in.
struct BVDurakRecordTest : BVDurakTest {
    void SetUp() override
    {
        // This override hides the base set-up, so it has to be called here, before the table is
        // configured.
        BVDurakTest::SetUp();
        table(3, 1, 2);
        deal({{cd(H, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
              {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 9)},
              {cd(H, 8), cd(S, 7), cd(D, Q), cd(C, 10), cd(C, J), cd(D, 10)}},
             cd(H, A));
    }
    BVDurakRecords::BVDurakStep apply(std::string_view xml)
    {
        auto d = BVData::bvDataFromString(xml);
        EXPECT_TRUE(d) << xml;
        return BVDurakRecords::applyRecord(t, *d);
    }
    std::string snapshot() const { return BVDurakRecords::saveRecoverData(t)->toString(); }
};

} // namespace

// A refused record must have no side effect at all, so the whole table is compared with the copy
// after each row and not just the step's result.
TEST_F(BVDurakRecordTest, BadRecordsChangeNothing)
{
    const auto before = t;
    // Card numbers run through the suits thirteen at a time: cd(S, 9) is 8 and cd(H, A) is 52.
    // Card 8 at place 0 by player 0 would be a legal opening, so the rows using it fail through
    // their one spoilt attribute. Card 60 is past the last card, 13 and 24 are real cards that
    // seat 0 does not hold, and the long player number does not fit 32 bits. A take or a pass is
    // refused because no card lies on the field yet.
    for (auto xml : std::initializer_list<std::string_view>{
             R"(<Turn card="x" place="0" player="0"/>)", R"(<Turn card="8" place="0"/>)",
             R"(<Turn card="8" place="0" player="3"/>)", R"(<Turn card="8" place="0" player="-1"/>)",
             R"(<Turn card="60" place="0" player="0"/>)", R"(<Turn card="8 " place="0" player="0"/>)",
             R"(<Turn card="8" place="-2" player="0"/>)", R"(<Turn card="13" place="0" player="0"/>)",
             R"(<Turn card="24" place="0" player="0"/>)", R"(<Take player="99999999999"/>)",
             R"(<Pass/>)", R"(<Phase player="0"/>)", R"(<Take player="1"/>)",
             R"(<Pass player="0"/>)", R"(<Dance player="0"/>)",
         }) {
        auto step = apply(xml);
        EXPECT_FALSE(step.accepted) << xml;
        EXPECT_TRUE(t == before) << xml;
    }
    // A deal while a game runs is ignored, and so is one that is not this deck.
    auto deal = BVDurakRecords::shuffle(t.deckTemplate());
    EXPECT_FALSE(BVDurakRecords::applyRecord(t, *deal).accepted);
    EXPECT_TRUE(t == before);
    // With the state back at 0 a running game is no longer the reason for refusal, so the next two
    // deals fail on their cards: first 53, one above the highest number, then a card missing
    // altogether.
    t.m_controllerState = 0;
    deal->attrSet("c5", 53);
    EXPECT_FALSE(BVDurakRecords::applyRecord(t, *deal).accepted);
    deal->attrDel("c5");
    EXPECT_FALSE(BVDurakRecords::applyRecord(t, *deal).accepted);
    EXPECT_TRUE(t == before);
}

TEST_F(BVDurakRecordTest, AddingCardLandsInTheNextFreeSlot)
{
    // Gives seat 0 a jack too, so that seats 0 and 2 can both throw one in once seat 1 has beaten
    // the nine with the jack of spades and brought that rank to the field.
    t.m_seats[0].hand.push_back(cd(D, J));
    ASSERT_TRUE(apply(R"(<Turn card="8" place="0" player="0" adding="yes"/>)").accepted);
    ASSERT_TRUE(apply(R"(<Turn card="10" place="1" player="1"/>)").accepted);
    // Seats 2 and 0 both throw a jack at slot 2: the first wins, the second goes to slot 4.
    ASSERT_TRUE(apply(R"(<Turn card="23" place="2" player="2" adding="yes"/>)").accepted);
    EXPECT_FALSE(apply(R"(<Turn card="36" place="2" player="0"/>)").accepted) << "no retry without adding";
    ASSERT_TRUE(apply(R"(<Turn card="36" place="2" player="0" adding="yes"/>)").accepted);
    // Even slots hold attack cards and the odd slot after each holds its answer, with 0 for none.
    // The second jack therefore skips slot 3, which is kept for beating slot 2, and lands in slot
    // 4.
    EXPECT_EQ(t.m_field, (std::vector<int32_t>{cd(S, 9), cd(S, J), cd(C, J), 0, cd(D, J), 0}));
}

TEST_F(BVDurakRecordTest, WritesTheSnapshotAsStored)
{
    // One attack card and a take give the counts below: the field is stored as two attributes, the
    // nine and the 0 beside it, and the defender appears as seat 1 although takeMake was given 2.
    ASSERT_TRUE(open(0, cd(S, 9)));
    ASSERT_TRUE(t.takeMake(2));
    auto r = BVDurakRecords::saveRecoverData(t, {{501, 1, false}, {502, 2, false}, {503, 3, false}});
    EXPECT_EQ(r->attrStr("state"), "2");
    EXPECT_EQ(r->attrStr("takes"), "1");
    EXPECT_EQ(r->attrStr("throwin"), "5");
    EXPECT_EQ(r->node("gameInfo")->attrStr("next"), "1");
    EXPECT_EQ(r->node("gameInfo.table")->attrCount(), 2);
    EXPECT_EQ(r->node("gameInfo.deckInfo")->attrStr("kozyr"), std::to_string(cd(H, A)));
    EXPECT_EQ(r->nodeCount(), 6) << "deck, winners, gameInfo and three players";
    // Pairs of card id and slot list.
    t.m_avail = {{cd(S, 10), {1, 5}}, {cd(C, 6), {2}}};
    auto avail = BVDurakRecords::saveRecoverData(t)->node("gameInfo.avail");
    EXPECT_EQ(avail->attrCount(), 4);
    EXPECT_EQ(avail->attrStr("c1"), "1,5");

    // A table that has been set up but not dealt writes the bare root element only, and such a
    // snapshot cannot be loaded back.
    BVDurakTable fresh;
    fresh.setTable(3, 1);
    auto before = BVDurakRecords::saveRecoverData(fresh);
    EXPECT_EQ(before->toString(), R"(<RecoverData state="0" team="0"/>)");
    std::string error;
    EXPECT_FALSE(BVDurakRecords::loadRecoverData(fresh, *before, error));
    EXPECT_NE(error.find("BVMDurak fail recover data 1"), std::string::npos);
}

// Moves that reach a table before its game does are kept in m_queue and played once the snapshot
// is in. The table that joined late must end up equal to one that saw the moves in the usual
// order.
TEST_F(BVDurakRecordTest, RestoresTakeAndReplaysEarlyMoves)
{
    ASSERT_TRUE(open(0, cd(S, 9)));
    ASSERT_TRUE(t.takeMake(2));
    auto stored = BVDurakRecords::saveRecoverData(t);

    BVDurakTable late;
    late.setTable(3, 1);
    late.gameTypeSet(2);
    // A pass arrives before the snapshot: queued, then replayed as the same seat's pass.
    EXPECT_FALSE(late.takeMake(2));
    EXPECT_EQ(late.passMake(1), BVDurakPass::Refused);
    // The queue holds signed player numbers: 2 is the take of player 2, -1 the pass of player 1.
    EXPECT_EQ(late.m_queue, (std::vector<int32_t>{2, -1}));
    std::string error;
    ASSERT_TRUE(BVDurakRecords::loadRecoverData(late, *stored, error)) << error;
    EXPECT_EQ(late.takes(), 1);
    EXPECT_TRUE(late.m_queue.empty());
    EXPECT_EQ(late.m_passes, 1) << "the queued pass, the repeated take refused";
    EXPECT_EQ(late.m_passedPlayers, 1);
    // The original table now makes the same pass directly, which brings it level with the late
    // one.
    EXPECT_EQ(t.passMake(1), BVDurakPass::Counted);
    EXPECT_TRUE(late == t);
}

// Each row damages one spot of a good snapshot, and the load must fail without touching a table
// that is in the middle of a game.
TEST_F(BVDurakRecordTest, RefusesBrokenSnapshotsWhole)
{
    ASSERT_TRUE(open(0, cd(S, 9)));
    const std::string good = snapshot();
    struct Case {
        const char* from;
        const char* to;
    };
    // Replacements keep the text well formed, so the loader and not the parser has to refuse it.
    // In the user rows the original first card moves to c9 behind the new c0. The last row hits
    // the slot list of the first playable card, where the jack of spades may go to slot 1.
    for (auto c : std::initializer_list<Case>{
             {R"(ctr="1")", R"(ctr="one")"},
             {R"(ctr="1")", R"(ctrl="1")"},
             {R"(current="0")", R"(current="7")"},
             {R"(phase="2")", R"(phase="9")"},
             {R"(kozyr="52")", R"(kozyr="0")"},
             {R"(<user0 c0=")", R"(<user0 c0="99" c9=")"},
             {R"(<user1 c0=")", R"(<user1 c0="9" c9=")"}, // a card the field holds already
             {R"(<table c0="8")", R"(<table c0="0")"},
             {R"(c1="1")", R"(c1="1,x")"},
         }) {
        std::string text = good;
        const size_t at = text.find(c.from);
        // Stops the test if the snapshot's wording has changed, since an unedited text would load
        // and the row would prove nothing.
        ASSERT_NE(at, std::string::npos) << c.from << "\n" << good;
        text.replace(at, std::string(c.from).size(), c.to);
        auto data = BVData::bvDataFromString(text);
        ASSERT_TRUE(data) << text;
        BVDurakTable copy = t;
        std::string error;
        EXPECT_FALSE(BVDurakRecords::loadRecoverData(copy, *data, error)) << c.to;
        EXPECT_TRUE(copy == t) << c.to;
    }
}

// Comparison has to be symmetric, so each row is checked in both directions. An attribute or node
// present on one side only must count as a difference whichever snapshot is asked first.
TEST_F(BVDurakRecordTest, ComparesSnapshotsByContent)
{
    ASSERT_TRUE(open(0, cd(S, 9)));
    auto mine = BVDurakRecords::saveRecoverData(t);
    EXPECT_TRUE(BVDurakRecords::sameRecoverData(*mine, *mine->clone()));
    // One difference per row, in each part of the snapshot: the controller's state and the
    // stock's shown length aside, every one is another game.
    struct Case {
        const char* what;
        std::function<void(BVData&)> change;
        bool same;
    };
    const std::vector<Case> cases{
        {"the controller's state", [](BVData& d) { d.attrSet("state", 5); }, true},
        {"the stock's shown length", [](BVData& d) { d.node("gameInfo.deckInfo")->attrSet("length", 3); }, true},
        {"a top-level count", [](BVData& d) { d.attrSet("ctr", 7); }, false},
        {"the team flag", [](BVData& d) { d.attrSet("team", 1); }, false},
        {"a top-level attribute more", [](BVData& d) { d.attrAdd("extra", 1); }, false},
        {"a top-level attribute less", [](BVData& d) { d.attrDel("passes"); }, false},
        {"a winner more", [](BVData& d) { d.node("winners")->attrAdd("w0", 1); d.node("winners")->attrAdd("w1", 1); }, false},
        {"no winners node", [](BVData& d) { d.nodeDel("winners"); }, false},
        {"a card in the field", [&](BVData& d) { d.node("gameInfo.table")->attrSet("c0", cd(S, 6)); }, false},
        {"a card in a hand", [&](BVData& d) { d.node("gameInfo.user1")->attrSet("c0", cd(S, 2)); }, false},
        {"a card less in the stock", [](BVData& d) { d.node("deck")->attrDel("c0"); }, false},
        {"the trump", [](BVData& d) { d.node("gameInfo.deckInfo")->attrSet("kozyr", 0); }, false},
    };
    for (const auto& c : cases) {
        // Every row changes a fresh clone, so differences do not pile up from one row to the next.
        auto other = mine->clone();
        c.change(*other);
        EXPECT_EQ(BVDurakRecords::sameRecoverData(*mine, *other), c.same) << c.what;
        EXPECT_EQ(BVDurakRecords::sameRecoverData(*other, *mine), c.same) << c.what << " (the other way)";
    }
}
