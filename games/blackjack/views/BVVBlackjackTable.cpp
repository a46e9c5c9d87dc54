#include "games/blackjack/views/BVVBlackjackTable.h"

#include "game/casino/BVVCasinoSeat.h"
#include "game/casino/BVGameButton.h"
#include "game/views/BVVGameTemplates.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/casino/BVCameraManager.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameToggle.h"
#include "game/casino/BVVChipCell.h"
#include "games/blackjack/BVMBlackjackDeck.h"
#include "games/blackjack/views/BVVBlackjackButtons.h"
#include "games/blackjack/views/BVVBlackjackCards.h"
#include "games/blackjack/views/BVVBlackjackPanels.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVKitToggle.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace BV::Game::Blackjack {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;

constexpr float kBarButton = 96.0f;
// At most five buttons show at once (the play group).
constexpr int32_t kBarShown = 5;

std::shared_ptr<Casino::BVGameButton> barButton(const BVNodePtr& bar, const std::string& name, Kit::ButtonKind kind,
                                                const BVNodePtr& root, void (BVVBlackjackButtons::*press)())
{
    // The kit's button is the face under the game button's node, which holds no image: the
    // face keeps its own colours and disabled look.
    auto n = Kit::part(bar, name);
    Kit::prefer(n, kBarButton, Style::buttonHeight);
    auto face = Kit::part(n, "Face");
    Kit::fill(face);
    auto btn = Kit::button(face, kind);
    Kit::fill(Kit::part(face, "Text"), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    Kit::label(face->find("Text"), Style::textSmall);
    auto b = n->addComponent<Casino::BVGameButton>();
    b->m_btn = btn;
    std::weak_ptr<Platform::BVNode> at = root;
    btn->onClick.add([at, press] {
        if (auto r = at.lock())
            if (auto bar = r->componentInChildren<BVVBlackjackButtons>(true))
                ((*bar).*press)();
    });
    n->setActive(false);
    return b;
}

// The seats' badges in world units: the top of mine (seat 1), the lowest bottom of the others'
// and the inner edges of the others' at the left and right of `mid`.
struct Badges {
    bool mine = false, others = false;
    float myTop = 0.0f, othersBottom = 0.0f;
};

Badges badges(const Platform::BVNode& safe)
{
    Badges out;
    safe.visit(false, [&](const Platform::BVNode& v) {
        if (v.name() != "Badge")
            return true;
        const auto r = v.worldRect();
        bool isMine = false;
        for (auto p = v.parent(); p; p = p->parent())
            if (p->name() == "Place0")
                isMine = true;
        if (isMine) {
            out.myTop = out.mine ? std::max(out.myTop, r.y + r.height) : r.y + r.height;
            out.mine = true;
        } else {
            out.othersBottom = out.others ? std::min(out.othersBottom, r.y) : r.y;
            out.others = true;
        }
        return true;
    });
    return out;
}

bool barAside(const BVNodePtr& layer);

// What the felt stands on: the panels over the bar, or the bar.
BVNodePtr floorOf(const BVNodePtr& layer)
{
    if (!layer)
        return nullptr;
    auto bar = layer->find("Buttons");
    if (barAside(layer))
        return layer->find("Panels");
    // Beside my seat (sideways) the panels leave the felt the room above the bar.
    if (auto panels = layer->find("Panels"); panels && panels->activeSelf() && bar &&
                                             panels->transform().anchoredPosition().y >=
                                                 bar->transform().anchoredPosition().y + Style::buttonHeight)
        return panels;
    return bar;
}

// My seat's place in the active layout under the safe area; none before the layout stands.
BVNodePtr mySeatMarker(const Platform::BVNode& safe)
{
    for (const auto& layout : safe.children())
        if (layout->activeSelf() && layout->name().rfind("Layout", 0) == 0)
            if (auto marker = layout->find("Place0"))
                return marker;
    return nullptr;
}

// My seat's size where the felt would be small upright: the others' size.
constexpr float kCompactSeat = 0.5f;
// Sideways: as small as leaves the panels beside it their height.
constexpr float kCompactSeatSideways = 0.7f;
// What the felt stands on upright, under its own height: the bar and the panels over it.
float feltFloorHeight();
float feltHeight();
// Sideways with wide room beside my seat: the panels' low band (two rows of chips) and the
// bar's buttons in two rows above its right column, the bar's place by my seat left to the felt.
float lowBandHeight();
constexpr int32_t kBarAsideColumns = 3;

// Upright, my seat stands at the others' size when, at its own, the room between its badge and
// the others' would lay the felt smaller than its own size. Sideways (the others in the upper
// corners, the panels beside my seat, which keeps their height) it stands smaller where the room
// above it, over the bar, would lay the felt at under half its size. It grows back when the
// room comes.
void compactMySeat(const Platform::BVNode& safe, const Platform::BVNode& layer)
{
    auto marker = mySeatMarker(safe);
    const auto l = layer.worldRect();
    if (!marker)
        return;
    const float now = marker->transform().localScale().y;
    float want = 1.0f;
    const auto b = badges(safe);
    const float scale = layer.lossyScale().y;
    if (b.mine && b.others && now > 0.0f && scale > 0.0f) {
        // My badge grows up from its bottom: its top at its own size.
        const float bottom = marker->worldRect().y;
        const float fullTop = bottom + (b.myTop - bottom) / now;
        if (l.width <= l.height) {
            const float room = (b.othersBottom - fullTop) / scale - 4.0f * Style::gap;
            if (room < feltFloorHeight() + feltHeight())
                want = kCompactSeat;
        } else {
            const float top = safe.worldRect().y + safe.worldRect().height;
            const float room = (top - fullTop) / scale - 4.0f * Style::gap - Style::buttonHeight;
            if (room < 0.5f * feltHeight())
                want = kCompactSeatSideways;
        }
    }
    if (want != now)
        marker->transform().setLocalScale({want, want});
}

// Puts the bar just above my seat, which sits at the bottom in the middle, so that the felt
// has the room between it and the others' badges.
class BarPlacer : public Platform::BVComponent {
public:
    BarPlacer() : BVComponent("BlackjackBarPlacer") {}
    void sceneLayout() override
    {
        auto n = node();
        auto layer = n ? n->parent() : nullptr;
        BVNodePtr safe = layer;
        while (safe && safe->name() != "SafeArea")
            safe = safe->parent();
        if (!safe)
            return;
        compactMySeat(*safe, *layer);
        const float above = 2.0f * Style::gap + BVVGameTemplates::mySeatSize().y;
        float at = above;
        const auto b = badges(*safe);
        const float scale = layer->lossyScale().y;
        const auto l = layer->worldRect();
        // Just above my badge, leaving the felt the room up to the others' badges.
        if (b.mine && scale > 0.0f)
            at = (b.myTop - l.y) / scale + Style::gap;
        // Sideways over the panels' low band: in two rows above its right column, where they fit
        // under the others' badges; the felt then reaches down to my badge.
        if (auto aside = asideAt(*layer, b); aside.x >= 0.0f) {
            if (!m_placed || !m_aside || aside.x != m_asideAt.x || aside.y != m_asideAt.y)
                placeAside(aside);
            return;
        }
        if (!m_placed || m_aside || at != m_at)
            place(at);
    }
    void place(float at)
    {
        m_placed = true;
        m_aside = false;
        m_at = at;
        setGrid(false);
        Kit::place(node(), {0.5f, 0.0f},
                   {kBarShown * kBarButton + (kBarShown + 1) * Style::gap, Style::buttonHeight}, {0.0f, at});
    }
    static constexpr float asideWidth() { return kBarAsideColumns * kBarButton + (kBarAsideColumns - 1) * Style::gap; }
    static constexpr float asideHeight() { return 2.0f * Style::buttonHeight + Style::gap; }

private:
    // The bar's bottom-left corner in the layer's units beside the felt; x below 0 where it has
    // no such place.
    Platform::BVVector2 asideAt(const Platform::BVNode& layer, const Badges& b) const
    {
        const Platform::BVVector2 none{-1.0f, 0.0f};
        const auto l = layer.worldRect();
        const auto scale = layer.lossyScale();
        auto panels = layer.find("Panels");
        auto timer = panels ? panels->find("Timer") : nullptr;
        if (l.width <= l.height || !panels || !panels->activeSelf() || !timer || !b.others || scale.x <= 0.0f ||
            scale.y <= 0.0f || panels->transform().sizeDelta().y != lowBandHeight())
            return none;
        const auto column = timer->worldRect(), band = panels->worldRect();
        const float right = column.x + column.width;
        const float x = (right - l.x) / scale.x - asideWidth();
        const float y = (band.y + band.height - l.y) / scale.y + Style::gap;
        if (column.width / scale.x < asideWidth() ||
            l.y + (y + asideHeight() + Style::gap) * scale.y > b.othersBottom)
            return none;
        return {x, y};
    }
    void placeAside(Platform::BVVector2 at)
    {
        m_placed = true;
        m_aside = true;
        m_asideAt = at;
        setGrid(true);
        Kit::place(node(), {0.0f, 0.0f}, {asideWidth(), asideHeight()}, at);
    }
    // The bar's buttons in one row, or in rows of three from its top.
    void setGrid(bool on)
    {
        auto n = node();
        auto grid = n->component<Platform::BVGridLayoutGroup>();
        if (!grid) {
            grid = Kit::grid(n, {kBarButton, Style::buttonHeight}, Style::gap, kBarAsideColumns);
            grid->fitContent = false;
        }
        grid->setEnabled(on);
        if (auto row = n->component<Platform::BVLayoutGroup>())
            row->setEnabled(!on);
    }
    bool m_placed = false;
    bool m_aside = false;
    float m_at = 0.0f;
    Platform::BVVector2 m_asideAt{};
};
bool barAside(const BVNodePtr& layer)
{
    auto bar = layer ? layer->find("Buttons") : nullptr;
    auto grid = bar ? bar->component<Platform::BVGridLayoutGroup>() : nullptr;
    return grid && grid->isEnabled();
}

// The felt's boxes, one per seat id left to right, under the dealer's label.
constexpr float kBoxWidth = 96.0f;
constexpr float kBoxHeight = 112.0f;
constexpr float kValueHeight = 28.0f;
constexpr float kCaptionHeight = 22.0f;
// The felt's cards; the shoe's backs lie a twenty-fifth of a card apart.
constexpr float kCardW = 40.0f;
constexpr float kCardH = 56.0f;
constexpr float kSplitValueWidth = 40.0f;
constexpr float kShoeWidth = kCardW + kCardW * (BVVBlackjackTable::kShoeImages - 1) / 25.0f;
// A box's column: its betting area and value, then the main hand's row, the split hand's above.
constexpr float kColumnHeight = kBoxHeight + Style::gap + kCardH + Style::gap / 2.0f + kCardH;

std::shared_ptr<Platform::BVLabel> textPart(const BVNodePtr& parent, const std::string& name, float size)
{
    auto t = Kit::part(parent, name);
    Kit::fill(t);
    return Kit::label(t, size);
}

// Upright the boxes stand in the middle of the table; sideways, in the room the other seats'
// badges leave at the top, above the bar, smaller when that room asks for it.
class FeltPlacer : public Platform::BVComponent {
public:
    FeltPlacer() : BVComponent("BlackjackFeltPlacer") {}
    static Platform::BVVector2 size()
    {
        const float width = BVMBlackjack::kSeats * kBoxWidth + (BVMBlackjack::kSeats - 1) * Style::gap;
        // The boxes' columns under the dealer's row and its label.
        return {width, kColumnHeight + Style::gap + kCardH + Style::gap + kValueHeight};
    }
    void sceneLayout() override
    {
        auto n = node();
        auto layer = n ? n->parent() : nullptr;
        BVNodePtr safe = layer;
        while (safe && safe->name() != "SafeArea")
            safe = safe->parent();
        if (!safe || safe->localRect().width <= safe->localRect().height) {
            // As wide as most of the table, the boxes large enough to press; upright, in the
            // band between the bar above my badge and the others' badges.
            const float wide = layer ? 0.8f * layer->localRect().width / size().x : 1.0f;
            const auto b = safe ? badges(*safe) : Badges{};
            auto bar = floorOf(layer);
            const auto scale = layer ? layer->lossyScale() : Platform::BVVector2{};
            if (!bar || !b.others || scale.x <= 0.0f || scale.y <= 0.0f) {
                place({0.5f, 0.5f}, {0.0f, 0.0f}, std::clamp(wide, 1.0f, 2.5f));
                return;
            }
            const auto area = safe->worldRect();
            const float room = Style::gap * scale.y;
            const float bottom = bar->worldRect().y + bar->worldRect().height + room;
            float top = b.othersBottom - room;
            const auto s = size();
            // The sound switch stands at the right edge under the others' badges; the felt keeps
            // clear of it, narrower beside it or lower under it, whichever leaves it larger.
            const float T = Style::touchMin * scale.y, sw = Style::touchMin * scale.x;
            const float aside = std::min({std::clamp(wide, 1.0f, 2.5f),
                                          (area.width - 2.0f * (2.0f * room + sw)) / (s.x * scale.x),
                                          (top - bottom) / (s.y * scale.y)});
            const float under = std::min({std::clamp(wide, 1.0f, 2.5f), (area.width - 2.0f * room) / (s.x * scale.x),
                                          (top - T - room - bottom) / (s.y * scale.y)});
            const float f = std::max(aside, under);
            if (f <= 0.0f)
                return;
            const auto l = layer->worldRect();
            if (auto sound = layer->find("toggle_sound")) {
                const float x = area.x + area.width - room - sw, y = top - T;
                const Platform::BVVector2 at{(x - l.x) / scale.x, (y - l.y) / scale.y};
                const auto now = sound->transform().anchoredPosition();
                if (sound->transform().anchorMin().x != 0.0f || now.x != at.x || now.y != at.y)
                    Kit::place(sound, {0.0f, 0.0f}, {Style::touchMin, Style::touchMin}, at);
            }
            if (under > aside)
                top -= T + room;
            const float cx = area.x + area.width / 2.0f, cy = (bottom + top) / 2.0f;
            place({0.0f, 0.0f}, {(cx - l.x) / scale.x - f * s.x / 2.0f, (cy - l.y) / scale.y - f * s.y / 2.0f}, f);
            return;
        }
        const auto area = safe->worldRect();
        float left = area.x, right = area.x + area.width, top = area.y + area.height;
        const float mid = area.x + area.width / 2.0f;
        safe->visit(false, [&](const Platform::BVNode& v) {
            if (v.name() != "Badge")
                return true;
            for (auto p = v.parent(); p; p = p->parent())
                if (p->name() == "Place0")
                    return true;
            const auto r = v.worldRect();
            if (r.x + r.width / 2.0f < mid)
                left = std::max(left, r.x + r.width);
            else
                right = std::min(right, r.x);
            return true;
        });
        float bottom = area.y;
        if (auto bar = floorOf(layer))
            bottom = std::max(bottom, bar->worldRect().y + bar->worldRect().height);
        if (const auto b = badges(*safe); b.mine)
            bottom = std::max(bottom, b.myTop);
        const auto scale = layer->lossyScale();
        if (scale.x <= 0.0f || scale.y <= 0.0f)
            return;
        const float room = Style::gap * scale.x;
        const float w = right - left - 2.0f * room, h = top - bottom - 2.0f * room;
        const auto s = size();
        if (w <= 0.0f || h <= 0.0f)
            return;
        const float f = std::min({2.5f, w / (s.x * scale.x), h / (s.y * scale.y)});
        const auto l = layer->worldRect();
        const float cx = (left + right) / 2.0f, cy = (bottom + top) / 2.0f;
        place({0.0f, 0.0f}, {(cx - l.x) / scale.x - f * s.x / 2.0f, (cy - l.y) / scale.y - f * s.y / 2.0f}, f);
    }

private:
    void place(Platform::BVVector2 anchor, Platform::BVVector2 at, float f)
    {
        if (m_placed && anchor.x == m_anchor.x && at.x == m_at.x && at.y == m_at.y && f == m_f)
            return;
        m_placed = true;
        m_anchor = anchor;
        m_at = at;
        m_f = f;
        Kit::place(node(), anchor, size(), at);
        node()->transform().setLocalScale({f, f});
    }
    bool m_placed = false;
    Platform::BVVector2 m_anchor{}, m_at{};
    float m_f = 1.0f;
};

// The panels over the bar, bottom up: the chip selectors; the balance, the info line and the
// limits; the bet timer's strip over its scale.
constexpr float kPanelsMaxW = 560.0f;
constexpr float kSideW = 96.0f;
constexpr float kStripH = 6.0f;
constexpr float kTimerH = kStripH + 2.0f + 16.0f;
constexpr float kDelW = 72.0f;
constexpr float kPanelsH = 2.0f * Style::touchMin + kTimerH + 2.0f * Style::gap;
// Beside my seat: the two columns' height (two rows of chips over the balance) and widths.
constexpr float kSplitH = 3.0f * Style::touchMin + 2.0f * Style::gap;
constexpr float kSplitMinW = 2.0f * Style::touchMin + kDelW + 2.0f * Style::gap;
constexpr float kSplitMaxW = 320.0f;
// The chips' row: the narrowest the panels go.
constexpr float kPanelsMinW = 5.0f * Style::touchMin + kDelW + 5.0f * Style::gap;
// The low band beside my seat: at the left the chips in two rows with the balance beside them,
// at the right the info beside the limits over the timer; each column at least this wide.
constexpr float kLowH = 2.0f * Style::touchMin + Style::gap;
constexpr float kChipsW = 2.0f * Style::touchMin + kDelW + 2.0f * Style::gap;
constexpr float kLowInfoMinW = 168.0f;
constexpr float kLowMinW = std::max(kChipsW + Style::gap + kSideW, kLowInfoMinW + Style::gap + kSideW);
constexpr float kLowMaxW = 400.0f;

void rectIn(const BVNodePtr& n, float x, float y, float w, float h)
{
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta({std::max(1.0f, w), std::max(1.0f, h)});
    t.setAnchoredPosition({x, y});
}

float feltFloorHeight() { return Style::buttonHeight + kPanelsH + Style::gap; }
float lowBandHeight() { return kLowH; }
float feltHeight() { return FeltPlacer::size().y; }

class PanelsPlacer : public Platform::BVComponent {
public:
    PanelsPlacer() : BVComponent("BlackjackPanelsPlacer") {}
    void sceneLayout() override
    {
        auto n = node();
        auto layer = n ? n->parent() : nullptr;
        auto bar = layer ? layer->find("Buttons") : nullptr;
        if (!bar)
            return;
        BVNodePtr safe = layer;
        while (safe && safe->name() != "SafeArea")
            safe = safe->parent();
        const auto l = layer->worldRect();
        const auto scale = layer->lossyScale();
        if (!safe || scale.x <= 0.0f || scale.y <= 0.0f)
            return;
        // The others' badges with everything they hold (their clocks hang below them), and mine.
        std::vector<Platform::BVRect> others;
        Platform::BVRect mine{};
        bool haveMine = false;
        safe->visit(false, [&](const Platform::BVNode& v) {
            if (v.name() != "Badge")
                return true;
            bool isMine = false;
            for (auto p = v.parent(); p; p = p->parent())
                if (p->name() == "Place0")
                    isMine = true;
            auto r = v.worldRect();
            v.visit(false, [&](const Platform::BVNode& c) {
                const auto q = c.worldRect();
                if (q.width > 0.0f && q.height > 0.0f) {
                    const float x1 = std::max(r.x + r.width, q.x + q.width), y1 = std::max(r.y + r.height, q.y + q.height);
                    r.x = std::min(r.x, q.x);
                    r.y = std::min(r.y, q.y);
                    r.width = x1 - r.x;
                    r.height = y1 - r.y;
                }
                return true;
            });
            if (isMine)
                mine = r, haveMine = true;
            else
                others.push_back(r);
            return true;
        });
        const float g = Style::gap;
        // The room left of a band's middle `mid` between the others' badges that meet the band.
        auto roomAt = [&](float bottom, float top, float mid, float left, float right) {
            for (const auto& r : others) {
                if (r.y >= top || r.y + r.height <= bottom)
                    continue;
                if (r.x + r.width / 2.0f < mid)
                    left = std::max(left, r.x + r.width);
                else
                    right = std::min(right, r.x);
            }
            return std::pair{left, right};
        };
        float at = bar->transform().anchoredPosition().y + Style::buttonHeight + g / 2.0f;
        float x = 0.0f, w = std::min(kPanelsMaxW, layer->localRect().width - 2.0f * g);
        Platform::BVVector2 anchor{0.5f, 0.0f};
        const float height = kPanelsH * scale.y;
        // Sideways: beside my seat, the chips and the balance at its left, the info, the limits
        // and the timer at its right, when they fit there.
        const bool wide = l.width > l.height;
        bool beside = false;
        if (wide && haveMine) {
            // The low band first, where both its columns fit beside my seat.
            const float bottom = std::max(l.y, mine.y), lowTop = bottom + kLowH * scale.y;
            auto [lowLeft, lowLeftEnd] = roomAt(bottom, lowTop, mine.x, l.x, mine.x);
            auto [lowRightStart, lowRight] =
                roomAt(bottom, lowTop, mine.x + mine.width, mine.x + mine.width, l.x + l.width);
            const float llw = (lowLeftEnd - lowLeft) / scale.x - 2.0f * g,
                        lrw = (lowRight - lowRightStart) / scale.x - 2.0f * g;
            if (std::min(llw, lrw) >= kLowMinW && (mine.height / scale.y) >= kLowH - 1.0f) {
                const float lx = (lowLeft - l.x) / scale.x + g, rx = (lowRightStart - l.x) / scale.x + g;
                const float y = (bottom - l.y) / scale.y;
                const std::array<float, 5> key{lx, llw, rx, -lrw, y};
                if (m_placed && key == m_split)
                    return;
                m_placed = true;
                m_split = key;
                m_w = -1.0f;
                Kit::place(n, {0.0f, 0.0f}, {l.width / scale.x, kLowH}, {0.0f, y});
                // The right column keeps to its side's edge: its limits stand by the table's rim.
                const float rw = std::min(lrw, kLowMaxW);
                arrangeLow(*n, lx, std::min(llw, kLowMaxW), rx + (lrw - rw), rw);
                return;
            }
            const float top = bottom + kSplitH * scale.y;
            auto [left, leftEnd] = roomAt(bottom, top, mine.x, l.x, mine.x);
            auto [rightStart, right] = roomAt(bottom, top, mine.x + mine.width, mine.x + mine.width, l.x + l.width);
            const float lw = (leftEnd - left) / scale.x - 2.0f * g, rw = (right - rightStart) / scale.x - 2.0f * g;
            if (std::min(lw, rw) >= kSplitMinW && (mine.height / scale.y) >= kSplitH) {
                beside = true;
                const float lx = (left - l.x) / scale.x + g, rx = (rightStart - l.x) / scale.x + g;
                const float y = (bottom - l.y) / scale.y;
                const std::array<float, 5> key{lx, lw, rx, rw, y};
                if (m_placed && key == m_split)
                    return;
                m_placed = true;
                m_split = key;
                m_w = -1.0f;
                Kit::place(n, {0.0f, 0.0f}, {l.width / scale.x, kSplitH}, {0.0f, y});
                arrangeBeside(*n, lx, std::min(lw, kSplitMaxW), rx, std::min(rw, kSplitMaxW));
                return;
            }
        }
        if (!beside) {
            // Above the bar, narrower between the others' badges beside that band.
            const float mid = l.x + l.width / 2.0f, bottom = l.y + at * scale.y;
            auto [left, right] = roomAt(bottom, bottom + height, mid, mid - w * scale.x / 2.0f, mid + w * scale.x / 2.0f);
            const float half = std::min(mid - left, right - mid) / scale.x - g;
            w = std::max(kPanelsMinW, std::min(w, 2.0f * half));
        }
        if (m_placed && at == m_at && w == m_w && x == m_x)
            return;
        m_split = {};
        m_placed = true;
        m_at = at;
        m_w = w;
        m_x = x;
        Kit::place(n, anchor, {w, kPanelsH}, {x, at});
        arrange(*n, w);
    }
    static void arrange(const Platform::BVNode& n, float w)
    {
        const float g = Style::gap, T = Style::touchMin;
        // The chips in the middle, the removal selector after them.
        const float chips = 5.0f * T + kDelW + 5.0f * g;
        float x = std::max(0.0f, (w - chips) / 2.0f);
        for (int32_t id = 1; id <= 6; ++id) {
            const float cw = id == 6 ? kDelW : T;
            rectIn(n.find(id == 6 ? std::string("CoinDel") : "Coin" + std::to_string(id)), x, 0.0f, cw, T);
            x += cw + g;
        }
        const float side = std::min(kSideW, (w - 2.0f * g) / 3.0f);
        rectIn(n.find("Balance"), 0.0f, T + g, side, T);
        rectIn(n.find("Info"), side + g, T + g, w - 2.0f * (side + g), T);
        rectIn(n.find("MinMax"), w - side, T + g, side, T);
        arrangeTimer(n.find("Timer"), 0.0f, 2.0f * (T + g), w);
    }

    // Beside my seat: at the left the chips in two rows over the balance, at the right the info
    // over the limits and the timer; `lx`, `rx` where the two columns start, `lw`, `rw` their widths.
    static void arrangeBeside(const Platform::BVNode& n, float lx, float lw, float rx, float rw)
    {
        const float g = Style::gap, T = Style::touchMin, top = kSplitH;
        arrangeChipRows(n, lx, top);
        rectIn(n.find("Balance"), lx, 0.0f, std::min(lw, 2.0f * kSideW), T);
        rectIn(n.find("Info"), rx, top - T, rw, T);
        rectIn(n.find("MinMax"), rx, top - 2.0f * T - g, std::min(rw, kSideW), T);
        arrangeTimer(n.find("Timer"), rx, 0.0f, rw);
    }

    // The low band beside my seat: at the left the chips in two rows and the balance beside
    // them, at the right the info and the limits over the timer.
    static void arrangeLow(const Platform::BVNode& n, float lx, float lw, float rx, float rw)
    {
        const float g = Style::gap, T = Style::touchMin, top = kLowH;
        arrangeChipRows(n, lx, top);
        rectIn(n.find("Balance"), lx + kChipsW + g, (top - T) / 2.0f, std::min(lw - kChipsW - g, 2.0f * kSideW), T);
        rectIn(n.find("Info"), rx, top - T, rw - kSideW - g, T);
        rectIn(n.find("MinMax"), rx + rw - kSideW, top - T, kSideW, T);
        arrangeTimer(n.find("Timer"), rx, 0.0f, rw);
    }

    // The chips in two rows of three (the removal selector last) from `lx`, their top row's top
    // at `top`.
    static void arrangeChipRows(const Platform::BVNode& n, float lx, float top)
    {
        const float g = Style::gap, T = Style::touchMin;
        for (int32_t id = 1; id <= 6; ++id) {
            const int32_t row = (id - 1) / 3, col = (id - 1) % 3;
            const float cw = id == 6 ? kDelW : T;
            rectIn(n.find(id == 6 ? std::string("CoinDel") : "Coin" + std::to_string(id)),
                   lx + static_cast<float>(col) * (T + g), top - static_cast<float>(row + 1) * T - static_cast<float>(row) * g,
                   cw, T);
        }
    }

    // The bet timer at (`x`, `y`), `w` wide: its three marks' texts over the track and the strip.
    static void arrangeTimer(const BVNodePtr& timer, float x, float y, float w)
    {
        rectIn(timer, x, y, w, kTimerH);
        if (!timer)
            return;
        const float lw = std::min(64.0f, w / 4.0f);
        int32_t i = 0;
        for (float mark : {1.0f, 0.5f, 0.25f})
            rectIn(timer->find("Text" + std::to_string(++i)), std::max(0.0f, w * mark - lw), 0.0f, lw,
                   kTimerH - kStripH - 2.0f);
        rectIn(timer->find("Track"), 0.0f, kTimerH - kStripH, w, kStripH);
        auto t = timer->component<BVVBlackjackTimer>();
        rectIn(timer->find("Strip"), 0.0f, kTimerH - kStripH, w * (t ? t->ratio() : 0.0f), kStripH);
    }

private:
    bool m_placed = false;
    float m_at = 0.0f, m_w = 0.0f, m_x = 0.0f;
    std::array<float, 5> m_split{};
};


void buildPanels(BVVBlackjackTable& view, const BVNodePtr& layer)
{
    using A = Platform::BVLabel::Alignment;
    const float g = Style::gap;
    auto panels = Kit::part(layer, "Panels");
    panels->addComponent<PanelsPlacer>();
    // The chip selectors: one on at a time; the last one takes chips back.
    auto group = panels->addComponent<Platform::BVToggleGroup>();
    auto kitGroup = panels->addComponent<Casino::BVGameToggleGroup>();
    for (int32_t i = 1; i <= 6; ++i) {
        const bool del = i == 6;
        auto cell = Casino::chipCell(panels, del ? std::string("CoinDel") : "Coin" + std::to_string(i), del ? 0 : i);
        auto cn = cell.node;
        auto mark = cell.mark;
        auto toggle = cn->addComponent<Platform::BVToggle>();
        toggle->setGroup(group);
        kitGroup->m_toggles.push_back(toggle);
        auto coin = cn->addComponent<BVVBlackjackCoin>();
        coin->m_id = del ? 0 : i;
        coin->m_group = kitGroup;
        coin->m_selfToggle = toggle;
        auto label = cell.label;
        if (del)
            label->setText(view.localizable("blackjack.game.chip_del"));
        else
            coin->m_txt = label;
        std::weak_ptr<BVVBlackjackCoin> at = coin;
        std::weak_ptr<Platform::BVNode> marked = mark;
        toggle->onValueChanged.add([at, marked, del](bool on) {
            if (auto m = marked.lock())
                m->setActive(on);
            if (auto c = at.lock())
                del ? c->onSelectClear(on) : c->onChangeCoin(on);
        });
        view.m_coins.push_back(coin);
    }
    // The balance under its caption.
    auto balance = Kit::part(panels, "Balance");
    Kit::backdrop(balance, Style::bar)->setRaycastTarget(false);
    auto caption = Kit::part(balance, "Caption");
    Kit::topBand(caption, Style::touchMin / 2.0f - 2.0f, 0.0f, g / 2.0f);
    auto cl = Kit::label(caption, Style::textMin);
    cl->setColor(Style::textMuted);
    cl->setOverflow(Platform::BVLabel::Overflow::Shrink);
    cl->setText(view.localizable("blackjack.game.balance"));
    auto value = Kit::part(balance, "Value");
    Kit::bottomBand(value, Style::touchMin / 2.0f + 2.0f, 0.0f, g / 2.0f);
    view.m_balance = balance->addComponent<BVVBlackjackBalance>();
    view.m_balance->m_txtBalance = Kit::label(value, Style::textSmall);
    view.m_balance->m_txtBalance->setOverflow(Platform::BVLabel::Overflow::Shrink);
    // The info line: my stake, my turn, my win.
    auto info = Kit::part(panels, "Info");
    view.m_info = info->addComponent<BVVBlackjackInfo>();
    view.m_info->m_txt = Casino::panelText(info, "Text", Style::textSmall, A::MiddleCenter);
    // The limits: the smallest and the largest chip.
    auto minMax = Kit::part(panels, "MinMax");
    Kit::backdrop(minMax, Style::bar)->setRaycastTarget(false);
    view.m_minMax = minMax->addComponent<BVVBlackjackMinMax>();
    int32_t row = 0;
    for (const char* key : {"blackjack.game.limits_min", "blackjack.game.limits_max"}) {
        auto line = Kit::part(minMax, row == 0 ? "Min" : "Max");
        (row == 0 ? Kit::topBand : Kit::bottomBand)(line, Style::touchMin / 2.0f - 2.0f, 2.0f, g / 2.0f);
        auto name = Casino::panelText(line, "Caption", Style::textMin, A::MiddleLeft);
        name->setText(view.localizable(key));
        name->setColor(Style::textMuted);
        name->node()->transform().setAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
        auto amount = Casino::panelText(line, "Value", Style::textMin, A::MiddleRight);
        amount->node()->transform().setAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
        (row == 0 ? view.m_minMax->m_min : view.m_minMax->m_max) = amount;
        ++row;
    }
    // The bet timer: the strip grows over its track as the time runs out.
    auto timer = Kit::part(panels, "Timer");
    view.m_timer = timer->addComponent<BVVBlackjackTimer>();
    auto track = Kit::part(timer, "Track");
    Kit::backdrop(track, Style::bar)->setRaycastTarget(false);
    auto strip = Kit::part(timer, "Strip");
    Kit::backdrop(strip, Style::gold)->setRaycastTarget(false);
    view.m_timer->m_strip = strip;
    view.m_timer->m_placer = track;
    int32_t i = 0;
    for (auto* label : {&view.m_timer->m_text1, &view.m_timer->m_text2, &view.m_timer->m_text3})
        *label = Casino::panelText(timer, "Text" + std::to_string(++i), Style::textMin, A::MiddleRight);
    PanelsPlacer::arrange(*panels, kPanelsMaxW);
}

void buildFelt(BVVBlackjackTable& view, const BVNodePtr& layer)
{
    auto felt = Kit::part(layer, "Felt");
    Kit::place(felt, {0.5f, 0.5f}, FeltPlacer::size());
    felt->addComponent<FeltPlacer>();
    view.m_felt = felt;
    // The table's two camera sets, each a betting and a spinning view over the felt. Nothing at
    // this table switches them: the betting view shows the felt as it is laid out.
    auto cameras = Kit::part(felt, "Cameras");
    Kit::fill(cameras);
    view.m_cameraManager = cameras->addComponent<Casino::CameraManager>();
    for (const char* name : {"Desktop", "Mobile"}) {
        auto set = Kit::part(cameras, name);
        Kit::fill(set);
        for (const char* shot : {"BetView", "SpinView"}) {
            auto cam = Kit::part(set, shot);
            Kit::fill(cam);
            cam->addComponent<Platform::BVCamera2D>();
            cam->setActive(std::string(shot) == "BetView");
        }
        (std::string(name) == "Desktop" ? view.m_cameraManager->desktopCameras
                                        : view.m_cameraManager->mobileCameras) = set;
    }
    // The dealer's row: the discard pile at the left, the shoe at the right, the hand between.
    const float feltWidth = FeltPlacer::size().x;
    const float row = -(kValueHeight + Style::gap);
    Kit::place(Kit::part(felt, "Trash"), {0.0f, 1.0f}, {kCardW, kCardH}, {0.0f, row});
    Kit::place(Kit::part(felt, "Deck"), {0.0f, 1.0f}, {kCardW, kCardH}, {feltWidth - kShoeWidth, row});
    Kit::place(Kit::part(felt, "DealerHand"), {0.0f, 1.0f},
               {feltWidth - kShoeWidth - kCardW - 2.0f * Style::gap, kCardH}, {kCardW + Style::gap, row});
    BVVGameTemplates::addCardSpots(felt, {"Trash", "Deck", "DealerHand"}, kCardW, kCardH);
    auto dealer = Kit::part(felt, "Dealer");
    Kit::place(dealer, {0.5f, 1.0f}, {kBoxWidth, kValueHeight});
    auto dealerInfo = dealer->addComponent<BVVBlackjackDealerInfo>();
    dealerInfo->m_image = Kit::backdrop(dealer, {1.0f, 1.0f, 1.0f, 0.0f});
    dealerInfo->m_txt = textPart(dealer, "Text", Style::textSmall);
    dealerInfo->m_txt->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    dealerInfo->m_txtObj = dealerInfo->m_txt->node();
    view.m_dealerInfo = dealerInfo;
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id) {
        auto box = Kit::part(felt, "Box" + std::to_string(id));
        Kit::place(box, {0.0f, 0.0f}, {kBoxWidth, kColumnHeight},
                   {static_cast<float>(id - 1) * (kBoxWidth + Style::gap), 0.0f});
        auto area = Kit::part(box, "Area");
        Kit::fill(area, 0.0f, 0.0f, 0.0f, kColumnHeight - (kBoxHeight - kValueHeight));
        auto btn = Kit::button(area, Kit::ButtonKind::Flat);
        auto image = area->component<Platform::BVImageGraphic>();
        if (image)
            image->setColor({0.08f, 0.30f, 0.18f, 1.0f});
        auto caption = Kit::part(area, "Caption");
        Kit::topBand(caption, kCaptionHeight);
        Kit::label(caption, Style::textMin)->setText(view.localizable("blackjack.game.box"));
        auto press = area->addComponent<BVVBlackjackPlaceButton>();
        press->m_id = id;
        press->m_btn = btn;
        press->m_image = image;
        std::weak_ptr<BVVBlackjackPlaceButton> at = press;
        btn->onClick.add([at] {
            if (auto p = at.lock())
                p->click();
        });
        // The piles stand on the box's floor, below the caption: the split hand's right of the
        // main stake, the insurances left of it (the split hand's above).
        const float pileHeight = kBoxHeight - kValueHeight - kCaptionHeight - Style::gap;
        const float side = BVVBlackjackChipStack::kChipSize * 0.8f;
        auto pile = [&](const char* name, float x, float y) {
            auto n = Kit::part(area, name);
            Kit::place(n, {0.5f, 0.0f}, {BVVBlackjackChipStack::kChipSize, pileHeight - y}, {x, Style::gap / 2.0f + y});
            return n;
        };
        const float up = BVVBlackjackChipStack::kChipSize * 0.75f;
        std::shared_ptr<BVVBlackjackChipStack> stacks[] = {
            pile("StackInsurance", -side, 0.0f)->addComponent<BVVBlackjackChipStackInsurance>(),
            pile("StackInsuranceSplit", -side, up)->addComponent<BVVBlackjackChipStackInsuranceSplit>(),
            pile("StackSplit", side, 0.0f)->addComponent<BVVBlackjackChipStackBetSplit>(),
            pile("Stack", 0.0f, 0.0f)->addComponent<BVVBlackjackChipStackBet>()};
        for (auto& st : stacks) {
            st->m_placeId = id;
            st->m_dealer = dealer;
        }
        auto value = Kit::part(box, "Value");
        Kit::place(value, {0.5f, 0.0f}, {kBoxWidth, kValueHeight}, {0.0f, kBoxHeight - kValueHeight});
        Kit::place(Kit::part(box, "Hand"), {0.5f, 0.0f}, {kBoxWidth, kCardH}, {0.0f, kBoxHeight + Style::gap});
        // The split hand's row leaves room at its right for its value.
        const float splitAt = kBoxHeight + Style::gap + kCardH + Style::gap / 2.0f;
        Kit::place(Kit::part(box, "HandSplit"), {0.0f, 0.0f}, {kBoxWidth - kSplitValueWidth, kCardH}, {0.0f, splitAt});
        auto valueSplit = Kit::part(box, "ValueSplit");
        Kit::place(valueSplit, {1.0f, 0.0f}, {kSplitValueWidth, kValueHeight},
                   {0.0f, splitAt + (kCardH - kValueHeight) / 2.0f});
        auto infoSplit = valueSplit->addComponent<BVVBlackjackPlaceInfoSplit>();
        infoSplit->m_id = id;
        auto backSplit = Kit::part(valueSplit, "Back");
        Kit::fill(backSplit);
        infoSplit->m_image = Kit::backdrop(backSplit, {1.0f, 1.0f, 1.0f, 1.0f});
        infoSplit->m_txt = textPart(backSplit, "Text", Style::textMin);
        infoSplit->m_tip = textPart(valueSplit, "Tip", Style::textMin);
        BVVGameTemplates::addCardSpots(box, {"Hand", "HandSplit"}, kCardW, kCardH);
        auto hands = box->addComponent<BVVBlackjackPlace>();
        hands->m_id = id;
        hands->m_game = felt;
        view.m_boxes.push_back(hands);
        auto info = value->addComponent<BVVBlackjackPlaceInfo>();
        info->m_id = id;
        auto back = Kit::part(value, "Back");
        Kit::fill(back);
        info->m_image = Kit::backdrop(back, {1.0f, 1.0f, 1.0f, 1.0f});
        info->m_txt = textPart(back, "Text", Style::textSmall);
        info->m_tip = textPart(value, "Tip", Style::textMin);
        view.m_places.push_back(press);
        view.m_infos.push_back(info);
    }
}

