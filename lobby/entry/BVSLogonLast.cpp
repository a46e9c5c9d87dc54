#include "lobby/entry/BVSLogonLast.h"

#include "lobby/entry/BVEntryRun.h"
#include "platform/scene/BVGraphics.h"
#include "session/BVSession.h"
#include "ui/view/BVVPictures.h"

#include "core/BVCommon.h"

namespace BV::Lobby {

void BVSLogonLast::OnBVSceneCreate()
{
    auto h = host();
    captionText("enter.titleLogonLast", "Enter as...");
    setText("versionLabel", localizable("profile.version") + " " + h->versionText());
    setLabel("logonButtonLabel", "enter.register_enter", "Enter");
    setLabel("leaveButtonLabel", "enter.last_leave", "Leave and use another account");
    setLabel("infoButtonLabel", "enter.information", "Information");
    // The hint and the rotate button had the leave button's text as their fallback.
    setLabel("lastLabelHint", "enter.last_hint", "The account last used on this device");
    if (setLabel("rotateButtonLabel", "enter.last_rotate", "Change orientation") && !h->rotationAllowed())
        if (auto l = field("rotateButtonLabel"); l && l->parent())
            l->parent()->setActive(false);
    if (h->isLast()) {
        logMsg("onLogonLast");
        if (auto place = field("AvatarPlace")) {
            m_avatar = place->addChild("Avatar");
            auto image = m_avatar->addComponent<Views::BVVImage>();
            image->m_mainImage = m_avatar->addComponent<Platform::BVImageGraphic>();
        }
        setVisible("leaveButton", canDoBack());
    } else {
        setText("nickText", "");
        setText("dateText", "");
        setVisible("logonButton", false);
    }
}

void BVSLogonLast::OnBVSceneOpen()
{
    auto h = host();
    setVisible("leaveButton", canDoBack());
    if (h->isLast()) {
        auto last = h->last();
        setText("dateText", last.date.empty() ? "unknown" : last.date);
        setText("nickText", last.nick);
        if (auto image = m_avatar ? m_avatar->component<Views::BVVImage>() : nullptr) {
            image->setImage(nullptr);
            if (!h->isWeb() && !last.avatar.empty())
                image->DownloadImageFromHttp(last.avatar);
        }
    }
    enableBackButton();
}

void BVSLogonLast::OnBVSceneClose()
{
    if (auto image = m_avatar ? m_avatar->component<Views::BVVImage>() : nullptr)
        image->setImage(nullptr);
}

void BVSLogonLast::onLogonButtonPress()
{
    hideRotateButton();
    auto h = host();
    auto last = h->last();
    auto s = session();
    if (Common::BVCommon::checkEmail(last.login))
        Common::BVCommon::logSecret(last.login);
    if (!last.login.empty() && !last.password.empty() && s && s->logonLast(last.login, last.password))
        disableBackButton();
    else
        setVisible("logonButton", false);
}

void BVSLogonLast::onRotateButtonPress()
{
    BVEntryRun::current().started = false;
    pressRotateButton();
}

} // namespace BV::Lobby
