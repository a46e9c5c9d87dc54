#pragma once
// BVMBoard: the rule-free model of a board game's board: its cells, the paths the server
// offers (a prefix tree of cell numbers keyed by text), the path the user builds by touching a
// piece and then destination cells, and the queue of steps that the views animate one after
// another. A game's board derives from it, creates its cells in onCreate and answers the hooks.
//
// Ownership: the board owns its cells (which hold their pieces) and its steps; the game model
// that owns the board is held weakly (m_model), the view weakly. create() arms the step timer,
// a bus schedule of the board's own name (timerName()), fired every 100 ms; destroy() cancels
// it, and a destroyed board is never called by the bus. Main thread only.
//
// Path keys: the decimal cell numbers of a path prefix joined by "," ("21", "21,30"). The
// library maps a key to the cells that may follow it; m_dels and m_pathIds map the key of an
// extended prefix to the cell its step captures and to the game's id of the step.

#include "game/board/BVBoardTypes.h"
#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include "core/BVHandler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Board {

class BVMBoard : public BVMGameObject {
public:
    // The timers of all boards share this stem; each board adds its own unique name.
    static constexpr const char* timerStem = "nardi_board";
    static constexpr int64_t timerPeriod = 100;
    // A step that has not ended this many milliseconds after it began is ended by the queue.
    static constexpr int64_t stepTimeoutDefault = 5000;
    // The steps the queue holds at most; more are logged and left out.
    static constexpr size_t stepsMost = 256;

    explicit BVMBoard(const char* className = "BVMBoard");
    BVMBoard(int32_t length, const char* className = "BVMBoard");

    // ---- Life cycle
    // Arms the step timer, then runs onCreate (where a game's board creates its cells). True.
    bool create() override;
    // Cancels the timer, destroys the cells, forgets the offer and the queue, runs onDestroy,
    // then detaches the view.
    void destroy() override;
    // Between rounds: the cells lose their pieces and marks; the offer, the path and the queue
    // (running steps too) are dropped.
    void clean();

    // ---- Cells and pieces (a number off the board gives none and changes nothing; a piece
    // put on a cell that holds m_cellHolds pieces already is logged and left out)
    BVMBoardCellPtr cell(int32_t i) const;
    BVMShashkaPtr shashka(int32_t i) const;
    BVMShashkaPtr addShashka(int32_t i, const BVMShashkaPtr& piece);
    BVMShashkaPtr delShashka(int32_t i);
    BVMShashkaPtr moveShashka(int32_t fi, int32_t ti);
    bool moveShashka(const BVMShashkaPtr& piece, int32_t fi, int32_t ti);
    int32_t cellCount() const { return static_cast<int32_t>(m_cells.size()); }

    // ---- Loading an offer (begin is a path key, end a cell number)
    void pathAdd(const std::string& begin, int32_t end);
    void pathAddWithId(const std::string& begin, int32_t end, int32_t pathIds);
    // del -1: the captured piece stands on the destination itself.
    void pathWithDelAdd(const std::string& begin, int32_t end, int32_t del);
    void pathWithDelAddWithId(const std::string& begin, int32_t end, int32_t pathIds, int32_t del);
    void activateShashkas();
    void deActivateShashkasExcept(const BVMShashkaPtr& piece);

    // ---- The user's path (called by the games' cell and piece views)
    void stepNextShashka(int32_t frm);
    void stepNextCell(int32_t to);
    void dropPath();
    // Forgets the offer once the turn is made; the queue and the marks stay.
    void stepComplete();
    bool isPathBuilding() const { return !m_path.empty(); }

    // ---- The step queue
    void stepAdd(const BVMBoardMovePtr& step);
    const std::vector<BVMBoardMovePtr>& steps() const { return m_steps; }
    // The name of this board's step schedule and event.
    const std::string& timerName() const { return m_timerName; }
    void onTimer(const BV::Common::BVEventPtr& event);

    // ---- Properties
    bool isWhite() const { return m_color == 1; }
    bool isBlack() const { return m_color == 2; }
    int32_t color() const { return m_color; }
    void setColor(int32_t color);
    IBVVBoardPtr view() const { return m_view.lock(); }
    // The old view, when it shows this board, is detached and refreshed; then the new one is.
    void setView(const IBVVBoardPtr& view);
    void update();

    // ---- Hooks (empty here but onShashkaDel, which queues the capture of m_dels)
    virtual void onStepEnd(int32_t from, int32_t to) { }
    virtual void onStepEndWithId(int32_t from, int32_t to, int32_t pathId) { }
    virtual void onPathEnd(const std::string& path) { }
    virtual void onPathEndWithId(const std::string& path, int32_t pathId) { }
    virtual void onShashkaDel(const std::string& path);
    virtual void doOnTheEndOfMoves(const BV::Common::BVEventPtr& event) { }

    // The key of a path (or a prefix of it).
    static std::string pathKey(const std::vector<int32_t>& path);

    // ---- State: read it freely, change it through the operations above
    bool m_delBeforeMove = true;
    // The pieces a cell holds at most, as the game has them (0: no bound); moves are not bounded.
    int32_t m_cellHolds = 0;
    std::weak_ptr<BVMGame> m_model;
    int32_t m_length = 0;
    int64_t m_stepTimeout = stepTimeoutDefault;
    std::vector<BVMBoardCellPtr> m_cells;
    BVMShashkaPtr m_shashka;
    std::vector<int32_t> m_path;
    std::map<std::string, std::vector<int32_t>> m_pathesLibrary;
    std::map<std::string, int32_t> m_dels;
    std::map<std::string, int32_t> m_pathIds;

protected:
    // Makes the cell this board's, creates it and appends it; its number must be the next one.
    void cellAdd(const BVMBoardCellPtr& cell);
    // The game's id of a step or path key; 0 (logged) when the game registered none for it.
    int32_t pathId(const std::string& key) const;

private:
    void queueMove(int32_t from, int32_t to);
    void forgetAll();

    IBVVBoardPtr viewOf() const { return m_view.lock(); }

    std::weak_ptr<IBVVBoard> m_view;
    int32_t m_color = 1;
    std::vector<BVMBoardMovePtr> m_steps;
    std::string m_timerName;
};

} // namespace BV::Game::Board
