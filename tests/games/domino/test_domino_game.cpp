// A domino table against the scripted server: the deal, the offers (which bones light up, the
// bones drawn, the pass that goes out by itself), the user's records in their wire forms, the
// other players' moves and the round result.
#include "tests/games/domino/BVDominoFixture.h"

#include <ostream>

namespace BV::Test::Domino {
namespace {

const int32_t me = BVPackPeer::kUser;

struct DominoGame : DominoTest {
    explicit DominoGame(BVPackPeerTable::Config k = dominoTable("domino_osel")) : DominoTest(k) {}
    void SetUp() override { ASSERT_TRUE(begin()); }
    std::string myHand() const { return textsOf(my()->m_hand); }
    // Each bone of the hand: "34+" active, "34-" inactive, a "s" after it when shaded.
    std::string handState() const
    {
        std::string s;
        for (const auto& b : my()->m_hand->bones()) {
            s += (s.empty() ? "" : " ") + Line::boneText(b->id()) + (my()->isActive(b) ? "+" : "-");
            if (my()->isShadowed(b))
                s += "s";
        }
        return s;
    }
    std::string line() const
    {
        std::string s;
        for (const auto& b : model()->m_field->bones())
            s += (s.empty() ? "" : ",") + (b->isGap() ? std::string("_") : Line::boneText(b->id()));
        return s;
    }
};

struct DominoClassical : DominoGame {
    DominoClassical() : DominoGame(dominoTable("domino_classical")) {}
};

TEST_F(DominoGame, TheDealFillsTheHandsFromTheStock)
{
    ASSERT_TRUE(deal("34,05,66,11,13,26,45"));
    ASSERT_TRUE(my());
    EXPECT_EQ(myHand(), "34,05,66,11,13,26,45");
    EXPECT_EQ(textsOf(seatOf(kLeft)->m_hand), "0,0,0,0,0,0,0");
    EXPECT_EQ(model()->m_stock->boneCount(), 14);
    EXPECT_EQ(model()->m_field->boneCount(), 0);
    // Nothing is offered yet: the hand takes no touches.
    EXPECT_EQ(handState(), "34- 05- 66- 11- 13- 26- 45-");
    EXPECT_EQ(client.log().find("invalid place order"), std::string::npos);
}

// The adapter hands over the table's users; one listed out of the seats' order is logged.
TEST_F(DominoGame, ASeatOrderMismatchAtTheDealIsLoggedAndTheDealGoesOn)
{
    auto data = Common::BVData::bvData("data");
    ASSERT_TRUE(data->fromString(R"(<data><users><user id="4242"><cards deal="0,0,0"/></user>)"
                                 R"(<user id="77"><cards deal="34,05,66"/></user></users></data>)"));
    game->onRoundBegin(nullptr, data);
    EXPECT_NE(client.log().find("<color=red><b>onRoundBegin</b></color> invalid place order in context"), std::string::npos);
    EXPECT_EQ(myHand(), "34,05,66");
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 3);
    EXPECT_EQ(model()->m_stock->boneCount(), 22);
}

TEST_F(DominoGame, AnOwnBoneTextThatIsNoBoneIsNotDealt)
{
    ASSERT_TRUE(deal("34,5,77,05"));
    EXPECT_EQ(myHand(), "34,05");
    EXPECT_NE(client.log().find("\"5\" names no bone"), std::string::npos);
    EXPECT_NE(client.log().find("\"77\" names no bone"), std::string::npos);
}

TEST_F(DominoGame, AnOfferLightsTheListedBonesAfterTheLastSemicolon)
{
    ASSERT_TRUE(deal("34,05,66,11,13,26,45"));
    ASSERT_TRUE(offer(me, R"(set1="66,11;34,05" set2="45")"));
    EXPECT_EQ(handState(), "34+ 05+ 66-s 11-s 13-s 26-s 45+");
    EXPECT_EQ(mine("34")->m_possibleMoves, 1 << 1);
    EXPECT_EQ(mine("45")->m_possibleMoves, 1 << 2);
    EXPECT_EQ(mine("66")->m_possibleMoves, 0);
    // The round score is the pip sum of the hand.
    EXPECT_EQ(my()->m_scoreRound, 7 + 5 + 12 + 2 + 4 + 8 + 9);
    EXPECT_FALSE(schedule(BVADomino::kPassEvent));
}

TEST_F(DominoGame, AnOfferNamingABoneNotInTheHandDropsThatEnd)
{
    ASSERT_TRUE(deal("34,05,66"));
    ASSERT_TRUE(offer(me, R"(set1="34,12" set2="05")"));
    EXPECT_EQ(handState(), "34-s 05+ 66-s");
    EXPECT_EQ(mine("34")->m_possibleMoves, 0);
    EXPECT_NE(client.log().find("set1 names \"12\""), std::string::npos);
}

TEST_F(DominoGame, AnOfferWithOnlyBonesToDrawPassesByItselfAfterOneAndAHalfSeconds)
{
    ASSERT_TRUE(deal("34,05,66"));
    ASSERT_TRUE(offer(me, R"(add="12,56")"));
    EXPECT_EQ(myHand(), "34,05,66,12,56");
    EXPECT_EQ(model()->m_stock->boneCount(), 28 - 10 - 2);
    EXPECT_EQ(game->m_add, 2);
    EXPECT_EQ(handState(), "34-s 05-s 66-s 12-s 56-s");
    auto pass = schedule(BVADomino::kPassEvent);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->m_delay, 1500);
    // Just before it is due the pass has not run: the hand is still shaded.
    client.stepTo(pass->dueTime() - 20);
    EXPECT_TRUE(schedule(BVADomino::kPassEvent));
    EXPECT_EQ(handState(), "34-s 05-s 66-s 12-s 56-s");
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn countadd="2"/>)");
    EXPECT_EQ(handState(), "34- 05- 66- 12- 56-");
    EXPECT_FALSE(schedule(BVADomino::kPassEvent));
}

