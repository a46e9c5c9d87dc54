// A person plays Preference, Thousand, Joker, Debertz and Devatka to their result in the window,
// with the mouse only, on a phone held upright and a tablet held sideways: the host's own run
// walks to the game's table of the local service, whose bots take the other seats. The window is
// a pointer platform, so the hand takes clicks: a first click on an offered card selects it, a
// second plays it. Each in-game question is answered by one of its buttons (Thousand passes its
// first bid, which goes on to the next deal); the "by drag" cases drag each offered card of my
// hand up towards the table instead. At the result the person leaves by the bar's back
// button and the leave question, back in the room. Every move is pressed through SDL's queue at a
// point where the table's own hit test finds the piece; nothing here calls the controller. A card
// that does not play on its clicks, a question whose buttons do nothing and a card of my hand off
// the screen or under a panel fail the test, and so do two seats drawn over one another.
// BV_WINDOW_SHOTS=DIR keeps the table in play and at its result as pictures.

#include "game/views/BVVGame.h"
#include "game/views/BVVGameModal.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowPieces.h"

#include "platform/device/BVPlatform.h"
#include "platform/scene/BVControls.h"

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;
namespace Card = Game::Cards::Card;

// The modals the player answers itself (the offer's votes) or that end the game: left alone here.
bool answeredElsewhere(const std::string& name)
{
    static const std::set<std::string> names{"BVVGameResult", "BVVGameVoteBegin", "BVVGameVoteRound",
                                             "BVVGameVoteExit", "BVVGameMenu", "BVVGameVoteSurrender",
                                             "BVVGameVoteDraw", "BVVGameVoteDrawAccept"};
    return names.count(name) > 0;
}

struct Case {
    const char* game;
    const char* device;
    // Each in-game question's answer: the button names tried first, in order.
    std::vector<std::string> answers;
    // Button names pressed before any other, once each in the game (the first bid's pass).
    std::vector<std::string> once = {};
    // Each offered card dragged from the hand towards the table's middle and let go there, in
    // place of the two clicks.
    bool byDrag = false;
};

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    std::string n = std::string(info.param.game) + "_" + info.param.device + (info.param.byDrag ? "_by_drag" : "");
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

class TrickGameWindow : public testing::TestWithParam<Case> {};

// What the person sees of the table: the shown questions, the seat's buttons, the cards of the
// hands that take touches (their ids, offered or not, where they lie).
struct Sight {
    std::vector<std::shared_ptr<Game::BVVGameModal>> questions;
    std::vector<std::shared_ptr<Card::BVVCard>> cards, offered, others;
    // Cards of other seats' hands that take a click (face down ones too).
    int othersTouchable = 0;
    std::string state;
};

Sight look(Platform::BVScene& scene, Game::BVVGame& view)
{
    Sight s;
    auto root = scene.root();
    for (auto& m : root->componentsInChildren<Game::BVVGameModal>(false))
        if (shown(m) && m->isShowModal() && !answeredElsewhere(m->className())) {
            s.questions.push_back(m);
            s.state += m->className() + ";";
        }
    auto* my = dynamic_cast<Game::BVVGamePlaceMy*>(view.placeMy());
    std::vector<std::shared_ptr<Card::BVVCard>> others;
    for (auto& h : root->componentsInChildren<Card::BVVCardHandActive>(false)) {
        const bool mine = my && h->player() == my->node();
        // Another seat's open hand that I play for (Preference's passer): only the cards an
        // offer lit, not a hand all of whose cards are lit as they came.
        std::vector<std::shared_ptr<Card::BVVCard>> lit;
        size_t real = 0;
        for (auto& w : h->pieces())
            if (auto v = w.lock(); v && v->model() && v->node()) {
                // A card on its way to the hand (a delayed layout) is not in it yet.
                const bool arrived = isUnder(v->node(), h->node());
                if (mine) {
                    if (arrived)
                        s.cards.push_back(v);
                    const auto r = Platform::boundsOf(v->node()->worldCorners());
                    s.state += std::to_string(v->model()->id()) + (v->m_active ? "+" : "-") + (arrived ? "@" : "~") +
                               std::to_string(static_cast<int>(r.x / 4)) + "," +
                               std::to_string(static_cast<int>(r.y / 4)) + " ";
                }
                if (v->model()->id() != 0)
                    ++real;
                if (v->m_active && v->model()->id() != 0 && arrived)
                    lit.push_back(v);
                if (!mine && v->m_active && arrived)
                    ++s.othersTouchable;
            }
        if (mine)
            s.offered.insert(s.offered.end(), lit.begin(), lit.end());
        else if (!lit.empty())
            others.insert(others.end(), lit.begin(), lit.end());
        (void)real;
    }
    s.others = others;
    for (auto& v : others)
        s.state += "other" + std::to_string(v->model()->id()) + " ";
    return s;
}

