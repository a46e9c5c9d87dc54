// Moves my client makes for me, seen in the window: at Durak a person who never presses Take or
// Pass still plays on (to the result, or until a take made for me has gathered and play went
// on), since a seat with no move left takes (when it defends) or passes by itself. Each such move
// says so in the log, a take for me gathers the table's cards into my hand on screen, and my
// seat's name stays shown while my Take or Pass button shows.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameUser.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowCards.h"

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVPieceParts.h"
#include "host/BVHostLogFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

namespace Durak = Game::Durak;

size_t countOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// A take made for me: the cards that lay on the field when it was declared.
struct TakeSeen {
    std::set<int32_t> cards, reached; // reached: seen in my hand's row since the bout ended
    int frames = 0;     // since the bout ended
    bool ended = false; // the field emptied
    bool gathered = false;
};

struct DurakByItself {
    TableRun r;
    Stillness s;
    bool takeWasMine = false; // the fall-back pressed Take: the next take is my own
    bool takingSeen = false;
    std::vector<TakeSeen> takes;
    int nameChecks = 0;
    int flicksAtGather = -1; // my flicks when the first take made for me stood in my row

    // Enough seen once a take made for me has gathered and I have played on three times: the
    // whole game would add minutes and no more evidence (the other window tests play to results).
    bool seenEnough() const { return flicksAtGather >= 0 && r.player.flicks >= flicksAtGather + 3; }

    // My move, once the table is still: a card the view offers me to one place, by a flick. No
    // button, unless the table stays still far longer than a made-for-me move takes (a card I
    // could beat with goes to more than one place: the flick cannot choose).
    bool move(Game::BVVGame& g)
    {
        auto* view = dynamic_cast<Durak::BVVDurak*>(&g);
        auto m = view ? view->durak() : nullptr;
        auto* seat = view ? dynamic_cast<Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        watchTakes(*view, *m, *seat);
        checkName(*seat);
        if (seenEnough()) {
            r.player.done = true;
            return false;
        }
        const auto state = m->saveRecoverData()->toString();
        const int still = s.see(state) + 1;
        if (still < 20)
            return false;
        if (still % 150 == 0)
            s.tries = 0;
        if (still > 2400) {
            r.player.failure = "stuck: " + buttonsShown(*seat) + " in " + state;
            return false;
        }
        // The hand's last cards first (its trumps and high cards): spent early, they leave me
        // bouts I cannot beat later, which I take without a press.
        auto& pieces = seat->m_hand->pieces();
        if (s.tries < 2)
            for (auto at = pieces.rbegin(); at != pieces.rend(); ++at)
                if (flickToItsOnePlace(r.player, *view, m->getAvail(), at->lock())) {
                    ++s.tries;
                    return true;
                }
        if (still < 600)
            return false;
        if (auto b = clickGreenOrRed(r.player, *seat)) {
            takeWasMine = takeWasMine || b == seat->m_buttonRed;
            ++s.tries;
            ++r.player.buttons;
            return true;
        }
        return false;
    }

    // A take declared at my seat that I did not press; its cards end in my hand's row.
    void watchTakes(Durak::BVVDurak& view, Durak::BVMDurak& m, Durak::BVVDurakPlaceMy& seat)
    {
        const auto& t = m.table();
        auto me = seat.model();
        const bool myTake = me && m.takes() == 1 && m.next() == me->id();
        if (myTake && !takingSeen) {
            if (!takeWasMine) {
                TakeSeen s;
                for (int32_t c : t.m_field)
                    if (c > 0)
                        s.cards.insert(c);
                takes.push_back(s);
                if (r.player.mouse.window)
                    r.player.shoot(*r.player.mouse.window, "take-for-me-" + std::to_string(takes.size()));
            }
            takeWasMine = false;
        }
        takingSeen = myTake;
        for (auto& s : takes) {
            if (s.gathered)
                continue;
            if (!s.ended && std::all_of(t.m_field.begin(), t.m_field.end(), [](int32_t c) { return c <= 0; }))
                s.ended = true;
            if (!s.ended)
                continue;
            ++s.frames;
            // Each card counts once it has stood in my row: the next bout may already have
            // taken one out again (the bots play on while a loaded machine draws slowly).
            for (auto& w : seat.m_hand->pieces())
                if (auto v = w.lock(); v && v->model() && s.cards.count(v->model()->id()) && inHand(view, v))
                    s.reached.insert(v->model()->id());
            s.gathered = s.reached.size() == s.cards.size();
            if (s.gathered && flicksAtGather < 0)
                flicksAtGather = r.player.flicks;
            if (!s.gathered && s.frames > 400)
                r.player.failure = "a take made for me left its cards off my hand's row";
        }
    }

    // While Take or Pass shows, my name shows beside it.
    void checkName(Durak::BVVDurakPlaceMy& seat)
    {
        if (!shown(seat.m_buttonRed) && !shown(seat.m_buttonGreen))
            return;
        auto user = seat.m_placeBase ? seat.m_placeBase->m_user : nullptr;
        if (!user || !user->m_nick || !shown(user->m_nick) || user->m_nick->text().empty())
            r.player.failure = "my name is gone while my Take or Pass button shows";
        if (nameChecks++ == 0 && r.player.mouse.window)
            r.player.shoot(*r.player.mouse.window, "button");
    }
};

std::string readLog(const std::filesystem::path& data)
{
    std::ifstream in(data / Host::BVHostLogFile::kName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct MovesForMeWindow : ::testing::TestWithParam<const char*> {};

TEST_P(MovesForMeWindow, DurakWithoutPressingTakeOrPassTakesAndPassesForMeOnScreenAndPlaysOn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    DurakByItself d;
    d.r.device = GetParam();
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"); dir && *dir) {
        d.r.player.shots = dir;
        d.r.player.shotName = std::string("durak-for-me-") + GetParam();
    }
    d.r.player.settle = 20; // a whole game in the suite's time: the flicked card needs no longer
    d.r.player.move = [&d](Game::BVVGame& g) { return d.move(g); };
    ASSERT_TRUE(d.r.run("")) << d.r.service.text;
    ASSERT_TRUE(d.r.player.failure.empty()) << d.r.player.failure;
    EXPECT_TRUE(d.r.player.finished || d.seenEnough())
        << "no result: " << d.r.player.flicks << " flicks, " << d.r.player.buttons << " buttons";
    const auto log = readLog(d.r.data.path());
    const size_t forMe = countOf(log, "is made for me");
    EXPECT_GT(forMe, 0u) << "no move was made for me";
    // Every take made for me is one the log tells of, and each gathered the table on screen.
    EXPECT_GE(countOf(log, "the take is made for me"), d.takes.size());
    // A take whose cards stay off my row fails the run (the deals differ from run to run; most
    // have several takes for me, and one that ends the game is looked at no more once the result
    // shows).
    EXPECT_GT(d.nameChecks, 0) << "my Take or Pass never showed";
    std::cout << "moves made for me: " << forMe << ", takes among them seen on screen: " << d.takes.size() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Devices, MovesForMeWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
