/*
 * Holds the table's state and shows what the server says in order: an action waits in one of two
 * queues until the animation counter is 0, and results go before offers. Rolling dice and runs of
 * board moves raise the counter; its fall to 0 starts drain(), which runs actions until one of
 * them raises it again. Replays queue moves on the board and then call holdForMoves(), and the
 * board reports the end of those moves through movesEnded(). Snapshots replace the whole position
 * instead.
 */
#include "games/backgammon/BVMNardi.h"

#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/BVNardiWire.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameSeats.h"
#include "game/framework/IBVVGame.h"

#include <algorithm>

namespace BV::Game::Nardi {

namespace {
constexpr const char* kRollStart = "BV_EVENT_ROLL_DICE_START";
constexpr const char* kRollStop = "BV_EVENT_ROLL_DICE_STOP";
// The offers and moves that wait for rolling dice at most: a table plays a few at a time.
constexpr size_t kQueuedMost = 64;
} // namespace

bool BVMNardi::isLong() const
{
    const int32_t id = gameId();
    // A table that came without its game id is known by its handle.
    return id == kLongGameId || (id == 0 && m_adapterHelper && m_adapterHelper->gameHandle() == "nardid");
}

std::shared_ptr<IBVVNardi> BVMNardi::nardiView() const { return std::dynamic_pointer_cast<IBVVNardi>(view()); }

int32_t BVMNardi::myColor() const
{
    auto* my = seatMy();
    return my && my->m_color ? my->m_color : 1;
}

int32_t BVMNardi::colorOf(const BVMGamePlacePtr& seat)
{
    auto* s = dynamic_cast<Place::BVNardiSeat*>(seat.get());
    return s ? s->m_color : 0;
}

BVMGamePlacePtr BVMNardi::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<Place::BVMNardiPlace, Place::BVMNardiPlaceMy>(this, place);
}

// ---- Life cycle

bool BVMNardi::onCreate()
{
    m_offerQueue.clear();
    m_turnQueue.clear();
    m_stake = 0;
    m_partiya = 0;
    m_animate = 0;
    m_movesHeld = false;
    if (m_board)
        m_board->destroy();
    m_board = std::make_shared<BVMNardiBoard>(isLong() ? 26 : 28);
    m_board->m_model = std::static_pointer_cast<BVMGame>(shared_from_this());
    m_board->create();
    if (m_panel)
        m_panel->destroy();
    m_panel = std::make_shared<BVMNardiPanel>();
    m_panel->create();
    m_panel->setColorLeft(1);
    clear();
    // Old subscriptions go first: signed twice, one roll would raise the counter by two.
    eventUnsignAll();
    eventSign(kRollStart, &BVMNardi::startRollingDice);
    eventSign(kRollStop, &BVMNardi::stopRollingDice);
    return true;
}

void BVMNardi::onDestroy()
{
    clear();
    eventUnsign(kRollStart, &BVMNardi::startRollingDice);
    eventUnsign(kRollStop, &BVMNardi::stopRollingDice);
    m_offerQueue.clear();
    m_turnQueue.clear();
    if (m_board) {
        // Cut before the board is destroyed, so a report of ended moves during the teardown no
        // longer finds the model.
        m_board->m_model.reset();
        m_board->destroy();
    }
    if (m_panel)
        m_panel->destroy();
    m_board = nullptr;
    m_panel = nullptr;
}

void BVMNardi::onClear()
{
    // A clear asked for at the end of a round may arrive when the next one is running; it must not
    // wipe that round's position.
    if (!m_board || !m_panel || isRoundRun())
        return;
    // Set directly and not through setAnimate(), whose fall to 0 would run the waiting actions
    // that are about to be dropped.
    m_animate = 0;
    m_movesHeld = false;
    m_offerQueue.clear();
    m_turnQueue.clear();
    m_board->clean();
    m_panel->clean();
    if (auto v = nardiView()) {
        v->hideDices();
        v->hideDoubligCube();
    }
}

