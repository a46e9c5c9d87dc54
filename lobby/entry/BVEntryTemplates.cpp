#include "lobby/entry/BVEntryTemplates.h"

#include "lobby/entry/BVSAppLoad.h"
#include "lobby/entry/BVSBugReport.h"
#include "lobby/entry/BVSEnter.h"
#include "lobby/entry/BVSFailures.h"
#include "lobby/entry/BVSHelp.h"
#include "lobby/entry/BVSLogon.h"
#include "lobby/entry/BVSLogonConsent.h"
#include "lobby/entry/BVSLogonLast.h"
#include "lobby/entry/BVSLogonSocial.h"
#include "lobby/entry/BVSNotices.h"
#include "lobby/entry/BVSRegister.h"
#include "lobby/entry/BVSRemind.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSmall.h"

#include "core/BVRuntime.h"

#include <functional>
#include <memory>

namespace BV::Lobby {

namespace {

using Platform::BVNode;
using Platform::BVNodePtr;

// Builds one screen's node tree; handlers reach the screen through its node, held weakly.
template <class S>
class Build {
public:
    explicit Build(const char* name) : m_root(BVNode::make(name))
    {
        m_root->transform().setSizeDelta({1000.0f, 1000.0f});
        m_screen = m_root->addComponent<S>();
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.get(BVEntryTemplates::layoutWithBars);
        m_root->addComponent<Views::BVVSceneLayout>()->m_layout = layout ? layout : lib.get(BVEntryTemplates::layoutPlain);
    }
    BVNodePtr node(const std::string& name, const BVNodePtr& parent = nullptr, bool active = true)
    {
        auto n = (parent ? parent : m_root)->addChild(name);
        n->transform().setSizeDelta({200.0f, 40.0f});
        n->setActive(active);
        return n;
    }
    Build& label(const std::string& name, const BVNodePtr& parent = nullptr)
    {
        node(name, parent)->template addComponent<Platform::BVLabel>();
        return *this;
    }
    Build& labels(std::initializer_list<const char*> names)
    {
        for (auto n : names)
            label(n);
        return *this;
    }
    Build& image(const std::string& name, Platform::BVColor color = {})
    {
        node(name)->template addComponent<Platform::BVImageGraphic>()->setColor(color);
        return *this;
    }
    BVNodePtr button(const std::string& name, void (S::*press)(), bool active = true)
    {
        auto n = node(name, nullptr, active);
        auto b = n->template addComponent<Platform::BVButton>();
        b->onClick.add(call([press](S& s) { (s.*press)(); }));
        return n;
    }
    // A button with its label as a child.
    Build& labelled(const std::string& name, const std::string& labelName, void (S::*press)(), bool active = true)
    {
        label(labelName, button(name, press, active));
        return *this;
    }
    Build& field(const std::string& name, void (S::*change)(const std::string&),
                 void (S::*end)(const std::string&) = nullptr)
    {
        auto f = node(name)->template addComponent<Platform::BVInputField>();
        if (change)
            f->onValueChanged.add(call1<const std::string&>(change));
        if (end)
            f->onEndEdit.add(call1<const std::string&>(end));
        return *this;
    }
    Build& toggle(const std::string& name, void (S::*change)(bool))
    {
        auto n = node(name);
        auto slider = node("Slider", n)->template addComponent<Platform::BVSlider>();
        auto sw = n->template addComponent<Views::BVVSwitch>();
        sw->m_slider = slider;
        sw->bind();
        sw->onBoolValueChanged.add(call1<bool>(change));
        return *this;
    }
    BVNodePtr done() { return m_root; }

private:
    std::function<void()> call(std::function<void(S&)> fn)
    {
        std::weak_ptr<BVNode> w = m_root;
        return [w, fn] {
            if (auto n = w.lock())
                if (auto s = n->template component<S>())
                    fn(*s);
        };
    }
    template <class A>
    std::function<void(A)> call1(void (S::*m)(A))
    {
        std::weak_ptr<BVNode> w = m_root;
        return [w, m](A a) {
            if (auto n = w.lock())
                if (auto s = n->template component<S>())
                    (s.get()->*m)(a);
        };
    }
    BVNodePtr m_root;
    std::shared_ptr<S> m_screen;
};

void add(const char* name, Platform::BVTemplate::Builder b) { Platform::BVTemplateLibrary::current().add(name, std::move(b)); }

void entryScreens()
{
    add("BVSAppLoad", [] {
        Build<BVSAppLoad> b("BVSAppLoad");
        b.image("BG", {1, 1, 1, 1}).image("Top", {0, 0, 0, 1}).image("Bottom", {0, 0, 0, 1});
        b.image("Left", {0, 0, 0, 1}).image("Right", {0, 0, 0, 1});
        return b.done();
    });
    add("BVSEnter", [] {
        Build<BVSEnter> b("BVSEnter");
        b.label("versionLabel");
        b.labelled("LoginButton", "LoginLabel", &BVSEnter::onLoginButtonPress);
        b.labelled("SocialButton", "SocialLabel", &BVSEnter::onSocialButtonPress);
        b.labelled("SocialVKButton", "SocialVKLabel", &BVSEnter::onSocialVKButtonPress);
        b.labelled("SocialFBButton", "SocialFBLabel", &BVSEnter::onSocialFBButtonPress);
        b.labelled("RegisterButton", "RegisterLabel", &BVSEnter::onRegisterButtonPress);
        b.labelled("GameCenterButton", "GameCenterLabel", &BVSEnter::onGameCenterButtonPress);
        b.labelled("GooglePlayButton", "GooglePlayLabel", &BVSEnter::onGooglePlayButtonPress);
        b.labelled("QuickButton", "QuickLabel", &BVSEnter::onQuickButtonPress);
        b.labelled("LogonLastButton", "LastLabel", &BVSEnter::onLastButtonPress);
        b.labelled("InfoButton", "InfoLabel", &BVSEnter::onInfoButtonPress);
        b.labels({"QuickHintLabel", "RegisterHintLabel"});
        return b.done();
    });
    add("BVSLogon", [] {
        Build<BVSLogon> b("BVSLogon");
        b.labels({"aboutText", "loginPlaceHolder", "passwordPlaceHolder"});
        b.field("login", &BVSLogon::onLoginValueChange, &BVSLogon::onLoginEndEdit);
        b.field("password", &BVSLogon::onPasswordValueChange, &BVSLogon::onPasswordEndEdit);
        b.labelled("logonButton", "logonButtonLabel", &BVSLogon::onLogonButtonPress);
        b.labelled("remindButton", "remindButtonLabel", &BVSLogon::onRemindButtonPress);
        b.labelled("registerButton", "registerButtonLabel", &BVSLogon::onRegisterButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogon::onInfoButtonPress);
        return b.done();
    });
    add("BVSLogonLast", [] {
        Build<BVSLogonLast> b("BVSLogonLast");
        b.labels({"nickText", "dateText", "lastLabelHint", "versionLabel"});
        b.node("AvatarPlace");
        b.labelled("logonButton", "logonButtonLabel", &BVSLogonLast::onLogonButtonPress);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSLogonLast::onLeaveButtonPress);
        b.labelled("rotateButton", "rotateButtonLabel", &BVSLogonLast::onRotateButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogonLast::onInfoButtonPress);
        return b.done();
    });
    auto consent = [](auto* tag, const char* name) {
        using S = std::remove_pointer_t<decltype(tag)>;
        add(name, [name] {
            Build<S> b(name);
            b.labels({"aboutText", "agreeLabel"});
            b.toggle("AgreeToggle", &S::onAgreeChange);
            b.labelled("logonButton", "logonButtonLabel", &S::onLogonButtonPress);
            b.labelled("rulesButton", "rulesButtonLabel", &S::onRulesButtonPress);
            b.labelled("infoButton", "infoButtonLabel", &S::onInfoButtonPress);
            return b.done();
        });
    };
    consent(static_cast<BVSLogonQuick*>(nullptr), "BVSLogonQuick");
    consent(static_cast<BVSLogonGooglePlay*>(nullptr), "BVSLogonGooglePlay");
    consent(static_cast<BVSLogonGameCenter*>(nullptr), "BVSLogonGameCenter");
    // The social screen with every network, and one template per network.
    auto social = [](const char* name, std::initializer_list<const char*> networks) {
        std::vector<std::string> nets(networks.begin(), networks.end());
        add(name, [name, nets] {
            Build<BVSLogonSocial> b(name);
            b.labels({"aboutText", "selectText", "agreeLabel"});
            b.toggle("AgreeToggle", &BVSLogonSocial::onAgreeChange);
            for (auto& n : nets) {
                if (n == "VK")
                    b.button("logonButtonVK", &BVSLogonSocial::onLogonButtonVKPress);
                else if (n == "FB")
                    b.button("logonButtonFB", &BVSLogonSocial::onLogonButtonFBPress);
                else if (n == "OK")
                    b.button("logonButtonOK", &BVSLogonSocial::onLogonButtonOKPress);
            }
            b.labelled("rulesButton", "rulesButtonLabel", &BVSLogonSocial::onRulesButtonPress);
            b.labelled("infoButton", "infoButtonLabel", &BVSLogonSocial::onInfoButtonPress);
            return b.done();
        });
    };
    social("BVSLogonSocial", {"VK", "FB", "OK"});
    social("BVSLogonSocialVK", {"VK"});
    social("BVSLogonSocialFB", {"FB"});
    social("BVSLogonSocialOK", {"OK"});
    add("BVSRegister", [] {
        Build<BVSRegister> b("BVSRegister");
        b.labels({"LoginPlaceHolder", "PasswordPlaceHolder", "privateLabel", "agreeLabel"});
        b.field("Login", &BVSRegister::onLoginValueChange, &BVSRegister::onLoginEndEdit);
        b.field("Password", &BVSRegister::onPasswordValueChange, &BVSRegister::onPasswordEndEdit);
        b.toggle("agreeToggle", &BVSRegister::onAgreeChange);
        b.labelled("registerButton", "registerButtonLabel", &BVSRegister::onRegisterButtonPress);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSRegister::onLeaveButtonPress);
        b.labelled("rulesButton", "rulesButtonLabel", &BVSRegister::onRulesButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSRegister::onInfoButtonPress);
        return b.done();
    });
    add("BVSRemind", [] {
        Build<BVSRemind> b("BVSRemind");
        b.labels({"aboutText", "emailPlaceHolder", "resultText", "resultText2"});
        b.field("emailText", &BVSRemind::onEmailValueChange, &BVSRemind::onEmailEndEdit);
        b.labelled("remindButton", "remindButtonLabel", &BVSRemind::onRemindPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSRemind::onInfoPress);
        return b.done();
    });
}

