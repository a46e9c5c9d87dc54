/*
 * Runs one slot machine from set-up to teardown. initTemplate builds the model, the parts, the
 * event handlers and the button bindings in that order; onCreate, reached from onStart, then
 * readies the sounds, writes the opening display and creates the reels, and onRetire takes it all
 * down. Requests leave through the sender handed to the model, and their answers return through
 * onScriptAnswer, which passes them on or ends an unanswered spin with a default result. Win and
 * freeze displays advance by named timers in m_timed, so cancelling a name stops that sequence.
 * Cells are addressed by the model's 1-based positions, which the animator lists, the combinations
 * and the animation events share.
 */
#include "game/slots/script/BVWSlot.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/script/BVWSlotElixir.h"

#include <algorithm>
#include <tuple>

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotBetRows.h"
#include "game/slots/kit/BVSlotPayViews.h"
#include "game/slots/kit/BVSlotSoundKit.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotHero.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "session/BVSession.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVTimed.h"
#include "game/slots/script/BVWSlotScriptControls.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// Both switches live in the current runtime rather than in a machine, so every BVWSlot under that
// runtime reads and writes the same pair.
struct BVSlotFlags {
    bool autoplay = false;
    bool bot = false;
};

// The factory supplies the object when the runtime has none yet. The caller gets a bare reference,
// so it is good only while the runtime keeps the object.
BVSlotFlags& flags()
{
    return *Common::BVRuntime::current().slotOr<BVSlotFlags>([] { return std::make_shared<BVSlotFlags>(); });
}

// Null when there are no adapter services or the session behind the weak pointer is gone. Callers
// look it up at the time of use and test it rather than storing it.
std::shared_ptr<Modules::BVSession> session()
{
    auto services = BVAdapterServices::current();
    return services ? services->session.lock() : nullptr;
}

} // namespace

using namespace WSlotControls;

// Returns a reference so that callers can assign through it, as botModeSwitch does with its
// neighbour.
bool& BVWSlot::autoplayFlag() { return flags().autoplay; }
bool& BVWSlot::botFlag() { return flags().bot; }

#if defined(BV_DEV_TOOLS)
void BVWSlot::botModeSwitch(bool on)
{
    botFlag() = on;
    if (m_sounds)
        m_sounds->playReelStop();
}

// Walks the games in list order and starts the first jackpot wheel it meets. Entries that are not
// bonuses, such as plain gambles, are passed over uncounted; the second bonus of another kind ends
// the search.
void BVWSlot::testBonus()
{
    int32_t k = 0;
    for (const auto& g : m_bonusGames) {
        if (!std::dynamic_pointer_cast<IBVVSlotBonus>(g))
            continue;
        if (auto j = std::dynamic_pointer_cast<BVVSlotBonusWheelJackpot>(g)) {
            j->testStart();
            return;
        }
        if (++k == 2)
            return;
    }
}
#endif

// Whole thousands are shortened by integer division, which drops the remainder: 500 gives "500",
// 1000 gives "1k" and 2500 gives "2k".
std::string BVWSlot::toggleCaption(int32_t price)
{
    return price < 1000 ? std::to_string(price) : std::to_string(price / 1000) + "k";
}

int32_t BVWSlot::win() { return m_modelSlot ? m_modelSlot->win() : 0; }
int32_t BVWSlot::betCurrent() { return m_modelSlot ? m_modelSlot->betCurrent() : 0; }

// A balance source set on the machine wins over the host's, and modelCreate hands the same source
// to the model so that both read one figure. With neither source nor host the balance is 0.
int64_t BVWSlot::balanceHundredths() const
{
    if (m_balance)
        return m_balance();
    auto host = IBVGameHost::current();
    return host ? host->balance() : 0;
}

double BVWSlot::now() const { return static_cast<double>(Common::BVCommon::now()) / 1000.0; }

// Maps a sound's name to a call on the sound desk. The name is recorded before the desk is tested,
// so m_soundsPlayed lists what was asked for even when the machine has no desk.
void BVWSlot::play(const std::string& sound)
{
    m_soundsPlayed.push_back(sound);
    if (!m_sounds)
        return;
    // Reads the number that makes up the rest of the name: "stop_bonus_12" with prefix
    // "stop_bonus_" gives 1, then 12. It returns -1 for another prefix, an empty tail or a
    // character that is not a digit. The size test runs before each further digit, so n can reach
    // 10009 at most and cannot overflow.
    auto numberAfter = [&](const std::string& prefix) -> int32_t {
        if (sound.rfind(prefix, 0) != 0 || sound.size() == prefix.size())
            return -1;
        int32_t n = 0;
        for (size_t i = prefix.size(); i < sound.size(); ++i) {
            if (sound[i] < '0' || sound[i] > '9' || n > 1000)
                return -1;
            n = n * 10 + (sound[i] - '0');
        }
        return n;
    };
    // A numbered family matches only when its tail is a number, so 0 is a valid index and -1 moves
    // on to the next test. Names that match nothing, such as the "symbol_5" sent by
    // animCellsInTurn, reach playOneShot whole.
    if (sound == "reel_spin_fade")
        m_sounds->fadeReelSpin();
    else if (int32_t n = numberAfter("reel_spin_"); n >= 0)
        m_sounds->playReelSpin(n, isAutoplay());
    else if (int32_t b = numberAfter("stop_bonus_"); b >= 0)
        m_sounds->playReelBonusStop(b);
    else if (int32_t sc = numberAfter("stop_scatter_"); sc >= 0)
        m_sounds->playReelScatterStop(sc);
    else if (sound == "reel_stop")
        m_sounds->playReelStop();
    else if (sound == "reel_stop_free")
        m_sounds->playFreespinStop();
    else if (int32_t j = numberAfter("stop_jackpot_"); j >= 0)
        m_sounds->playJackpotStop(j);
    else if (int32_t c = numberAfter("combination_"); c >= 0)
        m_sounds->playCombination(c);
    else
        m_sounds->playOneShot(sound);
}

