/*
 * Registers the templates of the profile screens and modals and puts the hosts into the prefab
 * storage. A host builds its tab bar, its empty page places and, for screens, the side panel, and
 * keeps the templates of the tab contents in its BVProfileTabs. The two contents, another user's
 * and my own, share the head, the statistics and the history pages. Content templates have to be
 * registered before a host is built, as the host looks them up by name. Small layout components
 * refit rows, tabs and the camera square when the size changes, and click handlers find their
 * target again through weak nodes.
 */
#include "social/profiles/BVProfileTemplates.h"

#include "ui/screens/BVScreenLayout.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/profiles/BVProfileHosts.h"
#include "social/profiles/BVVMiniProfileUser.h"
#include "social/profiles/BVVMiniProfile.h"
#include "social/profiles/BVProfileOwnHosts.h"
#include "social/profiles/BVProfilePhotoTab.h"
#include "social/profiles/BVProfileSide.h"
#include "social/profiles/BVVProfileCells.h"
#include "social/views/BVShareRow.h"
#include "social/views/BVVUser.h"
#include "social/views/BVVUserParts.h"
#include "ui/media/camera/BVVModalCamera.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "platform/media/BVMediaViews.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace BV::Social::Profiles {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;

// The row's design width. BadgeRowFit compares the real width with it to decide when a row is
// narrow.
constexpr float kRowWidth = 360.0f;
constexpr float kBadgeRow = 100.0f;
constexpr float kBadgeWidth = 112.0f;
constexpr float kTabBar = Style::buttonHeight;

using Kit::part;

std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleLeft)
{
    return Kit::label(part(parent, name), size, colour, align);
}

// The first registration of a name wins: a later call gets the existing template and its builder
// is dropped, along with any games it captured. That is what lets several templates ask for the
// same row.
BVTemplatePtr named(const char* name, BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(b));
}

using Social::BVShareRow;

// Returns the same node, so the call can stand inside an expression.
BVNodePtr shareRow(const BVNodePtr& n, float spacing = Style::gap)
{
    n->addComponent<BVShareRow>()->spacing = spacing;
    return n;
}

// A grid's cells at most `widest` wide, narrower when its columns would run past its width.
class FitCells : public Platform::BVComponent {
public:
    FitCells() : BVComponent("FitCells") {}
    float widest = 150.0f;
    // Runs before the grid of its node: a node's later components lay out first.
    void sceneLayout() override
    {
        auto n = node();
        auto g = n ? n->component<Platform::BVGridLayoutGroup>() : nullptr;
        if (!g || g->columns <= 0)
            return;
        const float cols = static_cast<float>(g->columns);
        // The gaps between columns are taken off before dividing. Two columns with a spacing of 10
        // on a width of 300 get 145 each, under a widest of 150; a width of 400 would allow 195
        // and is held at 150. Before the node has a width the room is not positive and the widest
        // is used.
        const float room = (n->localRect().width - g->spacing.x * (cols - 1.0f)) / cols;
        const float w = room > 0.0f ? std::min(widest, room) : widest;
        // Only the width is replaced; the height chosen by pairs stays.
        if (g->cellSize.x != w)
            g->cellSize = {w, g->cellSize.y};
    }
};

// Two columns of buttons `width` wide, narrower on a narrow page.
void pairs(const BVNodePtr& n, float width, float height)
{
    // The grid goes on first and FitCells second: later components lay out first, so the grid then
    // reads a cell size already fitted.
    Kit::grid(n, {width, height}, Style::gap, 2);
    n->addComponent<FitCells>()->widest = width;
}

// A cell of a row: a label that takes `width` of the row.
std::shared_ptr<BVLabel> column(const BVNodePtr& row, const char* name, float width, Platform::BVColor colour = Style::text)
{
    // The cells find their texts through the pointer returned here; the name only labels the node.
    auto l = label(row, name, Style::textSmall, colour, Align::MiddleCenter);
    Kit::prefer(l->node(), width, Style::touchMin);
    return l;
}

// A row: its tinted background and a horizontal group of its texts.
BVNodePtr rowNode(const char* name, float height, std::shared_ptr<Platform::BVImageGraphic>* back)
{
    // Used by all row kinds. The background goes out through back because the cell component that
    // tints it is added later by the caller, and it takes no touches, so it does not block the
    // list behind it.
    auto n = BVNode::make(name);
    n->transform().setSizeDelta({kRowWidth, height});
    Kit::prefer(n, -1.0f, height);
    *back = Kit::backdrop(n, Style::text);
    (*back)->setRaycastTarget(false);
    return n;
}

// The left inset leaves room for the icon or badge that the caller places itself.
BVNodePtr rowTexts(const BVNodePtr& n, float left)
{
    auto texts = part(n, "Texts");
    Kit::fill(texts, left, 0.0f, Style::gap, 0.0f);
    shareRow(texts);
    return texts;
}

BVTemplatePtr statRow(const BVProfileGames& games)
{
    // Both contents ask for this row while they are built; the second one gets the template the
    // first registered.
    return named("ProfileStatRow", [] {
        std::shared_ptr<Platform::BVImageGraphic> back;
        auto n = rowNode("ProfileStatRow", Style::rowHeight, &back);
        auto c = n->addComponent<BVVStatCell>();
        c->m_back = back;
        auto icon = part(n, "m_game");
        Kit::place(icon, {0.0f, 0.5f}, {40.0f, 40.0f}, {Style::gap + 20.0f, 0.0f});
        c->m_game = Kit::image(icon, Style::Sprite::badge);
        auto t = rowTexts(n, 56.0f);
        c->m_name = column(t, "m_name", 110.0f);
        c->m_name->setOverflow(BVLabel::Overflow::Wrap);
        c->m_win = column(t, "m_win", 40.0f);
        c->m_draw = column(t, "m_draw", 40.0f);
        c->m_lose = column(t, "m_lose", 40.0f);
        c->m_rate = column(t, "m_rate", 50.0f, Style::gold);
        return n;
    });
}

// A badge row narrower than the template's (an upright window on a short desktop): the badge
// gives up its extra width for the nick and the texts close up, so the last column stays on it.
class BadgeRowFit : public Platform::BVComponent {
public:
    BadgeRowFit() : BVComponent("BadgeRowFit") {}
    std::weak_ptr<BVNode> badge, texts;
    void sceneLayout() override
    {
        auto n = node();
        auto b = badge.lock();
        auto t = texts.lock();
        if (!n || !b || !t)
            return;
        // The row's actual width decides, so the same template serves wide and narrow lists.
        const bool narrow = n->localRect().width < kRowWidth;
        // The state starts empty, which equals neither true nor false, so the first layout always
        // applies one of the two forms. After that only a change between them does any work.
        if (narrow == m_narrow)
            return;
        m_narrow = narrow;
        const float width = narrow ? kNarrowBadge : kBadgeWidth;
        Kit::place(b, {0.0f, 0.5f}, {width, 96.0f}, {narrow ? Style::gap : kWideBadgeAt, 0.0f});
        // Only the left inset moves; the lower one is read back and kept.
        t->transform().setOffsetMin({narrow ? width + 2.0f * Style::gap : kWideTexts, t->transform().offsetMin().y});
        if (auto row = t->component<BVShareRow>())
            row->spacing = narrow ? 2.0f : 4.0f;
    }

