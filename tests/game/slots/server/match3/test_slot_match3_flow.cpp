// The window's game flow: its messages, its tally, the steps turned into bombs and the closing
// report, on the kit client's bus and manual clock; and the input state per client.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVWMatch3Flow.h"
#include "game/slots/server/match3/MState.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Common::BVData;
using Game::Slots::BVES;
using Slot::Match3::BVEM;
using Slot::Match3::BVWMatch3Flow;
using Slot::Match3::MState;
using Model = Slot::Match3::BVMMatch3Model;
using Comb = BVMMatch3Combination;

// The move from (2,2) to (2,3) makes a quartet in row 3; every game of this fixture opens on this
// board.
const char* const kQuartet = "4,5,6,4,5;5,6,4,5,6;4,5,1,6,4;1,1,6,1,5;6,4,5,6,4";

// Puts the flow between a real model and a recorder. The tests send the window's animation events
// by hand, since no window is there to raise them.
struct SlotMatch3Flow : ::testing::Test, BVKitClient {
    std::shared_ptr<SlotModel::Recorder> rec = std::make_shared<SlotModel::Recorder>();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    // Built from the model, so it has to be declared after it.
    std::shared_ptr<BVWMatch3Flow> flow = std::make_shared<BVWMatch3Flow>(model);

    SlotMatch3Flow()
    {
        rec->create();
        for (const char* e : {BVEM::eInitWindowEnd, BVEM::eResult, BVES::eMatch3BonusResult, BVES::eMatch3GambleResult})
            rec->hear(e);
        model->create();
        flow->create();
    }
    ~SlotMatch3Flow() override
    {
        // Reverse of the order of creation: the flow goes before the model it works on.
        flow->destroy();
        model->destroy();
    }
    // Prepares the flow, then sends the offer it reacts to. The game has 5 steps in all, so a
    // smaller step stands for a resumed one; the price of 10 turns a score of 3 into 30 points.
    void open(int32_t id, int32_t step, int64_t score = 0, int64_t doublewin = 0)
    {
        flow->initMatch3(nullptr);
        rec->eventSend(BVES::eBonusTurnOffer,
                       BVData::bvDataFromString(
                           "<bonus id=\"" + std::to_string(id) + "\"><info width=\"5\" height=\"5\" colors=\"4\" "
                           "start_coins=\"10\" step=\"" + std::to_string(step) + "\" steps=\"5\" score=\"" +
                           std::to_string(score) + "\" index_color=\"0\" doublewin=\"" + std::to_string(doublewin) +
                           "\" board=\"" + kQuartet + "\" cached_colors=\"1,2,3\"/><turn step=\"" +
                           std::to_string(step) + "\"/></bonus>"));
    }
    // Acts as the window starting to animate a combination. The coordinates are just 0, 1, 2 and
    // so on, filler to give it the right number of cells.
    void combStarts(int32_t id, Comb::TYPE type, int32_t cells)
    {
        Comb c(id, type, false, false);
        for (int32_t i = 0; i < cells; ++i)
            c.coordAdd(i);
        rec->eventSend(BVEM::eAnimCombStart, Game::Slots::slotBox(c));
    }
    void send(const char* name) { rec->eventSend(name); }
    // Frames of 20 ms, the bus running its schedules on the same clock.
    void tick(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            probe.advance(20);
            bus->update();
        }
    }
    // Takes the oldest event of that name and gives -1 if there is none, which keeps a missing
    // report apart from a reported 0. Clear the heard events before expecting a newer one.
    int64_t reported(const std::string& name) const
    {
        for (const auto& h : rec->heard)
            if (h.name == name)
                return Game::Slots::slotUnbox<int64_t>(h.data, -1);
        return -1;
    }
};

TEST_F(SlotMatch3Flow, OpeningMessages)
{
    // All steps left gives the greeting, fewer give the points so far, and a gamble names its
    // target. One step left takes the singular "move", and thousands are set apart by a space.
    const struct {
        const char* what;
        int32_t id, step;
        int64_t score, doublewin;
        const char* text;
    } cases[] = {
        {"bonus with all its steps", 19, 5, 0, 0, "You have 5 moves."},
        {"resumed bonus with one step", 19, 1, 3, 0, "30 points. 1 move."},
        {"resumed bonus with two steps", 19, 2, 3, 0, "30 points. 2 moves."},
        {"gamble without a target", 20, 5, 0, 0, "Double to  or more."},
        {"gamble", 20, 5, 0, 1000, "Double to 1 000 or more."},
    };
    for (const auto& c : cases) {
        open(c.id, c.step, c.score, c.doublewin);
        EXPECT_TRUE(flow->isOpen()) << c.what;
        EXPECT_EQ(flow->pointsText(), c.text) << c.what;
        EXPECT_EQ(flow->step(), c.step) << c.what;
        EXPECT_TRUE(MState::isWait()) << c.what;
    }
    // One event for each of the five cases, as all of them open a window on the same flow.
    EXPECT_EQ(rec->count(BVEM::eInitWindowEnd), 5);
}

TEST_F(SlotMatch3Flow, CombinationsAddToTheTallyAsTheyAnimate)
{
    open(19, 5);
    ASSERT_TRUE(model->swapBalls(2, 2, 2, 3));
    // The step is gone at once, but the quartet's points are not shown yet: they wait for its
    // animation to start.
    EXPECT_EQ(flow->pointsText(), "0 points. 4 moves.");
    combStarts(1, Comb::TRIPLET, 3);
    EXPECT_EQ(flow->points(), 10);
    // A quartet scores 2, at price 10 that is 20, on top of the triplet's 10.
    combStarts(2, Comb::QUARTET, 4);
    EXPECT_EQ(flow->points(), 30);
    EXPECT_EQ(flow->pointsText(), "30 points. 4 moves.");
}

