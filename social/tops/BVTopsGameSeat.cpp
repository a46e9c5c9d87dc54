#include "social/tops/BVTopsGameSeat.h"

#include "game/views/BVVGameChatModal.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "social/tops/BVVTop.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

namespace BV::Social {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Game::BVVGameChatModal;
using Platform::BVNode;
using Platform::BVNodePtr;

// The band over a top page: a button per kind, the page's own kind marked.
void kindsBand(BVVGameChatModal& panel, const BVNodePtr& page, bool win, BVNodePtr& marker)
{
    auto kinds = page->addChild("Kinds");
    Kit::topBand(kinds, Style::buttonHeight);
    std::weak_ptr<BVNode> w = panel.node();
    const std::pair<bool, const char*> buttons[] = {{false, "TopRateButton"}, {true, "TopWinButton"}};
    for (const auto& [kind, name] : buttons) {
        auto b = kinds->addChild(name);
        auto& t = b->transform();
        t.setAnchors({kind ? 0.5f : 0.0f, 0.0f}, {kind ? 1.0f : 0.5f, 1.0f});
        t.setOffsetMin({kind ? Style::gap / 2.0f : 0.0f, 0.0f});
        t.setOffsetMax({kind ? 0.0f : -Style::gap / 2.0f, 0.0f});
        auto button = Kit::button(b, Kit::ButtonKind::Secondary);
        auto l = Kit::label(b->addChild(std::string(name) + "Label"), Style::textSmall);
        Kit::fill(l->node(), Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
        l->setOverflow(Platform::BVLabel::Overflow::Wrap); // a narrow panel: the caption takes two lines
        l->setText(kind ? panel.localizable("top.topWin50", "Best winners") : panel.localizable("top.top50", "Best players"));
        button->onClick.add([w, kind = kind] {
            auto n = w.lock();
            auto p = n ? n->component<BVVGameChatModal>() : nullptr;
            if (!p)
                return;
            if (kind)
                p->showTop2Tab();
            else
                p->showTopTab();
        });
        if (kind != win || marker)
            continue;
        marker = b->addChild(win ? "top2Selection" : "topSelection");
        Kit::bottomBand(marker, 4.0f, 0.0f, Style::gap);
        Kit::image(marker, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
    }
}

// The panel's handle on a tops view: having one is how the game's top route knows the panel
// shows the tops itself (instead of sending the user to the tops screen).
class TopPane : public Game::IBVVGameChatPane {
public:
    explicit TopPane(std::weak_ptr<BVVTop> view) : m_view(std::move(view)) {}
    void setGameMode(bool) override {} // the view opens the table's game by its opener

private:
    std::weak_ptr<BVVTop> m_view;
};

} // namespace

void BVVGameTopOpener::sceneEnable()
{
    auto view = m_view.lock();
    // The view wakes before this (it sits first on the node): its own list of tops is there
    // for the open top to be highlighted in.
    if (m_opened || !view || !view->isAwake())
        return;
    std::string game = m_game;
    if (game.empty())
        if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
            game = nav->isGameRoom().value_or("");
    if (game.empty())
        return;
    m_opened = true;
    view->topOpen(game, true);
}

void BVTopsGameSeat::install()
{
    BVVGameChatModal::addFiller("tops", [](BVVGameChatModal& panel) { fill(panel); });
}

bool BVTopsGameSeat::fill(BVVGameChatModal& panel)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto rateT = lib.get("BVVTopRate");
    auto winT = lib.get("BVVTopWin");
    if (!panel.topTab || !rateT || !winT)
        return false;
    if (!panel.top2Tab) {
        auto parent = panel.topTab->parent();
        if (!parent)
            return false;
        panel.top2Tab = parent->addChild("Top2");
        Kit::fill(panel.top2Tab);
        panel.top2Tab->setActive(false);
    }
    for (bool win : {false, true}) {
        auto& page = win ? panel.top2Tab : panel.topTab;
        kindsBand(panel, page, win, win ? panel.top2Selection : panel.topSelection);
        auto v = (win ? winT : rateT)->build();
        page->addChild(v);
        Kit::fill(v, 0.0f, 0.0f, 0.0f, Style::buttonHeight + Style::gap);
        auto opener = v->addComponent<BVVGameTopOpener>();
        opener->m_view = v->component<BVVTop>();
        (win ? panel.Top2 : panel.Top) = std::make_shared<TopPane>(opener->m_view);
    }
    // The information tab opens on its table page; while nothing is placed there it would show
    // an empty page with the tops a band away, so it opens on the rating tops instead.
    if (panel.tableInfoTab && panel.tableInfoTab->children().empty())
        panel.showTopTab();
    return true;
}

} // namespace BV::Social
