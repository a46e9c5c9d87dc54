/*
 * Fills image graphics from a picture fetched over HTTP, from a sprite combined with a mask, or
 * from a timed list of sprites. A download runs from DownloadImageFromHttp through onDownload and
 * onImageDownloaded into the virtual setImage, which also hides the loader, so a failed download
 * takes the same path with a null picture. The mask code turns borders given in pixels into
 * fractions of the drawn rectangle for the material. The animation is driven by sceneUpdate and
 * measures the time between calls itself.
 */
#include "ui/view/BVVPictures.h"

#include "common/http/BVImage.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <cmath>

namespace BV::Views {

using Platform::BVSprite;

namespace {

// A sprite over the picture's part (x, y, w, h) in pixels.
Platform::BVSpritePtr spriteOf(const BVVSimpleImage::Picture& p, float x, float y, float w, float h,
                               Platform::BVVector2 pivot)
{
    auto s = std::make_shared<BVSprite>();
    s->name = "picture";
    s->texture = p;
    s->rect = {x, y, w, h};
    s->pivot = pivot;
    float tw = static_cast<float>(p->width), th = static_cast<float>(p->height);
    // UVs are fractions of the texture, so the picture must exist and have a size; both callers
    // test that first. The 100 by 100 part at the origin of a 200 by 100 picture gives (0, 0, 0.5,
    // 1).
    s->outerUV[0] = x / tw, s->outerUV[1] = y / th, s->outerUV[2] = (x + w) / tw, s->outerUV[3] = (y + h) / th;
    // Inner UVs equal to the outer ones leave the sprite without a border.
    for (int i = 0; i < 4; ++i)
        s->innerUV[i] = s->outerUV[i];
    return s;
}

// The graphics of a view are optional: a missing component, or one without a node, is passed over.
void setNodeActive(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (c)
        if (auto n = c->node())
            n->setActive(on);
}

} // namespace

// ---- Simple image

void BVVSimpleImage::showIndicator()
{
    if (m_loader)
        m_loader->show();
}

void BVVSimpleImage::removeIndicator()
{
    hideIndicator();
}

void BVVSimpleImage::hideIndicator()
{
    if (m_loader)
        m_loader->hide();
}

void BVVSimpleImage::DownloadImageFromHttp(const std::string& url)
{
    // An empty address still goes through setImage, so the loader is hidden and the view shows its
    // state without a picture.
    if (url.empty()) {
        setImage(nullptr);
        return;
    }
    // m_image stays set after the download ends, so later calls with another address are ignored
    // until onRetire resets it.
    if (m_image)
        return; // one download per view
    showIndicator();
    m_image = std::make_shared<Common::Http::BVImage>();
    m_image->create();
    // The answer may come after the view is gone. The callback therefore holds only a weak token
    // and reaches the view through it, never through a captured this.
    std::weak_ptr<BVVObject*> guard = token();
    auto cb = Common::BVCallback::bvCallback(
        Common::BVAction::fn([guard](const Common::BVEventPtr& e) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVSimpleImage*>(*g)->onDownload(e);
        }),
        nullptr);
    m_image->fromHttp(url, cb);
}

// Errors, missing data and an image object without a picture all end in setImage(nullptr), which
// takes the loader away. A retired view or a destroyed node is left untouched.
void BVVSimpleImage::onDownload(const Common::BVEventPtr& e)
{
    auto n = node();
    if (!n || n->isDestroyed() || isRetire())
        return;
    auto ima = e ? e->dataAs<Common::Http::BVImage>() : nullptr;
    if (e && e->isOk() && ima && ima->image())
        onImageDownloaded(ima);
    else
        setImage(nullptr);
}

void BVVSimpleImage::onImageDownloaded(const std::shared_ptr<Common::Http::BVImage>& ima)
{
    setImage(ima ? ima->image() : nullptr);
}

void BVVSimpleImage::setImage(const Picture& picture)
{
    auto n = node();
    if (!n || n->isDestroyed())
        return;
    if (m_mainImage) {
        // Both sides must exceed 8 pixels: 9 by 9 is shown, while 8 by 200 counts as no picture
        // and switches the graphic's node off.
        if (picture && picture->width > 8 && picture->height > 8) {
            m_mainImage->setSprite(spriteOf(picture, 0, 0, static_cast<float>(picture->width),
                                            static_cast<float>(picture->height), {0.5f, 0.5f}));
            setNodeActive(m_mainImage, true);
        } else {
            setNodeActive(m_mainImage, false);
        }
    }
    hideIndicator();
}