// Passes the time since the last call to the desk, then applies the desk's state to the audio
// sources, in that order so that the sources get this frame's values.
void BVWSlot::soundsFrame()
{
    if (!m_sounds)
        return;
    const double t = now();
    // A negative m_soundFrameAt means no frame has run since the machine was opened, so the first
    // call only notes the time. A clock that stood still or went back gives no step either.
    if (m_soundFrameAt >= 0.0 && t > m_soundFrameAt)
        m_sounds->frame(static_cast<float>(t - m_soundFrameAt));
    m_soundFrameAt = t;
    m_soundOut.apply(*m_sounds);
}

// Calls the desk directly instead of going through play(), which has no branch for "level_" names
// and would treat them as one-shot sounds.
void BVWSlot::playLevel(int32_t level)
{
    m_soundsPlayed.push_back("level_" + std::to_string(level));
    if (m_sounds)
        m_sounds->playLevel(level);
}

bool BVWSlot::isSpinOrStopping() const { return m_state && m_state->isSpinOrStopping(); }

// Entries of m_bonusGames that do not derive from BVVSlotBonusBase are skipped, so they count as
// closed here.
bool BVWSlot::isBonusOrGambleOpen() const
{
    for (const auto& g : m_bonusGames)
        if (auto game = std::dynamic_pointer_cast<BVVSlotBonusBase>(g); game && game->isOpen())
            return true;
    return false;
}

bool BVWSlot::isBigWinAnim() const { return m_bigwin && m_bigwin->isAnim(); }

void BVWSlot::linesShow(bool on) { BVSlotPayViews::linesShow(m_lines, on); }

// Needs the model, because cellsCreate sizes and numbers its lists from it. Each view that needs
// the machine gets m_slot before its create() runs, so create() can already use it. A template may
// lack any of these views; the member is then null.
void BVWSlot::findViews()
{
    auto n = node();
    if (!n)
        return;
    auto self = n->component<BVWSlot>();
    m_lines = n->componentInChildren<BVVSlotLines>(false);
    if (m_lines) {
        m_lines->m_slot = self;
        m_lines->create();
    }
    m_popup = n->componentInChildren<BVVSlotPopup>(true);
    if (m_popup) {
        m_popup->m_slot = self;
        m_popup->create();
        m_popup->hide();
    }
    m_freegames = n->componentInChildren<BVVSlotFreegame>(true);
    if (m_freegames) {
        m_freegames->m_slot = self;
        m_freegames->create();
        m_freegames->hide();
    }
    m_hero = n->componentInChildren<BVVSlotHero>(false);
    if (m_hero)
        m_hero->create();
    cellsCreate();
}

