/*
 * Runs the match-3 window, joining the table's controller, the board model, the scene's widgets
 * and the named events. initWith has to come before onCreate: it finds the controls, builds the
 * model and signs the events, and onCreate then starts the views and announces the window. A round
 * goes from gameStart to the server's reply in onScriptStartEnd, through the moves, to beforeStart
 * and the closing replies. One-step play sends a round after each turn and holds its replies until
 * the animation ends, while other play sends one finish when its steps run out. The flags
 * m_isBeforeStart, m_isRoundEnd and m_isFinishEnd record which side of that wait is done.
 */
#include "games/match3/window/BVWMatch3.h"

#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/BVMatch3Script.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/IBVVMatch3Field.h"
#include "game/match3/exchange/BVMatch3Texts.h"
#include "games/match3/window/BVVMatch3Progress.h"
#include "games/match3/window/BVVMatch3Side.h"
#include "games/match3/window/BVVMatch3Template.h"

#include "core/BVEvent.h"
#include "game/match3/exchange/BVMatch3Bets.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVEffects.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

constexpr const char* kInvalid = "Script data is invalid";

// Gives the fallback for a missing event, a payload of another type and a payload without a
// number, so callers need no checks of their own.
double numberOf(const BVEventPtr& e, double fallback = 0)
{
    if (!e)
        return fallback;
    if (auto v = e->dataAs<BVMatch3Value>(); v && v->number)
        return *v->number;
    return fallback;
}

std::string textOf(const BVEventPtr& e)
{
    if (!e)
        return "";
    if (auto v = e->dataAs<BVMatch3Value>(); v && v->text)
        return *v->text;
    return "";
}

} // namespace

// ---- Number texts

std::string BVWMatch3::points(double value, bool showNull)
{
    return BVMatch3Texts::points(value, showNull);
}

std::string BVWMatch3::moneyShort(float value)
{
    return BVMatch3Texts::moneyShort(value);
}

std::string BVWMatch3::moneyShort(int32_t value)
{
    return BVMatch3Texts::moneyShort(value);
}

std::string BVWMatch3::moneyShort(int64_t value)
{
    return BVMatch3Texts::moneyShort(value);
}

std::string BVWMatch3::ratingString() const
{
    auto* c = lgaMatch3();
    return BVMatch3Texts::ratingString(c ? c->rating() : 0.0);
}

// ---- Life cycle

IBVAMatch3* BVWMatch3::lgaMatch3() const
{
    // The controller outlives its table's window; a gone one is never called.
    return m_lgaLife.expired() ? nullptr : m_lga;
}

int32_t BVWMatch3::pointWin() const
{
    // Without a live controller the threshold is 100, so initWith can still set up the model.
    auto* c = lgaMatch3();
    return c ? c->pointWin() : 100;
}

bool BVWMatch3::isAuto() const
{
    // A window without an Auto toggle counts as automatic and starts its rounds by itself.
    return !m_checkAuto || m_checkAuto->isOn();
}

void BVWMatch3::initTemplate(BVVMatch3Template* view)
{
    IBVAMatch3* controller = view ? view->controller() : nullptr;
    initWith(controller, view ? view->controllerLife() : std::weak_ptr<Common::BVObject>{});
}

void BVWMatch3::initWith(IBVAMatch3* controller, std::weak_ptr<Common::BVObject> controllerLife)
{
    // Call the controller through lgaMatch3(), which checks m_lgaLife first; this bare pointer
    // says nothing about whether the object still exists.
    m_lga = controller;
    m_lgaLife = std::move(controllerLife);
    if (!controller)
        logErr("the table has no match-3 controller");
    m_handle = controller ? controller->handle() : "";
    m_table = match3Table(m_handle);

    auto n = node();
    if (n) {
        auto label = [&](const char* name) { return find<Platform::BVLabel>(name); };
        m_buttonStart = find<Platform::BVButton>("Start");
        m_checkAuto = find<Platform::BVToggle>("Auto");
        m_tfSteps = label("Steps");
        m_tfPoints = label("Points");
        m_tfRating = label("Rating");
        m_tfPointWin = label("PointWin");
        m_tfPointDoubleBet = label("PointDoubleBet");
        m_tfBalance = label("Balance");
        // Both lists are emptied first, so a second initWith does not append the same controls
        // again.
        m_togglesBet.clear();
        m_buttonsBet.clear();
        for (int32_t i = 1; i <= BVMatch3Bets::kToggles; ++i) {
            if (auto t = find<Platform::BVToggle>("Bet" + std::to_string(i)))
                m_togglesBet.push_back(t);
            // A lock that is not found is still stored, as null, so slot i keeps standing for bet
            // id i + 1 in the click handlers below.
            m_buttonsBet.push_back(find<Platform::BVButton>("BetLock" + std::to_string(i)));
        }
        // The click handlers hold this token beside the bare pointer to the window and do nothing
        // once it has expired.
        auto token = this->token();
        if (m_buttonStart)
            m_buttonStart->onClick.add([token, this] {
                if (!token.expired())
                    gameStart();
            });
        if (m_checkAuto)
            m_checkAuto->onValueChanged.add([token, this](bool) {
                if (!token.expired())
                    autoStart();
            });
        for (size_t i = 0; i < m_buttonsBet.size(); ++i)
            if (auto& b = m_buttonsBet[i])
                b->onClick.add([token, this, i] {
                    if (!token.expired())
                        onBtnBet(static_cast<int32_t>(i) + 1);
                });
        if (auto exitButton = find<Platform::BVButton>("Exit"))
            exitButton->onClick.add([token, this] {
                if (!token.expired())
                    exit();
            });
        if (auto rules = find<Platform::BVButton>("RulesButton"))
            rules->onClick.add([token, this] {
                if (!token.expired())
                    showRules();
            });
        if (auto pay = find<Platform::BVButton>("PayTableButton"))
            pay->onClick.add([token, this] {
                if (!token.expired())
                    showPayTable();
            });
    }

    m_model = std::make_unique<BVMMatch3Model>();
    m_model->initBaseParam(7, 7, 4, isOneStep() ? 1 : 5);
    m_model->pointWinSet(pointWin());
    auto token = this->token();
    // Passes the model's events on under their own names. A snapshot takes precedence over a
    // number, and an event with neither goes out with a null payload.
    m_model->sinkSet([token, this](const BVMMatch3Event& ev) {
        if (token.expired())
            return;
        BVMatch3ValuePtr value;
        if (ev.snapshot)
            value = BVMatch3Value::ofStage(*ev.snapshot);
        else if (ev.value)
            value = BVMatch3Value::ofNumber(*ev.value);
        eventSend(ev.name, value);
    });
    // The controller gets a bare pointer while the window keeps ownership, so onRetire has to take
    // it back.
    if (controller)
        controller->modelMatch3Set(m_model.get());

    MState::nogameSet();
    // Start and Auto stay locked until the server speaks: firstTurnOfferStart opens them for a new
    // game, and onScriptReplace opens Auto for a resumed one.
    if (m_buttonStart)
        m_buttonStart->setInteractable(false);
    if (m_checkAuto)
        m_checkAuto->setInteractable(false);
    m_isFinishEnd = m_isRoundEnd = m_isBeforeStart = m_isSendStart = false;
    // Signed last, because handlers such as onModelTurnEnd use m_model without checking it.
    sign(true);
}

