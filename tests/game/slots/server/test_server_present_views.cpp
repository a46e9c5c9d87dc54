// The server machine's small presentation views on its controller: the message box's messages,
// backgrounds and timed closes by machine, the free-game panel through a series of free games,
// the big win with its plain amount, its sound and its end, and the mascots reading this
// family's spin results (win, match-3 moves, the machine's bet).
#include "tests/game/slots/server/BVSlotMachineFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "game/slots/server/machine/BVVSlotMascotServer.h"
#include "game/slots/server/machine/BVVSlotPopupServer.h"
#include "platform/engine/BVAnimator.h"
#include "platform/media/BVMediaViews.h"
#include "platform/media/BVVideoPlayer.h"

namespace BV::Test::SlotServer {
namespace {

namespace Server = Slot::Slots;

// Adds the big win sound to the shared played list, so a test can check it as the last entry.
struct BigwinSounds : FakeSounds {
    void playBigwin() override { played.push_back("bigwin"); }
};

// Each openWith overwrites these pointers with the views of the newly opened machine. A test that
// opens several in a loop therefore destroys the earlier machine's node before it opens the next.
struct PresentViews : ::testing::Test, SlotMachineClient {
    std::shared_ptr<Server::BVVSlotPopup> popup;
    std::shared_ptr<Server::BVVSlotFreegame> panel;
    std::shared_ptr<Server::BVVSlotBigwin> bigwin;
    std::shared_ptr<Platform::BVAnimator> bigwinAnimator;
    std::shared_ptr<Views::BVVObject> lines;
    Platform::BVNodePtr back[3], ok;
    std::shared_ptr<Platform::BVLabel> current, all, multi, winText, bigwinText;

