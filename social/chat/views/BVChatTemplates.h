#pragma once
// BVChatTemplates: the templates of the chat and contacts views, their lines, member and
// contact cells, the smile panel, and the chat, contacts and communication screens, laid out
// with the style table's kit for every device profile (the member list beside the history on
// a wide screen, above it on a narrow one). fill() registers them and puts the screens in the
// prefab storage, keeping what the client already holds.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social {

class BVChatTemplates {
public:
    static constexpr const char* chatView = "BVVChat";
    static constexpr const char* contactsView = "BVVContacts";
    static constexpr const char* reportView = "BVVBugReport";
    static void registerAll();
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Social