    static constexpr float kNarrowBadge = 84.0f;
    // Comes to 126 units plus three gaps. The narrow form starts the texts at 84 units plus two
    // gaps, which gives the columns 42 units and a gap more.
    static constexpr float kWideTexts = kBadgeWidth + 3.0f * Style::gap + 14.0f;
    static constexpr float kWideBadgeAt = Style::gap + kBadgeWidth / 2.0f;

private:
    std::optional<bool> m_narrow;
};

BVTemplatePtr badgeRow(const char* name, bool history)
{
    // One builder serves the games' players and my opponents: badge, texts and fitting are the
    // same, and only the cell class and its columns differ. Both lambdas capture the name as a
    // pointer, so it has to be a string that lasts, as the literals passed here do.
    return named(name, [name, history] {
        std::shared_ptr<Platform::BVImageGraphic> back;
        auto n = rowNode(name, kBadgeRow, &back);
        auto badgeNode = Platform::BVTemplateLibrary::current().get("UserBadge");
        // If the badge template is not registered, a bare node takes its place so that the row can
        // still be laid out; the cell's user then stays null.
        auto b = badgeNode ? badgeNode->build() : BVNode::make("UserBadge");
        n->addChild(b);
        // Wider than the badge, so that a long nick under it has room.
        Kit::place(b, {0.0f, 0.5f}, {kBadgeWidth, 96.0f}, {BadgeRowFit::kWideBadgeAt, 0.0f});
        auto user = b->component<BVVUser>();
        // The badge's nick may run wider than the badge: the texts keep clear of it.
        auto t = rowTexts(n, BadgeRowFit::kWideTexts);
        t->component<BVShareRow>()->spacing = 4.0f;
        // The fitting needs both nodes, so it is connected only once the badge and the texts
        // exist. It holds them weakly.
        auto fit = n->addComponent<BadgeRowFit>();
        fit->badge = b;
        fit->texts = t;
        if (history) {
            // The six columns ask for 186 units together, before the spacing between them.
            auto c = n->addComponent<BVVHistoryAltCell>();
            c->m_back = back;
            c->m_user = user;
            c->m_place = column(t, "m_place", 26.0f, Style::textMuted);
            c->m_profit = column(t, "m_profit", 48.0f, Style::gold);
            c->m_win = column(t, "m_win", 26.0f);
            c->m_draw = column(t, "m_draw", 26.0f);
            c->m_lose = column(t, "m_lose", 26.0f);
            c->m_rate = column(t, "m_rate", 34.0f);
        } else {
            // These six columns ask for 200 units, the widest of them being the rating.
            auto c = n->addComponent<BVVGameStatCell>();
            c->m_back = back;
            c->m_user = user;
            c->m_place = column(t, "m_place", 26.0f, Style::textMuted);
            c->m_win = column(t, "m_win", 32.0f);
            c->m_lose = column(t, "m_lose", 32.0f);
            c->m_power = column(t, "m_power", 34.0f);
            c->m_games = column(t, "m_games", 20.0f);
            c->m_rate = column(t, "m_rate", 56.0f, Style::gold);
        }
        return n;
    });
}

BVTemplatePtr historyRow()
{
    return named("ProfileHistoryRow", [] {
        std::shared_ptr<Platform::BVImageGraphic> back;
        auto n = rowNode("ProfileHistoryRow", kBadgeRow, &back);
        auto c = n->addComponent<BVVHistoryCell>();
        c->m_back = back;
        auto icon = part(n, "m_game");
        Kit::place(icon, {0.0f, 1.0f}, {40.0f, 40.0f}, {Style::gap + 20.0f, -28.0f});
        c->m_game = Kit::image(icon, Style::Sprite::badge);
        auto top = part(n, "Top");
        Kit::topBand(top, Style::touchMin, 4.0f, 0.0f);
        // Leaves the first line exactly touchMin high: the row's 100 units less 4 above and 100 -
        // touchMin - 4 below.
        Kit::fill(top, 56.0f, kBadgeRow - Style::touchMin - 4.0f, Style::gap, 4.0f);
        shareRow(top, 4.0f);
        c->m_date = column(top, "m_date", 76.0f, Style::textMuted);
        c->m_time = column(top, "m_time", 64.0f, Style::textMuted);
        c->m_bet = column(top, "m_bet", 36.0f);
        c->m_win = column(top, "m_win", 46.0f);
        // The cell still gets a label for this value, but the column is hidden and asks for no
        // width. The rating seen in the row is m_rateWin.
        c->m_rate = column(top, "m_rate", 0.0f);
        c->m_rate->node()->setActive(false);
        c->m_rateWin = column(top, "m_rateWin", 54.0f);
        // The game's name leads the players' line: the icon alone may not ship.
        auto bottom = part(n, "Bottom");
        // The second line keeps 4 units free below and starts 4 units under the first, which ends
        // touchMin + 4 from the top.
        Kit::fill(bottom, 56.0f, 4.0f, Style::gap, Style::touchMin + 8.0f);
        // The players' names vary most in length, so the last label gets whatever the game's name
        // leaves; there it shrinks rather than wraps.
        shareRow(bottom)->component<BVShareRow>()->lastTakesRest = true;
        c->m_name = column(bottom, "m_name", 110.0f);
        c->m_name->setAlignment(Align::MiddleLeft);
        c->m_players = label(bottom, "m_players", Style::textSmall, Style::textMuted);
        c->m_players->setOverflow(BVLabel::Overflow::Shrink);
        Kit::prefer(c->m_players->node(), 200.0f, Style::touchMin);
        return n;
    });
}

// A vertical scrolling list under `parent`, its rows stacked; returns the content node.
BVNodePtr scrollingColumn(const BVNodePtr& viewport, const char* name)
{
    // Fully transparent but open to touches, so that a drag starting between two rows still lands
    // on the list.
    Kit::backdrop(viewport, {0, 0, 0, 0})->setRaycastTarget(true);
    // Clips the rows to the viewport; without it scrolled rows would be drawn over the switch
    // buttons above.
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, name);
    Kit::topBand(items, 0.0f);
    Kit::column(items, 2.0f, 0.0f, true);
    scroll->content = items;
    return items;
}

