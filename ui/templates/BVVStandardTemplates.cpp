#include "ui/templates/BVVStandardTemplates.h"

#include "ui/bars/BVVNavBars.h"
#include "ui/bars/BVVToolBars.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "ui/modals/BVVExitGame.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalWait.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVVLayouts.h"
#include "ui/navigation/BVVWait.h"
#include "ui/pickers/BVVDatePicker.h"
#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/BVVPickerItems.h"
#include "ui/pickers/BVVSinglePicker.h"
#include "ui/pickers/Picker.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"
#include "ui/view/BVVSmall.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace BV::Views {

namespace {

using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

struct Registered {};

// ---- Sizes derived from the style table

// The height a label of that size needs for `lines` lines (the scene's line is 1.2 sizes),
// with a little air so that descenders stay inside.
float linesHigh(float size, int lines)
{
    return std::ceil(size * 1.2f * static_cast<float>(lines) + Style::gap / 2.0f);
}

// A modal panel: the widest column of the kit, its content inset by the padding.
constexpr float kPanelWidth = Style::contentWidth;
constexpr float kPanelInner = kPanelWidth - 2.0f * Style::padding;
// Two buttons side by side in a panel.
constexpr float kHalfButton = (kPanelInner - Style::gap) / 2.0f;
// How far backgrounds and scrims reach past their frame: the root insets the main window and
// the modal place at both ends for a cutout, and the bands it leaves must not show black.
constexpr float kBleed = Style::barHeight * 4.0f;
// A wheel shows three rows: the chosen one under the line, one above and one below.
constexpr float kWheelPitch = Style::rowHeight;
constexpr float kWheelHeight = 3.0f * kWheelPitch;

// ---- Small animations of the waits

// Slides its child across its own width, over and over: the waits' sign of life.
class BVVWaitSlide : public Platform::BVComponent {
public:
    BVVWaitSlide() : BVComponent("BVVWaitSlide") {}
    BVNodePtr bar;
    void sceneUpdate() override
    {
        auto n = node();
        if (!n || !bar)
            return;
        float w = n->localRect().width, bw = bar->transform().sizeDelta().x;
        int64_t t = Common::BVCommon::now() % kPeriod;
        float f = static_cast<float>(t) / static_cast<float>(kPeriod);
        bar->transform().setAnchoredPosition({(w + bw) * f - bw, 0.0f});
    }

private:
    static constexpr int64_t kPeriod = 1200;
};

// ---- Building blocks

BVNodePtr child(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

// A press of the button reaches `fn` with the component T of `owner`, while both live (the
// owner is held weakly: no cycle through the button's signal).
template <class T>
void onPress(const std::shared_ptr<Platform::BVButton>& b, const BVNodePtr& owner, std::function<void(T&)> fn)
{
    std::weak_ptr<BVNode> w = owner;
    b->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto t = n->component<T>())
                fn(*t);
    });
}

template <class T>
void onPress(const std::shared_ptr<Platform::BVButton>& b, const BVNodePtr& owner, void (T::*press)())
{
    onPress<T>(b, owner, std::function<void(T&)>([press](T& t) { (t.*press)(); }));
}

