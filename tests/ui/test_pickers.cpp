// Pickers: the wheel's snapping and events, the date picker's calendar rules and clamping,
// and the button pickers, on the manual clock.

#include "tests/ui/BVModalsFixture.h"
#include "tests/ui/BVUiFixture.h"

#include "core/BVCommon.h"
#include "platform/scene/BVLayout.h"
#include "ui/pickers/BVVDatePicker.h"
#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/BVVPickerItems.h"
#include "ui/pickers/BVVSinglePicker.h"
#include "ui/view/BVVScrollCell.h"
#include "ui/pickers/Picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;

namespace {

// A view of 90 is three rows of 30, so the chosen row has one neighbour above it and one below.
constexpr float kPitch = 30.0f;
constexpr float kView = 90.0f;

struct PickerFixture : Test::BVUiFixture {
    // A wheel of `rows` plain rows under `parent`, its content anchored at the top.
    std::shared_ptr<Picker> wheel(const std::string& name, Platform::BVNodePtr parent, int rows,
                                  Platform::BVNodePtr* place = nullptr)
    {
        auto n = node(name, parent, 100.0f, kView);
        auto w = n->addComponent<Picker>();
        auto c = n->addChild("Content");
        // Anchor and pivot both sit at the top edge, so the content's y offset is the scroll
        // distance itself: row n is at rest at n * 30.
        c->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        c->transform().setPivot({0.5f, 1.0f});
        // The height is 31 * 30 + 90 = 1020 whatever the number of rows, so it says nothing about
        // where the last row is.
        c->transform().setSizeDelta({0.0f, 31 * kPitch + kView});
        w->content = c;
        w->Vlg = c->addComponent<Platform::BVLayoutGroup>();
        w->Vlg->padding[3] = kPitch;
        for (int i = 0; i < rows; ++i)
            c->addChild("Row" + std::to_string(i));
        // Hands the content node back so that a date or single picker can use it as the place for
        // its own rows. Those pickers ask for a wheel with 0 rows and fill it when they start.
        if (place)
            *place = c;
        return w;
    }
    float height(const Picker& w) const { return w.content->transform().anchoredPosition().y; }
    void run(int frames) { probe.step(frames, 10); }
};

// Both handlers keep a raw pointer to this object, so it must stay where it is for as long as the
// wheel can still fire.
struct WheelEvents {
    std::vector<int32_t> changed, stopped;
    void watch(Picker& w)
    {
        w.onItemChanged().add([this](int32_t n) { changed.push_back(n); });
        w.onItemStop().add([this](int32_t n) { stopped.push_back(n); });
    }
};

TEST_F(PickerFixture, ImmediateMoveFiresChangedAndStopWithTheRow)
{
    auto w = wheel("W", nullptr, 10);
    // Frames run before watch(), so anything the wheel reports while starting stays out of the
    // lists.
    run(2);
    WheelEvents ev;
    ev.watch(*w);
    w->SetElementImmediate(5);
    // The content jumps inside the call, to 5 * 30 = 150, before a frame has run. The two events
    // follow on the later frames.
    EXPECT_EQ(height(*w), 5 * kPitch);
    run(30);
    EXPECT_EQ(ev.changed, std::vector<int32_t>{5});
    EXPECT_EQ(ev.stopped, std::vector<int32_t>{5});
    EXPECT_NEAR(height(*w), 5 * kPitch, 1.0f);
}

TEST_F(PickerFixture, TargetsAreClampedToTheRows)
{
    auto w = wheel("W", nullptr, 4);
    run(1);
    struct Case { int32_t in, want; };
    // Four rows give targets 0 to 3: -3 becomes 0 and 9 becomes 3, which puts the content at 90.
    for (auto c : std::initializer_list<Case>{{-3, 0}, {2, 2}, {9, 3}}) {
        w->SetElementImmediate(c.in);
        EXPECT_EQ(w->target(), c.want) << c.in;
        EXPECT_EQ(height(*w), c.want * kPitch) << c.in;
        run(60);
        EXPECT_EQ(w->current(), c.want) << c.in;
    }
}

TEST_F(PickerFixture, SmoothMoveReachesTheRowOverFrames)
{
    auto w = wheel("W", nullptr, 10);
    run(1);
    WheelEvents ev;
    ev.watch(*w);
    w->SetElement(2);
    // After one frame the content has left 0 but is still short of 60, which separates this move
    // from the immediate one.
    run(1);
    EXPECT_GT(height(*w), 0.0f);
    EXPECT_LT(height(*w), 2 * kPitch);
    run(200);
    EXPECT_EQ(w->current(), 2);
    // Just the last stop is checked, so the test does not depend on what is reported for rows
    // passed on the way.
    EXPECT_EQ(ev.stopped.back(), 2);
    EXPECT_NEAR(height(*w), 2 * kPitch, 1.0f);
}

TEST_F(PickerFixture, TapsMoveOneRowAndNeverPastTheEnds)
{
    auto w = wheel("W", nullptr, 3);
    run(1);
    auto r = w->node()->worldRect();
    Platform::BVPointerEvent upper, lower;
    // World y grows upwards: 5 below the top edge is in the upper row of the view and 5 above the
    // bottom edge is in the lower one. A tap on the upper row asks for the previous row, a tap on
    // the lower row for the next.
    upper.position = {r.x + 10.0f, r.y + r.height - 5.0f};
    lower.position = {r.x + 10.0f, r.y + 5.0f};

    w->SetElementImmediate(2);
    run(40);
    ASSERT_EQ(w->current(), 2);
    w->onPointerClick(lower); // below the last row: stays
    // A target of -1 means that the wheel is not heading for any row.
    EXPECT_EQ(w->target(), -1);
    run(40);
    EXPECT_EQ(w->current(), 2);

    WheelEvents ev;
    ev.watch(*w);
    w->onPointerClick(upper);
    run(200);
    EXPECT_EQ(w->current(), 1);
    // A single tap reports its row exactly once in each list, even over 200 frames.
    EXPECT_EQ(ev.changed, std::vector<int32_t>{1});
    EXPECT_EQ(ev.stopped, std::vector<int32_t>{1});

    w->SetElementImmediate(0);
    run(40);
    w->onPointerClick(upper); // above the first row: stays
    EXPECT_EQ(w->target(), -1);
}

TEST_F(PickerFixture, ADragDropsTheTargetAndHoldsTheEventsUntilItEnds)
{
    auto w = wheel("W", nullptr, 10);
    run(1);
    WheelEvents ev;
    ev.watch(*w);
    w->SetElement(4);
    Platform::BVPointerEvent e;
    w->onBeginDrag(e);
    EXPECT_EQ(w->target(), -1);
    // Moves the content to row 3 by hand, as a finger would. The row differs from the dropped
    // target 4, so the end of the test shows which of the two won.
    w->content->transform().setAnchoredPosition({0.0f, 3 * kPitch});
    run(5);
    EXPECT_TRUE(ev.changed.empty());
    Platform::BVPointerEvent right;
    right.button = Platform::BVPointerEvent::Button::Right;
    w->onEndDrag(right); // not the primary button: still dragging
    run(5);
    EXPECT_TRUE(ev.changed.empty());
    // The default event carries the primary button, so this one ends the drag. The wheel then
    // settles on the row nearest to where the content was left, row 3.
    w->onEndDrag(e);
    run(200);
    EXPECT_EQ(w->current(), 3);
    EXPECT_EQ(ev.stopped.back(), 3);
}

TEST_F(PickerFixture, AWheelWithoutRowsOrPitchDoesNothing)
{
    auto w = wheel("Empty", nullptr, 0);
    WheelEvents ev;
    ev.watch(*w);
    // Without rows there is no valid index to clamp to, so both calls must be ignored and not end
    // up on row 0 with an event.
    w->SetElementImmediate(3);
    w->SetElement(-1);
    run(10);
    EXPECT_TRUE(ev.changed.empty());
    auto flat = wheel("Flat", nullptr, 3);
    // The pitch comes from the layout group. Without it a row has no height to scroll by, and the
    // wheel stays on row 0 although row 2 exists.
    flat->Vlg = nullptr;
    flat->SetElementImmediate(2);
    run(10);
    EXPECT_EQ(flat->current(), 0);
}

TEST(DatePickerDays, DaysOfEachMonthFollowTheGregorianCalendar)
{
    struct Case { int32_t mon, year, want; };
    // The century years carry the rule: 2000 divides by 400 and has 29 days, while 1900 and 2100
    // divide by 100 alone and have 28. Months 0 and 13 are outside the calendar and give 31.
    for (auto c : std::initializer_list<Case>{{1, 2023, 31}, {3, 2023, 31}, {4, 2023, 30}, {6, 2023, 30},
                                              {9, 2023, 30}, {11, 2023, 30}, {12, 2023, 31}, {2, 2000, 29},
                                              {2, 1900, 28}, {2, 2100, 28}, {2, 2024, 29}, {2, 2023, 28},
                                              {0, 2023, 31}, {13, 2023, 31}})
        EXPECT_EQ(BVVDatePicker::daysInMonth(c.mon, c.year), c.want) << c.mon << "/" << c.year;
}

struct DateFixture : PickerFixture {
    Platform::BVNodePtr dateNode;
    std::shared_ptr<BVVDatePicker> date;
    Platform::BVNodePtr dayPlace;
    // Each entry holds the four handler arguments in order: whole text, month, day, year. Tests
    // therefore read the month at index 1, the day at 2 and the year at 3.
    std::vector<std::vector<std::string>> changed, stopped;

