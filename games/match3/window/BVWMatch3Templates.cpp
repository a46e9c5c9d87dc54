// The match-3 window's template: a top bar (leave, the balance, the sound switch; the host's
// bar above names the table), the round's figures (moves, rating, what wins, the score line),
// the rating bar and the points progress, the field with the multiplier bar over it, the five
// bet toggles with their locks, and Start, Auto, the rules and the pay table. Upright the parts
// stack around the field; held sideways the field stands on the left and the rest beside it.
// The popup, the titles, the pay table and the rules lie over everything.
#include "games/match3/window/BVWMatch3.h"

#include "games/match3/window/BVVMatch3Progress.h"
#include "games/match3/window/BVVMatch3Side.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVFont.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <map>
#include <vector>

namespace BV::Game::Match3 {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVRect;
using Align = Platform::BVLabel::Alignment;

namespace {

// The band heights that follow are in UI units and are used by BVWMatch3Layout to stack the parts;
// kInfo also serves as the preferred height of each figure. A height changed here moves the parts
// below it in the stack and, upright, changes the room left for the field.
constexpr float kTop = Style::barHeight;
constexpr float kInfo = 48.0f;
constexpr float kPoints = 36.0f;
constexpr float kBetBar = 12.0f;
constexpr float kWinBar = 32.0f;
// The bar is 14 high and its badges are 28, so a badge centred on it stands out 7 units above and
// below. The layout also takes half a badge, 14, off each end of the bar.
constexpr float kMulti = 14.0f;
constexpr float kBadge = 28.0f;
// One row of touchable controls with the gap that parts it from the next. The same height is kept
// free under the text of the rules and the pay table for their Close button.
constexpr float kRow = Style::touchMin + Style::gap;
// The bands above the field, and closed up on a short screen; the least field beside that.
constexpr float kFixedBands = kInfo + kPoints + kBetBar + kWinBar;
// Closed up, the bands take 40 + 24 + 12 + 24 = 100 units instead of 128, which gives 28 more to
// the field besides what the halved gaps give.
constexpr float kInfoTight = 40.0f;
constexpr float kPointsTight = 24.0f;
constexpr float kWinBarTight = 24.0f;
constexpr float kFieldLeast = 240.0f;
// The least width kept for the column of parts beside the field when the window is laid out
// sideways.
constexpr float kSide = 380.0f;
constexpr float kExit = 96.0f;
constexpr float kBalance = 160.0f;
// The name the corner field's template must be registered under; fieldParts looks it up while it
// builds the window.
constexpr const char* kFieldTemplate = "match3_field_corner"; // the column beside the field, held sideways
// Each word serves three times in titleParts: as the node's name, as the fallback text and, in
// lower case, as the end of the text key, so "Superb" gives match3.superb.
const char* const kTitles[] = {"Excellent", "Fantastic", "Superb", "Brilliant"};

BVNodePtr part(const BVNodePtr& parent, const std::string& name)
{
    return Kit::part(parent, name);
}

// A rectangle of the parent (x, y from its lower left, in UI units).
void at(const BVNodePtr& n, const BVRect& r, const BVRect& parent)
{
    // Turns a position and size into the insets from the four sides that Kit::fill takes. In a
    // parent of 400 x 800 the rectangle {10, 20, 100, 50} becomes left 10, bottom 20, right 290
    // and top 730. The parent's own x and y are not used.
    Kit::fill(n, r.x, r.y, parent.width - r.x - r.width, parent.height - r.y - r.height);
}

// An item of the info band: a small caption over a value label named `valueName`.
BVNodePtr figure(const BVNodePtr& parent, const std::string& name, const std::string& captionText,
                 const std::string& valueName)
{
    // The caption takes the upper half and the value the lower, with a zero size delta so that
    // both follow the box when its height changes: 24 units each in a band of 48, 20 each in the
    // closed-up band of 40. The value node's name matters more than the box's look, since the
    // value label starts without a text and has to be found to be filled.
    auto n = part(parent, name);
    auto c = part(n, "Caption");
    c->transform().setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    c->transform().setSizeDelta({0.0f, 0.0f});
    auto cl = Kit::label(c, Style::textSmall, Style::textMuted);
    cl->setText(captionText);
    cl->setOverflow(Platform::BVLabel::Overflow::Shrink);
    cl->setRaycastTarget(false);
    auto v = part(n, valueName);
    v->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    v->transform().setSizeDelta({0.0f, 0.0f});
    Kit::label(v, Style::textBody, Style::text)->setRaycastTarget(false);
    return n;
}

std::shared_ptr<Platform::BVButton> textButton(const BVNodePtr& n, const std::string& text, Kit::ButtonKind kind)
{
    auto b = Kit::button(n, kind);
    auto l = Kit::label(part(n, "Label"), Style::textBody, Style::text);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    l->setText(text);
    // The label lies over the button's face, so it must not catch the touches meant for the
    // button.
    l->setRaycastTarget(false);
    return b;
}

// Shows a toggle's state: a gold face while on, a raised one while off, greyed when locked.
class BVVMatch3ToggleLook : public Platform::BVComponent {
public:
    // The state is polled on each late update rather than taken from a change event. A toggle set
    // with setIsOnWithoutNotify therefore shows its new colour too, as the sound switch needs at
    // build time.
    BVVMatch3ToggleLook() : BVComponent("BVVMatch3ToggleLook") {}
    // The links are weak, so the look keeps none of the parts alive. Without the toggle or the
    // face it does nothing; without the text it still colours the face.
    std::weak_ptr<Platform::BVToggle> toggle;
    std::weak_ptr<Platform::BVImageGraphic> face;
    std::weak_ptr<Platform::BVLabel> text;
    void sceneLateUpdate() override
    {
        auto t = toggle.lock();
        auto f = face.lock();
        if (!t || !f)
            return;
        const bool on = t->isOn();
        f->setColor(on ? Style::gold : Style::surfaceRaised);
        if (auto l = text.lock())
            l->setColor(on ? Style::textOnField : Style::text);
    }
};

std::shared_ptr<Platform::BVToggle> toggle(const BVNodePtr& n, const std::string& text)
{
    // The face is made first because the look needs both it and the toggle. Kit::image gives the
    // node the raised colour it has while off, so it looks right before the first late update.
    auto face = Kit::image(n, Style::Sprite::cell, Style::surfaceRaised);
    auto t = n->addComponent<Platform::BVToggle>();
    auto l = Kit::label(part(n, "Label"), Style::textBody, Style::text);
    Kit::fill(l->node(), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    l->setText(text);
    l->setRaycastTarget(false);
    auto look = n->addComponent<BVVMatch3ToggleLook>();
    look->toggle = t;
    look->face = face;
    look->text = l;
    return t;
}

BVNodePtr overlayPanel(const BVNodePtr& parent, const std::string& name, float w, float h)
{
    // The size given here only holds until the first layout: BVWMatch3Layout places the popup anew
    // over the field.
    auto n = part(parent, name);
    Kit::place(n, {0.5f, 0.5f}, {w, h});
    Kit::image(n, "match3_panel");
    return n;
}

// A panel over a scrim that takes the touches around it; the scrim is the view's node.
BVNodePtr scrimPanel(const BVNodePtr& parent, const std::string& name, float w, float h)
{
    auto n = part(parent, name);
    Kit::fill(n);
    Kit::backdrop(n, Style::scrim);
    // The button on the scrim itself is what makes a tap beside the panel count. Its handler is
    // added at the end of buildWindow, together with the one for Close.
    n->addComponent<Platform::BVButton>();
    auto panel = part(n, "Panel");
    Kit::place(panel, {0.5f, 0.5f}, {w, h});
    Kit::image(panel, "match3_panel");
    return n;
}

// Places the window's parts for its rectangle: upright around the field, sideways beside it.
class BVWMatch3Layout : public Platform::BVComponent {
public:
    // Sits on the SafeArea node, so the rectangle it divides is that node's own and not the whole
    // window's. It finds the parts by the names buildWindow gives them; a part renamed in one
    // place must be renamed in the other.
    BVWMatch3Layout() : BVComponent("BVWMatch3Layout") {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const BVRect r = n->localRect();
        // An empty rectangle is passed over, and so is a size already laid out. Parts are thus
        // placed again on a resize only, and a change in a row's texts alone does not refit it.
        if (r.width <= 0 || r.height <= 0 || (r.width == m_w && r.height == m_h))
            return;
        m_w = r.width;
        m_h = r.height;
        const BVRect all{0, 0, r.width, r.height};
        auto get = [&](const char* name) { return n->find(name); };
        const float pad = Style::gap;
        // The y axis runs upwards from the lower edge, so the top bar starts at the height less
        // its own.
        at(get("Top"), {0, r.height - kTop, r.width, kTop}, all);
        // The balance keeps to the room between Leave and the sound switch.
        if (auto box = get("Top/BalanceBox"))
            box->transform().setSizeDelta(
                {std::min(kBalance, r.width - kExit - Style::touchMin - 4 * Style::gap), Style::touchMin});
        // Sideways needs a clearly wider shape and at least 380 + 240 = 620 units of width. A
        // rectangle of 800 x 600 qualifies, as 800 is over 690; one of 600 x 400 is wide enough in
        // shape but under 620, so it is laid out upright.
        const bool wide = r.width > r.height * 1.15f && r.width >= kSide + 240.0f;
        // The column starts as the full width inside the margins, which is the upright case; the
        // wide branch narrows it to what is left beside the field. The y here is the top edge of
        // the next band.
        float colX = pad, colW = r.width - 2 * pad, y = r.height - kTop - pad;
        BVRect fieldArea;
        if (wide) {
            // The square is limited by the height under the top bar, less the multiplier bar and
            // three gaps, and by the width less kSide and three gaps. The second limit is what
            // keeps the column beside the field at 380 units or more.
            const float side = std::min(r.height - kTop - 2 * pad - kMulti - pad, r.width - kSide - 3 * pad);
            // Centres the field together with the multiplier bar above it in the room under the
            // top bar. When the height is the limit, exactly one gap is left below the field.
            fieldArea = {pad, (r.height - kTop - side - kMulti - pad) / 2.0f, side, side};
            colX = 2 * pad + side;
            colW = r.width - colX - pad;
        }
        for (const char* name : {"Info", "Bets", "Controls"})
            fitRow(get(name), colW);
        // Upright on a short screen (a desktop window on a laptop) the bands above the field
        // close up, or the field is left too small to drag a gem on.
        const bool tight = !wide && r.height - kTop - kFixedBands - 2 * kRow - kMulti - 7 * pad < kFieldLeast;
        // Closed up, the gaps between the bands and rows are halved. The test above counts seven
        // full gaps: one under the top bar, one after each of the four bands, one below the
        // controls and one by the multiplier bar, so it compares the very side height the normal
        // spacing would leave.
        const float step = tight ? pad / 2.0f : pad;
        if (tight)
            y += pad - step;
        // Each call places a band under the previous one and moves y down past it and its gap, so
        // the order of the calls is the order on the screen.
        auto stack = [&](const char* name, float h) {
            at(get(name), {colX, y - h, colW, h}, all);
            y -= h + step;
        };
        stack("Info", tight ? kInfoTight : kInfo);
        stack("Points", tight ? kPointsTight : kPoints);
        stack("ProgressBet", kBetBar);
        stack("ProgressWin", tight ? kWinBarTight : kWinBar);
        if (wide) {
            stack("Bets", Style::touchMin);
            stack("Controls", Style::touchMin);
        } else {
            // Upright, the two rows are measured from the lower edge instead of stacked: the
            // controls lie lowest and the bets above them. The field then gets what remains
            // between the bets and the last band.
            const float row = tight ? Style::touchMin + step : kRow;
            at(get("Controls"), {pad, step, colW, Style::touchMin}, all);
            at(get("Bets"), {pad, step + row, colW, Style::touchMin}, all);
            const float bottom = step + 2 * row;
            const float room = y - bottom - kMulti - step;
            // On a very low window the room can come out negative; the field then shrinks to
            // nothing instead of getting a negative size.
            const float side = std::max(0.0f, std::min(colW, room));
            // The square is centred across the window and in the height that is left. A field held
            // back by the width thus has its spare height shared above and below.
            fieldArea = {(r.width - side) / 2.0f, bottom + (room - side) / 2.0f, side, side};
        }
        at(get("Field"), fieldArea, all);
        at(get("Score"), fieldArea, all);
        // The badges stand on the bar's ends: it keeps half a badge in from the field's sides.
        at(get("Progress"), {fieldArea.x + kBadge / 2.0f, fieldArea.y + fieldArea.height + pad / 2.0f,
                             fieldArea.width - kBadge, kMulti}, all);
        // Messages stand over the field, where no other text lies.
        const float popupW = std::min(320.0f, fieldArea.width - 2 * pad);
        // The message box is at most 320 x 140 and stays one gap inside the field on each side, so
        // it shrinks with a small field.
        const float popupH = std::min(140.0f, fieldArea.height - 2 * pad);
        at(get("Popup"), {fieldArea.x + (fieldArea.width - popupW) / 2.0f, fieldArea.y + (fieldArea.height - popupH) / 2.0f,
                          popupW, popupH}, all);
    }

private:
    // A row narrower than its items ask for: the gaps close up, then each item is as much
    // narrower, never under a finger's width nor under its words at the smallest text size.
    // Hidden items count too: one shown later finds its room (the row is fitted on a resize only).
    void fitRow(const BVNodePtr& row, float width)
    {
        auto group = row ? row->component<Platform::BVLayoutGroup>() : nullptr;
        if (!group)
            return;
        struct Item {
            std::shared_ptr<Platform::BVLayoutElement> e;
            float asked, least;
        };
        std::vector<Item> items;
        float asked = 0.0f;
        for (const auto& c : row->children())
            if (auto e = c->component<Platform::BVLayoutElement>()) {
                // The width an item asked for is remembered the first time it is seen, because
                // this method overwrites preferredWidth below. Without it a row squeezed once
                // would take the squeezed widths as its wish and never grow back.
                auto [it, fresh] = m_asked.try_emplace(e.get(), e->preferredWidth);
                float least = Style::touchMin;
                for (const auto& l : c->componentsInChildren<Platform::BVLabel>(false))
                    least = std::max(least, Platform::BVFont::standard()->advance(l->text(), l->minFontSize()) + 2.0f);
                // The least is capped by the asked width, so an item built narrower than its words
                // or a finger is not widened by the fitting.
                items.push_back({e, it->second, std::min(least, it->second)});
                asked += it->second;
            }
        const float n = static_cast<float>(items.size());
        // The full gap is what the test must use: group->spacing may still hold the halved one
        // from an earlier narrow fit. An empty row gives a sum of no more than zero and is left
        // unsqueezed.
        const bool squeezed = asked + group->spacing * (n - 1.0f) > width;
        group->spacing = squeezed ? Style::gap / 2.0f : Style::gap;
        float room = width - group->spacing * std::max(0.0f, n - 1.0f);
        // Those that would fall under their least keep it; the rest share what is left.
        std::vector<bool> atLeast(items.size(), false);
        // The first pass scales all items alike and marks those that fall under their least; the
        // second shares the rest among the others. With 300 units for items asking 120, 80, 80 and
        // 80, the factor is 300 / 360, so the 80s come to about 67. If their least is 72, they
        // keep 72 each, and the first gets 300 - 216 = 84.
        for (int pass = 0; pass < 2; ++pass) {
            float fixed = 0.0f, free = 0.0f;
            for (size_t i = 0; i < items.size(); ++i)
                (atLeast[i] ? fixed : free) += atLeast[i] ? items[i].least : items[i].asked;
            // The factor never exceeds 1, so items do not grow beyond what they asked for in a
            // roomy row. With no free items left it is 1, which avoids a division by zero.
            const float k = free > 0.0f ? std::min(1.0f, (room - fixed) / free) : 1.0f;
            for (size_t i = 0; i < items.size(); ++i) {
                // A mark once set stays. An item that falls under its least only in the second
                // pass takes its least as well, so the least widths win over the row's width.
                atLeast[i] = atLeast[i] || items[i].asked * k < items[i].least;
                items[i].e->preferredWidth = atLeast[i] ? items[i].least : items[i].asked * k;
            }
        }
    }

    // No rectangle that passes the size check has a width of -1, so the first usable one is always
    // laid out.
    float m_w = -1, m_h = -1;
    std::map<const Platform::BVLayoutElement*, float> m_asked;
};

// The top bar: Leave, the balance and the sound toggle.
void topBar(const BVNodePtr& safe, BVWMatch3& w, BVVMatch3Sounds& sounds)
{
    auto top = part(safe, "Top");
    Kit::backdrop(top, Style::bar);
    auto exitNode = part(top, "Exit");
    Kit::place(exitNode, {0.0f, 0.5f}, {kExit, Style::touchMin}, {Style::gap, 0.0f});
    textButton(exitNode, w.localizable("match3.leave", "Leave"), Kit::ButtonKind::Secondary);
    auto balance = part(top, "BalanceBox");
    // The offset leaves room for the sound switch and a gap on either side of it. With the gaps
    // beside Leave that makes the four gaps the layout subtracts when it limits the balance's
    // width.
    Kit::place(balance, {1.0f, 0.5f}, {kBalance, Style::touchMin}, {-(Style::touchMin + 2 * Style::gap), 0.0f});
    auto balanceLabel = part(balance, "Balance");
    Kit::fill(balanceLabel);
    Kit::label(balanceLabel, Style::textHeading, Style::text, Align::MiddleRight)->setRaycastTarget(false);
    balance->addComponent<BVVMatch3Balance>();
    auto sound = part(top, "Sound");
    Kit::place(sound, {1.0f, 0.5f}, {Style::touchMin, Style::touchMin}, {-Style::gap, 0.0f});
    sounds.m_toggleSound = toggle(sound, "♪");
    // Set without a notice, so that building the window does not count as a change of the sound
    // setting.
    sounds.m_toggleSound->setIsOnWithoutNotify(true);
}

// The rating bar and the points' progress with its cursor.
void progressBars(const BVNodePtr& safe)
{
    auto bet = part(safe, "ProgressBet");
    Kit::image(bet, "match3_track");
    auto betBack = part(bet, "BackActive");
    // Negative insets let the gold back stand out 2 units beyond the track on each side, as a rim
    // around it.
    Kit::fill(betBack, -2.0f, -2.0f, -2.0f, -2.0f);
    Kit::image(betBack, "match3_track", Style::gold)->setRaycastTarget(false);
    auto betFill = part(bet, "Fill");
    // Anchored to the left edge over the full height with no width of its own, so the bar starts
    // empty. The node is handed to the progress view as its m_scaler.
    betFill->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    betFill->transform().setSizeDelta({0.0f, 0.0f});
    Kit::image(betFill, "match3_fill")->setRaycastTarget(false);
    auto pb = bet->addComponent<BVVMatch3ProgressBet>();
    pb->m_scaler = betFill;
    pb->m_backActive = betBack;

    auto win = part(safe, "ProgressWin");
    auto pw = win->addComponent<BVVMatch3ProgressWin>();
    auto track = part(win, "Track");
    // The track takes the lower half of the band and 60% of its width, and the text starts at 62%.
    // In a band of 400 units the track ends at 240 and the text begins at 248, so the two do not
    // touch.
    track->transform().setAnchors({0.0f, 0.0f}, {0.6f, 0.5f});
    track->transform().setSizeDelta({0.0f, 0.0f});
    pw->m_back = Kit::image(track, "match3_track", {0.7f, 0.7f, 0.7f, 1.0f});
    auto steps = part(track, "Steps");
    steps->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    steps->transform().setSizeDelta({0.0f, 0.0f});
    pw->m_backSteps = Kit::image(steps, "match3_fill", {0.7f, 0.7f, 0.7f, 1.0f});
    auto animBack = part(track, "AnimBack");
    Kit::fill(animBack, -2.0f, -2.0f, -2.0f, -2.0f);
    Kit::image(animBack, "match3_track", Style::gold)->setRaycastTarget(false);
    auto cursor = part(win, "Cursor");
    cursor->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The middle pivot puts the centre of the 20 unit cursor, not its left side, on the position
    // it marks; it starts centred on the left end of the band.
    cursor->transform().setPivot({0.5f, 0.5f});
    cursor->transform().setSizeDelta({20.0f, 0.0f});
    pw->m_cursorBack = Kit::image(cursor, "match3_cursor", {0.75f, 0.75f, 0.75f, 1.0f});
    auto animCursor = part(cursor, "AnimCursor");
    Kit::fill(animCursor);
    Kit::image(animCursor, "match3_cursor", Style::gold)->setRaycastTarget(false);
    auto winText = part(win, "Text");
    winText->transform().setAnchors({0.62f, 0.0f}, {1.0f, 1.0f});
    winText->transform().setSizeDelta({0.0f, 0.0f});
    pw->m_txtPoints = Kit::label(winText, Style::textBody, Style::text, Align::MiddleRight);
    pw->m_txtPoints->setRaycastTarget(false);
    pw->m_cursor = cursor;
    pw->m_animCursor = animCursor;
    pw->m_animBack = animBack;
}

// The board's place (the corner field in it), its multiplier bar and the flying scores.
void fieldParts(const BVNodePtr& safe)
{
    auto field = part(safe, "Field");
    Kit::image(field, "match3_field");
    // The corner field plays the board, when the field views have registered their templates.
    if (auto corner = Platform::BVTemplateLibrary::current().get(kFieldTemplate))
        if (auto n = corner->build())
            field->addChild(n);
    auto multi = part(safe, "Progress");
    Kit::image(multi, "match3_track");
    auto multiFill = part(multi, "Fill");
    multiFill->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    multiFill->transform().setSizeDelta({0.0f, 0.0f});
    Kit::image(multiFill, "match3_fill")->setRaycastTarget(false);
    auto pc = multi->addComponent<BVVMatch3ProgressCorner>();
    pc->m_scaler = multiFill;
    // The empty first entry makes the index equal to the multiplier: m_multies[3] is the x3 badge.
    // Code that walks the list has to allow for the null at 0.
    pc->m_multies.push_back(nullptr);
    for (int32_t i = 1; i <= 5; ++i) {
        auto badge = part(multi, "Multi" + std::to_string(i));
        // Spreads the five badges evenly from end to end of the bar: x1 at 0, x2 at 0.25, x3 at
        // 0.5, x4 at 0.75 and x5 at 1.
        const float x = (static_cast<float>(i) - 1.0f) * 0.25f;
        badge->transform().setAnchors({x, 0.5f}, {x, 0.5f});
        badge->transform().setSizeDelta({kBadge, kBadge});
        Kit::image(badge, "match3_badge")->setRaycastTarget(false);
        auto bl = Kit::label(part(badge, "Label"), Style::textSmall, Style::text);
        bl->setText("x" + std::to_string(i));
        bl->setRaycastTarget(false);
        pc->m_multies.push_back(badge);
    }
    auto score = part(safe, "Score");
    auto scoreView = score->addComponent<BVVMatch3Score>();
    auto templateLabel = part(score, "Template");
    Kit::place(templateLabel, {0.0f, 1.0f}, {120.0f, 40.0f});
    scoreView->m_txt = Kit::label(templateLabel, Style::textBody, Style::text);
    scoreView->m_txt->setRaycastTarget(false);
}

// The pay table over everything, hidden until asked for.
BVNodePtr payTablePanel(const BVNodePtr& safe, BVWMatch3& w)
{
    auto payTable = scrimPanel(safe, "PayTable", 300.0f, 360.0f);
    auto pt = payTable->addComponent<BVVMatch3PayTable>();
    auto payPanel = payTable->find("Panel");
    auto rows = part(payPanel, "Rows");
    // The lower inset leaves the Close button its height above the padding, and a gap between it
    // and the last row.
    Kit::fill(rows, Style::padding, Style::padding + kRow, Style::padding, Style::padding);
    Kit::column(rows, 2.0f, 0.0f, false);
    // The two arrays run in parallel: the key ends the text key, as in match3.pay_triplet, and the
    // name is the fallback. The value labels enter m_combs in this same order, triplet at 0 to
    // lightning at 7, so a row moved here changes which label an index means.
    const char* names[] = {"Three", "Four", "Five", "Corner", "Row line", "Column line", "Bomb", "Lightning"};
    const char* keys[] = {"triplet", "quartet", "quintet", "tl", "hor_line", "vert_line", "bomb", "lightning"};
    for (int32_t i = 0; i < 8; ++i) {
        auto row = part(rows, "Row" + std::to_string(i));
        Kit::prefer(row, -1.0f, 30.0f);
        auto name = part(row, "Name");
        name->transform().setAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
        name->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(name, Style::textSmall, Style::text, Align::MiddleLeft)
            ->setText(w.localizable(std::string("match3.pay_") + keys[i], names[i]));
        auto value = part(row, "Value");
        value->transform().setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
        value->transform().setSizeDelta({0.0f, 0.0f});
        pt->m_combs.push_back(Kit::label(value, Style::textSmall, Style::gold, Align::MiddleRight));
    }
    auto payClose = part(payPanel, "Close");
    Kit::place(payClose, {0.5f, 0.0f}, {120.0f, Style::touchMin}, {0.0f, Style::padding});
    textButton(payClose, w.localizable("match3.close", "Close"), Kit::ButtonKind::Secondary);
    payTable->setActive(false);
    return payTable;
}

// The round's titles over the board, with the shade under them.
void titleParts(const BVNodePtr& safe, BVWMatch3& w)
{
    auto titles = part(safe, "Titles");
    Kit::fill(titles);
    auto tv = titles->addComponent<BVVMatch3Title>();
    auto shadow = part(titles, "Shadow");
    Kit::fill(shadow);
    // The shade and the titles let touches through, so the board under them is not blocked by this
    // layer.
    Kit::backdrop(shadow, Style::scrim)->setRaycastTarget(false);
    tv->m_shadow = shadow;
    auto titleNode = [&](const std::string& name, const std::string& key, const std::string& text) {
        auto n = part(titles, name);
        Kit::place(n, {0.5f, 0.5f}, {300.0f, 80.0f});
        Kit::image(n, "match3_title")->setRaycastTarget(false);
        auto l = Kit::label(part(n, "Label"), Style::textTitle, Style::text);
        Kit::fill(l->node(), Style::padding, 0.0f, Style::padding, 0.0f);
        l->setText(w.localizable("match3." + key, text));
        l->setRaycastTarget(false);
        return n;
    };
    for (const char* t : kTitles)
        tv->m_titles.push_back(titleNode(t, Views::BVVObject::lower(t), t));
    tv->m_gamewin = titleNode("GameWin", "gamewin", "Game won!");
    tv->m_gameover = titleNode("GameOver", "gameover", "Game over");
    tv->m_youwin = titleNode("YouWin", "youwin", "You win!");
    tv->m_bigwin = titleNode("BigWin", "bigwin", "Big win!");
    tv->m_megawin = titleNode("MegaWin", "megawin", "Mega win!");
    tv->m_totalclear = titleNode("TotalClear", "totalclear", "Total clear!");
    tv->m_chestisdown = titleNode("ChestIsDown", "chestisdown", "The chest is down!");
}

// Builds the whole tree once per window. The window component comes early because the parts ask it
// for their localized texts, and the sounds component because the top bar hands it its switch. The
// panels, titles and popup are added last so that they lie over the rest.
BVNodePtr buildWindow()
{
    auto root = Platform::BVNode::make("Match3Window");
    Kit::fill(root);
    Kit::backdrop(root, Style::background);
    root->addComponent<Views::BVVSafeArea>();
    auto safe = part(root, "SafeArea");
    Kit::fill(safe);
    auto w = root->addComponent<BVWMatch3>();
    auto sounds = root->addComponent<BVVMatch3Sounds>();
    safe->addComponent<BVWMatch3Layout>();

    topBar(safe, *w, *sounds);

    // ---- The round's figures
    auto info = part(safe, "Info");
    Kit::row(info, Style::gap, 0.0f, false);
    for (auto [name, key, text, value] :
         {std::tuple{"StepsBox", "steps", "Moves", "Steps"}, std::tuple{"WinBox", "win", "Win", "PointWin"},
          std::tuple{"DoubleBox", "double", "Super game", "PointDoubleBet"},
          std::tuple{"RatingBox", "rating", "Rating", "Rating"}}) {
        // The four tuple fields are the box's name, the end of the text key, the fallback caption
        // and the value label's name. The boxes ask for 80 units each, 320 and three gaps in all,
        // and fitRow narrows them when the column has less.
        auto f = figure(info, name, w->localizable(std::string("match3.") + key, text), value);
        Kit::prefer(f, 80.0f, kInfo);
    }
    auto points = part(safe, "Points");
    Kit::label(points, Style::textBody, Style::gold)->setRaycastTarget(false);

    progressBars(safe);

    fieldParts(safe);

    // ---- Bets
    auto bets = part(safe, "Bets");
    Kit::row(bets, Style::gap, 0.0f, false);
    for (int32_t i = 1; i <= 5; ++i) {
        auto b = part(bets, "Bet" + std::to_string(i));
        Kit::prefer(b, 60.0f, Style::touchMin);
        // Built without a text, unlike Auto. The lock added next fills the same place as a child
        // with a button of its own, and stays hidden until a bet is to be shown as locked.
        toggle(b, "");
        auto lock = part(b, "BetLock" + std::to_string(i));
        Kit::fill(lock);
        Kit::button(lock, Kit::ButtonKind::Flat);
        Kit::image(lock, "match3_lock");
        lock->setActive(false);
    }
    // The group joins the five bet toggles into one choice; Auto and the sound switch stay outside
    // it.
    auto group = bets->addComponent<Platform::BVToggleGroup>();
    for (int32_t i = 1; i <= 5; ++i)
        if (auto t = bets->find("Bet" + std::to_string(i))->component<Platform::BVToggle>())
            t->setGroup(group);

    // ---- Start, Auto, rules, pay table
    auto controls = part(safe, "Controls");
    Kit::row(controls, Style::gap, 0.0f, false);
    auto start = part(controls, "Start");
    Kit::prefer(start, 120.0f, Style::touchMin);
    textButton(start, w->localizable("match3.start", "Start"), Kit::ButtonKind::Primary);
    // The outline is part of Start from the beginning but switched off, ready to be turned on to
    // draw attention to the button.
    start->addComponent<Platform::BVOutline>()->setEnabled(false);
    auto autoNode = part(controls, "Auto");
    Kit::prefer(autoNode, 80.0f, Style::touchMin);
    toggle(autoNode, w->localizable("match3.auto", "Auto"));
    auto rules = part(controls, "RulesButton");
    Kit::prefer(rules, 80.0f, Style::touchMin);
    textButton(rules, w->localizable("match3.rules", "Rules"), Kit::ButtonKind::Secondary);
    auto pay = part(controls, "PayTableButton");
    Kit::prefer(pay, 80.0f, Style::touchMin);
    textButton(pay, w->localizable("match3.pay", "Pays"), Kit::ButtonKind::Secondary);

    // ---- Over everything: pay table, rules, titles, popup
    auto payTable = payTablePanel(safe, *w);

    auto rulesPanel = scrimPanel(safe, "Rules", 320.0f, 360.0f);
    auto rv = rulesPanel->addComponent<BVVMatch3Rules>();
    auto rulesBox = rulesPanel->find("Panel");
    auto rulesText = part(rulesBox, "Text");
    Kit::fill(rulesText, Style::padding, Style::padding + kRow, Style::padding, Style::padding);
    rv->m_txt = Kit::label(rulesText, Style::textSmall, Style::text, Align::UpperLeft, Platform::BVLabel::Overflow::Wrap);
    auto rulesClose = part(rulesBox, "Close");
    Kit::place(rulesClose, {0.5f, 0.0f}, {120.0f, Style::touchMin}, {0.0f, Style::padding});
    textButton(rulesClose, w->localizable("match3.close", "Close"), Kit::ButtonKind::Secondary);

    titleParts(safe, *w);

    auto popup = overlayPanel(safe, "Popup", 320.0f, 120.0f);
    auto pv = popup->addComponent<BVVMatch3Popup>();
    auto popupText = part(popup, "Text");
    Kit::fill(popupText, Style::padding, Style::gap, Style::padding, Style::gap);
    pv->m_txt = Kit::label(popupText, Style::textBody, Style::text, Align::MiddleCenter,
                           Platform::BVLabel::Overflow::Wrap);
    pv->m_txt->setRaycastTarget(false);
    popup->setActive(false);

    // The panels' close buttons, and a tap beside a panel, hide it.
    for (auto panel : {payTable, rulesPanel}) {
        // The handler is kept by buttons inside the panel itself. A shared pointer here would make
        // the panel own itself through its buttons, and it would never be freed.
        std::weak_ptr<Platform::BVNode> weak = panel;
        auto hide = [weak] {
            if (auto p = weak.lock())
                p->setActive(false);
        };
        // The path is followed without a null check, so both panels must keep a "Panel" node with
        // a "Close" button in it.
        panel->find("Panel/Close")->component<Platform::BVButton>()->onClick.add(hide);
        panel->component<Platform::BVButton>()->onClick.add(hide);
    }
    return root;
}

} // namespace

Platform::BVTemplatePtr BVWMatch3::registerTemplate()
{
    // A second call returns the template already registered under this name instead of adding
    // another, so callers need not know whether it was done before.
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(kTemplate))
        return t;
    return lib.add(kTemplate, buildWindow);
}

} // namespace BV::Game::Match3
