#pragma once
// The lobby screens' templates ("BVSLobby", "BVSQuick", "BVSCategory"), the category cells of
// their grids, and the room screen ("BVSRoom") with its table list, table cells and seats,
// registered in the client's template library; the screens are put in a template storage
// beside the entry road's, so the application's navigator can open the lobby after the logon
// and a room from it. Templates the library or the storage already holds (an edition's own)
// are kept.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Lobby {

class BVLobbyTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Lobby
