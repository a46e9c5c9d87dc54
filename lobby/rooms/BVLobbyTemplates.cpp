#include "lobby/rooms/BVLobbyTemplates.h"
#include "ui/templates/BVVStandardTemplates.h"

#include "core/BVRuntime.h"
#include "lobby/entry/BVEntryTemplates.h"
#include "lobby/rooms/BVLobbyIcons.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVSTablePassword.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "lobby/rooms/BVVModalTablePassword.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace BV::Lobby {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Kit::ButtonKind;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Platform::BVVector2;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};

BVTemplatePtr screenLayout()
{
    auto& l = Platform::BVTemplateLibrary::current();
    auto layout = l.get(BVEntryTemplates::layoutWithBars);
    return layout ? layout : l.get(BVEntryTemplates::layoutPlain);
}

// The lobby's grids also carry the tool bar: the signed-in user's strip with the way to the
// own profile and the balance, which follows the session's.
BVTemplatePtr lobbyLayout()
{
    auto layout = Platform::BVTemplateLibrary::current().get(Views::BVVStandardTemplates::layoutNavbarToolbar);
    return layout ? layout : screenLayout();
}

// The localized text of `key`, or `fallback`, for texts no view sets (button captions).
std::string text(const std::string& key, const std::string& fallback)
{
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

using Kit::part;

// A node at a rectangle of its parent given from the parent's lower left corner.
void setRect(const BVNodePtr& n, float x, float y, float w, float h)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta({std::max(w, 0.0f), std::max(h, 0.0f)});
    t.setAnchoredPosition({x, y});
}

// Slot `index` of `count` equal slots across the parent, `gap` between them.
void share(const BVNodePtr& n, int32_t index, int32_t count, float gap = Style::gap)
{
    auto& t = n->transform();
    const float a = static_cast<float>(index) / static_cast<float>(count);
    const float b = static_cast<float>(index + 1) / static_cast<float>(count);
    t.setAnchors({a, 0.0f}, {b, 1.0f});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({index == 0 ? 0.0f : gap / 2.0f, 0.0f});
    t.setOffsetMax({index + 1 == count ? 0.0f : -gap / 2.0f, 0.0f});
}

std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleCenter,
                               Overflow overflow = Overflow::Shrink)
{
    return Kit::label(part(parent, name), size, colour, align, overflow);
}

// A transparent graphic: it takes culling reports or touches and draws nothing.
std::shared_ptr<Platform::BVImageGraphic> clear(const BVNodePtr& n, bool touches = false)
{
    auto i = Kit::backdrop(n, kClear);
    i->setRaycastTarget(touches);
    return i;
}

// A press on the node reaches `fn` with the component of type C on `owner`, while both live.
template <class C, class Fn>
std::shared_ptr<Platform::BVButton> onPress(const BVNodePtr& pressed, const BVNodePtr& owner, Fn fn)
{
    std::weak_ptr<BVNode> w = owner;
    auto b = pressed->component<Platform::BVButton>();
    if (!b)
        b = pressed->addComponent<Platform::BVButton>();
    b->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto c = n->component<C>())
                fn(*c);
    });
    return b;
}

// A kit button of `kind` with a caption child (shrinks to fit).
BVNodePtr captioned(const BVNodePtr& n, ButtonKind kind, const std::string& labelName, const std::string& caption = {})
{
    Kit::button(n, kind);
    auto l = label(n, labelName);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    l->setText(caption);
    return n;
}

// A sprite a view names itself (the code compares the names), drawn with the kit's picture.
Platform::BVSpritePtr alias(const std::string& name, const char* kitName)
{
    auto s = std::make_shared<Platform::BVSprite>(*Kit::sprite(kitName));
    s->name = name;
    return s;
}

// ---- Layout helpers the templates add to their nodes

// Fits a grid's cells to its rectangle: `across` columns and `down` rows while the rectangle is
// at least as wide as high, else the other way round; more cells than that add rows.
class FitGrid : public Platform::BVComponent {
public:
    FitGrid(int32_t across, int32_t down) : BVComponent("FitGrid"), m_across(across), m_down(down) {}
    void sceneLayout() override
    {
        auto n = node();
        auto g = n ? n->component<Platform::BVGridLayoutGroup>() : nullptr;
        if (!g)
            return;
        const auto r = n->localRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        const bool wide = r.width >= r.height;
        const int32_t cols = wide ? m_across : m_down;
        int32_t rows = wide ? m_down : m_across;
        int32_t cells = 0;
        for (auto& c : n->children())
            cells += c->activeSelf() ? 1 : 0;
        rows = std::max(rows, (cells + cols - 1) / cols);
        g->columns = cols;
        g->cellSize = {(r.width - g->spacing.x * static_cast<float>(cols - 1)) / static_cast<float>(cols),
                       (r.height - g->spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows)};
        g->sceneLayout(); // in this frame, whichever of the two runs first
    }

private:
    int32_t m_across, m_down;
};

// Lays the active children out left to right as squares as large as the height allows (at
// most `most`), all of them within the width: the seats of a table row.
class SeatRow : public Platform::BVComponent {
public:
    explicit SeatRow(float most) : BVComponent("SeatRow"), m_most(most) {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        int32_t count = 0;
        for (auto& c : n->children())
            count += c->activeSelf() ? 1 : 0;
        if (count == 0)
            return;
        const float gaps = Style::gap / 2.0f * static_cast<float>(count - 1);
        const float side = std::max(0.0f, std::min({r.height, m_most, (r.width - gaps) / static_cast<float>(count)}));
        float x = 0.0f;
        for (auto& c : n->children()) {
            if (!c->activeSelf())
                continue;
            auto& t = c->transform();
            t.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            t.setPivot({0.0f, 0.5f});
            t.setSizeDelta({side, side});
            t.setAnchoredPosition({x, 0.0f});
            x += side + Style::gap / 2.0f;
        }
    }

private:
    float m_most;
};

// A section's height: its head band and the stacked body under it.
class FitBelow : public Platform::BVComponent {
public:
    FitBelow(BVNodePtr body, float head) : BVComponent("FitBelow"), m_body(std::move(body)), m_head(head) {}
    void sceneLayout() override
    {
        auto n = node();
        auto b = m_body.lock();
        if (!n || !b)
            return;
        const float body = b->transform().sizeDelta().y;
        auto& t = n->transform();
        t.setSizeDelta({t.sizeDelta().x, m_head + body + (body > 0.0f ? Style::gap : 0.0f)});
    }

private:
    std::weak_ptr<BVNode> m_body;
    float m_head;
};

// Keeps a node stretched over its parent's height and centred, at most `most` wide.
class WidthAtMost : public Platform::BVComponent {
public:
    explicit WidthAtMost(float most) : BVComponent("WidthAtMost"), m_most(most) {}
    void sceneLayout() override
    {
        auto n = node();
        auto p = n ? n->parent() : nullptr;
        if (!p)
            return;
        const float width = p->localRect().width;
        const float side = width > m_most ? (width - m_most) / 2.0f : 0.0f;
        auto& t = n->transform();
        t.setOffsetMin({side, t.offsetMin().y});
        t.setOffsetMax({-side, t.offsetMax().y});
    }

private:
    float m_most;
};

// The lobby screen's grid and its news: on a wide screen the news stands beside the grid (a
// third of the width), on a narrow one under it (two fifths of the height); the total's band
// stays at the bottom under both.
class LobbyNewsSplit : public Platform::BVComponent {
public:
    LobbyNewsSplit(BVNodePtr grid, BVNodePtr empty, BVNodePtr news, float total)
        : BVComponent("LobbyNewsSplit"), m_grid(std::move(grid)), m_empty(std::move(empty)), m_news(std::move(news)),
          m_total(total)
    {
    }
    void sceneLayout() override
    {
        auto n = node();
        auto grid = m_grid.lock();
        auto news = m_news.lock();
        if (!n || !grid || !news)
            return;
        const auto r = n->localRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        const float bottom = m_total + Style::gap;
        if (r.width >= r.height) {
            const float side = std::floor((r.width - 2.0f * Style::padding - Style::gap) / 3.0f);
            Kit::fill(grid, Style::padding, bottom, Style::padding + side + Style::gap, Style::padding);
            Kit::fill(news, r.width - Style::padding - side, bottom, Style::padding, Style::padding);
        } else {
            const float below = std::floor((r.height - bottom - Style::padding - Style::gap) * 0.4f);
            Kit::fill(grid, Style::padding, bottom + below + Style::gap, Style::padding, Style::padding);
            Kit::fill(news, Style::padding, bottom, Style::padding, r.height - bottom - below);
        }
        // The empty grid's text keeps to the grid.
        if (auto empty = m_empty.lock()) {
            const auto& g = grid->transform();
            Kit::fill(empty, g.offsetMin().x, g.offsetMin().y, -g.offsetMax().x, -g.offsetMax().y);
        }
    }

private:
    std::weak_ptr<BVNode> m_grid, m_empty, m_news;
    float m_total;
};

