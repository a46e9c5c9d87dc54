/*
 * Builds the node trees of the room screen, the page of one table, and the password screen and
 * modal of a private table, and registers the status icons. Each builder creates named nodes,
 * styles them, attaches the component that drives the screen and binds presses to that component's
 * methods. Node names are the link between the parts: RoomLayout and the builders find nodes by
 * them, so a renamed node must be renamed at its lookups too. The room screen gets its main
 * rectangles from RoomLayout, while the table page and the password forms stack their parts in
 * columns.
 */
#include "lobby/rooms/BVLobbyTemplateParts.h"

#include "lobby/rooms/BVLobbyIcons.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVSTablePassword.h"
#include "lobby/rooms/BVVModalTablePassword.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <string_view>
#include <tuple>

namespace BV::Lobby::TemplateParts {

// Places the room screen's parts in the wrapper: the filters over the list, the quick-play
// row and the bottom bar under it, and the tabs (the information panel first) beside the list
// on a wide screen, above it on a narrow one. A quick-play button shows only while it has a caption.
class RoomLayout : public Platform::BVComponent {
public:
    RoomLayout() : BVComponent("RoomLayout") {}
    // Works out each rectangle afresh from the wrapper's current size and keeps nothing between
    // passes. Coordinates start at the lower left and y grows upwards: the bottom bar is placed
    // first, the filters hang from the top, and the list takes what is left between them.
    void sceneLayout() override
    {
        auto n = node();
        if (!n)
            return;
        const auto r = n->localRect();
        // Written as negated comparisons so that a NaN size returns here as well as a zero or
        // negative one.
        if (!(r.width > 0.0f) || !(r.height > 0.0f))
            return;
        constexpr float g = Style::gap, bh = Style::buttonHeight;
        const float left = g, bottom = g, w = r.width - 2.0f * g, h = r.height - 2.0f * g;
        // Both conditions must hold: 1024 by 600 is wide, but 700 by 400 and 900 by 1200 are laid
        // out as narrow.
        const bool wide = r.width > r.height && r.width >= 800.0f;

        // The captions are read before anything is placed, because one visible quick-play button
        // is enough to reserve a whole row below the list.
        bool anyQuick = false;
        for (int32_t i = 1; i <= 3; ++i) {
            auto b = n->find("PlayQuick" + std::to_string(i) + "Button");
            auto l = b ? b->find("PlayQuick" + std::to_string(i) + "ButtonLabel") : nullptr;
            auto t = l ? l->component<BVLabel>() : nullptr;
            const bool on = t && !t->text().empty();
            // The state is set only when it differs, so a pass that changes nothing leaves the
            // node alone.
            if (b && b->activeSelf() != on)
                b->setActive(on);
            anyQuick = anyQuick || on;
        }

        float listW = w;
        if (wide) {
            // The side panel takes 40% of the width within limits: a width of 800 gives 320, 1000
            // gives 400, and 1300 would give 520 but is held at 480.
            const float panelW = std::clamp(r.width * 0.4f, 320.0f, 480.0f);
            listW = w - panelW - g;
            place("RoomTabs", left + listW + g, bottom, panelW, h);
        }
        // The bottom bar: create, quick play, watch and join, the table's page.
        const float slot = (listW - Style::iconButton - 4.0f * g) / 4.0f;
        // Four slots, the icon button and the four gaps between them add up to listW. "Actions"
        // spans two slots and the gap between them, which leaves one gap before the icon button at
        // the right end.
        place("CreateButton", left, bottom, slot, bh);
        place("PlayQuickButton", left + slot + g, bottom, slot, bh);
        place("Actions", left + 2.0f * (slot + g), bottom, 2.0f * slot + g, bh);
        place("TableInfoButton", left + listW - Style::iconButton, bottom + (bh - Style::iconButton) / 2.0f,
              Style::iconButton, Style::iconButton);
        // From here "below" is the lower edge of the space left for the list; it moves up one more
        // row only when a quick-play button shows.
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
            // On a narrow screen the tabs take 45% of the space between the filters and the lower
            // rows. With top at 600 and below at 200 that is 180, and the list gets the rest less
            // a gap. The lower limit of zero keeps the panel from a negative height on a very
            // short screen.
            const float panelH = std::max(0.0f, (top - below) * 0.45f);
            place("RoomTabs", left, top - panelH, w, panelH);
            top -= panelH + g;
        }
        place("CellCollectionPlace", left, below, listW, top - below);
        // The invitation of an empty list, in the list's middle.
        const float mid = (below + top) / 2.0f;
        // The label's lower edge lies half a gap above the middle and the button's upper edge half
        // a gap below it, so the two stay one gap apart whatever the list's height.
        place("CollectionInvitationLabel", left + g, mid + g / 2.0f, listW - 2.0f * g, 3.0f * (Style::textBody + 6.0f));
        const float createW = std::min(listW - 2.0f * g, Style::contentWidth / 2.0f);
        place("CollectionInvitationCreateButton", left + (listW - createW) / 2.0f, mid - g / 2.0f - bh, createW, bh);
    }

private:
    void place(const std::string& name, float x, float y, float w, float h) const
    {
        // A name with no node is skipped, so the layout also works on a wrapper that lacks some of
        // the parts.
        if (auto c = node()->find(name))
            setRect(c, x, y, w, h);
    }
};