// A button with a text label child ("Label"); the label is returned.
std::shared_ptr<BVLabel> textButton(const BVNodePtr& n, Kit::ButtonKind kind, const std::string& text = {})
{
    Kit::button(n, kind);
    auto l = child(n, "Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    auto label = Kit::label(l, Style::textBody);
    label->setText(text);
    return label;
}

// A square icon button (back, info, close) with its icon as the child "Icon".
std::shared_ptr<Platform::BVImageGraphic> iconButton(const BVNodePtr& n, const char* icon)
{
    Kit::button(n, Kit::ButtonKind::Flat);
    auto i = child(n, "Icon");
    Kit::place(i, {0.5f, 0.5f}, {Style::touchMin * 0.6f, Style::touchMin * 0.6f});
    auto image = Kit::image(i, icon, Style::text);
    image->setRaycastTarget(false);
    return image;
}

// The frame of every modal: a scrim over the whole modal place (and past it) that takes the
// touches meant for what lies below, the safe area inside it, and a panel at the centre whose column of
// children sets its height.
struct ModalFrame {
    BVNodePtr root, safe, panel;
};

ModalFrame modalFrame(const char* name, float width = kPanelWidth)
{
    ModalFrame f;
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    auto scrim = child(f.root, "Scrim");
    Kit::fill(scrim, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(scrim, Style::scrim);
    f.root->addComponent<BVVSafeArea>();
    f.safe = child(f.root, "SafeArea");
    Kit::fill(f.safe);
    f.panel = child(f.safe, "Panel");
    Kit::place(f.panel, {0.5f, 0.5f}, {width, 0.0f});
    Kit::image(f.panel, Style::Sprite::panel, Style::surface);
    Kit::column(f.panel, Style::gap, Style::padding);
    return f;
}

std::shared_ptr<BVLabel> titleLine(const BVNodePtr& panel, const char* name = "Title")
{
    auto n = child(panel, name);
    Kit::prefer(n, -1.0f, linesHigh(Style::textTitle, 1));
    return Kit::label(n, Style::textTitle);
}

std::shared_ptr<BVLabel> textBlock(const BVNodePtr& panel, const char* name, int lines)
{
    auto n = child(panel, name);
    Kit::prefer(n, -1.0f, linesHigh(Style::textBody, lines));
    return Kit::label(n, Style::textBody, Style::textMuted, Align::MiddleCenter, Overflow::Wrap);
}

// A line of buttons centred in the panel: the row takes the width of the buttons it shows,
// so a window that hides one of them keeps the other in the middle.
BVNodePtr buttonLine(const BVNodePtr& panel)
{
    auto line = child(panel, "Buttons");
    Kit::prefer(line, -1.0f, Style::buttonHeight);
    auto row = child(line, "Row");
    Kit::place(row, {0.5f, 0.5f}, {0.0f, Style::buttonHeight});
    Kit::row(row, Style::gap);
    return row;
}

BVNodePtr lineButton(const BVNodePtr& row, const char* name, float width = kHalfButton)
{
    auto b = child(row, name);
    b->transform().setSizeDelta({width, Style::buttonHeight});
    return b;
}

// A full-width button of a panel's column.
BVNodePtr columnButton(const BVNodePtr& panel, const char* name)
{
    auto b = child(panel, name);
    Kit::prefer(b, -1.0f, Style::buttonHeight);
    return b;
}

// ---- Screen layouts

// What every layout has: the background over the whole screen (it moves with the content in
// transitions) and the safe area, whose frame the safe-area view keeps fitted.
BVNodePtr layoutFrame(const BVNodePtr& n, BVVLayout& layout)
{
    Kit::fill(n);
    layout.BG = child(n, "BG");
    Kit::fill(layout.BG, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(layout.BG, Style::background)->setRaycastTarget(false);
    n->addComponent<BVVSafeArea>();
    auto safe = child(n, "SafeArea");
    Kit::fill(safe);
    return safe;
}

BVNodePtr plainLayout()
{
    auto n = BVNode::make(BVVStandardTemplates::layoutPlain);
    auto layout = n->addComponent<BVVLayout>();
    auto safe = layoutFrame(n, *layout);
    auto content = child(safe, "mainContentPlace");
    layout->contentPlace = content;
    Kit::fill(content);
    return n;
}

template <class L>
BVNodePtr barsLayout(const char* name, bool withToolbar)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = BVNode::make(name);
    auto layout = n->addComponent<L>();
    auto safe = layoutFrame(n, *layout);
    // The status bar fills the band above the safe area (behind the device's own status line
    // and cutout) in the bar's colour; it takes no touches.
    layout->m_statusbarPlace = child(safe, "statusbarPlace");
    auto& st = layout->m_statusbarPlace->transform();
    st.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    st.setPivot({0.5f, 0.0f});
    st.setSizeDelta({0.0f, Style::barHeight * 4.0f});
    layout->m_statusbarType = lib.get(BVVStandardTemplates::statusBar);
    const float bottom = withToolbar ? Style::barHeight : 0.0f;
    auto content = child(safe, "mainContentPlace");
    layout->contentPlace = content;
    Kit::fill(content, 0.0f, bottom, 0.0f, Style::barHeight);
    // The in-place wait covers the content only; the bars stay usable.
    layout->m_waitPlace = child(safe, "waitPlace");
    Kit::fill(layout->m_waitPlace, 0.0f, bottom, 0.0f, Style::barHeight);
    layout->m_waitType = lib.get(BVVStandardTemplates::layoutWait);
    layout->navbarPlace = child(safe, "navbarPlace");
    Kit::topBand(layout->navbarPlace, Style::barHeight);
    layout->navbarType = lib.get(BVVStandardTemplates::navBar);
    if constexpr (std::is_same_v<L, BVVLayoutNavbarToolbar>) {
        layout->toolbarPlace = child(safe, "toolbarPlace");
        Kit::bottomBand(layout->toolbarPlace, Style::barHeight);
        layout->toolbarType = lib.get(BVVStandardTemplates::toolBar);
    }
    return n;
}

// ---- Bars

BVNodePtr barNode(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::bar, Style::bar);
    return n;
}

// Back on the left, the caption between, help on the right.
template <class Bar>
BVNodePtr navBarTemplate(const char* name)
{
    auto n = barNode(name);
    auto bar = n->addComponent<Bar>();
    const float side = Style::iconButton + Style::gap;
    auto back = child(n, "backButton");
    Kit::place(back, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {Style::gap / 2.0f, 0.0f});
    bar->backButtonIcon = iconButton(back, Style::Sprite::iconBack);
    bar->backButton = back->template component<Platform::BVButton>();
    onPress<BVVNavBarBase>(bar->backButton, n, &BVVNavBarBase::onBackButtonPress);
    auto info = child(n, "infoButton");
    Kit::place(info, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {-Style::gap / 2.0f, 0.0f});
    iconButton(info, Style::Sprite::iconInfo);
    bar->infoButton = info->template component<Platform::BVButton>();
    onPress<BVVNavBarLobby>(bar->infoButton, n, [](BVVNavBarLobby& b) { b.onInfoButtonPress(); });
    // The own profile (the person), beside help; the tops beside it.
    auto profile = child(n, "profileButton");
    Kit::place(profile, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {-(side + Style::gap / 2.0f), 0.0f});
    iconButton(profile, Style::Sprite::iconUser);
    bar->profileButton = profile->template component<Platform::BVButton>();
    onPress<BVVNavBarLobby>(bar->profileButton, n, [](BVVNavBarLobby& b) { b.onProfileButtonPress(); });
    bar->m_screenProfile = "profile";
    auto rating = child(n, "ratingButton");
    Kit::place(rating, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {-(2.0f * side + Style::gap / 2.0f), 0.0f});
    iconButton(rating, Style::Sprite::iconTops);
    onPress<BVVNavBarLobby>(rating->template component<Platform::BVButton>(), n,
                            [](BVVNavBarLobby& b) { b.onRatingButtonPress(); });
    // Waiting awards, gifts or messages: the bar shows one of these at a time, beside the back
    // button, while there is something to see.
    struct Notice {
        const char* name;
        const char* sprite;
        std::shared_ptr<Platform::BVButton> BVVNavBarLobby::*field;
        void (BVVNavBarLobby::*press)();
    };
    for (const Notice& k : {Notice{"awardsButton", Style::Sprite::badge, &BVVNavBarLobby::awardsButton,
                                   &BVVNavBarLobby::onAwardsButtonPress},
                            Notice{"GiftsButton", Style::Sprite::badge, &BVVNavBarLobby::GiftsButton,
                                   &BVVNavBarLobby::onGiftsButtonPress},
                            Notice{"contactsButton", Style::Sprite::iconChat, &BVVNavBarLobby::contactsButton,
                                   &BVVNavBarLobby::onContactsButtonPress}}) {
        auto b = child(n, k.name);
        Kit::place(b, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {side + Style::gap / 2.0f, 0.0f});
        iconButton(b, k.sprite);
        (*bar).*(k.field) = b->template component<Platform::BVButton>();
        const auto press = k.press;
        onPress<BVVNavBarLobby>((*bar).*(k.field), n, [press](BVVNavBarLobby& l) { (l.*press)(); });
        b->setActive(false);
    }
    // The plain way to the chat and contacts where no notice stands (the lobby's bar shows it
    // while nothing waits; without it the screen was reached only once a message came).
    if constexpr (std::is_same_v<Bar, BVVNavBarLobby>) {
        auto b = child(n, "contactsButtonSimple");
        Kit::place(b, {0.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {side + Style::gap / 2.0f, 0.0f});
        iconButton(b, Style::Sprite::iconChat);
        bar->contactsButtonSimple = b->template component<Platform::BVButton>();
        onPress<BVVNavBarLobby>(bar->contactsButtonSimple, n, [](BVVNavBarLobby& l) { l.onContactsButtonPress(); });
        b->setActive(false);
    }
    bar->m_screenAward = "awards";
    bar->m_screenGift = "gifts";
    auto caption = child(n, "caption");
    Kit::fill(caption, 2.0f * side, 0.0f, 3.0f * side, 0.0f);
    bar->caption = Kit::label(caption, Style::textHeading);
    return n;
}

// The signed-in user's strip: the profile button (picture, nickname, level) on the left, the
// money and the bank button on the right.
BVNodePtr toolBarTemplate()
{
    auto n = barNode(BVVStandardTemplates::toolBar);
    auto bar = n->addComponent<BVVToolBarLobby>();
    bar->m_screenProfile = "profile";
    // Room for the picture and a nickname of some twenty characters.
    constexpr float kProfileWidth = Style::contentWidth / 2.0f + Style::section + Style::padding;
    auto profile = child(n, "profileButton");
    Kit::place(profile, {0.0f, 0.5f}, {kProfileWidth, Style::iconButton}, {Style::gap / 2.0f, 0.0f});
    Kit::button(profile, Kit::ButtonKind::Flat);
    bar->profileButton = profile->component<Platform::BVButton>();
    onPress<BVVToolBarLobby>(bar->profileButton, n, [](BVVToolBarLobby& b) { b.onProfileButtonPress(); });
    auto avatar = child(profile, "AvatarPlace");
    Kit::place(avatar, {0.0f, 0.5f}, {Style::iconButton - Style::gap, Style::iconButton - Style::gap},
               {Style::gap / 2.0f, 0.0f});
    Kit::image(avatar, Style::Sprite::iconUser, Style::text)->setRaycastTarget(false);
    bar->AvatarPlace = avatar;
    auto texts = child(profile, "Texts");
    Kit::fill(texts, Style::iconButton + Style::gap / 2.0f, 0.0f, Style::gap, 0.0f);
    auto nick = child(texts, "nickText");
    nick->transform().setAnchors({0.0f, 0.45f}, {1.0f, 1.0f});
    nick->transform().setSizeDelta({0.0f, 0.0f});
    bar->nickText = Kit::label(nick, Style::textBody, Style::text, Align::MiddleLeft);
    auto level = child(texts, "ratingText");
    level->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.45f});
    level->transform().setSizeDelta({0.0f, 0.0f});
    bar->ratingText = Kit::label(level, Style::textSmall, Style::textMuted, Align::MiddleLeft);

    auto bank = child(n, "bankButton");
    Kit::place(bank, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {-Style::gap / 2.0f, 0.0f});
    iconButton(bank, Style::Sprite::iconCoins);
    bar->bankButton = bank->component<Platform::BVButton>();
    onPress<BVVToolBarLobby>(bar->bankButton, n, [](BVVToolBarLobby& b) { b.onBankButtonPress(); });
    // The short balance opens the bank too, where the whole amount shows.
    auto cashButton = child(n, "bankButton2");
    cashButton->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    cashButton->transform().setOffsetMin({kProfileWidth + Style::gap, 0.0f});
    cashButton->transform().setOffsetMax({-(Style::iconButton + Style::gap), 0.0f});
    Kit::button(cashButton, Kit::ButtonKind::Flat);
    bar->bankButton2 = cashButton->component<Platform::BVButton>();
    onPress<BVVToolBarLobby>(bar->bankButton2, n, [](BVVToolBarLobby& b) { b.onBankButtonPress(); });
    auto cash = child(cashButton, "cashText");
    Kit::fill(cash, 0.0f, 0.0f, Style::gap / 2.0f, 0.0f);
    bar->cashText = Kit::label(cash, Style::textHeading, Style::gold, Align::MiddleRight);
    return n;
}