// Signs or unsigns the whole table of handlers, so a row added here is covered in both directions.
// The turn offer is not in it: serverFinishEnd signs that one only while it waits for a start.
void BVWMatch3::sign(bool on)
{
    struct Row {
        const char* name;
        void (BVWMatch3::*action)(const BVEventPtr&);
    };
    static const Row rows[] = {
        {BVEM::eScriptMessage, &BVWMatch3::onScriptMessage},
        {BVEM::eGameExitDelay, &BVWMatch3::onGameExitDelay},
        {BVEM::eScriptInit, &BVWMatch3::onScriptInit},
        {BVEM::eMoneyLessBet, &BVWMatch3::onMoneyLessBet},
        {BVEM::eFirstTurnOfferStart, &BVWMatch3::onFirstTurnOfferStart},
        {BVEM::eScriptReplace, &BVWMatch3::onScriptReplace},
        {BVEM::eScriptStartEnd, &BVWMatch3::onScriptStartEnd},
        {BVEM::eScriptBetAdd, &BVWMatch3::onScriptBetAdd},
        {BVEM::eModelSwap, &BVWMatch3::onModelSwap},
        {BVEM::eModelTurnEnd, &BVWMatch3::onModelTurnEnd},
        {BVEM::eAnimCombStart, &BVWMatch3::onAnimCombStart},
        {BVEM::eAnimTotalClear, &BVWMatch3::onAnimTotalClear},
        {BVEM::eAnimTurnEnd, &BVWMatch3::onAnimTurnEnd},
        {BVEM::eScriptRoundEnd, &BVWMatch3::onScriptRoundEnd},
        {BVEM::eServerFinishEnd, &BVWMatch3::onServerFinishEnd},
    };
    for (const auto& r : rows) {
        if (on)
            eventSign(r.name, r.action);
        else
            eventUnsign(r.name, r.action);
    }
}

