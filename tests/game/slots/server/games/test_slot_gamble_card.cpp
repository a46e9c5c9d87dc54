// The gamble card: what each card id draws (back, the regular cards by suit and value, the
// jokers, ids that are no card), and the flip that waits edge-on for the server's card.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/server/games/BVVSlotCard.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::BVVSlotCard;
namespace Kit = Views::Kit;

struct SlotGambleCard : SlotGamesFixture {
    std::shared_ptr<BVVSlotCard> card;
    SlotGambleCard()
    {
        card = BVVSlotCard::build(node("Table"), "Card");
        probe.step();
    }
    static bool shown(const std::shared_ptr<Platform::BVImageGraphic>& i) { return i && i->node()->activeSelf(); }
    static std::string sprite(const std::shared_ptr<Platform::BVImageGraphic>& i) { return i ? i->spriteName() : ""; }
    // Frames until the flip ends or `seconds` pass.
    void frames(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i)
            probe.step(1, 10);
    }
};

TEST_F(SlotGambleCard, EachIdDrawsItsCard)
{
    struct Case {
        int id;
        int suit, value;
        bool back, joker;
        const char* rank;  // the rank sign, "" when the face is not shown
        const char* suits; // both suit signs
    };
    const Case cases[] = {
        {1, 1, 2, false, false, "card_rank_black_2", "card_suit_spades"},
        {13, 1, 14, false, false, "card_rank_black_a", "card_suit_spades"},
        {14, 2, 2, false, false, "card_rank_black_2", "card_suit_clubs"},
        {26, 2, 14, false, false, "card_rank_black_a", "card_suit_clubs"},
        {27, 3, 2, false, false, "card_rank_red_2", "card_suit_diamonds"},
        {50, 4, 12, false, false, "card_rank_red_q", "card_suit_hearts"},
        {52, 4, 14, false, false, "card_rank_red_a", "card_suit_hearts"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        card->showCard(k.id);
        EXPECT_EQ(card->m_id, k.id);
        EXPECT_EQ(card->m_suit, k.suit);
        EXPECT_EQ(card->m_value, k.value);
        EXPECT_FALSE(shown(card->m_backsideImage));
        EXPECT_FALSE(shown(card->m_jokerImage));
        EXPECT_TRUE(shown(card->m_digitalImage));
        EXPECT_EQ(sprite(card->m_digitalImage), k.rank);
        EXPECT_EQ(sprite(card->m_suitImage), k.suits);
        EXPECT_EQ(sprite(card->m_suitSmallImage), k.suits);
        // Court cards and aces carry a picture of their colour; the others none.
        const bool court = k.value >= 11;
        EXPECT_EQ(shown(card->m_picImage), court);
        if (court) {
            EXPECT_EQ(sprite(card->m_picImage), k.id >= 27 ? "card_court_hearts" : "card_court_spades");
        }
    }
}

TEST_F(SlotGambleCard, TheBackAndTheJokersLeaveTheSuitSignsAsTheyWere)
{
    card->showCard(40); // the 2 of hearts
    for (int id : {0, 53, 54}) {
        SCOPED_TRACE(id);
        card->showCard(id);
        EXPECT_EQ(shown(card->m_backsideImage), id == 0);
        EXPECT_EQ(shown(card->m_jokerImage), id != 0);
        EXPECT_FALSE(shown(card->m_digitalImage));
        EXPECT_EQ(card->m_suit, id == 0 ? BVVSlotCard::CardSuitNone : BVVSlotCard::CardSuitJoker);
        EXPECT_EQ(sprite(card->m_suitImage), "card_suit_hearts");
    }
    // The back keeps the rank sign too; a joker takes a red one of its own.
    card->showCard(40);
    card->showCard(0);
    EXPECT_EQ(card->m_value, BVVSlotCard::CardValueNone);
    EXPECT_EQ(sprite(card->m_digitalImage), "card_rank_red_2");
}

TEST_F(SlotGambleCard, AnIdThatIsNoCardShowsTheBackAndIsLogged)
{
    for (int id : {55, -1, 1000}) {
        SCOPED_TRACE(id);
        card->showCard(27);
        card->showCard(id);
        EXPECT_EQ(card->m_id, 0);
        EXPECT_TRUE(shown(card->m_backsideImage));
        EXPECT_FALSE(shown(card->m_digitalImage));
        EXPECT_FALSE(logged("gamble card id " + std::to_string(id) + " is not a card").empty());
    }
}

TEST_F(SlotGambleCard, AHeldFlipWaitsEdgeOnUntilTheCardComes)
{
    card->showCard(0);
    card->flipToFace(true);
    EXPECT_TRUE(card->m_flip);
    EXPECT_TRUE(card->m_animator->isEnabled());
    // However long the server takes, the card stands edge-on.
    frames(5.0);
    EXPECT_TRUE(card->isHeld());
    EXPECT_TRUE(card->m_flip);
    EXPECT_LT(card->node()->transform().localScale().x, 0.1f);
    EXPECT_FALSE(logged("animator stop in middle").empty());
    card->showCard(30);
    EXPECT_FALSE(card->m_waitId);
    EXPECT_TRUE(card->m_animator->isEnabled()); // a running flip keeps its animator
    frames(0.5);
    EXPECT_FALSE(card->m_flip);
    EXPECT_FALSE(card->m_animator->isEnabled());
    EXPECT_FLOAT_EQ(card->node()->transform().localScale().x, 1.0f);
    EXPECT_EQ(card->m_id, 30);
}

TEST_F(SlotGambleCard, AFlipWithoutWaitRunsThrough)
{
    card->showCard(0);
    card->flipToFace(false);
    card->showCard(5);
    frames(0.5);
    EXPECT_FALSE(card->m_flip);
    EXPECT_FALSE(card->isHeld());
    EXPECT_FALSE(logged("animator continue play from middle").empty());
    // Outside a flip, showing a card stops the animator.
    card->showCard(6);
    EXPECT_FALSE(card->m_animator->isEnabled());
}

} // namespace
} // namespace BV::Test::SlotGames
