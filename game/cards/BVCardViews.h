#pragma once
// The contracts through which the card models reach their views. The views themselves add
// their layout and property operations; here is what the models call.

#include <cstdint>
#include <memory>

namespace BV::Platform {
class BVNode;
}

namespace BV::Game::Cards::Card {

class BVMCard;
class BVMCardSet;
class IBVVCardCollection;

class IBVVCard {
public:
    virtual ~IBVVCard() = default;
    // true: the view shows the card's back.
    virtual bool disclosed() const = 0;
    virtual void setDisclosed(bool disclosed) = 0;
    virtual std::shared_ptr<BVMCard> model() const = 0;
    virtual void setModel(const std::shared_ptr<BVMCard>& model) = 0;
    // The scene node of the game view that holds this view, or null.
    virtual BV::Platform::BVNode* owner() const = 0;
    // Takes the view out of `from` (may be null) and places it at `position` in `to`.
    virtual void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to,
                      int32_t position) = 0;
    virtual void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to,
                      int32_t position, float delay) = 0;
    virtual void clear() = 0;
    virtual void destroy() = 0;
    virtual void flipHorizontal(float delay) = 0;
};

class IBVVCardCollection {
public:
    virtual ~IBVVCardCollection() = default;
    virtual void setDelay(float delay) = 0;
    virtual void clean() = 0;
    virtual void cleanImmediate() = 0;
    // Rebuilds the layout from the model.
    virtual void restore() = 0;
};

// The stock view.
class IBVVCardDeck : public IBVVCardCollection {
public:
    virtual void onReturnCard(const std::shared_ptr<BVMCard>& card) = 0;
    virtual void onDrawCard(const std::shared_ptr<BVMCard>& card) = 0;
    virtual void onShuffle() = 0;
};

// The trump indicator.
class IBVVCardTrump : public IBVVCard {
public:
    virtual bool showsSuit() const = 0;
    virtual void showSuit() = 0;
    // Redraws the indicator with the trump card face up (showCard) or without a card, then
    // only the suit when it shows the suit. A game sets it as its stock runs out.
    virtual void update(bool showCard) {}
};

// The group animation of a batch.
class IBVVCardSet {
public:
    virtual ~IBVVCardSet() = default;
    // Animates the batch's cards together, then forgets the batch.
    virtual void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to) = 0;
    virtual void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to,
                      float delay) = 0;
    virtual void setModel(const std::shared_ptr<BVMCardSet>& set) = 0;
};

} // namespace BV::Game::Cards::Card
