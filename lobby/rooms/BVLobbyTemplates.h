#pragma once
// The lobby screens' templates ("BVSLobby", "BVSQuick", "BVSCategory"), registered in the
// client's template library and put in a template storage beside the entry road's, so the
// application's navigator can open the lobby after the logon. Screens the storage already
// holds (an edition's own) are kept.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Lobby {

class BVLobbyTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Lobby
