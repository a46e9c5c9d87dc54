/*
 * Builds single view components on bare nodes, hands them the parts they need, and reads back what
 * they did to the scene. The usual path is node, component, fields set by hand, then probe.step,
 * whose arguments are a frame count and the milliseconds per frame; checks that need a component's
 * own update come after that step. Most of the components are driven directly, without a server.
 * The last test adds a loopback peer and a network service, which must be installed before the
 * first download and taken down after the views are retired.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/view/BVVPictures.h"
#include "ui/view/BVVSmall.h"

#include "common/http/BVImage.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVFont.h"
#include "tests/support/BVPeerNet.h"

#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVImageGraphic;
using BV::Platform::BVNode;
using BV::Platform::BVSprite;
using BV::Platform::BVTexture;

namespace {
struct Small : BV::Test::BVUiFixture {};
} // namespace

// The content is twice as wide as the view, so there are two pages, at 0 and 1. What decides is
// the travel from the start of the drag: 0 to 0.35 goes on to 1, 0 to 0.25 falls back, and the
// same holds mirrored from 1. The turning point lies between those two distances. A drag that
// begins between pages, at 0.5, is left where it ends.
TEST_F(Small, PagerSnapsToTheNearerPage)
{
    struct Case {
        float from, to, want;
    };
    auto view = node("Pager", nullptr, 500, 300);
    auto content = node("Content", view, 1000, 300);
    content->transform().setPivot({0, 0.5f});
    content->transform().setAnchors({0, 0.5f}, {0, 0.5f});
    auto scroll = view->addComponent<BV::Platform::BVScrollView>();
    scroll->content = content;
    scroll->vertical = false;
    auto pager = view->addComponent<Pager>();
    pager->m_scroll = scroll;
    for (auto c : {Case{0.0f, 0.35f, 1.0f}, Case{0.0f, 0.25f, 0.0f}, Case{1.0f, 0.65f, 0.0f}, Case{1.0f, 0.75f, 1.0f},
                   Case{0.5f, 0.9f, 0.9f}}) {
        // The start is set before onBeginDrag and the end before onEndDrag, so the pager can read
        // each at its call. No frame is stepped before the check: the snap has to be complete when
        // onEndDrag returns.
        scroll->setHorizontalNormalizedPosition(c.from);
        pager->onBeginDrag();
        scroll->setHorizontalNormalizedPosition(c.to);
        pager->onEndDrag();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.want, 1e-4) << c.from << " -> " << c.to;
    }
}

// Reading must not change the node: without a canvas group the alpha counts as 1 and no group is
// added. Setting adds the group, and its 0.4 then reaches the graphic of a child node.
TEST_F(Small, AlphaHelpersAddTheHolderOnlyWhenSetting)
{
    auto n = node("Faded");
    EXPECT_FLOAT_EQ(BVVRectTransformAlphaExtension::getAlpha(n), 1.0f);
    EXPECT_EQ(n->component<BV::Platform::BVCanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(BVVRectTransformAlphaExtension::setAlpha(n, 0.4f), 0.4f);
    EXPECT_NE(n->component<BV::Platform::BVCanvasGroup>(), nullptr);
    auto g = node("Child", n)->addComponent<BVImageGraphic>();
    EXPECT_FLOAT_EQ(g->effectiveAlpha(), 0.4f);
}

TEST_F(Small, UnderlineFollowsTheTextAndStaysWhenTooShort)
{
    auto n = node("Text", nullptr, 400, 40);
    auto label = n->addComponent<BV::Platform::BVLabel>("Hello");
    label->setFontSize(20.0f);
    auto u = n->addComponent<Underline>();
    // Only the start is set; the end at character 4 is the component's own default.
    u->underlineStart = 1;
    probe.step(1, 16);
    ASSERT_TRUE(u->line());
    // From character 1 (after "H") to character 4 (after "Hell"), a tenth of the line high.
    auto& font = *BV::Platform::BVFont::standard();
    float x1 = font.advance("H", 20.0f), x4 = font.advance("Hell", 20.0f);
    EXPECT_NEAR(u->line()->transform().sizeDelta().x, x4 - x1, 0.5f);
    EXPECT_NEAR(u->line()->transform().sizeDelta().y, font.lineHeight(20.0f) / 10.0f, 0.01f);
    EXPECT_NEAR(u->line()->transform().anchoredPosition().x, (x1 + x4) / 2.0f, 0.5f);
    // "Hi" has two characters and cannot reach character 4, so the line keeps its last size
    // instead of collapsing or disappearing.
    auto before = u->line()->transform().sizeDelta();
    label->setText("Hi");
    probe.step(1, 16);
    EXPECT_EQ(u->line()->transform().sizeDelta(), before);
}

// Each background is the only child of its row, so its own index would be 0 in all four. The
// parity has to come from the row's place in the list: rows 1 and 3 show, 0 and 2 do not.
TEST_F(Small, ZebraBackgroundShowsOnOddRows)
{
    auto list = node("Rows");
    std::vector<std::shared_ptr<BVNode>> backs;
    for (int i = 0; i < 4; ++i) {
        auto row = node("Row" + std::to_string(i), list);
        auto back = node("Back", row);
        back->addComponent<BVVCellBack>();
        backs.push_back(back);
    }
    probe.step(1, 16);
    EXPECT_EQ((std::vector<bool>{backs[0]->activeSelf(), backs[1]->activeSelf(), backs[2]->activeSelf(),
                                 backs[3]->activeSelf()}),
              (std::vector<bool>{false, true, false, true}));
}

// The fitter writes into the layout element on its own node, so the parent's height of 240 arrives
// as a minimum height and not as a size.
TEST_F(Small, ParentSizeFitterTakesTheParentsHeight)
{
    auto parent = node("Parent", nullptr, 100, 240);
    auto child = node("Child", parent);
    auto e = child->addComponent<BV::Platform::BVLayoutElement>();
    child->addComponent<BVVParrentSizeFitter>();
    probe.step(2, 16);
    EXPECT_FLOAT_EQ(e->minHeight, 240.0f);
}

TEST_F(Small, SpriteAnimationPlaysItsPassesThenFinishes)
{
    auto n = node("Dice");
    auto anim = n->addComponent<BVVSpriteAnim>();
    anim->mSprite = n->addComponent<BVImageGraphic>();
    for (int i = 0; i < 12; ++i)
        anim->mSpriteNames.push_back(BVSprite::named("f" + std::to_string(i)));
    int finished = 0;
    anim->onFinish = [&finished](BVVSpriteAnim*) { ++finished; };
    // Twelve frames in 2 seconds give the 6 frames per second checked below, so three passes need
    // 6 seconds. The 20 seconds stepped run far past that, which shows that onFinish comes once
    // and is not repeated.
    anim->open(2.0f, 3);
    EXPECT_EQ(anim->FramesPerSecond(), 6);
    probe.step(1, 0);
    probe.step(400, 50); // 20 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->mSprite->spriteName(), "f11"); // the last frame stays

    // A single picture has nothing to play: the index stays 0, and the shared counter keeps the 1
    // left by the first animation.
    auto one = node("One")->addComponent<BVVSpriteAnim>();
    one->mSpriteNames.push_back(BVSprite::named("only"));
    one->onFinish = [&finished](BVVSpriteAnim*) { ++finished; };
    probe.step(100, 50);
    EXPECT_EQ(one->mIndex, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(Small, SquareImageCropsFromTheLowerLeftOrShowsTheDefault)
{
    auto n = node("Avatar");
    auto img = n->addComponent<BVVImage>();
    img->m_mainImage = node("Main", n)->addComponent<BVImageGraphic>();
    img->m_default = node("Default", n)->addComponent<BVImageGraphic>();
    probe.step(1, 16);

    // The shorter side, 481, comes down to a square of 480 taken from the corner at 0, 0. A side
    // of 7 further down gives no sprite, and the default picture is shown instead.
    img->setImage(std::make_shared<BVTexture>(640, 481));
    ASSERT_TRUE(img->m_mainImage->sprite());
    EXPECT_EQ(img->m_mainImage->sprite()->rect, (BV::Platform::BVRect{0, 0, 480, 480}));
    EXPECT_EQ(img->m_mainImage->sprite()->pivot, (BV::Platform::BVVector2{0, 0}));
    EXPECT_FALSE(img->m_default->node()->activeSelf());

    img->setImage(std::make_shared<BVTexture>(7, 100));
    EXPECT_EQ(img->m_mainImage->sprite(), nullptr);
    EXPECT_FALSE(img->m_mainImage->node()->activeSelf());
    EXPECT_TRUE(img->m_default->node()->activeSelf());
}

TEST_F(Small, OneDownloadPerViewAndNoneForAnEmptyAddress)
{
    auto n = node("Photo");
    auto img = n->addComponent<BVVSimpleImage>();
    img->m_mainImage = node("Main", n)->addComponent<BVImageGraphic>();
    probe.step(1, 16);
    img->DownloadImageFromHttp("");
    EXPECT_FALSE(img->m_mainImage->node()->activeSelf());
    EXPECT_EQ(img->m_image, nullptr);

    // A non-null m_image marks the view as already having its download. The second address must
    // leave that pointer alone, and retire is what clears it.
    auto held = std::make_shared<BV::Common::Http::BVImage>();
    img->m_image = held;
    img->DownloadImageFromHttp("http://127.0.0.1:1/other.png");
    EXPECT_EQ(img->m_image, held);
    img->retire(false);
    EXPECT_EQ(img->m_image, nullptr);
}

TEST_F(Small, ImageWithoutSpriteStaysTransparent)
{
    auto img = node("Icon")->addComponent<BVVImageBase>();
    // The alpha is remembered but reads 0 while there is no sprite, even after a refresh. Setting
    // a sprite brings the stored 0.7 back.
    img->setAlpha(0.7f);
    img->setAllDirty();
    EXPECT_FLOAT_EQ(img->alpha(), 0.0f);
    img->setSprite(BVSprite::named("icon"));
    EXPECT_FLOAT_EQ(img->alpha(), 0.7f);
}

TEST_F(Small, MaskBordersWiderThanTheImageShrinkToFit)
{
    auto img = node("Masked")->addComponent<BVVMaskedImage>();
    auto mask = std::make_shared<BVSprite>();
    mask->name = "round";
    mask->textureName = "round_tex";
    // The side borders want 40 + 40 = 80 of a width of 60, so both shrink by 60 / 80 to 30. The
    // other two take 20 of 100 and stay at 10.
    mask->border[0] = 40, mask->border[2] = 40, mask->border[1] = 10, mask->border[3] = 10;
    img->setSpriteMask(mask);
    // The borders depend on the rectangle, so the mesh is built before the parameters are read.
    // They come as fractions of the image, and the third is a position, not a width.
    auto mesh = img->buildMesh({0, 0, 60, 100});
    const auto* b = img->param("_ApplyBorder");
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->v[0], 30.0f / 60.0f);
    EXPECT_FLOAT_EQ(b->v[2], (60.0f - 30.0f) / 60.0f);
    EXPECT_FLOAT_EQ(b->v[1], 10.0f / 100.0f);
    EXPECT_EQ(img->param("_MaskTex")->texture, "round_tex");
    EXPECT_EQ(mesh.vertices[2], (BV::Platform::BVVector2{60, 100}));
}

// A picture served on loopback, fetched by the view as a player's photo is.
TEST_F(Small, DownloadedPictureReplacesTheSpinnerWithItsPixels)
{
    BV::Test::BVPeer peer;
    auto service = BV::Test::BVPeerNet::service();
    BV::Platform::BVNetService::install(runtime, service);
    BVTexture served(12, 10);
    // Column and row are written into each pixel, so a flipped, shifted or transposed picture
    // would not compare equal.
    for (int32_t y = 0; y < served.height; ++y)
        for (int32_t x = 0; x < served.width; ++x)
            served.setPixel(x, y, 0xff000000u | (uint32_t(x) << 8) | uint32_t(y));
    auto bytes = BV::Platform::BVImageCodec::encodePng(served).value();
    peer.answer("/photo.png", BV::Test::BVPeer::Answer::of(200, std::string(bytes.begin(), bytes.end())));
    // The status is a success on purpose: only the decoding can fail here.
    peer.answer("/broken.png", BV::Test::BVPeer::Answer::of(200, "not a picture"));

    auto view = [&](const std::string& name) {
        auto n = node(name);
        auto img = n->addComponent<BVVSimpleImage>();
        img->m_mainImage = node("Main", n)->addComponent<BVImageGraphic>();
        img->m_loader = node("Spinner", n)->addComponent<BVVObject>();
        return img;
    };
    auto photo = view("Photo");
    auto broken = view("Broken");
    probe.step(1, 16);
    photo->DownloadImageFromHttp(peer.httpUrl("/photo.png"));
    broken->DownloadImageFromHttp(peer.httpUrl("/broken.png"));
    EXPECT_TRUE(photo->m_loader->node()->activeInHierarchy()) << "the spinner shows while the picture loads";

    // The answers arrive in real time, outside the probe's frames, so both are awaited before any
    // frame is stepped.
    ASSERT_TRUE(service->waitHttpDelivered(2, 5000));
    probe.step(2, 16); // the bus hands the answers over on the next frames
    ASSERT_TRUE(photo->m_mainImage->node()->activeSelf());
    auto sprite = photo->m_mainImage->sprite();
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(*sprite->texture, served);
    EXPECT_FALSE(photo->m_loader->node()->activeInHierarchy());
    EXPECT_FALSE(broken->m_mainImage->node()->activeSelf()) << "a body that does not decode shows nothing";
    EXPECT_FALSE(broken->m_loader->node()->activeInHierarchy());

    // The views let go of their downloads first, then the runtime lets go of the service, and only
    // then does the service stop.
    photo->retire(false);
    broken->retire(false);
    BV::Platform::BVNetService::release(runtime);
    service->shutdown();
}
