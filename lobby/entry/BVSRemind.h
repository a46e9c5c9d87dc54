#pragma once
// BVSRemind: asks the server to mail an account's password to its address, shows the result
// and returns to the previous screen by itself 2.5 s later (unless left or covered first).

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSRemind : public Views::BVSEntryBase {
public:
    static constexpr const char* eventRemind = "/event/session/remind";
    static constexpr int64_t closeDelay = 2500;

    BVSRemind() : Views::BVSEntryBase("BVSRemind") {}

    std::string eventCloseMe() const { return "/event/sremind/close" + std::to_string(uniqueId()); }

    void OnBVSceneCreate() override;
    void OnBVSceneClose() override;

    void onEmailValueChange(const std::string& text);
    void onEmailEndEdit(const std::string& text);
    void onRemindPress();
    void onInfoPress() { pushScene("BVSHelp"); }
    void onEventRemind(const Common::BVEventPtr& e);
    void onSchedule(const Common::BVEventPtr& e);

private:
    void scheduleClose();
};

} // namespace BV::Lobby
