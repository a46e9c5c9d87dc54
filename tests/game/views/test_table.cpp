// The table views of complete Durak clients at one table of two to six seats (the seats harness
// and its relay): every seat's client makes its table view through its own window, and after
// every record each view shows the same table from its own side: its own seat at the bottom,
// the others around in seat order, the same people in the same seats, the same seat to move.
#include "tests/seats/BVSeatsHarness.h"

#include "tests/game/views/BVGameViewFixture.h"

#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVGameUser.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "ui/media/frame/BVVFrameViews.h"

#include <gtest/gtest.h>

#include <random>

namespace BV::Test {
namespace {

using Game::Durak::BVADurak;
using Game::Durak::BVMDurak;
namespace Records = Game::Durak::BVDurakRecords;

// One client's screen: its scene, its modal place and manager, its game window.
struct SeatScreen {
    Trace trace;
    Platform::BVScene scene;
    Platform::BVNodePtr game, modals;
    std::shared_ptr<Views::BVVModalManager> mgr;
    std::shared_ptr<ViewTestWindow> window;
    SeatScreen()
    {
        scene.setSize(1080.0f, 1920.0f);
        game = scene.root()->addChild("Game");
        modals = scene.root()->addChild("ModalPlace");
        for (auto& n : {game, modals})
            n->transform().setAnchors({0, 0}, {1, 1});
        mgr = std::make_shared<Views::BVVModalManager>(modals);
        mgr->create();
        window = std::make_shared<ViewTestWindow>(game, trace);
    }
    ~SeatScreen()
    {
        if (!mgr->isDestroy())
            mgr->destroy();
    }
};

// The client's controller, made with its table view from the client's window.
class ViewDurak : public BVADurak {
public:
    std::weak_ptr<Game::IBVVGameWindow> screenWindow;
    size_t records = 0;

protected:
    bool onCreate() override
    {
        m_window = screenWindow;
        return BVADurak::onCreate();
    }
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        if (data)
            ++records;
        return BVADurak::onReceive(error, data);
    }
};

std::string convention(int seats)
{
    return "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) +
           "\" turntime=\"3600\" roundtime=\"36000\" deck=\"1\" rules=\"1\"/>";
}

class DurakTableViews : public ::testing::TestWithParam<int> {
protected:
    DurakTableViews()
        : h(GetParam(), "durak2_podkidnoy", [] { return std::make_shared<ViewDurak>(); }, 7, convention(GetParam()))
    {
        for (auto& s : h.seats) {
            screens.push_back(s->with([] { return std::make_unique<SeatScreen>(); }));
            s->with([&] { Game::BVVGameTemplates::registerAll(); });
            game(s)->screenWindow = screens.back()->window;
            rngs.emplace_back(s->pid * 17u);
        }
        seen.resize(h.seats.size());
    }
    ~DurakTableViews() override
    {
        for (size_t k = 0; k < h.seats.size(); ++k)
            h.seats[k]->with([&] { screens[k].reset(); });
    }
    static std::shared_ptr<ViewDurak> game(const std::unique_ptr<BVSeat>& s) { return s->as<ViewDurak>(); }
    std::shared_ptr<Game::BVVGame> view(size_t k) const { return screens[k]->window->view; }

    // Every client's frame after its bus step: the views wake, start and lay out.
    void frames()
    {
        for (size_t k = 0; k < h.seats.size(); ++k)
            h.seats[k]->with([&] { screens[k]->scene.frame(); });
    }
    void step(int rounds = 1)
    {
        for (int i = 0; i < rounds; ++i) {
            h.stepExcept({});
            frames();
        }
    }
    void botsMove()
    {
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto& s = h.seats[k];
            s->with([&] {
                auto m = game(s)->durak();
                if (!m || game(s)->m_state != 2)
                    return;
                auto state = m->saveRecoverData()->toString();
                if (state == seen[k])
                    return;
                auto moves = m->table().legalMoves(s->pid - 1);
                if (moves.empty())
                    return;
                seen[k] = state;
                std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
                game(s)->gameSendAll(Records::move(moves[pick(rngs[k])]));
            });
        }
    }

    // What client k draws for seat pid: the position, the nick, and whether it glows as the
    // seat to move.
    struct Drawn {
        int32_t position = -1;
        std::string nick;
        int32_t user = 0; // the user the seat's badge is bound to
        bool running = false;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn(size_t k, int32_t pid)
    {
        return h.seats[k]->with([&] {
            Drawn d;
            auto seat = view(k)->place(pid);
            if (!seat)
                return d;
            auto marker = seat->node()->parent();
            d.position = std::stoi(marker->name().substr(5));
            auto user = seat->m_placeBase ? seat->m_placeBase->m_user : nullptr;
            d.nick = user && user->m_nick ? user->m_nick->text() : "";
            d.user = user && user->m_model && user->m_model->m_user ? user->m_model->m_user->id() : 0;
            d.running = seat->m_running;
            return d;
        });
    }

    // Every view shows the table from its own side, and all agree on who sits where and moves.
    void checkViews()
    {
        const int32_t n = static_cast<int32_t>(h.seats.size());
        for (size_t k = 0; k < h.seats.size(); ++k) {
            ASSERT_TRUE(view(k)) << "seat " << k + 1 << " has no table view";
            ASSERT_EQ(static_cast<int32_t>(view(k)->m_places.size()), n);
            int32_t mine = h.seats[k]->pid;
            for (int32_t pid = 1; pid <= n; ++pid) {
                auto d = drawn(k, pid), first = drawn(0, pid);
                ASSERT_EQ(d.position, (pid - mine + n) % n) << "client " << mine << ", seat " << pid;
                ASSERT_EQ(d.nick, first.nick) << "client " << mine << ", seat " << pid;
                // The harness seats users 100, 101, ... in seats 1, 2, ...
                ASSERT_EQ(d.user, 99 + pid) << "client " << mine << ", seat " << pid;
                ASSERT_EQ(d.running, first.running) << "client " << mine << ", seat " << pid;
            }
            auto my = view(k)->place(mine);
            auto key = my->node()->parent()->component<Views::BVVTemplate>();
            ASSERT_EQ(key->upperContext(), "MY") << "client " << mine;
        }
    }

    BVSeatsHarness h;
    std::vector<std::unique_ptr<SeatScreen>> screens;
    std::vector<std::mt19937> rngs;
    std::vector<std::string> seen;
};

TEST_P(DurakTableViews, EverySeatShowsTheSameTableFromItsOwnSide)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    step(3);
    ASSERT_TRUE(h.quiet());
    frames();
    checkViews();
    if (HasFatalFailure())
        return;
    // Play on and look again whenever every seat has applied the same number of records.
    size_t lastChecked = 0;
    int checks = 0;
    for (int round = 0; round < 400 && checks < 15; ++round) {
        botsMove();
        step();
        size_t r = game(h.seats[0])->records;
        bool same = true;
        for (auto& s : h.seats)
            same = same && game(s)->records == r;
        if (!same || r == lastChecked)
            continue;
        ASSERT_TRUE(h.quiet());
        frames();
        lastChecked = r;
        ++checks;
        checkViews();
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(checks, 3) << "the bots played too few records";
}

INSTANTIATE_TEST_SUITE_P(Seats, DurakTableViews, ::testing::Values(2, 3, 4, 5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Seats"; });

} // namespace
} // namespace BV::Test
