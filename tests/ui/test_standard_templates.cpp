// The client's own frame templates: each builds and gives its view the parts it reads; the
// windows open through the modal manager with pressable buttons inside the safe area; a wait
// shows and goes; a picker lists its items and reports the row it turns to; the layouts keep
// the content between their bars and inside the safe area.

#include "tests/ui/BVMediaFixture.h"

#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVPlatform.h"

#include "platform/device/BVScreen.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/bars/BVVToolBars.h"
#include "ui/modals/BVVExitGame.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalWait.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVVLayouts.h"
#include "ui/navigation/BVVWait.h"
#include "ui/pickers/BVVDatePicker.h"
#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/BVVSinglePicker.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Platform::BVNodePtr;
using Platform::BVRect;

namespace {

// A client of the phone's size (the test platform's screen) with the standard templates in
// its storage and a modal manager over a modal place that covers the canvas.
struct Standard : Test::BVMediaFixture {
    std::shared_ptr<BVVPrefabStorage> storage = std::make_shared<BVVPrefabStorage>();
    std::shared_ptr<BVVModalManager> mgr;
    BVNodePtr place;
    // The session callbacks in the order they ran. Tests compare the whole list, so a missing,
    // repeated or swapped call fails.
    std::vector<std::string> calls;

    // The order matters: the canvas gets its size before the place is stretched over it, the
    // storage is filled and made current before the manager can open a window, and the callbacks
    // are set before create. The canvas takes the screen's pixel size, so one unit is one pixel
    // here.
    Standard()
    {
        auto& s = *platform->screen();
        scene.setSize(static_cast<float>(s.width()), static_cast<float>(s.height()));
        place = stretched("ModalPlace");
        BVVStandardTemplates::fill(*storage);
        BVVPrefabStorage::setInstance(storage);
        mgr = std::make_shared<BVVModalManager>(place);
        mgr->onSessionShutdown = [this] { calls.push_back("shutdown"); };
        mgr->onDisableBackButton = [this] { calls.push_back("disableBack"); };
        mgr->create();
        probe.step();
    }
    ~Standard() override
    {
        // The guard keeps destroy from running a second time on a manager that is already
        // destroyed. The callbacks capture this fixture, whose members are still alive while the
        // destructor body runs.
        if (!mgr->isDestroy())
            mgr->destroy();
    }
    BVNodePtr stretched(const std::string& name)
    {
        // With the anchors in opposite corners and no size delta, the node has its parent's
        // rectangle and keeps following it when the canvas changes size.
        auto n = node(name);
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        return n;
    }
    // The safe area in canvas units.
    BVRect safeArea()
    {
        auto& s = *platform->screen();
        auto a = s.safeArea();
        // The width alone gives the ratio for both axes, so canvas and screen must have the same
        // proportions. A canvas 540 wide on a screen 1080 wide gives 0.5. It is worked out anew at
        // each call and so follows a turned screen.
        float k = scene.rootRect().width / static_cast<float>(s.width());
        return {a.x * k, a.y * k, a.width * k, a.height * k};
    }
    // The outer rectangle comes first and the inner second; swapped, the check means something
    // else. The small allowance absorbs rounding in the layout, so an edge 0.005 outside still
    // passes.
    static bool within(const BVRect& in, const BVRect& r)
    {
        const float e = 0.01f;
        return r.x >= in.x - e && r.y >= in.y - e && r.x + r.width <= in.x + in.width + e &&
               r.y + r.height <= in.y + in.height + e;
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0..50 and
    // 50..100 fail on 50 < 50. A rectangle without width that lies inside another does count, so
    // empty ones must be left out by the caller.
    static bool overlap(const BVRect& a, const BVRect& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Every active button under `root`: at least the touch size, inside the safe area, none
    // over another.
    void checkButtons(const BVNodePtr& root, size_t expected)
    {
        // Each rectangle is compared with those collected before it, so a pair is tested once and
        // a button never meets itself.
        std::vector<BVRect> rects;
        for (auto& b : root->componentsInChildren<Platform::BVButton>(false)) {
            auto r = b->node()->worldRect();
            SCOPED_TRACE(b->node()->name());
            EXPECT_GE(r.width, Style::touchMin);
            EXPECT_GE(r.height, Style::touchMin);
            EXPECT_TRUE(within(safeArea(), r));
            for (auto& o : rects)
                EXPECT_FALSE(overlap(o, r));
            rects.push_back(r);
        }
        // The count catches a button that is missing or switched off; without it, a window with no
        // buttons would pass the loop.
        EXPECT_EQ(rects.size(), expected);
    }
    // Passes a null modal on as a null node, which press below turns into a plain false.
    BVNodePtr modalNode(const std::shared_ptr<BVVModal>& m) { return m ? m->node() : nullptr; }
    bool press(const BVNodePtr& root, const std::string& path)
    {
        // A null root, a path that leads nowhere and a press that is not accepted all give false,
        // so one ASSERT_TRUE at the caller covers the three.
        auto n = root ? root->find(path) : nullptr;
        return n && probe.press(n);
    }
};

} // namespace

// Walks the three lists of template names, builds each template and runs the check stored under
// its name. The checks look at freshly built nodes: no frame is stepped and nothing is opened, so
// the parts have to be wired by the template itself.
TEST_F(Standard, EveryTemplateBuildsWithThePartsItsViewReads)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    using Check = std::function<void(const BVNodePtr&)>;
    // Makes a check for one kind of layout. The flags are captured by value because the returned
    // function outlives this call. An ASSERT inside any of these checks leaves only that check,
    // and the loop goes on with the next template.
    auto layout = [](bool bars, bool tool) {
        return Check([bars, tool](const BVNodePtr& n) {
            auto l = n->component<BVVLayout>();
            ASSERT_TRUE(l);
            EXPECT_TRUE(l->mainContentPlace());
            EXPECT_TRUE(l->background());
            EXPECT_TRUE(n->find("SafeArea"));
            if (!bars)
                return;
            // The component was fetched as the base layout, and the casts tell which kind it
            // really is. The result for the toolbar is compared with the flag, so a navbar layout
            // that turns out to have a toolbar fails as well.
            auto nb = std::dynamic_pointer_cast<BVVLayoutNavbar>(l);
            ASSERT_TRUE(nb);
            EXPECT_TRUE(nb->navbarPlace && nb->navbarType && nb->m_waitPlace && nb->m_waitType &&
                        nb->m_statusbarPlace && nb->m_statusbarType);
            auto tb = std::dynamic_pointer_cast<BVVLayoutNavbarToolbar>(l);
            EXPECT_EQ(tb != nullptr, tool);
            if (tb) {
                EXPECT_TRUE(tb->toolbarPlace && tb->toolbarType);
            }
        });
    };
    // Shared by the string and country pickers. The wheel must scroll the very node that receives
    // the rows, and its pitch must be positive before any item has been added.
    auto picker = [](const BVNodePtr& n) {
        auto p = n->component<BVVSinglePicker>();
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->picker && p->place && p->CellHolderPrefab && p->CellPrefab);
        EXPECT_EQ(p->picker->content, p->place);
        EXPECT_GT(p->picker->pitch(), 0.0f);
    };
    // The keys are the template names themselves. A new template needs an entry here, or the
    // lookup in the loop below stops the test.
    const std::map<std::string, Check> checks{
        {BVVStandardTemplates::layoutPlain, layout(false, false)},
        {BVVStandardTemplates::layoutNavbar, layout(true, false)},
        {BVVStandardTemplates::layoutNavbarToolbar, layout(true, true)},
        {BVVStandardTemplates::navBar,
         [](const BVNodePtr& n) {
             auto b = n->component<BVVNavBarLobby>();
             ASSERT_TRUE(b);
             EXPECT_TRUE(b->caption && b->backButton && b->backButtonIcon && b->infoButton);
         }},
        {BVVStandardTemplates::navBarGame, [](const BVNodePtr& n) { EXPECT_TRUE(n->component<BVVNavBarGame>()); }},
        {BVVStandardTemplates::toolBar,
         [](const BVNodePtr& n) {
             auto b = n->component<BVVToolBarLobby>();
             ASSERT_TRUE(b);
             EXPECT_TRUE(b->nickText && b->cashText && b->ratingText && b->profileButton && b->bankButton);
         }},
        {BVVStandardTemplates::statusBar, [](const BVNodePtr& n) { EXPECT_TRUE(n->component<BVVStatusBar>()); }},
        {BVVStandardTemplates::layoutWait,
         [](const BVNodePtr& n) {
             auto w = n->component<BVVWait>();
             ASSERT_TRUE(w);
             EXPECT_TRUE(w->errorText && w->percentText && w->m_progressLoading && w->m_progressUnpacking);
         }},
        {"BVVWait",
         [](const BVNodePtr& n) {
             auto w = n->component<BVVModalWait>();
             ASSERT_TRUE(w);
             EXPECT_TRUE(w->WaitLabelText && w->WaitDescription && w->WaitIcon);
         }},
        {"BVVWaitLarge", [](const BVNodePtr& n) { EXPECT_TRUE(n->component<BVVModalWait>()); }},
        {"BVVModalYesNo",
         [](const BVNodePtr& n) {
             auto m = n->component<BVVModalYesNo>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->frame && m->titleLabel && m->descrLabel && m->yesButton && m->noButton &&
                         m->yesButtonLabel && m->noButtonLabel);
         }},
        {"BVVModalExit",
         [](const BVNodePtr& n) {
             auto m = n->component<BVVModalExit>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->TitleLabel && m->yesButton && m->noButton && m->yesButtonLabel && m->noButtonLabel);
         }},
        {"BVVModalNews",
         [](const BVNodePtr& n) {
             auto m = n->component<BVVModalNews>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->frame && m->titleLabel && m->descrLabel && m->okButton && m->okButtonLabel);
         }},
        {"BVVExitGame",
         [](const BVNodePtr& n) {
             auto m = n->component<BVVExitGame>();
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->m_title && m->m_buttonYes && m->m_buttonNo);
         }},
        {"BVVPicker2Buttons",
         [](const BVNodePtr& n) {
             // The absence of the four-button view is checked too, so that the two templates
             // cannot be mixed up.
             auto p = n->component<BVVPicker2Buttons>();
             ASSERT_TRUE(p);
             EXPECT_TRUE(p->Button1Label && p->Button2Label);
             EXPECT_FALSE(n->component<BVVPicker4Buttons>());
         }},
        {"BVVPicker4Buttons",
         [](const BVNodePtr& n) {
             auto p = n->component<BVVPicker4Buttons>();
             ASSERT_TRUE(p);
             EXPECT_TRUE(p->Button1Label && p->Button2Label && p->Button3Label && p->Button4Label);
         }},
        {"BVVPickerString", picker},
        {"BVVPickerCountry", picker},
        {"BVVDatePicker",
         [](const BVNodePtr& n) {
             auto p = n->component<BVVDatePicker>();
             ASSERT_TRUE(p);
             EXPECT_TRUE(p->pickerMonth && p->pickerDay && p->pickerYear && p->placeMonth && p->placeDay &&
                         p->placeYear && p->CellHolderPrefab && p->CellPrefab);
         }},
    };
    // Counts the templates checked. The lookup catches a template without a check; the comparison
    // at the end catches a check whose template is in none of the three lists.
    size_t seen = 0;
    for (auto* names :
         {&BVVStandardTemplates::layoutNames(), &BVVStandardTemplates::barNames(), &BVVStandardTemplates::modalNames()})
        for (auto& name : *names) {
            SCOPED_TRACE(name);
            auto t = lib.get(name);
            ASSERT_TRUE(t);
            auto n = t->build();
            ASSERT_TRUE(n);
            auto it = checks.find(name);
            ASSERT_NE(it, checks.end());
            it->second(n);
            ++seen;
        }
    EXPECT_EQ(seen, checks.size());
    // Every modal is in the storage's table, where the manager looks it up by class name.
    for (auto& name : BVVStandardTemplates::modalNames())
        EXPECT_TRUE(storage->modal(name)) << name;
    EXPECT_TRUE(mgr->modalPrefabByName(BVVDatePicker::ClassName));
}

