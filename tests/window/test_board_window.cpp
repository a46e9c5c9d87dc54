// A person plays the board games to their result in the window by mouse clicks alone, and leaves
// the table: the host's own run walks to the game's table of the local service, whose bot takes
// the other seat. A move is a click on one of my offered pieces, then a click on each cell of
// its path; every press goes through SDL's queue at a point where the board's own touch routing
// finds that piece or cell (nothing drawn over it, no neighbour taking it). A piece or cell that
// takes no click, a piece of mine off the screen, seats over one another and a seat's clock
// drawn outside its badge fail the test. At the result the window's rows are read as a person
// reads them (each name, who won, each amount, none cut by its place) against the result the
// service printed for the table. Each game plays in all four device profiles. BV_WINDOW_SHOTS=DIR
// keeps the board in play and at its result as pictures.
//
// A game adds its case with the handle of its table and a function that picks my next click.

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVShashka.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameModal.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameUser.h"
#include "game/views/BVVGameResult.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "games/checkers/views/BVVShashki.h"
#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/views/BVVShahmati.h"
#include "games/chess/views/BVVShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiChangeFigure.h"
#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiBoard.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/backgammon/views/BVVNardiCell.h"
#include "games/backgammon/views/BVVNardiVote.h"
#include "tests/service/BVServiceShahmatiRules.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

namespace Board = Game::Board;

// What the board shows and where my next click goes.
struct BoardClick {
    std::string state;                                // a click waits until this stays the same
    std::shared_ptr<Board::BVVBoard> board;           // none: no board on the table yet
    std::shared_ptr<Game::BVVActiveObject> target;    // none: nothing of mine to click now
    std::string what;                                 // the target, for the failure's text
    std::vector<Platform::BVNodePtr> mine;            // my pieces, to be on the screen
    Platform::BVNodePtr button;                       // a window's button to click instead
    std::string waits;                                // what the click waits for, when it waits
};
using PickMyClick = std::function<BoardClick(Game::BVVGame&, Platform::BVScene&)>;

// The node that takes a press hands it to the table view (the felt, the table's layer, a piece).
bool toTheTable(const Platform::BVNodePtr& handler)
{
    if (!handler)
        return false;
    const auto& cs = handler->components();
    return std::any_of(cs.begin(), cs.end(), [](const auto& c) { return c && c->typeName() == "BVVGameTouch"; });
}

// A point of `target`'s rectangle where the press reaches the table's layer (or a piece of the
// table that hands its presses to the layer) and the board's own
// routing hands the touch to `target` (not to a neighbour drawn over it).
std::optional<Platform::BVVector2> boardPoint(const Mouse& mouse, const Game::BVVGame& view, const Board::BVVBoard& board,
                                              const std::shared_ptr<Game::BVVActiveObject>& target)
{
    using Platform::BVPointerRouter;
    if (!target || !target->node())
        return std::nullopt;
    const float s = view.uiScale();
    const auto r = Platform::boundsOf(target->node()->worldCorners());
    for (int j : {2, 3, 1, 4})
        for (int i : {2, 3, 1, 4}) {
            Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 5.0f,
                                  r.y + r.height * static_cast<float>(j) / 5.0f};
            if (!toTheTable(BVPointerRouter::handlerNode(BVPointerRouter::hit(*mouse.scene, p))))
                continue; // a seat's badge or a panel over the board takes it
            auto hit = board.childAt({p.x / s, p.y / s}, false);
            if (!hit)
                hit = board.childAt({p.x / s, p.y / s}, true);
            if (hit == target)
                return p;
        }
    return std::nullopt;
}

// Each seat's clock bar lies on its track, and the track inside the seat (a bar past its track
// runs out of the seat's panel over the felt).
std::string clocksOutOfTheirSeats(const Platform::BVNodePtr& root)
{
    std::string out;
    auto outside = [](const Platform::BVRect& r, const Platform::BVRect& in) {
        return r.width > 0 && (r.x < in.x - 0.5f || r.x + r.width > in.x + in.width + 0.5f);
    };
    for (auto seat : root->componentsInChildren<Game::BVVGamePlace>(false))
        for (const auto& clock : {seat->m_timerTurn, seat->m_timerGame, seat->m_timerSingle}) {
            if (!clock || !clock->node() || !clock->node()->activeInHierarchy() || !clock->m_back)
                continue;
            const auto track = clock->m_back->worldRect();
            const auto place = seat->node()->worldRect();
            const std::string name = seat->node()->name() + "/" + clock->node()->name();
            if (clock->m_color && clock->m_color->activeInHierarchy() && outside(clock->m_color->worldRect(), track))
                out += name + "'s bar " + TableSpots::text(clock->m_color->worldRect()) + " off its track " +
                       TableSpots::text(track) + "\n";
            if (outside(track, place))
                out += name + "'s track " + TableSpots::text(track) + " outside the seat " + TableSpots::text(place) + "\n";
        }
    return out;
}

