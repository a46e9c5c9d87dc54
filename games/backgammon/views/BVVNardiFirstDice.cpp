/*
 * Plays the first-roll duel from a queue of state words, one for each attempt: the last word
 * collects what arrives, the first is the one being played. Offers and results set bits in the
 * last word and append die values. The timer reads the first word and starts a die, and the dice's
 * own start and stop events move that word on. Once die 2 has stopped, the timer compares the
 * front values and either drops the attempt for the next one or names the winner and closes. A
 * side's offer has to come before its turn result, which is refused for any other seat.
 */
#include "games/backgammon/views/BVVNardiFirstDice.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiPlace.h"

#include "game/board/views/BVVBoardDice.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/board/views/BVVBoardTemplates.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGameModalParts.h"
#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Game::Nardi {

using namespace BV::Game::ModalParts;

namespace {
constexpr float kDie = 64.0f;

BVNodePtr firstDiceTemplate()
{
    using M = BVVNardiFirstDice;
    auto f = frame(M::ClassName);
    auto m = f.root->addComponent<M>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    // Two name labels share the width left after both paddings and the gap between them: a width
    // of 400 with padding 20 and gap 10 would give (400 - 40 - 10) / 2 = 175 each.
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto names = row(f.panel, "Names");
    // Each name is paired with the address of its field, so the loop stores the new label straight
    // into m_title1 or m_title2.
    for (auto [name, out] : {std::pair{"Title1", &m->m_title1}, std::pair{"Title2", &m->m_title2}}) {
        auto n = names->addChild(name);
        n->transform().setSizeDelta({half, Style::buttonHeight});
        *out = Kit::label(n, Style::textBody, Style::text);
    }
    auto dice = f.panel->addChild("DiceRow");
    Kit::prefer(dice, -1.0f, kDie + Style::gap);
    // onAwake finds these holders by path, so the names DiceRow, Dice1 and Dice2 have to stay the
    // same in both places.
    for (auto [name, x] : {std::pair{"Dice1", 0.3f}, std::pair{"Dice2", 0.7f}}) {
        auto n = dice->addChild(name);
        Kit::place(n, {x, 0.5f}, {kDie, kDie});
    }
    m->m_message = line(f.panel, "Message", Style::textBody, Style::text, 2);
    m->m_diceTemplate = Board::BVVBoardTemplates::diceTemplate();
    return f.root;
}

// Gives an empty string when the seat, its game user, the user or the nick is missing, so captions
// can be built without further tests.
std::string nickOf(const BVMGamePlacePtr& seat)
{
    auto gu = seat ? seat->m_user : nullptr;
    auto user = gu ? gu->m_user : nullptr;
    return user ? user->nick().value_or("") : std::string();
}
} // namespace

Platform::BVTemplatePtr BVVNardiFirstDice::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(ClassName))
        return t;
    return lib.add(ClassName, firstDiceTemplate);
}

void BVVNardiFirstDice::onAwake()
{
    BVVGameModal::onAwake();
    // One empty word stands ready, so the first offer has an attempt to write into.
    m_states = {BVNardiFirstDiceStateNone};
    auto n = node();
    if (!m_diceTemplate)
        m_diceTemplate = Board::BVVBoardTemplates::diceTemplate();
    auto holder1 = n ? n->find("SafeArea/Panel/DiceRow/Dice1") : nullptr;
    auto holder2 = n ? n->find("SafeArea/Panel/DiceRow/Dice2") : nullptr;
    m_dice1 = Board::BVVBoardDice::dice(m_diceTemplate, holder1, this, {}, 1);
    m_dice2 = Board::BVVBoardDice::dice(m_diceTemplate, holder2, this, {}, 2);
    for (const auto& d : {m_dice1, m_dice2})
        if (d) {
            d->Hide();
            Board::toFront(d->node());
        }
    m_dice1Values.clear();
    m_dice2Values.clear();
    setText(m_title, localizable("nardi.nardi_first_dice_title", "Nardi First Dice"));
    setText(m_message, localizable("nardi.nardi_first_dice_message_waiting", "Waiting..."));
    setText(m_title1, "");
    setText(m_title2, "");
    clean();
    // These events also come from dice outside this window; both handlers ask ownDie before they
    // touch any state.
    eventSign(Board::BVVBoardDice::eventRollStart, &BVVNardiFirstDice::startRollingDice);
    eventSign(Board::BVVBoardDice::eventRollStop, &BVVNardiFirstDice::stopRollingDice);
}