std::shared_ptr<Platform::BVButton> textButton(const BVNodePtr& parent, const char* name,
                                               std::shared_ptr<BVLabel>* caption, float width,
                                               Kit::ButtonKind kind = Kit::ButtonKind::Secondary)
{
    // The caption's node is named after the button with "Label" added. The caption pointer may be
    // null for a caller that does not set the text itself.
    auto b = part(parent, name);
    Kit::prefer(b, width, Style::touchMin);
    auto button = Kit::button(b, kind);
    auto l = label(b, std::string(name) + "Label", Style::textSmall, Style::text, Align::MiddleCenter);
    // Half the gap each side: two abreast on a modal's panel on an upright window are narrow.
    Kit::fill(l->node(), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    if (caption)
        *caption = l;
    return button;
}

// The switch buttons, the filter and the list of one sub-page view.
struct View {
    // The page is what gets shown and hidden, the place is where the rows go; a caller needs both.
    BVNodePtr page, place;
};
View subView(const BVNodePtr& parent, const char* name, const char* placeName, std::shared_ptr<BVLabel>* left,
             std::shared_ptr<BVLabel>* right, std::shared_ptr<Platform::BVButton>* leftButton,
             std::shared_ptr<Platform::BVButton>* rightButton, BVVBaseProfile::Dropdown* filter,
             std::shared_ptr<BVLabel>* empty)
{
    // Each sub-page has switch buttons and a filter of its own, since the whole page is hidden
    // when the other one shows. That is why a pair of sub-pages ends up with four buttons and two
    // filters, handed out through the pointers.
    View v;
    v.page = part(parent, name);
    Kit::fill(v.page);
    auto bar = part(v.page, "Switch");
    Kit::topBand(bar, Style::touchMin, Style::gap, Style::gap);
    shareRow(bar);
    *leftButton = textButton(bar, "LeftButton", left, 90.0f);
    *rightButton = textButton(bar, "RightButton", right, 110.0f);
    filter->button = textButton(bar, "Filter", &filter->label, 120.0f, Kit::ButtonKind::Primary);
    auto viewport = part(v.page, "Viewport");
    // The list starts below the switch bar: the gap above it, its height and one gap under it.
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, Style::touchMin + 2.0f * Style::gap);
    v.place = scrollingColumn(viewport, placeName);
    // Given for the history pages only. Made after the viewport, one gap below its top edge, so
    // the text stands over the empty list.
    if (empty) {
        *empty = label(v.page, "Empty", Style::textBody, Style::textMuted, Align::MiddleCenter);
        Kit::topBand((*empty)->node(), Style::rowHeight, Style::touchMin + 3.0f * Style::gap, Style::padding);
    }
    return v;
}

// The statistics and history pages of a content.
void statisticsPages(const BVNodePtr& n, BVVBaseProfile& c, const BVProfileGames& games)
{
    c.statTab = part(n, "statTab");
    Kit::fill(c.statTab);
    // Used twice, for the statistics buttons and then for the history ones. The first four must be
    // bound before the history sub-pages overwrite the pointers.
    std::shared_ptr<Platform::BVButton> a, b, d, e;
    auto s1 = subView(c.statTab, "statGameTab", "statPlace", &c.statGameStatButton, &c.statGameGameButton, &a, &b,
                      &c.statDropdown, nullptr);
    c.statGameTab = s1.page;
    c.statPlace = s1.place;
    auto s2 = subView(c.statTab, "gameStatTab", "gameStatPlace", &c.gameStatStatButton, &c.gameStatGameButton, &d,
                      &e, &c.gameStatDropdown, nullptr);
    c.gameStatTab = s2.page;
    c.gameStatPlace = s2.place;
    c.statTemplates = {statRow(games)};
    c.gameStatTemplates = {badgeRow("ProfileGameStatRow", false)};
    std::weak_ptr<BVNode> owner = n;
    // A handler keeps the content's node weakly and looks the component up at each press, so a
    // press after the content is gone does nothing. The member pointer is all that differs between
    // the eight buttons.
    auto bindTo = [owner](const std::shared_ptr<Platform::BVButton>& button, void (BVVBaseProfile::*f)()) {
        button->onClick.add([owner, f] {
            auto o = owner.lock();
            if (auto p = o ? o->component<BVVBaseProfile>() : nullptr)
                ((*p).*f)();
        });
    };
    // The left button of either sub-page leads to the same view, and so does the right one, so
    // each action is bound twice.
    bindTo(a, &BVVBaseProfile::onStatGameTouch);
    bindTo(b, &BVVBaseProfile::onGameStatTouch);
    bindTo(d, &BVVBaseProfile::onStatGameTouch);
    bindTo(e, &BVVBaseProfile::onGameStatTouch);
    // Of each pair the first sub-page starts visible, here the games and not the players.
    s2.page->setActive(false);

    c.historyTab = part(n, "historyTab");
    Kit::fill(c.historyTab);
    auto h1 = subView(c.historyTab, "historyGameTab", "historyPlace", &c.historyGameGameButton,
                      &c.historyGameAltButton, &a, &b, &c.historyDropdown, &c.historyEmptyLabel);
    c.historyGameTab = h1.page;
    c.historyPlace = h1.place;
    auto h2 = subView(c.historyTab, "historyAltTab", "historyAltPlace", &c.historyAltGameButton,
                      &c.historyAltAltButton, &d, &e, &c.historyAltDropdown, &c.historyAltEmptyLabel);
    c.historyAltTab = h2.page;
    c.historyAltPlace = h2.place;
    c.historyTemplates = {historyRow()};
    c.historyAltTemplates = {badgeRow("ProfileHistoryAltRow", true)};
    bindTo(a, &BVVBaseProfile::onHistoryGameTouch);
    bindTo(b, &BVVBaseProfile::onHistoryAltTouch);
    bindTo(d, &BVVBaseProfile::onHistoryGameTouch);
    bindTo(e, &BVVBaseProfile::onHistoryAltTouch);
    h2.page->setActive(false);
    // Both whole tabs start hidden, which leaves the profile page as the first thing a new content
    // shows.
    c.statTab->setActive(false);
    c.historyTab->setActive(false);
}

// A content's profile tab: a padded scrolling page inside it.
BVNodePtr profilePage(const BVNodePtr& n, BVVBaseProfile& c)
{
    c.profileTab = part(n, "profileTab");
    Kit::fill(c.profileTab);
    auto viewport = part(c.profileTab, "Viewport");
    Kit::fill(viewport);
    auto page = scrollingColumn(viewport, "Page");
    // The layout group that scrollingColumn put on this node with no padding. The padding is set
    // here, on the scrolled content, so it scrolls away with the page instead of shrinking the
    // viewport.
    auto group = page->component<Platform::BVLayoutGroup>();
    for (float& p : group->padding)
        p = Style::padding;
    return page;
}

