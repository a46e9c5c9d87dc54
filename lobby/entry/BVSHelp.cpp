/*
 * Shows help for the current game or, without one, for the screen the player came from. The topic
 * name completes the localization keys of header and text. The topic screen also lists the entries
 * of m_helps, which either open BVSHelp on top or change the text in place. The rules screen uses
 * fixed keys.
 */
#include "lobby/entry/BVSHelp.h"

#include "platform/scene/BVControls.h"
#include "ui/screens/BVContextTextCode.h"

namespace BV::Lobby {

namespace {
// With no screen below, or one without a topic, the result is "Help", giving the keys
// "help.titleHelp" and "help.textHelp".
std::string topicBelow(const Views::BVVSceneBase& screen)
{
    auto* below = screen.prevScene();
    std::string t = below ? below->help() : std::string();
    return t.empty() ? "Help" : t;
}
std::string gameText(const std::string& handle) { return "help.text_" + Views::BVSEntryBase::host()->helpSuffix(handle); }
} // namespace

void BVSHelp::OnBVSceneCreate()
{
    disableInfoButton();
    if (auto game = host()->currentGame()) {
        captionText("help.titleGame", "Help");
        setLabel("HeaderLabel", "help.titleGame", "Help");
        setLabel("WebViewLabel", gameText(*game), "");
        return;
    }
    const std::string t = topicBelow(*this);
    captionText("help.title" + t, "Help");
    setLabel("HeaderLabel", "help.title" + t, "Help");
    setLabel("WebViewLabel", "help.text" + t, "");
}

void BVSHelpTopic::OnBVSceneCreate()
{
    disableInfoButton();
    captionText("help.title", "Help");
    setLabel("InviteLabel", "help.invite", "Help");
    for (size_t i = 0; i < m_helps.size(); ++i)
        setLabel("topic" + std::to_string(i), std::string("help.title") + m_helps[i], "");
    // Kept in the member because showTopic needs the handle when the player returns to the game
    // entry.
    m_handle = host()->currentGame();
    if (m_handle) {
        setLabel("HeaderLabel", "help.titleGame", "Help");
        setLabel("WebViewLabel", gameText(*m_handle), "");
        markShown("Game");
        return;
    }
    // The game entry has no text to show without a game, so it is hidden.
    setVisible("Game", false);
    const std::string t = topicBelow(*this);
    setLabel("HeaderLabel", "help.title" + t, "Help");
    setLabel("WebViewLabel", "help.text" + t, "");
    markShown(t);
}

// Disables the button of the topic on show and enables the others. The last entry of m_helps
// belongs to the field "Game" and the rest to "entry0" onwards, so five topics use entry0 to
// entry3 and Game. A topic outside the list leaves every button found enabled.
void BVSHelpTopic::markShown(const std::string& topic)
{
    for (size_t i = 0; i < m_helps.size(); ++i) {
        const std::string name = i + 1 == m_helps.size() ? "Game" : "entry" + std::to_string(i);
        if (auto n = field(name))
            if (auto b = n->component<Platform::BVButton>())
                b->setInteractable(topic != m_helps[i]);
    }
}

void BVSHelpTopic::showHelp(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_helps.size()))
        return;
    // The topic must be stored before the push, because BVSHelp reads it from the screen below,
    // which is this one.
    help(m_helps[static_cast<size_t>(i)]);
    pushScene("BVSHelp", Views::BVContextText::make(""));
}

void BVSHelpTopic::showHelp2(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_helps.size()))
        return;
    // Stores the topic like showHelp, but swaps the text on this screen instead of pushing
    // another.
    help(m_helps[static_cast<size_t>(i)]);
    showTopic(m_helps[static_cast<size_t>(i)]);
}

void BVSHelpTopic::showTopic(const std::string& topic)
{
    markShown(topic);
    if (topic == "Game") {
        setLabel("HeaderLabel", "help.titleGame", "Help");
        setLabel("WebViewLabel", gameText(m_handle.value_or("")), "");
        return;
    }
    setLabel("HeaderLabel", "help.title" + topic, "Help");
    setLabel("WebViewLabel", "help.text" + topic, "");
}

void BVSRules::OnBVSceneCreate()
{
    captionText("help.titleRules", "Rules");
    setLabel("HeaderLabel", "help.titleRules", "");
    setLabel("WebViewLabel", "help.textRules", "");
}

} // namespace BV::Lobby