// Rebuilds the position-to-animator lists from the template's node names. Both lists are emptied
// first, so a return for lack of a layer or a model leaves no entries from an earlier run.
// Positions for which the template has no cell stay null.
void BVWSlot::cellsCreate()
{
    m_animators.clear();
    m_animatorsDouble.clear();
    m_rCombLast.reset();
    auto layer = node() ? node()->find("SafeArea/Content/Reels/Cells") : nullptr;
    if (!layer || !m_modelSlot)
        return;
    m_animators.resize(static_cast<size_t>(std::max(m_modelSlot->windowCount(), 0)));
    // Cell KR is reel K's row R from the top; the model numbers the rows from the bottom.
    for (const auto& c : layer->children()) {
        const std::string& name = c->name();
        // The exact length leaves one digit each for reel and row. Other children, the lightning
        // among them, are passed over here without being hidden.
        if (name.size() != 6 || name.rfind("Cell", 0) != 0)
            continue;
        const int32_t reel = name[4] - '0';
        const int32_t row = name[5] - '0';
        // With three rows, 4 - row turns the count round: "Cell21" is reel 2's top row, which the
        // model calls row 3, and "Cell23" is its row 1.
        const int32_t p = m_modelSlot->pairToPos(reel, 4 - row);
        auto a = c->component<Platform::BVAnimator>();
        // A cell outside the window, or one with no animator, could never be played, so it is
        // hidden rather than left standing on the reels.
        if (p < 1 || p > static_cast<int32_t>(m_animators.size()) || !a) {
            c->setActive(false);
            continue;
        }
        m_animators[static_cast<size_t>(p - 1)] = a;
        if (auto cell = c->component<BVVSlotAnimCell>()) {
            cell->m_coord = p;
            cell->create();
        }
        BVVSlotAnimCell::stop(a);
    }
    // Double KR covers reel K's rows R and R + 1 from the top: its position is the lower cell's.
    m_animatorsDouble.assign(m_animators.size(), nullptr);
    if (auto doubles = node()->find("SafeArea/Content/Reels/Doubles"))
        for (const auto& c : doubles->children()) {
            const std::string& name = c->name();
            auto a = c->component<Platform::BVAnimator>();
            // "Double21" covers rows 1 and 2 from the top; the lower one is row 2, and 3 - 1 = 2
            // is also its number from the bottom. The length is tested before name[6] and name[7]
            // are read, and 0 marks a node that does not qualify, since positions start at 1.
            const int32_t p = name.size() == 8 && name.rfind("Double", 0) == 0 && a
                                  ? m_modelSlot->pairToPos(name[6] - '0', 3 - (name[7] - '0'))
                                  : 0;
            if (p < 1 || p > static_cast<int32_t>(m_animatorsDouble.size())) {
                c->setActive(false);
                continue;
            }
            m_animatorsDouble[static_cast<size_t>(p - 1)] = a;
            BVVSlotAnimCell::stop(a);
        }
    auto lightning = layer->find("Lightning");
    m_lightning = lightning ? lightning->component<Platform::BVAnimator>() : nullptr;
    if (lightning)
        lightning->setActive(false);
}

// Position 0 and positions past the window give null, so callers can pass a "no cell" position
// straight in, as onFreeze does when there is no result.
std::shared_ptr<Platform::BVAnimator> BVWSlot::animatorAt(int32_t position) const
{
    return position >= 1 && position <= static_cast<int32_t>(m_animators.size())
               ? m_animators[static_cast<size_t>(position - 1)]
               : nullptr;
}

std::shared_ptr<Platform::BVAnimator> BVWSlot::doubleAt(int32_t position) const
{
    return position >= 1 && position <= static_cast<int32_t>(m_animatorsDouble.size())
               ? m_animatorsDouble[static_cast<size_t>(position - 1)]
               : nullptr;
}

// Without a model, a result or a known symbol the cell counts as not wild.
bool BVWSlot::isWildAt(int32_t position) const
{
    const auto* s = m_modelSlot && m_winResult ? m_modelSlot->symbolObject(m_winResult->symbol(position)) : nullptr;
    return s && s->isWild();
}

// Bundles what the shared cell animation needs from this machine. The callbacks hold a bare this
// and look the result up when they are called, so a bundle must not outlive the machine; the
// methods here build a fresh one for each call.
BVVSlotAnimCell::Cells BVWSlot::cellsPlayed()
{
    BVVSlotAnimCell::Cells c;
    c.animator = [this](int32_t cell) { return animatorAt(cell); };
    c.symbol = [this](int32_t cell) { return m_winResult ? m_winResult->symbol(cell) : 0; };
    c.wild = [this](int32_t cell) { return isWildAt(cell); };
    c.started = [this](int32_t cell) { eventSend(BVES::eAnimStart, slotBox<int32_t>(cell)); };
    c.stopped = [this](int32_t cell) { eventSend(BVES::eAnimStop, slotBox<int32_t>(cell)); };
    c.combs = m_combs;
    c.isTransition = m_isTransition;
    return c;
}

void BVWSlot::animSlot(const std::shared_ptr<Platform::BVAnimator>& animator, int32_t symbol,
                       const BVMSlotSpinResultComb& rc, const std::string& ending)
{
    BVVSlotAnimCell::animSlot(animator, symbol, rc.id, ending, m_combs, m_isTransition);
}

void BVWSlot::animCells(const BVMSlotSpinResultComb& rc, bool fromStart, const std::string& ending, bool winLabel)
{
    // A multiplicator below 1 counts as 1, so a win of 250 is labelled as 250 with multiplicator 0
    // and as 750 with 3. The win is widened to 64 bits before the product so that it cannot
    // overflow 32.
    const int32_t mult = m_winResult ? std::max(m_winResult->multiplicator(), 1) : 1;
    const std::string label = BVMSlotUtil::moneyShort(static_cast<int64_t>(rc.win) * mult);
    // The label is passed by address and lives only until this method returns; null means that no
    // label is wanted.
    BVVSlotAnimCell::animCells(cellsPlayed(), rc, fromStart, ending, winLabel ? &label : nullptr);
}