BVNodePtr buildView()
{
    BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVBlackjackTable>(BVVBlackjackTable::templateName, &n);
    Casino::casinoSeats(*view);
    auto layer = view->m_gameLayer;
    if (!layer)
        return n;
    auto bar = Kit::part(layer, "Buttons");
    bar->addComponent<BarPlacer>()->place(2.0f * Style::gap + BVVGameTemplates::mySeatSize().y);
    Kit::row(bar, Style::gap, 0.0f, true);
    auto buttons = bar->addComponent<BVVBlackjackButtons>();
    using B = BVVBlackjackButtons;
    const auto P = Kit::ButtonKind::Primary, S = Kit::ButtonKind::Secondary;
    buttons->m_repeat = barButton(bar, "Repeat", S, n, &B::repeatBets);
    buttons->m_clear = barButton(bar, "Clear", S, n, &B::clearBets);
    buttons->m_deal = barButton(bar, "Deal", P, n, &B::deal);
    buttons->m_hit = barButton(bar, "Hit", P, n, &B::hit);
    buttons->m_stand = barButton(bar, "Stand", P, n, &B::stand);
    buttons->m_double = barButton(bar, "Double", S, n, &B::doubleDown);
    buttons->m_insurance = barButton(bar, "Insurance", S, n, &B::insurance);
    buttons->m_split = barButton(bar, "Split", S, n, &B::split);
    buttons->m_newGame = barButton(bar, "NewGame", P, n, &B::newGame);
    view->m_buttons = buttons;
    buildPanels(*view, layer);
    buildFelt(*view, layer);
    // The sound switch in the table's corner.
    auto soundNode = Kit::part(layer, "toggle_sound");
    Kit::place(soundNode, {1.0f, 1.0f}, {Style::touchMin, Style::touchMin}, {-Style::gap, -Style::gap});
    view->m_toggleSound = Kit::soundToggle(soundNode);
    view->m_toggleSound->setIsOnWithoutNotify(true);
    // The table's sounds, played by their clips' names.
    auto audio = n->addComponent<Casino::BlackjackAudioManager>();
    audio->m_audioSource = Platform::makeAudioSource();
    audio->m_audioSourceWithDelay = Platform::makeAudioSource();
    using Platform::BVAudioClip;
    audio->m_bet = BVAudioClip::make("blackjack_bet");
    audio->m_clearBets = BVAudioClip::make("blackjack_clear_bets");
    audio->m_clearCards = BVAudioClip::make("blackjack_clear_cards");
    audio->m_placeCard = BVAudioClip::make("blackjack_place_card");
    audio->m_placeCards = BVAudioClip::make("blackjack_place_cards");
    audio->m_stand = BVAudioClip::make("blackjack_stand");
    audio->m_flyDealer = BVAudioClip::make("blackjack_fly_dealer");
    audio->m_toggleBet = BVAudioClip::make("blackjack_toggle_bet");
    // The shared shape of a table of more seats: the felt under all of them, the others' badges
    // as small as the width asks along the top, so the boxes have the room between them and my
    // bar. The felt places itself between the badges.
    BVVGameTemplates::wideWhenShort(n, 0.0f, [](const BVNodePtr&, const BVVGameTemplates::Shape&) {});
    return n;
}

} // namespace