TEST_F(DominoGame, APassWithNothingLeftToDrawCarriesNoCount)
{
    ASSERT_TRUE(deal("34,05,66", 7));
    // Every stock bone is drawn by the other player first.
    ASSERT_TRUE(offer(kLeft, R"(countadd="18")"));
    EXPECT_EQ(model()->m_stock->boneCount(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 25);
    ASSERT_TRUE(offer(me, R"(add="12")"));
    EXPECT_EQ(game->m_add, 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn/>)");
}

TEST_F(DominoGame, AnOfferWithNeitherListNorDrawSchedulesNothing)
{
    ASSERT_TRUE(deal("34,05,66"));
    ASSERT_TRUE(offer(me, R"(countadd="0")"));
    EXPECT_FALSE(schedule(BVADomino::kPassEvent));
    client.step(2000);
    ASSERT_TRUE(through());
    EXPECT_TRUE(turns().empty());
}

struct MovedForMeCase {
    const char* name;
    const char* move;
    const char* line;
    const char* hand;
};

void PrintTo(const MovedForMeCase& c, std::ostream* os) { *os << c.name; }

const MovedForMeCase kMovedForMe[] = {
    {"ABoneLaidForMe", R"(end1="45")", "45", "34- 05- 66- 11- 13- 26-"},
    {"APassMadeForMe", R"(countadd="0")", "", "34- 05- 66- 11- 13- 26- 45-"},
};

struct DominoMovedForMe : DominoGame, ::testing::WithParamInterface<MovedForMeCase> {};

// A move the server makes for my seat while my bones are offered (my time ran out): a bone it
// lays comes off my hand onto the line, a pass made for me lays nothing; either way my bones take
// no more touches, the doubles still to lay are forgotten, the log says so, and nothing is sent.
TEST_P(DominoMovedForMe, TheServersMoveEndsMyBoneOffer)
{
    const auto& c = GetParam();
    ASSERT_TRUE(deal("34,05,66,11,13,26,45"));
    ASSERT_TRUE(offer(me, R"(set1="66,11;34,05" set2="45")"));
    ASSERT_EQ(handState(), "34+ 05+ 66-s 11-s 13-s 26-s 45+");
    ASSERT_TRUE(move(me, c.move));
    EXPECT_EQ(line(), c.line);
    EXPECT_EQ(handState(), c.hand);
    EXPECT_TRUE(game->m_doubles.empty());
    EXPECT_NE(client.log().find("the server moved for me"), std::string::npos);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_TRUE(turns().empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, DominoMovedForMe, ::testing::ValuesIn(kMovedForMe),
                         [](const auto& info) { return std::string(info.param.name); });

struct MovedForMeCrossedCase {
    const char* name;
    const char* deal;
    std::vector<const char*> before; // the other player's moves (the first opens the cross)
    const char* offer;
    std::vector<const char*> laid; // the doubles I lay before my time runs out
    bool lock;
    const char* move; // the server's move for me
    const char* lineLaid; // the line while my doubles wait for the rest of the turn
    const char* line;
    const char* hand;
};

void PrintTo(const MovedForMeCrossedCase& c, std::ostream* os) { *os << c.name; }

const MovedForMeCrossedCase kMovedForMeCrossed[] = {
    // 22 went on a new row of its own: the row goes with it, and 11 starts a row of its own.
    {"AnotherDoubleLaid", "11,22,26", {R"(end1="66")", R"(end1="61")", R"(end3="62")"},
     R"(set1="11" set3="22" add="45")", {"22"}, false, R"(countadd="1" end1="11")", "66,61,62,_,_,_,22,_,_",
     "66,61,62,_,_,11,_,_,_", "26- 45- 22-"},
    {"ALockedDoubleComesBackUnlocked", "11,22,26", {R"(end1="66")", R"(end1="61")", R"(end3="62")"},
     R"(set1="11" set3="22" add="45")", {"22"}, true, R"(countadd="1" end1="11")", "66,61,62,_,_,_,22,_,_",
     "66,61,62,_,_,11,_,_,_", "26- 45- 22-"},
    // The server lays the same double too, after the other one.
    {"BothDoublesLaid", "11,22,26", {R"(end1="66")", R"(end1="61")", R"(end3="62")"},
     R"(set1="11" set3="22" add="45")", {"22"}, false, R"(countadd="1" end1="11" end3="22")",
     "66,61,62,_,_,_,22,_,_", "66,61,62,_,_,11,22,_,_", "26- 45-"},
    {"APassMadeForMe", "11,22,26", {R"(end1="66")", R"(end1="61")", R"(end3="62")"},
     R"(set1="11" set3="22" add="45")", {"22"}, false, R"(countadd="1")", "66,61,62,_,_,_,22,_,_", "66,61,62,_,_",
     "11- 26- 45- 22-"},
    // Two of three doubles down, on the row they share: both come back, the row goes.
    {"TwoOfThreeDoublesLaid", "11,22,33,45", {R"(end1="66")", R"(end1="61")", R"(end3="62")", R"(end2="63")"},
     R"(set1="11" set3="22" set2="33")", {"22", "33"}, false, R"(end1="11")", "66,61,62,63,_,_,22,33,_",
     "66,61,62,63,_,11,_,_,_", "45- 22- 33-"},
};

struct DominoMovedForMeCrossed : DominoGame, ::testing::WithParamInterface<MovedForMeCrossedCase> {
    // Bones in the stock, in hands and on the line: a bone lost or doubled shows here.
    int32_t bonesInPlay() const
    {
        int32_t n = model()->m_stock->boneCount();
        for (int32_t i = 0; i < model()->placeCount(); ++i)
            n += model()->seatAt(i)->m_hand->boneCountNoGap();
        for (const auto& b : model()->m_field->bones())
            n += !b->isGap() && b->id() > 10 ? 1 : 0;
        return n;
    }
};

// The server's move for me in a crossed turn I had begun: the doubles I laid while the rest of
// the turn waited come back to my hand unless the server laid them, so the line is the server's.
TEST_P(DominoMovedForMeCrossed, MyDoublesNotInTheServersMoveComeBack)
{
    const auto& c = GetParam();
    ASSERT_TRUE(deal(c.deal));
    for (const char* m : c.before)
        ASSERT_TRUE(move(kLeft, m));
    ASSERT_TRUE(offer(me, c.offer));
    if (c.lock)
        model()->lockOn();
    for (const char* d : c.laid)
        model()->myTurnWithBone(mine(d), 0);
    ASSERT_TRUE(through());
    ASSERT_TRUE(turns().empty());
    ASSERT_EQ(line(), c.lineLaid);
    ASSERT_EQ(bonesInPlay(), Line::kBones);

    ASSERT_TRUE(move(me, c.move));
    EXPECT_EQ(line(), c.line);
    EXPECT_EQ(handState(), c.hand);
    EXPECT_EQ(bonesInPlay(), Line::kBones);
    EXPECT_EQ(my()->m_scoreRound, Line::pipSum([&] {
                  std::vector<int32_t> ids;
                  for (const auto& b : my()->m_hand->bones())
                      ids.push_back(b->id());
                  return ids;
              }()));
    for (const auto& b : my()->m_hand->bones())
        EXPECT_FALSE(b->m_lock) << Line::boneText(b->id());
    // No bone of my hand keeps the mark of the last move.
    for (const auto& b : model()->m_laid)
        EXPECT_GE(model()->m_field->bonePos(b), 0) << Line::boneText(b->id());
    EXPECT_TRUE(game->m_doublesPlaced.empty());
    EXPECT_FALSE(my()->m_lockShow);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_TRUE(turns().empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, DominoMovedForMeCrossed, ::testing::ValuesIn(kMovedForMeCrossed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DominoGame, AnOfferForAnotherSeatLeavesTheHandAtRest)
{
    ASSERT_TRUE(deal("34,05,66"));
    ASSERT_TRUE(offer(me, R"(set1="34")"));
    EXPECT_EQ(handState(), "34+ 05-s 66-s");
    struct Case {
        const char* turn;
        int32_t drawn;
    };
    int32_t held = 7;
    for (const auto& c : std::vector<Case>{{"", 0}, {R"(countadd="2")", 2}, {R"(add="12")", 1}}) {
        ASSERT_TRUE(offer(kLeft, c.turn));
        held += c.drawn;
        EXPECT_EQ(handState(), "34- 05- 66-") << c.turn;
        EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), held) << c.turn;
        EXPECT_FALSE(schedule(BVADomino::kPassEvent)) << c.turn;
    }
    // The other player's drawn bones stay face down.
    EXPECT_EQ(textsOf(seatOf(kLeft)->m_hand).find_first_not_of("0,"), std::string::npos);
}

TEST_F(DominoGame, RecordsCarryTwoDigitBoneTexts)
{
    ASSERT_TRUE(deal("34,05,26"));
    ASSERT_TRUE(offer(me, R"(set1="34" set2="34")"));
    model()->myTurnWithBone(mine("34"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn end1="34"/>)");
    EXPECT_EQ(line(), "34");
    EXPECT_EQ(myHand(), "05,26");
    EXPECT_EQ(handState(), "05- 26-");
    EXPECT_EQ(my()->m_scoreRound, 5 + 8);
    // The server echoes my move to everyone: it is not laid twice.
    ASSERT_TRUE(move(me, R"(end1="34")"));
    EXPECT_EQ(line(), "34");

    ASSERT_TRUE(move(kLeft, R"(end2="45")"));
    EXPECT_EQ(line(), "34,_,_,45,_");
    EXPECT_EQ(window->view->laid.back(), "45");
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 6);
    ASSERT_TRUE(offer(me, R"(set1="05")"));
    model()->myTurnWithBone(mine("05"), 0);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn end1="05"/>)");
    EXPECT_EQ(serverCheck(), "ok");
}

TEST_F(DominoClassical, ATapPlaysOnTheShorterArmTiesToTheLowerEnd)
{
    ASSERT_TRUE(deal("13,36,16,26,45"));
    // A double in the centre shows 3 to both ends.
    ASSERT_TRUE(move(kLeft, R"(end1="33")"));
    struct Case {
        const char* offer;
        const char* bone;
        const char* record;
    };
    const Case cases[] = {
        // Both arms empty: end 1.
        {R"(set1="13" set2="13")", "13", R"(<turn end1="13"/>)"},
        // Arm 1 holds one bone more: end 2.
        {R"(set1="36" set2="36")", "36", R"(<turn end2="36"/>)"},
        // Equal again: end 1.
        {R"(set1="16" set2="16")", "16", R"(<turn end1="16"/>)"},
    };
    size_t n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(offer(me, c.offer));
        model()->myTurnWithBone(mine(c.bone), 0);
        ASSERT_TRUE(sent(++n));
        EXPECT_EQ(lastTurn(), c.record) << c.bone;
    }
    EXPECT_EQ(line(), "33,31,_,36,_,16,_,_,_");
    // A drop names the slot: slot 3 is end 2, and a dropped bone never locks.
    ASSERT_TRUE(offer(me, R"(set1="26" set2="26")"));
    model()->myTurnWithBone(mine("26"), 3);
    ASSERT_TRUE(sent(++n));
    EXPECT_EQ(lastTurn(), R"(<turn end2="26"/>)");
}