TEST_F(SlotMatch3Flow, ChestThenStepsIntoBombsThenTheReport)
{
    open(19, 5);
    ASSERT_TRUE(model->swapBalls(2, 2, 2, 3));
    combStarts(1, Comb::QUARTET, 4);
    // The server's 52 is the quartet's 2 plus the chest's 50.
    rec->eventSend(BVES::eBonusTurnMake,
                   BVData::bvDataFromString("<bonus id=\"19\"><turn index_color=\"0\" score=\"52\" step=\"3\" "
                                            "chest_score=\"50\" instead_steps=\"3\"/></bonus>"));
    EXPECT_EQ(flow->step(), 3);
    send(BVEM::eAnimTurnEnd);
    EXPECT_EQ(flow->pointsText(), "20 points. 3 moves.");
    send(BVEM::eAnimChestEnd);
    // The chest's 50 * 10 joins the tally of 20 only when its animation ends, which makes the
    // server's 52 * 10.
    EXPECT_EQ(flow->points(), 520);
    EXPECT_EQ(flow->pointsText(), "520 points won. Chest delivered!");

    model->calcInsteadSteps();
    EXPECT_TRUE(flow->isStepsWhite());
    // Each bomb event moves the ordinal on by one while the total stays 3.
    for (const char* text : {"Conversion of 1st step from 3 to bomb", "Conversion of 2nd step from 3 to bomb",
                             "Conversion of 3rd step from 3 to bomb"}) {
        send(BVEM::eAnimInsteadStepsBomb);
        EXPECT_EQ(flow->pointsText(), text);
    }
    send(BVEM::eAnimInsteadStepsBombEnd);
    EXPECT_EQ(flow->pointsText(), "Additional sum calculation");
    // Sent without data, this event marks the start of the bombs' own turn; the message goes back
    // to the points won.
    rec->eventSend(BVEM::eModelSwap);
    EXPECT_EQ(flow->pointsText(), "520 points won. ");

    send(BVEM::eAnimTurnEnd);
    EXPECT_EQ(flow->pointsText(), "520 points won!");
    // The last turn's end starts a wait. Nothing is reported after 270 frames of 20 ms, and the
    // report is there after 290, so the wait ends between 5.4 and 5.8 s.
    tick(270); // 5.4 s
    EXPECT_EQ(rec->count(BVES::eMatch3BonusResult), 0);
    tick(20);
    // The same sum goes out twice, as the window's own result and as the bonus result, and the
    // window then closes with its text emptied.
    EXPECT_EQ(reported(BVEM::eResult), 520);
    EXPECT_EQ(reported(BVES::eMatch3BonusResult), 520);
    EXPECT_FALSE(flow->isOpen());
    EXPECT_EQ(flow->pointsText(), "");
}

TEST_F(SlotMatch3Flow, ReportedTallyAgainstTheServersWin)
{
    // The score is 0 in each case, so the server's win is 0 too. Two triplets bring the flow's own
    // tally to 20, which must not reach the report.
    const struct {
        const char* what;
        int32_t id;
        int64_t doublewin;
        int32_t triplets;
        int64_t reported;
        bool differs;
        const char* event;
    } cases[] = {
        {"bonus as the server counts", 19, 0, 0, 0, false, BVES::eMatch3BonusResult},
        // The server's win is the one credited: a tally past it is logged, never reported.
        {"bonus counted past the server", 19, 0, 2, 0, true, BVES::eMatch3BonusResult},
        {"gamble below its target", 20, 1000, 2, 0, false, BVES::eMatch3GambleResult},
    };
    for (const auto& c : cases) {
        // reported() reads the oldest match, so the events of the previous case have to go.
        rec->heard.clear();
        open(c.id, 5, 0, c.doublewin);
        for (int32_t i = 0; i < c.triplets; ++i)
            combStarts(i + 1, Comb::TRIPLET, 3);
        // The log keeps growing across the cases, so a difference counts only if the phrase first
        // appears during this case's exit().
        const bool before = !logged("differs from the server's").empty();
        // Leaving by hand reports at once, without the wait that follows a finished game.
        flow->exit();
        EXPECT_EQ(reported(c.event), c.reported) << c.what;
        EXPECT_EQ(reported(BVEM::eResult), c.reported) << c.what;
        EXPECT_EQ(!before && !logged("differs from the server's").empty(), c.differs) << c.what;
    }
}

TEST_F(SlotMatch3Flow, InputStateBelongsToItsClient)
{
    MState::noneSet();
    // A possible turn is accepted from the waiting state but not from none, so this call changes
    // nothing.
    MState::possibleTurnSet();
    EXPECT_FALSE(MState::isPossibleTurn());
    MState::waitSet();
    MState::possibleTurnSet();
    EXPECT_TRUE(MState::isPossibleTurn());
    MState::swapSet();
    EXPECT_FALSE(MState::isPossibleTurn());
    EXPECT_TRUE(MState::isSwap());
    {
        Common::BVRuntime other;
        // While this scope lasts, the static calls work on the other runtime's state, which starts
        // at none.
        Common::BVRuntime::Scope scope{other};
        EXPECT_TRUE(MState::isNone());
        MState::chestSet();
    }
    // The chest state set inside the block stayed with the other runtime; with the scope gone, the
    // earlier swap state is seen again.
    EXPECT_TRUE(MState::isSwap());
}

} // namespace
} // namespace BV::Test::SlotMatch3
