/*
 * Runs the screen that shows one category as a grid of rooms, quick-play entries and
 * subcategories. Creation stores the category, builds the cells under string keys and draws them;
 * the first opening asks the server for player counts. The answer and later lobby updates both end
 * in updateInfo, which refreshes the counters and redraws the grid. A press comes back with its
 * cell's key and leads to another scene, a web page, an event or a game download. Delayed work and
 * presses check m_answers, which is destroyed with the scene, before they touch the screen.
 */
#include "lobby/rooms/BVSCategory.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "lobby/rooms/BVLobbyCellAction.h"
#include "lobby/rooms/BVLobbyCounts.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVTemplate.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/screens/BVContextTextCode.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVGameStorage.h"

#include <algorithm>

namespace BV::Lobby {

using Common::BVData;
using Common::BVEventPtr;
using ActionKind = BVLobbyCellAction::Kind;

namespace {

// A balance below this sends a quick-play or direct game start to BVSBalance; exactly 2500 passes.
constexpr int64_t kLowBalance = 2500;
constexpr int64_t kErrorGame = 20008;

// One holder per runtime, shared by all category screens: each creation overwrites the category
// that the previous one stored.
struct CurrentSlot {
    Models::BVMCategoryPtr category;
};

// The view template of a cell's kind.
std::string cellTemplateName(const BVSCategory::Cell& c)
{
    switch (c.kind) {
    case BVSCategory::Cell::Kind::room:
        return "BVVCategoryCollectionRoomCell";
    case BVSCategory::Cell::Kind::quick:
        return "BVVCategoryCollectionQuickCell";
    case BVSCategory::Cell::Kind::category:
        break;
    }
    // The name "bank2" alone selects the double cell; a missing category falls back to the
    // ordinary category cell.
    return c.category && c.category->m_name == "bank2" ? "BVVCategoryCollectionDoubleCell"
                                                       : "BVVCategoryCollectionCategoryCell";
}

// Empty text gives a null context, so the target gets no data object at all instead of one with
// empty text.
Common::BVObjectPtr textContext(const std::string& text)
{
    if (text.empty())
        return nullptr;
    auto d = BVData::bvData("context");
    d->dataSet(text);
    return d;
}

} // namespace

// Covers a screen that goes away without OnBVSceneDestroy: callbacks that still hold a weak
// reference then find the object gone or destroyed and do not use `this`.
BVSCategory::~BVSCategory()
{
    if (m_answers)
        m_answers->destroy();
}

// Null before the first category screen is created, and also after one was created with a context
// that is not a category.
Models::BVMCategoryPtr BVSCategory::current()
{
    auto s = Common::BVRuntime::current().slot<CurrentSlot>();
    return s ? s->category : nullptr;
}

void BVSCategory::current(const Models::BVMCategoryPtr& category)
{
    Common::BVRuntime::current().slotOr<CurrentSlot>([] { return std::make_shared<CurrentSlot>(); })->category =
        category;
}

// The action captures a bare `this`, so hand it over only together with m_answers as the receiver,
// as gameList does.
Common::BVAction BVSCategory::answer(void (BVSCategory::*handler)(const BVEventPtr&))
{
    // m_answers lives no longer than this screen, and the session skips a receiver that is gone.
    return Common::BVAction::fn([this, handler](const BVEventPtr& e) { (this->*handler)(e); });
}

// Defers the scene change to a callback on m_answers. The navigator is looked up when the callback
// runs, not now, and nothing happens if the screen was destroyed in the meantime.
void BVSCategory::pushLater(const std::string& name, const Common::BVObjectPtr& context)
{
    if (!m_answers)
        return;
    std::weak_ptr<Common::BVObject> guard = m_answers;
    m_answers->callbackDelay(Common::BVAction::fn([this, guard, name, context](const BVEventPtr&) {
                                 auto alive = guard.lock();
                                 if (alive && !alive->isDestroy() && navigator())
                                     navigator()->gotoScene(name, context);
                             }),
                             nullptr);
}

// ---- Life cycle

void BVSCategory::OnBVSceneCreate()
{
    // Must exist before the cells are drawn, because their press handlers take a weak reference to
    // it; one taken from a null pointer would never lock and the presses would do nothing.
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVSCategoryAnswers");
        m_answers->create();
    }
    auto category = std::dynamic_pointer_cast<Models::BVMCategory>(context());
    // Stored even when null, so that updateCells, gameList and updateInfo stop early instead of
    // working on the category of an earlier screen.
    current(category);
    if (!category) {
        setCaption(localizable("lobby.unknown", "Unknown"));
        if (auto empty = find<Platform::BVLabel>("m_empty"))
            empty->setText(localizable("lobby.empty", ""));
        return;
    }
    setCaption(localizable("lobby." + category->m_title, "Main menu"));
    eventSign("/lobby/lobby_update", &BVSCategory::onLobbyUpdate);
    // The cells come first, since updateInfo writes the counters into them. The list was left on
    // the category by its parent's updateInfo, so a subcategory can show counts before the server
    // answers.
    updateCells();
    if (category->m_gameList)
        updateInfo(*category->m_gameList);
}