// A card of my hand that runs past either side of the screen (its middle may still be on it).
std::string pastASide(const Platform::BVScene& scene, const std::vector<std::shared_ptr<Card::BVVCard>>& cards,
                      const std::shared_ptr<Card::BVVCard>& selected)
{
    const auto s = scene.rootRect();
    for (auto& v : cards) {
        if (v == selected) // a selected card grows about its middle
            continue;
        const auto r = Platform::boundsOf(v->node()->worldCorners());
        if (r.x < s.x - 0.5f || r.x + r.width > s.x + s.width + 0.5f)
            return "card " + std::to_string(v->model()->id()) + " from x=" + std::to_string(static_cast<int>(r.x)) +
                   " to " + std::to_string(static_cast<int>(r.x + r.width)) + " on a screen " +
                   std::to_string(static_cast<int>(s.width)) + " wide";
    }
    return "";
}

// A button of the table (on its card layer) that covers a fifth of a shown card or more.
std::string buttonOverACard(Platform::BVScene& scene, Game::BVVGame& view)
{
    auto layer = view.m_gameLayer;
    if (!layer)
        return "";
    std::vector<Platform::BVRect> buttons;
    std::vector<std::string> names;
    for (auto& b : layer->componentsInChildren<Platform::BVButton>(false))
        if (shown(b) && b->isInteractable()) {
            bool onCard = false; // a card's own button is the card
            for (auto p = b->node(); p && !onCard; p = p->parent())
                onCard = p->component<Card::BVVCard>() != nullptr;
            if (onCard)
                continue;
            buttons.push_back(Platform::boundsOf(b->node()->worldCorners()));
            names.push_back(b->node()->name());
        }
    for (auto& v : scene.root()->componentsInChildren<Card::BVVCard>(false)) {
        if (!shown(v) || !v->node())
            continue;
        const auto c = Platform::boundsOf(v->node()->worldCorners());
        const float area = c.width * c.height;
        if (area <= 0.0f)
            continue;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& b = buttons[i];
            const float w = std::min(b.x + b.width, c.x + c.width) - std::max(b.x, c.x);
            const float h = std::min(b.y + b.height, c.y + c.height) - std::max(b.y, c.y);
            if (w > 0.0f && h > 0.0f && w * h >= 0.2f * area)
                return names[i] + " covers " + std::to_string(static_cast<int>(100.0f * w * h / area)) + "% of card " +
                       std::to_string(v->model() ? v->model()->id() : -1);
        }
    }
    return "";
}

std::string buttonName(const std::shared_ptr<Platform::BVButton>& b)
{
    return b && b->node() ? b->node()->name() : "";
}

// The points the service gave the players at the game's end (its last "points" line), in order.
std::vector<int32_t> pointsBy(Child& service, const std::string& game)
{
    service.waitFor("road: " + game + " points", 10);
    const std::string key = "road: " + game + " points";
    std::vector<int32_t> last;
    for (size_t at = service.text.find(key); at != std::string::npos; at = service.text.find(key, at + 1)) {
        last.clear();
        std::istringstream line(service.text.substr(at + key.size(), service.text.find('\n', at) - at - key.size()));
        for (std::string pair; line >> pair;)
            if (auto eq = pair.find('='); eq != std::string::npos)
                last.push_back(std::stoi(pair.substr(eq + 1)));
    }
    std::sort(last.begin(), last.end());
    return last;
}