// Where the pieces of a piece's cell are drawn, for a failure's text.
std::string cellState(const std::shared_ptr<Game::BVVActiveObject>& target)
{
    auto piece = std::dynamic_pointer_cast<Board::BVVShashka>(target);
    auto m = piece ? piece->model() : nullptr;
    auto cell = m ? m->cell() : nullptr;
    if (!cell || !cell->shashkas())
        return "";
    std::string out = "; its cell " + std::to_string(cell->id());
    if (auto cv = std::dynamic_pointer_cast<Board::BVVBoardCell>(cell->view()); cv && cv->node())
        out += " at " + TableSpots::text(Platform::boundsOf(cv->node()->worldCorners()));
    out += " holds";
    for (const auto& p : *cell->shashkas())
        if (auto v = std::dynamic_pointer_cast<Board::BVVShashka>(p->view()); v && v->node())
            out += " " + TableSpots::text(Platform::boundsOf(v->node()->worldCorners())) + (v->m_active ? "+" : "-") +
                   (v->node()->activeInHierarchy() ? "" : "(hidden)");
    return out;
}

// What the window and the board find at the middle of `target`.
std::string pointState(const Mouse& mouse, const Game::BVVGame& view, const Board::BVVBoard& board,
                       const std::shared_ptr<Game::BVVActiveObject>& target)
{
    using Platform::BVPointerRouter;
    const auto r = Platform::boundsOf(target->node()->worldCorners());
    const Platform::BVVector2 p{r.x + r.width / 2, r.y + r.height / 2};
    const float s = view.uiScale();
    auto h = BVPointerRouter::handlerNode(BVPointerRouter::hit(*mouse.scene, p));
    auto hit = board.childAt({p.x / s, p.y / s}, false);
    return " (at " + TableSpots::text(r) + " the press goes to " + (h ? h->name() : std::string("nothing")) +
           ", the board finds " + (hit && hit->node() ? hit->node()->name() + (hit == target ? " itself" : "") : "nothing") +
           (target->m_active ? "" : "; the target is not touchable") + ")" + cellState(target);
}

struct BoardCase {
    const char* name;
    const char* edition;
    const char* seat; // the table's handle: room 1, table 1
    const char* device;
    PickMyClick pick;
    // Frames the board stays still before a click, and frames after one: the backgammon games
    // run long, their steps settle within a few frames.
    int settle = 10;
    int pause = 15;
    // A whole backgammon game from the first roll (minutes at the window's pace), or one from
    // the service's bear-off position (seconds).
    bool whole = false;
    bool bearOff = false;
};

void PrintTo(const BoardCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const testing::TestParamInfo<BoardCase>& info)
{
    return info.param.name;
}

// ---- A path on the board: my offered piece, then the cells its path may take next, one click each.

std::string boardState(const Board::BVMBoard& m)
{
    std::string s = "path";
    for (int32_t c : m.m_path)
        s += " " + std::to_string(c);
    s += " |offer";
    for (const auto& [key, ends] : m.m_pathesLibrary) {
        s += " " + key + ">";
        for (int32_t e : ends)
            s += std::to_string(e) + ",";
    }
    s += " |steps " + std::to_string(m.steps().size()) + " |pieces";
    for (const auto& cell : m.m_cells)
        if (auto p = cell ? m.shashka(cell->id()) : nullptr) {
            s += " " + std::to_string(cell->id()) + ":" + std::to_string(p->color());
            if (const auto& all = cell->shashkas(); all && all->size() > 1)
                s += "x" + std::to_string(all->size());
        }
    return s;
}

// How well a step from one cell to another serves me: the best offered one is clicked (the first
// offered of equals).
using StepGain = std::function<int32_t(int32_t from, int32_t to)>;

