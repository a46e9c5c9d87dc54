#include "lobby/rooms/BVLobbyTemplateParts.h"

#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <tuple>
#include <vector>

namespace BV::Lobby::TemplateParts {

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

// The geometry of a table row `width` wide. Wide, right to left: the action, the time over the
// watchers, the bet over the custom text, and the seats in the rest. Narrow (a small phone),
// those columns would leave the seats nothing and push the bet out of the row: there the seats
// take the upper half of what the time and a narrower action leave, the bet and the custom
// text the lower half.
constexpr float kNarrowRow = 400.0f;

void placeRow(const BVNodePtr& n, float width)
{
    constexpr float g = Style::gap, icon = 24.0f, small = 20.0f, betW = 88.0f;
    constexpr float half = (Style::rowHeight - 2.0f * g) / 2.0f;
    const bool narrow = width > 0.0f && width < kNarrowRow;
    const float action = narrow ? 72.0f : 96.0f, timeW = narrow ? 56.0f : 72.0f;
    const float timeX = g + action + g, betX = timeX + timeW + g;
    const float seatsLeft = g + icon + g, seatsRight = narrow ? betX : betX + betW + g;
    auto at = [&](const char* name) { return n->find(name); };
    if (narrow) {
        // The lower half beside the time: the custom text on the left, the bet on the right.
        const float band = std::max(0.0f, width - seatsLeft - seatsRight);
        Kit::place(at("m_customLabel"), {0.0f, 0.0f}, {band / 2.0f, half}, {seatsLeft, g});
        Kit::place(at("m_betLabel"), {0.0f, 0.0f}, {band / 2.0f, half}, {seatsLeft + band / 2.0f, g});
        Kit::fill(at("Places"), seatsLeft, g + half, seatsRight, g / 2.0f);
    } else {
        Kit::place(at("m_betLabel"), {1.0f, 1.0f}, {betW, half}, {-betX, -g});
        Kit::place(at("m_customLabel"), {1.0f, 0.0f}, {betW, half}, {-betX, g});
        Kit::fill(at("Places"), seatsLeft, g / 2.0f, seatsRight, g / 2.0f);
    }
    Kit::place(at("m_timeLabel"), {1.0f, 1.0f}, {timeW, half}, {-timeX, -g});
    // Under the time: the watchers' icon, their count, and the private table's watch key.
    const float iconY = g + (half - small) / 2.0f, countW = timeW - 2.0f * (small + 2.0f);
    Kit::place(at("m_watchersImage2"), {1.0f, 0.0f}, {small, small}, {-timeX, iconY});
    Kit::place(at("m_watchersLabel"), {1.0f, 0.0f}, {countW, half}, {-(timeX + small + 2.0f), g});
    Kit::place(at("m_watchersImage"), {1.0f, 0.0f}, {small, small}, {-(timeX + timeW - small), iconY});
    for (const char* b : {"m_ButtonPlay", "m_ButtonPlayPass", "m_ButtonWatch", "m_ButtonWatchPass", "m_ButtonLock"})
        Kit::place(at(b), {1.0f, 0.5f}, {action, Style::touchMin}, {-g, 0.0f});
}

// Lays its row out again when the row's width crosses from wide to narrow or back.
class RowColumns : public Platform::BVComponent {
public:
    RowColumns() : BVComponent("RowColumns") {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const float width = n->localRect().width;
        const bool narrow = width < kNarrowRow;
        // The narrow bands follow the width itself.
        if (m_width == width || (!narrow && m_width >= kNarrowRow))
            return;
        m_width = width;
        placeRow(n, width);
    }

private:
    float m_width = -1.0f;
};

// A table row of Style::rowHeight: the status and key icons, the seats, the bet over the
// custom text, the time over the watchers, and the one action button the table allows.
BVTemplatePtr tableCellTemplate()
{
    auto tl = seatTemplate("TL");
    auto tr = seatTemplate("TR");
    auto bl = seatTemplate("BL");
    auto br = seatTemplate("BR");
    return BVTemplate::make("BVVQuickTableCell", [tl, tr, bl, br] {
        constexpr float g = Style::gap, icon = 24.0f;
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

        label(n, "m_betLabel", Style::textBody, Style::text, Align::MiddleRight);
        label(n, "m_customLabel", Style::textSmall, Style::textMuted, Align::MiddleRight);
        label(n, "m_timeLabel", Style::textSmall, Style::text, Align::MiddleRight);
        label(n, "m_watchersLabel", Style::textSmall, Style::textMuted, Align::MiddleCenter);
        Kit::image(part(n, "m_watchersImage2"), Style::Sprite::iconLock, Style::textMuted)->setRaycastTarget(false);
        Kit::image(part(n, "m_watchersImage"), Style::Sprite::iconUser, Style::textMuted)->setRaycastTarget(false);

        // Seat groups for two to ten seats, as the cell looks them up by name.
        auto places = part(n, "Places");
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
            captioned(b, kind, std::string(name) + "Label", caption);
            onPress<BVVQuickTableCell>(b, n, [touch = touch](BVVQuickTableCell& c) { (c.*touch)(); });
        }
        // The locked button shows a lock instead of a word.
        auto lock = part(n->find("m_ButtonLock"), "Icon");
        Kit::place(lock, {0.5f, 0.5f}, {icon, icon});
        Kit::image(lock, Style::Sprite::iconLock)->setRaycastTarget(false);
        placeRow(n, 0.0f);
        n->addComponent<RowColumns>();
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

} // namespace BV::Lobby::TemplateParts
