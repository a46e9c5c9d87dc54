/*
 * Holds small screen parts that take their data from a shared host or from their own fields. The
 * themed views, project icons and banner ask BVVFrameHost through callbacks that may be unset, and
 * each covers that case itself. The tween helpers wrap the kit's height tween, and the window and
 * popup parts follow size changes from their scene hooks. The remaining code finds seat markers
 * and sets captions.
 */
#include "ui/media/frame/BVVFrameViews.h"

#include "ui/templates/BVVSpriteStorage.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cctype>

namespace BV::Views {

using Platform::BVColor;

BVVFrameHost& BVVFrameHost::current()
{
    return *Common::BVRuntime::current().slotOr<BVVFrameHost>([] { return std::make_shared<BVVFrameHost>(); });
}

// ---- Height tween

std::shared_ptr<Platform::BVTween> BVVLayoutPrefHeightTween::Begin(const Platform::BVNodePtr& view, float duration,
                                                                  float target)
{
    if (!view)
        return nullptr;
    // The layout element is put in place before the height tween begins on the view.
    if (!view->component<Platform::BVLayoutElement>())
        view->addComponent<Platform::BVLayoutElement>();
    // The kit passes tween values as three floats; a height uses the first, as the helpers below
    // do too.
    const float to[3] = {target, 0.0f, 0.0f};
    auto t = Platform::BVTween::begin(view, Platform::BVTween::Kind::Height, duration, to);
    if (t && duration <= 0.0f) {
        // Sampling at 1 puts the view at its target now, and switching the tween off keeps it from
        // running on.
        t->sample(1.0f);
        t->setEnabled(false);
    }
    return t;
}

float BVVLayoutPrefHeightTween::value(const Platform::BVTween& t)
{
    float v[3] = {0, 0, 0};
    t.readCurrent(v);
    return v[0];
}

void BVVLayoutPrefHeightTween::setValue(Platform::BVTween& t, float height)
{
    const float v[3] = {height, 0.0f, 0.0f};
    t.apply(v);
}

void BVVLayoutPrefHeightTween::SetStartToCurrentValue(Platform::BVTween& t)
{
    // Only the start moves, so a tween prepared this way runs on from the height the view has now.
    t.from[0] = value(t);
}

void BVVLayoutPrefHeightTween::SetEndToCurrentValue(Platform::BVTween& t)
{
    t.to[0] = value(t);
}

void BVVLayoutPrefHeightTween::SetCurrentValueToStart(Platform::BVTween& t)
{
    // Changes the shown height and leaves from and to as they are.
    setValue(t, t.from[0]);
}

void BVVLayoutPrefHeightTween::SetCurrentValueToEnd(Platform::BVTween& t)
{
    setValue(t, t.to[0]);
}

// ---- Background

void BVVBackground::onStart()
{
    // The event covers later changes only, so the current theme is applied right after signing up.
    eventSign(eventThemeChange, &BVVBackground::onThemeChange);
    setTheme();
}

void BVVBackground::onThemeChange(const Common::BVEventPtr&)
{
    setTheme();
}

void BVVBackground::setTheme()
{
    auto& host = BVVFrameHost::current();
    auto grey = [](float v, float a) { return BVColor{v, v, v, a}; };
    if (m_color) {
        if (host.themeColorSprite)
            m_color->setSprite(host.themeColorSprite());
        if (m_useThemeColorGlobal)
            m_color->setColor(grey(0.7f, 1.0f));
        else if (m_useThemeColorGlobalBackground)
            m_color->setColor(grey(0.75f, 1.0f));
        else if (m_useThemeColorGlobalStatusbar || m_useThemeColorGlobalNavbar || m_useThemeColorGlobalToolbar)
            m_color->setColor(grey(0.55f, 1.0f));
    }
    // Picture and backing look only at the background flag. With both the global and the
    // background flag set, m_color gets 0.7 while m_art gets 0.95 at 0.85 alpha.
    if (m_art) {
        m_art->setColor(m_useThemeColorGlobalBackground ? grey(0.95f, 0.85f) : grey(1.0f, 1.0f));
        if (host.themeArtSprite)
            m_art->setSprite(host.themeArtSprite());
        m_art->setType(Platform::BVImageGraphic::Type::Tiled);
    }
    if (m_back) {
        m_back->setColor(m_useThemeColorGlobalBackground ? grey(0.95f, 0.75f) : grey(1.0f, 1.0f));
        if (host.themeBackSprite)
            m_back->setSprite(host.themeBackSprite());
    }
}

// ---- Project icon

Platform::BVSpritePtr BVVProject::icon(int32_t pid) const
{
    auto& host = BVVFrameHost::current();
    // An unset callback and an empty name both give a null icon, which the callers take as the
    // sign to use the fallback.
    std::string name = host.projectIcon ? host.projectIcon(pid) : std::string();
    return name.empty() ? nullptr : BVVSpriteStorage::sprite("projects", name);
}

Platform::BVSpritePtr BVVProject::noneIcon()
{
    return BVVSpriteStorage::sprite("unknown", "ui_project_icon_none");
}

void BVVProject::setProject(int32_t pid)
{
    if (!m_tex)
        return;
    auto s = icon(pid);
    bool found = s != nullptr;
    m_tex->setSprite(found ? s : noneIcon());
    // The backing shows only behind a real icon, not behind the fallback.
    if (m_back && m_back->node())
        m_back->node()->setActive(found);
}

void BVVProjectBG::setProject(int32_t pid)
{
    if (!m_tex)
        return;
    // Unlike the base class, this changes nothing when neither the icon nor the fallback can be
    // found.
    if (auto s = icon(pid)) {
        if (BG)
            BG->setActive(true);
        m_tex->setSprite(s);
    } else if (auto none = noneIcon()) {
        if (BG)
            BG->setActive(false);
        m_tex->setSprite(none);
    }
}

// ---- Banner

void BVVBanner::onAwake()
{
    auto& host = BVVFrameHost::current();
    auto target = host.targetName ? host.targetName() : std::nullopt;
    if (!target || !m_image)
        return;
    // The key may sit anywhere in a sprite's name and the loop runs to the end, so the last match
    // wins: for target "demo", "banner_demo_b" listed after "banner_demo_a" is the one shown. With
    // no match the image keeps its sprite.
    std::string key = "banner_" + *target;
    for (auto& s : m_sprites)
        if (s && s->name.find(key) != std::string::npos)
            m_image->setSprite(s);
}

// ---- Window change

namespace {
struct WindowChangeSlot {
    // Weak, so the slot does not keep a removed notifier alive.
    std::weak_ptr<BVVWindowChange> instance;
};
WindowChangeSlot& windowChangeSlot()
{
    return *Common::BVRuntime::current().slotOr<WindowChangeSlot>([] { return std::make_shared<WindowChangeSlot>(); });
}
} // namespace

std::shared_ptr<BVVWindowChange> BVVWindowChange::instance()
{
    return windowChangeSlot().instance.lock();
}

void BVVWindowChange::sceneAwake()
{
    if (auto n = node()) {
        // The node's component list holds the owning pointer to this object, which the weak slot
        // needs.
        for (auto& c : n->components())
            if (c.get() == this)
                windowChangeSlot().instance = std::static_pointer_cast<BVVWindowChange>(c);
        auto r = n->localRect();
        // Recording the size here keeps the first layout pass from reporting a resize that did not
        // happen.
        m_size = {r.width, r.height};
    }
}

void BVVWindowChange::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    auto r = n->localRect();
    if (r.width == m_size.x && r.height == m_size.y)
        return;
    // Stored before the callback, so a layout pass caused by the handler does not report the same
    // size again.
    m_size = {r.width, r.height};
    if (windowResizeEvent)
        windowResizeEvent();
}