BoardClick pathClick(const std::shared_ptr<Board::BVVBoard>& board, const StepGain& gain)
{
    BoardClick out;
    auto m = board ? board->model() : nullptr;
    if (!m)
        return out;
    out.board = board;
    out.state = boardState(*m);
    for (const auto& cell : m->m_cells)
        if (auto p = cell ? m->shashka(cell->id()) : nullptr)
            if (auto v = std::dynamic_pointer_cast<Board::BVVShashka>(p->view()); v && v->node() && p->active())
                out.mine.push_back(v->node());
    if (!m->steps().empty())
        return out; // pieces on their way
    if (!m->m_path.empty()) {
        auto it = m->m_pathesLibrary.find(Board::BVMBoard::pathKey(m->m_path));
        if (it == m->m_pathesLibrary.end())
            return out;
        int32_t best = -1;
        for (int32_t to : it->second)
            if (auto c = board->cellView(to); c && c->model() && c->model()->active())
                if (best < 0 || gain(m->m_path.back(), to) > gain(m->m_path.back(), best))
                    best = to;
        if (best >= 0) {
            out.target = board->cellView(best);
            out.what = "cell " + std::to_string(best) + " of my path";
        }
        return out;
    }
    int32_t bestFrom = -1, bestGain = 0;
    for (const auto& [key, ends] : m->m_pathesLibrary) {
        if (key.find(',') != std::string::npos || ends.empty())
            continue;
        const int32_t from = std::atoi(key.c_str());
        auto p = m->shashka(from);
        if (!p || !p->active() || !std::dynamic_pointer_cast<Board::BVVShashka>(p->view()))
            continue; // not offered to me yet (the dice still roll)
        for (int32_t to : ends)
            if (const int32_t g = gain(from, to); bestFrom < 0 || g > bestGain) {
                bestFrom = from;
                bestGain = g;
            }
    }
    if (bestFrom >= 0) {
        out.target = std::dynamic_pointer_cast<Board::BVVShashka>(m->shashka(bestFrom)->view());
        out.what = "my offered piece on " + std::to_string(bestFrom);
    }
    return out;
}

// A window's button as my next click, when the window shows and the button is drawn.
BoardClick buttonClick(BoardClick out, const std::shared_ptr<Platform::BVComponent>& button, const std::string& what)
{
    if (!button || !button->node() || !button->node()->activeInHierarchy())
        return out;
    out.target = nullptr;
    out.button = button->node();
    out.what = what;
    out.state += " |window " + what;
    return out;
}

// ---- Checkers

// The corners game: the cells of the other side's home that my pieces go to (white's home is the
// lower-left corner of the layout, black's the same turned about the middle).
std::vector<int32_t> farHome(bool white, int32_t layout)
{
    const std::vector<int32_t> widths = layout == 2 ? std::vector<int32_t>{4, 4, 4}
                                        : layout == 3 ? std::vector<int32_t>{4, 3, 2, 1}
                                                      : std::vector<int32_t>{3, 3, 3};
    std::vector<int32_t> out;
    for (size_t i = 0; i < widths.size(); ++i)
        for (int32_t column = 0; column < widths[i]; ++column) {
            const int32_t mine = (7 - static_cast<int32_t>(i)) * 8 + column;
            out.push_back(white ? 63 - mine : mine);
        }
    return out;
}

// How well a step serves me in the corners game: nearer to a far-home cell none of my pieces
// holds, then deeper toward the far corner (random steps would run every game to the draw bound).
int32_t cornersScore(const Board::BVMBoard& m, const std::vector<int32_t>& home, int32_t cell)
{
    int32_t nearest = 64;
    for (int32_t t : home) {
        auto p = m.shashka(t);
        if (t == cell || !p || p->color() != m.color())
            nearest = std::min(nearest, std::abs(t / 8 - cell / 8) + std::abs(t % 8 - cell % 8));
    }
    const int32_t row = cell / 8, column = cell % 8;
    return -16 * nearest + (m.isWhite() ? (7 - row) + column : row + (7 - column));
}

BoardClick checkersClick(Game::BVVGame& g, Platform::BVScene&)
{
    auto* view = dynamic_cast<Game::Shashki::BVVShashki*>(&g);
    auto m = view && view->m_board ? view->m_board->model() : nullptr;
    if (!m)
        return {};
    // The corners game takes the step that serves best; checkers the first path offered.
    const bool corners = view->m_gameModel && view->m_gameModel->isUgolki();
    auto options = corners ? std::dynamic_pointer_cast<Game::Shashki::Convention::BVMShashkiConvention>(
                                 view->m_gameModel->m_convention)
                           : nullptr;
    const auto home = corners ? farHome(m->isWhite(), options ? options->m_layout : 1) : std::vector<int32_t>{};
    return pathClick(view->m_board, [&](int32_t from, int32_t to) {
        return corners ? cornersScore(*m, home, to) - cornersScore(*m, home, from) : 0;
    });
}