// Plays a combination's cells one after another: each call handles the cell at index `at` and sets
// a timer for the next, and the chain ends once `at` reaches the cell count. animOff breaks it by
// cancelling "winInTurn".
void BVWSlot::animCellsInTurn(const BVMSlotSpinResultComb& rc, int32_t at)
{
    if (at == 0)
        BVES::Log("showWinLineInTurn rComb=" + std::to_string(rc.id));
    if (at >= rc.cellCount())
        return;
    const int32_t cell = rc.cell(at);
    auto a = animatorAt(cell);
    if (a && a->node())
        a->node()->setActive(true);
    const int32_t symbol = m_winResult ? m_winResult->symbol(cell) : 0;
    animSlot(a, symbol, rc, "");
    eventSend(BVES::eAnimStart, slotBox<int32_t>(cell));
    play("symbol_" + std::to_string(symbol));
    // A cell's clip runs under a second, so each cell holds for the one-second floor.
    const double wait = 0.1 + (slotMachine(m_handle).family == BVSlotFamily::Elixir ? 0.2 : 0.9);
    // The wait is 0.1 + 0.2 = 0.3 seconds on Elixir machines and 0.1 + 0.9 = 1 second on the
    // others, so five cells take about 1.5 or 5 seconds. The combination is captured by value
    // because the result it came from may have been replaced before the timer fires.
    m_timed->after("winInTurn", wait, [this, rc, at] { animCellsInTurn(rc, at + 1); });
}

void BVWSlot::showWinLineIfLinesAll()
{
    if (m_winResult)
        BVVSlotAnimCell::cycleStep(cellsPlayed(), m_rCombLast, m_indexPassive, m_winResult->m_combinations,
                                   m_winResult->multiplicator());
}

void BVWSlot::onMatch3Init(const Common::BVEventPtr&)
{
    for (const auto& a : m_animators)
        BVVSlotAnimCell::stop(a);
    // The timer, the step list and the index into it are reset together, so that the next win
    // sequence starts at step 0 and no pending step runs against an emptied list.
    m_timed->cancel("win");
    m_winSteps.clear();
    m_winStep = 0;
}

// Runs on each cell start and sounds every combination that holds the cell and is marked as
// repeating, so a cell shared by two such combinations asks for two sounds.
void BVWSlot::onCellStartRepeat(const Common::BVEventPtr& e)
{
    if (!m_sounds || !m_sounds->isCombinationsRepeat() || !m_winResult)
        return;
    const int32_t cell = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    for (int32_t i = 0; i < m_winResult->combinationCount(); ++i) {
        const auto* rc = m_winResult->combination(i);
        if (rc && rc->isCell(cell) && m_sounds->isCombinationSoundRepeat(rc->id)) {
            m_soundsPlayed.push_back("combination_repeat_" + std::to_string(rc->id));
            m_sounds->playCombinationRepeat(rc->id);
        }
    }
}

void BVWSlot::onCellStartOnce(const Common::BVEventPtr& e)
{
    if (!m_sounds || !m_sounds->isCombinationsOnce() || !m_winResult)
        return;
    const int32_t cell = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    for (int32_t i = 0; i < m_winResult->combinationCount(); ++i) {
        const auto* rc = m_winResult->combination(i);
        if (rc && rc->isCell(cell) && m_sounds->isCombinationSoundOnce(rc->id)) {
            m_soundsPlayed.push_back("combination_once_" + std::to_string(rc->id));
            m_sounds->playCombinationOnce(rc->id);
        }
    }
    // The handler signs itself off after the first cell start it examines, whether or not a
    // combination matched. The early return above leaves it signed.
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
}

void BVWSlot::animStopLast() { BVVSlotAnimCell::stopCells(cellsPlayed(), m_rCombLast); }

// Stops the cells and the two timers that start further cells, the timers first so that none
// restarts a cell just stopped. The "win" timer and its steps are left alone; a caller that wants
// the whole sequence gone, such as onFreeze, cancels them itself.
void BVWSlot::animOff()
{
    m_timed->cancel("winInTurn");
    m_timed->cancel("winAllWays");
    if (m_lines)
        m_lines->clear();
    // Both lists can hold null entries for positions without a node, and these are passed to
    // stop() unfiltered.
    for (const auto& list : {&m_animators, &m_animatorsDouble})
        for (const auto& a : *list)
            BVVSlotAnimCell::stop(a);
    m_rCombLast.reset();
}

// ---------------------------------------------------------------- freeze

void BVWSlot::onFreeze(const Common::BVEventPtr&)
{
    BVES::LogWarning("### BVVSlotAnim onFreeze ###");
    // The freeze takes over the reels, so the queued win steps go before animOff clears the cells;
    // a step left behind would start win animation over the freeze.
    m_timed->cancel("win");
    m_timed->cancel("winExpandingLines");
    m_winSteps.clear();
    m_winStep = 0;
    animOff();
    const auto r = m_modelSlot ? m_modelSlot->result() : nullptr;
    // This is the position of the result's first double symbol. With no result it is 0, for which
    // animatorAt and doubleAt both give null.
    const int32_t p = r ? r->posDouble(0) : 0;
    BVVSlotAnimCell::freezeStart(m_lightning, animatorAt(p), m_animatorDouble, doubleAt(p), r ? r->symbol(p) : 0);
    // A spin start or another presentation does not cut the freeze short.
    m_timed->after("freeze", 2.0, [this] { freezeOther(); });
}

