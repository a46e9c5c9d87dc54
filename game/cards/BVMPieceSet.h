#pragma once
// BVMPieceSet: a batch of pieces that move together from one collection to another as one
// animated group, each with an optional destination slot. A batch serves one move: after
// it (or destroy) its list, map and group view are gone.
//
// The group view is made by the maker installed in this client's runtime (the view layer
// installs it); without one, batches move without a group animation.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace BV::Game::Cards {

template <class K>
struct BVPieceSetViewMaker {
    std::function<std::shared_ptr<typename K::SetView>(const std::shared_ptr<typename K::Set>& set, float delay)> make;
};

template <class K, class Base>
class BVMPieceSet : public Base {
public:
    using typename Base::PiecePtr;
    using SetPtr = std::shared_ptr<typename K::Set>;
    using CollectionPtr = std::shared_ptr<typename K::Collection>;
    using SetView = typename K::SetView;

    explicit BVMPieceSet(const char* className) : Base(className) {}

    // Installs the group-view maker of the calling thread's client (none removes it).
    static void setViewMaker(std::function<std::shared_ptr<SetView>(const SetPtr& set, float delay)> make);

    // Appends; the id's destination becomes "append" unless it has one.
    void pieceAdd(const PiecePtr& piece) override;
    // Appends with a destination for its id. An id keeps its first destination (a second is
    // logged); a slot outside 0..kMaxPieceSlot is logged and adds nothing.
    void pieceSet(const PiecePtr& piece, int32_t pos) override;
    void pieceDel(const PiecePtr& piece) override;

    PiecePtr pieceFind(int32_t cid) const;
    // This batch's pieces for a list of ids, or null when any is missing; none: an empty batch.
    SetPtr piecesFind(std::optional<std::string_view> list) const;
    // The destination, else the piece's slot in its current collection.
    int32_t position(const PiecePtr& piece) const;

    // Moves every piece (each once, however often the batch names it), then the group view
    // animates. The forms without a source take the first piece's collection.
    void move(const CollectionPtr& to);
    void move(const CollectionPtr& from, const CollectionPtr& to) { moveAll(from, to, {}); }
    void move(const CollectionPtr& to, float delay);
    void move(const CollectionPtr& from, const CollectionPtr& to, float delay) { moveAll(from, to, delay); }
    void destroy() override;

    const std::shared_ptr<SetView>& groupView() const { return m_view; }
    // Makes the group view when there is none and a maker is installed.
    void groupViewCreate();

    std::map<int32_t, int32_t> m_destinations;

private:
    void moveAll(const CollectionPtr& from, const CollectionPtr& to, std::optional<float> delay);
    void spend();

    std::shared_ptr<SetView> m_view;
};

} // namespace BV::Game::Cards