// ---- Chess: any offered move would do, but random moves against the random bot run to the
// draw bound; one look ahead (the service's own referee on the board as shown) wins pieces, mates
// when it can and keeps the game short. The promotion prompt is answered by its queen.

Test::Chess::Position shownPosition(const Board::BVMBoard& m)
{
    using namespace Test::Chess;
    Position pos;
    pos.toMove = m.color() == kBlack ? kBlack : kWhite;
    for (int32_t i = 0; i < 64; ++i)
        if (auto p = std::dynamic_pointer_cast<Game::Shahmati::BVMShahmatiShahmata>(m.shashka(i)))
            pos.board[static_cast<size_t>(i)] = p->color() * 10 + p->type();
    // The rights as far as the board shows them (the server offers what is really allowed).
    auto at = [&](int32_t cell, int32_t code) { return pos.board[static_cast<size_t>(cell)] == code; };
    if (at(60, 16) && at(63, 14))
        pos.castling |= kWhiteShort;
    if (at(60, 16) && at(56, 14))
        pos.castling |= kWhiteLong;
    if (at(4, 26) && at(7, 24))
        pos.castling |= kBlackShort;
    if (at(4, 26) && at(0, 24))
        pos.castling |= kBlackLong;
    return pos;
}

// Mating waits until a pawn of mine has been promoted by the prompt, while I have pawns left:
// the game meets the prompt before it ends.
int32_t chessGain(const Test::Chess::Position& pos, int32_t from, int32_t to, bool mayMate)
{
    using namespace Test::Chess;
    static constexpr std::array<int32_t, 7> value{0, 1, 3, 3, 5, 9, 0};
    const auto moves = legalMoves(pos);
    auto it = std::find_if(moves.begin(), moves.end(), [&](const Move& mv) {
        return mv.from == from && mv.to == to && (mv.promotion == 0 || mv.promotion == kQueen);
    });
    if (it == moves.end())
        return 0;
    Position after = pos;
    applyMove(after, *it);
    if (legalMoves(after).empty())
        return inCheck(after, after.toMove) ? (mayMate ? 1000000 : 0) : -1000000; // mate, or a stalemate to avoid
    int32_t score = (from * 7 + to * 13) % 10; // a spread among equals
    if (it->taken >= 0)
        score += 1000 * value[static_cast<size_t>(typeOf(pos.board[static_cast<size_t>(it->taken)]))];
    if (attacked(after.board, to, after.toMove))
        score -= 900 * value[static_cast<size_t>(typeOf(after.board[static_cast<size_t>(to)]))];
    if (inCheck(after, after.toMove))
        score += 50;
    if (it->promotion)
        score += 5000;
    else if (typeOf(pos.board[static_cast<size_t>(from)]) == kPawn)
        score += 60; // pawns run on, so that a game meets the promotion prompt
    return score - 10 * static_cast<int32_t>(legalMoves(after).size());
}

BoardClick chessClick(Game::BVVGame& g, Platform::BVScene& scene)
{
    auto* view = dynamic_cast<Game::Shahmati::BVVShahmati*>(&g);
    auto m = view && view->m_board ? view->m_board->model() : nullptr;
    if (!m)
        return {};
    // The look ahead is worked out once a position, not every frame.
    static std::string seen;
    static std::map<std::pair<int32_t, int32_t>, int32_t> gains;
    const auto pos = shownPosition(*m);
    const auto key = Test::Chess::positionText(pos.board) + "/" + std::to_string(pos.toMove);
    static bool promoted = false;
    if (key != seen) {
        seen = key;
        gains.clear();
        if (pos.board == Test::Chess::startPosition().board)
            promoted = false; // a new game
    }
    const bool pawns = std::any_of(pos.board.begin(), pos.board.end(), [&](int32_t code) {
        return code == pos.toMove * 10 + Test::Chess::kPawn;
    });
    const bool mayMate = promoted || !pawns;
    auto out = pathClick(view->m_board, [&](int32_t from, int32_t to) {
        auto [it, fresh] = gains.try_emplace({from, to}, 0);
        if (fresh)
            it->second = chessGain(pos, from, to, mayMate);
        return it->second;
    });
    using Prompt = Game::Shahmati::Modal::BVVShahmatiShahmatiChangeFigure;
    if (auto prompt = scene.root()->componentInChildren<Prompt>(false); prompt && shown(prompt)) {
        for (const auto& b : {prompt->m_buttonQueen, prompt->m_buttonQueenBlack})
            if (b && b->node() && b->node()->activeInHierarchy()) {
                promoted = true;
                return buttonClick(out, b, "the promotion prompt's queen");
            }
        out.target = nullptr; // the prompt shows no queen of mine: stuck, and said so
        out.what = "the promotion prompt without a queen";
    }
    return out;
}