    DateFixture()
    {
        dateNode = node("Date", nullptr, 300.0f, kView);
        // The node is inactive while the wheels are bound, because activating it wakes the picker,
        // which then fills the places it was given.
        dateNode->setActive(false);
        date = dateNode->addComponent<BVVDatePicker>();
        // The address of the picker's own field is passed, so the wheel's content becomes the
        // place where the picker adds its rows.
        date->pickerMonth = wheel("Month", dateNode, 0, &date->placeMonth);
        date->pickerDay = wheel("Day", dateNode, 0, &date->placeDay);
        date->pickerYear = wheel("Year", dateNode, 0, &date->placeYear);
        dayPlace = date->placeDay;
        date->onSelectItem.add([this](auto& t, auto& m, auto& d, auto& y) { changed.push_back({t, m, d, y}); });
        date->onSelectStopItem.add([this](auto& t, auto& m, auto& d, auto& y) { stopped.push_back({t, m, d, y}); });
    }
    // Activates the picker and runs enough frames for the wheels to fill and settle. A test that
    // sets a date before this call checks the opening position, one that sets it afterwards checks
    // a change.
    void open()
    {
        dateNode->setActive(true);
        run(60);
    }
    // Days that a month lacks are hidden, not removed, so the number of children stays 31 and the
    // active ones have to be counted.
    int activeDays() const
    {
        auto& c = dayPlace->children();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](auto& n) { return n->activeSelf(); }));
    }
};

