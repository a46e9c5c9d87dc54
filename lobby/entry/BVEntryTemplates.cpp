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
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSmall.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace BV::Lobby {

namespace {

using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVRect;
using Platform::BVVector2;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

// ---- Small components the entry screens' geometry leans on

// Keeps a screen's column at most the style's content width and off its parent's edges, and
// a column shorter than its view in the view's middle. It runs before the layout phase, so the
// wrapping texts in it measure against this frame's width.
class BVEntryColumnWidth : public Platform::BVComponent {
public:
    BVEntryColumnWidth() : BVComponent("BVEntryColumnWidth") {}
    bool centred = true;
    void sceneStart() override { fit(); }
    void sceneLateUpdate() override { fit(); }
    void fit()
    {
        auto n = node();
        auto p = n ? n->parent() : nullptr;
        if (!p)
            return;
        BVRect view = p->localRect();
        float w = std::min(Style::contentWidth, view.width - 2.0f * Style::padding);
        auto& t = n->transform();
        if (w > 0.0f && t.sizeDelta().x != w)
            t.setSizeDelta({w, t.sizeDelta().y});
        auto g = n->component<Platform::BVLayoutGroup>();
        if (!centred || !g)
            return;
        // The stack's own height, without the room this added last frame.
        float stacked = t.sizeDelta().y - g->padding[1] - g->padding[3];
        float room = std::max(0.0f, (view.height - stacked) / 2.0f - Style::section);
        g->padding[1] = g->padding[3] = Style::section + std::floor(room);
    }
};

// Two views of one screen side by side when it is wider than tall, else one over the other.
class BVEntrySplit : public Platform::BVComponent {
public:
    BVEntrySplit() : BVComponent("BVEntrySplit") {}
    std::weak_ptr<BVNode> first, second;
    float share = 0.4f; // of the width or the height the first view takes
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        auto n = node();
        auto a = first.lock(), b = second.lock();
        if (!n || !a || !b)
            return;
        BVRect r = n->localRect();
        bool wide = r.width > r.height;
        auto put = [](const BVNodePtr& v, BVVector2 lo, BVVector2 hi) {
            auto& t = v->transform();
            if (t.anchorMin() == lo && t.anchorMax() == hi)
                return;
            Kit::fill(v);
            t.setAnchors(lo, hi);
        };
        if (wide) {
            put(a, {0.0f, 0.0f}, {share, 1.0f});
            put(b, {share, 0.0f}, {1.0f, 1.0f});
        } else {
            put(a, {0.0f, 1.0f - share}, {1.0f, 1.0f});
            put(b, {0.0f, 0.0f}, {1.0f, 1.0f - share});
        }
    }
};

float lineOf(float size) { return std::ceil(size * 1.2f); }

size_t codePoints(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Lines a text takes when it wraps at spaces to `width`, at a pitch a little wider than the
// fixed measure so that a proportional font's wider letters still fit.
int32_t wrappedLines(const std::string& text, float size, float width)
{
    const float cw = size * 0.55f;
    if (!(width > cw))
        return 1;
    int32_t lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lines;
        float x = 0.0f;
        size_t at = 0;
        while (at <= para.size()) {
            size_t sp = para.find(' ', at);
            float ww = static_cast<float>(codePoints(para.substr(at, sp == std::string::npos ? sp : sp - at))) * cw;
            if (x > 0.0f && x + cw + ww > width) {
                ++lines;
                x = 0.0f;
            }
            x += (x > 0.0f ? cw : 0.0f) + ww;
            while (x > width) { // a word longer than the line breaks inside
                ++lines;
                x -= width;
            }
            if (sp == std::string::npos)
                break;
            at = sp + 1;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::max(lines, 1);
}

// Asks the stack it stands in for the height its wrapped text takes at its current width.
class BVEntryTextHeight : public Platform::BVComponent {
public:
    BVEntryTextHeight() : BVComponent("BVEntryTextHeight") {}
    float minLines = 1.0f;
    void sceneLayout() override
    {
        auto n = node();
        auto l = n ? n->component<BVLabel>() : nullptr;
        if (!l)
            return;
        float size = l->fontSize();
        float lines = std::max(static_cast<float>(wrappedLines(l->text(), size, n->localRect().width)), minLines);
        float h = std::max(lines * lineOf(size), l->preferredHeight()) + Style::gap / 2.0f;
        auto e = n->component<Platform::BVLayoutElement>();
        if (!e || e->preferredHeight != h)
            Kit::prefer(n, -1.0f, h);
    }
};

// Shows what was typed in a field (bullets for a password) and hides the field's hint meanwhile.
class BVEntryFieldText : public Platform::BVComponent {
public:
    BVEntryFieldText() : BVComponent("BVEntryFieldText") {}
    std::weak_ptr<BVLabel> typed;
    std::weak_ptr<BVNode> hint;
    void sceneStart() override { sceneLateUpdate(); }
    void sceneLateUpdate() override
    {
        auto n = node();
        auto f = n ? n->component<Platform::BVInputField>() : nullptr;
        if (!f)
            return;
        if (auto t = typed.lock())
            t->setText(f->shownText());
        if (auto h = hint.lock(); h && h->activeSelf() != f->text().empty())
            h->setActive(f->text().empty());
    }
};

// Moves a switch's knob to the end of the track its slider's value says.
class BVEntryKnob : public Platform::BVComponent {
public:
    BVEntryKnob() : BVComponent("BVEntryKnob") {}
    std::weak_ptr<Platform::BVSlider> slider;
    float size = 0.0f;
    void sceneLateUpdate() override { put(); }
    void put()
    {
        auto n = node();
        auto s = slider.lock();
        if (!n || !s)
            return;
        float v = std::clamp(s->value(), 0.0f, 1.0f);
        const float inset = 3.0f;
        Kit::place(n, {v, 0.5f}, {size, size}, {inset * (1.0f - 2.0f * v), 0.0f});
    }
};

// ---- Text looks
struct Look {
    float size = Style::textBody;
    Platform::BVColor colour = Style::text;
    BVLabel::Alignment align = BVLabel::Alignment::MiddleCenter;
    BVLabel::Overflow overflow = BVLabel::Overflow::Shrink;
};
const Look kTitle{Style::textTitle, Style::text};
const Look kHeading{Style::textHeading, Style::text};
const Look kName{Style::textHeading, Style::text};
const Look kBody{Style::textBody, Style::text};
const Look kCaption{Style::textSmall, Style::textMuted};
const Look kAbout{Style::textBody, Style::textMuted, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kMessage{Style::textBody, Style::text, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kNote{Style::textSmall, Style::textMuted, BVLabel::Alignment::MiddleCenter, BVLabel::Overflow::Wrap};
const Look kPage{Style::textBody, Style::text, BVLabel::Alignment::UpperLeft, BVLabel::Overflow::Wrap};
const Look kFieldName{Style::textSmall, Style::textMuted, BVLabel::Alignment::LowerLeft};
const Look kOnButton{Style::textBody, Style::text};

using Kind = Kit::ButtonKind;

// Builds one screen's node tree; handlers reach the screen through its node, held weakly.
// The screen stretches over its layout's content place; its nodes stack in one column, at
// most the content width and centred, inside a vertical scroll view over the whole screen,
// so a column taller than a landscape phone still reaches every button. The screens' code
// shows and hides nodes by name; the stack closes the gaps.
template <class S>
class Build {
public:
    explicit Build(const char* name, bool column = true, bool centred = true) : m_root(BVNode::make(name))
    {
        Kit::fill(m_root);
        m_screen = m_root->addComponent<S>();
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.get(BVEntryTemplates::layoutWithBars);
        m_root->addComponent<Views::BVVSceneLayout>()->m_layout = layout ? layout : lib.get(BVEntryTemplates::layoutPlain);
        if (column)
            view("Viewport", centred);
    }
    // A scrolling view over the screen with its column; the nodes made next go in it.
    BVNodePtr view(const std::string& name, bool centred)
    {
        auto view = m_root->addChild(name);
        Kit::fill(view);
        Kit::backdrop(view, Style::background); // also what a drag on the empty screen lands on
        view->addComponent<Platform::BVRectMask>();
        m_column = view->addChild("Column");
        Kit::place(m_column, {0.5f, 1.0f}, {Style::contentWidth, 0.0f});
        m_column->addComponent<BVEntryColumnWidth>()->centred = centred;
        auto g = Kit::column(m_column, Style::gap);
        g->padding[0] = g->padding[2] = 0.0f;
        g->padding[1] = g->padding[3] = Style::section;
        auto scroll = view->addComponent<Platform::BVScrollView>();
        scroll->content = m_column;
        scroll->horizontal = false;
        scroll->movementType = Platform::BVScrollView::Movement::Clamped;
        return view;
    }
    const BVNodePtr& column() const { return m_column; }
    // A node in the column (or under `parent`), `height` high in a stack.
    BVNodePtr node(const std::string& name, const BVNodePtr& parent = nullptr, float height = Style::buttonHeight,
                   bool active = true)
    {
        auto n = (parent ? parent : m_column ? m_column : m_root)->addChild(name);
        n->transform().setSizeDelta({0.0f, height});
        n->setActive(active);
        return n;
    }
    // Room between groups of the column.
    void space() { node("Space", nullptr, Style::section - Style::gap); }
    std::shared_ptr<BVLabel> text(const BVNodePtr& n, const Look& look)
    {
        auto l = Kit::label(n, look.size, look.colour, look.align, look.overflow);
        if (look.overflow == BVLabel::Overflow::Wrap)
            n->template addComponent<BVEntryTextHeight>();
        return l;
    }
    Build& label(const std::string& name, const Look& look = kBody, const BVNodePtr& parent = nullptr)
    {
        text(node(name, parent, lineOf(look.size) + Style::gap / 2.0f), look);
        return *this;
    }
    // A label over a node: its whole rectangle, inset from the sides.
    std::shared_ptr<BVLabel> over(const std::string& name, const BVNodePtr& parent, const Look& look = kOnButton)
    {
        auto n = parent->addChild(name);
        Kit::fill(n, Style::padding, 0.0f, Style::padding, 0.0f);
        return text(n, look);
    }
    BVNodePtr button(const std::string& name, void (S::*press)(), Kind kind = Kind::Secondary, bool active = true,
                     const BVNodePtr& parent = nullptr)
    {
        auto n = node(name, parent, Style::buttonHeight, active);
        auto b = Kit::button(n, kind);
        if (press)
            b->onClick.add(call([press](S& s) { (s.*press)(); }));
        return n;
    }
    // A button with its label as a child.
    Build& labelled(const std::string& name, const std::string& labelName, void (S::*press)(),
                    Kind kind = Kind::Secondary, bool active = true)
    {
        over(labelName, button(name, press, kind, active));
        return *this;
    }
    // An input field with its hint (a label shown while it is empty) and its typed text on it.
    BVNodePtr field(const std::string& name, void (S::*change)(const std::string&),
                    void (S::*end)(const std::string&) = nullptr, const std::string& hintName = {},
                    const BVNodePtr& parent = nullptr, bool lines = false)
    {
        auto n = node(name, parent, lines ? Style::fieldHeight * 2.5f : Style::fieldHeight);
        Kit::image(n, Style::Sprite::field, Style::field);
        auto f = n->template addComponent<Platform::BVInputField>();
        if (change)
            f->onValueChanged.add(call1<const std::string&>(change));
        if (end)
            f->onEndEdit.add(call1<const std::string&>(end));
        auto shown = n->template addComponent<BVEntryFieldText>();
        const auto align = lines ? BVLabel::Alignment::UpperLeft : BVLabel::Alignment::MiddleLeft;
        const auto overflow = lines ? BVLabel::Overflow::Wrap : BVLabel::Overflow::Shrink;
        if (!hintName.empty()) {
            auto h = n->addChild(hintName);
            Kit::fill(h, Style::padding, Style::gap, Style::padding, Style::gap);
            Kit::label(h, Style::textBody, Style::hintOnField, align, BVLabel::Overflow::Shrink);
            shown->hint = h;
        }
        auto typed = n->addChild("Typed");
        Kit::fill(typed, Style::padding, Style::gap, Style::padding, Style::gap);
        shown->typed = Kit::label(typed, Style::textBody, Style::textOnField, align, overflow);
        return n;
    }
    // A switch (its "Slider" child takes the presses) with its label to the right, on one row.
    Build& toggle(const std::string& name, void (S::*change)(bool), const std::string& labelName)
    {
        auto line = node(name + "Row", nullptr, Style::touchMin + Style::gap);
        const float w = Style::touchMin * 1.5f;
        auto n = line->addChild(name);
        Kit::place(n, {0.0f, 0.5f}, {w, Style::touchMin});
        auto sliderNode = n->addChild("Slider");
        Kit::fill(sliderNode);
        auto slider = sliderNode->template addComponent<Platform::BVSlider>();
        auto sw = n->template addComponent<Views::BVVSwitch>();
        sw->m_slider = slider;
        const float trackH = Style::touchMin - Style::gap * 1.5f;
        auto track = [&](const char* trackName, Platform::BVColor tint) {
            auto t = sliderNode->addChild(trackName);
            Kit::place(t, {0.5f, 0.5f}, {w - Style::gap, trackH});
            return Kit::image(t, Style::Sprite::toggleTrack, tint);
        };
        sw->m_lightOff = track("TrackOff", Style::secondary);
        sw->m_lightOn = track("TrackOn", Style::primary);
        sw->m_disableBG = track("TrackDisabled", Style::surfaceRaised);
        auto run = sliderNode->addChild("KnobTrack");
        Kit::place(run, {0.5f, 0.5f}, {w - Style::gap, trackH});
        auto knob = run->addChild("Knob");
        Kit::image(knob, Style::Sprite::toggleKnob, Style::text);
        auto k = knob->template addComponent<BVEntryKnob>();
        k->slider = slider;
        k->size = trackH - 6.0f;
        k->put();
        sw->bind();
        sw->onBoolValueChanged.add(call1<bool>(change));
        auto l = line->addChild(labelName);
        Kit::fill(l, w + Style::gap, 0.0f, 0.0f, 0.0f);
        Kit::label(l, Style::textBody, Style::text, BVLabel::Alignment::MiddleLeft);
        return *this;
    }
    // A kit icon centred on a row of the column.
    BVNodePtr icon(const std::string& name, const char* sprite, const BVNodePtr& parent = nullptr, bool active = true)
    {
        auto n = node(name, parent, Style::iconButton, active);
        auto i = n->addChild("Icon");
        Kit::place(i, {0.5f, 0.5f}, {Style::iconButton, Style::iconButton});
        Kit::image(i, sprite, Style::textMuted);
        return n;
    }
    BVNodePtr done() { return m_root; }

    std::function<void()> call(std::function<void(S&)> fn)
    {
        std::weak_ptr<BVNode> w = m_root;
        return [w, fn] {
            if (auto n = w.lock())
                if (auto s = n->template component<S>())
                    fn(*s);
        };
    }

private:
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
    BVNodePtr m_column;
    std::shared_ptr<S> m_screen;
};

void add(const char* name, Platform::BVTemplate::Builder b) { Platform::BVTemplateLibrary::current().add(name, std::move(b)); }

void entryScreens()
{
    add("BVSAppLoad", [] {
        // The splash: the screen's colour under a frame of bars, both fading out as it opens.
        Build<BVSAppLoad> b("BVSAppLoad", false);
        auto bg = b.node("BG");
        Kit::fill(bg);
        Kit::backdrop(bg, Style::background);
        auto top = b.node("Top");
        Kit::topBand(top, Style::barHeight);
        Kit::backdrop(top, Style::bar);
        auto bottom = b.node("Bottom");
        Kit::bottomBand(bottom, Style::barHeight);
        Kit::backdrop(bottom, Style::bar);
        for (auto [side, x] : {std::pair{"Left", 0.0f}, std::pair{"Right", 1.0f}}) {
            auto n = b.node(side);
            auto& t = n->transform();
            t.setAnchors({x, 0.0f}, {x, 1.0f});
            t.setPivot({x, 0.5f});
            t.setSizeDelta({Style::padding, -2.0f * Style::barHeight});
            t.setAnchoredPosition({0.0f, 0.0f});
            Kit::backdrop(n, Style::bar);
        }
        return b.done();
    });
    add("BVSEnter", [] {
        Build<BVSEnter> b("BVSEnter");
        b.labelled("LogonLastButton", "LastLabel", &BVSEnter::onLastButtonPress, Kind::Primary);
        b.labelled("LoginButton", "LoginLabel", &BVSEnter::onLoginButtonPress, Kind::Primary);
        b.labelled("RegisterButton", "RegisterLabel", &BVSEnter::onRegisterButtonPress);
        b.label("RegisterHintLabel", kCaption);
        b.space();
        b.labelled("QuickButton", "QuickLabel", &BVSEnter::onQuickButtonPress);
        b.labelled("GameCenterButton", "GameCenterLabel", &BVSEnter::onGameCenterButtonPress);
        b.labelled("GooglePlayButton", "GooglePlayLabel", &BVSEnter::onGooglePlayButtonPress);
        b.label("QuickHintLabel", kCaption);
        b.space();
        b.labelled("SocialButton", "SocialLabel", &BVSEnter::onSocialButtonPress);
        b.labelled("SocialVKButton", "SocialVKLabel", &BVSEnter::onSocialVKButtonPress);
        b.labelled("SocialFBButton", "SocialFBLabel", &BVSEnter::onSocialFBButtonPress);
        b.space();
        b.labelled("InfoButton", "InfoLabel", &BVSEnter::onInfoButtonPress);
        b.label("versionLabel", kCaption);
        return b.done();
    });
    add("BVSLogon", [] {
        Build<BVSLogon> b("BVSLogon");
        b.label("aboutText", kAbout);
        b.field("login", &BVSLogon::onLoginValueChange, &BVSLogon::onLoginEndEdit, "loginPlaceHolder");
        b.field("password", &BVSLogon::onPasswordValueChange, &BVSLogon::onPasswordEndEdit, "passwordPlaceHolder");
        b.labelled("logonButton", "logonButtonLabel", &BVSLogon::onLogonButtonPress, Kind::Primary);
        b.space();
        b.labelled("remindButton", "remindButtonLabel", &BVSLogon::onRemindButtonPress);
        b.labelled("registerButton", "registerButtonLabel", &BVSLogon::onRegisterButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogon::onInfoButtonPress);
        return b.done();
    });
    add("BVSLogonLast", [] {
        Build<BVSLogonLast> b("BVSLogonLast");
        b.label("lastLabelHint", kNote);
        // The avatar the screen adds later lands in the place's one cell.
        auto row = b.node("AvatarRow", nullptr, Style::rowHeight * 1.5f);
        auto place = row->addChild("AvatarPlace");
        const float side = Style::rowHeight * 1.5f;
        Kit::place(place, {0.5f, 0.5f}, {side, side});
        Kit::image(place, Style::Sprite::avatar, Style::surfaceRaised);
        auto cell = Kit::grid(place, {side, side}, 0.0f, 1);
        cell->fitContent = false;
        b.label("nickText", kName).label("dateText", kCaption);
        b.space();
        b.labelled("logonButton", "logonButtonLabel", &BVSLogonLast::onLogonButtonPress, Kind::Primary);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSLogonLast::onLeaveButtonPress);
        b.labelled("rotateButton", "rotateButtonLabel", &BVSLogonLast::onRotateButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSLogonLast::onInfoButtonPress);
        b.label("versionLabel", kCaption);
        return b.done();
    });
    auto consent = [](auto* tag, const char* name) {
        using S = std::remove_pointer_t<decltype(tag)>;
        add(name, [name] {
            Build<S> b(name);
            b.label("aboutText", kAbout);
            b.toggle("AgreeToggle", &S::onAgreeChange, "agreeLabel");
            b.labelled("logonButton", "logonButtonLabel", &S::onLogonButtonPress, Kind::Primary);
            b.space();
            b.labelled("rulesButton", "rulesButtonLabel", &S::onRulesButtonPress);
            b.labelled("infoButton", "infoButtonLabel", &S::onInfoButtonPress);
            return b.done();
        });
    };
    consent(static_cast<BVSLogonQuick*>(nullptr), "BVSLogonQuick");
    consent(static_cast<BVSLogonGooglePlay*>(nullptr), "BVSLogonGooglePlay");
    consent(static_cast<BVSLogonGameCenter*>(nullptr), "BVSLogonGameCenter");
    // The social screen with every network, and one template per network. The network
    // buttons carry the networks' names, which are the same in every language.
    auto social = [](const char* name, std::initializer_list<const char*> networks) {
        std::vector<std::string> nets(networks.begin(), networks.end());
        add(name, [name, nets] {
            Build<BVSLogonSocial> b(name);
            b.label("aboutText", kAbout);
            b.toggle("AgreeToggle", &BVSLogonSocial::onAgreeChange, "agreeLabel");
            b.label("selectText", kBody);
            auto network = [&](const char* button, void (BVSLogonSocial::*press)(), const char* shown) {
                auto n = b.button(button, press, Kind::Primary);
                b.over(std::string(button) + "Label", n)->setText(shown);
            };
            for (auto& n : nets) {
                if (n == "VK")
                    network("logonButtonVK", &BVSLogonSocial::onLogonButtonVKPress, "VK");
                else if (n == "FB")
                    network("logonButtonFB", &BVSLogonSocial::onLogonButtonFBPress, "Facebook");
                else if (n == "OK")
                    network("logonButtonOK", &BVSLogonSocial::onLogonButtonOKPress, "OK");
            }
            b.space();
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
        b.field("Login", &BVSRegister::onLoginValueChange, &BVSRegister::onLoginEndEdit, "LoginPlaceHolder");
        b.label("privateLabel", kNote);
        b.field("Password", &BVSRegister::onPasswordValueChange, &BVSRegister::onPasswordEndEdit,
                "PasswordPlaceHolder");
        b.toggle("agreeToggle", &BVSRegister::onAgreeChange, "agreeLabel");
        b.labelled("registerButton", "registerButtonLabel", &BVSRegister::onRegisterButtonPress, Kind::Primary);
        b.space();
        b.labelled("rulesButton", "rulesButtonLabel", &BVSRegister::onRulesButtonPress);
        b.labelled("leaveButton", "leaveButtonLabel", &BVSRegister::onLeaveButtonPress);
        b.labelled("infoButton", "infoButtonLabel", &BVSRegister::onInfoButtonPress);
        return b.done();
    });
    add("BVSRemind", [] {
        Build<BVSRemind> b("BVSRemind");
        b.label("aboutText", kAbout);
        b.field("emailText", &BVSRemind::onEmailValueChange, &BVSRemind::onEmailEndEdit, "emailPlaceHolder");
        b.labelled("remindButton", "remindButtonLabel", &BVSRemind::onRemindPress, Kind::Primary);
        b.label("resultText", kMessage).label("resultText2", kMessage);
        b.space();
        b.labelled("infoButton", "infoButtonLabel", &BVSRemind::onInfoPress);
        return b.done();
    });
}

template <class S>
void closeable(const char* name, bool kinds)
{
    add(name, [name, kinds] {
        Build<S> b(name);
        // The fatal screen shows the mark of its kind above the message.
        if (kinds)
            for (auto [k, sprite] : {std::pair{"Ban", Style::Sprite::iconLock}, std::pair{"Block", Style::Sprite::iconLock},
                                     std::pair{"Drop", Style::Sprite::iconClose}, std::pair{"Kill", Style::Sprite::iconClose},
                                     std::pair{"Timeout", Style::Sprite::iconInfo}})
                b.icon(k, sprite, nullptr, false);
        b.label("errorText", kMessage);
        b.space();
        b.labelled("closeButton", "closeButtonLabel", &S::onCloseTouch, Kind::Primary);
        return b.done();
    });
}

template <class S>
void notice(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.label("HeaderLabel", kTitle);
        b.label("WebViewLabel", kMessage);
        b.space();
        b.labelled("TopUpButton", "TopUpButtonLabel", &S::onTopUpButtonPress, Kind::Primary);
        b.label("CommentLabel", kNote);
        return b.done();
    });
}

template <class S>
void downloading(const char* name)
{
    add(name, [name] {
        Build<S> b(name);
        b.label("errorText", kMessage);
        const float barH = Style::gap * 1.5f;
        auto loading = b.node("m_progressLoading", nullptr, barH);
        Kit::image(loading, Style::Sprite::progressTrack, Style::surfaceRaised);
        auto fill = loading->addChild("Fill");
        Kit::fill(fill);
        auto bar = Kit::image(fill, Style::Sprite::progressFill, Style::primary);
        bar->setType(Platform::BVImageGraphic::Type::Filled);
        bar->setFillAmount(0.0f);
        loading->template addComponent<Views::BVVProgerss>()->m_progress = bar;
        // Unpacking has no share to show: the bar stands full.
        Kit::image(b.node("m_progressUnpacking", nullptr, barH), Style::Sprite::progressFill, Style::primary);
        b.label("percentText", kCaption);
        return b.done();
    });
}

void messageScreens()
{
    add("BVSError", [] {
        Build<BVSError> b("BVSError");
        b.label("errorText", kMessage);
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
        b.label("captionLabel", kHeading);
        b.label("contextLabel", kMessage);
        b.space();
        // Two lines on one button: each takes its half.
        auto button = b.node("closeButton", nullptr, Style::buttonHeight + Style::section);
        Kit::button(button, Kind::Primary)->onClick.add(b.call([](BVSUpdate& s) { s.onButtonDown(); }));
        for (auto [line, y] : {std::pair{"updateButtonLine1Label", 0.5f}, std::pair{"updateButtonLine2Label", 0.0f}}) {
            auto n = button->addChild(line);
            auto& t = n->transform();
            t.setAnchors({0.0f, y}, {1.0f, y + 0.5f});
            t.setPivot({0.5f, 0.5f});
            t.setOffsetMin({Style::padding, y > 0.0f ? 0.0f : Style::gap / 2.0f});
            t.setOffsetMax({-Style::padding, y > 0.0f ? -Style::gap / 2.0f : 0.0f});
            b.text(n, kOnButton);
        }
        b.label("footerLabel", kCaption);
        return b.done();
    });
    add("BVSNotAvailable", [] {
        Build<BVSNotAvailable> b("BVSNotAvailable");
        b.label("errorText", kMessage);
        return b.done();
    });
    notice<BVSBalance>("BVSBalance");
    notice<BVSBalanceStatus>("BVSBalanceStatus");
    notice<BVSHello>("BVSHello");
    downloading<BVSDownloading>("BVSDownloading");
    downloading<BVSDownloadingWeb>("BVSDownloadingWeb");
    add("BVSRotate", [] {
        // The buttons name the layout each chooses; the section labels above say phone or tablet.
        Build<BVSRotate> b("BVSRotate");
        b.label("m_select", kHeading);
        b.space();
        auto choice = [&](const char* name, void (BVSRotate::*press)(), const char* shown) {
            b.over(std::string(name) + "Label", b.button(name, press))->setText(shown);
        };
        b.label("m_selectPhone", kCaption);
        choice("m_buttonPhonePort", &BVSRotate::onRotatePhonePortPress, "Portrait");
        choice("m_buttonPhoneLand", &BVSRotate::onRotatePhoneLandPress, "Landscape");
        b.space();
        b.label("m_selectPad", kCaption);
        choice("m_buttonPad", &BVSRotate::onRotatePadPress, "Landscape");
        // No layout answers it: it stays hidden rather than be a button that does nothing.
        b.button("m_buttonPC", nullptr, Kind::Secondary, false);
        return b.done();
    });
}

void textScreens()
{
    add("BVSHelp", [] {
        Build<BVSHelp> b("BVSHelp", true, false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        return b.done();
    });
    add("BVSRules", [] {
        Build<BVSRules> b("BVSRules", true, false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        return b.done();
    });
    add("BVSHelpTopic", [] {
        // The topics and the page: side by side on a wide screen, the topics above on a tall one.
        Build<BVSHelpTopic> b("BVSHelpTopic", false);
        auto topics = b.view("Topics", false);
        b.label("InviteLabel", kHeading);
        for (int32_t i = 0; i < 7; ++i) {
            auto entry = b.button(i == 6 ? "Game" : "entry" + std::to_string(i), nullptr);
            auto press = entry->component<Platform::BVButton>();
            std::weak_ptr<BVNode> w = b.done();
            press->onClick.add([w, i] {
                if (auto n = w.lock())
                    if (auto s = n->component<BVSHelpTopic>())
                        s->showHelp2(i);
            });
            b.over("topic" + std::to_string(i), entry);
        }
        auto page = b.view("Viewport", false);
        b.label("HeaderLabel", kTitle).label("WebViewLabel", kPage);
        auto split = b.done()->addComponent<BVEntrySplit>();
        split->first = topics;
        split->second = page;
        return b.done();
    });
    add("BVSBugReport", [] {
        Build<BVSBugReport> b("BVSBugReport");
        // Before sending: the form; after: the thanks and the way out. Each stacks its own parts.
        auto before = b.node("m_before");
        Kit::column(before, Style::gap);
        auto after = b.node("m_after", nullptr, Style::buttonHeight, false);
        Kit::column(after, Style::gap);
        b.icon("m_reportIcon", Style::Sprite::iconInfo, before);
        b.icon("m_complaintIcon", Style::Sprite::iconUser, before);
        b.label("m_header", kMessage, before);
        b.label("m_descriptionText", kFieldName, before);
        auto description = b.field("m_description", nullptr, nullptr, {}, before, true)
                               ->component<Platform::BVInputField>();
        b.label("m_emailText", kFieldName, before);
        b.field("m_email", nullptr, nullptr, {}, before);
        std::weak_ptr<BVNode> w = b.done();
        description->onValueChanged.add([w](const std::string& t) {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->onEdit(t);
        });
        auto sendNode = b.button("m_send", nullptr, Kind::Primary, true, before);
        sendNode->component<Platform::BVButton>()->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->send();
        });
        b.over("m_sendText", sendNode);
        b.label("m_footer", kMessage, after);
        auto exitNode = b.button("m_exit", nullptr, Kind::Primary, true, after);
        exitNode->component<Platform::BVButton>()->onClick.add([w] {
            if (auto n = w.lock())
                if (auto s = n->component<BVSBugReport>())
                    s->close();
        });
        b.over("m_exitText", exitNode);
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
            Kit::fill(n);
            n->addComponent<Views::BVVLayout>();
            Kit::fill(n->addChild("mainContentPlace"));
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
