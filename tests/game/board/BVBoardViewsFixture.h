#pragma once
// A table view with an 8 by 8 board on it, built as a game's board view builds it: the board
// view at a placeholder, a cell view per model cell placed by anchors, a piece view per piece.
// The piece views mark the last move as a game's would. Time is the manual clock, the bus runs
// once per frame.

#include "tests/game/board/BVBoardFakes.h"
#include "tests/game/views/BVGameViewFixture.h"

#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVShashka.h"

#include "ui/style/BVVKit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVTestCellView : public Game::Board::BVVBoardCell {
public:
    BVTestCellView()
        : BVVBoardCell("BVTestCellView")
    {
    }
    void onDestroy() override
    {
        auto b = board();
        auto n = b ? b->node() : nullptr;
        boardRotationAtDestroy = n ? n->transform().rotation() : -1.0f;
        if (destroyed)
            ++*destroyed;
    }
    float boardRotationAtDestroy = -1.0f;
    int32_t* destroyed = nullptr;
};

class BVTestPieceView : public Game::Board::BVVShashka {
public:
    BVTestPieceView()
        : BVVShashka("BVTestPieceView")
    {
    }
    void onStepBegin() override
    {
        if (auto b = board())
            b->setPathBegin(cellView());
    }
    void onStepEnd() override
    {
        if (auto b = board())
            b->setPathEnd(cellView());
    }
    void touchesBegan(Platform::BVVector2 p) override
    {
        ++began;
        BVVShashka::touchesBegan(p);
    }
    using BVVShashka::touchesBegan;
    int32_t began = 0;
};

struct BVBoardViewsFixture : BVGameViewFixture {
    static constexpr float cellSize = 50.0f;

    Platform::BVTemplatePtr boardTmpl = Platform::BVTemplate::make("TestBoard", [] {
        auto n = Platform::BVNode::make("Board");
        Views::Kit::place(n, {0.5f, 0.5f}, {8 * cellSize, 8 * cellSize});
        n->addComponent<Game::Board::BVVBoard>();
        return n;
    });
    Platform::BVTemplatePtr cellTmpl = Platform::BVTemplate::make("TestCell", [] {
        auto n = Platform::BVNode::make("cell");
        n->addComponent<BVTestCellView>();
        return n;
    });
    Platform::BVTemplatePtr pieceTmpl = Platform::BVTemplate::make("TestPiece", [] {
        auto n = Platform::BVNode::make("shashka");
        Views::Kit::place(n, {0.5f, 0.5f}, {40.0f, 40.0f});
        n->addComponent<BVTestPieceView>();
        return n;
    });

    std::shared_ptr<BVRecordingBoard> boardModel = std::make_shared<BVRecordingBoard>();
    std::shared_ptr<Game::Board::BVVBoard> board;
    std::map<int32_t, std::shared_ptr<BVTestPieceView>> pieces;

    BVBoardViewsFixture()
        : BVGameViewFixture(1000.0f, 1000.0f)
    {
        boardModel->create();
        auto place
            = view->m_gameLayer ? view->m_gameLayer->addChild("BoardPlace") : view->node()->addChild("BoardPlace");
        Views::Kit::place(place, {0.5f, 0.5f}, {10.0f, 10.0f});
        board = Game::Board::BVVBoard::board(boardTmpl, view.get(), place);
        board->setModel(boardModel);
        for (auto& c : boardModel->m_cells) {
            auto cv = Game::Board::BVVBoardCell::cell(cellTmpl, board, view.get());
            auto n = cv->node();
            n->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            n->transform().setPivot({0.5f, 0.5f});
            n->transform().setSizeDelta({cellSize, cellSize});
            const int32_t row = c->id() / 8, col = c->id() % 8;
            n->transform().setAnchoredPosition({cellSize * (col + 0.5f), cellSize * (row + 0.5f)});
            cv->setModel(c);
            board->m_cells->push_back(cv);
        }
        probe.step();
    }
    ~BVBoardViewsFixture() override
    {
        if (board)
            board->destroy();
        boardModel->destroy();
    }

    std::shared_ptr<Game::Board::BVVBoardCell> cellView(int32_t i) { return board->cellView(i); }
    // A piece on cell i with its view under the cell's view.
    std::shared_ptr<BVTestPieceView> put(int32_t i, int32_t color = 1)
    {
        auto p = std::make_shared<Game::Board::BVMShashka>(i, color);
        p->create();
        boardModel->addShashka(i, p);
        auto v = std::dynamic_pointer_cast<BVTestPieceView>(Game::Board::BVVShashka::shashka(pieceTmpl, view.get()));
        v->setModel(p);
        auto cv = cellView(i);
        v->node()->setParent(cv->node());
        v->node()->transform().setAnchoredPosition({0.0f, 0.0f});
        auto list = cv->shashkas();
        list.push_back(v);
        cv->setShashkas(list);
        pieces[i] = v;
        probe.step();
        return v;
    }
    // The centre of a node in the game view's reference units.
    Platform::BVVector2 at(const Platform::BVNodePtr& n)
    {
        auto r = n->worldRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    // A press and release through the table view, held `ms`, released (dx, dy) away.
    void tap(const Platform::BVNodePtr& n, int64_t ms = 100, float dx = 0.0f, float dy = 0.0f)
    {
        auto p = at(n);
        view->onPointerDown(0, p);
        clock->advance(ms);
        view->onPointerUp(0, {p.x + dx, p.y + dy});
        probe.step();
    }
    std::vector<int32_t> activeCellViews() const
    {
        std::vector<int32_t> out;
        for (auto& c : *board->m_cells)
            if (c->m_active)
                out.push_back(c->model()->id());
        return out;
    }
};

} // namespace BV::Test