void BVVNardiFirstDice::clean()
{
    setText(m_message, "");
    m_retryTime = 0.0f;
    m_winTime = 0.0f;
}

// ---- The state words

void BVVNardiFirstDice::addToLastState(int32_t bits)
{
    // A word is created when the queue is empty, since back() on an empty vector is undefined. The
    // other word helpers guard themselves the same way.
    if (m_states.empty())
        m_states.push_back(BVNardiFirstDiceStateNone);
    m_states.back() |= bits;
}

void BVVNardiFirstDice::delFromLastState(int32_t bits)
{
    if (m_states.empty())
        m_states.push_back(BVNardiFirstDiceStateNone);
    // XOR flips bits, so it clears only those that are set: 6 ^ 2 leaves 4. The caller must pass
    // bits the word holds, because an absent one would be switched on.
    m_states.back() ^= bits;
}

void BVVNardiFirstDice::setLastState(int32_t word)
{
    // Replaces the whole word, dropping every bit it held, unlike addToLastState.
    if (m_states.empty())
        m_states.push_back(word);
    else
        m_states.back() = word;
}

void BVVNardiFirstDice::addToFirstState(int32_t bits)
{
    if (m_states.empty())
        m_states.push_back(BVNardiFirstDiceStateNone);
    // With a single attempt queued, the first and the last word are the same one; they part only
    // after a retry has added another.
    m_states.front() |= bits;
}

void BVVNardiFirstDice::delFromFirstState(int32_t bits)
{
    if (m_states.empty())
        m_states.push_back(BVNardiFirstDiceStateNone);
    m_states.front() ^= bits;
}

void BVVNardiFirstDice::setFirstState(int32_t word)
{
    if (m_states.empty())
        m_states.push_back(word);
    else
        m_states.front() = word;
}

// ---- Offers and results

void BVVNardiFirstDice::showWindow()
{
    // Offers and results may arrive while the window is already open, and each of them calls this.
    if (!isShowModal())
        showModal();
}

void BVVNardiFirstDice::highPriorityOffer(const BVMGamePlacePtr& seat)
{
    addToLastState(BVNardiFirstDiceStateHighPriorityOffer);
    m_place1 = seat;
    // Only a seat of my own class is told to turn; for any other seat the cast gives null and the
    // window is merely shown.
    if (auto my = std::dynamic_pointer_cast<Place::BVMNardiPlaceMy>(seat))
        my->turnFirstDice();
    showWindow();
}

void BVVNardiFirstDice::lowPriorityOffer(const BVMGamePlacePtr& seat)
{
    addToLastState(BVNardiFirstDiceStateLowPriorityOffer);
    m_place2 = seat;
    showWindow();
}

void BVVNardiFirstDice::highPriorityTurnWithValue(int32_t value, bool retry, const BVMGamePlacePtr& seat)
{
    // A result for a side whose roll was never asked for has no die to play on.
    if (!m_place1 || m_place1 != seat) {
        logErr("highPriorityTurnWithValue: a first roll of " + std::to_string(value) + " for a seat never offered; left out");
        return;
    }
    // The offer bit gives way to the turn bit. With both sides offered the word is 2 + 4 = 6;
    // removing 2 leaves 4 and adding 8 makes 12.
    delFromLastState(BVNardiFirstDiceStateHighPriorityOffer);
    addToLastState(BVNardiFirstDiceStateHighPriorityTurn);
    // An equal throw opens a new word behind this one, so later bits belong to the next attempt
    // while the clock still plays the current one.
    if (retry)
        m_states.push_back(BVNardiFirstDiceStateNone);
    // Values queue up in the same order as the attempts; the clock reads the front one and removes
    // it when the attempt is retried.
    m_dice1Values.push_back(value);
    showWindow();
}

void BVVNardiFirstDice::lowPriorityTurnWithValue(int32_t value, bool retry, const BVMGamePlacePtr& seat)
{
    if (!m_place2 || m_place2 != seat) {
        logErr("lowPriorityTurnWithValue: a first roll of " + std::to_string(value) + " for a seat never offered; left out");
        return;
    }
    // Continuing from 12: removing 4 leaves 8 and adding 64 makes 72. Both results are then known,
    // but die 2 still waits for die 1 to stop.
    delFromLastState(BVNardiFirstDiceStateLowPriorityOffer);
    addToLastState(BVNardiFirstDiceStateLowPriorityTurn);
    if (retry)
        m_states.push_back(BVNardiFirstDiceStateNone);
    m_dice2Values.push_back(value);
    showWindow();
}

