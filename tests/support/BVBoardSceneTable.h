#pragma once
// One signed-in client seated at a scripted two-seat board table over loopback (checkers, chess,
// backgammon), its real controller showing the table on the product's views in a headless
// scene: what the server's commands make the client build can be counted in the scene.

#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVSceneTableWindow.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVShashka.h"
#include "platform/files/BVResourceDir.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

constexpr int32_t kBoardOther = 4201;

inline BVPackPeerTable::Config boardTable(const std::string& handle, int32_t gameId)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 9;
    k.gameId = gameId;
    k.places = 2;
    k.turnTime = 20;
    k.gameTime = 600;
    k.players = {{kBoardOther, 1}};
    k.convention = R"(<convention bet="10000" places="2" turntime="20" roundtime="600" color="1" swapsides="0"/>)";
    return k;
}

template <class Controller, class View>
struct BVBoardSceneTable : BVCentralizedHarness<Controller, BVSceneTableWindow<View>> {
    using Base = BVCentralizedHarness<Controller, BVSceneTableWindow<View>>;
    explicit BVBoardSceneTable(BVPackPeerTable::Config config) : Base(config)
    {
        this->client.m_rt.runtime().setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
    }

    // A round begin: I play white, the other user black; `game` the game node's inside.
    bool roundBegin(const std::string& game)
    {
        std::string users = "<users>";
        for (int32_t uid : {kBoardOther, BVPackPeer::kUser})
            users += "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"600\"/><game color=\"" +
                     std::to_string(uid == BVPackPeer::kUser ? 1 : 2) + "\"/></user>";
        const bool ok = this->table->push("/round_begin", users + "</users><game state=\"round_run\">" + game + "</game>") &&
                        this->through();
        return ok;
    }
    // The client still answers: a server request sent now comes back.
    bool answers() { return this->client.roundTrip(this->peer); }

    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text)
    {
        auto& log = this->client.m_rt.runtime().log();
        std::lock_guard guard(log.lock);
        int32_t n = 0;
        for (const auto& e : log.archive)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::shared_ptr<View> view() const { return this->window->view; }
    Platform::BVNodePtr boardNode() const
    {
        auto v = view();
        auto board = v ? v->template findFirst<Game::Board::BVVBoard>() : nullptr;
        return board ? board->node() : nullptr;
    }
    // The pieces' views under the board view, those waiting for destruction among them.
    size_t pieceViews() const
    {
        return BVSceneTableWindow<View>::count(boardNode(), [](const Platform::BVNode& n) {
            return n.template component<Game::Board::BVVShashka>() != nullptr;
        });
    }
    // The pieces on a cell of the model's board.
    size_t onCell(const Game::Board::BVMBoard& board, int32_t i) const
    {
        auto c = board.cell(i);
        return c && c->shashkas() ? c->shashkas()->size() : 0;
    }
    // Every node under the table view, those waiting for destruction among them.
    size_t tableNodes() const { return BVSceneTableWindow<View>::count(this->window->viewNode); }
};

} // namespace BV::Test
