/*
 * Takes one table from the lobby's answer to a running game and back. On show the window picks an
 * adapter by the table's handle, sends a join, quick-play or create request, and builds the game
 * once a good answer arrives; a table given as a location is created without a request. When the
 * screen leaves, the adapter is destroyed first and one leave notice goes out. m_adapter marks a
 * live game: answers that arrive without it are ignored. m_isLeave keeps the leave notice from
 * being sent twice, and m_steppedBack keeps the window from popping its screen twice.
 */
#include "game/window/BVVGameWindow.h"

#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterCore.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVGames.h"
#include "game/window/BVGameWindowHost.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/window/BVSGame.h"
#include "game/framework/IBVVGameMenus.h"
#include "ui/screens/BVContextTextCode.h"
#include "session/BVLobbySessionLink.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVGraphics.h"
#include "session/BVSessionRequest.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVDevice.h"

#include <charconv>
#include <climits>
#include <optional>
#include <vector>

namespace BV::Game {

namespace {

// The table lives in a runtime slot rather than in the window, so everything in one client that
// asks table() gets the same model, and changes such as setId() are seen by all of them.
struct TableSlot {
    Models::BVMTablePtr table;
};

std::shared_ptr<TableSlot> tableSlot()
{
    return Common::BVRuntime::current().slotOr<TableSlot>([] { return std::make_shared<TableSlot>(); });
}

// The game view's menus, when it has them.
IBVVGameMenus* menus(const IBVVGamePtr& view)
{
    // A null view gives null here as well, so callers need a single test. The pointer is owned by
    // the view and must not be kept beyond it.
    return dynamic_cast<IBVVGameMenus*>(view.get());
}

} // namespace

Models::BVMTablePtr BVVGameWindow::table()
{
    return tableSlot()->table;
}

void BVVGameWindow::setTable(Models::BVMTablePtr table)
{
    tableSlot()->table = std::move(table);
}

BVVGameWindow::~BVVGameWindow()
{
    if (m_answers)
        m_answers->destroy();
}

std::shared_ptr<BVVGameWindow> BVVGameWindow::self() const
{
    // Looks itself up on its node to get a shared pointer; while the window is on no node the
    // result is null.
    auto n = node();
    return n ? n->component<BVVGameWindow>() : nullptr;
}

void BVVGameWindow::setScene(BVSGame* scene)
{
    m_scene = scene;
}

Views::BVNavigatorBase* BVVGameWindow::nav() const
{
    return m_scene ? m_scene->navigator() : nullptr;
}

// ---- Views for the controller

IBVVGamePtr BVVGameWindow::LoadGameView()
{
    if (!m_gameViewTemplate || !m_gamePlace) {
        logMsg("LoadGameView: the game has no view in this build");
        return nullptr;
    }
    auto n = m_gameViewTemplate->build();
    if (!n)
        return nullptr;
    // Placed before the view is known to be usable, so the failure below has to destroy the node
    // again.
    m_gamePlace->addChild(n);
    IBVVGamePtr view;
    // Only components of the template's root node are searched, and the first game view wins; a
    // view on a child node is not found.
    for (auto& c : n->components())
        if (auto v = std::dynamic_pointer_cast<IBVVGame>(c)) {
            view = v;
            break;
        }
    if (!view) {
        logErr("LoadGameView: the view template holds no game view");
        n->destroy();
        return nullptr;
    }
    // Node and view are kept together: onSleepTry() tests the node, the menus and onWake() use the
    // view, and destroyGameView() clears both.
    m_gameViewGO = n;
    m_gameView = view;
    return view;
}

void BVVGameWindow::destroyGameView()
{
    if (m_gameViewGO)
        m_gameViewGO->destroy();
    m_gameViewGO = nullptr;
    m_gameView = nullptr;
}

IBVVGameConventionPtr BVVGameWindow::LoadGameConvention()
{
    // The area is activated first, also when no view can be loaded; the returned view is not kept
    // by the window.
    SetActiveConvention(true);
    if (!m_conventionPlace || !m_conventionTemplate) {
        logErr("Convention not Loaded");
        return nullptr;
    }
    auto n = m_conventionTemplate->build();
    if (!n)
        return nullptr;
    m_conventionPlace->addChild(n);
    for (auto& c : n->components())
        if (auto v = std::dynamic_pointer_cast<IBVVGameConvention>(c))
            return v;
    logErr("Convention not Loaded");
    n->destroy();
    return nullptr;
}

// ---- Areas and bars

void BVVGameWindow::SetActiveBackload(bool active)
{
    if (m_backload)
        m_backload->setActive(active);
}

void BVVGameWindow::SetActiveConvention(bool active)
{
    if (m_convention)
        m_convention->setActive(active);
    // The balance is refreshed each time the area is activated. The standard bar has no CashLabel,
    // so only a template that brings one gets the text.
    if (!active || !m_barsConvention.navBar)
        return;
    // A lobby bar in the create-table area shows the balance.
    if (auto cash = m_barsConvention.navBar->find("CashLabel"))
        if (auto label = cash->component<Platform::BVLabel>()) {
            auto server = Modules::BVLobbySessionLink::current();
            label->setText(std::to_string(server ? server->balance() : 0));
        }
}

void BVVGameWindow::SetActiveGame(bool active)
{
    if (m_game)
        m_game->setActive(active);
}

void BVVGameWindow::setNavBarCaption(const std::string& caption)
{
    // All three bars get the caption, so it is right whichever area shows next; a missing bar or
    // label is skipped.
    for (Bars* bars : {&m_barsBackLoad, &m_barsConvention, &m_barsGame})
        if (bars->navBar)
            if (auto at = bars->navBar->find("CaptionLabel"))
                if (auto label = at->component<Platform::BVLabel>())
                    label->setText(caption);
}

void BVVGameWindow::makeBars(Bars& bars, bool navbarFirst)
{
    auto host = BVGameWindowHost::current();
    // More than 10 in either direction counts as a cutout: 0 and 44 choose navbarTypeAlt, 10 and
    // 10 do not. An unset hook counts as none, and without an alternative template the usual bar
    // stays.
    const bool cutout = (host->horizontalCutout && host->horizontalCutout() > 10.0f) ||
                        (host->verticalCutout && host->verticalCutout() > 10.0f);
    const auto navbarType = cutout && bars.navbarTypeAlt ? bars.navbarTypeAlt : bars.navbarType;
    auto make = [](const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& type) -> Platform::BVNodePtr {
        if (!place || !type)
            return nullptr;
        auto n = type->build();
        if (n)
            place->addChild(n);
        return n;
    };
    bars.statusBar = make(bars.statusbarPlace, bars.statusbarType);
    if (navbarFirst) {
        bars.navBar = make(bars.navbarPlace, navbarType);
        bars.toolBar = make(bars.toolbarPlace, bars.toolbarType);
    } else {
        bars.toolBar = make(bars.toolbarPlace, bars.toolbarType);
        bars.navBar = make(bars.navbarPlace, navbarType);
    }
}

void BVVGameWindow::onStart()
{
    // A second start would build a second set of bars into the same places.
    if (m_started)
        return;
    m_started = true;
    makeBars(m_barsBackLoad, false);
    makeBars(m_barsConvention, false);
    makeBars(m_barsGame, true);
    const std::string loading = localizable("game.game_loading", "Loading");
    if (m_loadingLabel)
        m_loadingLabel->setText(loading);
    SetActiveConvention(false);
    setNavBarCaption(loading);
}

// ---- Navigation

void BVVGameWindow::prevwindow()
{
    // With an adapter the press is the game's to handle. Without one the window pops the screen
    // itself, once per show: a second press finds m_steppedBack set, which OnSceneShowBegin() and
    // onDrop() reset.
    if (m_adapter) {
        m_adapter->hardButtonPress();
    } else if (auto* n = nav(); n && !m_steppedBack) {
        m_steppedBack = true;
        n->sceneBack(false);
    }
}

void BVVGameWindow::goBack()
{
    prevwindow();
}

void BVVGameWindow::onHardBackButtonPress()
{
    if (m_adapter)
        m_adapter->hardButtonPress();
}

void BVVGameWindow::goToBank()
{
    if (auto* m = menus(m_gameView); m && m->canOpenBankMenu())
        m->openBankMenu();
    else if (auto* n = nav())
        n->gotoScene("BVSBank");
}

void BVVGameWindow::goToMessages()
{
    // Over the create-table settings the table's chat panel is hidden: the messages screen serves.
    const bool settingsShown = m_convention && m_convention->activeSelf();
    if (auto* m = menus(m_gameView); m && m->canOpenChatMenu() && !settingsShown)
        m->openChatMenu();
    else if (auto* n = nav())
        n->gotoScene("BVSCommunication");
}

void BVVGameWindow::goToTop()
{
    if (auto* m = menus(m_gameView); m && m->canOpenTopMenu())
        m->openTopMenu();
    else if (auto* n = nav())
        n->gotoScene("BVSTop");
}

void BVVGameWindow::goToProfile()
{
    if (auto* m = menus(m_gameView); m && m->canOpenProfileMenu())
        m->openProfileMenu();
    else if (auto* n = nav())
        n->gotoScene(m_screenProfile);
}

void BVVGameWindow::goToBetterTable(const BVDataPtr& conditions)
{
    // When the view opens its own menu, the conditions passed in are not used.
    if (auto* m = menus(m_gameView); m && m->canOpenBetterTableMenu())
        m->openBetterTableMenu();
    else
        sendBetterTable(conditions);
}

void BVVGameWindow::goToTableInfo()
{
    if (auto me = Models::BVMUser::bvMe())
        me->setLocation(std::string("showTableInfo"));
    if (auto* n = nav())
        n->gotoScene("BVSTableInfo", table());
}

void BVVGameWindow::goToInfo()
{
    if (!Views::BVVDevice::current().isPad()) {
        if (auto* n = nav())
            n->gotoScene("BVSHelpTopic");
        return;
    }
    auto manager = Views::BVVModalManager::manager();
    if (!manager)
        return;
    auto t = table();
    auto host = BVGameWindowHost::current();
    // The target completes the text key: a suffix 'abc' gives 'help.text_abc'. Without a hook or a
    // table it is empty, and the fallback for an unknown key is an empty text.
    const std::string target = host->helpTarget && t ? host->helpTarget(t->handle()) : std::string();
    auto news = std::dynamic_pointer_cast<Views::BVVModalNews>(
        manager->modalShow(std::string(Views::BVVModalNews::ClassName), nullptr, true));
    if (news)
        news->setLabes(localizable("help.titleGame", "Help"), localizable("help.text_" + target, ""),
                       localizable("lobby.modalExternalNo", "Close"));
}

void BVVGameWindow::openGameMenu()
{
    // Without a game view of its own the bar's menu button still leads somewhere: the help.
    if (auto* m = menus(m_gameView))
        m->openGameMenu();
    else
        goToInfo();
}

// ---- Life cycle, forwarded by the hosting screen

void BVVGameWindow::OnSceneCreate()
{
    logMsg("Create " + className());
    m_isLeave = false;
    // Answers are addressed to this object instead of the window, so destroying it cuts off
    // replies still on their way.
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVVGameWindowAnswers");
        m_answers->create();
    }
}

