// A board room's Create and quick play in the window against the local game service, by the
// mouse: the client is walked into the lobby, the mouse goes down the lobby's cells to the room,
// presses Create (or a quick-play choice), changes settings on the screen that opens, and
// presses its Create (or join). The table then played has the chosen settings: the service
// prints the settings its game begins with, and the client's table holds and shows them.

#include "tests/support/BVDrawnOver.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "core/BVData.h"
#include "game/board/BVMBoard.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameVote.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/views/BVVBilliards.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashki.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerPlace.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardCollection.h"
#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "games/yahtzee/views/BVVYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "lobby/rooms/BVSCategory.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/view/BVVSelectable.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

bool settled()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav ? nav->LastSceneInStack() : nullptr;
    return screen && nav->noAnimPlaying() && !nav->touchBlocked() && !(screen->layout() && screen->layout()->isWait());
}

// One press on the settings screen: the option of `group` that carries `value`.
struct Choice {
    const char* group;
    const char* value;
};

// What the client's table shows, or why it does not show what was chosen.
using TableCheck = std::function<std::string(Game::BVVGame&)>;

struct CreateCase {
    const char* name;
    const char* edition;
    const char* handle;
    // The lobby's category that holds the game.
    const char* category;
    // The room's button that opens the settings screen: "CreateButton", or a quick-play choice.
    const char* roomButton;
    std::vector<Choice> choices;
    // The settings the service's game begins with: attribute -> value.
    std::map<std::string, std::string> played;
    TableCheck shown;
    // Then the table's own back arrow is clicked: it asks whether to leave (or leaves).
    bool leaveByBack = false;
    // The words the settings screen shows when it opens, or what differs.
    std::function<std::string(const Platform::BVNodePtr&)> screenWords;
    // The profile the window presents.
    const char* device = "phone-portrait";
    // A check with its own memory, made fresh for each run (in place of `shown`).
    TableCheck (*makeShown)() = nullptr;
};

void PrintTo(const CreateCase& c, std::ostream* os)
{
    *os << c.name;
}

// The screen that opened over the room: the create-table screen in the game window, or the
// quick-play screen over the room.
Platform::BVNodePtr settingsScreen(const Platform::BVNodePtr& root, bool quick)
{
    if (quick) {
        auto s = root->componentInChildren<Game::BVVGameQuickConvention>(false);
        return s && shown(s) ? s->node() : nullptr;
    }
    auto s = root->componentInChildren<Game::BVVGameConvention>(false);
    return s && shown(s) ? s->node() : nullptr;
}

// The option node of `group` on the screen that carries `value`, and whether it is on.
std::shared_ptr<Views::BVVSelection> option(const Platform::BVNodePtr& screen, const Choice& c)
{
    auto group = findNamed(screen, c.group);
    if (!group)
        return nullptr;
    if (auto one = group->component<Views::BVVSelectableGroup>())
        return one->getSelectable(c.value);
    if (auto many = group->component<Views::BVVSelectableMultiGroup>())
        return many->getSelectable(c.value);
    return nullptr;
}

class CreateDriver {
public:
    explicit CreateDriver(const CreateCase& c) : m_case(c), m_shown(c.makeShown ? c.makeShown() : c.shown) {}