// ---- The lobby screens

template <class Screen>
void lobbyScreen(Platform::BVTemplateLibrary& lib, const char* name)
{
    if (lib.get(name))
        return;
    lib.add(name, [] {
        auto n = BVNode::make("Lobby");
        Kit::fill(n);
        n->addComponent<Screen>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = lobbyLayout();
        // The total sits in a band under the grid; the grid takes the rest.
        const float total = Style::textBody + Style::gap * 2.0f;
        auto grid = part(n, "GridLayOutGroup");
        Kit::fill(grid, Style::padding, total + Style::gap, Style::padding, Style::padding);
        auto g = Kit::grid(grid, {100.0f, 100.0f}, Style::gap, 3);
        g->fitContent = false;
        grid->addComponent<FitGrid>(4, 3); // the screen's twelve places
        auto count = label(n, "m_playersCount", Style::textBody, Style::textMuted);
        Kit::bottomBand(count->node(), total, Style::gap, Style::padding);
        auto empty = label(n, "m_empty", Style::textBody, Style::textMuted, Align::MiddleCenter, Overflow::Wrap);
        Kit::fill(empty->node(), Style::padding, total, Style::padding, Style::padding);
        // The lobby's own screen shows the news, where the client has the news view.
        auto news = std::is_same_v<Screen, BVSLobby> ? Platform::BVTemplateLibrary::current().get("BVVNews") : nullptr;
        if (auto view = news ? news->build() : nullptr) {
            auto place = part(n, "NewsPlace");
            place->addChild(view);
            n->addComponent<LobbyNewsSplit>(grid, empty->node(), place, total);
        }
        return n;
    });
}

// ---- Category cells: the cell itself is the button, the counter sits in its badge.

template <class Cell>
BVNodePtr categoryCell(const char* name, const char* icon = Style::Sprite::cardBack)
{
    auto n = BVNode::make(name);
    n->transform().setSizeDelta({200.0f, 200.0f});
    auto cell = n->addComponent<Cell>();
    Kit::image(n, Style::Sprite::cell, Style::surface);
    cell->button = onPress<Cell>(n, n, [](Cell& c) { c.onButtonPress(); });
    cell->button->setSpriteState({nullptr, Kit::sprite(Style::Sprite::cellSelected), nullptr, nullptr});
    // The icon above the caption band, keeping its proportions.
    const float caption = Style::textHeading + Style::gap * 2.0f;
    auto iconNode = part(n, "buttonIcon");
    Kit::fill(iconNode, Style::padding, caption + Style::gap, Style::padding, Style::padding);
    cell->buttonIcon = Kit::image(iconNode, icon);
    cell->buttonIcon->setPreserveAspect(true);
    cell->buttonIcon->setRaycastTarget(false);
    auto mask = part(n, "buttonIconMask");
    Kit::fill(mask, Style::padding, caption + Style::gap, Style::padding, Style::padding);
    cell->buttonIconMask = clear(mask);
    cell->CaptionText = label(n, "CaptionText", Style::textHeading);
    Kit::bottomBand(cell->CaptionText->node(), caption, Style::gap, Style::gap);
    Views::BVVLabelFit::on(cell->CaptionText, Views::BVVLabelFit::Mode::TwoLines);
    auto badge = part(n, "iconCount");
    Kit::place(badge, {1.0f, 1.0f}, {56.0f, 28.0f}, {-Style::gap, -Style::gap});
    Kit::image(badge, Style::Sprite::badge, Style::primary)->setRaycastTarget(false);
    cell->iconCount = badge->addComponent<Views::BVVObject>();
    cell->count = label(badge, "count", Style::textSmall);
    Kit::fill(cell->count->node(), 4.0f, 0.0f, 4.0f, 0.0f);
    return n;
}

// A second button in the lower part of a cell, the caption and icon moved above it.
template <class Cell, class Fn>
std::shared_ptr<BVLabel> secondButton(const BVNodePtr& n, const char* name, const char* labelName, Fn fn)
{
    auto b = part(n, name);
    Kit::bottomBand(b, Style::buttonHeight, Style::gap, Style::gap);
    captioned(b, ButtonKind::Primary, labelName);
    onPress<Cell>(b, n, fn);
    const float below = Style::buttonHeight + Style::gap * 2.0f;
    const float caption = Style::textHeading + Style::gap * 2.0f;
    Kit::bottomBand(n->find("CaptionText"), caption, below, Style::gap);
    for (const char* over : {"buttonIcon", "buttonIconMask"})
        Kit::fill(n->find(over), Style::padding, below + caption, Style::padding, Style::padding);
    return b->find(labelName)->component<BVLabel>();
}

void cellTemplates(Platform::BVTemplateLibrary& lib)
{
    if (!lib.get("BVVCategoryCollectionCategoryCell"))
        lib.add("BVVCategoryCollectionCategoryCell",
                [] { return categoryCell<BVVCategoryCollectionCategoryCell>("CategoryCell"); });
    if (!lib.get("BVVCategoryCollectionRoomCell"))
        lib.add("BVVCategoryCollectionRoomCell", [] { return categoryCell<BVVCategoryCollectionRoomCell>("RoomCell"); });
    if (!lib.get("BVVCategoryCollectionQuickCell"))
        lib.add("BVVCategoryCollectionQuickCell", [] {
            auto n = categoryCell<BVVCategoryCollectionQuickCell>("QuickCell");
            n->component<BVVCategoryCollectionQuickCell>()->PlayText = secondButton<BVVCategoryCollectionQuickCell>(
                n, "ClassicButton", "PlayText", [](auto& c) { c.onClassicPress(); });
            return n;
        });
    if (!lib.get("BVVCategoryCollectionDoubleCell"))
        lib.add("BVVCategoryCollectionDoubleCell", [] {
            auto n = categoryCell<BVVCategoryCollectionDoubleCell>("DoubleCell", Style::Sprite::iconCoins);
            n->component<BVVCategoryCollectionDoubleCell>()->Caption2Text =
                secondButton<BVVCategoryCollectionDoubleCell>(n, "Button2", "Caption2Text",
                                                              [](auto& c) { c.onButton2Press(); });
            return n;
        });
}

// ---- The room screen's table list

// The marker of one seat: one of twelve signs fills the seat, at most one shows.
BVTemplatePtr manTemplate()
{
    return BVTemplate::make("BVVQuickMan", [] {
        auto n = BVNode::make("Man");
        Kit::fill(n);
        auto m = n->addComponent<BVVQuickMan>();
        namespace S = Style::Sprite;
        const std::tuple<std::shared_ptr<Views::BVVObject>*, const char*, Platform::BVColor> signs[] = {
            {&m->m_place, S::seatTaken, Style::text},      {&m->m_free, S::seat, Style::textMuted},
            {&m->m_exiter, S::seat, Style::danger},        {&m->m_plus, S::badge, Style::secondary},
            {&m->m_friend, S::seatTaken, Style::success},  {&m->m_neutral, S::seatTaken, Style::textMuted},
            {&m->m_enemy, S::seatTaken, Style::danger},    {&m->m_ignore, S::seatTaken, Style::secondary},
            {&m->m_vip, S::seatTaken, Style::gold},        {&m->m_club, S::seatTaken, Style::primary},
            {&m->m_gold, S::seatTaken, Style::gold},       {&m->m_platinum, S::seatTaken, Style::field}};
        for (const auto& [sign, sprite, tint] : signs) {
            auto s = part(n, "sign");
            Kit::fill(s);
            auto i = Kit::image(s, sprite, tint);
            i->setPreserveAspect(true);
            i->setRaycastTarget(false);
            *sign = s->addComponent<Views::BVVObject>();
        }
        return n;
    });
}

