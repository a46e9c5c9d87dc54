#pragma once
// Helpers of the Bura tests: card ids by suit and value, deals with chosen cards at chosen
// positions, tables set up by hand, a recording controller host, and a model at a table.

#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVBuraTable.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVMBuraPlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVMGameContext.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BV::Test::Bura {

using namespace BV::Game::Bura;

enum Suit { S = 1, C = 2, D = 3, H = 4 };
enum Rank { J = 11, Q = 12, K = 13, A = 14 };

// The wire id of a card: value 6..14 of suit 1..4.
constexpr int32_t card(int32_t suit, int32_t value)
{
    return (suit - 1) * 13 + value - 1;
}

// A 36-card order with the given cards at the given positions, the rest in deck order.
inline BVBuraCards orderWith(const std::map<int32_t, int32_t>& at)
{
    BVBuraCards rest;
    for (int32_t id : BVBuraTable::deckIds()) {
        bool placed = false;
        for (auto& [pos, c] : at)
            placed = placed || c == id;
        if (!placed)
            rest.push_back(id);
    }
    BVBuraCards out(BVBuraTable::kDeckSize, 0);
    size_t r = 0;
    for (int32_t i = 0; i < BVBuraTable::kDeckSize; ++i) {
        auto it = at.find(i);
        out[static_cast<size_t>(i)] = it != at.end() ? it->second : rest[r++];
    }
    return out;
}

// A table of `seats` seats (all occupied unless listed in `empty`) of the given game type.
inline BVBuraTable makeTable(int32_t seats, int32_t type = 2, std::vector<int32_t> empty = {})
{
    BVBuraTable t;
    t.setSeats(seats);
    t.m_winByBura = type == 2 ? 2 : 1;
    t.gameTypeSet(type);
    for (int32_t e : empty)
        t.m_seats[static_cast<size_t>(e)].occupied = false;
    return t;
}

// Every card the table holds anywhere, sorted.
inline BVBuraCards everyCard(const BVBuraTable& t)
{
    BVBuraCards all = t.m_stock;
    for (int32_t c : t.m_grid)
        if (c)
            all.push_back(c);
    for (const auto& s : t.m_seats) {
        all.insert(all.end(), s.hand.begin(), s.hand.end());
        all.insert(all.end(), s.trick.begin(), s.trick.end());
    }
    if (!t.m_empty && t.m_trumpPiece)
        all.push_back(t.m_trumpPiece);
    std::sort(all.begin(), all.end());
    return all;
}

inline std::string list(const std::vector<int32_t>& v)
{
    return buraWriteList(v);
}

// The model's card collections against its table value: every card object lies in one
// collection only and knows it lies there, no id is held twice, the face-up trump waits outside
// them, and each collection holds the table's cards in the table's order. With the table's
// whole deck (everyCard) this is every card in exactly one collection.
inline ::testing::AssertionResult cardsInOneCollection(const BVMBura& m)
{
    namespace Card = BV::Game::Cards::Card;
    std::vector<std::pair<std::string, const Card::BVMCardCollection*>> holders{{"stock", m.m_deck.get()},
                                                                               {"grid", m.m_field.get()}};
    for (int32_t i = 0; i < m.placeCount(); ++i)
        if (const auto* seat = m.seatAt(i)) {
            holders.emplace_back("hand " + std::to_string(i), seat->m_hand.get());
            holders.emplace_back("tricks " + std::to_string(i), seat->m_trick.get());
        }
    std::set<const Card::BVMCard*> seen;
    std::set<int32_t> ids;
    for (const auto& [name, holder] : holders) {
        if (!holder)
            return ::testing::AssertionFailure() << "no " << name;
        for (const auto& c : holder->cards()) {
            if (c->isGap())
                continue;
            if (!seen.insert(c.get()).second || !ids.insert(c->id()).second)
                return ::testing::AssertionFailure() << "card " << c->id() << " twice, again in " << name;
            if (c->location().get() != holder)
                return ::testing::AssertionFailure() << "card " << c->id() << " in " << name << " lies elsewhere";
        }
    }
    if (m.m_trumpPiece && (seen.count(m.m_trumpPiece.get()) || ids.count(m.m_trumpPiece->id())))
        return ::testing::AssertionFailure() << "the face-up trump " << m.m_trumpPiece->id() << " is in a collection";
    if (!m.cardsInStep())
        return ::testing::AssertionFailure() << "the collections are not the table's";
    return ::testing::AssertionSuccess();
}