TEST_F(Standard, ATemplateTheStorageAlreadyHoldsStays)
{
    // This template carries the name of a standard one but builds something else. It is put into a
    // second storage before fill, while the fixture's storage stays the current one.
    auto own = Platform::BVTemplate::make("BVVModalExit", [] { return Platform::BVNode::make("Own"); });
    auto other = std::make_shared<BVVPrefabStorage>();
    other->modals.push_back(own);
    BVVStandardTemplates::fill(*other);
    // The pointers are compared, so a rebuilt template of the same name would not pass. The
    // standard ones the storage lacked are still added.
    EXPECT_EQ(other->modal("BVVModalExit"), own);
    EXPECT_TRUE(other->modal("BVVModalYesNo"));
    // The lookup by name shows one entry only. Counting the table shows that no second template of
    // that name was added behind it.
    size_t exits = 0;
    for (auto& t : other->modals)
        exits += t->name() == "BVVModalExit";
    EXPECT_EQ(exits, 1u);
}

TEST_F(Standard, ExitConfirmationShowsItsButtonsAndTheyDoWhatTheySay)
{
    auto exit = mgr->modalShow<BVVModalExit>(nullptr, true);
    ASSERT_TRUE(exit);
    // Two frames let the window start and its layout settle before any rectangle is read. The
    // other window tests wait for the same reason.
    probe.step(2);
    auto n = modalNode(exit);
    ASSERT_EQ(n->parent(), place);
    EXPECT_EQ(exit->TitleLabel->text(), "Exit game?");
    EXPECT_EQ(exit->yesButtonLabel->text(), "Yes");
    EXPECT_EQ(exit->noButtonLabel->text(), "No");
    checkButtons(n, 2);
    // The panel sits inside the safe area, the scrim over the whole place.
    EXPECT_TRUE(within(safeArea(), n->find("SafeArea/Panel")->worldRect()));
    EXPECT_EQ(n->worldRect().height, place->worldRect().height);

    // No closes the window and leaves the session alone: the log stays empty, which also makes it
    // ready for the exact comparison after Yes.
    ASSERT_TRUE(press(n, "SafeArea/Panel/Buttons/Row/No"));
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_TRUE(calls.empty());

    // The press has closed the first window, so Yes is tried on a new one.
    exit = mgr->modalShow<BVVModalExit>(nullptr, true);
    probe.step(2);
    ASSERT_TRUE(press(modalNode(exit), "SafeArea/Panel/Buttons/Row/Yes"));
    // The session ends first and the back button is disabled after it. Closing the window must
    // also leave the manager without a back button lock.
    EXPECT_EQ(calls, (std::vector<std::string>{"shutdown", "disableBack"}));
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
}

