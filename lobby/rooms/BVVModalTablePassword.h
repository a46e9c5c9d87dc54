#pragma once
// BVVModalTablePassword: the window that takes a private table's password before the table's
// road goes on. It only puts the URL-encoded entry into the table (BVTablePassword) at every
// change and calls the opener back; one exists at a time (a second opener reuses it).

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/modals/BVVModal.h"

#include <functional>
#include <memory>

namespace BV::Lobby {

class BVVModalTablePassword : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalTablePassword";
    BVVModalTablePassword() : BVVModal(ClassName) {}

    void onAwake() override;
    void onStart() override;
    void onJoinPress();
    void onCancelPress();
    void onPasswordEditChange();
    void onPasswordEditEnd();

    std::shared_ptr<Platform::BVLabel> titleLabel, PasswordPlaceHolder, joinButtonLabel, cancelButtonLabel;
    std::shared_ptr<Platform::BVInputField> PasswordInputField;
    std::shared_ptr<Platform::BVButton> joinButton, cancelButton;
    std::function<void(const Models::BVMTablePtr&)> onJoinPressDelegate;
    std::function<void()> onCancelPressDeledate;
    Models::BVMTablePtr m_table;

private:
    void closeAll();
};

} // namespace BV::Lobby