TEST_F(DateFixture, WheelsHoldTheYearsMonthsAndDays)
{
    open();
    // 1900 to 2100 with both ends included makes 201 rows.
    EXPECT_EQ(date->placeYear->children().size(), 201u);
    EXPECT_EQ(date->placeMonth->children().size(), 12u);
    EXPECT_EQ(dayPlace->children().size(), 31u);
    EXPECT_EQ(date->year(), 1900);
    EXPECT_EQ(date->month(), 1);
    EXPECT_EQ(date->day(), 1);
}

TEST_F(DateFixture, ThirtyFirstOfMarchTurnedToAprilBecomesTheThirtieth)
{
    date->selectedYear("2023");
    date->selectedMonth("3");
    date->selectedDay("31");
    open();
    ASSERT_EQ(date->day(), 31);
    // Rows count from 0, so day 31 is row 30. In the same way row 3 of the month wheel below is
    // April.
    EXPECT_EQ(date->pickerDay->current(), 30);
    date->pickerMonth->SetElementImmediate(3); // April: the wheel reports it a frame later
    run(2);
    EXPECT_EQ(date->month(), 4);
    // The day field is corrected as soon as the month is reported, while the day wheel still has
    // to travel to row 29.
    EXPECT_EQ(date->day(), 30);
    EXPECT_EQ(date->pickerDay->target(), 29); // slides there, not at once
    EXPECT_FALSE(dayPlace->children()[30]->activeSelf());
    EXPECT_TRUE(dayPlace->children()[29]->activeSelf());
    run(200);
    EXPECT_EQ(date->pickerDay->current(), 29);
    ASSERT_FALSE(stopped.empty());
    // The texts carry no leading zero: April is "4", not "04".
    EXPECT_EQ(stopped.back()[1], "4");
    EXPECT_EQ(stopped.back()[2], "30");
    EXPECT_EQ(stopped.back()[3], "2023");
}

