// The card view: faces from the sprite storage, the back, the glows, the slot markers, the
// joker style, and refusals of what no card is.
#include "BVCardViewsFixture.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using CardView = BVCardViewsFixture;

// Ids run through the suits in blocks of 13, from two up to ace: spades from 1, clubs from 14,
// diamonds from 27, hearts from 40. Id 24 is the eleventh club, the queen; id 36 is the tenth
// diamond, the jack.
TEST_F(CardView, FacesAreNamedBySuitAndRank)
{
    struct Case {
        int32_t id;
        const char* centre;
        const char* suit;
        const char* name;
    };
    for (const Case& c : std::initializer_list<Case>{
             {1, "deck_54_card_spades_2", "deck_54_card_suit_spades", "deck_54_card_black_2"},
             {9, "deck_54_card_spades_10", "deck_54_card_suit_spades", "deck_54_card_black_10"},
             {24, "deck_54_card_clubs_q", "deck_54_card_suit_clubs", "deck_54_card_black_q"},
             {36, "deck_54_card_diamonds_j", "deck_54_card_suit_diamonds", "deck_54_card_red_j"},
             {52, "deck_54_card_hearts_a", "deck_54_card_suit_hearts", "deck_54_card_red_a"},
         }) {
        auto v = cardView(c.id);
        // False means face up here, so this call is what draws the face that the checks below
        // read.
        v->setDisclosed(false);
        EXPECT_EQ(spriteOf(v, "Center"), c.centre) << c.id;
        for (const char* part : {"Suit1", "Suit2", "Suit1Inverted", "Suit2Inverted"})
            EXPECT_EQ(spriteOf(v, part), c.suit) << c.id << " " << part;
        // All four name marks get the same sprite, the inverted pair included, though that pair
        // stays hidden on an upright card. A later switch to inverted then needs no other picture.
        for (const char* part : {"Name1", "Name2", "Name1Inverted", "Name2Inverted"})
            EXPECT_EQ(spriteOf(v, part), c.name) << c.id << " " << part;
        EXPECT_TRUE(shown(v, "Center") && shown(v, "Name1") && shown(v, "Suit2")) << c.id;
        EXPECT_FALSE(shown(v, "Art") || shown(v, "ArtColor") || shown(v, "Name1Inverted")) << c.id;
        // Every face sprite is one of the kit's pictures.
        EXPECT_FALSE(Game::Cards::partImage(v->node(), "Center")->sprite()->missing) << c.id;
    }
}

TEST_F(CardView, TheBackHidesTheFaceAndComesBackOnDisclose)
{
    auto v = cardView(44);
    EXPECT_TRUE(v->disclosed());
    EXPECT_TRUE(shown(v, "Art") && shown(v, "ArtColor"));
    // The factory leaves the upright marks on under the back; drawing the back hides them.
    EXPECT_TRUE(shown(v, "Name1"));
    // Zero draws the back and hides both the upright and the inverted marks. The view does not
    // forget its card, since setDisclosed(false) below brings the centre up again.
    v->setCard(0);
    for (const char* part : {"Center", "Name1", "Name2", "Suit1", "Suit2", "Name1Inverted", "Suit2Inverted"})
        EXPECT_FALSE(shown(v, part)) << part;
    v->setDisclosed(false);
    EXPECT_TRUE(shown(v, "Center"));
    v->setDisclosed(true);
    EXPECT_FALSE(shown(v, "Center"));
    EXPECT_TRUE(shown(v, "Art"));
    // Set while the card is face down, so the effect is read after the next turn up: the inverted
    // marks replace the upright ones instead of joining them.
    v->setInverted(true);
    v->setDisclosed(false);
    EXPECT_TRUE(shown(v, "Name1Inverted") && shown(v, "Suit2Inverted"));
    EXPECT_FALSE(shown(v, "Name1") || shown(v, "Suit2"));
}

TEST_F(CardView, GlowsAreExclusiveAndShadeShowsWhenTheirGlowGoesOff)
{
    auto v = cardView(5);
    EXPECT_TRUE(shown(v, "Shade"));
    v->setHighlightedY(true);
    // The glow set last wins on screen: Shine hides ShineY, although the Y flag stays true.
    v->setHighlighted(true);
    EXPECT_TRUE(shown(v, "Shine"));
    EXPECT_FALSE(shown(v, "ShineY") || shown(v, "ShineW") || shown(v, "Shade"));
    // Only the flag being set changes.
    EXPECT_TRUE(v->highlightedY());
    // Shade comes back although the Y flag is still set, so it follows the glow that was switched
    // off and is not worked out from all the flags together.
    v->setHighlighted(false);
    EXPECT_TRUE(shown(v, "Shade"));
    EXPECT_FALSE(shown(v, "Shine"));
    v->setShadowed(true);
    EXPECT_TRUE(shown(v, "Disable"));
}