void BVVNardiFirstDice::setHighPriorityDiceWithValue(int32_t value, const BVMGamePlacePtr& seat)
{
    // This side has already thrown, so its word starts at Dice1Stopped without passing through the
    // offer and turn bits, and the seat is taken as given.
    setLastState(BVNardiFirstDiceStateDice1Stopped);
    m_place1 = seat;
    m_dice1Values.push_back(value);
    if (m_dice1)
        m_dice1->rollTo(value);
    showWindow();
}

void BVVNardiFirstDice::setLowPriorityDiceWithValue(int32_t value, const BVMGamePlacePtr& seat)
{
    setLastState(BVNardiFirstDiceStateLowPriorityTurn);
    m_place2 = seat;
    m_dice2Values.push_back(value);
    showWindow();
}

// ---- The dice

int32_t BVVNardiFirstDice::ownDie(const Common::BVEventPtr& e) const
{
    // Compares the sender by address. Without the null test, an event with no sender would match a
    // die that was not created.
    auto* sender = Views::BVVObject::senderView(e);
    if (sender && m_dice1 && sender == m_dice1.get())
        return 1;
    if (sender && m_dice2 && sender == m_dice2.get())
        return 2;
    return 0;
}

void BVVNardiFirstDice::startRollingDice(const Common::BVEventPtr& e)
{
    // The first word is used because the die on screen belongs to the attempt being played. For
    // die 1, 72 loses 8 and gains 16, giving 80. The turn bit has to go here, or the next tick
    // would start the roll again.
    const int32_t die = ownDie(e);
    if (die == 1) {
        if (auto host = IBVGameHost::current())
            if (auto sounds = host->sounds())
                sounds->playNardiGoFirst(0.0f, 1.0f);
        delFromFirstState(BVNardiFirstDiceStateHighPriorityTurn);
        addToFirstState(BVNardiFirstDiceStateDice1Started);
    } else if (die == 2) {
        delFromFirstState(BVNardiFirstDiceStateLowPriorityTurn);
        addToFirstState(BVNardiFirstDiceStateDice2Started);
    }
}

void BVVNardiFirstDice::stopRollingDice(const Common::BVEventPtr& e)
{
    // For die 1, 80 loses 16 and gains 32: the result is 96, on which the clock rolls die 2. That
    // die takes the word through 160 to 288, which holds both stopped bits.
    const int32_t die = ownDie(e);
    if (die == 1) {
        delFromFirstState(BVNardiFirstDiceStateDice1Started);
        addToFirstState(BVNardiFirstDiceStateDice1Stopped);
        Board::toFront(m_dice1->node());
    } else if (die == 2) {
        delFromFirstState(BVNardiFirstDiceStateDice2Started);
        addToFirstState(BVNardiFirstDiceStateDice2Stopped);
        Board::toFront(m_dice2->node());
    }
}

void BVVNardiFirstDice::hideDice()
{
    for (const auto& d : {m_dice1, m_dice2})
        if (d)
            d->Hide();
}

// ---- Showing and hiding

std::string BVVNardiFirstDice::timerName() const { return std::string(ClassName) + uniqueName(); }

void BVVNardiFirstDice::onShowModal()
{
    // The window raises the model's animate count once, however often it is shown; m_holding
    // remembers that onHideModal owes the matching decrease.
    if (m_nardi && !m_holding) {
        m_holding = true;
        m_nardi->setAnimate(m_nardi->animate() + 1);
    }
    // The timer's name includes uniqueName(), which keeps it apart from the timer of another such
    // window.
    eventSign(timerName(), &BVVNardiFirstDice::onTimer2);
    eventSchedule(timerName(), 0, 1000, 1000);
}

