// The pay tables: the count and pay columns of each variant (their order and which label of a
// list each symbol takes), the rule texts with the machine's own text before the generic one
// and the free games printed in the scatter text, page turning and reopening, the reels hidden
// while the page table that asks for it is open, a symbol numbered 0 in a paged table, and the
// machine's pay button.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVWindowShot.h"
#include "tests/support/BVTableShots.h"
#if defined(BV_SLOTS_WINDOW)
#include "platform/window/BVWindow.h"
#include "tests/window/BVWindowFixture.h"
#endif

#include "core/BVData.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace BV::Test::SlotKit {
namespace {

using namespace Game::Slots;

// Reads the shipped paradise configuration from the source tree anew at each call, so an edit made
// to the returned text never reaches the file or another test. If the file cannot be opened, the
// stream stays empty and the result is an empty string, with no error raised here.
std::string paradiseText()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_paradise_model.xml");
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

struct SlotPayTables : SlotKitFixture {
    void SetUp() override
    {
        useShipped();
    }
    // The paradise machine's configuration (bell 20/50/200 for 3/4/5, scatter 2/5 for 3/4)
    // under `handle`, with `edit` applied to its text.
    std::shared_ptr<BVMSlotModel> model(const std::string& handle = "slots_paradise",
                                        const std::function<void(std::string&)>& edit = {})
    {
        // The handle and the configuration are independent: the paradise text is loaded under
        // whatever handle is passed. When two models differ only in handle, any difference in what
        // a table prints comes from the handle.
        auto m = std::make_shared<BVMSlotModel>(handle);
        m->create();
        std::string text = paradiseText();
        // The default `edit` is an empty std::function, and calling one throws
        // std::bad_function_call, hence the test. The edit works on the raw XML, before it is
        // parsed.
        if (edit)
            edit(text);
        // EXPECT, because an ASSERT needs a function that returns void. A failed init is reported
        // and the model is still returned to the caller.
        EXPECT_TRUE(m->init(Common::BVData::bvDataFromString(text)));
        return m;
    }
    // Makes `n` labels under one parent node called `prefix`. The list counts from 0, so ten
    // labels serve the ids 0 to 9 where a table indexes by id, and nine serve the ids 1 to 9 where
    // it indexes by id - 1.
    BVSlotLabels labels(const std::string& prefix, int32_t n)
    {
        BVSlotLabels out;
        auto parent = node(prefix);
        for (int32_t i = 0; i < n; ++i)
            out.push_back(node(prefix + std::to_string(i), parent)->addComponent<Platform::BVLabel>());
        return out;
    }
    // Adds the component and lets one frame pass before handing it over. The callers then fill in
    // the labels and pages and call create() last, since create() is what writes the texts and
    // opens the first page.
    template <class T>
    std::shared_ptr<T> table()
    {
        auto t = node("PayTable")->template addComponent<T>();
        frames(1);
        return t;
    }
};

TEST_F(SlotPayTables, EachVariantWritesItsColumnsInItsOrderIntoItsLabels)
{
    // One: counts and pays by symbol id, the highest count first.
    auto one = table<BVVSlotPayTable>();
    one->m_txtCounts = labels("OneCounts", 10);
    one->m_txtPays = labels("OnePays", 10);
    one->create(model());
    // The bell has id 3 and so index 3 here. Its pays 20/50/200 for 3/4/5 come out highest count
    // first, and each entry, the last one too, ends in a line break.
    EXPECT_EQ(one->m_txtCounts[3]->text(), "5-\n4-\n3-\n");
    EXPECT_EQ(one->m_txtPays[3]->text(), "200\n50\n20\n");
    // The scatter, id 2, pays 5 for four and 2 for three. Five scatters have no pay, so the column
    // has two lines and not three.
    EXPECT_EQ(one->m_txtPays[2]->text(), "5\n2\n") << "counts that pay nothing leave no line";
    EXPECT_EQ(one->m_txtPays[1]->text(), "") << "the wild pays nothing itself";
    EXPECT_EQ(one->m_txtPays[0]->text(), "");

    // Three pages, ascending: the counts by id, the pays by id - 1.
    auto three = table<BVVSlotPayTableThreePages>();
    three->m_txtCounts = labels("ThreeCounts", 10);
    three->m_txtPays = labels("ThreePays", 9);
    // Must be set before create(), which writes the columns. The tables that leave it alone come
    // out in descending order.
    three->m_sortFieldsAscending = BVVSlotPayTableBase::ASCENDING;
    three->create(model());
    EXPECT_EQ(three->m_txtCounts[3]->text(), "3-\n4-\n5-\n");
    // The same bell is read at two indexes: 3 in the counts, 3 - 1 = 2 in the pays. Mixing up the
    // two rules would show the pays of a neighbouring symbol.
    EXPECT_EQ(three->m_txtPays[2]->text(), "20\n50\n200\n");
    EXPECT_EQ(three->m_txtCounts[2]->text(), "3-\n4-\n");
    EXPECT_EQ(three->m_txtPays[1]->text(), "2\n5\n");

    // A short list gives the symbols past its end no column; the one-page table also wants the
    // count label, the paged ones do not.
    auto shortOne = table<BVVSlotPayTable>();
    // Three count labels reach ids 0 to 2. Symbol 4 has a pay label but no count label, so its
    // pays stay empty as well, while the scatter, id 2, has both and is filled.
    shortOne->m_txtCounts = labels("ShortCounts", 3);
    shortOne->m_txtPays = labels("ShortPays", 10);
    shortOne->create(model());
    EXPECT_EQ(shortOne->m_txtPays[4]->text(), "");
    EXPECT_EQ(shortOne->m_txtPays[2]->text(), "5\n2\n");
    auto two = table<BVVSlotPayTableTwoPages>();
    two->m_txtPays = labels("TwoPays", 9);
    two->create(model());
    EXPECT_EQ(two->m_txtPays[3]->text(), "150\n40\n15\n") << "plum, by id - 1, descending";

    // One label a count: " - pay", empty below 1.
    auto modern = table<BVVSlotPayTableModern>();
    // The modern table's list is indexed by symbol id first and by count second. Size 4 gives rows
    // 0 to 3, and just the bell's row 3 receives labels.
    modern->m_txtPays.resize(4);
    // Six labels stand for the counts 0 to 5. The bell pays from three on, so the entries 0, 1 and
    // 2 become empty and the entry 5 reads " - 200".
    modern->m_txtPays[3].textArray = labels("ModernBell", 6);
    modern->create(model());
    std::vector<std::string> row;
    for (const auto& l : modern->m_txtPays[3].textArray)
        row.push_back(l->text());
    EXPECT_EQ(row, (std::vector<std::string>{"", "", "", " - 20", " - 50", " - 200"}));
    // None of the tables above is given labels for the rule texts. The message must be in the log,
    // and yet the columns were filled: a missing rule label is reported and does not stop
    // create().
    EXPECT_FALSE(logged("a rule label is missing").empty());
}

TEST_F(SlotPayTables, TheScatterTextPrintsFifteenFreeGamesOnlyOnTheRouteMachine)
{
    // All three handles load the same paradise configuration, so the number of free games in these
    // sentences follows from the handle alone. The paradise handle has a sentence of its own; the
    // orchard shows the generic one.
    for (auto [handle, want] : std::initializer_list<std::pair<const char*, const char*>>{
             {"slots_mroute", "Scatters anywhere give 15 free games."},
             {"slots_orchard", "Scatters anywhere give 10 free games."},
             {"slots_paradise", "4 scatters anywhere: 10 free games."}}) {
        auto t = table<BVVSlotPayTable>();
        t->m_txtScatterFreegame = labels("Scatter", 1)[0];
        t->m_txtWild = labels("Wild", 1)[0];
        t->m_txtBonusMoves = labels("Moves", 1)[0];
        t->m_txtBonusCount = labels("Count", 1)[0];
        // A starting text of "old" makes the later checks for "" meaningful: they prove that
        // create() cleared the label, where an untouched new label might be empty anyway.
        t->m_txtBonusMoves->setText("old");
        t->m_txtBonusCount->setText("old");
        t->m_txtFreespinShort = labels("Short", 1)[0];
        t->m_txtFreespinShort->setText("old");
        t->create(model(handle));
        EXPECT_EQ(t->m_txtScatterFreegame->text(), want) << handle;
        EXPECT_EQ(t->m_txtWild->text(), std::string(handle) == "slots_paradise"
                                            ? "Wild stands in for the bell and fruit."
                                            : "The wild stands in for other symbols.")
            << handle;
        // No match-3 bonus: both move texts empty; a machine-only text without one: empty.
        EXPECT_EQ(t->m_txtBonusMoves->text(), "") << handle;
        EXPECT_EQ(t->m_txtBonusCount->text(), "") << handle;
        EXPECT_EQ(t->m_txtFreespinShort->text(), "") << handle;
    }
}

TEST_F(SlotPayTables, PagesWrapAndEachVariantReopensWhereItShould)
{
    auto pages = [&](const std::string& name, int32_t n) {
        std::vector<Platform::BVNodePtr> out;
        for (int32_t i = 1; i <= n; ++i)
            out.push_back(node(name + std::to_string(i)));
        return out;
    };
    // One digit per page, page 1 first, so "010" means that page 2 alone is open. It reads each
    // node's own flag, and two open pages would show up as two ones.
    auto shown = [](const std::vector<Platform::BVNodePtr>& p) {
        std::string s;
        for (const auto& n : p)
            s += n->activeSelf() ? "1" : "0";
        return s;
    };
    {
        auto t = table<BVVSlotPayTableModern>();
        auto p = pages("Modern", 3);
        t->m_page1 = p[0], t->m_page2 = p[1], t->m_page3 = p[2];
        t->create(model());
        EXPECT_EQ(shown(p), "100");
        t->onPrev();
        EXPECT_EQ(shown(p), "001") << "1 back to 3";
        t->onNext();
        EXPECT_EQ(shown(p), "100") << "3 on to 1";
        // The walk so far is 1, 3, 1. This step goes to page 2, which differs from the opening
        // page, so the check after show() can tell a remembered page from a reset one.
        t->onNext();
        t->hide();
        t->show();
        EXPECT_EQ(shown(p), "010") << "reopens on the page last shown";
    }
    {
        auto t = table<BVVSlotPayTableThreePages>();
        auto p = pages("Three", 3);
        t->m_page1 = p[0], t->m_page2 = p[1], t->m_page3 = p[2];
        auto bg = node("Background")->addComponent<Platform::BVImageGraphic>();
        t->m_bg = bg;
        // Page 3 alone gets a background picture here. Turning to a page without one leaves the
        // current picture in place, as the check after reopening shows.
        t->m_spriteBgPage3 = std::make_shared<Platform::BVSprite>();
        t->create(model());
        t->onPrev();
        EXPECT_EQ(shown(p), "001");
        EXPECT_EQ(bg->sprite(), t->m_spriteBgPage3);
        t->hide();
        // The background is a node of its own, not a child of the table, so hide() and show() have
        // to switch it separately.
        EXPECT_FALSE(bg->node()->activeSelf());
        t->show();
        EXPECT_EQ(shown(p), "100") << "reopens on page 1";
        EXPECT_TRUE(bg->node()->activeSelf());
        EXPECT_EQ(bg->sprite(), t->m_spriteBgPage3) << "page 1 has no picture of its own";
    }
    {
        auto t = table<BVVSlotPayTableTwoPages>();
        auto p = pages("Two", 2);
        t->m_page1 = p[0], t->m_page2 = p[1];
        auto next = node("Next"), prev = node("Prev");
        // The plain button goes on each node before the game button does, and a frame passes
        // before create() sets which of them can be pressed.
        next->addComponent<Platform::BVButton>();
        prev->addComponent<Platform::BVButton>();
        t->m_btnNext = next->addComponent<BVGameButton>();
        t->m_btnPrev = prev->addComponent<BVGameButton>();
        frames(1);
        t->create(model());
        EXPECT_EQ(shown(p), "10");
        // This variant also guards its ends through its buttons: on page 1 just the next button is
        // enabled, on page 2 just the previous one.
        EXPECT_TRUE(t->m_btnNext->isEnable());
        EXPECT_FALSE(t->m_btnPrev->isEnable());
        t->onNext();
        t->hide();
        t->show();
        EXPECT_EQ(shown(p), "01") << "reopens on the page last shown";
        EXPECT_FALSE(t->m_btnNext->isEnable());
        EXPECT_TRUE(t->m_btnPrev->isEnable());
        t->onPrev();
        EXPECT_EQ(shown(p), "10");
    }
    {
        auto t = table<BVVSlotPayTablePirates>();
        auto p = pages("Pirates", 3);
        t->m_page1 = p[0], t->m_page2 = p[1], t->m_page3 = p[2];
        t->create(model());
        // The pages are switched off directly, without telling the table. It then turns nothing,
        // and it turns again once page 1 is switched on the same way, so its current page is read
        // from the nodes.
        for (const auto& n : p)
            n->setActive(false);
        t->onPageNext();
        EXPECT_EQ(shown(p), "000") << "no page shown: nothing to turn";
        p[0]->setActive(true);
        // Starting at page 1, three steps forward give 2, 3 and 1, and one step back from 1 gives
        // 3. Both ends wrap.
        std::string walk;
        for (int i = 0; i < 3; ++i) {
            t->onPageNext();
            walk += shown(p) + " ";
        }
        t->onPagePrev();
        walk += shown(p);
        EXPECT_EQ(walk, "010 001 100 001");
    }
}

TEST_F(SlotPayTables, TheReelsHideWhileThePageTableIsOpenButNotDuringASpin)
{
    auto state = node("State")->addComponent<BVVSlotState>();
    state->create();
    auto t = table<BVVSlotPayTablePirates>();
    // The column labels matter even though this test is about the reels: a table without columns
    // does not react to the show and hide events, as the bare table below demonstrates.
    t->m_txtCounts = labels("Counts", 10);
    t->m_txtPays = labels("Pays", 10);
    t->m_reels = node("Reels");
    t->m_anims = node("Anims");
    t->m_txtLinesLeft = node("LinesLeft");
    t->m_txtLinesRight = node("LinesRight");
    t->create(model());
    // This variant indexes its pays by id: the plum, id 4, is at index 4, where the two-page table
    // has it at 3.
    EXPECT_EQ(t->m_txtPays[4]->text(), "150\n40\n15\n");
    // One character per node in the order reels, animations, left and right line numbers, with "-"
    // for a hidden one. "rall" means that all four are showing.
    auto visible = [&] {
        return std::string(t->m_reels->activeSelf() ? "r" : "-") + (t->m_anims->activeSelf() ? "a" : "-") +
               (t->m_txtLinesLeft->activeSelf() ? "l" : "-") + (t->m_txtLinesRight->activeSelf() ? "l" : "-");
    };
    send(BVES::ePayTableShow);
    EXPECT_EQ(visible(), "----");
    send(BVES::ePayTableHide);
    EXPECT_EQ(visible(), "rall");
    send(BVES::eSpinStart);
    // Without a state that counts as spinning, the next two checks would not exercise the spin
    // case at all, so the test stops here if it was not reached.
    ASSERT_TRUE(state->isSpinOrStopping());
    send(BVES::ePayTableShow);
    EXPECT_EQ(visible(), "rall") << "during a spin";
    send(BVES::ePayTableHide);
    EXPECT_EQ(visible(), "rall");
    // Without any column the table follows neither event.
    auto bare = table<BVVSlotPayTablePirates>();
    bare->m_reels = node("BareReels");
    // The spin started above would by itself keep the reels showing. Resetting the state removes
    // that reason, so the bare table's reels can stay visible only because it has no columns.
    state->m_state = BVVSlotState::State::None;
    bare->create(model());
    send(BVES::ePayTableShow);
    EXPECT_TRUE(bare->m_reels->activeSelf());
    // The first table still listens and has just hidden its nodes. They must be showing again
    // before it is retired; otherwise the last check could not tell whether it ignored the event.
    send(BVES::ePayTableHide);
    t->retire(false);
    send(BVES::ePayTableShow);
    EXPECT_EQ(visible(), "rall") << "retired";
}

TEST_F(SlotPayTables, ASymbolNumberedZeroIsSkippedByThePagedTablesWithAnError)
{
    auto m = model("slots_paradise", [](std::string& text) {
        const std::string at = "<s id=\"1\"";
        // The new element goes directly before symbol 1. The marker has to be present in the text,
        // because insert() throws std::out_of_range at npos.
        text.insert(text.find(at), "<s id=\"0\" name=\"blank\"/>\n    ");
    });
    // Confirms that the model itself accepts the symbol 0, so that leaving it out is the table's
    // doing. By id - 1 its pay label would be at index -1.
    ASSERT_TRUE(m->symbolObject(0));
    auto t = table<BVVSlotPayTableThreePages>();
    t->m_txtCounts = labels("Counts", 10);
    t->m_txtPays = labels("Pays", 9);
    t->create(m);
    EXPECT_FALSE(logged("symbol id 0 has no column").empty());
    EXPECT_EQ(t->m_txtPays[2]->text(), "200\n50\n20\n") << "the others still fill";
}

// The kit's table shows every symbol's picture beside its pays; a symbol the kit has no
// picture of shows its name there instead.
TEST_F(SlotPayTables, TheKitsTableShowsEachSymbolsPictureAndTheNameOfOneWithout)
{
    for (bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "the bell renamed gong" : "as shipped");
        auto m = model("slots_paradise", [&](std::string& text) {
            // 11 is the length of name="bell" with its quotes, so exactly the attribute is
            // replaced. The id and the pays stay as they were, and the picture lookup by name is
            // what changes.
            if (renamed)
                text.replace(text.find("name=\"bell\""), 11, "name=\"gong\"");
        });
        auto n = node("KitPayTable");
        auto t = BVVSlotPayTable::build(n, 9);
        t->create(m);
        for (int32_t id = 1; id <= 9; ++id) {
            SCOPED_TRACE(id);
            const auto& name = m->symbolObject(id)->name;
            // In the first pass no symbol is called gong, so all nine must have a picture and an
            // empty name. In the second the bell alone swaps the two.
            const bool gong = name == "gong";
            EXPECT_EQ(t->m_symbolPictures[static_cast<size_t>(id)]->node()->activeSelf(), !gong);
            if (!gong) {
                EXPECT_EQ(t->m_symbolPictures[static_cast<size_t>(id)]->spriteName(), "slot_paradise_" + name);
            }
            EXPECT_EQ(t->m_symbolNames[static_cast<size_t>(id)]->text(), gong ? "gong" : "");
        }
        n->destroy();
        frames(1);
    }
}

