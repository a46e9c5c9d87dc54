/*
 * Stands in for a real board and its views so that path choice and the step queue can be tested
 * without a scene. The fixture creates a recording board, puts pieces on it and ticks the timer;
 * the tests then compare the recorded hook strings and the queue written out as text. The view
 * fakes refer to their models and to themselves through weak pointers, so whoever calls make() has
 * to keep the result alive. A piece view stores the callback of an animated move instead of
 * running it, which leaves the step open until the test calls it or the board gives up waiting.
 */
#pragma once
// A board of numbered cells that records its hooks, and piece and cell views that record what
// the step queue asks of them (the end of an animated move is in the test's hands).

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"
#include "game/board/IBVVBoard.h"

#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVRecordingBoard : public Game::Board::BVMBoard {
public:
    explicit BVRecordingBoard(int32_t length = 64)
        : BVMBoard(length, "BVRecordingBoard")
    {
    }

    bool onCreate() override
    {
        // Ids follow insertion order, so a board of 64 has cells 0 to 63 and a cell's id is also
        // its index in m_cells.
        for (int32_t i = 0; i < m_length; ++i)
            cellAdd(std::make_shared<Game::Board::BVMBoardCell>(i));
        return true;
    }
    void onStepEnd(int32_t from, int32_t to) override
    {
        hooks.push_back("step " + std::to_string(from) + "," + std::to_string(to));
    }
    void onStepEndWithId(int32_t from, int32_t to, int32_t id) override
    {
        hooks.push_back("stepId " + std::to_string(from) + "," + std::to_string(to) + " " + std::to_string(id));
    }
    void onPathEnd(const std::string& path) override { hooks.push_back("path " + path); }
    void onPathEndWithId(const std::string& path, int32_t id) override
    {
        hooks.push_back("pathId " + path + " " + std::to_string(id));
    }
    void doOnTheEndOfMoves(const Common::BVEventPtr&) override { ++endOfMoves; }

    // The queue as text: "del 25" for a capture, "move 21,30" for a move.
    std::vector<std::string> queue() const
    {
        std::vector<std::string> out;
        // Both kinds of step come through the same pointer type, so the capture cast is tried
        // first; otherwise a capture would be printed as a move. A null cell prints as "none", as
        // in "move 21,none" for a destination off the board.
        for (auto& s : steps()) {
            if (auto d = std::dynamic_pointer_cast<Game::Board::BVMShashkaDel>(s))
                out.push_back("del " + (d->m_cell ? std::to_string(d->m_cell->id()) : std::string("none")));
            else
                out.push_back("move " + (s->m_cellFrom ? std::to_string(s->m_cellFrom->id()) : std::string("none"))
                    + "," + (s->m_cellTo ? std::to_string(s->m_cellTo->id()) : std::string("none")));
        }
        return out;
    }

    std::vector<std::string> hooks;
    int32_t endOfMoves = 0;
};

class BVFakeShashkaView : public Game::Board::IBVVShashka {
public:
    Game::Board::BVMShashkaPtr model() const override { return m_model.lock(); }
    void setModel(const Game::Board::BVMShashkaPtr& model) override
    {
        // The link is stored before the model is told, so a call back into this method with the
        // same model stops here instead of recursing.
        if (m_model.lock() == model)
            return;
        auto old = m_model.lock();
        m_model = model;
        if (model)
            model->setView(m_self.lock());
        else if (old && old->view().get() == this)
            old->setView(nullptr);
    }
    void onStepBegin() override { calls.push_back("begin"); }
    void onStepGo() override { calls.push_back("go"); }
    void performMove(std::function<void()> onMoveEnd, const Game::Board::IBVVBoardCellPtr& parent, float x, float y,
        float duration, float delay) override
    {
        calls.push_back("perform");
        // Nothing is animated: the target cell view, position and delay are ignored, and the
        // step's end happens when the test calls moveEnd.
        moveEnd = std::move(onMoveEnd);
        lastDuration = duration;
    }
    void onStepEnd() override { calls.push_back("end"); }
    void update() override { ++updates; }

    static std::shared_ptr<BVFakeShashkaView> make()
    {
        auto v = std::make_shared<BVFakeShashkaView>();
        // The shared pointer does not exist yet inside the constructor, so the self link is set
        // here. It is weak because a shared one would keep the view alive forever.
        v->m_self = v;
        return v;
    }

    std::weak_ptr<Game::Board::BVMShashka> m_model;
    std::weak_ptr<BVFakeShashkaView> m_self;
    std::vector<std::string> calls;
    std::function<void()> moveEnd;
    float lastDuration = 0.0f;
    int32_t updates = 0;
};

class BVFakeCellView : public Game::Board::IBVVBoardCell {
public:
    std::shared_ptr<Platform::BVNode> transform() const override { return nullptr; }
    Game::Board::BVMBoardCellPtr model() const override { return m_model.lock(); }
    void setModel(const Game::Board::BVMBoardCellPtr& model) override
    {
        if (m_model.lock() == model)
            return;
        m_model = model;
        if (model)
            model->setView(m_self.lock());
    }
    std::vector<Game::Board::IBVVShashkaPtr> shashkas() const override { return m_shashkas; }
    void setShashkas(std::vector<Game::Board::IBVVShashkaPtr> s) override { m_shashkas = std::move(s); }
    void update() override { ++updates; }
    Game::Board::BVBoardPoint shashkaRect() override { return {}; }
    float x() const override { return 0.0f; }
    float y() const override { return 0.0f; }

    static std::shared_ptr<BVFakeCellView> make()
    {
        auto v = std::make_shared<BVFakeCellView>();
        v->m_self = v;
        return v;
    }

    std::weak_ptr<Game::Board::BVMBoardCell> m_model;
    std::weak_ptr<BVFakeCellView> m_self;
    std::vector<Game::Board::IBVVShashkaPtr> m_shashkas;
    int32_t updates = 0;
};

// A created 8 by 8 board on the manual clock; fire() is one 100 ms firing of its timer.
class BVBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board = std::make_shared<BVRecordingBoard>();
        board->create();
    }
    void TearDown() override { board->destroy(); }

    void fire(int32_t n = 1)
    {
        // One period per tick gives the timer n separate firings, which matters because a step's
        // start and its removal fall on different ones.
        for (int32_t i = 0; i < n; ++i)
            rt.tick(Game::Board::BVMBoard::timerPeriod);
    }
    Game::Board::BVMShashkaPtr put(int32_t cell, int32_t color = 1)
    {
        auto p = std::make_shared<Game::Board::BVMShashka>(cell, color);
        p->create();
        // The piece is returned whether or not the board accepted it, so a test on a full cell
        // must look at the cell and not at this result.
        board->addShashka(cell, p);
        return p;
    }
    std::vector<int32_t> activeCells() const
    {
        // Ids come out in m_cells order, hence ascending, which lets tests compare against a plain
        // list such as {30, 32}.
        std::vector<int32_t> out;
        for (auto& c : board->m_cells)
            if (c->active())
                out.push_back(c->id());
        return out;
    }

    BVTestRuntime rt;
    std::shared_ptr<BVRecordingBoard> board;
};

} // namespace BV::Test