// A seat of a table row: its marker over its rating stars.
BVTemplatePtr seatTemplate(const char* corner)
{
    auto man = manTemplate();
    auto rating = BVTemplate::make("Rating", [] {
        auto n = BVNode::make("Rating");
        Kit::fill(n);
        n->addComponent<Views::BVVObject>();
        Kit::fill(label(n, "Stars", Style::textMin, Style::gold)->node());
        return n;
    });
    return BVTemplate::make(std::string("Seat") + corner, [corner, man, rating] {
        auto n = BVNode::make(std::string("Seat") + corner);
        Kit::fill(n);
        auto seat = n->addComponent<BVVQuickUserPlace>();
        const float stars = Style::textMin + 2.0f;
        // The man takes the whole seat and the stars lie over its foot: in a narrow row of many
        // seats a band of its own would leave the man a few units high.
        seat->m_manPlace = part(n, "ManPlace");
        Kit::fill(seat->m_manPlace);
        seat->m_ratingPlace = part(n, "RatingPlace");
        Kit::bottomBand(seat->m_ratingPlace, stars);
        seat->m_manTemplate = man;
        seat->m_ratingTemplate = rating;
        return n;
    });
}

// A table row of Style::rowHeight: the status and key icons, the seats, the bet over the
// custom text, the time over the watchers, and the one action button the table allows.
BVTemplatePtr tableCellTemplate()
{
    auto tl = seatTemplate("TL");
    auto tr = seatTemplate("TR");
    auto bl = seatTemplate("BL");
    auto br = seatTemplate("BR");
    return BVTemplate::make("BVVQuickTableCell", [tl, tr, bl, br] {
        constexpr float g = Style::gap, icon = 24.0f, action = 96.0f, timeW = 72.0f, betW = 88.0f, small = 20.0f;
        constexpr float half = (Style::rowHeight - 2.0f * g) / 2.0f;
        auto n = BVNode::make("TableCell");
        Kit::fill(n);
        auto cell = n->addComponent<BVVQuickTableCell>();
        cell->m_userTL = tl;
        cell->m_userTR = tr;
        cell->m_userBL = bl;
        cell->m_userBR = br;
        Kit::image(n, Style::Sprite::cell, Style::surface);
        onPress<BVVQuickTableCell>(n, n, [](BVVQuickTableCell& c) { c.onCellTouch(); });
        auto shine = part(n, "BackShine");
        Kit::fill(shine);
        auto glow = Kit::image(shine, Style::Sprite::cellSelected, Style::surfaceRaised);
        glow->setAlpha(0.0f);
        glow->setRaycastTarget(false);

        auto status = part(n, "m_status");
        Kit::place(status, {0.0f, 1.0f}, {icon, icon}, {g, -g});
        Kit::image(status, Style::Sprite::iconCoins, Style::gold)->setRaycastTarget(false);
        auto key = part(n, "Key");
        Kit::place(key, {0.0f, 0.0f}, {icon, icon}, {g, g});
        Kit::image(key, Style::Sprite::iconLock, Style::gold)->setRaycastTarget(false);

        // Right to left: the action, the time column, the bet column; the seats take the rest.
        const float timeX = g + action + g, betX = timeX + timeW + g, seatsRight = betX + betW + g;
        auto bet = label(n, "m_betLabel", Style::textBody, Style::text, Align::MiddleRight);
        auto custom = label(n, "m_customLabel", Style::textSmall, Style::textMuted, Align::MiddleRight);
        auto time = label(n, "m_timeLabel", Style::textSmall, Style::text, Align::MiddleRight);
        auto watchers = label(n, "m_watchersLabel", Style::textSmall, Style::textMuted, Align::MiddleCenter);
        Kit::place(bet->node(), {1.0f, 1.0f}, {betW, half}, {-betX, -g});
        Kit::place(custom->node(), {1.0f, 0.0f}, {betW, half}, {-betX, g});
        Kit::place(time->node(), {1.0f, 1.0f}, {timeW, half}, {-timeX, -g});
        // Under the time: the watchers' icon, their count, and the private table's watch key.
        const float iconY = g + (half - small) / 2.0f, countW = timeW - 2.0f * (small + 2.0f);
        auto eyeKey = part(n, "m_watchersImage2");
        Kit::place(eyeKey, {1.0f, 0.0f}, {small, small}, {-timeX, iconY});
        Kit::image(eyeKey, Style::Sprite::iconLock, Style::textMuted)->setRaycastTarget(false);
        Kit::place(watchers->node(), {1.0f, 0.0f}, {countW, half}, {-(timeX + small + 2.0f), g});
        auto eye = part(n, "m_watchersImage");
        Kit::place(eye, {1.0f, 0.0f}, {small, small}, {-(timeX + timeW - small), iconY});
        Kit::image(eye, Style::Sprite::iconUser, Style::textMuted)->setRaycastTarget(false);

        // Seat groups for two to ten seats, as the cell looks them up by name.
        auto places = part(n, "Places");
        Kit::fill(places, g + icon + g, g / 2.0f, seatsRight, g / 2.0f);
        for (int32_t seats = 2; seats <= 10; ++seats) {
            auto group = part(places, "Places " + std::to_string(seats));
            Kit::fill(group);
            group->addComponent<SeatRow>(Style::rowHeight - g);
            for (int32_t s = 1; s <= seats; ++s)
                part(group, "Place " + std::to_string(s));
        }

        using Touch = void (BVVQuickTableCell::*)();
        const std::string join = text("quick.JoinButtonLabel", "join"), watch = text("quick.WatchButtonLabel", "watch");
        const std::tuple<const char*, Touch, ButtonKind, std::string> buttons[] = {
            {"m_ButtonPlay", &BVVQuickTableCell::onPlayTouch, ButtonKind::Primary, join},
            {"m_ButtonPlayPass", &BVVQuickTableCell::onPlayPassTouch, ButtonKind::Primary, join},
            {"m_ButtonWatch", &BVVQuickTableCell::onWatchTouch, ButtonKind::Secondary, watch},
            {"m_ButtonWatchPass", &BVVQuickTableCell::onWatchPassTouch, ButtonKind::Secondary, watch},
            {"m_ButtonLock", &BVVQuickTableCell::onLockTouch, ButtonKind::Secondary, std::string()}};
        for (const auto& [name, touch, kind, caption] : buttons) {
            auto b = part(n, name);
            Kit::place(b, {1.0f, 0.5f}, {action, Style::touchMin}, {-g, 0.0f});
            captioned(b, kind, std::string(name) + "Label", caption);
            onPress<BVVQuickTableCell>(b, n, [touch = touch](BVVQuickTableCell& c) { (c.*touch)(); });
        }
        // The locked button shows a lock instead of a word.
        auto lock = part(n->find("m_ButtonLock"), "Icon");
        Kit::place(lock, {0.5f, 0.5f}, {icon, icon});
        Kit::image(lock, Style::Sprite::iconLock)->setRaycastTarget(false);
        return n;
    });
}

BVTemplatePtr tableListTemplate()
{
    auto cell = tableCellTemplate();
    auto holder = BVTemplate::make("BVVScrollCellHolder", [] {
        auto n = BVNode::make("Holder");
        n->transform().setSizeDelta({0.0f, Style::rowHeight});
        auto h = n->addComponent<Views::BVVScrollCellHolder>();
        h->CullListner = clear(n);
        return n;
    });
    return BVTemplate::make("BVVQuickCollection", [cell, holder] {
        auto n = BVNode::make("TableList");
        Kit::topBand(n, 0.0f);
        // One row a table, inset from the viewport's edges: a holder counts as shown when a
        // corner lies inside.
        Kit::column(n, Style::gap / 2.0f, Style::gap / 2.0f);
        auto list = n->addComponent<BVVQuickCollection>();
        list->m_cellTemplate = cell;
        list->m_holderTemplate = holder;
        return n;
    });
}

// ---- A table drawn large, its sections and rows: shared by the room's panel and the table's page