void BVWMatch3::onCreate()
{
    // The model comes from initWith, and the pay table set up below takes a pointer into it, so
    // nothing is created without one.
    if (!m_model) {
        logErr("the window was created before it was given its table");
        return;
    }
    auto time = Platform::BVEngineTime::current();
    if (time) {
        // onRetire puts this rate back when the window goes.
        m_startTargetFrameRate = time->targetFrameRate();
        logMsg("frame rate kept at " + std::to_string(m_startTargetFrameRate));
    }
    // A backdrop of the scene that the window covers.
    if (auto n = node()) {
        auto root = n;
        while (root->parent())
            root = root->parent();
        root->visit(true, [](const Platform::BVNode& at) {
            if (at.name() == "CompositeBG") {
                const_cast<Platform::BVNode&>(at).setActive(false);
                return false;
            }
            return true;
        });
    }
    auto* c = lgaMatch3();
    const float bet = c ? c->bet() : 0.0f;

    if ((m_payTable = findFirst<BVVMatch3PayTable>())) {
        // Points into the model this window owns, so the pay table must not use it after the model
        // is gone. It is set before the pay table is created and shows its scores.
        m_payTable->m_scoring = &m_model->scoring();
        m_payTable->create();
        m_payTable->initScores(c ? c->price() : 0.0f);
    }
    if (auto n = node())
        m_sounds = n->component<BVVMatch3Sounds>();
    if (m_sounds)
        m_sounds->create();
    if (auto n = node())
        n->visit(true, [this](const Platform::BVNode& at) {
            // The first component of each kind wins, in visiting order. Both are searched for by
            // interface, so any view that implements one can serve.
            for (auto& comp : at.components()) {
                if (!m_field)
                    m_field = dynamic_cast<IBVVMatch3Field*>(comp.get());
                if (!m_progress)
                    m_progress = dynamic_cast<IBVVMatch3Progress*>(comp.get());
            }
            return true;
        });
    if (m_field)
        m_field->initField();
    else
        logErr("the window has no field view");
    if ((m_score = findFirst<BVVMatch3Score>()))
        m_score->create();
    if ((m_animTitle = findFirst<BVVMatch3Title>()))
        m_animTitle->create();
    if (m_progress)
        m_progress->create();
    if ((m_progressWin = findFirst<BVVMatch3ProgressWin>()))
        m_progressWin->create();
    if ((m_progressBet = findFirst<BVVMatch3ProgressBet>())) {
        m_progressBet->create();
        // The bar starts at the highest rating reached, with false passed as the second argument;
        // without a controller it starts at 0.
        m_progressBet->scaleTo(c ? c->ratingMax() : 0.0, false);
    }
    if ((m_animBalance = findFirst<BVVMatch3Balance>()))
        m_animBalance->create();
    if ((m_popup = findFirst<BVVMatch3Popup>())) {
        m_popup->create();
        m_popup->hidePopup();
    }
    if ((m_rules = findFirst<BVVMatch3Rules>())) {
        m_rules->m_handle = m_handle;
        m_rules->create();
    }

    text(m_tfRating, ratingString());
    text(m_tfBalance, "");
    text(m_tfPointWin, points(bet));
    if (isSupportSuperGame())
        text(m_tfPointDoubleBet, points(2.0 * bet));

    // Sent after the views are set up, so a listener that answers at once finds them in place.
    eventSend(BVEM::eWindowCreate, BVMatch3Value::ofText(m_handle));
    after("ping", kPingSeconds, [this] { ping(); }, 0, kPingSeconds);
}

// Takes the window apart in order: first the field and the views, then the event handlers and
// delayed calls, then the controller's pointer to the model. The lookups of the controller and the
// engine time are checked, since either may already be gone.
void BVWMatch3::onRetire()
{
    if (m_field)
        m_field->clear();
    m_infoReplace.reset();
    for (Views::BVVObject* v : std::initializer_list<Views::BVVObject*>{
             m_popup.get(), m_score.get(), m_animTitle.get(), m_animBalance.get(), m_progressBet.get(),
             m_sounds.get(), m_payTable.get()})
        if (v)
            v->retire(false);
    if (m_progress)
        m_progress->retire(false);
    if (m_progressWin)
        m_progressWin->retire(false);
    sign(false);
    // The delayed calls of this window capture it without a token, so none may stay pending after
    // this.
    cancelAll();
    if (auto* c = lgaMatch3())
        c->modelMatch3Set(nullptr);
    if (auto time = Platform::BVEngineTime::current())
        time->setTargetFrameRate(m_startTargetFrameRate);
    // These are bare pointers to components of the scene. They are cleared at the end because the
    // steps above still use them.
    m_field = nullptr;
    m_progress = nullptr;
}

int32_t BVWMatch3::boosterOn()
{
    auto boosters = findFirst<BVVMatch3Boosters>();
    return boosters ? boosters->toggleOn() : 0;
}

void BVWMatch3::boosterUse(int32_t id)
{
    if (auto boosters = findFirst<BVVMatch3Boosters>())
        boosters->boosterUse(id);
}

void BVWMatch3::playSound(const std::string& name)
{
    if (!m_sounds)
        return;
    struct Row {
        const char* name;
        void (BVVMatch3Sounds::*play)();
    };
    // A new sound needs a row here. A name without a row plays nothing and leaves a warning in the
    // log.
    static const Row rows[] = {{"swap", &BVVMatch3Sounds::playSwap},         {"unswap", &BVVMatch3Sounds::playUnswap},
                               {"fall", &BVVMatch3Sounds::playFall},         {"fallLong", &BVVMatch3Sounds::playFallLong},
                               {"fallEnd", &BVVMatch3Sounds::playFallEnd},   {"fallAll", &BVVMatch3Sounds::playFallAll}};
    for (const auto& r : rows)
        if (name == r.name) {
            (m_sounds.get()->*r.play)();
            return;
        }
    logWrn("no sound named " + name);
}

void BVWMatch3::ping()
{
    if (auto* c = lgaMatch3())
        c->ping();
}

void BVWMatch3::text(const std::shared_ptr<Platform::BVLabel>& label, const std::string& value)
{
    if (label)
        label->setText(value);
}

void BVWMatch3::scoreLine(std::string value)
{
    text(m_tfPoints, value);
}

void BVWMatch3::winLine()
{
    auto* c = lgaMatch3();
    scoreLine("Win " + points(c ? c->bet() : 0.0f) + " or more points");
}

void BVWMatch3::notMoney()
{
    if (m_popup)
        m_popup->notMoney();
}

void BVWMatch3::balanceSend(const char* event)
{
    auto* c = lgaMatch3();
    // The controller counts in hundredths and the label shows whole units, with the rest cut off:
    // 12345 is sent as 123.
    const int64_t balance = c ? c->balance() / 100 : 0;
    eventSend(event, BVMatch3Value::ofNumber(static_cast<double>(balance)));
}

// ---- Bets