void BVVGameWindow::OnSceneDestroy()
{
    logMsg("Destroy " + className());
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitHide(true);
    if (m_adapter) {
        // The screen went without hiding first (the client is going): the table still ends.
        auto adapter = std::move(m_adapter);
        // The member is emptied before destroy(), so a call back into the window during it meets
        // no adapter.
        m_adapter = nullptr;
        adapter->destroy(true);
    }
    if (m_answers)
        m_answers->destroy();
    m_answers = nullptr;
}

void BVVGameWindow::OnSceneShowBegin()
{
    logMsg("Enter " + className());
    auto context = m_scene ? m_scene->context() : nullptr;
    Models::BVMTablePtr t = std::dynamic_pointer_cast<Models::BVMTable>(context);
    const bool fromPath = !t;
    if (!t) {
        auto path = Views::textOf(context);
        t = std::make_shared<Models::BVMTable>(path.value_or(""));
    }
    // Shown again over the same table, the window keeps the table its adapter plays at (a
    // better table changed its id).
    if (!m_adapter || !table())
        setTable(t);
    else
        t = table();
    if (!m_adapter)
        m_adapter = BVAdapterCreator::adapter(t->handle());
    eventSign(eventDrop, &BVVGameWindow::onDrop);
    eventSign(eventBestFound, &BVVGameWindow::onTableJoin);
    m_isLeave = false;
    m_steppedBack = false;
    if (!m_adapter) {
        logErr("no adapter for the game '" + t->handle() + "'");
        return;
    }
    // A game that already exists only needs showing again, so no request goes out for it.
    if (m_adapter->isCreated()) {
        m_adapter->showGame();
        return;
    }
    if (fromPath) {
        createGame();
        return;
    }
    // A known id wins over the quick-play wish: id 15 joins even with m_wantToQuickPlay set, id 0
    // with it quick-plays, and id 0 without it creates a table.
    if (t->id() > 0)
        sendTableJoin();
    else if (t->m_wantToQuickPlay)
        sendTableQuickPlay();
    else
        sendTableCreate();
}

