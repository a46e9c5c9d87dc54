#pragma once
// BVVShahmati: the chess table view over the shared table view: the board view and the side
// panel built when the user sits down or starts watching (gone when the user leaves), the
// colours of the two sides (the board turned so that the left side plays from the bottom), the
// promotion prompt, and no round-end window. Main thread only.

#include "games/chess/BVMShahmati.h"
#include "game/views/BVVGame.h"

#include <memory>

namespace BV::Game {
class BVVGamePlace;
}

namespace BV::Game::Shahmati {

class BVVShahmatiBoard;
class BVVShahmatiPanel;

class BVVShahmati : public BVVGame, public IBVVShahmati {
public:
    static constexpr const char* templateName = "BVVShahmati";

    BVVShahmati() : BVVGame("BVVShahmati") {}
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVShahmati
    void clearLastMove() override;
    void showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice) override;

    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onEnterAsPlayer() override { onEnter(); }
    void onEnterAsWatcher() override { onEnter(); }
    void onLeaveAsWaiter() override { leave(); }
    void onLeaveAsPlayer() override { leave(); }
    void onLeaveAsWatcher() override { leave(); }
    void onRoundBegin(bool begin) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr&) override { return nullptr; }

    // Builds the board and the panel (once).
    void onEnter();
    // The seat view on the left (mine, or the lower left) and on the right, or none.
    std::shared_ptr<BVVGamePlace> placeLeft() const;
    std::shared_ptr<BVVGamePlace> placeRight() const;
    // The left seat's colour to the board and the panel, the right seat's to the panel.
    void setColor();

    std::shared_ptr<BVMShahmati> m_shahmati;
    std::shared_ptr<BVVShahmatiBoard> m_board;
    std::shared_ptr<BVVShahmatiPanel> m_panel;
    Platform::BVTemplatePtr m_boardTemplate, m_panelTemplate;

protected:
    void onStart() override;

private:
    void leave();
    std::weak_ptr<BVMShahmati> m_table;
};

} // namespace BV::Game::Shahmati