TEST_F(DateFixture, FebruaryHasTheDaysOfItsYear)
{
    open();
    struct Case { const char* year; int want; };
    for (auto c : std::initializer_list<Case>{{"2000", 29}, {"1900", 28}, {"2100", 28}}) {
        date->selectedMonth("2");
        date->selectedYear(c.year);
        // Asking for day 31 in each round makes the clamp visible: it gives 29 for 2000 and 28 for
        // the other two years. The month and year come first because they decide the limit.
        date->selectedDay("31");
        EXPECT_EQ(activeDays(), c.want) << c.year;
        EXPECT_EQ(date->day(), c.want) << c.year;
    }
}

TEST_F(DateFixture, DateTextsAreClampedAndEmptyOnesFallBack)
{
    open();
    struct Case { std::optional<std::string> in; int32_t want; };
    for (auto& c : std::vector<Case>{{"1850", 1900}, {"2300", 2100}, {"", 1900}, {std::nullopt, 1900},
                                     {"abc", 1900}, {"1984", 1984}}) {
        date->selectedYear(c.in);
        EXPECT_EQ(date->year(), c.want) << c.in.value_or("<none>");
        // The row is the year less 1900, so 1984 is row 84, while 1850 is clamped to row 0 and
        // 2300 to row 200.
        EXPECT_EQ(date->pickerYear->target(), c.want - 1900);
    }
    for (auto& c : std::vector<Case>{{"0", 1}, {"14", 12}, {"", 1}, {"7", 7}}) {
        date->selectedMonth(c.in);
        EXPECT_EQ(date->month(), c.want) << c.in.value_or("<none>");
    }
    // The loop before this one ends on month 7. July has 31 days, so "40" becomes 31; a shorter
    // month left there would change the expected value.
    for (auto& c : std::vector<Case>{{"-4", 1}, {"40", 31}, {"", 1}, {"15", 15}}) {
        date->selectedDay(c.in);
        EXPECT_EQ(date->day(), c.want) << c.in.value_or("<none>");
    }
}

TEST_F(DateFixture, WheelEventsReportTheDateAsTexts)
{
    open();
    // Drops what the wheels reported while opening, so the four direct calls below match entries 0
    // to 3.
    changed.clear();
    // The handlers take rows, not values: row 100 is 1900 + 100 = 2000 and row 4 is May. Day row
    // -2 is clamped to day 1 and row 40 to the last day of May.
    date->onPickerItemChangedYear(100);
    date->onPickerItemChangedMonth(4);
    date->onPickerItemChangedDay(-2);
    date->onPickerItemChangedDay(40);
    ASSERT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed[0][3], "2000");
    EXPECT_EQ(changed[1][1], "5");
    EXPECT_EQ(changed[2][2], "1");
    EXPECT_EQ(changed[3][2], "31"); // May has 31 days
    // Checks just the end of the whole text, day then year, and leaves the wording of the month
    // open.
    EXPECT_NE(changed[3][0].find(" 31 2000"), std::string::npos) << changed[3][0];
}

TEST_F(DateFixture, ADateSetBeforeStartOnlyChangesTheFields)
{
    dateNode->setActive(true); // wakes and fills with 1 January 1900
    date->selectedYear("2000");
    EXPECT_EQ(date->year(), 2000);
    // No frame has run since the activation, so the picker has not started and its year wheel is
    // still aimed at row 0, although the field already says 2000.
    EXPECT_EQ(date->pickerYear->target(), 0);
}