// A seat badge: the seat's button (its images are the seat's state) over the nick.
BVTemplatePtr seatBadgeTemplate(const char* corner)
{
    return BVTemplate::make(std::string("SeatBadge") + corner, [corner] {
        auto n = BVNode::make(std::string("SeatBadge") + corner);
        Kit::fill(n);
        n->addComponent<Views::BVVObject>();
        auto seat = part(n, "Seat");
        Kit::place(seat, {0.5f, 1.0f}, {Style::touchMin, Style::touchMin});
        seat->addComponent<Views::BVVButtonLongShort>();
        Kit::image(seat, Style::Sprite::seat)->setPreserveAspect(true);
        auto nick = label(n, "Nick", Style::textSmall);
        Kit::bottomBand(nick->node(), Style::textSmall + 4.0f);
        Views::BVVLabelFit::on(nick, Views::BVVLabelFit::Mode::Ellipsis);
        return n;
    });
}

// The big table's largest size.
constexpr float kBigTableWidth = 560.0f;
constexpr float kBigTableHeight = 300.0f;

// The seat size of the big table: a 44-unit seat over its nick.
constexpr float kSeatW = 72.0f;
constexpr float kSeatH = Style::touchMin + Style::textSmall + 4.0f;

// Seat anchors around an oval table, seat 1 at the bottom (where the own seat is drawn).
void seatGroups(const BVNodePtr& places, std::vector<BVNodePtr>& groups)
{
    constexpr float kPi = 3.14159265f;
    for (int32_t seats = 2; seats <= 10; ++seats) {
        auto group = part(places, "Places " + std::to_string(seats));
        Kit::fill(group);
        for (int32_t s = 0; s < seats; ++s) {
            const float a = -kPi / 2.0f + 2.0f * kPi * static_cast<float>(s) / static_cast<float>(seats);
            auto anchor = part(group, "Place " + std::to_string(s + 1));
            auto& t = anchor->transform();
            // On the felt's rim: the centre of a seat lies half a seat in from the table's edge.
            const BVVector2 at{0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
            t.setAnchors(at, at);
            t.setPivot({0.5f, 0.5f});
            t.setSizeDelta({kSeatW, kSeatH});
            t.setAnchoredPosition({-std::cos(a) * kSeatW / 2.0f, -std::sin(a) * kSeatH / 2.0f});
        }
        groups.push_back(group);
    }
}

BVTemplatePtr bigTableTemplate()
{
    auto tl = seatBadgeTemplate("TL");
    auto tr = seatBadgeTemplate("TR");
    auto bl = seatBadgeTemplate("BL");
    auto br = seatBadgeTemplate("BR");
    return BVTemplate::make("BVVBigTable", [tl, tr, bl, br] {
        auto n = BVNode::make("BigTable");
        Kit::fill(n);
        n->addComponent<WidthAtMost>(kBigTableWidth); // an oval, not a band across a wide panel
        auto v = n->addComponent<BVVBigTable>();
        // The felt lies inside the ring of seats; the bigger felt under tables of more than five.
        auto view = [&](const char* name, float inset, Platform::BVColor tint) {
            auto p = part(n, name);
            Kit::fill(p, inset + kSeatW / 2.0f, inset + kSeatH / 2.0f, inset + kSeatW / 2.0f, inset + kSeatH / 2.0f);
            Kit::image(p, Style::Sprite::felt, tint)->setRaycastTarget(false);
            return p->addComponent<Views::BVVObject>();
        };
        v->m_back10 = view("Back10", 0.0f, Style::felt);
        v->m_back10->node()->setActive(false);
        v->m_empty = view("Empty", Style::gap, Style::felt);
        v->m_destroyed = view("Destroyed", Style::gap, Style::secondary);
        v->m_places = view("Places", Style::gap, Style::felt);
        // The seats' ring spans the whole table; the felt under them lies inside it.
        auto ring = v->m_places->node();
        Kit::fill(ring);
        ring->component<Platform::BVImageGraphic>()->setColor(kClear);
        auto felt = part(ring, "Felt");
        const float inX = Style::gap + kSeatW / 2.0f, inY = Style::gap + kSeatH / 2.0f;
        Kit::fill(felt, inX, inY, inX, inY);
        Kit::image(felt, Style::Sprite::felt, Style::felt)->setRaycastTarget(false);
        seatGroups(ring, v->places);

        // The middle of the felt: the bet and time over the two buttons, the texts under them.
        v->m_betLabel = label(n, "Bet", Style::textHeading, Style::gold);
        Kit::place(v->m_betLabel->node(), {0.5f, 0.5f}, {140.0f, 26.0f}, {0.0f, 54.0f});
        v->m_timeLabel = label(n, "Time", Style::textSmall);
        Kit::place(v->m_timeLabel->node(), {0.5f, 0.5f}, {140.0f, 18.0f}, {0.0f, 32.0f});
        v->m_infoL = label(n, "InfoLeft", Style::textSmall, Style::text, Align::MiddleRight);
        Kit::place(v->m_infoL->node(), {0.5f, 0.5f}, {72.0f, 18.0f}, {-42.0f, -40.0f});
        v->m_infoM = label(n, "InfoMiddle", Style::textSmall);
        Kit::place(v->m_infoM->node(), {0.5f, 0.5f}, {140.0f, 18.0f}, {0.0f, -58.0f});
        v->m_infoR = label(n, "InfoRight", Style::textSmall, Style::text, Align::MiddleLeft);
        Kit::place(v->m_infoR->node(), {0.5f, 0.5f}, {72.0f, 18.0f}, {42.0f, -40.0f});

        using Touch = void (BVVBigTable::*)();
        const std::string join = text("quick.JoinButtonLabel", "join"), watch = text("quick.WatchButtonLabel", "watch");
        const std::tuple<const char*, Touch, ButtonKind, float> buttons[] = {
            {"PlayButton", &BVVBigTable::onTablePlay, ButtonKind::Primary, 1.0f},
            {"PlayPassButton", &BVVBigTable::onTablePlayPass, ButtonKind::Primary, 1.0f},
            {"PlayLockButton", &BVVBigTable::onTablePlayLock, ButtonKind::Secondary, 1.0f},
            {"WatchTableButton", &BVVBigTable::onTableWatch, ButtonKind::Secondary, -1.0f},
            {"WatchPassTableButton", &BVVBigTable::onTableWatchPass, ButtonKind::Secondary, -1.0f},
            {"WatchLockTableButton", &BVVBigTable::onTableWatchLock, ButtonKind::Secondary, -1.0f}};
        std::shared_ptr<Platform::BVButton>* fields[] = {&v->m_buttonPlay,  &v->m_buttonPlayPass,
                                                        &v->m_buttonPlayLock, &v->m_buttonWatch,
                                                        &v->m_buttonWatchPass, &v->m_buttonWatchLock};
        for (size_t i = 0; i < std::size(buttons); ++i) {
            const auto& [name, touch, kind, side] = buttons[i];
            auto b = part(n, name);
            constexpr float w = 84.0f;
            Kit::place(b, {0.5f, 0.5f}, {w, Style::touchMin}, {side * (w + Style::gap) / 2.0f, 0.0f});
            captioned(b, kind, std::string(name) + "Label", side > 0.0f ? join : watch);
            *fields[i] = onPress<BVVBigTable>(b, n, [touch = touch](BVVBigTable& t) { (t.*touch)(); });
        }
        v->m_userTL = tl;
        v->m_userTR = tr;
        v->m_userBL = bl;
        v->m_userBR = br;
        v->m_userInfoScreen = "BVSUserInfo";
        // The views compare these names; the pictures are the kit's seats.
        namespace S = Style::Sprite;
        v->SpritePlace_up = alias("table_place_up", S::seat);
        v->SpritePlace_down = alias("table_place_down", S::seat);
        v->SpritePlace_hl = alias("table_place_hl", S::seat);
        v->SpritePlace_yellow_up = alias("table_place_yellow_up", S::seat);
        v->SpritePlace_yellow_down = alias("table_place_yellow_down", S::seat);
        v->SpritePlace_yellow_hl = alias("table_place_yellow_hl", S::seat);
        v->SpritePlace_close = alias("table_place_close", S::iconLock);
        v->SpriteInfo_up = alias("table_place_info_up", S::seatTaken);
        v->SpriteInfo_down = alias("table_place_info_down", S::seatTaken);
        v->SpriteInfo_hl = alias("table_place_info_hl", S::seatTaken);
        return n;
    });
}

// A user's badge in a players or watchers section: the avatar over the nick.
constexpr BVVector2 kBadge{76.0f, 76.0f + Style::textSmall + 6.0f};

BVTemplatePtr userBadgeTemplate()
{
    // The social views register the real badge under this name; the plain one stands in for
    // a client without them.
    if (auto registered = Platform::BVTemplateLibrary::current().get("UserBadge"))
        return registered;
    return BVTemplate::make("UserBadge", [] {
        auto b = BVNode::make("UserBadge");
        b->transform().setSizeDelta(kBadge);
        b->addComponent<Views::BVVObject>();
        auto avatar = part(b, "Avatar");
        Kit::place(avatar, {0.5f, 1.0f}, {kBadge.x - Style::gap, kBadge.x - Style::gap});
        Kit::image(avatar, Style::Sprite::avatar)->setPreserveAspect(true);
        auto nick = label(b, "Nick", Style::textSmall);
        Kit::bottomBand(nick->node(), Style::textSmall + 4.0f);
        Views::BVVLabelFit::on(nick, Views::BVVLabelFit::Mode::Ellipsis);
        return b;
    });
}

// One setting: its label and its value side by side.
BVTemplatePtr settingRowTemplate()
{
    return BVTemplate::make("SettingRow", [] {
        auto r = BVNode::make("SettingRow");
        r->transform().setSizeDelta({0.0f, Style::textBody + Style::gap * 2.0f});
        r->addComponent<BVVTableInfoCell>();
        auto caption = label(r, "Caption", Style::textBody, Style::textMuted, Align::MiddleLeft);
        auto& c = caption->node()->transform();
        c.setAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
        c.setOffsetMin({0.0f, 0.0f});
        c.setOffsetMax({-Style::gap / 2.0f, 0.0f});
        auto value = label(r, "Value", Style::textBody, Style::text, Align::MiddleRight);
        auto& v = value->node()->transform();
        v.setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
        v.setOffsetMin({Style::gap / 2.0f, 0.0f});
        v.setOffsetMax({0.0f, 0.0f});
        return r;
    });
}

// The templates a table view makes its badges, setting rows and big table from.
struct TableTemplates {
    BVTemplatePtr badge = userBadgeTemplate();
    BVTemplatePtr row = settingRowTemplate();
    BVTemplatePtr bigTable = bigTableTemplate();

    template <class View>
    void give(View& view) const
    {
        view.m_userTemplate = badge;
        view.m_rowTemplate = row;
        view.m_bigTableTemplate = bigTable;
    }
};

// The big table's place, the status icon and text, and the players, watchers and settings
// sections (badges flowing in rows, setting rows one under another), stacked by the column
// `parent` stands in. `touches` binds the section buttons: join, watch and, for the settings,
// the table's page.
void tableParts(const BVNodePtr& parent, bool touches)
{
    Kit::prefer(part(parent, "bigTablePlace"), -1.0f, kBigTableHeight);
    auto status = part(parent, "Status");
    status->transform().setSizeDelta({0.0f, Style::touchMin});
    auto icon = part(status, "m_status");
    Kit::place(icon, {0.0f, 0.5f}, {28.0f, 28.0f});
    Kit::image(icon, Style::Sprite::iconUser)->setRaycastTarget(false);
    auto statusText = label(status, "m_statusText", Style::textBody, Style::text, Align::MiddleLeft);
    Kit::fill(statusText->node(), 28.0f + Style::gap, 0.0f, 0.0f, 0.0f);

    using Touch = void (BVVTableInfoSectionCell::*)();
    const std::tuple<const char*, Touch, std::string> sections[] = {
        {"playersCell", &BVVTableInfoSectionCell::onJoinTouch, text("quick.JoinButtonLabel", "join")},
        {"watcherCell", &BVVTableInfoSectionCell::onWatchTouch, text("quick.WatchButtonLabel", "watch")},
        {"conventionCell", &BVVTableInfoSectionCell::onTableInfoTouch, text("tableinfo.more", "more")}};
    constexpr float head = Style::buttonHeight;
    for (const auto& [name, touch, caption] : sections) {
        auto cell = part(parent, name);
        cell->transform().setSizeDelta({0.0f, head});
        Kit::image(cell, Style::Sprite::panel, Style::surfaceRaised)->setRaycastTarget(false);
        cell->addComponent<BVVTableInfoSectionCell>();
        // The head: the caption, then its addition, then the button on the right; the caption
        // takes three fifths of what the button leaves.
        constexpr float share = 0.6f, buttonW = 104.0f;
        const float button = touches ? buttonW + Style::gap : 0.0f;
        const float rest = button + Style::padding + Style::gap; // the edge, the button, the gap between the two
        auto title = label(cell, "Caption", Style::textHeading, Style::text, Align::MiddleLeft);
        auto& t = title->node()->transform();
        t.setAnchors({0.0f, 1.0f}, {share, 1.0f});
        t.setPivot({0.0f, 1.0f});
        t.setOffsetMin({Style::padding, -head});
        t.setOffsetMax({-share * rest, 0.0f});
        auto more = label(cell, "CaptionAdd", Style::textSmall, Style::textMuted, Align::MiddleLeft);
        auto& m = more->node()->transform();
        m.setAnchors({share, 1.0f}, {1.0f, 1.0f});
        m.setPivot({0.0f, 1.0f});
        m.setOffsetMin({Style::gap - share * rest, -head});
        m.setOffsetMax({-(button + Style::padding), 0.0f});
        if (touches) {
            auto b = part(cell, "Button");
            Kit::place(b, {1.0f, 1.0f}, {buttonW, Style::touchMin}, {-Style::padding, -(head - Style::touchMin) / 2.0f});
            captioned(b, ButtonKind::Secondary, "ButtonLabel", caption);
            onPress<BVVTableInfoSectionCell>(b, cell, [touch = touch](BVVTableInfoSectionCell& c) { (c.*touch)(); });
        }
        const bool rows = std::string_view(name) == "conventionCell";
        auto place = part(cell, "CellPlace");
        Kit::topBand(place, 0.0f, head, Style::padding);
        if (rows) {
            Kit::column(place, 0.0f);
        } else {
            auto grid = Kit::grid(place, kBadge, Style::gap);
            grid->fitContent = true;
        }
        cell->addComponent<FitBelow>(place, head);
    }
}

// The information panel of the selected table: the room summary, and the table's view that
// scrolls its big table, status and sections.
void tableInfoPanel(const BVNodePtr& screen, const TableTemplates& templates)
{
    auto info = part(screen, "TableInfo");
    Kit::image(info, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    auto panel = info->addComponent<BVVTableInfo>();
    constexpr float head = Style::textHeading + Style::padding;
    auto heading = label(info, "roomInfoLabel", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(heading->node(), head, Style::gap, Style::padding);

    // The room's summary scrolls inside the panel where the panel is lower than its lines.
    auto summaryView = part(info, "roomInfoView");
    Kit::fill(summaryView, 0.0f, 0.0f, 0.0f, head + Style::gap);
    clear(summaryView);
    summaryView->addComponent<Platform::BVRectMask>();
    auto summaryScroll = summaryView->addComponent<Platform::BVScrollView>();
    summaryScroll->horizontal = false;
    auto summary = part(summaryView, "roomInfoLines");
    Kit::topBand(summary, 0.0f);
    Kit::column(summary, Style::gap, Style::padding);
    summaryScroll->content = summary;
    // With no table chosen the summary only invites a choice: the players', watchers' and
    // settings' headings stand in the table's own view, where they have their rows.
    const std::pair<const char*, float> texts[] = {{"roomInfoTableCreateInvitationLabel", 3.0f},
                                                   {"roomInfoTableCreateInvitationLabel2", 2.0f}};
    for (const auto& [name, linesOf] : texts) {
        auto l = label(summary, name, Style::textBody, Style::text, Align::UpperLeft, Overflow::Wrap);
        Kit::prefer(l->node(), -1.0f, linesOf * (Style::textBody + 6.0f));
    }

    auto view = part(info, "tableInfoView");
    Kit::fill(view, Style::gap, Style::gap, Style::gap, head + Style::gap);
    clear(view, true);
    view->addComponent<Platform::BVRectMask>();
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto content = part(view, "Content");
    Kit::topBand(content, 0.0f);
    Kit::column(content, Style::gap);
    scroll->content = content;
    tableParts(content, true);
    auto loader = part(info, "tableInfoLoader");
    Kit::place(loader, {0.5f, 0.5f}, {Style::iconButton, Style::iconButton});
    Kit::image(loader, Style::Sprite::iconSettings, Style::textMuted)->setRaycastTarget(false);
    templates.give(*panel);
}

// Places the room screen's parts in the wrapper: the filters over the list, the quick-play
// row and the bottom bar under it, and the tabs (the information panel first) beside the list
// on a wide screen, above it on a narrow one. A quick-play button shows only while it has a caption.
class RoomLayout : public Platform::BVComponent {
public:
    RoomLayout() : BVComponent("RoomLayout") {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        constexpr float g = Style::gap, bh = Style::buttonHeight;
        const float left = g, bottom = g, w = r.width - 2.0f * g, h = r.height - 2.0f * g;
        const bool wide = r.width > r.height && r.width >= 800.0f;

        bool anyQuick = false;
        for (int32_t i = 1; i <= 3; ++i) {
            auto b = n->find("PlayQuick" + std::to_string(i) + "Button");
            auto l = b ? b->find("PlayQuick" + std::to_string(i) + "ButtonLabel") : nullptr;
            auto t = l ? l->component<BVLabel>() : nullptr;
            const bool on = t && !t->text().empty();
            if (b && b->activeSelf() != on)
                b->setActive(on);
            anyQuick = anyQuick || on;
        }

        float listW = w;
        if (wide) {
            const float panelW = std::clamp(r.width * 0.4f, 320.0f, 480.0f);
            listW = w - panelW - g;
            place("RoomTabs", left + listW + g, bottom, panelW, h);
        }
        // The bottom bar: create, quick play, watch and join, the table's page.
        const float slot = (listW - Style::iconButton - 4.0f * g) / 4.0f;
        place("CreateButton", left, bottom, slot, bh);
        place("PlayQuickButton", left + slot + g, bottom, slot, bh);
        place("Actions", left + 2.0f * (slot + g), bottom, 2.0f * slot + g, bh);
        place("TableInfoButton", left + listW - Style::iconButton, bottom + (bh - Style::iconButton) / 2.0f,
              Style::iconButton, Style::iconButton);
        float below = bottom + bh + g;
        if (anyQuick) {
            const float third = (listW - 2.0f * g) / 3.0f;
            for (int32_t i = 0; i < 3; ++i)
                place("PlayQuick" + std::to_string(i + 1) + "Button", left + static_cast<float>(i) * (third + g), below,
                      third, bh);
            below += bh + g;
        }
        place("Filters", left, bottom + h - bh, listW, bh);
        float top = bottom + h - bh - g;
        if (!wide) {
            const float panelH = std::max(0.0f, (top - below) * 0.45f);
            place("RoomTabs", left, top - panelH, w, panelH);
            top -= panelH + g;
        }
        place("CellCollectionPlace", left, below, listW, top - below);
        // The invitation of an empty list, in the list's middle.
        const float mid = (below + top) / 2.0f;
        place("CollectionInvitationLabel", left + g, mid + g / 2.0f, listW - 2.0f * g, 3.0f * (Style::textBody + 6.0f));
        const float createW = std::min(listW - 2.0f * g, Style::contentWidth / 2.0f);
        place("CollectionInvitationCreateButton", left + (listW - createW) / 2.0f, mid - g / 2.0f - bh, createW, bh);
    }

private:
    void place(const std::string& name, float x, float y, float w, float h) const
    {
        if (auto c = node()->find(name))
            setRect(c, x, y, w, h);
    }
};

// A tab page's place: the view the social layer registered for it takes it ("BVRoomPlace" +
// place), else it stays an empty node of that name.
void roomPlace(const BVNodePtr& page, const std::string& place)
{
    auto view = Platform::BVTemplateLibrary::current().get("BVRoomPlace" + place);
    auto slot = view ? view->build() : nullptr;
    if (slot)
        page->addChild(slot);
    else
        slot = part(page, place);
    Kit::fill(slot);
}

// The room screen's tabs over their pages: the selected table's panel, the room's
// competition, its rating top and its win top. The competition panel switches between its
// own two pages itself, so one tab stands for both. The table's panel shows first.
void roomTabs(const BVNodePtr& wrapper, const BVNodePtr& screen, const TableTemplates& templates)
{
    auto area = part(wrapper, "RoomTabs");
    auto tabs = part(area, "Tabs");
    Kit::topBand(tabs, Style::buttonHeight);
    using Touch = void (BVSRoomQuick::*)();
    const std::tuple<const char*, const char*, Touch, const char*, const char*> tabButtons[] = {
        {"TableInfoTabButton", "tableInfoSelection", &BVSRoomQuick::showTableInfoTab, "quick.TableInfoTab", "table"},
        {"CompetitionTabButton", "absoluteSelection", &BVSRoomQuick::showAbsoluteTab, "quick.CompetitionTab",
         "contest"},
        {"TopTabButton", "topSelection", &BVSRoomQuick::showTopTab, "quick.TopTab", "top"},
        {"Top2TabButton", "top2Selection", &BVSRoomQuick::showTop2Tab, "quick.Top2Tab", "top wins"}};
    int32_t i = 0;
    for (const auto& [name, marker, touch, key, fallback] : tabButtons) {
        auto b = part(tabs, name);
        share(b, i++, 4, Style::gap / 2.0f);
        captioned(b, ButtonKind::Secondary, std::string(name) + "Label", text(key, fallback));
        onPress<BVSRoomQuick>(b, screen, [touch = touch](BVSRoomQuick& s) { (s.*touch)(); });
        auto m = part(b, marker);
        Kit::bottomBand(m, 4.0f, 0.0f, Style::gap);
        Kit::image(m, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        m->setActive(i == 1);
    }
    const std::pair<const char*, const char*> pages[] = {
        {"tableInfoTab", nullptr}, {"competitionTab", "Competition"}, {"topTab", "TopRate"}, {"top2Tab", "TopWin"}};
    for (const auto& [tab, place] : pages) {
        auto p = part(area, tab);
        Kit::fill(p, 0.0f, 0.0f, 0.0f, Style::buttonHeight + Style::gap);
        clear(p); // the screen shows and hides a page through a component of it
        if (place)
            roomPlace(p, place);
        else {
            tableInfoPanel(p, templates);
            Kit::fill(p->find("TableInfo"));
        }
        p->setActive(!place);
    }
}

BVNodePtr roomScreen(const BVTemplatePtr& list, const TableTemplates& templates)
{
    auto n = BVNode::make("Room");
    Kit::fill(n);
    auto room = n->addComponent<BVSRoomQuick>();
    room->m_collectionTemplate = list;
    n->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    auto wrapper = part(n, "WrapperPlace");
    Kit::fill(wrapper);
    clear(wrapper);
    wrapper->addComponent<RoomLayout>();

    auto filters = part(wrapper, "Filters");
    using Touch = void (BVSRoomQuick::*)();
    const std::pair<const char*, Touch> filterButtons[] = {{"Filter1", &BVSRoomQuick::onAnyPlacesTouch},
                                                           {"Filter2", &BVSRoomQuick::onSuitableTouch},
                                                           {"Filter3", &BVSRoomQuick::onBlindsTouch}};
    int32_t index = 0;
    for (const auto& [name, touch] : filterButtons) {
        auto b = part(filters, std::string(name) + "Button");
        share(b, index++, 3);
        Kit::button(b, ButtonKind::Secondary);
        onPress<BVSRoomQuick>(b, n, [touch = touch](BVSRoomQuick& s) { (s.*touch)(); });
        // The highlight of an active filter lies under the caption.
        auto shine = part(b, std::string(name) + "Shine");
        Kit::fill(shine);
        auto lit = Kit::image(shine, Style::Sprite::button, Style::primary);
        lit->setAlpha(0.0f);
        lit->setRaycastTarget(false);
        Kit::fill(label(b, std::string(name) + "ButtonLabel")->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    }

    // The list's viewport: it clips the rows, reports which show and scrolls the list.
    auto viewport = part(wrapper, "CellCollectionPlace");
    clear(viewport, true);
    viewport->addComponent<Platform::BVRectMask>();
    viewport->addComponent<Platform::BVScrollView>()->horizontal = false;
    Kit::label(part(wrapper, "CollectionInvitationLabel"), Style::textBody, Style::textMuted, Align::MiddleCenter,
               Overflow::Wrap);
    auto create = part(wrapper, "CollectionInvitationCreateButton");
    captioned(create, ButtonKind::Primary, "CollectionInvitationCreateButtonLabel");
    onPress<BVSRoomQuick>(create, n, [](BVSRoomQuick& s) { s.onCreateTouch2(); });

    roomTabs(wrapper, n, templates);
    // The road to the selected table's own page.
    auto page = part(wrapper, "TableInfoButton");
    Kit::button(page, ButtonKind::Secondary);
    auto info = part(page, "Icon");
    Kit::place(info, {0.5f, 0.5f}, {24.0f, 24.0f});
    Kit::image(info, Style::Sprite::iconInfo)->setRaycastTarget(false);
    onPress<BVSRoomQuick>(page, n, [](BVSRoomQuick& s) { s.onTableInfo(); });
    // Two groups of action buttons; at most one watch and one join button of a group show, the
    // watch buttons in the left half, the join buttons in the right. The second group is not
    // drawn: the panel's own buttons stand for it.
    const std::pair<const char*, Touch> actions[] = {
        {"WatchButton", &BVSRoomQuick::onWatch},    {"WatchPassButton", &BVSRoomQuick::onWatch},
        {"WatchLockButton", nullptr},               {"JoinButton", &BVSRoomQuick::onJoin},
        {"JoinPassButton", &BVSRoomQuick::onJoin},  {"JoinLockButton", nullptr}};
    for (const char* suffix : {"", "2"}) {
        auto bar = part(wrapper, std::string("Actions") + suffix);
        int32_t i = 0;
        for (const auto& [name, touch] : actions) {
            auto b = part(bar, std::string(name) + suffix);
            share(b, i++ < 3 ? 0 : 1, 2);
            const bool locked = touch == nullptr;
            Kit::button(b, locked ? ButtonKind::Secondary : i <= 3 ? ButtonKind::Secondary : ButtonKind::Primary);
            if (touch)
                onPress<BVSRoomQuick>(b, n, [touch = touch](BVSRoomQuick& s) { (s.*touch)(); });
            else
                b->component<Platform::BVButton>()->setInteractable(false);
            if (*suffix == '\0')
                Kit::fill(label(b, std::string(name) + "Label")->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        }
        if (*suffix != '\0')
            bar->setActive(false);
    }
    auto create2 = part(wrapper, "CreateButton");
    captioned(create2, ButtonKind::Secondary, "CreateButtonLabel");
    onPress<BVSRoomQuick>(create2, n, [](BVSRoomQuick& s) { s.onCreateTouch(); });
    auto quick = part(wrapper, "PlayQuickButton");
    captioned(quick, ButtonKind::Primary, "PlayQuickButtonLabel");
    onPress<BVSRoomQuick>(quick, n, [](BVSRoomQuick& s) { s.onQuickPlay(); });
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string q = "PlayQuick" + std::to_string(i);
        auto b = part(wrapper, q + "Button");
        captioned(b, ButtonKind::Secondary, q + "ButtonLabel");
        onPress<BVSRoomQuick>(b, n, [i](BVSRoomQuick& s) { s.onQuickPlay(i - 1); });
    }
    return n;
}

// The page of one table: caption, the join and watch buttons with their labels, the table's
// parts as the panel has them, and the tabs with their markers. The competition and the tops
// are places their views go into. One column that scrolls.
BVNodePtr tableInfoScreen(const TableTemplates& templates)
{
    auto screen = BVNode::make("TableInfo");
    Kit::fill(screen);
    auto page = screen->addComponent<BVSTableInfo>();
    screen->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    auto view = part(screen, "Page");
    Kit::fill(view);
    clear(view, true);
    view->addComponent<Platform::BVRectMask>();
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto n = part(view, "Content");
    Kit::topBand(n, 0.0f);
    Kit::column(n, Style::gap, Style::padding);
    scroll->content = n;
    // The page's captions come before the sections', which carry the same names.
    auto head = part(n, "Head");
    head->transform().setSizeDelta({0.0f, Style::textTitle + Style::gap});
    auto caption = label(head, "Caption", Style::textTitle, Style::text, Align::MiddleLeft);
    caption->node()->transform().setAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
    caption->node()->transform().setSizeDelta({-Style::gap, 0.0f});
    caption->node()->transform().setPivot({0.0f, 0.5f});
    auto add = label(head, "CaptionAdd", Style::textBody, Style::textMuted, Align::MiddleRight);
    add->node()->transform().setAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
    add->node()->transform().setSizeDelta({0.0f, 0.0f});

    using Touch = void (BVSTableInfo::*)();
    auto bar = part(n, "Actions");
    bar->transform().setSizeDelta({0.0f, Style::buttonHeight});
    const std::pair<const char*, Touch> actions[] = {
        {"WatchButton", &BVSTableInfo::onWatch},   {"WatchPassButton", &BVSTableInfo::onWatch},
        {"WatchLockButton", nullptr},              {"JoinButton", &BVSTableInfo::onJoin},
        {"JoinPassButton", &BVSTableInfo::onJoin}, {"JoinLockButton", nullptr}};
    int32_t i = 0;
    for (const auto& [name, touch] : actions) {
        auto b = part(bar, name);
        share(b, i++ < 3 ? 0 : 1, 2);
        captioned(b, i <= 3 || !touch ? ButtonKind::Secondary : ButtonKind::Primary, std::string(name) + "Label");
        if (touch)
            onPress<BVSTableInfo>(b, screen, [touch = touch](BVSTableInfo& s) { (s.*touch)(); });
        else
            b->component<Platform::BVButton>()->setInteractable(false);
    }

    auto table = part(n, "Table");
    Kit::column(table, Style::gap);
    tableParts(table, false);
    templates.give(*page);

    auto tabs = part(n, "Tabs");
    tabs->transform().setSizeDelta({0.0f, Style::buttonHeight});
    const std::tuple<const char*, const char*, Touch, const char*> tabButtons[] = {
        {"CompetitionTabButton", nullptr, &BVSTableInfo::showCompetitionTab, "tableinfo.competition"},
        {"AbsoluteTabButton", "absoluteSelection", &BVSTableInfo::showAbsoluteTab, "tableinfo.absolute"},
        {"ProgressTabButton", "progressSelection", &BVSTableInfo::showProgressTab, "tableinfo.progress"},
        {"TopTabButton", "topSelection", &BVSTableInfo::showTopTab, "tableinfo.top"},
        {"Top2TabButton", "top2Selection", &BVSTableInfo::showTop2Tab, "tableinfo.top2"}};
    i = 0;
    const std::string fallbacks[] = {"competition", "absolute", "progress", "top", "top wins"};
    for (const auto& [name, marker, touch, key] : tabButtons) {
        auto b = part(tabs, name);
        share(b, i, 5, Style::gap / 2.0f);
        captioned(b, ButtonKind::Secondary, std::string(name) + "Label", text(key, fallbacks[i]));
        ++i;
        onPress<BVSTableInfo>(b, screen, [touch = touch](BVSTableInfo& s) { (s.*touch)(); });
        if (marker) {
            auto m = part(b, marker);
            Kit::bottomBand(m, 4.0f, 0.0f, Style::gap);
            Kit::image(m, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
            m->setActive(std::string_view(marker) == "absoluteSelection");
        }
    }
    const std::pair<const char*, const char*> pages[] = {
        {"competitionTab", "Competition"}, {"topTab", "TopRate"}, {"top2Tab", "TopWin"}};
    for (const auto& [tab, place] : pages) {
        auto p = part(n, tab);
        p->transform().setSizeDelta({0.0f, 400.0f});
        clear(p);
        roomPlace(p, place);
        p->setActive(std::string_view(tab) == "competitionTab");
    }
    return screen;
}

// ---- A private table's password: the screen and the modal

// A password entry: the field's look, and the hint under the typed text.
std::shared_ptr<Platform::BVInputField> passwordField(const BVNodePtr& n, const char* hintName)
{
    Kit::image(n, Style::Sprite::field, Style::field);
    auto f = n->addComponent<Platform::BVInputField>();
    f->password = true;
    Kit::fill(label(n, hintName, Style::textBody, Style::hintOnField, Align::MiddleLeft)->node(), Style::padding, 0.0f,
              Style::padding, 0.0f);
    return f;
}

BVNodePtr passwordScreen()
{
    auto screen = BVNode::make("TablePassword");
    Kit::fill(screen);
    screen->addComponent<BVSTablePassword>();
    screen->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    // A column of the content's width in the screen's middle.
    auto n = part(screen, "Form");
    Kit::place(n, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::column(n, Style::padding, Style::padding);
    auto hint = label(n, "TextLabel", Style::textBody, Style::text, Align::MiddleCenter, Overflow::Wrap);
    Kit::prefer(hint->node(), -1.0f, 2.0f * (Style::textBody + 6.0f));
    auto field = part(n, "PasswordInputField");
    Kit::prefer(field, -1.0f, Style::fieldHeight);
    auto f = passwordField(field, "PasswordPlaceHolder");
    std::weak_ptr<BVNode> w = screen;
    auto with = [w](auto fn) {
        return [w, fn](const std::string& t) {
            if (auto sn = w.lock())
                if (auto c = sn->component<BVSTablePassword>())
                    (c.get()->*fn)(t);
        };
    };
    f->onValueChanged.add(with(&BVSTablePassword::onPasswordEditChange));
    f->onEndEdit.add(with(&BVSTablePassword::onPasswordEditEnd));
    auto join = part(n, "JoinButton");
    Kit::prefer(join, -1.0f, Style::buttonHeight);
    captioned(join, ButtonKind::Primary, "JoinButtonLabel", text("quick.Password_join", "join"));
    onPress<BVSTablePassword>(join, screen, [](BVSTablePassword& p) { p.onEnterTouch(); });
    auto zombie = part(n, "ZombiePicture");
    Kit::prefer(zombie, -1.0f, 120.0f);
    Kit::image(zombie, Style::Sprite::felt, Style::secondary)->setPreserveAspect(true);
    auto gone = label(n, "ZombieLabel", Style::textBody, Style::text, Align::MiddleCenter, Overflow::Wrap);
    Kit::prefer(gone->node(), -1.0f, 2.0f * (Style::textBody + 6.0f));
    auto topUp = part(n, "TopUpButton");
    Kit::prefer(topUp, -1.0f, Style::buttonHeight);
    captioned(topUp, ButtonKind::Secondary, "TopUpButtonLabel", text("tablepassword.topup", "top up"));
    onPress<BVSTablePassword>(topUp, screen, [](BVSTablePassword& p) { p.onTopUpTouch(); });
    return screen;
}

BVNodePtr passwordModal()
{
    auto n = BVNode::make("BVVModalTablePassword");
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim); // takes the touches meant for what lies under it
    auto m = n->addComponent<BVVModalTablePassword>();
    auto frame = part(n, "Frame");
    Kit::place(frame, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    Kit::column(frame, Style::padding, Style::section);
    m->titleLabel = label(frame, "titleLabel", Style::textTitle, Style::text, Align::MiddleCenter, Overflow::Wrap);
    Kit::prefer(m->titleLabel->node(), -1.0f, Style::textTitle + Style::gap * 2.0f);
    auto field = part(frame, "PasswordInputField");
    Kit::prefer(field, -1.0f, Style::fieldHeight);
    m->PasswordInputField = passwordField(field, "PasswordPlaceHolder");
    m->PasswordPlaceHolder = field->find("PasswordPlaceHolder")->component<BVLabel>();
    std::weak_ptr<BVNode> w = n;
    auto call = [w](void (BVVModalTablePassword::*fn)()) {
        return [w, fn] {
            if (auto mn = w.lock())
                if (auto c = mn->component<BVVModalTablePassword>())
                    (c.get()->*fn)();
        };
    };
    m->PasswordInputField->onValueChanged.add(
        [f = call(&BVVModalTablePassword::onPasswordEditChange)](const std::string&) { f(); });
    m->PasswordInputField->onEndEdit.add(
        [f = call(&BVVModalTablePassword::onPasswordEditEnd)](const std::string&) { f(); });
    auto buttons = part(frame, "Buttons");
    Kit::prefer(buttons, -1.0f, Style::buttonHeight);
    auto cancel = part(buttons, "cancelButton");
    share(cancel, 0, 2, Style::padding);
    captioned(cancel, ButtonKind::Secondary, "cancelButtonLabel");
    m->cancelButtonLabel = cancel->find("cancelButtonLabel")->component<BVLabel>();
    m->cancelButton = cancel->component<Platform::BVButton>();
    m->cancelButton->onClick.add(call(&BVVModalTablePassword::onCancelPress));
    auto join = part(buttons, "joinButton");
    share(join, 1, 2, Style::padding);
    captioned(join, ButtonKind::Primary, "joinButtonLabel");
    m->joinButtonLabel = join->find("joinButtonLabel")->component<BVLabel>();
    m->joinButton = join->component<Platform::BVButton>();
    m->joinButton->onClick.add(call(&BVVModalTablePassword::onJoinPress));
    return n;
}

// The status icons the table views show, unless the application's sprites carry their own.
void statusSprites()
{
    auto sprites = BVLobbyIcons::storage();
    if (sprites->m_sprites->count("statustable"))
        return;
    auto icons = std::make_shared<Views::BVVSpriteCollection>();
    icons->m_name = "statusTable";
    // An ordinary table shows a person, the tables of the user statuses a coin.
    icons->m_sprites.push_back(alias("table_icon_status_ordinary", Style::Sprite::iconUser));
    for (const char* name : {"table_icon_status_vip", "table_icon_status_club", "table_icon_status_vip_gold",
                             "table_icon_status_vip_platinum"})
        icons->m_sprites.push_back(alias(name, Style::Sprite::iconCoins));
    sprites->m_collections.push_back(icons);
    (*sprites->m_sprites)["statustable"] = Views::BVVSpriteStorage::mapOf(*icons);
}

} // namespace

void BVLobbyTemplates::fill(Views::BVVPrefabStorage& storage)
{
    BVEntryTemplates::registerAll(); // the layouts
    auto& lib = Platform::BVTemplateLibrary::current();
    lobbyScreen<BVSLobby>(lib, "BVSLobby");
    lobbyScreen<BVSQuick>(lib, "BVSQuick");
    lobbyScreen<BVSCategory>(lib, "BVSCategory");
    cellTemplates(lib);
    const TableTemplates tables;
    if (!lib.get(BVSRoomQuick::sceneName))
        lib.add(BVSRoomQuick::sceneName,
                [list = tableListTemplate(), tables] { return roomScreen(list, tables); });
    if (!lib.get(BVSTableInfo::sceneName))
        lib.add(BVSTableInfo::sceneName, [tables] { return tableInfoScreen(tables); });
    if (!lib.get(BVSTablePassword::sceneName))
        lib.add(BVSTablePassword::sceneName, [] { return passwordScreen(); });
    statusSprites();
    BVLobbyIcons::install();
    auto held = [](const std::vector<BVTemplatePtr>& list, const std::string& name) {
        for (auto& t : list)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : {"BVSLobby", "BVSQuick", "BVSCategory", BVSRoomQuick::sceneName, BVSTableInfo::sceneName,
                             BVSTablePassword::sceneName})
        if (auto t = lib.get(name); t && !held(storage.scenes, name))
            storage.scenes.push_back(t);
    if (!held(storage.modals, BVVModalTablePassword::ClassName))
        storage.modals.push_back(BVTemplate::make(BVVModalTablePassword::ClassName, [] { return passwordModal(); }));
    storage.create();
}

} // namespace BV::Lobby
