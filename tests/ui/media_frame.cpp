/*
 * Tests small view components that fit themselves to the screen or choose their own picture. A
 * test builds nodes, fills the component's public fields, then advances frames or calls the
 * component before it reads the result. What the application would supply, such as the edition's
 * name or a project's icon, is a callback on BVVFrameHost::current() and has to be set before the
 * step or call that reads it. Safe area views also share one registry of live views and one
 * orientation event.
 */
#include "tests/ui/BVMediaFixture.h"

#include "ui/media/frame/BVVFrameViews.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "platform/device/BVScreen.h"
#include "platform/scene/BVLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace BV::Views;
using BV::Platform::BVColor;
using BV::Platform::BVImageGraphic;
using BV::Platform::BVSprite;

namespace {

struct Frames : BV::Test::BVMediaFixture {
    // The child named SafeArea is what the component ends up holding in safeAreaTransform; without
    // it that pointer stays null. The child is made before the component is added, so it is there
    // when the component first looks for it.
    std::shared_ptr<BVVSafeArea> safeArea(const std::string& name, bool child)
    {
        // Each covers the canvas, as a layout or a modal does.
        auto n = node(name);
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        if (child)
            node("SafeArea", n)->transform().setSizeDelta({0.0f, 0.0f});
        return n->addComponent<BVVSafeArea>();
    }
    BV::Platform::BVScreen& screen() { return *platform->screen(); }
};

} // namespace

TEST_F(Frames, OnlyTheFirstSafeAreaWatchesAndEveryChildIsRefitted)
{
    auto first = safeArea("A", true);
    auto bare = safeArea("B", false);
    auto second = safeArea("C", true);
    probe.step();
    EXPECT_EQ(BVVSafeArea::shared().helpers.size(), 3u);
    int turns = 0;
    // Added after the first step, so the count covers what the rotation below causes and nothing
    // from the start.
    BVVSafeArea::shared().onOrientationChange.add([&] { ++turns; });

    ASSERT_TRUE(screen().rotateDevice(BV::Platform::BVScreenOrientation::LandscapeLeft));
    probe.step();
    EXPECT_EQ(turns, 1); // one watch, however many views
    EXPECT_TRUE(BVVSafeArea::isLandscape());
    auto area = screen().safeArea();
    float w = static_cast<float>(screen().width()), h = static_cast<float>(screen().height());
    for (auto& v : {first, second}) {
        auto& t = v->safeAreaTransform->transform();
        // The anchors are fractions of the screen, the safe area's edges divided by the screen's
        // size, so the fit does not depend on the canvas's units.
        EXPECT_FLOAT_EQ(t.anchorMin().x, area.x / w);
        EXPECT_FLOAT_EQ(t.anchorMax().y, (area.y + area.height) / h);
    }
    EXPECT_EQ(bare->safeAreaTransform, nullptr);
    // The size asked skips the view without a child.
    probe.find("A")->destroy();
    probe.step();
    // Destroying A takes it out of the registry by the next step, which leaves B without a child
    // and C with one.
    EXPECT_EQ(BVVSafeArea::shared().helpers.size(), 2u);
    auto s = BVVSafeArea::GetSafeAreaSize();
    auto r = second->safeAreaTransform->localRect();
    EXPECT_FLOAT_EQ(s.x, r.width);
}

TEST_F(Frames, AScreenAlreadySidewaysAtTheFirstViewReadsLandscapeWithoutATurn)
{
    ASSERT_TRUE(screen().rotateDevice(BV::Platform::BVScreenOrientation::LandscapeLeft));
    int turns = 0;
    // The listener is in place before the first view exists, so a count of 0 means that no event
    // was raised, not that one was missed.
    BVVSafeArea::shared().onOrientationChange.add([&] { ++turns; });
    safeArea("A", true);
    probe.step(2);
    EXPECT_TRUE(BVVSafeArea::isLandscape());
    EXPECT_EQ(turns, 0);
}