float BVWMatch3::betShown(int32_t i) const
{
    auto* c = lgaMatch3();
    const float value = c ? c->bets(i) : 0.0f;
    // A table with the super game shows twice the stake, so a bet of 5 reads as 10.
    return isSupportSuperGame() ? 2.0f * value : value;
}

// Switches a toggle on without it counting as the user's choice. Without the flag, the change
// handler would run toggleBetChanged, which can set the bet and even start a game. An index
// outside the list is ignored, such as the -1 that a coin id of 0 gives.
void BVWMatch3::toggleOnSilently(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_togglesBet.size()))
        return;
    m_settingToggles = true;
    m_togglesBet[static_cast<size_t>(i)]->setIsOn(true);
    m_settingToggles = false;
}

int32_t BVWMatch3::firstToggleOn() const
{
    for (size_t i = 0; i < m_togglesBet.size(); ++i)
        if (m_togglesBet[i]->isOn())
            return static_cast<int32_t>(i);
    return -1;
}

// Fills the bet toggles from the controller's list and picks the bet to begin with. The pick
// starts at the highest open bet, steps down to suit the balance, and gives way to a valid coin_id
// in the reply.
void BVWMatch3::onScriptInit(const BVEventPtr& e)
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    BVDataPtr info = e ? e->dataAs<Common::BVData>() : nullptr;
    const int32_t count = std::min<int32_t>(c->betsCount(), static_cast<int32_t>(m_togglesBet.size()));
    for (size_t i = 0; i < m_togglesBet.size(); ++i) {
        auto& t = m_togglesBet[i];
        const bool inList = static_cast<int32_t>(i) < count;
        // A list shorter than the toggles leaves the rest off the screen.
        if (auto n = t->node())
            n->setActive(inList);
        if (!inList)
            continue;
        if (auto label = t->node() ? t->node()->componentInChildren<Platform::BVLabel>(true) : nullptr)
            label->setText(BVMatch3Texts::betLabel(betShown(static_cast<int32_t>(i))));
        // Coin ids count from 1 and toggles from 0.
        if (static_cast<int32_t>(i) == c->coinId() - 1)
            toggleOnSilently(static_cast<int32_t>(i));
    }
    // The handlers are added once only, since a second init would otherwise make each press count
    // twice.
    if (!m_togglesHooked) {
        m_togglesHooked = true;
        auto token = this->token();
        for (size_t i = 0; i < m_togglesBet.size(); ++i)
            m_togglesBet[i]->onValueChanged.add([token, this, i](bool on) {
                if (!token.expired() && on && !m_settingToggles)
                    toggleBetChanged(static_cast<int32_t>(i));
            });
    }
    int32_t n = betEnabled();
    // Steps down while the bet is over 15% of the balance. With a balance of 10000 the limit is
    // about 1500, so a bet of 20 (2000) is passed over and a bet of 10 (1000) is kept. Index 0 is
    // taken even when it is over the limit.
    while (n > 0 && c->bets(n) * 100.0f > 0.15f * static_cast<float>(c->balance()))
        --n;
    if (info) {
        // A coin_id of 3 selects index 2. Zero or less keeps the bet found above, and so does an
        // id beyond the list, which is also logged.
        const int32_t coin = info->attrInt("coin_id");
        if (coin > 0) {
            if (coin <= count)
                n = coin - 1;
            else
                logErr("coin_id " + std::to_string(coin) + " names no bet of the list");
        }
    }
    toggleOnSilently(n);
    // The reply's own message (a stop or a greeting) comes just before: it stays to be read.
    if (m_popup && !m_keepPopup)
        m_popup->hidePopup();
    // The message is spared once only; the next init hides the popup unless onScriptMessage has
    // set the flag again.
    m_keepPopup = false;
    betSet(n);
}

// Opens the bets whose rating threshold the player's highest rating has reached, locks the others,
// and returns the highest open index that is also in the controller's list. It returns 0 when none
// is open, so the result can be used as an index but does not prove that bet 0 is open.
int32_t BVWMatch3::betEnabled()
{
    auto* c = lgaMatch3();
    int32_t highest = 0;
    for (size_t i = 0; i < m_togglesBet.size(); ++i) {
        const bool open = c && c->ratingMax() >= c->ratingBet(static_cast<int32_t>(i) + 1);
        m_togglesBet[i]->setInteractable(open);
        const bool lock = !open && i < m_buttonsBet.size() && m_buttonsBet[i];
        // The lock over a closed bet takes its presses: the toggle under it takes none.
        m_togglesBet[i]->setEnabled(!lock);
        if (i < m_buttonsBet.size() && m_buttonsBet[i])
            if (auto n = m_buttonsBet[i]->node())
                n->setActive(lock);
        if (open && c && static_cast<int32_t>(i) < c->betsCount())
            highest = static_cast<int32_t>(i);
    }
    return highest;
}

void BVWMatch3::onBtnBet(int32_t id)
{
    auto* c = lgaMatch3();
    if (m_popup && c)
        m_popup->betRating(c->ratingBet(id));
}

// Pulses the bets that the last result opened: the threshold must lie above the previous highest
// rating and not above the new one. The current rating must also match the highest in whole
// points. With a threshold of 50, a highest rating going from 48.2 to 50.4 and a rating of 50.4,
// the bet pulses; with a rating of 49.9 it does not.
void BVWMatch3::betNextAnim()
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    for (size_t i = 0; i < m_togglesBet.size(); ++i) {
        const int32_t threshold = c->ratingBet(static_cast<int32_t>(i) + 1);
        if (c->ratingMax() >= threshold && threshold > c->ratingMaxPrev() &&
            std::floor(c->ratingMax()) == std::floor(c->rating()))
            betAnim(static_cast<int32_t>(i));
    }
}