    // The shipped English texts come first, because the expected strings below are compared with
    // them word for word. The recorder must be told to hear the big win's end, which the tests
    // count.
    PresentViews()
    {
        runtime.setLocalize(shippedEnglishLocalize());
        sounds = std::make_shared<BigwinSounds>();
        rec->hear(BVES::eAnimBigwinEnd);
    }
    // The flag is reached through the class and not through a machine, so it would outlive the
    // test; resetting it keeps a later test from starting with autoplay on.
    ~PresentViews() override { BVWSlot::autoplayFlag() = false; }
    // Builds by hand the nodes the views work on and hooks the views into the machine. With
    // `bigwinClip` false the big win's animator gets no "bigwin" state, which is the case of a
    // machine without the clip.
    void openWith(const std::string& handle, bool bigwinClip = true)
    {
        open(handle, [&](BVWSlot& s) {
            auto root = s.node();
            auto p = node("Popup", root);
            // The label and the Ok button are only placed under the popup's node, before the popup
            // component is added. Unlike the three backgrounds, they are not assigned to it here.
            node("Text", p)->addComponent<Platform::BVLabel>();
            const char* names[] = {"BackInfo", "BackWin", "BackLose"};
            for (int i = 0; i < 3; ++i) {
                back[i] = node(names[i], p);
                // Backgrounds start inactive, so backs() reads "000" until a message turns one on.
                back[i]->setActive(false);
            }
            ok = node("Ok", p);
            ok->addComponent<Platform::BVButton>();
            ok->setActive(false);
            popup = p->addComponent<Server::BVVSlotPopup>();
            popup->m_backInfo = back[0], popup->m_backWin = back[1], popup->m_backLose = back[2];
            s.m_popup = popup;
            lines = node("Lines", root)->addComponent<Views::BVVObject>();
            lines->create();
            s.m_lines = lines;
            auto f = node("Freegames", root);
            panel = f->addComponent<Server::BVVSlotFreegame>();
            // The fixture and the panel share the same label objects, so panelTexts() reads
            // exactly what the panel wrote.
            panel->m_txtFreespinCurrent = current = node("Current", f)->addComponent<Platform::BVLabel>();
            panel->m_txtFreespinAll = all = node("All", f)->addComponent<Platform::BVLabel>();
            panel->m_txtMulti = multi = node("Multi", f)->addComponent<Platform::BVLabel>();
            panel->m_txtWin = winText = node("Win", f)->addComponent<Platform::BVLabel>();
            s.m_freegames = panel;
            auto b = node("Bigwin", root);
            bigwinAnimator = b->addComponent<Platform::BVAnimator>();
            if (bigwinClip)
                bigwinAnimator->addState("bigwin", {"bigwin", 1.0f, false});
            bigwin = b->addComponent<Server::BVVSlotBigwin>();
            bigwin->m_txtWin = bigwinText = node("Amount", b)->addComponent<Platform::BVLabel>();
            s.m_bigwin = bigwin;
        });
    }
    // A "?" tells a popup that has no label from one whose label is empty.
    std::string text() const { return popup->m_text ? popup->m_text->text() : "?"; }
    // One digit for each background in the order information, win, loss: "010" means only the win
    // background is on. It reads each node's own flag, so a background can still count as on while
    // the popup around it is closed.
    std::string backs() const
    {
        std::string s;
        for (const auto& b : back)
            s += b->activeSelf() ? "1" : "0";
        return s;
    }
    // Joins the four labels, as in "3/10 x2 win 40". A win not yet written leaves the string
    // ending in "win " with its space, and the expectations rely on that.
    std::string panelTexts() const
    {
        return current->text() + "/" + all->text() + " x" + multi->text() + " win " + winText->text();
    }
    void send(const char* e, Common::BVObjectPtr data = nullptr) { server->eventSend(e, std::move(data)); }
    // Game seconds in 10 ms frames, the bus's schedules (the views' timed calls) with them.
    void run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame. Plain truncation could lose one: 0.29 * 100
        // comes out just below 29 in floating point and would run 28 frames.
        for (int32_t i = 0; i < static_cast<int32_t>(seconds * 100 + 0.5); ++i) {
            probe.step(1, 10);
            bus->update();
        }
    }
};

TEST_F(PresentViews, TheLowBalanceMessageStaysTenSecondsAndAFreeSpinsMessageRestartsItsCloseAtFive)
{
    openWith("slots_kingocean");
    offer("bet");
    EXPECT_FALSE(popup->isShow());
    EXPECT_FALSE(panel->isShow());
    EXPECT_FALSE(bigwin->isShow());
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(text(), "Not enough money for this bet");
    EXPECT_EQ(backs(), "100");
    EXPECT_TRUE(ok->activeSelf()) << "the first button, inactive as it was, shows";
    EXPECT_FALSE(lines->node()->activeSelf());
    // 9.9 s and then 0.2 s bracket the ten-second close, with 0.1 s to spare on either side.
    run(9.9);
    EXPECT_TRUE(popup->isShow());
    run(0.2);
    EXPECT_FALSE(popup->isShow());
    EXPECT_TRUE(lines->node()->activeSelf());

    // The same event without data must open the message too. Its close would fall due at 10 s, and
    // the free-spins message replaces it after 6 s.
    send(BVES::eBalanceLessBet);
    run(6.0);
    // The round must be offered before the event, since the message takes its 10 games and its
    // multiplier of 3 from it.
    offer("round", "freeround=\"10\" allround=\"10\" mult=\"3\"");
    send(BVES::eFreespinFirst);
    EXPECT_EQ(text(), "10 free games!\nMultiplier 3");
    // 6.0 + 4.5 = 10.5 s since the first message, so a surviving old close would have hidden the
    // popup by now. The next 0.6 s brings the new message to 5.1 s, past its own five.
    run(4.5); // past the low balance's ten seconds
    EXPECT_TRUE(popup->isShow());
    run(0.6);
    EXPECT_FALSE(popup->isShow());

    send(BVES::eBalanceLessBet);
    send(BVES::eSpinStart, Game::Slots::slotBox<std::string>("bet"));
    EXPECT_FALSE(popup->isShow()) << "a spin start closes it";
    EXPECT_EQ(backs(), "100") << "the win and loss backgrounds go, the information one stays";
}

TEST_F(PresentViews, FreeGameResultsAndBonusWinsShowByMachine)
{
    struct Case {
        const char* handle;
        const char* event; // "feature" or "bonus"
        int win;
        const char* text;  // "" for no message
        const char* backs;
    };
    // A free-game win of 0 is silent on one machine and shows a loss text on another. A bonus win
    // of 300 is silent on slots_wd but shown on slots_gusar. Amounts in these messages are grouped
    // by a space, 12500 becoming "12 500".
    const Case cases[] = {
        {"slots_kingocean", "feature", 250, "Free games won\n250 points", "010"},
        {"slots_kingocean", "feature", 0, "", "000"},
        {"slots_snowqueen", "feature", 0, "I'm stronger!\nSee you...", "001"},
        {"slots_snowqueen", "feature", 12500, "Congratulations!\nYou won in a feature\n12 500 points.", "010"},
        {"slots_wd", "bonus", 300, "", "000"},
        {"slots_gusar", "bonus", 300, "Congratulations!\nYou won in the bonus game\n300 points", "010"},
        {"slots_cleo", "bonus", 1500, "Congratulations!\nYou won in the bonus game\n1 500 points", "010"},
        {"slots_cleo", "bonus", 0, "", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handle) + " " + c.event + " " + std::to_string(c.win));
        openWith(c.handle);
        // Switched on by hand, so that its hiding can be seen even in the case that shows no
        // message.
        ok->setActive(true);
        if (std::string(c.event) == "feature") {
            offer("bet", "freeround=\"0\" allround=\"10\" winround=\"" + std::to_string(c.win) + "\"");
            send(BVES::ePopupFreespinResult);
            EXPECT_FALSE(ok->activeSelf()) << "every free-game result hides the first button";
        } else {
            send(BVES::ePopupBonusResult, std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(8, c.win));
        }
        // An empty expected text has the terminator as its first character, which stands for no
        // message.
        EXPECT_EQ(popup->isShow(), *c.text != 0);
        EXPECT_EQ(backs(), c.backs);
        if (*c.text) {
            EXPECT_EQ(text(), c.text);
            EXPECT_FALSE(lines->node()->activeSelf());
            run(4.9);
            EXPECT_TRUE(popup->isShow());
            run(0.2);
            EXPECT_FALSE(popup->isShow());
            EXPECT_EQ(backs(), "000") << "closing takes the win and loss backgrounds off";
        }
        // The machine goes away and one frame passes before the next case opens its own.
        slot->node()->destroy();
        probe.step();
    }
    // Data of another kind shows nothing.
    openWith("slots_gusar");
    // The table shows that this machine does present a bonus win of 300, so here only the type of
    // the data can keep the popup closed.
    send(BVES::ePopupBonusResult, Game::Slots::slotBox<int64_t>(300));
    EXPECT_FALSE(popup->isShow());
}

