#include "lobby/rooms/BVLobbyTemplates.h"

#include "lobby/entry/BVEntryTemplates.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace BV::Lobby {

namespace {

using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;

BVTemplatePtr screenLayout()
{
    auto& l = Platform::BVTemplateLibrary::current();
    auto layout = l.get(BVEntryTemplates::layoutWithBars);
    return layout ? layout : l.get(BVEntryTemplates::layoutPlain);
}

BVNodePtr part(const BVNodePtr& parent, const std::string& name, float w = 200.0f, float h = 40.0f)
{
    auto n = parent->addChild(name);
    n->transform().setSizeDelta({w, h});
    return n;
}

std::shared_ptr<Platform::BVLabel> label(const BVNodePtr& parent, const std::string& name)
{
    return part(parent, name)->addComponent<Platform::BVLabel>();
}

// A press on the node reaches `fn` with the component of type C on `owner`, while both live.
template <class C, class Fn>
void onPress(const BVNodePtr& pressed, const BVNodePtr& owner, Fn fn)
{
    std::weak_ptr<BVNode> w = owner;
    pressed->addComponent<Platform::BVButton>()->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto c = n->component<C>())
                fn(*c);
    });
}

template <class Screen>
void lobbyScreen(Platform::BVTemplateLibrary& lib, const char* name)
{
    if (lib.get(name))
        return;
    lib.add(name, [] {
        auto n = BVNode::make("Lobby");
        n->addComponent<Screen>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
        n->addChild("GridLayOutGroup")->addComponent<Platform::BVLabel>();
        n->addChild("m_playersCount")->addComponent<Platform::BVLabel>();
        return n;
    });
}

// ---- Category cells: the button is the cell itself, the counter sits in its badge.

template <class Cell>
BVNodePtr categoryCell(const char* name)
{
    auto n = BVNode::make(name);
    n->transform().setSizeDelta({300.0f, 300.0f});
    auto cell = n->addComponent<Cell>();
    onPress<Cell>(n, n, [](Cell& c) { c.onButtonPress(); });
    cell->button = n->component<Platform::BVButton>();
    cell->buttonIcon = part(n, "buttonIcon", 240.0f, 240.0f)->addComponent<Platform::BVImageGraphic>();
    cell->buttonIconMask = part(n, "buttonIconMask", 240.0f, 240.0f)->addComponent<Platform::BVImageGraphic>();
    cell->CaptionText = label(n, "CaptionText");
    auto badge = part(n, "iconCount", 60.0f, 40.0f);
    badge->addComponent<Platform::BVImageGraphic>();
    cell->iconCount = badge->addComponent<Views::BVVObject>();
    cell->count = label(badge, "count");
    return n;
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
            auto cell = n->component<BVVCategoryCollectionQuickCell>();
            auto classic = part(n, "ClassicButton");
            onPress<BVVCategoryCollectionQuickCell>(classic, n, [](auto& c) { c.onClassicPress(); });
            cell->PlayText = label(classic, "PlayText");
            return n;
        });
    if (!lib.get("BVVCategoryCollectionDoubleCell"))
        lib.add("BVVCategoryCollectionDoubleCell", [] {
            auto n = categoryCell<BVVCategoryCollectionDoubleCell>("DoubleCell");
            auto cell = n->component<BVVCategoryCollectionDoubleCell>();
            auto second = part(n, "Button2");
            onPress<BVVCategoryCollectionDoubleCell>(second, n, [](auto& c) { c.onButton2Press(); });
            cell->Caption2Text = label(second, "Caption2Text");
            return n;
        });
}

// ---- The room screen's table list

