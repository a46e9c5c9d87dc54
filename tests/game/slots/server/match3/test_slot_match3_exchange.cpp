// The game's exchange on the bus: the server's offer starts it, a swap goes out as a turn, the
// answer finishes the turn, spins add boosters, and the win follows the server's score.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Common::BVData;
using Game::Slots::BVES;
using Model = Slot::Match3::BVMMatch3Model;

// Row 3 reads 1, 1, 6, 1, 5 with a 1 above the 6, so swapping (2,2) with (2,3) gives four 1s in a
// row. Swapping (0,0) with (1,0) gives no run.
const char* const kQuartet = "4,5,6,4,5;5,6,4,5,6;4,5,1,6,4;1,1,6,1,5;6,4,5,6,4";

// Runs the model against a recorder on the same bus: offers and answers are sent as the server
// would send them, and the events that come back are counted. The model here wraps an engine,
// reached through engine(), and is not the engine class the fixture header calls Engine.
struct SlotMatch3Exchange : ::testing::Test, BVKitClient {
    std::shared_ptr<SlotModel::Recorder> rec = std::make_shared<SlotModel::Recorder>();
    std::shared_ptr<Model> model = std::make_shared<Model>();

    SlotMatch3Exchange()
    {
        rec->create();
        // A count of 0 in a test says something only for a name in this list.
        for (const char* e : {Model::eInit, Game::BVGameCentralizedSlot::eventTurnSend, "/event/match3/eModelSwap",
                              "/event/match3/eModelCascadeResultFirst", "/event/match3/eModelTurnEnd"})
            rec->hear(e);
        model->create();
    }
    ~SlotMatch3Exchange() override { model->destroy(); }

    // The text of a 4-colour game with price 10 and 5 steps, reading its colour list from position
    // 0. Board and colours go into the attributes as they are, so they must not contain quotes.
    static std::string info(int32_t w, int32_t h, const std::string& board, const std::string& colors,
                            int64_t score = 0, int64_t doublewin = 0)
    {
        return "<info width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
               "\" colors=\"4\" start_coins=\"10\" step=\"5\" steps=\"5\" score=\"" + std::to_string(score) +
               "\" index_color=\"0\" doublewin=\"" + std::to_string(doublewin) + "\" board=\"" + board +
               "\" cached_colors=\"" + colors + "\"/>";
    }
    // Sends an offer the way the server does. In these tests id 19 is the bonus game, 20 the
    // gamble, and 7 belongs to some other game.
    void offer(int32_t id, const std::string& inner)
    {
        rec->eventSend(BVES::eBonusTurnOffer,
                       BVData::bvDataFromString("<bonus id=\"" + std::to_string(id) + "\">" + inner + "</bonus>"));
    }
    // Sends the server's answer to a turn; the caller gives the attributes of the turn element.
    void make(const std::string& turn, int32_t id = 19)
    {
        rec->eventSend(BVES::eBonusTurnMake,
                       BVData::bvDataFromString("<bonus id=\"" + std::to_string(id) + "\"><turn " + turn + "/></bonus>"));
    }
    static bool logged(const std::string& part)
    {
        return Common::BVCommon::logHistory().find(part) != std::string::npos;
    }
};