void BVWMatch3::betAnim(int32_t i)
{
    if (m_sounds)
        m_sounds->playBetAdd();
    auto n = m_togglesBet[static_cast<size_t>(i)]->node();
    if (!n)
        return;
    // The pulse needs a view to scale, so one is added the first time and found again later.
    auto v = n->component<Views::BVVObject>();
    if (!v)
        v = n->addComponent<Views::BVVObject>("BVVMatch3BetPulse");
    static const float steps[] = {1.7f, 0.8f, 1.6f, 1.0f, 1.3f, 1.0f};
    for (int32_t k = 0; k < 6; ++k) {
        const float s = steps[k];
        auto weak = std::weak_ptr<Views::BVVObject>(v);
        // The six scalings start 0.4 seconds apart, the last at 2.0 seconds, and each lasts as
        // long as the gap. The weak pointer lets a step pass quietly if the view has gone
        // meanwhile.
        after("betAnim" + std::to_string(i) + "_" + std::to_string(k), 0.4 * k, [weak, s] {
            if (auto view = weak.lock())
                view->scaleTo(s, s, 0.4f, 0.0f, static_cast<int32_t>(Platform::BVTweenMethod::BounceOut));
        });
    }
}

void BVWMatch3::toggleBetChanged(int32_t i)
{
    auto* c = lgaMatch3();
    if (!c || i < 0 || i >= c->betsCount())
        return;
    // During a game the new bet is only announced. The controller keeps the old one until
    // serverFinishEnd applies the toggle that is on.
    if (!MState::isNoGame()) {
        scoreLine("The next bet will be " + points(betShown(i)));
        // Two seconds later the points line returns to what suits the mode and score, but only if
        // the state is still waiting.
        after("afterBetChange", 2.0, [this] {
            if (!MState::isWait())
                return;
            auto* c = lgaMatch3();
            if (!c)
                return;
            if (isOneStep()) {
                const int32_t j = firstToggleOn();
                // firstToggleOn gives -1 when nothing is on, and the list is then read at index 0.
                scoreLine("Bet: " + points(c->bet()) + " Next bet: " + points(c->bets(std::max(j, 0))));
            } else if (m_scores < pointWin()) {
                winLine();
            } else {
                scoreLine(points(c->price() * static_cast<float>(m_scores)) + " points won");
            }
        });
        if (c->isMoneyLessBet())
            notMoney();
        return;
    }
    betSet(i);
    if (c->isMoneyLessBet()) {
        notMoney();
        if (m_field)
            m_field->shadowField();
    } else if (isOneStep() && !m_isSendStart) {
        // In one-step play choosing a bet starts the game, unless a start is already sent and
        // unanswered.
        gameStart();
    }
}

void BVWMatch3::betSet(int32_t i)
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    // The controller takes the bet first, because the labels and the pay table below read the bet
    // and price back from it.
    c->betSet(i);
    if (!isOneStep())
        winLine();
    text(m_tfPointWin, points(c->bet()));
    if (isSupportSuperGame())
        text(m_tfPointDoubleBet, points(2.0f * c->bet()));
    if (m_payTable)
        m_payTable->initScores(c->price());
}

// ---- Opening and start

void BVWMatch3::onFirstTurnOfferStart(const BVEventPtr&)
{
    // The offer can arrive before the window is created; it is then handled one second later.
    if (isCreate())
        firstTurnOfferStart();
    else
        after("firstTurnOfferStart", 1.0, [this] { firstTurnOfferStart(); });
}

void BVWMatch3::firstTurnOfferStart()
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    // If the balance does not cover the current bet, the game opens on the first bet of the list.
    if (c->isMoneyLessBet()) {
        betSet(0);
        toggleOnSilently(0);
    }
    if (m_checkAuto)
        m_checkAuto->setInteractable(true);
    text(m_tfSteps, std::to_string(m_model->steps()));
    if (isOneStep())
        scoreLine(localizable("match3.welcome", "Welcome!"));
    else
        winLine();
    text(m_tfRating, ratingString());
    if (isAuto())
        gameStart();
    else if (m_buttonStart)
        m_buttonStart->setInteractable(true);
    balanceSend(BVEM::eBalanceNoAnim);
}

void BVWMatch3::autoStart()
{
    // Switching Auto on starts a game only between rounds and with no start pending. The
    // interactable check keeps it from starting one before the server's first offer has unlocked
    // the toggle.
    if (isAuto() && MState::isNoGame() && !m_isSendStart && m_checkAuto && m_checkAuto->interactable())
        gameStart();
}

void BVWMatch3::gameStart()
{
    // Both blink timers go first, or the outline switched off below could light up again during
    // the round.
    cancel("animButtonStart");
    cancel("animButtonStartStep");
    if (m_progressWin)
        m_progressWin->reset();
    auto* c = lgaMatch3();
    if (!c)
        return;
    if (c->isMoneyLessBet()) {
        // Auto is switched off so the table stops starting rounds by itself, and Start is handed
        // back so the user can try again after a change of bet or balance.
        if (m_checkAuto)
            m_checkAuto->setIsOnWithoutNotify(false);
        if (m_buttonStart && MState::isNoGame())
            m_buttonStart->setInteractable(true);
        notMoney();
        return;
    }
    m_blink = false;
    if (m_buttonStart) {
        if (auto n = m_buttonStart->node())
            if (auto outline = n->component<Platform::BVOutline>())
                outline->setEnabled(false);
        m_buttonStart->setInteractable(false);
    }
    if (!isOneStep() && m_field)
        m_field->fallDownAll();
    m_isBeforeStart = true;
    // Holds back a second start from autoStart or toggleBetChanged until onScriptStartEnd clears
    // it.
    m_isSendStart = true;
    eventSend(c->isSupportSuperGame() ? BVEM::eGameDoubleSend : BVEM::eGameStartSend);
}

