#pragma once
// BVVCardTrump: the trump indicator: a card view that shows the trump card, the trump suit's
// icon, both or nothing, placed and sized by two layout rectangles of its parent. The game
// switches the flags and calls update (the card part goes when the stock runs out).
// Main thread only.

#include "game/cards/views/BVVCard.h"

#include "game/cards/BVMCardTrump.h"

#include <string>

namespace BV::Game::Cards::Card {

class BVVCardTrump : public BVVCard, public IBVVCardTrump {
public:
    BVVCardTrump() = default;

    static std::shared_ptr<BVVCardTrump> trump(const std::shared_ptr<BVMCardTrump>& model,
                                               const Platform::BVNodePtr& parent, const std::string& templateCard,
                                               const std::string& templateSuit, bool showCard, bool showSuit,
                                               bool rotated);

    void onStart() override;
    void update();
    void showCardSuit();
    void showCard();
    void showSuit() override;
    void showEmpty();
    void showSuit2();
    void setSuit(BVCardSuit suit);

    // ---- Trump contract
    bool showsSuit() const override { return m_showSuit; }
    void update(bool showCard) override
    {
        m_showCard = showCard;
        update();
    }
    // The card contract, once for both of its paths here.
    bool disclosed() const override { return BVVCard::disclosed(); }
    void setDisclosed(bool d) override { BVVCard::setDisclosed(d); }
    std::shared_ptr<BVMCard> model() const override { return BVVCard::model(); }
    void setModel(const std::shared_ptr<BVMCard>& m) override { BVVCard::setModel(m); }
    Platform::BVNode* owner() const override { return BVVCard::owner(); }
    void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to,
              int32_t position) override
    {
        BVVCard::move(from, to, position);
    }
    void move(const std::shared_ptr<IBVVCardCollection>& from, const std::shared_ptr<IBVVCardCollection>& to,
              int32_t position, float delay) override
    {
        BVVCard::move(from, to, position, delay);
    }
    void clear() override { update(); }
    void destroy() override { BVVCard::destroy(); }
    void flipHorizontal(float delay) override {}

    std::weak_ptr<Platform::BVNode> cardView, suitView;
    std::weak_ptr<Platform::BVNode> m_templateCard, m_templateSuit;
    bool m_showSuit = false;
    bool m_showCard = false;
    bool m_rotated = true;

private:
    void chooseIcon();
};

} // namespace BV::Game::Cards::Card
