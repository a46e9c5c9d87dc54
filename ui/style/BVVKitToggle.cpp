/*
 * Builds icon toggles from a cell, a toggle and an icon child, with a look component that keeps
 * the icon in step. The look compares the toggle's state with the one last drawn on each late
 * update, so it needs no change notice from the toggle.
 */
#include "ui/style/BVVKitToggle.h"

#include "platform/scene/BVGraphics.h"

namespace BV::Views::Kit {

namespace {

// Follows its toggle, however it was switched (by a press or without notice by its owner).
class BVVKitToggleLook : public Platform::BVComponent {
public:
    BVVKitToggleLook() : BVComponent("BVVKitToggleLook") {}
    std::weak_ptr<Platform::BVToggle> toggle;
    std::weak_ptr<Platform::BVImageGraphic> icon;
    std::string onSprite, offSprite;
    // Neither 0 nor 1, so the first update always draws.
    int32_t shown = -1;
    void sceneLateUpdate() override
    {
        auto t = toggle.lock();
        auto i = icon.lock();
        if (!t || !i)
            return;
        const int32_t on = t->isOn() ? 1 : 0;
        if (on == shown)
            return;
        shown = on;
        i->setSprite(sprite(on ? onSprite : offSprite));
        i->setColor(on ? Style::text : Style::textMuted);
    }
};

} // namespace

std::shared_ptr<Platform::BVToggle> iconToggle(const BVNodePtr& n, const char* onSprite, const char* offSprite)
{
    if (!n->component<Platform::BVImageGraphic>())
        image(n, Style::Sprite::cell, Style::surfaceRaised);
    auto t = n->component<Platform::BVToggle>();
    if (!t)
        t = n->addComponent<Platform::BVToggle>();
    auto iconNode = part(n, "Icon");
    place(iconNode, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    auto icon = image(iconNode, onSprite, Style::text);
    // Presses pass through the icon to the cell beneath.
    icon->setRaycastTarget(false);
    auto look = n->addComponent<BVVKitToggleLook>();
    look->toggle = t;
    look->icon = icon;
    look->onSprite = onSprite;
    look->offSprite = offSprite;
    // Run once now, after the fields are set, so a toggle that is already off shows its off icon
    // before the first frame.
    look->sceneLateUpdate();
    return t;
}

std::shared_ptr<Platform::BVToggle> soundToggle(const BVNodePtr& n)
{
    return iconToggle(n, "icon_sound", "icon_sound_off");
}

} // namespace BV::Views::Kit
