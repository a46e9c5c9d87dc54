#pragma once
// BVVDomino: the table view of the domino games over the shared table view: the stock and the
// line of play as bone views over the model's collections, the stock panel (hidden once the
// stock is empty at a table of four), the user's taps, swipes and drags on bones of the own
// hand turned into the model's moves, the drop targets of a bone that fits two open ends, and
// the own seat's coloured buttons as the lock of "domino_osel". Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/domino/IBVVDomino.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <memory>
#include <vector>

namespace BV::Game::Cards::Bone {
class BVVBone;
class BVVBoneDeck;
class BVVBoneField;
class BVVBoneHand;
}

namespace BV::Game::Domino {

class BVMDomino;
namespace Place {
class BVVDominoLocks;
}

class BVVDomino : public BVVGame, public IBVVDomino, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVDomino";
    static constexpr const char* kHidePanel = "hide_heap_panel";
    BVVDomino() : BVVGame("BVVDomino") {}

    // The table view template (the shared table with the stock, the line and the stock panel),
    // registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVDomino
    void updateDomino() override {}
    void highlightLaid(const BVBones& bones) override;

    // ---- Hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onClear() override;
    void onEnterAsPlayer() override { setUp(true); }
    void onEnterAsWatcher() override { setUp(false); }
    void onLeaveAsWaiter() override { tearDown(); }
    void onLeaveAsPlayer() override { tearDown(); }
    void onLeaveAsWatcher() override { tearDown(); }
    void onGameEnd(const BVMGameResultPtr& result) override { clear(); }
    void onRoundBegin(bool begin) override;
    void onTurnOffer(const BVMGamePlacePtr& place) override;
    void onButtonRedTouch(BVVGamePlace* seat) override;
    void onButtonGreenTouch(BVVGamePlace* seat) override;
    void onButtonYellowTouch(BVVGamePlace* seat) override;

    // ---- The hands' gestures
    using BVVGame::onDrag;
    using BVVGame::setAvailablePlaces;
    bool setAvailablePlaces(int32_t pieceId) override;
    // A bone that fits two ends goes, on its second click, to the end with the shorter arm.
    bool clickChoosesPlace() const override { return true; }
    void restoreField() override;
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject* target) override;
    bool onClick(Views::BVVObject* piece) override;
    bool onSwipe(BVVActiveObject* object, int32_t direction) override { return BVVGame::onSwipe(object, direction); }
    bool onClick(BVVActiveObject* object) override { return BVVGame::onClick(object); }

    void hideHeapPanel(const BV::Common::BVEventPtr& event);
    // Lays out the line and the hands again (their areas changed).
    void layOutBones();
    // The other seats' fans beside their badges, or (`behind`, where the seats stand in rows too
    // close for that) hidden behind them.
    void placeFans(bool behind);
    std::shared_ptr<BVMDomino> domino() const { return m_domino.lock(); }

    std::shared_ptr<Cards::Bone::BVVBoneDeck> m_stock;
    std::shared_ptr<Cards::Bone::BVVBoneField> m_field;
    std::weak_ptr<BVMDomino> m_domino;
    Platform::BVNodePtr panel;
    std::shared_ptr<Place::BVVDominoLocks> m_locks;
    // The seats' hand views: my interactive hand, the others' fans.
    std::vector<std::shared_ptr<Cards::Bone::BVVBoneHand>> m_hands;
    std::vector<std::shared_ptr<Place::IBVVDominoHand>> m_handBridges;
    // The standard bone look, made when the client has none.
    Platform::BVNodePtr m_boneSprites;
    // Each fan's own place on its seat (before it is moved beside the badge), and the count of
    // its bones on the badge, shown while the fan is hidden behind it.
    struct FanSpot {
        std::weak_ptr<Cards::Bone::BVVBoneHand> fan;
        std::weak_ptr<Platform::BVNode> seat;
        std::string align;
        Platform::BVVector2 at{};
        std::weak_ptr<Platform::BVNode> count;
    };
    static constexpr const char* kBoneCount = "BoneCount";
    std::vector<FanSpot> m_fanSpots;
    bool m_fansBehind = false;

private:
    void setUp(bool player);
    void tearDown();
    void clear();
    void showLocks();
    void schedulePanelHide();
    // A hand view for every seat's hand that has none yet.
    void ensureHands();
    BVVGamePlaceMy* mySeatView() const;
};

} // namespace BV::Game::Domino
