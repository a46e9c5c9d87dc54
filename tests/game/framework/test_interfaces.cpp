// The contract headers stand on their own.
#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameCasinoCentralized1.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameDistributed1.h"
#include "game/framework/IBVGameExternal1.h"
#include "game/framework/IBVGameSlotCentralized1.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/IBVVGameUser.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/framework/IBVAdapter.h"

#include "core/BVError.h"

#include <gtest/gtest.h>

using namespace BV::Game;

// Error arguments can be null, so a caller may pass nullptr or an error object with code 0 to mean
// success.
TEST(GameTypes, ErrorArgumentCountsOnlyWithACode)
{
    EXPECT_FALSE(isError(nullptr));
    // The object exists here, which shows that isError looks at the code and not just at the
    // pointer.
    EXPECT_FALSE(isError(std::make_shared<BV::Common::BVError>(int32_t(0))));
    EXPECT_TRUE(isError(std::make_shared<BV::Common::BVError>(int32_t(9100001))));
}