// The count is the number of games less `freeround`: 10 - 7 = 3 and 12 - 0 = 12. The first game
// reads 1, although 10 - 10 is 0.
TEST_F(PresentViews, ThePanelCountsTheFreeGamesAndEndsOnTheirNumber)
{
    openWith("slots_kingocean");
    offer("bet");
    offer("round", "freeround=\"10\" allround=\"10\" mult=\"2\""); // the first free round: not yet
    EXPECT_FALSE(panel->isShow());
    send(BVES::eFreespinFirst);
    ASSERT_TRUE(panel->isShow());
    EXPECT_EQ(panelTexts(), "1/10 x2 win ");
    // The count moves as soon as the round arrives, but the win of 40 waits for the passive phase,
    // so the result is not given away while the reels still turn.
    offer("round", "freeround=\"7\" allround=\"10\" mult=\"2\" winround=\"40\"");
    EXPECT_EQ(panelTexts(), "3/10 x2 win ");
    send(BVES::eAnimPassive);
    EXPECT_EQ(panelTexts(), "3/10 x2 win 40");
    // The number of games grows from 10 to 12 in mid-series, and both sides of the count must
    // follow it.
    offer("round", "freeround=\"0\" allround=\"12\" mult=\"2\" winround=\"0\"");
    send(BVES::eAnimPassive);
    EXPECT_EQ(panelTexts(), "12/12 x2 win 0") << "a win of 0 is written";
    // The last free game played: the count stands on the number of games.
    offer("bet", "freeround=\"0\" allround=\"12\" winround=\"450\"");
    EXPECT_EQ(current->text(), all->text());
    send(BVES::ePopupFreespinResult);
    EXPECT_FALSE(panel->isShow());
}

TEST_F(PresentViews, TheBigWinShowsItsPlainAmountPlaysItsSoundAndEndsWithItsClip)
{
    // With the clip the end comes when the clip has run out. Without it the end must already have
    // been reported when the send returns, or the machine would stay in its big win.
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "with its clip" : "without a clip");
        openWith("slots_kingocean", clip);
        auto r = std::make_shared<Server::BVMSlotSpinResult>(slot->m_modelSlot.get());
        r->m_win = 12500;
        send(BVES::eAnimBigwin, r);
        // The amount has no grouping here, unlike the popup's "12 500 points".
        EXPECT_EQ(bigwinText->text(), "12500 points");
        EXPECT_EQ(sounds->played.back(), "bigwin");
        if (clip) {
            EXPECT_TRUE(bigwin->isShow());
            EXPECT_TRUE(slot->isBigWinAnim());
            EXPECT_EQ(rec->count(BVES::eAnimBigwinEnd), 0u);
            // 1.1 s outlasts the clip's 1.0 s.
            run(1.1);
        }
        EXPECT_FALSE(slot->isBigWinAnim());
        EXPECT_FALSE(bigwin->isShow());
        EXPECT_EQ(rec->count(BVES::eAnimBigwinEnd), 1u);
        slot->node()->destroy();
        probe.step();
        // The recorder outlives the machine, so without this the second pass would count two ends
        // instead of one.
        rec->heard.clear();
    }
}