void BVVGameWindow::OnSceneHideBegin()
{
    logMsg("Leave " + className());
    eventUnsignAll();
    auto* n = nav();
    // While this screen is last in the stack the adapter and its game are kept, and the next show
    // resumes them. In any other case, or without a navigator, the table ends here.
    const bool leaving = !n || n->LastSceneInStack() != m_scene;
    if (leaving) {
        if (auto adapter = std::move(m_adapter)) {
            m_adapter = nullptr;
            adapter->destroy(true);
        }
        BVMGameConvention::setCurrentFilter(nullptr);
        auto t = table();
        // An id of 0 or less names no table to leave, so the plain lobby return is sent instead.
        if (!t || t->id() <= 0)
            sendLobbyReturn();
        else
            sendTableLeave();
    } else if (m_adapter) {
        m_adapter->hideGame();
    }
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalHide(std::string("BVVGameChatModal"));
}

void BVVGameWindow::onSleepTry()
{
    logMsg("onSleepTry");
    // The game's startReplace() runs before the adapter goes to sleep. Each cast may fail, and
    // then only startReplace() is skipped; sleepGame() is still called.
    if (m_gameViewGO)
        if (auto core = std::dynamic_pointer_cast<BVAdapterCore>(m_adapter))
            if (auto bridge = std::dynamic_pointer_cast<BVAGameController>(core->game()))
                if (bridge->game())
                    bridge->game()->startReplace();
    if (m_adapter)
        m_adapter->sleepGame();
}