Platform::BVTemplatePtr BVVBlackjackTable::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
}

namespace {

std::shared_ptr<Casino::BlackjackAudioManager> sound()
{
    return Casino::BlackjackAudioManager::instance();
}

// The ids of a comma list; an entry that is no card id (0 is a hidden card) is logged and left out.
std::vector<int32_t> cardIds(const std::string& list, const Common::BVObject& log)
{
    std::vector<int32_t> out;
    if (list.empty())
        return out;
    size_t from = 0;
    for (;;) {
        const size_t comma = list.find(',', from);
        const std::string id = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const int32_t cid = Common::BVCommon::stringToInt(id);
        if (cid < 0 || cid > 52 || (cid == 0 && id != "0"))
            log.logErr("blackjack: dealer's card \"" + id + "\" is no card");
        else
            out.push_back(cid);
        if (comma == std::string::npos)
            return out;
        from = comma + 1;
    }
}

} // namespace

void BVVBlackjackTable::wire()
{
    if (!m_buttons)
        m_buttons = findFirst<BVVBlackjackButtons>();
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (m_buttons && blackjack && !m_buttons->isCreate())
        m_buttons->create(blackjack);
    if (!blackjack)
        return;
    auto felt = m_felt.lock();
    // The shoe, the discard pile and the dealer's row, once.
    if (felt && !m_deck && blackjack->m_deck)
        m_deck = BVVBlackjackDeck::deckBlackjack(blackjack->m_deck, felt, "Deck", kShoeImages);
    if (felt && !m_trash && blackjack->m_trash)
        m_trash = Cards::Card::BVVCardTrash::trash(blackjack->m_trash, felt, "Trash", false);
    if (felt && !m_handDealer) {
        m_handDealer = BVVBlackjackHandLine::handDealer(blackjack->m_handDealer, felt, felt, {{"m_straight", 1}});
        // Entering during a round: the dealer's cards at once, the hole card face down.
        if (!blackjack->m_dealerCards.empty() && blackjack->m_handDealer && blackjack->m_handDealer->pieces().empty())
            getDealerCardsFromDeck(nullptr);
    }
    if (!eventIsSign(BVEB::eChangeState)) {
        eventSign(BVEB::eChangeState, &BVVBlackjackTable::onChangeState);
        eventSign(BVEB::eTurnOfferGame, &BVVBlackjackTable::onTurnOfferGame);
        eventSign(BVEB::eDeckShuffle, &BVVBlackjackTable::onDeckShuffle);
        for (const char* step : {"deckFill", "deckFillAgain", "deckFillOnce"})
            eventSign(uniqueEvent(step), &BVVBlackjackTable::deckFill);
        eventSign(uniqueEvent("dealerCards"), &BVVBlackjackTable::getDealerCardsFromDeck);
        eventSign(uniqueEvent("reveal"), &BVVBlackjackTable::showDealerCardsOnFinish);
        eventSign(uniqueEvent("deckIncrease"), &BVVBlackjackTable::deckIncrease);
        eventSign(uniqueEvent("deckDecrease"), &BVVBlackjackTable::deckDecrease);
        eventSign(uniqueEvent("deckNormalize"), &BVVBlackjackTable::deckNormalize);
        eventSign(uniqueEvent("dealerShown"), &BVVBlackjackTable::onDealerShown);
        eventSign(uniqueEvent("results"), &BVVBlackjackTable::showWinOnPlaces);
        for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id) {
            eventSign(uniqueEvent("showWin" + std::to_string(id)), &BVVBlackjackTable::onShowWin);
            eventSign(uniqueEvent("showWinSplit" + std::to_string(id)), &BVVBlackjackTable::onShowWinSplit);
        }
        eventSign(uniqueEvent("showWinEnd"), &BVVBlackjackTable::onShowWinEnd);
    }
    for (auto& w : findAll<Views::BVVObject>(true)) {
        const bool onFelt = std::dynamic_pointer_cast<BVVBlackjackPlaceButton>(w) ||
                            std::dynamic_pointer_cast<BVVBlackjackPlaceInfo>(w) ||
                            std::dynamic_pointer_cast<BVVBlackjackChipStack>(w) ||
                            std::dynamic_pointer_cast<BVVBlackjackDealerInfo>(w) ||
                            std::dynamic_pointer_cast<BVVBlackjackPlace>(w);
        if (onFelt && !w->isCreate())
            w->create(blackjack);
    }
    // The panels (the balance without a context); the third chip chosen.
    for (auto w : std::initializer_list<std::shared_ptr<Views::BVVObject>>{m_timer, m_minMax, m_info})
        if (w && !w->isCreate())
            w->create(blackjack);
    if (m_balance && !m_balance->isCreate())
        m_balance->create();
    for (auto& coin : m_coins)
        if (coin && !coin->isCreate())
            coin->create(blackjack);
    // Chosen quietly: entering the table plays no toggle sound.
    for (auto& coin : m_coins)
        if (coin && coin->m_id == 3 && coin->m_selfToggle && !coin->m_selfToggle->isOn()) {
            for (auto& other : m_coins)
                if (other && other->m_selfToggle)
                    other->m_selfToggle->setIsOnWithoutNotify(other == coin);
            for (auto& other : m_coins)
                if (auto mark = other && other->node() ? other->node()->find("Selected") : nullptr)
                    mark->setActive(other == coin);
            if (coin->m_group)
                coin->m_group->m_current = coin->m_selfToggle;
            blackjack->coinIdSet(3);
        }
    // At every entry the sound switch shows the stored switch; it switches the table's sounds
    // (bound once).
    if (auto a = m_toggleSound ? sound() : nullptr) {
        if (m_soundBound)
            a->showStored(m_toggleSound);
        else
            a->bindToggle(m_toggleSound);
        m_soundBound = true;
    }
    if (!m_wired) {
        m_wired = true;
        eventSend(BVEB::eBalanceGameStart);
    }
}

