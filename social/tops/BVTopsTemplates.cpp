/*
 * Builds the node trees of the tops and user search screens in code and registers them as named
 * templates. fill is the entry for a client: it registers the templates, installs the tops on the
 * side panel, and adds the two screens to the prefab storage before creating it. Small helpers for
 * labels, spans, presses, scrollers and rows are combined into lists, user pages and competition
 * panels, and those into screens. The builders put the nodes they make into the components' public
 * fields, which is how a component reaches its parts.
 */
#include "social/tops/BVTopsTemplates.h"

#include "ui/screens/BVScreenLayout.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/tops/BVSTop.h"
#include "social/tops/BVTopsGameSeat.h"
#include "social/tops/BVSUserFind.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVCompetitionUserCell.h"
#include "social/tops/BVVTop.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopCompetition.h"
#include "social/tops/BVVTopUserCell.h"
#include "social/tops/BVVTopUsers.h"
#include "social/tops/BVVTopsList.h"
#include "social/tops/BVVUserFind.h"
#include "social/views/BVVUser.h"
#include "social/views/BVVUserCell.h"
#include "social/views/BVVUserParts.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVScrollCell.h"

#include <algorithm>
#include <functional>

namespace BV::Social {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Kit::ButtonKind;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;

// Zero alpha: gives a node a graphic without showing anything, as used for viewports, press areas
// and row holders.
constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kCompRow = 48.0f;  // a competition row: the avatar's touch target and the texts
constexpr float kAvatar = 44.0f;
// In rankedRow the badge starts after this width plus a gap and stops kValueW plus a gap before
// the right edge, so widening either column narrows the nick.
constexpr float kPlaceW = 44.0f;
constexpr float kValueW = 96.0f;

std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleCenter)
{
    return Kit::label(parent->addChild(name), size, colour, align);
}

// A node at a rectangle of its parent, from the parent's lower left corner (fractions of
// the parent's width for x and width, units for the rest).
void span(const BVNodePtr& n, float x0, float x1, float left, float right, float height = -1.0f)
{
    // A negative height, the default, stretches the node over the parent's full height; otherwise
    // it is centred, so a height of 20 gives offsets of -10 and 10. `right` is an inset, hence its
    // minus sign: fractions 0 to 0.5 with left 0 and right 4 cover 0 to 96 in a parent 200 wide.
    auto& t = n->transform();
    t.setAnchors({x0, height < 0 ? 0.0f : 0.5f}, {x1, height < 0 ? 1.0f : 0.5f});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({left, height < 0 ? 0.0f : -height / 2.0f});
    t.setOffsetMax({-right, height < 0 ? 0.0f : height / 2.0f});
}

template <class C, class Fn>
std::shared_ptr<Platform::BVButton> onPress(const BVNodePtr& pressed, const BVNodePtr& owner, Fn fn)
{
    // The component is looked up at press time through a weak node. The callback therefore does
    // not keep the owner alive, which matters as the pressed node is usually inside it, and a
    // press after the owner is gone does nothing.
    std::weak_ptr<BVNode> w = owner;
    auto b = pressed->component<Platform::BVButton>();
    // A button already on the node is reused, so one styled beforehand by captioned keeps its look
    // and gets the callback added.
    if (!b)
        b = pressed->addComponent<Platform::BVButton>();
    b->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto c = n->component<C>())
                fn(*c);
    });
    return b;
}

BVNodePtr captioned(const BVNodePtr& n, ButtonKind kind, const std::string& labelName,
                    std::shared_ptr<BVLabel>* out = nullptr)
{
    // The button look goes on the node itself and the caption into a child with a gap at both
    // sides. `out` hands the label to callers that set its text later; with null the label stays
    // reachable only through the tree.
    Kit::button(n, kind);
    auto l = label(n, labelName);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    if (out)
        *out = l;
    return n;
}

// A clipped, vertically scrolled viewport whose content stacks its children from the top.
BVNodePtr scroller(const BVNodePtr& viewport)
{
    Kit::image(viewport, Style::Sprite::plain, kClear);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto content = viewport->addChild("Content");
    // The content starts with no height, as it has no rows yet; it hangs from the viewport's top
    // edge, so the list begins there.
    Kit::topBand(content, 0.0f);
    Kit::column(content, Style::gap / 2.0f);
    scroll->content = content;
    return content;
}

