#include "social/tops/BVTopsGameSeat.h"

#include "game/window/BVVGameChat.h"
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
using Platform::BVNode;
using Platform::BVNodePtr;

constexpr float kButtonW = 104.0f;

template <class Fn>
void onPress(const BVNodePtr& pressed, const BVNodePtr& owner, Fn fn)
{
    std::weak_ptr<BVNode> w = owner;
    auto b = pressed->component<Platform::BVButton>();
    if (!b)
        b = pressed->addComponent<Platform::BVButton>();
    b->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto c = n->component<BVVGameTops>())
                fn(*c);
    });
}

std::shared_ptr<Platform::BVLabel> caption(const BVNodePtr& button, const std::string& name, const std::string& text)
{
    Kit::button(button, Kit::ButtonKind::Secondary);
    auto l = Kit::label(button->addChild(name));
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    l->setText(text);
    return l;
}

void setActive(const std::weak_ptr<BVNode>& n, bool on)
{
    if (auto p = n.lock())
        p->setActive(on);
}

} // namespace

bool BVVGameTops::isShown() const
{
    auto n = node();
    return n && n->activeSelf();
}

void BVVGameTops::toggle()
{
    auto n = node();
    if (!n)
        return;
    const bool show = !n->activeSelf();
    if (show) {
        auto contacts = m_contactPage.lock();
        m_contactWasShown = contacts && contacts->activeSelf();
    }
    setActive(m_chatPage, !show && !m_contactWasShown);
    setActive(m_contactPage, !show && m_contactWasShown);
    n->setActive(show);
    if (m_buttonLabel)
        m_buttonLabel->setText(show ? localizable("chat.title", "Chat") : localizable("top.tops_caption", "Tops"));
    if (auto title = m_title.lock()) {
        if (show)
            m_chatTitle = title->text();
        title->setText(show ? localizable("top.tops_caption", "Tops") : m_chatTitle);
    }
    if (show)
        showKind(m_win && m_win->node() && m_win->node()->activeSelf());
}

void BVVGameTops::showKind(bool win)
{
    if (!m_rate || !m_win)
        return;
    m_rate->node()->setActive(!win);
    m_win->node()->setActive(win);
    if (m_rateMark)
        m_rateMark->setActive(!win);
    if (m_winMark)
        m_winMark->setActive(win);
    // Opened once the view is awake, so that its own list of tops is there to highlight.
    bool& opened = win ? m_winOpened : m_rateOpened;
    if (!opened && !m_game.empty() && isActiveAndEnabled()) {
        opened = true;
        (win ? m_win : m_rate)->topOpen(m_game, true);
    }
}

void BVTopsGameSeat::install()
{
    Game::BVVGameChat::setConnector("tops", [](Game::BVVGameChat& modal) { connect(modal); });
}

std::shared_ptr<BVVGameTops> BVTopsGameSeat::connect(Game::BVVGameChat& modal)
{
    auto n = modal.node();
    auto frame = n ? n->find("Frame") : nullptr;
    auto head = frame ? frame->find("Head") : nullptr;
    auto& lib = Platform::BVTemplateLibrary::current();
    auto rateT = lib.get("BVVTopRate");
    auto winT = lib.get("BVVTopWin");
    if (!head || !rateT || !winT)
        return nullptr;
    // The page lies where the chat does.
    auto page = frame->addChild("TopGame");
    Kit::fill(page, Style::padding, Style::padding, Style::padding, Style::barHeight);
    Kit::backdrop(page, {0.0f, 0.0f, 0.0f, 0.0f})->setRaycastTarget(false);
    auto tops = page->addComponent<BVVGameTops>();
    tops->m_chatPage = modal.m_chatGame;
    tops->m_contactPage = modal.m_contactGame;
    if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
        tops->m_game = nav->isGameRoom().value_or("");

    auto kinds = page->addChild("Kinds");
    Kit::topBand(kinds, Style::buttonHeight);
    const std::pair<bool, const char*> buttons[] = {{false, "TopRateButton"}, {true, "TopWinButton"}};
    for (const auto& [win, name] : buttons) {
        auto b = kinds->addChild(name);
        auto& t = b->transform();
        t.setAnchors({win ? 0.5f : 0.0f, 0.0f}, {win ? 1.0f : 0.5f, 1.0f});
        t.setOffsetMin({win ? Style::gap / 2.0f : 0.0f, 0.0f});
        t.setOffsetMax({win ? 0.0f : -Style::gap / 2.0f, 0.0f});
        caption(b, std::string(name) + "Label",
                win ? tops->localizable("top.topWin50", "Best winners") : tops->localizable("top.top50", "Best players"));
        onPress(b, page, [win = win](BVVGameTops& v) { v.showKind(win); });
        auto mark = b->addChild(win ? "top2Selection" : "topSelection");
        Kit::bottomBand(mark, 4.0f, 0.0f, Style::gap);
        Kit::image(mark, Style::Sprite::plain, Style::gold)->setRaycastTarget(false);
        (win ? tops->m_winMark : tops->m_rateMark) = mark;
    }
    for (bool win : {false, true}) {
        auto v = (win ? winT : rateT)->build();
        page->addChild(v);
        Kit::fill(v, 0.0f, 0.0f, 0.0f, Style::buttonHeight + Style::gap);
        (win ? tops->m_win : tops->m_rate) = v->component<BVVTop>();
        v->setActive(!win);
    }
    tops->m_winMark->setActive(false);
    page->setActive(false);

    // The head's button sits left of the close button; the title gives it room.
    auto button = head->addChild("TopsButton");
    Kit::place(button, {1.0f, 0.5f}, {kButtonW, Style::touchMin},
               {-(Style::iconButton + 2.0f * Style::gap), 0.0f});
    tops->m_buttonLabel = caption(button, "TopsButtonLabel", tops->localizable("top.tops_caption", "Tops"));
    onPress(button, page, [](BVVGameTops& v) { v.toggle(); });
    if (auto title = head->find("TitleLabel")) {
        title->transform().setOffsetMax({-(Style::iconButton + kButtonW + 3.0f * Style::gap), 0.0f});
        tops->m_title = title->component<Platform::BVLabel>();
    }
    return tops;
}

} // namespace BV::Social