// Two of the three buttons only close, and each needs a window of its own because the press ends
// it. The log is checked after both, so a callback from either would show.
TEST_F(Standard, EditionExitWindowClosesOnNoAndCloseAndEndsTheSessionOnYes)
{
    for (const char* path : {"SafeArea/Panel/Buttons/Row/No", "SafeArea/Panel/Head/Close"}) {
        SCOPED_TRACE(path);
        auto g = mgr->modalShow<BVVExitGame>(nullptr, true);
        probe.step(2);
        checkButtons(modalNode(g), 3);
        ASSERT_TRUE(press(modalNode(g), path));
        EXPECT_EQ(mgr->modalCount(), 0);
    }
    EXPECT_TRUE(calls.empty());
    auto g = mgr->modalShow<BVVExitGame>(nullptr, true);
    probe.step(2);
    ASSERT_TRUE(press(modalNode(g), "SafeArea/Panel/Buttons/Row/Yes"));
    EXPECT_EQ(calls, (std::vector<std::string>{"shutdown", "disableBack"}));
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(Standard, QuestionWindowWithOneOrTwoButtons)
{
    // The texts go in as title, two button texts and description. They and the delegates are set
    // before the first frame, so the layout measures the final texts.
    auto q = mgr->modalShow<BVVModalYesNo>(nullptr, true);
    q->setLabes("Leave the table?", "Leave", "Stay", "The game goes on without you.");
    // The counter for no is read only after the second window. Its 1 therefore also proves that
    // pressing Yes in the first window did not call the other delegate.
    int yes = 0, no = 0;
    q->onYesPressDelegate = [&] { ++yes; };
    q->onNoPressDeledate = [&] { ++no; };
    probe.step(2);
    auto n = modalNode(q);
    checkButtons(n, 2);
    // The two buttons stand side by side, centred in the panel.
    auto panel = n->find("SafeArea/Panel")->worldRect();
    auto left = n->find("SafeArea/Panel/Buttons/Row/No")->worldRect();
    auto right = n->find("SafeArea/Panel/Buttons/Row/Yes")->worldRect();
    EXPECT_LT(left.x + left.width, right.x);
    // The free space on the left equals that on the right: in a panel from 0 to 600, buttons from
    // 100 to 500 leave 100 on each side.
    EXPECT_NEAR(left.x - panel.x, panel.x + panel.width - (right.x + right.width), 0.5f);
    ASSERT_TRUE(press(n, "SafeArea/Panel/Buttons/Row/Yes"));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(mgr->modalCount(), 0);

    // Equal texts: the no button alone, in the middle.
    q = mgr->modalShow<BVVModalYesNo>(nullptr, true);
    // An empty description is allowed as well. Only the delegate for no is set, since that is the
    // button that remains.
    q->setLabes("Sent", "OK", "OK", "");
    q->onNoPressDeledate = [&] { ++no; };
    probe.step(2);
    n = modalNode(q);
    checkButtons(n, 1);
    panel = n->find("SafeArea/Panel")->worldRect();
    auto only = n->find("SafeArea/Panel/Buttons/Row/No")->worldRect();
    EXPECT_NEAR(only.x + only.width / 2.0f, panel.x + panel.width / 2.0f, 0.5f);
    ASSERT_TRUE(press(n, "SafeArea/Panel/Buttons/Row/No"));
    EXPECT_EQ(no, 1);
    EXPECT_EQ(mgr->modalCount(), 0);
}

// No delegate is set: the button closes the window by itself.
TEST_F(Standard, MessageWindowCloses)
{
    auto m = mgr->modalShow<BVVModalNews>(nullptr, true);
    m->setLabes("News", "Something new", "Fine");
    probe.step(2);
    checkButtons(modalNode(m), 1);
    ASSERT_TRUE(press(modalNode(m), "SafeArea/Panel/Buttons/Row/Ok"));
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(Standard, AWaitShowsItsCaptionAndGoes)
{
    // The wait is given a key and shows the text found for it. Any other key yields the fallback
    // passed with it, or an empty text if there is none.
    runtime.setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
        return key == "wait.SessionOpen" ? std::string("Connecting") : fallback.value_or("");
    });
    // Both sizes go through the same steps. The count of exactly 1 in the second round also shows
    // that the first wait is gone.
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        large ? mgr->modalWaitLargeShow("wait.SessionOpen") : mgr->modalWaitShow("wait.SessionOpen");
        probe.step(2);
        ASSERT_EQ(mgr->modalWaitCount(), 1);
        auto n = mgr->waits()[0]->node();
        ASSERT_EQ(n->parent(), place);
        EXPECT_TRUE(n->activeInHierarchy());
        EXPECT_EQ(std::dynamic_pointer_cast<BVVModalWait>(mgr->waits()[0])->caption(), "Connecting");
        EXPECT_TRUE(within(safeArea(), n->find("SafeArea/Panel")->worldRect()));
        // The bar moves while it waits.
        auto fill = n->find("SafeArea/Panel/Icon/Place/Slide/Fill");
        ASSERT_TRUE(fill);
        // Only a change is asked for, over 10 frames of 30 ms. The direction is left open, so the
        // bar may run either way.
        float x = fill->transform().anchoredPosition().x;
        probe.step(10, 30);
        EXPECT_NE(fill->transform().anchoredPosition().x, x);
        // The frame after hiding gives the node time to go. The place must then be empty, so a
        // wait that was merely switched off would fail.
        mgr->modalWaitHide(true);
        probe.step();
        EXPECT_EQ(mgr->modalWaitCount(), 0);
        EXPECT_TRUE(place->children().empty());
    }
}