// The points "Game over" shows beside the players' rows, as a person reads them, in order.
std::vector<int32_t> pointsOnScreen(Game::BVVGameResult& result, std::string& unread)
{
    std::vector<int32_t> out;
    for (auto& row : result.Player) {
        if (!row.row || !row.row->activeInHierarchy() || !row.Points)
            continue;
        const std::string t = row.Points->text();
        if (!row.Points->node()->activeInHierarchy() || t.empty()) {
            unread += (row.Nick ? row.Nick->text() : "?") + " ";
            continue;
        }
        out.push_back(std::stoi(t));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string list(const std::vector<int32_t>& v)
{
    std::string out;
    for (auto x : v)
        out += std::to_string(x) + " ";
    return out;
}

// A person's moves at a trick table, one a frame at most: each question answered by its
// buttons (the case's preferred first), each offered card clicked twice (or dragged), and the
// checks of the table as it stands (my hand on the screen, nothing over a card or a seat).
class TrickMoves {
public:
    TrickMoves(const Case& c, Player& player) : c(c), player(player) {}

    const Case& c;
    Player& player;
    Stillness still;
    SeatTextsUnderPieces textsUnder;
    PiecesOverPieces piecesOver;
    std::shared_ptr<Card::BVVCard> selected;
    int cardPlays = 0, answers = 0;
    std::map<std::string, int> pressed; // a question's button: how often pressed in one state
    std::set<std::string> questionsShot;
    std::set<std::string> usedOnce;
    std::map<int32_t, int> plays; // second clicks on a card (each should play it)
    std::string log;

    bool operator()(Game::BVVGame& view)
    {
        auto& scene = *player.mouse.scene;
        auto s = look(scene, view);
        const int frames = still.see(s.state);
        if (frames == 0)
            pressed.clear();
        if (frames < 30)
            return false;
        if (frames > 2400) {
            player.failure = "stuck: " + s.state + " | " + log;
            return false;
        }
        // A question: its buttons, the preferred first; one that leaves the question as it was
        // three times does nothing.
        for (auto& q : s.questions) {
            // Each kind of question pictured once, as it first shows.
            if (questionsShot.insert(q->className()).second)
                player.shoot(*player.mouse.window, q->className());
            std::vector<std::shared_ptr<Platform::BVButton>> buttons;
            for (auto& b : q->node()->componentsInChildren<Platform::BVButton>(false))
                if (shown(b) && b->isInteractable())
                    buttons.push_back(b);
            std::stable_sort(buttons.begin(), buttons.end(), [&](const auto& a, const auto& b) {
                auto rank = [&](const std::string& n) -> int {
                    if (std::find(c.once.begin(), c.once.end(), n) != c.once.end())
                        return usedOnce.count(n) ? 1000 : -1;
                    auto it = std::find(c.answers.begin(), c.answers.end(), n);
                    return static_cast<int>(it == c.answers.end() ? c.answers.size() : it - c.answers.begin());
                };
                return rank(buttonName(a)) < rank(buttonName(b));
            });
            // A button pressed three times in one state without a change is passed over (a
            // stepper at its end); when every one has been, the question's buttons do nothing.
            for (auto& b : buttons) {
                const auto key = q->className() + "/" + buttonName(b);
                if (pressed[key] >= 3)
                    continue;
                if (player.mouse.click(b->node())) {
                    ++pressed[key];
                    usedOnce.insert(buttonName(b));
                    ++answers;
                    log += key + " ";
                    return true;
                }
            }
            if (!buttons.empty()) {
                std::string names;
                for (auto& b : buttons)
                    names += buttonName(b) + " ";
                player.failure = "the buttons of " + q->className() + " do nothing or take no click: " + names +
                                   "in " + s.state + " | " + log;
                return false;
            }
        }
        // My hand lies on the screen; once it is dealt, no seat lies over another.
        for (auto& v : s.cards)
            if (!onScreen(scene, v->node())) {
                player.failure = "a card of my hand is off the screen: " + s.state;
                return false;
            }
        if (auto fault = pastASide(scene, s.cards, selected); !fault.empty()) {
            player.failure = "a card of my hand runs past the screen's side: " + fault;
            return false;
        }
        if (auto fault = buttonOverACard(scene, view); !fault.empty()) {
            player.failure = "a table button lies over a card: " + fault;
            return false;
        }
        if (!s.cards.empty()) {
            if (auto fault = seatsOverEachOther(scene.root()); !fault.empty()) {
                player.failure = "seats over one another: " + fault;
                return false;
            }
            if (auto fault = placesDrawnSmall(scene.root()); !fault.empty()) {
                player.failure = "the table's card places too small to follow: " + fault;
                return false;
            }
        }
        if (auto fault = textsUnder(scene.root()); !fault.empty()) {
            player.failure = "another seat's texts under a piece: " + fault;
            return false;
        }
        if (auto fault = piecesOver(scene.root()); !fault.empty()) {
            player.shoot(*player.mouse.window, "pieces");
            player.failure = "a piece over a piece of another pile: " + fault;
            return false;
        }
        // One hand at a time takes clicks: while mine is offered no other seat's card does (it
        // would be selected, and lift, on a click).
        if (!s.offered.empty() && s.othersTouchable > 0) {
            player.failure = std::to_string(s.othersTouchable) +
                               " cards of other seats take clicks while mine are offered: " + s.state;
            return false;
        }
        // Nothing lit in my hand for a while: the lit cards of another seat's open hand that I
        // play for (Preference's passer).
        if (s.offered.empty() && frames >= 90)
            s.offered = s.others;
        if (s.offered.empty())
            return false;
        // An offered card: clicked to select, clicked again to play.
        auto card = selected && std::find(s.offered.begin(), s.offered.end(), selected) != s.offered.end()
                        ? selected
                        : s.offered.front();
        auto at = piecePoint(player.mouse, view, card->node());
        if (!at) {
            const auto b = Platform::boundsOf(card->node()->worldCorners());
            const Platform::BVVector2 mid{b.x + b.width / 2, b.y + b.height / 2};
            auto top = Platform::BVPointerRouter::hit(scene, mid);
            auto h = Platform::BVPointerRouter::handlerNode(top);
            std::string path;
            for (auto p = top; p; p = p->parent())
                path = p->name() + "/" + path;
            std::string cardPath;
            for (auto p = card->node(); p; p = p->parent())
                cardPath = p->name() + "/" + cardPath;
            auto hit = view.hitTest({mid.x / view.uiScale(), mid.y / view.uiScale()});
            player.failure = "an offered card takes no click (off the screen or under a panel): card " +
                               std::to_string(card->model()->id()) + " at its middle the press goes to " +
                               (h ? h->name() : "nothing") + " (the top: " + path + "; the card " + cardPath + "), the table finds " +
                               (hit && hit->node() ? hit->node()->name() : "nothing") + "; in " + s.state;
            return false;
        }
        if (++still.tries > 6 || plays[card->model()->id()] >= 3) {
            player.failure = "an offered card does not play on its clicks: card " +
                               std::to_string(card->model()->id()) + " in " + s.state + " | " + log;
            return false;
        }
        // A card of my hand dragged one and a half card heights up, towards the table (the
        // passer's open hand that I play for takes its clicks here).
        if (c.byDrag && std::find(s.cards.begin(), s.cards.end(), card) != s.cards.end()) {
            const auto b = Platform::boundsOf(card->node()->worldCorners());
            player.mouse.drag(*at, {at->x, at->y + 1.5f * b.height});
            ++plays[card->model()->id()];
            ++cardPlays;
            log += "drag" + std::to_string(card->model()->id()) + " ";
            player.wait(20);
            return false;
        }
        player.mouse.clickAt(*at);
        ++player.clicks;
        if (selected == card) {
            if (cardPlays == 0)
                player.shoot(*player.mouse.window, "play"); // the table in play, the card selected
            selected.reset();
            ++plays[card->model()->id()];
            ++cardPlays;
            log += "play" + std::to_string(card->model()->id()) + " ";
        } else {
            selected = card;
            log += "select" + std::to_string(card->model()->id()) + " ";
        }
        player.wait(20);
        return false;
    }
};

TEST_P(TrickGameWindow, APersonPlaysToTheResultWithTheMouseAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const Case c = GetParam();
    TableRun r;
    r.device = c.device;
    // BV_WINDOW_SHOTS=DIR: the table at its result (and at a failure) as DIR/GAME-DEVICE-*.png.
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string(c.game) + "-" + c.device;
    Leave leave;
    leave.mouse = &r.player.mouse;
    // At the result: the points read from the screen against the service's, then the way out.
    bool pointsRead = false;
    std::string pointsFault;
    const bool counts = std::string(c.game) != "debertz" && std::string(c.game) != "devatka";
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        if (!pointsRead) {
            pointsRead = true;
            auto result = scene.root()->componentInChildren<Game::BVVGameResult>(false);
            if (counts && result) {
                std::string unread;
                const auto seen = pointsOnScreen(*result, unread);
                const auto given = pointsBy(r.service, c.game);
                if (!unread.empty() || seen != given)
                    pointsFault = "the screen shows points " + list(seen) +
                                  (unread.empty() ? "" : "(none for " + unread + ") ") + "where the service gave " +
                                  list(given);
            }
        }
        return leave(scene, host);
    };
    TrickMoves moves(c, r.player);
    r.player.move = [&](Game::BVVGame& view) { return moves(view); };
    ASSERT_TRUE(r.run(c.game)) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << moves.cardPlays << " cards played, " << moves.answers << " answers | " << moves.log;
    EXPECT_GT(moves.cardPlays, 0);
    EXPECT_TRUE(pointsRead);
    EXPECT_EQ(pointsFault, "");
    // Back in the room through the leave question.
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
}

// What my seat shows as a game's first question comes: the cards dealt to my hand (face up)
// and the game's points beside my name (hidden counts as none).
struct DealSeen {
    int cards = -1;
    std::string points;
};

DealSeen dealSeen(Platform::BVScene& scene, Game::BVVGame& view)
{
    DealSeen d;
    const auto s = look(scene, view);
    d.cards = static_cast<int>(std::count_if(s.cards.begin(), s.cards.end(),
                                             [](const auto& v) { return v->model() && v->model()->id() != 0; }));
    auto* my = dynamic_cast<Game::BVVGamePlaceMy*>(view.placeMy());
    if (my && my->m_scoreGameLabel && shown(my->m_scoreGameLabel))
        d.points = my->m_scoreGameLabel->text();
    return d;
}

// Thousand's edition walked into its room and seated at the service's table; a game played to
// its result by the mouse, Escape and the leave question back to the room, the table's Play
// pressed again, and a second game played there: it deals me a full hand, starts my points
// afresh and ends on the points the service gave.
class ThousandWindow : public testing::TestWithParam<const char*> {};

TEST_P(ThousandWindow, TwoGamesInARowAtOneTableEachDealtAfresh)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const Case c{"thousand", GetParam(), {"Bet", "Continue"}};
    TableRun r;
    r.edition = "tysacha";
    r.device = c.device;
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("thousand-twice-") + c.device + "-1";
    int game = 1;
    DealSeen deals[2];
    std::vector<int32_t> seenPoints[2], givenPoints[2];
    std::string unread, failure;
    Leaver escape; // the first game: Escape and the leave question
    Leave leave;   // the second: the bar's back button
    leave.mouse = &r.player.mouse;
    int afterPlay = 0;
    bool left = false;
    auto moves = std::make_unique<TrickMoves>(c, r.player);
    std::string firstLog;
    auto readPoints = [&](Platform::BVScene& scene) {
        if (auto result = scene.root()->componentInChildren<Game::BVVGameResult>(false))
            seenPoints[game - 1] = pointsOnScreen(*result, unread);
        givenPoints[game - 1] = pointsBy(r.service, "thousand");
    };
    // In the room: its Play, once the room has settled, by the mouse (before each game).
    bool wantTable = true;
    int inRoom = 0;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        if (!wantTable || !window || !failure.empty())
            return;
        r.player.mouse.scene = &scene;
        r.player.mouse.window = window;
        if (Host::BVScreenShots::topScreen() != "BVSRoom") {
            inRoom = 0;
            return;
        }
        if (++inRoom < 90)
            return;
        if (r.player.mouse.click(findNamed(scene.root(), "PlayQuickButton")))
            wantTable = false;
        else if (inRoom > 1200)
            r.player.failure = "the room's Play takes no click";
    };
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        if (game == 2) {
            if (seenPoints[1].empty() && givenPoints[1].empty())
                readPoints(scene);
            return leave(scene, host);
        }
        if (seenPoints[0].empty() && givenPoints[0].empty())
            readPoints(scene);
        if (!left) {
            left = escape.frame(scene, *r.player.mouse.window, r.player.mouse);
            if (!escape.failure.empty()) {
                failure = escape.failure;
                return true;
            }
            if (left) {
                if (escape.backTo != "BVSRoom") {
                    failure = "Escape at the result went to " + escape.backTo + ", not the room";
                    return true;
                }
                wantTable = true;
            }
            return false;
        }
        // The table's screen again, after the room's Play.
        const std::string top = Host::BVScreenShots::topScreen();
        if (wantTable || top != "BVSGame" || !scene.root()->componentInChildren<Game::BVVGame>(false)) {
            if (++afterPlay > 3600) {
                failure = "no table after the room's Play: on top " + top;
                return true;
            }
            return false;
        }
        game = 2;
        firstLog = moves->log;
        moves = std::make_unique<TrickMoves>(c, r.player);
        r.player.shotName = std::string("thousand-twice-") + c.device + "-2";
        r.player.again();
        return false;
    };
    Stillness dealStill;
    r.player.move = [&](Game::BVVGame& view) {
        // The deal as the game's first question shows (the bid), once the table has come to rest.
        auto& d = deals[game - 1];
        if (d.cards < 0) {
            const auto s = look(*r.player.mouse.scene, view);
            if (dealStill.see(s.state) >= 30 && !s.questions.empty())
                d = dealSeen(*r.player.mouse.scene, view);
        }
        return (*moves)(view);
    };
    ASSERT_TRUE(r.run("")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << "game " << game << ": " << r.player.failure;
    ASSERT_EQ(failure, "");
    ASSERT_EQ(game, 2) << "the first game: " << moves->log;
    EXPECT_TRUE(r.player.finished) << "the second game reached no result: " << moves->log << " (the first: "
                                   << firstLog << ")";
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        EXPECT_EQ(deals[g].cards, 7) << "cards dealt to my hand";
        EXPECT_TRUE(deals[g].points.empty() || deals[g].points == "0") << "my points at the deal: " << deals[g].points;
        EXPECT_FALSE(givenPoints[g].empty());
        EXPECT_EQ(list(seenPoints[g]), list(givenPoints[g]));
    }
    EXPECT_EQ(unread, "");
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
}

