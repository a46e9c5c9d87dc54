#pragma once
// BVVLayout: the frame built around a screen: the screen's view sits in the main content
// place ("mainContentPlace"), the optional background ("BG") moves with it in transitions.
// The concrete layouts add bars and the in-place wait; here the operations are empty.

#include "ui/view/BVVObject.h"

#include <string>

namespace BV::Views {

class BVVSceneBase;

class BVVLayout : public BVVObject {
public:
    explicit BVVLayout(const char* className = "BVVLayout") : BVVObject(className) {}

    void onAwake() override;

    virtual float widthReference() const { return m_widthReferenceDefault; }
    virtual float heightReference() const { return m_heightReferenceDefault; }
    virtual void onConstruct() {}
    virtual void sceneOpen() {}
    virtual void sceneClose() {}
    virtual void waitShow(const std::string&) {}
    virtual void waitHide() {}
    virtual bool isWait() const { return false; }
    virtual void setCaption(const std::string&) {}

    void construct(BVVSceneBase* scene);
    BVVSceneBase* scene() const { return m_scene; }

    // Child nodes named "mainContentPlace" and "BG" (the latter may be absent).
    Platform::BVNodePtr mainContentPlace() const;
    Platform::BVNodePtr background() const;

    float m_widthReferenceDefault = 0.0f;
    float m_heightReferenceDefault = 0.0f;

private:
    BVVSceneBase* m_scene = nullptr; // lives on a node under this layout's node
};

} // namespace BV::Views
