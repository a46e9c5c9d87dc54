#pragma once
// BVVNardiShashka: the view of one backgammon checker: its colour, the ring while it may start
// a move and the glow while it is chosen, as states over its skins; the count of its stack when
// it is the top checker; and the step sounds (a move, a checker sent to the bar or borne off,
// and silence for the hitter settling after a hit). Main thread only.

#include "game/board/views/BVVShashka.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>

namespace BV::Game::Nardi {

class BVVNardiBoard;

class BVVNardiShashka : public Board::BVVShashka {
public:
    static constexpr const char* templateName = "BVVNardiShashka";

    BVVNardiShashka() : BVVShashka("BVVNardiShashka") {}
    static Platform::BVTemplatePtr registerTemplate();

    // "empty", "white", "white_active", "white_active_select", and the black ones.
    static std::string stateOf(const Board::BVMShashka* piece);

    void onFrame() override;
    void onStepBegin() override;
    void onStepGo() override;
    void onStepEnd() override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3 point) override;
    void onTouch() override;

    // The hit areas about the checker's centre (empty while it may not be touched).
    struct TouchRect {
        float ox = 0.0f, hw = 0.0f, hh = 0.0f;
    };
    TouchRect touchRect() const;
    TouchRect touchRectAux() const;

    // The stack's count on this checker; 0 shows none.
    void showCount(int32_t count);

    std::shared_ptr<Platform::BVLabel> m_text;

protected:
    void onAwake() override;

private:
    bool hits(BVVPoint3 point, const TouchRect& r) const;
    std::shared_ptr<BVVNardiBoard> nardiBoard() const;
};

} // namespace BV::Game::Nardi
