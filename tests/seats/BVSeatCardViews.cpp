/*
 * Gives card views to the collections of one seat's table and compares what they draw with what
 * the models hold. attach() makes the missing views under the table node: the toolkit's own for
 * stock, piles and trump, and a BVTestCardLine for each line. The lines keep weak references to
 * their card views, in drawing order. check() sets those lists against the card views found under
 * the table and against the view each model card names, and writes a line of text for each
 * mismatch. attach() has to come first, and again whenever collections are added or the game makes
 * a new model.
 */
#include "tests/seats/BVSeatCardViews.h"

#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "game/cards/BVMCard.h"

#include <algorithm>
#include <map>

namespace BV::Test {

using namespace Game::Cards::Card;
using Game::Cards::partOf;
using Game::Cards::reparent;
using Platform::BVNodePtr;

namespace {

// Returns the outer 120 by 120 rectangle, so the caller can still resize it; the "card" spot
// inside keeps its own 64 by 90.
BVNodePtr rect(const BVNodePtr& parent, const std::string& name, Platform::BVVector2 at)
{
    auto r = parent->addChild(name);
    r->transform().setSizeDelta({120.0f, 120.0f});
    r->transform().setAnchoredPosition(at);
    auto spot = r->addChild("card");
    spot->transform().setSizeDelta({64.0f, 90.0f});
    return r;
}

} // namespace

BVNodePtr makeCardTable(const BVNodePtr& parent)
{
    auto t = parent->addChild("Table");
    // Anchors at opposite corners with a zero size delta stretch the table over its whole parent.
    t->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    t->transform().setSizeDelta({0.0f, 0.0f});
    rect(t, "Deck", {-300.0f, 0.0f});
    rect(t, "Trash", {300.0f, 0.0f});
    rect(t, "Trump", {-300.0f, 150.0f})->transform().setSizeDelta({64.0f, 90.0f});
    // The rows are 100 apart and centred on zero: Line0 stands at -350 and Line7 at 350. A line
    // that finds no rectangle is put on the table node itself by attach().
    for (int i = 0; i < 8; ++i)
        rect(t, "Line" + std::to_string(i), {0.0f, -350.0f + 100.0f * static_cast<float>(i)});
    return t;
}

// ---- Line

void BVTestCardLine::placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position)
{
    // A view that is not a BVVCard is ignored.
    auto v = std::dynamic_pointer_cast<BVVCard>(card);
    if (!v)
        return;
    // A negative position means the end, and one past the end is cut back to it. With three cards
    // in the line, -1 gives 3, 1 gives 1 and 7 gives 3, so the insert below stays in range.
    const auto at = std::clamp<size_t>(position < 0 ? m_pieces.size() : static_cast<size_t>(position), 0, m_pieces.size());
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at), v);
    reparent(v->node(), node(), true);
}

// Drops the card from the list, along with entries whose view is gone. The node stays under this
// line until something else moves it; a view left like that is in no list, and check() reports it
// unless it is on its way to the stock or a pile.
void BVTestCardLine::removeCard(const std::shared_ptr<IBVVCard>& card)
{
    m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(),
                                  [&](const std::weak_ptr<BVVCard>& w) {
                                      auto v = w.lock();
                                      return !v || static_cast<IBVVCard*>(v.get()) == card.get();
                                  }),
                   m_pieces.end());
}

// Lays the cards out by their place in the list, the first at x 0, then 20, 40 and so on. In
// immediate mode the move takes no time, though the delay is still passed on.
void BVTestCardLine::displayCards(float delay)
{
    float x = 0.0f;
    for (auto& v : livePieces()) {
        v->moveTo(x, 0.0f, m_immediate ? 0.0f : v->m_animationDuration, delay, 3);
        if (v->model() && v->model()->id() != 0)
            v->setDisclosed(false);
        x += 20.0f;
    }
}

void BVTestCardLine::restore()
{
    if (!m_model)
        return;
    std::vector<std::weak_ptr<BVVCard>> shown;
    for (const auto& card : m_model->cards()) {
        // A gap holds a place in the model but is not drawn, so it takes no step in the row;
        // check() skips gaps in the same way.
        if (card->isGap())
            continue;
        auto v = std::dynamic_pointer_cast<BVVCard>(card->view());
        if (!v) {
            // Only a card without a view gets a new one, and only that one is put under this
            // line's node. If none can be made the card is left out, and check() will say that it
            // has no view.
            v = BVVCard::card(m_piecePattern, ownerNode(), card);
            if (!v)
                continue;
            card->setView(v);
            reparent(v->node(), node(), false);
        }
        shown.push_back(v);
    }
    // The list is replaced as a whole, so views of cards that have left the model drop out of it.
    m_pieces = shown;
    displayCards(0.0f);
}