template <class S>
void closeable(const char* name, bool kinds)
{
    add(name, [name, kinds] {
        Build<S> b(name);
        b.label("errorText");
        b.labelled("closeButton", "closeButtonLabel", &S::onCloseTouch);
        if (kinds)
            for (const char* k : {"Ban", "Block", "Drop", "Kill", "Timeout"})
                b.node(k, nullptr, false);
        return b.done();
    });
}

template <class S>
void notice(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.labels({"HeaderLabel", "WebViewLabel", "CommentLabel"});
        b.labelled("TopUpButton", "TopUpButtonLabel", &S::onTopUpButtonPress);
        return b.done();
    });
}

template <class S>
void downloading(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.labels({"errorText", "percentText"});
        b.node("m_progressLoading")->template addComponent<Views::BVVProgerss>();
        b.image("m_progressUnpacking");
        return b.done();
    });
}

void messageScreens()
{
    add("BVSError", [] {
        Build<BVSError> b("BVSError");
        b.label("errorText");
        return b.done();
    });
    closeable<BVSFatal>("BVSFatal", true);
    closeable<BVSBan>("BVSBan", false);
    closeable<BVSBlock>("BVSBlock", false);
    closeable<BVSDrop>("BVSDrop", false);
    closeable<BVSKill>("BVSKill", false);
    closeable<BVSTimeout>("BVSTimeout", false);
    closeable<BVSEmergency>("BVSEmergency", false);
    add("BVSUpdate", [] {
        Build<BVSUpdate> b("BVSUpdate");
        b.labels({"captionLabel", "contextLabel", "footerLabel"});
        auto button = b.button("closeButton", &BVSUpdate::onButtonDown);
        b.label("updateButtonLine1Label", button).label("updateButtonLine2Label", button);
        return b.done();
    });
    add("BVSNotAvailable", [] {
        Build<BVSNotAvailable> b("BVSNotAvailable");
        b.label("errorText");
        return b.done();
    });
    notice<BVSBalance>("BVSBalance");
    notice<BVSBalanceStatus>("BVSBalanceStatus");
    notice<BVSHello>("BVSHello");
    downloading<BVSDownloading>("BVSDownloading");
    downloading<BVSDownloadingWeb>("BVSDownloadingWeb");
    add("BVSRotate", [] {
        Build<BVSRotate> b("BVSRotate");
        b.labels({"m_select", "m_selectPhone", "m_selectPad"});
        b.button("m_buttonPad", &BVSRotate::onRotatePadPress);
        b.button("m_buttonPhoneLand", &BVSRotate::onRotatePhoneLandPress);
        b.button("m_buttonPhonePort", &BVSRotate::onRotatePhonePortPress);
        b.node("m_buttonPC")->addComponent<Platform::BVButton>();
        return b.done();
    });
}

