#include "tests/ui/BVUiFixture.h"

#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"

#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVNode;
using BV::Platform::BVNodePtr;

namespace {

struct Item : BV::Common::BVObject {
    explicit Item(int32_t v) : value(v) {}
    int32_t value;
};

struct Cell : BVVScrollCell {
    Cell() : BVVScrollCell("Cell") {}
    void setItem(BV::Common::BVObjectPtr item) override
    {
        BVVScrollCell::setItem(item);
        if (auto i = std::dynamic_pointer_cast<Item>(item))
            shown = i->value;
    }
    int32_t shown = -1;
};

// A list of `count` holders 50 high in a 1000 x 300 viewport.
struct List : BV::Test::BVUiFixture {
    BVNodePtr viewport, content;
    std::shared_ptr<BV::Platform::BVScrollView> scroll;
    std::vector<std::shared_ptr<BVVScrollCellHolder>> holders;
    BV::Platform::BVTemplatePtr cellTemplate = BV::Platform::BVTemplate::make("Cell", [] {
        auto n = BVNode::make("Cell");
        n->addComponent<Cell>();
        return n;
    });

    void build(int count)
    {
        viewport = node("List", nullptr, 1000, 300);
        viewport->addComponent<BV::Platform::BVRectMask>();
        scroll = viewport->addComponent<BV::Platform::BVScrollView>();
        content = node("Content", viewport, 1000, 0);
        content->transform().setAnchors({0, 1}, {1, 1});
        content->transform().setPivot({0.5f, 1});
        content->transform().setSizeDelta({0, 0});
        content->addComponent<BV::Platform::BVLayoutGroup>();
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 0; i < count; ++i) {
            auto n = BVNode::make("Holder" + std::to_string(i));
            n->transform().setSizeDelta({1000, 50});
            auto h = n->addComponent<BVVScrollCellHolder>();
            h->CullListner = n->addComponent<BV::Platform::BVImageGraphic>();
            h->Prefab = cellTemplate;
            h->doSetItem(std::make_shared<Item>(i));
            content->addChild(n);
            holders.push_back(h);
        }
    }
    int cells() const
    {
        int c = 0;
        for (auto& h : holders)
            c += h->getCell() ? 1 : 0;
        return c;
    }
    std::shared_ptr<Cell> cell(int i) const { return std::dynamic_pointer_cast<Cell>(holders[i]->getCell()); }
};

} // namespace

TEST_F(List, OnlyVisibleHoldersMakeCellsAndScrollingMakesMore)
{
    build(500);
    probe.step(1, 16);
    EXPECT_EQ(cells(), 6); // 300 / 50
    ASSERT_TRUE(cell(5));
    EXPECT_EQ(cell(5)->shown, 5);
    EXPECT_FALSE(cell(6));

    scroll->movementType = BV::Platform::BVScrollView::Movement::Clamped;
    scroll->inertia = false;
    probe.drag("List/Content/Holder3", 0, 120, 1);
    // The frame of the drag reported the newly visible holders; their cells came at its end.
    EXPECT_GE(cells(), 8);
    ASSERT_TRUE(cell(8));
    EXPECT_EQ(cell(8)->shown, 8);
    EXPECT_FALSE(cell(0)->node()->activeSelf()); // scrolled out: switched off, not destroyed
}

TEST_F(List, AnItemReachesTheCellAtOnceOrWhenItIsSwitchedOnAgain)
{
    build(20);
    probe.step(1, 16);
    holders[1]->setItem(std::make_shared<Item>(101));
    EXPECT_EQ(cell(1)->shown, 101);

    scroll->movementType = BV::Platform::BVScrollView::Movement::Unrestricted;
    scroll->inertia = false;
    content->transform().setAnchoredPosition({0, 400});
    probe.step(1, 16);
    ASSERT_FALSE(cell(1)->node()->activeSelf());
    holders[1]->setItem(std::make_shared<Item>(202)); // the cell exists: it hears at once
    EXPECT_EQ(cell(1)->shown, 202);
    holders[1]->doSetItem(std::make_shared<Item>(303)); // stored only
    EXPECT_EQ(cell(1)->shown, 202);
    content->transform().setAnchoredPosition({0, 0});
    probe.step(1, 16);
    EXPECT_TRUE(cell(1)->node()->activeSelf());
    EXPECT_EQ(cell(1)->shown, 303);
}

TEST_F(List, ReportsWhileTheListIsInactiveAreIgnored)
{
    build(10);
    content->setActive(false);
    holders[0]->onCullStateChanged(false);
    probe.step(1, 16);
    EXPECT_EQ(cells(), 0);
    EXPECT_EQ(holders[0]->createCell(), holders[0]->createCell());
}

TEST_F(List, VisibilityComparesInWorldUnitsUnderAScaledViewport)
{
    build(10);
    viewport->transform().setLocalScale({0.5f, 0.5f}); // 500 x 150 on screen
    content->transform().setAnchoredPosition({0, 100}); // 50 up on screen
    probe.step(1, 16);
    for (auto& h : holders)
        h->setScroll(viewport);
    // On screen the viewport spans y 425..575 and holder i spans 625 - 25 i down 25 units:
    // holder 0 sits above the viewport (inside it only if its local height were taken as
    // world units), holder 3 inside, holder 9 below.
    EXPECT_FALSE(holders[0]->isVisible());
    EXPECT_TRUE(holders[3]->isVisible());
    EXPECT_FALSE(holders[9]->isVisible());
    auto fresh = BVNode::make("Fresh")->addComponent<BVVScrollCellHolder>();
    fresh->setScroll(viewport);
    EXPECT_FALSE(fresh->isVisible()); // not awake yet
}

TEST_F(List, VisibilityFollowsAViewportTheLayoutMovedAfterTheHoldersWereMade)
{
    build(10);
    probe.step(1, 16);
    for (auto& h : holders)
        h->setScroll(viewport);
    ASSERT_TRUE(holders[0]->isVisible());
    // A screen's layout settles after its list was filled: the viewport moves with its rows.
    viewport->transform().setAnchoredPosition({0, 5000});
    probe.step(1, 16);
    EXPECT_TRUE(holders[0]->isVisible());
    EXPECT_FALSE(holders[9]->isVisible());
}

TEST_F(List, AHolderOnTheViewportsEdgeCountsOnlyOnItsNearSide)
{
    // The viewport takes its left and bottom edges and leaves out its right and top ones, as
    // on screen a pixel does: a holder touching the top or right edge from outside is hidden,
    // one touching the bottom or left edge from outside is shown.
    build(10);
    viewport->transform().setLocalScale({0.5f, 0.5f}); // 500 x 150 on screen, y 425..575
    struct Case {
        float x; // the content's horizontal offset, in the viewport's units
        int holder;
        bool visible;
    };
    const Case cases[] = {
        {0, 1, false}, // 575..600: its bottom on the top edge
        {0, 2, true},
        {0, 8, true}, // 400..425: its top on the bottom edge
        {0, 9, false},
        {1000, 3, false}, // its left side on the right edge
        {-1000, 3, true}, // its right side on the left edge
        {-1002, 3, false},
    };
    for (const auto& c : cases) {
        content->transform().setAnchoredPosition({c.x, 100});
        probe.step(1, 16);
        for (auto& h : holders)
            h->setScroll(viewport);
        EXPECT_EQ(holders[c.holder]->isVisible(), c.visible) << "holder " << c.holder << " at " << c.x;
    }
}