void BVVBlackjackTable::unwire()
{
    if (!m_wired)
        return;
    m_wired = false;
    eventSend(BVEB::eBalanceGameEnd);
    for (auto w : std::initializer_list<std::shared_ptr<Views::BVVObject>>{m_timer, m_info, m_balance})
        if (w && w->isCreate())
            w->retire(false);
    for (const char* step : {"deckIncrease", "deckDecrease", "deckNormalize"})
        eventUnschedule(uniqueEvent(step));
}

void BVVBlackjackTable::onChangeState(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    switch (blackjack->m_state) {
    case BVMBlackjack::BVBlackjackStateGame:
        // The deal: the boxes' cards, then the dealer's.
        for (auto& b : m_boxes)
            if (b && b->isCreate())
                b->getCardsFromDeck();
        if (auto a = sound())
            a->placeCards(0.0f);
        eventSchedule(uniqueEvent("deckFill"), 1, 0, 300);
        eventSchedule(uniqueEvent("dealerCards"), 1, 0, 350);
        eventSchedule(uniqueEvent("deckFillAgain"), 1, 0, 800);
        break;
    case BVMBlackjack::BVBlackjackStateBet:
        if (blackjack->m_handDealer)
            blackjack->m_handDealer->cleanImmediate();
        if (auto a = sound())
            a->clearCards();
        break;
    case BVMBlackjack::BVBlackjackStateFinish:
        eventSchedule(uniqueEvent("reveal"), 1, 0, kRevealMs);
        for (auto& b : m_boxes)
            if (b && b->isCreate())
                b->handShadow();
        break;
    default:
        break;
    }
}

