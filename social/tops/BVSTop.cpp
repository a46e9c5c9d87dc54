/*
 * Runs the tops screen's life cycle and its four tabs. Opening the scene loads only the first
 * rating top; the win tab and the competition games list are created on their first press, and a
 * set m_owner on a list marks that as done. Every tab press goes through show, which switches
 * page, column and mark together. As owner of the competition list, the screen takes a game's name
 * through topOpen and binds it to the shared panel.
 */
#include "social/tops/BVSTop.h"

#include "model/tables/BVMCompetition.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVTopUsers.h"
#include "social/tops/BVVTopsList.h"
#include "ui/navigation/BVVNavigator.h"

namespace BV::Social {

namespace {

std::optional<std::string> gameOnScreen()
{
    auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator());
    return nav ? nav->isGameRoom() : std::nullopt;
}

void setActive(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

std::string BVSTop::initialTop() const
{
    std::string name = gameOnScreen().value_or("");
    if (name.empty())
        name = BVVTopsList::lastViewedTop();
    // "top_rich" is the win tab's first top, so the rating default replaces it here; top2TabPress
    // swaps "top_100" back.
    if (name.empty() || name == "top_rich")
        name = "top_100";
    return name;
}

void BVSTop::OnBVSceneCreate()
{
    setCaption(localizable("top.titleTop", "Top"));
    const std::pair<std::shared_ptr<Platform::BVLabel>, const char*> labels[] = {
        {topLabel, "top.top50"}, {top2Label, "top.topWin50"}, {absoluteLabel, "top.topAbsolute"},
        {progressLabel, "top.topProgress"}};
    for (const auto& [label, key] : labels)
        if (label)
            label->setText(localizable(key, "titleTop"));
    const std::string target = BVTopsHost::targetName();
    // On these targets the competition tabs start disabled, until createCompetition binds a game
    // that has an id.
    if (target.find("slot") != std::string::npos || target.find("match3") != std::string::npos)
        competitionButtons(false);
}

void BVSTop::OnBVSceneOpen()
{
    if (m_opened)
        return;
    // Nothing resets this flag, so opening the scene again keeps the top the user left.
    m_opened = true;
    help("Ratings");
    if (!m_topView)
        return;
    const std::string first = initialTop();
    // With a list, the list opens the top and the view is its owner; without one the view opens
    // the top itself.
    if (auto list = m_topView->m_list) {
        list->m_owner = m_topView.get();
        list->create();
        list->topOpen(first, true);
    } else {
        m_topView->topOpen(first, true);
    }
}

void BVSTop::OnBVSceneClose()
{
    if (Competition && Competition->hasCompetition())
        Competition->unsignUpdate();
}

void BVSTop::OnBVSceneDestroy()
{
    if (m_topView)
        m_topView->topClose();
    if (m_top2View)
        m_top2View->topClose();
    m_topView.reset();
    m_top2View.reset();
    BVVSceneBase::OnBVSceneDestroy();
}

void BVSTop::show(const Platform::BVNodePtr& page, const Platform::BVNodePtr& column, const Platform::BVNodePtr& mark)
{
    // Pointers are compared, so each group ends with only the given node active. The absolute and
    // progress tabs share page and column and differ only in their mark.
    for (const auto& p : {topTab, top2Tab, competitionTab})
        setActive(p, p == page);
    for (const auto& c : {topList, top2List, Competition2List})
        setActive(c, c == column);
    for (const auto& m : {topSelection, top2Selection, absoluteSelection, progressSelection})
        setActive(m, m == mark);
}

void BVSTop::topTabPress()
{
    show(topTab, topList, topSelection);
}

void BVSTop::top2TabPress()
{
    show(top2Tab, top2List, top2Selection);
    auto list = m_top2View ? m_top2View->m_list : nullptr;
    // A set owner means the list was opened before, so a later press only switches the page.
    if (!list || list->m_owner)
        return;
    std::string first = initialTop();
    if (first == "top_100")
        first = "top_rich";
    list->m_owner = m_top2View.get();
    list->create();
    list->topOpen(first, true);
}

void BVSTop::openCompetitionList()
{
    if (!CompetitionList || CompetitionList->m_owner)
        return;
    CompetitionList->m_owner = this;
    CompetitionList->create();
    std::optional<std::string> first = gameOnScreen();
    if (!first || first->empty())
        first = BVVTopsList::lastViewedTop();
    // An empty name and the two general tops give way to the list's own default; without a default
    // nothing is opened.
    if (first->empty() || *first == "top_100" || *first == "top_rich")
        first = CompetitionList->defaultTop();
    if (first)
        CompetitionList->topOpen(*first, true);
}

void BVSTop::absoluteTabPress()
{
    show(competitionTab, Competition2List, absoluteSelection);
    if (Competition)
        Competition->topTabPress();
    openCompetitionList();
}

void BVSTop::progressTabPress()
{
    show(competitionTab, Competition2List, progressSelection);
    if (Competition)
        Competition->progressTabPress();
    openCompetitionList();
}

void BVSTop::competitionButtons(bool on)
{
    for (const auto& b : {absoluteButton, progressButton})
        if (b)
            b->setInteractable(on);
}

void BVSTop::createCompetition(const std::string& handle)
{
    if (Competition && BVTopsHost::gameId(handle) > 0) {
        Competition->createCompetition(std::make_shared<Models::BVMCompetition>(handle, 15), true);
        competitionButtons(true);
    } else {
        competitionButtons(false);
    }
}

void BVSTop::destroyCompetition()
{
    if (!Competition || !Competition->hasCompetition())
        return;
    // Shows the rating tops first, so the user is not left on a competition page whose competition
    // is being removed.
    topTabPress();
    Competition->unsignUpdate();
    Competition->createCompetition(nullptr, false);
}

} // namespace BV::Social
