#pragma once
// BVVShahmatiShahmata: the view of one chess piece on the square board's piece: its colour and
// figure ("state_white_queen"), with "_select" while it is chosen, over its skins. Taps choose,
// switch and drop the piece through the board view. Main thread only.

#include "game/board/views/BVVSquarePiece.h"

#include "platform/scene/BVTemplate.h"

#include <string>

namespace BV::Game::Shahmati {

class BVVShahmatiShahmata : public Board::BVVSquarePiece {
public:
    static constexpr const char* templateName = "BVVShahmatiShahmata";

    BVVShahmatiShahmata() : BVVSquarePiece("BVVShahmatiShahmata") {}
    static Platform::BVTemplatePtr registerTemplate();

    // "empty" without a piece, "state_white_" or "state_black_" and the figure's name, and
    // "_select" while chosen; none for a piece whose type or colour is not a chess piece's.
    static std::optional<std::string> stateFor(const Board::BVMShashka* piece);
    // A piece that names no state keeps the one it shows.
    std::string stateOf(const Board::BVMShashka* piece) const override;
    const States& states() const override;
    // The origin's and the destination's cells become the last move's marks.
    void onStepBegin() override;
    void onStepEnd() override;
    void onTouch() override;

protected:
    void onAwake() override;
};

} // namespace BV::Game::Shahmati
