#pragma once
// The lobby screens' templates ("BVSLobby", "BVSQuick", "BVSCategory"), the category cells of
// their grids, the room screen ("BVSRoom") with its table list, table cells, seats and the
// selected table's panel, the table's page ("BVSTableInfo") and a private table's password
// screen ("BVSTablePassword") and window, registered in the client's template library; the
// panel and the page draw a table from the same parts (big table, status, sections, badge and
// row templates). Every part is anchored to its parent or placed by a group, sized in the style
// table's units for any screen from a phone held upright to a tablet on its side. The screens
// are put in a template storage beside the entry road's, so the application's navigator can
// open the lobby after the logon, a room from it and a table's page from the room; the status
// icons go to the sprite storage. Templates, screens, windows and sprites the client already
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
