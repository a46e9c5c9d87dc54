/*
 * Shows a checker as one of nine named states, each listing the skins that belong to it. The
 * template gives the node its skins and their pictures, states() ties state names to skin names,
 * and stateFor() composes a state name from the piece. The three agree through plain strings
 * alone, so a skin or state renamed in one place has to be renamed in the others.
 */
#include "games/checkers/views/BVVShashkiShashka.h"

#include "game/board/BVMShashka.h"

namespace BV::Game::Shashki {

Platform::BVTemplatePtr BVVShashkiShashka::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        // The two colours share their back and active pictures, men and kings alike, but under
        // separate skin names, so a state can name its own.
        return Board::buildSquarePieceNode<BVVShashkiShashka>(
            templateName, "checkers_piece_active",
            {{"skin_white_back", "checkers_piece_back"},
             {"skin_black_back", "checkers_piece_back"},
             {"skin_white", "checkers_man_white"},
             {"skin_black", "checkers_man_black"},
             {"skin_white_king", "checkers_king_white"},
             {"skin_black_king", "checkers_king_black"},
             {"skin_white_active", "checkers_piece_active"},
             {"skin_black_active", "checkers_piece_active"},
             {"skin_white_king_active", "checkers_piece_active"},
             {"skin_black_king_active", "checkers_piece_active"},
             {"skin_select", "checkers_piece_select"}});
    });
}

const BVVShashkiShashka::States& BVVShashkiShashka::states() const
{
    static const States all{
        {"empty", {}},
        {"white", {"skin_white", "skin_white_back"}},
        {"white_select", {"skin_white", "skin_white_back", "skin_white_active", "skin_select"}},
        {"black", {"skin_black", "skin_black_back"}},
        {"black_select", {"skin_black", "skin_black_back", "skin_black_active", "skin_select"}},
        {"white_king", {"skin_white_king", "skin_white_back"}},
        {"white_king_select", {"skin_white_king", "skin_white_back", "skin_white_king_active", "skin_select"}},
        {"black_king", {"skin_black_king", "skin_black_back"}},
        {"black_king_select", {"skin_black_king", "skin_black_back", "skin_black_king_active", "skin_select"}},
    };
    return all;
}

std::string BVVShashkiShashka::stateFor(const Board::BVMShashka* piece)
{
    if (!piece || piece->isEmpty())
        return "empty";
    // The parts are joined in the order the keys of states() are spelt: colour, crown, selection.
    // A selected white king gives "white_king_select", an unselected black man just "black".
    std::string s = piece->isWhite() ? "white" : "black";
    if (piece->isKing())
        s += "_king";
    if (piece->select())
        s += "_select";
    return s;
}

} // namespace BV::Game::Shashki