    std::string failure;
    std::string steps;
    bool pressed = false; // the settings screen's own button
    bool showed = false;  // the table shows the chosen settings
    bool left = false;    // the table's back arrow asked to leave, or left

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        mouse.scene = &scene;
        mouse.window = window;
        m_window = window;
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::signIn);
        if (++m_frames > kMostFrames) {
            shoot(*window, "stuck");
            failure = "stuck after: " + steps + (m_last.empty() ? "" : " (" + m_last + ")");
            host.requestStop();
            return;
        }
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        auto root = scene.root();
        const bool quick = std::string(m_case.roomButton) != "CreateButton";
        switch (m_step) {
        case Step::signIn:
            if (!m_road->arrived()) {
                m_road->step();
                return;
            }
            m_step = Step::lobby;
            return;
        case Step::lobby:
            walkToTheRoom(root);
            return;
        case Step::room:
            if (!settled() || ++m_still < 60)
                return;
            if (!mouse.click(findNamed(root, m_case.roomButton))) {
                fail(host, std::string("the room's ") + m_case.roomButton + " takes no click");
                return;
            }
            steps += std::string(m_case.roomButton) + " ";
            m_step = Step::screen;
            m_still = 0;
            return;
        case Step::screen: {
            auto screen = settingsScreen(root, quick);
            if (!screen || !settled() || ++m_still < 30) {
                m_last = "no settings screen shown";
                return;
            }
            if (m_choice == 0 && m_drags == 0) {
                shoot(*window, "screen");
                if (m_case.screenWords)
                    if (auto wrong = m_case.screenWords(screen); !wrong.empty()) {
                        fail(host, "the settings screen reads " + wrong);
                        return;
                    }
            }
            if (m_choice < m_case.choices.size()) {
                const auto& c = m_case.choices[m_choice];
                auto o = option(screen, c);
                if (!o || !o->m_toggle) {
                    fail(host, std::string("the screen has no option ") + c.value + " of " + c.group);
                    return;
                }
                if (!mouse.clickPoint(o->m_toggle->node())) {
                    auto rows = findNamed(screen, "Viewport");
                    if (!rows || ++m_drags > 40) {
                        fail(host, std::string("the option ") + c.value + " of " + c.group + " takes no click");
                        return;
                    }
                    // Below the fold: the finger drags the screen's rows up, at their right edge
                    // where no control lies.
                    const auto r = Platform::boundsOf(rows->worldCorners());
                    const float x = r.x + r.width - 12.0f, y = r.y + r.height * 0.3f;
                    mouse.drag({x, y}, {x, y + r.height * 0.3f});
                    m_wait = 20;
                    return;
                }
                mouse.click(o->m_toggle->node());
                steps += std::string(c.group) + "=" + c.value + " ";
                ++m_choice;
                m_wait = 20;
                return;
            }
            auto button = findNamed(screen, quick ? "JoinButton" : "CreateButton");
            if (!mouse.click(button)) {
                fail(host, "the screen's button takes no click");
                return;
            }
            steps += quick ? "join " : "create ";
            pressed = true;
            m_step = Step::table;
            return;
        }
        case Step::table: {
            auto view = root->componentInChildren<Game::BVVGame>(false);
            if (!view || !shown(view)) {
                m_last = "no table shown";
                return;
            }
            m_last = m_shown(*view);
            // The loading area (and its bars) goes once the table shows.
            if (m_last.empty() && findNamed(findNamed(root, "BVVGameWindow"), "BackLoad"))
                m_last = "the loading area is still over the table";
            // A fault that stands fails at once.
            if (!m_last.empty() && m_last[0] == '!') {
                fail(host, m_last.substr(1));
                return;
            }
            if (!m_last.empty()) {
                m_still = 0;
                return;
            }
            // Shown for a moment, not only on one frame.
            if (++m_still > 30) {
                shoot(*window, "table");
                showed = true;
                if (!m_case.leaveByBack) {
                    host.requestStop();
                    return;
                }
                m_step = Step::leave;
                m_still = 0;
            }
            return;
        }
        case Step::leave: {
            auto view = root->componentInChildren<Game::BVVGame>(false);
            auto question = root->componentInChildren<Game::BVVGameVoteExit>(false);
            if ((question && shown(question) && question->isShowModal()) || (m_backs > 0 && (!view || !shown(view)))) {
                shoot(*window, "leave");
                left = true;
                host.requestStop();
                return;
            }
            if (!settled() || ++m_still < 30)
                return;
            // The table's own bar, not the loading or settings area's.
            auto back = findNamed(findNamed(findNamed(root, "BVVGameWindow"), "Game"), "BackButton");
            if (!back) {
                m_last = "the table has no back arrow";
                return;
            }
            if (!mouse.click(back)) {
                m_last = "the table's back arrow takes no click (something lies over it)";
                return;
            }
            steps += "back ";
            ++m_backs;
            m_still = 0;
            m_wait = 30;
            return;
        }
        }
    }