// The page's head with the avatar at its left: its picture over the default one.
BVNodePtr avatarHead(const BVNodePtr& page, std::shared_ptr<BVVAvatar>* avatarOut)
{
    // Shared by both contents. The head's height is fixed at 96, and the text lines the callers
    // put beside the avatar are measured to fit into it.
    auto head = part(page, "Head");
    Kit::prefer(head, -1.0f, 96.0f);
    auto avatarPlace = part(head, "AvatarPlace");
    // At the head's left edge: the texts beside it start past its 88 units.
    Kit::place(avatarPlace, {0.0f, 0.5f}, {88.0f, 88.0f});
    auto avatar = avatarPlace->addComponent<BVVAvatar>();
    // Its own node: hidden while the photo loads, it must not hide the avatar's place.
    auto silhouette = part(avatarPlace, "Default");
    Kit::fill(silhouette);
    avatar->m_default = Kit::image(silhouette, Style::Sprite::avatar);
    // Made after the silhouette so that it lies over it.
    auto picture = part(avatarPlace, "Picture");
    Kit::fill(picture);
    avatar->m_mainImage = Kit::image(picture, Style::Sprite::avatar);
    avatar->m_mainImage->setRaycastTarget(false);
    *avatarOut = avatar;
    return head;
}

BVTemplatePtr contentUserTemplate(const BVProfileGames& games)
{
    // The games are captured by value: the template is built later, after the reference passed to
    // this function may have ended.
    return named(BVProfileTemplates::contentUser, [games] {
        auto n = BVNode::make(BVProfileTemplates::contentUser);
        Kit::fill(n);
        auto c = n->addComponent<BVVMiniProfileUser>();
        c->games = games;
        auto page = profilePage(n, *c);

        // Head: the avatar beside the nick, the online state and the status.
        auto head = avatarHead(page, &c->m_avatar);
        auto avatarPlace = c->m_avatar->node();
        auto relationNode = part(avatarPlace, "relationPlace");
        Kit::place(relationNode, {1.0f, 0.0f}, {22.0f, 22.0f}, {-4.0f, 4.0f});
        c->m_relation = relationNode->addComponent<BVVRelation>();
        // Five marks fill the same small spot on the avatar, one for each relation, and all start
        // hidden. The table pairs the field that receives a mark with its colour.
        const std::pair<Platform::BVNodePtr BVVRelation::*, Platform::BVColor> marks[] = {
            {&BVVRelation::m_relationFriend, Style::success}, {&BVVRelation::m_relationNeutral, Style::secondary},
            {&BVVRelation::m_relationEnemy, Style::danger},   {&BVVRelation::m_relationIgnore, Style::textMuted},
            {&BVVRelation::m_relationSelf, Style::primary}};
        for (const auto& [field, colour] : marks) {
            auto m = part(relationNode, "mark");
            Kit::fill(m);
            Kit::image(m, Style::Sprite::badge, colour)->setRaycastTarget(false);
            m->setActive(false);
            // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
            c->m_relation.get()->*field = m;
        }
        auto texts = part(head, "Texts");
        // Starts 12 units past the avatar's 88.
        Kit::fill(texts, 100.0f, 0.0f, 0.0f, 0.0f);
        Kit::column(texts, 0.0f, 0.0f, false);
        c->nickLabel = label(texts, "nickLabel", Style::textHeading);
        c->onlineLabel = label(texts, "onlineLabel", Style::textSmall, Style::textMuted);
        c->statusLabel = label(texts, "statusLabel", Style::textSmall, Style::gold);
        // Three lines of 30 make 90, which fits the head's 96.
        for (const auto& l : {c->nickLabel, c->onlineLabel, c->statusLabel})
            Kit::prefer(l->node(), -1.0f, 30.0f);

        auto line = [&](const char* name, Platform::BVColor colour = Style::text) {
            auto l = label(page, name, Style::textBody, colour);
            Kit::prefer(l->node(), -1.0f, 28.0f);
            return l;
        };
        c->ratingLabel = line("ratingLabel", Style::gold);
        c->genderLabel = line("genderLabel");
        c->countryLabel = line("countryLabel");
        c->locCountryLabel = line("locCountryLabel", Style::textMuted);
        c->registerDateLabel = line("registerDateLabel", Style::textMuted);
        c->relationLabel = line("relationLabel", Style::textMuted);

        // Counters, then the actions on the user.
        auto counters = part(page, "Counters");
        Kit::prefer(counters, -1.0f, Style::touchMin);
        shareRow(counters);
        c->giftButton = textButton(counters, "giftButton", &c->giftButtonLabelExt, 150.0f);
        c->awardButton = textButton(counters, "awardButton", &c->awardButtonLabelExt, 150.0f);
        auto actions = part(page, "Actions");
        // Three rows of two hold six buttons although seven are made: relationButtons shows either
        // ban or unban, never both at once.
        Kit::prefer(actions, -1.0f, 3.0f * Style::touchMin + 2.0f * Style::gap);
        pairs(actions, 150.0f, Style::touchMin);
        c->FriendButton = textButton(actions, "FriendButton", &c->FriendButtonLabel, 150.0f);
        c->EnemyButton = textButton(actions, "EnemyButton", &c->EnemyButtonLabel, 150.0f);
        c->messageButton = textButton(actions, "messageButton", &c->messageButtonLabel, 150.0f, Kit::ButtonKind::Primary);
        c->RemoveButton = textButton(actions, "RemoveButton", &c->RemoveButtonLabel, 150.0f);
        c->banButton = textButton(actions, "banButton", &c->banButtonLabel, 150.0f, Kit::ButtonKind::Danger);
        c->unbanButton = textButton(actions, "unbanButton", &c->unbanButtonLabel, 150.0f);
        c->complaintButton = textButton(actions, "complaintButton", &c->complaintButtonLabel, 150.0f);
        c->playTogetherButton = textButton(page, "playTogetherButton", &c->playTogetherButtonLabel, -1.0f,
                                           Kit::ButtonKind::Primary);
        c->achievesLabel = line("achievesLabel", Style::textMuted);
        c->achievesNoLabel = line("achievesNoLabel", Style::textMuted);
        c->achievesPlace = part(page, "achievesPlace");
        Kit::column(c->achievesPlace, 2.0f, 0.0f, true);
        // The row is optional; when it is not registered the template list stays empty.
        if (auto row = Platform::BVTemplateLibrary::current().get("UserAchievesRow"))
            c->achievesTemplates = {row};

        // The content component must already be on the node, because the buttons made here look it
        // up there when pressed.
        statisticsPages(n, *c, games);
        return n;
    });
}


// A typed field's text and its hint, drawn each frame from the field (the password masked).
// The own profile's heading: the nick as the nick field holds it, typed changes too (the
// heading showed the login, and a person read their name as "player").
constexpr float kLoginCaption = 72.0f;
// The width kept for the caption, and also where the place beside it starts.
constexpr float kLocationCaption = 96.0f;

class NickHeading : public Platform::BVComponent {
public:
    NickHeading() : BVComponent("NickHeading") {}
    std::weak_ptr<Platform::BVInputField> input;
    std::weak_ptr<BVLabel> heading;
    void sceneLayout() override
    {
        auto i = input.lock();
        auto h = heading.lock();
        // Compared on each layout, so typed letters and a nick set by code both reach the heading
        // without the field having to announce them. The label is written only when the text
        // differs.
        if (i && h && h->text() != i->text())
            h->setText(i->text());
    }
};

