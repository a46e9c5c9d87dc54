#include "tests/games/match3/controller/BVMatch3ControllerFixture.h"

#include "core/BVData.h"
#include "game/framework/BVMGame.h"
#include "game/match3/exchange/BVMatch3Script.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "session/BVSession.h"

#include <algorithm>

namespace BV::Test::Match3 {

namespace {

// One list serves both subscribing and unsubscribing, so the two stay matched. An event not named
// here is neither recorded nor acted on.
const char* const kHeard[] = {BVEM::eScriptInit,      BVEM::eScriptMessage,   BVEM::eGameExitDelay,
                              BVEM::eFirstTurnOfferStart, BVEM::eScriptReplace, BVEM::eScriptStartEnd,
                              BVEM::eScriptBetAdd,    BVEM::eScriptRoundEnd,  BVEM::eServerFinishEnd,
                              BVEM::eServerTurnOffer};

} // namespace

void WindowStandIn::listen(BVAMatch3* controller, int32_t steps)
{
    m_controller = controller;
    m_model.initBaseParam(7, 7, 4, steps);
    m_model.pointWinSet(100);
    // The controller gets a bare pointer to a model this window owns, so stop has to take it back
    // before the window goes.
    controller->modelMatch3Set(&m_model);
    for (const char* name : kHeard)
        eventSign(name, &WindowStandIn::onEvent);
}

void WindowStandIn::stop()
{
    for (const char* name : kHeard)
        eventUnsign(name, &WindowStandIn::onEvent);
    // The controller is null when sitting down failed before listen, and the destructor still
    // calls stop then.
    if (m_controller)
        m_controller->modelMatch3Set(nullptr);
    m_controller = nullptr;
}

bool WindowStandIn::has(const std::string& line) const
{
    return std::find(heard.begin(), heard.end(), line) != heard.end();
}

// Counts by prefix, so a bare event name also matches lines that carry a text or number after it,
// where has needs the whole line.
size_t WindowStandIn::count(const std::string& prefix) const
{
    return static_cast<size_t>(std::count_if(heard.begin(), heard.end(),
                                             [&](const std::string& h) { return h.rfind(prefix, 0) == 0; }));
}

void WindowStandIn::onEvent(const Common::BVEventPtr& e)
{
    std::string line = e->m_name;
    auto value = e->dataAs<BVMatch3Value>();
    // Text wins over a number, and a number loses its fraction: an exit delay of 4.0 is recorded
    // with " 4".
    if (value && value->text)
        line += " " + *value->text;
    else if (value && value->number)
        line += " " + std::to_string(static_cast<int64_t>(*value->number));
    // Recorded before any handling, so the record is complete even for events that change nothing
    // below.
    heard.push_back(line);
    auto info = e->dataAs<Common::BVData>();
    if (!m_controller)
        return;
    const BVMCachedColors& colours = m_controller->cachedColors();
    if (e->m_name == BVEM::eScriptReplace) {
        m_replaceInfo = info;
        // The open round laid again where it stood, its moves so far counted off.
        const auto grid = info ? BVMatch3Script::boardFromText(info->attr("board").value_or(""), 7, 7) : std::nullopt;
        // Without a readable board the model and MState stay as they were, and only the info is
        // kept.
        if (grid) {
            // With 5 steps in the model and step 2 in the info, 3 moves are left.
            m_model.initParam(m_controller->price(), m_model.steps() - info->attrInt("step"), info->attrInt("score"),
                              *grid, colours.decryptFromDigits(info->attr("cached_colors")),
                              colours.decryptFromString(info->attr("variants")));
            MState::waitSet();
        }
    }
    if (e->m_name == BVEM::eScriptStartEnd && info) {
        m_lastInfo = info;
        MState::superGameSet(info->attrInt("supergame") == 1);
        m_model.superGameSet(MState::isSuperGame());
        const auto grid = BVMatch3Script::boardFromText(info->attr("board").value_or(""), 7, 7);
        m_model.initParam(m_controller->price(), m_model.steps(), 0, std::nullopt,
                          colours.decryptFromDigits(info->attr("cached_colors")),
                          colours.decryptFromString(info->attr("variants")));
        // The server's board is laid only when the model's own differs from it, and m_boards
        // counts how often that happened.
        if (grid && m_model.board().toString(false) != info->attr("board").value_or("")) {
            m_model.initBoard(*grid);
            ++m_boards;
        }
        MState::waitSet();
    }
    if (e->m_name == BVEM::eScriptRoundEnd && info) {
        m_lastInfo = info;
        // The reply brings the colours for the next move; steps and score start again, and no
        // board is read from it.
        m_model.initParam(m_controller->price(), m_model.steps(), 0, std::nullopt,
                          colours.decryptFromDigits(info->attr("cached_colors")),
                          colours.decryptFromString(info->attr("variants")));
        MState::waitSet();
    }
    if (e->m_name == BVEM::eServerFinishEnd)
        MState::nogameSet();
}

Match3Table::Match3Table(const std::string& handle) : m_handle(handle)
{
    MState::nogameSet();
    MState::doubleSet(false);
    MState::superGameSet(false);
    // The locator names the game node, where the script server answers.
    std::string body = peer.locatorOk();
    const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(peer.peer().port());
    // Only the address right after the nodejs attribute is swapped; the same address elsewhere in
    // the body stays.
    if (auto at = body.find(from + self); at != std::string::npos)
        body.replace(at, from.size() + self.size(), from + node.host());
    peer.locatorBody(body);
    BVServiceMatch3::Config config;
    config.balance = balance;
    service = std::make_unique<BVServiceMatch3>(peer, node.peer(), config);

    auto services = std::make_shared<Game::BVAdapterServices>();
    services->session = client.m_session;
    services->isIncludedGame = [](std::string_view) { return true; };
    services->isSlotGame = [](std::string_view h) { return BVMatch3Script::isMatch3Handle(std::string(h)); };
    // Read when asked, so a test can change m_language after construction.
    services->language = [this] { return m_language; };
    // Takes the game member at the time of the call, which lets comeBack put in a new controller
    // first.
    services->createGame = [this](const std::string&) { return Game::BVAGameController::make(game); };
    Game::BVAdapterServices::install(services);
    tableModel = std::make_shared<Models::BVMTable>(handle, 1, 1);
    adapter = std::dynamic_pointer_cast<Game::BVAdapterSlot>(Game::BVAdapterCreator::adapter(handle));
    signedIn = client.signInGuest();
}

// The window returns its model while the controller still exists, and the services go last because
// their callbacks hold this table.
Match3Table::~Match3Table()
{
    window->stop();
    if (adapter)
        adapter->destroy(true);
    Game::BVAdapterServices::install(nullptr);
    MState::nogameSet();
}

bool Match3Table::sit(bool load)
{
    if (!signedIn || !adapter || !adapter->createGame(tableModel, stubWindow))
        return false;
    if (!pump([&] { return game->m_model != nullptr; }))
        return false;
    // Listening starts before the window-created event is sent, so its answers are recorded.
    window->listen(game.get(), game->isOneStep() ? 1 : 5);
    send(BVEM::eWindowCreate);
    return !load || loaded();
}

bool Match3Table::comeBack()
{
    // The old window stops first and hears nothing of the teardown.
    window->stop();
    adapter->destroy(true);
    client.step();
    // The server keeps the seat of a player who dropped: he takes his own place again.
    auto& table = service->table(m_handle);
    auto config = table.config();
    config.players.erase(BVPackPeer::kUser);
    table.setConfig(config);
    MState::nogameSet();
    MState::doubleSet(false);
    game = std::make_shared<BVAMatch3>();
    // A new window starts with an empty record, so waits after the return cannot be met by events
    // from before it.
    window = std::make_shared<WindowStandIn>();
    adapter = std::dynamic_pointer_cast<Game::BVAdapterSlot>(Game::BVAdapterCreator::adapter(m_handle));
    tableModel = std::make_shared<Models::BVMTable>(m_handle, 1, 1);
    return sit();
}

bool Match3Table::loaded()
{
    adapter->gameLoaded();
    return pump([&] { return game->m_model->placeMy() && window->count(BVEM::eServerTurnOffer) > 0; });
}

void Match3Table::send(const char* name, Common::BVObjectPtr data)
{
    window->eventSend(name, data);
}

bool Match3Table::start()
{
    // Counted before sending, so in a second round the first round's answer does not end the wait.
    const size_t before = window->count(BVEM::eScriptStartEnd);
    send(game->isSupportSuperGame() ? BVEM::eGameDoubleSend : BVEM::eGameStartSend);
    return pump([&] { return window->count(BVEM::eScriptStartEnd) > before; });
}

bool Match3Table::move()
{
    // Fails when the board has no legal move or the engine rejects the swap; nothing is sent then.
    const auto s = window->m_model.possibleMove();
    if (!s || !window->m_model.swapBallsWithDifficulty(s->fx, s->fy, s->sx, s->sy))
        return false;
    const size_t before = requests("step").size();
    send(BVEM::eModelTurnEnd);
    // A one-step game sends no step request here; the caller reports the round itself.
    if (game->isOneStep())
        return true;
    return pump([&] { return requests("step").size() > before; }) && client.settle();
}

bool Match3Table::finish()
{
    MState::nogameSet();
    // The threshold is the one set in listen: 99 is sent as 0, 100 as 100.
    const int32_t score = window->m_model.score() < 100 ? 0 : window->m_model.score();
    const size_t before = window->count(BVEM::eServerFinishEnd);
    send(BVEM::eGameFinishSend, BVMatch3Value::ofNumber(score));
    return pump([&] { return window->count(BVEM::eServerFinishEnd) > before; });
}

void Match3Table::expectClean()
{
    const auto v = service->violations();
    std::string all;
    for (const auto& line : v)
        all += line + "\n";
    EXPECT_TRUE(v.empty()) << all;
}

// Cuts each command down to its turn element, including the closing two characters. A command
// without a complete element is returned whole, so a failed comparison shows what was sent.
std::vector<std::string> Match3Table::turns() const
{
    std::vector<std::string> out;
    for (const auto& c : peer.commands(BVServiceMatch3::tablePath(m_handle) + "/turn_make")) {
        auto at = c.text.find("<turn");
        auto end = at == std::string::npos ? at : c.text.find("/>", at);
        out.push_back(at == std::string::npos || end == std::string::npos ? c.text : c.text.substr(at, end + 2 - at));
    }
    return out;
}

} // namespace BV::Test::Match3
