// The Thousand table of the local service on a complete client over loopback: the client signs
// in, opens the game screen at the table and sits down; the service deals and offers a bid, and
// the real table view shows the cards: my hand with its seven cards, the others' fans and the
// bid dialog. Every wait is bounded in real time, as the network works on its own thread.
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceThousand.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "games/thousand/views/BVVTysacha.h"
#include "games/thousand/views/BVVTysachaModals.h"
#include "games/thousand/BVATysacha.h"
#include "games/thousand/BVMTysacha.h"
#include "model/tables/BVMTable.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "game/cards/hands/BVVCardHand.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct ThousandClient : GameWindowClient {
    BVServiceThousand thousand{service, joins};
    ThousandClient()
    {
        client.with([] {
            Game::Tysacha::BVATysacha::registerController();
            auto storage = Views::BVVGameStorage::getInstance();
            auto game = std::make_shared<Views::BVGame>();
            game->gameName = "thousand";
            game->m_gameAdapterName = Game::Tysacha::BVATysacha::kClassName;
            game->GameView = Game::Tysacha::BVVTysacha::registerTemplate();
            storage->games.push_back(game);
            storage->create();
        });
    }
    std::shared_ptr<Game::Tysacha::BVVTysacha> tableView()
    {
        auto w = window();
        return w ? std::dynamic_pointer_cast<Game::Tysacha::BVVTysacha>(w->gameView()) : nullptr;
    }
    std::shared_ptr<Game::Tysacha::BVMTysacha> model()
    {
        auto v = tableView();
        return v ? v->tysacha() : nullptr;
    }
};

size_t shown(const std::shared_ptr<Game::Cards::Card::BVMCardHand>& hand)
{
    auto* v = hand ? dynamic_cast<Game::Cards::Card::BVVCardHand*>(hand->view().get()) : nullptr;
    size_t n = 0;
    for (const auto& c : v ? v->livePieces() : std::vector<std::shared_ptr<Game::Cards::Card::BVVCard>>{})
        if (c && c->node() && c->node()->activeInHierarchy() && c->node()->worldRect().width > 0.0f)
            ++n;
    return n;
}

TEST(ThousandPlay, TheDealtTableShowsEveryHandAndTheBidDialog)
{
    ThousandClient w;
    ASSERT_TRUE(w.signIn());
    w.open(std::make_shared<Models::BVMTable>("thousand", 1, 1));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] { return w.tableView() != nullptr; })) << "no Thousand table view";
    ASSERT_TRUE(w.until([&] {
        auto m = w.model();
        auto* my = m ? m->seatMy() : nullptr;
        return my && shown(my->m_hand) == 7;
    })) << "my seven cards are not on screen";
    ASSERT_TRUE(w.until([&] {
        auto m = w.model();
        if (!m)
            return false;
        for (int32_t i = 0; i < m->placeCount(); ++i) {
            auto* s = m->seatAt(i);
            if (s && s != m->seatMy() && shown(s->m_hand) != 7)
                return false;
        }
        return true;
    })) << "the others' cards are not on screen";
    EXPECT_TRUE(w.until([&] {
        auto d = w.client.scene().root()->componentInChildren<Game::Tysacha::Modal::BVVTysachaBet>(false);
        return d && d->node() && d->node()->activeInHierarchy();
    })) << "no bid dialog";
}

} // namespace
} // namespace BV::Test