class ProfileFieldText : public Platform::BVComponent {
public:
    ProfileFieldText() : BVComponent("ProfileFieldText") {}
    std::weak_ptr<BVLabel> typed, hint;
    // The first frame would otherwise show the hint and an old text until the late update.
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        // Judged by the text itself and not by what is drawn, so a masked password hides the hint
        // like any other text.
        const bool empty = f->text().empty();
        if (auto t = typed.lock())
            t->setText(f->shownText());
        if (auto h = hint.lock())
            if (auto hn = h->node(); hn && hn->activeSelf() != empty)
                hn->setActive(empty);
    }
};

std::shared_ptr<Platform::BVInputField> inputField(const BVNodePtr& parent, const char* name,
                                                   std::shared_ptr<BVLabel>* hint)
{
    auto field = part(parent, name);
    Kit::prefer(field, -1.0f, Style::fieldHeight);
    Kit::image(field, Style::Sprite::field, Style::field);
    auto input = field->addComponent<Platform::BVInputField>();
    auto typed = label(field, "Text", Style::textBody, Style::textOnField);
    Kit::fill(typed->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    *hint = label(field, std::string(name) + "PlaceHolder", Style::textBody, Style::hintOnField);
    Kit::fill((*hint)->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    // Has to sit on the field's own node, where it looks for the input. It holds the labels weakly
    // and refreshes them itself, so the input needs no link to them.
    auto shown = field->addComponent<ProfileFieldText>();
    shown->typed = typed;
    shown->hint = *hint;
    return input;
}

BVTemplatePtr contentOwnTemplate(const BVProfileGames& games)
{
    return named(BVProfileTemplates::contentOwn, [games] {
        auto n = BVNode::make(BVProfileTemplates::contentOwn);
        Kit::fill(n);
        // Added before the page is built, because the parts below store their labels and buttons
        // straight into its fields.
        auto c = n->addComponent<BVVMiniProfile>();
        c->games = games;
        auto page = profilePage(n, *c);

        // Head: the avatar with its changes beside the login, level and status.
        auto head = avatarHead(page, &c->m_avatar);
        auto texts = part(head, "Texts");
        Kit::fill(texts, 100.0f, 0.0f, 0.0f, 0.0f);
        Kit::column(texts, 0.0f, 0.0f, false);
        auto nickHeading = label(texts, "nickHeading", Style::textHeading);
        c->ratingLabel = label(texts, "ratingLabel", Style::textSmall, Style::gold);
        c->statusLabel = label(texts, "statusLabel", Style::textSmall, Style::gold);
        // Two lines of 30 here and the 36 given to the level line below add up to the head's 96,
        // so a change to one height has to be taken from another.
        for (const auto& l : {nickHeading, c->statusLabel})
            Kit::prefer(l->node(), -1.0f, 30.0f);
        // The login under the head, said to be the login.
        auto loginRow = part(page, "LoginRow");
        Kit::prefer(loginRow, -1.0f, 28.0f);
        auto loginCaption = label(loginRow, "loginCaption", Style::textBody, Style::textMuted);
        // Anchored along the row's left edge over its whole height: the size is a fixed width of
        // 72 and nothing added to the height. The login label starts at the same 72.
        loginCaption->node()->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        loginCaption->node()->transform().setPivot({0.0f, 0.5f});
        loginCaption->node()->transform().setSizeDelta({kLoginCaption, 0.0f});
        loginCaption->setText(c->localizable("profile.profile_login", "Login:"));
        c->loginLabel = label(loginRow, "loginLabel", Style::textBody, Style::text);
        Kit::fill(c->loginLabel->node(), kLoginCaption, 0.0f, 0.0f, 0.0f);
        // The level's line is the longest: beside the avatar on a modal on an upright window it
        // takes two lines.
        Kit::prefer(c->ratingLabel->node(), -1.0f, 36.0f);
        Views::BVVLabelFit::on(c->ratingLabel, Views::BVVLabelFit::Mode::TwoLines);

        auto avatarButtons = part(page, "AvatarButtons");
        // Four buttons in two columns make two rows with one gap between them.
        Kit::prefer(avatarButtons, -1.0f, 2.0f * Style::touchMin + Style::gap);
        pairs(avatarButtons, 150.0f, Style::touchMin);
        c->takeButton = textButton(avatarButtons, "takeButton", &c->takeButtonLabelExt, 150.0f);
        c->albumButton = textButton(avatarButtons, "albumButton", &c->uploadButtonLabelExt, 150.0f);
        // Only local, unlike the other captions: the content has no field for these two, so their
        // texts are set once, right here.
        std::shared_ptr<BVLabel> rotateLabel, builderLabel;
        c->rotateButton = textButton(avatarButtons, "rotateButton", &rotateLabel, 150.0f);
        c->builderButton = textButton(avatarButtons, "builderButton", &builderLabel, 150.0f);
        rotateLabel->setText(c->localizable("profile.profile_rotate", "Rotate"));
        builderLabel->setText(c->localizable("profile.profile_build", "Avatar builder"));

        c->nickInput = inputField(page, "nickInput", &c->nickPlaceHolder);
        c->passwordInput = inputField(page, "passwordInput", &c->passwordPlaceHolder);
        // Makes the field's shownText give the masked form, which ProfileFieldText then draws.
        c->passwordInput->password = true;
        // Placed on the content, with weak links to both ends, so either may go first.
        auto mirror = n->addComponent<NickHeading>();
        mirror->input = c->nickInput;
        mirror->heading = nickHeading;

        auto choices = part(page, "Choices");
        Kit::prefer(choices, -1.0f, 2.0f * Style::touchMin + Style::gap);
        pairs(choices, 150.0f, Style::touchMin);
        c->genderButton = textButton(choices, "genderButton", &c->genderLabel, 150.0f);
        c->languageDropdown.button = textButton(choices, "languageDropdown", &c->languageDropdown.label, 150.0f);
        c->countryDropdown.button = textButton(choices, "countryDropdown", &c->countryDropdown.label, 150.0f);
        c->soundButton = textButton(choices, "soundButton", &c->soundButtonLabel, 150.0f);
        // The two sound bars lie in the same place at the button's lower edge and differ only in
        // colour, so the state can be read only while one of them is hidden.
        c->soundButtonOn = part(c->soundButton->node(), "soundButtonOn");
        Kit::bottomBand(c->soundButtonOn, 4.0f);
        Kit::backdrop(c->soundButtonOn, Style::success)->setRaycastTarget(false);
        c->soundButtonOff = part(c->soundButton->node(), "soundButtonOff");
        Kit::bottomBand(c->soundButtonOff, 4.0f);
        Kit::backdrop(c->soundButtonOff, Style::textMuted)->setRaycastTarget(false);

        auto line = [&](const char* name, Platform::BVColor colour = Style::text) {
            auto l = label(page, name, Style::textBody, colour);
            Kit::prefer(l->node(), -1.0f, 28.0f);
            return l;
        };
        // Where the player is, said to be so: under the country button it read as a second country.
        auto geoRow = part(page, "LocationRow");
        Kit::prefer(geoRow, -1.0f, 28.0f);
        auto geoCaption = label(geoRow, "locationCaption", Style::textBody, Style::textMuted);
        // The same fixed-width caption as in the login row, here 96 wide, with the place starting
        // where it ends.
        geoCaption->node()->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        geoCaption->node()->transform().setPivot({0.0f, 0.5f});
        geoCaption->node()->transform().setSizeDelta({kLocationCaption, 0.0f});
        geoCaption->setText(c->localizable("profile.profile_location", "Location:"));
        c->countryGeoLabel = label(geoRow, "countryGeoLabel", Style::textBody, Style::textMuted);
        Kit::fill(c->countryGeoLabel->node(), kLocationCaption, 0.0f, 0.0f, 0.0f);
        c->registerDateLabel = line("registerDateLabel", Style::textMuted);

        auto counters = part(page, "Counters");
        Kit::prefer(counters, -1.0f, Style::touchMin);
        shareRow(counters);
        c->giftButton = textButton(counters, "giftButton", &c->giftButtonLabelExt, 150.0f);
        c->awardButton = textButton(counters, "awardButton", &c->awardButtonLabelExt, 150.0f);

        c->achievesLabel = line("achievesLabel", Style::textMuted);
        c->achievesNoLabel = line("achievesNoLabel", Style::textMuted);
        c->achievesPlace = part(page, "achievesPlace");
        Kit::column(c->achievesPlace, 2.0f, 0.0f, true);
        if (auto row = Platform::BVTemplateLibrary::current().get("UserAchievesRow"))
            c->achievesTemplates = {row};

        c->versionLabel = line("versionLabel", Style::textMuted);
        c->deleteButton = textButton(page, "deleteButton", &c->deleteAccountLabel, -1.0f, Kit::ButtonKind::Danger);

        statisticsPages(n, *c, games);
        return n;
    });
}

void addToStorage(Views::BVVPrefabStorage& storage, const char* name, BVTemplate::Builder b)
{
    // The library and the storage are checked separately: a template may be known by name and
    // still be absent from the scene list. Filling the same storage twice adds nothing the second
    // time.
    auto t = named(name, std::move(b));
    const bool held = std::any_of(storage.scenes.begin(), storage.scenes.end(),
                                  [&](const BVTemplatePtr& s) { return s && s->name() == name; });
    if (t && !held)
        storage.scenes.push_back(t);
}

// The host's tabs in one row, or in two rows of three where six would not fit their captions
// (an upright window on a short desktop); the pages under them start below the last row.
class ProfileTabRows : public Platform::BVComponent {
public:
    ProfileTabRows() : BVComponent("ProfileTabRows") {}
    static constexpr float kTab = 64.0f, kSpacing = 2.0f;
    // How far the bar starts below its parent's top edge: 0 on a screen, under the title on a
    // modal.
    float top = 0.0f;
    std::vector<std::weak_ptr<BVNode>> pages;
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        std::vector<BVNodePtr> tabs;
        // Only the tabs in use are counted, so a hidden one leaves no hole and the others move up.
        for (const auto& c : n->children())
            if (c->activeSelf())
                tabs.push_back(c);
        if (tabs.empty())
            return;
        const float width = n->localRect().width;
        const auto count = static_cast<float>(tabs.size());
        // Six tabs need 6 * 64 + 5 * 2 = 394 units to stay in one row.
        const bool one = width >= count * kTab + (count - 1.0f) * kSpacing;
        // With an odd number the first row takes the extra tab: five split into three and two.
        const float perRow = one ? count : std::ceil(count / 2.0f);
        // In two rows the tabs share the full width: 300 units with three in a row give (300 - 4)
        // / 3, about 98.7 each.
        const float w = one ? kTab : (width - (perRow - 1.0f) * kSpacing) / perRow;
        const float rows = one ? 1.0f : 2.0f;
        for (size_t i = 0; i < tabs.size(); ++i) {
            const float col = std::fmod(static_cast<float>(i), perRow), line = std::floor(static_cast<float>(i) / perRow);
            auto& t = tabs[i]->transform();
            t.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            t.setPivot({0.0f, 1.0f});
            t.setSizeDelta({w, kTabBar});
            t.setAnchoredPosition({col * (w + kSpacing), -line * (kTabBar + kSpacing)});
        }
        // Two rows take twice the tab height and the 2 units between them. The bar's own height
        // has to follow, since the pages are measured from its end.
        const float height = rows * kTabBar + (rows - 1.0f) * kSpacing;
        Kit::topBand(n, height, top, Style::gap);
        for (const auto& weak : pages)
            if (auto p = weak.lock())
                p->transform().setOffsetMax({p->transform().offsetMax().x, -(top + height + Style::gap)});
    }
};

// The tab bar of a host: six tabs, each a button with its caption and its mark.
void tabBar(const BVNodePtr& n, BVProfileTabs& tabs, const std::function<BVProfileTabs*()>& owner, float top = 0.0f)
{
    auto bar = part(n, "Tabs");
    Kit::topBand(bar, kTabBar, top, Style::gap);
    bar->addComponent<ProfileTabRows>()->top = top;
    // Ties a button's node name to the fields for its caption and mark and to the method it calls;
    // a new tab needs its row here and a page place of its own.
    struct Tab {
        const char* name;
        std::shared_ptr<BVLabel>* caption;
        BVNodePtr* mark;
        void (BVProfileTabs::*press)();
    } all[] = {{"profileTabButton", &tabs.profileLabel, &tabs.profileSelection, &BVProfileTabs::profileTabPress},
               {"giftTabButton", &tabs.giftLabel, &tabs.giftSelection, &BVProfileTabs::giftTabPress},
               {"awardTabButton", &tabs.awardLabel, &tabs.awardSelection, &BVProfileTabs::awardTabPress},
               {"photoTabButton", &tabs.photoLabel, &tabs.photoSelection, &BVProfileTabs::photoTabPress},
               {"statTabButton", &tabs.statLabel, &tabs.statSelection, &BVProfileTabs::statTabPress},
               {"historyTabButton", &tabs.historyLabel, &tabs.historySelection, &BVProfileTabs::historyTabPress}};
    for (const auto& t : all) {
        auto b = part(bar, t.name);
        auto button = Kit::button(b, Kit::ButtonKind::Flat);
        *t.caption = label(b, "Label", Style::textSmall, Style::text, Align::MiddleCenter);
        Kit::fill((*t.caption)->node(), 2.0f, 4.0f, 2.0f, 0.0f);
        *t.mark = part(b, "Selection");
        Kit::bottomBand(*t.mark, 4.0f);
        Kit::backdrop(*t.mark, Style::gold)->setRaycastTarget(false);
        // Copied out of the local array, which is gone by the time the button is pressed.
        auto press = t.press;
        button->onClick.add([owner, press] {
            // The owner finds the tabs anew at each press and gives null once the host is gone, so
            // the raw pointer is used only within this call.
            if (auto* o = owner())
                (o->*press)();
        });
    }
}

BVNodePtr pagePlace(const BVNodePtr& n, const char* tab, const char* place, BVNodePtr* tabNode, float top = 0.0f)
{
    *tabNode = part(n, tab);
    // Leaves room for a single row of tabs. If the bar breaks into two, ProfileTabRows moves this
    // edge down, which is why the page is registered with it just below.
    Kit::fill(*tabNode, 0.0f, 0.0f, 0.0f, top + kTabBar + Style::gap);
    // Found by name, so tabBar must have run on the same parent before; otherwise the page would
    // keep the one-row inset.
    if (auto bar = n->find("Tabs"))
        if (auto rows = bar->component<ProfileTabRows>())
            rows->pages.push_back(*tabNode);
    auto p = part(*tabNode, place);
    Kit::fill(p);
    return p;
}

// A profile host's screen: the tabs and their pages, with the contacts panel beside them on a
// wide screen. The user's and my own differ in their class, the profile page's place and its
// content template.
template <class Screen>
BVNodePtr hostScreen(const char* name, const char* profilePlace, const char* content)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto& lib = Platform::BVTemplateLibrary::current();
    n->addComponent<Views::BVVSceneLayout>()->m_layout = Views::BVScreenLayout::forScreens();
    Kit::backdrop(n, Style::background)->setRaycastTarget(false);
    auto s = n->addComponent<Screen>();
    auto& t = s->m_tabs;
    std::weak_ptr<BVNode> owner = n;
    // The tabs and their pages share this one node, so the side panel can narrow them all by
    // changing a single inset.
    auto main = part(n, "Main");
    Kit::fill(main);
    // The tabs are a member of the screen component, so a handler must not keep their address. It
    // holds the node weakly and reaches them through the component.
    tabBar(main, t, [owner]() -> BVProfileTabs* {
        auto o = owner.lock();
        auto screen = o ? o->component<Screen>() : nullptr;
        return screen ? &screen->m_tabs : nullptr;
    });
    t.infoPlace = pagePlace(main, "profileTab", profilePlace, &t.profileTab);
    t.giftPlace = pagePlace(main, "giftTab", "giftPlace", &t.giftTab);
    t.awardPlace = pagePlace(main, "awardTab", "awardPlace", &t.awardTab);
    t.photoPlace = pagePlace(main, "photoTab", "photoPlace", &t.photoTab);
    // Comes after the pages, and the same call also sets up how Main and the panel divide the
    // width.
    s->m_contacts = BVProfileSide::add(n, main);
    t.photoTemplate = BVProfilePhotoTab::get(false);
    // Looked up while the screen is being built, so fill registers the content first. Gift and
    // award lists are taken the same way and have to be in the library by then.
    t.infoTemplate = lib.get(content);
    t.giftTemplate = lib.get("UserPresentList");
    t.awardTemplate = lib.get("UserAwardList");
    return n;
}