void BVVGameWindow::onWake()
{
    logMsg("onWake");
    // A failed wake and a missing adapter end alike: the screen is popped and the waiting modal
    // closed.
    if (m_adapter && m_adapter->wakeGame()) {
        if (!m_gameView)
            viewLoadedWithoutView();
        return;
    }
    if (auto* n = nav())
        n->sceneBack(false);
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitHide(true);
}

// ---- Lobby requests

BVDataPtr BVVGameWindow::tableNode(bool withId) const
{
    auto t = table();
    auto node = Common::BVData::bvData("table");
    if (!t)
        return node;
    // Quick play, create and better table leave the id out here, because the server chooses the
    // table.
    if (withId)
        node->attrAdd("id", t->id());
    node->attrAdd("room", t->room());
    node->attrAdd("handle", t->handle());
    return node;
}

bool BVVGameWindow::send(const std::string& path, const BVDataPtr& table,
                         void (BVVGameWindow::*reply)(const Common::BVEventPtr&))
{
    auto server = Modules::BVLobbySessionLink::current();
    if (!server)
        return false;
    auto data = Common::BVData::bvData("data");
    data->nodeAdd(table);
    // Leave notices pass no reply and expect no answer, so they need no receiver.
    if (!reply)
        return server->sendServer(path, data, nullptr, Common::BVAction());
    // The receiver dies with the window; the session skips a receiver that is gone.
    std::weak_ptr<BVVGameWindow> weak = self();
    return server->sendServer(path, data, m_answers, Common::BVAction::fn([weak, reply](const Common::BVEventPtr& e) {
                                  if (auto w = weak.lock())
                                      ((*w).*reply)(e);
                              }));
}