private:
    enum class Step { signIn, lobby, room, screen, table, leave };
    static constexpr int32_t kMostFrames = 60 * 150;

    // The window as NAME-WHAT.png under BV_WINDOW_SHOTS, when it is set.
    void shoot(Platform::BVWindow& window, const std::string& what)
    {
        const char* dir = std::getenv("BV_WINDOW_SHOTS");
        if (!dir || !*dir)
            return;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        window.draw(std::filesystem::path(dir) / (std::string(m_case.name) + "-" + what + ".png"));
    }

    void fail(Host::BVHost& host, const std::string& why)
    {
        if (m_window)
            shoot(*m_window, "failed");
        failure = why + " after: " + steps;
        host.requestStop();
    }

    // The mouse on the lobby's cell that leads to the room: the room's own, its game's, or the
    // category that holds it.
    void walkToTheRoom(const Platform::BVNodePtr& root)
    {
        if (Host::BVScreenShots::topScreen() == "BVSRoom") {
            m_step = Step::room;
            m_still = 0;
            return;
        }
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* category = nav ? dynamic_cast<Lobby::BVSCategory*>(nav->LastSceneInStack()) : nullptr;
        if (!category || !settled() || ++m_still < 30)
            return;
        auto grid = findNamed(category->node(), "GridLayOutGroup");
        if (!grid)
            return;
        const std::string handle = m_case.handle;
        for (const std::string& want : {handle + ".1", handle, std::string(m_case.category)})
            for (const auto& cell : grid->children()) {
                const std::string& name = cell->name();
                const bool match = name == want || (name.size() > want.size() &&
                                                    name.compare(name.size() - want.size() - 1, std::string::npos,
                                                                 "." + want) == 0);
                if (match && cell->activeInHierarchy() && mouse.click(cell)) {
                    steps += name + " ";
                    m_still = 0;
                    m_wait = 30;
                    return;
                }
            }
        m_last = "no lobby cell leads to the room among:";
        for (const auto& cell : grid->children())
            m_last += " " + cell->name();
    }

    const CreateCase& m_case;
    Mouse mouse;
    TableCheck m_shown;
    Platform::BVWindow* m_window = nullptr;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    Step m_step = Step::signIn;
    size_t m_choice = 0;
    int32_t m_frames = 0, m_still = 0, m_wait = 0, m_drags = 0, m_backs = 0;
    std::string m_last;
};

// ---- What the client's table shows

template <class Convention>
std::shared_ptr<Convention> settingsOf(Game::BVVGame& view)
{
    auto model = view.model();
    return model ? std::dynamic_pointer_cast<Convention>(model->m_convention) : nullptr;
}

// Checkers: I play black, on the board and in the table's settings.
std::string checkersBlack(Game::BVVGame& g)
{
    auto* view = dynamic_cast<Game::Shashki::BVVShashki*>(&g);
    auto board = view && view->m_board ? view->m_board->model() : nullptr;
    auto settings = settingsOf<Game::Shashki::Convention::BVMShashkiConvention>(g);
    if (!board || !settings || board->color() == 0)
        return "no board dealt";
    if (settings->m_color != 2)
        return "the table's settings name colour " + std::to_string(settings->m_color);
    if (board->isWhite())
        return "my pieces are white";
    return {};
}

using Game::Nardi::Convention::BVMNardiConvention;

// The short game to five wins, of the first type, as the table's settings hold it.
std::string nardikToFive(Game::BVVGame& g)
{
    auto settings = settingsOf<BVMNardiConvention>(g);
    if (!settings)
        return "no settings on the table";
    if (settings->m_winsNumber != 5 || settings->m_type)
        return "the table plays to " + std::to_string(settings->m_winsNumber) + ", type " +
               std::to_string(settings->m_type ? 2 : 1);
    return {};
}

// The short game with the doubling cube on the board.
std::string nardikDoubling(Game::BVVGame& g)
{
    auto* view = dynamic_cast<Game::Nardi::BVVNardi*>(&g);
    auto settings = settingsOf<BVMNardiConvention>(g);
    if (!view || !settings)
        return "no settings on the table";
    if (!settings->m_dave)
        return "the table plays without the doubling cube";
    if (!view->m_board || !view->m_board->m_dave || !view->m_board->m_dave->activeInHierarchy())
        return "the board shows no doubling cube";
    return {};
}

// The words of the first shown label named `name` at or under `from`.
std::string shownText(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from || !from->activeInHierarchy())
        return {};
    if (from->name() == name)
        if (auto l = from->component<Platform::BVLabel>(); l && l->isEnabled() && !l->text().empty())
            return l->text();
    for (const auto& c : from->children())
        if (auto t = shownText(c, name); !t.empty())
            return t;
    return {};
}