void textScreens()
{
    add("BVSHelp", [] {
        Build<BVSHelp> b("BVSHelp");
        b.labels({"HeaderLabel", "WebViewLabel"});
        return b.done();
    });
    add("BVSRules", [] {
        Build<BVSRules> b("BVSRules");
        b.labels({"HeaderLabel", "WebViewLabel"});
        return b.done();
    });
    add("BVSHelpTopic", [] {
        Build<BVSHelpTopic> b("BVSHelpTopic");
        b.labels({"InviteLabel", "HeaderLabel", "WebViewLabel"});
        for (int32_t i = 0; i < 7; ++i) {
            auto entry = b.node(i == 6 ? "Game" : "entry" + std::to_string(i));
            auto press = entry->addComponent<Platform::BVButton>();
            std::weak_ptr<BVNode> w = b.done();
            press->onClick.add([w, i] {
                if (auto n = w.lock())
                    if (auto s = n->component<BVSHelpTopic>())
                        s->showHelp2(i);
            });
            b.label("topic" + std::to_string(i), entry);
        }
        return b.done();
    });
    add("BVSBugReport", [] {
        Build<BVSBugReport> b("BVSBugReport");
        auto before = b.node("m_before");
        auto after = b.node("m_after", nullptr, false);
        for (const char* l : {"m_header", "m_descriptionText", "m_emailText", "m_sendText"})
            b.label(l, before);
        b.node("m_reportIcon", before);
        b.node("m_complaintIcon", before);
        auto description = b.node("m_description", before)->addComponent<Platform::BVInputField>();
        b.node("m_email", before)->addComponent<Platform::BVInputField>();
        std::weak_ptr<BVNode> w = b.done();
        description->onValueChanged.add([w](const std::string& t) {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->onEdit(t);
        });
        auto send = b.node("m_send", before)->addComponent<Platform::BVButton>();
        send->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->send();
        });
        b.label("m_footer", after);
        auto exit = b.node("m_exit", after)->addComponent<Platform::BVButton>();
        exit->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->close();
        });
        b.label("m_exitText", after);
        return b.done();
    });
}

