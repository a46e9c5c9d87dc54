#pragma once
// BVVShashkiShashka: the view of one checker: its colour, crown and selection as states over
// its skins, the ring (m_over) that shows while the piece may start a path, and the marks of
// the last move its steps leave on the board. Taps choose, switch and drop through the board
// view. Main thread only.

#include "game/board/views/BVVShashka.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Shashki {

class BVVShashkiShashka : public Board::BVVShashka {
public:
    static constexpr const char* templateName = "BVVShashkiShashka";

    BVVShashkiShashka() : BVVShashka("BVVShashkiShashka") {}
    static Platform::BVTemplatePtr registerTemplate();

    // "empty", "white", "black", "white_king", ... with "_select" while chosen.
    static std::string stateOf(const Board::BVMShashka* piece);

    void onFrame() override;
    void onStepBegin() override;
    void onStepGo() override;
    void onStepEnd() override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3 point) override;
    void onTouch() override;

    std::shared_ptr<Platform::BVGraphic> m_over;

protected:
    void onAwake() override;
};

} // namespace BV::Game::Shashki
