/*
 * Draws a playing card from layered images and animates its turn from back to face. Building lays
 * out the images, fills the sprite tables and registers one flip clip; showing an id then only
 * switches images and picks sprites from those tables. The clip's events drive the midpoint and
 * end handlers, while the per-frame update turns clip time into the card's width. The wait and
 * held flags link the two sides: a waiting flip stands at its midpoint until a card is shown,
 * which clears both.
 */
#include "game/slots/server/games/BVVSlotCard.h"

#include "core/BVCommon.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <cmath>

namespace BV::Slot {

namespace Kit = Views::Kit;
using Platform::BVNodePtr;

namespace {

constexpr float kFlipSeconds = 0.4f;

void showImage(const std::shared_ptr<Platform::BVImageGraphic>& image, bool on)
{
    if (image && image->node())
        image->node()->setActive(on);
}

void sprite(const std::shared_ptr<Platform::BVImageGraphic>& image, const Platform::BVSpritePtr& s)
{
    // A null sprite keeps the former picture, so a caller that wants nothing shown has to hide the
    // image itself.
    if (image && s)
        image->setSprite(s);
}

Platform::BVSpritePtr at(const std::vector<Platform::BVSpritePtr>& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

} // namespace

std::shared_ptr<BVVSlotCard> BVVSlotCard::build(const BVNodePtr& parent, const std::string& name)
{
    auto n = parent->addChild(name);
    auto card = n->addComponent<BVVSlotCard>();
    auto face = n->addChild("Face");
    Kit::fill(face);
    Kit::image(face, "card_face")->setRaycastTarget(false);
    // Parts by fractions of the card, so the card takes whatever size its owner gives it.
    auto part = [&](const char* partName, Platform::BVVector2 min, Platform::BVVector2 max) {
        auto p = n->addChild(partName);
        p->transform().setAnchors(min, max);
        p->transform().setSizeDelta({0.0f, 0.0f});
        auto image = Kit::image(p, "card_blank");
        image->setRaycastTarget(false);
        return image;
    };
    card->m_picImage = part("Picture", {0.18f, 0.2f}, {0.82f, 0.8f});
    card->m_suitImage = part("Suit", {0.3f, 0.34f}, {0.7f, 0.62f});
    card->m_digitalImage = part("Rank", {0.06f, 0.8f}, {0.32f, 0.96f});
    card->m_suitSmallImage = part("SuitSmall", {0.08f, 0.66f}, {0.28f, 0.8f});
    card->m_jokerImage = part("Joker", {0.15f, 0.25f}, {0.85f, 0.75f});
    card->m_jokerImage->setSprite(Kit::sprite("card_joker"));
    auto back = n->addChild("Back");
    Kit::fill(back);
    card->m_backsideImage = Kit::image(back, "card_back");
    card->m_backsideImage->setRaycastTarget(false);

    // The order is the lookup rule: index is value minus 2, so the queen, value 12, is entry 10.
    // Both rank lists and both picture lists need all 13 entries, which is why cards without a
    // picture push null instead of being skipped.
    static const char* ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"};
    for (int32_t v = 0; v < 13; ++v) {
        card->m_digitalBlack.push_back(Kit::sprite(std::string("card_rank_black_") + ranks[v]));
        card->m_digitalRed.push_back(Kit::sprite(std::string("card_rank_red_") + ranks[v]));
        // Court cards and aces carry a picture; the others show their suit sign alone.
        const bool court = v >= 9;
        card->m_picBlack.push_back(court ? Kit::sprite("card_court_spades") : nullptr);
        card->m_picRed.push_back(court ? Kit::sprite("card_court_hearts") : nullptr);
    }
    // This order must follow CardSuit, because showCard reads the list at suit minus 1.
    for (const char* suit : {"spades", "clubs", "diamonds", "hearts"})
        card->m_suits.push_back(Kit::sprite(std::string("card_suit_") + suit));

    card->m_animator = n->addComponent<Platform::BVAnimator>();
    Platform::BVAnimationClip flip;
    flip.name = kFlipState;
    flip.length = kFlipSeconds;
    // With 0.4 s in all, the midpoint event falls at 0.2 s and the end event at 0.4 s. The names
    // must match the strings compared in listen.
    flip.events = {{kFlipSeconds / 2.0f, "onFlipToFaceMidpoint"}, {kFlipSeconds, "onFlipToFaceEnd"}};
    card->m_animator->addState(kFlipState, flip);
    card->m_animator->setEnabled(false);
    card->showCard(0);
    return card;
}

void BVVSlotCard::sceneAwake()
{
    m_flip = false;
    listen();
}

void BVVSlotCard::listen()
{
    // Subscribes once at most; a second subscription would run the handlers twice for each event.
    // With no animator yet nothing is marked, so flipToFace can try again.
    if (m_animator && !m_signed) {
        m_signed = true;
        m_clipEvents = static_cast<int32_t>(m_animator->onClipEvent.add([this](const std::string& function) {
            if (function == "onFlipToFaceMidpoint")
                onFlipToFaceMidpoint();
            else if (function == "onFlipToFaceEnd")
                onFlipToFaceEnd();
        }));
    }
}

void BVVSlotCard::sceneDestroy()
{
    // The handler captures this card, so it must leave the animator's list before the card goes.
    if (m_animator && m_signed)
        m_animator->onClipEvent.remove(m_clipEvents);
    m_signed = false;
}

void BVVSlotCard::animatorEnable(bool on)
{
    if (m_animator)
        m_animator->setEnabled(on);
}

void BVVSlotCard::showCard(int32_t id)
{
    if (auto n = node())
        n->setActive(true);
    // During a flip the animator must keep running, or the turn would freeze when the server's
    // card arrives midway.
    if (!m_flip)
        animatorEnable(false);
    // Clearing the wait is what releases a held flip: the midpoint handler then no longer sets the
    // clip back.
    m_waitId = false;
    m_held = false;
    if (id < 0 || id > 54) {
        Common::BVCommon::log(std::string("BVVSlotCard"), "gamble card id " + std::to_string(id) + " is not a card; the back is shown", std::string("red"));
        id = 0;
    }
    m_id = id;
    // Id 37 gives suit 36 / 13 + 1 = 3, diamonds, and value 36 % 13 + 2 = 12, the queen.
    m_suit = isJoker(id) ? CardSuitJoker : static_cast<CardSuit>(suitOf(id));
    // Jokers take the values 2 and 3 of the red set, as the wire's arithmetic gives them.
    m_value = id == 0 ? CardValueNone : static_cast<CardValue>((id - 1) % 13 + 2);
    showImage(m_backsideImage, id == 0);
    showImage(m_jokerImage, isJoker(id));
    const bool face = id != 0 && !isJoker(id);
    // This also turns the picture on for cards that have none, so the check further down must come
    // after it.
    for (const auto& image : {m_digitalImage, m_suitImage, m_suitSmallImage, m_picImage})
        showImage(image, face);
    if (m_value > 1) {
        const int32_t k = m_value - 2;
        sprite(m_digitalImage, at(isRed(id) ? m_digitalRed : m_digitalBlack, k));
        const auto pic = at(isRed(id) ? m_picRed : m_picBlack, k);
        sprite(m_picImage, pic);
        // A card without a picture shows its suit sign alone.
        if (!pic)
            showImage(m_picImage, false);
    }
    if (m_suit >= CardSuitSpades && m_suit <= CardSuitHearts) {
        sprite(m_suitImage, at(m_suits, m_suit - 1));
        sprite(m_suitSmallImage, at(m_suits, m_suit - 1));
    }
}

void BVVSlotCard::hideCard()
{
    if (auto n = node())
        n->setActive(false);
}

void BVVSlotCard::flipToFace(bool waitId)
{
    if (!m_animator)
        return;
    // Retries the subscription for an animator that was set after sceneAwake. The flip itself
    // changes no images; the face appears only through showCard.
    listen();
    m_waitId = waitId;
    m_held = false;
    m_flip = true;
    animatorEnable(true);
    m_animator->play(kFlipState, 0.0f);
}

void BVVSlotCard::onFlipToFaceMidpoint()
{
    if (m_waitId) {
        if (!m_held)
            Common::BVCommon::log(std::string("BVVSlotCard"), std::string("animator stop in middle"), std::string("yellow"));
        // The held flag limits the log to the first arrival, and replaying from 0.5 keeps the clip
        // at its middle for as long as the wait lasts.
        m_held = true;
        if (m_animator)
            m_animator->play(kFlipState, 0.5f);
    } else {
        Common::BVCommon::log(std::string("BVVSlotCard"), std::string("animator continue play from middle"));
    }
}

void BVVSlotCard::onFlipToFaceEnd()
{
    m_flip = false;
    m_held = false;
    animatorEnable(false);
    if (auto n = node()) {
        // sceneUpdate stops once m_flip is false, so the last frame may have left the card
        // narrower than full; the width is set back here.
        auto s = n->transform().localScale();
        n->transform().setLocalScale({1.0f, s.y});
    }
}

void BVVSlotCard::sceneUpdate()
{
    if (!m_flip || !m_animator)
        return;
    // The turn shows as the card's width: full, edge-on at the midpoint, full again.
    const float t = std::fmod(std::max(0.0f, m_animator->normalizedTime()), 1.0f);
    if (auto n = node()) {
        auto s = n->transform().localScale();
        // At a quarter of the clip the width is |1 - 0.5| = 0.5, at half it would be 0 and is kept
        // at 0.02. Only x changes, so the owner's y scale stays.
        n->transform().setLocalScale({m_held ? 0.02f : std::max(0.02f, std::fabs(1.0f - 2.0f * t)), s.y});
    }
}

} // namespace BV::Slot
