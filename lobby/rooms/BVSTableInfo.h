#pragma once
// BVSTableInfo: the page of one table ("BVSTableInfo"): the big table, the players, watchers
// and settings sections, the join and watch buttons. It fetches the table itself (entering
// the room first unless the user came on the table-information road), follows the room's
// pushes for that table (the table's own pushes in a game), and leads to "BVSGame" when the
// user joins or watches, from its buttons, its sections or the big table's seats. It works on its own copy of the table, so emptying it leaves the room
// screen's list alone. Answers and pushes reach it only while it lives (its receiver ends with
// it). Main thread only.

#include "core/BVData.h"
#include "lobby/rooms/IBVNavbarSegue.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>
#include <optional>

namespace BV::Lobby {

class BVVBigTable;

class BVSTableInfo : public Views::BVVSceneBase, public IBVNavbarSegue {
public:
    static constexpr const char* sceneName = "BVSTableInfo";

    BVSTableInfo() : BVVSceneBase("BVSTableInfo") {}
    ~BVSTableInfo() override;

    // ---- IBVNavbarSegue
    void updateLocationCreate() override { location("createTableInfo"); }
    void updateLocationPlay() override { location("createTableInfo"); }
    void updateLocationPlayPass() override { location("showTableInfo"); }
    void updateLocationWatch() override { location("createTableInfo"); }
    void updateLocationWatchPass() override { location("showTableInfo"); }
    void updateLocationInfo() override {}
    void open(const Models::BVMTablePtr& table) override;
    void onWatch() override;
    void onJoin() override;
    void onTableInfo() override {}

    // ---- Screen hooks
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void OnBVSceneDestroy() override;
    void onSleep() override { eventUnsignAll(); }
    void onDisconnect() override { eventUnsignAll(); }
    void onWakeTry() override { subscribe(); }
    void onReconnectTry() override { subscribe(); }
    void onWake() override { refresh(); }
    void onReconnect() override { refresh(); }

    void doOpen(const Models::BVMTablePtr& table);
    void reload();
    void reloadBigTable();
    void reloadPlayers();
    void reloadWatchers();
    void reloadConvention();
    void setStatus();
    void reloadTitle();
    void updateButtonsStatus();
    void clearTableInfo();

    // ---- Tabs
    void showCompetitionTab();
    void showAbsoluteTab();
    void showProgressTab();
    void showTopTab();
    void showTop2Tab();

    // ---- Answers and pushes
    void onRoomEnter(const Common::BVEventPtr& e);
    void onTableInfo(const Common::BVEventPtr& e);
    void onRoomUpdate(const Common::BVEventPtr& e);
    void onTableUpdate(const Common::BVEventPtr& e);

    Models::BVMTablePtr m_table;
    std::optional<Models::BVConventionRows> m_convention;
    bool m_isInTableInfo = false;
    bool m_isDeletedTable = false;
    std::shared_ptr<BVVBigTable> m_bigTable;
    Platform::BVTemplatePtr m_userTemplate;
    Platform::BVTemplatePtr m_rowTemplate;
    Platform::BVTemplatePtr m_bigTableTemplate;

private:
    void location(const char* where);
    void sendTableInfo();
    void sendRoomEnter();
    void subscribe();
    void refresh();
    std::string roomUpdateEvent() const;
    std::string tableUpdateEvent() const;
    void unsubscribe();
    void waitsHide();
    void showPart(const std::string& name, bool on);
    void setLabel(const std::string& name, const std::string& text);
    void switchTab(const char* marker, const char* tab);
    // The first opening of a tops list makes this screen its owner.
    void openTops(const char* name);
    Common::BVAction answer(void (BVSTableInfo::*handler)(const Common::BVEventPtr&));

    Common::BVObjectPtr m_answers;
};

} // namespace BV::Lobby
