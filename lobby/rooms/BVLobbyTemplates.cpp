#include "lobby/rooms/BVLobbyTemplates.h"

#include "lobby/entry/BVEntryTemplates.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <string>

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

// The information panel of the selected table: its two views, three sections and row templates.
void tableInfoPanel(const BVNodePtr& screen)
{
    auto info = part(screen, "TableInfo", 1000.0f, 400.0f);
    auto panel = info->addComponent<BVVTableInfo>();
    part(info, "tableInfoView", 1000.0f, 400.0f)->addComponent<Platform::BVImageGraphic>();
    part(info, "roomInfoView", 1000.0f, 400.0f)->addComponent<Platform::BVImageGraphic>();
    label(info, "roomInfoLabel");
    label(info, "m_statusText");
    for (const char* section : {"playersCell", "watcherCell", "conventionCell"}) {
        auto cell = part(info, section, 1000.0f, 120.0f);
        cell->addComponent<Platform::BVImageGraphic>();
        label(cell, "Caption");
        part(cell, "Button")->addComponent<Platform::BVButton>();
        part(cell, "CellPlace", 1000.0f, 80.0f);
    }
    panel->m_userTemplate = BVTemplate::make("Badge", [] {
        auto b = BVNode::make("Badge");
        b->transform().setSizeDelta({80.0f, 80.0f});
        b->addComponent<Views::BVVObject>();
        label(b, "Nick");
        return b;
    });
    panel->m_rowTemplate = BVTemplate::make("Row", [] {
        auto r = BVNode::make("Row");
        r->transform().setSizeDelta({1000.0f, 40.0f});
        label(r, "Caption");
        label(r, "Value");
        return r;
    });
}

BVNodePtr roomScreen(const BVTemplatePtr& list)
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

    tableInfoPanel(wrapper);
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

} // namespace

void BVLobbyTemplates::fill(Views::BVVPrefabStorage& storage)
{
    BVEntryTemplates::registerAll(); // the layouts
    auto& lib = Platform::BVTemplateLibrary::current();
    lobbyScreen<BVSLobby>(lib, "BVSLobby");
    lobbyScreen<BVSQuick>(lib, "BVSQuick");
    lobbyScreen<BVSCategory>(lib, "BVSCategory");
    cellTemplates(lib);
    if (!lib.get(BVSRoomQuick::sceneName))
        lib.add(BVSRoomQuick::sceneName, [list = tableListTemplate()] { return roomScreen(list); });
    auto held = [&](const std::string& name) {
        for (auto& t : storage.scenes)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : {"BVSLobby", "BVSQuick", "BVSCategory", BVSRoomQuick::sceneName})
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    storage.create();
}

} // namespace BV::Lobby
