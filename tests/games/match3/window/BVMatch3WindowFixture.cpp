/*
 * Drives the match-3 window without servers or a real field. The controller signs for the window's
 * bus events and passes them to the exchange; run() then either records what comes back in sent or
 * puts it on the bus again. The client builds the window on a scene and plays a game through three
 * calls in order: open() gives the bets and the start offer, answerStart() gives the board,
 * playMove() makes a swap. Client and window share the MState statics and the bus, and time moves
 * only through frames().
 */
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Test::Match3Window {

using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

// The handle is moved last: ex is declared before m_handle, so it is initialised first and still
// reads the full string. Changing the declaration order would hand ex a moved-from one.
TestController::TestController(std::string handle, int64_t balance)
    : BVObject("TestController"), ex(handle, "en"), m_balance(balance), m_handle(std::move(handle))
{
    // Uses m_handle, because the parameter has already been moved from here.
    ex.callerSet({"sess1on", 42, m_handle, "", m_balance, "dev1ce"});
}

// Needs an owning shared_ptr for shared_from_this(), so it can't run from the constructor; the
// client calls it right after make_shared.
void TestController::sign()
{
    auto* bus = Common::BVEventManager::manager();
    auto self = shared_from_this();
    auto on = [&](const char* name, std::function<void(const BVEventPtr&)> fn) {
        bus->eventSign(self, name, Common::BVAction::fn(std::move(fn)));
    };
    // A missing event, a payload of another type or one without a number all read as 0, which
    // means false for the round and 0 for the finish.
    auto number = [](const BVEventPtr& e) {
        auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
        return v && v->number ? *v->number : 0.0;
    };
    on(BVEM::eWindowCreate, [this](const BVEventPtr&) { run(ex.windowCreate("127.0.0.1:4430")); });
    on(BVEM::eGameStartSend, [this](const BVEventPtr&) { run(ex.gameStartSend(false)); });
    on(BVEM::eGameDoubleSend, [this](const BVEventPtr&) { run(ex.gameStartSend(true)); });
    // The turn end, the round and the finish all need the engine model, so they are dropped until
    // modelMatch3Set() has given one.
    on(BVEM::eModelTurnEnd, [this](const BVEventPtr&) {
        if (m_model)
            run(ex.onModelTurnEnd(*m_model));
    });
    on(BVEM::eGameRoundSend, [this, number](const BVEventPtr& e) {
        if (m_model)
            run(ex.gameRoundSend(*m_model, number(e) != 0));
    });
    on(BVEM::eGameFinishSend, [this, number](const BVEventPtr& e) {
        if (m_model)
            run(ex.gameFinishSend(*m_model, static_cast<int32_t>(number(e))));
    });
}

BVDataPtr TestController::parse(const std::string& xml)
{
    return BVData::bvDataFromString(xml);
}

// The actions go into the attribute as they are, without escaping. offer("start") with the default
// bet gives a turn with actions "start" and bet "0".
void TestController::offer(const std::string& actions, int32_t bet)
{
    run(ex.onTurnOffers(parse("<data><users><user rating_game=\"321.5\"><place id=\"1\"><turn actions=\"" + actions +
                              "\" bet=\"" + std::to_string(bet) + "\"/></place></user></users></data>")));
}

void TestController::turnResult(const std::string& action, const std::string& logId)
{
    run(ex.onTurnMake(parse("<place id=\"1\"><turn action=\"" + action + "\" log_id=\"" + logId + "\"/></place>")));
}

// Outputs are handled in list order, so sent keeps requests and records interleaved as the
// exchange gave them; requests() and records() each pick out their own kind.
void TestController::run(const BVMatch3Outs& outs)
{
    auto* bus = Common::BVEventManager::manager();
    for (const BVMatch3Out& o : outs) {
        switch (o.kind) {
        case BVMatch3Out::Request:
        case BVMatch3Out::Record:
            sent.push_back(o);
            break;
        case BVMatch3Out::Leave:
            left = true;
            break;
        case BVMatch3Out::Event: {
            // A ready payload wins, then the text, then the number. With none of them the event
            // goes out with a null payload.
            Common::BVObjectPtr data = o.data;
            if (!data && o.text)
                data = BVMatch3Value::ofText(*o.text);
            else if (!data && o.number)
                data = BVMatch3Value::ofNumber(*o.number);
            bus->eventSend(shared_from_this(), o.name, data);
            break;
        }
        }
    }
}

std::string TestController::requests() const
{
    std::string out;
    for (const auto& o : sent)
        if (o.kind == BVMatch3Out::Request)
            out += (out.empty() ? "" : ",") + o.name;
    return out;
}

std::string TestController::records() const
{
    std::string out;
    for (const auto& o : sent)
        if (o.kind == BVMatch3Out::Record)
            out += (out.empty() ? "" : ",") + o.name;
    return out;
}

// Searches from the newest entry back. A request without data is skipped, so an older one of the
// same name may answer. The two fallback texts tell a missing attribute from a missing request.
std::string TestController::requestAttr(const std::string& act, const std::string& attr) const
{
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->kind == BVMatch3Out::Request && it->name == act && it->data)
            return it->data->attr("user." + attr).value_or("<none>");
    return "<no request>";
}