// ---- The counter and the queues

void BVMNardi::setAnimate(int32_t value)
{
    // A stop without its start would give -1; stored as 0, it lets the next roll still raise the
    // counter to 1.
    if (value < 0) {
        m_animate = 0;
        return;
    }
    m_animate = value;
    if (value == 0)
        drain(true);
}

void BVMNardi::drain(bool needGame)
{
    // An action that runs may queue, roll or move; the loop below picks that up, so it never
    // runs inside itself.
    if (m_draining)
        return;
    // An action may end the table and with it the last owner of this model.
    auto keep = self();
    m_draining = true;
    // The counter is read again before each action. With a roll and a replay waiting as results
    // and an offer behind them, a roll that raises the counter ends the loop; the replay and then
    // the offer follow on later falls to 0.
    while (m_animate == 0 && (!needGame || isGameRun())) {
        BVNardiAction next;
        if (!m_turnQueue.empty()) {
            // Taken out of the queue before it runs, because the action may itself clear the queue
            // or add to it.
            next = std::move(m_turnQueue.front());
            m_turnQueue.pop_front();
        } else if (!m_offerQueue.empty()) {
            next = std::move(m_offerQueue.front());
            m_offerQueue.pop_front();
        } else {
            break;
        }
        if (next)
            next();
    }
    m_draining = false;
}

void BVMNardi::addOfferToTheQueue(BVNardiAction offer)
{
    if (!offer)
        return;
    if (m_offerQueue.size() >= kQueuedMost) {
        logErr("addOfferToTheQueue: " + std::to_string(kQueuedMost) + " offers wait for the dice already; left out");
        return;
    }
    m_offerQueue.push_back(std::move(offer));
    // Waiting results keep their lead, so a new offer does not start a drain ahead of them.
    // Otherwise it runs at once, even when no game is running.
    if (m_animate > 0 || !m_turnQueue.empty())
        return;
    drain(false);
}

void BVMNardi::addTurnToTheQueue(BVNardiAction turn)
{
    if (!turn)
        return;
    if (m_turnQueue.size() >= kQueuedMost) {
        logErr("addTurnToTheQueue: " + std::to_string(kQueuedMost) + " moves wait for the dice already; left out");
        return;
    }
    m_turnQueue.push_back(std::move(turn));
    if (m_animate > 0)
        return;
    drain(false);
}

void BVMNardi::startRollingDice(const BV::Common::BVEventPtr&) { setAnimate(m_animate + 1); }

void BVMNardi::stopRollingDice(const BV::Common::BVEventPtr&) { setAnimate(m_animate - 1); }

void BVMNardi::holdForMoves()
{
    // With nothing to move no end would be reported, and the counter would stay up. The flag keeps
    // a second call for the same run from counting again.
    if (!m_board || m_board->steps().empty() || m_movesHeld)
        return;
    m_movesHeld = true;
    setAnimate(m_animate + 1);
}

void BVMNardi::movesEnded()
{
    if (!m_movesHeld)
        return;
    // Cleared before the counter falls: that fall may run the next replay at once, which sets the
    // flag for its own moves. Clearing it afterwards would lose that and leave the counter raised.
    m_movesHeld = false;
    setAnimate(m_animate - 1);
}

// ---- The board node and the snapshot

void BVMNardi::cleanBoard()
{
    if (!m_board)
        return;
    m_board->clean();
    movesEnded();
}