BVNodePtr statusBarTemplate()
{
    auto n = BVNode::make(BVVStandardTemplates::statusBar);
    Kit::fill(n);
    Kit::backdrop(n, Style::bar)->setRaycastTarget(false);
    n->addComponent<BVVStatusBar>();
    return n;
}

// A bar that moves across its track while something loads.
BVNodePtr slidingBar(const BVNodePtr& parent, const char* name, float width)
{
    auto track = child(parent, name);
    Kit::prefer(track, width, Style::gap);
    track->transform().setSizeDelta({width, Style::gap});
    Kit::image(track, Style::Sprite::progressTrack, Style::surfaceRaised)->setRaycastTarget(false);
    track->addComponent<Platform::BVRectMask>();
    auto fill = child(track, "Fill");
    fill->transform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    fill->transform().setPivot({0.0f, 0.5f});
    fill->transform().setSizeDelta({width / 3.0f, Style::gap});
    Kit::image(fill, Style::Sprite::progressFill, Style::primary)->setRaycastTarget(false);
    track->addComponent<BVVWaitSlide>()->bar = fill;
    return track;
}

// The in-place wait over a screen's content while its lists load.
BVNodePtr layoutWaitTemplate()
{
    auto n = BVNode::make(BVVStandardTemplates::layoutWait);
    Kit::fill(n);
    Kit::backdrop(n, Style::background);
    auto wait = n->addComponent<BVVWait>();
    auto box = child(n, "Box");
    Kit::place(box, {0.5f, 0.5f}, {kPanelInner, 0.0f});
    Kit::column(box, Style::padding);
    auto text = child(box, "errorText");
    Kit::prefer(text, -1.0f, linesHigh(Style::textBody, 3));
    wait->errorText = Kit::label(text, Style::textBody, Style::text, Align::MiddleCenter, Overflow::Wrap);
    auto percent = child(box, "percentText");
    Kit::prefer(percent, -1.0f, linesHigh(Style::textSmall, 1));
    wait->percentText = Kit::label(percent, Style::textSmall, Style::textMuted);
    auto loading = child(box, "progressLoading");
    Kit::prefer(loading, -1.0f, Style::gap);
    Kit::image(loading, Style::Sprite::progressTrack, Style::surfaceRaised)->setRaycastTarget(false);
    auto progress = loading->addComponent<BVVProgerss>();
    wait->m_progressLoading = progress;
    auto fill = child(loading, "Fill");
    Kit::fill(fill);
    progress->m_progress = Kit::image(fill, Style::Sprite::progressFill, Style::primary);
    progress->m_progress->setType(Platform::BVImageGraphic::Type::Filled);
    progress->m_progress->setRaycastTarget(false);
    auto unpacking = child(box, "progressUnpacking");
    Kit::prefer(unpacking, -1.0f, Style::gap);
    auto holder = child(unpacking, "Holder");
    Kit::place(holder, {0.5f, 0.5f}, {kPanelInner / 2.0f, Style::gap});
    slidingBar(holder, "Slide", kPanelInner / 2.0f);
    wait->m_progressUnpacking = unpacking;
    // As the wait's start leaves them, so that its first frame already looks so.
    loading->setActive(false);
    unpacking->setActive(false);
    return n;
}