std::string boardText()
{
    // Four colours in a pattern without three equal neighbours in a row or a column; swapping
    // (1,0) with (1,1) makes a run of 1s in row 0.
    static const char* rows[] = {"1,2,1,3,2,3,4", "3,1,3,4,1,4,2", "2,3,4,1,2,1,3", "4,1,2,3,4,3,1",
                                 "1,2,3,4,1,4,2", "3,4,1,2,3,2,4", "2,1,4,3,2,3,1"};
    std::string out;
    for (const char* r : rows)
        out += (out.empty() ? "" : ";") + std::string(r);
    return out;
}

Match3WindowClient::Match3WindowClient(const std::string& handle, int64_t balance, bool withAuto,
                                       Common::BVRuntime::Localize localize, const char* profile)
{
    if (profile) {
        // The repository's pictures, so that the checks and the pictures see the kit's sprites.
        device = *Platform::BVDeviceProfile::byName(profile);
        // The old install goes before the new one is made. Plain assignment would construct the
        // new one first and destroy the old one after it.
        install.reset();
        platform = Platform::BVPlatform::makeForTests(tmp / "device", std::filesystem::path(BV_SOURCE_DIR) / "resources",
                                                      device);
        install = std::make_unique<Platform::BVPlatform::Install>(platform);
        // The scene is measured in scaled units: a width of 1080 pixels at scale 3 would give 360.
        scale = clientScale(device);
        scene.setSize(static_cast<float>(device.widthPx) / scale, static_cast<float>(device.heightPx) / scale);
    }
    if (localize)
        runtime.setLocalize(std::move(localize));
    // MState is static and outlives a client, so what an earlier test left there is reset before
    // the window is built.
    MState::nogameSet();
    MState::superGameSet(false);
    MState::doubleSet(false);
    controller = std::make_shared<TestController>(handle, balance);
    controller->sign();
    root = BVWMatch3::registerTemplate()->build();
    scene.root()->addChild(root);
    root->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->transform().setSizeDelta({0.0f, 0.0f});
    // The node is detached before initWith(), so the window is initialised without it in its tree.
    if (!withAuto)
        if (auto a = root->find("SafeArea/Controls/Auto"))
            a->setParent(nullptr);
    window = root->component<BVWMatch3>();
    field = root->find("SafeArea/Field")->addComponent<RecordingField>();
    field->window = window.get();
    popup = root->componentInChildren<BVVMatch3Popup>(true);
    for (const char* name : {BVEM::eStartEnd, BVEM::eGameStartSend, BVEM::eGameDoubleSend, BVEM::eGameFinishSend,
                             BVEM::eGameRoundSend, BVEM::eAnimGamewin, BVEM::eTitleShowEnd,
                             BVEM::eAnimProgressMultiEnd, BVEM::eAnimCombScoreEnd, BVEM::eAnimChestEnd})
        bus->eventSign(controller, name, Common::BVAction::fn([this, n = std::string(name)](const BVEventPtr&) {
            seen.push_back(n);
        }));
    window->initWith(controller.get(), controller);
    frames(2);
}

