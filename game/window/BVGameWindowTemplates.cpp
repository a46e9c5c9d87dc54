/*
 * Builds the node trees of the game screen and registers them as named templates of the current
 * client. The window is assembled from three areas, and each area stores its places and bar
 * templates in the window's Bars, from which the window later builds the bars itself. The bars'
 * buttons therefore know no window when they are built and look for it above them at the click.
 * fill(), window() and grid() each run registerAll() first, which leaves names already held
 * untouched, so they can be called in any order and repeatedly.
 */
#include "game/window/BVGameWindowTemplates.h"

#include "core/BVRuntime.h"
#include "game/window/BVSGame.h"
#include "game/window/BVVGameChat.h"
#include "game/window/BVVGameWindow.h"
#include "game/window/BVVGrid.h"
#include "game/window/BVVGridCell.h"
#include "ui/screens/BVScreenLayout.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/bars/BVVToolBars.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"
#include "ui/view/BVVObject.h"

#include <functional>
#include <string>

namespace BV::Game {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Kit::ButtonKind;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

std::string text(const std::string& key, const std::string& fallback)
{
    // The localize hook may be unset; the caller's fallback then serves as the text.
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleCenter,
                               Overflow overflow = Overflow::Shrink)
{
    return Kit::label(parent->addChild(name), size, colour, align, overflow);
}

// The window that holds `from` (a bar's button reaches the window it lies in).
std::shared_ptr<BVVGameWindow> windowOf(const BVNodePtr& from)
{
    // The search starts at the node itself and goes up through its parents; the nearest window
    // wins, and a bar outside a window gives null.
    for (auto n = from; n; n = n->parent())
        if (auto w = n->component<BVVGameWindow>())
            return w;
    return nullptr;
}

// A square icon button of the bar calling `fn` on the window it lies in.
BVNodePtr iconButton(const BVNodePtr& bar, const std::string& name, const char* icon, float anchorX,
                     void (BVVGameWindow::*fn)())
{
    auto n = bar->addChild(name);
    // The offset points inward: an anchor of 0 moves the button right by the gap, an anchor of 1
    // moves it left. The middle, 0.5, takes the second branch and moves left as well.
    Kit::place(n, {anchorX, 0.5f}, {Style::iconButton, Style::iconButton},
               {anchorX < 0.5f ? Style::gap : -Style::gap, 0.0f});
    auto b = Kit::button(n, ButtonKind::Flat);
    auto glyph = n->addChild("Icon");
    Kit::fill(glyph, 10.0f, 10.0f, 10.0f, 10.0f);
    // The glyph takes no touches, so they reach the button around it.
    Kit::image(glyph, icon, Style::text)->setRaycastTarget(false);
    // The button keeps this callback, so a strong pointer to its own node would form a cycle and
    // the node would never be freed.
    std::weak_ptr<BVNode> w = n;
    b->onClick.add([w, fn] {
        // The window is looked up at the click because the bar is built before it is placed under
        // one; without a window the click does nothing.
        if (auto at = w.lock())
            if (auto window = windowOf(at))
                ((*window).*fn)();
    });
    return n;
}

// The window's navigation bar: back, the caption, the game's menu (or help).
BVNodePtr navbar()
{
    auto bar = BVNode::make(BVGameWindowTemplates::navbarName);
    Kit::fill(bar);
    Kit::image(bar, Style::Sprite::bar, Style::bar);
    iconButton(bar, "BackButton", Style::Sprite::iconBack, 0.0f, &BVVGameWindow::prevwindow);
    iconButton(bar, "InfoButton", Style::Sprite::iconInfo, 1.0f, &BVVGameWindow::openGameMenu);
    auto caption = label(bar, "CaptionLabel", Style::textHeading, Style::text, Align::MiddleCenter);
    // Both sides keep the width of one button with a gap on each side of it, so the caption clears
    // the buttons and stays centred in the bar.
    Kit::fill(caption->node(), Style::iconButton + 2.0f * Style::gap, 0.0f, Style::iconButton + 2.0f * Style::gap, 0.0f);
    return bar;
}

// The window's tool bar: the user's profile, messages and bank, each through the window, so
// that a game view with its own menu for them opens that menu instead of leaving the table.
BVNodePtr toolbar()
{
    auto bar = BVNode::make(BVGameWindowTemplates::toolbarName);
    Kit::fill(bar);
    Kit::image(bar, Style::Sprite::bar, Style::bar);
    bar->addComponent<Views::BVVToolBarBase>();
    iconButton(bar, "ProfileButton", Style::Sprite::iconUser, 0.0f, &BVVGameWindow::goToProfile);
    auto messages = iconButton(bar, "MessagesButton", Style::Sprite::iconChat, 0.5f, &BVVGameWindow::goToMessages);
    // Placed again without an offset, since iconButton() shifts a button anchored at 0.5 left by
    // the gap.
    Kit::place(messages, {0.5f, 0.5f}, {Style::iconButton, Style::iconButton});
    iconButton(bar, "BankButton", Style::Sprite::iconCoins, 1.0f, &BVVGameWindow::goToBank);
    return bar;
}

// One area of the window: its content place between the bars, the status bar's band above it
// (behind the device's status line, no touches), the navigation bar along its top, the tool bar
// along its bottom. The bars come after the content, so they lie over a view that draws past
// its place.
BVNodePtr area(const BVNodePtr& window, const std::string& name, BVVGameWindow::Bars& bars,
               const std::string& contentName, BVNodePtr* content, const std::function<void(const BVNodePtr&)>& under)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = window->addChild(name);
    Kit::fill(n);
    // Runs before the other children are added, so what it adds lies behind the content and the
    // bars.
    if (under)
        under(n);
    if (content) {
        *content = n->addChild(contentName);
        Kit::fill(*content, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    }
    auto status = n->addChild("StatusbarPlace");
    // Anchored to the area's top edge with the pivot at its own bottom, so the band grows upward,
    // out of the area, and takes nothing from the content.
    status->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    status->transform().setPivot({0.5f, 0.0f});
    status->transform().setSizeDelta({0.0f, Style::barHeight * 4.0f});
    bars.statusbarPlace = status;
    bars.statusbarType = lib.get(Views::BVVStandardTemplates::statusBar);
    auto place = n->addChild("NavbarPlace");
    Kit::topBand(place, Style::barHeight);
    bars.navbarPlace = place;
    // Only the template is stored here; makeBars() builds the bar from it when the window starts.
    // A null template leaves that bar out.
    bars.navbarType = lib.get(BVGameWindowTemplates::navbarName);
    auto tools = n->addChild("ToolbarPlace");
    Kit::bottomBand(tools, Style::barHeight);
    bars.toolbarPlace = tools;
    bars.toolbarType = lib.get(BVGameWindowTemplates::toolbarName);
    return n;
}

BVNodePtr windowNode()
{
    auto n = BVNode::make(BVGameWindowTemplates::windowName);
    Kit::fill(n);
    auto w = n->addComponent<BVVGameWindow>();
    // The game area first, so the loading and create-table areas lie over it while they show.
    w->m_game = area(n, "Game", w->m_barsGame, "GamePlace", &w->m_gamePlace, nullptr);
    w->m_convention = area(n, "Convention", w->m_barsConvention, "ConventionPlace", &w->m_conventionPlace,
                           [](const BVNodePtr& a) { Kit::backdrop(a, Style::background); });
    // The null content pointer makes area() skip the content place. The callback runs inside this
    // call and is not kept, so holding w in it makes no lasting cycle.
    w->m_backload = area(n, "BackLoad", w->m_barsBackLoad, "", nullptr, [w](const BVNodePtr& a) {
        Kit::image(a, Style::Sprite::felt, Style::felt);
        auto loading = a->addChild("Loading");
        Kit::place(loading, {0.5f, 0.5f}, {Style::contentWidth * 0.75f, Style::textTitle * 2.0f});
        Kit::image(loading, Style::Sprite::panel, Style::surface);
        w->m_loadingLabel = label(loading, "LoadingLabel", Style::textHeading, Style::text, Align::MiddleCenter);
        Kit::fill(w->m_loadingLabel->node(), Style::padding, 0.0f, Style::padding, 0.0f);
    });
    return n;
}

BVNodePtr screenNode()
{
    auto screen = BVNode::make("Game");
    Kit::fill(screen);
    screen->addComponent<BVSGame>();
    // The window brings its own bars: the screen's layout has none.
    Views::BVScreenLayout::registerPlain();
    // registerPlain() above comes first, so this lookup finds the layout even if registerAll() has
    // not run.
    screen->addComponent<Views::BVVSceneLayout>()->m_layout =
        Platform::BVTemplateLibrary::current().get(Views::BVScreenLayout::plain);
    return screen;
}

BVNodePtr gridRow()
{
    auto n = BVNode::make(BVGameWindowTemplates::gridRowName);
    Kit::prefer(n, -1.0f, Style::textBody + 2.0f * Style::gap);
    auto cell = n->addComponent<BVVGridCellDouble>();
    auto left = n->addChild("Caption1");
    left->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    left->transform().setOffsetMin({0.0f, 0.0f});
    // Each caption gives up half a gap at the middle, so the two columns stand one full gap apart.
    left->transform().setOffsetMax({-Style::gap / 2.0f, 0.0f});
    cell->Caption1 = Kit::label(left, Style::textBody, Style::text, Align::MiddleLeft);
    auto right = n->addChild("Caption2");
    right->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    right->transform().setOffsetMin({Style::gap / 2.0f, 0.0f});
    right->transform().setOffsetMax({0.0f, 0.0f});
    cell->Caption2 = Kit::label(right, Style::textBody, Style::textMuted, Align::MiddleLeft);
    return n;
}

BVNodePtr gridNode()
{
    auto n = BVNode::make(BVGameWindowTemplates::gridName);
    Kit::place(n, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::image(n, Style::Sprite::panel, Style::surface);
    auto grid = n->addComponent<BVVGrid>();
    auto info = n->addChild("InfoPlace");
    Kit::fill(info);
    Kit::column(info, Style::gap, Style::padding);
    grid->m_infoPlace = info;
    // The row must already be registered, which is why registerAll() adds it before the grid.
    auto row = Platform::BVTemplateLibrary::current().get(BVGameWindowTemplates::gridRowName);
    grid->m_rowTemplates = {row};
    auto button = info->addChild("FindTableButton");
    Kit::prefer(button, -1.0f, Style::buttonHeight);
    grid->m_findTableButton = Kit::button(button, ButtonKind::Primary);
    grid->m_findTableText = label(button, "FindTableText");
    Kit::fill(grid->m_findTableText->node(), Style::padding, 0.0f, Style::padding, 0.0f);
    // Weak for the same reason as in iconButton(): the grid's node owns the button that keeps the
    // callback.
    std::weak_ptr<BVNode> w = n;
    grid->m_findTableButton->onClick.add([w] {
        if (auto at = w.lock())
            if (auto g = at->component<BVVGrid>())
                g->findNewTable();
    });
    // Starts inactive, so a grid shows no button until it is activated.
    button->setActive(false);
    return n;
}

BVNodePtr chatModal()
{
    // The name does more than label the node: BVVGameChat::onCloseTouch() hands it to the manager
    // to hide the modal.
    auto n = BVNode::make(BVGameWindowTemplates::chatName);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim); // takes the touches meant for the game under it
    n->addComponent<BVVGameChat>();
    auto frame = n->addChild("Frame");
    Kit::fill(frame, Style::padding, Style::padding, Style::padding, Style::padding);
    // The frame lets touches through to the scrim behind it, which still keeps them from the game.
    Kit::image(frame, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
    auto head = frame->addChild("Head");
    Kit::topBand(head, Style::barHeight);
    auto title = label(head, "TitleLabel", Style::textHeading, Style::text, Align::MiddleLeft);
    Kit::fill(title->node(), Style::padding, 0.0f, Style::iconButton + 2.0f * Style::gap, 0.0f);
    title->setText(text("chat.title", "Chat"));
    auto close = head->addChild("CloseButton");
    Kit::place(close, {1.0f, 0.5f}, {Style::iconButton, Style::iconButton}, {-Style::gap, 0.0f});
    auto b = Kit::button(close, ButtonKind::Flat);
    auto glyph = close->addChild("Icon");
    Kit::fill(glyph, 10.0f, 10.0f, 10.0f, 10.0f);
    Kit::image(glyph, Style::Sprite::iconClose, Style::text)->setRaycastTarget(false);
    std::weak_ptr<BVNode> w = n;
    b->onClick.add([w] {
        if (auto at = w.lock())
            if (auto c = at->component<BVVGameChat>())
                c->onCloseTouch();
    });
    return n;
}

void addOnce(Platform::BVTemplateLibrary& lib, const char* name, Platform::BVTemplate::Builder builder)
{
    // The builder is added only when the name is free, which is what lets registerAll() run
    // repeatedly.
    if (!lib.get(name))
        lib.add(name, std::move(builder));
}

void registerAll()
{
    Views::BVScreenLayout::registerPlain();
    auto& lib = Platform::BVTemplateLibrary::current();
    Views::BVVStandardTemplates::registerAll(); // the status bar
    // The parts go in before the wholes: windowNode() looks up both bars by name, and gridNode()
    // looks up the row.
    addOnce(lib, BVGameWindowTemplates::navbarName, navbar);
    addOnce(lib, BVGameWindowTemplates::toolbarName, toolbar);
    addOnce(lib, BVGameWindowTemplates::gridRowName, gridRow);
    addOnce(lib, BVGameWindowTemplates::gridName, gridNode);
    addOnce(lib, BVGameWindowTemplates::windowName, windowNode);
    addOnce(lib, BVGameWindowTemplates::chatName, chatModal);
    addOnce(lib, BVSGame::sceneName, screenNode);
}

} // namespace

Platform::BVTemplatePtr BVGameWindowTemplates::window()
{
    registerAll();
    return Platform::BVTemplateLibrary::current().get(windowName);
}

Platform::BVTemplatePtr BVGameWindowTemplates::grid()
{
    registerAll();
    return Platform::BVTemplateLibrary::current().get(gridName);
}

void BVGameWindowTemplates::fill(Views::BVVPrefabStorage& storage)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // Compares the names after lower() on both sides, so a template that differs only in case
    // counts as held. Null entries in the list are skipped.
    auto held = [](const std::vector<Platform::BVTemplatePtr>& list, const std::string& name) {
        for (auto& t : list)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    // A storage that already lists the screen or the modal keeps its own entry, and nothing is
    // added twice when fill() runs again.
    if (auto t = lib.get(BVSGame::sceneName); t && !held(storage.scenes, BVSGame::sceneName))
        storage.scenes.push_back(t);
    if (auto t = lib.get(chatName); t && !held(storage.modals, chatName))
        storage.modals.push_back(t);
    // Called after both lists are complete, and also when nothing was added.
    storage.create();
}

} // namespace BV::Game