INSTANTIATE_TEST_SUITE_P(Devices, ThousandWindow, testing::Values("phone-portrait", "tablet-landscape"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

INSTANTIATE_TEST_SUITE_P(
    Games, TrickGameWindow,
    testing::Values(Case{"preference", "phone-portrait", {"Pass", "Button1"}},
                    Case{"preference", "tablet-landscape", {"Pass", "Button1"}},
                    Case{"preference", "phone-landscape", {"Pass", "Button1"}},
                    Case{"thousand", "phone-portrait", {"Bet", "Continue"}, {"Pass"}},
                    Case{"thousand", "tablet-landscape", {"Bet", "Continue"}},
                    Case{"thousand", "phone-landscape", {"Bet", "Continue"}, {"Pass"}},
                    Case{"joker", "phone-portrait", {"Bet", "Pass", "Top", "Trump", "Suit1"}},
                    Case{"joker", "tablet-landscape", {"Bet", "Pass", "Top", "Trump", "Suit1"}},
                    Case{"debertz", "phone-portrait", {"Pass", "Continue", "Bet"}},
                    Case{"debertz", "tablet-landscape", {"Pass", "Continue", "Bet"}},
                    Case{"preference", "tablet-portrait", {"Pass", "Button1"}},
                    Case{"devatka", "phone-portrait", {}}, Case{"devatka", "tablet-landscape", {}},
                    Case{"devatka", "tablet-portrait", {}}, Case{"devatka", "phone-landscape", {}},
                    Case{"thousand", "tablet-portrait", {"Bet", "Continue"}, {"Pass"}},
                    Case{"joker", "phone-landscape", {"Bet", "Pass", "Top", "Trump", "Suit1"}},
                    Case{"joker", "tablet-portrait", {"Bet", "Pass", "Top", "Trump", "Suit1"}},
                    // By drag.
                    Case{"preference", "tablet-landscape", {"Pass", "Button1"}, {}, true},
                    Case{"thousand", "phone-landscape", {"Bet", "Continue"}, {"Pass"}, true},
                    Case{"joker", "tablet-landscape", {"Bet", "Pass", "Top", "Trump", "Suit1"}, {}, true},
                    Case{"debertz", "tablet-landscape", {"Pass", "Continue", "Bet"}, {}, true},
                    Case{"devatka", "phone-portrait", {}, {}, true}),
    caseName);

} // namespace
} // namespace BV::Test

#endif