void BVVGameWindow::sendTableJoin()
{
    auto t = table();
    if (!t)
        return;
    auto node = tableNode(true);
    node->attrAdd("watch", t->m_wantToWatch ? "yes" : "no");
    if (!t->m_password.empty())
        node->attrAdd("key", t->m_password);
    node->attrAdd("version", BVGames::versionForGameWithName(t->handle()));
    logMsg("sendTableJoin " + t->path());
    send("/lobby/table_join", node, &BVVGameWindow::onTableJoin);
}

void BVVGameWindow::sendTableQuickPlay()
{
    auto t = table();
    if (!t)
        return;
    auto node = tableNode(false);
    node->attrAdd("version", BVGames::versionForGameWithName(t->handle()));
    auto conditions = node->nodeAdd("conditions");
    if (t->id() > 0)
        conditions->attrAdd("id", t->id());
    auto convention = t->convention() ? t->convention()->xml() : nullptr;
    if (convention) {
        // The work is done on a clone: the edits below would otherwise change the table's own
        // settings, which a later request reads again.
        auto copy = convention->clone();
        // The server reads the filters only as attributes of the conditions.
        if (auto filters = copy->node("filters")) {
            // For example, a filters node with places=4 ends up as places=4 on the conditions and
            // is then removed from the copy.
            for (int32_t i = 0; i < filters->attrCount(); ++i)
                conditions->attrAdd(filters->attrName(i), filters->attrValue(i));
            copy->nodeDel("filters");
            copy->attrDel("betMax");
        }
        conditions->nodeAdd(copy);
    }
    logMsg("sendTableQuickPlay " + t->handle() + "/" + std::to_string(t->room()));
    send("/lobby/table_quick", node, &BVVGameWindow::onTableQuickPlay);
}

void BVVGameWindow::sendTableCreate()
{
    auto t = table();
    if (!t)
        return;
    auto node = tableNode(false);
    node->attrAdd("version", BVGames::versionForGameWithName(t->handle()));
    logMsg("sendTableCreate " + t->handle() + "/" + std::to_string(t->room()));
    send("/lobby/table_create", node, &BVVGameWindow::onTableCreater);
}

void BVVGameWindow::sendBetterTable(const BVDataPtr& conditions)
{
    auto t = table();
    if (!t)
        return;
    auto node = tableNode(false);
    node->attrAdd("version", BVGames::versionForGameWithName(t->handle()));
    // A node passed in is extended itself, not copied, so the caller's node carries the added
    // attributes afterwards.
    auto c = conditions ? conditions : Common::BVData::bvData("conditions");
    if (t->id() > 0) {
        c->attrAdd("id", t->id());
        c->attrAdd("places", t->placeCount());
        // Lists the free-place counts from 1 up to m_placeFree: 3 gives '1,2,3', while 1, 0 or
        // less gives '1'.
        std::string free = "1";
        for (int32_t i = 2; i <= t->m_placeFree; ++i)
            free += "," + std::to_string(i);
        c->attrAdd("free", free);
    }
    node->nodeAdd(c);
    logMsg("sendBetterTable " + t->path());
    send("/lobby/table_best", node, &BVVGameWindow::onBetterTable);
}

