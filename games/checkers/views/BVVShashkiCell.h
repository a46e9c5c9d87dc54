#pragma once
// BVVShashkiCell: the view of one checkers cell on the square board's cell: the pieces on it, the
// marks of the last move and of a legal destination, and a tap that extends or drops the path
// being built. Main thread only.

#include "game/board/views/BVVSquareCell.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki {

class BVVShashkiCell : public Board::BVVSquareCell {
public:
    static constexpr const char* templateName = "BVVShashkiCell";

    BVVShashkiCell() : BVVSquareCell("BVVShashkiCell") {}
    static Platform::BVTemplatePtr registerTemplate();

protected:
    void onAwake() override;
};

} // namespace BV::Game::Shashki
