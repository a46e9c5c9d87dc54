#pragma once
// BVVTripletsCell: one tappable cell of the Triplets field. Its look follows the animator's
// integer parameters "color", "select", "disappear" and "glow" (a colour index each, 0 none);
// a tap selects a coloured cell and asks the model to count the selection. Main thread only.

#include "game/slots/bonus/triplets/BVMTripletsCell.h"
#include "ui/view/BVVTimed.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {
class BVAnimator;
class BVButton;
class BVImageGraphic;
struct BVColor;
} // namespace BV::Platform

namespace BV::Game::Slots::Triplets {

class BVVTripletsField;

class BVVTripletsCell : public Views::BVVTimed {
public:
    BVVTripletsCell() : BVVTimed("BVVTripletsCell") {}

    // The cell's node under `parent`: its face, its tap and its selection mark.
    static std::shared_ptr<BVVTripletsCell> build(const Platform::BVNodePtr& parent, const std::string& name);
    // The face's tint of a colour index (1..10); 0 and anything else: the empty cell's.
    static Platform::BVColor tint(int32_t color);

    BVMTripletsCellPtr m_cell;
    int32_t m_posX = 0, m_posY = 0;
    std::weak_ptr<BVVTripletsField> m_field;
    std::shared_ptr<Platform::BVAnimator> m_animator;
    Platform::BVNodePtr m_cursor;
    std::shared_ptr<Platform::BVImageGraphic> m_face;
    std::shared_ptr<Platform::BVButton> m_button;
    // Called with the view just before it is destroyed.
    std::function<void(BVVTripletsCell&)> m_onDestroy;

    void setCell(const BVMTripletsCellPtr& cell);
    void normal();
    // The tap: selects a cell that still has a colour.
    void click();
    void select();
    void deselect();
    void disappear(double delay);
    void disappear();
    void cursorHide();
    void resetColor();
    void resetSelect();
    void resetGlow();
    void resetColorAndSelect();
    void destroyWithDelay(double delay);
    void destroy();
    void setPosition(int32_t x, int32_t y)
    {
        m_posX = x;
        m_posY = y;
    }
    int32_t posX() const { return m_posX; }
    int32_t posY() const { return m_posY; }
    int32_t color() const { return m_cell ? m_cell->color() : 0; }
    bool isCursorShown() const;
    std::string toString() const;

protected:
    void onCreate() override;

private:
    void reset(const char* parameter);
    // The face and the tap from the animator's parameters.
    void look();
};

} // namespace BV::Game::Slots::Triplets