// ---- Backgammon: the duel and the rolls go by themselves; a step is my checker, then its
// point. Bearing off is taken first, other steps spread by their cells. The double-or-roll
// question doubles in some positions and rolls in the others, the other side's double is
// taken, a finished move is committed.

BoardClick nardiPick(Game::BVVGame& g, Platform::BVScene& scene, bool automatic)
{
    using Game::Nardi::BVVNardiVote;
    auto* view = dynamic_cast<Game::Nardi::BVVNardi*>(&g);
    if (!view || !view->m_board || !view->m_board->model())
        return {};
    std::vector<int32_t> trays;
    for (const auto& c : {view->m_board->whiteBearOffCell(), view->m_board->blackBearOffCell()})
        if (c && c->model())
            trays.push_back(c->model()->id());
    auto out = pathClick(view->m_board, [&](int32_t from, int32_t to) {
        const bool off = std::find(trays.begin(), trays.end(), to) != trays.end();
        return (off ? 100 : 0) + (from * 7 + to * 13) % 10;
    });
    for (auto vote : scene.root()->componentsInChildren<BVVNardiVote>(false)) {
        if (!vote || !shown(vote))
            continue;
        switch (vote->m_voteType) {
        case BVVNardiVote::BVNardikWindowTypeRequestDoubledStakes:
            if (std::hash<std::string>{}(out.state) % 3 == 0)
                return buttonClick(out, vote->m_button1, "the double button");
            return buttonClick(out, vote->m_button2, "the roll button");
        case BVVNardiVote::BVNardikWindowTypeOfferDoubledStakes:
            return buttonClick(out, vote->m_button1, "the take button");
        case BVVNardiVote::BVNardikWindowTypeRequestConfirmStep:
            return buttonClick(out, vote->m_button2, "the commit button");
        default:
            break;
        }
    }
    // The automatic toggle set on by its click: the rolls and the commits go without windows.
    if (automatic && view->m_auto && !view->m_auto->isOn()) {
        // A window over the table (the first-roll duel plays for some seconds, longer on a
        // loaded machine) takes the clicks until it closes: the toggle's click waits for it.
        for (const auto& modal : scene.root()->componentsInChildren<Game::BVVGameModal>(false))
            if (shown(modal)) {
                out.target = nullptr;
                out.waits = "the " + modal->node()->name() + " window over the table to close";
                out.state += " |behind " + modal->node()->name();
                return out;
            }
        return buttonClick(out, view->m_auto, "the automatic toggle");
    }
    return out;
}

BoardClick nardiClick(Game::BVVGame& g, Platform::BVScene& scene) { return nardiPick(g, scene, false); }
BoardClick nardiAutoClick(Game::BVVGame& g, Platform::BVScene& scene) { return nardiPick(g, scene, true); }

// ---- The result as a person reads it: each row's name, its word (who won) and its amount.

struct ResultRow {
    std::string nick, word, amount;
    bool operator<(const ResultRow& o) const
    {
        return std::tie(nick, word, amount) < std::tie(o.nick, o.word, o.amount);
    }
    bool operator==(const ResultRow& o) const = default;
};

void PrintTo(const ResultRow& r, std::ostream* os)
{
    *os << "[" << r.nick << " / " << r.word << " / " << r.amount << "]";
}

std::string rowsText(const std::vector<ResultRow>& rows)
{
    std::string out;
    for (const auto& r : rows)
        out += "[" + r.nick + " / " + r.word + " / " + r.amount + "] ";
    return out;
}

