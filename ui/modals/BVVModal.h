#pragma once
// BVVModal: the base of every modal window (dialogs, pickers, in-game menus, waits). The modal
// manager that made it is told when it retires, so the manager's lists never hold a retired
// view. Subclasses override onHardBackButtonPress to react to the device back key.

#include "ui/view/BVVObject.h"

#include "core/BVObject.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVModalManager;

class BVVModal : public BVVObject {
public:
    static constexpr const char* ClassName = "BVVModal";
    explicit BVVModal(const char* className = ClassName) : BVVObject(className) {}

    void onRetire() override;
    virtual void onHardBackButtonPress() {}
    // False for a window the back key leaves alone: the screen's back arrow is not pressed
    // through it either.
    virtual bool answersBack() const { return true; }

    // The manager that made this modal; null before it is listed and after it retires.
    std::shared_ptr<BVVModalManager> modalManager() const { return m_modalManager.lock(); }
    void setModalManager(const std::shared_ptr<BVVModalManager>& m) { m_modalManager = m; }

private:
    std::weak_ptr<BVVModalManager> m_modalManager;
};

// A text handed to a modal as its context (a wait's caption key).
class BVVModalText : public Common::BVObject {
public:
    explicit BVVModalText(std::string t) : BVObject("BVVModalText"), text(std::move(t)) {}
    static std::shared_ptr<BVVModalText> make(std::string t) { return std::make_shared<BVVModalText>(std::move(t)); }
    std::string text;
};

} // namespace BV::Views
