#pragma once
// BVVQuickTableCell: one table of the room's list: its bet, time, custom text, watcher count,
// private key, selection highlight and the one action button the table allows. It reads the
// shared table model and hands touches to its list. Main thread only.

#include "model/tables/BVTableTypes.h"
#include "ui/view/BVVScrollCell.h"

namespace BV::Lobby {

class BVVQuickCollection;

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
    // Shows only button i: 1 play, 2 play with password, 3 watch, 4 watch with password, 5 locked.
    void setPlayButton(int32_t i);

    void onCellTouch();
    void onCellDoubleTouch();
    void onPlayTouch();
    void onPlayPassTouch();
    void onWatchTouch();
    void onWatchPassTouch();
    void onLockTouch();

    QuickTableCellState m_state = QuickTableCellState::Empty;
    Models::BVMTablePtr m_table;
    BVVQuickCollection* m_collection = nullptr; // the list owns the holders that own the cells

private:
    void showPart(const char* name, bool on);
    void setLabel(const char* name, const std::string& text);
    void highlight(float alpha);
    int64_t balance() const;
};

} // namespace BV::Lobby