// Reads the board, colours and variants of a round, both for a new start and for a resumed one. It
// returns false when there is no controller or when the board text does not fit the model's size;
// the colours and variants are then left untouched, so callers must stop there.
bool BVWMatch3::readRound(const Common::BVData& info, std::optional<BVMMatch3Model::Grid>& board,
                          std::vector<int32_t>& colors, std::vector<int32_t>& variants)
{
    auto* c = lgaMatch3();
    if (!c)
        return false;
    board = BVMatch3Script::boardFromText(info.attr("board").value_or(""), m_model->width(), m_model->height());
    if (!board) {
        logErr("the round's board does not fit the field");
        if (m_popup)
            m_popup->showMessage(kInvalid, 3.5);
        return false;
    }
    const BVMCachedColors& cached = c->cachedColors();
    const std::string digits = info.attr("cached_colors").value_or("");
    std::vector<int32_t> raw;
    // Each digit is a number of its own and other characters are skipped: "3,0,5" gives 3, 0 and
    // 5, and "12" gives 1 and 2.
    for (char ch : digits)
        if (ch >= '0' && ch <= '9')
            raw.push_back(ch - '0');
    colors = cached.decryptFromArray(raw);
    variants = cached.decryptFromString(info.attr("variants"));
    return true;
}

void BVWMatch3::onScriptStartEnd(const BVEventPtr& e)
{
    BVDataPtr info = e ? e->dataAs<Common::BVData>() : nullptr;
    auto* c = lgaMatch3();
    // Cleared before the checks below, so an empty reply does not block later starts.
    m_isSendStart = false;
    if (!info || !c)
        return;
    startData = info;
    // Zeroed before the reply is read, so a board that does not fit leaves a blank here and not
    // the previous round's board.
    m_boardStart.assign(static_cast<size_t>(m_model->height()),
                        std::vector<int32_t>(static_cast<size_t>(m_model->width()), 0));
    MState::superGameSet(info->attrInt("supergame") == 1);
    m_model->superGameSet(MState::isSuperGame());
    std::optional<BVMMatch3Model::Grid> board;
    std::vector<int32_t> colors, variants;
    if (!readRound(*info, board, colors, variants))
        return;
    m_boardStart = *board;
    // No board is passed here; it is compared with the current one first and loaded only if it
    // differs.
    m_model->initParam(c->price(), m_model->steps(), 0, std::nullopt, colors, variants);

    BVMMatch3Board incoming(m_model->width(), m_model->height());
    for (int32_t y = 0; y < m_model->height(); ++y)
        for (int32_t x = 0; x < m_model->width(); ++x)
            *incoming.cell(x, y) = BVMMatch3Cell::fromCode((*board)[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    if (!(incoming == m_model->board())) {
        // Here the new board is held back so the change can be seen: the old pieces fall at 0.4
        // seconds and the new board is set at 2.5. Other cases load it at once.
        if (isOneStep() && m_model->isInitOutBoard()) {
            after("boardClearAfterBetChange", 0.4, [this] {
                if (m_field)
                    m_field->fallDownAll();
            });
            if (m_popup)
                m_popup->showMessage("Bet is changed. Field is cleared.", 3.0);
            // The delayed call runs after this method has returned, so it takes its own copy of
            // the board.
            auto grid = *board;
            after("boardInitAfterBetChange", 2.5, [this, grid] { m_model->initBoard(grid); });
        } else {
            m_model->initBoard(*board);
        }
    }
    m_scores = 0;
    text(m_tfSteps, std::to_string(m_model->step()));
    text(m_tfPointWin, points(c->bet()));
    if (!isOneStep()) {
        winLine();
        if (m_sounds)
            m_sounds->playGameStart();
        after("balanceNoAnim", 0.5, [this] { balanceSend(BVEM::eBalanceNoAnim); });
    }
    text(m_tfRating, ratingString());
    MState::waitSet();
    eventSend(BVEM::eStartEnd);
}

// Resumes a round that the server already has under way, taking over its bet, board, score and
// used steps. A reply without data drops the stored one and changes nothing else.
void BVWMatch3::onScriptReplace(const BVEventPtr& e)
{
    BVDataPtr info = e ? e->dataAs<Common::BVData>() : nullptr;
    auto* c = lgaMatch3();
    if (!info || !c) {
        m_infoReplace.reset();
        return;
    }
    m_infoReplace = info;
    const int32_t coin = c->coinId() - 1;
    toggleOnSilently(coin);
    betSet(coin);
    if (m_popup)
        m_popup->hidePopup();
    std::optional<BVMMatch3Model::Grid> board;
    std::vector<int32_t> colors, variants;
    if (!readRound(*info, board, colors, variants))
        return;
    m_scores = isOneStep() ? 0 : std::max(0, info->attrInt("score"));
    // Steps left are the full number less those used, held at zero or above: with 5 steps, a step
    // of 2 leaves 3 and a step of 7 leaves 0. A negative step counts as none used.
    const int32_t left = std::max(0, m_model->steps() - std::max(0, info->attrInt("step")));
    m_model->initParam(c->price(), left, m_scores, *board, colors, variants);
    text(m_tfSteps, std::to_string(m_model->step()));
    if (isOneStep())
        scoreLine(localizable("match3.welcome", "Welcome!"));
    else if (m_scores < pointWin())
        winLine();
    else
        scoreLine(points(c->price() * static_cast<float>(m_scores)) + " points won");
    balanceSend(BVEM::eBalanceNoAnim);
    text(m_tfRating, ratingString());
    MState::waitSet();
    if (m_checkAuto)
        m_checkAuto->setInteractable(true);
    if (m_progressWin)
        m_progressWin->pointsSet();
    // A round resumed with no steps left has no move to end it, so it goes to its finish from here
    // after a pause.
    if (m_model->step() == 0) {
        MState::nogameSet();
        after("beforeStart", 1.3, [this] { beforeStart(); });
    }
}

void BVWMatch3::onScriptBetAdd(const BVEventPtr&)
{
    balanceSend(BVEM::eBalanceNoAnim);
}

// ---- Moves

void BVWMatch3::onAnimCombStart(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    auto* c = lgaMatch3();
    if (!v || !v->combination || !c)
        return;
    const int32_t score = v->combination->score(m_model->scoring());
    if (score == 0)
        return;
    // Added in 64 bits and capped, so a very long run of combinations cannot overflow the 32-bit
    // score.
    m_scores = static_cast<int32_t>(std::min<int64_t>(int64_t{m_scores} + score, INT32_MAX));
    // Below the threshold the line still names the goal. With a threshold of 100, a price of 0.5
    // and a score of 120, it reads 60 points won.
    if (m_scores >= pointWin() || isOneStep())
        scoreLine(points(m_model->price() * static_cast<float>(m_scores)) + " points won");
    else
        winLine();
}

void BVWMatch3::onAnimTotalClear(const BVEventPtr& e)
{
    const double bonus = numberOf(e);
    // Clamped while still a double, because converting a value out of the int32 range would be
    // undefined. An event without a number adds 0.
    m_scores = static_cast<int32_t>(std::clamp<double>(m_scores + bonus, INT32_MIN, INT32_MAX));
    auto* c = lgaMatch3();
    scoreLine(points((c ? c->price() : 0.0f) * bonus) + " points for TotalClear!");
}

void BVWMatch3::onModelTurnEnd(const BVEventPtr&)
{
    text(m_tfSteps, std::to_string(m_model->step()));
    if (isOneStep()) {
        // Cleared before the round is sent, so that a reply setting one of these flags belongs to
        // this round and is not wiped out.
        m_isFinishEnd = m_isRoundEnd = m_isBeforeStart = false;
        roundSendOneStep();
    }
}

// Sends a one-step round to the server and shows the stake as already taken, ahead of the reply.
// With a balance of 12300 and a bet of 10.5, the whole part 10 is taken off and 113 is shown.
void BVWMatch3::roundSendOneStep()
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    const int64_t whole = static_cast<int64_t>(std::trunc(c->bet()));
    eventSend(BVEM::eBalanceNoAnim, BVMatch3Value::ofNumber(static_cast<double>((c->balance() - whole * 100) / 100)));
    // Tells the receiver with 1 or 0 whether the toggle that is on differs from the controller's
    // current coin.
    const bool changed = firstToggleOn() != c->coinId() - 1;
    eventSend(BVEM::eGameRoundSend, BVMatch3Value::ofNumber(changed ? 1.0 : 0.0));
}

void BVWMatch3::onAnimTurnEnd(const BVEventPtr&)
{
    // The round closes after the last turn's animation and not on the model's turn end, so the
    // result does not cut into it.
    if (m_model->step() == 0)
        animBeforeStart();
}

void BVWMatch3::animBeforeStart()
{
    MState::nogameSet();
    // A one-step win below twice the threshold goes on at once. With a threshold of 100, a score
    // of 150 does not wait and a score of 200 waits 1.2 seconds.
    if (isOneStep() && m_scores < 2 * pointWin())
        beforeStart();
    else
        after("beforeStart", isOneStep() ? 1.2 : 1.3, [this] { beforeStart(); });
}

// Closes the round once its animation is over. Other than in one-step play it sends the finish,
// with a score of 0 below the threshold: 80 out of 100 is sent as 0. In one-step play it handles a
// reply that came during the animation; if none has come, the flag set here lets the reply's own
// handler carry on when it does.
void BVWMatch3::beforeStart()
{
    m_isBeforeStart = true;
    if (!isOneStep()) {
        const int32_t score = m_scores < pointWin() ? 0 : m_model->score();
        eventSend(BVEM::eGameFinishSend, BVMatch3Value::ofNumber(score));
        return;
    }
    if (m_isRoundEnd)
        roundEnd();
    else if (m_isFinishEnd)
        serverFinishEnd();
}

void BVWMatch3::onScriptRoundEnd(const BVEventPtr& e)
{
    // Kept because the reply may come before the animation ends; roundEnd reads it later.
    m_roundInfo = e ? e->dataAs<Common::BVData>() : nullptr;
    m_isRoundEnd = true;
    if (m_isBeforeStart)
        roundEnd();
}

void BVWMatch3::roundEnd()
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    if (m_roundInfo) {
        const BVMCachedColors& cached = c->cachedColors();
        std::vector<int32_t> raw;
        for (char ch : m_roundInfo->attr("cached_colors").value_or(""))
            if (ch >= '0' && ch <= '9')
                raw.push_back(ch - '0');
        // Prepares the model for the next move with full steps and a zero score, and passes no
        // board. The window's own m_scores is untouched, since the line below still shows it.
        m_model->initParam(c->price(), m_model->steps(), 0, std::nullopt, cached.decryptFromArray(raw),
                           cached.decryptFromString(m_roundInfo->attr("variants")));
    } else {
        logMsg("m_roundInfo = null !!!");
    }
    text(m_tfSteps, std::to_string(m_model->step()));
    text(m_tfPointWin, points(c->bet()));
    scoreLine("You won " + points(m_model->price() * static_cast<float>(m_scores)) + " points");
    text(m_tfRating, ratingString());
    if (m_progressWin)
        m_progressWin->reset();
    // Reset only after the result line has been written from it.
    m_scores = 0;
    after("balancePlus", 0.5, [this] { balanceSend(BVEM::eBalancePlus); });
    betEnabled();
    betNextAnim();
    MState::waitSet();
}

