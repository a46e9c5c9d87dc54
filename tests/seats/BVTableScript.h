#pragma once
// BVTableScript: the script of a server-ruled table for the several-seats harness, in place of
// the relay: it answers each seat's requests on its suffixes, as the game's server would, and
// says which server commands every seat hears after that answer. Called on the seats' peers'
// io threads under the harness's lock, one request at a time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Test {

class BVTableScript {
public:
    struct Reply {
        int32_t error = 0;  // the request is refused with this code; 0: answered
        std::string inner;  // the answer's content
        // Server commands ("cmd_stc" elements) each seat hears, by user id; the requester hears
        // its own in the frame of its answer, after it.
        std::map<int32_t, std::string> heard;
    };
    virtual ~BVTableScript() = default;
    // The table's suffixes the script answers ("/game_ready", "/turn_make", ...).
    virtual std::vector<std::string> suffixes() const = 0;
    virtual Reply request(int32_t user, const std::string& suffix, const std::string& text) = 0;
};

} // namespace BV::Test