void BVMNardi::parseBoard(const BVDataPtr& board)
{
    if (!board || !m_board)
        return;
    if (isShort())
        if (auto stake = board->attrStr("stake")) {
            auto first = splitText(*stake, ',');
            auto value = first.empty() ? std::nullopt : readInt(first.front());
            if (value)
                m_stake = *value;
            else
                logErr("parseBoard: stake \"" + *stake + "\" is not a number; the stake stays " + std::to_string(m_stake));
        }
    auto white = board->attrStr("white");
    auto black = board->attrStr("black");
    std::vector<BVNardiPile> whites, blacks;
    if (board->attrCount() != 0 && white && black) {
        std::vector<std::string> errors;
        const int32_t cells = m_board->cellCount();
        whites = readPiles(*white, kWhite, isShort(), cells, errors);
        blacks = readPiles(*black, kBlack, isShort(), cells, errors);
        for (const auto& e : errors)
            logErr("parseBoard: " + e + "; left out");
        // Each side plays its fifteen checkers: a position of more is not one the board can hold.
        for (const auto& [piles, name] : {std::pair{&whites, "white"}, std::pair{&blacks, "black"}}) {
            // Piles of 6, 5 and 5 make 16 and the whole position is refused, whereas a single pile
            // that does not read is only left out. The check stands before cleanBoard(), so a
            // refusal leaves the checkers in place.
            int32_t total = 0;
            for (const auto& pile : *piles)
                total += pile.count;
            if (total > kCheckers) {
                logErr("parseBoard: " + std::string(name) + " has " + std::to_string(total) + " checkers, more than " +
                       std::to_string(kCheckers) + "; refused, the board keeps its position");
                return;
            }
        }
    }
    // Without one side's list the position is empty; either way it replaces the board's.
    cleanBoard();
    for (const auto& [piles, color] : {std::pair{&whites, kWhite}, std::pair{&blacks, kBlack}})
        for (const auto& pile : *piles)
            for (int32_t i = 0; i < pile.count; ++i)
                m_board->addShashka(pile.cell, std::make_shared<BVMNardiShashka>(pile.cell, color));
}

void BVMNardi::onContext(const BVMGameContextPtr& context)
{
    if (!context)
        return;
    for (const auto& place : m_places) {
        auto it = context->m_dataUsers.find(place->id());
        if (it == context->m_dataUsers.end() || !it->second)
            continue;
        if (auto* my = dynamic_cast<Place::BVMNardiPlaceMy*>(place.get()))
            my->parseData(it->second);
        else if (auto* other = dynamic_cast<Place::BVMNardiPlace*>(place.get()))
            other->parseData(it->second);
    }
    if (!m_board)
        return;
    m_board->setColor(myColor());
    if (context->m_dataGame)
        parseBoard(context->m_dataGame->node("board"));
}

// ---- Replays

void BVMNardi::queueHit(int32_t to)
{
    // Looked up now, while the mover's step is only queued, so the checker found is still the
    // victim. A step 12 to 7 that hits a white checker is queued as 12 to 7, the victim from 7 to
    // the white bar, then 7 to 7.
    auto victim = m_board->shashka(to);
    if (!victim) {
        logErr("the hit on cell " + std::to_string(to) + " finds no checker there; left out");
        return;
    }
    m_board->queueMove(to, victim->isBlack() ? kBlackBar : kWhiteBar, victim);
    // The mover is whatever stands on top once the hit checker has left: picked when the move
    // runs, so a checker that reaches the cell by an earlier step of the same move is found.
    m_board->queueMove(to, to);
}

void BVMNardi::doTurnWithSet(const BVDataPtr& turn, const BVMGamePlacePtr& seat)
{
    if (!turn || !m_board)
        return;
    const auto text = turn->attrStr("set").value_or("");
    std::string error;
    auto steps = readSteps(text, colorOf(seat), isShort(), false, m_board->cellCount(), error);
    if (!error.empty())
        logErr("doTurnWithSet: set \"" + text + "\": " + error + "; the rest left out");
    // Cells named in `del`, each good for one hit. With one entry and two steps that end on its
    // cell, the first step takes the entry and hits, and the second is a plain move. The match
    // uses wireTo, while the moves use to.
    std::vector<int32_t> dels;
    const auto delText = turn->attrStr("del").value_or("");
    if (isShort()) {
        for (auto d : splitText(delText, ',')) {
            if (auto v = readInt(d))
                dels.push_back(*v);
            else
                logErr("doTurnWithSet: del \"" + std::string(d) + "\" is not a cell; left out");
        }
    }
    for (const auto& s : steps) {
        m_board->queueMove(s.from, s.to);
        if (auto hit = std::find(dels.begin(), dels.end(), s.wireTo); hit != dels.end()) {
            dels.erase(hit);
            queueHit(s.to);
        }
    }
    holdForMoves();
}