TEST_F(PickerFixture, ButtonPickersCallTheirHandlersAndStayOpen)
{
    auto n = node("Buttons");
    auto p = n->addComponent<BVVPicker4Buttons>();
    auto label = n->addChild("L1")->addComponent<Platform::BVLabel>();
    p->Button1Label = label;
    int calls[4] = {};
    p->onButton1TouchDelegat = [&] { ++calls[0]; };
    p->onButton4TouchDelegat = [&] { ++calls[3]; };
    p->setButton1Label("Take");
    p->setButton2Label("none there"); // no label: skipped
    p->onButton1Touch();
    p->onButton2Touch(); // no handler: nothing
    p->onButton4Touch();
    EXPECT_EQ(label->text(), "Take");
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[3], 1);
    // A touch calls its handler and nothing more; closing the picker is left to others.
    EXPECT_FALSE(p->isRetire());
}

TEST_F(PickerFixture, ClosingAPickerMadeByNoManagerRetiresItAlone)
{
    auto a = node("A")->addComponent<BVVPicker2Buttons>();
    a->close();
    EXPECT_TRUE(a->isRetire());
}

struct SingleFixture : PickerFixture {
    Platform::BVNodePtr pickerNode;
    std::shared_ptr<BVVSinglePicker> single;
    std::vector<std::pair<std::string, std::string>> changed, stopped;
    // Items are pairs of key and shown text, but the select handlers receive the text first and
    // the key second. Row 1 is therefore stored as {"f", "Female"} and reported as ("Female",
    // "f").
    BVVSinglePicker::Items items{{"m", "Male"}, {"f", "Female"}, {"a", "Any"}};

    SingleFixture()
    {
        pickerNode = node("Single", nullptr, 100.0f, kView);
        // Kept inactive until open(), so that the items and the stored key can be set before the
        // picker starts.
        pickerNode->setActive(false);
        single = pickerNode->addComponent<BVVSinglePicker>();
        single->picker = wheel("Wheel", pickerNode, 0, &single->place);
        single->onSelectItem.add([this](auto& t, auto& k) { changed.emplace_back(t, k); });
        single->onSelectStopItem.add([this](auto& t, auto& k) { stopped.emplace_back(t, k); });
    }
    void open()
    {
        pickerNode->setActive(true);
        run(60);
    }
};

TEST_F(SingleFixture, OpensOnTheStoredKeyOrOnTheFirstRow)
{
    struct Case { std::optional<std::string> key; int32_t row; };
    // Key "a" is the third item and opens on row 2. An unknown key and a missing one both open on
    // row 0.
    for (auto& c : std::vector<Case>{{"a", 2}, {"zz", 0}, {std::nullopt, 0}}) {
        // Each case builds a new picker, because the stored key decides the row at the start, and
        // a picker that is already open has passed that point.
        auto n = node("Case", nullptr, 100.0f, kView);
        n->setActive(false);
        auto p = n->addComponent<BVVSinglePicker>();
        p->picker = wheel("Wheel", n, 0, &p->place);
        p->setItems(items);
        p->selectedItem(c.key);
        n->setActive(true);
        run(60);
        EXPECT_EQ(p->picker->current(), c.row) << c.key.value_or("<none>");
        EXPECT_EQ(p->place->children().size(), 3u);
        n->destroy();
        // A frame after destroy() lets the old picker go before the next case adds its own.
        probe.step();
    }
}

TEST_F(SingleFixture, ItemsGivenAfterStartFillAtOnceAndOnlyTheFirstListCounts)
{
    open();
    single->setItems(items);
    // The picker already has its rows, so this second list is dropped as a whole: the count stays
    // 3 and "f" can still be found below.
    single->setItems({{"x", "Other"}});
    EXPECT_EQ(single->place->children().size(), 3u);
    single->selectedItem("f");
    run(60);
    EXPECT_EQ(single->picker->current(), 1);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back(), std::make_pair(std::string("Female"), std::string("f")));
}