void BVVBlackjackTable::onTurnOfferGame(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack || blackjack->m_state != BVMBlackjack::BVBlackjackStateGame)
        return;
    for (auto& b : m_boxes)
        if (b && b->isCreate())
            b->handShadow();
}

void BVVBlackjackTable::deckFill(const Common::BVEventPtr&)
{
    if (auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model()))
        blackjack->deckFill(-1);
}

void BVVBlackjackTable::getDealerCardsFromDeck(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack || blackjack->m_dealerCards.empty() || !blackjack->m_handDealer)
        return;
    // The dealer's row is dealt once a round.
    if (!blackjack->m_handDealer->pieces().empty())
        return;
    if (auto a = sound())
        a->placeCards(0.0f);
    for (int32_t id : cardIds(blackjack->m_dealerCards, *blackjack))
        blackjack->cardFromShoe(id, *blackjack->m_handDealer);
}

void BVVBlackjackTable::showDealerCardsOnFinish(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    auto hand = blackjack ? blackjack->m_handDealer : nullptr;
    if (!hand || hand->pieces().empty())
        return;
    const auto ids = cardIds(blackjack->m_dealerCards, *blackjack);
    const int32_t n = static_cast<int32_t>(ids.size());
    // The hole card turns: whichever dealt card lies face down takes the id at its place.
    for (int32_t i = 0; i < n && i < hand->pieceCount(); ++i)
        if (auto c = hand->pieceAt(i); c && c->id() == 0 && ids[static_cast<size_t>(i)] != 0)
            c->setId(ids[static_cast<size_t>(i)]);
    if (m_handDealer)
        m_handDealer->displayCards(0.6f);
    if (n < 3) {
        eventSchedule(uniqueEvent("dealerShown"), 1, 0, 800);
        return;
    }
    // The dealer's further cards, 0.2 s apart.
    auto deck = blackjack->m_deck;
    for (int32_t k = 0; k + 2 < n; ++k) {
        if (hand->pieceCount() > k + 2)
            continue; // already drawn (a second Finish)
        Cards::Card::BVMCardPtr card = deck ? deck->cardUse(ids[static_cast<size_t>(k + 2)]) : nullptr;
        if (card)
            card->move(deck, hand, 0.8f + 0.2f * static_cast<float>(k));
        else
            blackjack->cardFromShoe(ids[static_cast<size_t>(k + 2)], *hand);
    }
    if (auto a = sound()) {
        if (n == 3)
            a->placeCard(1.1f);
        else
            a->placeCards(1.1f);
    }
    eventSchedule(uniqueEvent("dealerShown"), 1, 0, 800 + 300 * static_cast<int64_t>(n - 1));
}

