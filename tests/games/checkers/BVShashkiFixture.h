#pragma once
// One signed-in client at a scripted checkers table with the real controller, the standard
// adapter over loopback and the scripted table playing the server. The game view records the
// calls the model makes of it.

#include "tests/support/BVCentralizedHarness.h"
#include "tests/game/framework/BVControllerFixture.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include "games/checkers/BVAShashki.h"
#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "model/tables/BVMPlace.h"

#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Shashki {

using namespace BV::Game::Shashki;

struct TraceHolder {
    Trace trace;
};

// The framework's recording view, which also counts the clears of the last move's marks.
class ShashkiGameView : public RecordingGameView, public IBVVShashki {
public:
    using RecordingGameView::RecordingGameView;
    void clearLastMove() override { ++clears; }
    int32_t clears = 0;
};

class ShashkiWindow : private TraceHolder, public RecordingWindow {
public:
    ShashkiWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<ShashkiGameView> view = std::make_shared<ShashkiGameView>(TraceHolder::trace);
    Game::IBVVGamePtr LoadGameView() override { return view; }
};

constexpr int32_t kOther = 4201;
constexpr int32_t kMe = BVPackPeer::kUser;

inline BVPackPeerTable::Config shashkiTable(const std::string& handle = "shashki", bool swap = false)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 9;
    k.gameId = handle == "ugolki" ? 39 : handle == "poddavki" ? 13 : 8;
    k.places = 2;
    k.turnTime = 5;
    k.gameTime = 600;
    k.players = {{kOther, 1}};
    k.convention = std::string(R"(<convention bet="10000" places="2" turntime="5" roundtime="600" color="1" swapsides=")") +
                   (swap ? "1" : "0") + R"(" config="2" house="0"/>)";
    return k;
}

struct ShashkiTest : BVCentralizedHarness<BVAShashki, ShashkiWindow> {
    explicit ShashkiTest(BVPackPeerTable::Config config = shashkiTable()) : BVCentralizedHarness(config) {}

    std::shared_ptr<BVMShashki> model() const { return game->shashki(); }
    BVMShashkiBoard& board() const { return *model()->m_board; }
    BVShashkiSeat* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<BVShashkiSeat*>(m->placeByUserId(uid).get()) : nullptr;
    }
    BVMShashkiPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }

    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text)
    {
        auto& log = client.m_rt.runtime().log();
        std::lock_guard guard(log.lock);
        int32_t n = 0;
        for (const auto& e : log.archive)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    static std::string timer() { return "<timer turntime=\"5\" roundtime=\"600\"/>"; }
    // A round begin: the other user plays `otherColor`, I the other colour; `board` the chips.
    bool roundBegin(int32_t myColor, const std::string& board, std::vector<int32_t> order = {kOther, kMe})
    {
        std::string users = "<users>";
        for (int32_t uid : order)
            users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<game color=\"" +
                     std::to_string(uid == kMe ? myColor : 3 - myColor) + "\"/></user>";
        return table->push("/round_begin", users + "</users><game state=\"round_run\"><board>" + board + "</board></game>") &&
               through();
    }
    // An offer to a user: its `step` children as written.
    bool offer(int32_t uid, const std::string& steps)
    {
        return table->push("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer() + steps + "</user>") &&
               through();
    }
    // A relayed move: the mover's `turn` attributes as written, the users in the given order.
    bool relay(int32_t mover, const std::string& turnAttrs, std::vector<int32_t> order = {kOther, kMe})
    {
        std::string payload;
        for (int32_t uid : order) {
            payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
            if (uid == mover)
                payload += "<turn " + turnAttrs + "/>";
            payload += "</user>";
        }
        return table->push("/turn_make", payload) && through();
    }

    // The board's queue as text: "move 9-18", "del 13", "king 27" (its piece's cell).
    std::vector<std::string> queue() const;
    // The cells and colour codes of the pieces: "21:1 30:2".
    std::string pieces() const;
    // The offered paths: "21>30,39 21,30>39".
    std::string library() const;
};

} // namespace BV::Test::Shashki
