#pragma once
// BVVShahmatiShahmatiChangeFigure: the promotion prompt, an in-game window over the table with
// four pieces in the own colour (queen, rook, bishop, knight) and a countdown. It draws; the
// choice it answers (Modal::BVMShahmatiChangeFigure) sends the move: a button sends its piece,
// the time-out the queen, and only the first answer counts. showChangeFigure() is what the
// chess table view calls to open it. Main thread only.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Shahmati::Modal {

class BVMShahmatiChangeFigure;

class BVVShahmatiShahmatiChangeFigure : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVShahmatiShahmatiChangeFigure";
    BVVShahmatiShahmatiChangeFigure() : BVVGameModal(ClassName) {}

    // The window's template, built with the style kit and registered once per client.
    static Platform::BVTemplatePtr registerTemplate();

    void onAwake() override;
    void onStart() override;
    // The time ran out: the queen.
    void onTimer() override;
    using BVVGameModal::onTimer;

    void onButtonQueenTouch() { answer(5); }
    void onButtonRookTouch() { answer(4); }
    void onButtonBishopTouch() { answer(3); }
    void onButtonKnightTouch() { answer(2); }

    // The choice this window answers; its move fills m_pathId, m_from, m_to.
    void setChoice(const std::shared_ptr<BVMShahmatiChangeFigure>& choice);
    const std::shared_ptr<BVMShahmatiChangeFigure>& choice() const { return m_choice; }

    int32_t m_pathId = 0;
    int32_t m_from = 0;
    int32_t m_to = 0;
    std::shared_ptr<Platform::BVLabel> m_title;
    std::shared_ptr<Platform::BVButton> m_buttonQueen, m_buttonRook, m_buttonBishop, m_buttonKnight;
    std::shared_ptr<Platform::BVButton> m_buttonQueenBlack, m_buttonRookBlack, m_buttonBishopBlack, m_buttonKnightBlack;
    std::shared_ptr<Platform::BVLabel> m_buttonQueenLabel, m_buttonRookLabel, m_buttonBishopLabel, m_buttonKnightLabel;
    // The black buttons' words (the same texts).
    std::shared_ptr<Platform::BVLabel> m_buttonQueenBlackLabel, m_buttonRookBlackLabel, m_buttonBishopBlackLabel,
        m_buttonKnightBlackLabel;

private:
    void answer(int32_t type);
    void showColour();

    std::shared_ptr<BVMShahmatiChangeFigure> m_choice;
};

// Opens the prompt for the choice as a unique window of the table view: shown after 0.01 s for
// the choice's period. The window, or none when the view cannot make it.
std::shared_ptr<BVVShahmatiShahmatiChangeFigure> showChangeFigure(BVVGame& view,
                                                                  const std::shared_ptr<BVMShahmatiChangeFigure>& choice);

} // namespace BV::Game::Shahmati::Modal