struct BVEntryTemplatesDone {};

const char* const kScreens[] = {
    "BVSAppLoad",       "BVSEnter",         "BVSLogon",       "BVSLogonLast",      "BVSLogonQuick",
    "BVSLogonGooglePlay", "BVSLogonGameCenter", "BVSLogonSocial", "BVSLogonSocialVK", "BVSLogonSocialFB",
    "BVSLogonSocialOK", "BVSRegister",      "BVSRemind",      "BVSError",          "BVSFatal",
    "BVSBan",           "BVSBlock",         "BVSDrop",        "BVSKill",           "BVSTimeout",
    "BVSEmergency",     "BVSUpdate",        "BVSNotAvailable", "BVSBalance",       "BVSBalanceStatus",
    "BVSHello",         "BVSDownloading",   "BVSDownloadingWeb", "BVSRotate",      "BVSHelp",
    "BVSRules",         "BVSHelpTopic",     "BVSBugReport",
};

} // namespace

void BVEntryTemplates::registerAll()
{
    auto& rt = Common::BVRuntime::current();
    if (rt.slot<BVEntryTemplatesDone>())
        return;
    rt.slotSet(std::make_shared<BVEntryTemplatesDone>());
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(layoutPlain))
        lib.add(layoutPlain, [] {
            auto n = BVNode::make("BVEntryLayout");
            Views::Kit::fill(n);
            n->addComponent<Views::BVVLayout>();
            Views::Kit::fill(n->addChild("mainContentPlace"));
            return n;
        });
    entryScreens();
    messageScreens();
    textScreens();
}

void BVEntryTemplates::fill(Views::BVVPrefabStorage& storage)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // A screen the storage already holds (an edition's own, a test's) stays.
    auto held = [&](const std::string& name) {
        for (auto& t : storage.scenes)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : kScreens)
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    if (!storage.sceneAppLoad)
        storage.sceneAppLoad = lib.get("BVSAppLoad");
    if (!storage.sceneDownloading)
        storage.sceneDownloading = lib.get("BVSDownloading");
    storage.create();
}

} // namespace BV::Lobby