// ---- Seat views

BVSeatCardViews::BVSeatCardViews()
{
    // The sprite storage and the card set are in place before any view is made: attach() takes the
    // line's card template from the current storage.
    scene.setSize(1280.0f, 1024.0f);
    storage = BVVCardSpriteStorage::standard();
    BVVCardSet::install();
    table = makeCardTable(scene.root());
}

BVSeatCardViews::~BVSeatCardViews() = default;

void BVSeatCardViews::attach(const std::shared_ptr<BVMCardDeck>& deck,
                             const std::vector<std::shared_ptr<BVMCardTrash>>& piles,
                             const std::shared_ptr<BVMCardTrump>& trump,
                             const std::vector<std::shared_ptr<Collection>>& lines, int trumpShows)
{
    // The deck stands for the whole model: a different deck, or none where there was one, means
    // every old view is out of date.
    if (deckView && deckView->m_model != deck) {
        // The game made its model again: the old table goes with the old views.
        table->destroy();
        table = makeCardTable(scene.root());
        deckView.reset();
        pileViews.clear();
        trumpView.reset();
        // The size of lineViews names the next "Line" rectangle, so emptying it also starts the
        // numbering at Line0 again.
        lineViews.clear();
    }
    if (deck && !deck->view())
        deckView = BVVCardDeck::deck(deck, table, "Deck");
    for (size_t i = 0; i < piles.size(); ++i) {
        const auto& pile = piles[i];
        if (!pile || pile->view())
            continue;
        // The index is the place in `piles`, so a null or already shown first entry does not turn
        // the next pile into the discard pile. Each trick pile gets a "Seat" node of its own.
        if (i == 0) {
            pileViews.push_back(BVVCardTrash::trash(pile, table, "Trash", true));
        } else {
            auto seat = table->addChild("Seat");
            pileViews.push_back(BVVCardTrick::trick(pile, table, seat, "Trash", false));
        }
    }
    // A table shown in the middle of a game shows the trump as the game stands.
    if (trump && !trump->view())
        trumpView = BVVCardTrump::trump(trump, table, "Trump", "Trump", trumpShows == 1, true, false);
    auto storageNow = BVVCardSpriteStorage::current();
    for (const auto& c : lines) {
        if (!c || c->view())
            continue;
        // The number comes from the lines that already have views, so entries skipped above use up
        // no rectangle.
        auto r = partOf(table, "Line" + std::to_string(lineViews.size()));
        auto n = Platform::BVNode::make("line");
        (r ? r : table)->addChild(n);
        auto v = n->addComponent<BVTestCardLine>();
        // Owner, card pattern and model must all be set before restore(): it makes the card views
        // from them, and returns at once without a model.
        v->setOwner(table);
        v->m_piecePattern = storageNow->templateOf(BVVCardSpriteStorage::kCard);
        v->m_model = c;
        c->setView(v);
        v->restore();
        lineViews.push_back(v);
    }
}

// Works in both directions: first from the drawn views to the lists, then from the model's cards
// to their views. After that come the stock, the piles, the number of backs and the trump card.
// Each finding ends in a line break, and nothing stops at the first one.
std::string BVSeatCardViews::check(const std::shared_ptr<BVMCardDeck>& deck,
                                   const std::vector<std::shared_ptr<BVMCardTrash>>& piles,
                                   const std::vector<std::shared_ptr<Collection>>& lines, int stockLasts) const
{
    std::string out;
    auto name = [&](const std::shared_ptr<Collection>& c) {
        const auto at = std::find(lines.begin(), lines.end(), c);
        return "line" + std::to_string(at - lines.begin());
    };
    // Where each drawn card view stands: in a line's list, or leaving through the stock or pile.
    std::map<const BVVCard*, std::string> listed;
    // Names are appended, so a view that two lines hold reads "line0 line3 " in a later message.
    for (const auto& c : lines)
        if (auto view = std::dynamic_pointer_cast<BVTestCardLine>(c->view()))
            for (auto& v : view->livePieces())
                if (!v->node()->isDestroyPending())
                    listed[v.get()] += name(c) + " ";
    std::map<int32_t, int> drawn;
    for (auto& v : table->componentsInChildren<BVVCard>(true)) {
        // The trump indicator is itself a card view, but it belongs to no line, so it is passed
        // over, as are views without a model and those about to be destroyed.
        if (v.get() == static_cast<BVVCard*>(trumpView.get()) || !v->model() || v->node()->isDestroyPending())
            continue;
        auto parent = v->node()->parent();
        // A card the model has put on a pile is handed to the pile view, which may wait for the
        // move's delay (and, dissolving, fade it where it lies): it is the pile's, in no line.
        const bool onPile = std::any_of(pileViews.begin(), pileViews.end(), [&](const auto& p) {
            return p && (parent == p->node() || v->model()->location() == p->m_model);
        });
        // On the stock, only a card going back into it, fading out there.
        const bool intoStock = deckView && deck && parent == deckView->node() &&
                               std::find(deck->cards().begin(), deck->cards().end(), v->model()) != deck->cards().end();
        const bool leaving = parent && (intoStock || onPile);
        if (leaving)
            continue;
        // A stray view is not counted as drawn, so if its card belongs to a line, the loop below
        // also reports it as drawn 0 times.
        if (!listed.count(v.get())) {
            out += "card view " + std::to_string(v->model()->id()) + " drawn outside every collection\n";
            continue;
        }
        ++drawn[v->model()->id()];
    }
    for (const auto& c : lines) {
        auto view = std::dynamic_pointer_cast<BVTestCardLine>(c->view());
        if (!view) {
            out += name(c) + " has no view\n";
            continue;
        }
        const auto shown = view->livePieces();
        for (const auto& card : c->cards()) {
            if (card->isGap())
                continue;
            auto v = std::dynamic_pointer_cast<BVVCard>(card->view());
            if (!v) {
                out += "card " + std::to_string(card->id()) + " of " + name(c) + " has no view\n";
                continue;
            }
            if (std::find(shown.begin(), shown.end(), v) == shown.end())
                out += "card " + std::to_string(card->id()) + " of " + name(c) + " drawn in " +
                       (listed.count(v.get()) ? listed.at(v.get()) : std::string("no line")) + "\n";
            // The link must hold both ways: the card names this view, and the view names this
            // card.
            if (v->model() != card)
                out += "card " + std::to_string(card->id()) + ": its view shows another model\n";
            // Zero means that no counted view shows the card, two or more that several views share
            // its id. A missing entry reads as 0.
            if (drawn[card->id()] != 1)
                out += "card " + std::to_string(card->id()) + " drawn " + std::to_string(drawn[card->id()]) + " times\n";
        }
        for (auto& v : shown)
            if (v->model()->location() != c)
                out += name(c) + " shows card " + std::to_string(v->model()->id()) + " that the model holds elsewhere\n";
    }
    // A stock card may do without a view, but one that has a view must lie directly under the deck
    // view. With no deck there is nothing to look at.
    for (const auto& card : deck ? deck->cards() : BVMCardDeck::List{})
        if (auto v = std::dynamic_pointer_cast<BVVCard>(card->view()); v && !(deckView && v->node()->parent() == deckView->node()))
            out += "stock card " + std::to_string(card->id()) + " drawn away from the stock\n";
    for (const auto& pile : piles) {
        for (const auto& card : pile ? pile->cards() : BVMCardTrash::List{})
            if (auto v = std::dynamic_pointer_cast<BVVCard>(card->view()); v && listed.count(v.get()))
                out += "discarded card " + std::to_string(card->id()) + " still drawn in " + listed.at(v.get()) + "\n";
    }
    if (deckView && deck) {
        int shownBacks = 0;
        for (auto& b : deckView->m_cardViews)
            if (auto v = b.lock(); v && v->node()->activeSelf())
                ++shownBacks;
        // Draws waiting for their delay still lie on the stack.
        const int32_t least = std::min(deck->cardCount(), deckView->cardsCount);
        // With 20 cards left, 2 draws pending and room for 24 backs, 20 to 22 backs are right.
        // With room for only 10, both limits become 10.
        const int32_t most = std::min(deck->cardCount() + deckView->pendingDraws(), deckView->cardsCount);
        if (shownBacks < least || shownBacks > most)
            out += "the stock shows " + std::to_string(shownBacks) + " backs for " + std::to_string(deck->cardCount()) +
                   " cards and " + std::to_string(deckView->pendingDraws()) + " draws to come\n";
    }
    // -1 leaves the trump card out of the check, 1 wants it shown and 0 wants it hidden; a card
    // view that no longer exists counts as hidden.
    if (stockLasts >= 0 && trumpView) {
        auto cv = trumpView->cardView.lock();
        if ((cv && cv->activeSelf()) != (stockLasts == 1))
            out += std::string("the trump card is ") + (stockLasts ? "hidden while the stock lasts" : "shown without a stock") + "\n";
    }
    return out;
}

} // namespace BV::Test
