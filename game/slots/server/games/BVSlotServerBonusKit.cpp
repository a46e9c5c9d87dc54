/*
 * Common parts for the bonus screens: the framed screen, popups, cell grids, wheels and buttons
 * that glow. The builders create nodes, and the placing functions position them later from the
 * current size of the root, so a screen can be laid out again after a resize. A button and its
 * glow are two sibling nodes tied together by name, and the lamp functions keep them in step. The
 * Board helpers create simpler, unstyled parts and look up components. Nothing is stored globally;
 * state lives in the nodes and in the small fit and grid objects.
 */
#include "game/slots/server/games/BVSlotServerBonusKit.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Common::BVCommon;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

BonusScreen bonusScreen(const Platform::BVNodePtr& parent, const std::string& name)
{
    BonusScreen s;
    s.root = parent->addChild(name);
    Kit::fill(s.root, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    s.background = s.root->addChild("Background");
    // Undoes the root's margins, so the background also covers the bars while the content stays
    // between them.
    Kit::fill(s.background, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(s.background, Style::background);
    auto title = s.root->addChild("Title");
    Kit::topBand(title, Style::textTitle * 2.0f, Style::padding, Style::padding);
    s.title = Kit::label(title, Style::textTitle);
    return s;
}

void bonusOnPress(const std::shared_ptr<Game::Slots::BVGameButton>& b, std::weak_ptr<Views::BVVObject*> token,
                  std::function<bool()> offered, std::function<void()> op)
{
    if (!b || !b->m_btn)
        return;
    b->m_btn->onClick.add([token = std::move(token), offered = std::move(offered), op = std::move(op)] {
        // The token is tested first because offered and op may use the object it stands for.
        // Whether the action is on offer is asked at the moment of the press, not when the handler
        // is added.
        if (!token.expired() && offered())
            op();
    });
}

// Compares with the size last reported, not the last one seen, so small drifts add up. From 100, a
// width of 100.3 gives false, and 100.6 then gives true. A true answer stores the new size, so ask
// once per layout pass.
bool BonusFit::changed(const Platform::BVNodePtr& n)
{
    const auto r = n->localRect();
    if (std::abs(r.width - width) < 0.5f && std::abs(r.height - height) < 0.5f)
        return false;
    width = r.width;
    height = r.height;
    return true;
}

Platform::BVNodePtr bonusPopup(const Platform::BVNodePtr& parent, const std::string& name, const std::string& text,
                               float size)
{
    auto popup = parent->addChild(name);
    Kit::backdrop(popup, Style::surfaceRaised);
    // The text argument is the name of the label's node, not the wording to show. The wording is
    // set later by whoever finds the node.
    auto t = popup->addChild(text);
    Kit::fill(t, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::label(t, size, Style::gold);
    popup->setActive(false);
    return popup;
}

BonusGrid::BonusGrid(float width, float top, float bottom, int32_t cols, int32_t rows, float most)
    : m_cols(std::max(cols, 1))
{
    // Carries on with the clamped count, so neither the divisions here nor those in at() can meet
    // a zero.
    cols = m_cols;
    rows = std::max(rows, 1);
    const float pad = Style::padding, gap = Style::gap;
    // The cell is the smallest of the given limit, a column's share and a row's share. If the
    // padding were 16 and the gap 8, a width of 432 with 5 columns would give 400 / 5 - 8 = 72.
    // The touch minimum wins over all of these, so a crowded grid may grow beyond its area.
    m_side = std::max(Style::touchMin, std::min({most, (width - 2.0f * pad) / static_cast<float>(cols) - gap,
                                                 (top - bottom) / static_cast<float>(rows) - gap}));
    m_step = m_side + gap;
    // The centre of the first cell: half the columns to the left of the middle and, since y grows
    // upwards, the top row. Three columns put it exactly one step left of the centre.
    m_x0 = width / 2.0f - m_step * (static_cast<float>(cols) - 1.0f) / 2.0f;
    m_y0 = (top + bottom) / 2.0f + m_step * (static_cast<float>(rows) - 1.0f) / 2.0f;
}

// Cells run row by row from the top left. With 4 columns, index 6 is column 2 of row 1, both
// counted from 0.
Platform::BVVector2 BonusGrid::at(int32_t i) const
{
    return {m_x0 + m_step * static_cast<float>(i % m_cols), m_y0 - m_step * static_cast<float>(i / m_cols)};
}

// Places the centre of the node at x, y measured from the parent's lower left corner. The position
// is fixed, so it has to be set again when the parent changes size.
void bonusAt(const Platform::BVNodePtr& n, float x, float y, Platform::BVVector2 size)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta(size);
    t.setAnchoredPosition({x, y});
}

// Here the position is a fraction of the parent, so the node follows a resize by itself while its
// own size stays fixed.
void bonusCentre(const Platform::BVNodePtr& n, Platform::BVVector2 at, Platform::BVVector2 size)
{
    auto& t = n->transform();
    t.setAnchors(at, at);
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta(size);
    t.setAnchoredPosition({0.0f, 0.0f});
}

float bonusWheelLayout(const Platform::BVNodePtr& root, const Platform::BVNodePtr& holder,
                       const Platform::BVNodePtr& info, const std::vector<Platform::BVNodePtr>& buttons,
                       const Platform::BVNodePtr& figures)
{
    const auto r = root->localRect();
    const float w = r.width, h = r.height;
    const float pad = Style::padding, gap = Style::gap;
    const float title = Style::textTitle * 2.0f + pad;
    const float button = Style::touchMin * 1.25f, line = Style::touchMin;
    const float pointer = 24.0f; // the pointer stands above the wheel
    // A root of 1000 by 800 counts as wide (1000 > 960) and gets the wheel on the left with a
    // column beside it. One of 900 by 800 is stacked from top to bottom instead.
    const bool wide = w > h * 1.2f;
    // At least 1, so the button widths below can be divided by it even when there are no buttons.
    const float n = static_cast<float>(std::max<size_t>(buttons.size(), 1));
    if (!wide) {
        float top = h - title;
        if (figures) {
            bonusAt(figures, w / 2.0f, top - line / 2.0f, {w - 2.0f * pad, line});
            top -= line + gap;
        }
        const float bw = std::min(200.0f, (w - 2.0f * pad - gap * (n - 1.0f)) / n);
        for (size_t i = 0; i < buttons.size(); ++i)
            bonusAt(buttons[i], w / 2.0f + (static_cast<float>(i) - (n - 1.0f) / 2.0f) * (bw + gap), pad + button / 2.0f,
                    {bw, button});
        // The info line sits right above the buttons, or at the bottom edge when there are none.
        const float infoY = pad + (buttons.empty() ? 0.0f : button + gap) + line / 2.0f;
        if (info)
            bonusAt(info, w / 2.0f, infoY, {w - 2.0f * pad, line});
        const float bottom = infoY + line / 2.0f + gap;
        // The wheel takes what is left between the info line and the pointer, but never goes below
        // 120, even if that no longer fits.
        const float side = std::max(120.0f, std::min(w - 2.0f * pad, top - bottom - pointer - gap));
        // This comes down to the middle between bottom and the underside of the pointer, so spare
        // height is shared equally above and below the wheel.
        bonusAt(holder, w / 2.0f, bottom + side / 2.0f + (top - pointer - bottom - side) / 2.0f, {side, side});
        return side;
    }
    const float side = std::max(120.0f, std::min(h - title - pointer - 2.0f * pad, w * 0.55f));
    // Works out to 0.29 of the width, the middle of the left 58 percent: 290 for a width of 1000.
    // The max below stops a large wheel from crossing the left padding.
    const float left = pad + side / 2.0f + (w * 0.58f - side - 2.0f * pad) / 2.0f;
    bonusAt(holder, std::max(pad + side / 2.0f, left), pad + side / 2.0f, {side, side});
    const float colX = std::max(pad + side + 2.0f * pad, w * 0.58f);
    const float colW = w - colX - pad;
    const float cx = colX + colW / 2.0f;
    float y = h - title;
    if (figures) {
        bonusAt(figures, cx, y - line / 2.0f, {colW, line});
        y -= line + gap;
    }
    // The free height is split here: the tops of the buttons touch this line and the info stands
    // one gap above it. Without buttons the info is centred on it.
    const float mid = (y + pad) / 2.0f;
    if (info)
        bonusAt(info, cx, buttons.empty() ? mid : mid + gap + line * 0.75f, {colW, line * 1.5f});
    const float bw = std::min(200.0f, (colW - gap * (n - 1.0f)) / n);
    for (size_t i = 0; i < buttons.size(); ++i)
        bonusAt(buttons[i], cx + (static_cast<float>(i) - (n - 1.0f) / 2.0f) * (bw + gap), mid - button / 2.0f,
                {bw, button});
    return side;
}

void bonusWheelValues(const Platform::BVNodePtr& wheel, const std::vector<int32_t>& table, float radius,
                      const std::string& prefix)
{
    const float step = 360.0f / static_cast<float>(std::max<size_t>(table.size(), 1));
    for (size_t k = 0; k < table.size(); ++k) {
        // Entry 0 is at the top and the rest follow clockwise, because the angle falls. With 8
        // entries, entry 2 is at 0 degrees, on the right. Code that turns the wheel to an entry
        // must count the same way.
        const float deg = 90.0f - step * static_cast<float>(k);
        const float rad = deg * 3.14159265f / 180.0f;
        auto t = wheel->addChild("Value" + std::to_string(k));
        bonusCentre(t, {0.5f + radius * std::cos(rad), 0.5f + radius * std::sin(rad)}, {30.0f, 20.0f});
        // Turns the text so that its top points outwards: 0 at the top of the wheel, -90 on the
        // right.
        t->transform().setRotation(deg - 90.0f);
        Kit::backdrop(t, Style::surface);
        auto label = t->addChild("Text");
        Kit::fill(label);
        Kit::label(label, Style::textSmall, Style::text)->setText(prefix + std::to_string(table[k]));
    }
}

TwinWheel bonusTwinWheel(const Platform::BVNodePtr& parent, Platform::BVVector2 at,
                         const std::vector<int32_t>& outerValues, const std::vector<int32_t>& innerValues)
{
    TwinWheel w;
    w.holder = parent->addChild("WheelHolder");
    Kit::place(w.holder, at, {420.0f, 420.0f});
    w.outer = w.holder->addChild("Outer");
    Kit::fill(w.outer);
    Kit::image(w.outer, "slot_wheel_outer");
    w.inner = w.holder->addChild("Inner");
    // The inner wheel takes 62 percent of the holder (0.81 - 0.19) and scales with it when the
    // holder is resized.
    w.inner->transform().setAnchors({0.19f, 0.19f}, {0.81f, 0.81f});
    w.inner->transform().setSizeDelta({0.0f, 0.0f});
    w.inner->transform().setAnchoredPosition({0.0f, 0.0f});
    Kit::image(w.inner, "slot_wheel_inner");
    // The radius is a fraction of the wheel the values hang on. The inner 0.33 is therefore about
    // 0.2 of the holder (0.33 * 0.62), well inside the outer ring's 0.42. As children, the values
    // turn with their wheel.
    bonusWheelValues(w.outer, outerValues, 0.42f, "");
    bonusWheelValues(w.inner, innerValues, 0.33f, "x");
    // Hangs on the holder and not on a wheel, so it stays put while the wheels turn.
    auto pointer = w.holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {30.0f, 40.0f}, {0.0f, 22.0f});
    Kit::image(pointer, "slot_wheel_pointer");
    return w;
}

void bonusEnable(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons, bool on)
{
    for (const auto& b : buttons)
        if (b)
            b->enable(on);
}

void bonusButtonsOff(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons)
{
    for (const auto& b : buttons) {
        bonusLamp(b, false);
        if (b)
            b->enable(false);
    }
}

std::shared_ptr<Game::Slots::BVGameButton> bonusButton(const Platform::BVNodePtr& parent, const std::string& name,
                                                       const std::string& caption, Platform::BVVector2 anchor,
                                                       float width)
{
    // The lamp glows around the button when its outline is on: a frame of its own behind the
    // button, so that it never lies under the caption.
    auto lamp = parent->addChild(name + "Lamp");
    // bonusLamp finds this node as the button's name plus "Lamp", so button names must be unique
    // within a parent. Its size and place are set there too, when the lamp is switched.
    Kit::image(lamp, "slot_glow");
    lamp->setActive(false);
    auto n = parent->addChild(name);
    bonusCentre(n, anchor, {width, Style::touchMin * 1.25f});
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
    // The outline is the record of the lamp's state. The glow node is no measure of it, since it
    // stays hidden while the button itself is hidden.
    return b && b->m_highlight && b->m_highlight->isEnabled();
}

void bonusLamp(const std::shared_ptr<Game::Slots::BVGameButton>& b, bool on)
{
    if (!b || !b->m_highlight)
        return;
    b->m_highlight->setEnabled(on);
    auto n = b->node();
    auto parent = n ? n->parent() : nullptr;
    if (auto lamp = parent ? parent->find(n->name() + "Lamp") : nullptr) {
        // Around the button wherever it stands.
        auto& t = lamp->transform();
        const auto& s = n->transform();
        // Copied on each switch, because the layout may have moved the button since. A lit button
        // that is moved needs another call for its glow to follow.
        t.setAnchors(s.anchorMin(), s.anchorMax());
        t.setPivot(s.pivot());
        // Adds 16 to each dimension, which shows as a rim of 8 on every side of a button with a
        // central pivot.
        t.setSizeDelta({s.sizeDelta().x + 16.0f, s.sizeDelta().y + 16.0f});
        t.setAnchoredPosition(s.anchoredPosition());
        lamp->setActive(on && n->activeSelf());
    }
}

// Moves the light to the next enabled button, wrapping at the end: with three open buttons it goes
// 0, 1, 2, 0. While the pointer is over a button the round stops, and the lamps of the others go
// out.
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
    // Looks from the one after the lit button to the end, then from the start up to the lit one.
    // Empty and disabled entries are passed over.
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

namespace Board {

std::shared_ptr<Platform::BVAnimator> animatorOf(const NodePtr& node)
{
    return node ? node->component<Platform::BVAnimator>() : nullptr;
}

std::shared_ptr<Platform::BVAnimator> animatorOf(const Image& image)
{
    return animatorOf(image ? image->node() : nullptr);
}

// A label on the node itself comes before any label further down.
Label textIn(const NodePtr& node)
{
    if (!node)
        return nullptr;
    if (auto l = node->component<Platform::BVLabel>())
        return l;
    return node->componentInChildren<Platform::BVLabel>(true);
}

// The bare counterpart of bonusButton: its image is part of the scene, and it has neither caption
// nor glow node.
Button button(const NodePtr& parent, const std::string& name)
{
    auto n = parent->addChild(name);
    auto b = n->addComponent<Game::Slots::BVGameButton>();
    b->m_btn = n->addComponent<Platform::BVButton>();
    b->m_image = n->addComponent<Platform::BVImageGraphic>();
    b->m_highlight = n->addComponent<Platform::BVOutline>();
    return b;
}

Label label(const NodePtr& parent, const std::string& name)
{
    return parent->addChild(name)->addComponent<Platform::BVLabel>();
}

NodePtr popup(const NodePtr& parent, const std::string& name)
{
    auto n = parent->addChild(name);
    n->addComponent<Platform::BVImageGraphic>();
    label(n, "Text");
    return n;
}

int32_t draw(int32_t n)
{
    auto r = Platform::BVRandom::current();
    // Without a current random source the result is 0, so callers still get a usable first index.
    return r ? r->range(0, n) : 0;
}

// Splits first at commas, then at colons: "1:2,3:4" becomes {1, 2} and {3, 4}. The parts remain
// strings, and empty text gives an empty list.
std::vector<std::vector<std::string>> entries(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    if (text.empty())
        return out;
    for (const auto& e : BVCommon::stringToArray(text, ","))
        out.push_back(BVCommon::stringToArray(e, ":"));
    return out;
}

void tint(const Button& b, float grey)
{
    if (b && b->m_image)
        b->m_image->setColor({grey, grey, grey, 1.0f});
}

} // namespace Board

} // namespace BV::Slot::Bonus