inline bool logged(const std::string& text)
{
    return BV::Common::BVCommon::logHistory().find(text) != std::string::npos;
}

inline BV::Common::BVDataPtr xml(const std::string& text)
{
    return BV::Common::BVData::bvDataFromString(text);
}

inline BV::Common::BVDataPtr shuffleNode(const BVBuraCards& order)
{
    auto n = BV::Common::BVData::bvData("ShuffleDeck");
    for (size_t i = 0; i < order.size(); ++i)
        n->attrAdd("c" + std::to_string(i), order[i]);
    return n;
}
inline BV::Common::BVDataPtr turnNode(const BVBuraCards& cards, int32_t player)
{
    auto n = BV::Common::BVData::bvData("Turn");
    n->attrAdd("cards", std::optional<std::string>(list(cards)));
    n->attrAdd("player", player);
    return n;
}

// Records every call of the model to its controller.
struct RecordingHost : IBVBuraHost {
    int32_t m_state = 0;
    std::vector<BV::Common::BVDataPtr> sent;
    std::vector<BV::Common::BVDataPtr> saved;
    int32_t reloads = 0;
    int32_t shuffles = 0;
    int32_t roundEnds = 0;
    int32_t gameEnds = 0;
    std::map<int32_t, bool> clocks;
    int32_t state() const override { return m_state; }
    void setState(int32_t state) override { m_state = state; }
    void sendAll(const BV::Common::BVDataPtr& record) override { sent.push_back(record); }
    void saveRecoverData(const BV::Common::BVDataPtr& snapshot) override { saved.push_back(snapshot); }
    void loadRecoverData() override { ++reloads; }
    bool inStep() const override { return m_inStep; }
    bool m_inStep = false;
    void shuffle(int32_t) override { ++shuffles; }
    void seatClock(int32_t seat, bool run) override { clocks[seat] = run; }
    void sendRoundEnd() override { ++roundEnds; }
    void sendGameEnd() override { ++gameEnds; }
};

struct ModelHost : Models::IBVModelHost {
    int32_t user = 101;
    int32_t userId() const override { return user; }
    std::string appVersion() const override { return "3.1.0"; }
};

// A Bura model seated at a table whose places hold users 101, 102, ... (0 in `users` = empty).
class BuraModelTest : public ::testing::Test {
protected:
    BVTestRuntime rt;
    std::shared_ptr<ModelHost> modelHost = std::make_shared<ModelHost>();
    RecordingHost host;
    std::shared_ptr<BVMBura> model;

    BuraModelTest() { Models::BVModelCache::current()->hostSet(modelHost); }
    ~BuraModelTest() override
    {
        if (model) {
            model->m_host = nullptr;
            model->destroy();
        }
    }

    std::shared_ptr<BVMBura> seat(const std::vector<int32_t>& users, const std::string& handle = "bura")
    {
        auto m = std::make_shared<BVMBura>();
        auto table = std::make_shared<Models::BVMTable>(handle, 3, 41);
        for (size_t i = 0; i < users.size(); ++i)
            table->m_places.push_back(std::make_shared<Models::BVMPlace>(
                static_cast<int32_t>(i + 1), users[i] ? Models::BVMUser::bvUser(users[i]) : nullptr));
        auto ctx = std::make_shared<Game::BVMGameContext>();
        ctx->m_table = table;
        m->enterAsPlayer(ctx);
        BVMBuraConvention conv(handle);
        conv.useDefault();
        m->applyConvention(conv);
        m->m_host = &host;
        return m;
    }

};

} // namespace BV::Test::Bura
