#pragma once
// The hand views of the card and domino toolkits, once for both kinds of piece (K: the card or
// bone view kind). A hand keeps its view list equal to the model's list, takes moved pieces in
// (face down unless m_allowsUserInteraction), lays them out after an optional delay and tears
// them down. The line lays them in overlapping rows, the fan around a seat's avatar; the
// interactive hands add the local player's touches: press, slide along the row, lift, drag onto
// a marked place, swipe, and (click variant) select then play. The named classes are in
// BVVCardHand.h, BVVCardHandActive.h and BVVBoneHand.h; the bodies in BVVPieceHandImpl.h.
// Main thread only.

#include "game/cards/hands/BVVPieceTouch.h"
#include "game/cards/hands/BVVSvipeGestureRecognizer.h"

#include "core/BVEvent.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards {

namespace Card {
struct BVVCardTouch;
}

// Layout options by field name ("m_straight", ...); a yes/no option is on above 0; unknown
// names are ignored; empty for the defaults.
using BVVLayoutOptions = std::map<std::string, int32_t>;

// The bits of the rows' direction.
struct BVVHandRow {
    static constexpr int32_t NEXT_CARD_LEFT = 1;
    static constexpr int32_t NEXT_CARD_RIGHT = 2;
    static constexpr int32_t NEXT_CARD_ABOVE = 4;
    static constexpr int32_t NEXT_CARD_UNDER = 8;
};

template <class K>
class BVVPieceHand : public K::Collection {
public:
    using View = typename K::View;
    using ViewPtr = std::shared_ptr<View>;
    using List = std::vector<ViewPtr>;

    explicit BVVPieceHand(const char* className) : K::Collection(className) {}

    // The layout: placeCards or placeBones of the named classes.
    virtual List layoutPieces(const List& list) { return list; }
    // The placement step, run at once or by the delayed event.
    void Animate(const BV::Common::BVEventPtr& e);

    BVVGame* game() const { return gameOf(this->ownerNode()); }
    Platform::BVNodePtr player() const { return m_player.lock(); }

    std::weak_ptr<Platform::BVNode> m_player;
    bool m_allowsUserInteraction = false;

protected:
    // The view list again from the model (an empty entry, logged, for a placeholder or a piece
    // without a view).
    void handPlace(bool log);
    void handRemove(const std::shared_ptr<typename K::IView>& piece);
    void handDisplay(float delay);
    void handRestore();
    void handDestroy();
    // Links the model and the view, and places the hand's rectangles.
    void link(const std::shared_ptr<typename K::ModelCollection>& model, const Platform::BVNodePtr& game,
              const Platform::BVNodePtr& seat, const Platform::BVNodePtr& area);
    // The factories' shared steps: a line hand into the rectangle beside the seat, scaled to it; a
    // fan on the seat's avatar; an interactive hand in the table's rectangle with its touch
    // defaults (no dragging; a swipe plays when `swiping`) and then `options`.
    template <class H>
    static void mountLine(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                          const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                          const std::string& templateName);
    template <class H>
    static void mountFan(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                         const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat, const std::string& fanPlace);
    template <class H>
    static void mountActive(H& h, const std::shared_ptr<typename K::ModelCollection>& model,
                            const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                            const std::string& templateName, const Platform::BVTemplatePtr& piece,
                            const BVVLayoutOptions& options, bool swiping);
};

// Rows of overlapping pieces, at most 18 to a row.
template <class K, class Base>
class BVVPieceHandLine : public Base {
public:
    using List = typename Base::List;
    static constexpr int32_t HandMaxCardsInRow = 18;

    explicit BVVPieceHandLine(const char* className) : Base(className) {}

    void applyOptions(const BVVLayoutOptions& options);
    List lineLayout(const List& list);

    bool m_straight = false;
    bool m_groupSuits = false;
    int32_t m_centerOffset = 0;
    int32_t m_maxOffset = 0;
    int32_t m_minOffset = 0;
    int32_t m_nextCardInRowPosition = BVVHandRow::NEXT_CARD_RIGHT + BVVHandRow::NEXT_CARD_ABOVE;
    bool m_avatarTopmost = false;
};

// The pieces on a small circle around the seat's avatar, turned by the seat's direction.
template <class K>
typename BVVPieceHand<K>::List fanLayout(BVVPieceHand<K>& hand, const typename BVVPieceHand<K>::List& list,
                                         double spreadDivisor);

// The local player's hand: a line hand that takes touches.
template <class K, class Base>
class BVVPieceHandActive : public Base, public IBVVTouchTarget {
public:
    using View = typename Base::View;
    using ViewPtr = typename Base::ViewPtr;
    using List = typename Base::List;

    explicit BVVPieceHandActive(const char* className) : Base(className) {}

    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override;
    void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point) override;
    void swipeUp() override { swipe(2); }
    void swipeDown() override { swipe(1); }
    void swipeRight() override { swipe(4); }
    void swipeLeft() override { swipe(3); }
    void click() override;

    // Every piece of the list to the front, in list order (the row's overlap again).
    void arrange();
    // Back to the place it had when its touch began (a move the table refused).
    void returnHome(View& v);
    BVVTouchReceiver* receiver() const { return m_receiver.get(); }

    bool m_swiping = true;
    bool m_dragging = false;
    BVVSvipeGestureRecognizerPtr m_recognizer;
    std::vector<ViewPtr> m_avail;
    ViewPtr m_current;
    Platform::BVVector2 m_currentOld{};
    Platform::BVVector2 m_targetOld{};
    bool m_correct = false;
    int32_t m_correctPlace = 0;
    bool m_currentIsSelected = false;
    bool m_willSwipe = false;
    int32_t m_interfaceState = 0;
    bool m_scale = false;
    std::vector<ViewPtr> m_row1, m_row2;

protected:
    // Joins the table's touch receivers; with a recogniser unless `click`.
    void activate(bool recogniser);
    void deactivate();
    List activeLayout(const List& list);
    void swipe(int32_t direction);
    // The piece of this hand behind a touched object, or none.
    ViewPtr ownPiece(BVVActiveObject* object) const;
    ViewPtr pieceUnder(Platform::BVVector2 point) const;
    // The touch point in the table view's space.
    Platform::BVVector2 inGame(Platform::BVVector2 point) const;
    void shrink(View& v, float time);

    std::shared_ptr<BVVTouchReceiver> m_receiver;
    friend struct Card::BVVCardTouch;
};

// The click variant: select, then play by a second touch or a touch on a marked place.
//
// A pointer drags too: a press that moves a quarter of a piece's length from where it began
// becomes the swipe-and-drag hand's gesture (up or down plays a piece with one place, a drop on
// a marked place plays it there); a press that stays is the click.
template <class K, class Base>
class BVVPieceHandClick : public Base {
public:
    using ViewPtr = typename Base::ViewPtr;
    using List = typename Base::List;

    explicit BVVPieceHandClick(const char* className) : Base(className) {}

    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override;
    void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) override;

    void select(const ViewPtr& piece);
    void deselect();

    ViewPtr m_selected;

protected:
    void onScreen(const BV::Common::BVEventPtr& e);

private:
    // A quarter of the piece's longer side: the move that makes a press a drag.
    float quarter() const;
    bool m_drag = false;
    Platform::BVVector2 m_pressAt{};
};

} // namespace BV::Game::Cards
