#pragma once
// BVVTalkView: what the chat view and the contacts view are alike: a list of people, the
// history of lines, an input and a smile panel, laid out by their template, and the handling
// of the panel, the input's own writes and the history's scroll. Each view adds what it
// shows and sends. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Social {

class BVVTalkView : public Views::BVVObject {
public:
    // Disabled, the smile panel closes.
    void sceneDisable() override;

    void switchPanelSmiles();
    void openPanelSmiles();
    void closePanelSmiles();
    void onUserFindPress();
    // The input is emptied.
    void onTextClear();

    // ---- Editor data
    std::shared_ptr<Platform::BVScrollView> m_historyScroll;
    Platform::BVNodePtr m_historyPlace, m_historyTable;
    std::shared_ptr<Platform::BVScrollView> m_usersScroll;
    Platform::BVNodePtr m_usersPlace, m_usersGrid;
    std::shared_ptr<Platform::BVInputField> m_input;
    std::shared_ptr<Platform::BVLabel> m_inputPlaceholder, m_caption, m_captionHistory;
    Platform::BVNodePtr m_panelSmiles;
    Platform::BVTemplatePtr m_holderTemplate, m_commonUserCell;

    bool m_needUpdate = false;

protected:
    explicit BVVTalkView(const char* className) : BVVObject(className) {}

    // The smile panel's own texts: its title, its info and sign lines empty.
    void panelTexts();
    // The input shows `text` without taking it as typed (its filter lets it be).
    void setInput(const std::string& text);
    // The history scrolls to its bottom once this frame is over, once a frame at most;
    // `scrolled` hears each scroll made.
    void scrollHistoryDown(std::function<void(BVVTalkView&)> scrolled = {});

    bool m_filtering = false;

private:
    bool m_scrollPending = false;
};

} // namespace BV::Social
