#pragma once
// BVGameExternalBase: the base of the controllers of games on the external game node. To the
// game it looks like the centralized base, over the external adapter (root), plus the node's
// table context and the two test entry points of the game's test panel.

#include "game/framework/BVGameRoundsBase.h"
#include "game/framework/IBVGameExternal1.h"
#include "game/framework/IBVAdapter.h"

#include <string>

namespace BV::Game {

class BVGameExternalBase : public BVGameRoundsBase<IBVGameExternal1, IBVAdapterExternal> {
public:
    explicit BVGameExternalBase(const char* className = "BVGameExternalBase") : BVGameRoundsBase(className) {}

    virtual void onGameBeginEx(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual void onContextExternal(const BVErrorPtr& error, const BVDataPtr& data) {}

    void rootContextExternal(const BVErrorPtr& error, const BVDataPtr& dataContext) override
    {
        onContextExternal(error, dataContext);
    }
    void sendTestCmd(const std::string& command);
    void sendGameJoinEx();
};

} // namespace BV::Game
