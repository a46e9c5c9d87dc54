#pragma once
// BVVBigTable: one table drawn large: a user badge on every seat, the bet, the time, up to two
// custom texts and the join and watch buttons. It reads the shared table model and hands the
// user's choices to the screen that opens tables (m_scene, which outlives the view); it never
// talks to the server. BVVBigEmptyTable: the picture of an empty table beside a room's list.
// Main thread only.

#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
} // namespace BV::Platform

namespace BV::Lobby {

class IBVNavbarSegue;

class BVVBigTable : public Views::BVVObject {
public:
    enum class tableType : int32_t { Empty = 0, Destroyed = 1, Places = 2 };
    enum class Corner : int32_t { TL = 0, TR = 1, BL = 2, BR = 3 };

    BVVBigTable() : BVVObject("BVVBigTable") {}

    // ---- View fields (set by the template)
    std::shared_ptr<Views::BVVObject> m_empty, m_destroyed, m_places, m_back10;
    std::shared_ptr<Platform::BVLabel> m_betLabel, m_timeLabel, m_infoL, m_infoM, m_infoR;
    std::shared_ptr<Platform::BVButton> m_buttonPlay, m_buttonPlayPass, m_buttonPlayLock, m_buttonWatch,
        m_buttonWatchPass, m_buttonWatchLock;
    // The badge templates by corner style: top-left, top-right, bottom-left, bottom-right.
    Platform::BVTemplatePtr m_userTL, m_userTR, m_userBL, m_userBR;
    // The screen of user information that the badges lead to.
    std::string m_userInfoScreen;
    Platform::BVSpritePtr SpritePlace_up, SpritePlace_down, SpritePlace_hl;
    Platform::BVSpritePtr SpritePlace_yellow_up, SpritePlace_yellow_down, SpritePlace_yellow_hl;
    Platform::BVSpritePtr SpritePlace_close;
    Platform::BVSpritePtr SpriteInfo_up, SpriteInfo_down, SpriteInfo_hl;
    // The seat groups: group g holds the seat anchors of a table of g + 2 seats.
    std::vector<Platform::BVNodePtr> places;
    IBVNavbarSegue* m_scene = nullptr;

    Models::BVMTablePtr m_table;

    void onAwake() override;

    tableType table_type() const { return m_table_type; }
    void table_type(tableType t) { setTableType(t); }
    void setTableType(tableType t);
    void setTableModel(const Models::BVMTablePtr& table);

    // ---- Button handlers
    void onTablePlay();
    void onTablePlayPass();
    void onTablePlayLock() {}
    void onTableWatch();
    void onTableWatchPass();
    void onTableWatchLock() {}
    void onTableInfo();
    void onUserInfo(const Models::BVMUserPtr& user);

    // Seat images by seat-button type: 1 plain, 2 private (yellow), 3 closed, else none.
    Platform::BVSpritePtr buttonSpriteNormal(int32_t type) const;
    Platform::BVSpritePtr buttonSpritePresed(int32_t type) const;
    Platform::BVSpritePtr buttonSpriteHL(int32_t type) const;
    // 1 a free seat to take, 2 a free seat of a private table, 3 closed.
    int32_t placeButtonType() const;
    // The badge style of seat s of n (many groups only; else every seat is top-right).
    static Corner seatCorner(int32_t seat, int32_t seats, bool back10, bool manyGroups);

protected:
    // A game screen is on the navigator's stack.
    virtual bool isGameOnStack() const;
    virtual bool isCasinoGame(const std::string& handle) const;

private:
    void drawPlace(int32_t seat, int32_t seats);
    void setButtons();
    int64_t balance() const;
    Platform::BVTemplatePtr badgeTemplate(Corner c) const;

    tableType m_table_type = tableType::Empty;
};

class BVVBigEmptyTable : public Views::BVVObject {
public:
    BVVBigEmptyTable() : BVVObject("BVVBigEmptyTable") {}
    std::shared_ptr<Views::BVVObject> m_p2, m_p3, m_p4, m_p6;
    void start(const Models::BVMRoomPtr& room);
};

} // namespace BV::Lobby