// A profile host's modal: a panel over a scrim, its title beside the close button, the tabs
// under them. The own profile's takes the modal kind of the photo tab.
template <class Modal>
BVNodePtr hostModal(const char* name, const char* profilePlace, const char* content, bool modalPhotos)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    // Made before the safe area and outside it, so the darkening reaches the screen's edges while
    // the panel keeps clear of them.
    auto scrim = part(n, "Scrim");
    Kit::fill(scrim);
    Kit::backdrop(scrim, Style::scrim);
    n->addComponent<Views::BVVSafeArea>();
    auto safe = part(n, "SafeArea");
    Kit::fill(safe);
    auto panel = part(safe, "Panel");
    Kit::fill(panel, Style::padding, Style::padding, Style::padding, Style::padding);
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto m = n->addComponent<Modal>();
    m->m_title = label(panel, "Title", Style::textHeading);
    // The title is a nick: one too long even shrunk ends in "…".
    Views::BVVLabelFit::on(m->m_title, Views::BVVLabelFit::Mode::Ellipsis);
    // Kept clear of the close button on both sides, so that it stays centred over the panel.
    Kit::topBand(m->m_title->node(), Style::iconButton, Style::gap, Style::iconButton + 2.0f * Style::gap);
    auto close = part(panel, "closeButton");
    // In the panel's top right corner, level with the title (the corner is the pivot).
    Kit::place(close, {1.0f, 1.0f}, {Style::iconButton, Style::iconButton}, {-Style::gap, -Style::gap});
    auto closeButton = Kit::button(close, Kit::ButtonKind::Secondary);
    auto x = label(close, "Label", Style::textHeading, Style::text, Align::MiddleCenter);
    x->setText("X");
    Kit::fill(x->node());
    std::weak_ptr<BVNode> owner = n;
    // The button belongs to the modal it closes, so the handler holds that modal only weakly.
    closeButton->onClick.add([owner] {
        auto o = owner.lock();
        if (auto mm = o ? o->component<Modal>() : nullptr)
            mm->onClosePress();
    });
    auto& t = m->m_tabs;
    // The title line, which is as high as the close button, with a gap above and below. The tab
    // bar and the four pages must get the same value, or the pages would not start under the tabs.
    const float top = Style::iconButton + 2.0f * Style::gap;
    tabBar(panel, t, [owner]() -> BVProfileTabs* {
        auto o = owner.lock();
        auto mm = o ? o->component<Modal>() : nullptr;
        return mm ? &mm->m_tabs : nullptr;
    }, top);
    auto& lib = Platform::BVTemplateLibrary::current();
    t.infoPlace = pagePlace(panel, "profileTab", profilePlace, &t.profileTab, top);
    t.giftPlace = pagePlace(panel, "giftTab", "giftPlace", &t.giftTab, top);
    t.awardPlace = pagePlace(panel, "awardTab", "awardPlace", &t.awardTab, top);
    t.photoPlace = pagePlace(panel, "photoTab", "photoPlace", &t.photoTab, top);
    t.photoTemplate = BVProfilePhotoTab::get(modalPhotos);
    t.infoTemplate = lib.get(content);
    t.giftTemplate = lib.get("UserPresentList");
    t.awardTemplate = lib.get("UserAwardList");
    return n;
}