// ---- Modal waits

BVNodePtr modalWaitTemplate(const char* name, bool large)
{
    auto f = modalFrame(name, large ? kPanelWidth : kPanelWidth * 0.75f);
    if (large) // the large wait hides the screen below it
        f.root->find("Scrim")->component<Platform::BVImageGraphic>()->setColor(Style::background);
    auto wait = f.root->addComponent<BVVModalWait>();
    const float inner = (large ? kPanelWidth : kPanelWidth * 0.75f) - 2.0f * Style::padding;
    auto icon = child(f.panel, "Icon");
    Kit::prefer(icon, -1.0f, Style::touchMin);
    auto place = child(icon, "Place");
    Kit::place(place, {0.5f, 0.5f}, {inner / 2.0f, Style::gap});
    auto slide = slidingBar(place, "Slide", inner / 2.0f);
    wait->WaitIcon = slide->component<Platform::BVImageGraphic>();
    wait->WaitLabelText = titleLine(f.panel, "Caption");
    wait->WaitLabelText->setFontSize(large ? Style::textTitle : Style::textHeading);
    wait->WaitDescription = textBlock(f.panel, "Description", large ? 3 : 2);
    return f.root;
}

// ---- Windows

BVNodePtr yesNoTemplate()
{
    auto f = modalFrame(BVVModalYesNo::ClassName);
    auto m = f.root->addComponent<BVVModalYesNo>();
    m->frame = f.panel->component<Platform::BVImageGraphic>();
    m->titleLabel = titleLine(f.panel);
    m->descrLabel = textBlock(f.panel, "Descr", 4);
    auto row = buttonLine(f.panel);
    auto no = lineButton(row, "No");
    m->noButtonLabel = textButton(no, Kit::ButtonKind::Secondary);
    m->noButton = no->component<Platform::BVButton>();
    onPress<BVVModalYesNo>(m->noButton, f.root, &BVVModalYesNo::onNoPress);
    auto yes = lineButton(row, "Yes");
    m->yesButtonLabel = textButton(yes, Kit::ButtonKind::Primary);
    m->yesButton = yes->component<Platform::BVButton>();
    onPress<BVVModalYesNo>(m->yesButton, f.root, &BVVModalYesNo::onYesPress);
    return f.root;
}

