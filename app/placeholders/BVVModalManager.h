#pragma once
// Placeholder for the modal-window manager until the views subsystem lands: it is made with
// the root's modal place, runs its own timer (1 ms after 10 ms) and keeps a list of open
// placeholder modals and a count of wait overlays, so the application's back-key routing has
// something to ask. It draws nothing.

#include "app/placeholders/BVVModal.h"

#include "platform/scene/BVNode.h"

#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Modules::Placeholder {

class BVVModalManager : public Common::BVObjectUpdate {
public:
    explicit BVVModalManager(Platform::BVNodePtr place) : BVObjectUpdate("BVVModalManager"), m_place(std::move(place)) {}

    bool onCreate() override;
    void onDestroy() override;

    // Shows a modal of the named class; with `unique` an open one of that class is returned.
    std::shared_ptr<BVVModal> modalShow(const std::string& type, const Common::BVObjectPtr& context, bool unique);
    int32_t modalHide(const std::string& className);
    bool isModalWaitShow() const { return m_waits > 0; }
    // Every modal derives from "BVVModal"; other names match a modal shown as that class.
    bool isModal(const std::string& type) const;
    int32_t modalCount() const { return static_cast<int32_t>(m_modals.size()); }
    std::shared_ptr<BVVModal> modalGet(int32_t i) const;
    void waitShow() { ++m_waits; }
    void waitHide()
    {
        if (m_waits > 0)
            --m_waits;
    }

    const Platform::BVNodePtr& place() const { return m_place; }

private:
    Platform::BVNodePtr m_place;
    std::vector<std::shared_ptr<BVVModal>> m_modals;
    int32_t m_waits = 0;
};

} // namespace BV::Modules::Placeholder
