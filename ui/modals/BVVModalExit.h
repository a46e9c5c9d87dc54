#pragma once
// BVVModalExit: the navigator's exit confirmation on a double back press.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <memory>

namespace BV::Views {

class BVVModalExit : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalExit";
    BVVModalExit() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVLabel> TitleLabel, yesButtonLabel, noButtonLabel;
    std::shared_ptr<Platform::BVButton> yesButton, noButton;

    void onAwake() override;
    // The back key answers "no", as the window's close does: a second Escape closes the question.
    void onHardBackButtonPress() override { onNoPress(); }
    // Ends the session on the user's request, disables the top screen's back button, closes.
    void onYesPress();
    void onNoPress();
};

} // namespace BV::Views
