#pragma once
// BVVShashki: the checkers table view over the shared table view: the board view and the side
// panel built when the user sits down or starts watching (gone when the user leaves), the
// colours of the two sides, the corner decoration of the corners game, and no round-end window.
// Main thread only.

#include "games/checkers/BVMShashki.h"
#include "game/views/BVVGame.h"

#include <memory>

namespace BV::Game {
class BVVGamePlace;
}

namespace BV::Game::Shashki {

class BVVShashkiBoard;
class BVVShashkiPanel;

class BVVShashki : public BVVGame, public IBVVShashki {
public:
    static constexpr const char* templateName = "BVVShashki";

    BVVShashki() : BVVGame("BVVShashki") {}
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVShashki
    void clearLastMove() override;

    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onEnterAsPlayer() override { build(); }
    void onEnterAsWatcher() override { build(); }
    void onLeaveAsWaiter() override { leave(); }
    void onLeaveAsPlayer() override { leave(); }
    void onLeaveAsWatcher() override { leave(); }
    void onRoundBegin(bool begin) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr&) override { return nullptr; }

    // The seat view on the left (mine, or the lower left) and on the right, or none.
    std::shared_ptr<BVVGamePlace> placeLeft() const;
    std::shared_ptr<BVVGamePlace> placeRight() const;
    // The left seat's colour to the board and the panel, the right seat's to the panel.
    void setColor();

    std::shared_ptr<BVMShashki> m_shashki;
    std::shared_ptr<BVVShashkiBoard> m_board;
    std::shared_ptr<BVVShashkiPanel> m_panel;
    Platform::BVTemplatePtr m_boardTemplate, m_panelTemplate;

protected:
    void onStart() override;

private:
    void build();
    void leave();
    void showCorners();
    void moveGrid();
    std::weak_ptr<BVMShashki> m_table;
};

} // namespace BV::Game::Shashki
