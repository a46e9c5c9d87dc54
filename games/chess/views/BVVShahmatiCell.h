#pragma once
// BVVShahmatiCell: the view of one chess cell on the square board's cell: the pieces on it, the
// marks of the last move ("path") and of a legal destination of the chosen piece, and a tap
// that completes the move or drops the choice. Main thread only.

#include "game/board/views/BVVSquareCell.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati {

class BVVShahmatiCell : public Board::BVVSquareCell {
public:
    static constexpr const char* templateName = "BVVShahmatiCell";

    BVVShahmatiCell() : BVVSquareCell("BVVShahmatiCell") {}
    static Platform::BVTemplatePtr registerTemplate();

    // Makes this cell the origin, respectively the destination, mark of the last move.
    void setPathBegin();
    void setPathEnd();

protected:
    void onAwake() override;
};

} // namespace BV::Game::Shahmati