// The shown rows of the result window, top to bottom; a name, word or amount drawn wider or
// taller than its place (cut or run over its neighbour) is a fault in `fault`.
std::vector<ResultRow> shownResult(Platform::BVScene& scene, float scale, std::string& fault)
{
    std::vector<ResultRow> out;
    auto result = scene.root()->componentInChildren<Game::BVVGameResult>(false);
    if (!result || !shown(result)) {
        fault = "no result window";
        return out;
    }
    auto fits = [&](const std::shared_ptr<Platform::BVLabel>& l, const char* what) {
        if (!l || !shown(l)) {
            fault += std::string(what) + " not shown; ";
            return std::string();
        }
        const auto r = l->node()->worldRect();
        const auto& t = l->textLayout();
        if (t.width * scale > r.width + 1.0f || t.height * scale > r.height + 1.0f)
            fault += std::string(what) + " \"" + l->text() + "\" " + std::to_string(t.width * scale) + "x" +
                     std::to_string(t.height * scale) + " px in " + TableSpots::text(r) + "; ";
        return l->text();
    };
    for (auto& row : result->Player)
        if (row.row && row.row->activeInHierarchy())
            out.push_back({fits(row.Nick, "a name"), fits(row.CashWin, "a result word"),
                           fits(row.GameResult, "an amount")});
    return out;
}

// What the service's line "service: PATH result WORD CASH NICK | ..." tells a person should read:
// the word (a result, or a loser's reason) as the window says it, the cash (hundredths) in
// units with two decimals.
std::vector<ResultRow> printedResult(const std::string& text, const std::string& path, std::string& fault)
{
    std::vector<ResultRow> out;
    const std::string needle = "service: " + path + " result ";
    const auto at = text.rfind(needle);
    if (at == std::string::npos) {
        fault = "the service printed no result for " + path;
        return out;
    }
    const auto end = text.find('\n', at);
    std::string line = text.substr(at + needle.size(), end == std::string::npos ? std::string::npos : end - at - needle.size());
    static const std::map<std::string, std::string> words{{"win", "Won"},
                                                                  {"lose", "Lost"},
                                                                  {"draw", "Draw"},
                                                                  {"surrender_offer", "Gave up"},
                                                                  {"time_expired", "Out of time"}};
    size_t from = 0;
    while (from <= line.size()) {
        const auto bar = line.find(" | ", from);
        const std::string one = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        const auto s1 = one.find(' '), s2 = s1 == std::string::npos ? s1 : one.find(' ', s1 + 1);
        if (s2 == std::string::npos) {
            fault = "an unreadable result line: " + line;
            return {};
        }
        const auto word = words.find(one.substr(0, s1));
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", std::atoi(one.substr(s1 + 1, s2 - s1 - 1).c_str()) / 100.0);
        out.push_back({one.substr(s2 + 1), word == words.end() ? "?" + one.substr(0, s1) : word->second, amount});
        if (bar == std::string::npos)
            break;
        from = bar + 3;
    }
    return out;
}

class BoardWindow : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardWindow, APersonPlaysToTheResultByClicksAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto& c = GetParam();
    // A whole backgammon game takes four to six minutes at the window's pace, past the suite's
    // bound for one test: those run when BV_LONG_WINDOW_TESTS is set. The sanitizers slow the
    // frames further: there only the shorter checkers games run.
    const std::string seat = c.seat;
    const char* all = std::getenv("BV_LONG_WINDOW_TESTS");
    if (c.whole && !(all && *all))
        GTEST_SKIP() << c.name << ": a whole game outlasts the suite's bound; BV_LONG_WINDOW_TESTS=1 plays it";
#if defined(__SANITIZE_ADDRESS__)
    if (seat != "shashki" && seat != "poddavki")
        GTEST_SKIP() << c.name << ": too long at the sanitized frame pace";
