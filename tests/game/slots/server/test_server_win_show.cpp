// The server-family machine's win presentation and pay lines on the kit scene and the manual
// clock: a won spin shows its lines one by one with their cells and sounds, goes passive and
// gives Spin back; the same cells keep running; an offered bonus starts instead of the passive
// display; autoplay draws no passive loop; the texts of free games and game ends; the caps in
// their two columns, by side, and anew after a change of the line group.
#include "tests/game/slots/server/BVSlotMachineFixture.h"

#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/server/machine/BVVSlotAnims.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "ui/style/BVVKit.h"

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::BVVSlotCapOver;
using Game::Slots::BVVSlotLines;
using Slot::Slots::BVVSlotAnims;
using State = Game::Slots::BVVSlotState::State;

struct ServerWinShow : SlotMachineFixture {
    std::shared_ptr<BVVSlotAnims> anims;
    std::shared_ptr<BVVSlotLines> lines;
    Platform::BVNodePtr reelsNode;

    ServerWinShow()
    {
        for (auto e : {BVES::eAnimActive, BVES::eAnimPassive, BVES::eAnimStart})
            rec->hear(e);
    }

    // The machine with its presentation: a reel window 500 x 300 holding the cell animators and
    // the lines view; `setup` runs before initTemplate.
    void openShow(const std::string& handle = "slots_kingocean", std::function<void(BVWSlot&)> setup = {})
    {
        open(handle, [&](BVWSlot& s) {
            auto root = s.node();
            reelsNode = node("Reels", root);
            Views::Kit::place(reelsNode, {0.0f, 0.0f}, {500.0f, 300.0f});
            anims = reelsNode->addComponent<BVVSlotAnims>();
            anims->m_txtInfo = label(root, "Info");
            anims->m_txtWin = label(root, "Win");
            auto cells = node("Cells", reelsNode);
            for (int32_t p = 1; p <= 15; ++p)
                anims->m_animators.push_back(
                    Game::Slots::BVVSlotAnimCell::build(cells, "Cell" + std::to_string(p), 9)
                        ->component<Platform::BVAnimator>());
            auto lightning = node("Lightning", reelsNode);
            anims->m_lightning = lightning->addComponent<Platform::BVAnimator>();
            auto l = node("Lines", reelsNode);
            Views::Kit::fill(l);
            lines = l->addComponent<BVVSlotLines>();
            lines->m_capLeft = Game::Slots::BVSlotPresentTemplate::capTemplate(true);
            lines->m_capRight = Game::Slots::BVSlotPresentTemplate::capTemplate(false);
            if (setup)
                setup(s);
        });
    }
    // A result with combinations given as (id, position, cells, win).
    struct Comb {
        int id, position;
        std::string cells;
        int win;
        bool bonus = false;
    };
    // `mult`: the free games' multiplier on the window, 0 for none.
    void resultOf(const std::vector<Comb>& combs, const std::string& window = "6:4,7:4,8:4,9:5,10:6", int mult = 0)
    {
        int win = 0;
        std::string c;
        for (const auto& k : combs) {
            win += k.win;
            c += "<c id=\"" + std::to_string(k.id) + "\" position=\"" + std::to_string(k.position) + "\" cells=\"" +
                 k.cells + "\" win=\"" + std::to_string(k.win) + "\"" + (k.bonus ? " bonus=\"1\"" : "") + "/>";
        }
        auto place = BVData::bvDataFromString(
            "<place id=\"1\"><game win=\"" + std::to_string(win) + "\" bet=\"10\"/><turn><window cells=\"" + window +
            "\"" + (mult ? " mult=\"" + std::to_string(mult) + "\"" : std::string()) + "/>" + (combs.empty() ? "" : "<rounds><round><combinations>" + c + "</combinations></round></rounds>") +
            "</turn></place>");
        server->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
    // A paid spin that stops on `combs`, with `next` the server's following offer.
    void spinTo(const std::vector<Comb>& combs, const std::string& next = "bet", int mult = 0)
    {
        slot->spin();
        resultOf(combs, "6:4,7:4,8:4,9:5,10:6", mult);
        offer(next);
        run(2.1);
        reelsStop();
    }
    std::vector<std::string> drawn(const Platform::BVNodePtr& group) const
    {
        std::vector<std::string> out;
        if (group && !group->isDestroyed())
            for (const auto& c : group->children())
                if (!c->isDestroyed())
                    out.push_back(c->name());
        return out;
    }
    bool cellOn(int32_t p) const
    {
        auto a = anims->m_animators[static_cast<size_t>(p - 1)];
        return a && a->node() && a->node()->activeSelf();
    }
    std::vector<int32_t> cellsOn() const
    {
        std::vector<int32_t> out;
        for (int32_t p = 1; p <= 15; ++p)
            if (cellOn(p))
                out.push_back(p);
        return out;
    }
    int count(const std::string& sound) const
    {
        return static_cast<int>(std::count(sounds->played.begin(), sounds->played.end(), sound));
    }
    std::vector<std::shared_ptr<BVVSlotCapOver>> caps() const
    {
        std::vector<std::shared_ptr<BVVSlotCapOver>> out;
        if (lines->m_parentCaps)
            for (const auto& c : lines->m_parentCaps->children())
                if (auto over = c->component<BVVSlotCapOver>())
                    out.push_back(over);
        return out;
    }
};

TEST_F(ServerWinShow, AWinShowsItsLinesInTurnGoesPassiveAndGivesSpinBack)
{
    openShow();
    EXPECT_EQ(anims->m_txtInfo->text(), "Welcome to \"" + slot->m_modelSlot->name() + "\"!");
    offer("bet");
    slot->m_modelSlot->groupCurrentSet(5);
    spinTo({{1, 1, "6,7,8", 25}, {4, 2, "11,12,13", 15}, {7, 3, "1,2,3", 10}});
    EXPECT_EQ(state->m_state, State::AnimActive);
    // 200 ms, then line 1 for 900, line 2 for 800, line 3 for 700, a top-up of 200, the win sound.
    run(0.21);
    EXPECT_TRUE(heardAny(BVES::eAnimActive));
    EXPECT_EQ(drawn(lines->m_parentActive), (std::vector<std::string>{"1_glow"}));
    EXPECT_EQ(cellsOn(), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(anims->m_txtInfo->text(), "25 points won.");
    EXPECT_EQ(anims->m_txtWin->text(), "25");
    run(0.9);
    EXPECT_EQ(drawn(lines->m_parentActive), (std::vector<std::string>{"2_glow"})) << "the last line goes first";
    EXPECT_EQ(cellsOn(), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(anims->m_txtInfo->text(), "40 points won.");
    run(0.8);
    EXPECT_EQ(drawn(lines->m_parentActive), (std::vector<std::string>{"3_glow"}));
    EXPECT_EQ(count("line"), 3);
    run(0.85);
    EXPECT_FALSE(heardAny(BVES::eAnimPassive)) << "the top-up keeps the last line 900 ms";
    EXPECT_EQ(count("size 3"), 0);
    run(0.1);
    // 50 on a bet of 10 over 10 lines: 3 x the bet or more on six lines or more.
    EXPECT_EQ(count("size 3"), 1);
    EXPECT_TRUE(heardAny(BVES::eAnimPassive));
    EXPECT_EQ(state->m_state, State::AnimPassive);
    // The passive display: every line together, every winning cell.
    EXPECT_EQ(drawn(lines->m_parentPassive), (std::vector<std::string>{"1_glow", "2_glow", "3_glow"}));
    EXPECT_TRUE(drawn(lines->m_parentActive).empty());
    EXPECT_EQ(cellsOn(), (std::vector<int32_t>{1, 2, 3, 6, 7, 8, 11, 12, 13}));
    EXPECT_TRUE(enabled(slot->m_btnSpin));
    // The next spin clears it all.
    slot->spin();
    EXPECT_TRUE(drawn(lines->m_parentPassive).empty());
    EXPECT_TRUE(cellsOn().empty());
    EXPECT_EQ(anims->m_txtInfo->text(), "spin...");
}

// A free game's multiplier is in each line's win and in the running total the line shows.
TEST_F(ServerWinShow, TheLinesTotalCountsTheFreeGamesMultiplier)
{
    openShow();
    offer("bet");
    slot->m_modelSlot->groupCurrentSet(5);
    spinTo({{1, 1, "6,7,8", 25}, {4, 2, "11,12,13", 15}}, "bet", 3);
    run(0.21);
    EXPECT_EQ(anims->m_txtInfo->text(), "75 points won.");
    EXPECT_EQ(anims->m_txtWin->text(), "75");
    run(0.9);
    EXPECT_EQ(anims->m_txtInfo->text(), "120 points won.");
    EXPECT_EQ(anims->m_txtWin->text(), "120");
}

TEST_F(ServerWinShow, TheSameCellsKeepRunningAndALossIsGameOver)
{
    openShow();
    offer("bet");
    spinTo({{1, 1, "6,7,8", 25}, {2, 1, "6,7,8", 40}});
    run(0.21);
    rec->hear(BVES::eAnimStop);
    run(0.9);
    EXPECT_EQ(rec->count(BVES::eAnimStop), 0) << "the second line on the same cells stops nothing";
    EXPECT_EQ(cellsOn(), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(anims->m_txtInfo->text(), "65 points won.");
    run(3.0);
    EXPECT_TRUE(heardAny(BVES::eAnimPassive));

    rec->heard.clear();
    spinTo({});
    EXPECT_EQ(anims->m_txtInfo->text(), "No win this time");
    EXPECT_EQ(anims->m_txtWin->text(), "0");
    run(0.39);
    EXPECT_FALSE(heardAny(BVES::eAnimPassive));
    run(0.02);
    EXPECT_TRUE(heardAny(BVES::eAnimPassive));
    EXPECT_TRUE(cellsOn().empty());
    EXPECT_TRUE(enabled(slot->m_btnSpin));
}

TEST_F(ServerWinShow, AnOfferedBonusStartsAfterItsWaitInsteadOfThePassiveDisplay)
{
    openShow();
    offer("bet");
    spinTo({{22, 1, "6,7,8", 0, true}}, "3");
    run(0.2 + 1.05 + 1.89);
    EXPECT_FALSE(heardAny(BVES::eBonusStart));
    EXPECT_EQ(count("bonus in 3"), 1);
    EXPECT_EQ(count("line bonus"), 1);
    run(0.02);
    EXPECT_EQ(rec->count(BVES::eBonusStart), 1);
    EXPECT_EQ(state->m_state, State::BonusOrGamble);
    run(3.0);
    EXPECT_FALSE(heardAny(BVES::eAnimPassive));
    EXPECT_TRUE(cellsOn().empty()) << "the bonus start switches the cells off";
}

TEST_F(ServerWinShow, AutoplaySendsThePassiveEventButDrawsNoPassiveLoop)
{
    openShow();
    offer("bet");
    BVWSlot::autoplayFlag() = true;
    spinTo({{1, 1, "6,7,8", 25}});
    run(0.2 + 0.9 + 0.01);
    EXPECT_TRUE(heardAny(BVES::eAnimPassive));
    EXPECT_EQ(count("size 2 fade"), 1) << "autoplay's win sound fades";
    EXPECT_TRUE(drawn(lines->m_parentPassive).empty());
    EXPECT_TRUE(cellsOn().empty());
}

TEST_F(ServerWinShow, ARepeatingCombinationSoundReplacesTheWinSound)
{
    openShow();
    sounds->repeating = {1};
    offer("bet");
    spinTo({{1, 1, "6,7,8", 25}});
    run(2.0);
    for (const auto& s : sounds->played)
        EXPECT_EQ(s.rfind("size", 0), std::string::npos) << s;
    EXPECT_GE(count("repeat 1"), 1) << "the passive display's cells play it";
    slot->spin();
    EXPECT_EQ(count("stop repeat 1"), 1) << "the next spin stops it";
}

// With the machine's own desk: a won line's repeating combination sound is heard over the loop
// (read from the recording loop source), and the next spin cuts it off and brings the loop back.
TEST_F(ServerWinShow, ACombinationWinPlaysItsClipAndTheNextSpinCutsItOff)
{
    auto loop = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<Slot::Slots::BVVSlotSounds> desk;
    openShow("slots_kingocean", [&](BVWSlot& s) {
        desk = node("Sounds", s.node())->addComponent<Slot::Slots::BVVSlotSounds>();
        desk->source = std::make_shared<Platform::BVRecordingAudioSource>();
        desk->sourceFade = std::make_shared<Platform::BVRecordingAudioSource>();
        desk->sourceDoubleLoop = loop;
        desk->clips["slot_loop"] = Platform::BVAudioClip::make("slot_loop", 1.0f);
        // Long enough to still sound when the next spin starts.
        desk->combination_array.push_back(Platform::BVAudioClip::make("comb_1_2", 30.0f));
        s.m_sounds = desk;
    });
    offer("bet");
    spinTo({{1, 1, "6,7,8", 25}});
    run(2.0);
    const auto& calls = loop->calls();
    ASSERT_GE(std::count(calls.begin(), calls.end(), "oneshot comb_1_2 1"), 1) << ::testing::PrintToString(calls);
    loop->clearCalls();
    slot->spin();
    run(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "play slot_loop loop"}));
}

TEST_F(ServerWinShow, FreeGameAndGameEndTexts)
{
    struct Case {
        const char* what;
        std::string handle;
        std::function<void(ServerWinShow&)> act;
        std::string info;
    };
    const std::vector<Case> cases = {
        {"a free round", "slots_kingocean",
         [](ServerWinShow& t) {
             t.offer("round", "freeround=\"9\" allround=\"10\"");
             t.server->eventSend(BVES::eSpinStart, Game::Slots::slotBox<std::string>("round"));
         },
         "FREE GAME 2 OF 10"},
        {"a frozen round", "slots_snowqueen",
         [](ServerWinShow& t) {
             t.offer("round", "freeround=\"10\" allround=\"10\"");
             t.server->eventSend(BVES::eSpinStart, Game::Slots::slotBox<std::string>("round"));
         },
         "FROZEN GAME 1 OF 10"},
        {"a lost gamble", "slots_kingocean",
         [](ServerWinShow& t) {
             t.offer("bet", "win=\"0\"");
             t.server->eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(2, 0));
         },
         "The gamble is lost"},
        {"a won gamble", "slots_kingocean",
         [](ServerWinShow& t) {
             t.offer("bet", "win=\"1200\"");
             t.server->eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(2, 1200));
         },
         "Gamble succeed! Doubled to 1 200"},
        {"a won gamble on slots_wd", "slots_wd",
         [](ServerWinShow& t) {
             t.offer("bet", "win=\"60\"");
             t.server->eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(2, 60));
         },
         "Doubled to 60 points"},
        {"a bonus with nothing won", "slots_kingocean",
         [](ServerWinShow& t) {
             t.offer("bet", "win=\"0\"");
             t.server->eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(3, 0));
         },
         "The bonus is over"},
    };
    for (const auto& c : cases) {
        openShow(c.handle);
        c.act(*this);
        EXPECT_EQ(anims->m_txtInfo->text(), c.info) << c.what;
        slot->node()->destroy();
        probe.step();
    }
}

