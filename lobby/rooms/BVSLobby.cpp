/*
 * Builds the client's lobby tree from the installed source and the session's balance, publishes
 * its root in a runtime slot and hands it to the category base class to show. Creation comes first
 * and leaves the tree's m_cat behind; the first opening reads it to choose at most one departure
 * from the screen. The source, the tree root and the quit timer sit in slots of the current
 * runtime, so they outlast a single screen. The row layout replaces only the step that lists the
 * cells and ends in the same drawCells().
 */
#include "lobby/rooms/BVSLobby.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "lobby/rooms/BVLobbyCellAction.h"
#include "session/BVLobbySessionLink.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "platform/net/BVUrl.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Lobby {

namespace {

struct SourceSlot {
    std::shared_ptr<BVLobbySource> source;
};

struct TreeSlot {
    Models::BVMCategoryPtr root;
};

struct QuitSlot {
    std::shared_ptr<Common::BVObject> timer;
};

constexpr const char* kQuitEvent = "/lobby/update/quit";

} // namespace

std::shared_ptr<BVLobbySource> BVLobbySource::current()
{
    auto s = Common::BVRuntime::current().slot<SourceSlot>();
    return s ? s->source : nullptr;
}

void BVLobbySource::install(std::shared_ptr<BVLobbySource> source)
{
    // A fresh slot replaces the old one, so whoever still holds the earlier source from current()
    // keeps a valid object.
    auto slot = std::make_shared<SourceSlot>();
    slot->source = std::move(source);
    Common::BVRuntime::current().slotSet<SourceSlot>(slot);
}

Models::BVMCategoryPtr BVSLobby::lobby()
{
    auto s = Common::BVRuntime::current().slot<TreeSlot>();
    return s ? s->root : nullptr;
}

void BVSLobby::OnBVSceneCreate()
{
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVSLobbyAnswers");
        m_answers->create();
    }
    auto source = BVLobbySource::current();
    auto server = Modules::BVLobbySessionLink::current();
    // The settings are copied because the session's balance is written into them; the installed
    // source stays unchanged for the next creation. With no session the balance is 0.
    BVLobbyTreeSettings settings = source ? source->settings : BVLobbyTreeSettings{};
    settings.balance = server ? server->balance() : 0;
    auto tree = std::make_shared<BVLobbyTree>(settings);
    auto device = BVLobbyTree::deviceNode(source ? source->navigator : nullptr, settings.phone);
    tree->build(BVLobbyTree::editionNode(device, settings.targetName), source ? source->apps : nullptr);
    // The root is published before the base class runs, so lobby() already answers with the new
    // tree during its creation step. The slot itself is made once and then reused.
    Common::BVRuntime::current().slotOr<TreeSlot>([] { return std::make_shared<TreeSlot>(); })->root = tree->m_root;
    m_cat = tree->m_cat;
    if (tree->m_balanceDetour)
        pushLater("BVSBalance", nullptr);
    context(tree->m_root);
    BVSCategory::OnBVSceneCreate();
}

// m_started is kept for the life of the screen object, so opening the same lobby again does not
// repeat the game, the greeting or the update offer.
void BVSLobby::OnBVSceneOpen()
{
    if (!m_started) {
        m_started = true;
        auto source = BVLobbySource::current();
        auto server = Modules::BVLobbySessionLink::current();
        switch (BVLobbyTree::firstStart(m_cat != nullptr, source ? source->launchCount : 0,
                                        server ? server->balance() : 0, source ? source->versionUpToDate : true)) {
        case BVLobbyTree::FirstStart::game:
            pushLater("BVSGame", std::make_shared<Models::BVMTable>(m_cat->m_path, 1, 0));
            break;
        case BVLobbyTree::FirstStart::hello:
            pushLater("BVSHello", nullptr);
            break;
        case BVLobbyTree::FirstStart::updateOffer:
            if (auto m = Views::BVVModalManager::manager())
                if (auto ask = m->modalShow<Views::BVVModalYesNo>(nullptr, true)) {
                    ask->setLabes(localizable("enter.update", "Update "), localizable("enter.update_yes", "Yes"),
                                  localizable("enter.update_no", "No"), localizable("enter.update_descr", "Download "));
                    // The address is copied into the delegate, so the later yes needs neither the
                    // source nor this screen.
                    const std::string url = source ? source->updateUrl : std::string();
                    ask->onYesPressDelegate = [url] { updateAndQuit(url); };
                }
            break;
        case BVLobbyTree::FirstStart::none:
            break;
        }
    }
    // isSocial may be an empty function, and calling an empty std::function throws, hence the test
    // before the call.
    if (auto source = BVLobbySource::current(); source && source->isSocial && source->isSocial())
        disableBackButton();
    BVSCategory::OnBVSceneOpen();
}