// The user badge of a row: the avatar (the press target) and the nick beside it.
// `ownPress`: the badge opens its user's information itself (the search's rows, whose view
// hands the badge no press callbacks); otherwise its presses go to the callbacks its list sets.
std::shared_ptr<BVVUser> rowBadge(const BVNodePtr& parent, float left, float right, bool ownPress = false)
{
    auto b = parent->addChild("UserBadge");
    span(b, 0.0f, 1.0f, left, right);
    auto user = b->addComponent<BVVUser>();
    user->m_userInfoScreen = "BVSUserInfo";
    auto avatarNode = b->addChild("View - avatar");
    Kit::place(avatarNode, {0.0f, 0.5f}, {kAvatar, kAvatar});
    auto avatar = avatarNode->addComponent<BVVAvatar>();
    // Its own node: hidden while the picture loads, it must not hide the row's avatar.
    auto silhouette = avatarNode->addChild("Default");
    Kit::fill(silhouette);
    avatar->m_default = Kit::image(silhouette, Style::Sprite::avatar);
    avatar->m_default->setPreserveAspect(true);
    avatar->m_default->setRaycastTarget(false);
    // The picture has a node of its own, inactive at first, so a new row shows the silhouette
    // alone.
    auto picture = avatarNode->addChild("Picture");
    Kit::fill(picture);
    avatar->m_mainImage = Kit::image(picture, Style::Sprite::avatar);
    avatar->m_mainImage->setRaycastTarget(false);
    picture->setActive(false);
    user->m_avatar = avatar;
    auto load = b->addChild("Loader");
    // The offset (44 - 20) / 2 = 12 centres the 20 unit loader over the avatar, which begins at
    // the badge's left edge.
    Kit::place(load, {0.0f, 0.5f}, {20.0f, 20.0f}, {(kAvatar - 20.0f) / 2.0f, 0.0f});
    Kit::image(load, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
    load->setActive(false);
    user->m_load = load;
    auto nickNode = b->addChild("Label - Nick");
    span(nickNode, 0.0f, 1.0f, kAvatar + Style::gap, 0.0f);
    // A long nick in a narrow list (the room's tab beside its tables) takes a second line.
    user->m_nick = Kit::label(nickNode, Style::textBody, Style::text, Align::MiddleLeft, BVLabel::Overflow::Wrap);
    // Wrapped taller than its row, it is cut and ends in "…".
    Views::BVVLabelFit::on(user->m_nick, Views::BVVLabelFit::Mode::Ellipsis);
    // The press takes the whole badge, picture and nick: a person presses the row's name as
    // readily as its picture.
    auto touch = b->addChild("touchButton");
    Kit::fill(touch);
    auto press = touch->addComponent<Views::BVVButtonLongShort>();
    std::weak_ptr<BVNode> owner = b;
    // Wraps a BVVUser member function as a callback. The badge is held weakly because the callback
    // is stored in one of the badge's own children: a strong pointer would be a cycle and keep the
    // whole row alive.
    auto call = [owner](void (BVVUser::*action)()) {
        return [owner, action] {
            if (auto n = owner.lock())
                if (auto u = n->component<BVVUser>())
                    (u.get()->*action)();
        };
    };
    // With ownPress a short and a long press both run onTouch; otherwise they stay apart as
    // shortPress and longPress.
    press->onClick.add(call(ownPress ? &BVVUser::onTouch : &BVVUser::shortPress));
    press->onLongPress().add(call(ownPress ? &BVVUser::onTouch : &BVVUser::longPress));
    Kit::backdrop(touch, kClear);
    user->touchButton = touch;
    return user;
}

// A ranked row: the place, the badge and the value (the competition rows also a progress
// text under the value).
template <class Cell>
BVNodePtr rankedRow(const std::string& name, float height)
{
    auto n = BVNode::make(name);
    // Only the height is given; the width is left to whatever places the row. The templates and
    // own rows that stretch or band the node afterwards replace this size.
    n->transform().setSizeDelta({0.0f, height});
    // The background takes no presses, which are left to the badge's touch area.
    Kit::image(n, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
    auto cell = n->addComponent<Cell>();
    auto place = label(n, "m_topPlace", Style::textBody, Style::text, Align::MiddleCenter);
    Kit::place(place->node(), {0.0f, 0.5f}, {kPlaceW, height}, {Style::gap / 2.0f, 0.0f});
    cell->m_topPlace = place;
    // The competition charts hand their rows no press callbacks: their badges open the profile.
    cell->UserView = rowBadge(n, kPlaceW + Style::gap, kValueW + Style::gap, std::is_same_v<Cell, BVVCompetitionUserCell>);
    auto rate = label(n, "m_rate", Style::textBody, Style::gold, Align::MiddleRight);
    cell->m_rate = rate;
    // Decided at compile time, so other cell types need no m_progress member. In a competition row
    // of 48 the value gets 26.4 units and the progress 21.6, which together fill the row without
    // overlap.
    if constexpr (std::is_same_v<Cell, BVVCompetitionUserCell>) {
        // The value above, the progress under it: both show at once.
        Kit::place(rate->node(), {1.0f, 1.0f}, {kValueW, height * 0.55f}, {-Style::gap, 0.0f});
        auto progress = label(n, "m_progress", Style::textSmall, Style::textMuted, Align::MiddleRight);
        Kit::place(progress->node(), {1.0f, 0.0f}, {kValueW, height * 0.45f}, {-Style::gap, 0.0f});
        cell->m_progress = progress;
        progress->node()->setActive(false);
    } else {
        Kit::place(rate->node(), {1.0f, 0.5f}, {kValueW, height}, {-Style::gap, 0.0f});
    }
    return n;
}

BVTemplatePtr competitionRow()
{
    // The template is made on the first call and shared by all competition panels; the lambda runs
    // again for every row built from it.
    static const auto t =
        BVTemplate::make("BVVCompetitionUserCell", [] { return rankedRow<BVVCompetitionUserCell>("Row", kCompRow); });
    return t;
}

// A lazy holder of one list row: its cell is made when it scrolls into view.
template <class Holder>
BVTemplatePtr holderTemplate(const char* name, float height)
{
    // The lambda outlives this call, so both values are captured by copy. `name` is copied only as
    // a pointer: callers must pass a string that lives as long as the template, such as a literal.
    return BVTemplate::make(name, [height, name] {
        auto n = BVNode::make(name);
        n->transform().setSizeDelta({0.0f, height});
        auto h = n->addComponent<Holder>();
        // The image covers the holder but is clear and takes no presses, so a holder without its
        // cell is invisible and does not get in the way of scrolling.
        h->CullListner = Kit::image(n, Style::Sprite::plain, kClear);
        h->CullListner->setRaycastTarget(false);
        return n;
    });
}

// ---- The competition panel

// One page: the game, the timer, the prize, the rows and the own row.
void competitionPage(BVVCompetition& c, const BVNodePtr& page, bool top, int32_t rows)
{
    Kit::column(page, Style::gap / 2.0f, 0.0f, false);
    auto head = page->addChild("Game");
    head->transform().setSizeDelta({0.0f, Style::textHeading + Style::gap});
    auto game = label(head, top ? "topTabGame" : "progressTabGame", Style::textHeading, Style::text);
    Kit::fill(game->node());
    // Adds a row of two half-width labels, a muted caption on the left and a value on the right,
    // and returns both through the references. Each call so fills one pair of the panel's fields.
    auto line = [&](const char* name, const char* left, const char* right, std::shared_ptr<BVLabel>& l,
                    std::shared_ptr<BVLabel>& r, Platform::BVColor colour) {
        auto row = page->addChild(name);
        row->transform().setSizeDelta({0.0f, Style::textBody + Style::gap});
        l = label(row, left, Style::textSmall, Style::textMuted, Align::MiddleLeft);
        span(l->node(), 0.0f, 0.5f, 0.0f, Style::gap / 2.0f);
        r = label(row, right, Style::textBody, colour, Align::MiddleRight);
        span(r->node(), 0.5f, 1.0f, Style::gap / 2.0f, 0.0f);
    };
    std::shared_ptr<BVLabel> prizeLabel;
    (top ? c.topTabGame : c.progressTabGame) = game;
    // Both pages have the same layout but separate fields in the panel, so `top` decides which set
    // this call fills. A line added to one branch needs its counterpart in the other to keep the
    // pages alike.
    if (top) {
        line("Timer", "topTabTimerLabel", "topTabTimer", c.topTabTimerLabel, c.topTabTimer, Style::text);
        line("Prize", "topTabLabel", "topTabValue", c.topTabLabel, c.topTabValue, Style::gold);
    } else {
        line("Timer", "progressTabTimerLabel", "progressTabTimer", c.progressTabTimerLabel, c.progressTabTimer,
             Style::text);
        line("Prize", "progressTabLabel", "progressTabValue", c.progressTabLabel, c.progressTabValue, Style::gold);
    }
    auto place = page->addChild(top ? "topUserPlace" : "progressUserPlace");
    // The place is sized for one row less than `rows`: 6 rows give 5 * (48 + gap / 2), 4 rows give
    // 3 * (48 + gap / 2). The lower bound of 0 keeps a count of 0 from making the height negative.
    Kit::column(place, Style::gap / 2.0f, 0.0f, false);
    // Room for the rows beside the own row; without it the last row takes the own row's place.
    place->transform().setSizeDelta({0.0f, static_cast<float>(std::max(0, rows - 1)) * (kCompRow + Style::gap / 2.0f)});
    // The own row is built at once, not from the row template, and is added after the place, so
    // the column puts it below the other rows. It starts hidden, and the panel reaches it through
    // its field.
    auto me = rankedRow<BVVCompetitionUserCell>(top ? "topUserMe" : "progressUserMe", kCompRow);
    page->addChild(me);
    (top ? c.topUserPlace : c.progressUserPlace) = place;
    (top ? c.topUserMe : c.progressUserMe) = me->component<BVVCompetitionUserCell>();
    me->setActive(false);
}

// The panel under `name`: its page buttons when `buttons`, else the host switches the pages.
BVNodePtr competitionPanel(const std::string& name, int32_t userCount, bool buttons)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto c = n->addComponent<BVVCompetition>();
    c->m_userCount = userCount;
    c->m_rowTemplates = {competitionRow()};
    // Stays 0 without buttons, so the pages then take the whole panel; with them the pages begin
    // one button height and a gap lower.
    float head = 0.0f;
    if (buttons) {
        head = Style::buttonHeight + Style::gap;
        auto bar = n->addChild("Buttons");
        Kit::topBand(bar, Style::buttonHeight);
        auto b1 = bar->addChild("topTabButton");
        span(b1, 0.0f, 0.5f, 0.0f, Style::gap / 2.0f);
        captioned(b1, ButtonKind::Secondary, "topTabButtonLabel", &c->topTabButtonLabel);
        onPress<BVVCompetition>(b1, n, [](BVVCompetition& v) { v.topTabPress(); });
        auto b2 = bar->addChild("progressTabButton");
        span(b2, 0.5f, 1.0f, Style::gap / 2.0f, 0.0f);
        captioned(b2, ButtonKind::Secondary, "progressTabButtonLabel", &c->progressTabButtonLabel);
        onPress<BVVCompetition>(b2, n, [](BVVCompetition& v) { v.progressTabPress(); });
    }
    // Both pages are built up front in the same rectangle and only the top page starts active.
    // Switching is then a matter of activity, and both sets of fields are filled before the panel
    // is used.
    for (bool top : {true, false}) {
        // Named apart from the hosts' own tab pages, which they find by name.
        auto page = n->addChild(top ? "TopPage" : "ProgressPage");
        Kit::fill(page, 0.0f, 0.0f, 0.0f, head);
        competitionPage(*c, page, top, userCount);
        (top ? c->topTab : c->progressTab) = page;
        page->setActive(top);
    }
    return n;
}

// ---- Tops lists and top users

BVTemplatePtr topCellTemplate()
{
    static const auto t = BVTemplate::make("BVVTopCell", [] {
        auto n = BVNode::make("TopCell");
        Kit::fill(n);
        auto cell = n->addComponent<BVVTopCell>();
        auto panel = n->addChild("Panel");
        Kit::fill(panel);
        Kit::image(panel, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
        auto lit = n->addChild("HighlightSelection");
        Kit::fill(lit);
        Kit::image(lit, Style::Sprite::cellSelected, Style::surfaceRaised)->setRaycastTarget(false);
        // The highlight covers the same rectangle as Panel and starts off, so a new cell looks
        // unselected.
        lit->setActive(false);
        cell->Panel = panel;
        cell->HighlightSelection = lit;
        auto icon = n->addChild("buttonIcon");
        Kit::place(icon, {0.0f, 0.5f}, {36.0f, 36.0f}, {Style::gap, 0.0f});
        cell->buttonIcon = Kit::image(icon, Style::Sprite::iconCoins);
        cell->buttonIcon->setRaycastTarget(false);
        auto caption = label(n, "CaptionText", Style::textBody, Style::text, Align::MiddleLeft);
        // The left inset is the icon's 36 units plus a gap before and after it; a change of the
        // icon's size has to be made here too.
        Kit::fill(caption->node(), 36.0f + Style::gap * 2.0f, 0.0f, Style::gap, 0.0f);
        cell->CaptionText = caption;
        // The press area is a child over the whole cell: the cell holding its own node would
        // keep the node, and every cell, room and list reached from it, alive once the list is gone.
        auto button = n->addChild("button");
        Kit::fill(button);
        Kit::backdrop(button, kClear);
        cell->button = button;
        onPress<BVVTopCell>(button, n, [](BVVTopCell& c) { c.onButtonPress(); });
        return n;
    });
    return t;
}

std::shared_ptr<BVVTopsList> topsList(const BVNodePtr& column, bool win, bool rate)
{
    auto list = column->addComponent<BVVTopsList>();
    // The two flags tell the kinds apart: topScreen passes rate alone for the rating tops, win
    // alone for the win tops, and neither for the competition games.
    list->m_winTop = win;
    list->m_rateTop = rate;
    auto caption = label(column, "m_captionTop", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(caption->node(), Style::textHeading + Style::gap);
    list->m_captionTop = caption;
    auto viewport = column->addChild("m_topScroll");
    // The caption band above takes the heading height and one gap; the second gap in this inset
    // separates the viewport from it.
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::textHeading + Style::gap * 2.0f);
    list->m_topScroll = viewport;
    list->m_topPlace = scroller(viewport);
    // The holder fixes the row's height, so the cell from topCellTemplate has no size of its own
    // and simply fills the holder.
    list->m_holderTemplate = holderTemplate<BVVTopCellHolder>("BVVTopCellHolder", Style::rowHeight);
    list->m_cellTemplate = topCellTemplate();
    return list;
}

BVTemplatePtr topRowTemplate()
{
    static const auto t = BVTemplate::make("BVVTopUserCell", [] {
        auto n = rankedRow<BVVTopUserCell>("TopRow", Style::rowHeight);
        // The row is stretched over its holder, which already has the row height, in place of the
        // fixed size rankedRow gave it.
        Kit::fill(n);
        return n;
    });
    return t;
}

// The users of a top: the title, the rows and, under them while it shows, the own row.
BVNodePtr topUsers(const std::string& name, bool win)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto v = n->addComponent<BVVTopUsers>();
    v->m_winTop = win;
    // Room for two heading lines, since the title wraps; both viewports below start one gap under
    // this.
    const float head = Style::textHeading * 2.0f + Style::gap * 2.0f;
    auto title = label(n, "m_captionUsers", Style::textHeading, Style::text, Align::MiddleLeft);
    title->setOverflow(BVLabel::Overflow::Wrap);
    Kit::topBand(title->node(), head);
    v->m_captionUsers = title;
    auto all = n->addChild("TopUsers");
    Kit::fill(all, 0.0f, 0.0f, 0.0f, head + Style::gap);
    v->m_topUsersPlace = scroller(all);
    // A second viewport for the same users. TopUsers reaches the bottom edge, while this one ends
    // a row height and a gap above it, so the own row does not cover the last users. The view
    // holds both places and can use either.
    auto some = n->addChild("TopUsers1");
    Kit::fill(some, 0.0f, Style::rowHeight + Style::gap, 0.0f, head + Style::gap);
    v->m_topUsersPlace1 = scroller(some);
    auto me = rankedRow<BVVTopUserCell>("m_myCell", Style::rowHeight);
    n->addChild(me);
    // This band lies in the strip that TopUsers1 leaves free, so its height and that viewport's
    // bottom inset must change together.
    Kit::bottomBand(me, Style::rowHeight);
    v->m_myCell = me->component<BVVTopUserCell>();
    me->setActive(false);
    v->m_rowHolderTemplate = holderTemplate<BVVTopUserCellHolder>("BVVTopUserCellHolder", Style::rowHeight);
    v->m_rowTemplates = {topRowTemplate()};
    return n;
}

// ---- The views templates place: a games list beside a competition panel, and the combined
// tops view (its list above the rows, which flow in a grid)

BVNodePtr topCompetitionView()
{
    auto n = BVNode::make("BVVTopCompetition");
    Kit::fill(n);
    // BVVTopCompetition holds the list's parts itself (caption, scroll, place and templates), so
    // they are set on the view here and no separate BVVTopsList is made by topsList.
    auto v = n->addComponent<BVVTopCompetition>();
    auto column = n->addChild("Games");
    // The games take the left 38% and the panel the rest, the same split TopsLayout uses on a wide
    // screen.
    span(column, 0.0f, 0.38f, 0.0f, Style::gap);
    auto caption = label(column, "m_captionTop", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(caption->node(), Style::textHeading + Style::gap);
    v->m_captionTop = caption;
    auto viewport = column->addChild("m_topScroll");
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::textHeading + Style::gap * 2.0f);
    v->m_topScroll = viewport;
    v->m_topPlace = scroller(viewport);
    v->m_holderTemplate = holderTemplate<BVVTopCellHolder>("BVVTopCellHolder", Style::rowHeight);
    v->m_cellTemplate = topCellTemplate();
    auto page = n->addChild("Panel");
    span(page, 0.38f, 1.0f, Style::gap, 0.0f);
    auto title = label(page, "m_captionUsers", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(title->node(), Style::textHeading + Style::gap);
    v->m_captionUsers = title;
    auto holder = page->addChild("CompetitionPlace");
    Kit::fill(holder, 0.0f, 0.0f, 0.0f, Style::textHeading + Style::gap * 2.0f);
    // Built with its own page buttons, since no tab bar around this view switches the two pages.
    auto panel = competitionPanel("Competition", 6, true);
    holder->addChild(panel);
    v->m_competition = panel->component<BVVCompetition>();
    return n;
}

BVNodePtr combinedTop(const std::string& name, bool win)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto v = n->addComponent<BVVTop>();
    v->m_winTop = win;
    // Two rows of tops and a gap are visible at a time; the rest of the list scrolls.
    const float listH = Style::rowHeight * 2.0f + Style::gap;
    auto column = n->addChild("Tops");
    Kit::topBand(column, listH + Style::textHeading + Style::gap * 2.0f);
    auto caption = label(column, "m_captionTop", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(caption->node(), Style::textHeading + Style::gap);
    v->m_captionTop = caption;
    auto viewport = column->addChild("m_topScroll");
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::textHeading + Style::gap * 2.0f);
    v->m_topScroll = viewport;
    v->m_topPlace = scroller(viewport);
    v->m_holderTemplate = holderTemplate<BVVTopCellHolder>("BVVTopCellHolder", Style::rowHeight);
    v->m_cellTemplate = topCellTemplate();
    // The heights are added from the top down. The list's band is listH, a heading and two gaps,
    // and one more gap leads to the title here; `head` below then adds the title's band and
    // another gap for the users. A change to the band above must be carried into this sum.
    const float top = listH + Style::textHeading + Style::gap * 3.0f;
    auto title = label(n, "m_captionUsers", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(title->node(), Style::textHeading + Style::gap, top);
    v->m_captionUsers = title;
    const float head = top + Style::textHeading + Style::gap * 2.0f;
    // Makes the same kind of clipped viewport as scroller, but its content flows in a grid. The
    // grid's layout is returned with the content because the view keeps both, one pair for each
    // area. `bottom` is the strip left free under the area.
    auto grid = [&](const char* area, float bottom) {
        auto viewportNode = n->addChild(area);
        Kit::fill(viewportNode, 0.0f, bottom, 0.0f, head);
        Kit::image(viewportNode, Style::Sprite::plain, kClear);
        viewportNode->addComponent<Platform::BVRectMask>();
        auto scroll = viewportNode->addComponent<Platform::BVScrollView>();
        scroll->horizontal = false;
        auto content = viewportNode->addChild("Content");
        Kit::topBand(content, 0.0f);
        scroll->content = content;
        auto g = Kit::grid(content, {100.0f, Style::rowHeight}, Style::gap / 2.0f, 1);
        return std::pair{content, g};
    };
    auto [all, allGrid] = grid("TopUsers", 0.0f);
    // Ends above the own row, as TopUsers1 does in topUsers.
    auto [some, someGrid] = grid("TopUsers1", Style::rowHeight + Style::gap);
    v->m_topUsersPlace = all;
    v->m_topUserLayout = allGrid;
    v->m_topUsersPlace1 = some;
    v->m_topUserLayout1 = someGrid;
    auto me = rankedRow<BVVTopUserCell>("m_myCell", Style::rowHeight);
    n->addChild(me);
    Kit::bottomBand(me, Style::rowHeight);
    v->m_myCell = me->component<BVVTopUserCell>();
    me->setActive(false);
    v->m_rowHolderTemplate = holderTemplate<BVVTopUserCellHolder>("BVVTopUserCellHolder", Style::rowHeight);
    v->m_rowTemplates = {topRowTemplate()};
    return n;
}

// ---- The tops screen

// Places the list column and the pages side by side on a wide screen, the list above the
// pages on a narrow one; the tab bar stays on top.
class TopsLayout : public Platform::BVComponent {
public:
    TopsLayout() : BVComponent("TopsLayout") {}
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        // A square counts as wide. The choice is made again at each layout, so turning the device
        // rearranges the children without rebuilding them.
        const bool wide = r.width >= r.height;
        const float bar = Style::buttonHeight + Style::gap;
        for (const auto& child : n->children()) {
            auto& t = child->transform();
            const std::string& name = child->name();
            // Children are recognised by their node names, which must match those topScreen gives
            // them; a renamed node would drop out of the layout. The tab bar belongs to neither
            // group and is skipped.
            const bool list = name == "topList" || name == "top2List" || name == "Competition2List";
            const bool page = name == "topTab" || name == "top2Tab" || name == "competitionTab";
            if (!list && !page)
                continue;
            t.setPivot({0.5f, 0.5f});
            if (wide) {
                // Side by side, with both parts starting below the tab bar. In a body 1000 wide
                // the list covers 0 to 380 - gap and the page 380 + gap to 1000, so two gaps lie
                // between them.
                t.setAnchors({list ? 0.0f : 0.38f, 0.0f}, {list ? 0.38f : 1.0f, 1.0f});
                t.setOffsetMin({list ? 0.0f : Style::gap, 0.0f});
                t.setOffsetMax({list ? -Style::gap : 0.0f, -bar});
            } else {
                // Stacked: in a body 1000 high the page covers 0 to 620 - gap and the list 620 +
                // gap to 1000 - bar. Only the list makes room for the bar, because it alone
                // touches the top edge.
                t.setAnchors({0.0f, list ? 0.62f : 0.0f}, {1.0f, list ? 1.0f : 0.62f});
                t.setOffsetMin({0.0f, list ? Style::gap : 0.0f});
                t.setOffsetMax({0.0f, list ? -bar : -Style::gap});
            }
        }
    }
};

BVTemplatePtr layoutTemplate()
{
    return Views::BVScreenLayout::forScreens();
}

BVNodePtr topScreen()
{
    auto n = BVNode::make("Top");
    Kit::fill(n);
    auto s = n->addComponent<BVSTop>();
    n->addComponent<Views::BVVSceneLayout>()->m_layout = layoutTemplate();
    auto body = n->addChild("Body");
    Kit::fill(body, Style::padding, Style::padding, Style::padding, Style::gap);
    // Places the list and page children added to the body below, which is why they get no anchors
    // or offsets of their own here.
    body->addComponent<TopsLayout>();

    auto bar = body->addChild("Tabs");
    Kit::topBand(bar, Style::buttonHeight);
    using Press = void (BVSTop::*)();
    // Ties a tab's node names to its press method and to the BVSTop fields it fills, through
    // pointers to members, so that one loop can build and bind all four tabs.
    struct Tab {
        const char* button;
        const char* labelName;
        const char* mark;
        Press press;
        std::shared_ptr<Platform::BVButton> BVSTop::*buttonField;
        std::shared_ptr<BVLabel> BVSTop::*labelField;
        BVNodePtr BVSTop::*markField;
    };
    const Tab tabs[] = {
        {"topButton", "topLabel", "topSelection", &BVSTop::topTabPress, &BVSTop::topButton, &BVSTop::topLabel,
         &BVSTop::topSelection},
        {"top2Button", "top2Label", "top2Selection", &BVSTop::top2TabPress, &BVSTop::top2Button, &BVSTop::top2Label,
         &BVSTop::top2Selection},
        {"absoluteButton", "absoluteLabel", "absoluteSelection", &BVSTop::absoluteTabPress, &BVSTop::absoluteButton,
         &BVSTop::absoluteLabel, &BVSTop::absoluteSelection},
        {"progressButton", "progressLabel", "progressSelection", &BVSTop::progressTabPress, &BVSTop::progressButton,
         &BVSTop::progressLabel, &BVSTop::progressSelection}};
    int32_t i = 0;
    for (const auto& t : tabs) {
        auto b = bar->addChild(t.button);
        // The tabs begin at 0, 0.25, 0.5 and 0.75 of the bar; the 4 here and the 0.25 below both
        // stand for the number of tabs and change with it.
        const float a = static_cast<float>(i) / 4.0f;
        // Close together: a quarter of an upright window each, their captions need every unit.
        span(b, a, a + 0.25f, i == 0 ? 0.0f : Style::gap / 4.0f, i == 3 ? 0.0f : Style::gap / 4.0f);
        // The label is written straight into the screen's field, so this call must come before the
        // caption is read back from that field.
        captioned(b, ButtonKind::Secondary, t.labelName, &(s.get()->*t.labelField));
        // A quarter of an upright window's width: the caption takes the button's whole width,
        // on two lines when one is too long.
        auto caption = s.get()->*t.labelField;
        Kit::fill(caption->node(), 1.0f, 0.0f, 1.0f, 0.0f);
        Views::BVVLabelFit::on(caption, Views::BVVLabelFit::Mode::TwoLines);
        // The method pointer is copied into the callback, as the tab table is local to this
        // function and gone by the time of a press. The press reaches the screen through its root
        // node `n`.
        s.get()->*t.buttonField = onPress<BVSTop>(b, n, [press = t.press](BVSTop& v) { (v.*press)(); });
        auto m = b->addChild(t.mark);
        Kit::bottomBand(m, 4.0f, 0.0f, Style::gap);
        Kit::image(m, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        // Marks the first tab from the start, matching the one list and page left active at the
        // end of this function.
        m->setActive(i == 0);
        s.get()->*t.markField = m;
        ++i;
    }

    // The rating tops: its list, and its users page.
    auto list1 = body->addChild("topList");
    auto page1 = body->addChild("topTab");
    auto users1 = topUsers("m_topView", false);
    page1->addChild(users1);
    s->m_topView = users1->component<BVVTopUsers>();
    // The list is reached through its users view. The link back, the list's m_owner, is left unset
    // here, because BVSTop sets it on first opening and takes a set owner to mean the win or
    // competition list has been created.
    s->m_topView->m_list = topsList(list1, false, true);
    auto list2 = body->addChild("top2List");
    auto page2 = body->addChild("top2Tab");
    auto users2 = topUsers("m_top2View", true);
    page2->addChild(users2);
    s->m_top2View = users2->component<BVVTopUsers>();
    s->m_top2View->m_list = topsList(list2, true, false);
    auto list3 = body->addChild("Competition2List");
    auto page3 = body->addChild("competitionTab");
    // No page buttons: the screen's absolute and progress tabs switch the panel's pages.
    page3->addChild(competitionPanel("Competition", 6, false));
    // Finds the panel by the name passed in the line above; the two strings must agree, as the
    // result is used without a check.
    s->Competition = page3->find("Competition")->component<BVVCompetition>();
    s->CompetitionList = topsList(list3, false, false);
    s->topTab = page1;
    s->top2Tab = page2;
    s->competitionTab = page3;
    s->topList = list1;
    s->top2List = list2;
    s->Competition2List = list3;
    // Leaves only the rating list and page active, the state show gives for the first tab, so
    // opening the screen needs no tab press.
    for (const auto& hidden : {list2, page2, list3, page3})
        hidden->setActive(false);
    return n;
}

// ---- The user search screen

// Shows what was typed in the nick field and hides its hint meanwhile.
class NickText : public Platform::BVComponent {
public:
    NickText() : BVComponent("NickText") {}
    std::weak_ptr<BVLabel> typed;
    std::weak_ptr<BVNode> hint;
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        // Emptiness is judged by the field's text, while the label displays what shownText gives.
        const bool empty = f->text().empty();
        if (auto t = typed.lock()) {
            t->setText(f->shownText());
            // The label should be active exactly when the text is not empty, so equal flags mean
            // it is in the wrong state: active while empty, or hidden while there is text. Testing
            // first means a frame without a change switches nothing. The hint below follows the
            // opposite rule.
            if (t->node()->activeSelf() == empty)
                t->node()->setActive(!empty);
        }
        if (auto h = hint.lock(); h && h->activeSelf() != empty)
            h->setActive(empty);
    }
};

// Moves a switch's knob to the end its slider's value says.
class Knob : public Platform::BVComponent {
public:
    Knob() : BVComponent("Knob") {}
    std::weak_ptr<Platform::BVSlider> slider;
    float size = 0.0f;
    void sceneLateUpdate() override
    {
        auto n = node();
        auto s = slider.lock();
        if (!n || !s)
            return;
        // Keeps the knob on its track for slider values outside 0 to 1.
        const float v = std::clamp(s->value(), 0.0f, 1.0f);
        // The anchor follows the value along the track, and the offset holds the knob 3 units
        // inside either end: value 0 gives 3, 0.5 gives 0 and 1 gives -3.
        Kit::place(n, {v, 0.5f}, {size, size}, {3.0f * (1.0f - 2.0f * v), 0.0f});
    }
};

BVTemplatePtr flagTemplate()
{
    static const auto t = BVTemplate::make("BVVFlag", [] {
        auto n = BVNode::make("Flag");
        Kit::fill(n);
        auto f = n->addComponent<BVVFlag>();
        // Starts transparent, so the plain sprite does not show as a blank rectangle while no flag
        // is set.
        f->m_mainFlag = Kit::image(n, Style::Sprite::plain, kClear);
        f->m_mainFlag->setPreserveAspect(true);
        f->m_mainFlag->setRaycastTarget(false);
        return n;
    });
    return t;
}

BVTemplatePtr foundRow()
{
    static const auto t = BVTemplate::make("BVVUserCell", [] {
        auto n = BVNode::make("FoundRow");
        Kit::fill(n);
        Kit::image(n, Style::Sprite::cell, Style::surface)->setRaycastTarget(false);
        auto cell = n->addComponent<BVVUserCell>();
        // A found user has no place or value, so the badge takes the whole row but for a gap at
        // each side.
        cell->UserView = rowBadge(n, Style::gap, Style::gap, true);
        return n;
    });
    return t;
}

// Sizes the flag's node and also the caption's inset beside it, here and in FlagRoom, so text and
// flag stay in step.
constexpr Platform::BVVector2 kFlag{28.0f, 20.0f};

// A picker field too narrow for its flag and its country's name (three abreast on an upright
// window) shows the name alone: the name says the country, the flag only adorns it.
class FlagRoom : public Platform::BVComponent {
public:
    FlagRoom() : BVComponent("FlagRoom") {}
    static constexpr float kWideEnough = 140.0f;
    std::weak_ptr<BVNode> flag, label;
    void sceneLayout() override
    {
        auto n = node();
        auto f = flag.lock();
        auto l = label.lock();
        if (!n || !f || !l)
            return;
        // At 140 units or more the flag shows; a field of 120 shows the name alone. The width is
        // read at each layout, so a resized window brings the flag back.
        const bool room = n->localRect().width >= kWideEnough;
        if (f->activeSelf() != room)
            f->setActive(room);
        // With the flag, the name starts after a gap, the 28 units of flag and another gap;
        // without it, after a single gap, so the freed room goes to the text.
        const float left = room ? 2.0f * Style::gap + kFlag.x : Style::gap;
        // Writes the offset only when it differs, so a layout pass that changes nothing leaves the
        // transform alone. The vertical offset is kept as it is.
        if (l->transform().offsetMin().x != left)
            l->transform().setOffsetMin({left, l->transform().offsetMin().y});
    }
};

BVNodePtr userFindView()
{
    auto n = BVNode::make("BVVUserFind");
    Kit::fill(n);
    auto v = n->addComponent<BVVUserFind>();
    // The rows are placed from the top by hand, each offset summing the heights and gaps above it:
    // row 2 starts at field + g, row 3 at 2 * field + 2 * g, and the results at 2 * field + 3 * g
    // + touchMin. A change to one row's height must be carried into all the later sums.
    const float field = Style::fieldHeight;
    const float g = Style::gap;
    // Row 1: the nick and the find button.
    auto nick = n->addChild("Nick");
    {
        auto& t = nick->transform();
        t.setAnchors({0.0f, 1.0f}, {0.7f, 1.0f});
        t.setPivot({0.5f, 1.0f});
        t.setOffsetMin({0.0f, -field});
        t.setOffsetMax({-g / 2.0f, 0.0f});
    }
    Kit::image(nick, Style::Sprite::field, Style::field);
    v->Nick = nick->addComponent<Platform::BVInputField>();
    // Must sit on the same node as the input field, since NickText looks for the field on its own
    // node every frame.
    auto shown = nick->addComponent<NickText>();
    auto hint = label(nick, "NickPlaceHolder", Style::textBody, Style::hintOnField, Align::MiddleLeft);
    Kit::fill(hint->node(), Style::padding, 0.0f, Style::padding, 0.0f);
    // The hint and the typed text both lie over the field, and must let presses through to it so
    // that it can take the focus.
    hint->setRaycastTarget(false);
    v->NickPlaceHolder = hint;
    shown->hint = hint->node();
    auto typed = label(nick, "Typed", Style::textBody, Style::textOnField, Align::MiddleLeft);
    Kit::fill(typed->node(), Style::padding, 0.0f, Style::padding, 0.0f);
    typed->setRaycastTarget(false);
    // Hidden text with a visible hint is the state NickText keeps for an empty field, so the first
    // frame already looks right.
    typed->node()->setActive(false);
    shown->typed = typed;
    auto find = n->addChild("FindButton");
    {
        auto& t = find->transform();
        t.setAnchors({0.7f, 1.0f}, {1.0f, 1.0f});
        t.setPivot({0.5f, 1.0f});
        t.setOffsetMin({g / 2.0f, -field});
        t.setOffsetMax({0.0f, 0.0f});
    }
    captioned(find, ButtonKind::Primary, "findButtonLabel", &v->findButtonLabel);
    onPress<BVVUserFind>(find, n, [](BVVUserFind& f) { f.onFindTouch(); });

    // Row 2: gender, country and country of location, each a field that opens its picker.
    using Touch = void (BVVUserFind::*)();
    // One picker field: its node names, the method a press calls and the view's fields to fill.
    // flagField is null for the gender, and that alone decides whether a flag place and a FlagRoom
    // are made.
    struct Picker {
        const char* name;
        const char* labelName;
        Touch touch;
        std::shared_ptr<BVLabel> BVVUserFind::*labelField;
        BVNodePtr BVVUserFind::*flagField;
    };
    const Picker pickers[] = {
        {"GenderField", "genderLabel", &BVVUserFind::onGenderTouch, &BVVUserFind::genderLabel, nullptr},
        {"CountryField", "countryLabel", &BVVUserFind::onCountryTouch, &BVVUserFind::countryLabel,
         &BVVUserFind::flagPlace},
        {"LocCountryField", "locCountryLabel", &BVVUserFind::onLocCountryTouch, &BVVUserFind::locCountryLabel,
         &BVVUserFind::locFlagPlace}};
    int32_t i = 0;
    for (const auto& p : pickers) {
        auto b = n->addChild(p.name);
        auto& t = b->transform();
        const float a = static_cast<float>(i) / 3.0f;
        t.setAnchors({a, 1.0f}, {a + 1.0f / 3.0f, 1.0f});
        t.setPivot({0.5f, 1.0f});
        // Each inner edge gives up half a gap, so neighbours stand one gap apart, while the first
        // field's left edge and the last one's right edge stay flush with the rows above and
        // below. The vertical offsets span one field height, starting a gap below row 1.
        t.setOffsetMin({i == 0 ? 0.0f : g / 2.0f, -(field * 2.0f + g)});
        t.setOffsetMax({i == 2 ? 0.0f : -g / 2.0f, -(field + g)});
        Kit::button(b, ButtonKind::Secondary);
        onPress<BVVUserFind>(b, n, [touch = p.touch](BVVUserFind& f) { (f.*touch)(); });
        BVNodePtr flag;
        if (p.flagField) {
            flag = b->addChild("FlagPlace");
            Kit::place(flag, {0.0f, 0.5f}, {kFlag.x, kFlag.y}, {Style::gap, 0.0f});
            v.get()->*p.flagField = flag;
        }
        auto l = label(b, p.labelName, Style::textSmall, Style::text, Align::MiddleLeft);
        // The starting inset leaves room for the flag; FlagRoom corrects it at layout when the
        // field turns out too narrow. The gender's caption has no flag and keeps its single gap.
        Kit::fill(l->node(), flag ? 2.0f * Style::gap + kFlag.x : Style::gap, 0.0f, Style::gap, 0.0f);
        l->setRaycastTarget(false);
        Views::BVVLabelFit::on(l, Views::BVVLabelFit::Mode::TwoLines);
        v.get()->*p.labelField = l;
        if (flag) {
            auto room = b->addComponent<FlagRoom>();
            room->flag = flag;
            room->label = l->node();
        }
        ++i;
    }
    v->m_flagTemplate = flagTemplate();

    // Row 3: online only.
    const float w = Style::touchMin * 1.5f;
    auto row = n->addChild("OnlineRow");
    {
        auto& t = row->transform();
        t.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        t.setPivot({0.5f, 1.0f});
        t.setOffsetMin({0.0f, -(field * 2.0f + g * 2.0f + Style::touchMin)});
        t.setOffsetMax({0.0f, -(field * 2.0f + g * 2.0f)});
    }
    auto sw = row->addChild("online");
    Kit::place(sw, {0.0f, 0.5f}, {w, Style::touchMin});
    auto sliderNode = sw->addChild("Slider");
    Kit::fill(sliderNode);
    auto slider = sliderNode->addComponent<Platform::BVSlider>();
    auto toggle = sw->addComponent<Views::BVVSwitch>();
    toggle->m_slider = slider;
    const float trackH = Style::touchMin - Style::gap * 1.5f;
    // The three tracks share one rectangle and differ only in tint; the switch receives them as
    // its off, on and disabled looks.
    auto track = [&](const char* trackName, Platform::BVColor tint) {
        auto tn = sliderNode->addChild(trackName);
        Kit::place(tn, {0.5f, 0.5f}, {w - Style::gap, trackH});
        return Kit::image(tn, Style::Sprite::toggleTrack, tint);
    };
    toggle->m_lightOff = track("TrackOff", Style::secondary);
    toggle->m_lightOn = track("TrackOn", Style::primary);
    toggle->m_disableBG = track("TrackDisabled", Style::surfaceRaised);
    // As wide and high as the tracks, so that the knob's anchors run along the visible track and
    // not along the wider slider node.
    auto run = sliderNode->addChild("KnobTrack");
    Kit::place(run, {0.5f, 0.5f}, {w - Style::gap, trackH});
    auto knob = run->addChild("Knob");
    Kit::image(knob, Style::Sprite::toggleKnob, Style::text);
    auto k = knob->addComponent<Knob>();
    k->slider = slider;
    // Six units less than the track leaves 3 above and below, equal to the 3 that Knob keeps at
    // either end.
    k->size = trackH - 6.0f;
    // Comes after the slider and the three tracks are assigned, so the switch has all its parts
    // when it binds.
    toggle->bind();
    v->online = toggle;
    auto onlineLabel = label(row, "onlineLabel", Style::textBody, Style::text, Align::MiddleLeft);
    Kit::fill(onlineLabel->node(), w + Style::gap, 0.0f, 0.0f, 0.0f);
    v->onlineLabel = onlineLabel;

    // The results: a title and the found users, two columns of cells.
    const float top = field * 2.0f + g * 3.0f + Style::touchMin;
    auto title = label(n, "TitleResults", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::topBand(title->node(), Style::textHeading + g, top);
    v->TitleResults = title;
    // The same parts scroller would make, with the content named ResultsPlace. It fills what is
    // left below the title band and a gap.
    auto viewport = n->addChild("Results");
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, top + Style::textHeading + g * 2.0f);
    Kit::image(viewport, Style::Sprite::plain, kClear);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto content = viewport->addChild("ResultsPlace");
    Kit::topBand(content, 0.0f);
    Kit::column(content, g / 2.0f);
    scroll->content = content;
    v->ResultsPlace = content;
    v->m_rowHolderTemplate = holderTemplate<Views::BVVScrollCellHolder>("BVVUserCellHolder", Style::rowHeight);
    v->m_rowTemplates = {foundRow()};
    return n;
}

BVNodePtr userFindScreen()
{
    auto n = BVNode::make("UserFind");
    Kit::fill(n);
    auto s = n->addComponent<BVSUserFind>();
    n->addComponent<Views::BVVSceneLayout>()->m_layout = layoutTemplate();
    auto place = n->addChild("UserFindPlace");
    Kit::fill(place, Style::padding, Style::padding, Style::padding, Style::padding);
    s->UserFindPlace = place;
    // The screen is given a template, not a finished view; BVSUserFind builds it when its scene is
    // created. This template is made here directly, so an entry of the same name in the library
    // does not affect this screen.
    s->m_viewTemplate = BVTemplate::make("BVVUserFind", [] { return userFindView(); });
    return n;
}

} // namespace