void BVVBlackjackTable::onDealerShown(const Common::BVEventPtr&)
{
    eventSend(BVEB::eFinishShowDealerEnd);
    eventSchedule(uniqueEvent("results"), 1, 0, kResultsMs);
}

void BVVBlackjackTable::onDeckShuffle(const Common::BVEventPtr&)
{
    eventUnschedule(uniqueEvent("deckDecrease"));
    eventSchedule(uniqueEvent("deckIncrease"), -1, 100, 100);
    eventSchedule(uniqueEvent("deckNormalize"), -1, 100, 5000);
}

void BVVBlackjackTable::deckIncrease(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    blackjack->m_deckCurrent += 50;
    if (blackjack->m_deckCurrent > blackjack->m_deckLength) {
        eventUnschedule(uniqueEvent("deckIncrease"));
        if (auto a = sound())
            a->placeCards(0.0f);
        // Between 0.3 and 0.8 of the full shoe.
        const float f = 0.3f + 0.5f * static_cast<float>(Common::BVCommon::getRnd(0, 1000)) / 1000.0f;
        m_minDeckSize = f * static_cast<float>(blackjack->m_deckLength);
        eventSchedule(uniqueEvent("deckDecrease"), -1, 100, 100);
    }
    blackjack->deckFill(-1);
}