Match3WindowClient::~Match3WindowClient()
{
    // The extra frame after destroy() runs while the scene, bus and controller members still
    // exist; they are released only after this body.
    if (root)
        root->destroy();
    frames(1);
}

// The same maximum is sent as current and previous, so the window sees no change between them.
void Match3WindowClient::open(const std::string& infoAttrs, const std::string& ratingMax)
{
    controller->scriptInit("<data><rating rating=\"500\" rating_max=\"" + ratingMax +
                           "\" rating_max_prev=\"" + ratingMax + "\"/><info bets=\"5000,20000,100000,500000,5000000\" " +
                           infoAttrs + "/></data>");
    controller->offer("start");
    frames(2);
}

void Match3WindowClient::answerStart(const std::string& board)
{
    controller->turnResult("start");
    controller->scriptStart("<data><info board=\"" + (board.empty() ? boardText() : board) +
                            "\" cached_colors=\"1234123412341234123412341234123412341234\" variants=\"0,1,2,0,1\"/></data>");
    frames(2);
}

// Returns false and changes nothing when there is no model, the state isn't waiting or no move
// exists; otherwise returns the swap's own result.
bool Match3WindowClient::playMove()
{
    BVMMatch3Model* m = window->model();
    if (!m || !MState::isWait())
        return false;
    auto move = m->possibleMove();
    if (!move)
        return false;
    // Shared with the sink, which stays set on the model after this call returns and may still
    // push into the list.
    auto stages = std::make_shared<std::vector<BVMMatch3CascadeResult>>();
    m->sinkSet([this, stages](const BVMMatch3Event& e) {
        // The swap's snapshot holds the first stage's combinations again: the field animates
        // each stage once, from the cascade results.
        if (e.snapshot && (e.name == BVEM::eModelCascadeResultFirst || e.name == BVEM::eModelCascadeResult))
            stages->push_back(*e.snapshot);
        Common::BVObjectPtr data;
        if (e.snapshot)
            data = BVMatch3Value::ofStage(*e.snapshot);
        else if (e.value)
            data = BVMatch3Value::ofNumber(*e.value);
        bus->eventSend(controller, e.name, data);
    });
    MState::swapSet();
    const bool ok = m->swapBallsWithDifficulty(move->fx, move->fy, move->sx, move->sy);
    // One event goes out per combination once the swap has returned: stages of two and one
    // combinations give three.
    for (const auto& stage : *stages)
        for (const auto& comb : stage.combinations())
            bus->eventSend(controller, BVEM::eAnimCombStart, BVMatch3Value::ofCombination(comb));
    stages->clear();
    frames(1);
    animTurnEnd();
    return ok;
}

void Match3WindowClient::animTurnEnd()
{
    BVMMatch3Model* m = window->model();
    // The state is set before the event, so its handlers already find it waiting. With no steps
    // left it stays as it was.
    if (m && m->step() > 0)
        MState::waitSet();
    bus->eventSend(controller, BVEM::eAnimTurnEnd, BVMatch3Value::ofNumber(0));
    frames(1);
}

// A failed ASSERT leaves only this method, and the calling test runs on.
void Match3WindowClient::press(const std::string& path)
{
    auto n = root->find(path);
    ASSERT_TRUE(n) << path;
    ASSERT_TRUE(probe.press(n)) << path;
    frames(1);
}

// The fallback names the path, so a failed comparison shows which label was missing.
std::string Match3WindowClient::text(const std::string& path) const
{
    auto n = root->find(path);
    auto l = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr;
    return l ? l->text() : "<no label " + path + ">";
}

std::shared_ptr<Platform::BVToggle> Match3WindowClient::betToggle(int32_t i) const
{
    auto n = root->find("SafeArea/Bets/Bet" + std::to_string(i));
    return n ? n->component<Platform::BVToggle>() : nullptr;
}

} // namespace BV::Test::Match3Window
