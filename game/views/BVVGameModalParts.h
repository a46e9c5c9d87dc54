#pragma once
// The parts the in-game windows of the games are built from with the style kit: the frame with
// its scrim over the safe area and a centred panel, lines of text, rows of buttons whose
// presses reach the window's handler, and the caption column of a stepper. Main thread only.

#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace BV::Game::ModalParts {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;

inline void setText(const std::shared_ptr<BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

inline void showButton(const std::shared_ptr<BVButton>& button, bool on)
{
    if (auto n = button ? button->node() : nullptr)
        n->setActive(on);
}

inline float linesHigh(float size, int lines)
{
    return std::ceil(size * 1.2f * static_cast<float>(lines) + Style::gap / 2.0f);
}

// Keeps the panel inside its safe-area parent with the style's margin on every side: a panel
// wider or taller than the room left is scaled down as a whole, so its rows keep their
// proportions (a narrow phone held upright, a short landscape one).
class PanelFit : public Platform::BVComponent {
public:
    PanelFit() : BVComponent("PanelFit") {}
    void sceneLayout() override
    {
        auto n = node();
        auto parent = n ? n->parent() : nullptr;
        if (!parent)
            return;
        const auto room = parent->localRect();
        const auto own = n->localRect();
        float scale = 1.0f;
        if (own.width > 0.0f)
            scale = std::min(scale, (room.width - 2.0f * Style::padding) / own.width);
        if (own.height > 0.0f)
            scale = std::min(scale, (room.height - 2.0f * Style::padding) / own.height);
        scale = std::max(scale, 0.1f);
        n->transform().setLocalScale({scale, scale});
    }
};

struct Frame {
    BVNodePtr root, panel;
};

inline Frame frame(const char* name)
{
    Frame f;
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    auto scrim = f.root->addChild("Scrim");
    Kit::fill(scrim);
    Kit::backdrop(scrim, Style::scrim);
    f.root->addComponent<Views::BVVSafeArea>();
    auto safe = f.root->addChild("SafeArea");
    Kit::fill(safe);
    f.panel = safe->addChild("Panel");
    Kit::place(f.panel, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::image(f.panel, Style::Sprite::panel, Style::surface);
    Kit::column(f.panel, Style::gap, Style::padding);
    f.panel->addComponent<PanelFit>();
    return f;
}

inline std::shared_ptr<BVLabel> line(const BVNodePtr& parent, const char* name, float size, Platform::BVColor colour,
                              int lines = 1)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, -1.0f, linesHigh(size, lines));
    return Kit::label(n, size, colour, BVLabel::Alignment::MiddleCenter,
                      lines > 1 ? BVLabel::Overflow::Wrap : BVLabel::Overflow::Shrink);
}

inline BVNodePtr row(const BVNodePtr& panel, const char* name)
{
    auto holder = panel->addChild(name);
    Kit::prefer(holder, -1.0f, Style::buttonHeight);
    auto r = holder->addChild("Row");
    Kit::place(r, {0.5f, 0.5f}, {0.0f, Style::buttonHeight});
    Kit::row(r, Style::gap);
    return r;
}

// A button of `width` in the row with its text label; presses reach `press` of the modal.
template <class T>
inline std::shared_ptr<BVLabel> button(const BVNodePtr& r, const char* name, float width, Kit::ButtonKind kind,
                                const BVNodePtr& root, void (T::*press)(), std::shared_ptr<BVButton>* out)
{
    auto n = r->addChild(name);
    n->transform().setSizeDelta({width, Style::buttonHeight});
    auto b = Kit::button(n, kind);
    *out = b;
    auto l = n->addChild("Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    auto label = Kit::label(l, Style::textBody);
    label->setRaycastTarget(false);
    std::weak_ptr<BVNode> w = root;
    b->onClick.add([w, press] {
        if (auto node = w.lock())
            if (auto t = node->component<T>())
                ((*t).*press)();
    });
    return label;
}

// A column of caption and value beside the bid.
inline std::shared_ptr<BVLabel> caption(const BVNodePtr& r, const char* name, float width, std::shared_ptr<BVLabel>* value)
{
    auto c = r->addChild(name);
    c->transform().setSizeDelta({width, 3.0f * linesHigh(Style::textSmall, 1)});
    Kit::column(c, 0.0f);
    auto label = line(c, "Caption", Style::textSmall, Style::textMuted);
    *value = line(c, "Value", Style::textSmall, Style::text);
    return label;
}

} // namespace BV::Game::ModalParts