void BVWSlot::freezeOther()
{
    BVES::LogWarning("### freezeOther ###");
    eventSend(BVES::eFreezeOther);
    m_timed->after("freeze", 2.5, [this] { freezeEnd(); });
}

// The animators are put to rest before eFreezeEnd goes out, so listeners that start something new
// find the freeze's own display already finished.
void BVWSlot::freezeEnd()
{
    BVES::LogWarning("### freezeEnd ###");
    BVVSlotAnimCell::freezeRest(m_animatorDouble, m_lightning);
    eventSend(BVES::eFreezeEnd);
}

// ---------------------------------------------------------------- set-up

void BVWSlot::initTemplate(BVVSlotTemplate* slotTemplate)
{
    BVES::Log("BVWSlot::initTemplate " + uniqueName());
    m_spins = 0;
    m_timeDown = -10.0;
    setAutoplay(false);
    m_slotTemplate = slotTemplate;
    // Without a table (a machine on its own) the handle set beforehand stands.
    if (auto* controller = slotTemplate ? slotTemplate->adapterHelper() : nullptr)
        m_handle = controller->gameHandle();
    // The order matters: the model loads its data by m_handle, so the handle must be settled
    // above, and the captions and the pay table below read the model.
    modelCreate();
    partsCreate();
    eventsSign();
    controlsBind();
    captionsSet();
    payTableCreate();
}

// The balance source is set before create() so that the model has it from its first step. The data
// come from the resource named after the handle, "xml/slots/<handle>_model", so a new machine
// needs a resource of that name.
void BVWSlot::modelCreate()
{
    m_modelSlot = std::make_shared<BVMSlotModel>(m_handle);
    if (m_balance)
        m_modelSlot->m_balance = m_balance;
    m_modelSlot->create();
    m_modelSlot->init(Common::BVData::bvDataFromResource("xml/slots/" + m_handle + "_model"));
    if (auto s = session()) {
        m_modelSlot->m_nodeHost = s->getUrlNodejs();
        m_modelSlot->m_sessionKey = s->key();
    }
    if (auto host = IBVGameHost::current())
        m_modelSlot->m_userId = host->userId();
    // Answers can arrive after the machine is gone, and the lambdas below hold a bare this; the
    // token is what tells them whether it may still be used.
    auto token = this->token();
    m_modelSlot->sendSet([token, this](const std::string& url, const Common::BVDataPtr& body,
                                       std::function<void(const Common::BVDataPtr&)> done) {
        auto s = session();
        if (!s)
            return;
        struct Holder : Common::BVObject {
            Holder() : BVObject("BVWSlotAnswer") {}
        };
        // The action captures the holder as well, so the callback's owner lasts as long as the
        // action does.
        auto holder = std::make_shared<Holder>();
        // The action is read from the request now because onScriptAnswer must know whether a
        // failed request was a spin, and a failure brings no data to tell it. A request without a
        // body gives an empty action.
        const std::string act = body ? body->attr("user.act").value_or("") : std::string();
        s->httpSend(url, body,
                    Common::BVCallback::bvCallback(holder, Common::BVAction::fn([holder, done, token, this, act](
                                                                                   const Common::BVEventPtr& e) {
                        // This test has to come before anything that touches a member.
                        if (token.expired())
                            return;
                        // A missing event and an error event both count as failed and carry no
                        // data. A good event whose data are not HTTP data is not a failure, but it
                        // too gives a null answer.
                        auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
                        onScriptAnswer(act, !e || e->isError(), http ? http->responseData() : nullptr, done);
                    })));
    });
}

void BVWSlot::partsCreate()
{
    if (m_state)
        m_state->create();
    m_bigwin = node() ? node()->componentInChildren<BVVSlotBigwin>(true) : nullptr;
    m_isBigwin = m_bigwin != nullptr;
    if (m_bigwin) {
        m_bigwin->m_slot = node()->component<BVWSlot>();
        m_bigwin->create();
        m_bigwin->hide();
    }
    if (m_timed)
        m_timed->create();
    // The reels only learn their machine here. Their create() waits for onCreate, when the sounds
    // and the cells exist.
    for (auto& r : m_reels)
        if (r)
            r->m_slot = node() ? node()->component<BVWSlot>() : nullptr;
    bonusGamesCreate();
}

