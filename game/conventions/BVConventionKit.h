#pragma once
// BVConventionKit: the parts the convention screens' templates are made of, in the style
// table's units: the screen's frame (a scrolling column of rows over a bottom band that keeps
// the main button and the countdown in view), titles, option groups (one choice or several),
// the choice stepper, the private switch, the password field and buttons. Handlers reach the
// screen component on the template's root through `call`, so a built node holds no pointer to
// a component. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Views {
class BVVSelectableGroup;
class BVVSelectableMultiGroup;
class BVVSwitch;
} // namespace BV::Views

namespace BV::Game {

class BVVConventionChoice;

namespace ConventionKit {

using Platform::BVNodePtr;

struct Frame {
    BVNodePtr root;    // the template's root (the screen component goes here)
    BVNodePtr content; // the scrolling column of rows
    BVNodePtr bottom;  // the band under it: the main button and the countdown
};

// An option of a group: its value and the text it shows.
struct Option {
    std::string value;
    std::string text;
};

// The screen component T on the root of the node `from` lies in.
template <class T>
std::shared_ptr<T> screenOf(const BVNodePtr& from)
{
    for (auto n = from; n; n = n->parent())
        if (auto t = n->component<T>())
            return t;
    return nullptr;
}
// A handler that calls `fn` on the screen T above `at` (looked up when it runs).
template <class T, class... Args>
std::function<void(Args...)> call(const BVNodePtr& at, void (T::*fn)(Args...))
{
    std::weak_ptr<Platform::BVNode> w = at;
    return [w, fn](Args... args) {
        if (auto n = w.lock())
            if (auto t = screenOf<T>(n))
                ((*t).*fn)(args...);
    };
}

Frame frame(const std::string& name);
// The row of the game's icon and name.
std::pair<std::shared_ptr<Platform::BVImageGraphic>, std::shared_ptr<Platform::BVLabel>> heading(
    const BVNodePtr& content);
std::shared_ptr<Platform::BVLabel> title(const BVNodePtr& content, const std::string& name);
// A plain text row (fixed values).
std::shared_ptr<Platform::BVLabel> text(const BVNodePtr& content, const std::string& name);
// A group of options of which one is on; `change` runs after every switch.
std::shared_ptr<Views::BVVSelectableGroup> radio(const BVNodePtr& content, const std::string& name,
                                                 const std::vector<Option>& options, std::function<void(bool)> change);
// A group of options of which one or several are on.
std::shared_ptr<Views::BVVSelectableMultiGroup> multi(const BVNodePtr& content, const std::string& name,
                                                      const std::vector<Option>& options,
                                                      std::function<void(bool)> change);
std::shared_ptr<BVVConventionChoice> choice(const BVNodePtr& content, const std::string& name,
                                            std::function<void(int32_t)> change);
// A switch on one line with its label before it.
std::pair<std::shared_ptr<Views::BVVSwitch>, std::shared_ptr<Platform::BVLabel>> toggle(
    const BVNodePtr& content, const std::string& name, std::function<void(bool)> change);
// A masked input field with its hint ("PasswordPlaceHolder") over it while it is empty.
std::shared_ptr<Platform::BVInputField> password(const BVNodePtr& content, const std::string& name,
                                                 std::function<void(const std::string&)> change,
                                                 std::function<void(const std::string&)> end);
// A button with its label; in the bottom band or a row of the column.
std::shared_ptr<Platform::BVButton> button(const BVNodePtr& parent, const std::string& name, bool primary,
                                           std::function<void()> press);
// A row of a label between a step button on each side (the quick-play bet steppers).
std::shared_ptr<Platform::BVLabel> stepper(const BVNodePtr& content, const std::string& name,
                                           std::function<void()> back, std::function<void()> on);
// The step button ("Down" or "Up") of the stepper whose value `label` shows.
std::shared_ptr<Platform::BVButton> stepperButton(const std::shared_ptr<Platform::BVLabel>& label, const char* part);

} // namespace ConventionKit
} // namespace BV::Game