TEST_F(Frames, AViewInsetForACutoutKeepsThePartOfItselfInsideTheSafeArea)
{
    // The canvas is the screen; the view is a main window already inset at top and bottom.
    auto& s = screen();
    scene.setSize(static_cast<float>(s.width()), static_cast<float>(s.height()));
    auto view = safeArea("Inset", true);
    auto& t = view->node()->transform();
    // With stretched anchors the offsets act as insets: 114 up from the bottom and 114 down from
    // the top leave the view 228 shorter than the canvas.
    t.setOffsetMin({0.0f, 114.0f});
    t.setOffsetMax({0.0f, -114.0f});
    probe.step(2);
    auto own = view->node()->worldRect();
    auto fitted = view->safeAreaTransform->worldRect();
    auto area = s.safeArea(); // pixels are units here: the canvas has the screen's size
    // The child gets the overlap of the view and the safe area. At the bottom the view's own edge
    // is the higher one and wins; at the top the lower of the two edges does.
    EXPECT_FLOAT_EQ(fitted.y, own.y);
    EXPECT_FLOAT_EQ(fitted.y + fitted.height, std::min(own.y + own.height, area.y + area.height));
    EXPECT_FLOAT_EQ(fitted.width, std::min(own.width, area.width));
    // Moving the view's rectangle fits the child again.
    t.setOffsetMin({0.0f, 0.0f});
    t.setOffsetMax({0.0f, 0.0f});
    probe.step();
    fitted = view->safeAreaTransform->worldRect();
    EXPECT_FLOAT_EQ(fitted.y, area.y);
    EXPECT_FLOAT_EQ(fitted.height, area.height);
}

TEST_F(Frames, BackgroundArtOnlyWithTheBackgroundFlag)
{
    auto n = node("Back");
    auto art = node("Art", n)->addComponent<BVImageGraphic>();
    auto bg = n->addComponent<BVVBackground>();
    bg->m_art = art;
    bg->m_useThemeColorGlobalBackground = true;
    auto sprite = BVSprite::named("art");
    BVVFrameHost::current().themeArtSprite = [sprite] { return sprite; };
    probe.step();
    EXPECT_EQ(art->color(), (BVColor{0.95f, 0.95f, 0.95f, 0.85f}));
    EXPECT_EQ(art->type(), BVImageGraphic::Type::Tiled);
    EXPECT_EQ(art->sprite(), sprite);
    // A theme change applies again.
    auto other = BVSprite::named("art2");
    BVVFrameHost::current().themeArtSprite = [other] { return other; };
    // The event makes the background call themeArtSprite again. The change is complete when
    // eventSend returns, with no frame in between.
    bus->eventSend(nullptr, BVVBackground::eventThemeChange);
    EXPECT_EQ(art->sprite(), other);
}

TEST_F(Frames, ProjectWithoutItsIconShowsTheNoneIcon)
{
    auto storage = std::make_shared<BVVSpriteStorage>();
    // m_sprites holds no map until emplace() makes one, and the next lines dereference it.
    storage->m_sprites.emplace();
    (*storage->m_sprites)["projects"]["ui_project_icon_vk"] = BVSprite::named("ui_project_icon_vk");
    (*storage->m_sprites)["unknown"]["ui_project_icon_none"] = BVSprite::named("ui_project_icon_none");
    BVVSpriteStorage::setInstance(storage);
    // Project 2 maps to ui_project_icon_ok, a name that neither group of the storage holds, and
    // this is what forces the fallback.
    BVVFrameHost::current().projectIcon = [](int32_t pid) {
        return pid == 1 ? std::string("ui_project_icon_vk") : std::string("ui_project_icon_ok");
    };
    auto n = node("Project");
    auto p = n->addComponent<BVVProject>();
    p->m_tex = node("Tex", n)->addComponent<BVImageGraphic>();
    p->m_back = node("Back", n)->addComponent<BVImageGraphic>();
    p->setProject(1);
    EXPECT_EQ(p->m_tex->spriteName(), "ui_project_icon_vk");
    EXPECT_TRUE(p->m_back->node()->activeSelf());
    p->setProject(2);
    EXPECT_EQ(p->m_tex->spriteName(), "ui_project_icon_none");
    // Falling back also switches the backing off: project 2 asks for ui_project_icon_ok, gets
    // ui_project_icon_none and loses m_back.
    EXPECT_FALSE(p->m_back->node()->activeSelf());
}