// Signs the handlers that listen for the machine's whole life; onRetire drops them with
// eventUnsignAll. Bonus and gamble endings share one handler, as do the two jackpots.
void BVWSlot::eventsSign()
{
    eventSign(BVGameCentralizedSlot::eventContext, &BVWSlot::onContext);
    eventSign(BVES::eScriptInitEnd, &BVWSlot::onScriptInitEnd);
    eventSign(BVES::eBetSetFromServer, &BVWSlot::onBetSetFromServer);
    eventSign(BVES::eSpinStart, &BVWSlot::onSpinStart);
    eventSign(BVES::ePlayReelSpin, &BVWSlot::onPlayReelSpin);
    eventSign(BVES::eSpinResult, &BVWSlot::onSpinResult);
    eventSign(BVES::eReelStop, &BVWSlot::onReelStop);
    eventSign(BVES::eSpinStop, &BVWSlot::onSpinStop);
    eventSign(BVES::eAnimPassive, &BVWSlot::onAnimPassive);
    eventSign(BVES::eBonusStart, &BVWSlot::onBonusStart);
    eventSign(BVES::eBonusEnd, &BVWSlot::onBonusOrGambleEnd);
    eventSign(BVES::eBonusToSpin, &BVWSlot::onBonusToSpin);
    eventSign(BVES::eGambleEnd, &BVWSlot::onBonusOrGambleEnd);
    eventSign(BVES::eSessionBalanceUpdate, &BVWSlot::onSessionBalance);
    eventSign(BVES::eShowTextInfo, &BVWSlot::onShowTextInfo);
    eventSign(BVES::eMatch3InitEnd, &BVWSlot::onMatch3Init);
    eventSign(BVES::eFreeze, &BVWSlot::onFreeze);
    eventSign(BVES::eJackpotLiteChange, &BVWSlot::onJackpotChange);
    eventSign(BVES::eJackpotMegaChange, &BVWSlot::onJackpotChange);
}

void BVWSlot::controlsBind()
{
    auto token = this->token();
    // A template may lack any of these buttons, so a null one is skipped. The token guards against
    // a click that arrives once the machine is gone.
    auto bind = [token](const std::shared_ptr<Platform::BVButton>& b, std::function<void()> fn) {
        if (b)
            b->onClick.add([token, fn] {
                if (!token.expired())
                    fn();
            });
    };
    bind(m_btnSpin, [this] { spin(); });
    bind(m_btnStop, [this] { stop(); });
    bind(m_btnAuto, [this] { autoStop(); });
    bind(m_btnBetMinus, [this] { onBetMinus(); });
    bind(m_btnBetPlus, [this] { onBetPlus(); });
    bind(m_btnBetMax, [this] { onBetMax(); });
    bind(m_btnLinesMinus, [this] { onLinesMinus(); });
    bind(m_btnLinesPlus, [this] { onLinesPlus(); });
    bind(m_btnInfo, [this] { info(); });
    // info() serves the pay table's opening button too, so the closing button calls it only while
    // the table is shown; otherwise it could open the table.
    bind(m_btnPayTableClose, [this] {
        if (m_paytableShown)
            info();
    });
    bind(m_btnGamble, [this] { gamble(); });
    bind(m_btnLeave, [this] { exit(); });
    if (m_spinPress) {
        m_spinPress->onDown.add([token, this] {
            if (!token.expired())
                onSpinPointerDown();
        });
        m_spinPress->onUp.add([token, this] {
            if (!token.expired())
                onSpinPointerUp();
        });
    }
    if (m_toggleAutospin)
        m_toggleAutospin->onValueChanged.add([token, this](bool) {
            if (!token.expired())
                autoplay();
        });
}

// Must follow modelCreate, because the title falls back on the model's own name when the texts
// have none for this handle.
void BVWSlot::captionsSet()
{
    setLabel(m_title, localizable("games." + m_handle, m_modelSlot->name()));
    labelOf(m_btnSpin, localizable("slots.spin", "Spin"));
    labelOf(m_btnStop, localizable("slots.stop", "Stop"));
    labelOf(m_btnAuto, localizable("slots.auto_stop", "Stop auto"));
    labelOf(m_toggleAutospin, localizable("slots.auto", "Auto"));
    labelOf(m_btnBetMax, localizable("slots.bet_max", "Max bet"));
    labelOf(m_btnInfo, localizable("slots.paytable", "Pays"));
    labelOf(m_btnPayTableClose, localizable("slots.paytable_close", "Close"));
    labelOf(m_btnLeave, localizable("slots.kit.leave", "Leave"));
    labelOf(m_btnGamble, localizable("slots.gamble.button", "Gamble"));
    labelOf(m_btnBetMinus, "-");
    labelOf(m_btnBetPlus, "+");
    labelOf(m_btnLinesMinus, "-");
    labelOf(m_btnLinesPlus, "+");
    // These titles have no members of their own and are found by their path in the template. One
    // that is missing is skipped, so renaming a node there silently leaves its text untranslated.
    for (const auto& [path, key, fallback] :
         {std::tuple{"SafeArea/Content/Jackpots/JackpotLite/Caption", "slots.jackpots.lite", "Lite"},
          std::tuple{"SafeArea/Content/Jackpots/JackpotMega/Caption", "slots.jackpots.mega", "Mega"},
          std::tuple{"SafeArea/Content/BetTitles/BetTitle", "slots.bet_title", "Bet"},
          std::tuple{"SafeArea/Content/BetTitles/LinesTitle", "slots.line_title", "Lines"}})
        if (auto n = node() ? node()->find(path) : nullptr)
            if (auto l = n->component<Platform::BVLabel>())
                l->setText(localizable(key, fallback));
    BVSlotPresentTemplate::captions(*this, node());
    if (m_paytable)
        if (auto l = m_paytable->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("slots.paytable_text", "Three or more alike on a line from the left pay."));
}

