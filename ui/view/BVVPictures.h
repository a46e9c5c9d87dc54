#pragma once
// Picture views: BVVSimpleImage downloads one picture in its life and shows it (spinner
// meanwhile), BVVImage shows it as a square with a default picture as fallback,
// BVVImageBase stays transparent without a sprite, BVVMaskedImage feeds its material with a
// nine-sliced mask's geometry, BVVSpriteAnim plays sprites frame by frame. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/image/BVTexture.h"

#include <functional>
#include <memory>
#include <vector>

namespace BV::Common::Http {
class BVImage;
}

namespace BV::Views {

class BVVSimpleImage : public BVVObject {
public:
    using Picture = std::shared_ptr<const Platform::BVTexture>;
    BVVSimpleImage() : BVVObject("BVVSimpleImage") {}
    explicit BVVSimpleImage(const char* className) : BVVObject(className) {}

    std::shared_ptr<Platform::BVImageGraphic> m_mainImage;
    std::shared_ptr<BVVObject> m_loader;
    std::shared_ptr<Common::Http::BVImage> m_image;

    virtual void showIndicator();
    virtual void onImageDownloaded(const std::shared_ptr<Common::Http::BVImage>& ima);
    virtual void DownloadImageFromHttp(const std::string& url);
    virtual void setImage(const Picture& picture);
    void removeIndicator();
    // The download's completion (the download handler).
    void onDownload(const Common::BVEventPtr& e);
    void onRetire() override;

protected:
    void hideIndicator();
};

class BVVImage : public BVVSimpleImage {
public:
    BVVImage() : BVVSimpleImage("BVVImage") {}
    std::shared_ptr<Platform::BVImageGraphic> m_default, m_BG, m_Ramka;

    void showIndicator() override;
    void setImage(const Picture& picture) override;
    void setBGVisible(bool visible);
    void setFrameAlpha(float a);
    void onRetire() override;
};

class BVVImageBase : public Platform::BVImageGraphic {
public:
    BVVImageBase() : BVImageGraphic("BVVImageBase") {}
    float oldalpha = 1.0f;
    void setAllDirty() override;
};

class BVVMaskedImage : public Platform::BVImageGraphic {
public:
    BVVMaskedImage() : BVImageGraphic("BVVMaskedImage") {}
    const Platform::BVSpritePtr& spriteMask() const { return m_SpriteMask; }
    void setSpriteMask(Platform::BVSpritePtr mask);
    float maskPixelsPerUnit() const;
    void sceneAwake() override;
    // Builds the quad and feeds the material from the pixel-adjusted rectangle.
    struct Mesh {
        Platform::BVVector2 vertices[4];
        Platform::BVVector2 uvs[4];
        int32_t triangles[6] = {0, 1, 2, 2, 3, 0};
        Platform::BVColor color;
    };
    Mesh buildMesh(const Platform::BVRect& rect);

private:
    Platform::BVSpritePtr m_SpriteMask;
};

class BVVSpriteAnim : public BVVObject {
public:
    BVVSpriteAnim() : BVVObject("BVVSpriteAnim") {}
    int32_t mFPS = 30;
    bool mLoop = true;
    int32_t mRepeat = -1;
    std::function<void(BVVSpriteAnim*)> onFinish;
    std::shared_ptr<Platform::BVImageGraphic> mSprite;
    float mDelta = 0.0f;
    int32_t mIndex = 0;
    bool mActive = true;
    std::vector<Platform::BVSpritePtr> mSpriteNames;

    int32_t FramesCount() const { return static_cast<int32_t>(mSpriteNames.size()); }
    int32_t FramesPerSecond() const { return mFPS; }
    void setFramesPerSecond(int32_t v) { mFPS = v; }
    bool Loop() const { return mLoop; }
    void setLoop(bool v) { mLoop = v; }
    int32_t Repeat() const { return mRepeat; }
    void setRepeat(int32_t v) { mRepeat = v; }
    bool isPlaying() const { return mActive; }
    void open(float duration, int32_t irepeat);
    void Play() { mActive = true; }
    void Stop() { mActive = false; }
    void ResetToBeginning();
    virtual void onFrame();
    void sceneUpdate() override;

private:
    int64_t m_lastFrame = 0;
};

} // namespace BV::Views