// A seat: its marker (one sign of twelve) and its rating stars.
BVTemplatePtr seatTemplate(const char* corner)
{
    auto man = BVTemplate::make("BVVQuickMan", [] {
        auto n = BVNode::make("Man");
        n->transform().setSizeDelta({60.0f, 60.0f});
        auto m = n->addComponent<BVVQuickMan>();
        for (auto* sign : {&m->m_place, &m->m_free, &m->m_exiter, &m->m_plus, &m->m_friend, &m->m_neutral,
                           &m->m_enemy, &m->m_ignore, &m->m_vip, &m->m_club, &m->m_gold, &m->m_platinum}) {
            auto s = part(n, "sign", 60.0f, 60.0f);
            s->addComponent<Platform::BVImageGraphic>();
            *sign = s->addComponent<Views::BVVObject>();
        }
        return n;
    });
    auto rating = BVTemplate::make("Rating", [] {
        auto n = BVNode::make("Rating");
        n->transform().setSizeDelta({60.0f, 20.0f});
        n->addComponent<Views::BVVObject>();
        label(n, "Stars");
        return n;
    });
    return BVTemplate::make(std::string("Seat") + corner, [corner, man, rating] {
        auto n = BVNode::make(std::string("Seat") + corner);
        n->transform().setSizeDelta({60.0f, 80.0f});
        auto seat = n->addComponent<BVVQuickUserPlace>();
        seat->m_manPlace = part(n, "ManPlace", 60.0f, 60.0f);
        seat->m_ratingPlace = part(n, "RatingPlace", 60.0f, 20.0f);
        seat->m_manTemplate = man;
        seat->m_ratingTemplate = rating;
        return n;
    });
}

BVTemplatePtr tableCellTemplate()
{
    auto tl = seatTemplate("TL");
    auto tr = seatTemplate("TR");
    auto bl = seatTemplate("BL");
    auto br = seatTemplate("BR");
    return BVTemplate::make("BVVQuickTableCell", [tl, tr, bl, br] {
        auto n = BVNode::make("TableCell");
        n->transform().setSizeDelta({1000.0f, 140.0f});
        auto cell = n->addComponent<BVVQuickTableCell>();
        cell->m_userTL = tl;
        cell->m_userTR = tr;
        cell->m_userBL = bl;
        cell->m_userBR = br;
        onPress<BVVQuickTableCell>(n, n, [](BVVQuickTableCell& c) { c.onCellTouch(); });
        part(n, "BackShine", 1000.0f, 140.0f)->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
        // Seat groups for two to ten seats, as the cell looks them up by name.
        auto places = part(n, "Places", 600.0f, 140.0f);
        for (int32_t seats = 2; seats <= 10; ++seats) {
            auto group = part(places, "Places " + std::to_string(seats), 600.0f, 140.0f);
            for (int32_t s = 1; s <= seats; ++s)
                part(group, "Place " + std::to_string(s), 60.0f, 80.0f);
        }
        for (const char* l : {"m_betLabel", "m_timeLabel", "m_customLabel", "m_watchersLabel"})
            label(n, l);
        for (const char* i : {"m_watchersImage", "m_watchersImage2", "m_status", "Key"})
            part(n, i, 40.0f, 40.0f)->addComponent<Platform::BVImageGraphic>();
        using Touch = void (BVVQuickTableCell::*)();
        const std::pair<const char*, Touch> buttons[] = {{"m_ButtonPlay", &BVVQuickTableCell::onPlayTouch},
                                                         {"m_ButtonPlayPass", &BVVQuickTableCell::onPlayPassTouch},
                                                         {"m_ButtonWatch", &BVVQuickTableCell::onWatchTouch},
                                                         {"m_ButtonWatchPass", &BVVQuickTableCell::onWatchPassTouch},
                                                         {"m_ButtonLock", &BVVQuickTableCell::onLockTouch}};
        for (const auto& [name, touch] : buttons)
            onPress<BVVQuickTableCell>(part(n, name, 160.0f, 80.0f), n, [touch](BVVQuickTableCell& c) { (c.*touch)(); });
        return n;
    });
}