TEST_F(DominoGame, TheFirstBoneOfARoundNeverCarriesACross)
{
    ASSERT_TRUE(deal("11,22,34"));
    ASSERT_TRUE(offer(me, R"(set1="11,22")"));
    EXPECT_EQ(game->m_doubles.size(), 2u);
    model()->myTurnWithBone(mine("11"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn end1="11"/>)");
    // A double opening an osel line is the cross.
    EXPECT_TRUE(model()->m_cross);
}

// A double played on a line without a cross goes out as the cross: one double offered names
// it in two digits, a choice among several (without the lock) in plain decimal.
struct CrossCase {
    const char* name;
    const char* bones;
    const char* offer;
    const char* turn;
    const char* hand;
};

struct DominoCross : DominoGame, ::testing::WithParamInterface<CrossCase> {};

TEST_P(DominoCross, TheDoubleGoesOutAsTheCross)
{
    const auto& c = GetParam();
    ASSERT_TRUE(deal(c.bones));
    ASSERT_TRUE(move(kLeft, R"(end1="05")"));
    ASSERT_TRUE(offer(me, c.offer));
    model()->myTurnWithBone(mine("00"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), c.turn);
    EXPECT_EQ(serverCheck(), "ok");
    EXPECT_TRUE(model()->m_cross);
    EXPECT_EQ(myHand(), c.hand);
    EXPECT_EQ(line(), "00,_,_,05,_");
}

INSTANTIATE_TEST_SUITE_P(Offers, DominoCross,
                         ::testing::Values(CrossCase{"OneDouble", "00,34,26", R"(set1="00")",
                                                     R"(<turn end1="00" cross="00"/>)", "34,26"},
                                           CrossCase{"SeveralDoubles", "00,55,26", R"(set1="00" set2="55")",
                                                     R"(<turn end1="00" cross="0"/>)", "55,26"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DominoGame, SeveralDoublesWithTheLockGoOutTogetherEachOnItsLowestEnd)
{
    ASSERT_TRUE(deal("33,44,26"));
    ASSERT_TRUE(move(kLeft, R"(end1="34")"));
    ASSERT_TRUE(offer(me, R"(set1="33" set2="44" set3="44" add="12")"));
    // The stock gave one bone, so the lock is offered and then switched on.
    EXPECT_TRUE(my()->m_lockShow);
    EXPECT_FALSE(my()->m_lock);
    model()->lockOn();
    model()->myTurnWithBone(mine("44"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn countadd="1" end1="33" lock1="1" end2="44" lock2="1"/>)");
    EXPECT_EQ(serverCheck(), "ok");
    EXPECT_EQ(myHand(), "26,12");
    EXPECT_EQ(line(), "34,33,_,44,_");
    EXPECT_TRUE(model()->m_field->boneAt(1)->m_lock);
    EXPECT_TRUE(model()->m_field->boneAt(3)->m_lock);
    EXPECT_FALSE(my()->m_lockShow);
    EXPECT_FALSE(my()->m_lock);
}

TEST_F(DominoGame, WithACrossSeveralDoublesAreLaidOneByOneAndSentAsOneRecord)
{
    ASSERT_TRUE(deal("11,22,26"));
    ASSERT_TRUE(move(kLeft, R"(end1="66")"));
    ASSERT_TRUE(move(kLeft, R"(end1="61")"));
    ASSERT_TRUE(move(kLeft, R"(end3="62")"));
    ASSERT_TRUE(offer(me, R"(set1="11" set3="22" add="45")"));
    EXPECT_TRUE(my()->m_lockShow);
    // The second double offered is laid first: nothing goes out yet.
    model()->myTurnWithBone(mine("22"), 0);
    ASSERT_TRUE(through());
    EXPECT_TRUE(turns().empty());
    EXPECT_EQ(game->m_doublesPlaced.size(), 1u);
    EXPECT_EQ(handState(), "11+ 26-s 45-s");
    EXPECT_TRUE(my()->m_lockShow);
    model()->myTurnWithBone(mine("11"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn countadd="1" end3="22" end1="11"/>)");
    EXPECT_EQ(serverCheck(), "ok");
    EXPECT_EQ(line(), "66,61,62,_,_,11,22,_,_");
    EXPECT_FALSE(my()->m_lockShow);
}

TEST_F(DominoGame, ASeatThatLaysItsLastBoneOnARowShines)
{
    ASSERT_TRUE(deal("34,05", 2));
    ASSERT_TRUE(move(kLeft, R"(end1="66")"));
    EXPECT_NE(seatOf(kLeft)->m_state, Game::BVMGamePlaceStateShine);
    ASSERT_TRUE(move(kLeft, R"(end1="63")"));
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_state, Game::BVMGamePlaceStateShine);
    EXPECT_EQ(seatOf(kLeft)->m_light, Game::BVMGamePlaceLightBlue);
    EXPECT_NE(my()->m_state, Game::BVMGamePlaceStateShine);
}

// The adapter hands over the table's users; one listed out of the seats' order stops the replay.
TEST_F(DominoGame, AMoveReportWithTheSeatsOutOfOrderIsDropped)
{
    ASSERT_TRUE(deal("34,05"));
    auto data = Common::BVData::bvData("data");
    ASSERT_TRUE(data->fromString(R"(<data><user id="4242"><turn end1="66"/></user><user id="77"/></data>)"));
    game->onTurnMake(nullptr, data, seatOf(kLeft)->m_place);
    EXPECT_NE(client.log().find("<color=red><b>onTurnMake</b></color> invalid place order in turn"), std::string::npos);
    EXPECT_EQ(model()->m_field->boneCount(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 7);
}

TEST_F(DominoGame, TheRoundResultLabelsPositiveGainsAndTheLeader)
{
    ASSERT_TRUE(deal("34,05"));
    ASSERT_TRUE(roundEnd({{kLeft, 0}, {me, 25}}));
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    const auto rows = window->view->lastResult;
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(seatOf(me)->m_scoreGame, 25);
    EXPECT_EQ(my()->m_scoreRound, 0);
    EXPECT_EQ(rows->roundScore(0), 0);
    EXPECT_EQ(rows->roundResult(0), "");
    EXPECT_EQ(rows->gameResult(0), "");
    EXPECT_EQ(rows->roundScore(1), 25);
    EXPECT_EQ(rows->roundResult(1), "domino.game.round_vyigral");
    EXPECT_EQ(rows->gameResult(1), "domino.game.vyigryvaet");
}

TEST_F(DominoGame, ARoundEndClearsTheHandsAndTheLineASecondLater)
{
    ASSERT_TRUE(deal("34,05"));
    ASSERT_TRUE(move(kLeft, R"(end1="66")"));
    ASSERT_TRUE(roundEnd({{kLeft, 0}, {me, 25}}));
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    EXPECT_EQ(my()->m_hand->boneCount(), 2);
    EXPECT_EQ(model()->m_field->boneCount(), 1);
    ASSERT_TRUE(pump([&] { return my()->m_hand->boneCount() == 0; }));
    EXPECT_EQ(seatOf(kLeft)->m_hand->boneCount(), 0);
    EXPECT_EQ(model()->m_field->boneCount(), 0);
    EXPECT_EQ(model()->m_stock->boneCount(), 0);
    EXPECT_FALSE(model()->m_cross);
    // The game goes on: the scores stay.
    EXPECT_EQ(my()->m_scoreGame, 25);
}

TEST_F(DominoClassical, RoundResultKeysEndInOneAndNoGainWinsNothing)
{
    ASSERT_TRUE(deal("34,05"));
    ASSERT_TRUE(roundEnd({{kLeft, 10}, {me, 10}}));
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    auto rows = window->view->lastResult;
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->roundResult(0), "domino.game.round_vyigral1");
    EXPECT_EQ(rows->gameResult(0), "domino.game.vyigryvaet1");
    EXPECT_EQ(rows->roundResult(1), "domino.game.round_vyigral1");
    // A round with no gain names no winner; the leader still leads.
    window->view->lastResult.reset();
    ASSERT_TRUE(table->roundOffer());
    ASSERT_TRUE(deal("12"));
    ASSERT_TRUE(roundEnd({{kLeft, 10}, {me, 10}}));
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    rows = window->view->lastResult;
    EXPECT_EQ(rows->roundResult(0), "");
    EXPECT_EQ(rows->gameResult(0), "domino.game.vyigryvaet1");
}

} // namespace
} // namespace BV::Test::Domino