TEST_F(CardView, ASlotMarkerShowsItsGlowAloneAndAFaceAgainAfterSetCard)
{
    auto v = cardView(5);
    v->setWhite();
    EXPECT_TRUE(shown(v, "ShineW"));
    for (const char* part : {"MainView", "Center", "Art", "Name1", "Suit1Inverted", "Disable"})
        EXPECT_FALSE(shown(v, part)) << part;
    // setCard with a real id draws the face again without a setDisclosed call, but it leaves the
    // marker's glow on.
    v->setCard(5);
    EXPECT_TRUE(shown(v, "MainView") && shown(v, "Center"));
    EXPECT_TRUE(shown(v, "ShineW"));
}

TEST_F(CardView, TheJokerStyleReplacesTheCentreOfTheBlackSixesOnly)
{
    // The prefix belongs to the class, not to one view, so it applies to both cards made below. Id
    // 18 is the six of clubs and id 44 the six of hearts; just the black one changes, and only in
    // its centre.
    Card::BVVCard::setPrefix("joker");
    auto clubs = cardView(18), hearts = cardView(44);
    clubs->setDisclosed(false);
    hearts->setDisclosed(false);
    EXPECT_EQ(spriteOf(clubs, "Center"), "deck_54_card_jokers_B");
    EXPECT_EQ(spriteOf(clubs, "Name1"), "deck_54_card_black_6");
    EXPECT_EQ(spriteOf(hearts, "Center"), "deck_54_card_hearts_6");
    // The prefix would outlive this test, so it is put back here. The clubs card is then drawn
    // again through setCard before its centre is read.
    Card::BVVCard::setPrefix("");
    clubs->setCard(18);
    EXPECT_EQ(spriteOf(clubs, "Center"), "deck_54_card_clubs_6");
}

TEST_F(CardView, AMissingSpriteDrawsThePlainFaceAndIsLoggedOnce)
{
    // Id 53 is one past the ace of hearts, so the name comes out with an empty suit and the rank
    // starts again at two: deck_54_card__2.
    auto v = cardView(53);
    auto count = [] {
        const auto log = BV::Common::BVCommon::logHistory();
        size_t n = 0;
        // Steps one character past each hit, so every occurrence in the log text is counted.
        for (size_t at = log.find("sprite \"deck_54_card__2\" missing in \"cardCenters\""); at != std::string::npos;
             at = log.find("sprite \"deck_54_card__2\" missing in \"cardCenters\"", at + 1))
            ++n;
        return n;
    };
    v->setDisclosed(false);
    // Draws the same missing sprite a second time; the count must still be one.
    v->setCard(53);
    EXPECT_EQ(spriteOf(v, "Center"), "card_blank");
    EXPECT_EQ(count(), 1u);
}

TEST_F(CardView, AnIdOutsideTheDeckIsRefusedWithALog)
{
    auto v = cardView(5);
    // Unlike 53, which is drawn as a plain face, 99 and -4 are refused. The centre then reads
    // card_blank, not the six of spades that the model stands for.
    v->setCard(99);
    v->setCard(-4);
    EXPECT_EQ(spriteOf(v, "Center"), "card_blank");
    EXPECT_NE(BV::Common::BVCommon::logHistory().find("card 99 is not in the deck"), std::string::npos);
}

TEST_F(CardView, DestroyGoesThroughTheOwner)
{
    auto v = cardView(5);
    // The node is held on its own so that its state can be read once the view is gone. Destruction
    // is checked after a scene frame has run.
    auto n = v->node();
    v->destroy();
    scene.frame();
    EXPECT_TRUE(n->isDestroyed());
    // Without an owner the view stays.
    auto free = cardView(6);
    // With no owner to go through, destroy leaves the node alive, even after a frame.
    free->setOwner(nullptr);
    free->destroy();
    scene.frame();
    EXPECT_FALSE(free->node()->isDestroyed());
}

} // namespace
} // namespace BV::Test
