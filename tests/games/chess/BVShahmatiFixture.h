#pragma once
// One signed-in client at a scripted chess table with the real controller, the standard
// adapter over loopback and the scripted table playing the server. The game view records the
// calls the model makes of it: the clears of the last move's marks and the promotion prompts.

#include "tests/support/BVCentralizedHarness.h"
#include "tests/game/framework/BVControllerFixture.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include "games/chess/BVAShahmati.h"
#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"
#include "model/tables/BVMPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Shahmati {

using namespace BV::Game::Shahmati;

struct TraceHolder {
    Trace trace;
};

class ShahmatiGameView : public RecordingGameView, public IBVVShahmati {
public:
    using RecordingGameView::RecordingGameView;
    void clearLastMove() override { ++clears; }
    void showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice) override
    {
        prompts.push_back(choice);
    }
    int32_t clears = 0;
    std::vector<std::shared_ptr<Modal::BVMShahmatiChangeFigure>> prompts;
};

class ShahmatiWindow : private TraceHolder, public RecordingWindow {
public:
    ShahmatiWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<ShahmatiGameView> view = std::make_shared<ShahmatiGameView>(TraceHolder::trace);
    Game::IBVVGamePtr LoadGameView() override { return view; }
};

constexpr int32_t kOther = 4301;
constexpr int32_t kMe = BVPackPeer::kUser;

inline BVPackPeerTable::Config shahmatiTable(bool swap = false)
{
    BVPackPeerTable::Config k;
    k.handle = "shahmati";
    k.room = 1;
    k.id = 9;
    k.gameId = 9;
    k.places = 2;
    k.turnTime = 5;
    k.gameTime = 600;
    k.players = {{kOther, 1}};
    k.convention = std::string(R"(<convention bet="10000" places="2" turntime="5" roundtime="600" color="1" swapsides=")") +
                   (swap ? "1" : "0") + R"("/>)";
    return k;
}

struct ShahmatiTest : BVCentralizedHarness<BVAShahmati, ShahmatiWindow> {
    explicit ShahmatiTest(BVPackPeerTable::Config config = shahmatiTable()) : BVCentralizedHarness(config) {}

    std::shared_ptr<BVMShahmati> model() const { return game->shahmati(); }
    BVMShahmatiBoard& board() const { return *model()->m_board; }
    BVShahmatiSeat* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<BVShahmatiSeat*>(m->placeByUserId(uid).get()) : nullptr;
    }
    BVMShahmatiPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    ShahmatiGameView& view() const { return *window->view; }

    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text);

    static std::string timer(int32_t game = 600) { return "<timer turntime=\"5\" roundtime=\"" + std::to_string(game) + "\"/>"; }
    // A round begin: I play `myColor`, the other user the other colour; `set` the position.
    bool roundBegin(int32_t myColor, const std::string& set, std::vector<int32_t> order = {kOther, kMe});
    // An offer to a user: its `turn` children as written.
    bool offer(int32_t uid, const std::string& turns);
    // A move report: the mover's `turn` attributes as written, the users in the given order.
    bool report(int32_t mover, const std::string& turnAttrs, std::vector<int32_t> order = {kOther, kMe});
    // The user's touches: the piece on `from`, then the cell `to`.
    void play(int32_t from, int32_t to)
    {
        board().stepNextShashka(from);
        board().stepNextCell(to);
    }
    // Runs the board's queue to its end, one step per firing of its timer.
    void runSteps();

    // The board's queue as text: "move 52-44", "del 36", "change 4=15".
    std::vector<std::string> queue() const;
    // The cells and codes of the pieces: "4:26 52:11 60:16".
    std::string pieces() const;
    // The offered destinations: "52>44,36" with each capture as "52,45x45".
    std::string library() const;
};

} // namespace BV::Test::Shahmati
