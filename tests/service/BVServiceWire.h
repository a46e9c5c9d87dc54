#pragma once
// Pieces of the script tables' wire: the turn element of a "/turn_make" request, wherever the
// request holds it, and a text of "cmd_stc" commands pushed one by one as the server sends them.

#include "core/BVData.h"
#include "tests/support/BVPackPeer.h"

#include <string>

namespace BV::Test {

inline Common::BVDataPtr findTurn(const Common::BVDataPtr& node)
{
    if (!node)
        return nullptr;
    if (node->isName("turn"))
        return node;
    for (int32_t i = 0; i < node->nodeCount(); ++i)
        if (auto t = findTurn(node->node(i)))
            return t;
    return nullptr;
}

inline void pushCommands(BVPackPeer& peer, const std::string& commands)
{
    size_t at = 0;
    while ((at = commands.find("<cmd_stc path=\"", at)) != std::string::npos) {
        const size_t pathFrom = at + 15, pathTo = commands.find('"', pathFrom);
        const size_t open = commands.find('>', pathTo);
        const size_t close = commands.find("</cmd_stc>", open);
        if (pathTo == std::string::npos || open == std::string::npos || close == std::string::npos)
            break;
        peer.push(commands.substr(pathFrom, pathTo - pathFrom), commands.substr(open + 1, close - open - 1));
        at = close;
    }
}

} // namespace BV::Test
