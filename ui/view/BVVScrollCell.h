#pragma once
// Lazy list cells: one BVVScrollCellHolder per item sits in the list's content and holds the
// item; it makes its visible cell (a BVVScrollCell copied from Prefab) only when the mask of
// the list reports the holder's graphic visible, and switches the cell off and on as it
// leaves and enters the viewport. The work runs at the end of the frame of the report.
// Main thread only; end-of-frame work of a holder that is gone does nothing.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <array>
#include <memory>

namespace BV::Views {

class BVVScrollCellHolder;

class BVVScrollCell : public BVVObject {
public:
    BVVScrollCell() : BVVObject("BVVScrollCell") {}
    explicit BVVScrollCell(const char* className) : BVVObject(className) {}

    std::weak_ptr<Platform::BVComponent> m_list;
    BVVScrollCellHolder* m_holder = nullptr; // the holder owns the cell's node

    virtual void setHolder(BVVScrollCellHolder* holder) { m_holder = holder; }
    virtual void setList(const std::weak_ptr<Platform::BVComponent>& list) { m_list = list; }
    virtual void setItem(Common::BVObjectPtr item) { context(std::move(item)); }
    virtual Common::BVObjectPtr getItem() const { return context(); }
    void onRetire() override;
};

class BVVScrollCellHolder : public BVVObject {
public:
    BVVScrollCellHolder() : BVVObject("BVVScrollCellHolder") {}
    explicit BVVScrollCellHolder(const char* className) : BVVObject(className) {}
    ~BVVScrollCellHolder() override;

    std::shared_ptr<Platform::BVGraphic> CullListner;
    Platform::BVTemplatePtr Prefab;
    std::shared_ptr<BVVScrollCell> m_cell;
    bool m_wasSet = false;
    std::weak_ptr<Platform::BVComponent> m_list;
    std::weak_ptr<Platform::BVNode> m_scroll; // the list above the holder: not owned
    Platform::BVRect m_scrollRect;
    std::array<Platform::BVVector2, 4> m_holderRect{};

    virtual void setList(const std::weak_ptr<Platform::BVComponent>& list) { m_list = list; }
    virtual void setScroll(const Platform::BVNodePtr& scroll);
    virtual void onSetItem(Common::BVObjectPtr context);
    virtual void setItem(Common::BVObjectPtr context);
    virtual void doSetItem(Common::BVObjectPtr context);
    virtual Common::BVObjectPtr getItem() const { return context(); }

    std::shared_ptr<BVVScrollCell> getCell() const { return m_cell; }
    std::shared_ptr<BVVScrollCell> createCell();
    bool isVisible();
    void onCullStateChanged(bool notVisible);

    void onAwake() override;
    void onRetire() override;
    // A list holds one holder per item; the mask's reports drive them, not the frame.
    bool scenePerFrame() const override { return false; }

private:
    void atEndOfFrame(std::function<void(BVVScrollCellHolder&)> fn);
    void unhookCull();
    int64_t m_cullKey = 0;
    std::weak_ptr<Platform::BVGraphic> m_cullHooked;
};

} // namespace BV::Views