// The machine's own pay table: made hidden with the machine, opened and closed by the pay
// button, closed by a spin.
TEST_F(SlotPayTables, ThePayButtonOpensTheMachinesTableAndASpinClosesIt)
{
    // The listener counts from the moment it is told to hear an event, so both are registered
    // before the machine is built.
    listener->hear(BVES::ePayTableShow);
    listener->hear(BVES::ePayTableHide);
    auto n = BVWSlot::registerTemplate()->build();
    scene.root()->addChild(n);
    auto w = n->component<BVWSlot>();
    w->m_handle = "slots_paradise";
    w->m_balance = [] { return int64_t{123456}; };
    w->initTemplate(nullptr);
    w->m_modelSlot->stateScriptSet("spin");
    frames(2);
    // The machine holds its table through another type. A null result here would mean that it
    // built a different variant, and the fields read below would not exist.
    auto t = std::dynamic_pointer_cast<BVVSlotPayTable>(w->m_payTable);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->node()->activeSelf());
    EXPECT_EQ(t->m_symbolNames[3]->text(), "") << "the bell has its picture";
    EXPECT_EQ(t->m_symbolPictures[3]->spriteName(), "slot_paradise_bell");
    EXPECT_EQ(t->m_txtPays[3]->text(), "200\n50\n20\n");
    ASSERT_TRUE(probe.press(w->m_btnInfo->node()));
    frames(1);
    EXPECT_TRUE(t->node()->activeSelf());
    EXPECT_EQ(listener->count(BVES::ePayTableShow), 1u);
    ASSERT_TRUE(w->m_lines);
    EXPECT_FALSE(w->m_lines->node()->activeSelf()) << "the line numbers give way to the table";
    ASSERT_TRUE(probe.press(w->m_btnInfo->node()));
    frames(1);
    EXPECT_FALSE(t->node()->activeSelf());
    EXPECT_EQ(listener->count(BVES::ePayTableHide), 1u);
    EXPECT_TRUE(w->m_lines->node()->activeSelf());
    // The third press opens the table again. The hide count then goes from 1, by the button, to 2,
    // by the spin, which shows that the spin closes it through the same event.
    ASSERT_TRUE(probe.press(w->m_btnInfo->node()));
    w->spin();
    EXPECT_FALSE(t->node()->activeSelf()) << "a spin closes it";
    EXPECT_EQ(listener->count(BVES::ePayTableHide), 2u);
    n->destroy();
    frames(1);
}

#ifdef BV_SLOTS_WINDOW
// The machine's pay table as a person sees it on each device.
TEST(SlotKitWindow, TheScriptMachinesPayTableIsDrawnOnEachDevice)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    for (const char* profile : {"phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"}) {
        SlotKitClient k;
        k.useShipped();
        BVShotDevice device(profile, true);
        device.fit(k.scene);
        auto root = BVWSlot::registerTemplate()->build();
        k.scene.root()->addChild(root);
        auto w = root->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->m_balance = [] { return int64_t{123456}; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        k.frames(2);
        // Opens the table by a direct call and not by a press; the test above covers the way
        // through the button.
        w->info();
        k.frames(2);
        Platform::BVWindow window(k.scene, device.profile);
        std::string error;
        if (!window.open("slot pay table", error)) {
            GTEST_SKIP() << "no window: " << error;
        }
        // A fatal failure inside a helper only leaves the helper. This wrapper makes it end the
        // test as well, before the next profile is drawn.
        ASSERT_NO_FATAL_FAILURE(
            drawnNotBlank(window, shotsDir(k.tmp) / (std::string("slot-script-paytable-") + profile + ".png")));
        root->destroy();
        k.frames(1);
    }
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