// A spin result of the machine with `win` and `steps` match-3 moves.
Server::BVMSlotSpinResultPtr resultOf(const BVWSlot& s, int win, int steps = 0)
{
    auto r = std::make_shared<Server::BVMSlotSpinResult>(s.m_modelSlot.get());
    r->m_win = win;
    // The bonus flag follows from the number of steps, so the default of 0 gives a plain spin
    // result.
    r->m_isBonusMatch3 = steps > 0;
    r->m_match3Steps = steps;
    return r;
}

TEST_F(PresentViews, TheMachinesTurtleFollowsTheSpinsAndHidesForTheMatchBonus)
{
    std::shared_ptr<Platform::BVAnimator> animator;
    std::shared_ptr<Server::BVVSlotTurtle> turtle;
    open("slots_kingocean", [&](BVWSlot& s) {
        auto n = node("Turtle", s.node());
        animator = n->addComponent<Platform::BVAnimator>();
        // The animator knows every state the test expects, and currentState() then tells which one
        // the turtle chose.
        for (const char* st : {"hair", "look", "back", "return", "lost", "hi", "win", "idle"})
            animator->addState(st, {st, 1.0f, false});
        turtle = n->addComponent<Server::BVVSlotTurtle>();
        s.m_hero = turtle;
    });
    EXPECT_EQ(animator->currentState(), "hi") << "made by the machine as its hero";
    struct Case {
        int win, steps;
        const char* after;
    };
    // The middle case wins nothing in money, yet its 10 match-3 moves make the turtle celebrate as
    // for a win.
    for (const auto& c : {Case{0, 0, "lost"}, Case{0, 10, "win"}, Case{5, 0, "win"}}) {
        SCOPED_TRACE(std::to_string(c.win) + " with " + std::to_string(c.steps) + " moves");
        send(BVES::eSpinStart, Game::Slots::slotBox<std::string>("bet"));
        EXPECT_EQ(animator->currentState(), "look");
        send(BVES::eSpinStop, resultOf(*slot, c.win, c.steps));
        EXPECT_EQ(animator->currentState(), "return");
        // Called directly in place of waiting for the "return" clip to end. The win or loss chosen
        // at the spin's stop must be remembered until then.
        turtle->playAfterReturn();
        EXPECT_EQ(animator->currentState(), c.after);
    }
    send(BVES::eMatch3InitEnd);
    EXPECT_FALSE(turtle->isShow());
    // The turtle hidden for the match-3 bonus comes back only with the bonus's end.
    send(BVES::eBonusEnd, std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(19, 40));
    EXPECT_TRUE(turtle->isShow());
}

TEST_F(PresentViews, TheVideoTurtlePlaysTheWinSegmentByTheMachinesBet)
{
    open("slots_kingocean");
    auto& m = *slot->m_modelSlot;
    m.groupCurrentSet(1);
    m.coinCurrentSet(2);
    // The thresholds below are multiples of this bet, so the table holds only while group 1 and
    // coin 2 give 2.
    ASSERT_EQ(m.betCurrent(), 2);
    auto n = node("VideoTurtle");
    n->addComponent<Platform::BVRawImage>();
    auto player = n->addComponent<Platform::BVRecordingVideoPlayer>();
    player->length = 269.0 / 30.0;
    auto turtle = n->addComponent<Server::BVVSlotVideoTurtle>();
    probe.step(2, 20);
    // With a bet of 2, a win of 7 is above 6 and plays three times. A win of 6 is not above 6 but
    // is above 4, so it plays twice, and 4 plays once. A win of 1, below the bet itself, still
    // plays the win segment.
    struct Case {
        int win;
        const char* segment;
    };
    // Strictly above three times the bet: thrice; above twice: twice; else once; nothing: lost twice.
    for (const auto& c : {Case{7, "206-268x3"}, Case{6, "206-268x2"}, Case{5, "206-268x2"}, Case{4, "206-268x1"},
                          Case{1, "206-268x1"}, Case{0, "104-154x2"}}) {
        SCOPED_TRACE(c.win);
        // Each case starts a new spin first, and the two checks after it prove that the spin's own
        // segment replaced the one left by the case before.
        send(BVES::eSpinStart, Game::Slots::slotBox<std::string>("bet"));
        EXPECT_EQ(turtle->m_frameStart, 43);
        EXPECT_EQ(turtle->m_count, 5);
        send(BVES::eSpinStop, resultOf(*slot, c.win));
        EXPECT_EQ(std::to_string(turtle->m_frameStart) + "-" + std::to_string(turtle->m_frameEnd) + "x" +
                      std::to_string(turtle->m_count),
                  c.segment);
    }
    // This node was not made under the machine's node, so the test removes it itself.
    n->destroy();
}

} // namespace
} // namespace BV::Test::SlotServer