void BVVGameWindow::sendTableLeave()
{
    // One flag serves both notices, so sendTableLeave() and sendLobbyReturn() together send at
    // most one per show.
    if (m_isLeave)
        return;
    auto node = tableNode(true);
    node->attrAdd("return", "1");
    send("/lobby/table_leave", node, nullptr);
    m_isLeave = true;
}

void BVVGameWindow::sendLobbyReturn()
{
    if (m_isLeave)
        return;
    auto node = Common::BVData::bvData("room");
    node->attrAdd("currency", "all");
    node->attrAdd("type", "all");
    send("/lobby/lobby_return", node, nullptr);
    m_isLeave = true;
}

// ---- Answers

BVDataPtr BVVGameWindow::goodAnswer(const Common::BVEventPtr& e)
{
    // The failure can sit at four levels: the event, the request, the message itself, or an
    // 'error' element as the message's first child. Callers only see null. A message without
    // children passes, so the id is checked separately.
    if (!e || e->isError())
        return nullptr;
    auto request = std::dynamic_pointer_cast<Modules::BVSessionRequest>(e->m_data);
    if (!request || request->isError())
        return nullptr;
    auto msg = request->msg();
    if (!msg || msg->isError())
        return nullptr;
    auto first = msg->node(0);
    if (first && first->isName("error"))
        return nullptr;
    return msg;
}

void BVVGameWindow::failTo(const std::vector<std::string>& names, int64_t code)
{
    auto* n = nav();
    if (!n)
        return;
    // The user never got to the table: there is nothing to leave.
    m_isLeave = true;
    auto error = Common::BVData::bvData("error");
    error->attrAdd("code", code);
    // A road from a screen not in the list (the lobby's own game cells) goes back to that
    // screen, not to the bottom of the stack.
    auto targets = names;
    bool listed = false;
    for (const auto& l : n->layouts())
        for (const auto& name : names)
            listed = listed || (l && l->node() && Views::BVVObject::lower(l->node()->name()) == Views::BVVObject::lower(name));
    const auto& layouts = n->layouts();
    // Example: with a lobby, a game-cell screen and this screen in the stack and no listed name
    // among them, the game-cell screen at index 1 becomes the extra target.
    if (!listed && layouts.size() >= 2 && layouts[layouts.size() - 2] && layouts[layouts.size() - 2]->node())
        targets.push_back(layouts[layouts.size() - 2]->node()->name());
    n->scenePopToAndPush(targets, "BVSError", error);
}

void BVVGameWindow::viewLoadedWithoutView()
{
    // Stands in for the report of a view: the adapter is told that loading is done, because there
    // is no view to tell it. An adapter without the common interface is left alone.
    if (auto common = std::dynamic_pointer_cast<IBVAdapterCommon>(m_adapter))
        common->gameLoaded();
}

void BVVGameWindow::createGame()
{
    auto t = table();
    if (!m_adapter || !t)
        return;
    if (!m_adapter->createGame(t, self())) {
        logErr("createGame: no game for '" + t->handle() + "'");
        failTo({"BVSTablePassword", "BVSRoom", "BVSQuick"}, errorTableJoin);
        return;
    }
    // Checked after createGame(), since LoadGameView() may have filled the member during it.
    if (!m_gameView)
        viewLoadedWithoutView();
}

