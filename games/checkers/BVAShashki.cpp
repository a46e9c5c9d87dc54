#include "games/checkers/BVAShashki.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVData.h"
#include "game/board/BVMBoardSeat.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Game::Shashki {

void BVAShashki::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAShashki>(); });
}

std::shared_ptr<BVMShashki> BVAShashki::shashki() const
{
    return std::dynamic_pointer_cast<BVMShashki>(m_model);
}

bool BVAShashki::onCreate()
{
    buildModelAndView(std::make_shared<BVMShashki>());
    return BVGameCentralizedBase::onCreate();
}

BVMGameConventionPtr BVAShashki::onConventionReceive(const BVDataPtr& data)
{
    // Options that do not read are no options: the table keeps its own.
    auto convention = std::make_shared<Convention::BVMShashkiConvention>(gameHandle());
    if (!convention->readConvention(data))
        return nullptr;
    return convention;
}

BVMGameContextPtr BVAShashki::onContextReceive(const BVDataPtr& data)
{
    auto context = std::make_shared<Context::BVMShashkiContext>();
    context->load(nullptr, data);
    return context;
}

void BVAShashki::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = shashki();
    if (isError(error) || !model || !data || !model->m_board)
        return;
    // The seats get their colours first because myColor() reads my seat's: in the other order the
    // board would take the colour the seat held before this round.
    Board::boardSeatColours(*this, *model, data->node("users"));
    model->m_board->setColor(model->myColor());
    // The layout replaces the board's: a round that begins before the last one's delayed clear
    // would otherwise stack its pieces on the old.
    model->placeChips(data->node("game.board"));
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playGameBegin(0.0f, 1.0f);
}

void BVAShashki::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = shashki();
    auto user = data ? data->node("user") : nullptr;
    auto my = model ? model->placeMy() : nullptr;
    if (!model || !model->m_board || !user || !place || !my || my->id() != place->id())
        return;
    model->clearLastMove();
    auto& board = *model->m_board;
    const bool corners = model->isUgolki();
    std::vector<std::string> errors;
    const auto entries = readOffer(user, corners, errors);
    for (const auto& e : errors)
        logErr("onTurnOffer: " + e + "; left out");
    if (corners)
        for (int32_t i = 0; i < user->nodeCount(); ++i)
            if (auto step = user->node(i); step->isName("step"))
                logMsg("onTurnOffer beat=" + step->attrStr("beat").value_or("") + " begin=" +
                       step->attrStr("begin").value_or("") + " end=" + step->attrStr("end").value_or(""));
    for (const auto& e : entries) {
        if (e.del)
            board.pathWithDelAdd(e.prefix, e.next, *e.del);
        else
            board.pathAdd(e.prefix, e.next);
    }
    board.activateShashkas();
}

void BVAShashki::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = shashki();
    if (isError(error) || !model || !data || !place || !model->m_board)
        return;
    // Every seat is checked before anything moves: a report in another seat order is dropped whole.
    BVDataPtr moved;
    BVMGamePlacePtr mover;
    int32_t position = 0;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user->isName("user"))
            continue;
        // position counts the user nodes alone, so other elements between them do not shift the
        // seats: the second user node is compared with placeAt(1).
        auto seat = model->placeAt(position++);
        const bool turn = user->isNode("turn");
        if (!seat || (turn && seat->id() != place->id()))
            continue;
        // Nodes without a turn are checked too. If a seat holds user 5 and its node names 7, the
        // method returns before a step is queued, even when the turn was already found.
        if (Board::boardSeatUser(seat.get()) != user->attrInt("id")) {
            logErr("<color=red><b>onTurnMake</b></color> invalid place order in turn! seat " +
                   std::to_string(seat->id()) + " holds user " + std::to_string(Board::boardSeatUser(seat.get())) +
                   ", the report names " + user->attrStr("id").value_or("none"));
            return;
        }
        // The first turn is kept, and the loop goes on so that the seats after the mover's are
        // checked as well.
        if (turn && !moved) {
            moved = user->node("turn");
            mover = seat;
        }
    }
    if (!moved)
        return;
    // My move is already on the board, so the report completes the step and queues nothing;
    // replaying it would play the move twice.
    if (mover->isMyPlace() || mover == model->placeMy()) {
        auto cells = cellList(moved->attrStr("set").value_or(""));
        if (cells && cells->size() >= 2)
            model->m_board->stepComplete();
        return;
    }
    // For a seated player the old marks go with the next offer. For a watcher onTurnOffer returns
    // before clearing them, so they go here, ahead of the new move.
    if (!model->placeMy())
        model->clearLastMove();
    auto* seat = dynamic_cast<BVShashkiSeat*>(mover.get());
    replay(moved, seat ? seat->m_color : 0);
}

void BVAShashki::replay(const BVDataPtr& turn, int32_t moverColor)
{
    auto model = shashki();
    auto& board = *model->m_board;
    auto cells = cellList(turn->attrStr("set").value_or(""));
    if (!cells || cells->size() < 2) {
        if (!cells)
            logErr("onTurnMake: turn set=\"" + turn->attrStr("set").value_or("") + "\" is not a list of cells; dropped");
        return;
    }
    // The piece may not stand there yet while earlier steps still run: the queue then moves
    // whatever stands on the source when the step starts.
    auto piece = board.shashka(cells->front());
    if (piece && piece->isEmpty())
        piece = nullptr;
    // The seat's colour is preferred. Without one, a white piece on the source cell gives 1 and
    // another piece 2; with no piece the colour stays 0 and the move is dropped, because the
    // crowning row cannot be told.
    if (moverColor != 1 && moverColor != 2)
        moverColor = piece ? (piece->isWhite() ? 1 : 2) : 0;
    if (moverColor == 0) {
        logErr("onTurnMake: the colour of the move from cell " + std::to_string(cells->front()) + " is unknown; dropped");
        return;
    }
    std::string error;
    // The whole turn is read before its first step is queued, so a turn that does not read leaves
    // no half-played move behind.
    auto steps = readRelay(turn, moverColor == 1, error);
    if (!steps) {
        logErr("onTurnMake: " + error + "; dropped");
        return;
    }
    for (const auto& s : *steps) {
        switch (s.kind) {
        case RelayStep::Move:
            board.queueMove(s.from, s.to, piece);
            break;
        case RelayStep::Capture:
            board.queueCapture(s.from);
            break;
        case RelayStep::Crown:
            // When piece is null, s.from names the cell whose top piece is crowned once the step
            // runs.
            board.queueCrown(piece, s.from);
            break;
        }
    }
    board.stepComplete();
}

} // namespace BV::Game::Shashki