void BVSCategory::OnBVSceneOpen()
{
    // Counts are requested on the first opening only; coming back to the screen relies on the
    // lobby updates.
    if (m_opened)
        return;
    m_opened = true;
    gameList();
}

void BVSCategory::OnBVSceneDestroy()
{
    // Unsigning comes first so that no event reaches the screen during teardown; destroying
    // m_answers then turns off the pending callbacks and cell presses.
    eventUnsignAll();
    if (m_answers)
        m_answers->destroy();
    m_answers = nullptr;
}

void BVSCategory::onHardBackButtonPress()
{
    // A category opened from another one goes back to it, as its bar's back button does; the
    // lobby's own category, with nothing to go back to, asks whether to leave.
    auto* nav = navigator();
    if (nav && dynamic_cast<BVSCategory*>(nav->PrevSceneInStack())) {
        Views::BVVSceneBase::onHardBackButtonPress();
        return;
    }
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalShow<Views::BVVModalExit>(nullptr, true);
}

// ---- Cells

void BVSCategory::updateCells()
{
    // Builds two structures that must agree: m_menuElems holds the cell for each key, m_gridKeys
    // holds the drawing order. One key of m_order is looked up among the rooms, quick entries and
    // subcategories in turn, and may give a cell for each.
    m_menuElems.clear();
    m_gridKeys.clear();
    auto category = current();
    if (!category)
        return;
    for (const auto& key : category->m_order) {
        if (auto room = category->m_rooms.find(key)) {
            m_menuElems[room->path(".")] = {Cell::Kind::room, nullptr, room};
            m_gridKeys.push_back(room->path("."));
        }
        if (auto room = category->m_quicks.find(key)) {
            // The key is appended to the room's path so that a quick entry does not overwrite the
            // plain cell of the same room.
            m_menuElems[room->path(".") + key] = {Cell::Kind::quick, nullptr, room, key};
            m_gridKeys.push_back(room->path(".") + key);
        }
        // A subcategory titled "main" gets no cell.
        if (auto sub = category->m_subcategories.find(key); sub && sub->m_title != "main") {
            if (pointCannotOpen(*sub)) {
                logWrn("not listed: " + sub->m_name + " (the client cannot open it)");
                continue;
            }
            m_menuElems[sub->m_path] = {Cell::Kind::category, sub};
            m_gridKeys.push_back(sub->m_path);
        }
    }
    // Empty keys pad the grid to its full size: 4 columns by 3 rows with 5 keys add 7 empty
    // places. With more keys than places, none are added.
    const size_t keys = category->m_order.size();
    for (size_t added = 0; static_cast<size_t>(m_columns * m_rows) > keys + added; ++added)
        m_gridKeys.push_back("");
    if (auto empty = find<Platform::BVLabel>("m_empty"))
        empty->setText(m_menuElems.empty() ? localizable("lobby.empty", "") : "");
    drawCells();
}

