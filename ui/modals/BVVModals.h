#pragma once
// The common modal windows: the wait view of the manager's waits, the question window with
// one or two buttons, the exit confirmations (the navigator's and the edition's) and the
// message window. Their labels and buttons come from their templates and may be absent;
// the templates bind the buttons to the press operations. Main thread only.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Views {

class BVVModalWait : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalWait";
    BVVModalWait() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVLabel> WaitLabelText;
    std::shared_ptr<Platform::BVLabel> WaitDescription;
    std::shared_ptr<Platform::BVImageGraphic> WaitIcon;

    std::string caption() const;
    // A key: the caption shows its text (or the key), the description the key + "Description".
    void setCaption(const std::string& key);
    // A sprite replaces the icon's; none is ignored.
    void setIcon(const Platform::BVSpritePtr& sprite);

    void onAwake() override;
    void onStart() override;
};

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

class BVVModalExit : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalExit";
    BVVModalExit() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVLabel> TitleLabel, yesButtonLabel, noButtonLabel;
    std::shared_ptr<Platform::BVButton> yesButton, noButton;

    void onAwake() override;
    // Ends the session on the user's request, disables the top screen's back button, closes.
    void onYesPress();
    void onNoPress();
};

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

// The edition's exit confirmation: yes ends the session; no, close and the back key close it.
class BVVExitGame : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVExitGame";
    BVVExitGame() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVLabel> m_buttonYes, m_buttonNo, m_title;

    void setButtonYesCaption(const std::string& caption);
    void setButtonNoCaption(const std::string& caption);
    void setTitleCaption(const std::string& caption);
    void onHardBackButtonPress() override;
    virtual void onCloseTouch();
    void onButtonNoTouch();
    void onButtonYesTouch();

private:
    void close();
};

} // namespace BV::Views
