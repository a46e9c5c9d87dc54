#pragma once
// BVVCardCollection: the base of every view that shows a group of card views (stock, fields,
// hands, piles): the card names of the piece collection's steps and property families. A
// move calls setDelay, removeCard and displayCards on the source, then setDelay, placeCard and
// displayCards on the target; only displayCards lays out. Main thread only.

#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVPieceCollection.h"

#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/IBVVCardProperties.h"

namespace BV::Game::Cards::Card {

// The seat models light and shade a hand's cards through IBVVCardProperties.
class BVVCardCollection : public BVVPieceCollection<BVVCardViewKind>, public IBVVCardProperties {
public:
    using Kind = BVVCardViewKind;
    explicit BVVCardCollection(const char* className = "BVVCardCollection") : BVVPieceCollection(className) {}

    // ---- Steps of a move (derived views override these)
    virtual void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position) {}
    virtual void removeCard(const std::shared_ptr<IBVVCard>& card) {}
    virtual void displayCards(float delay) {}
    virtual void displayCardsFrom(float delay) {}
    virtual void displayCardsTo(float delay) {}
    void placePiece(const std::shared_ptr<IBVVCard>& card, int32_t position) final { placeCard(card, position); }
    void removePiece(const std::shared_ptr<IBVVCard>& card) final { removeCard(card); }
    void displayPieces(float delay) final { displayCards(delay); }
    void onDestroyCard(Views::BVVObject* card) { onDestroyPiece(card); }
    std::vector<std::weak_ptr<BVVCard>>& cards() { return m_pieces; }

    Platform::BVNodePtr cardTemplate() const { return m_pieceTemplate.lock(); }

    // ---- Property families: the value alone, the value with a delay, a batch with `modify`,
    // and a batch with `modify` and a delay (no batch: as the value with a delay).
#define BV_CARD_FAMILY(Name, family, tail)                                                                       \
    void cardsProperty##Name(bool value) { property(family, nullptr, value, false); }                          \
    void cardsProperty##Name(bool value, float delay) { propertyDelayed(family, nullptr, value, false, delay); } \
    void cardsProperty##Name(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify, float delay) tail \
    {                                                                                                          \
        propertyDelayed(family, set, value, modify, delay);                                                    \
    }
    BV_CARD_FAMILY(Active, Kind::Active, override)
    BV_CARD_FAMILY(Highlighted, Kind::Highlighted, )
    BV_CARD_FAMILY(Shadowed, Kind::Shadowed, )
    BV_CARD_FAMILY(Disclosed, Kind::Disclosed, )
    BV_CARD_FAMILY(Freezed, Kind::Freezed, )
#undef BV_CARD_FAMILY
    void cardsPropertyActive(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify)
    {
        property(Kind::Active, set, value, modify);
    }
    // The one family a derived view may replace (the delayed form comes here too).
    virtual void cardsPropertyHighlighted(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify)
    {
        ruleOf(Kind::Highlighted, set, value, modify);
    }
    void cardsPropertyShadowed(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify) override
    {
        property(Kind::Shadowed, set, value, modify);
    }
    void cardsPropertyDisclosed(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify)
    {
        property(Kind::Disclosed, set, value, modify);
    }
    void cardsPropertyFreezed(const std::shared_ptr<BVMCardSet>& set, bool value, bool modify)
    {
        property(Kind::Freezed, set, value, modify);
    }

protected:
    void propertyOverridable(int32_t family, const SetPtr& set, bool value, bool modify) final
    {
        cardsPropertyHighlighted(set, value, modify);
    }
};

} // namespace BV::Game::Cards::Card