// The end is scheduled whether the address was opened or refused; a refusal is only logged.
void BVSLobby::updateAndQuit(const std::string& url)
{
    auto server = Modules::BVLobbySessionLink::current();
    if (server && BVLobbyCellAction::isOpenableAddress(url))
        server->openUrl(url);
    else
        Common::BVCommon::log("BVSLobby", "update address refused " + Platform::BVUrl::forLog(url));
    // The timer belongs to the client, not to the screen that may be gone by then.
    auto slot = Common::BVRuntime::current().slotOr<QuitSlot>([] { return std::make_shared<QuitSlot>(); });
    // A second call finds the timer and leaves the first deadline as it is.
    if (slot->timer)
        return;
    slot->timer = std::make_shared<Common::BVObject>("BVLobbyQuit");
    slot->timer->create();
    slot->timer->eventSign(kQuitEvent, Common::BVAction::fn([](const Common::BVEventPtr&) {
        if (auto source = BVLobbySource::current(); source && source->quit)
            source->quit();
    }));
    slot->timer->eventSchedule(std::string(kQuitEvent), 1, kQuitDelayMs, kQuitDelayMs);
}

// Three outcomes, tried in this order: a social session stays and only loses its button, a web
// page with a parent target goes there, and any other client shuts its session down.
void BVSLobby::onNavbarBackButtonPress()
{
    auto source = BVLobbySource::current();
    if (source && source->isSocial && source->isSocial()) {
        disableBackButton();
        return;
    }
    auto server = Modules::BVLobbySessionLink::current();
    if (source && source->settings.web && !source->webParentTarget.empty() && source->showWebTarget) {
        auto id = source->showWebTarget(source->webParentTarget,
                                        server ? server->infoUrlParam().value_or("") : std::string());
        if (navigator()) {
            // Only the presence of an id matters here: with none, the fatal screen opens with code
            // 13001.
            if (id) {
                navigator()->gotoScene("BVSDownloadingWeb");
            } else {
                auto code = Common::BVData::bvData("error");
                code->attrAdd("code", int64_t{13001});
                navigator()->gotoScene("BVSFatal", code);
            }
        }
        return;
    }
    if (server)
        server->shutdown();
    disableBackButton();
}

// Each key of m_order is looked up among the rooms, then the quick entries, then the
// subcategories, and the first match decides. One quick entry followed by one ordinary category
// gives six grid keys: the quick cell, "", "", the category cell, "", "". With three columns that
// is two full rows.
void BVSQuick::updateCells()
{
    m_menuElems.clear();
    m_gridKeys.clear();
    auto category = current();
    if (!category)
        return;
    auto row = [this](const std::string& key, Cell cell) {
        m_menuElems[key] = std::move(cell);
        m_gridKeys.push_back(key);
        m_gridKeys.insert(m_gridKeys.end(), 2, "");
    };
    for (const auto& key : category->m_order) {
        if (category->m_rooms.find(key))
            continue;
        if (auto room = category->m_quicks.find(key)) {
            // The map key joins the room's path and the quick key, so equal quick keys of rooms
            // with different paths stay apart.
            row(room->path(".") + key, {Cell::Kind::quick, nullptr, room, key});
            continue;
        }
        auto sub = category->m_subcategories.find(key);
        if (!sub || sub->m_title == "main")
            continue;
        const std::string& n = sub->m_name;
        if (n == "settings" || n == "bank" || n == "bank1" || n == "bank2" || n == "bugreport") {
            Cell special{Cell::Kind::category, sub};
            special.special = true;
            m_menuElems[sub->m_path] = special;
            m_gridKeys.push_back(sub->m_path);
        } else {
            row(sub->m_path, {Cell::Kind::category, sub});
        }
    }
    const size_t keys = category->m_order.size();
    for (size_t added = 0; static_cast<size_t>(m_columns * m_rows) > keys + added; ++added)
        m_gridKeys.push_back("");
    drawCells();
}

} // namespace BV::Lobby