BVNodePtr exitTemplate()
{
    auto f = modalFrame(BVVModalExit::ClassName);
    auto m = f.root->addComponent<BVVModalExit>();
    m->TitleLabel = titleLine(f.panel);
    auto row = buttonLine(f.panel);
    auto no = lineButton(row, "No");
    m->noButtonLabel = textButton(no, Kit::ButtonKind::Secondary);
    m->noButton = no->component<Platform::BVButton>();
    onPress<BVVModalExit>(m->noButton, f.root, &BVVModalExit::onNoPress);
    auto yes = lineButton(row, "Yes");
    m->yesButtonLabel = textButton(yes, Kit::ButtonKind::Danger);
    m->yesButton = yes->component<Platform::BVButton>();
    onPress<BVVModalExit>(m->yesButton, f.root, &BVVModalExit::onYesPress);
    return f.root;
}

// The edition's exit window: the same question with a close button at the panel's corner.
BVNodePtr exitGameTemplate()
{
    auto f = modalFrame(BVVExitGame::ClassName);
    auto m = f.root->addComponent<BVVExitGame>();
    auto head = child(f.panel, "Head");
    Kit::prefer(head, -1.0f, Style::iconButton);
    auto title = child(head, "Title");
    Kit::fill(title, Style::iconButton, 0.0f, Style::iconButton, 0.0f);
    m->m_title = Kit::label(title, Style::textTitle);
    m->m_title->setText("Exit game?");
    auto close = child(head, "Close");
    Kit::place(close, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton});
    iconButton(close, Style::Sprite::iconClose);
    onPress<BVVExitGame>(close->component<Platform::BVButton>(), f.root, [](BVVExitGame& g) { g.onCloseTouch(); });
    auto row = buttonLine(f.panel);
    auto no = lineButton(row, "No");
    m->m_buttonNo = textButton(no, Kit::ButtonKind::Secondary, "No");
    onPress<BVVExitGame>(no->component<Platform::BVButton>(), f.root, &BVVExitGame::onButtonNoTouch);
    auto yes = lineButton(row, "Yes");
    m->m_buttonYes = textButton(yes, Kit::ButtonKind::Danger, "Yes");
    onPress<BVVExitGame>(yes->component<Platform::BVButton>(), f.root, &BVVExitGame::onButtonYesTouch);
    return f.root;
}