TEST_F(Frames, HeightTweenWithoutDurationAppliesAtOnce)
{
    auto row = node("Row");
    // A duration of 0 writes the height inside Begin, so no step is needed before reading it. The
    // test adds no layout element to the row; the one read below is there once Begin returns.
    auto t = BVVLayoutPrefHeightTween::Begin(row, 0.0f, 40.0f);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(row->component<BV::Platform::BVLayoutElement>()->preferredHeight, 40.0f);
    EXPECT_FALSE(t->isEnabled());
    EXPECT_FLOAT_EQ(BVVLayoutPrefHeightTween::value(*t), 40.0f);
}

TEST_F(Frames, PopupIsNoLargerThanTheScreenAndItsMargins)
{
    auto n = node("Popup");
    auto p = n->addComponent<NotificationLayout>();
    p->desiredWithd = 100000.0f;
    p->desiredHeight = 300.0f;
    p->xMargins = 10.0f;
    p->yMargins = 20.0f;
    probe.step();
    // The width asked, 100000, is cut to the screen's width plus the margin on both sides, 2 * 10
    // = 20. The height of 300 is under its own limit and stays.
    EXPECT_FLOAT_EQ(n->transform().sizeDelta().x, static_cast<float>(screen().width()) + 20.0f);
    EXPECT_FLOAT_EQ(n->transform().sizeDelta().y, 300.0f);
    EXPECT_FLOAT_EQ(n->transform().anchoredPosition().y, 20.0f);
}

TEST_F(Frames, BannerShowsTheLastSpriteOfTheEdition)
{
    BVVFrameHost::current().targetName = [] { return std::optional<std::string>("durak"); };
    // The node is built apart from the scene and attached last, so the image and the sprite list
    // are filled before the banner first runs there.
    auto n = BV::Platform::BVNode::make("Banner");
    auto b = n->addComponent<BVVBanner>();
    b->m_image = n->addComponent<BVImageGraphic>();
    b->m_sprites = {BVSprite::named("banner_durak_1"), BVSprite::named("banner_poker"), BVSprite::named("banner_durak_2")};
    scene.root()->addChild(n);
    probe.step();
    // Two of the three names contain "durak". The later one in list order wins over
    // banner_durak_1, and banner_poker does not match.
    EXPECT_EQ(b->m_image->spriteName(), "banner_durak_2");
}

TEST_F(Frames, SeatMarkerContextInCapitals)
{
    auto root = node("Game");
    node("Place2", root)->addComponent<BVVTemplate>()->context = "left";
    // The seat number selects the child by name, 2 giving "Place2"; with no "Place3" under the
    // root the later call returns null.
    auto marker = BVVTemplate::place(root, 2);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->upperContext(), "LEFT");
    EXPECT_EQ(BVVTemplate::place(root, 3), nullptr);
}

TEST_F(Frames, WindowChangeCallsOnResizeOnly)
{
    auto n = node("Window", nullptr, 300.0f, 200.0f);
    auto w = n->addComponent<BVVWindowChange>();
    int calls = 0;
    w->windowResizeEvent = [&] { ++calls; };
    probe.step(2);
    // The first size the component sees is not reported as a change, even after a second frame.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(BVVWindowChange::instance(), w);
    // A change of height alone, 200 to 250, is enough. The two steps after it still give one call,
    // so an unchanged size is not reported again.
    n->transform().setSizeDelta({300.0f, 250.0f});
    probe.step(2);
    EXPECT_EQ(calls, 1);
}