// Rebuilds the whole grid on each call, so anything set on a cell's node outside this method and
// drawCellView is lost at the next count update.
void BVSCategory::drawCells()
{
    auto grid = find<Platform::BVComponent>("GridLayOutGroup");
    auto place = grid ? grid->node() : nullptr;
    if (!place)
        return;
    while (!place->children().empty()) {
        auto last = place->children().back(); // held: leaving its parent drops the parent's hold
        last->setParent(nullptr);
    }
    for (const auto& key : m_gridKeys) {
        // Each non-empty grid key was entered in m_menuElems by updateCells, so the lookup finds a
        // cell and does not insert a blank one.
        const Cell* kind = key.empty() ? nullptr : &m_menuElems[key];
        // The edition's cell view of the kind when it has one, else a plain cell.
        auto tmpl = kind ? Platform::BVTemplateLibrary::current().get(cellTemplateName(*kind)) : nullptr;
        auto built = tmpl ? tmpl->build() : nullptr;
        auto view = built ? built->componentInChildren<BVVCategoryCell>(true) : nullptr;
        // A view exists only when the key had a cell, which makes *kind valid here. A template
        // that builds something without a BVVCategoryCell is dropped in favour of the plain cell.
        if (view) {
            built->setName(key);
            place->addChild(built);
            drawCellView(*view, key, *kind);
            continue;
        }
        auto cell = place->addChild(key.empty() ? "empty" : key);
        // Padding places get a bare node with neither counter nor button.
        if (key.empty())
            continue;
        const Cell& c = *kind;
        cell->addChild("count")->addComponent<Platform::BVLabel>(c.counterShown ? std::to_string(BVLobbyCounts::shown(c.counter)) : "");
        // The weak reference lets a click that arrives after the screen's teardown end quietly;
        // the key is copied, as the grid may be redrawn before the click.
        std::weak_ptr<Common::BVObject> guard = m_answers;
        cell->addComponent<Platform::BVButton>()->onClick.add([this, guard, key] {
            auto alive = guard.lock();
            if (alive && !alive->isDestroy())
                onCellPress(key);
        });
    }
}

void BVSCategory::drawCellView(BVVCategoryCell& view, const std::string& key, const Cell& c)
{
    // The data must be in the view before update() is called below.
    if (auto* v = dynamic_cast<BVVCategoryCollectionCategoryCell*>(&view))
        v->m_category = c.category;
    else if (auto* q = dynamic_cast<BVVCategoryCollectionQuickCell*>(&view)) {
        q->m_room = c.room;
        q->m_key = c.quickKey;
    } else if (auto* r = dynamic_cast<BVVCategoryCollectionRoomCell*>(&view))
        r->m_room = c.room;
    std::weak_ptr<Common::BVObject> guard = m_answers;
    view.OnButtonPress = [this, guard, key](BVVCategoryCell*) {
        auto alive = guard.lock();
        if (alive && !alive->isDestroy())
            onCellPress(key);
    };
    view.update();
    // Rooms of one game are captioned by the game: where the grid holds several of them each
    // says which room it is, or the person cannot tell them apart.
    if (c.kind != Cell::Kind::room || !c.room || c.room->m_type == "contact")
        return;
    // The count includes this cell itself, so more than 1 means that another room of the same game
    // is in the grid.
    int32_t same = 0;
    for (const auto& [k, other] : m_menuElems)
        if (other.kind == Cell::Kind::room && other.room && other.room->m_handle == c.room->m_handle)
            ++same;
    const std::string path = c.room->path("/");
    // The last part of the path: "a/b/3" gives "3". Without a slash, npos + 1 wraps to 0 and the
    // whole path is taken.
    const std::string id = path.substr(path.rfind('/') + 1);
    if (same > 1 && !id.empty())
        view.setCaption(localizable("lobby.room" + id, "Room " + id));
}

// ---- Counts

void BVSCategory::gameList()
{
    // Sends nothing when there is no category, no path list or no session; the counters then stay
    // as they are until a lobby update comes.
    auto category = current();
    auto paths = category ? BVLobbyCounts::gameList(*category) : std::nullopt;
    auto server = Modules::BVLobbySessionLink::current();
    if (!paths || !server)
        return;
    server->sendServer("/lobby/point_info", BVLobbyCounts::pointInfoRequest(*paths), m_answers,
                       answer(&BVSCategory::onPointInfo));
}

void BVSCategory::onPointInfo(const BVEventPtr& e)
{
    int64_t error = 0;
    // The error is filled in while the answer is unpacked and is reported only when no info could
    // be read.
    auto info = BVLobbyCounts::infoOf(BVLobbyWire::answerOf(e, error), "point.info");
    if (info)
        updateInfo(*info);
    else
        logErr("onPointInfo " + std::to_string(error));
}

