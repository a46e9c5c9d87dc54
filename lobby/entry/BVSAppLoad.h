#pragma once
// BVSAppLoad: the splash. It fades its picture and frame bars out and, once the application
// is open, hands over to the navigator's default screen; it stays at the bottom of the stack.

#include "ui/screens/BVSEntryBase.h"

#include "platform/scene/BVGeometry.h"

namespace BV::Lobby {

class BVSAppLoad : public Views::BVSEntryBase {
public:
    static constexpr const char* eventShowNextScene = "/event/appload/shownextscene";
    static constexpr const char* eventApplicationOpen = "/event/application/open";
    static constexpr const char* eventTextsLoaded = "/event/localizator/init";

    BVSAppLoad() : Views::BVSEntryBase("BVSAppLoad") {}

    Platform::BVColor TopBottomAlphaStart, TopBottomAlphaEnd, SplashAlphaStart, SplashAlphaEnd;
    float m_animTime = 0.0f;
    bool m_animFinished = false;
    bool m_animFinished2 = false;
    bool m_animEnable = true;

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void sceneUpdate() override;

    bool showNextScene();
    bool isAnimSpashRun() const { return m_animEnable && !m_animFinished; }
    // One fade step of `dt` seconds; true once the fade has finished.
    bool animSpash(float dt);
    void onFrame(float dt) { animSpash(dt); }
    void onApplicationOpen(const Common::BVEventPtr& e);
    void onShowNextScene(const Common::BVEventPtr& e);
    void onTextsLoaded(const Common::BVEventPtr& e);

private:
    void paint(const std::string& name, const Platform::BVColor& c);
    Platform::BVColor colorOf(const std::string& name) const;
};

} // namespace BV::Lobby