void BVWMatch3::onServerFinishEnd(const BVEventPtr&)
{
    m_isFinishEnd = true;
    // Outside one-step play this reply answers the finish sent by beforeStart, so it needs no
    // wait. In one-step play it is held until the animation is over.
    if (!isOneStep() || m_isBeforeStart)
        serverFinishEnd();
}

void BVWMatch3::serverFinishEnd()
{
    auto* c = lgaMatch3();
    if (!c)
        return;
    betEnabled();
    betNextAnim();
    text(m_tfRating, ratingString());
    // A bet picked during the round takes effect here. betSet can also write the points line, so
    // the result has to be written after it.
    for (size_t i = 0; i < m_togglesBet.size(); ++i)
        if (m_togglesBet[i]->isOn())
            betSet(static_cast<int32_t>(i));
    if (c->isMoneyLessBet()) {
        notMoney();
        if (m_field)
            m_field->shadowField();
    }
    // The price comes from the model, which the window sets through initParam, and not from the
    // controller, whose bet may just have changed above.
    const std::string won = points(m_model->price() * static_cast<float>(m_scores));
    if (isOneStep())
        scoreLine("You won " + won + " points");
    else if (m_scores < pointWin())
        scoreLine("");
    else
        scoreLine("You won " + won + " points!");
    after("balanceFromServerShow", 0.5, [this] { balanceSend(BVEM::eBalancePlus); });
    if (isOneStep()) {
        // If the controller already allows a start, the next one goes out now; otherwise the
        // window listens for turn offers until one allows it.
        if (c->isActionStart())
            gameStart();
        else
            eventSign(BVEM::eServerTurnOffer, &BVWMatch3::onServerTurnOfferOnce);
        return;
    }
    if (isAuto()) {
        // Auto leaves the result on screen for two seconds. Without it, Start is unlocked and
        // begins to blink after four seconds if it has not been pressed.
        after("gameStart", 2.0, [this] { gameStart(); });
    } else {
        if (m_buttonStart)
            m_buttonStart->setInteractable(true);
        after("animButtonStart", 4.0, [this] { animButtonStart(); });
    }
}

