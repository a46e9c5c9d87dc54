#pragma once
// BVVModalYesNo: the question window with one or two buttons. Any press closes every open
// question window first, then calls the pressed window's handler.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Views {

class BVVModalYesNo : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalYesNo";
    BVVModalYesNo() : BVVModal(ClassName) {}

    using onYesPressDelegateType = std::function<void()>;
    using onNoPressDelegateType = std::function<void()>;

    std::shared_ptr<Platform::BVImageGraphic> frame;
    std::shared_ptr<Platform::BVLabel> titleLabel, descrLabel, yesButtonLabel, noButtonLabel;
    std::shared_ptr<Platform::BVButton> yesButton, noButton;
    onYesPressDelegateType onYesPressDelegate;
    onNoPressDelegateType onNoPressDeledate;

    // Equal yes and no texts leave one button: the no button.
    void setLabes(const std::string& title, const std::string& yes, const std::string& no, const std::string& descr);
    void onYesPress();
    void onNoPress();
};

} // namespace BV::Views
