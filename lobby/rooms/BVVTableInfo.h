#pragma once
// BVVTableInfo: the panel beside the room's list that describes the selected table: heading,
// status, the players and watchers sections (a badge per user from the badge template) and the
// settings rows; without a table it shows the room summary. It asks the server once for a
// table whose settings are not known yet and follows the room's pushes for that table (the
// table's own pushes in a game). The table is the room's shared model; the host (the room
// screen) outlives the panel. Answers and pushes reach it only while it lives. Main thread only.

#include "model/settings/BVMConvention.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <optional>
#include <string>
#include <vector>

namespace BV::Lobby {

class BVSRoomQuick;

class BVVTableInfo : public Views::BVVObject {
public:
    BVVTableInfo() : BVVObject("BVVTableInfo") {}
    ~BVVTableInfo() override;

    void onStart() override;
    void onRetire() override;

    void createTableInfo(const Models::BVMTablePtr& table, BVSRoomQuick* scene);
    void clearTableInfo();
    void unsignUpdate();
    void reload();

    void onTableInfo(const Common::BVEventPtr& e);
    void onRoomUpdate(const Common::BVEventPtr& e);
    void onTableUpdate(const Common::BVEventPtr& e);

    Models::BVMTablePtr m_table;
    BVSRoomQuick* m_scene = nullptr; // the host screen outlives its panel
    std::string m_gameName;
    std::optional<Models::BVConventionRows> m_convention;
    bool m_isInTableInfo = false;
    bool m_isDeletedTable = false;
    Platform::BVTemplatePtr m_userTemplate;
    Platform::BVTemplatePtr m_rowTemplate;

private:
    void doCreateTableInfo();
    void signUpdate();
    void sendTableInfo();
    void switchViewToTableInfo(bool on);
    void reloadPlayers();
    void reloadWatchers();
    void reloadConvention();
    void setStatus();
    // "name, +bonus%" of the status line: the bonus part, or none.
    std::optional<std::string> statusBonus() const;
    std::string statusName() const;
    std::string heading(const char* vipKey) const;
    std::string roomUpdateEvent() const;
    Platform::BVNodePtr part(const std::string& name) const;
    void setLabel(const std::string& name, const std::string& text);
    void fillSection(const char* section, const std::vector<Models::BVMUserPtr>& users, const std::string& caption,
                     bool button);
    Common::BVObjectPtr m_answers;
    bool m_started = false;
};

} // namespace BV::Lobby
