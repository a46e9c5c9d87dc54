#pragma once
// The touch side of the hands and fields.
//
// Card and bone views are not touchable themselves: a hand or field that lays a piece out puts a
// BVVPieceTouch on the piece's node. The table's hit test finds it, and its touches go through
// the table view to every touch receiver, as any touchable object's do; its m_index is the place
// number a table view gives a marker piece.
//
// A hand or field is listed among the table's touch receivers (and field objects) through its
// BVVTouchReceiver, which hands every touch, swipe and click on to the view (IBVVTouchTarget).
//
// IBVVPieceGame is what a card or domino table view answers them. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <memory>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Cards {

// A table view that holds interactive hands or fields derives from this beside BVVGame. The
// answers here are a table's that marks no place and takes no piece.
class IBVVPieceGame {
public:
    virtual ~IBVVPieceGame() = default;
    // Marks where the piece of that model id may go (marker pieces in the hand's or field's list
    // of available pieces, each with its place number on its touch's m_index); true when the
    // piece may be played without choosing a place.
    virtual bool setAvailablePlaces(int32_t pieceId) { return true; }
    // A second click on a selected piece plays it where the table itself chooses, even where
    // places are marked (a click on a mark still picks that place).
    virtual bool clickChoosesPlace() const { return false; }
    // direction: BVVGame::BVVSwipeDown 1, BVVSwipeUp 2, BVVSwipeLeft 3, BVVSwipeRight 4.
    virtual bool onSwipe(Views::BVVObject* piece, int32_t direction) { return false; }
    // The piece was dropped on the marker with that place number.
    virtual bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject* target) { return false; }
    virtual bool onClick(Views::BVVObject* piece) { return false; }
};

class BVVPieceTouch : public BVVActiveObject {
public:
    BVVPieceTouch() : BVVActiveObject("BVVPieceTouch") {}

    // The piece's touch, made on first use with the table view as its owner.
    static std::shared_ptr<BVVPieceTouch> of(const Platform::BVNodePtr& piece, BVVGame* game);
    static std::shared_ptr<BVVPieceTouch> find(const Platform::BVNodePtr& piece);
    // The card or bone view on the same node, or none.
    Views::BVVObject* piece() const;
    // The place number of the marker piece on that node (0 without a touch).
    static int32_t indexOf(const Platform::BVNodePtr& piece);
    static void setIndex(const Platform::BVNodePtr& piece, int32_t index);

    // Also false while the piece itself is switched inactive.
    bool hitTest(BVVPoint3 point) override;
    using BVVActiveObject::hitTest;
};

class IBVVTouchTarget {
public:
    virtual ~IBVVTouchTarget() = default;
    virtual void touchesBegan(Platform::BVVector2 point) {}
    virtual void touchesMoved(Platform::BVVector2 point) {}
    virtual void touchesEnded(Platform::BVVector2 point) {}
    virtual void touchesCancelled(Platform::BVVector2 point) {}
    virtual void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point) {}
    virtual void swipeUp() {}
    virtual void swipeDown() {}
    virtual void swipeRight() {}
    virtual void swipeLeft() {}
    virtual void click() {}
};

class BVVTouchReceiver : public BVVActiveObject {
public:
    BVVTouchReceiver() : BVVActiveObject("BVVTouchReceiver") { m_active = false; }

    // The receiver on the view's node, listed with `game` (as a field object too when `field`).
    static std::shared_ptr<BVVTouchReceiver> attach(const Platform::BVNodePtr& view, IBVVTouchTarget* target,
                                                    BVVGame* game, bool touches, bool field);
    // Takes it off the table's lists; the target is not called again.
    void detach();

    // The view itself is never the object under a touch: its pieces are.
    bool hitTest(BVVPoint3) override { return false; }
    bool hitTestAux(BVVPoint3) override { return false; }
    void touchesBegan(Platform::BVVector2 p) override { if (m_target) m_target->touchesBegan(p); }
    void touchesMoved(Platform::BVVector2 p) override { if (m_target) m_target->touchesMoved(p); }
    void touchesEnded(Platform::BVVector2 p) override { if (m_target) m_target->touchesEnded(p); }
    void touchesCancelled(Platform::BVVector2 p) override { if (m_target) m_target->touchesCancelled(p); }
    void touchesBegan(BVVActiveObject* o, Platform::BVVector2 p) override { if (m_target) m_target->touchesBegan(o, p); }
    void touchesMoved(BVVActiveObject* o, Platform::BVVector2 p) override { if (m_target) m_target->touchesMoved(o, p); }
    void touchesEnded(BVVActiveObject* o, Platform::BVVector2 p) override { if (m_target) m_target->touchesEnded(o, p); }
    void touchesCancelled(BVVActiveObject* o, Platform::BVVector2 p) override
    {
        if (m_target)
            m_target->touchesCancelled(o, p);
    }
    void swipeUp() override { if (m_target) m_target->swipeUp(); }
    void swipeDown() override { if (m_target) m_target->swipeDown(); }
    void swipeRight() override { if (m_target) m_target->swipeRight(); }
    void swipeLeft() override { if (m_target) m_target->swipeLeft(); }
    void click() override { if (m_target) m_target->click(); }

    IBVVTouchTarget* m_target = nullptr;
};

// The table view on a game node or the nearest above it (its BVVGame component), or none.
BVVGame* gameOf(const Platform::BVNodePtr& game);
// What the table view answers the hands: its IBVVPieceGame, or the plain answers.
IBVVPieceGame& pieceGameOf(BVVGame* game);

} // namespace BV::Game::Cards