TEST_F(SingleFixture, RowsOutOfRangeAndRepeatedKeysAreIgnored)
{
    // The second "m" is skipped, so the rows are m at 0 and f at 1. Row 2 is therefore already out
    // of range below, although three items were given.
    single->setItems({{"m", "Male"}, {"m", "Again"}, {"f", "Female"}});
    open();
    changed.clear();
    single->onPickerItemChanged(-1);
    single->onPickerItemChanged(2);
    single->onPickerItemChanged(1);
    EXPECT_EQ(single->place->children().size(), 2u);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].second, "f");
}

struct FlagView : Platform::BVComponent, IBVVFlag {
    FlagView() : BVComponent("FlagView") {}
    // Starts at -1, so a flag that never received its number cannot be taken for one that did.
    int32_t number = -1;
    void setFlag(int32_t n) override { number = n; }
};

TEST_F(SingleFixture, RowCellsShowTheirItemThroughTheCellHolders)
{
    single->CellHolderPrefab = Platform::BVTemplate::make("Holder", [] {
        auto n = Platform::BVNode::make("Holder");
        n->addComponent<BVVScrollCellHolder>();
        return n;
    });
    single->CellPrefab = Platform::BVTemplate::make("Cell", [] {
        auto n = Platform::BVNode::make("Cell");
        auto c = n->addComponent<BVVPickerItemCountry>();
        c->caption = n->addChild("Caption")->addComponent<Platform::BVLabel>();
        c->flagPlace = n->addChild("FlagPlace");
        c->flagPrefab = Platform::BVTemplate::make("Flag", [] {
            auto f = Platform::BVNode::make("Flag");
            f->addComponent<FlagView>();
            return f;
        });
        return n;
    });
    single->setItems({{"7", "Russia"}, {"x", "Nowhere"}});
    open();
    // The picker puts one holder into each row, and the cell with the texts is made later, on
    // request, by createCell().
    auto holder = single->place->children()[0]->component<BVVScrollCellHolder>();
    ASSERT_TRUE(holder);
    auto cell = std::dynamic_pointer_cast<BVVPickerItemCountry>(holder->createCell());
    ASSERT_TRUE(cell);
    probe.step();
    // Gives the holder its own item again after the new cell has had a frame to start, so the cell
    // shows the row's data.
    holder->setItem(holder->getItem());
    EXPECT_EQ(cell->caption->text(), "Russia");
    ASSERT_TRUE(cell->flag());
    // The item's key "7" reaches the flag as the number 7. The cast holds because the flag
    // template above adds a FlagView.
    EXPECT_EQ(static_cast<FlagView*>(cell->flag())->number, 7);
}

TEST_F(PickerFixture, LabelLineShowsItsLabel)
{
    auto n = node("Line");
    // The label and its text node are set before the node wakes. No frame is run afterwards, so
    // the text must already be in place when setActive() returns.
    n->setActive(false);
    auto l = n->addComponent<BVVPickerLineString>();
    l->m_label = "Country";
    l->LabelText = n->addChild("Text")->addComponent<Platform::BVLabel>();
    n->setActive(true);
    EXPECT_EQ(l->LabelText->text(), "Country");
}

} // namespace

namespace {

// The modal manager with the picker templates: two button pickers, a string and a country
// wheel (three rows visible) and a date picker, bound as their templates would be.
struct PickerModalsFixture : BV::Test::BVModalsFixture {
    PickerModalsFixture()
    {
        add<BVVPicker2Buttons>("BVVPicker2Buttons");
        add<BVVPicker4Buttons>("BVVPicker4Buttons");
        // Both names use the same component class, so the template name is what tells the string
        // picker from the country picker.
        for (const char* name : {"BVVPickerString", "BVVPickerCountry"})
            add<BVVSinglePicker>(name, [](BVVSinglePicker& p, const Platform::BVNodePtr& n) {
                p.place = n->addChild("Content");
            });
        add<BVVDatePicker>("BVVDatePicker");
        storage->create();
    }
};

} // namespace

