#pragma once
// The backgammon board on the board toolkit: 26 cells in the long game, 28 in the short one
// (0 white's tray, 1..24 the points, 25 black's tray, 26 and 27 the short game's bars of white
// and black), its cells and checkers. A completed step of mine is sent as a `turn` record and
// its move queued before its capture; the short game's hit sends the hit checker to its bar.
// The board is owned by the game model, which it reaches weakly (m_model). Main thread only.

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Nardi {

class BVMNardi;

class BVMNardiCell : public Board::BVMBoardCell {
public:
    explicit BVMNardiCell(int32_t number) : BVMBoardCell(number, "BVMNardiCell") {}

    bool isBearOff() const { return id() == 0 || id() == 25; }
    bool isWhiteBearOff() const { return id() == 0; }
    bool isBlackBearOff() const { return id() == 25; }
    bool isBar() const { return id() == 26 || id() == 27; }
    bool isWhiteBar() const { return id() == 26; }
    bool isBlackBar() const { return id() == 27; }
};

class BVMNardiShashka : public Board::BVMShashka {
public:
    BVMNardiShashka(int32_t cell, int32_t color) : BVMShashka(cell, color, "BVMNardiShashka") {}
};

class BVMNardiBoard : public Board::BVMBoard {
public:
    explicit BVMNardiBoard(int32_t cells);

    static constexpr int32_t whiteBearOffCell() { return 0; }
    static constexpr int32_t blackBearOffCell() { return 25; }
    static constexpr int32_t whiteBarCell() { return 26; }
    static constexpr int32_t blackBarCell() { return 27; }

    // Queues a move of the top checker of `from` (or of `piece`, when given) to `to`.
    void queueMove(int32_t from, int32_t to, const Board::BVMShashkaPtr& piece = nullptr);

    bool onCreate() override;
    void onStepEnd(int32_t from, int32_t to) override;
    void onShashkaDel(const std::string& path) override;
    void doOnTheEndOfMoves(const BV::Common::BVEventPtr& event) override;

    std::shared_ptr<BVMNardi> nardi() const;
};

} // namespace BV::Game::Nardi
