#include "game/views/BVVGameTemplateParts.h"

#include "ui/media/frame/BVVSafeArea.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace BV::Game::GameTemplateParts {

namespace {

// A panel wider than a narrow screen (the results' six columns held upright): its fixed widths
// shrink by one factor, so columns and buttons keep their proportions inside the safe area and
// the labels shrink their text to fit rather than run off the screen.
class PanelFit : public Platform::BVComponent {
public:
    PanelFit() : BVComponent("PanelFit") {}
    float width = 0.0f; // the panel as built
    // What does not shrink across it: the padding on both sides and the gaps of a row.
    float fixed = 2.0f * Style::padding + 2.5f * Style::gap;

    void sceneUpdate() override
    {
        auto panel = node();
        auto holder = panel ? panel->parent() : nullptr;
        if (!holder || width <= 0.0f)
            return;
        const float room = holder->localRect().width - 2.0f * Style::gap;
        if (room <= 0.0f)
            return;
        const float factor = std::min(1.0f, room / width);
        if (factor == m_factor)
            return;
        if (m_built.empty())
            remember(panel, true);
        m_factor = factor;
        // The panel by the whole factor, what lies in it by what is left once the fixed part is off.
        const float inner = width > fixed ? std::max(0.0f, room - fixed) / (width - fixed) : factor;
        bool top = true;
        for (auto& [w, built] : m_built) {
            if (auto n = w.lock()) {
                auto size = n->transform().sizeDelta();
                n->transform().setSizeDelta({built * (top ? factor : std::min(1.0f, inner)), size.y});
            }
            top = false;
        }
    }

private:
    // Fixed widths only: a node stretched across its parent follows it already.
    void remember(const BVNodePtr& n, bool top)
    {
        const auto& t = n->transform();
        if (top || (t.anchorMin().x == t.anchorMax().x && t.sizeDelta().x > 0.0f))
            m_built.emplace_back(n, t.sizeDelta().x);
        for (const auto& c : n->children())
            remember(c, false);
    }
    std::vector<std::pair<std::weak_ptr<BVNode>, float>> m_built;
    float m_factor = 1.0f;
};

} // namespace

float linesHigh(float size, int lines) { return std::ceil(size * 1.2f * static_cast<float>(lines) + Style::gap / 2.0f); }

std::shared_ptr<BVLabel> textButton(const BVNodePtr& n, Kit::ButtonKind kind, std::shared_ptr<BVButton>* button)
{
    auto b = Kit::button(n, kind);
    if (button)
        *button = b;
    auto l = child(n, "Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    auto label = Kit::label(l, Style::textBody);
    label->setRaycastTarget(false);
    return label;
}

ModalFrame modalFrame(const char* name, float width)
{
    ModalFrame f;
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    auto scrim = child(f.root, "Scrim");
    Kit::fill(scrim, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(scrim, Style::scrim);
    f.root->addComponent<Views::BVVSafeArea>();
    f.safe = child(f.root, "SafeArea");
    Kit::fill(f.safe);
    f.panel = child(f.safe, "Panel");
    Kit::place(f.panel, {0.5f, 0.5f}, {width, 0.0f});
    Kit::image(f.panel, Style::Sprite::panel, Style::surface);
    Kit::column(f.panel, Style::gap, Style::padding);
    f.panel->addComponent<PanelFit>()->width = width;
    return f;
}

std::shared_ptr<BVLabel> line(const BVNodePtr& panel, const char* name, float size, Platform::BVColor colour,
                              int lines, Overflow overflow)
{
    auto n = child(panel, name);
    Kit::prefer(n, -1.0f, linesHigh(size, lines));
    return Kit::label(n, size, colour, Align::MiddleCenter, overflow);
}

BVNodePtr buttonRow(const BVNodePtr& panel, const char* name)
{
    auto holder = child(panel, name);
    Kit::prefer(holder, -1.0f, Style::buttonHeight);
    auto row = child(holder, "Row");
    Kit::place(row, {0.5f, 0.5f}, {0.0f, Style::buttonHeight});
    Kit::row(row, Style::gap);
    return row;
}

BVNodePtr rowButton(const BVNodePtr& row, const char* name, float width)
{
    auto b = child(row, name);
    b->transform().setSizeDelta({width, Style::buttonHeight});
    return b;
}

} // namespace BV::Game::GameTemplateParts