// ---- Popup sizing

void BasePopupLayout::sceneStart()
{
    // Without a node of its own to size, the popup sizes its own node (held through node():
    // keeping it here would make the node own itself).
}

void BasePopupLayout::sceneUpdate()
{
    auto p = Platform::BVPlatform::current();
    auto target = notification ? notification : node();
    if (!target || !p || !p->screen())
        return;
    // The margin is added, so a negative one shrinks the limit: width 1000 with xMargins -20
    // allows 960, and a desired 1200 is cut to that.
    float maxW = static_cast<float>(p->screen()->width()) + 2.0f * xMargins;
    float maxH = static_cast<float>(p->screen()->height()) + 2.0f * yMargins;
    auto& t = target->transform();
    t.setSizeDelta({desiredWithd < maxW ? desiredWithd : maxW, desiredHeight < maxH ? desiredHeight : maxH});
    t.setAnchoredPosition({0.0f, yMargins});
}

// ---- List section and seat places

void BVVListSection::setCaption(const std::string& text)
{
    if (Caption)
        Caption->setText(text);
}

std::shared_ptr<BVVTemplate> BVVTemplate::place(const Platform::BVNodePtr& root, int32_t seat)
{
    // Seat 3 looks for "Place3". A missing root, node or marker component gives null.
    auto n = root ? root->find("Place" + std::to_string(seat)) : nullptr;
    return n ? n->component<BVVTemplate>() : nullptr;
}

std::string BVVTemplate::upperContext() const
{
    std::string s = context;
    // The unsigned char parameter matters, since toupper is undefined for negative char values.
    // The change is made byte by byte on a copy.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace BV::Views
