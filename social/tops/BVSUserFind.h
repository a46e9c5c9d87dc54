#pragma once
// BVSUserFind: the user search screen: one search view made from its template under
// UserFindPlace. Opened by name from the communication screen and others. Main thread.

#include "ui/navigation/BVVSceneBase.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Social {

class BVVUserFind;

class BVSUserFind : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserFind";
    BVSUserFind() : BVVSceneBase("BVSUserFind") {}

    void OnBVSceneCreate() override;

    Platform::BVTemplatePtr m_viewTemplate;
    Platform::BVNodePtr UserFindPlace;
    std::shared_ptr<BVVUserFind> m_view;
};

} // namespace BV::Social
