// The card kind: the card model, its named containers, and the piece templates made for cards.

#include "game/cards/BVCardKind.h"

#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardContainer.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/BVMPieceImpl.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Game::Cards {

// Builds the shared templates for cards, as a set apart from the one for bones. A function added
// to the templates that calls something new on its kind needs that member in BVCardKind as well,
// or these lines stop compiling.
template class BVMPiece<Card::BVCardKind>;
template class BVMPieceContainer<Card::BVCardKind>;
template class BVMPieceCollection<Card::BVCardKind, Card::BVMCardContainer>;
template class BVMPieceSet<Card::BVCardKind, Card::BVMCardContainer>;
template class BVMPieceDeck<Card::BVCardKind, Card::BVMCardCollection>;

} // namespace BV::Game::Cards

namespace BV::Game::Cards::Card {

using BV::Common::BVCommon;

// ---- BVCardKind

std::shared_ptr<BVMCard> BVCardKind::make(int32_t id)
{
    return BVMCard::card(id);
}

std::shared_ptr<BVMCard> BVCardKind::makeFaceDown()
{
    return BVMCard::card();
}

std::shared_ptr<BVMCard> BVCardKind::makeGap()
{
    return BVMCard::gap();
}

std::shared_ptr<BVMCardSet> BVCardKind::makeSet()
{
    return BVMCardSet::set();
}

int32_t BVCardKind::findEntry(std::string_view entry)
{
    // The text of a card is its id, with no offset as bones have. The number is not checked here,
    // so a search may be given an id that no card has.
    return BVCommon::stringToInt(entry);
}

std::optional<int32_t> BVCardKind::useEntry(std::string_view entry)
{
    const int32_t id = findEntry(entry);
    return isValidId(id) ? std::optional<int32_t>(id) : std::nullopt;
}

std::shared_ptr<BVMCard> BVCardKind::readEntry(std::string_view entry)
{
    // Reading and using a card share one check, since both take the plain id; an invalid id gives
    // null and no card is made.
    const auto id = useEntry(entry);
    return id ? BVMCard::card(*id) : nullptr;
}

std::string BVCardKind::nodeText(const BVMCard& card)
{
    return std::to_string(card.id());
}

std::shared_ptr<BVMCard> BVCardKind::readNode(const std::optional<std::string>& text)
{
    // No text stands for a face-down card; a text with an invalid id gives null instead.
    return text ? readEntry(*text) : BVMCard::card();
}

// ---- BVMCard

BVMCardPtr BVMCard::card()
{
    return std::make_shared<BVMCard>();
}

BVMCardPtr BVMCard::card(int32_t cid)
{
    auto c = card();
    c->setId(cid);
    return c;
}

BVMCardPtr BVMCard::gap()
{
    auto c = card();
    // Set directly on a new card. Unlike the bone's setId, the card's setId leaves this flag
    // alone, so a later id does not end the gap.
    c->m_gap = true;
    return c;
}

std::vector<BVMCardPtr> BVMCard::cards(std::optional<std::string_view> str)
{
    std::vector<BVMCardPtr> out;
    const auto entries = pieceListSplit(str);
    // Checked before any card is made, so an overlong list costs no more than its splitting.
    if (entries.size() > kMaxPieceList) {
        BVCommon::log(std::string("BVMCard"), "!ERROR! cards: " + std::to_string(entries.size()) + " entries", std::string("red"));
        return {};
    }
    for (std::string_view entry : entries) {
        BVMCardPtr c = BVCardKind::readEntry(entry);
        if (!c) {
            BVCommon::log(std::string("BVMCard"), "!ERROR! cards: no card \"" + std::string(entry) + "\"",
                          std::string("red"));
            // The cards read so far are dropped too: the answer is the full list or an empty one.
            return {};
        }
        out.push_back(std::move(c));
    }
    return out;
}

void BVMCard::setId(int32_t id)
{
    m_id = id;
    // In 64 bits, so that id - 1 cannot overflow for any id a caller passes.
    const int64_t base = int64_t{id} - 1;
    // Ids count from 1 through one suit after another, so id 1 has base 0 and becomes suit 1,
    // value 2. Id 0 needs its own case: division rounds toward zero, and base -1 would come out as
    // suit 1, value 1.
    m_suit = id == 0 ? BVCardSuitNone : static_cast<BVCardSuit>(base / piecesInSuit + 1);
    // Runs before m_value is renewed, so during this call the card has its new id and suit but
    // still the former value.
    onSetSuit();
    m_value = id == 0 ? 0 : static_cast<int32_t>(base % piecesInSuit + 2);
    if (auto v = view())
        v->setDisclosed(id == 0);
}

void BVMCard::setSuit(BVCardSuit suit)
{
    // Only the suit changes: the id and value stay, so the id no longer has to match the suit. The
    // next setId works the suit out from the id again and overwrites this one.
    m_suit = suit;
    onSetSuit();
}

// ---- Factories of the named containers

std::shared_ptr<BVMCardContainer> BVMCardContainer::container()
{
    return std::make_shared<BVMCardContainer>();
}

std::shared_ptr<BVMCardContainer> BVMCardContainer::container(std::optional<std::string_view> cards)
{
    auto c = container();
    c->fromString(cards);
    return c;
}

std::shared_ptr<BVMCardCollection> BVMCardCollection::collection()
{
    return std::make_shared<BVMCardCollection>();
}

std::shared_ptr<BVMCardCollection> BVMCardCollection::collection(std::optional<std::string_view> cards)
{
    auto c = collection();
    c->fromString(cards);
    return c;
}

std::shared_ptr<BVMCardSet> BVMCardSet::set()
{
    return std::make_shared<BVMCardSet>();
}

std::shared_ptr<BVMCardSet> BVMCardSet::set(std::optional<std::string_view> cards)
{
    auto s = set();
    s->fromString(cards);
    return s;
}

// ---- Movability

BVMCardPtr BVMCardCollection::cardPropertyMovable(int32_t cid, bool movable, bool restUnmovable)
{
    // When the card is not found nothing changes, not even the rest of the collection.
    BVMCardPtr card = cardFind(cid);
    if (!card)
        return nullptr;
    // The property bit means unmovable, so allowing a move clears it; the other property bits are
    // kept.
    if (movable)
        card->m_property &= ~BVCardPropertyUnmovable;
    else
        card->m_property |= BVCardPropertyUnmovable;
    // The rest is told apart by id, not by object: another copy of the same card, as in a deck of
    // several packs, keeps its flag. This step only locks cards and frees none.
    if (restUnmovable)
        for (const BVMCardPtr& other : m_pieces)
            if (!other->isGap() && other->id() != card->id())
                other->m_property |= BVCardPropertyUnmovable;
    return card;
}

BVMCardCollection::SetPtr BVMCardCollection::cardsPropertyMovable(std::optional<std::string_view> cards, bool movable,
                                                                  bool restUnmovable)
{
    SetPtr set = cardsFind(cards);
    // Without a set no flag is touched, whatever restUnmovable says.
    if (!set)
        return nullptr;
    for (const BVMCardPtr& card : set->cards()) {
        if (movable)
            card->m_property &= ~BVCardPropertyUnmovable;
        else
            card->m_property |= BVCardPropertyUnmovable;
    }
    // A card whose id is in the set counts as chosen, so its flag is left as it is here. Each
    // remaining card costs a search of the set.
    if (restUnmovable)
        for (const BVMCardPtr& other : m_pieces)
            if (!other->isGap() && !set->cardFind(other->id()))
                other->m_property |= BVCardPropertyUnmovable;
    return set;
}

void BVMCardCollection::cardsPropertyMovable(bool movable)
{
    for (const BVMCardPtr& card : m_pieces) {
        // A gap holds a place and is no card to move, so its flags stay as they were.
        if (card->isGap())
            continue;
        if (movable)
            card->m_property &= ~BVCardPropertyUnmovable;
        else
            card->m_property |= BVCardPropertyUnmovable;
    }
}

// ---- BVMCardDeck

namespace {

std::vector<int32_t> suitBlocks(int32_t lowValue, int32_t suits)
{
    std::vector<int32_t> ids;
    // Value v of a suit gets offset v - 1, which setId undoes: value 6 of the first suit has id 5,
    // base 4 and again value 6. Values below lowValue leave holes in the numbering, so a card has
    // the same id in a short deck as in a full one.
    for (int32_t s = 0; s < suits; ++s)
        for (int32_t v = lowValue; v <= BVCardValueA; ++v)
            ids.push_back(s * BVMCard::piecesInSuit + (v - 1));
    return ids;
}

} // namespace

std::shared_ptr<BVMCardDeck> BVMCardDeck::deck(int32_t count)
{
    auto d = std::make_shared<BVMCardDeck>();
    switch (count) {
    case 24: d->setDeck24(); break;
    case 36: d->setDeck36(); break;
    case 54: d->setDeck54(); break;
    // Any other count, not only 52, gives the 52-card deck.
    default: d->setDeck52(); break;
    }
    return d;
}

std::shared_ptr<BVMCardDeck> BVMCardDeck::deck(int32_t count, std::optional<std::string_view> cards)
{
    auto d = deck(count);
    d->fromString(cards);
    return d;
}

BVMCardDeck::List BVMCardDeck::createDeckWithArray(const std::vector<int32_t>& ids, int32_t count)
{
    List out;
    // The negative case must be caught before the cast: -1 as size_t would be huge, and min would
    // then take the whole list instead of nothing. A count above the list's length is cut to it.
    const size_t n = count < 0 ? 0 : std::min(ids.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < n; ++i)
        out.push_back(BVMCard::card(ids[i]));
    return out;
}

void BVMCardDeck::setDeck24()
{
    const auto ids = suitBlocks(BVCardValue9, 4);
    setDeck(createDeckWithArray(ids, static_cast<int32_t>(ids.size())));
}

void BVMCardDeck::setDeck36()
{
    const auto ids = suitBlocks(BVCardValue6, 4);
    setDeck(createDeckWithArray(ids, static_cast<int32_t>(ids.size())));
}

void BVMCardDeck::setDeck52()
{
    const auto ids = suitBlocks(BVCardValue2, 4);
    setDeck(createDeckWithArray(ids, static_cast<int32_t>(ids.size())));
}

void BVMCardDeck::setDeck52Copies(int32_t copies)
{
    const auto one = suitBlocks(BVCardValue2, 4);
    // Zero or a negative number still gives one pack, and the upper limit bounds the memory
    // reserved below.
    const int32_t n = std::clamp(copies, 1, kMaxDeckCopies);
    std::vector<int32_t> ids;
    ids.reserve(one.size() * static_cast<size_t>(n));
    // Packs follow one another with the same ids: two copies give 104 cards in which each id
    // occurs twice, so an id alone does not name one card object.
    for (int32_t copy = 0; copy < n; ++copy)
        ids.insert(ids.end(), one.begin(), one.end());
    setDeck(createDeckWithArray(ids, static_cast<int32_t>(ids.size())));
}

void BVMCardDeck::setDeck54()
{
    auto ids = suitBlocks(BVCardValue2, 4);
    // suitBlocks makes only the cards of the four suits, so these two ids are added by hand. The
    // count passed on is read from the list afterwards and so includes them.
    ids.push_back(53);
    ids.push_back(54);
    setDeck(createDeckWithArray(ids, static_cast<int32_t>(ids.size())));
}

} // namespace BV::Game::Cards::Card