void BVSCategory::onLobbyUpdate(const BVEventPtr& e)
{
    // Failed updates are dropped silently, and the counters on screen stay.
    if (e && e->m_error != 0)
        return;
    auto info = BVLobbyCounts::infoOf(BVLobbyWire::commandOf(e), "handle_set.point.info");
    if (info)
        updateInfo(*info);
}

void BVSCategory::updateInfo(const std::vector<std::string>& rooms)
{
    auto category = current();
    if (!category)
        return;
    // Has to run before the loop, which reads the user counts back from the rooms and
    // subcategories.
    BVLobbyCounts::updateInfo(*category, rooms);
    m_total = 0;
    for (auto& [key, cell] : m_menuElems) {
        switch (cell.kind) {
        case Cell::Kind::category:
            // Hands the list down, so that the subcategory's own screen starts with counts when it
            // is opened.
            cell.category->m_gameList = rooms;
            cell.counter = BVLobbyCounts::subtreeUsers(*cell.category);
            cell.counterShown = cell.counter > 0;
            m_total += cell.counter;
            break;
        case Cell::Kind::room:
            cell.counter = cell.room->m_userCount;
            cell.counterShown = cell.counter > 0;
            m_total += cell.counter;
            break;
        case Cell::Kind::quick:
            // Shown even at 0, unlike the other kinds, and left out of m_total: a room that also
            // has its own cell would otherwise be counted twice.
            cell.counter = cell.room->m_userCount;
            cell.counterShown = true;
            break;
        }
    }
    if (auto total = find<Platform::BVLabel>("m_playersCount")) {
        // These categories show a fixed text in place of the player total.
        if (category->m_type == "pointOther" || category->m_name == "other")
            total->setText(localizable("lobby.other_games", ""));
        else
            total->setText(localizable("lobby.players_count", "") + std::to_string(BVLobbyCounts::shown(m_total)));
    }
    // The counters are placed in the cells while they are drawn, so new numbers appear only after
    // a redraw.
    drawCells();
}

// ---- Presses

bool BVSCategory::unsupportedGame(const std::string& handle, const Models::BVMRoomPtr& room)
{
    auto source = BVLobbySource::current();
    if (!source || !source->isImplementedGame || Views::BVVGameStorage::isIncludedGame(handle) ||
        !source->isImplementedGame(handle))
        return false;
    if (source->canDownloadGame && source->canDownloadGame(handle)) {
        // The room opens once the game's bundle is here; a game without a room gets one of id 0.
        m_downloadRoom = room ? room : std::make_shared<Models::BVMRoom>(0, handle);
        downloadGame();
        return true;
    }
    logMsg("Game is not supported!");
    auto code = BVData::bvData("error");
    code->attrAdd("code", kErrorGame);
    navigator()->gotoScene("BVSError", code);
    return true;
}

// Answers true only when the handle is known, the storage has its game list, the game is not
// included and no download is offered. When the handle or the list is missing, the answer is false
// and the entry stays listed.
bool BVSCategory::cannotOpen(const std::string& handle)
{
    auto storage = Views::BVVGameStorage::getInstance();
    if (handle.empty() || !storage || !storage->m_games || Views::BVVGameStorage::isIncludedGame(handle))
        return false;
    auto source = BVLobbySource::current();
    return !(source && source->canDownloadGame && source->canDownloadGame(handle));
}

// True only for a point that holds rooms and nothing else, all of them for games that cannot be
// opened. A single contact room, null room or openable game keeps it in the grid, and so does
// having no rooms at all.
bool BVSCategory::pointCannotOpen(const Models::BVMCategory& point)
{
    if (point.m_subcategories.size() > 0 || point.m_quicks.size() > 0 || point.m_rooms.size() == 0)
        return false;
    for (const auto& [key, room] : point.m_rooms.items())
        if (!room || room->m_type == "contact" || !cannotOpen(room->m_handle))
            return false;
    return true;
}

// ---- Download of a game that is not in the build