void BVVNardiFirstDice::onHideModal()
{
    eventUnschedule(timerName());
    eventUnsign(timerName(), &BVVNardiFirstDice::onTimer2);
    // The dice go before the queues are let go: a die that still rolls closes its roll first,
    // and what the queues then run meets no first-roll die.
    eventUnsign(Board::BVVBoardDice::eventRollStart, &BVVNardiFirstDice::startRollingDice);
    eventUnsign(Board::BVVBoardDice::eventRollStop, &BVVNardiFirstDice::stopRollingDice);
    // The roll handlers are already unsigned here; a stop event sent during destroy() would
    // otherwise create a new word. With the queue empty, a late tick returns at once.
    m_states.clear();
    // Pointers to the fields are walked, not copies as in hideDice, because reset() has to clear
    // the members themselves.
    for (auto* d : {&m_dice1, &m_dice2}) {
        if (*d)
            (*d)->destroy();
        d->reset();
    }
    m_dice1Values.clear();
    m_dice2Values.clear();
    clean();
    // The local copy keeps the model alive through the call. m_holding is cleared before it, so
    // that hiding again from inside setAnimate could not lower the count twice.
    auto model = m_nardi;
    if (model && m_holding) {
        m_holding = false;
        model->setAnimate(model->animate() - 1);
    }
}

// ---- The clock

void BVVNardiFirstDice::onTimer2(const Common::BVEventPtr&)
{
    if (m_states.empty())
        return;
    // Seconds since m_time. m_retryTime and m_winTime are taken from this same scale, so only the
    // differences matter.
    const float x = static_cast<float>(Common::BVCommon::now() - m_time) / 1000.0f;
    // The word is read once for the whole tick, so a Retry or Win set below is acted on by a later
    // tick at the earliest.
    const int32_t b = m_states.front();
    const int32_t p = m_dice1Values.empty() ? 0 : m_dice1Values.front();
    const int32_t q = m_dice2Values.empty() ? 0 : m_dice2Values.front();
    BVMGamePlacePtr running;
    bool announce = false;
    // Die 1 is tested first: in 72 both turn bits are set, and only this branch runs.
    if (b & BVNardiFirstDiceStateHighPriorityTurn) {
        if (m_dice1)
            m_dice1->animationRollTo(p);
        running = m_place1;
        announce = true;
    } else if ((b & BVNardiFirstDiceStateDice1Stopped) && (b & BVNardiFirstDiceStateLowPriorityTurn)) {
        // Reached only when die 1 has stopped and the second side's value is in.
        if (m_dice2)
            m_dice2->animationRollTo(q);
        running = m_place2;
        announce = true;
    } else if (b & BVNardiFirstDiceStateDice2Stopped) {
        // Equal values such as 4 and 4 go to a retry; with 5 and 2 the first side wins.
        if (p == q) {
            setText(m_message, localizable("nardi.nardi_first_dice_message_retry", "Retry"));
            m_retryTime = x;
            // Replacing the whole word removes the stopped bits, so the next tick does not compare
            // the same dice again.
            setFirstState(BVNardiFirstDiceStateRetry);
        } else {
            const auto& winner = p > q ? m_place1 : m_place2;
            setText(m_message, localizable("nardi.nardi_first_dice_message_win", "First move: ") + nickOf(winner) + "!");
            m_winTime = x;
            // The whole queue is replaced, so any attempt still waiting is discarded and the last
            // test below can compare for exactly Win.
            m_states = {BVNardiFirstDiceStateWin};
            m_dice1Values.clear();
            m_dice2Values.clear();
        }
    }
    if (announce) {
        const std::string who = running ? nickOf(running) : std::string();
        setText(m_message, localizable("nardi.nardi_first_dice_message_roll", "Rolling: ") + who + "!");
        // The seats come with the offers, so the names are filled in when a roll starts and not in
        // onAwake.
        if (m_place1)
            setText(m_title1, nickOf(m_place1));
        if (m_place2)
            setText(m_title2, nickOf(m_place2));
        return;
    }
    // A retry noted at 7.0 seconds is cleared by the first tick at 9.0 or later. Dropping the
    // front word and the front value of each die together brings the next attempt forward with its
    // own numbers.
    if ((b & BVNardiFirstDiceStateRetry) && x >= m_retryTime + 2.0f) {
        clean();
        if (!m_states.empty())
            m_states.erase(m_states.begin());
        if (m_states.empty())
            m_states.push_back(BVNardiFirstDiceStateNone);
        if (!m_dice1Values.empty())
            m_dice1Values.erase(m_dice1Values.begin());
        if (!m_dice2Values.empty())
            m_dice2Values.erase(m_dice2Values.begin());
        hideDice();
        setText(m_message, localizable("nardi.nardi_first_dice_message_waiting", "Waiting..."));
    } else if (b == BVNardiFirstDiceStateWin && x >= m_winTime + 3.0f) {
        // Closing runs onHideModal, which stops this timer, destroys the dice and releases the
        // model's queues.
        hideModal();
    }
}

} // namespace BV::Game::Nardi