TEST_F(Standard, StringPickerListsItsItemsAndReportsTheRowItTurnsTo)
{
    // The items go in as key and text, while the callback gets the text first and the key second.
    // The entries are stored as key:text, so mixing up the two would show.
    std::vector<std::string> picked;
    auto p = BVVModalManager::StringPickerShow(
        "BVVPickerString", {{"m", "Male"}, {"f", "Female"}, {"u", "Unknown"}, {"x", "Other"}},
        [&](const std::string& text, const std::string& key) { picked.push_back(key + ":" + text); });
    ASSERT_TRUE(p);
    probe.step(3);
    auto n = p->node();
    EXPECT_EQ(p->picker->rows(), 4);
    // The rows in view have made their cells; the first row lies on the selection line.
    auto line = n->find("SafeArea/Panel/Wheel/picker/Line")->worldRect();
    auto first = p->place->children()[0];
    ASSERT_TRUE(first->component<BVVScrollCellHolder>()->getCell());
    auto r = first->worldRect();
    EXPECT_NEAR(r.y + r.height / 2.0f, line.y + line.height / 2.0f, 2.0f); // it settles by a unit or so
    // The single button is the close; the rows of the wheel are not buttons.
    checkButtons(n, 1);

    // Rows count from 0, so 2 is the third item, "u". Only the last report is compared, because
    // the wheel may have reported other rows before.
    p->picker->SetElementImmediate(2);
    probe.step(5);
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back(), "u:Unknown");
    // A tap in the wheel's lower third turns it one row on.
    auto wheel = n->find("SafeArea/Panel/Wheel/picker");
    auto w = wheel->worldRect();
    Platform::BVPointerEvent tap;
    // The rectangle's y is its lower edge, so a sixth of the height above it is the middle of the
    // lowest third. From row 2 the tap leads to row 3, "x".
    tap.position = {w.x + w.width / 2.0f, w.y + w.height / 6.0f};
    p->picker->onPointerClick(tap);
    // The wheel turns over several frames; 120 leave it time to arrive before the report is read.
    probe.step(120);
    EXPECT_EQ(picked.back(), "x:Other");

    ASSERT_TRUE(press(n, "SafeArea/Panel/Close"));
    probe.step();
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(Standard, EveryPickerShortcutFindsItsTemplate)
{
    // Each callback adds a different power of ten, so the sum tells which ones ran. The 110 below
    // is 10 from the second button of one picker and 100 from the fourth of the other.
    int touched = 0;
    auto two = BVVModalManager::Button2PickerShow([&] { ++touched; }, [&] { touched += 10; });
    auto four = BVVModalManager::Button4PickerShow(nullptr, nullptr, nullptr, [&] { touched += 100; });
    ASSERT_TRUE(two && four);
    // A null callback is accepted by these shortcuts. None of the pickers is closed here, so they
    // pile up: with the two before and the date after, seven are open.
    EXPECT_TRUE(BVVModalManager::countryPickerShow(nullptr));
    EXPECT_TRUE(BVVModalManager::genderPickerShow(nullptr));
    EXPECT_TRUE(BVVModalManager::genderWithUnknownPickerShow(nullptr));
    EXPECT_TRUE(BVVModalManager::languagesPickerShow(nullptr));
    auto date = BVVModalManager::DataPickerShow(nullptr);
    ASSERT_TRUE(date);
    probe.step(3);
    EXPECT_EQ(date->pickerYear->rows(), 201);
    EXPECT_EQ(date->pickerMonth->rows(), 12);
    // The date picker has its close button only; the other has its four choices and the close.
    checkButtons(date->node(), 1);
    checkButtons(four->node(), 5);
    two->setButton1Label("Take a photo");
    ASSERT_TRUE(press(two->node(), "SafeArea/Panel/Button2"));
    ASSERT_TRUE(press(four->node(), "SafeArea/Panel/Button4"));
    EXPECT_EQ(touched, 110);
    // A button leaves the picker open; its close closes every picker.
    EXPECT_EQ(mgr->modalCount(), 7);
    // One close is pressed, on the picker opened first, and the count drops from 7 to 0.
    ASSERT_TRUE(press(two->node(), "SafeArea/Panel/Close"));
    probe.step();
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(Standard, LayoutsKeepTheContentBetweenTheBarsInsideTheSafeArea)
{
    auto screens = stretched("NavigatorPlace");
    for (auto& name : BVVStandardTemplates::layoutNames()) {
        SCOPED_TRACE(name);
        auto n = Platform::BVTemplateLibrary::current().get(name)->build();
        screens->addChild(n);
        auto layout = n->component<BVVLayout>();
        // The template holds the places for the bars and their types. The bars, the status bar and
        // the wait view are expected to exist only after this call, which comes once the node is
        // in the tree.
        layout->onConstruct();
        probe.step(2);
        auto content = layout->mainContentPlace()->worldRect();
        EXPECT_TRUE(within(safeArea(), content));
        // The bars may not squeeze the content: more than half of the safe height has to remain.
        EXPECT_GT(content.height, safeArea().height / 2.0f);
        auto nb = std::dynamic_pointer_cast<BVVLayoutNavbar>(layout);
        if (nb) {
            ASSERT_TRUE(nb->navBar && nb->m_statusBar && nb->m_waitView);
            auto bar = nb->navBar->worldRect();
            EXPECT_TRUE(within(safeArea(), bar));
            EXPECT_FALSE(overlap(bar, content));
            // The lower edge of the bar meets the upper edge of the content: content at 50 with a
            // height of 850 needs the bar at 900. Together with the overlap check this rules out a
            // gap as well.
            EXPECT_NEAR(bar.y, content.y + content.height, 0.5f);
            checkButtons(nb->navBar, 4); // back, tops, the own profile and help
            nb->setCaption("Main menu");
            EXPECT_EQ(nb->navBar->component<BVVNavBarLobby>()->caption->text(), "Main menu");
            // The wait state changes at once in both directions, while the view is looked at only
            // after a frame.
            nb->waitShow("wait.Waiting");
            EXPECT_TRUE(nb->isWait());
            probe.step();
            EXPECT_TRUE(nb->m_waitView->node()->activeInHierarchy());
            nb->waitHide();
            EXPECT_FALSE(nb->isWait());
        }
        if (auto tb = std::dynamic_pointer_cast<BVVLayoutNavbarToolbar>(layout)) {
            ASSERT_TRUE(tb->toolBar);
            auto tool = tb->toolBar->worldRect();
            EXPECT_TRUE(within(safeArea(), tool));
            EXPECT_FALSE(overlap(tool, content));
            checkButtons(tb->toolBar, 3); // the own profile, the bank, and the balance that opens the bank
        }
        // The layout is removed and a frame stepped before the next one is built, so the layouts
        // do not stand over one another.
        n->destroy();
        probe.step();
    }
}

TEST_F(Standard, TheSafeAreaFollowsTheScreenWhenItTurns)
{
    auto n = Platform::BVTemplateLibrary::current().get(BVVStandardTemplates::layoutNavbar)->build();
    stretched("NavigatorPlace")->addChild(n);
    n->component<BVVLayout>()->onConstruct();
    probe.step(2);
    // The layout is built and settled in the first orientation, so what follows tests the change
    // and not a fresh start.
    ASSERT_TRUE(platform->screen()->rotateDevice(Platform::BVScreenOrientation::LandscapeLeft));
    auto& s = *platform->screen();
    // The canvas does not take the new size by itself here. The width and height are read after
    // the turn; with the old ones the safe area would be scaled wrongly.
    scene.setSize(static_cast<float>(s.width()), static_cast<float>(s.height()));
    probe.step(2);
    auto content = n->component<BVVLayout>()->mainContentPlace()->worldRect();
    EXPECT_TRUE(within(safeArea(), content));
    EXPECT_GT(content.width, content.height);
}

namespace {

// The same client on each device profile the editions use (the root's scale: phones one
// pixel a unit, tablets two).
struct OnDevice : BV::Test::BVUiFixture, ::testing::WithParamInterface<const char*> {
    // The order of these members matters, as each initialiser uses those before it: the directory
    // and the profile make the platform, and the platform is what gets installed. They are
    // destroyed in reverse, so the installation ends before the platform and the directory go.
    BV::Test::BVTempDir tmp;
    // The result is dereferenced unchecked, so the names given to the suite at the end must be
    // ones that byName knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    std::shared_ptr<BVVPrefabStorage> storage = std::make_shared<BVVPrefabStorage>();
    std::shared_ptr<BVVModalManager> mgr;
    BVNodePtr place;

    OnDevice()
    {
        // A tablet 1536 pixels wide gives a canvas of 768 units, while a phone keeps its pixel
        // size. The limits for touch and text size are in units, so on a tablet they cover twice
        // as many pixels.
        const float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        place = scene.root()->addChild("ModalPlace");
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setSizeDelta({0.0f, 0.0f});
        BVVStandardTemplates::fill(*storage);
        BVVPrefabStorage::setInstance(storage);
        mgr = std::make_shared<BVVModalManager>(place);
        mgr->create();
        probe.step();
    }
    ~OnDevice() override { mgr->destroy(); }
    // Taken from the profile in pixels and scaled like the canvas, so on a tablet the ratio is
    // 0.5.
    BVRect safeArea() const
    {
        float k = scene.rootRect().width / static_cast<float>(profile.widthPx);
        auto& a = profile.safeArea;
        return {a.x * k, a.y * k, a.width * k, a.height * k};
    }
    // What a person meets: pressable things large enough, inside the safe area and apart;
    // texts apart and either fitting their rectangle or set to wrap or shrink.
    void checkGeometry(const BVNodePtr& root)
    {
        // The same rules as in checkButtons but without a count, because the windows and layouts
        // passed in have different numbers of buttons.
        std::vector<BVRect> pressable;
        for (auto& b : root->componentsInChildren<Platform::BVButton>(false)) {
            auto r = b->node()->worldRect();
            SCOPED_TRACE(b->node()->name());
            EXPECT_GE(r.width, Style::touchMin);
            EXPECT_GE(r.height, Style::touchMin);
            EXPECT_TRUE(Standard::within(safeArea(), r));
            for (auto& o : pressable)
                EXPECT_FALSE(Standard::overlap(o, r));
            pressable.push_back(r);
        }
        std::vector<std::pair<std::string, BVRect>> texts;
        for (auto& l : root->componentsInChildren<Platform::BVLabel>(false)) {
            if (l->text().empty() || l->culled())
                continue;
            // A text is seen only where the masks above it let it through.
            auto r = l->node()->worldRect();
            // Goes up through the parents and cuts the rectangle by each mask found, so nested
            // masks add up. A mask on the text's own node is not considered.
            for (auto p = l->node()->parent(); p; p = p->parent())
                if (auto mask = p->component<Platform::BVRectMask>()) {
                    auto c = mask->clipRect();
                    // The larger of the lower edges and the smaller of the upper ones give the
                    // common part: a text at 0..200 under a mask at 50..150 keeps 50..150. With a
                    // mask at 300..400 the width would be -100 and becomes 0.
                    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
                    float x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
                    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
            // A text that is masked away completely takes no part in the checks, and the overlap
            // test needs non-empty rectangles. Written as a negation, the condition also skips
            // sizes that are not numbers.
            if (!(r.width > 0.0f && r.height > 0.0f))
                continue;
            SCOPED_TRACE(l->node()->name() + ": " + l->text());
            // In this mode a text neither wraps nor shrinks, so its natural size must fit into the
            // part that is visible. The other modes adapt by themselves, but the font size limit
            // below still holds for them.
            if (l->overflow() == Platform::BVLabel::Overflow::Overflow) {
                EXPECT_LE(l->preferredWidth(), r.width);
                EXPECT_LE(l->preferredHeight(), r.height);
            }
            EXPECT_GE(l->fontSize(), Style::textMin);
            for (auto& [name, o] : texts)
                EXPECT_FALSE(Standard::overlap(o, r)) << name;
            texts.emplace_back(l->node()->name(), r);
        }
    }
};

} // namespace

TEST_P(OnDevice, EveryWindowAndLayoutKeepsToTheSafeAreaWithRoomForItsTexts)
{
    using Open = std::function<BVNodePtr()>;
    // Each entry opens its window only when called, so the loop has one window at a time on the
    // canvas. The openers use the manager by reference and return the node to be measured.
    const std::vector<std::pair<const char*, Open>> windows{
        {"exit", [&] { return mgr->modalShow<BVVModalExit>(nullptr, true)->node(); }},
        {"question",
         [&] {
             auto q = mgr->modalShow<BVVModalYesNo>(nullptr, true);
             q->setLabes("Покинуть стол?", "Покинуть", "Остаться",
                         "Игра продолжится без вас, а ставка останется на столе до конца партии.");
             return q->node();
         }},
        {"news",
         [&] {
             auto m = mgr->modalShow<BVVModalNews>(nullptr, true);
             m->setLabes("Новости", "Весенний турнир начинается в субботу: в зачёт идёт каждый стол комнаты.", "OK");
             return m->node();
         }},
        {"exit game", [&] { return mgr->modalShow<BVVExitGame>(nullptr, true)->node(); }},
        {"wait",
         [&] {
             // The caption is passed as plain text instead of a key. The newest wait is the last
             // in the manager's list.
             mgr->modalWaitShow("Соединение с сервером");
             return mgr->waits().back()->node();
         }},
        {"large wait",
         [&] {
             mgr->modalWaitLargeShow("Соединение потеряно, подключаемся снова");
             return mgr->waits().back()->node();
         }},
        {"four buttons",
         [&] {
             auto p = BVVModalManager::Button4PickerShow(nullptr, nullptr, nullptr, nullptr);
             p->setButton1Label("Сфотографировать");
             p->setButton2Label("Выбрать из галереи");
             p->setButton3Label("Удалить");
             p->setButton4Label("Сохранить");
             return p->node();
         }},
        {"countries",
         [&] {
             // A short name beside a very long one: the long row must wrap, shrink or fit without
             // touching its neighbour.
             return BVVModalManager::StringPickerShow(
                        "BVVPickerCountry",
                        {{"1", "Россия"}, {"2", "Соединённое Королевство Великобритании и Северной Ирландии"}},
                        nullptr)
                 ->node();
         }},
        {"date", [&] { return BVVModalManager::DataPickerShow(nullptr)->node(); }},
    };
    for (auto& [what, open] : windows) {
        SCOPED_TRACE(what);
        auto n = open();
        probe.step(3);
        checkGeometry(n);
        // Windows and waits are hidden by separate calls, and both run each time because the loop
        // does not know which kind was opened. The frame after them clears the canvas for the next
        // entry.
        mgr->modalHideAll();
        mgr->modalWaitHide(true);
        probe.step();
    }
    auto screens = scene.root()->addChild("NavigatorPlace");
    screens->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screens->transform().setSizeDelta({0.0f, 0.0f});
    for (auto& name : BVVStandardTemplates::layoutNames()) {
        SCOPED_TRACE(name);
        auto n = Platform::BVTemplateLibrary::current().get(name)->build();
        screens->addChild(n);
        auto layout = n->component<BVVLayout>();
        layout->onConstruct();
        // A long caption has to share the bar with its buttons without overlapping another text.
        layout->setCaption("Дурак подкидной: комната для новичков");
        if (auto tb = std::dynamic_pointer_cast<BVVLayoutNavbarToolbar>(layout)) {
            auto bar = tb->toolBar->component<BVVToolBarLobby>();
            // The bar gets a frame before its texts are set, so whatever it writes in that frame
            // cannot replace them.
            probe.step();
            bar->SetNickname("Очень длинный никнейм игрока");
            bar->SetRating("Уровень ", "42");
            bar->cashText->setText("1 234 567 890");
        }
        // The long texts are in place now, and two more frames let the layout react before it is
        // measured.
        probe.step(2);
        EXPECT_TRUE(Standard::within(safeArea(), layout->mainContentPlace()->worldRect()));
        checkGeometry(n);
        n->destroy();
        probe.step();
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, OnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "phone-portrait" becomes "phone_portrait". The parameter is copied
                             // into a string first because the replacement works in place.
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });
