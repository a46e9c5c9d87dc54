/*
 * Runs one slot machine's screen: it sends turns to the game server, follows the answers as bus
 * events, and keeps buttons, sounds, timers and bonus windows in step with the model.
 * initTemplate() has to come first, since it builds the model and signs the events; onCreate()
 * then makes the views that read them. A spin goes from spin() through the reel stops to
 * eSpinStop, and onAnimPassive() starts the next free or automatic one. What follows a spin is
 * chosen from the actions the model holds. Delayed steps go through after() under names by which
 * they can be cancelled.
 */
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/server/machine/BVVSlotPopupServer.h"
#include "game/slots/server/machine/BVWSlotControls.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/casino/BVKitShared.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVVSlotAnims.h"
#include "game/slots/bonus/BVSlotGameMarkers.h"
#include "platform/device/BVPlatform.h"
#include "platform/engine/BVEngineTime.h"

#include <algorithm>

namespace BV::Slot::Slots {

using Game::BVGameCentralizedSlot;
using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;
using Game::Slots::BVVSlotState;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;
using namespace SlotControls;

namespace {
struct BVWSlotFlags {
    bool autoplay = false;
    bool bot = false;
};
// The flags live in the runtime, not in the machine, so machines of one runtime share them.
// initTemplate() lowers autoplay for a new machine but leaves the bot flag alone.
BVWSlotFlags& flags()
{
    return *Common::BVRuntime::current().slotOr<BVWSlotFlags>([] { return std::make_shared<BVWSlotFlags>(); });
}
} // namespace

bool& BVWSlot::autoplayFlag() { return flags().autoplay; }

namespace {
struct BVWSlotMatch3Builder {
    BVWSlot::Match3Builder build;
};
} // namespace

BVWSlot::Match3Builder& BVWSlot::match3Builder()
{
    return Common::BVRuntime::current()
        .slotOr<BVWSlotMatch3Builder>([] { return std::make_shared<BVWSlotMatch3Builder>(); })
        ->build;
}
bool& BVWSlot::botFlag() { return flags().bot; }

bool BVWSlot::isBotArmed()
{
#if defined(BV_DEV_TOOLS)
    return flags().bot;
#else
    // Without the developer tools the answer is fixed, so spin() keeps its check for a running
    // spin whatever the flag holds.
    return false;
#endif
}

namespace {

constexpr const char* kStoppingWait = "spinResultWait";
constexpr const char* kFreespin = "freespin";
constexpr const char* kBalanceMinus = "balanceMinusBetSet";
constexpr const char* kBetMinus = "spinBetMinus";
constexpr const char* kWinPlus = "spinWinPlus";

// The caption of a control drawn with its text in a child label.
void caption(const std::shared_ptr<Platform::BVComponent>& c, const std::string& text)
{
    if (c && c->node())
        if (auto l = c->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(text);
}

// The animation child of a button's node (inactive ones too).
Platform::BVNodePtr animChild(const BVWSlot::Button& b)
{
    auto n = b ? b->node() : nullptr;
    if (!n)
        return nullptr;
    for (const auto& c : n->children())
        if (c->component<Platform::BVAnimator>())
            return c;
    return nullptr;
}

} // namespace

std::shared_ptr<BVWSlot> BVWSlot::self() const { return Game::Casino::sharedOf(this); }

std::weak_ptr<void> BVWSlot::owner() const { return self(); }

void BVWSlot::after(const std::string& name, double seconds, std::function<void()> fn)
{
    auto time = Platform::BVEngineTime::current();
    auto me = self();
    // Without an engine clock the step is dropped, not run at once.
    if (!time || !me)
        return;
    std::weak_ptr<BVWSlot> weak = me;
    time->invoke(weak, name, seconds, [weak, fn = std::move(fn)] {
        // The step runs only while the machine is alive and not retired. This is what lets callers
        // capture a plain this in the functions they hand over.
        if (auto s = weak.lock(); s && !s->isRetire())
            fn();
    });
}

void BVWSlot::cancel(const std::string& name)
{
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(owner(), name);
}

int64_t BVWSlot::balanceHundredths() const
{
    // A balance source set on the machine goes before the host's; with neither the balance reads
    // 0.
    if (m_balance)
        return m_balance();
    auto host = Game::IBVGameHost::current();
    return host ? host->balance() : 0;
}

// ---------------------------------------------------------------- creation and teardown

void BVWSlot::initTemplate(Game::Slots::BVVSlotTemplate* slotTemplate)
{
    m_spins = 0;
    // The flag is shared through the runtime, so a machine played before may have left it raised.
    autoplayFlag() = false;
    m_slotTemplate = slotTemplate;
    auto* controller = slotTemplate ? slotTemplate->adapterHelper() : nullptr;
    // Null when the controller is of another type; the handle below is taken either way.
    m_bvaSlot = dynamic_cast<BVGameCentralizedSlot*>(controller);
    if (controller)
        m_handle = controller->gameHandle();

    m_modelSlot = std::make_shared<BVMSlotModel>(m_handle);
    // The hooks are in place before create() and init(), so the model can ask for the balance from
    // the start.
    m_modelSlot->m_balance = [this] { return balanceHundredths(); };
    m_modelSlot->m_isBotSpin = [] { return isBotSpin(); };
    m_modelSlot->create();
    if (!m_data) // a configuration set beforehand stands (tests)
        m_data = BVData::bvDataFromResource("xml/slots/" + m_handle + "_model");
    // A bad configuration does not end the setup: views and events are still made, and spin()
    // refuses later through isInit().
    if (!m_modelSlot->init(m_data))
        logErr("slot machine " + m_handle + " has no readable configuration; it does not start");

    // The engine stands whether or not a window shows it: the boosters won in spins count on it.
    if (m_makeMatch3Model && !m_modelMatch3)
        m_modelMatch3 = m_makeMatch3Model();
    if (m_state)
        m_state->create();
    // The sound desk is made before its first loop.
    if (auto desk = std::dynamic_pointer_cast<Views::BVVObject>(m_sounds); desk && !desk->isCreate())
        desk->create();
    if (m_sounds)
        m_sounds->playSlotLoop(-1);

    const std::shared_ptr<Common::BVObject> context; // the match-3 engine is no bus object here
    // One window can serve both the bonus and the gamble. It is created here once, and the loop
    // below skips it because it already counts as created.
    if (m_match3 && !m_match3Bonus && !m_match3Gamble) {
        m_match3->create(context);
        m_match3->hide();
        m_match3Bonus = m_match3Gamble = m_match3;
    }
    for (const auto& w : {m_match3Bonus, m_match3Gamble})
        if (w && !w->isCreated()) {
            w->create(context);
            w->hide();
        }

    bigwinCreate();
    gamesCreate();

    // Nothing else makes the booster bar: here, once the model and the match-3 windows exist.
    if (m_boosters && !m_boosters->isCreate())
        m_boosters->create();

    write(m_txtVariantBet, localizable("slots.line_title", ""));
    write(m_title, localizable("games." + m_handle, m_modelSlot->name()));
    caption(m_btnSpin, localizable("slots.spin", "Spin"));
    caption(m_btnStop, localizable("slots.stop", "Stop"));
    caption(m_btnAuto, localizable("slots.auto_stop", "Stop auto"));
    caption(m_toggleAutospin, localizable("slots.auto", "Auto"));
    caption(m_btnBetMax, localizable("slots.bet_max", "Max bet"));
    caption(m_btnInfo, localizable("slots.paytable", "Pays"));
    caption(m_btnLeave, localizable("slots.kit.leave", "Leave"));
    caption(m_btnGamble, localizable("slots.gamble.button", "Gamble"));
    for (const auto& b : {m_btnBetMinus, m_btnLinesMinus})
        caption(b, "-");
    for (const auto& b : {m_btnBetPlus, m_btnLinesPlus})
        caption(b, "+");
    write(m_txtLevelBet, localizable("slots.bet_title", ""));

    m_contextBonusId = 0;
    m_firstOfferDone = false;
    // Events are signed last, because the handlers use the model, the match-3 windows and the
    // games made above.
    eventSign(BVGameCentralizedSlot::eventContext, &BVWSlot::onContext);
    // The first offer has its own handler, which replaces itself with onTurnOfferEnd() when it has
    // run.
    eventSign(BVES::eTurnOfferEnd, &BVWSlot::onFirstTurnOfferEnd);
    eventSign(BVES::eSpinStart, &BVWSlot::onSpinStart);
    eventSign(BVES::ePlayReelSpin, &BVWSlot::onPlayReelSpin);
    eventSign(BVES::eSpinResult, &BVWSlot::onSpinResult);
    eventSign(BVES::eStopping, &BVWSlot::onStopping);
    eventSign(BVES::eReelStop, &BVWSlot::onReelStop);
    eventSign(BVES::eSpinStop, &BVWSlot::onSpinStop);
    eventSign(BVES::eAnimPassive, &BVWSlot::onAnimPassive);
    eventSign(BVES::eBonusStart, &BVWSlot::onBonusStart);
    eventSign(BVES::eMatch3BonusStart, &BVWSlot::onMatch3BonusStart);
    eventSign(BVES::eBonusEnd, &BVWSlot::onBonusOrGambleEnd);
    eventSign(BVES::eGambleEnd, &BVWSlot::onBonusOrGambleEnd);
}

void BVWSlot::gamesCreate()
{
    auto n = node();
    // A filled list means the games were already made; onRetire() empties it.
    if (!n || !m_games.empty())
        return;
    std::vector<std::shared_ptr<Platform::BVComponent>> found;
    for (auto& g : n->componentsInChildren<Game::Slots::IBVVSlotGamble>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(g))
            found.push_back(c);
    // A view that is both a gamble and a bonus was found by the first loop, so it is looked up
    // here and not listed twice.
    for (auto& b : n->componentsInChildren<Game::Slots::IBVVSlotBonus>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(b);
            c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
    auto* controller = m_slotTemplate ? m_slotTemplate->adapterHelper() : nullptr;
    auto context = controller ? controller->weak_from_this().lock() : nullptr;
    for (auto& c : found) {
        auto view = std::dynamic_pointer_cast<Views::BVVObject>(c);
        if (!view) {
            // A game that is not a view object cannot be created or shown through this list, so
            // its node is switched off.
            if (c->node())
                c->node()->setActive(false);
            continue;
        }
        if (!view->isCreate())
            view->create(context);
        // Each game waits hidden; gamble() later tells by isShow() whether one of them took the
        // offer.
        view->hide();
        m_games.push_back(view);
    }
}

void BVWSlot::onStart()
{
    BVES::Log("BVWSlot::onStart " + m_handle);
    create();
}

void BVWSlot::onCreate()
{
    auto platform = Platform::BVPlatform::current();
    if (Game::Slots::slotMachine(m_handle).largerOnNarrow) {
        bool handheld = m_isHandheld ? m_isHandheld() : platform != nullptr;
        float ratio = 0.0f;
        if (m_screenRatio)
            ratio = m_screenRatio();
        else if (platform && platform->profile().heightPx > 0)
            ratio = static_cast<float>(platform->profile().widthPx) / static_cast<float>(platform->profile().heightPx);
        // Nearly square handheld screens get a machine 18% larger: 1024 by 768 gives 1.33 and is
        // scaled, 1920 by 1080 gives 1.78 and is not. An unknown size leaves the ratio at 0 and
        // the scale alone.
        if (handheld && ratio > 0.0f && ratio <= 1.5f)
            if (auto n = node()) {
                auto s = n->transform().localScale();
                n->transform().setLocalScale({s.x * 1.18f, s.y * 1.18f});
            }
    }
    if (auto time = Platform::BVEngineTime::current()) {
        // The client's rate is stored before it is changed, for frameRateRestore() to put back.
        m_startTargetFrameRate = time->targetFrameRate();
        if (m_isHandheld ? m_isHandheld() : platform != nullptr) {
            time->setTargetFrameRate(30);
            m_frameRateSet = true;
        }
    }

    enable(m_btnGamble, false);
    writeBet();
    balanceFromServerShowIfRise();
    writeLines();
    setActive(m_btnStop, false);
    for (const auto& r : m_reels)
        if (r && !r->isCreate())
            r->create();
    if (m_popup) {
        m_popup->create();
        m_popup->hide();
    }
    freegamesCreate();
    if (m_paytable) {
        // The pay table reads the model at creation, so initTemplate() must have run by now.
        m_paytable->create(m_modelSlot);
        m_paytable->hide();
    }
    presentationCreate();
    if (m_animBalance)
        m_animBalance->create(std::static_pointer_cast<Game::Slots::BVWSlotBase>(self()));
    // The mascot's context names this machine (held weakly: the machine holds its mascot).
    if (m_hero && !m_hero->isCreate())
        m_hero->create(slotBox<std::weak_ptr<BVWSlot>>(self()));
    betCheck();
    lineCheck();
    buttonsSet();

    // Picks up a free round that was already offered when the view is created. An offer that
    // arrives later is started by onFirstTurnOfferEnd(), which checks isCreate() so that it does
    // not start the round too early.
    if (const double intro = Game::Slots::slotMachine(m_handle).firstFreeSpinIntro;
        m_modelSlot->isActionFirstRound() && intro > 0.0) {
        freespinAfter(intro);
        eventSend(BVES::eFreespinFirst);
    } else if (m_modelSlot->isActionRound()) {
        freespinAfter(0.5);
    }
}

void BVWSlot::frameRateRestore()
{
    // Both exit() and onRetire() come here. The flag lets just the first call write the rate, so
    // the second cannot undo a rate set in between.
    if (!m_frameRateSet)
        return;
    m_frameRateSet = false;
    if (auto time = Platform::BVEngineTime::current())
        time->setTargetFrameRate(m_startTargetFrameRate);
}

void BVWSlot::onRetire()
{
    // A table drop, sleep or reconnect retires the machine without exit(): the client's own
    // frame rate comes back on every road out.
    frameRateRestore();
    if (m_modelSlot)
        m_modelSlot->clear();
    if (m_modelMatch3)
        m_modelMatch3->clear();
    if (m_state)
        m_state->clear();
    // Events and timers go before the views are retired, so nothing sent or due during the
    // teardown reaches this machine's handlers.
    eventUnsignAll();
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(owner());
    // The shared window may stand in both roles, so it is retired once here instead of once for
    // each role.
    if (m_match3)
        m_match3->retire(true);
    else
        for (const auto& w : {m_match3Bonus, m_match3Gamble})
            if (w)
                w->retire(true);
    for (const auto& v : {m_popup, m_freegames, m_bigwin, m_boosters, m_hero})
        if (v && !v->isRetire())
            v->retire(true);
    presentationRetire();
    for (const auto& g : m_games)
        if (!g->isRetire())
            g->retire(false);
    m_games.clear();
    BVES::Log("BVWSlot::onRetire " + m_handle);
    // The base is retired last, after everything this class made.
    BVWSlotBase::onRetire();
}

int32_t BVWSlot::win() { return m_modelSlot ? m_modelSlot->win() : 0; }

int32_t BVWSlot::betCurrent() { return m_modelSlot ? m_modelSlot->betCurrent() : 0; }

void BVWSlot::exit()
{
    frameRateRestore();
    if (m_slotTemplate)
        m_slotTemplate->gameDrop();
}

void BVWSlot::onContext(const Common::BVEventPtr& e)
{
    auto table = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    BVES::Log("<context_>" + (table ? table->toString() : std::string()) + "</context_>");
    if (!table || !table->isAttr("data.game.slot.action")) {
        logWrn("????? context not contains game.slot.action ?????");
        return;
    }
    // A numeric action is the id of a bonus or gamble left open at the table; words give no number
    // and end here.
    auto id = Game::Slots::slotParseInt(table->attrStr("data.game.slot.action").value_or(""));
    if (!id)
        return; // a plain "bet" or "round": the model restores its own part
    m_contextBonusId = *id;
    std::shared_ptr<IBVSlotMatch3Window> window;
    if (*id == BVMSlotModel::BONUS_TYPE_MATCH3)
        window = m_match3Bonus;
    else if (*id == BVMSlotModel::GAMBLE_TYPE_MATCH3)
        window = m_match3Gamble;
    else {
        // Ids other than the two match-3 ones go out on the bus for the game views to pick up.
        eventSend(BVES::eBonusOrGambleInit, slotBox<int32_t>(*id));
        return;
    }
    if (!m_modelMatch3)
        return;
    // The engine learns which bonus it runs before it gets the saved state.
    m_modelMatch3->bonusIdSet(*id);
    auto info = table->node("data.game.slot.bonus.info");
    if (!info)
        return;
    if (window && window->isCreated()) {
        // The window is opened first and the engine filled after it. With no created window the
        // state is kept in m_contextInfo instead.
        window->initMatch3(nullptr);
        m_modelMatch3->initFromInfo(info);
    } else {
        m_modelMatch3->m_contextInfo = info;
    }
}

// ---------------------------------------------------------------- spin cycle

bool BVWSlot::isSpinOrStopping() const { return m_state && m_state->isSpinOrStopping(); }

// ---------------------------------------------------------------- presentation views

void BVWSlot::bigwinCreate()
{
    if (!m_bigwin || m_bigwin->isCreate())
        return;
    m_bigwin->create(slotBox<std::weak_ptr<BVWSlot>>(self()));
    m_bigwin->hide();
    m_isBigwin = true;
    // The test holds the view weakly, so it does not keep it alive, and answers false once the
    // view is gone.
    std::weak_ptr<Views::BVVObject> view = m_bigwin;
    m_isBigWinAnim = [view] {
        auto b = std::dynamic_pointer_cast<BVVSlotBigwin>(view.lock());
        return b && b->isAnim();
    };
}

void BVWSlot::freegamesCreate()
{
    Game::Slots::BVSlotPresentTemplate::captions(*this, node());
    if (!m_freegames || m_freegames->isCreate())
        return;
    m_freegames->create();
    m_freegames->hide();
}


void BVWSlot::sendTurn(const std::string& action, const std::string& coins)
{
    auto turn = BVData::bvData("turn");
    turn->attrAdd("place", 1);
    turn->attrAdd("action", action);
    // Turns without a stake, such as free rounds and bonus openings, leave the attribute out.
    if (!coins.empty())
        turn->attrAdd("coins", coins);
    eventSend(BVGameCentralizedSlot::eventTurnSend, turn);
}

void BVWSlot::spin(const std::string& action)
{
    if (!m_modelSlot || !m_modelSlot->isInit()) {
        logErr("slot machine " + m_handle + " without its configuration does not spin");
        return;
    }
    // A spin is refused when the balance does not cover the bet or another spin still runs. An
    // armed bot skips the second check.
    if (balanceLessBet() || (!isBotArmed() && isSpinOrStopping()))
        return;
    // A plain spin swaps Spin for an enabled Stop. Autoplay keeps Spin visible but disabled and
    // hides Stop. A free round ends in that same picture whatever was set before, and locks the
    // autospin toggle too.
    setActive(m_btnSpin, false);
    if (autoplayFlag()) {
        setActive(m_btnSpin, true);
        enable(m_btnSpin, false);
        setActive(m_btnStop, false);
    } else {
        setActive(m_btnStop, true);
        enable(m_btnStop, true);
    }
    if (action == "round") {
        setActive(m_btnSpin, true);
        setActive(m_btnStop, false);
        if (m_toggleAutospin)
            m_toggleAutospin->enable(false);
        enable(m_btnSpin, false);
        enable(m_btnStop, false);
    } else if (m_toggleAutospin) {
        m_toggleAutospin->enable(true);
    }
    // onReelStop() counts up to the model's reel count, so each spin has to start from zero.
    m_reelStopCount = 0;
    // The stake is written as coin, then place 1 with the number of lines: coin 5 on 20 lines
    // gives "5,1:20".
    sendTurn(action, action == "bet" ? std::to_string(m_modelSlot->coinCurrent()) + ",1:" +
                                           std::to_string(m_modelSlot->linesCurrent())
                                     : "");
    ++m_spins;
    if (m_spins % 10 == 0)
        BVES::LogWarning("m_spins=" + std::to_string(m_spins));
    // A bot spin sends the turn and nothing more: no start events and no wait timer.
    // onTurnOfferEnd() carries the run on.
    if (isBotSpin())
        return;
    // The action travels with the event, and onSpinStart() takes the bet off the shown balance for
    // "bet" alone.
    eventSend(BVES::eSpinStart, slotBox<std::string>(action));
    eventSend(BVES::eSpin);
    // After m_spinTime the wait for the result is announced. stop() does the same earlier.
    after(kStoppingWait, m_spinTime, [this] { eventSend(BVES::eSpinResultWait); });
}

void BVWSlot::stop()
{
    // Disabled at once, so one spin is stopped once; the next plain spin enables it again.
    enable(m_btnStop, false);
    // The timer is cancelled before the event is sent by hand, otherwise the same spin would
    // announce it twice.
    cancel(kStoppingWait);
    eventSend(BVES::eSpinResultWait);
    if (m_sounds)
        m_sounds->fadeReelSpin();
}

void BVWSlot::freespin()
{
    // A free round ends autoplay: flag and toggle are cleared before the spin, and nothing here
    // puts them back after the last round.
    autoplayFlag() = false;
    setActive(m_btnAuto, false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOn(false);
    spin("round");
}

void BVWSlot::freespinAfter(double seconds)
{
    // Zero or less spins within this same call, without going through a timer.
    if (seconds <= 0.0)
        freespin();
    else
        after(kFreespin, seconds, [this] { freespin(); });
}

void BVWSlot::onSpinStart(const Common::BVEventPtr& e)
{
    toggleBetAndLinesEnable(false);
    for (const auto& b : {m_btnGamble, m_btnBetPlus, m_btnBetMinus, m_btnLinesMinus, m_btnLinesPlus})
        enable(b, false);
    if (slotUnbox<std::string>(e ? e->m_data : nullptr) == "bet")
        after(kBalanceMinus, 0.2, [this] { balanceMinusBetSet(); });
    if (m_paytableShown)
        infoHide();
}

void BVWSlot::onPlayReelSpin(const Common::BVEventPtr& e)
{
    if (m_sounds)
        m_sounds->playReelSpin(slotUnbox<int32_t>(e ? e->m_data : nullptr));
}

void BVWSlot::onSpinResult(const Common::BVEventPtr&)
{
    if (isBotSpin())
        return;
    // The steps are chained: the bet event comes 0.5 s after the result and the win event 0.2 s
    // after that, at 0.7 s, so the win is not added before the bet is taken.
    after(kBetMinus, 0.5, [this] {
        eventSend(BVES::eSpinBetMinus);
        after(kWinPlus, 0.2, [this] { eventSend(BVES::eSpinWinPlus); });
    });
}

void BVWSlot::onReelStop(const Common::BVEventPtr& e)
{
    int32_t id = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    ++m_reelStopCount;
    // Equality lets the stop events go out once, with the last reel. Win or lose is told before
    // eSpinStop, and a missing result counts as lost.
    if (m_reelStopCount == m_modelSlot->reelCount()) {
        auto r = m_modelSlot->result();
        eventSend(!r || r->win() < 1 ? BVES::eSpinStopLose : BVES::eSpinStopWin, r);
        eventSend(BVES::eSpinStop, r);
    }
    // Played for every reel, the last one included, after the events above.
    playStopSound(id);
}

void BVWSlot::playStopSound(int32_t reelId)
{
    if (!m_sounds)
        return;
    auto r = m_modelSlot->result();
    bool free = m_modelSlot->freeround() > 0;
    auto plain = [&] { m_sounds->playReelStop(free ? IBVSlotSounds::Stop::Freespin : IBVSlotSounds::Stop::Reel, 0); };
    // The choice depends on how many bonus symbols the machine has: fewer than two, two, or more.
    int32_t B = m_modelSlot->symbolBonusCount(), S = m_modelSlot->symbolScatterCount();
    if (!r) {
        plain();
        return;
    }
    if (B < 2) {
        // With at most one bonus symbol a bonus stop goes before a scatter stop, and the plain
        // sound is the fallback.
        int32_t b = r->stopSoundBonus(reelId, 0), s = r->stopSoundScatter(reelId);
        if (b > 0)
            m_sounds->playReelStop(IBVSlotSounds::Stop::Bonus, b);
        else if (s > 0)
            m_sounds->playReelStop(IBVSlotSounds::Stop::Scatter, s);
        else
            plain();
        return;
    }
    if (B == 2) {
        int32_t b1 = r->stopSoundBonus(reelId, m_modelSlot->symbolBonus(1));
        int32_t b2 = r->stopSoundBonus(reelId, m_modelSlot->symbolBonus(2));
        if (S == 2) {
            // The larger of the two numbers wins, and the second bonus symbol uses the scatter
            // sounds: 1 against 2 plays scatter sound 2. Equal numbers, 0 and 0 included, give the
            // plain stop.
            if (b2 < b1)
                m_sounds->playReelStop(IBVSlotSounds::Stop::Bonus, b1);
            else if (b1 < b2)
                m_sounds->playReelStop(IBVSlotSounds::Stop::Scatter, b2);
            else
                plain();
        } else if (free)
            m_sounds->playReelStop(IBVSlotSounds::Stop::Freespin, 0);
        else if (b1 > 0)
            m_sounds->playReelStop(IBVSlotSounds::Stop::Bonus, b1);
        else if (b2 > 0)
            m_sounds->playReelStop(IBVSlotSounds::Stop::Bonus, b2);
        else
            plain();
        return;
    }
    // With three or more bonus symbols a reel stops silently outside free rounds.
    if (free)
        m_sounds->playReelStop(IBVSlotSounds::Stop::Freespin, 0);
}

void BVWSlot::onSpinStop(const Common::BVEventPtr&)
{
    buttonsSet();
    // A spin that offers the match-3 bonus hands over to its window a moment after the reels
    // rest (a machine without the window leaves the offer to its controller).
    if (m_match3Bonus && m_modelSlot && m_modelSlot->isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3))
        after("match3Start", 1.0, [this] {
            // Asked again after the second has passed, because the offer may have changed
            // meanwhile.
            if (m_modelSlot && m_modelSlot->isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3))
                eventSend(BVES::eMatch3BonusStart);
        });
}

void BVWSlot::onAnimPassive(const Common::BVEventPtr&)
{
    balanceFromServerShowIfRise();
    // A free round goes before autoplay. The first one waits 3 s when there is a popup, else the
    // machine's own intro time when it has one; later rounds start at once.
    if (m_modelSlot->isActionRound()) {
        bool first = m_modelSlot->isActionFirstRound();
        if (first)
            eventSend(BVES::eFreespinFirst);
        if (first && m_popup)
            freespinAfter(3.0);
        else if (first && Game::Slots::slotMachine(m_handle).firstFreeSpinIntro > 0.0)
            freespinAfter(Game::Slots::slotMachine(m_handle).firstFreeSpinIntro);
        else
            freespin();
    } else if (autoplayFlag()) {
        // A lost spin is followed at once, a won one after 1.5 s.
        if (m_modelSlot->win() < 1)
            spin();
        else
            after(kSpin, 1.5, [this] { spin(); });
    }
}

bool BVWSlot::isPiratesFirstRound() const
{
    // Despite the name no machine is singled out: any whose row has a first free-spin intro above
    // 0 qualifies.
    return m_modelSlot->isActionFirstRound() && Game::Slots::slotMachine(m_handle).firstFreeSpinIntro > 0.0;
}

void BVWSlot::onFirstTurnOfferEnd(const Common::BVEventPtr& e)
{
    BVES::Log("BVWSlot first offer: " + m_modelSlot->actions());
    // This handler serves the first offer only. It hands the event over before doing anything that
    // could bring the next offer.
    eventUnsign(BVES::eTurnOfferEnd, &BVWSlot::onFirstTurnOfferEnd);
    eventSign(BVES::eTurnOfferEnd, &BVWSlot::onTurnOfferEnd);
    m_firstOfferDone = true;
    buttonsSet();
    // An open bonus goes before a free round, so a table entered in the middle of a game resumes
    // the bonus first.
    if (m_modelSlot->isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3))
        eventSend(BVES::eMatch3BonusStart);
    else if (m_modelSlot->isActionBonus(0))
        eventSend(BVES::eBonusStart);
    else if (m_modelSlot->isActionRound() && isCreate()) {
        if (isPiratesFirstRound()) {
            freespinAfter(3.5);
            eventSend(BVES::eFreespinFirst);
        } else {
            freespinAfter(0.5);
        }
    }
}

void BVWSlot::onTurnOfferEnd(const Common::BVEventPtr&)
{
    // In normal play onSpinStop() and onAnimPassive() move the game on; this handler is the bot's
    // replacement for them.
    if (!isBotSpin())
        return;
    auto r = m_modelSlot->result();
    const auto& m = *m_modelSlot;
    // These two bonuses get eSpinStop alone. The ones listed below are told win or lose first, as
    // after real reel stops, and with no bonus the next spin follows at once.
    if (m.isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3) || m.isActionBonus(BVMSlotModel::BONUS_TYPE_EXPANDING)) {
        eventSend(BVES::eSpinStop, r);
        return;
    }
    for (int32_t id : {BVMSlotModel::BONUS_TYPE_TREASURE, BVMSlotModel::BONUS_TYPE_RACEGAME,
                       BVMSlotModel::BONUS_TYPE_TREASURYFIND, BVMSlotModel::BONUS_TREASURY_QUEST,
                       BVMSlotModel::BONUS_FREESPIN_QUEST, BVMSlotModel::BONUS_MULTI_ROULETTE})
        if (m.isActionBonus(id)) {
            eventSend(!r || r->win() < 1 ? BVES::eSpinStopLose : BVES::eSpinStopWin, r);
            eventSend(BVES::eSpinStop, r);
            return;
        }
    spin();
}