TEST_F(SlotMatch3Exchange, OfferWithInfoStartsASevenBySevenGame)
{
    // One cell for each form of code: colour and feature (203, 704), a bare colour (7) and empty
    // (0).
    Engine::Grid grid = background(7, 7, {{0, 0, 203}, {1, 0, 704}, {2, 0, 7}, {3, 0, 0}});
    offer(19, info(7, 7, textOf(grid), "1,2,3,4") + "<turn step=\"5\"/>");

    EXPECT_EQ(rec->count(Model::eInit), 1);
    // The start event carries the model itself, so a listener can take it from there.
    EXPECT_EQ(rec->heard.at(0).data, model);
    EXPECT_TRUE(model->isBonus());
    EXPECT_EQ(model->engine().width(), 7);
    EXPECT_EQ(model->engine().height(), 7);
    EXPECT_EQ(model->price(), 10);
    EXPECT_EQ(model->engine().step(), 5);
    EXPECT_EQ(model->engine().get(0, 0), BVMMatch3Cell(2, BVMMatch3Cell::Bomb));
    EXPECT_EQ(model->engine().get(1, 0), BVMMatch3Cell(7, BVMMatch3Cell::Lightning));
    // A code without a hundreds part is a plain colour, so 7 shares its colour with the lightning
    // at (1,0) but has no feature.
    EXPECT_EQ(model->engine().get(2, 0), BVMMatch3Cell(7, BVMMatch3Cell::None));
    EXPECT_TRUE(model->engine().get(3, 0).isEmpty());
    EXPECT_EQ(model->engine().cachedArray(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(SlotMatch3Exchange, OffersOfOtherGamesAndOffersWithoutInfo)
{
    // Another game's id is ignored although the info is complete and playable.
    offer(7, info(5, 5, kQuartet, "1,2,3"));
    EXPECT_EQ(rec->count(Model::eInit), 0);
    EXPECT_FALSE(model->isInit());

    offer(20, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"4\"/>");
    EXPECT_TRUE(model->isGamble());
    // A later offer without info sets the steps and the chest, and starts nothing.
    offer(20, "<turn step=\"2\" chest_score=\"500\"/>");
    // Still the one start event, from the first offer of game 20.
    EXPECT_EQ(rec->count(Model::eInit), 1);
    EXPECT_EQ(model->engine().step(), 2);
    EXPECT_TRUE(model->engine().isChestScore());
    EXPECT_EQ(model->engine().chestScoreResult(), 500);
}

// A game running when an offer comes whose board the field cannot hold: the offer is refused,
// and the last game does not go on under it (no swap of it goes out).
TEST_F(SlotMatch3Exchange, AnOfferTheFieldCannotHoldEndsTheLastGame)
{
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    ASSERT_TRUE(model->isInit());
    // The stated size is what refuses the offer; the board text is the same 5 by 5 one that was
    // accepted just before.
    offer(19, info(100000, 100000, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    EXPECT_TRUE(logged("match-3 board of 100000 x 100000 refused"));
    EXPECT_FALSE(model->isInit());
    // The count comes from the first offer alone. The swap below would be valid on that first
    // board, so its refusal shows that the old game is gone.
    EXPECT_EQ(rec->count(Model::eInit), 1);
    EXPECT_FALSE(model->swapBalls(2, 2, 2, 3));
    EXPECT_EQ(rec->count(Game::BVGameCentralizedSlot::eventTurnSend), 0);
}

TEST_F(SlotMatch3Exchange, SwapGoesOutAsATurnAndTheAnswerFinishesIt)
{
    offer(19, info(5, 5, kQuartet, "1,2,3", 116) + "<turn step=\"5\"/>");
    EXPECT_FALSE(model->swapBalls(0, 0, 1, 0)); // no run: nothing sent
    EXPECT_EQ(rec->count(Game::BVGameCentralizedSlot::eventTurnSend), 0);

    // With 116 points at the start, the quartet brings the model to 118 before the server answers.
    ASSERT_TRUE(model->swapBalls(2, 2, 2, 3));
    ASSERT_EQ(rec->count(Game::BVGameCentralizedSlot::eventTurnSend), 1);
    // The turn has to be the last event heard. The swap event is recorded as well, so it must come
    // before the turn is sent; otherwise the cast gives null.
    auto turn = std::dynamic_pointer_cast<BVData>(rec->heard.back().data);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->attrInt("place"), 1);
    EXPECT_EQ(turn->attrStr("action").value_or(""), "swap");
    EXPECT_EQ(turn->attrStr("first").value_or(""), "2,2");
    EXPECT_EQ(turn->attrStr("second").value_or(""), "2,3");
    EXPECT_TRUE(logged("swapBalls 2,2 _ 2,3"));
    // A second swap before the answer is refused.
    EXPECT_FALSE(model->swapBalls(2, 3, 2, 4));

    // The answer puts 120 in place of the model's 118, and position 2 picks the last entry of the
    // list 1, 2, 3.
    make("index_color=\"2\" score=\"120\" step=\"4\"");
    EXPECT_EQ(rec->count("/event/match3/eModelTurnEnd"), 1);
    EXPECT_EQ(model->engine().score(), 120);
    EXPECT_EQ(model->engine().step(), 4);
    EXPECT_TRUE(logged("Warning!!! score model != score from server !!! 118 _ 120"));
    // Entry 2 first, then round to 0 and 1.
    EXPECT_EQ(model->engine().get(0, 0).color(), 3);
    EXPECT_EQ(model->engine().get(1, 0).color(), 1);
    EXPECT_EQ(model->engine().get(3, 0).color(), 2);
    // The win is the server's score times the price: 120 * 10.
    EXPECT_EQ(model->win(), 1200);
}

TEST_F(SlotMatch3Exchange, SwapTextsNameColumnThenRow)
{
    // The 6 at (2,3) and the 1 at (3,3) trade places, which makes three 1s in row 3.
    Engine::Grid grid = background(7, 7, {{0, 3, 1}, {1, 3, 1}, {3, 3, 1}});
    offer(19, info(7, 7, textOf(grid), "1,2,3") + "<turn step=\"5\"/>");
    ASSERT_TRUE(model->swapBalls(2, 3, 3, 3));
    auto turn = std::dynamic_pointer_cast<BVData>(rec->heard.back().data);
    ASSERT_TRUE(turn);
    // Column 2 and row 3 are different numbers, so a row-first text would read "3,2" here.
    EXPECT_EQ(turn->attrStr("first").value_or(""), "2,3");
    EXPECT_EQ(turn->attrStr("second").value_or(""), "3,3");
    EXPECT_EQ(model->engine().step(), 4);
}

TEST_F(SlotMatch3Exchange, AnswersThatDoNotBelong)
{
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    // Both answers would change the score and the step if accepted, so the board is kept for
    // comparison.
    const BVMMatch3Board before = model->engine().board();
    make("index_color=\"1\" score=\"3\" step=\"4\"", 7); // another game's
    make("index_color=\"1\" score=\"3\" step=\"4\"");    // no swap waiting
    EXPECT_EQ(model->engine().board(), before);
    EXPECT_EQ(rec->count("/event/match3/eModelTurnEnd"), 0);
    EXPECT_TRUE(logged("match-3 answer with no swap waiting for it"));
}

TEST_F(SlotMatch3Exchange, ChestAnswerBringsTheStepsToConvert)
{
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    ASSERT_TRUE(model->swapBalls(2, 2, 2, 3));
    // One answer ends the turn with 3 steps left, brings the chest and its score, and names the
    // number of steps to turn into bombs.
    make("index_color=\"0\" score=\"2\" step=\"3\" chest_score=\"500\" instead_steps=\"3\"");
    EXPECT_TRUE(model->engine().isChestDown());
    EXPECT_EQ(model->engine().chestScoreResult(), 500);
    EXPECT_EQ(model->engine().insteadSteps(), 3);
    // The conversion is a separate call: the answer only stores the number, and the steps drop to
    // 0 here.
    model->calcInsteadSteps();
    EXPECT_EQ(model->engine().step(), 0);
}

TEST_F(SlotMatch3Exchange, GambleWinsOnlyFromItsTarget)
{
    // With price 10 and a target of 1000, a score of 90 makes 900 and wins nothing, 100 reaches
    // the target exactly and counts, and 130 pays its full 1300, not just the target.
    const struct {
        int64_t score, gambleWin;
    } cases[] = {{90, 0}, {100, 1000}, {130, 1300}};
    for (const auto& c : cases) {
        // Each offer carries an info, so it starts the game afresh with the case's score.
        offer(20, info(5, 5, kQuartet, "1,2,3", c.score, 1000) + "<turn step=\"5\"/>");
        EXPECT_EQ(model->win(), c.score * 10) << c.score;
        EXPECT_EQ(model->gambleWin(), c.gambleWin) << c.score;
    }
}

TEST_F(SlotMatch3Exchange, SpinBoostersCountFromTheFirstGameOnAndStayWithTheirClient)
{
    Game::Slots::BVMSlotSpinResultComb comb;
    comb.boosterId = 1;
    // The event carries a pointer to this local object, and the model writes the new total back
    // through it, so the object must live through the sends.
    rec->eventSend("/event/match3/booster/add", Game::Slots::slotBox<Game::Slots::BVMSlotSpinResultComb*>(&comb));
    EXPECT_EQ(model->engine().boosterCellDelCount(), 0); // not yet initialised

    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    for (int i = 0; i < 2; ++i)
        rec->eventSend("/event/match3/booster/add", Game::Slots::slotBox<Game::Slots::BVMSlotSpinResultComb*>(&comb));
    // Only the two sent after the game began count; the one before it was dropped, not saved up.
    EXPECT_EQ(model->engine().boosterCellDelCount(), 2);
    EXPECT_EQ(comb.boosters, 2);
    // A new game keeps them; another machine's engine has its own.
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    EXPECT_EQ(model->engine().boosterCellDelCount(), 2);
    // A newly built model starts at 0, so the count belongs to the instance and is not shared.
    EXPECT_EQ(Model().engine().boosterCellDelCount(), 0);

    // Cell delete takes one cell, sent as both cells of the turn.
    model->cellDel(4, 4);
    auto turn = std::dynamic_pointer_cast<BVData>(rec->heard.back().data);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->attrStr("first").value_or(""), "4,4");
    EXPECT_EQ(turn->attrStr("second").value_or(""), "4,4");
    // Using the booster does not lower its count.
    EXPECT_EQ(model->engine().boosterCellDelCount(), 2);
}

TEST_F(SlotMatch3Exchange, ANewGameDropsTheSwapLeftWaiting)
{
    EXPECT_FALSE(model->swapBalls(2, 2, 2, 3)); // no game yet
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    ASSERT_TRUE(model->swapBalls(2, 2, 2, 3));
    // The server starts the game again (a resume) before answering.
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    EXPECT_FALSE(model->engine().isAwaitingServer());
    // The board is the offered one again: the 1 that the first swap moved down is back at (2,2).
    // The same swap is therefore valid once more.
    EXPECT_EQ(model->engine().get(2, 2).color(), 1);
    EXPECT_TRUE(model->swapBalls(2, 2, 2, 3));
}

TEST_F(SlotMatch3Exchange, ClearStopsListening)
{
    // The fixture's destructor still calls destroy() after this, so the model has to accept being
    // destroyed once cleared.
    model->clear();
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    EXPECT_EQ(rec->count(Model::eInit), 0);
}

} // namespace
} // namespace BV::Test::SlotMatch3

namespace BV::Test::SlotMatch3 {
namespace {

TEST_F(SlotMatch3Exchange, AutoplaySendsTheMoveItPlays)
{
    offer(19, info(5, 5, kQuartet, "1,2,3") + "<turn step=\"5\"/>");
    // Which move is chosen is left open; the board has at least one, from (2,2) to (2,3). It must
    // go out once and use a step, like a swap made by hand.
    ASSERT_TRUE(model->autoplay());
    EXPECT_EQ(rec->count(Game::BVGameCentralizedSlot::eventTurnSend), 1);
    EXPECT_TRUE(model->engine().isAwaitingServer());
    EXPECT_EQ(model->engine().step(), 4);
}

} // namespace
} // namespace BV::Test::SlotMatch3
