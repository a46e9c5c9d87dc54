#pragma once
// BVSChat: the chat screen: one chat view bound to the common room "1" from the screen's
// opening to its destruction, reopened when the session wakes.

#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Social {

class BVVChat;

class BVSChat : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSChat";
    BVSChat() : BVVSceneBase("BVSChat") {}

    void onWake() override;
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override {}
    void OnBVSceneDestroy() override;

    Platform::BVTemplatePtr m_chatTemplate;
    Platform::BVNodePtr m_chatPlace;
    std::shared_ptr<BVVChat> m_chatView;
};

} // namespace BV::Social