void BVWSlot::autoplay()
{
    if (!m_toggleAutospin || !isCreate())
        return;
    autoplayFlag() = m_toggleAutospin->isOn();
    if (!autoplayFlag()) {
        buttonsSet();
        return;
    }
    // Switched on during a spin, the flag alone is enough: onAnimPassive() starts the next one. A
    // spin starts here only when the machine is idle, may bet and has no bonus waiting.
    if (!isSpinOrStopping() && m_modelSlot->isActionBet() && !m_modelSlot->isActionBonus(0))
        spin();
}

void BVWSlot::onSpinPointerDown()
{
    auto time = Platform::BVEngineTime::current();
    // Time is counted in fixed steps, the same measure sceneUpdate() compares with.
    m_timeDown = time ? time->fixedStepCount() * static_cast<double>(time->fixedDeltaTime()) : 0.0;
}

// A negative time means that no press is being timed.
void BVWSlot::onSpinPointerUp() { m_timeDown = -1.0; }

void BVWSlot::sceneUpdate()
{
    BVWSlotBase::sceneUpdate();
    if (m_timeDown < 0.0)
        return;
    auto time = Platform::BVEngineTime::current();
    if (!time)
        return;
    double now = time->fixedStepCount() * static_cast<double>(time->fixedDeltaTime());
    // Holding the button for more than half a second starts autoplay: with steps of 0.02 s, 20
    // steps give 0.4 s and do nothing, 30 give 0.6 s and start it.
    if (now - m_timeDown <= 0.5)
        return;
    // Cleared before starting, so one long press acts once however long it lasts.
    m_timeDown = -1.0;
    setActive(m_btnSpin, false);
    setActive(m_btnStop, false);
    // Raised before spin(), which sets the buttons by this flag.
    autoplayFlag() = true;
    setActive(m_btnAuto, true);
    if (auto a = animChild(m_btnAuto)) {
        a->setActive(true);
        if (auto anim = a->component<Platform::BVAnimator>())
            anim->play("");
    }
    spin();
}

