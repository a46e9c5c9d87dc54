/*
 * Applies the server's chess messages to the model, with the round and turn handlers returning
 * early when the model, its board or the data they need is missing. Offers and reports go through
 * readOfferTurn and readReport, so the code here works on parsed cells and optional parts instead
 * of raw attributes. onTurnOffer and onTurnMake settle which seat a message concerns, then hand
 * its user node to the methods that fill the path library or the step queue. Steps are queued by
 * cell, not by piece, so their order matters.
 */
#include "games/chess/BVAShahmati.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/BVShahmatiWire.h"

#include "core/BVData.h"
#include "game/board/BVMBoardSeat.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Game {
// Instantiates the controller base for chess in this unit, where the model, convention and context
// types are complete; the header only forward-declares them.
template class BVGameControllerOf<BVGameCentralizedBase, Shahmati::BVMShahmati,
                                  Shahmati::Convention::BVMShahmatiConvention, Shahmati::Context::BVMShahmatiContext>;
}

namespace BV::Game::Shahmati {

void BVAShahmati::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAShahmati>(); });
}

BVMGameConventionPtr BVAShahmati::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<Convention::BVMShahmatiConvention>(gameHandle());
    if (!convention->readConvention(data))
        return nullptr;
    return convention;
}

void BVAShahmati::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = shahmati();
    if (isError(error) || !model || !data || !model->m_board)
        return;
    // The seats' colours come first, because myColor() reads my seat's colour and the board is
    // given it before the pieces are placed.
    Board::boardSeatColours(*this, *model, data->node("users"));
    auto& board = *model->m_board;
    board.setColor(model->myColor());
    // The position replaces the board's: a round that begins before the last one's delayed
    // clear has run would otherwise put its pieces on top of the old ones.
    model->placePosition(data->node("game.board"));
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playGameBegin(0.0f, 1.0f);
}

void BVAShahmati::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = shahmati();
    auto user = data ? data->node("user") : nullptr;
    if (!model || !model->m_board || !user || !place)
        return;
    // The cast gives null when the seat is not mine or is not found, so an offer to the other
    // player adds no paths here.
    auto* seat = dynamic_cast<BVMShahmatiPlaceMy*>(model->placeById(place->id()).get());
    if (seat)
        turnOfferUserMy(user, seat);
}

void BVAShahmati::turnOfferUserMy(const BVDataPtr& user, BVMShahmatiPlaceMy* seat)
{
    auto model = shahmati();
    if (!model || !model->m_board || !user)
        return;
    auto& board = *model->m_board;
    std::vector<std::string> errors;
    for (int32_t i = 0; i < user->nodeCount(); ++i) {
        auto turn = user->node(i);
        // Other nodes, and turns lacking "id" or "end", are passed over without a log line; a turn
        // that has both but does not read is skipped as well.
        if (!turn->isName("turn") || !turn->isAttr("id") || !turn->isAttr("end"))
            continue;
        auto entry = readOfferTurn(turn, errors);
        if (!entry)
            continue;
        for (const auto& d : entry->ends) {
            // A piece taken on the destination itself is passed as -1, one taken elsewhere by its
            // own cell. A pawn going 28-19 that takes on 19 passes -1; if it takes en passant the
            // pawn standing on 27, it passes 27.
            if (d.taken)
                board.pathWithDelAddWithId(entry->begin, d.cell, entry->pathId, *d.taken == d.cell ? -1 : *d.taken);
            else
                board.pathAddWithId(entry->begin, d.cell, entry->pathId);
        }
        // An offer without the list leaves the last one's: the server sends it with the pawn's
        // moves to the last rank, and only a prompt uses it up.
        if (entry->changes && seat)
            seat->m_changes = entry->changes;
    }
    for (const auto& e : errors)
        logErr("onTurnOffer: " + e + "; left out");
    // Comes after the loop so that the pieces are activated with the whole offer in the path
    // library, even if some turns were left out.
    board.activateShashkas();
}

void BVAShahmati::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = shahmati();
    if (isError(error) || !model || !data || !place || !model->m_board)
        return;
    int32_t position = 0;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user->isName("user"))
            continue;
        // The n-th "user" node belongs to the n-th seat. The position advances before the checks
        // below, so a user without a turn still uses up its seat: if only the second user has
        // moved, its node is matched with seat position 1, not 0.
        auto seat = model->placeAt(position++);
        if (!user->isNode("turn") || !seat || seat->id() != place->id())
            continue;
        // The seat found by position must also hold the user the report names; otherwise the
        // report is dropped before any step is queued.
        if (Board::boardSeatUser(seat.get()) != user->attrInt("id")) {
            logErr("<color=red><b>onTurnMake</b></color> invalid place order in turn! seat " + std::to_string(seat->id()) +
                   " holds user " + std::to_string(Board::boardSeatUser(seat.get())) + ", the report names " +
                   user->attrStr("id").value_or("none"));
            return;
        }
        if (dynamic_cast<BVMShahmatiPlaceMy*>(seat.get()))
            turnMakeUserMy(user);
        else
            turnMakeUser(user);
        return;
    }
}

void BVAShahmati::turnMakeUser(const BVDataPtr& user)
{
    auto model = shahmati();
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !model->m_board || !turn)
        return;
    std::string error;
    auto r = readReport(turn, error);
    if (!r) {
        logErr("onTurnMake: " + error + "; dropped");
        return;
    }
    auto& board = *model->m_board;
    // Captures are queued ahead of the move: the capture step knows only its cell, and once the
    // move has run the moving piece stands on the destination.
    if (r->capture)
        board.queueCapture(r->to);
    if (r->taken)
        board.queueCapture(*r->taken);
    board.queueMove(r->from, r->to);
    if (r->change)
        board.queueChange(*r->change, r->to);
    // Castling is two moves in one report: the king's is queued above, the rook's here. For
    // instance, a king going 60-62 is followed by its rook going 63-61.
    if (r->castle)
        board.queueMove(r->castle->first, r->castle->second);
    board.stepComplete();
}

void BVAShahmati::turnMakeUserMy(const BVDataPtr& user)
{
    auto model = shahmati();
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !model->m_board || !turn)
        return;
    std::string error;
    auto r = readReport(turn, error);
    auto& board = *model->m_board;
    if (!r) {
        logErr("onTurnMake: " + error + "; dropped");
        board.stepComplete();
        return;
    }
    // My capture and move were queued as I made them, and may not have run yet: the promotion
    // takes whatever stands on the destination when its step runs, which is then my pawn.
    if (r->change)
        board.queueChange(*r->change, r->to);
    if (r->castle)
        board.queueMove(r->castle->first, r->castle->second);
    board.stepComplete();
}

} // namespace BV::Game::Shahmati