// The other player's seat reads the service's player's name.
std::string otherSeatNamed(Game::BVVGame& g, const std::string& nick)
{
    for (int32_t pid = 1; pid <= 2; ++pid) {
        auto seat = g.place(pid);
        auto model = seat ? seat->model() : nullptr;
        if (!model || !model->m_user || seat->isMyPlace())
            continue;
        const std::string shown = shownText(seat->node(), "Nick");
        if (shown != nick)
            return "the other seat reads \"" + shown + "\", not \"" + nick + "\"";
        return {};
    }
    return "no other player seated";
}

// What lies over the other player's picture at a poker table, empty when nothing does.
std::string pokerOtherPictureFault(Game::BVVGame& g, const Platform::BVScene& scene)
{
    for (int32_t pid = 1; pid <= 2; ++pid) {
        auto other = g.place(pid);
        if (!other || other->isMyPlace() || !other->model() || !other->model()->m_user)
            continue;
        auto avatar = findNamed(other->node(), "AvatarFrame");
        if (!avatar || !avatar->activeInHierarchy())
            return "the other seat shows no picture";
        if (auto over = drawnOver(scene, avatar); !over.empty())
            return "the other seat's picture lies under " + over;
    }
    return {};
}

// What lies wrong at my seat once my cards are dealt: my two cards one over the other, or
// something drawn over my seat's badge.
std::string pokerMySeatFault(Game::Poker::Place::BVVPokerPlaceMy& seat, const Platform::BVScene& scene)
{
    auto hand = seat.handView();
    if (!hand)
        return "my cards are not dealt";
    std::vector<Platform::BVRect> cards;
    for (auto& v : hand->pieces())
        if (auto card = v.lock(); card && card->model() && card->model()->id() > 0 && shown(card))
            cards.push_back(Platform::boundsOf(card->node()->worldCorners()));
    if (cards.size() < 2)
        return "my cards are not dealt";
    const auto &a = cards[0], &b = cards[1];
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    if (w > 0.0f && h > 0.0f && w * h > 0.5f * a.width * a.height)
        return "my two cards lie one over the other";
    if (auto badge = seat.m_placeBaseMy ? seat.m_placeBaseMy->node() : nullptr)
        if (auto over = drawnOver(scene, badge); !over.empty())
            return "my seat lies under " + over;
    // My stack stays in sight while I choose what to stake: shown, on the screen, clear of my
    // cards and of anything drawn over it.
    auto plate = seat.m_balance && seat.m_balance->node() ? seat.m_balance->node()->parent() : nullptr;
    const std::string stack = shownText(plate, "Words");
    if (stack.find_first_of("0123456789") == std::string::npos)
        return "my stack is not shown (\"" + stack + "\")";
    if (!onScreen(scene, plate))
        return "my stack lies off the screen";
    if (auto over = drawnOver(scene, plate); !over.empty())
        return "my stack lies under " + over;
    const auto r = Platform::boundsOf(plate->worldCorners());
    for (const auto& c : cards)
        if (std::min(r.x + r.width, c.x + c.width) > std::max(r.x, c.x) &&
            std::min(r.y + r.height, c.y + c.height) > std::max(r.y, c.y))
            return "my stack lies under my cards";
    return {};
}

// The seats as a person sees them from the moment the other player sits: its picture clear,
// and at my turn my cards apart and nothing over my seat. A fault may pass for a moment (a deal
// in flight, a seat being laid); one that stays fails at once.
TableCheck pokerSeatsClear()
{
    struct Seen {
        int32_t pictureFaulty = 0, mineFaulty = 0, mineClear = 0;
    };
    auto seen = std::make_shared<Seen>();
    return [seen](Game::BVVGame& g) -> std::string {
        auto* view = dynamic_cast<Game::Poker::BVVPoker*>(&g);
        auto* seat = view ? dynamic_cast<Game::Poker::Place::BVVPokerPlaceMy*>(view->placeMy()) : nullptr;
        auto* scene = view && view->node() ? view->node()->scene() : nullptr;
        if (!seat || !scene)
            return "no seat of mine";
        const std::string picture = pokerOtherPictureFault(g, *scene);
        seen->pictureFaulty = picture.empty() ? 0 : seen->pictureFaulty + 1;
        // A seat's Join shown over a seated player takes a press even for one frame.
        const bool join = picture.size() > 5 && picture.compare(picture.size() - 5, 5, "/Join") == 0;
        if (seen->pictureFaulty > 20 || join)
            return "!" + picture;
        bool offered = false;
        for (const auto& b : {seat->m_buttonWhite, seat->m_buttonRed, seat->m_buttonGreen, seat->m_buttonYellow})
            offered = offered || (shown(b) && b->interactable());
        if (!offered)
            return seen->mineClear >= 30 ? picture : "waiting for my turn";
        const std::string mine = pokerMySeatFault(*seat, *scene);
        seen->mineFaulty = mine.empty() ? 0 : seen->mineFaulty + 1;
        seen->mineClear = mine.empty() ? seen->mineClear + 1 : 0;
        if (seen->mineFaulty > 60)
            return "!at my turn: " + mine;
        return !mine.empty() ? mine : picture;
    };
}