TEST_F(PickerModalsFixture, CloseOrBackOnOnePickerHidesEveryPickerAndLeavesOtherModals)
{
    auto other = mgr->modalShow<BV::Test::TestModal>(nullptr, false);
    auto a = BVVModalManager::Button2PickerShow(nullptr, nullptr);
    auto b = BVVModalManager::Button4PickerShow(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(a && b);
    // The count covers the ordinary modal and the two pickers. Opening the second picker has not
    // closed the first.
    ASSERT_EQ(mgr->modalCount(), 3);
    // The key is given to one picker, yet both retire. The modal below them stays, which leaves a
    // count of 1.
    b->onHardBackButtonPress();
    EXPECT_TRUE(a->isRetire());
    EXPECT_TRUE(b->isRetire());
    EXPECT_EQ(mgr->modalCount(), 1);
    EXPECT_EQ(mgr->modalGet(0), other);

    auto c = BVVModalManager::Button2PickerShow(nullptr, nullptr);
    mgr->hardBackButtonPress(false); // the newest modal, the picker, gets the key
    EXPECT_TRUE(c->isRetire());
    EXPECT_EQ(mgr->modalCount(), 1);
}

TEST_F(PickerModalsFixture, ShortcutsAttachTheirHandlersAndNeverReuseAnOpenPicker)
{
    int touches[4] = {};
    auto four = BVVModalManager::Button4PickerShow([&] { ++touches[0]; }, [&] { ++touches[1]; },
                                                   [&] { ++touches[2]; }, [&] { ++touches[3]; });
    ASSERT_TRUE(four);
    four->onButton1Touch();
    four->onButton4Touch();
    EXPECT_EQ(touches[0], 1);
    EXPECT_EQ(touches[3], 1);
    EXPECT_FALSE(four->isRetire()); // a touch leaves it open

    std::vector<std::string> picked;
    auto gender = BVVModalManager::genderPickerShow([&](auto& text, auto& key) { picked.push_back(key + "=" + text); });
    // A missing handler is allowed. The second call must also give a new object while the first
    // picker is open, or two callers would share one wheel and its handler.
    auto again = BVVModalManager::genderPickerShow(nullptr);
    ASSERT_TRUE(gender && again);
    EXPECT_NE(gender, again);
    // The new picker needs frames to start and fill its rows; the handler called next looks up row
    // 0 in them.
    probe.step(2, 10);
    gender->onPickerItemChanged(0);
    auto table = Common::BVCommon::genders();
    ASSERT_FALSE(table.empty());
    ASSERT_EQ(picked.size(), 1u);
    // The table holds key and text pairs and the handler above joins them in that order, so row 0
    // must report the table's first entry.
    EXPECT_EQ(picked[0], table[0].first + "=" + table[0].second);
    EXPECT_TRUE(BVVModalManager::countryPickerShow(nullptr));

    std::vector<std::string> dates;
    auto date = BVVModalManager::DataPickerShow([&](auto&, auto& m, auto& d, auto& y) { dates.push_back(y + m + d); });
    ASSERT_TRUE(date);
    // Four buttons, two gender pickers, one country picker and one date picker make 5, as nothing
    // has been closed.
    EXPECT_EQ(mgr->modalCount(), 5);
}

TEST_F(PickerModalsFixture, ShortcutWithoutTemplateOrManagerShowsNothing)
{
    int calls = 0;
    EXPECT_EQ(BVVModalManager::StringPickerShow("BVVPickerMissing", {{"1", "One"}},
                                                [&](auto&, auto&) { ++calls; }),
              nullptr);
    EXPECT_EQ(mgr->modalCount(), 0);
    // A failed shortcut must leave no trace: no modal in the list and no lock on the back button,
    // which would otherwise stay blocked with nothing on screen.
    EXPECT_FALSE(mgr->isBackButtonLock());
    // The shortcuts are static and look the manager up on each call, so once it is destroyed they
    // must return null.
    mgr->destroy();
    EXPECT_EQ(BVVModalManager::Button2PickerShow(nullptr, nullptr), nullptr);
    EXPECT_EQ(BVVModalManager::DataPickerShow(nullptr), nullptr);
}
