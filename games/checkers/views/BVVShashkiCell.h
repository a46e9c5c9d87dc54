#pragma once
// BVVShashkiCell: the view of one checkers cell: the views of the pieces on it kept in step with
// the model, the marks of the last move ("path") and of a legal destination ("none_select",
// "path_select"), and a tap that extends or drops the path being built. Main thread only.

#include "game/board/views/BVVBoardCell.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Shashki {

class BVVShashkiCell : public Board::BVVBoardCell {
public:
    static constexpr const char* templateName = "BVVShashkiCell";
    static constexpr const char* screenEvent = "/event/application/screen";

    BVVShashkiCell() : BVVBoardCell("BVVShashkiCell") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onFrame() override;
    void onPathMark() override;
    Board::BVBoardPoint shashkaRect() override;
    void stateChange(const std::string& name) override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3) override { return false; }
    void onTouch() override;
    // Throws away the piece views and makes them again from the model.
    void rebuildPieces();

    // The template the piece views are made from.
    Platform::BVTemplatePtr m_shashkaTemplate;

protected:
    void onAwake() override;
    void onStart() override;

private:
    void onScreen(const Common::BVEventPtr& e);
    void syncPieces(bool always);
    void showState();
};

} // namespace BV::Game::Shashki