// The first kind found in this order is used, so a template should hold one. m_payTable is this
// view, a different member from m_paytable, whose label captionsSet fills. The view starts hidden,
// in step with m_paytableShown.
void BVWSlot::payTableCreate()
{
    m_payTable = findFirst<BVVSlotPayTable>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableTwoPages>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableThreePages>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTablePirates>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableModern>();
    if (!m_payTable)
        m_payTable = findFirst<BVVSlotPayTableElixir>();
    m_paytableShown = false;
    if (m_payTable) {
        m_payTable->create(m_modelSlot);
        m_payTable->hide();
    }
}

// Collects the gambles and bonuses, tells them their machine and keeps them hidden until they are
// played. A list that is already filled is left as it is, so a second call does not create the
// games twice.
void BVWSlot::bonusGamesCreate()
{
    auto n = node();
    if (!n || !m_bonusGames.empty())
        return;
    // Gambles first, then bonuses, hidden ones included; each knows its machine.
    std::vector<std::shared_ptr<Platform::BVComponent>> found;
    for (auto& g : n->componentsInChildren<IBVVSlotGamble>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(g))
            found.push_back(c);
    // A component can be both a gamble and a bonus; the search keeps it once, in its place among
    // the gambles.
    for (auto& b : n->componentsInChildren<IBVVSlotBonus>(true))
        if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(b); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
    auto self = n->component<BVWSlot>();
    for (auto& c : found) {
        auto view = std::dynamic_pointer_cast<Views::BVVObject>(c);
        // Without the view interface a component cannot be created or retired with the others, so
        // its node is hidden and it stays out of m_bonusGames.
        if (!view) {
            if (c->node())
                c->node()->setActive(false);
            continue;
        }
        // A game that already points to a living machine keeps it.
        if (auto game = std::dynamic_pointer_cast<BVVSlotBonusBase>(view); game && game->m_slot.expired())
            game->m_slot = self;
        auto* controller = m_slotTemplate ? m_slotTemplate->adapterHelper() : nullptr;
        // weak_from_this().lock() gives null when no shared pointer owns the controller, where
        // shared_from_this() would throw.
        view->create(controller ? controller->weak_from_this().lock() : nullptr);
        view->hide();
        m_bonusGames.push_back(view);
    }
}

void BVWSlot::onStart()
{
    BVES::Log("BVWSlot::start");
    create();
}

void BVWSlot::onCreate()
{
    BVWSlotBase::onCreate();
    m_created = true;
    // A machine given no clips of its own plays the shipped ones, on the host's audio.
    if (m_soundOut.clips.empty() && m_soundOut.reelJackpotStopArray.empty() && m_soundOut.levelArray.empty()) {
        // The machine's own set where it ships a clip, the shared one elsewhere.
        const std::string_view set = slotMachine(m_handle).soundSet;
        m_soundOut.clips = BVSlotSoundKit::clips(BVSlotSoundKit::names(), set);
        const auto& lists = BVSlotSoundKit::listNames();
        m_soundOut.reelJackpotStopArray = BVSlotSoundKit::list(lists.jackpotStop, set);
        m_soundOut.levelArray = BVSlotSoundKit::list(lists.level, set);
        // The colour sounds are not part of the test above, so a machine that brought only these
        // keeps them and takes the rest from the kit.
        if (m_soundOut.combinations.empty())
            m_soundOut.combinations = BVSlotSoundKit::list(lists.colour, set);
    }
    auto& o = m_soundOut;
    // Sources set beforehand are kept; only the missing ones are made, so all four exist before
    // the desk's state is applied to them.
    for (auto* s : {&o.source, &o.sourceFade, &o.sourceDoubleLoop, &o.sourceSpecial})
        if (!*s)
            *s = Platform::makeAudioSource();
    // Resident while the machine is open (a machine opened again takes them back).
    BVSlotSoundKit::load(m_soundOut.clips);
    // These lists are separate from the clips loaded above, and each of their clips is loaded on
    // its own. Entries can be null. onRetire has to release the same three lists.
    for (const auto* list : {&m_soundOut.reelJackpotStopArray, &m_soundOut.levelArray, &m_soundOut.combinations})
        for (const auto& c : *list)
            if (c)
                c->loadAudioData();
    // The machine has no sound switch of its own, so its sound is on; the loop starts at once.
    m_sounds = std::make_unique<BVSlotSoundDesk>(m_soundOut.deskClips(),
                                                 [](int32_t n) { return Common::BVCommon::getRnd(n); });
    m_sounds->readSwitch(false);
    m_sounds->playSlotLoop(0.0f);
    // Marks that no frame has run yet. Without this, a machine opened again would feed the whole
    // time it was closed to the desk as one step.
    m_soundFrameAt = -1.0;
    enableControl(m_btnGamble, false);
    writeBets();
    balanceFromServerShowIfRise("");
    writeLines();
    showControl(m_btnStop, false);
    showControl(m_btnAuto, false);
    findViews();
    infoAtOpen();
    for (auto& r : m_reels)
        if (r)
            r->create();
    betCheck();
    lineCheck();
    buttonsSet();
    // The machine can be opened in the middle of free spins, which then go on by themselves. The
    // first one waits for the machine's intro, if it has one, and announces it with
    // eFreespinFirst; every other case starts after half a second.
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin()) {
        if (const double intro = slotMachine(m_handle).firstFreeSpinIntro;
            m_modelSlot->isActionFirstFreespin() && intro > 0.0) {
            m_timed->after("freespin", intro, [this] { freespin(); });
            eventSend(BVES::eFreespinFirst);
        } else
            m_timed->after("freespin", 0.5, [this] { freespin(); });
    }
}