void BVWSlot::autoStop()
{
    setActive(m_btnSpin, true);
    setActive(m_btnStop, false);
    setActive(m_btnAuto, false);
    autoplayFlag() = false;
    buttonsSet();
}

void BVWSlot::autoPointerEnter()
{
    if (auto a = animChild(m_btnAuto); a && a->activeSelf())
        a->setActive(false);
}

void BVWSlot::autoPointerExit()
{
    if (auto a = animChild(m_btnAuto)) {
        a->setActive(true);
        if (autoplayFlag())
            if (auto anim = a->component<Platform::BVAnimator>())
                anim->play("");
    }
}

// ---------------------------------------------------------------- win presentation

void BVWSlot::presentationCreate()
{
    auto n = node();
    if (!m_lines && n)
        m_lines = n->componentInChildren<Game::Slots::BVVSlotLines>(true);
    if (auto lines = std::dynamic_pointer_cast<Game::Slots::BVVSlotLines>(m_lines); lines && !lines->isCreate()) {
        // The sources share the model but hold the machine weakly, since the machine holds this
        // view and a strong link would tie them in a ring.
        auto model = m_modelSlot;
        std::weak_ptr<BVWSlot> weak = self();
        auto& src = lines->m_source;
        src.lines = [model]() -> const Game::Slots::BVMSlotLines* { return model ? &model->lines() : nullptr; };
        src.group = [model] { return model ? model->groupCurrentList() : std::vector<int32_t>{}; };
        src.reels = [model] { return model ? model->reelCount() : 0; };
        src.busy = [weak] {
            auto s = weak.lock();
            return s && s->isSpinOrStopping();
        };
#if defined(BV_DEV_TOOLS)
        // The bot flag goes up or down with a reel stop's sound as its only sign.
        src.bot = [weak](bool on) {
            // Lowering a flag that is already down does nothing, not even the sound.
            if (!on && !botFlag())
                return;
            botFlag() = on;
            if (auto s = weak.lock(); s && s->m_sounds)
                s->m_sounds->playReelStop(IBVSlotSounds::Stop::Reel, 0);
        };
#endif
        src.capColumns = true;
        lines->create();
        // On the engine clock as well, as every wait of this machine.
        after("showCaps", 0.4, [this] { capsRedraw(); });
    }
    if (!m_anims && n)
        m_anims = n->componentInChildren<BVVSlotAnims>(true);
    // Comes after the lines, because the animations are given the lines view before their own
    // creation.
    if (m_anims && !m_anims->isCreate()) {
        m_anims->m_slot = self();
        m_anims->m_lines = std::dynamic_pointer_cast<Game::Slots::BVVSlotLines>(m_lines);
        m_anims->create();
    }
}

