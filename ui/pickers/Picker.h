#pragma once
// Picker: the turning wheel of the pickers: a vertical scroll view whose content holds one
// row per child, laid out by a vertical layout group whose top padding is the row pitch. It
// snaps to the row under the selection line, reports the row that passes under the line
// (onItemChanged) and the row it comes to rest on (onItemStop). Main thread only.

#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVSignal.h"

#include <cstdint>
#include <memory>

namespace BV::Views {

class Picker : public Platform::BVScrollView {
public:
    Picker();

    std::shared_ptr<Platform::BVLayoutGroup> Vlg;
    float maxVelocity = 10.0f;

    Platform::BVSignal<int32_t>& onItemChanged() { return m_OnItemChanged; }
    Platform::BVSignal<int32_t>& onItemStop() { return m_OnItemStop; }

    void SetElementImmediate(int32_t pos);
    void SetElement(int32_t pos);

    int32_t rows() const;
    float pitch() const;
    int32_t current() const { return m_curSelected; }
    int32_t target() const { return m_gotoPos; }

    void sceneAwake() override;
    void sceneLateUpdate() override;
    void onBeginDrag(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;
    void onPointerClick(const Platform::BVPointerEvent& e) override;

private:
    int32_t clampRow(int32_t pos) const;
    float height() const;

    Platform::BVSignal<int32_t> m_OnItemChanged;
    Platform::BVSignal<int32_t> m_OnItemStop;
    bool m_Dragging1 = false;
    int32_t m_curSelected = 0;
    int32_t m_prevSelected = 0;
    int32_t m_gotoPos = -1;
};

} // namespace BV::Views
