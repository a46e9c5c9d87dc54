/*
 * Builds the node trees behind the card view, the stock, the two piles and the trump indicator.
 * cardTemplates maps each storage role to a builder; pieceRoot makes the sized root with its view
 * component, and cardParts draws the full card used by both the card view and the trump's card
 * side. Child names are a contract with the view classes, which look parts up by name.
 */
#include "game/cards/views/BVVCardTemplates.h"

#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

#include "ui/style/BVVKit.h"

namespace BV::Game::Cards::Card {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// The card's size is the face picture's.
BVVector2 cardSize()
{
    const auto s = Kit::sprite("card_face");
    return {s->rect.width, s->rect.height};
}

BVNodePtr part(const BVNodePtr& parent, const char* name)
{
    return parent->addChild(name);
}

// A corner mark: upright marks read from the upper left, their twins from the lower right
// turned half round; the inverted set swaps the turns.
void mark(const BVNodePtr& main, const char* name, BVVector2 anchor, BVVector2 size, BVVector2 offset, bool turned)
{
    auto n = part(main, name);
    Kit::place(n, anchor, size, offset);
    // Turned about its own centre, so that the mark stays in its corner.
    n->transform().setPivot({0.5f, 0.5f});
    // The offset was given for the anchor corner, so half the mark's size is added towards the
    // centre to suit the new pivot: a 24 by 18 mark at the upper left with offset (4, -4) goes to
    // (16, -13).
    n->transform().setAnchoredPosition(
        {offset.x + (0.5f - anchor.x) * size.x, offset.y + (0.5f - anchor.y) * size.y});
    if (turned)
        n->transform().setRotation(180.0f);
    Kit::image(n, "card_blank");
}

// The parts of a card, under `root`, in drawing order: shadow and glows below the card,
// the face and its marks, the back over the face, the disabled overlay on top.
void cardParts(const BVNodePtr& root)
{
    const BVVector2 size = cardSize();
    auto shade = part(root, "Shade");
    Kit::fill(shade, 0.0f, -Style::gap / 2.0f, 0.0f, Style::gap / 2.0f);
    Kit::image(shade, "card_shade");
    const float glowOut = Style::gap / 2.0f;
    struct Glow {
        const char* name;
        Platform::BVColor tint;
    };
    for (const Glow& g : {Glow{"Shine", Style::primary}, Glow{"ShineY", Style::gold}, Glow{"ShineW", Style::text}}) {
        auto n = part(root, g.name);
        Kit::fill(n, -glowOut, -glowOut, -glowOut, -glowOut);
        Kit::image(n, "card_glow", g.tint);
        // The three glow names are the ones BVVCard's highlight setters pass to glow, so a rename
        // must be made in both places.
        n->setActive(false);
    }
    auto main = part(root, "MainView");
    Kit::fill(main);
    Kit::image(main, "card_face");
    auto centre = part(main, "Center");
    Kit::place(centre, {0.5f, 0.5f}, {size.x * 0.56f, size.y * 0.46f});
    Kit::image(centre, "card_blank");
    // These sizes are shares of the card, so the layout follows the face picture. The suit icon
    // takes both sides from the width and is therefore square.
    const BVVector2 name{size.x * 0.24f, size.y * 0.17f}, suit{size.x * 0.2f, size.x * 0.2f};
    const float in = size.x * 0.04f;
    const BVVector2 ul{0.0f, 1.0f}, lr{1.0f, 0.0f};
    mark(main, "Name1", ul, name, {in, -in}, false);
    // Centres the suit icon under the rank: on a card 100 wide the rank spans 4 to 28 and the icon
    // 6 to 26, both centred on 16.
    mark(main, "Suit1", ul, suit, {in + (name.x - suit.x) / 2.0f, -in - name.y}, false);
    mark(main, "Name2", lr, name, {-in, in}, true);
    mark(main, "Suit2", lr, suit, {-in - (name.x - suit.x) / 2.0f, in + name.y}, true);
    // These lie on the same spots as the upright set, and neither set is switched off here.
    mark(main, "Name1Inverted", ul, name, {in, -in}, true);
    mark(main, "Suit1Inverted", ul, suit, {in + (name.x - suit.x) / 2.0f, -in - name.y}, true);
    mark(main, "Name2Inverted", lr, name, {-in, in}, false);
    mark(main, "Suit2Inverted", lr, suit, {-in - (name.x - suit.x) / 2.0f, in + name.y}, false);
    auto art = part(main, "Art");
    Kit::fill(art);
    Kit::image(art, Style::Sprite::cardBack);
    auto artColor = part(main, "ArtColor");
    Kit::fill(artColor);
    Kit::image(artColor, "card_frame");
    auto disable = part(root, "Disable");
    Kit::fill(disable);
    Kit::image(disable, "card_disable", Style::scrim);
    disable->setActive(false);
}

// The component has to sit on the root, because the factories ask the built node itself for its
// view.
template <class T>
BVNodePtr pieceRoot(const char* name)
{
    auto n = Platform::BVNode::make(name);
    Kit::place(n, {0.5f, 0.5f}, cardSize());
    n->addComponent<T>();
    return n;
}

} // namespace

std::map<std::string, Platform::BVTemplatePtr> cardTemplates()
{
    using Platform::BVTemplate;
    std::map<std::string, Platform::BVTemplatePtr> t;
    t[BVVCardSpriteStorage::kCard] = BVTemplate::make("BVVCard", [] {
        auto n = pieceRoot<BVVCard>("card");
        cardParts(n);
        return n;
    });
    // cardsPlace stays empty here; BVVCardDeck::buildStack fills it with card views.
    t[BVVCardSpriteStorage::kDeck] = BVTemplate::make("BVVCardDeck", [] {
        auto n = pieceRoot<BVVCardDeck>("deck");
        Kit::fill(n->addChild("cardsPlace"));
        return n;
    });
    t[BVVCardSpriteStorage::kTrash] = BVTemplate::make("BVVCardTrash", [] { return pieceRoot<BVVCardTrash>("trash"); });
    t[BVVCardSpriteStorage::kTrick] = BVTemplate::make("BVVCardTrick", [] { return pieceRoot<BVVCardTrick>("trick"); });
    t[BVVCardSpriteStorage::kTrump] = BVTemplate::make("BVVCardTrump", [] {
        auto n = pieceRoot<BVVCardTrump>("trump");
        auto card = n->addChild("CardView");
        Kit::fill(card);
        cardParts(card);
        auto suits = n->addChild("SuitView");
        Kit::fill(suits);
        // The child names must match kIcons in BVVCardTrump.cpp, which switches them by name; the
        // fifth icon borrows the black ace's rank mark.
        const char* icons[][2] = {{"suit_spade", "card_suit_spades"},
                                  {"suit_club", "card_suit_clubs"},
                                  {"suit_diamond", "card_suit_diamonds"},
                                  {"suit_heart", "card_suit_hearts"},
                                  {"suit_ace", "card_rank_black_a"}};
        for (auto& icon : icons) {
            auto i = suits->addChild(icon[0]);
            Kit::fill(i);
            Kit::image(i, icon[1]);
            i->setActive(false);
        }
        return n;
    });
    return t;
}

} // namespace BV::Game::Cards::Card