void BVTopsTemplates::registerAll()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto add = [&lib](const std::string& name, std::function<BVNodePtr()> build) {
        // A name already in the library is left alone. Registering twice therefore adds nothing,
        // and a template that a client registered earlier under the same name takes precedence
        // over the one built here.
        if (!lib.get(name))
            lib.add(name, std::move(build));
    };
    add(BVSTop::sceneName, [] { return topScreen(); });
    add(BVSUserFind::sceneName, [] { return userFindScreen(); });
    // The search view alone, for the screens that show it in a tab of their own.
    add("BVVUserFind", [] { return userFindView(); });
    // The room screen's and the table page's places, named as the places are.
    add("BVRoomPlaceCompetition", [] { return competitionPanel("Competition", 4, true); });
    add("BVRoomPlaceTopRate", [] { return topUsers("TopRate", false); });
    add("BVRoomPlaceTopWin", [] { return topUsers("TopWin", true); });
    // For the templates that place them (the in-game chat panel's tops, a games list).
    add("BVVTopCompetition", [] { return topCompetitionView(); });
    add("BVVTopRate", [] { return combinedTop("BVVTopRate", false); });
    add("BVVTopWin", [] { return combinedTop("BVVTopWin", true); });
}

void BVTopsTemplates::fill(Views::BVVPrefabStorage& storage)
{
    // Registration comes first, because the scenes are fetched from the library below and come
    // back empty if they are not there yet.
    registerAll();
    BVTopsGameSeat::install(); // the tops on a table's side panel
    auto& lib = Platform::BVTemplateLibrary::current();
    // Compares names without regard to case and passes over empty entries in the list.
    auto held = [](const std::vector<BVTemplatePtr>& list, const std::string& name) {
        for (const auto& t : list)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    // A scene the storage already holds under either name is kept, so a client's own screen is not
    // doubled and a second call pushes nothing more.
    for (const char* name : {BVSTop::sceneName, BVSUserFind::sceneName})
        if (auto t = lib.get(name); t && !held(storage.scenes, name))
            storage.scenes.push_back(t);
    // Runs last, so that the storage is created with both screens already in its list.
    storage.create();
}

} // namespace BV::Social