#endif
    KeptTableRun r;
    r.edition = c.edition;
    r.device = c.device;
    r.seconds = 900;
    if (c.bearOff)
        r.serviceOptions.push_back("--bear-off");
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("board-") + c.name;
    Leave leave;
    leave.mouse = &r.player.mouse;
    // The result's rows are read once it has shown, before the leave closes it.
    std::vector<ResultRow> readRows;
    std::string readFault;
    bool read = false;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        if (!read) {
            read = true;
            auto view = scene.root()->componentInChildren<Game::BVVGame>(false);
            readRows = shownResult(scene, view ? view->uiScale() : 1.0f, readFault);
        }
        return leave(scene, host);
    };
    Stillness still;
    std::map<std::string, int> tries; // clicks on one target since the board last changed
    std::string lastState;
    int clicks = 0;
    std::string log;
    std::set<std::string> windowsShot; // each window's first look, as a picture
    // Frames a button waited to take its click, and how long it may wait.
    std::map<std::string, int> unclickable;
    constexpr int kUnclickableFrames = 300;
    r.player.move = [&](Game::BVVGame& g) {
        const auto pick = c.pick(g, *r.player.mouse.scene);
        if (!pick.board)
            return false;
        if (pick.state != lastState) {
            lastState = pick.state;
            tries.clear(); // a position may come again: the clicks count anew
        }
        const int frames = still.see(pick.state);
        if (frames < c.settle)
            return false;
        if (frames > 3600) {
            r.player.failure = "stuck with " +
                               (pick.target        ? pick.what
                                : !pick.waits.empty() ? "a click waiting for " + pick.waits
                                                      : std::string("nothing to click")) +
                               " in " + pick.state + " | " + log;
            return false;
        }
        if (!pick.target && !pick.button)
            return false;
        auto& scene = *r.player.mouse.scene;
        for (const auto& n : pick.mine)
            if (!onScreen(scene, n)) {
                r.player.failure = "a piece of mine is off the screen in " + pick.state;
                return false;
            }
        if (auto fault = seatsOverEachOther(scene.root()); !fault.empty()) {
            r.player.failure = "seats over one another: " + fault;
            return false;
        }
        if (auto fault = clocksOutOfTheirSeats(scene.root()); !fault.empty()) {
            r.player.failure = "a clock out of its seat: " + fault;
            return false;
        }
        if (++tries[pick.what] > 3) {
            r.player.failure = pick.what + " does not take its clicks in " + pick.state + " | " + log;
            return false;
        }
        if (pick.button) {
            // A window over the table: on the screen and taking its click where it is drawn.
            if (windowsShot.insert(pick.what).second) {
                std::string name = pick.what;
                std::replace(name.begin(), name.end(), ' ', '_');
                r.player.shoot(*r.player.mouse.window, name);
            }
            // A button unreachable for a moment (a layout or a cull that settles over some frames,
            // a window that is closing) is clicked once it can be; one that stays so fails by name.
            if (!onScreen(scene, pick.button) || !r.player.mouse.click(pick.button)) {
                --tries[pick.what]; // no click was made
                if (++unclickable[pick.what] > kUnclickableFrames)
                    r.player.failure = pick.what + " takes no click (off the screen or under another) for " +
                                       std::to_string(kUnclickableFrames) + " frames in " + pick.state;
                return false;
            }
            unclickable.erase(pick.what);
            ++clicks;
            log = (log.size() > 600 ? log.substr(log.size() - 600) : log) + pick.what + "; ";
            r.player.wait(c.pause);
            return false;
        }
        auto at = boardPoint(r.player.mouse, g, *pick.board, pick.target);
        if (!at) {
            r.player.failure = pick.what + " takes no click (off the screen or under a panel) in " + pick.state +
                               pointState(r.player.mouse, g, *pick.board, pick.target);
            return false;
        }
        if (clicks == 1) {
            r.player.shoot(*r.player.mouse.window, "play"); // my piece chosen, its cells lit
            // By the first move every seated user's details have come: each seat shows its name.
            for (const auto& [pid, seat] : g.m_places) {
                auto user = seat && seat->m_placeBase ? seat->m_placeBase->m_user : nullptr;
                if (user && user->m_model && user->m_model->m_user && user->m_nick && shown(user->m_nick) &&
                    user->m_nick->text().empty()) {
                    r.player.failure = "seat " + std::to_string(pid) + " shows no name at the first move";
                    return false;
                }
            }
        }
        r.player.mouse.clickAt(*at);
        ++clicks;
        log = (log.size() > 600 ? log.substr(log.size() - 600) : log) + pick.what + "; ";
        // A board click shows within a frame or two (a card's took longer): a shorter pause than
        // the player's own keeps a long corners game inside the test's time.
        r.player.wait(c.pause);
        return false;
    };
    ASSERT_TRUE(r.run(c.seat)) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    RecordProperty("clicks", clicks);
    EXPECT_TRUE(r.player.finished) << "no result after " << clicks << " clicks";
    if (r.player.finished) {
        // Both names, who won and the amounts, as the service settled the game.
        const std::string path = std::string("/") + c.seat + "/1/1";
        r.service.waitFor("service: " + path + " result ", 10);
        std::string printFault;
        auto printed = printedResult(r.service.text, path, printFault);
        EXPECT_TRUE(printFault.empty()) << printFault;
        EXPECT_TRUE(readFault.empty()) << "the result as shown: " << readFault << rowsText(readRows);
        ASSERT_EQ(printed.size(), 2u) << rowsText(printed);
        auto shownSorted = readRows, printedSorted = printed;
        std::sort(shownSorted.begin(), shownSorted.end());
        std::sort(printedSorted.begin(), printedSorted.end());
        EXPECT_EQ(shownSorted, printedSorted) << "shown " << rowsText(readRows) << "; the service settled "
                                              << rowsText(printed);
        // The winner's row stands on top.
        for (const auto& p : printed)
            if (p.word == "Won") {
                ASSERT_FALSE(readRows.empty());
                EXPECT_EQ(readRows.front().nick, p.nick) << "the winner is not the top row: " << rowsText(readRows);
            }
        RecordProperty("result", rowsText(readRows));
    }
    EXPECT_GT(clicks, 1);
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.player.done);
    EXPECT_TRUE(r.seatFreed(std::string("/") + c.seat + "/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(
    Games, BoardWindow,
    testing::Values(BoardCase{"shashki_phone_portrait", "shashki", "shashki", "phone-portrait", checkersClick},
                    BoardCase{"shashki_phone_landscape", "shashki", "shashki", "phone-landscape", checkersClick},
                    BoardCase{"shashki_tablet_portrait", "shashki", "shashki", "tablet-portrait", checkersClick},
                    BoardCase{"shashki_tablet_landscape", "shashki", "shashki", "tablet-landscape", checkersClick},
                    BoardCase{"poddavki_phone_portrait", "shashki", "poddavki", "phone-portrait", checkersClick},
                    BoardCase{"ugolki_phone_landscape", "shashki", "ugolki", "phone-landscape", checkersClick},
                    BoardCase{"shahmati_phone_portrait", "shahmati", "shahmati", "phone-portrait", chessClick},
                    BoardCase{"shahmati_phone_landscape", "shahmati", "shahmati", "phone-landscape", chessClick},
                    BoardCase{"shahmati_tablet_portrait", "shahmati", "shahmati", "tablet-portrait", chessClick},
                    BoardCase{"shahmati_tablet_landscape", "shahmati", "shahmati", "tablet-landscape", chessClick},
                    BoardCase{"nardid_bearoff_phone_portrait", "nardi", "nardid", "phone-portrait", nardiClick, 6, 6,
                              false, true},
                    BoardCase{"nardid_bearoff_phone_landscape", "nardi", "nardid", "phone-landscape", nardiClick, 6, 6,
                              false, true},
                    BoardCase{"nardid_bearoff_tablet_portrait", "nardi", "nardid", "tablet-portrait", nardiAutoClick, 6,
                              6, false, true},
                    BoardCase{"nardid_bearoff_tablet_landscape", "nardi", "nardid", "tablet-landscape", nardiAutoClick,
                              6, 6, false, true},
                    BoardCase{"nardik_bearoff_phone_portrait", "nardi", "nardik", "phone-portrait", nardiClick, 6, 6,
                              false, true},
                    BoardCase{"nardik_bearoff_phone_landscape", "nardi", "nardik", "phone-landscape", nardiAutoClick, 6,
                              6, false, true},
                    BoardCase{"nardik_bearoff_tablet_portrait", "nardi", "nardik", "tablet-portrait", nardiClick, 6, 6,
                              false, true},
                    BoardCase{"nardik_bearoff_tablet_landscape", "nardi", "nardik", "tablet-landscape", nardiAutoClick,
                              6, 6, false, true},
                    BoardCase{"nardid_phone_portrait", "nardi", "nardid", "phone-portrait", nardiClick, 6, 6, true},
                    BoardCase{"nardid_tablet_landscape", "nardi", "nardid", "tablet-landscape", nardiAutoClick, 6, 6,
                              true},
                    BoardCase{"nardik_phone_portrait", "nardi", "nardik", "phone-portrait", nardiClick, 6, 6, true},
                    BoardCase{"nardik_tablet_landscape", "nardi", "nardik", "tablet-landscape", nardiAutoClick, 6, 6,
                              true}),
    caseName);

} // namespace
} // namespace BV::Test

#endif
