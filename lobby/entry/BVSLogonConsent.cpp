#include "lobby/entry/BVSLogonConsent.h"

#include "session/BVSession.h"
#include "ui/view/BVVButtons.h"

namespace BV::Lobby {

void BVRefusedPress::onPointerClick(const Platform::BVPointerEvent& e)
{
    auto n = node();
    auto button = n ? n->component<Platform::BVButton>() : nullptr;
    if (e.button == Platform::BVPointerEvent::Button::Left && button && button->isActiveAndEnabled() &&
        !button->isInteractable() && onRefused)
        onRefused();
}

namespace {

void showHint(const Platform::BVNodePtr& screen, bool on, const std::string& text = {})
{
    auto hint = screen ? screen->find("consentHint") : nullptr;
    if (!hint)
        return;
    if (auto l = hint->component<Platform::BVLabel>())
        l->setText(text);
    hint->setActive(on);
}

} // namespace

void BVSLogonConsent::onAgreeChange(bool agree)
{
    setInteractable("logonButton", agree);
    if (agree)
        showHint(node(), false);
}

void BVSLogonConsent::onLogonRefused()
{
    showHint(node(), true, localizable("enter.register_agree_first", "To enter, agree with the terms first."));
}

void BVSLogonConsent::OnBVSceneCreate()
{
    if (auto sw = switchOf("AgreeToggle"))
        sw->setBoolValue(false);
    setInteractable("logonButton", false);
    switch (m_kind) {
    case Kind::Quick:
        captionText("enter.titleLogonQuick", "Quick logon");
        setLabel("aboutText", "enter.login_quick_about", "Use this way to enter every our app on only this device.");
        break;
    case Kind::GooglePlay:
        captionText("enter.titleLogonGame", "Logon via Google Play");
        setLabel("aboutText", "enter.login_game_about", "Use this way to enter every our app on all your devices.");
        break;
    case Kind::GameCenter:
        captionText("enter.titleLogonApple", "Logon via Game Center");
        setLabel("aboutText", "enter.login_game_about", "Use this way to enter every our app on all your devices.");
        break;
    }
    setLabel("agreeLabel", "enter.register_agree", "I agree with the terms");
    setLabel("rulesButtonLabel", "enter.register_rules", "Read rules");
    setLabel("logonButtonLabel", "enter.register_enter", "Enter");
    setLabel("infoButtonLabel", "enter.information", "Information");
    backChoice();
}

void BVSLogonConsent::OnBVSceneOpen()
{
    backChoice();
    enableBackButton();
}

void BVSLogonConsent::onLogonButtonPress()
{
    auto h = host();
    auto s = session();
    if (s && m_kind == Kind::Quick)
        s->logonQuick(h->deviceCode());
    else if (s && m_kind == Kind::GooglePlay)
        s->logonGameCenter(h->deviceCode(), h->gcId());
    disableBackButton();
}

} // namespace BV::Lobby