std::string BVSCategory::downloadQuestion(int64_t bytes) const
{
    if (bytes < 0)
        bytes = 0;
    // Two decimals, cut and not rounded: 12,345,678 bytes read "12,34 MB?", and 5,070,000 read
    // "5,07 MB?" thanks to the added zero. A negative size counts as 0.
    const int64_t hundredths = (bytes % 1000000) / 10000;
    return localizable("enter.download", "Download ") + std::to_string(bytes / 1000000) + "," +
           (hundredths < 10 ? "0" : "") + std::to_string(hundredths) + " MB?";
}

void BVSCategory::downloadGame()
{
    auto source = BVLobbySource::current();
    if (!m_downloadRoom || !source)
        return;
    const std::string handle = m_downloadRoom->m_handle;
    // A cached game skips both the size request and the question.
    if (source->hasCachedGame && source->hasCachedGame(handle)) {
        doDownloadGame();
        return;
    }
    // Signed before the request, so that an answer sent during the call itself is not missed.
    eventSign(eventAssetSize, &BVSCategory::onAssetSize);
    if (source->getSizeGame)
        source->getSizeGame(handle);
}

void BVSCategory::onAssetSize(const BVEventPtr& e)
{
    // One answer per request: without this, a later size event would ask the question again.
    eventUnsign(eventAssetSize, &BVSCategory::onAssetSize);
    auto source = BVLobbySource::current();
    if (source && source->isPc && source->isPc()) {
        doDownloadGame();
        return;
    }
    const int64_t bytes = Common::BVCommon::stringToLong(Views::textOf(e->m_data).value_or(""));
    auto manager = Views::BVVModalManager::manager();
    auto ask = manager ? manager->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!ask)
        return;
    ask->setLabes(downloadQuestion(bytes), localizable("awards.modalDeleteYes", "Yes"),
                  localizable("awards.modalDeleteNo", "No"), localizable("enter.download_descr", "Download "));
    // The modal belongs to the modal manager, not to this screen, so its yes button checks that
    // the screen is still there.
    std::weak_ptr<Common::BVObject> guard = m_answers;
    ask->onYesPressDelegate = [this, guard] {
        if (auto alive = guard.lock(); alive && !alive->isDestroy())
            doDownloadGame();
    };
}

void BVSCategory::doDownloadGame()
{
    auto source = BVLobbySource::current();
    if (!m_downloadRoom || !source || !navigator())
        return;
    const std::string handle = m_downloadRoom->m_handle;
    // A tunnel game goes straight to the game scene, with no asset download and no room screen.
    if (source->isTunnelGame && source->isTunnelGame(handle)) {
        navigator()->gotoScene("BVSGame", std::make_shared<Models::BVMTable>(handle, 1, 0));
        return;
    }
    // Signed before the download starts, since the load event may come during the call.
    eventSign(eventAssetLoad, &BVSCategory::onAssetLoad);
    if (source->downloadGame)
        source->downloadGame(handle);
    navigator()->gotoSceneDownloading();
}

void BVSCategory::onAssetLoad(const BVEventPtr&)
{
    eventUnsign(eventAssetLoad, &BVSCategory::onAssetLoad);
    // The room screen checks that the game came.
    if (auto* nav = navigator()) {
        // Takes the downloading scene off the stack before the room opens, so that going back from
        // the room does not land on it.
        nav->sceneBack(false);
        nav->gotoScene("BVSRoom", m_downloadRoom);
    }
}

void BVSCategory::showExternalModal()
{
    auto manager = Views::BVVModalManager::manager();
    auto ask = manager ? manager->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!ask)
        return;
    // Its frame is 900 x 600, within the screen; the texts keep their places at its top.
    auto frame = ask->frame ? ask->frame->node() : nullptr;
    if (auto within = frame ? frame->parent() : nullptr) {
        const auto r = within->localRect();
        // The frame shrinks to fit its parent less the margin: with a margin of 40, a parent 800
        // wide gives 760 and one 1920 wide gives 900. A parent no larger than the margin, such as
        // one not yet laid out, gets the full size.
        const float margin = 2.0f * Views::Style::padding;
        const float width = r.width > margin ? std::min(900.0f, r.width - margin) : 900.0f;
        const float height = r.height > margin ? std::min(600.0f, r.height - margin) : 600.0f;
        // Fitting to content would let the layout group replace the size set below.
        if (auto column = frame->component<Platform::BVLayoutGroup>())
            column->fitContent = false;
        frame->transform().setSizeDelta({width, height});
    }
    const std::string close = localizable("lobby.modalExternalNo", "Close");
    ask->setLabes(localizable("lobby.modalExternalTitle", "Delete gift"), close, close,
                  localizable("lobby.modalExternalDescr", "Delete gift"));
}

