#include "game/slots/server/games/BVSlotServerBonusKit.h"

#include "game/slots/BVSlotWidgets.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

namespace BV::Slot::Bonus {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

BonusScreen bonusScreen(const Platform::BVNodePtr& parent, const std::string& name)
{
    BonusScreen s;
    s.root = parent->addChild(name);
    Kit::fill(s.root, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    s.background = s.root->addChild("Background");
    Kit::fill(s.background, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(s.background, Style::background);
    auto title = s.root->addChild("Title");
    Kit::topBand(title, Style::textTitle * 2.0f, Style::padding, Style::padding);
    s.title = Kit::label(title, Style::textTitle);
    return s;
}

std::shared_ptr<Game::Slots::BVGameButton> bonusButton(const Platform::BVNodePtr& parent, const std::string& name,
                                                       const std::string& caption, Platform::BVVector2 anchor,
                                                       float width)
{
    auto n = parent->addChild(name);
    Kit::place(n, anchor, {width, Style::touchMin * 1.25f});
    // The lamp glows around the button when its outline is on.
    auto lamp = n->addChild("Lamp");
    Kit::fill(lamp, -8.0f, -8.0f, -8.0f, -8.0f);
    Kit::image(lamp, "slot_glow");
    lamp->setActive(false);
    auto kit = Kit::button(n, Kit::ButtonKind::Primary);
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody, Style::text)->setText(caption);
    auto b = n->addComponent<Game::Slots::BVGameButton>();
    b->m_btn = kit;
    // The decoration whitens its image when enabling, which would wash out the kit's colours:
    // it gets an image of its own outside the scene; the kit's disabled picture shows the state.
    b->m_image = std::make_shared<Platform::BVImageGraphic>();
    b->setTint(false);
    b->m_highlight = n->addComponent<Platform::BVOutline>();
    b->m_highlight->setEnabled(false);
    return b;
}

std::shared_ptr<Platform::BVLabel> bonusButtonLabel(const std::shared_ptr<Game::Slots::BVGameButton>& b)
{
    auto n = b ? b->node() : nullptr;
    auto l = n ? n->find("Label") : nullptr;
    return l ? l->component<Platform::BVLabel>() : nullptr;
}

bool bonusLampOn(const std::shared_ptr<Game::Slots::BVGameButton>& b)
{
    return b && b->m_highlight && b->m_highlight->isEnabled();
}

void bonusLamp(const std::shared_ptr<Game::Slots::BVGameButton>& b, bool on)
{
    if (!b || !b->m_highlight)
        return;
    b->m_highlight->setEnabled(on);
    if (auto n = b->node())
        if (auto lamp = n->find("Lamp"))
            lamp->setActive(on);
}

void bonusLampStep(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons)
{
    for (const auto& b : buttons)
        if (b && b->isPointerEnter()) {
            for (const auto& o : buttons)
                if (o != b)
                    bonusLamp(o, false);
            return;
        }
    const size_t n = buttons.size();
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (buttons[i] && buttons[i]->isEnable() && bonusLampOn(buttons[i])) {
            bonusLamp(buttons[i], false);
            k = i;
            break;
        }
    auto open = [&](size_t i) { return buttons[i] && buttons[i]->isEnable(); };
    size_t found = n;
    for (size_t i = k + 1; i < n && found == n; ++i)
        if (open(i))
            found = i;
    for (size_t i = 0; found == n && k > 0 && i < k; ++i)
        if (open(i))
            found = i;
    if (found == n)
        return;
    for (size_t i = 0; i < n; ++i)
        bonusLamp(buttons[i], i == found);
}

} // namespace BV::Slot::Bonus