// Takes the machine down from the outside in: sounds stop before their clips are released, and
// handlers and timers go before the parts they use, so that nothing fires into a part already
// retired.
void BVWSlot::onRetire()
{
    for (auto& j : m_jackpots)
        if (j)
            j->retire(false);
    m_jackpots.clear();
    if (m_soundOut.source)
        m_soundOut.source->stop();
    for (const auto& src : {m_soundOut.sourceFade, m_soundOut.sourceDoubleLoop, m_soundOut.sourceSpecial})
        if (src)
            src->stop();
    // The clips are held while the machine is open.
    BVSlotSoundKit::release(m_soundOut.clips);
    for (const auto* list : {&m_soundOut.reelJackpotStopArray, &m_soundOut.levelArray, &m_soundOut.combinations})
        BVSlotSoundKit::release(*list);
    if (m_modelSlot)
        m_modelSlot->clear();
    if (m_state)
        m_state->clear();
    eventUnsignAll();
    if (m_timed)
        m_timed->cancelAll();
    for (auto& r : m_reels)
        if (r)
            r->retire(false);
    for (Views::BVVObject* v : std::initializer_list<Views::BVVObject*>{m_lines.get(), m_bigwin.get(), m_popup.get(),
                                                                        m_freegames.get(), m_hero.get()})
        if (v)
            v->retire(false);
    // The cells' views are reached through their animators, so they must be retired before the
    // lists are cleared.
    for (const auto& a : m_animators)
        if (auto cell = a && a->node() ? a->node()->component<BVVSlotAnimCell>() : nullptr)
            cell->retire(false);
    m_animators.clear();
    m_animatorsDouble.clear();
    m_animatorDouble.reset();
    m_lightning.reset();
    for (auto& g : m_bonusGames)
        g->retire(false);
    m_bonusGames.clear();
    // The template is a plain pointer that the machine does not own. Once it is null, exit() has
    // nothing left to drop and does no more than log.
    m_slotTemplate = nullptr;
    BVES::Log("BVWSlot::onRetire");
    BVWSlotBase::onRetire();
}

void BVWSlot::exit()
{
    BVES::LogWarning("BVWSlot::exit");
    if (m_slotTemplate)
        m_slotTemplate->gameDrop();
}

// Takes each answer of the script, with `act` telling which request it belongs to. A failed
// request other than a spin still reaches `done`, with null data, so the model must be ready for
// that.
void BVWSlot::onScriptAnswer(const std::string& act, bool failed, const Common::BVDataPtr& answer,
                             const std::function<void(const Common::BVDataPtr&)>& done)
{
    // A spin the script never answered (the session's time-out): the reels stop on the
    // fallback window and the machine is idle again; no finish record goes out.
    if (failed && (act == "spin" || act == "freespin") && m_modelSlot) {
        logErr("slot script " + act + " of " + m_handle + ": no answer");
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(localizable("slots.no_answer", "The game did not answer")));
        // The default result goes out as the same eSpinResult event that this machine listens to
        // for results, so the stop takes the usual way. `done` is not called for this request.
        m_modelSlot->eventSend(BVES::eSpinResult, m_modelSlot->spinResultDefault());
        return;
    }
    if (done)
        done(answer);
}

void BVWSlot::onShowTextInfo(const Common::BVEventPtr& e)
{
    setLabel(m_txtInfo, slotUnbox<std::string>(e ? e->m_data : nullptr));
}

void BVWSlot::onJackpotChange(const Common::BVEventPtr& e)
{
    // An ordinary jackpot change says nothing here; only a value below -9999 brings the message,
    // and -9999 itself does not. While the script is in its bonus state the text line is left
    // alone.
    if (slotUnbox<int64_t>(e ? e->m_data : nullptr) < -9999 && m_modelSlot && m_modelSlot->stateScript() != "bonus")
        setLabel(m_txtInfo, localizable("slots.present.jackpot_won", "Someone has won the jackpot!"));
}

void BVWSlot::onContext(const Common::BVEventPtr& e)
{
    auto data = e ? std::dynamic_pointer_cast<Common::BVData>(e->m_data) : nullptr;
    BVES::Log("<context_>" + (data ? data->toString() : std::string()) + "</context_>");
}

void BVWSlot::onSessionBalance(const Common::BVEventPtr&)
{
    // An update that arrives while the reels run or stop is not written, so the shown balance does
    // not move ahead of the spin on screen.
    if (!isSpinOrStopping())
        balanceFromServerShowIfRise("");
}

} // namespace BV::Game::Slots