void BVWMatch3::onServerTurnOfferOnce(const BVEventPtr& e)
{
    auto user = e ? e->dataAs<Common::BVData>() : nullptr;
    const std::string actions = user ? user->attr("place.turn.actions").value_or("") : "";
    // Offers without a start action are passed over and the handler stays signed for the next one.
    if (actions.find("start") == std::string::npos)
        return;
    // Unsigned before the start is sent, so later offers do not start another game.
    eventUnsign(BVEM::eServerTurnOffer, &BVWMatch3::onServerTurnOfferOnce);
    gameStart();
}

// Flips the button's outline again and again until gameStart cancels the timer by its name.
void BVWMatch3::animButtonStart()
{
    after("animButtonStartStep", 0.1, [this] {
        m_blink = !m_blink;
        if (m_buttonStart && m_buttonStart->node())
            if (auto outline = m_buttonStart->node()->component<Platform::BVOutline>())
                outline->setEnabled(m_blink);
    }, 0, 0.4);
}

// ---- Messages and leaving

void BVWMatch3::onScriptMessage(const BVEventPtr& e)
{
    // A message that comes before the window is created, or with no popup in the scene, is
    // dropped.
    if (!isCreate() || !m_popup)
        return;
    m_popup->showMessage(textOf(e), 3.5);
    m_keepPopup = true;
}

void BVWMatch3::onMoneyLessBet(const BVEventPtr&)
{
    notMoney();
}

void BVWMatch3::onGameExitDelay(const BVEventPtr& e)
{
    // The event sets the delay in seconds; without a number in it the window waits 4.
    after("exit", numberOf(e, 4.0), [this] { exit(); });
}

void BVWMatch3::showRules()
{
    if (m_rules && m_rules->node())
        m_rules->node()->setActive(true);
}

void BVWMatch3::showPayTable()
{
    if (m_payTable && m_payTable->node())
        m_payTable->node()->setActive(true);
}

void BVWMatch3::exit()
{
    // Leaving is left to the controller, so without a live one the Exit button does nothing.
    if (auto* c = lgaMatch3())
        c->gameExit();
}

} // namespace BV::Game::Match3