void BVVBlackjackTable::deckDecrease(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    blackjack->m_deckCurrent -= 50;
    if (static_cast<float>(blackjack->m_deckCurrent) < m_minDeckSize) {
        eventUnschedule(uniqueEvent("deckDecrease"));
        eventSchedule(uniqueEvent("deckIncrease"), -1, 100, 100);
    }
    blackjack->deckFill(-1);
}

void BVVBlackjackTable::deckNormalize(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    eventUnschedule(uniqueEvent("deckIncrease"));
    eventUnschedule(uniqueEvent("deckDecrease"));
    blackjack->m_deckCurrent += 20;
    if (blackjack->m_deckCurrent > blackjack->m_deckLength) {
        blackjack->m_deckCurrent = blackjack->m_deckLength;
        eventUnschedule(uniqueEvent("deckNormalize"));
    }
    blackjack->deckFill(-1);
}

void BVVBlackjackTable::showWinOnPlaces(const Common::BVEventPtr& e)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack)
        return;
    eventSend(BVEB::eShowWinForPlacesStart);
    int64_t a = 0;
    for (int32_t id = 1; id <= BVMBlackjack::kSeats; ++id) {
        auto* s = dynamic_cast<BVMBlackjackPlace*>(blackjack->placeById(id).get());
        if (!s)
            continue;
        // A bust box (22 and up) shows only through its insurance; two totals read as 0.
        if ((s->m_allBet >= 1 && Common::BVCommon::stringToInt(s->m_weights) < 22) || s->m_insurance >= 1)
        {
            auto box = std::make_shared<BVBlackjackValue>(id);
            if (a == 0)
                onShowWin(Common::BVEvent::bvEvent(uniqueEvent("showWin"), 0, nullptr, box));
            else
                eventSchedule(uniqueEvent("showWin" + std::to_string(id)), 1, 0, kPerBoxMs * a, box);
            ++a;
        }
        if ((s->m_betSplit >= 1 && Common::BVCommon::stringToInt(s->m_weightsSplit) < 22) || s->m_insuranceSplit >= 1)
        {
            auto box = std::make_shared<BVBlackjackValue>(id);
            if (a == 0)
                onShowWinSplit(Common::BVEvent::bvEvent(uniqueEvent("showWinSplit"), 0, nullptr, box));
            else
                eventSchedule(uniqueEvent("showWinSplit" + std::to_string(id)), 1, 0, kPerBoxMs * a, box);
            ++a;
        }
    }
    eventSchedule(uniqueEvent("showWinEnd"), 1, 0, kPerBoxMs * a);
}

