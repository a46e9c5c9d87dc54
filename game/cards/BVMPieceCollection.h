#pragma once
// BVMPieceCollection: a container with a view that can hide the ids of pieces entering it,
// finds pieces by id or id list, and gives ids to face-down pieces (the use family).
// Base is the kind's named container (BVMCardContainer, BVMBoneContainer).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::Cards {

template <class K, class Base>
class BVMPieceCollection : public Base {
public:
    using typename Base::PiecePtr;
    using CollectionView = typename K::CollectionView;
    using SetPtr = std::shared_ptr<typename K::Set>;

    explicit BVMPieceCollection(const char* className) : Base(className) {}

    std::shared_ptr<CollectionView> view() const { return m_view.lock(); }
    // Set by the collection view made for this model.
    void setView(const std::shared_ptr<CollectionView>& view) { m_view = view; }

    // Appends; with m_nullify the piece turns face down, otherwise the collection sorts.
    void pieceAdd(const PiecePtr& piece) override;
    // Never sorts; with m_nullify the piece turns face down.
    void pieceSet(const PiecePtr& piece, int32_t pos) override;

    virtual void sortPieces() {}
    // Unlinks the pieces from their views, empties the list, then the view cleans (animated).
    virtual void clean();
    virtual void cleanImmediate();
    virtual std::string save() { return {}; }
    virtual void load(const std::string& data) {}

    // ---- Finds (placeholders skipped; id 0 finds the first face-down piece)
    PiecePtr pieceFind(int32_t cid) const;
    // A batch of every listed piece, or null unless all are found; null for no list.
    SetPtr piecesFind(std::optional<std::string_view> list) const;
    // A batch of whatever was found; null for no list.
    SetPtr piecesAnyFind(std::optional<std::string_view> list) const;

    // ---- Use: face-down pieces learn their ids
    PiecePtr pieceUse() const { return this->pieceLast(); }
    // The piece with that id, else the first face-down piece, which takes the id; null when
    // there is none or the id names no piece of the kind (logged).
    PiecePtr pieceUse(int32_t cid);
    SetPtr piecesUse() const;
    // In list order; an entry that finds no piece is skipped. A list with an entry that names
    // no piece of the kind is logged and changes nothing (empty batch).
    SetPtr piecesUse(std::optional<std::string_view> list);
    SetPtr piecesUseCount(int32_t count) const;

    std::string m_name;
    bool m_nullify = false;

protected:
    void unlinkViews();
    SetPtr findAll(std::optional<std::string_view> list, int32_t (*read)(std::string_view)) const;
    PiecePtr faceDownFree(const std::vector<bool>& used, int32_t& index) const;

    std::weak_ptr<CollectionView> m_view;
};

} // namespace BV::Game::Cards