void BVMNardi::startReverse(const char*)
{
    // Paths and active checkers belong to the position before the take-back, so both go before any
    // move is queued.
    m_board->dropPath();
    m_board->deActivateShashkasExcept(nullptr);
}

void BVMNardi::doTurnWithRollBack(const BVDataPtr& turn, const BVMGamePlacePtr& seat)
{
    if (!turn || !m_board)
        return;
    startReverse("rollback");
    const auto text = turn->attrStr("rollback").value_or("");
    std::string error;
    auto steps = readSteps(text, colorOf(seat), isShort(), isShort(), m_board->cellCount(), error);
    const int32_t myColor = colorOf(seat);
    for (const auto& s : steps) {
        // Null when the checker only gets here by an earlier step of this same take-back; the
        // seat's colour then tells whose bar to use.
        auto top = m_board->shashka(s.from);
        // The mover leaves first: it is picked when the move runs, so a checker brought back
        // earlier would be on top and taken in its place.
        m_board->queueMove(s.from, s.to);
        if (isShort() && s.hit) {
            const bool black = top ? top->isBlack() : myColor == kBlack;
            // The bar's top checker when the move runs: two hits taken back bring two back.
            const int32_t bar = black ? kWhiteBar : kBlackBar;
            m_board->queueMove(bar, s.from);
        }
    }
    if (!error.empty()) {
        logErr("doTurnWithRollBack: rollback \"" + text + "\": " + error + "; stopped there");
        // The steps read before the error still play, so they must hold the queues, but the step
        // is not completed.
        holdForMoves();
        return;
    }
    holdForMoves();
    m_board->stepComplete();
}

void BVMNardi::doTurnWithBack(const BVDataPtr& turn, const BVMGamePlacePtr& seat)
{
    if (!turn || !m_board)
        return;
    startReverse("back");
    const auto text = turn->attrStr("back").value_or("");
    std::string error;
    auto steps = readSteps(text, colorOf(seat), isShort(), isShort(), m_board->cellCount(), error);
    // Exactly one step or none at all: with two, or with text that does not read, no checker
    // moves.
    if (!error.empty() || steps.size() != 1) {
        logErr("doTurnWithBack: back \"" + text + "\" is not one step" + (error.empty() ? "" : ": " + error));
        return;
    }
    const auto& s = steps.front();
    auto mover = m_board->shashka(s.from);
    if (isShort() && s.hit) {
        const int32_t bar = mover && mover->isBlack() ? kWhiteBar : kBlackBar;
        m_board->queueMove(bar, s.from);
    }
    // The mover is picked now: the checker brought back lands on its cell first.
    m_board->queueMove(s.from, s.to, mover);
    holdForMoves();
    m_board->stepComplete();
}

// ---- Round and game end

void BVMNardi::onRoundEnd(const BVMGameRoundResultPtr&)
{
    m_partiya += 1;
    auto options = std::dynamic_pointer_cast<Convention::BVMNardiConvention>(m_convention);
    if (options && options->m_colorChange) {
        auto* a = seatAt(0);
        auto* b = seatAt(1);
        if (a && b)
            std::swap(a->m_color, b->m_color);
    }
    // Delayed, so the final position stays on the board for a moment; onClear() then does nothing
    // if a new round is already running.
    clear(1.5);
}

void BVMNardi::onGameEnd(const BVMGameResultPtr&) { clear(1.5); }

void BVMNardi::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&) { m_partiya = 0; }

} // namespace BV::Game::Nardi