void BVWSlot::presentationRetire()
{
    // The animations hold the lines view, so they are retired before it.
    for (const std::shared_ptr<Views::BVVObject>& v : {std::static_pointer_cast<Views::BVVObject>(m_anims), m_lines})
        if (v && !v->isRetire())
            v->retire(true);
}

void BVWSlot::capsRedraw()
{
    if (auto lines = std::dynamic_pointer_cast<Game::Slots::BVVSlotLines>(m_lines))
        lines->showCaps();
}

// ---------------------------------------------------------------- hand-over

void BVWSlot::gamble()
{
    enable(m_btnGamble, false);
    m_modelSlot->gambleBetFirstSet(0);
    enable(m_btnInfo, false);
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOn(false);
        m_toggleAutospin->enable(false);
    }
    setActive(m_btnAuto, false);
    autoplayFlag() = false;
    // The offer still holds "bet" until the table answers the gamble: a spin now would be
    // refused, so the spin and bet controls wait for the gamble's end (which sets them again).
    enable(m_btnSpin, false);
    for (const auto& b : {m_btnBetPlus, m_btnBetMinus, m_btnLinesMinus, m_btnLinesPlus})
        enable(b, false);
    toggleBetAndLinesEnable(false);
    eventSend(BVES::eGambleStart);
    int32_t id = m_modelSlot->getActionGamble();
    if (!m_modelSlot->isActionGamble(BVMSlotModel::GAMBLE_TYPE_MATCH3)) {
        // A game has to show itself while this event is being handled, because the check below
        // follows directly.
        eventSend(BVES::eBonusOrGambleInit, slotBox<int32_t>(id));
        // Asking the server for a game nothing here can show would strand the machine in it.
        bool answered = std::any_of(m_games.begin(), m_games.end(), [](const auto& g) { return g->isShow(); });
        if (!answered) {
            logErr("gamble " + std::to_string(id) + " has no game on " + m_handle + "; the machine stays as it was");
            // No turn has been sent yet. The event carries no result, so onBonusOrGambleEnd()
            // restores the controls and stops before the result popup.
            eventSend(BVES::eGambleEnd);
            return;
        }
        sendTurn(std::to_string(id));
    } else {
        // The match-3 gamble skips the check for a shown game: the turn is sent even without a
        // window here.
        sendTurn(std::to_string(BVMSlotModel::GAMBLE_TYPE_MATCH3));
        if (m_match3Gamble)
            m_match3Gamble->initMatch3(nullptr);
    }
}

