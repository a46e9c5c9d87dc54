// The server-family reel views on the kit scene: a whole spin from the spin button to the last
// reel at rest on the server's columns, the start and stop stagger and the rolling distance on
// the manual clock, the all-ways tint and the cell hidden under an animated symbol.
#include "tests/game/slots/server/BVSlotMachineFixture.h"

#include "game/slots/server/machine/BVVSlotReel.h"
#include "game/slots/server/machine/BVVSlotReelCorners.h"

#include <algorithm>
#include <cctype>

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::slotBox;
using MotionState = Game::Slots::BVSlotReelMotion::State;
using Slot::Slots::BVVSlotReel;

struct ServerReels : SlotMachineFixture {
    std::vector<std::shared_ptr<BVVSlotReel>> reels;

    // `corners`: the reels whose symbols may span rows, with double pictures "d1".."d9" but
    // none for symbol 5.
    void openWithReels(const BVDataPtr& config = nullptr, bool corners = false)
    {
        open("slots_kingocean", [&](BVWSlot& s) {
            if (config)
                s.m_data = config;
            for (int id = 1; id <= 9; ++id) {
                auto sp = std::make_shared<Platform::BVSprite>();
                sp->name = "s" + std::to_string(id);
                s.m_symbols.push_back(sp);
                auto d = std::make_shared<Platform::BVSprite>();
                d->name = "d" + std::to_string(id);
                if (corners)
                    s.m_symbolsDouble.push_back(id == 5 ? nullptr : d);
            }
            for (int r = 1; r <= 5; ++r) {
                auto n = node("Reel" + std::to_string(r), s.node());
                std::shared_ptr<BVVSlotReel> reel;
                if (corners)
                    reel = n->addComponent<Slot::Slots::BVVSlotReelCorners>();
                else
                    reel = n->addComponent<BVVSlotReel>();
                reel->m_id = r;
                for (int row = 0; row < 3; ++row) {
                    auto c = node("Cell" + std::to_string(row), n);
                    c->transform().setAnchoredPosition({0.0f, 100.0f - 100.0f * row});
                    reel->m_slots.push_back(c->addComponent<Platform::BVImageGraphic>());
                }
                reels.push_back(reel);
                s.m_reels.push_back(reel);
            }
        });
    }
    std::vector<std::string> shown(int reel)
    {
        std::vector<std::string> out;
        for (int row = 0; row < 3; ++row)
            out.push_back(reels[reel - 1]->m_slots[row]->spriteName());
        return out;
    }
    // The server's result with whole columns, top row first; `expanding` the machine's
    // expanding symbol for this result (0: none).
    void resultColumns(const std::vector<std::vector<int>>& cols, int expanding = 0)
    {
        std::string cells;
        for (int r = 1; r <= 5; ++r)
            for (int row = 0; row < 3; ++row) {
                int cell = r + 5 * (2 - row);
                cells += (cells.empty() ? "" : ",") + std::to_string(cell) + ":" + std::to_string(cols[r - 1][row]);
            }
        std::string extra = expanding > 0 ? "\" symbol_expanding=\"" + std::to_string(expanding) : "";
        auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"0\" bet=\"10\"/><turn><window cells=\"" +
                                              cells + extra + "\"/></turn></place>");
        server->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
};

