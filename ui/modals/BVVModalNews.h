/*
 * Declares a window whose controls are shared pointers that start out null, so setLabes and
 * onOkPress have to cope with unset ones; ClassName is the name handed to the BVVModal base.
 */
#pragma once
// BVVModalNews: the message window with one button.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVModalNews : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalNews";
    BVVModalNews() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVImageGraphic> frame;
    std::shared_ptr<Platform::BVLabel> titleLabel, descrLabel, okButtonLabel;
    std::shared_ptr<Platform::BVButton> okButton;

    void setLabes(const std::string& title, const std::string& descr, const std::string& ok);
    void onOkPress();
};

} // namespace BV::Views
