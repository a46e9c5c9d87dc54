/*
 * Turns a server offer into selectable pieces and cells, follows the user's choices through it,
 * and queues the resulting moves and captures for playback. The path methods fill maps keyed by
 * path text; stepNextShashka() starts a path, and stepNextCell() extends it by looking up the key
 * built so far. An accepted cell runs the game's hooks and queues steps, which onTimer() then
 * plays one after another. An offer has to be loaded before activateShashkas() can mark its
 * pieces, and it stays until stepComplete(), clean() or destroy() drops it.
 */
#include "game/board/BVMBoard.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"
#include "game/board/IBVVBoard.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <algorithm>
#include <optional>

namespace BV::Game::Board {

namespace {

// {21, 30} gives "21,30" and an empty list gives an empty text. The offer maps depend on this
// exact form, because other methods build the same keys by hand with a "," between the numbers.
std::string listText(const std::vector<int32_t>& list)
{
    std::string s;
    for (auto c : list) {
        if (!s.empty())
            s += ",";
        s += std::to_string(c);
    }
    return s;
}

// The cell a one-cell key names; none for a longer key or one not written as a plain number.
std::optional<int32_t> keyCell(const std::string& key)
{
    if (key.find(',') != std::string::npos)
        return std::nullopt;
    const int32_t n = BV::Common::BVCommon::stringToInt(key);
    // The number is turned back into text and compared, so a key such as "021" or "21x" is
    // refused: no number prints that way.
    if (std::to_string(n) != key)
        return std::nullopt;
    return n;
}

} // namespace

BVMBoard::BVMBoard(const char* className)
    : BVMGameObject(className)
{
    // One schedule name has one owner: a second board alive in the client needs its own.
    m_timerName = std::string(timerStem) + "/" + uniqueName();
}

BVMBoard::BVMBoard(int32_t length, const char* className)
    : BVMBoard(className)
{
    // Records the length only. cellCount() counts the cells really added, so it is 0 until
    // cellAdd() runs.
    m_length = length;
}

std::string BVMBoard::pathKey(const std::vector<int32_t>& path) { return listText(path); }

// ---- Life cycle

bool BVMBoard::create()
{
    // A second call on a live board leaves the timer, the path and the cells as they are.
    if (isCreate())
        return true;
    m_path.clear();
    // Old handlers go before the timer is signed, so one tick does not reach onTimer() twice.
    eventUnsignAll();
    eventSign(m_timerName, &BVMBoard::onTimer);
    if (!eventSchedule(m_timerName, 0, timerPeriod, 0))
        logErr("create: the step timer " + m_timerName + " could not be scheduled");
    BVMGameObject::create();
    return true;
}

void BVMBoard::destroy()
{
    // The handlers and the schedule go first, so no tick meets a board whose cells are already
    // gone.
    eventUnsignAll();
    eventUnschedule(m_timerName);
    auto me = self().get();
    // A cell that has been given to another board is only let go here, not destroyed.
    for (auto& c : m_cells)
        if (c && c->board().get() == me)
            c->destroy();
    m_cells.clear();
    m_model.reset();
    forgetAll();
    m_steps.clear();
    BVMGameObject::destroy();
    if (auto v = m_view.lock()) {
        // The link is cleared before the view is told, so view() already answers none while
        // setModel(nullptr) runs. A view that shows another model by now keeps it.
        m_view.reset();
        if (v->model().get() == this)
            v->setModel(nullptr);
    }
}

void BVMBoard::clean()
{
    for (auto& c : m_cells)
        if (c && c->board().get() == this)
            c->clean();
    forgetAll();
    // The steps are dropped without moveEnd(), and doOnTheEndOfMoves() is not called for them.
    m_steps.clear();
    update();
}

void BVMBoard::forgetAll()
{
    m_path.clear();
    m_pathIds.clear();
    m_dels.clear();
    m_pathesLibrary.clear();
    m_shashka = nullptr;
}

void BVMBoard::cellAdd(const BVMBoardCellPtr& cell)
{
    if (!cell)
        return;
    // Lookups go by place in m_cells and not by id, so a cell numbered 5 that is added third is
    // reached as cell 2. The mismatch is only logged.
    if (cell->id() != cellCount())
        logWrn("cellAdd: cell " + std::to_string(cell->id()) + " added at place " + std::to_string(cellCount()));
    // The board is set before create(), so whatever the cell does on creation can already ask for
    // it.
    cell->setBoard(std::static_pointer_cast<BVMBoard>(self()));
    cell->create();
    m_cells.push_back(cell);
}

// ---- Cells and pieces

BVMBoardCellPtr BVMBoard::cell(int32_t i) const
{
    return i >= 0 && i < cellCount() ? m_cells[static_cast<size_t>(i)] : nullptr;
}

BVMShashkaPtr BVMBoard::shashka(int32_t i) const
{
    auto c = cell(i);
    return c ? c->shashka() : nullptr;
}

// The piece is returned whether or not it was placed, so the result does not tell success; check
// the piece's cell for that.
BVMShashkaPtr BVMBoard::addShashka(int32_t i, const BVMShashkaPtr& piece)
{
    auto c = cell(i);
    if (!c) {
        logErr("addShashka: no cell " + std::to_string(i));
        return piece;
    }
    const auto& on = c->shashkas();
    // With m_cellHolds 2, a cell with two pieces refuses the third. A cell that has no list yet
    // counts as empty.
    if (m_cellHolds > 0 && on && on->size() >= static_cast<size_t>(m_cellHolds)) {
        logErr("addShashka: cell " + std::to_string(i) + " is full (it holds " + std::to_string(m_cellHolds) +
               "); the piece is left out");
        return piece;
    }
    c->addShashka(piece);
    return piece;
}

// Takes the top piece only; a piece beneath it needs the cell's own delShashka().
BVMShashkaPtr BVMBoard::delShashka(int32_t i)
{
    auto c = cell(i);
    auto piece = c ? c->shashka() : nullptr;
    if (piece)
        c->delShashka(piece);
    return piece;
}

BVMShashkaPtr BVMBoard::moveShashka(int32_t fi, int32_t ti)
{
    auto to = cell(ti);
    // Both cells are checked before anything is lifted, so a bad destination leaves the piece
    // where it stands.
    if (!to || !cell(fi))
        return nullptr;
    auto piece = delShashka(fi);
    if (piece)
        to->addShashka(piece);
    return piece;
}

// Moves the given piece even when others lie on top of it, and it lands on top of the destination.
// False means the piece was not on fi or a number is off the board, and nothing has changed.
bool BVMBoard::moveShashka(const BVMShashkaPtr& piece, int32_t fi, int32_t ti)
{
    auto from = cell(fi);
    auto to = cell(ti);
    if (!from || !to || !from->isShashka(piece))
        return false;
    from->delShashka(piece);
    to->addShashka(piece);
    return true;
}

// ---- Loading an offer

void BVMBoard::pathAdd(const std::string& begin, int32_t end)
{
    // The first end for a key creates its list; a repeated end is not added twice, so the order of
    // first arrival is kept.
    auto& list = m_pathesLibrary[begin];
    if (std::find(list.begin(), list.end(), end) == list.end())
        list.push_back(end);
    logMsg("pathAdd " + className() + " " + begin + " " + std::to_string(end) + " [" + listText(list) + "]");
}

void BVMBoard::pathAddWithId(const std::string& begin, int32_t end, int32_t pathIds)
{
    auto it = m_pathesLibrary.find(begin);
    // This has to be asked before pathAdd(), which makes the end known. The first id stays: "21",
    // 30 with id 5 stores 5 under "21,30", and a repeat with id 7 changes nothing.
    bool known
        = it != m_pathesLibrary.end() && std::find(it->second.begin(), it->second.end(), end) != it->second.end();
    pathAdd(begin, end);
    if (!known)
        m_pathIds[begin + "," + std::to_string(end)] = pathIds;
}

void BVMBoard::pathWithDelAdd(const std::string& begin, int32_t end, int32_t del)
{
    pathAdd(begin, end);
    // For begin "21", end 30 and del 25 the key "21,30" maps to 25; with del -1 it maps to 30.
    // Unlike an id, a later call for the same step replaces the cell.
    m_dels[begin + "," + std::to_string(end)] = del == -1 ? end : del;
}

void BVMBoard::pathWithDelAddWithId(const std::string& begin, int32_t end, int32_t pathIds, int32_t del)
{
    pathAddWithId(begin, end, pathIds);
    m_dels[begin + "," + std::to_string(end)] = del == -1 ? end : del;
}

void BVMBoard::activateShashkas()
{
    for (auto& [key, list] : m_pathesLibrary) {
        // Only one-cell keys name a piece that can start a path. A key such as "21,30" is a later
        // stage of a path and is passed over quietly.
        const auto at = keyCell(key);
        if (!at && key.find(',') == std::string::npos)
            logErr("activateShashkas: the key \"" + key + "\" names no cell");
        if (auto p = at ? shashka(*at) : nullptr)
            p->setActive(true);
    }
    logMsg("activateShashkas " + className() + " " + std::to_string(m_pathesLibrary.size()));
}

// Passing null spares no piece, which is how stepNextCell() switches off all the starting pieces.
void BVMBoard::deActivateShashkasExcept(const BVMShashkaPtr& piece)
{
    for (auto& [key, list] : m_pathesLibrary)
        if (const auto at = keyCell(key))
            if (auto p = shashka(*at); p && p != piece)
                p->setActive(false);
}

// ---- The user's path

void BVMBoard::stepNextShashka(int32_t frm)
{
    // A path already begun is not restarted by touching another piece; dropPath() or
    // stepComplete() has to empty it first.
    if (!m_path.empty())
        return;
    auto it = m_pathesLibrary.find(std::to_string(frm));
    if (it == m_pathesLibrary.end() || it->second.empty())
        return;
    m_path = {frm};
    m_shashka = shashka(frm);
    if (m_shashka)
        m_shashka->setSelect(true);
    else
        logErr("stepNextShashka: no piece on cell " + std::to_string(frm));
    for (auto c : it->second)
        if (auto cl = cell(c))
            cl->setActive(true);
    deActivateShashkasExcept(m_shashka);
}

// With path {21} and to 30, the key "21" must list 30. The path becomes {21, 30}, the cells
// offered after "21" lose their mark, and "21,30" decides whether the path goes on. A cell that is
// not on offer changes nothing.
void BVMBoard::stepNextCell(int32_t to)
{
    if (m_path.empty())
        return;
    const int32_t from = m_path.back();
    auto it = m_pathesLibrary.find(pathKey(m_path));
    if (it == m_pathesLibrary.end() || std::find(it->second.begin(), it->second.end(), to) == it->second.end())
        return;
    // A copy: the hooks below may load a new offer.
    const auto list = it->second;
    m_path.push_back(to);
    const std::string newKey = pathKey(m_path);
    deActivateShashkasExcept(nullptr);
    for (auto c : list)
        if (auto cl = cell(c))
            cl->setActive(false);
    // One registered id in the offer is enough to switch this board to the hooks that carry ids.
    if (m_pathIds.empty())
        onStepEnd(from, to);
    else
        onStepEndWithId(from, to, pathId(std::to_string(from) + "," + std::to_string(to)));

    // The library is searched afresh, since the step hook may have changed it. No entry for the
    // new key means the path is complete; m_path itself is not emptied here.
    if (auto next = m_pathesLibrary.find(newKey); next != m_pathesLibrary.end()) {
        for (auto c : next->second)
            if (auto cl = cell(c))
                cl->setActive(true);
    } else {
        if (m_shashka)
            m_shashka->setSelect(false);
        if (m_pathIds.empty())
            onPathEnd(newKey);
        else
            onPathEndWithId(newKey, pathId(newKey));
    }
    // The queue plays in order, so this choice decides whether the captured piece goes before or
    // after the move is shown.
    if (m_delBeforeMove) {
        onShashkaDel(newKey);
        queueMove(from, to);
    } else {
        queueMove(from, to);
        onShashkaDel(newKey);
    }
}

void BVMBoard::dropPath()
{
    if (m_path.empty())
        return;
    const int32_t first = m_path.front();
    if (auto p = shashka(first))
        p->setSelect(false);
    m_shashka = nullptr;
    if (auto it = m_pathesLibrary.find(std::to_string(first)); it != m_pathesLibrary.end())
        for (auto c : it->second)
            if (auto cl = cell(c))
                cl->setActive(false);
    // The offer is kept, so the user can start again from any of its pieces.
    activateShashkas();
    m_path.clear();
}

void BVMBoard::stepComplete()
{
    m_path.clear();
    m_dels.clear();
    m_pathesLibrary.clear();
    m_pathIds.clear();
    m_shashka = nullptr;
}

int32_t BVMBoard::pathId(const std::string& key) const
{
    auto it = m_pathIds.find(key);
    if (it != m_pathIds.end())
        return it->second;
    logWrn("pathId: no id for " + key);
    return 0;
}

void BVMBoard::onShashkaDel(const std::string& path)
{
    // A step without an entry captures nothing, which is no error.
    auto it = m_dels.find(path);
    if (it == m_dels.end())
        return;
    auto c = cell(it->second);
    if (!c)
        logErr(
            "onShashkaDel: the capture of " + path + " names cell " + std::to_string(it->second) + ", off the board");
    stepAdd(std::make_shared<BVMShashkaDel>(c));
}

void BVMBoard::queueMove(int32_t from, int32_t to)
{
    auto f = cell(from);
    auto t = cell(to);
    if (!f || !t)
        logErr("queueMove: " + std::to_string(from) + " -> " + std::to_string(to) + " leaves the board");
    stepAdd(std::make_shared<BVMBoardMove>(f, t));
}

// ---- The step queue

void BVMBoard::stepAdd(const BVMBoardMovePtr& step)
{
    if (!step)
        return;
    // No game queues this many steps: a server that sends moves faster than any table plays
    // them would otherwise grow the queue without end.
    if (m_steps.size() >= stepsMost) {
        logErr("stepAdd: " + std::to_string(stepsMost) + " steps wait already; " + step->className() + " left out");
        return;
    }
    m_steps.push_back(step);
}

// Each tick looks for the first step that is running or waiting and acts on that one alone. A
// running step holds back those behind it, and after one is removed the next starts on a later
// tick.
void BVMBoard::onTimer(const BV::Common::BVEventPtr& event)
{
    for (size_t i = 0; i < m_steps.size(); ++i) {
        // This copy of the pointer keeps the step alive after it is erased from the queue.
        auto step = m_steps[i];
        if (step->m_begin) {
            // The limit is tested on ticks only: with 5000 ms and a 100 ms period, a stuck step is
            // ended on the first tick at or after 5000 ms.
            if (!step->m_end && BV::Common::BVCommon::now() - step->m_beginTime >= m_stepTimeout) {
                logErr("onTimer: " + step->className() + " has not ended after " + std::to_string(m_stepTimeout)
                    + " ms; ended");
                step->moveEnd();
            }
            // Asked again after the timeout branch, so a step that moveEnd() has just ended leaves
            // the queue in the same tick.
            if (step->m_end) {
                m_steps.erase(std::find(m_steps.begin(), m_steps.end(), step));
                // The hook runs once the queue is already empty, and the return below follows it,
                // so it may add new steps.
                if (m_steps.empty())
                    doOnTheEndOfMoves(event);
            }
            return;
        }
        if (!step->m_end) {
            step->execute();
            return;
        }
    }
}

// ---- Properties

void BVMBoard::setColor(int32_t color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void BVMBoard::setView(const IBVVBoardPtr& view)
{
    auto old = m_view.lock();
    if (old == view)
        return;
    // The new view is stored before the old one is detached, so view() already gives the new one
    // during those calls. The new view is refreshed but not given its model here.
    m_view = view;
    if (old && old->model().get() == this) {
        old->setModel(nullptr);
        old->update();
    }
    if (view)
        view->update();
}

void BVMBoard::update()
{
    if (auto v = m_view.lock())
        v->update();
}

} // namespace BV::Game::Board
