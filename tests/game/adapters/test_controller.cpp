// The adapter with the framework's server-ruled controller base in place of the recording
// one, through the bridge the application uses: the handshake seats the user, the controller
// learns its seat, and its requests reach the server through the adapter.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"

namespace BV::Test {
namespace {

class RealController : public AdapterTest {
protected:
    RealController()
    {
        m_real = std::make_shared<Game::BVGameCentralizedBase>();
        auto real = m_real;
        Game::BVAdapterServices::current()->createGame = [real](const std::string&) {
            return Game::BVAGameController::make(real);
        };
    }
    std::shared_ptr<Game::BVGameCentralizedBase> m_real;
};

// A table that has its settings already: no create-table screen is needed, which this
// headless test does not have.
TEST_F(RealController, HandshakeSeatsTheControllerAndItsRequestsGoOut)
{
    auto k = m_table->config();
    k.convention = "<convention bet=\"10\"/>";
    m_table->setConfig(k);
    ASSERT_TRUE(create());
    ASSERT_TRUE(m_real->rootAdapter());
    m_adapter->gameLoaded(); // no view in this test: report the loading for it
    ASSERT_TRUE(pump([&] { return m_adapter->isPlayer(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_real->m_myId, BVPackPeer::kUser);
    EXPECT_EQ(m_real->m_myPlace, 1);
    EXPECT_EQ(m_real->gameHandle(), "durak");
    ASSERT_TRUE(m_table->gameOffer());
    ASSERT_TRUE(pump([&] { return state("state_adapter_game_offer"); }));
    m_adapter->gameAccept();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_table->gameBegin());
    ASSERT_TRUE(pump([&] { return m_real->isGameRun(); }));
    m_adapter->destroy(false);
    EXPECT_FALSE(m_real->rootAdapter());
}

// A player announced at a second seat leaves the first in the controller's model too, so the
// view draws one seat for them.
class ModelledController : public Game::BVGameCentralizedBase {
public:
    bool onCreate() override
    {
        buildModelAndView(std::make_shared<Game::BVMGame>());
        return BVGameCentralizedBase::onCreate();
    }
};

class RealControllerWithModel : public AdapterTest {
protected:
    RealControllerWithModel()
    {
        m_real = std::make_shared<ModelledController>();
        auto real = m_real;
        Game::BVAdapterServices::current()->createGame = [real](const std::string&) {
            return Game::BVAGameController::make(real);
        };
    }
    std::shared_ptr<ModelledController> m_real;
};

TEST_F(RealControllerWithModel, APlayerAnnouncedAtAnotherSeatMovesThere)
{
    auto k = m_table->config();
    k.convention = "<convention bet=\"10\"/>";
    k.gameId = 16; // seats as the server names them
    m_table->setConfig(k);
    ASSERT_TRUE(create());
    m_adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return m_adapter->isPlayer(); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_real->m_model);
    for (int pid : {3, 2})
        ASSERT_TRUE(m_table->push("/table_update", "<player_add><user id=\"31\" places=\"" + std::to_string(pid) +
                                                       "\"/></player_add>") &&
                    readThrough());
    std::vector<int32_t> held;
    for (const auto& seat : m_real->m_model->m_places)
        if (seat->m_user && seat->m_user->id() == 31)
            held.push_back(seat->m_place ? seat->m_place->id() : 0);
    EXPECT_EQ(held, std::vector<int32_t>{2});
}

// With the registry's services, a handle the game storage does not list makes no controller:
// the window's createGame fails and nothing is sent.
TEST_F(RealController, TheRegistryMakesNoControllerForAnUnlistedGame)
{
    auto services = Game::BVAdapterServices::withRegistry();
    services->session = m_client.m_session;
    Game::BVAdapterServices::install(services);
    ASSERT_TRUE(m_signedIn);
    EXPECT_FALSE(m_adapter->createGame(m_model, nullptr));
    EXPECT_FALSE(m_adapter->isCreated());
    ASSERT_TRUE(m_client.roundTrip(m_peer));
    EXPECT_EQ(sent("/client_ready"), 0u);
}

} // namespace
} // namespace BV::Test
