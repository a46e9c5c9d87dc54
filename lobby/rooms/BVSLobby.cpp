#include "lobby/rooms/BVSLobby.h"

#include "core/BVRuntime.h"
#include "lobby/rooms/BVLobbyCellAction.h"
#include "lobby/rooms/BVLobbyServer.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"

namespace BV::Lobby {

namespace {

struct SourceSlot {
    std::shared_ptr<BVLobbySource> source;
};

struct TreeSlot {
    Models::BVMCategoryPtr root;
};

} // namespace

std::shared_ptr<BVLobbySource> BVLobbySource::current()
{
    auto s = Common::BVRuntime::current().slot<SourceSlot>();
    return s ? s->source : nullptr;
}

void BVLobbySource::install(std::shared_ptr<BVLobbySource> source)
{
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
    auto server = BVLobbyServer::current();
    BVLobbyTreeSettings settings = source ? source->settings : BVLobbyTreeSettings{};
    settings.balance = server ? server->balance() : 0;
    auto tree = std::make_shared<BVLobbyTree>(settings);
    auto device = BVLobbyTree::deviceNode(source ? source->navigator : nullptr, settings.phone);
    tree->build(BVLobbyTree::editionNode(device, settings.targetName), source ? source->apps : nullptr);
    Common::BVRuntime::current().slotOr<TreeSlot>([] { return std::make_shared<TreeSlot>(); })->root = tree->m_root;
    m_cat = tree->m_cat;
    if (tree->m_balanceDetour)
        pushLater("BVSBalance", nullptr);
    context(tree->m_root);
    BVSCategory::OnBVSceneCreate();
}

void BVSLobby::OnBVSceneOpen()
{
    if (!m_started) {
        m_started = true;
        auto source = BVLobbySource::current();
        auto server = BVLobbyServer::current();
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
                    const std::string url = source ? source->updateUrl : std::string();
                    ask->onYesPressDelegate = [url] {
                        if (auto s = BVLobbyServer::current(); s && BVLobbyCellAction::isOpenableAddress(url))
                            s->openUrl(url);
                    };
                }
            break;
        case BVLobbyTree::FirstStart::none:
            break;
        }
    }
    BVSCategory::OnBVSceneOpen();
}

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