BVNodePtr newsTemplate()
{
    auto f = modalFrame(BVVModalNews::ClassName);
    auto m = f.root->addComponent<BVVModalNews>();
    m->frame = f.panel->component<Platform::BVImageGraphic>();
    m->titleLabel = titleLine(f.panel);
    m->descrLabel = textBlock(f.panel, "Descr", 8);
    auto row = buttonLine(f.panel);
    auto ok = lineButton(row, "Ok");
    m->okButtonLabel = textButton(ok, Kit::ButtonKind::Primary);
    m->okButton = ok->component<Platform::BVButton>();
    onPress<BVVModalNews>(m->okButton, f.root, &BVVModalNews::onOkPress);
    return f.root;
}

// ---- Pickers

// The close button that ends every picker's row.
void pickerClose(const ModalFrame& f)
{
    auto close = columnButton(f.panel, "Close");
    textButton(close, Kit::ButtonKind::Secondary, "OK");
    onPress<BVVPickerBase>(close->component<Platform::BVButton>(), f.root, &BVVPickerBase::onClosePress);
}

template <class P>
BVNodePtr buttonsPickerTemplate(const char* name, int buttons)
{
    auto f = modalFrame(name);
    auto p = f.root->addComponent<P>();
    std::shared_ptr<BVLabel>* labels[] = {&p->Button1Label, &p->Button2Label, nullptr, nullptr};
    void (P::*touches[])() = {&P::onButton1Touch, &P::onButton2Touch, nullptr, nullptr};
    if constexpr (std::is_base_of_v<BVVPicker4Buttons, P>) {
        labels[2] = &p->Button3Label;
        labels[3] = &p->Button4Label;
        touches[2] = &P::onButton3Touch;
        touches[3] = &P::onButton4Touch;
    }
    for (int i = 0; i < buttons; ++i) {
        auto b = columnButton(f.panel, ("Button" + std::to_string(i + 1)).c_str());
        *labels[i] = textButton(b, Kit::ButtonKind::Primary);
        onPress<P>(b->component<Platform::BVButton>(), f.root, touches[i]);
    }
    pickerClose(f);
    return f.root;
}