void BVVSimpleImage::onRetire()
{
    if (m_image)
        m_image->destroy();
    m_image.reset();
    BVVObject::onRetire();
}

// ---- Square image

void BVVImage::showIndicator()
{
    if (m_loader)
        m_loader->show();
    setNodeActive(m_default, false);
    setNodeActive(m_mainImage, false);
}

void BVVImage::setImage(const Picture& picture)
{
    setNodeActive(m_mainImage, true);
    if (picture && picture->width > 8 && picture->height > 8) {
        // Takes the shorter side rounded down to an even number: 101 by 75 gives 37 * 2 = 74. The
        // square starts at the texture's origin, not at its centre.
        int32_t side = std::min(picture->width, picture->height) / 2 * 2;
        if (m_mainImage)
            m_mainImage->setSprite(spriteOf(picture, 0, 0, static_cast<float>(side), static_cast<float>(side), {0, 0}));
        setNodeActive(m_default, false);
    } else {
        if (m_mainImage)
            m_mainImage->setSprite(nullptr);
        setNodeActive(m_mainImage, false);
        setNodeActive(m_default, true);
    }
    hideIndicator();
}

void BVVImage::setBGVisible(bool visible)
{
    setNodeActive(m_BG, visible);
}

void BVVImage::setFrameAlpha(float a)
{
    if (m_Ramka)
        m_Ramka->setAlpha(a);
}

void BVVImage::onRetire()
{
    // Takes the picture off the graphic before the base class destroys the download.
    setImage(nullptr);
    BVVSimpleImage::onRetire();
}

// ---- Image without sprite stays transparent

void BVVImageBase::setAllDirty()
{
    BVImageGraphic::setAllDirty();
    if (!sprite()) {
        oldalpha = alpha();
        setAlpha(0.0f);
    } else if (alpha() == 0.0f) {
        setAlpha(oldalpha);
    }
}

// ---- Masked image

void BVVMaskedImage::setSpriteMask(Platform::BVSpritePtr mask)
{
    m_SpriteMask = std::move(mask);
    if (m_SpriteMask)
        setAllDirty();
}

// Gives the mask pixels that make up one unit of the rectangle, using the nearest canvas at or
// above the node. A mask of 200 on a canvas of 100 gives 2, so a 40 pixel border becomes 20 units.
// Without a mask or a canvas, 100 stands in for the missing value.
float BVVMaskedImage::maskPixelsPerUnit() const
{
    float ppu = m_SpriteMask ? m_SpriteMask->pixelsPerUnit : 100.0f;
    float ref = 100.0f;
    for (auto n = node(); n; n = n->parent())
        if (auto c = n->component<Platform::BVCanvas>()) {
            ref = c->referencePixelsPerUnit();
            break;
        }
    return ppu / ref;
}

void BVVMaskedImage::sceneAwake()
{
    copyMaterial();
}

