#pragma once
// BVVQuickTableCell: one table of the room's list: its bet, time, custom text, watcher count,
// private key, selection highlight and the one action button the table allows. It reads the
// shared table model and hands touches to its list. Main thread only.

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVScrollCell.h"

#include <memory>
#include <vector>

namespace BV::Lobby {

class BVVQuickCollection;
class BVVQuickUserPlace;

class BVVQuickTableCell : public Views::BVVScrollCell {
public:
    enum class QuickTableCellState { Empty = 0, Destroyed = 1, Places = 2 };

    BVVQuickTableCell() : BVVScrollCell("BVVQuickTableCell") {}

    void setItem(Common::BVObjectPtr item) override;
    void setList(const std::weak_ptr<Platform::BVComponent>& list) override;
    void onStart() override;

    void update(bool placesFreeChanged);
    void selectCell();
    void deSelectCell();
    void setState(QuickTableCellState state);
    void setTableParam();
    // The status icon: the sprite of the status code from the "statuses" group, opaque white;
    // other codes no picture and fully transparent.
    void setStatus();
    // Shows only button i: 1 play, 2 play with password, 3 watch, 4 watch with password, 5 locked.
    void setPlayButton(int32_t i);

    void onCellTouch();
    void onCellDoubleTouch();
    void onPlayTouch();
    void onPlayPassTouch();
    void onWatchTouch();
    void onWatchPassTouch();
    void onLockTouch();

    // Seat groups from the template: under "Places", "Places n" with anchors "Place 1" .. "Place n".
    void findPlaces();
    // The badge style of seat s of n (many groups only; else every seat is top-right):
    // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    static int32_t seatCorner(int32_t seat, int32_t seats, bool manyGroups);

    // The more-players and free-seat-among-them views of a compact cell, or none.
    std::shared_ptr<BVVQuickUserPlace> placePlus, placePlusFree;
    // Group g holds the seat anchors of a table of g + 2 seats.
    std::vector<Platform::BVNodePtr> placesTemplates;
    // Seat view templates by corner style: top-left, top-right, bottom-left, bottom-right.
    Platform::BVTemplatePtr m_userTL, m_userTR, m_userBL, m_userBR;

    QuickTableCellState m_state = QuickTableCellState::Empty;
    Models::BVMTablePtr m_table;
    BVVQuickCollection* m_collection = nullptr; // the list owns the holders that own the cells

private:
    void drawSeats(int32_t seats);
    std::vector<std::shared_ptr<BVVQuickUserPlace>> seatViews() const;
    void showPart(const char* name, bool on);
    void setLabel(const char* name, const std::string& text);
    void highlight(float alpha);
    int64_t balance() const;
};

} // namespace BV::Lobby
