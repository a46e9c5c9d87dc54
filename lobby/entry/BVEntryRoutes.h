#pragma once
// Where a failed logon, registration or secret query leads: the update or maintenance screen
// for 10008 and 10007 (alone: no error screen is stacked over them), the error screen with
// the code when the client has its own text for it, and otherwise the error screen with the
// code of the kind of logon, read from the words of the top screen's name.

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Lobby {

struct BVEntryRoute {
    std::string scene;
    std::optional<int64_t> code; // the error screen's context
};

class BVEntryRoutes {
public:
    // "/event/session/create" with `error` while `topScene` is on top; none for success.
    static std::optional<BVEntryRoute> logonFailure(const std::string& topScene, int64_t error);
    // The code of the kind of logon: 10014, 10016, 10017, 10004, 10005 or 1.
    static int64_t codeByScene(const std::string& topScene);
    // "/event/session/secret" with `error`.
    static std::optional<BVEntryRoute> secretFailure(int64_t error);
};

} // namespace BV::Lobby
