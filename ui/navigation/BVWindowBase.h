#pragma once
// BVWindowBase: the base of the navigator's single-instance windows, with a shorter life
// cycle than a screen: construct, create, show, hide and destroy.

#include "ui/view/BVVObject.h"

#include <string>

namespace BV::Views {

class BVNavigatorBase;

class BVWindowBase : public BVVObject {
public:
    explicit BVWindowBase(const char* className = "BVWindowBase") : BVVObject(className) {}

    // False, with nothing done, when the window already has a navigator.
    virtual bool construct(BVNavigatorBase* navigator, const std::string& name, Common::BVObjectPtr context);
    virtual void onDestroy() {}
    virtual void onShowBegin() {}
    virtual void onShowEnd() {}
    virtual void onHideBegin() {}
    virtual void onHideEnd() {}

    void destroy() { onDestroy(); }
    void showBegin() { onShowBegin(); }
    void showEnd() { onShowEnd(); }
    void hideBegin() { onHideBegin(); }
    void hideEnd() { onHideEnd(); }

    BVNavigatorBase* navigator() const { return m_navigator; }

private:
    BVNavigatorBase* m_navigator = nullptr; // the navigator outlives its windows
};

} // namespace BV::Views
