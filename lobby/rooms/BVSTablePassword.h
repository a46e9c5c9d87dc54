#pragma once
// BVSTablePassword: the full-screen form of a private table's password ("BVSTablePassword"),
// with a table model as its context. It only puts the URL-encoded entry into the table and
// starts the table's road; zombie() turns it into the page of a table that no longer exists.

#include "model/tables/BVTableTypes.h"
#include "ui/navigation/BVVSceneBase.h"

#include <string>

namespace BV::Lobby {

class BVSTablePassword : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSTablePassword";
    BVSTablePassword() : BVVSceneBase("BVSTablePassword") {}

    void OnBVSceneCreate() override;
    void onPasswordEditChange(const std::string& text);
    void onPasswordEditEnd(const std::string& text);
    void onEnterTouch();
    void onTopUpTouch();
    void zombie();

    Models::BVMTablePtr m_table;

private:
    void showPart(const std::string& name, bool on);
    std::string entry() const;
};

} // namespace BV::Lobby
