#pragma once
// BVVLayout: the frame built around a screen: the screen's view sits in the main content
// place ("mainContentPlace"), the optional background ("BG") moves with it in transitions.
// The concrete layouts add bars and the in-place wait; here the operations are empty.
// Each activation of the layout's node scales the whole interface to its reference size.

#include "ui/view/BVVObject.h"

#include <string>

namespace BV::Views {

class BVVSceneBase;

class BVVLayout : public BVVObject {
public:
    explicit BVVLayout(const char* className = "BVVLayout") : BVVObject(className) {}

    void onAwake() override;
    void sceneEnable() override;

    virtual float widthReference() const { return m_widthReferenceDefault; }
    virtual float heightReference() const { return m_heightReferenceDefault; }
    virtual void onConstruct() {}
    virtual void sceneOpen() {}
    virtual void sceneClose() {}
    virtual void waitShow(const std::string&) {}
    virtual void waitHide() {}
    virtual bool isWait() const { return false; }
    virtual void setCaption(const std::string&) {}

    // ---- Bar buttons (the screens forward theirs here)
    virtual void hideBackButton() {}
    virtual void enableBackButton() {}
    virtual void disableBackButton() {}
    virtual void enableRotateButton() {}
    virtual void disableRotateButton() {}
    virtual void hideRotateButton() {}
    virtual void hideAwardButton() {}
    virtual void hideGiftButton() {}
    virtual void hideMessageButton() {}
    virtual void hideOptionButton() {}
    virtual void showBackButton() {}
    virtual void showRotateButton() {}
    virtual void showAwardButton() {}
    virtual void showGiftButton() {}
    virtual void showMessageButton() {}
    virtual void showOptionButton() {}
    virtual void disableBankButton() {}
    virtual void disableInfoButton() {}
    virtual void disableProfileButton() {}
    virtual void disableContactsButton() {}
    virtual void enableBankButton() {}
    virtual void enableInfoButton() {}
    virtual void enableProfileButton() {}
    virtual void enableContactsButton() {}

    void construct(BVVSceneBase* scene);
    BVVSceneBase* scene() const { return m_scene; }

    // The places a template names; without them, the child nodes named "mainContentPlace" and
    // "BG" (the latter may be absent). A template that keeps its content inside a safe-area
    // frame sets them, since the content place then sits below the frame. The content place is
    // held weakly: the screen below it holds this layout, and a strong hold would be a cycle.
    std::weak_ptr<Platform::BVNode> contentPlace;
    Platform::BVNodePtr BG;
    Platform::BVNodePtr mainContentPlace() const;
    Platform::BVNodePtr background() const;

    float m_widthReferenceDefault = 0.0f;
    float m_heightReferenceDefault = 0.0f;

private:
    void applyReference() const;

    BVVSceneBase* m_scene = nullptr; // lives on a node under this layout's node
};

} // namespace BV::Views