// The row holder of a wheel: as tall as the wheel's pitch; its clear graphic tells the
// wheel's mask when the row comes into view, and passes touches on to the wheel.
BVTemplatePtr rowHolder()
{
    return BVTemplate::make("BVVPickerRow", [] {
        auto n = BVNode::make("Row");
        n->transform().setSizeDelta({0.0f, kWheelPitch});
        auto h = n->addComponent<BVVScrollCellHolder>();
        h->CullListner = Kit::backdrop(n, {0.0f, 0.0f, 0.0f, 0.0f});
        return n;
    });
}

template <class Cell>
BVTemplatePtr rowCell(const char* name, bool flag)
{
    return BVTemplate::make(name, [flag] {
        auto n = BVNode::make("Item");
        Kit::fill(n);
        auto cell = n->addComponent<Cell>();
        float left = Style::padding;
        if constexpr (std::is_same_v<Cell, BVVPickerItemCountry>) {
            if (flag) {
                cell->flagPlace = child(n, "flagPlace");
                Kit::place(cell->flagPlace, {0.0f, 0.5f}, {Style::touchMin, Style::touchMin * 0.7f},
                           {Style::padding, 0.0f});
                left += Style::touchMin + Style::gap;
            }
        }
        auto caption = child(n, "caption");
        Kit::fill(caption, left, 0.0f, Style::padding, 0.0f);
        cell->caption = Kit::label(caption, Style::textHeading);
        return n;
    });
}

// A wheel of rows: the selection band behind the middle row, the rows in a column whose top
// and bottom padding of one pitch lets the first and the last row reach the band.
std::shared_ptr<Picker> wheel(const BVNodePtr& parent, const char* name, BVNodePtr& place)
{
    auto n = child(parent, name);
    auto band = child(n, "Line");
    Kit::place(band, {0.5f, 0.5f}, {0.0f, kWheelPitch});
    band->transform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    Kit::image(band, Style::Sprite::cellSelected, Style::surfaceRaised)->setRaycastTarget(false);
    n->addComponent<Platform::BVRectMask>();
    // The wheel's own face takes the taps and drags between rows.
    Kit::backdrop(n, {0.0f, 0.0f, 0.0f, 0.0f});
    auto picker = n->addComponent<Picker>();
    auto content = child(n, "Content");
    Kit::topBand(content, 0.0f);
    picker->Vlg = Kit::column(content, 0.0f);
    picker->Vlg->padding[3] = kWheelPitch;
    picker->Vlg->padding[1] = kWheelPitch;
    picker->content = content;
    place = content;
    return picker;
}

template <class Cell>
BVNodePtr stringPickerTemplate(const char* name, bool flag)
{
    auto f = modalFrame(name);
    auto p = f.root->addComponent<BVVSinglePicker>();
    auto wheels = child(f.panel, "Wheel");
    Kit::prefer(wheels, -1.0f, kWheelHeight);
    auto w = wheel(wheels, "picker", p->place);
    Kit::fill(w->node());
    p->picker = w;
    p->CellHolderPrefab = rowHolder();
    p->CellPrefab = rowCell<Cell>(flag ? "BVVPickerItemCountry" : "BVVPickerItemString", flag);
    pickerClose(f);
    return f.root;
}

