#pragma once
// BVMGameContext: the snapshot of a table that a game receives when the user enters it: the
// table, the table data as received, the seated users' nodes by seat number and the game's
// state node. BVMCasinoGameContext keys the map by the seats a casino user holds. Each game
// derives its own and reads its state in doLoad.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <map>

namespace BV::Game {

class BVMGameContext : public BVMGameObject {
public:
    explicit BVMGameContext(const char* className = "BVMGameContext");
    BVMGameContext(const BVMTablePtr& table, const BVDataPtr& data, const char* className = "BVMGameContext");

    virtual void load(const BVMTablePtr& table, const BVDataPtr& data);
    virtual void doLoad(const BVMTablePtr& table, const BVDataPtr& data) {}

    BVDataPtr m_data;
    BVMTablePtr m_table;
    std::map<int32_t, BVDataPtr> m_dataUsers;
    BVDataPtr m_dataGame;

protected:
    // Adds a seat's node; a seat number that comes twice keeps its first node (logged).
    void addUser(int32_t seat, const BVDataPtr& node);
};

class BVMCasinoGameContext : public BVMGameContext {
public:
    BVMCasinoGameContext();
    BVMCasinoGameContext(const BVMTablePtr& table, const BVDataPtr& data);

    void load(const BVMTablePtr& table, const BVDataPtr& data) override;
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override {}
};

} // namespace BV::Game