BVVMaskedImage::Mesh BVVMaskedImage::buildMesh(const Platform::BVRect& R)
{
    Mesh m;
    m.color = color();
    float left = 0, bottom = 0, right = 0, top = 0, sw = 1, sh = 1;
    float uv[4] = {0, 0, 0, 0};
    if (auto& s = sprite()) {
        left = s->padding[0], bottom = s->padding[1], right = s->padding[2], top = s->padding[3];
        sw = std::nearbyint(s->rect.width);
        sh = std::nearbyint(s->rect.height);
        for (int i = 0; i < 4; ++i)
            uv[i] = s->outerUV[i];
    }
    // An empty sprite rectangle would otherwise divide by zero below.
    sw = sw == 0 ? 1 : sw;
    sh = sh == 0 ? 1 : sh;
    // Padding is in sprite pixels and is scaled to the rectangle. With R.x 0, R.width 50, a sprite
    // 100 wide and padding 10 left and 20 right, the quad runs from 5 to 40.
    float xMin = R.x + left / sw * R.width, yMin = R.y + bottom / sh * R.height;
    float xMax = R.x + (sw - right) / sw * R.width, yMax = R.y + (sh - top) / sh * R.height;
    // The corners go round the quad, which Mesh's triangles 0-1-2 and 2-3-0 rely on; the UVs must
    // keep the same order.
    m.vertices[0] = {xMin, yMin}, m.vertices[1] = {xMin, yMax}, m.vertices[2] = {xMax, yMax}, m.vertices[3] = {xMax, yMin};
    m.uvs[0] = {uv[0], uv[1]}, m.uvs[1] = {uv[0], uv[3]}, m.uvs[2] = {uv[2], uv[3]}, m.uvs[3] = {uv[2], uv[1]};

    float mOuter[4] = {0, 0, 0, 0}, mInner[4] = {0, 0, 0, 0}, border[4] = {0, 0, 0, 0};
    if (m_SpriteMask)
        for (int i = 0; i < 4; ++i)
            mOuter[i] = m_SpriteMask->outerUV[i], mInner[i] = m_SpriteMask->innerUV[i], border[i] = m_SpriteMask->border[i];
    float p = maskPixelsPerUnit();
    for (float& b : border)
        b = p != 0.0f ? b / p : 0.0f;
    float W = R.width, H = R.height;
    // Opposite borders that do not fit are shrunk by one factor, so they meet instead of
    // overlapping and keep their proportion. Borders of 30 and 30 in a width of 40 give k = 2/3
    // and become 20 and 20.
    if (border[0] + border[2] != 0.0f && border[0] + border[2] > W) {
        float k = W / (border[0] + border[2]);
        border[0] *= k, border[2] *= k;
    }
    if (border[1] + border[3] != 0.0f && border[1] + border[3] > H) {
        float k = H / (border[1] + border[3]);
        border[1] *= k, border[3] *= k;
    }
    setTextureParam("_MaskTex", m_SpriteMask ? m_SpriteMask->textureName : std::string());
    // Border positions as fractions of the rectangle: width 100 with borders 20 and 30 gives 0.2
    // and 0.7. A rectangle without area skips this and leaves the parameter as it was.
    if (W != 0.0f && H != 0.0f)
        setParam("_ApplyBorder", border[0] / W, border[1] / H, (W - border[2]) / W, (H - border[3]) / H);
    setParam("_MaskBorder", mInner[0], mInner[1], mInner[2], mInner[3]);
    setParam("_MaskUV", mOuter[0], mOuter[1], mOuter[2], mOuter[3]);
    setParam("_MainTexUV", uv[0], uv[1], uv[2], uv[3]);
    return m;
}

// ---- Frame animation

void BVVSpriteAnim::open(float duration, int32_t irepeat)
{
    // The rate comes from the current list, so the sprites must be set before this call: 12
    // sprites in 0.5 seconds give 24. A duration of zero or less keeps the old rate.
    if (duration > 0.0f)
        mFPS = static_cast<int32_t>(std::nearbyint(static_cast<float>(mSpriteNames.size()) / duration));
    mRepeat = irepeat;
}

void BVVSpriteAnim::ResetToBeginning()
{
    mIndex = 0;
    if (mSprite && !mSpriteNames.empty())
        mSprite->setSprite(mSpriteNames[0]);
}

void BVVSpriteAnim::sceneUpdate()
{
    onFrame();
}

void BVVSpriteAnim::onFrame()
{
    int64_t now = Common::BVCommon::now();
    float dt = m_lastFrame == 0 ? 0.0f : static_cast<float>(now - m_lastFrame) / 1000.0f;
    // Stored before the early return, so time spent stopped is not counted as one long step after
    // Play().
    m_lastFrame = now;
    if (!mActive || mSpriteNames.size() < 2 || mFPS < 1)
        return;
    mDelta += dt;
    if (!(mDelta > 1.0f / static_cast<float>(mFPS)))
        return;
    // The remainder is dropped and a call advances by one sprite at most. At 30 per second with a
    // call each 20 ms, 20 ms is too short and 40 ms passes 33.3 ms, so the sprite changes on every
    // second call.
    mDelta = 0.0f;
    ++mIndex;
    if (mIndex >= static_cast<int32_t>(mSpriteNames.size())) {
        mIndex = 0;
        // The count before the decrement decides: mRepeat 3 is seen as 3, 2, 1 and stops after the
        // third pass. The default -1 moves away from 1 and keeps looping. With mLoop off, the
        // first pass is the last.
        int32_t was = mRepeat;
        --mRepeat;
        if (was == 1 || !mLoop) {
            // Cleared before onFinish, so the callback may call Play() to go on.
            mActive = false;
            if (onFinish)
                onFinish(this);
        }
    }
    // Tested again because the pass may just have ended: the last sprite then stays on screen
    // although mIndex is already 0.
    if (mActive && mSprite)
        mSprite->setSprite(mSpriteNames[static_cast<size_t>(mIndex)]);
}

} // namespace BV::Views