TEST_F(ServerWinShow, CapsStandInTwoColumnsBySideAndFollowTheLineGroup)
{
    openShow("slots_kingocean", [](BVWSlot& s) {
        s.m_data->attrAddInt("lines.cap.left", 10);
        s.m_data->attrAddInt("lines.cap.right", 20);
    });
    slot->m_modelSlot->groupCurrentSet(5);
    slot->onLinesChange();
    // Lines 1..10: line 4 has its cap on the left only, line 5 on the right only.
    std::vector<int32_t> left, right;
    const auto origin = lines->node()->worldRect();
    for (const auto& c : caps()) {
        const auto r = c->node()->worldRect();
        const float x = r.x + r.width / 2.0f - origin.x;
        const float y = r.y + r.height / 2.0f - origin.y;
        const auto* line = slot->m_modelSlot->lines().line(c->m_id);
        ASSERT_NE(line, nullptr);
        if (c->node()->name() == "CapLeft") {
            EXPECT_NEAR(x, 10.0f, 0.01f) << c->m_id;
            EXPECT_NEAR(y, 100.0f * line->point(0)[1], 0.01f) << c->m_id;
            left.push_back(c->m_id);
        } else {
            EXPECT_NEAR(x, 520.0f, 0.01f) << c->m_id;
            EXPECT_NEAR(y, 100.0f * line->point(line->pointCount() - 1)[1], 0.01f) << c->m_id;
            right.push_back(c->m_id);
        }
    }
    EXPECT_EQ(left, (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(right, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
    // Only the new group's caps remain.
    slot->onLinesMinus();
    std::vector<int32_t> ids;
    for (const auto& c : caps())
        ids.push_back(c->m_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7}));
}

TEST_F(ServerWinShow, APointedCapDrawsItsLineOnlyWhileTheReelsRest)
{
    openShow();
    offer("bet");
    run(0.5);
    ASSERT_FALSE(caps().empty());
    auto cap = caps()[0];
    cap->onPointerEnter({});
    EXPECT_EQ(drawn(lines->m_parentNormal), (std::vector<std::string>{std::to_string(cap->m_id) + "_glow"}));
    cap->onPointerExit({});
    EXPECT_TRUE(drawn(lines->m_parentNormal).empty());
    slot->spin();
    cap->onPointerEnter({});
    EXPECT_TRUE(drawn(lines->m_parentNormal).empty());
}

// The bot spins' gesture on the caps: line 1's cap held 3 to 6 s arms them, line 2's disarms
// them, a reel stop's sound the only sign; builds without the developer tools ignore it.
TEST_F(ServerWinShow, HeldCapsArmTheBotSpinsOnlyWithTheDeveloperTools)
{
    openShow();
    offer("bet");
    run(0.5);
    auto cap = [&](int32_t id) -> std::shared_ptr<BVVSlotCapOver> {
        for (const auto& c : caps())
            if (c->m_id == id)
                return c;
        return nullptr;
    };
    auto hold = [&](int32_t id, double seconds) {
        auto c = cap(id);
        ASSERT_TRUE(c);
        c->onPointerDown({});
        run(seconds);
        c->onPointerUp({});
    };
    auto stops = [&] { return std::count(sounds->played.begin(), sounds->played.end(), "stop 0 0"); };
    const auto before = stops();
    hold(2, 4.0); // nothing armed: nothing to disarm
    EXPECT_FALSE(BVWSlot::botFlag());
    EXPECT_EQ(stops(), before);
    hold(1, 2.0); // too short
    EXPECT_FALSE(BVWSlot::botFlag());
    hold(1, 4.0);
#if defined(BV_DEV_TOOLS)
    EXPECT_TRUE(BVWSlot::botFlag());
    EXPECT_EQ(stops(), before + 1);
    hold(2, 4.0);
    EXPECT_FALSE(BVWSlot::botFlag());
    EXPECT_EQ(stops(), before + 2);
#else
    EXPECT_FALSE(BVWSlot::botFlag());
    EXPECT_EQ(stops(), before);
#endif
}

// The freeze show of the expanding-freezing bonus: the lightning over the first double cell,
// the other cells frozen 2 s later, the end 2.5 s after that.
TEST_F(ServerWinShow, TheFreezeShowRunsItsTwoPhasesOnTheClock)
{
    openShow();
    for (auto e : {BVES::eFreezeOther, BVES::eFreezeEnd})
        rec->hear(e);
    auto lightning = anims->m_lightning->node();
    EXPECT_FALSE(lightning->activeSelf());
    server->eventSend(BVES::eFreeze, Game::Slots::slotBox<int32_t>(3));
    EXPECT_TRUE(lightning->activeSelf());
    run(1.98);
    EXPECT_FALSE(heardAny(BVES::eFreezeOther));
    run(0.04);
    EXPECT_EQ(rec->count(BVES::eFreezeOther), 1);
    run(2.46);
    EXPECT_FALSE(heardAny(BVES::eFreezeEnd));
    run(0.04);
    EXPECT_EQ(rec->count(BVES::eFreezeEnd), 1);
    EXPECT_FALSE(lightning->activeSelf());
}

// The donor rule on a shown line: the lead (the last cell that is not wild) and every wild cell
// play their own animation; the other cells mirror the lead's picture.
TEST_F(ServerWinShow, WildCellsAndTheLeadPlayTheirOwnTheOthersMirrorTheLead)
{
    struct Case {
        const char* what;
        std::string window;
        std::vector<int32_t> own, mirrored; // cells 6, 7, 8
    };
    const std::vector<Case> cases = {
        {"all wild", "6:1,7:1,8:1", {6, 7, 8}, {}},
        {"a wild between two parrots", "6:4,7:1,8:4", {7, 8}, {6}},
        {"three parrots", "6:4,7:4,8:4", {8}, {6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openShow();
        offer("bet");
        slot->spin();
        resultOf({{1, 1, "6,7,8", 25}}, c.window);
        offer("bet");
        run(2.1);
        reelsStop();
        run(0.21);
        std::vector<int32_t> own, mirrored;
        for (int32_t p : {6, 7, 8}) {
            auto a = anims->m_animators[static_cast<size_t>(p - 1)];
            auto repeat = a->node()->component<Game::Slots::BVVSlotAnimRepeat>();
            if (repeat && repeat->m_isDonor)
                mirrored.push_back(p);
            else if (a->getInteger("id") == slot->m_modelSlot->result()->symbol(p))
                own.push_back(p);
        }
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(mirrored, c.mirrored);
        slot->node()->destroy();
        probe.step();
    }
}

} // namespace
} // namespace BV::Test::SlotServer
