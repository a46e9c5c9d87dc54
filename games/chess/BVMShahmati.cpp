/*
 * Keeps the board, the panel and the seats' colours in line with the life of the table. A context
 * or a round begin replaces the pieces through placePosition(), while the end of a round or game
 * asks for a delayed clear. onClear() does nothing while a round is running, so a clear that comes
 * late leaves the new round's pieces standing.
 */
#include "games/chess/BVMShahmati.h"

#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/BVShahmatiWire.h"

#include "core/BVData.h"
#include "game/framework/BVMGameSeats.h"
#include "game/framework/IBVVGame.h"

namespace BV::Game::Shahmati {

std::shared_ptr<IBVVShahmati> BVMShahmati::shahmatiView() const
{
    return std::dynamic_pointer_cast<IBVVShahmati>(view());
}

int32_t BVMShahmati::myColor() const
{
    auto* my = seatMy();
    // A seat whose colour is still 0 also counts as 1, so callers never get 0.
    return my && my->m_color ? my->m_color : 1;
}

bool BVMShahmati::placePosition(const BVDataPtr& board)
{
    if (!m_board)
        return false;
    std::vector<std::string> errors;
    const auto pieces = readPosition(board ? board->attrStr("set").value_or("") : std::string(), errors);
    for (const auto& e : errors)
        logErr("placePosition: " + e + "; left out");
    // Tested before clean(), since a refusal has to leave the old pieces in place. The count
    // covers the entries that read, including a second one for the same cell.
    if (pieces.size() > static_cast<size_t>(kCellCount)) {
        logErr("placePosition: the position holds more than " + std::to_string(kCellCount) +
               " pieces, more than the board has cells; refused, the board keeps its position");
        return false;
    }
    m_board->clean();
    for (const auto& p : pieces) {
        // The board was emptied just above, so a piece found here comes from an earlier entry of
        // this same position: the first entry for a cell wins.
        if (m_board->shashka(p.cell)) {
            logErr("placePosition: cell " + std::to_string(p.cell) + " already holds a piece; the second is left out");
            continue;
        }
        m_board->addShashka(p.cell, BVMShahmatiShahmata::shahmata(p.type, p.color));
    }
    return true;
}

bool BVMShahmati::onCreate()
{
    m_partiya = 0;
    m_board = std::make_shared<BVMShahmatiBoard>();
    // Set before create(), so the board can already reach its model there. The board locks this
    // reference when it needs it and does not keep the model alive.
    m_board->m_model = std::static_pointer_cast<BVMGame>(shared_from_this());
    m_board->create();
    m_panel = std::make_shared<BVMShahmatiPanel>();
    m_panel->create();
    m_panel->setColorLeft(1);
    clear();
    return true;
}

void BVMShahmati::onDestroy()
{
    // Has to come before the board and panel are dropped, because onClear() returns at once when
    // either is null.
    clear();
    if (m_board) {
        m_board->destroy();
        m_board->m_model.reset();
    }
    m_board = nullptr;
    if (m_panel)
        m_panel->destroy();
    m_panel = nullptr;
}

BVMGamePlacePtr BVMShahmati::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<BVMShahmatiPlace, BVMShahmatiPlaceMy>(this, place);
}

void BVMShahmati::onClear()
{
    if (!m_board || !m_panel || isRoundRun())
        return;
    m_board->clean();
    m_panel->clean();
    if (auto v = shahmatiView())
        v->clearLastMove();
}

void BVMShahmati::onContext(const BVMGameContextPtr& context)
{
    if (!context)
        return;
    // The seats' colours are taken from the context before myColor() reads mine for the board.
    Board::boardContextColours(*this, *context);
    if (!m_board)
        return;
    m_board->setColor(myColor());
    // The context is the whole table: a second one (a reconnect) replaces the board instead
    // of stacking its pieces on the first one's.
    auto* mine = dynamic_cast<Context::BVMShahmatiContext*>(context.get());
    placePosition(mine ? mine->m_dataShahmati : nullptr);
}

void BVMShahmati::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    m_partiya = 0;
}

void BVMShahmati::onGameEnd(const BVMGameResultPtr&)
{
    clear(1.5);
}

void BVMShahmati::onRoundEnd(const BVMGameRoundResultPtr&)
{
    m_partiya += 1;
    auto options = std::dynamic_pointer_cast<Convention::BVMShahmatiConvention>(m_convention);
    if (options && options->m_colorChange) {
        auto* a = seatAt(0);
        auto* b = seatAt(1);
        // Needs both seats. Only the seats change here: colours 1 and 2 become 2 and 1, and the
        // board gets its colour from myColor() at the next round begin.
        if (a && b)
            std::swap(a->m_color, b->m_color);
    }
    clear(1.5);
}

namespace Context {
void BVMShahmatiContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    // Just keeps the node; the pieces are read from it in BVMShahmati::onContext().
    m_dataShahmati = data ? data->node("data.game.board") : nullptr;
}
} // namespace Context

} // namespace BV::Game::Shahmati