// Every shown label's words at or under `from`, in drawing order, one blank between.
std::string wordsUnder(const Platform::BVNodePtr& from)
{
    if (!from || !from->activeInHierarchy())
        return {};
    std::string out;
    if (auto l = from->component<Platform::BVLabel>(); l && l->isEnabled() && !l->text().empty())
        out = l->text();
    for (const auto& c : from->children())
        if (auto t = wordsUnder(c); !t.empty())
            out += (out.empty() ? "" : " ") + t;
    return out;
}

// Poker's create screen: the time row gives a move's time, never "0:00" (a poker table has no
// game clock), and the foot counts down the minute the screen stays.
std::string pokerScreenWords(const Platform::BVNodePtr& screen)
{
    std::string times = wordsUnder(findNamed(screen, "Times"));
    if (times.empty())
        times = wordsUnder(findNamed(screen, "Time"));
    if (times != "Move 0:20")
        return "\"" + times + "\" as its time, not \"Move 0:20\"";
    const std::string foot = wordsUnder(findNamed(screen, "CreateTimer"));
    const std::string lead = "Leaving the table in ";
    const std::string left = foot.rfind(lead, 0) == 0 ? foot.substr(lead.size()) : std::string();
    if (left != "1:00" && !(left.size() == 4 && left.rfind("0:5", 0) == 0))
        return "\"" + foot + "\" at its foot";
    // The buy-in stands under its title, never as a bare amount.
    const std::string buyin = wordsUnder(findNamed(screen, "Buyin"));
    const std::string title = wordsUnder(findNamed(screen, "BuyinTitle"));
    if (buyin.empty() || title != "Buy-in")
        return "the buy-in \"" + buyin + "\" under the title \"" + title + "\", not \"Buy-in\"";
    return {};
}

// Poker: a table of two seats, as chosen.
std::string pokerTwoSeats(Game::BVVGame& g)
{
    auto settings = settingsOf<Game::Poker::Convention::BVMPokerConvention>(g);
    if (!dynamic_cast<Game::Poker::BVVPoker*>(&g) || !settings)
        return "no poker settings on the table";
    if (settings->m_placeCount != 2)
        return "the table has " + std::to_string(settings->m_placeCount) + " seats";
    return {};
}

// A two-seat table, its seats clear at both players' turns.
TableCheck pokerTwoSeatsClear()
{
    return [seats = pokerSeatsClear()](Game::BVVGame& g) {
        // The seats from the first frame the table shows, before its settings are read.
        auto atSeats = seats(g);
        auto fault = pokerTwoSeats(g);
        return !atSeats.empty() && atSeats[0] == '!' ? atSeats : fault.empty() ? atSeats : fault;
    };
}

// Pool: the sides keep their colours from game to game.
std::string poolNoSwap(Game::BVVGame& g)
{
    auto settings = settingsOf<Game::Billiards::BVMBilliardsConvention>(g);
    if (!dynamic_cast<Game::Billiards::BVVBilliards*>(&g) || !settings)
        return "no pool settings on the table";
    if (settings->m_swapSides)
        return "the table swaps the sides";
    return otherSeatNamed(g, "Ivan");
}

