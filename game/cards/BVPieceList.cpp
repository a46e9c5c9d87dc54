/*
 * Cuts a comma list into views of the caller's text, which must outlive them.
 */
#include "game/cards/BVPieceList.h"

namespace BV::Game::Cards {

std::vector<std::string_view> pieceListSplit(std::optional<std::string_view> list)
{
    std::vector<std::string_view> out;
    if (!list)
        return out;
    size_t start = 0;
    for (;;) {
        const size_t comma = list->find(',', start);
        if (comma == std::string_view::npos) {
            // "7,,9" gives "7", "" and "9"; a trailing comma leaves an empty last entry.
            out.push_back(list->substr(start));
            return out;
        }
        out.push_back(list->substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace BV::Game::Cards
