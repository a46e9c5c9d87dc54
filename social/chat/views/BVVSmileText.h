#pragma once
// BVVSmileText: shows a text with emoticon codes, each code an animated picture inside the
// line, on the rich label of its own node. Rendering (setText once started, on enable, on a
// change of screen size) normalises the codes, hands the tagged text to the label and starts
// one routine per picture; every rendering and every disable stops the routines first.
// A routine rewrites only its picture's four vertices in the label's mesh. Main thread only.
//
// BVVSmileButton: one button of a smile panel: its press puts the code into the owner's input
// and closes the panel; while the pointer is on it the panel names the emoticon.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVRichLabel.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Social {

class BVVChat;
class BVVContacts;

// The smile sheets "smiles_1" to "smiles_3" and the set that has them as fallbacks.
class BVSmileSprites {
public:
    static Platform::BVSpriteAssetPtr asset();
};

class BVVSmileText : public Platform::BVComponent {
public:
    BVVSmileText() : BVComponent("BVVSmileText") {}

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    // Texts of people are shown as text; a system sender's markup is kept (off by default).
    void setMarkup(bool on) { m_markup = on; }
    void doSpriteAnimation(int32_t characterIndex, int32_t smileIndex);
    void doSpriteAnimationFromAsset(int32_t characterIndex, const std::shared_ptr<const Platform::BVSpriteAsset>& sheet,
                                    const std::vector<int32_t>& frames, float framerate);
    void test();

    // What the renderer made last: the emoticons in text order and the routines running.
    const std::vector<int32_t>& emoticons() const { return m_emoticons; }
    size_t routines() const { return m_routines.size(); }
    // The frame a routine last drew (-1 before its first drawing), by its order.
    int32_t routineFrame(size_t i) const { return i < m_routines.size() ? m_routines[i].drawn : -1; }

    void sceneAwake() override;
    void sceneStart() override;
    void sceneEnable() override;
    void sceneDisable() override;
    void sceneTween(int64_t now, int64_t delta) override;

    std::shared_ptr<Platform::BVRichLabel> m_label;
    Platform::BVSpriteAssetPtr m_spriteAsset;
    std::string m_text;
    bool m_isStart = false;
    int32_t m_screenWidth = 0, m_screenHeight = 0;

private:
    struct Routine {
        int32_t character = -1;
        std::shared_ptr<const Platform::BVSpriteAsset> sheet;
        std::vector<int32_t> frames;
        float stepTime = 0.0f;
        float elapsed = 0.0f;
        float baseScale = 1.0f;
        size_t step = 0;
        int32_t current = 0;
        int32_t drawn = -1;
        bool laidOut = false; // waited its frame for the layout
    };
    void render();
    void stopAll();
    void draw(Routine& r);
    void screenSize(int32_t& w, int32_t& h) const;

    bool m_markup = false;
    std::vector<int32_t> m_emoticons;
    std::vector<Routine> m_routines;
    bool m_watch = false;
    int64_t m_watchFrame = 0;
};

class BVVSmileButton : public Views::BVVObject {
public:
    BVVSmileButton() : BVVObject("BVVSmileButton") {}

    void onAwake() override;
    void onClick();
    void onPointerEnter() { showInfo(); }
    void onPointerExit() { clearInfo(); }
    void onPointerDown() { showInfo(); }
    void onPointerUp() { clearInfo(); }

    std::shared_ptr<Platform::BVButton> m_button;
    std::shared_ptr<BVVSmileText> m_text;
    std::weak_ptr<BVVChat> m_chat;
    std::weak_ptr<BVVContacts> m_contacts;
    std::shared_ptr<Platform::BVLabel> m_textInfo, m_textSign;

private:
    void showInfo();
    void clearInfo();
};

} // namespace BV::Social
