#pragma once
// BVVSlotCard: the playing card of the card gambles, drawn from the server's card id (0 face
// down, 1..52 the cards by suit, spades, clubs, diamonds, hearts, each from the 2 to the ace,
// 53 and 54 the jokers). Its back-to-face flip can be held edge-on at its midpoint until the
// server's card is known: the owner starts the flip with a wait when the player picks and calls
// showCard when the card arrives. An id outside 0..54 is logged and shows the back. A plain
// behaviour its owners call directly; every picture reference may be absent. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
class BVNode;
} // namespace BV::Platform

namespace BV::Slot {

class BVVSlotCard : public Platform::BVComponent {
public:
    enum CardSuit : int32_t {
        CardSuitNone = 0,
        CardSuitSpades = 1,
        CardSuitClubs = 2,
        CardSuitDiamonds = 3,
        CardSuitHearts = 4,
        CardSuitJoker = 5
    };
    enum CardValue : int32_t {
        CardValueNone = 0,
        CardValue2 = 2,
        CardValue10 = 10,
        CardValueJ = 11,
        CardValueQ = 12,
        CardValueK = 13,
        CardValueA = 14
    };
    static constexpr const char* kFlipState = "card_back_to_face";

    BVVSlotCard() : BVComponent("BVVSlotCard") {}

    // A card with the kit's pictures and its flip, `size` large, under `parent`.
    static std::shared_ptr<BVVSlotCard> build(const std::shared_ptr<Platform::BVNode>& parent, const std::string& name);

    // Suit (1..4), value (2..14) and colour of a regular card id; 0 / false otherwise.
    static int32_t suitOf(int32_t id) { return id >= 1 && id <= 52 ? (id - 1) / 13 + 1 : 0; }
    static int32_t valueOf(int32_t id) { return id >= 1 && id <= 52 ? (id - 1) % 13 + 2 : 0; }
    static bool isRed(int32_t id) { return id >= 27; }
    static bool isJoker(int32_t id) { return id == 53 || id == 54; }

    int32_t m_id = 0;
    CardSuit m_suit = CardSuitNone;
    CardValue m_value = CardValueNone;
    std::shared_ptr<Platform::BVImageGraphic> m_digitalImage, m_suitImage, m_suitSmallImage, m_picImage;
    std::shared_ptr<Platform::BVImageGraphic> m_backsideImage, m_jokerImage;
    // Rank signs and pictures for the values 2..14 (index value - 2); suit signs by suit - 1.
    std::vector<Platform::BVSpritePtr> m_digitalBlack, m_digitalRed, m_picBlack, m_picRed, m_suits;
    std::shared_ptr<Platform::BVAnimator> m_animator;
    bool m_waitId = false;
    bool m_flip = false;

    void showCard(int32_t id);
    void hideCard();
    void flipToFace(bool waitId);
    // Called by the flip's events.
    void onFlipToFaceMidpoint();
    void onFlipToFaceEnd();
    // The flip stands edge-on at its midpoint, waiting for the card.
    bool isHeld() const { return m_flip && m_waitId && m_held; }

    void sceneAwake() override;
    void sceneUpdate() override;
    void sceneDestroy() override;

private:
    void animatorEnable(bool on);
    // Hears the flip's events (the animator may come after the card on its node).
    void listen();
    bool m_held = false;
    bool m_signed = false;
    int32_t m_clipEvents = 0;
};

} // namespace BV::Slot
