/*
 * Fades the splash out frame by frame and then hands over to the host's default screen.
 * sceneUpdate drives the fade and each step posts eventShowNextScene; the handlers of that event
 * and of the application-open event both try showNextScene. That call refuses until the fade is
 * over and the application is open, so whichever happens last triggers the move.
 */
#include "lobby/entry/BVSAppLoad.h"

#include "lobby/entry/BVEntryRun.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "ui/navigation/BVNavigatorBase.h"

#include "core/BVEvent.h"

#include <algorithm>

namespace BV::Lobby {

namespace {
Platform::BVColor lerp(const Platform::BVColor& a, const Platform::BVColor& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Platform::BVColor clear(Platform::BVColor c)
{
    c.a = 0.0f;
    return c;
}
} // namespace

Platform::BVColor BVSAppLoad::colorOf(const std::string& name) const
{
    // A missing field, or one without an image graphic, gives a default colour instead of failing.
    auto n = field(name);
    auto g = n ? n->component<Platform::BVImageGraphic>() : nullptr;
    return g ? g->color() : Platform::BVColor{};
}

void BVSAppLoad::paint(const std::string& name, const Platform::BVColor& c)
{
    auto n = field(name);
    if (auto g = n ? n->component<Platform::BVImageGraphic>() : nullptr)
        g->setColor(c);
}

void BVSAppLoad::OnBVSceneCreate()
{
    // The start colours must be read before the first step paints over them. The "Top" colour also
    // serves the bottom, left and right bars.
    TopBottomAlphaStart = colorOf("Top");
    TopBottomAlphaEnd = clear(TopBottomAlphaStart);
    SplashAlphaStart = colorOf("BG");
    SplashAlphaEnd = clear(SplashAlphaStart);
}

void BVSAppLoad::OnBVSceneOpen()
{
    // The splash's bar names the edition, as the entry screen after it does, once the texts
    // are in (the splash shows before they load).
    captionText("enter.project_" + host()->targetName(), "");
    eventSign(eventTextsLoaded, &BVSAppLoad::onTextsLoaded);
    eventSign(eventApplicationOpen, &BVSAppLoad::onApplicationOpen);
    eventSign(eventShowNextScene, &BVSAppLoad::onShowNextScene);
    // With the fade disabled no step posts the event, so it is posted once here.
    if (!m_animEnable)
        eventDelay(eventShowNextScene);
}

void BVSAppLoad::OnBVSceneClose()
{
    eventUnsign(eventApplicationOpen, &BVSAppLoad::onApplicationOpen);
    eventUnsign(eventShowNextScene, &BVSAppLoad::onShowNextScene);
    eventUnsign(eventTextsLoaded, &BVSAppLoad::onTextsLoaded);
}

void BVSAppLoad::onTextsLoaded(const Common::BVEventPtr&)
{
    captionText("enter.project_" + host()->targetName(), "");
}

void BVSAppLoad::sceneUpdate()
{
    Views::BVSEntryBase::sceneUpdate();
    auto n = node();
    auto* s = n ? n->scene() : nullptr;
    if (s && isOpened())
        animSpash(static_cast<float>(s->deltaTime()) / 1000.0f);
}

bool BVSAppLoad::animSpash(float dt)
{
    if (!isAnimSpashRun())
        return m_animFinished;
    // The cap makes a slow frame stretch the fade rather than skip part of it: a 0.2 s frame still
    // advances 0.016. An opaque background at that pace ends on step 62, where t is 0.992 and the
    // alpha 0.008, below the 0.02 limit.
    m_animTime += std::min(dt, 0.016f);
    float t = std::clamp(m_animTime, 0.0f, 1.0f);
    auto bg = lerp(SplashAlphaStart, SplashAlphaEnd, t);
    auto top = lerp(TopBottomAlphaStart, TopBottomAlphaEnd, t);
    // Once a splash has handed over in this run, the bars vanish at once and time runs faster: a
    // 0.02 s frame adds 0.016 + 0.05. The extra counts from the next step, as t is already taken.
    if (BVEntryRun::current().animPassed) {
        m_animTime += std::min(dt * 3.0f, 0.05f);
        top = TopBottomAlphaEnd;
    }
    paint("BG", bg);
    paint("Top", top);
    for (const char* bar : {"Bottom", "Left", "Right"})
        paint(bar, top);
    m_animFinished = bg.a < 0.02f;
    eventDelay(eventShowNextScene);
    return m_animFinished;
}

void BVSAppLoad::onApplicationOpen(const Common::BVEventPtr& e)
{
    if (e && e->isOk())
        showNextScene();
}

void BVSAppLoad::onShowNextScene(const Common::BVEventPtr& e)
{
    if (e && e->isOk())
        showNextScene();
}

bool BVSAppLoad::showNextScene()
{
    // Set only after a successful move, m_animFinished2 stops a second one; after a failure a
    // later event may try again.
    if (isAnimSpashRun() || m_animFinished2)
        return false;
    auto h = host();
    if (!h->isOpen()) {
        logErr("application is not start", "red");
        return false;
    }
    h->detectSafeArea();
    auto* nav = navigator();
    std::string next = h->defaultScene();
    if (!nav || next.empty() || !nav->gotoScene(next)) {
        logErr("goto default scene failed", "red");
        return false;
    }
    BVEntryRun::current().animPassed = true;
    m_animFinished2 = true;
    return true;
}

} // namespace BV::Lobby
