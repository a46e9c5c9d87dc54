#pragma once
// BVSContacts: a screen that holds only the contacts view, opened on a user (its context) or
// on whoever wrote last.

#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Social {

class BVVContacts;

class BVSContacts : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSContacts";
    BVSContacts() : BVVSceneBase("BVSContacts") {}

    void onWake() override;
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;

    Platform::BVTemplatePtr m_contactTemplate;
    Platform::BVNodePtr m_contactPlace;
    std::shared_ptr<BVVContacts> m_contactView;
};

} // namespace BV::Social