BVTemplatePtr tableListTemplate()
{
    auto cell = tableCellTemplate();
    auto holder = BVTemplate::make("BVVScrollCellHolder", [] {
        auto n = BVNode::make("Holder");
        n->transform().setSizeDelta({1000.0f, 140.0f});
        auto h = n->addComponent<Views::BVVScrollCellHolder>();
        h->CullListner = n->addComponent<Platform::BVImageGraphic>();
        return n;
    });
    return BVTemplate::make("BVVQuickCollection", [cell, holder] {
        auto n = BVNode::make("TableList");
        n->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        n->transform().setPivot({0.5f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        // Rows inset from the viewport's edges: a holder counts as shown when a corner lies inside.
        auto stack = n->addComponent<Platform::BVLayoutGroup>();
        stack->spacing = 8.0f;
        stack->padding[0] = stack->padding[2] = stack->padding[3] = 10.0f;
        auto list = n->addComponent<BVVQuickCollection>();
        list->m_cellTemplate = cell;
        list->m_holderTemplate = holder;
        return n;
    });
}

// ---- A table drawn large, its sections and rows: shared by the room's panel and the table's page

// A seat badge of one corner style: the seat's button (its images are the seat's state) and
// the nick beside it, on the side of the table's edge.
BVTemplatePtr seatBadgeTemplate(const char* corner)
{
    const bool left = corner[1] == 'L';
    const bool top = corner[0] == 'T';
    return BVTemplate::make(std::string("SeatBadge") + corner, [corner, left, top] {
        auto n = BVNode::make(std::string("SeatBadge") + corner);
        n->transform().setSizeDelta({120.0f, 120.0f});
        n->addComponent<Views::BVVObject>();
        auto seat = part(n, "Seat", 100.0f, 100.0f);
        seat->addComponent<Views::BVVButtonLongShort>();
        seat->addComponent<Platform::BVImageGraphic>();
        auto nick = part(n, "Nick", 160.0f, 30.0f);
        nick->transform().setAnchoredPosition({left ? -40.0f : 40.0f, top ? 70.0f : -70.0f});
        nick->addComponent<Platform::BVLabel>();
        return n;
    });
}

// Seat anchors around an oval table, seat 1 at the bottom (where the own seat is drawn).
void seatGroups(const BVNodePtr& places, std::vector<BVNodePtr>& groups)
{
    constexpr float kPi = 3.14159265f;
    for (int32_t seats = 2; seats <= 10; ++seats) {
        auto group = part(places, "Places " + std::to_string(seats), 800.0f, 400.0f);
        for (int32_t s = 0; s < seats; ++s) {
            const float a = -kPi / 2.0f + 2.0f * kPi * static_cast<float>(s) / static_cast<float>(seats);
            auto anchor = part(group, "Place " + std::to_string(s + 1), 120.0f, 120.0f);
            anchor->transform().setAnchoredPosition({380.0f * std::cos(a), 190.0f * std::sin(a)});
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
        n->transform().setSizeDelta({1000.0f, 560.0f});
        auto v = n->addComponent<BVVBigTable>();
        auto view = [&](const char* name) {
            auto p = part(n, name, 800.0f, 400.0f);
            p->addComponent<Platform::BVImageGraphic>();
            return p->addComponent<Views::BVVObject>();
        };
        v->m_back10 = view("Back10");
        v->m_back10->node()->setActive(false); // only under tables of more than five seats
        v->m_empty = view("Empty");
        v->m_destroyed = view("Destroyed");
        v->m_places = view("Places");
        seatGroups(v->m_places->node(), v->places);
        v->m_betLabel = label(n, "Bet");
        v->m_timeLabel = label(n, "Time");
        v->m_infoL = label(n, "InfoLeft");
        v->m_infoM = label(n, "InfoMiddle");
        v->m_infoR = label(n, "InfoRight");
        using Touch = void (BVVBigTable::*)();
        const std::pair<const char*, Touch> buttons[] = {
            {"PlayButton", &BVVBigTable::onTablePlay},        {"PlayPassButton", &BVVBigTable::onTablePlayPass},
            {"PlayLockButton", &BVVBigTable::onTablePlayLock}, {"WatchTableButton", &BVVBigTable::onTableWatch},
            {"WatchPassTableButton", &BVVBigTable::onTableWatchPass},
            {"WatchLockTableButton", &BVVBigTable::onTableWatchLock}};
        std::shared_ptr<Platform::BVButton>* fields[] = {&v->m_buttonPlay,      &v->m_buttonPlayPass,
                                                        &v->m_buttonPlayLock,  &v->m_buttonWatch,
                                                        &v->m_buttonWatchPass, &v->m_buttonWatchLock};
        for (size_t i = 0; i < std::size(buttons); ++i) {
            auto b = part(n, buttons[i].first, 160.0f, 70.0f);
            onPress<BVVBigTable>(b, n, [touch = buttons[i].second](BVVBigTable& t) { (t.*touch)(); });
            *fields[i] = b->component<Platform::BVButton>();
        }
        v->m_userTL = tl;
        v->m_userTR = tr;
        v->m_userBL = bl;
        v->m_userBR = br;
        v->m_userInfoScreen = "BVSUserInfo";
        v->SpritePlace_up = Platform::BVSprite::named("table_place_up");
        v->SpritePlace_down = Platform::BVSprite::named("table_place_down");
        v->SpritePlace_hl = Platform::BVSprite::named("table_place_hl");
        v->SpritePlace_yellow_up = Platform::BVSprite::named("table_place_yellow_up");
        v->SpritePlace_yellow_down = Platform::BVSprite::named("table_place_yellow_down");
        v->SpritePlace_yellow_hl = Platform::BVSprite::named("table_place_yellow_hl");
        v->SpritePlace_close = Platform::BVSprite::named("table_place_close");
        v->SpriteInfo_up = Platform::BVSprite::named("table_place_info_up");
        v->SpriteInfo_down = Platform::BVSprite::named("table_place_info_down");
        v->SpriteInfo_hl = Platform::BVSprite::named("table_place_info_hl");
        return n;
    });
}

// A user's badge in a players or watchers section.
BVTemplatePtr userBadgeTemplate()
{
    return BVTemplate::make("UserBadge", [] {
        auto b = BVNode::make("UserBadge");
        b->transform().setSizeDelta({100.0f, 120.0f});
        b->addComponent<Views::BVVObject>();
        part(b, "Avatar", 100.0f, 100.0f)->addComponent<Platform::BVImageGraphic>();
        label(b, "Nick");
        return b;
    });
}

// One setting: its label and its value side by side.
BVTemplatePtr settingRowTemplate()
{
    return BVTemplate::make("SettingRow", [] {
        auto r = BVNode::make("SettingRow");
        r->transform().setSizeDelta({1000.0f, 40.0f});
        r->addComponent<BVVTableInfoCell>();
        r->addComponent<Platform::BVLayoutGroup>(Platform::BVLayoutGroup::Axis::Horizontal)->fitContent = false;
        label(r, "Caption")->node()->transform().setSizeDelta({600.0f, 40.0f});
        label(r, "Value")->node()->transform().setSizeDelta({400.0f, 40.0f});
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
// sections (badges side by side, rows one under another). `touches` binds the section
// buttons: join, watch and, for the settings, the table's page.
void tableParts(const BVNodePtr& parent, bool touches)
{
    part(parent, "bigTablePlace", 1000.0f, 560.0f);
    auto status = part(parent, "Status", 1000.0f, 40.0f);
    status->addComponent<Platform::BVLayoutGroup>(Platform::BVLayoutGroup::Axis::Horizontal)->spacing = 10.0f;
    part(status, "m_status", 40.0f, 40.0f)->addComponent<Platform::BVImageGraphic>();
    part(status, "m_statusText", 400.0f, 40.0f)->addComponent<Platform::BVLabel>();
    using Touch = void (BVVTableInfoSectionCell::*)();
    const std::pair<const char*, Touch> sections[] = {{"playersCell", &BVVTableInfoSectionCell::onJoinTouch},
                                                      {"watcherCell", &BVVTableInfoSectionCell::onWatchTouch},
                                                      {"conventionCell", &BVVTableInfoSectionCell::onTableInfoTouch}};
    for (const auto& [name, touch] : sections) {
        auto cell = part(parent, name, 1000.0f, 160.0f);
        cell->addComponent<Platform::BVImageGraphic>();
        cell->addComponent<BVVTableInfoSectionCell>();
        label(cell, "Caption");
        label(cell, "CaptionAdd");
        if (touches)
            onPress<BVVTableInfoSectionCell>(part(cell, "Button", 160.0f, 40.0f), cell,
                                             [touch](BVVTableInfoSectionCell& c) { (c.*touch)(); });
        const bool rows = std::string_view(name) == "conventionCell";
        auto place = part(cell, "CellPlace", 1000.0f, 120.0f);
        auto stack = place->addComponent<Platform::BVLayoutGroup>(rows ? Platform::BVLayoutGroup::Axis::Vertical
                                                                        : Platform::BVLayoutGroup::Axis::Horizontal);
        stack->spacing = rows ? 4.0f : 10.0f;
    }
}

// The information panel of the selected table: the room summary, and the table's view that
// scrolls its big table, status and sections.
void tableInfoPanel(const BVNodePtr& screen, const TableTemplates& templates)
{
    auto info = part(screen, "TableInfo", 1000.0f, 600.0f);
    auto panel = info->addComponent<BVVTableInfo>();
    label(info, "roomInfoLabel");
    auto summary = part(info, "roomInfoView", 1000.0f, 560.0f);
    summary->addComponent<Platform::BVImageGraphic>();
    for (const char* l : {"roomInfoTableCreateInvitationLabel", "roomInfoTableCreateInvitationLabel2",
                          "roomInfoPlayersLabel", "roomInfoWatchersLabel", "roomInfoConventionLabel"})
        label(summary, l);
    auto view = part(info, "tableInfoView", 1000.0f, 560.0f);
    view->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto content = part(view, "Content", 1000.0f, 0.0f);
    content->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->transform().setPivot({0.5f, 1.0f});
    content->addComponent<Platform::BVLayoutGroup>()->spacing = 10.0f;
    scroll->content = content;
    tableParts(content, true);
    auto loader = part(info, "tableInfoLoader", 80.0f, 80.0f);
    loader->addComponent<Platform::BVImageGraphic>();
    templates.give(*panel);
}

BVNodePtr roomScreen(const BVTemplatePtr& list, const TableTemplates& templates)
{
    auto n = BVNode::make("Room");
    n->transform().setSizeDelta({1000.0f, 1000.0f});
    auto room = n->addComponent<BVSRoomQuick>();
    room->m_collectionTemplate = list;
    n->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    auto wrapper = part(n, "WrapperPlace", 1000.0f, 1000.0f);
    wrapper->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    wrapper->transform().setSizeDelta({0.0f, 0.0f});
    wrapper->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);

    auto filters = part(wrapper, "Filters", 1000.0f, 60.0f);
    using Touch = void (BVSRoomQuick::*)();
    const std::pair<const char*, Touch> filterButtons[] = {{"Filter1", &BVSRoomQuick::onAnyPlacesTouch},
                                                           {"Filter2", &BVSRoomQuick::onSuitableTouch},
                                                           {"Filter3", &BVSRoomQuick::onBlindsTouch}};
    for (const auto& [name, touch] : filterButtons) {
        auto b = part(filters, std::string(name) + "Button", 300.0f, 60.0f);
        onPress<BVSRoomQuick>(b, n, [touch](BVSRoomQuick& s) { (s.*touch)(); });
        label(b, std::string(name) + "ButtonLabel");
        part(b, std::string(name) + "Shine", 300.0f, 60.0f)->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
    }

    // The list's viewport: the middle of the screen, between the filters and the panel.
    auto viewport = part(wrapper, "CellCollectionPlace", 1000.0f, 1000.0f);
    viewport->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
    label(wrapper, "CollectionInvitationLabel");
    auto create = part(wrapper, "CollectionInvitationCreateButton");
    onPress<BVSRoomQuick>(create, n, [](BVSRoomQuick& s) { s.onCreateTouch2(); });
    label(create, "CollectionInvitationCreateButtonLabel");

    tableInfoPanel(wrapper, templates);
    // The road to the selected table's own page.
    auto page = part(wrapper, "TableInfoButton", 160.0f, 80.0f);
    onPress<BVSRoomQuick>(page, n, [](BVSRoomQuick& s) { s.onTableInfo(); });
    // Two groups of action buttons, each with its label.
    const std::pair<const char*, Touch> actions[] = {
        {"WatchButton", &BVSRoomQuick::onWatch},    {"WatchPassButton", &BVSRoomQuick::onWatch},
        {"WatchLockButton", nullptr},               {"JoinButton", &BVSRoomQuick::onJoin},
        {"JoinPassButton", &BVSRoomQuick::onJoin},  {"JoinLockButton", nullptr}};
    for (const char* suffix : {"", "2"}) {
        auto bar = part(wrapper, std::string("Actions") + suffix, 1000.0f, 80.0f);
        for (const auto& [name, touch] : actions) {
            auto b = part(bar, std::string(name) + suffix, 160.0f, 80.0f);
            if (touch)
                onPress<BVSRoomQuick>(b, n, [touch](BVSRoomQuick& s) { (s.*touch)(); });
            else
                b->addComponent<Platform::BVButton>();
            if (*suffix == '\0')
                label(b, std::string(name) + "Label");
        }
    }
    auto create2 = part(wrapper, "CreateButton");
    onPress<BVSRoomQuick>(create2, n, [](BVSRoomQuick& s) { s.onCreateTouch(); });
    label(create2, "CreateButtonLabel");
    auto quick = part(wrapper, "PlayQuickButton");
    onPress<BVSRoomQuick>(quick, n, [](BVSRoomQuick& s) { s.onQuickPlay(); });
    label(quick, "PlayQuickButtonLabel");
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string q = "PlayQuick" + std::to_string(i);
        auto b = part(wrapper, q + "Button");
        onPress<BVSRoomQuick>(b, n, [i](BVSRoomQuick& s) { s.onQuickPlay(i - 1); });
        label(b, q + "ButtonLabel");
    }
    return n;
}

// The page of one table: caption, the join and watch buttons with their labels, the table's
// parts as the panel has them, and the tabs with their markers. The competition and the tops
// are places their views go into.
BVNodePtr tableInfoScreen(const TableTemplates& templates)
{
    auto screen = BVNode::make("TableInfo");
    screen->transform().setSizeDelta({1000.0f, 1000.0f});
    auto page = screen->addComponent<BVSTableInfo>();
    screen->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    // One column that scrolls.
    auto view = part(screen, "Page", 1000.0f, 1000.0f);
    view->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    view->transform().setSizeDelta({0.0f, 0.0f});
    view->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto n = part(view, "Content", 1000.0f, 0.0f);
    n->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    n->transform().setPivot({0.5f, 1.0f});
    n->addComponent<Platform::BVLayoutGroup>()->spacing = 10.0f;
    scroll->content = n;
    // The page's captions come before the sections', which carry the same names.
    auto head = part(n, "Head", 1000.0f, 60.0f);
    head->addComponent<Platform::BVLayoutGroup>(Platform::BVLayoutGroup::Axis::Horizontal)->spacing = 20.0f;
    label(head, "Caption");
    label(head, "CaptionAdd");

    using Touch = void (BVSTableInfo::*)();
    auto bar = part(n, "Actions", 1000.0f, 80.0f);
    bar->addComponent<Platform::BVLayoutGroup>(Platform::BVLayoutGroup::Axis::Horizontal)->spacing = 10.0f;
    const std::pair<const char*, Touch> actions[] = {
        {"WatchButton", &BVSTableInfo::onWatch},   {"WatchPassButton", &BVSTableInfo::onWatch},
        {"WatchLockButton", nullptr},              {"JoinButton", &BVSTableInfo::onJoin},
        {"JoinPassButton", &BVSTableInfo::onJoin}, {"JoinLockButton", nullptr}};
    for (const auto& [name, touch] : actions) {
        auto b = part(bar, name, 160.0f, 80.0f);
        if (touch)
            onPress<BVSTableInfo>(b, screen, [touch](BVSTableInfo& s) { (s.*touch)(); });
        else
            b->addComponent<Platform::BVButton>();
        label(b, std::string(name) + "Label");
    }

    auto table = part(n, "Table", 1000.0f, 0.0f);
    table->addComponent<Platform::BVLayoutGroup>()->spacing = 10.0f;
    tableParts(table, false);
    templates.give(*page);

    auto tabs = part(n, "Tabs", 1000.0f, 60.0f);
    tabs->addComponent<Platform::BVLayoutGroup>(Platform::BVLayoutGroup::Axis::Horizontal)->spacing = 10.0f;
    const std::tuple<const char*, const char*, Touch> tabButtons[] = {
        {"CompetitionTabButton", nullptr, &BVSTableInfo::showCompetitionTab},
        {"AbsoluteTabButton", "absoluteSelection", &BVSTableInfo::showAbsoluteTab},
        {"ProgressTabButton", "progressSelection", &BVSTableInfo::showProgressTab},
        {"TopTabButton", "topSelection", &BVSTableInfo::showTopTab},
        {"Top2TabButton", "top2Selection", &BVSTableInfo::showTop2Tab}};
    for (const auto& [name, marker, touch] : tabButtons) {
        auto b = part(tabs, name, 180.0f, 60.0f);
        onPress<BVSTableInfo>(b, screen, [touch](BVSTableInfo& s) { (s.*touch)(); });
        if (marker) {
            auto m = part(b, marker, 180.0f, 8.0f);
            m->addComponent<Platform::BVImageGraphic>();
            m->setActive(std::string_view(marker) == "absoluteSelection");
        }
    }
    const std::pair<const char*, const char*> pages[] = {
        {"competitionTab", "Competition"}, {"topTab", "TopRate"}, {"top2Tab", "TopWin"}};
    for (const auto& [tab, place] : pages) {
        auto p = part(n, tab, 1000.0f, 400.0f);
        p->addComponent<Platform::BVImageGraphic>()->setAlpha(0.0f);
        part(p, place, 1000.0f, 400.0f);
        p->setActive(std::string_view(tab) == "competitionTab");
    }
    return screen;
}

// The status icons the table views show, unless the application's sprites carry their own.
void statusSprites()
{
    auto sprites = Views::BVVSpriteStorage::getInstance();
    if (!sprites) {
        sprites = std::make_shared<Views::BVVSpriteStorage>();
        sprites->create();
        Views::BVVSpriteStorage::setInstance(sprites);
    }
    if (!sprites->m_sprites)
        sprites->m_sprites.emplace();
    if (sprites->m_sprites->count("statustable"))
        return;
    auto icons = std::make_shared<Views::BVVSpriteCollection>();
    icons->m_name = "statusTable";
    for (const char* name : {"table_icon_status_ordinary", "table_icon_status_vip", "table_icon_status_club",
                             "table_icon_status_vip_gold", "table_icon_status_vip_platinum"})
        icons->m_sprites.push_back(Platform::BVSprite::named(name, 40.0f, 40.0f));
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
    statusSprites();
    auto held = [&](const std::string& name) {
        for (auto& t : storage.scenes)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : {"BVSLobby", "BVSQuick", "BVSCategory", BVSRoomQuick::sceneName, BVSTableInfo::sceneName})
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    storage.create();
}

} // namespace BV::Lobby