void BVSCategory::showExternalModal1()
{
    // Needs the address that a pressed cell left in m_externalPath; does nothing until one has
    // been remembered.
    auto source = BVLobbySource::current();
    if (m_externalPath.empty() || !source || !source->openWebWindow)
        return;
    source->openWebWindow(m_externalPath, localizable("lobby.modalJSTitle", "Delete gift"),
                          localizable("lobby.modalJSYes", "Pass"), localizable("lobby.modalJSNo", "Close"));
}

void BVSCategory::startGame(const std::string& handle)
{
    auto server = Modules::BVLobbySessionLink::current();
    if (!navigator())
        return;
    // A missing session is treated like a low balance. The balance is checked before the game, so
    // no download is offered to a user who could not start it.
    if (!server || server->balance() < kLowBalance) {
        navigator()->gotoScene("BVSBalance");
        return;
    }
    if (unsupportedGame(handle))
        return;
    navigator()->gotoScene("BVSGame", std::make_shared<Models::BVMTable>(handle, 1, 0));
}

void BVSCategory::onCellPress(const std::string& key)
{
    // A key that has no cell, or a screen without a navigator, makes the press a no-op.
    auto it = m_menuElems.find(key);
    if (it == m_menuElems.end() || !navigator())
        return;
    // Refers into m_menuElems and is used down to the end of the switch, so nothing called before
    // then may rebuild the map.
    const Cell& cell = it->second;
    BVLobbyCellAction action;
    if (cell.kind == Cell::Kind::category)
        action = BVLobbyCellAction::forCategory(*cell.category);
    else if (cell.kind == Cell::Kind::room)
        action = BVLobbyCellAction::forRoom(*cell.room);
    else {
        // The quick-play settings view belongs to the game's description; until the edition
        // offers one the wish goes to the hand-over with the table.
        auto server = Modules::BVLobbySessionLink::current();
        // Same order as in startGame: balance first, then the game. Quick play is settled in this
        // branch and returns before the switch.
        if (!server || server->balance() < kLowBalance) {
            navigator()->gotoScene("BVSBalance");
            return;
        }
        if (unsupportedGame(cell.room->m_handle, cell.room))
            return;
        auto table = std::make_shared<Models::BVMTable>(cell.room->m_handle, cell.room->id(), 0);
        table->m_wantToQuickPlay = true;
        navigator()->gotoScene("BVSGame", table);
        return;
    }
    switch (action.kind) {
    case ActionKind::screen:
        navigator()->gotoScene(action.name, textContext(action.context));
        break;
    case ActionKind::category:
        // Opens this same screen class with the subcategory as its context, which then becomes the
        // current category.
        navigator()->gotoScene("BVSCategory", cell.category);
        break;
    case ActionKind::openRoom:
        // No balance check here, unlike quick play and direct starts: a room can be entered with
        // any balance.
        if (!unsupportedGame(cell.room->m_handle, cell.room))
            navigator()->gotoScene("BVSRoom", cell.room);
        break;
    case ActionKind::startGame:
        startGame(action.name);
        break;
    case ActionKind::openUrl:
        // Kept so that showExternalModal1 can open the same address later.
        if (action.remember)
            m_externalPath = action.name;
        if (auto server = Modules::BVLobbySessionLink::current())
            server->openUrl(action.name);
        break;
    case ActionKind::navigation:
        // Sent as an event for the navigator to handle, not as a scene change made here.
        eventSend(Views::BVNavigatorBase::eventNavigation, textContext(action.name));
        break;
    case ActionKind::webTarget:
        // Web targets exist only inside a web page; this client has no web bridge here.
        navigator()->gotoScene("BVSError", textContext("13001"));
        break;
    case ActionKind::pointsModal:
    case ActionKind::nothing:
        break;
    }
}

} // namespace BV::Lobby
