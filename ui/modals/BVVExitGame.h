#pragma once
// BVVExitGame: the edition's exit confirmation: yes ends the session; no, close and the
// back key close it.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Views {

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
