#pragma once
// What the layouts with bars need of their bars: the navigation bar (a bare one and the lobby
// kind with its extra buttons) and the tool bar. Bars implement these beside their view base;
// a layout finds them among the components of the node it made from the bar's template.

#include "platform/scene/BVNode.h"

#include <memory>
#include <string>

namespace BV::Views {

class IBVVNavBar {
public:
    virtual ~IBVVNavBar() = default;
    virtual void sceneOpen() = 0;
    virtual void sceneClose() = 0;
    virtual void setCaption(const std::string& text) = 0;
    virtual void hideBackButton() = 0;
    virtual void enableBackButton() = 0;
    virtual void disableBackButton() = 0;
    virtual void hideRotateButton() = 0;
    virtual void enableRotateButton() = 0;
    virtual void disableRotateButton() = 0;
};

// The lobby, game and album bars.
class IBVVNavBarLobby : public virtual IBVVNavBar {
public:
    virtual void showBackButton() = 0;
    virtual void showRotateButton() = 0;
    virtual void hideAwardButton() = 0;
    virtual void hideGiftButton() = 0;
    virtual void hideMessageButton() = 0;
    virtual void hideOptionButton() = 0;
    virtual void showAwardButton() = 0;
    virtual void showGiftButton() = 0;
    virtual void showMessageButton() = 0;
    virtual void showOptionButton() = 0;
    virtual void disableBankButton() = 0;
    virtual void disableInfoButton() = 0;
    virtual void disableProfileButton() = 0;
    virtual void disableMessageButton() = 0;
    virtual void enableBankButton() = 0;
    virtual void enableInfoButton() = 0;
    virtual void enableProfileButton() = 0;
    virtual void enableMessageButton() = 0;
};

class IBVVToolBar {
public:
    virtual ~IBVVToolBar() = default;
};

// The lobby tool bar: refreshes from the lobby navigation bar it is given.
class IBVVToolBarLobby : public IBVVToolBar {
public:
    virtual void setMyNavbar(IBVVNavBarLobby* navbar) = 0;
    virtual void onRefresh() = 0;
    virtual void disableBankButton() = 0;
    virtual void enableBankButton() {}
};

// The first component of `n` of interface kind T, or null.
template <class T>
std::shared_ptr<T> findBar(const Platform::BVNodePtr& n)
{
    if (!n)
        return nullptr;
    for (auto& c : n->components())
        if (auto t = std::dynamic_pointer_cast<T>(c))
            return t;
    return nullptr;
}

} // namespace BV::Views
