#pragma once
// The table field of a card game: the played cards of a trick, an attack or a discard, laid in
// columns of m_rows cards centred in the field's rectangle, with the ghost cards (places a held
// card may go) that the table view adds while the player chooses. BVVCardFieldActive adds
// touches on the field's own cards (lift, drag onto a ghost, swipe); BVVCardFieldActiveClick
// replaces dragging by select-then-play taps. Main thread only.

#include "game/cards/hands/BVVPieceHand.h"

#include "game/cards/views/BVVCardCollection.h"

#include "game/cards/BVMCardField.h"

namespace BV::Game::Cards::Card {

class BVVCardField : public BVVCardCollection {
public:
    using ViewPtr = std::shared_ptr<BVVCard>;
    using List = std::vector<ViewPtr>;

    explicit BVVCardField(const char* className = "BVVCardField") : BVVCardCollection(className) {}

    // The field of `model` in the table's rectangle named `templateName` ("Field", "LineField",
    // ...); resizeType 1: all columns one group, spread or squeezed to fit.
    static std::shared_ptr<BVVCardField> field(const std::shared_ptr<BVMCardField>& model,
                                               const Platform::BVNodePtr& game, const std::string& templateName,
                                               int32_t resizeType);

    void onStart() override;
    void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position) override;
    void removeCard(const std::shared_ptr<IBVVCard>& card) override;
    void displayCards(float delay) override;
    void restore() override;
    void destroy() override;

    // The layout; returns the list.
    virtual List placeCards(const List& list);
    // Run when the first card moved by a layout ends its move; empty here.
    virtual void arrange(const List& list) {}
    void onArrange(Views::BVVObject* view);
    void Animate(const BV::Common::BVEventPtr& e);

    BVVGame* game() const { return gameOf(ownerNode()); }
    // The field area's rectangle and the card spot.
    Platform::BVNodePtr area() const { return m_view.lock(); }

    int32_t m_rows = 0;
    int32_t m_resizeType = 0;
    // The largest step between neighbouring cards beyond a card's width (below 0 they overlap).
    int32_t m_maxGap = 8;
    bool m_straight = false;
    std::vector<ViewPtr> m_availCards;
    std::weak_ptr<Platform::BVNode> m_rotationTemplate;
    std::shared_ptr<Platform::BVImageGraphic> m_background;

protected:
    // The steps every field factory shares, from the storage's template of that role.
    template <class T>
    static std::shared_ptr<T> build(const char* role, const std::shared_ptr<BVMCardField>& model,
                                    const Platform::BVNodePtr& game, const std::string& templateName,
                                    int32_t resizeType);
    // Ghosts shown as the row they stand in says: white on the first row, yellow on the others.
    void markGhost(BVVCard& v, size_t index);
    // One card of a layout to (x, y); `first` gets the arrange callback.
    void layCard(const ViewPtr& v, float x, float y, int32_t S, int32_t L, bool& first);
    void linkTouch(const ViewPtr& v);

    std::shared_ptr<BVVTouchReceiver> m_receiver;
};

class BVVCardFieldActive : public BVVCardField, public IBVVTouchTarget {
public:
    explicit BVVCardFieldActive(const char* className = "BVVCardFieldActive") : BVVCardField(className) {}

    // Options "m_swiping", "m_dragging", "m_straight".
    static std::shared_ptr<BVVCardFieldActive> fieldA(const std::shared_ptr<BVMCardField>& model,
                                                      const Platform::BVNodePtr& game,
                                                      const std::string& templateName, int32_t resizeType,
                                                      const BVVLayoutOptions& options = {});

    List placeCards(const List& list) override;
    void destroy() override;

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

    bool m_swiping = false;
    bool m_dragging = false;
    BVVSvipeGestureRecognizerPtr m_recognizer;
    ViewPtr m_currentCard;
    Platform::BVVector2 m_currentOld{};
    Platform::BVVector2 m_targetOld{};
    bool m_correct = false;
    int32_t m_correctPlace = 0;
    bool m_currentIsSelected = false;
    bool m_willSwipe = false;
    int32_t m_interfaceState = 0;
    bool m_scale = false;

protected:
    friend struct BVVCardTouch;
    void activate(const BVVLayoutOptions& options, bool click);
    void swipe(int32_t direction);
    ViewPtr ownCard(BVVActiveObject* object) const;
    ViewPtr cardUnder(Platform::BVVector2 point) const;
    void enlarge(BVVCard& v);
    void shrink(BVVCard& v, float time);
    void frontAll();
    // Reports the drop on the ghost; a refused one sends the card back.
    void dropOn(const ViewPtr& v);
};

class BVVCardFieldActiveClick : public BVVCardFieldActive {
public:
    BVVCardFieldActiveClick() : BVVCardFieldActive("BVVCardFieldActiveClick") {}

    static std::shared_ptr<BVVCardFieldActiveClick> fieldA(const std::shared_ptr<BVMCardField>& model,
                                                           const Platform::BVNodePtr& game,
                                                           const std::string& templateName, int32_t resizeType,
                                                           const BVVLayoutOptions& options = {});

    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override { touchesEnded(point); }
    void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) override {}
    void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point) override {}

    void select(const ViewPtr& card);
    void deselect();

    ViewPtr m_selectedCard;
};

} // namespace BV::Game::Cards::Card