void BVVBlackjackTable::onShowWin(const Common::BVEventPtr& e)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    if (blackjack && v && blackjack->m_state == BVMBlackjack::BVBlackjackStateFinish)
        eventSend(BVEB::eShowWinForPlace, std::make_shared<BVBlackjackValue>(v->m_value));
}

void BVVBlackjackTable::onShowWinSplit(const Common::BVEventPtr& e)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    if (blackjack && v && blackjack->m_state == BVMBlackjack::BVBlackjackStateFinish)
        eventSend(BVEB::eShowWinForPlaceSplit, std::make_shared<BVBlackjackValue>(v->m_value));
}

void BVVBlackjackTable::onShowWinEnd(const Common::BVEventPtr&)
{
    auto blackjack = std::dynamic_pointer_cast<BVMBlackjack>(model());
    if (!blackjack || blackjack->m_state != BVMBlackjack::BVBlackjackStateFinish)
        return;
    eventSend(BVEB::eBalanceGame, std::make_shared<BVBlackjackValue>(-1));
    eventSend(BVEB::eShowWinEnd);
}

void BVVBlackjackTable::onEnterAsPlayer()
{
    wire();
}

void BVVBlackjackTable::onEnterAsWatcher()
{
    wire();
}

void BVVBlackjackTable::onLeaveAsPlayer()
{
    unwire();
}

void BVVBlackjackTable::onLeaveAsWatcher()
{
    unwire();
}

void BVVBlackjackTable::onLeaveAsWaiter()
{
    unwire();
}

void BVVBlackjackTable::onDestroy()
{
    unwire();
}

} // namespace BV::Game::Blackjack