// A tab page's place: the view the social layer registered for it takes it ("BVRoomPlace" +
// place), else it stays an empty node of that name.
void roomPlace(const BVNodePtr& page, const std::string& place)
{
    auto view = Platform::BVTemplateLibrary::current().get("BVRoomPlace" + place);
    // A template that is not registered and one that builds nothing both end in the empty node, so
    // the page gets a child in either case.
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
    // Each row holds the button's name, its marker's name, the method to call, the text key and
    // the fallback caption. The order sets the position from left to right, and the first row is
    // the one marked as selected.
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
        // The method pointer is copied into the lambda by an init-capture, since a structured
        // binding cannot be captured by its name before C++20. The copy also lets the handler
        // outlive this loop.
        onPress<BVSRoomQuick>(b, screen, [touch = touch](BVSRoomQuick& s) { (s.*touch)(); });
        auto m = part(b, marker);
        Kit::bottomBand(m, 4.0f, 0.0f, Style::gap);
        // The marker lies on the button, so it must not take the presses meant for it.
        Kit::image(m, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        // The counter was already raised by share above, so 1 means the first button; its marker
        // matches the page left active below.
        m->setActive(i == 1);
    }
    // A null place marks the table's panel, which is built here; the other pages are filled
    // through roomPlace.
    const std::pair<const char*, const char*> pages[] = {
        {"tableInfoTab", nullptr}, {"competitionTab", "Competition"}, {"topTab", "TopRate"}, {"top2Tab", "TopWin"}};
    for (const auto& [tab, place] : pages) {
        auto p = part(area, tab);
        // The page leaves the height of the tab buttons and one gap free, so it does not run under
        // them.
        Kit::fill(p, 0.0f, 0.0f, 0.0f, Style::buttonHeight + Style::gap);
        clear(p); // the screen shows and hides a page through a component of it
        if (place)
            roomPlace(p, place);
        else {
            tableInfoPanel(p, templates);
            Kit::fill(p->find("TableInfo"));
        }
        // Just the page without a place, the table's panel, starts active, in step with the marker
        // lit above.
        p->setActive(!place);
    }
}

