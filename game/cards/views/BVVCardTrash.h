#pragma once
// BVVCardTrash: the discard pile. It keeps no card views: a card placed on it flies to the
// pile's card spot (or, with dissolve, stays where it is), fades out and is destroyed.
// BVVCardTrick is one seat's trick pile: a discard pile that sits on the seat's node.
// Main thread only.

#include "game/cards/views/BVVCardCollection.h"

#include "game/cards/BVMCardTrash.h"

#include <string>

namespace BV::Game::Cards::Card {

class BVVCardTrash : public BVVCardCollection {
public:
    BVVCardTrash() : BVVCardCollection("BVVCardTrash") {}
    explicit BVVCardTrash(const char* className) : BVVCardCollection(className) {}

    // The pile of `model` in the layout rectangle named `templateName` of `game`.
    static std::shared_ptr<BVVCardTrash> trash(const std::shared_ptr<BVMCardTrash>& model,
                                               const Platform::BVNodePtr& game, const std::string& templateName,
                                               bool dissolve);

    void onStart() override;
    void setDelay(float delay) override { m_delay = delay; }
    void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position) override;
    void destroy() override;
    void setImage() {}

    float m_delay = 0.0f;
    bool m_dissolve = false;

protected:
    static std::shared_ptr<BVVCardTrash> build(const char* role, const std::shared_ptr<BVMCardTrash>& model,
                                               const Platform::BVNodePtr& game, const Platform::BVNodePtr& parent,
                                               const std::string& templateName, bool dissolve);

private:
    void onPlaceLater(const BV::Common::BVEventPtr& e);
    void dispose(const std::shared_ptr<BVVCard>& v);
};

class BVVCardTrick : public BVVCardTrash {
public:
    BVVCardTrick() : BVVCardTrash("BVVCardTrick") {}
    // The trick pile of `model` on the seat node `place`; its card spot is the "card" child of
    // `game`'s rectangle named `templateName`.
    static std::shared_ptr<BVVCardTrick> trick(const std::shared_ptr<BVMCardTrash>& model,
                                               const Platform::BVNodePtr& game, const Platform::BVNodePtr& place,
                                               const std::string& templateName, bool dissolve);
};

} // namespace BV::Game::Cards::Card
