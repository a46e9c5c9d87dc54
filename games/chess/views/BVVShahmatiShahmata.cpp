/*
 * Turns a piece's colour, type and selection into the name of a view state, and defines the skins
 * each state shows. The template, the state table and stateFor() all build their names from the
 * same figure list and must keep the same spelling, or a state finds no skins. The step hooks mark
 * the piece's current cell as origin or destination of the last move.
 */
#include "games/chess/views/BVVShahmatiShahmata.h"

#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiCell.h"

#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"

namespace BV::Game::Shahmati {

namespace {
// The figures in type order (1 pawn … 6 king), as the board model names them.
const std::vector<std::string>& figures()
{
    return BVMShahmatiBoard::figureNames();
}

std::string spriteOf(const std::string& colour, const std::string& figure)
{
    return "chess_" + figure + "_" + colour;
}
} // namespace

Platform::BVTemplatePtr BVVShahmatiShahmata::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        // The skins' names and pictures are made from the figure names (the texts live as long
        // as the client: the template builds again whenever a piece view is made).
        static const auto names = [] {
            std::vector<std::pair<std::string, std::string>> out;
            for (const char* colour : {"white", "black"})
                for (const auto& f : figures()) {
                    const std::string skin = std::string("skin_") + colour + "_" + f;
                    out.emplace_back(skin + "_select", "chess_piece_select");
                    out.emplace_back(skin, spriteOf(colour, f));
                }
            return out;
        }();
        std::vector<Board::BVSquareSkin> skins;
        // The skins hold bare character pointers into the static names, so that list must outlive
        // them and must not change once built.
        for (const auto& [name, sprite] : names)
            skins.push_back({name.c_str(), sprite.c_str()});
        return Board::buildSquarePieceNode<BVVShahmatiShahmata>(templateName, "chess_piece_active", skins);
    });
}

const BVVShahmatiShahmata::States& BVVShahmatiShahmata::states() const
{
    // Built once and shared by all piece views. Six figures in two colours, each plain and
    // selected, give 24 states, and "empty" makes 25.
    static const States all = [] {
        States s{{"empty", {}}};
        for (const char* colour : {"white", "black"})
            for (const auto& f : figures()) {
                const std::string skin = std::string("skin_") + colour + "_" + f;
                const std::string state = std::string("state_") + colour + "_" + f;
                s.push_back({state, {skin}});
                s.push_back({state + "_select", {skin, skin + "_select"}});
            }
        return s;
    }();
    return all;
}

std::optional<std::string> BVVShahmatiShahmata::stateFor(const Board::BVMShashka* piece)
{
    // Tested before the type and colour, so an empty piece needs neither to be valid.
    if (!piece || piece->isEmpty())
        return "empty";
    const int32_t type = piece->id();
    const auto& names = figures();
    // Guards the index below: types count from 1, the names from 0.
    if (type < 1 || type > static_cast<int32_t>(names.size()))
        return std::nullopt;
    std::string s;
    if (piece->color() == Board::BVShashkaWhite)
        s = "state_white_";
    else if (piece->color() == Board::BVShashkaBlack)
        s = "state_black_";
    else
        return std::nullopt;
    // A chosen white queen has type 5, takes names[4] and ends as "state_white_queen_select".
    s += names[static_cast<size_t>(type - 1)];
    if (piece->select())
        s += "_select";
    return s;
}

std::string BVVShahmatiShahmata::stateOf(const Board::BVMShashka* piece) const
{
    // No value means an unknown type or colour, which differs from "empty": the view keeps its
    // picture instead of clearing.
    auto s = stateFor(piece);
    if (!s)
        return stateCurrent();
    return *s;
}

void BVVShahmatiShahmata::onStepBegin()
{
    // Null when the piece is on no chess cell, and then no mark is set.
    if (auto cell = std::dynamic_pointer_cast<BVVShahmatiCell>(cellView()))
        cell->setPathBegin();
}

void BVVShahmatiShahmata::onStepEnd()
{
    if (auto cell = std::dynamic_pointer_cast<BVVShahmatiCell>(cellView()))
        cell->setPathEnd();
}

void BVVShahmatiShahmata::onTouch()
{
    // A chosen piece with no choice on the board: the board drops the path all the same.
    auto b = board();
    // This only logs the mismatch; the touch is still handled by the base class below.
    if (b && !b->selectedShashka() && stateCurrent().ends_with("_select"))
        logErr("<color=red><b>ERROR Unselect non exist shahmata</b></color>");
    BVVSquarePiece::onTouch();
}

void BVVShahmatiShahmata::onAwake()
{
    BVVSquarePiece::onAwake();
    m_name = "shahmata";
}

} // namespace BV::Game::Shahmati
