#pragma once
// BVVTableInfo: the panel beside the room's list that describes the selected table: the big
// table, heading, status, the players and watchers sections (a badge per user from the badge
// template) and the settings rows; without a table it shows the room summary. It asks the
// server once for a table whose settings are not known yet and follows the room's pushes for
// that table (the table's own pushes in a game) and the game's status event. The table is the
// room's shared model; the host (the room screen) outlives the panel. Answers and pushes reach
// it only while it lives. Main thread only.
// BVVTableInfoCell and BVVTableInfoSectionCell: a setting row and a section of the panel and
// of the table information screen.

#include "model/settings/BVMConvention.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Lobby {

class BVSRoomQuick;
class BVVBigTable;
class IBVNavbarSegue;

// One setting row: labels "Caption" and "Value".
class BVVTableInfoCell : public Views::BVVObject {
public:
    BVVTableInfoCell() : BVVObject("BVVTableInfoCell") {}
    void setCaption(const std::string& text);
    void setValue(const std::string& text);
};

// One section: "Caption", "CaptionAdd" and "Button" (each optional) and "CellPlace", which
// holds the section's badges or rows. Its touches go to the screen that opens tables; without
// one they do nothing.
class BVVTableInfoSectionCell : public Views::BVVObject {
public:
    BVVTableInfoSectionCell() : BVVObject("BVVTableInfoSectionCell") {}

    void setCaption(const std::string& text);
    void setCaptionAdd(const std::string& text);
    void setButtonEnabled(bool on);
    // Destroys the section's badges or rows at once.
    void clearRows();
    // One badge per user, in order, bound to its user.
    void setUsers(const std::vector<Models::BVMUserPtr>& users, const Platform::BVTemplatePtr& badge);
    // Binds the section to its table and screen, draws its caption and badges and enables its
    // button when `enabled`.
    void showUsers(const Models::BVMTablePtr& table, IBVNavbarSegue* scene, const std::string& caption,
                   const std::vector<Models::BVMUserPtr>& users, const Platform::BVTemplatePtr& badge, bool enabled);
    // One setting row per label and value, in order.
    void setRows(const std::optional<Models::BVConventionRows>& rows, const Platform::BVTemplatePtr& row);
    size_t rowCount() const;

    // ---- Touch handlers
    void onJoinTouch();
    void onWatchTouch();
    void onTableInfoTouch();

    Models::BVMTablePtr m_table;
    IBVNavbarSegue* m_scene = nullptr; // the screen outlives its sections

private:
    Platform::BVNodePtr cellPlace() const;
};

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
    void onTableStatus(const Common::BVEventPtr& e);

    // ---- Shared with the table information screen
    // The big table under the owner's "bigTablePlace", made from `tmpl` when there is none yet
    // (none without place or template), with `scene` as the screen it opens tables on.
    static void reloadBigTable(const Views::BVVObject& owner, std::shared_ptr<BVVBigTable>& big,
                               const Platform::BVTemplatePtr& tmpl, IBVNavbarSegue* scene);
    // Takes the big table out of the scene at once, so a new one can take its place in the
    // same frame.
    static void destroyBigTable(std::shared_ptr<BVVBigTable>& big);
    // The "statusTable" sprite of a table's status code.
    static std::string statusSprite(const Models::BVMTable& table);
    // A free place and a balance that covers the bet.
    static bool canJoin(const Models::BVMTable& table);
    // "name, +bonus%" of a status line: the name, and the bonus part or none.
    static std::string statusName(const std::optional<Models::BVConventionRows>& convention);
    static std::optional<std::string> statusBonus(const std::optional<Models::BVConventionRows>& convention);

    Models::BVMTablePtr m_table;
    BVSRoomQuick* m_scene = nullptr; // the host screen outlives its panel
    std::string m_gameName;
    std::optional<Models::BVConventionRows> m_convention;
    bool m_isInTableInfo = false;
    bool m_isDeletedTable = false;
    std::shared_ptr<BVVBigTable> m_bigTable;
    Platform::BVTemplatePtr m_userTemplate;
    Platform::BVTemplatePtr m_rowTemplate;
    Platform::BVTemplatePtr m_bigTableTemplate;

private:
    void doCreateTableInfo();
    void signUpdate();
    void sendTableInfo();
    void switchViewToTableInfo(bool on);
    void reloadBigTable();
    void reloadPlayers();
    void reloadWatchers();
    void reloadConvention();
    void reloadConvention2();
    void setStatus();
    std::string heading(const char* vipKey) const;
    std::string roomUpdateEvent() const;
    IBVNavbarSegue* segue() const;
    std::shared_ptr<BVVTableInfoSectionCell> section(const char* name) const;
    Platform::BVNodePtr part(const std::string& name) const;
    void setLabel(const std::string& name, const std::string& text);
    Common::BVObjectPtr m_answers;
    bool m_started = false;
};

} // namespace BV::Lobby