void BVWSlot::onBonusStart(const Common::BVEventPtr&)
{
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOn(false);
        m_toggleAutospin->enable(false);
    }
    setActive(m_btnAuto, false);
    autoplayFlag() = false;
    enable(m_btnInfo, false);
    int32_t id = m_modelSlot->getFirstBonusInActions();
    // Id 0 means that the actions hold no bonus, so no game is announced and no turn sent.
    if (id == 0) {
        logWrn("BVWSlot::onBonusStart bonusId = 0");
        return;
    }
    // The game views hear of the bonus before the server is asked to open it.
    eventSend(BVES::eBonusOrGambleInit, slotBox<int32_t>(id));
    sendTurn(std::to_string(id));
}

void BVWSlot::onMatch3BonusStart(const Common::BVEventPtr& e)
{
    auto param = e ? std::dynamic_pointer_cast<Game::Slots::BVSlotValue<std::vector<int32_t>>>(e->m_data) : nullptr;
    // The payload is optional: without a list of numbers the window is opened with null.
    bonusMatch3(param ? &param->m_value : nullptr);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOn(false);
    setActive(m_btnAuto, false);
    autoplayFlag() = false;
}

void BVWSlot::bonusMatch3(const std::vector<int32_t>* param)
{
    // Sent whether or not this machine has a window for the bonus.
    sendTurn(std::to_string(BVMSlotModel::BONUS_TYPE_MATCH3));
    if (m_match3Bonus)
        m_match3Bonus->initMatch3(param);
}

void BVWSlot::onBonusOrGambleEnd(const Common::BVEventPtr& e)
{
    balanceFromServerShowIfRise();
    buttonsSet();
    enable(m_btnInfo, true);
    if (m_toggleAutospin)
        m_toggleAutospin->enable(true);
    linesShow(true);
    auto res = e ? std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(e->m_data) : nullptr;
    // An end without a result just gives the controls back: no free round is started and no popup
    // shown.
    if (!res)
        return;
    if (m_modelSlot->isActionRound()) {
        // Free rounds won in the bonus start from here. The first one on a machine with an intro
        // waits 3.5 s and is announced, any other starts at once.
        if (isPiratesFirstRound()) {
            freespinAfter(3.5);
            eventSend(BVES::eFreespinFirst);
        } else {
            freespin();
        }
    }
    eventSend(BVES::ePopupBonusResult, res);
}

} // namespace BV::Slot::Slots