// Puts the screen component on the root and the layout component on the wrapper, then fills the
// wrapper with parts in no particular position. Button handlers get the root node, where they find
// BVSRoomQuick. The parts placed by RoomLayout must be children of the wrapper, since it searches
// from its own node.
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
        // The highlight starts fully transparent rather than inactive, so showing it is a matter
        // of alpha alone.
        lit->setAlpha(0.0f);
        lit->setRaycastTarget(false);
        Kit::fill(label(b, std::string(name) + "ButtonLabel")->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    }

    // The list's viewport: it clips the rows, reports which show and scrolls the list.
    auto viewport = part(wrapper, "CellCollectionPlace");
    clear(viewport, true);
    viewport->addComponent<Platform::BVRectMask>();
    // Only vertical scrolling is wanted, as RoomLayout gives the viewport the full width of the
    // list.
    viewport->addComponent<Platform::BVScrollView>()->horizontal = false;
    Kit::label(part(wrapper, "CollectionInvitationLabel"), Style::textBody, Style::textMuted, Align::MiddleCenter,
               Overflow::Wrap);
    auto create = part(wrapper, "CollectionInvitationCreateButton");
    captioned(create, ButtonKind::Primary, "CollectionInvitationCreateButtonLabel");
    // This button and the one in the bottom bar call different methods, onCreateTouch2 here and
    // onCreateTouch there, so they are not interchangeable.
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
    // The suffix goes on the bar and its buttons alike, so the second group has names such as
    // "JoinButton2" in "Actions2" and a search by name can tell the groups apart.
    for (const char* suffix : {"", "2"}) {
        auto bar = part(wrapper, std::string("Actions") + suffix);
        int32_t i = 0;
        for (const auto& [name, touch] : actions) {
            auto b = part(bar, std::string(name) + suffix);
            // The first three entries share the left half and the last three the right, one on top
            // of another. This relies on the order of the actions table: a watch entry moved
            // behind a join entry would land in the wrong half.
            share(b, i++ < 3 ? 0 : 1, 2);
            const bool locked = touch == nullptr;
            // The counter has already moved on, so i <= 3 means the same three watch entries as
            // the test i++ < 3 above. "JoinButton", at index 3, sees 4 here and becomes primary.
            Kit::button(b, locked ? ButtonKind::Secondary : i <= 3 ? ButtonKind::Secondary : ButtonKind::Primary);
            // An entry without a method is a locked button: it is drawn but gets no handler and
            // cannot be pressed.
            if (touch)
                onPress<BVSRoomQuick>(b, n, [touch = touch](BVSRoomQuick& s) { (s.*touch)(); });
            else
                b->component<Platform::BVButton>()->setInteractable(false);
            // The "2" group gets no captions, so code that looks for a label such as
            // "JoinButtonLabel" finds it in the first group alone.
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
    // The node names count from 1 and the method's argument from 0: "PlayQuick1Button" calls
    // onQuickPlay(0). RoomLayout hides a button again while its label is empty, so the caption
    // alone decides whether it shows.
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
    // The root carries the BVSTableInfo component and the layout, "Page" is the clipping viewport,
    // and "Content" is the column that moves inside it. Parts must be added to "Content" to scroll
    // with the rest, and their order there is their order on the page.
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
    // Without this link the scroll view would not know which node to move.
    scroll->content = n;
    // The page's captions come before the sections', which carry the same names.
    auto head = part(n, "Head");
    head->transform().setSizeDelta({0.0f, Style::textTitle + Style::gap});
    auto caption = label(head, "Caption", Style::textTitle, Style::text, Align::MiddleLeft);
    // The caption takes the left 60% of the head and "CaptionAdd" the other 40%. With the pivot on
    // the left edge, the negative width takes one gap off the caption's right end, which keeps the
    // two texts apart.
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
        // The counter is already past this entry, so i <= 3 means the watch buttons. The locked
        // join button, sixth in the table, is made secondary by having no method; the other two
        // join buttons are primary.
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
    // The first tab has no marker, and there are five tabs for the three pages below: the absolute
    // and progress tabs have no page of their own in this tree.
    const std::tuple<const char*, const char*, Touch, const char*> tabButtons[] = {
        {"CompetitionTabButton", nullptr, &BVSTableInfo::showCompetitionTab, "tableinfo.competition"},
        {"AbsoluteTabButton", "absoluteSelection", &BVSTableInfo::showAbsoluteTab, "tableinfo.absolute"},
        {"ProgressTabButton", "progressSelection", &BVSTableInfo::showProgressTab, "tableinfo.progress"},
        {"TopTabButton", "topSelection", &BVSTableInfo::showTopTab, "tableinfo.top"},
        {"Top2TabButton", "top2Selection", &BVSTableInfo::showTop2Tab, "tableinfo.top2"}};
    // The counter is reused from the action buttons, where it ended at 6; it must restart because
    // it also indexes the fallback captions.
    i = 0;
    const std::string fallbacks[] = {"competition", "absolute", "progress", "top", "top wins"};
    for (const auto& [name, marker, touch, key] : tabButtons) {
        auto b = part(tabs, name);
        share(b, i, 5, Style::gap / 2.0f);
        // The fallback is picked by position, so the captions must keep the same order and number
        // as the tab buttons. The counter is raised only after both uses.
        captioned(b, ButtonKind::Secondary, std::string(name) + "Label", text(key, fallbacks[i]));
        ++i;
        onPress<BVSTableInfo>(b, screen, [touch = touch](BVSTableInfo& s) { (s.*touch)(); });
        if (marker) {
            auto m = part(b, marker);
            Kit::bottomBand(m, 4.0f, 0.0f, Style::gap);
            Kit::image(m, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
            // Going through string_view compares the characters; comparing the two pointers would
            // compare addresses. The absolute marker starts lit together with the competition
            // page, which is the one left active below.
            m->setActive(std::string_view(marker) == "absoluteSelection");
        }
    }
    const std::pair<const char*, const char*> pages[] = {
        {"competitionTab", "Competition"}, {"topTab", "TopRate"}, {"top2Tab", "TopWin"}};
    for (const auto& [tab, place] : pages) {
        auto p = part(n, tab);
        // A page gets a fixed height of 400 because it is an item of the column, unlike the room
        // screen's pages, which fill their area.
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
    // The caller names the hint's node, and passwordModal finds the hint again by that name, so
    // the two strings there must agree.
    Kit::fill(label(n, hintName, Style::textBody, Style::hintOnField, Align::MiddleLeft)->node(), Style::padding, 0.0f,
              Style::padding, 0.0f);
    return f;
}

// Builds one centred column: the hint text, the entry field, the join button, and then a picture,
// a text and a button for topping up. All of them are left active here; this function does not
// choose between the entry part and the top-up part.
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
    // The field belongs to the screen's tree, so a handler holding a strong pointer to the screen
    // would form a cycle and keep the whole tree alive.
    std::weak_ptr<BVNode> w = screen;
    // Makes a text handler from a method of BVSTablePassword. The node and its component are
    // looked up at the time of the call, and the event is dropped when either is gone.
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

// Differs from the password screen in that the component gets direct references to its labels,
// field and buttons. A new control the modal has to reach must therefore be assigned here as well
// as built.
BVNodePtr passwordModal()
{
    auto n = BVNode::make("BVVModalTablePassword");
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim); // takes the touches meant for what lies under it
    auto m = n->addComponent<BVVModalTablePassword>();
    auto frame = part(n, "Frame");
    Kit::place(frame, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    // The frame lets touches through to the scrim behind it, which covers the whole screen and
    // stops them there.
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    Kit::column(frame, Style::padding, Style::section);
    m->titleLabel = label(frame, "titleLabel", Style::textTitle, Style::text, Align::MiddleCenter, Overflow::Wrap);
    Kit::prefer(m->titleLabel->node(), -1.0f, Style::textTitle + Style::gap * 2.0f);
    auto field = part(frame, "PasswordInputField");
    Kit::prefer(field, -1.0f, Style::fieldHeight);
    m->PasswordInputField = passwordField(field, "PasswordPlaceHolder");
    m->PasswordPlaceHolder = field->find("PasswordPlaceHolder")->component<BVLabel>();
    std::weak_ptr<BVNode> w = n;
    // Wraps a method without arguments as a callback that holds the modal weakly, for the same
    // reason as on the password screen: the callbacks are stored in the modal's own children.
    auto call = [w](void (BVVModalTablePassword::*fn)()) {
        return [w, fn] {
            if (auto mn = w.lock())
                if (auto c = mn->component<BVVModalTablePassword>())
                    (c.get()->*fn)();
        };
    };
    // The field's events deliver the typed text, but the modal's methods take no argument, so a
    // small lambda drops it.
    m->PasswordInputField->onValueChanged.add(
        [f = call(&BVVModalTablePassword::onPasswordEditChange)](const std::string&) { f(); });
    m->PasswordInputField->onEndEdit.add(
        [f = call(&BVVModalTablePassword::onPasswordEditEnd)](const std::string&) { f(); });
    auto buttons = part(frame, "Buttons");
    Kit::prefer(buttons, -1.0f, Style::buttonHeight);
    auto cancel = part(buttons, "cancelButton");
    share(cancel, 0, 2, Style::padding);
    captioned(cancel, ButtonKind::Secondary, "cancelButtonLabel");
    // captioned creates the label and the button component, so these lookups must come after it;
    // before it, find would have no label to return. The same order holds for the join button
    // below.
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
    // Going through storage() ensures that both the storage and its map exist, so the map can be
    // used at once.
    auto sprites = BVLobbyIcons::storage();
    // The map key is all lower case while the collection's own name is "statusTable". The check
    // here and the insertion at the end must use the same spelling, or the icons would be added
    // again on each call.
    if (sprites->m_sprites->count("statustable"))
        return;
    auto icons = std::make_shared<Views::BVVSpriteCollection>();
    icons->m_name = "statusTable";
    // An ordinary table shows a person, the tables of the user statuses a coin.
    icons->m_sprites.push_back(alias("table_icon_status_ordinary", Style::Sprite::iconUser));
    for (const char* name : {"table_icon_status_vip", "table_icon_status_club", "table_icon_status_vip_gold",
                             "table_icon_status_vip_platinum"})
        icons->m_sprites.push_back(alias(name, Style::Sprite::iconCoins));
    // The map is made from the finished collection; an icon pushed after this step would be in the
    // collection but not in the map.
    sprites->m_collections.push_back(icons);
    (*sprites->m_sprites)["statustable"] = Views::BVVSpriteStorage::mapOf(*icons);
}

} // namespace BV::Lobby::TemplateParts
