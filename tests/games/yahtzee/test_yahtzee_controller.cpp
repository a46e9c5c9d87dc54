// The Yahtzee controller over the event bus: offers, move reports and the node's context into
// the seats and the game's events, and the two records the user sends.
#include "tests/games/yahtzee/BVYahtzeeFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace BV::Test::Yahtzee {
namespace {

// The offers build on each other: the second carries actions alone, so the throw count of 1 and
// the two categories from the first must survive while the actions are replaced.
TEST_F(YahtzeeTest, AnOfferUpdatesTheOfferedSeatAndKeepsCategoriesWhenNoneCome)
{
    sit(3, 2);
    offer(2, R"(actions="throw,category" throws="1" categories="aces,chance")");
    EXPECT_EQ(my()->m_actions, "throw,category");
    EXPECT_EQ(my()->m_throws, 1);
    EXPECT_EQ(my()->m_categories, (std::vector<std::string>{"aces", "chance"}));
    offer(2, R"(actions="throw")");
    EXPECT_EQ(my()->m_actions, "throw");
    EXPECT_EQ(my()->m_throws, 1);
    EXPECT_EQ(my()->m_categories, (std::vector<std::string>{"aces", "chance"}));
    // An unknown category is dropped by itself: of the three sent, fives and yahtzee still reach
    // seat 3, in their order.
    offer(3, R"(actions="category" categories="fives,sevens,yahtzee")");
    EXPECT_EQ(seat(3)->m_actions, "category");
    EXPECT_EQ(seat(3)->m_categories, (std::vector<std::string>{"fives", "yahtzee"}));
    EXPECT_TRUE(logged("unknown category 'sevens' skipped"));
    EXPECT_EQ(events->got, (std::vector<std::string>{"/event/Yahtzee/turn/offer/my 2", "/event/Yahtzee/turn/offer/my 2",
                                                     "/event/Yahtzee/turn/offer/other 3"}));
    EXPECT_TRUE(logged("BVAYahtzee::onTurnOffer  data=<place id=\"3\">"));

    // Without a turn nothing happens; an offer to two seats goes only to the plural hook.
    game->rootTurnOffer(xml(R"(<place id="2"/>)"), place(2));
    // This report offers my seat 2 a category move. Had it been applied, the actions would read
    // category and a fourth event would have come.
    game->rootTurnOffers(xml(R"(<places><place id="1"><turn actions="throw"/></place>)"
                             R"(<place id="2"><turn actions="category"/></place></places>)"),
                         {place(1), place(2)});
    EXPECT_EQ(events->got.size(), 3u);
    EXPECT_EQ(my()->m_actions, "throw");
}

TEST_F(YahtzeeTest, AMoveAppliesScoresAndStatesOnlyWhenTheyHoldSeveralPairs)
{
    sit(2, 1);
    struct Case {
        const char* scores;
        const char* states;
        int32_t fives;
        bool fivesWritten;
    } cases[] = {
        {"fives,15", "fives,1", 0, false},                           // a single pair changes nothing
        {"fives,15;chance,20", "fives,1;chance,0", 15, true},        // several apply
        {"fives,10;", "fives,no;", 10, false},                       // a trailing separator counts
        {"fives,x;sevens,3;chance", "sevens,1;fives", 10, false},    // pairs that do not read are skipped
    };
    // The rows run on one seat and build on each other, so their order matters. Row two lifts
    // fives to 15 and marks it written; row three lowers it to 10 and clears the mark, as "no"
    // does not count as written; row four keeps both, because none of its pairs for fives can be
    // read.
    for (const auto& c : cases) {
        move(2, std::string("action=\"throw\" moving_score=\"") + c.scores + "\" moving_state=\"" + c.states +
                    "\" throw=\"0,1\" dices=\"5,5,1,2,3\"");
        EXPECT_EQ(seat(2)->m_movingScore.at("fives"), c.fives) << c.scores;
        EXPECT_EQ(seat(2)->m_movingState.at("fives"), c.fivesWritten) << c.states;
    }
    EXPECT_EQ(seat(2)->m_movingScore.count("sevens"), 0u);
    EXPECT_TRUE(logged("moving_score: 'fives,x' skipped"));
    EXPECT_TRUE(logged("moving_score: 'sevens,3' skipped"));
    EXPECT_TRUE(logged("moving_state: 'fives' skipped"));
}

TEST_F(YahtzeeTest, AThrowAndACategoryReachTheMoversSeatAndItsEvent)
{
    sit(2, 1);
    // In a report, throw lists dice positions counted from 0, while dices holds the faces of all
    // five.
    move(1, R"(action="throw" throws="2" throw="0,2,4" dices="6,3,6,1,6")");
    EXPECT_EQ(seat(1)->m_indexes, (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(seat(1)->m_dices, (std::vector<int32_t>{6, 3, 6, 1, 6}));
    EXPECT_EQ(seat(1)->m_throws, 2);
    // The score of 18 belongs to this category alone. The total of 41 is taken from the report,
    // not added up from the seat's moves, of which this is the first.
    move(2, R"(action="category" category="sixes" score="18" score_total="41")");
    EXPECT_EQ(seat(2)->m_categoryLast, "sixes");
    EXPECT_EQ(seat(2)->m_scorelast, 18);
    EXPECT_EQ(seat(2)->gamePlace().m_scoreGame, 41);
    move(1, R"(action="category" category="aces" score="3" score_total="3")");
    move(2, R"(action="throw" throw="1" dices="2,2,2,2,2")");
    EXPECT_EQ(events->got,
              (std::vector<std::string>{"/event/Yahtzee/turn/make/throw/my 1", "/event/Yahtzee/turn/make/category/other 2",
                                        "/event/Yahtzee/turn/make/category/my 1",
                                        "/event/Yahtzee/turn/make/throw/other 2"}));
}

// The end of my offer told to my dice box and rows ("/event/Yahtzee/turn/end/my").
struct OfferEnds : Common::BVObject {
    OfferEnds() : BVObject("OfferEnds") {}
    void listen() { eventSign(BVEY::eTurnEndMy, &OfferEnds::onEnd); }
    void onEnd(const Common::BVEventPtr& e)
    {
        auto seat = e->dataAs<Game::BVMGamePlace>();
        got.push_back(seat && seat->m_place ? seat->m_place->id() : 0);
    }
    // My own answer, as my dice box or a row sends it.
    void answer(const char* event) { eventSend(event, nullptr); }
    std::vector<int32_t> got;
};

// One report for my seat 1, with or without an answer of mine before it; ends says both whether
// the end event comes and whether the log line is written.
struct OfferEndCase {
    const char* name;
    const char* answer; // the event my own answer sent, or none
    const char* move;
    bool ends;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const OfferEndCase& c, std::ostream* os) { *os << c.name; }

const OfferEndCase kOfferEndCases[] = {
    {"ACategoryWrittenForMe", nullptr, R"(action="category" category="chance" score="17" score_total="17")", true},
    {"AThrowMadeForMe", nullptr, R"(action="throw" throws="2" throw="0,1" dices="3,3,1,2,6")", true},
    {"MyOwnCategory", BVEY::eTurnSendCategory, R"(action="category" category="aces" score="3" score_total="3")", false},
    {"MyOwnThrow", BVEY::eTurnSendThrow, R"(action="throw" throws="2" throw="4" dices="3,3,1,2,5")", false},
};

// YahtzeeTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
struct YahtzeeOfferEnd : YahtzeeTest, ::testing::WithParamInterface<OfferEndCase> {};

// A move of my seat while my offer is open is one the server made for me (my time ran out): the
// move shows, then my offer ends on screen and the log says so. After my own answer, or with
// no offer open, the move only shows.
TEST_P(YahtzeeOfferEnd, AMoveTheServerMakesForMeEndsMyOpenOffer)
{
    const auto& c = GetParam();
    sit(2, 1);
    auto ends = std::make_shared<OfferEnds>();
    ends->listen();
    offer(1, R"(actions="throw,category" throws="1" categories="aces,chance")");
    // The answer must fall between the offer and the report: it closes the offer on my side, so
    // the report that follows is not taken for a move by the server.
    if (c.answer)
        ends->answer(c.answer);
    move(1, c.move);
    EXPECT_EQ(ends->got, c.ends ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    EXPECT_EQ(logged("the server moved for me"), c.ends);
    // A search backwards from position 0 can match only at the start, so this is a prefix test
    // that holds for a throw and a category alike.
    EXPECT_EQ(events->got.back().rfind("/event/Yahtzee/turn/make/", 0), 0u) << "the move shows first";
    // A second report with no offer open ends nothing.
    move(1, c.move);
    EXPECT_EQ(ends->got.size(), c.ends ? 1u : 0u);
}

// The case name becomes the last part of the test's name, so names in the table must be unique and
// hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Offers, YahtzeeOfferEnd, ::testing::ValuesIn(kOfferEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YahtzeeTest, OnlyTheMoverIsTakenFromTheReport)
{
    // The report is written out by hand because move() gives a turn to the mover alone. Here two
    // places carry one, so the place argument decides, and seat 3 must stay without dice.
    sit(3, 1);
    // Seat 3 still carries an older turn in the table's places; only the mover's applies.
    auto data = xml(R"(<data><places><place id="1"/><place id="2"><turn action="throw" throw="0" dices="4,4,4,4,4"/></place>)"
                    R"(<place id="3"><turn action="throw" throw="0" dices="1,1,1,1,1"/></place></places></data>)");
    game->rootTurnMake(nullptr, data, place(2));
    EXPECT_EQ(seat(2)->m_dices, (std::vector<int32_t>{4, 4, 4, 4, 4}));
    EXPECT_TRUE(seat(3)->m_dices.empty());
    EXPECT_EQ(events->got, (std::vector<std::string>{"/event/Yahtzee/turn/make/throw/other 2"}));
}

TEST_F(YahtzeeTest, DiceOutsideOneToSixAndIndexesOutsideTheFiveAreSkipped)
{
    sit(2, 1);
    // This move lays down 1,2,3,4,5 so that the next one shows what is kept: its 0, 9 and x leave
    // 2, 3 and 4 in their positions, giving 6,2,3,4,2. The throw list has no such fallback; it is
    // replaced, and 7 and x drop out, leaving 0 and 3.
    move(1, R"(action="throw" throw="0,1,2,3,4" dices="1,2,3,4,5")");
    move(1, R"(action="throw" throw="0,7,x,3" dices="6,0,9,x,2")");
    EXPECT_EQ(seat(1)->m_dices, (std::vector<int32_t>{6, 2, 3, 4, 2}));
    EXPECT_EQ(seat(1)->m_indexes, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(logged("dices: '0' at 1 skipped"));
    EXPECT_TRUE(logged("throw: '7' skipped"));
}

TEST_F(YahtzeeTest, TheNodesContextAppliesEvenSinglePairsAndTellsTheViews)
{
    sit(2, 2);
    // Here one pair is enough: "largestraight,40" sets the score, whereas a lone pair in a move
    // report changes nothing. A written state may come as 1 or as true. Both seats are filled from
    // one message, yet the views get a single event.
    game->rootContextExternal(nullptr,
                              xml(R"(<msg><places><place id="1"><state dices="1,2,3,4,5" moving_score="largestraight,40" )"
                                  R"(moving_state="largestraight,1" score_total="40"/></place>)"
                                  R"(<place id="2"><state dices="3,3,3,1,1" moving_score="fullhouse,25;three,11" )"
                                  R"(moving_state="aces,true;fullhouse,0" score_total="12"/></place></places></msg>)"));
    EXPECT_EQ(seat(1)->m_dices, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seat(1)->m_movingScore.at("largestraight"), 40);
    EXPECT_TRUE(seat(1)->m_movingState.at("largestraight"));
    EXPECT_EQ(seat(1)->gamePlace().m_scoreGame, 40);
    EXPECT_EQ(my()->m_movingScore.at("three"), 11);
    EXPECT_TRUE(my()->m_movingState.at("aces"));
    EXPECT_EQ(my()->gamePlace().m_scoreGame, 12);
    EXPECT_EQ(events->got, (std::vector<std::string>{"/event/Yahtzee/context model"}));

    // An error or a context without places is ignored.
    game->rootContextExternal(error(3), nullptr);
    game->rootContextExternal(nullptr, xml("<msg/>"));
    EXPECT_EQ(events->got.size(), 1u);
}

TEST_F(YahtzeeTest, RoundsAreToldWithTheModelUnlessTheBeginFailed)
{
    sit(2, 1);
    game->rootRoundBegin(error(5), xml("<data/>"));
    game->rootRoundBegin(nullptr, xml("<data/>"));
    game->rootRoundEnd(xml("<data/>"));
    EXPECT_EQ(events->got,
              (std::vector<std::string>{"/event/Yahtzee/round/begin model", "/event/Yahtzee/round/end model"}));
}

TEST_F(YahtzeeTest, TheThrowRecordRollsTheDiceNotHeldInOrder)
{
    struct Case {
        std::vector<int32_t> held;
        const char* dices;
    } cases[] = {
        {{}, "0,1,2,3,4"}, {{1, 3}, "0,2,4"}, {{0, 4}, "1,2,3"}, {{4, 0, 2}, "1,3"}, {{0, 1, 2, 3, 4}, ""},
    };
    // The argument lists the dice to keep; the record names the other positions from 0 to 4 in
    // rising order, however the held ones are ordered: 4,0,2 gives 1,3. Holding all five still
    // writes the attribute, only empty. Unlike in a move report, dices here means positions, not
    // faces.
    for (const auto& c : cases)
        EXPECT_EQ(BVAYahtzee::throwTurn(c.held)->toString(), std::string(R"(<turn action="throw" dices=")") + c.dices + "\"/>")
            << listOf(c.held);
    EXPECT_EQ(BVAYahtzee::categoryTurn("fullhouse")->toString(), R"(<turn action="category" category="fullhouse"/>)");
}

TEST_F(YahtzeeTest, TheRecordGoesToTheAdapterAsGiven)
{
    sit(2, 1);
    // sit() clears the trace at its end, so the entry found here comes from this call and not from
    // taking the seat.
    game->gameTurnMake(BVAYahtzee::throwTurn({1, 3}));
    EXPECT_EQ(only(trace, {"adapter.gameTurnMake"}),
              (Trace{R"(adapter.gameTurnMake <turn action="throw" dices="0,2,4"/>)"}));
}

} // namespace
} // namespace BV::Test::Yahtzee
