/*
 * Moves pieces between ordered lists and keeps the views in step. A single move takes the piece
 * out of its source, puts it into the target and then sends its view to the slot where it ended
 * up. A batch runs all its pieces through the lists first, then animates them as one group and is
 * empty afterwards. K supplies what differs between kinds, such as reading entries, making
 * placeholders and notifying views. Fills and use lists are read completely before a list or an id
 * changes, so a bad entry leaves everything as it was.
 */
#pragma once
// Definitions of the piece templates. Included only by the two units that instantiate them
// for cards and for bones (BVCardKind.cpp, BVBoneKind.cpp).

#include "game/cards/BVMPiece.h"
#include "game/cards/BVMPieceCollection.h"
#include "game/cards/BVMPieceContainer.h"
#include "game/cards/BVMPieceDeck.h"
#include "game/cards/BVMPieceSet.h"
#include "game/cards/BVPieceList.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace BV::Game::Cards {

// ---- BVMPiece

template <class K>
void BVMPiece<K>::clean()
{
    static_cast<Piece*>(this)->setId(0);
    if (auto v = view())
        v->clear();
}

template <class K>
typename BVMPiece<K>::PiecePtr BVMPiece<K>::me()
{
    // For a piece that no shared pointer owns, weak_from_this locks to null, where
    // shared_from_this would throw.
    auto held = std::static_pointer_cast<Piece>(weak_from_this().lock());
    if (!held)
        logErr("!ERROR! move: the piece is not held by a shared pointer");
    return held;
}

template <class K>
bool BVMPiece<K>::movable(const CollectionPtr& to, std::optional<int32_t> position)
{
    if (!to) {
        logErr("!ERROR! move: no target collection");
        return false;
    }
    // Tested before the source is touched, because pieceSet would refuse the slot only after the
    // piece had left its old collection. Without a position the piece is appended and there is
    // nothing to check.
    if (position && !to->isSlotValid(*position)) {
        logErr("!ERROR! move: position out of bounds " + std::to_string(*position));
        return false;
    }
    return true;
}

template <class K>
void BVMPiece<K>::moveTo(const CollectionPtr& from, const CollectionPtr& to, std::optional<int32_t> position,
                         std::optional<float> delay)
{
    // self keeps the piece alive: the source list may hold the last other reference, and pieceDel
    // drops it.
    const PiecePtr self = me();
    if (!self || !movable(to, position))
        return;
    // The overloads without a source pass location() as a temporary pointer, so from still names
    // the old collection after this assignment.
    m_location = to;
    const auto fromView = from ? from->view() : nullptr;
    if (from) {
        // Set before pieceDel, since a deck reports the draw to this same view from inside
        // pieceDel. A move without a delay passes 0.
        if (fromView)
            fromView->setDelay(delay.value_or(0.0f));
        from->pieceDel(self);
    }
    // pieceSet does not sort, so a given position still holds below. pieceAdd may sort: a card
    // appended at index 3 of a hand can end at index 1, and piecePos then returns 1 for the view.
    if (position)
        to->pieceSet(self, *position);
    else
        to->pieceAdd(self);
    if (auto v = view()) {
        // A sorting target may have put the piece anywhere: the view goes where the model went.
        const int32_t slot = position ? *position : to->piecePos(self);
        if (delay)
            v->move(fromView, to->view(), slot, *delay);
        else
            v->move(fromView, to->view(), slot);
    } else if (auto toView = to->view()) {
        // A piece nobody drew (another player's, whose hand has no view) still shows where it goes.
        K::notifyArrival(*toView, self, position ? *position : to->piecePos(self), delay.value_or(0.0f));
    }
}

template <class K>
void BVMPiece<K>::instantMoveTo(const CollectionPtr& from, const CollectionPtr& to, std::optional<int32_t> position,
                                const SetPtr& set)
{
    const PiecePtr self = me();
    if (!self || !movable(to, position))
        return;
    m_location = to;
    if (from)
        from->pieceDel(self);
    if (position)
        to->pieceSet(self, *position);
    else
        to->pieceAdd(self);
    // The first moved piece whose view has an owner makes the batch create its group view. If no
    // piece qualifies, the batch stays without one and moveAll notifies the target's view instead.
    auto v = view();
    if (set && !set->groupView() && v && v->owner())
        set->groupViewCreate();
}

