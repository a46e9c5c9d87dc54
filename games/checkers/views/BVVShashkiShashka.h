#pragma once
// BVVShashkiShashka: the view of one checker on the square board's piece: its colour, crown and
// selection as states over its skins. Main thread only.

#include "game/board/views/BVVSquarePiece.h"

#include "platform/scene/BVTemplate.h"

#include <string>

namespace BV::Game::Shashki {

class BVVShashkiShashka : public Board::BVVSquarePiece {
public:
    static constexpr const char* templateName = "BVVShashkiShashka";

    BVVShashkiShashka() : BVVSquarePiece("BVVShashkiShashka") {}
    static Platform::BVTemplatePtr registerTemplate();

    // "empty", "white", "black", "white_king", ... with "_select" while chosen.
    static std::string stateFor(const Board::BVMShashka* piece);
    std::string stateOf(const Board::BVMShashka* piece) const override { return stateFor(piece); }
    const States& states() const override;

protected:
    void onEmptyTouch() override { logMsg("<color=red><b>TOUCH EMPTY!!!!!! doOnRotateEnd</b></color>"); }
};

} // namespace BV::Game::Shashki