void BVVGameWindow::onTableJoin(const Common::BVEventPtr& e)
{
    // Without an adapter the screen was left or dropped while the answer was on its way, so the
    // answer is ignored.
    if (!m_adapter)
        return;
    // Ends the delayed call that onBetterTable() scheduled, as this method also serves
    // eventBestFound.
    eventUnscheduleAll();
    auto msg = goodAnswer(e);
    auto t = table();
    // An answer that names another table is not this join's.
    if (msg && t && msg->isAttr("table.id") && msg->attrInt("table.id") != t->id()) {
        logErr("onTableJoin: the answer is for the table " + msg->attrStr("table.id").value_or("") + ", not " +
               std::to_string(t->id()));
        msg = nullptr;
    }
    if (msg) {
        createGame();
        return;
    }
    failTo({"BVSTablePassword", "BVSRoom", "BVSQuick"}, errorTableJoin);
}

namespace {
// The table id of a quick-play, create or better-table answer, or 0 when it has none.
int32_t answeredId(const BVDataPtr& msg)
{
    auto text = msg ? msg->attrStr("table.id") : std::nullopt;
    if (!text)
        return 0;
    int64_t id = 0;
    // The whole text must be a positive number that fits the id: '12' gives 12, while '12a', '-3',
    // '0' and '2147483648' give 0. Parsing into 64 bits lets the range test see a value just past
    // the limit.
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), id);
    if (ec != std::errc() || end != text->data() + text->size() || id <= 0 || id > INT32_MAX)
        return 0;
    return static_cast<int32_t>(id);
}
} // namespace

void BVVGameWindow::onTableQuickPlay(const Common::BVEventPtr& e)
{
    takeNewTable(e, "onTableQuickPlay", errorTableQuick);
}

void BVVGameWindow::onTableCreater(const Common::BVEventPtr& e)
{
    takeNewTable(e, "onTableCreater", errorTableCreate);
}

void BVVGameWindow::takeNewTable(const Common::BVEventPtr& e, const char* what, int64_t error)
{
    if (!m_adapter)
        return;
    auto msg = goodAnswer(e);
    const int32_t id = answeredId(msg);
    if (id == 0 || !table()) {
        if (msg)
            logErr(std::string(what) + ": the answer names no table");
        failTo({"BVSRoom", "BVSQuick"}, error);
        return;
    }
    // The id has to be in the table before createGame() hands the table to the adapter.
    table()->setId(id);
    createGame();
}

void BVVGameWindow::onBetterTable(const Common::BVEventPtr& e)
{
    if (!m_adapter)
        return;
    auto msg = goodAnswer(e);
    const int32_t id = answeredId(msg);
    auto t = table();
    // Without a usable answer nothing has been touched yet, so the user plays on at the old table.
    if (id == 0 || !t) {
        if (msg)
            logErr("onBetterTable: the answer names no table");
        return;
    }
    // The old table is not left with the lobby here: the server moves the user.
    m_adapter->destroy(true);
    // The old adapter ends before its view goes, and the new one is made with no view left over,
    // so LoadGameView() starts afresh.
    destroyGameView();
    m_adapter = BVAdapterCreator::adapter(t->handle());
    t->setId(id);
    // Hands the same answer on to onTableJoin() after the delay; its id matches the table's new
    // one, and the new game is created there.
    eventSchedule(eventBestFound, 1, 0, betterTableDelay, e->m_data);
}

void BVVGameWindow::onDrop(const Common::BVEventPtr& e)
{
    // The table counts as left already, so the hide that follows sends no notice to the lobby.
    m_isLeave = true;
    // The adapter is forgotten before it ends: its controller then leaves the game screen
    // through goBack, which without an adapter steps back once. A controller that does not
    // step back (none was made yet) leaves the step to the window.
    auto adapter = std::move(m_adapter);
    m_adapter = nullptr;
    m_steppedBack = false;
    if (adapter)
        adapter->destroy(false);
    // The flag tells whether the controller has stepped back during destroy(). The stack test
    // keeps the window from popping a screen other than its own.
    if (!m_steppedBack)
        if (auto* n = nav(); n && n->LastSceneInStack() == m_scene)
            n->sceneBack(false);
}

} // namespace BV::Game
