/*
 * Keeps one checkers table through its rounds: it creates the board and panel, fills the board
 * from a position record, and empties both between rounds. The seats hold the colours; the board
 * gets mine through setColor whenever a context arrives, and at round begin from the controller.
 * The ends of a round and of a game ask for a clear after a delay, which onClear ignores if a new
 * round is already running.
 */
#include "games/checkers/BVMShashki.h"

#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVData.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameSeats.h"
#include "game/framework/IBVVGame.h"

namespace BV::Game::Shashki {

BVMGamePlacePtr BVMShashki::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<BVMShashkiPlace, BVMShashkiPlaceMy>(this, place);
}

bool BVMShashki::onCreate()
{
    m_partiya = 0;
    m_board = std::make_shared<BVMShashkiBoard>(8, 8);
    // The board reaches its seats and game kind through this link, so it is set before create()
    // runs.
    m_board->m_model = std::static_pointer_cast<BVMGame>(shared_from_this());
    m_board->create();
    m_panel = std::make_shared<BVMShashkiPanel>();
    m_panel->create();
    m_panel->setColorLeft(1);
    clear();
    return true;
}

bool BVMShashki::isUgolki() const
{
    return gameId() == kUgolkiGameId || (m_adapterHelper && m_adapterHelper->gameHandle() == "ugolki");
}

std::shared_ptr<IBVVShashki> BVMShashki::shashkiView() const
{
    return std::dynamic_pointer_cast<IBVVShashki>(view());
}

int32_t BVMShashki::myColor() const
{
    auto* my = seatMy();
    // A seat whose colour is still 0 counts as white too.
    return my && my->m_color ? my->m_color : 1;
}

bool BVMShashki::placeChips(const BVDataPtr& board)
{
    if (!m_board)
        return false;
    std::vector<std::string> errors;
    const auto chips = readBoard(board, errors);
    for (const auto& e : errors)
        logErr("placeChips: " + e + "; left out");
    // Counts the pieces as read, before second pieces on a cell are dropped, and comes before
    // clean() so that a refused layout leaves the old position standing.
    if (chips.size() > static_cast<size_t>(kCellCount)) {
        logErr("placeChips: the layout holds more than " + std::to_string(kCellCount) +
               " pieces, more than the board has cells; refused, the board keeps its position");
        return false;
    }
    m_board->clean();
    for (const auto& chip : chips) {
        // A cell holds one piece: the first one given stays.
        if (m_board->shashka(chip.cell)) {
            logErr("placeChips: cell " + std::to_string(chip.cell) + " already holds a piece; the second is left out");
            continue;
        }
        m_board->addShashka(chip.cell, BVMShashkiShashka::shashka(chip.number, chip.colour));
    }
    return true;
}

void BVMShashki::clearLastMove()
{
    if (auto v = shashkiView())
        v->clearLastMove();
}

void BVMShashki::onContext(const BVMGameContextPtr& context)
{
    if (!context)
        return;
    // Fills the seat colours that myColor() reads just below, so it must come first.
    Board::boardContextColours(*this, *context);
    if (!m_board)
        return;
    m_board->setColor(myColor());
    // The context is the whole table: a second one (a reconnect) replaces the board instead of
    // stacking its pieces on the first one's.
    placeChips(context->m_dataGame ? context->m_dataGame->node("board") : nullptr);
}

void BVMShashki::onClear()
{
    // The delayed clear of the last round can arrive after the next one has begun; without the
    // isRoundRun() test it would wipe the new position.
    if (!m_board || !m_panel || isRoundRun())
        return;
    m_board->clean();
    m_panel->clean();
    clearLastMove();
}

void BVMShashki::onRoundEnd(const BVMGameRoundResultPtr&)
{
    m_partiya += 1;
    auto options = std::dynamic_pointer_cast<Convention::BVMShashkiConvention>(m_convention);
    if (options && options->m_colorChange) {
        auto* a = seatAt(0);
        auto* b = seatAt(1);
        // Colours 1 and 2 on seats 0 and 1 become 2 and 1, and the next round's end turns them
        // back. With a seat missing nothing is swapped.
        if (a && b)
            std::swap(a->m_color, b->m_color);
    }
    clear(1.5);
}

void BVMShashki::onGameEnd(const BVMGameResultPtr&)
{
    clear(1.5);
}

void BVMShashki::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    m_partiya = 0;
}

void BVMShashki::onDestroy()
{
    // Comes while m_board is still set, because onClear does nothing without it.
    clear();
    // Whoever still holds the board then gets null from its shashki() instead of a model being
    // torn down.
    if (m_board)
        m_board->m_model.reset();
    m_board = nullptr;
}

} // namespace BV::Game::Shashki
