#pragma once
// BVSRoomQuick: the room screen ("BVSRoom"): enters the room on the server when it comes to
// the top of the stack, keeps the room's tables current from the server's pushes one table at
// a time, and leaves the room when covered or destroyed, except on a private table's road or
// the table information road, where it stays in and re-reads the room on return. It never
// joins a table itself: it prepares a table model and hands it to "BVSGame".
// It owns its presentation model and its list view; the room model comes from the opener.
// Requests go through the client's BVLobbySessionLink; answers and pushes come on the main thread,
// and the bus drops them once the screen is gone. Main thread only.

#include "core/BVData.h"
#include "lobby/rooms/IBVNavbarSegue.h"
#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVSceneBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Lobby {

class BVPMRoom;
class BVVQuickCollection;
class BVVTableInfo;

class BVSRoomQuick : public Views::BVVSceneBase, public IBVNavbarSegue {
public:
    static constexpr const char* sceneName = "BVSRoom";
    // Below this balance creating and quick play go to the low-balance screen.
    static constexpr int64_t kLowBalance = 2500;
    // The low-balance detour at opening is taken at most once in this period.
    static constexpr int64_t kBalanceDetourMs = 600000;
    static constexpr int64_t kErrorRoomEnter = 20008;

    BVSRoomQuick() : BVVSceneBase("BVSRoomQuick") {}
    ~BVSRoomQuick() override;

    // ---- IBVNavbarSegue
    void updateLocationCreate() override {}
    void updateLocationPlay() override {}
    void updateLocationPlayPass() override { m_segueWithServerNotification = -1; }
    void updateLocationWatch() override {}
    void updateLocationWatchPass() override { m_segueWithServerNotification = -1; }
    void updateLocationInfo() override;
    void open(const Models::BVMTablePtr& table) override;
    void onWatch() override;
    void onJoin() override;
    void onTableInfo() override;

    // ---- Screen hooks
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneHideBegin() override;
    void OnBVSceneDestroy() override;
    void onSleep() override;
    void onWake() override;
    void onDisconnect() override { onSleep(); }
    // An enter lost with the connection never took the client into the room: it is sent
    // again; a room already entered is only re-read.
    void onReconnect() override;
    void onNavbarBackButtonPress() override;
    void onNavbarOption1ButtonPress() override { onCreateTouch(); }
    // The content wrapper stretches over narrow windows and is a centred column 2048 units
    // wide on wide ones (width / height of 16:9 and above). The host calls it on every resize.
    void OnBVSceneResize();

    // ---- Operations
    void update(bool force);
    void showTableInfo(const Models::BVMTablePtr& table, bool force);
    void hideTableInfo();
    void updateButtonsStatus(const Models::BVMTablePtr& table);
    void updateTextInvintations();
    void updateFiltersNames();
    void doOpen(const Models::BVMTablePtr& table);
    // Selects a presented table (a touch on its cell).
    void select(const Models::BVMTablePtr& table);

    // ---- Controls
    void onFilterButtonTouch(int32_t index, bool isLong);
    void onAnyPlacesTouch() { onFilterButtonTouch(0, false); }
    void onSuitableTouch() { onFilterButtonTouch(1, false); }
    void onBlindsTouch() { onFilterButtonTouch(2, false); }
    void onAnyPlacesLongTouch() { onFilterButtonTouch(0, true); }
    void onSuitableLongTouch() { onFilterButtonTouch(1, true); }
    void onBlindsLongTouch() { onFilterButtonTouch(2, true); }
    void onCreateTouch();
    void onCreateTouch2();
    void onOrdersTouch();
    void onQuickPlay();
    // The quick play of the room's quick-play key `index`: the game's settings view for it.
    void onQuickPlay(int32_t index);
    void onApplyQuickConvention(const Common::BVEventPtr& e);
    void onHardBackButtonPress() override;
    void showTops();
    // ---- Tabs
    void showInfoTab();
    void showCompetitionTab();
    void showTableInfoTab();
    void showTopTab();
    void showTop2Tab();
    void showAbsoluteTab();
    void showProgressTab();

    // ---- Answers and pushes
    void onRoomEnter(const Common::BVEventPtr& e);
    void onRoomInfo(const Common::BVEventPtr& e);
    void onRoomLeave(const Common::BVEventPtr& e);
    void onRoomUpdate(const Common::BVEventPtr& e);

    // The time of the last low-balance detour, shared by the client's room screens.
    static int64_t wasInRoom();
    static void wasInRoom(int64_t at);

    Models::BVMRoomPtr m_room;
    std::shared_ptr<BVPMRoom> m_proom;
    // The list view, made once from m_collectionTemplate under "CellCollectionPlace" (a bare
    // list without cells when the template has neither).
    std::shared_ptr<BVVQuickCollection> m_collection;
    Platform::BVTemplatePtr m_collectionTemplate;
    // The open quick-play settings view, or none.
    Platform::BVNodePtr m_quickView;
    bool m_isInRoom = false;
    bool m_isInRoomYet = false;
    // The last enter sent has had its answer.
    bool m_enterAnswered = false;
    int32_t m_segueWithServerNotification = 0;
    bool m_inDeathProcess = false;
    bool m_sortByColumns = false;
    bool m_correctAspectRatio = true;
    bool m_applying = false;
    // The table the information panel shows, or none.
    Models::BVMTablePtr m_infoTable;
    // The information panel of the template ("TableInfo"), or none.
    std::shared_ptr<BVVTableInfo> m_tableInfo;

private:
    void sendRoomEnter();
    void sendRoomInfo();
    void sendRoomLeave();
    void sendRoomLeaveAndWait();
    void subscribe();
    Common::BVDataPtr roomPayload(bool enter, bool leave) const;
    int64_t balance() const;
    void makeCollection();
    void closeQuickView();
    // A push from a hook that runs inside a push waits for the bus's next update.
    void pushLater(const std::string& name, const Common::BVObjectPtr& context);
    void later(std::function<void()> step);
    // This edition lacks the game and cannot fetch it: back to the lobby.
    bool leaveUnsupportedGame();
    void showPart(const std::string& name, bool on);
    // Shows one selection marker (none: all hidden) and one tab page, hiding the other pages.
    void switchTab(const char* marker, const char* tab);
    // The tops list `name` is filled with the room's top the first time its tab opens.
    void openTops(const char* name);
    void waitsHide();
    void setLabel(const std::string& name, const std::string& text);
    void setAlpha(const std::string& name, float alpha);
    std::string roomUpdateEvent() const;
    // The receiver of this screen's server answers and deferred pushes: the session and the
    // bus hold it weakly, so nothing reaches the screen once it is destroyed.
    Common::BVAction answer(void (BVSRoomQuick::*handler)(const Common::BVEventPtr&));
    Common::BVObjectPtr m_answers;
};

} // namespace BV::Lobby