BVNodePtr datePickerTemplate()
{
    auto f = modalFrame(BVVDatePicker::ClassName);
    auto p = f.root->addComponent<BVVDatePicker>();
    auto wheels = child(f.panel, "Wheels");
    Kit::prefer(wheels, -1.0f, kWheelHeight);
    Kit::row(wheels, Style::gap, 0.0f, false);
    // Month names are the widest; day and year share the rest.
    const float month = std::floor(kPanelInner * 0.45f);
    const float day = std::floor((kPanelInner - month - 2.0f * Style::gap) * 0.4f);
    const float year = kPanelInner - month - day - 2.0f * Style::gap;
    auto make = [&](const char* name, float width, BVNodePtr& place) {
        auto w = wheel(wheels, name, place);
        w->node()->transform().setSizeDelta({width, kWheelHeight});
        return w;
    };
    p->pickerMonth = make("pickerMonth", month, p->placeMonth);
    p->pickerDay = make("pickerDay", day, p->placeDay);
    p->pickerYear = make("pickerYear", year, p->placeYear);
    p->CellHolderPrefab = rowHolder();
    p->CellPrefab = rowCell<BVVPickerItemString>("BVVPickerItemString", false);
    pickerClose(f);
    return f.root;
}

// ---- Registration

void add(const std::string& name, Platform::BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(name))
        lib.add(name, std::move(b));
}

} // namespace

const std::vector<std::string>& BVVStandardTemplates::layoutNames()
{
    static const std::vector<std::string> names{layoutPlain, layoutNavbar, layoutNavbarToolbar};
    return names;
}

const std::vector<std::string>& BVVStandardTemplates::barNames()
{
    static const std::vector<std::string> names{navBar, navBarGame, toolBar, statusBar, layoutWait};
    return names;
}

const std::vector<std::string>& BVVStandardTemplates::modalNames()
{
    static const std::vector<std::string> names{
        "BVVWait",           "BVVWaitLarge",      "BVVModalYesNo",    "BVVModalExit",     "BVVModalNews",
        "BVVExitGame",       "BVVPicker2Buttons", "BVVPicker4Buttons", "BVVPickerString", "BVVPickerCountry",
        "BVVDatePicker",
    };
    return names;
}

void BVVStandardTemplates::registerAll()
{
    auto& rt = Common::BVRuntime::current();
    if (rt.slot<Registered>())
        return;
    rt.slotSet(std::make_shared<Registered>());
    // The bars and the wait first: the layouts take them from the library when they are built.
    add(navBar, [] { return navBarTemplate<BVVNavBarLobby>(navBar); });
    add(navBarGame, [] { return navBarTemplate<BVVNavBarGame>(navBarGame); });
    add(toolBar, toolBarTemplate);
    add(statusBar, statusBarTemplate);
    add(layoutWait, layoutWaitTemplate);
    add(layoutPlain, plainLayout);
    add(layoutNavbar, [] { return barsLayout<BVVLayoutNavbar>(layoutNavbar, false); });
    add(layoutNavbarToolbar, [] { return barsLayout<BVVLayoutNavbarToolbar>(layoutNavbarToolbar, true); });

    add("BVVWait", [] { return modalWaitTemplate("BVVWait", false); });
    add("BVVWaitLarge", [] { return modalWaitTemplate("BVVWaitLarge", true); });
    add(BVVModalYesNo::ClassName, yesNoTemplate);
    add(BVVModalExit::ClassName, exitTemplate);
    add(BVVModalNews::ClassName, newsTemplate);
    add(BVVExitGame::ClassName, exitGameTemplate);
    add(BVVPicker2Buttons::ClassName, [] { return buttonsPickerTemplate<BVVPicker2Buttons>("BVVPicker2Buttons", 2); });
    add(BVVPicker4Buttons::ClassName, [] { return buttonsPickerTemplate<BVVPicker4Buttons>("BVVPicker4Buttons", 4); });
    add("BVVPickerString", [] { return stringPickerTemplate<BVVPickerItemString>("BVVPickerString", false); });
    add("BVVPickerCountry", [] { return stringPickerTemplate<BVVPickerItemCountry>("BVVPickerCountry", true); });
    add(BVVDatePicker::ClassName, datePickerTemplate);
}

void BVVStandardTemplates::fill(BVVPrefabStorage& storage)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    auto held = [&](const std::string& name) {
        for (auto& t : storage.modals)
            if (t && BVVObject::lower(t->name()) == BVVObject::lower(name))
                return true;
        return false;
    };
    for (auto& name : modalNames())
        if (auto t = lib.get(name); t && !held(name))
            storage.modals.push_back(t);
    storage.create();
}

} // namespace BV::Views