std::string shownText(const std::string& key, const std::string& fallback)
{
    // The localize function may not be set, and then the given English text is used.
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

// The camera window's square at its full side where the window is tall enough, smaller on a
// short one (a phone held sideways), so that the title and the buttons stay on the screen.
class CameraSquareFit : public Platform::BVComponent {
public:
    CameraSquareFit(BVNodePtr square, float side, float rest)
        : BVComponent("CameraSquareFit"), m_square(std::move(square)), m_side(side), m_rest(rest)
    {
    }
    void sceneLayout() override
    {
        auto n = node();
        auto square = m_square.lock();
        auto e = square ? square->component<Platform::BVLayoutElement>() : nullptr;
        if (!n || !e)
            return;
        // What the window leaves after everything but the square. With a full side of 400 and 300
        // for the rest, a height of 900 leaves 600 and gives the full 400, while 600 leaves 300
        // and gives 300.
        const float room = n->localRect().height - m_rest;
        // The square never falls below touchMin. The clamp needs touchMin to be no larger than the
        // full side.
        const float side = std::clamp(room, Style::touchMin, m_side);
        if (e->preferredHeight != side)
            Kit::prefer(square, -1.0f, side);
    }

private:
    std::weak_ptr<BVNode> m_square;
    float m_side, m_rest;
};

// The camera's window over the profile: the live picture and, once taken, the photo in the
// same square, and under them the buttons the camera view shows and hides as the photo is
// taken (take; again and accept; the other camera when there are several; close).
BVNodePtr cameraModal()
{
    using Camera = Views::BVVModalCamera;
    auto n = BVNode::make(Camera::ClassName);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim); // takes the touches meant for what lies under it
    auto m = n->addComponent<Camera>();
    auto frame = part(n, "Frame");
    Kit::place(frame, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    Kit::column(frame, Style::gap, Style::padding);
    auto title = label(frame, "titleLabel", Style::textTitle, Style::text, Align::MiddleCenter);
    title->setText(shownText("profile.profile_take1", "Take a photo"));
    Kit::prefer(title->node(), -1.0f, Style::textTitle + Style::gap * 2.0f);
    // The frame's inner width. The square's height is set to the same number, which is what makes
    // it square at full size.
    const float side = Style::contentWidth - 2.0f * Style::padding;
    auto square = part(frame, "Square");
    Kit::prefer(square, -1.0f, side);
    Kit::backdrop(square, Style::background);
    auto live = part(square, "Live");
    Kit::fill(live);
    m->cameraImage = live->addComponent<Platform::BVRawImage>();
    // Keeps the camera's proportions inside the square: a picture that is not square leaves bars
    // instead of being stretched.
    m->cameraFitter = live->addComponent<Platform::BVAspectRatioFitter>();
    m->cameraFitter->mode = Platform::BVAspectRatioFitter::Mode::FitInParent;
    auto photo = part(square, "Photo");
    Kit::fill(photo);
    m->capturedImage = Kit::image(photo, Style::Sprite::plain);
    auto buttons = part(frame, "Buttons");
    Kit::prefer(buttons, -1.0f, Style::buttonHeight);
    // Above and below the square: the title, the buttons, the gaps between and the frame's own
    // padding, and as much again around the frame.
    const float rest = Style::textTitle + Style::gap * 2.0f + Style::buttonHeight + Style::gap * 2.0f + Style::padding * 4.0f;
    n->addComponent<CameraSquareFit>(square, side, rest);
    Kit::row(buttons, Style::gap, 0.0f, false);
    std::weak_ptr<BVNode> w = n;
    auto add = [&](const char* name, const char* key, const char* fallback, Kit::ButtonKind kind,
                   void (*press)(Camera&)) {
        auto b = part(buttons, name);
        // A third of the inner width after two gaps, so three buttons fit abreast. Five are made,
        // and the row relies on the camera view hiding those not needed at the moment.
        Kit::prefer(b, (side - 2.0f * Style::gap) / 3.0f, Style::buttonHeight);
        auto button = Kit::button(b, kind);
        auto l = label(b, std::string(name) + "Label", Style::textBody, Style::text, Align::MiddleCenter);
        Kit::fill(l->node(), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
        l->setText(shownText(key, fallback));
        // The helper itself uses this function's locals by reference, but the handler outlives
        // them and so copies the weak node and the plain function pointer.
        button->onClick.add([w, press] {
            if (auto at = w.lock())
                if (auto c = at->component<Camera>())
                    press(*c);
        });
        return button;
    };
    // Lambdas without captures turn into plain function pointers, so each button only names the
    // camera call it makes.
    m->takePhotoButton = add("Take", "profile.camera_take", "Take", Kit::ButtonKind::Primary,
                             [](Camera& c) { c.onTakePhotoPress(); });
    m->againButton = add("Again", "profile.camera_again", "Again", Kit::ButtonKind::Secondary,
                         [](Camera& c) { c.ButtonAgain(); });
    m->acceptButton = add("Accept", "profile.camera_accept", "Use it", Kit::ButtonKind::Primary,
                          [](Camera& c) { c.onAcceptButtonPress(); });
    m->changeCameraButton = add("Change", "profile.camera_change", "Switch", Kit::ButtonKind::Secondary,
                                [](Camera& c) { c.onChangeCameraPress(); });
    m->closeButton = add("Close", "profile.camera_close", "Close", Kit::ButtonKind::Secondary,
                         [](Camera& c) { c.onCloseButtonPress(); });
    return n;
}

// The storage's modals take a template once.
void addModal(Views::BVVPrefabStorage& storage, const BVTemplatePtr& modal)
{
    // Compared by name, so a second template under a name already held is not added. A null
    // template matches nothing here and is turned away below.
    const bool held = std::any_of(storage.modals.begin(), storage.modals.end(), [&](const BVTemplatePtr& m) {
        return m && modal && m->name() == modal->name();
    });
    if (modal && !held)
        storage.modals.push_back(modal);
}

} // namespace

void BVProfileTemplates::fill(Views::BVVPrefabStorage& storage, const BVProfileGames& games)
{
    // First of all, because the screen and the modal after it fetch this content by name when they
    // are built.
    contentUserTemplate(games);
    addToStorage(storage, BVSUserInfo::sceneName,
                 [] { return hostScreen<BVSUserInfo>(BVSUserInfo::sceneName, "infoPlace", contentUser); });
    // The modal kind of the photo tab is for the own profile only, hence false here and true in
    // the other modal.
    addModal(storage, named(BVVModalUserInfo::ClassName, [] {
                 return hostModal<BVVModalUserInfo>(BVVModalUserInfo::ClassName, "infoPlace", contentUser, false);
             }));
    contentOwnTemplate(games);
    // One screen under three names, since the bars push names of their own. Each becomes a
    // separate template, and the name is captured as a pointer to a constant that lasts for the
    // whole run.
    for (const char* name : {BVSProfile::sceneName, BVSProfile::sceneNameBar, BVSProfile::sceneNameToolbar})
        addToStorage(storage, name, [name] { return hostScreen<BVSProfile>(name, "profilePlace", contentOwn); });
    addModal(storage, named(Views::BVVModalCamera::ClassName, [] { return cameraModal(); }));
    addModal(storage, named(BVVModalProfile::ClassName, [] {
                 return hostModal<BVVModalProfile>(BVVModalProfile::ClassName, "profilePlace", contentOwn, true);
             }));
    // Comes last, when the scenes and modals added above are all in the storage's lists.
    storage.create();
}

} // namespace BV::Social::Profiles
