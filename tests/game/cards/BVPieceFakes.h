/*
 * Lets model tests run without a scene: the models talk to view interfaces, and the fakes here
 * answer from plain public fields and note each call that a test may want to check. Templates hold
 * what cards and bones have in common, and the concrete types fill in the interface, model and
 * collection types and add what differs. The fakes draw nothing and pass nothing back to the
 * models, so a test sets up any state it needs by hand. Errors are checked through the log of the
 * runtime that each test owns.
 */
#pragma once
// Recording views and a private client runtime for the card and bone model tests.

#include "game/cards/BVBoneViews.h"
#include "game/cards/BVCardViews.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// Each test logs into a client of its own, so error lines can be read back.
struct BVPieceTest : ::testing::Test {
    // Must stay above scope, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the scope ends while its runtime still exists.
    Common::BVRuntime runtime{std::make_shared<Common::BVManualClock>()};
    Common::BVRuntime::Scope scope{runtime};

    // Copies the matching entries while holding the log's lock, so the caller can go through the
    // result without it.
    std::vector<std::string> errors()
    {
        std::vector<std::string> out;
        std::lock_guard lock(runtime.log().lock);
        for (const auto& entry : runtime.log().archive)
            if (entry.find("!ERROR! ") != std::string::npos)
                out.push_back(entry);
        return out;
    }
    // Looks at error entries only, so the same text in an ordinary log line does not count. An
    // empty text matches as soon as there is any error.
    bool logged(const std::string& text)
    {
        for (const auto& e : errors())
            if (e.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// A non-null owner for views that sit in a game view.
inline BV::Platform::BVNode* fakeOwner()
{
    // Lends its address and nothing else. The result may be compared, with null or with itself,
    // but never dereferenced, as no node lives there. Every call returns the same pointer.
    static char owner;
    return reinterpret_cast<BV::Platform::BVNode*>(&owner);
}

// One recorded move. The delayed flag tells which overload was called, which the delay alone could
// not, since a delayed move may be given 0.
template <class CollectionView>
struct BVMoveCall {
    std::shared_ptr<CollectionView> from;
    std::shared_ptr<CollectionView> to;
    int32_t position = -1;
    bool delayed = false;
    float delay = 0;
};

// The common part of the card and bone views. Both move overloads append to one list, so the order
// of calls is kept across them. setModel stores the pointer without telling the model, and clear
// and destroy only count: the model, owner and recorded moves stay as they were.
template <class Base, class Model, class CollectionView>
struct BVFakePieceView : Base {
    bool m_disclosed = false;
    std::shared_ptr<Model> m_model;
    // Null unless a test sets it; fakeOwner() gives a value for a view that should seem to have an
    // owner.
    BV::Platform::BVNode* m_owner = nullptr;
    std::vector<BVMoveCall<CollectionView>> moves;
    int clears = 0, destroys = 0;

    bool disclosed() const override { return m_disclosed; }
    void setDisclosed(bool d) override { m_disclosed = d; }
    std::shared_ptr<Model> model() const override { return m_model; }
    void setModel(const std::shared_ptr<Model>& m) override { m_model = m; }
    BV::Platform::BVNode* owner() const override { return m_owner; }
    void move(const std::shared_ptr<CollectionView>& from, const std::shared_ptr<CollectionView>& to,
              int32_t position) override
    {
        moves.push_back({from, to, position, false, 0});
    }
    void move(const std::shared_ptr<CollectionView>& from, const std::shared_ptr<CollectionView>& to, int32_t position,
              float delay) override
    {
        moves.push_back({from, to, position, true, delay});
    }
    void clear() override { ++clears; }
    void destroy() override { ++destroys; }
};

struct BVFakeCardView : BVFakePieceView<Game::Cards::Card::IBVVCard, Game::Cards::Card::BVMCard,
                                        Game::Cards::Card::IBVVCardCollection> {
    void flipHorizontal(float) override {}
};

struct BVFakeBoneView : BVFakePieceView<Game::Cards::Bone::IBVVBone, Game::Cards::Bone::BVMBone,
                                        Game::Cards::Bone::IBVVBoneCollection> {
    bool m_templated = false;
    bool templated() const override { return m_templated; }
    void setTemplated(bool t) override { m_templated = t; }
};

// Reports itself as undisclosed, without model or owner, and ignores moves. showSuit only counts
// and leaves m_showSuit alone: after two calls suitShows is 2, while showsSuit() still returns
// what the test set.
struct BVFakeTrumpView : Game::Cards::Card::IBVVCardTrump {
    bool m_showSuit = false;
    int suitShows = 0;
    bool disclosed() const override { return false; }
    void setDisclosed(bool) override {}
    std::shared_ptr<Game::Cards::Card::BVMCard> model() const override { return nullptr; }
    void setModel(const std::shared_ptr<Game::Cards::Card::BVMCard>&) override {}
    BV::Platform::BVNode* owner() const override { return nullptr; }
    void move(const std::shared_ptr<Game::Cards::Card::IBVVCardCollection>&,
              const std::shared_ptr<Game::Cards::Card::IBVVCardCollection>&, int32_t) override {}
    void move(const std::shared_ptr<Game::Cards::Card::IBVVCardCollection>&,
              const std::shared_ptr<Game::Cards::Card::IBVVCardCollection>&, int32_t, float) override {}
    void clear() override {}
    void destroy() override {}
    void flipHorizontal(float) override {}
    bool showsSuit() const override { return m_showSuit; }
    void showSuit() override { ++suitShows; }
};

// Counts the two kinds of clean apart, so a test can tell which one the model asked for.
template <class Base>
struct BVFakeCollectionViewOf : Base {
    // Every value given to setDelay, in call order, so repeated or changing delays can be checked.
    std::vector<float> delays;
    int cleans = 0, immediateCleans = 0, restores = 0;
    void setDelay(float d) override { delays.push_back(d); }
    void clean() override { ++cleans; }
    void cleanImmediate() override { ++immediateCleans; }
    void restore() override { ++restores; }
};

using BVFakeCardCollectionView = BVFakeCollectionViewOf<Game::Cards::Card::IBVVCardCollection>;
using BVFakeBoneCollectionView = BVFakeCollectionViewOf<Game::Cards::Bone::IBVVBoneCollection>;

// Adds the deck's three events to the collection counters. The card passed in is not kept, so a
// test learns how many were drawn or returned, not which.
struct BVFakeCardDeckView : BVFakeCollectionViewOf<Game::Cards::Card::IBVVCardDeck> {
    int returns = 0, draws = 0, shuffles = 0;
    void onReturnCard(const std::shared_ptr<Game::Cards::Card::BVMCard>&) override { ++returns; }
    void onDrawCard(const std::shared_ptr<Game::Cards::Card::BVMCard>&) override { ++draws; }
    void onShuffle() override { ++shuffles; }
};

struct BVFakeBoneDeckView : BVFakeCollectionViewOf<Game::Cards::Bone::IBVVBoneDeck> {
    int returns = 0, draws = 0, shuffles = 0;
    void onReturnBone(const std::shared_ptr<Game::Cards::Bone::BVMBone>&) override { ++returns; }
    void onDrawBone(const std::shared_ptr<Game::Cards::Bone::BVMBone>&) override { ++draws; }
    void onShuffle() override { ++shuffles; }
};

// The view of a group that moves as one. Only the last pair of collections is kept, while moves
// counts every call.
template <class Base, class Set, class CollectionView>
struct BVFakeSetViewOf : Base {
    std::weak_ptr<Set> m_model; // weakly, as the batch owns its group view
    int moves = 0;
    bool delayed = false;
    std::shared_ptr<CollectionView> from, to;
    void move(const std::shared_ptr<CollectionView>& f, const std::shared_ptr<CollectionView>& t) override
    {
        ++moves;
        from = f;
        to = t;
        // Moving ends the link to the batch, so m_model.lock() gives null afterwards until
        // setModel is called again.
        m_model.reset();
    }
    void move(const std::shared_ptr<CollectionView>& f, const std::shared_ptr<CollectionView>& t, float) override
    {
        // Goes through the plain move, so one plain and one delayed call make moves 2. The length
        // of the delay is dropped, and delayed stays true once set.
        move(f, t);
        delayed = true;
    }
    void setModel(const std::shared_ptr<Set>& s) override { m_model = s; }
};

using BVFakeCardSetView = BVFakeSetViewOf<Game::Cards::Card::IBVVCardSet, Game::Cards::Card::BVMCardSet,
                                          Game::Cards::Card::IBVVCardCollection>;
using BVFakeBoneSetView = BVFakeSetViewOf<Game::Cards::Bone::IBVVBoneSet, Game::Cards::Bone::BVMBoneSet,
                                          Game::Cards::Bone::IBVVBoneCollection>;

} // namespace BV::Test