TEST_F(ServerReels, SpinComesToRestOnTheServersColumns)
{
    openWithReels();
    offer("bet");
    slot->spin();
    resultColumns({{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {9, 9, 9}, {6, 5, 4}});
    int stops = 0;
    for (int frame = 0; frame < 600 && rec->count(BVES::eSpinStop) == 0; ++frame) {
        probe.step(1, 10);
        stops = rec->count(BVES::eSpinStop);
    }
    ASSERT_EQ(stops, 1) << "every reel reported its stop";
    EXPECT_EQ(state->m_state, Game::Slots::BVVSlotState::State::WinNone);
    EXPECT_EQ(shown(1), (std::vector<std::string>{"s4", "s5", "s6"}));
    EXPECT_EQ(shown(4), (std::vector<std::string>{"s9", "s9", "s9"}));
    EXPECT_EQ(shown(5), (std::vector<std::string>{"s6", "s5", "s4"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_FLOAT_EQ(reels[0]->m_slots[row]->node()->transform().anchoredPosition().y, 100.0f - 100.0f * row);
    // The machine is idle again.
    EXPECT_TRUE(enabled(slot->m_btnSpin));
}

TEST_F(ServerReels, StaggerAndRollingDistanceOnTheClock)
{
    openWithReels();
    offer("bet");
    slot->m_spinTime = 0.5f;
    slot->spin();
    // Reel 1 winds up at once; reel 5 waits 4 x 0.08 s.
    probe.step(1, 10);
    EXPECT_EQ(reels[0]->motion()->state(), MotionState::Prespin);
    probe.step(30, 10); // 0.31 s
    EXPECT_EQ(reels[4]->motion()->state(), MotionState::Waitspin);
    probe.step(2, 10);
    EXPECT_NE(reels[4]->motion()->state(), MotionState::Waitspin);
    // Rolling: 18 units a 10 ms frame at 1800 units a second.
    ASSERT_EQ(reels[0]->motion()->state(), MotionState::Basespin);
    float before = reels[0]->motion()->images()[0].y;
    probe.step(1, 10);
    float moved = before - reels[0]->motion()->images()[0].y;
    EXPECT_TRUE(moved == 18.0f || moved < 0.0f) << moved; // a wrapped cell jumps up
    EXPECT_FLOAT_EQ(reels[0]->motion()->delta(), 18.0f);

    probe.step(20, 10); // past the 0.5 s spin time
    EXPECT_EQ(rec->count(BVES::eStopping), 0) << "no result yet";
    resultColumns({{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {9, 9, 9}, {6, 5, 4}});
    // The spin time ran out already: one frame later the state stops, reel 5 begins 0.6 s after.
    probe.step(1, 10);
    ASSERT_EQ(rec->count(BVES::eStopping), 1);
    probe.step(59, 10);
    EXPECT_EQ(reels[4]->motion()->state(), MotionState::Basespin);
    EXPECT_NE(reels[0]->motion()->state(), MotionState::Basespin);
    probe.step(2, 10);
    EXPECT_NE(reels[4]->motion()->state(), MotionState::Basespin);
}

// Frames of a loaded device: late, long and uneven steps of the clock.
struct FrameSteps {
    const char* what;
    std::vector<int64_t> ms; // repeated
    int64_t hugeAtStop = 0; // one step this long in the frame after the stop request (ms)
};
struct ServerReelsOnSteps : ServerReels, testing::WithParamInterface<FrameSteps> {};

TEST_P(ServerReelsOnSteps, TheReelsRestOnTheServersColumns)
{
    const auto& c = GetParam();
    openWithReels();
    offer("bet");
    slot->m_spinTime = 0.5f;
    size_t frame = 0;
    auto step = [&] { probe.step(1, c.ms[frame++ % c.ms.size()]); };
    slot->spin();
    for (int i = 0; i < 3; ++i)
        step();
    const std::vector<std::vector<int>> cols{{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {9, 8, 7}, {6, 5, 4}};
    resultColumns(cols);
    for (int i = 0; i < 2000 && rec->count(BVES::eStopping) == 0; ++i)
        step();
    ASSERT_EQ(rec->count(BVES::eStopping), 1) << c.what << ": the stop request";
    if (c.hugeAtStop > 0)
        probe.step(1, c.hugeAtStop);
    for (int i = 0; i < 2000 && rec->count(BVES::eSpinStop) == 0; ++i)
        step();
    ASSERT_EQ(rec->count(BVES::eSpinStop), 1) << c.what << ": every reel reported its stop";
    for (int r = 1; r <= 5; ++r) {
        std::vector<std::string> want;
        for (int s : cols[static_cast<size_t>(r - 1)])
            want.push_back("s" + std::to_string(s));
        EXPECT_EQ(shown(r), want) << c.what << ", reel " << r;
        for (int row = 0; row < 3; ++row)
            EXPECT_FLOAT_EQ(reels[r - 1]->m_slots[row]->node()->transform().anchoredPosition().y,
                            100.0f - 100.0f * row)
                << c.what << ", reel " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ServerReelsOnSteps,
                         testing::Values(FrameSteps{"regular 16 ms", {16}}, FrameSteps{"long 250 ms", {250}},
                                         FrameSteps{"uneven", {5, 90, 16, 180, 33, 7, 250, 41, 120, 3}},
                                         FrameSteps{"one huge step at the stop", {16}, 3000},
                                         FrameSteps{"capped steps of a third of a second", {400}}),
                         [](const testing::TestParamInfo<FrameSteps>& i) {
                             std::string name;
                             for (const char* p = i.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST_F(ServerReels, AllWaysTintAndAnimatedCells)
{
    // A 243-way machine: 9 "lines" show reels 1 and 2 whole, only the middle row of 3 to 5.
    std::string positions;
    for (int i = 1; i <= 243; ++i)
        positions += "<p id=\"" + std::to_string(i) + "\" coords=\"6,7,8,9,10\"/>";
    auto text = machineText("<g id=\"1\" positions=\"1,2,3,4,5,6,7,8,9\"/><g id=\"2\" positions=\"1,2,3\"/>",
                            "<c id=\"1\" price=\"1\"/>");
    auto from = text.find("<positions>") + 11;
    text.replace(from, text.find("</positions>") - from, positions);
    auto cfg = BVData::bvDataFromString(text);
    ASSERT_TRUE(cfg);
    openWithReels(cfg);
    ASSERT_TRUE(slot->m_modelSlot->isLinesAll());
    slot->m_modelSlot->groupCurrentSet(1);
    slot->onLinesChange();
    auto grey = [&](int reel, int row) { return reels[reel - 1]->m_slots[row]->color().r < 0.9f; };
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grey(r, 0), r > 2) << r;
        EXPECT_FALSE(grey(r, 1)) << r;
        EXPECT_EQ(grey(r, 2), r > 2) << r;
    }
    slot->m_modelSlot->groupCurrentSet(2); // 3 lines: reel 1 only
    slot->onLinesChange();
    EXPECT_FALSE(grey(1, 0));
    EXPECT_TRUE(grey(2, 0));

    // The cell under an animated symbol hides for its window position only: cell 7 is (2, 2).
    server->eventSend("/event/slot/anim/start", slotBox<int32_t>(7));
    EXPECT_FALSE(reels[1]->m_slots[1]->node()->activeSelf());
    EXPECT_TRUE(reels[1]->m_slots[0]->node()->activeSelf());
    EXPECT_TRUE(reels[0]->m_slots[1]->node()->activeSelf());
    server->eventSend("/event/slot/anim/stop", slotBox<int32_t>(7));
    EXPECT_TRUE(reels[1]->m_slots[1]->node()->activeSelf());
}

// Spins to rest on `cols` (top row first) with `expanding` as the machine's expanding symbol.
struct ServerReelLooks : ServerReels {
    std::vector<std::string> grown; // "row@ms" of each expanding sound, the clock's ms
    void spinTo(const std::vector<std::vector<int>>& cols, int expanding, bool shadows = true, bool corners = false)
    {
        openWithReels(nullptr, corners);
        // Expanding pictures "e1".."e9"; shadow pictures only for symbols 4 and 5.
        for (int id = 1; id <= 9; ++id) {
            auto e = std::make_shared<Platform::BVSprite>();
            e->name = "e" + std::to_string(id);
            slot->m_symbolsExpanding.push_back(e);
            auto sh = std::make_shared<Platform::BVSprite>();
            sh->name = "h" + std::to_string(id);
            slot->m_symbolsShadow.push_back(shadows && (id == 4 || id == 5) ? sh : nullptr);
        }
        offer("bet");
        slot->spin();
        resultColumns(cols, expanding);
        for (int frame = 0; frame < 600 && rec->count(BVES::eSpinStop) == 0; ++frame)
            probe.step(1, 10);
        ASSERT_EQ(rec->count(BVES::eSpinStop), 1);
        probe.step(30, 10); // the refresh after the stop
    }
    bool grey(int reel, int row) { return reels[reel - 1]->m_slots[row]->color().r < 0.9f; }
};

// A win presented on the top row of four reels, cut short by a gamble, a bonus or the match-3
// window: every cell is drawn again after it, with no cell's stop.
TEST_F(ServerReelLooks, AGameStartedDuringTheWinPresentationLeavesEveryCellDrawn)
{
    spinTo({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}}, 0);
    const auto drawn = [&] {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t r = 0; r < reels.size(); ++r)
            for (size_t i = 0; i < reels[r]->m_slots.size(); ++i)
                if (reels[r]->m_slots[i]->node()->activeSelf())
                    out.push_back({r, i});
        return out;
    };
    const auto window = drawn();
    ASSERT_EQ(window.size(), 15u);
    for (const char* start : {BVES::eGambleStart, BVES::eBonusStart, BVES::eMatch3InitEnd}) {
        for (int cell = 1; cell <= 4; ++cell) // the top row's window positions
            server->eventSend("/event/slot/anim/start", slotBox<int32_t>(cell));
        ASSERT_EQ(drawn().size(), 11u) << start << ": the four animated cells hide";
        server->eventSend(start);
        server->eventSend(BVES::eGambleEnd);
        EXPECT_EQ(drawn(), window) << start;
    }
}

TEST_F(ServerReelLooks, ShadowsAroundTheSymbolShownAndGoneAtTheNextSpin)
{
    spinTo({{4, 7, 6}, {7, 5, 9}, {1, 2, 3}, {9, 9, 9}, {6, 5, 4}}, 0);
    server->eventSend(BVES::eShowShadow, slotBox<int32_t>(7));
    // Symbol 7 shows its expanding picture; 4 and 5 their shadows; the rest is tinted.
    struct Case {
        int reel, row;
        std::string sprite;
        bool grey;
    };
    for (auto c : {Case{1, 0, "h4", false}, Case{1, 1, "e7", false}, Case{1, 2, "s6", true},
                   Case{2, 0, "e7", false}, Case{2, 1, "h5", false}, Case{4, 1, "s9", true},
                   Case{5, 2, "h4", false}}) {
        SCOPED_TRACE(std::to_string(c.reel) + "/" + std::to_string(c.row));
        EXPECT_EQ(shown(c.reel)[static_cast<size_t>(c.row)], c.sprite);
        EXPECT_EQ(grey(c.reel, c.row), c.grey);
        EXPECT_TRUE(reels[c.reel - 1]->m_slots[c.row]->node()->activeSelf());
    }
    // The passive phase takes the tint back; the pictures stay until the reels roll again.
    server->eventSend(BVES::eAnimPassive);
    EXPECT_FALSE(grey(1, 2));
    EXPECT_EQ(shown(1)[0], "h4");
    offer("bet");
    slot->spin();
    probe.step(1, 10);
    EXPECT_NE(shown(1)[0], "h4");
    EXPECT_NE(shown(2)[0], "e7");
}

TEST_F(ServerReelLooks, ExpandingSymbolGrowsOverItsColumnRowByRow)
{
    struct Case {
        std::vector<int> column; // reel 3, top first
        std::vector<std::string> at400, at700; // reel 3's pictures just after 0.4 s and 0.7 s
    };
    // A row that already shows the expanding symbol shows its expanding picture and is skipped
    // without a wait.
    for (const auto& c : {Case{{7, 2, 3}, {"e7", "e7", "s3"}, {"e7", "e7", "e7"}},
                          Case{{1, 7, 3}, {"e7", "e7", "s3"}, {"e7", "e7", "e7"}},
                          Case{{1, 2, 3}, {"e7", "s2", "s3"}, {"e7", "e7", "s3"}}}) {
        SCOPED_TRACE(c.column[0]);
        reels.clear();
        rec->heard.clear();
        sounds->played.clear();
        spinTo({{4, 5, 6}, {7, 8, 9}, c.column, {9, 9, 9}, {6, 5, 4}}, 7);
        ASSERT_EQ(slot->m_modelSlot->symbolExpanding(), 7);
        const auto before = shown(3);
        server->eventSend(BVES::eShowExpanding, slotBox<int32_t>(3));
        probe.step(39, 10);
        EXPECT_EQ(shown(3), before) << "nothing before 0.4 s";
        probe.step(2, 10);
        EXPECT_EQ(shown(3), c.at400);
        probe.step(30, 10);
        EXPECT_EQ(shown(3), c.at700);
        EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "expanding"), 2);
        EXPECT_EQ(shown(4), (std::vector<std::string>{"s9", "s9", "s9"})) << "the event named reel 3 only";
        slot->node()->destroy();
    }
}

// The reels whose symbols may span rows.
struct ServerCornerReels : ServerReelLooks {
    std::shared_ptr<Slot::Slots::BVVSlotReelCorners> corner(int reel)
    {
        return std::dynamic_pointer_cast<Slot::Slots::BVVSlotReelCorners>(reels[reel - 1]);
    }
    float height(int reel, int index) { return reels[reel - 1]->m_slots[index]->node()->transform().sizeDelta().y; }
};

TEST_F(ServerCornerReels, ADoubleRestsStretchedOverTwoRowsAndRollsOutStretched)
{
    // Reel 3 rows 1 and 2 hold a 5 (no double picture of its own: symbol 2's); no other pair.
    spinTo({{4, 5, 6}, {7, 8, 9}, {5, 5, 6}, {1, 2, 3}, {6, 5, 4}}, 0, false, true);
    ASSERT_TRUE(slot->m_modelSlot->result()->isPosDouble(13));
    auto r3 = corner(3);
    ASSERT_EQ(r3->m_indexSymbolDouble, 0);
    EXPECT_EQ(r3->m_doubleRows, 2);
    const float cell = height(1, 0);
    EXPECT_FLOAT_EQ(height(3, 0), cell + 100.0f) << "one pitch more";
    EXPECT_EQ(shown(3)[0], "d2");
    EXPECT_FALSE(r3->m_slots[1]->node()->activeSelf()) << "the row under it is covered";
    EXPECT_TRUE(r3->m_slots[2]->node()->activeSelf());
    EXPECT_FLOAT_EQ(r3->m_slots[0]->node()->transform().anchoredPosition().y, 50.0f) << "its top stays";
    EXPECT_EQ(corner(1)->m_indexSymbolDouble, -1);

    // The next spin: it rolls down stretched, then leaves the bottom as an ordinary cell.
    offer("bet");
    slot->spin();
    bool rolledStretched = false;
    for (int frame = 0; frame < 60 && r3->m_indexSymbolDouble >= 0; ++frame) {
        probe.step(1, 10);
        if (r3->m_indexSymbolDouble >= 0 && r3->motion()->state() == MotionState::Basespin)
            rolledStretched = rolledStretched || height(3, 0) > cell + 1.0f;
    }
    EXPECT_TRUE(rolledStretched);
    EXPECT_EQ(r3->m_indexSymbolDouble, -1);
    EXPECT_FLOAT_EQ(height(3, 0), cell);
}

TEST_F(ServerCornerReels, AroundAnExpandingSymbolTheOthersRestAsShadows)
{
    spinTo({{4, 7, 6}, {7, 8, 9}, {1, 2, 3}, {9, 4, 7}, {6, 5, 4}}, 7, true, true);
    // Shadows exist for 4 and 5 only: the others keep their own picture.
    EXPECT_EQ(shown(1), (std::vector<std::string>{"h4", "e7", "s6"}));
    EXPECT_EQ(shown(5), (std::vector<std::string>{"s6", "h5", "h4"}));
}

TEST_F(ServerCornerReels, TheFreezeKeepsTheDoublesRowsAndTheOthersTurnToShadows)
{
    // The first double anchors at (2, 1): reel 1 keeps its cell at index 1, reel 4 at index 0.
    spinTo({{4, 7, 6}, {5, 5, 6}, {7, 8, 9}, {1, 2, 3}, {6, 5, 4}}, 0, true, true);
    ASSERT_TRUE(slot->m_modelSlot->result()->isPosDouble(12));
    server->eventSend(BVES::eFreeze, slotBox<int32_t>(7));
    struct Case {
        int reel, row;
        bool grey;
    };
    for (auto c : {Case{1, 0, true}, Case{1, 1, false}, Case{1, 2, true}, Case{4, 0, false}, Case{4, 1, true},
                   Case{3, 0, true}, Case{3, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.reel) + "/" + std::to_string(c.row));
        EXPECT_EQ(grey(c.reel, c.row), c.grey);
    }
    // The others: the symbol under the double's row on reel 1 (a 7) keeps its colours, the
    // stretched cell too; the rest show shadows (4 and 5 have them) or are tinted.
    server->eventSend(BVES::eFreezeOther);
    struct Look {
        int reel, row;
        std::string sprite;
        bool grey;
    };
    for (auto c : {Look{1, 0, "h4", false}, Look{1, 1, "s7", false}, Look{1, 2, "s6", true},
                   Look{2, 0, "d2", false}, Look{3, 0, "s7", false}, Look{3, 1, "s8", true},
                   Look{5, 1, "h5", false}, Look{5, 2, "h4", false}}) {
        SCOPED_TRACE(std::to_string(c.reel) + "/" + std::to_string(c.row));
        EXPECT_EQ(shown(c.reel)[static_cast<size_t>(c.row)], c.sprite);
        EXPECT_EQ(grey(c.reel, c.row), c.grey);
    }
    // Without a double in the result neither does anything.
    offer("bet");
    slot->spin();
    resultColumns({{4, 7, 6}, {7, 8, 9}, {1, 2, 3}, {9, 4, 9}, {6, 5, 4}});
    for (int frame = 0; frame < 600 && rec->count(BVES::eSpinStop) < 2; ++frame)
        probe.step(1, 10);
    probe.step(30, 10);
    server->eventSend(BVES::eFreeze, slotBox<int32_t>(7));
    server->eventSend(BVES::eFreezeOther);
    EXPECT_FALSE(grey(1, 0));
    EXPECT_EQ(shown(1)[0], "s4");
}

} // namespace
} // namespace BV::Test::SlotServer