// ---- BVMPieceContainer

template <class K>
int32_t BVMPieceContainer<K>::pieceCountNoGap() const
{
    // Entries are dereferenced without a check because pieceAdd and pieceSet refuse null.
    return static_cast<int32_t>(std::count_if(m_pieces.begin(), m_pieces.end(), [](const PiecePtr& p) { return !p->isGap(); }));
}

template <class K>
void BVMPieceContainer<K>::logOutOfBounds(const char* operation, const std::string& detail) const
{
    this->logErr(std::string("!ERROR! ") + K::kName + operation + " index out of bounds" + detail);
}

template <class K>
typename BVMPieceContainer<K>::PiecePtr BVMPieceContainer<K>::pieceAt(int32_t i) const
{
    if (i < 0 || i >= pieceCount()) {
        logOutOfBounds("At", std::to_string(i) + " " + std::to_string(pieceCount()));
        return nullptr;
    }
    const PiecePtr& p = m_pieces[static_cast<size_t>(i)];
    // Where the kind hides placeholders, one reads as null without a log line; pieceFirst and
    // pieceLast hide them whatever the kind.
    return !K::kAtShowsGap && p->isGap() ? nullptr : p;
}

template <class K>
typename BVMPieceContainer<K>::PiecePtr BVMPieceContainer<K>::pieceFirst() const
{
    if (m_pieces.empty()) {
        logOutOfBounds("First", "");
        return nullptr;
    }
    return m_pieces.front()->isGap() ? nullptr : m_pieces.front();
}

template <class K>
typename BVMPieceContainer<K>::PiecePtr BVMPieceContainer<K>::pieceLast() const
{
    if (m_pieces.empty()) {
        logOutOfBounds("Last", "");
        return nullptr;
    }
    // A placeholder at the end gives null even when real pieces lie before it, and pieceUse()
    // without an id passes that null on.
    return m_pieces.back()->isGap() ? nullptr : m_pieces.back();
}

template <class K>
int32_t BVMPieceContainer<K>::piecePos(const PiecePtr& piece) const
{
    // Compares pointers, not ids, so face-down pieces, which share id 0, stay distinct.
    const auto it = std::find(m_pieces.begin(), m_pieces.end(), piece);
    return it == m_pieces.end() ? -1 : static_cast<int32_t>(it - m_pieces.begin());
}

template <class K>
void BVMPieceContainer<K>::pieceAdd(const PiecePtr& piece)
{
    if (piece)
        m_pieces.push_back(piece);
}

template <class K>
void BVMPieceContainer<K>::pieceDel(const PiecePtr& piece)
{
    // Later entries move down one slot; a piece that is not listed is silently ignored.
    const auto it = std::find(m_pieces.begin(), m_pieces.end(), piece);
    if (it != m_pieces.end())
        m_pieces.erase(it);
}

template <class K>
bool BVMPieceContainer<K>::isSlotValid(int32_t pos) const
{
    // The upper limit also bounds the padding in pieceSet, where a huge position would otherwise
    // fill the list with placeholders.
    return pos >= 0 && pos <= kMaxPieceSlot;
}

template <class K>
void BVMPieceContainer<K>::pieceSet(const PiecePtr& piece, int32_t pos)
{
    if (!piece)
        return;
    if (!isSlotValid(pos)) {
        this->logErr(std::string("!ERROR! ") + K::kName + "Set position out of bounds " + std::to_string(pos));
        return;
    }
    const auto slot = static_cast<size_t>(pos);
    // Overwrites the slot without shifting its neighbours, which is how a placeholder gives way to
    // a real piece.
    if (slot < m_pieces.size()) {
        m_pieces[slot] = piece;
        return;
    }
    // With 2 entries and pos 5, placeholders fill slots 2, 3 and 4, and the piece lands at 5.
    while (m_pieces.size() < slot)
        m_pieces.push_back(K::makeGap());
    m_pieces.push_back(piece);
}

template <class K>
bool BVMPieceContainer<K>::fromString(std::optional<std::string_view> list)
{
    const auto entries = pieceListSplit(list);
    if (entries.size() > kMaxPieceList) {
        this->logErr("!ERROR! fromString: " + std::to_string(entries.size()) + " entries");
        return false;
    }
    // Pieces are collected here first because pieceAdd can sort, turn a piece face down or notify
    // a view, none of which could be undone when a later entry fails.
    List read;
    for (std::string_view entry : entries) {
        PiecePtr piece = K::readEntry(entry);
        if (!piece) {
            this->logErr(std::string("!ERROR! fromString: no ") + K::kName + " \"" + std::string(entry) + "\"");
            return false;
        }
        read.push_back(std::move(piece));
    }
    for (const PiecePtr& piece : read)
        pieceAdd(piece);
    return true;
}

template <class K>
std::string BVMPieceContainer<K>::toString() const
{
    std::string out;
    // Face-down pieces are written as 0 and placeholders vanish, so the text does not keep slots:
    // 12, a placeholder and 7 give "12,7".
    for (const PiecePtr& p : m_pieces) {
        if (p->isGap())
            continue;
        if (!out.empty())
            out += ',';
        out += std::to_string(p->id());
    }
    return out;
}

// ---- BVMPieceCollection

template <class K, class Base>
void BVMPieceCollection<K, Base>::pieceAdd(const PiecePtr& piece)
{
    if (!piece)
        return;
    Base::pieceAdd(piece);
    // The id is wiped on the piece itself, so whoever else holds the pointer also sees it face
    // down from now on.
    if (m_nullify)
        piece->setId(0);
    else
        sortPieces();
}

template <class K, class Base>
void BVMPieceCollection<K, Base>::pieceSet(const PiecePtr& piece, int32_t pos)
{
    // A refused position must not reach setId below, or the piece would lose its id without having
    // entered the list.
    if (!piece || !this->isSlotValid(pos)) {
        Base::pieceSet(piece, pos); // logs
        return;
    }
    Base::pieceSet(piece, pos);
    if (m_nullify)
        piece->setId(0);
}

template <class K, class Base>
void BVMPieceCollection<K, Base>::unlinkViews()
{
    // Both directions of the link are cut before the list lets go: a view that is still fading out
    // has no model, and a piece held elsewhere has no old view.
    for (const PiecePtr& p : this->m_pieces) {
        if (p->isGap())
            continue;
        if (auto v = p->view())
            v->setModel(nullptr);
        p->setView(nullptr);
    }
    this->m_pieces.clear();
}

template <class K, class Base>
void BVMPieceCollection<K, Base>::clean()
{
    unlinkViews();
    if (auto v = view())
        v->clean();
}

template <class K, class Base>
void BVMPieceCollection<K, Base>::cleanImmediate()
{
    unlinkViews();
    if (auto v = view())
        v->cleanImmediate();
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::PiecePtr BVMPieceCollection<K, Base>::pieceFind(int32_t cid) const
{
    for (const PiecePtr& p : this->m_pieces)
        if (!p->isGap() && p->id() == cid)
            return p;
    return nullptr;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::findAll(std::optional<std::string_view> list,
                                                                                 int32_t (*read)(std::string_view)) const
{
    auto set = K::makeSet();
    // The search starts from the front for each entry, so a list that repeats an id puts the same
    // piece into the batch twice; moveAll sorts that out.
    for (std::string_view entry : pieceListSplit(list))
        if (PiecePtr p = pieceFind(read(entry)))
            set->pieceAdd(p);
    return set;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::piecesAnyFind(
    std::optional<std::string_view> list) const
{
    return list ? findAll(list, &K::anyFindEntry) : nullptr;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::piecesFind(
    std::optional<std::string_view> list) const
{
    if (!list)
        return nullptr;
    auto set = findAll(list, &K::findEntry);
    // Equal counts mean that no entry failed: for "5,9" with only 5 in the collection the batch
    // has 1 piece against 2 entries, and the result is null.
    return set->pieceCount() == static_cast<int32_t>(pieceListSplit(list).size()) ? set : nullptr;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::PiecePtr BVMPieceCollection<K, Base>::faceDownFree(
    const std::vector<bool>& used, int32_t& index) const
{
    // used runs parallel to m_pieces and needs an entry for each piece; index is written only when
    // a piece is returned.
    for (size_t i = 0; i < this->m_pieces.size(); ++i) {
        const PiecePtr& p = this->m_pieces[i];
        if (!p->isGap() && p->id() == 0 && !used[i]) {
            index = static_cast<int32_t>(i);
            return p;
        }
    }
    return nullptr;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::PiecePtr BVMPieceCollection<K, Base>::pieceUse(int32_t cid)
{
    if (!K::isValidId(cid)) {
        this->logErr(std::string("!ERROR! ") + K::kName + "Use: no " + K::kName + " " + std::to_string(cid));
        return nullptr;
    }
    if (PiecePtr p = pieceFind(cid))
        return p;
    // A single use has nothing to exclude, so all marks are false and the index is not needed
    // afterwards.
    std::vector<bool> none(this->m_pieces.size(), false);
    int32_t index = -1;
    PiecePtr p = faceDownFree(none, index);
    if (p)
        p->setId(cid);
    return p;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::piecesUse() const
{
    auto set = K::makeSet();
    for (const PiecePtr& p : this->m_pieces)
        if (!p->isGap())
            set->pieceAdd(p);
    return set;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::piecesUse(std::optional<std::string_view> list)
{
    auto set = K::makeSet();
    std::vector<int32_t> ids;
    const auto entries = pieceListSplit(list);
    if (entries.size() > kMaxPieceList) {
        this->logErr(std::string("!ERROR! ") + K::kName + "sUse: " + std::to_string(entries.size()) + " entries");
        return set;
    }
    // All entries are read before the first setId, since an id once given to a face-down piece is
    // not taken back here.
    for (std::string_view entry : entries) {
        const std::optional<int32_t> cid = K::useEntry(entry);
        if (!cid) {
            this->logErr(std::string("!ERROR! ") + K::kName + "sUse: no " + K::kName + " \"" + std::string(entry) + "\"");
            return set;
        }
        ids.push_back(*cid);
    }
    // Marks the face-down pieces already handed out. Example: the collection holds ids 0, 0, 12
    // and the list is "12,0,7". 12 is found as it is; 0 takes index 0, which stays face down but
    // is marked; 7 is not held, so it skips index 0 and index 1 becomes 7. Without the mark, 7
    // would go to the piece that already stands for the 0.
    std::vector<bool> used(this->m_pieces.size(), false);
    for (int32_t cid : ids) {
        if (cid != 0) {
            // A known id is looked up first, so that a second piece does not take an id the
            // collection already shows.
            if (PiecePtr p = pieceFind(cid)) {
                set->pieceAdd(p);
                continue;
            }
        }
        int32_t index = -1;
        PiecePtr p = faceDownFree(used, index);
        if (!p)
            continue;
        if (cid != 0)
            p->setId(cid);
        used[static_cast<size_t>(index)] = true;
        set->pieceAdd(p);
    }
    return set;
}

template <class K, class Base>
typename BVMPieceCollection<K, Base>::SetPtr BVMPieceCollection<K, Base>::piecesUseCount(int32_t count) const
{
    auto set = K::makeSet();
    for (const PiecePtr& p : this->m_pieces) {
        // Takes pieces from the front. Too large a count gives every piece that is no placeholder;
        // zero or a negative count gives an empty batch.
        if (set->pieceCount() >= count)
            break;
        if (!p->isGap())
            set->pieceAdd(p);
    }
    return set;
}

// ---- BVMPieceSet

template <class K, class Base>
void BVMPieceSet<K, Base>::setViewMaker(std::function<std::shared_ptr<SetView>(const SetPtr& set, float delay)> make)
{
    // An empty function stores a null maker, after which groupViewCreate makes no view for this
    // kind in the current runtime.
    std::shared_ptr<BVPieceSetViewMaker<K>> maker;
    if (make)
        maker = std::make_shared<BVPieceSetViewMaker<K>>(BVPieceSetViewMaker<K>{std::move(make)});
    BV::Common::BVRuntime::current().slotSet<BVPieceSetViewMaker<K>>(std::move(maker));
}

template <class K, class Base>
void BVMPieceSet<K, Base>::groupViewCreate()
{
    // instantMoveTo may ask for a view on behalf of several pieces; the first one stays.
    if (m_view)
        return;
    const auto maker = BV::Common::BVRuntime::current().slot<BVPieceSetViewMaker<K>>();
    auto self = std::static_pointer_cast<typename K::Set>(this->weak_from_this().lock());
    if (maker && maker->make && self)
        m_view = maker->make(self, 0.0f);
}

template <class K, class Base>
void BVMPieceSet<K, Base>::pieceAdd(const PiecePtr& piece)
{
    if (!piece)
        return;
    Base::pieceAdd(piece);
    // -1 stands for no chosen slot, so the target appends the piece. try_emplace keeps a slot that
    // was set for this id earlier.
    m_destinations.try_emplace(piece->id(), -1);
}

template <class K, class Base>
void BVMPieceSet<K, Base>::pieceSet(const PiecePtr& piece, int32_t pos)
{
    if (!piece)
        return;
    if (!this->isSlotValid(pos)) {
        this->logErr(std::string("!ERROR! ") + K::kName + "Set position out of bounds " + std::to_string(pos));
        return;
    }
    // pos is a slot in the future target, not in the batch, so the piece is simply appended here
    // and pos is remembered by id. Example: after pieceAdd the entry is -1; pieceSet with 4 makes
    // it 4; a later pieceSet with 6 is logged and 4 stays.
    Base::pieceAdd(piece);
    auto [it, added] = m_destinations.try_emplace(piece->id(), pos);
    if (!added) {
        if (it->second == -1)
            it->second = pos;
        else if (it->second != pos)
            this->logErr(std::string("!ERROR! ") + K::kName + "Set: " + std::to_string(piece->id()) +
                         " already goes to " + std::to_string(it->second));
    }
}

template <class K, class Base>
void BVMPieceSet<K, Base>::pieceDel(const PiecePtr& piece)
{
    if (!piece)
        return;
    Base::pieceDel(piece);
    m_destinations.erase(piece->id());
}

template <class K, class Base>
typename BVMPieceSet<K, Base>::PiecePtr BVMPieceSet<K, Base>::pieceFind(int32_t cid) const
{
    for (const PiecePtr& p : this->m_pieces)
        if (!p->isGap() && p->id() == cid)
            return p;
    return nullptr;
}

template <class K, class Base>
typename BVMPieceSet<K, Base>::SetPtr BVMPieceSet<K, Base>::piecesFind(std::optional<std::string_view> list) const
{
    auto set = K::makeSet();
    const auto entries = pieceListSplit(list);
    for (std::string_view entry : entries)
        if (PiecePtr p = pieceFind(K::anyFindEntry(entry)))
            set->pieceAdd(p);
    return set->pieceCount() == static_cast<int32_t>(entries.size()) ? set : nullptr;
}

template <class K, class Base>
int32_t BVMPieceSet<K, Base>::position(const PiecePtr& piece) const
{
    if (!piece)
        return -1;
    const auto it = m_destinations.find(piece->id());
    // A slot chosen for the target wins; otherwise the answer is where the piece lies now in its
    // last collection, or -1 if it has none.
    if (it != m_destinations.end() && it->second != -1)
        return it->second;
    const auto where = piece->location();
    return where ? where->piecePos(piece) : -1;
}

template <class K, class Base>
void BVMPieceSet<K, Base>::move(const CollectionPtr& to)
{
    if (this->m_pieces.empty())
        return;
    // The first piece's location serves as the source for the whole batch, so the pieces are
    // expected to lie in one collection. The empty check above must come first, as front() needs
    // an element.
    moveAll(this->m_pieces.front()->location(), to, {});
}

template <class K, class Base>
void BVMPieceSet<K, Base>::move(const CollectionPtr& to, float delay)
{
    if (this->m_pieces.empty())
        return;
    moveAll(this->m_pieces.front()->location(), to, delay);
}

template <class K, class Base>
void BVMPieceSet<K, Base>::moveAll(const CollectionPtr& from, const CollectionPtr& to, std::optional<float> delay)
{
    auto self = std::static_pointer_cast<typename K::Set>(this->weak_from_this().lock());
    if (!to || !self) {
        this->logErr("!ERROR! move: no target collection or batch not held by a shared pointer");
        return;
    }
    const auto fromView = from ? from->view() : nullptr;
    // Set before the loop, because a deck notifies its view of each draw while the pieces leave.
    // Without a delay the view's value is left alone, unlike in a single move.
    if (delay && fromView)
        fromView->setDelay(*delay);
    // The loop walks a copy, so it stays valid whatever the moves do to the batch.
    const typename Base::List pieces = this->m_pieces;
    // A batch may name one piece twice (a use list that repeats an id); the piece moves once,
    // or the target would list it twice.
    std::unordered_set<const void*> moved;
    for (const PiecePtr& piece : pieces) {
        if (!moved.insert(piece.get()).second)
            continue;
        // The slot is looked up before the move: a target with m_nullify sets the id to 0, and the
        // lookup by id would then miss it.
        const auto it = m_destinations.find(piece->id());
        if (it != m_destinations.end() && it->second != -1)
            piece->instantMove(from, to, it->second, self);
        else
            piece->instantMove(from, to, self);
    }
    // Tested only after the loop, since one of the instantMove calls may have just created the
    // group view.
    if (m_view) {
        if (delay)
            m_view->move(fromView, to->view(), *delay);
        else
            m_view->move(fromView, to->view());
    } else if (auto toView = to->view()) {
        // Arrivals are reported once all pieces are in, so piecePos gives final slots even if the
        // target sorted after every append. The set is emptied and used again to report a repeated
        // piece once.
        moved.clear();
        for (const PiecePtr& piece : pieces)
            if (moved.insert(piece.get()).second && !piece->view())
                K::notifyArrival(*toView, piece, to->piecePos(piece), delay.value_or(0.0f));
    }
    // The move uses the batch up: moving it again finds no pieces and returns at once.
    spend();
}

template <class K, class Base>
void BVMPieceSet<K, Base>::spend()
{
    this->m_pieces.clear();
    m_destinations.clear();
    m_view.reset();
}

template <class K, class Base>
void BVMPieceSet<K, Base>::destroy()
{
    // The view may be held elsewhere and outlive the batch, so its model link is cut while m_view
    // is still set; spend resets it.
    if (m_view)
        m_view->setModel(nullptr);
    spend();
    Base::destroy();
}

// ---- BVMPieceDeck

template <class K, class Base>
void BVMPieceDeck<K, Base>::pieceAdd(const PiecePtr& piece)
{
    if (!piece)
        return;
    // Pushes directly, because Base::pieceAdd would call sortPieces and the order of the stock is
    // the deal.
    this->m_pieces.push_back(piece);
    // Comes before the notice below, so the view is handed a piece that is already face down.
    if (this->m_nullify)
        piece->setId(0);
    if (m_isShuffle)
        return;
    if (auto v = std::dynamic_pointer_cast<typename K::DeckView>(this->view()))
        K::notifyReturn(*v, piece);
}

template <class K, class Base>
void BVMPieceDeck<K, Base>::pieceDel(const PiecePtr& piece)
{
    // Removal comes first, so a view that asks for the count during the notice gets what is left
    // in the stock.
    Base::pieceDel(piece);
    if (auto v = std::dynamic_pointer_cast<typename K::DeckView>(this->view()))
        K::notifyDraw(*v, piece);
}

template <class K, class Base>
int32_t BVMPieceDeck<K, Base>::random(int32_t min, int32_t max) const
{
    const int32_t r = m_random ? m_random(min, max) : BV::Common::BVCommon::getRnd(min, max);
    // A source given to setRandom may ignore the range. shuffleTry counts free entries with this
    // number and would run past the end of its marks if it were too large.
    return std::clamp(r, min, max);
}

template <class K, class Base>
void BVMPieceDeck<K, Base>::refill(const List& pieces)
{
    auto self = std::static_pointer_cast<typename K::Collection>(this->weak_from_this().lock());
    if (!self) {
        this->logErr("!ERROR! refill: the stock is not held by a shared pointer");
        return;
    }
    this->m_pieces.clear();
    m_isShuffle = true;
    // A null source means that no other collection gives the piece up. Going through move also
    // sets the piece's location to this deck, so a later move(to) draws from here.
    for (const PiecePtr& piece : pieces)
        if (piece)
            piece->move(nullptr, self);
    // isShuffle() still reads true inside onShuffle and turns false only after it returns.
    if (auto v = std::dynamic_pointer_cast<typename K::DeckView>(this->view()))
        v->onShuffle();
    m_isShuffle = false;
}

template <class K, class Base>
void BVMPieceDeck<K, Base>::fill(int32_t size)
{
    // Slots run from 0 to kMaxPieceSlot, so one piece more than that number still fits.
    if (size > kMaxPieceSlot + 1) {
        this->logErr("!ERROR! fill: size out of bounds " + std::to_string(size));
        return;
    }
    List pieces;
    for (int32_t i = 0; i < size; ++i)
        pieces.push_back(K::makeFaceDown());
    refill(pieces);
}

template <class K, class Base>
void BVMPieceDeck<K, Base>::fillFromArray(const List& pieces)
{
    refill(pieces);
}

template <class K, class Base>
bool BVMPieceDeck<K, Base>::fillFromNode(const BV::Common::BVDataPtr& node)
{
    List pieces;
    // The template sets the length: attributes past its end are ignored. Without a node every
    // piece is read as a missing attribute.
    for (size_t i = 0; i < m_deck.size(); ++i) {
        const auto text = node ? node->attrStr("c" + std::to_string(i)) : std::nullopt;
        PiecePtr piece = K::readNode(text);
        if (!piece) {
            this->logErr(std::string("!ERROR! fillFromNode: no ") + K::kName + " at c" + std::to_string(i));
            return false;
        }
        pieces.push_back(std::move(piece));
    }
    refill(pieces);
    return true;
}

template <class K, class Base>
bool BVMPieceDeck<K, Base>::shuffleMake(const BV::Common::BVDataPtr& node)
{
    List pieces;
    const auto n = static_cast<int32_t>(m_deck.size());
    for (int32_t i = 0; i < n; ++i) {
        if (!node) {
            pieces.push_back(K::makeFaceDown());
            continue;
        }
        const int32_t k = node->attrInt("c" + std::to_string(i));
        if (k < 0 || k >= n) {
            this->logErr("!ERROR! shuffleMake: template index out of bounds " + std::to_string(k));
            return false;
        }
        // Makes a new piece with the template's id, so the template's own pieces never enter play
        // and keep their ids. With template ids 5, 9, 2 and c0 = 1, the first piece gets id 9.
        pieces.push_back(K::make(m_deck[static_cast<size_t>(k)]->id()));
    }
    refill(pieces);
    return true;
}

template <class K, class Base>
BV::Common::BVDataPtr BVMPieceDeck<K, Base>::shuffleTry(std::optional<std::string_view> order)
{
    const auto n = static_cast<int32_t>(m_deck.size());
    auto node = BV::Common::BVData::bvData("ShuffleDeck");
    if (order) {
        const auto entries = pieceListSplit(order);
        std::vector<bool> seen(static_cast<size_t>(n), false);
        bool valid = static_cast<int32_t>(entries.size()) >= n;
        // Testing valid in the loop condition stops at the first bad entry and keeps a short list
        // from being indexed past its end.
        for (int32_t i = 0; valid && i < n; ++i) {
            const int32_t k = BV::Common::BVCommon::stringToInt(entries[static_cast<size_t>(i)]);
            // n indexes in range without a repeat must cover 0 to n-1, so missing ones need no
            // test of their own. For n = 3, "2,0,1" passes and "2,0,2" fails at its third entry.
            valid = k >= 0 && k < n && !seen[static_cast<size_t>(k)];
            if (valid) {
                seen[static_cast<size_t>(k)] = true;
                // The node carries the text of the piece, not its index, which is the form
                // fillFromNode reads; shuffleMake expects indexes.
                node->attrAddStr("c" + std::to_string(i), K::nodeText(*m_deck[static_cast<size_t>(k)]));
            }
        }
        if (!valid) {
            this->logErr("!ERROR! shuffleTry: the order is not a permutation of " + std::to_string(n) + " indexes");
            return nullptr;
        }
    } else {
        std::vector<bool> taken(static_cast<size_t>(n), false);
        for (int32_t i = 0; i < n; ++i) {
            // r picks among the n - i entries not yet taken. Example: n = 4, i = 1, entry 2 taken,
            // r = 2. Entries 0 and 1 are free and count r down to 0, entry 2 is skipped, and entry
            // 3 is chosen. The loop ends because r is always below the number of free entries.
            int32_t r = random(0, n - 1 - i);
            size_t k = 0;
            for (;; ++k) {
                if (taken[k])
                    continue;
                if (r-- == 0)
                    break;
            }
            taken[k] = true;
            node->attrAddStr("c" + std::to_string(i), K::nodeText(*m_deck[k]));
        }
    }
    // The check sees the finished deal, ordered or random. A refusal returns null without a log
    // line here, and the stock has not been touched, so the caller can try again.
    return shuffleCheck(node) ? node : nullptr;
}

} // namespace BV::Game::Cards
