/*
 * Builds card views and paints them by turning a card number into sprite names for the current
 * storage. The factories draw the back; a later setCard with a non-zero id splits the number into
 * suit and rank, fetches a centre, a suit and a name sprite, and puts the last two on both the
 * upright and the inverted marks, of which setInverted shows one group. BVVCardViewKind offers the
 * piece templates these operations by family number. The prefix belongs to the runtime, not to a
 * card, and is read when a face is painted, so a change shows only after a repaint.
 */
#include "game/cards/views/BVVCard.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVRuntime.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardSet.h"

#include <cctype>

namespace BV::Game::Cards::Card {

namespace {

struct CardPrefix {
    std::string prefix;
};

// Kept in the runtime rather than in a static, so two runtimes do not share a prefix. It is empty
// until setPrefix is called.
CardPrefix& prefixSlot()
{
    return *BV::Common::BVRuntime::current().slotOr<CardPrefix>([] { return std::make_shared<CardPrefix>(); });
}

std::string lowered(std::string s)
{
    // The cast to unsigned char matters: tolower is undefined for negative char values other than
    // EOF.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The two lists name the same marks for the two ways up; a mark added to one needs its partner in
// the other.
const char* const kMarks[] = {"Name1", "Name2", "Suit1", "Suit2"};
const char* const kInvertedMarks[] = {"Name1Inverted", "Name2Inverted", "Suit1Inverted", "Suit2Inverted"};

} // namespace

// ---- Kind

const char* BVVCardViewKind::prefix(int32_t family, bool withSet)
{
    if (family == Highlighted)
        return "vcollectionHighlighted_";
    // What the shared helper does not name is taken as Freezed; apply falls through in the same
    // way and must stay in step.
    auto shared = sharedFamilyPrefix<BVVCardViewKind>(family, withSet);
    return shared ? shared : "vcollectionFreezed_";
}

void BVVCardViewKind::apply(BVVCard& v, int32_t family, bool value)
{
    if (family == Highlighted)
        v.setHighlighted(value);
    else if (!applySharedFamily<BVVCardViewKind>(v, family, value))
        v.freezed = value;
}

void BVVCardViewKind::drawBack(BVVCard& v)
{
    v.setCard(0);
}

void BVVCardViewKind::glowsOff(BVVCard& v)
{
    v.setHighlighted(false);
}

std::shared_ptr<BVMCardSet> BVVCardViewKind::emptySet()
{
    return BVMCardSet::set();
}

void BVVCardViewKind::moveView(const std::shared_ptr<IBVVCard>& view, const std::shared_ptr<IBVVCardCollection>& from,
                               const std::shared_ptr<IBVVCardCollection>& to, int32_t position, float delay)
{
    movePieceView<BVVCardViewKind>(view, from, to, position, delay);
}

// ---- Factory

std::shared_ptr<BVVCard> BVVCard::card(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner)
{
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVCard>() : nullptr;
    // Tested before addChild, so the owner gains no child when the pattern is missing or its root
    // has no BVVCard.
    if (!v)
        return nullptr;
    if (owner)
        owner->addChild(n);
    v->setOwner(owner);
    v->m_animationDuration = 0.7f;
    v->m_disclosed = true;
    v->setCard(0);
    v->setInverted(false);
    return v;
}

std::shared_ptr<BVVCard> BVVCard::card(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                       const std::shared_ptr<BVMCard>& model)
{
    auto v = card(pattern, owner);
    // The model arrives after the back is drawn, so setCard has to cope with a null m_model, as
    // its joker test does.
    if (v)
        v->m_model = model;
    return v;
}

void BVVCard::onStart()
{
    BVVPiece::onStart();
    if (auto n = node())
        n->setName("card");
}

// ---- Drawing

void BVVCard::setCard(int32_t id)
{
    auto n = node();
    if (!n)
        return;
    show("MainView", true);
    if (id == 0) {
        show("Art", true);
        show("ArtColor", true);
        show("Center", false);
        for (const char* m : kMarks)
            show(m, false);
        for (const char* m : kInvertedMarks)
            show(m, false);
        return;
    }
    show("Art", false);
    show("ArtColor", false);
    show("Center", true);
    // Drawing the back hides both groups of marks, so a face must bring back the one for the
    // orientation kept in inverted.
    setInverted(inverted);
    auto storage = BVVCardSpriteStorage::current();
    // Faces run from 1 to 54. Any other number is drawn as 53, which matches no suit in the switch
    // below.
    if (id < 0 || id > 54) {
        logErr("card " + std::to_string(id) + " is not in the deck: a plain face is drawn");
        id = 53;
    }
    // Thirteen ranks to a suit, counted from 0. Card 1 gives suit 0 and rank 0, the 2 of spades;
    // card 26 gives i = 25, so suit 1 and rank 12, the ace of clubs. Cards 53 and 54 give suit 4,
    // which leaves suit and colour empty.
    const int32_t i = id - 1, s = i / 13, r = i % 13;
    std::string suit, colour;
    switch (s) {
    case 0:
        suit = g_spadesStr, colour = g_blackStr;
        break;
    case 1:
        suit = g_clubsStr, colour = g_blackStr;
        break;
    case 2:
        suit = g_diamondsStr, colour = g_redStr;
        break;
    case 3:
        suit = g_heartsStr, colour = g_redStr;
        break;
    default:
        break;
    }
    std::string rank;
    switch (r) {
    case 9:
        rank = g_jackStr;
        break;
    case 10:
        rank = g_queenStr;
        break;
    case 11:
        rank = g_kingStr;
        break;
    case 12:
        rank = g_aceStr;
        break;
    default:
        // Ranks 0 to 8 become "2" to "10". Cards 53 and 54 also come here, as "2" and "3", so with
        // their empty suit the centres asked for are deck_54_card__2 and deck_54_card__3.
        rank = std::to_string(r + 2);
        break;
    }
    // Without a storage every lookup gives null, and the images below are set to that null sprite.
    auto look = [&](const std::string& collection, const std::string& name) -> Platform::BVSpritePtr {
        return storage ? storage->sprite(collection, name) : nullptr;
    };
    std::string centre = "deck_54_card_" + lowered(suit + "_" + rank);
    Platform::BVSpritePtr centreSprite = look("cardCenters", centre);
    // Swaps the centre alone; the marks keep the suit and rank worked out from id. The test reads
    // the model instead of id, so a view without a model keeps its usual centre.
    if (prefix() == "joker" && m_model && m_model->value() == 6 &&
        (m_model->suit() == BVCardSuitSpades || m_model->suit() == BVCardSuitClubs))
        centreSprite = look("cardCenters", "deck_54_card_jokers_B");
    if (auto img = image("Center"))
        img->setSprite(centreSprite);
    const auto suitSprite = look("cardSuits", "deck_54_card_suit_" + lowered(suit));
    const auto nameSprite = look("cardNames", "deck_54_card_" + lowered(colour + "_" + rank));
    // Both orientations get their sprites now, so a later setInverted only has to switch nodes.
    for (const char* part : {"Suit1", "Suit2", "Suit1Inverted", "Suit2Inverted"})
        if (auto img = image(part))
            img->setSprite(suitSprite);
    for (const char* part : {"Name1", "Name2", "Name1Inverted", "Name2Inverted"})
        if (auto img = image(part))
            img->setSprite(nameSprite);
}

void BVVCard::setInverted(bool on)
{
    // Remembered because setCard applies it again with the next face.
    inverted = on;
    for (const char* m : kMarks)
        show(m, !on);
    for (const char* m : kInvertedMarks)
        show(m, on);
}

void BVVCard::markSlot()
{
    // Unlike the bone's version this turns no marker on: setYellow and setWhite do that first
    // through their highlight, and only the card's own parts are hidden here.
    for (const char* part : {"MainView", "Center", "Art", "ArtColor", "Disable"})
        show(part, false);
    for (const char* m : kMarks)
        show(m, false);
    for (const char* m : kInvertedMarks)
        show(m, false);
}

void BVVCard::setYellow()
{
    setHighlightedY(true);
    markSlot();
}

void BVVCard::setWhite()
{
    setHighlightedW(true);
    markSlot();
}

void BVVCard::setPrefix(const std::string& prefix)
{
    prefixSlot().prefix = prefix;
}

const std::string& BVVCard::prefix()
{
    // The reference points into the runtime's slot, so it also shows the effect of a later
    // setPrefix.
    return prefixSlot().prefix;
}

} // namespace BV::Game::Cards::Card