// Yahtzee: the table plays without the doubling rule, and my first throw is offered.
std::string yahtzeeNoDoubling(Game::BVVGame& g)
{
    auto settings = settingsOf<Game::Yahtzee::Convention::BVMYahtzeeConvention>(g);
    if (!dynamic_cast<Game::Yahtzee::BVVYahtzee*>(&g) || !settings)
        return "no Yahtzee settings on the table";
    if (settings->m_double)
        return "the table plays with the doubling rule";
    auto box = g.node() ? g.node()->componentInChildren<Game::Yahtzee::BVVYahtzeeBoxMy>(false) : nullptr;
    if (!box || !box->m_buttonThrow || !shown(box->m_buttonThrow) || !box->m_buttonThrow->isInteractable())
        return "no throw offered to me";
    return {};
}

const CreateCase kCases[] = {
    {"checkers_create_black", "shashki", "shashki", "board", "CreateButton", {{"VyborCveta", "2"}}, {{"color", "2"}},
     checkersBlack},
    {"backgammon_create_to_five", "nardi", "nardik", "board", "CreateButton", {{"Maxscore", "5"}, {"ChangeType", "1"}},
     {{"maxscore", "5"}, {"type", "1"}}, nardikToFive},
    // The quick choice "without doubling", then the doubling switched on and "off" off.
    {"backgammon_quick_with_doubling", "nardi", "nardik", "board", "PlayQuick2Button", {{"Dave", "1"}, {"Dave", "0"}},
     {{"upstake", "1"}}, nardikDoubling},
    // Poker's service prints no settings line: the table's own settings are the check.
    // Two seats, in every profile: both seats clear at either player's turn.
    {"poker_create_two_seats", "poker", "pokers_texas", "casino", "CreateButton", {{"Places", "2"}}, {}, nullptr,
     true, pokerScreenWords, "phone-portrait", pokerTwoSeatsClear},
    {"poker_create_two_seats_phone_landscape", "poker", "pokers_texas", "casino", "CreateButton", {{"Places", "2"}}, {},
     nullptr, true, pokerScreenWords, "phone-landscape", pokerTwoSeatsClear},
    {"poker_create_two_seats_tablet_portrait", "poker", "pokers_texas", "casino", "CreateButton", {{"Places", "2"}}, {},
     nullptr, true, pokerScreenWords, "tablet-portrait", pokerTwoSeatsClear},
    {"poker_create_two_seats_tablet_landscape", "poker", "pokers_texas", "casino", "CreateButton", {{"Places", "2"}}, {},
     nullptr, true, pokerScreenWords, "tablet-landscape", pokerTwoSeatsClear},
    {"pool_create_no_swap", "pool", "pool_8", "billiards", "CreateButton", {{"SwapSides", "2"}}, {{"swapsides", "0"}},
     poolNoSwap, true},
    {"yahtzee_create_no_doubling", "yahtzee", "yahtzee", "dice", "CreateButton", {{"Double", "0"}},
     {{"double", "0"}}, yahtzeeNoDoubling, true},
};

class BoardCreateWindow : public testing::TestWithParam<CreateCase> {};

TEST_P(BoardCreateWindow, TheTablePlayedHasTheSettingsChosenByMouse)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto& c = GetParam();
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    // The service goes with the test, also when an assertion ends it early.
    struct StopAtEnd {
        Child& child;
        ~StopAtEnd() { child.stop(); }
    } stopAtEnd{service};
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    CreateDriver d(c);
    Host::BVHostOptions o;
    o.edition = c.edition;
    o.device = c.device;
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem";
    o.window = true;
    o.seconds = 240; // a guard only: the driver ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&d, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        d.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    ASSERT_TRUE(d.pressed) << d.failure;
    EXPECT_TRUE(d.showed) << d.failure;
    if (c.leaveByBack) {
        EXPECT_TRUE(d.left) << d.failure;
    }
    if (c.played.empty())
        return;
    // The settings the service's new table plays with.
    const std::string line = std::string("service: /") + c.handle + "/1/15 plays ";
    ASSERT_TRUE(service.waitFor(line, 20)) << "the service began no game at the created table: " << service.text;
    service.stop();
    const auto at = service.text.find(line) + line.size();
    auto played = Common::BVData::bvDataFromString(service.text.substr(at, service.text.find('\n', at) - at));
    ASSERT_TRUE(played) << service.text.substr(at, 400);
    for (const auto& [attr, value] : c.played)
        EXPECT_EQ(played->attrStr(attr).value_or("(none)"), value) << attr;
}

INSTANTIATE_TEST_SUITE_P(Rooms, BoardCreateWindow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test

#endif
