// Screen layout base: reference sizes defaulted from the root, the interface's scaling set by
// each activation of a layout, and layouts without a background.

#include "tests/ui/BVUiFixture.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/navigation/BVVLayoutScaling.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace BV;
using namespace BV::Views;

namespace {

// Puts a canvas scaler on the scene root and hands it to the current client's layout scaling.
// Tests then activate layouts and read the resolution that arrives at the scaler.
struct LayoutFixture : Test::BVUiFixture {
    std::shared_ptr<Platform::BVCanvasScaler> scaler = scene.root()->addComponent<Platform::BVCanvasScaler>();

    LayoutFixture()
    {
        auto s = BVVLayoutScaling::current();
        // These are the root's sizes, used for each side that a layout leaves at zero.
        s->m_widthReferenceDefault = 2048.0f;
        s->m_heightReferenceDefault = 1152.0f;
        s->m_scaler = scaler;
    }
    // A layout node, created inactive so that its reference sizes can be set first.
    std::shared_ptr<BVVLayout> layout(const std::string& name, float w, float h, bool bg = true)
    {
        auto n = node(name);
        n->setActive(false);
        auto l = n->addComponent<BVVLayout>();
        l->m_widthReferenceDefault = w;
        l->m_heightReferenceDefault = h;
        // The background is an optional child found under this node; the content place is always
        // added.
        if (bg)
            n->addChild("BG");
        n->addChild("mainContentPlace");
        return l;
    }
    Platform::BVVector2 reference() const { return scaler->referenceResolution; }
    bool logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return std::any_of(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
};

TEST_F(LayoutFixture, ZeroReferenceSizesTakeTheRootsOnFirstActivation)
{
    struct Case { float w, h, wantW, wantH; };
    // Each side falls back on its own: 1280 by 0 becomes 1280 by 1152, keeping the layout's width
    // and taking the root's height.
    for (auto c : std::initializer_list<Case>{{0, 0, 2048, 1152}, {1280, 0, 1280, 1152}, {0, 720, 2048, 720}}) {
        // A value no row expects, so a result left over from the previous row cannot pass.
        scaler->referenceResolution = {1.0f, 1.0f};
        auto l = layout("L", c.w, c.h);
        l->node()->setActive(true);
        EXPECT_EQ(l->widthReference(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(l->heightReference(), c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(reference().x, c.wantW);
        EXPECT_EQ(reference().y, c.wantH);
        // The node is removed, and a frame run, before the next row makes another one named "L".
        l->node()->destroy();
        probe.step();
    }
}

TEST_F(LayoutFixture, TheLayoutActivatedLastSetsTheScalingAndTheOneBelowTakesItBack)
{
    auto below = layout("Below", 0, 0);
    below->node()->setActive(true);
    auto top = layout("Top", 1024, 768);
    top->node()->setActive(true); // pushed: the old layout is still visible
    EXPECT_EQ(reference().x, 1024.0f);
    EXPECT_EQ(reference().y, 768.0f);
    // The top layout stays active throughout, so the scaling can return to 2048 by 1152 just
    // because the layout below was activated last.
    below->node()->setActive(false);
    below->node()->setActive(true); // the back step reactivates the layout below
    EXPECT_EQ(reference().x, 2048.0f);
    EXPECT_EQ(reference().y, 1152.0f);
}

TEST_F(LayoutFixture, ALayoutWithoutBackgroundHasOnlyItsContentPlace)
{
    auto l = layout("Plain", 0, 0, false);
    l->node()->setActive(true);
    EXPECT_EQ(l->background(), nullptr);
    ASSERT_NE(l->mainContentPlace(), nullptr);
    l->hideBackButton(); // the base's bar operations do nothing and need no bars
    l->waitShow("wait.SessionOpen");
    // The base accepts the wait request but shows nothing, so it must not report that it is
    // waiting.
    EXPECT_FALSE(l->isWait());
}

TEST_F(LayoutFixture, AnUnusableReferenceSizeIsLoggedAndKeepsTheScaling)
{
    BVVLayoutScaling::current()->m_widthReferenceDefault = 0.0f; // a root that never set its own
    scaler->referenceResolution = {800.0f, 600.0f};
    // The zero width finds no root value to fall back on, and -5 is no usable height. The scaler
    // must then keep 800 by 600 whole, without taking over one side.
    auto l = layout("Bad", 0, -5);
    l->node()->setActive(true);
    EXPECT_EQ(reference().x, 800.0f);
    EXPECT_EQ(reference().y, 600.0f);
    EXPECT_TRUE(logged("reference resolution"));
}

// Looks scenes up directly by name in the template library, so the test can register its screens
// there and navigate to them.
struct PlainNavigator : BVNavigatorBase {
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

TEST_F(LayoutFixture, GoingBackRestoresTheScalingAtTheStartOfTheTransition)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto layoutOf = [&](const char* name, float w, float h) {
        // The factory runs later, when layoutOf has already returned, so it captures the sizes by
        // value. The screen factory below copies its layout pointer for the same reason.
        return lib.add(name, [w, h] {
            auto n = Platform::BVNode::make("Layout");
            auto l = n->addComponent<BVVLayout>();
            l->m_widthReferenceDefault = w;
            l->m_heightReferenceDefault = h;
            n->addChild("mainContentPlace");
            return n;
        });
    };
    auto rootSized = layoutOf("ScaleRootLayout", 0, 0);
    auto ownSized = layoutOf("ScaleOwnLayout", 1024, 768);
    auto screenOf = [&](const char* name, Platform::BVTemplatePtr layout) {
        lib.add(name, [layout] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<BVVSceneBase>();
            n->addComponent<BVVSceneLayout>()->m_layout = layout;
            return n;
        });
    };
    screenOf("ScaleA", rootSized);
    screenOf("ScaleB", ownSized);
    auto nav = BVNavigatorBase::install<PlainNavigator>(node("NavigatorPlace", nullptr, 1000.0f, 800.0f));
    probe.step();
    nav->gotoSceneNoAnim("ScaleA");
    probe.step();
    EXPECT_EQ(reference().x, 2048.0f);
    nav->gotoScene("ScaleB", nullptr);
    // 50 frames of 10 ms give the animated transition 500 ms to finish before the scaling is read.
    probe.step(50, 10);
    EXPECT_EQ(reference().x, 1024.0f);
    EXPECT_EQ(reference().y, 768.0f);
    nav->sceneBack(false);
    // No frame has run since sceneBack, so the scaling must have been set inside that call.
    // Putting a step in between would let a late change pass unnoticed.
    EXPECT_EQ(reference().x, 2048.0f); // before the first frame of the transition
    EXPECT_EQ(reference().y, 1152.0f);
    probe.step(50, 10);
    // Once the transition is over, the layout that was left is gone and just the one returned to
    // remains.
    EXPECT_EQ(nav->layouts().size(), 1u);
}

TEST(LayoutScaling, EachClientHasItsOwn)
{
    Common::BVRuntime a, b;
    {
        Common::BVRuntime::Scope s(a);
        BVVLayoutScaling::current()->m_widthReferenceDefault = 100.0f;
    }
    // Opened after the scope of the first runtime has closed. The second client must still see 0,
    // the value of a width never set, and not the 100 written for the first.
    Common::BVRuntime::Scope s(b);
    EXPECT_EQ(BVVLayoutScaling::current()->m_widthReferenceDefault, 0.0f);
}

} // namespace
