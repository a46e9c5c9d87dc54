#include "social/tops/BVVCompetition.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/tables/BVMCompetition.h"
#include "model/users/BVMUser.h"
#include "session/BVSession.h"
#include "social/BVSocialLink.h"
#include "social/BVSocialText.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVTopsText.h"
#include "social/tops/BVVCompetitionUserCell.h"

#include <algorithm>

namespace BV::Social {

using Common::BVCommon;
using Common::BVData;
using Common::BVEventPtr;

namespace {

constexpr const char* kPushEnd = "/gamer/competition_end";
constexpr const char* kPushRun = "/gamer/competition_run";
constexpr const char* kPushUpdate = "/gamer/competition_update";

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

void showNode(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

BVVCompetition::~BVVCompetition()
{
    if (m_answers)
        m_answers->destroy();
}

std::string BVVCompetition::timerEvent() const
{
    // One schedule a panel: the bus gives a schedule's name to one owner only.
    return "BVVCompetitionUpdate" + std::to_string(m_competition ? m_competition->m_gameId : 0) + "/" +
           std::to_string(uniqueId());
}

BVVCompetition::Page BVVCompetition::page(const std::string& name)
{
    auto* c = m_competition.get();
    if (name == "win")
        return {c ? &c->m_win : nullptr, &m_resultsShowTop, &m_resultsShowTop1, topTabTimer, topTabTimerLabel,
                topTabValue, topUserPlace, topUserMe, &m_infoWin};
    return {c ? &c->m_rate : nullptr, &m_resultsShowProgress, &m_resultsShowProgress1, progressTabTimer,
            progressTabTimerLabel, progressTabValue, progressUserPlace, progressUserMe, &m_infoRate};
}

// ---- Hosts

void BVVCompetition::createCompetition(const std::shared_ptr<Models::BVMCompetition>& model, bool captions)
{
    if (m_competition)
        unsignUpdate();
    m_competition = model;
    m_infoWin = m_infoRate = false;
    if (!model)
        return;
    const std::string game = localizable("top." + model->m_gameHandle, model->m_gameHandle);
    if (captions) {
        const std::string sep = BVTopsHost::isPortrait() ? "\n" : " - ";
        setText(topTabGame, localizable("competition.titleTop", "titleTop") + sep + game);
        setText(progressTabGame, localizable("competition.titleProgress", "titleTop") + sep + game);
    } else {
        setText(topTabGame, game);
        setText(progressTabGame, game);
    }
    if (isStarted())
        doCreateCompetition();
}

void BVVCompetition::unsignUpdate()
{
    if (!m_armed)
        return;
    m_armed = false;
    eventUnschedule(m_armedEvent);
    eventUnsign(m_armedEvent, &BVVCompetition::onTimer);
    eventUnsign(kPushEnd, &BVVCompetition::onCompetitionEnd);
    eventUnsign(kPushRun, &BVVCompetition::onCompetitionRun);
    eventUnsign(kPushUpdate, &BVVCompetition::onCompetitionUpdate);
}

// ---- Page buttons

void BVVCompetition::topTabPress()
{
    showNode(topTab, true);
    showNode(progressTab, false);
}

void BVVCompetition::progressTabPress()
{
    showNode(topTab, false);
    showNode(progressTab, true);
}

// ---- Steps

void BVVCompetition::onStart()
{
    m_resultsShowTop = m_resultsShowProgress = m_resultsShowTop1 = m_resultsShowProgress1 = false;
    setText(topTabCaption, localizable("competition.titleTop", "titleTop"));
    setText(progressTabCaption, localizable("competition.titleProgress", "titleTop"));
    setText(topTabLabel, localizable("competition.labelTop", "titleTop"));
    setText(progressTabLabel, localizable("competition.labelProgress", "titleTop"));
    setText(topTabButtonLabel, localizable("competition.buttonTop", "titleTop"));
    setText(progressTabButtonLabel, localizable("competition.buttonTop", "titleTop"));
    for (const auto& me : {topUserMe, progressUserMe})
        if (me && me->node())
            me->node()->setActive(false);
    now = 0;
    if (m_competition)
        doCreateCompetition();
}

void BVVCompetition::onRetire()
{
    if (m_competition)
        unsignUpdate();
    BVVObject::onRetire();
}

void BVVCompetition::doCreateCompetition()
{
    signUpdate();
    sendCompetitionInfo("win");
    sendCompetitionInfo("rate");
    reload("win");
    reload("rate");
}

void BVVCompetition::signUpdate()
{
    if (!m_competition)
        return;
    unsignUpdate();
    m_armedEvent = timerEvent();
    eventSign(m_armedEvent, &BVVCompetition::onTimer);
    if (!eventSchedule(m_armedEvent, 0, 500, 500))
        logErr("the tick \"" + m_armedEvent + "\" was not scheduled");
    eventSign(kPushEnd, &BVVCompetition::onCompetitionEnd);
    eventSign(kPushRun, &BVVCompetition::onCompetitionRun);
    eventSign(kPushUpdate, &BVVCompetition::onCompetitionUpdate);
    m_armed = true;
}

bool BVVCompetition::send(const std::string& path, const std::string& name, bool withId,
                          void (BVVCompetition::*answer)(const BVEventPtr&))
{
    auto session = BVSocialLink::current()->session();
    if (!m_competition || !session)
        return false;
    auto data = BVData::bvData("data");
    auto comp = data->nodeAdd("competition");
    if (withId)
        comp->attrAdd("id", std::to_string(name == "win" ? m_competition->m_win.m_id : m_competition->m_rate.m_id));
    comp->attrAdd("game", std::to_string(m_competition->m_gameId));
    comp->attrAdd("name", name);
    comp->attrAdd("chart_size", std::to_string(m_competition->m_chartSize));
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVVCompetitionAnswers");
        m_answers->create();
    }
    // The answer names the model it was asked for: one for a model bound since is dropped.
    std::weak_ptr<Models::BVMCompetition> asked = m_competition;
    auto guard = token();
    return session->sendServer(path, data, m_answers, Common::BVAction::fn([this, guard, asked, answer](const BVEventPtr& e) {
        if (guard.expired())
            return;
        auto model = asked.lock();
        if (!model || model != m_competition)
            return;
        (this->*answer)(e);
    }));
}

void BVVCompetition::sendCompetitionInfo(const std::string& name)
{
    auto p = page(name);
    if (!m_competition || *p.infoAsked)
        return;
    // A request the session refuses (no connection yet) leaves the competition free to ask again.
    *p.infoAsked = send("/gamer/competition_info", name, false, &BVVCompetition::onCompetitionInfo);
}

void BVVCompetition::sendCompetitionResult(const std::string& name)
{
    send("/gamer/competition_result", name, true, &BVVCompetition::onCompetitionResult);
}

size_t BVVCompetition::rowCount(size_t rows, bool ownShown) const
{
    const int32_t limit = std::max(0, ownShown ? m_userCount - 1 : m_userCount);
    return std::min(rows, static_cast<size_t>(limit));
}

void BVVCompetition::showOwn(const Page& p, int32_t place, double value, const std::string& progress,
                             int32_t procent)
{
    if (!p.me)
        return;
    p.me->setUser(Models::BVMCompetitionUser::bvCompUser(Models::BVMUser::bvMe(), m_competition.get(), place, value,
                                                        progress, procent));
    if (p.me->node())
        p.me->node()->setActive(place == 0 || place > m_userCount);
}

void BVVCompetition::reload(const std::string& name)
{
    auto p = page(name);
    if (!p.side)
        return;
    const auto& s = *p.side;
    showOwn(p, s.m_selfPlace, s.m_selfValue, s.m_selfProgress, s.m_selfProcent);
    const bool ownShown = s.m_selfPlace == 0 || s.m_selfPlace > m_userCount;
    if (s.m_procent > 99) {
        setText(p.timer, countdownText(s.m_duration));
        setText(p.timerLabel, localizable("competition.labelTimer", "titleTop"));
    } else {
        setText(p.timer, s.m_progress);
        setText(p.timerLabel, localizable("competition.labelTimer2", "titleTop"));
    }
    setText(p.value, groupedNumber(s.m_prize));
    const auto& rows = s.m_selfProcent > 99 ? s.m_topChart : s.m_topList;
    const size_t count = rowCount(rows.size(), ownShown);
    if (name == "win")
        reloadTop(count, rows);
    else
        reloadProgress(count, rows);
}

void BVVCompetition::reloadResults(const std::string& name)
{
    auto p = page(name);
    if (!p.side)
        return;
    const auto& s = *p.side;
    showOwn(p, s.m_selfLastPlace, s.m_selfLastValue, std::string(), 0);
    const bool ownShown = s.m_selfLastPlace == 0 || s.m_selfLastPlace > m_userCount;
    setText(p.timer, localizable("competition.finish", "titleTop"));
    setText(p.timerLabel, std::string());
    setText(p.value, groupedNumber(s.m_lastPrize));
    const size_t count = rowCount(s.m_topChartLast.size(), ownShown);
    if (name == "win")
        reloadTop(count, s.m_topChartLast);
    else
        reloadProgress(count, s.m_topChartLast);
}

void BVVCompetition::reloadRows(const Platform::BVNodePtr& place, size_t count,
                                const std::vector<Models::BVMCompetitionUserPtr>& rows)
{
    if (!place)
        return;
    for (const auto& child : std::vector<Platform::BVNodePtr>(place->children()))
        if (child && !child->isDestroyPending() && child->componentInChildren<BVVCompetitionUserCell>(true)) {
            child->setActive(false); // gone from the page at once, destroyed at the frame's end
            child->destroy();
        }
    if (m_rowTemplates.empty())
        return;
    for (size_t i = 0; i < count && i < rows.size(); ++i) {
        const auto& t = m_rowTemplates[i % m_rowTemplates.size()];
        auto n = t ? t->build() : nullptr;
        if (!n)
            continue;
        place->addChild(n);
        if (auto cell = n->componentInChildren<BVVCompetitionUserCell>(true))
            cell->setUser(rows[i]);
    }
}

void BVVCompetition::reloadTop(size_t count, const std::vector<Models::BVMCompetitionUserPtr>& rows)
{
    reloadRows(topUserPlace, count, rows);
}

void BVVCompetition::reloadProgress(size_t count, const std::vector<Models::BVMCompetitionUserPtr>& rows)
{
    reloadRows(progressUserPlace, count, rows);
}

// ---- Events

void BVVCompetition::onTimer(const BVEventPtr&)
{
    const int64_t t = BVCommon::now();
    if (now == 0) {
        now = t;
        return;
    }
    if (!m_competition)
        return;
    for (const char* name : {"win", "rate"}) {
        auto p = page(name);
        if (p.side->m_updateTime != 0 && now - p.side->m_updateTime > m_competition->m_timeout)
            sendCompetitionInfo(name);
    }
    const int64_t elapsed = t - now;
    now = t;
    for (const char* name : {"win", "rate"}) {
        auto p = page(name);
        auto& s = *p.side;
        if (*p.results) {
            s.m_duration1 = static_cast<int32_t>(std::min<int64_t>(int64_t(s.m_duration1) + elapsed, INT32_MAX));
            if (s.m_duration1 > m_resultTimeout) {
                s.m_duration1 = 0;
                *p.results = false;
                *p.asked = false;
                sendCompetitionInfo(name);
            }
            if (s.m_duration1 > m_resultTimeout1 && !*p.asked) {
                *p.asked = true;
                sendCompetitionResult(name);
            }
            continue;
        }
        if (s.m_duration > 0)
            s.m_duration = static_cast<int32_t>(std::max<int64_t>(int64_t(s.m_duration) - elapsed, INT32_MIN));
        if (s.m_duration < 0 && s.m_procent >= 100) {
            s.m_duration = 0;
            s.m_duration1 = 0;
            *p.results = true;
        }
        if (s.m_procent < 100) {
            setText(p.timer, s.m_progress);
            setText(p.timerLabel, localizable("competition.labelTimer2", "titleTop"));
        } else {
            setText(p.timer, countdownText(s.m_duration));
            setText(p.timerLabel, localizable("competition.labelTimer", "titleTop"));
        }
    }
}

void BVVCompetition::onCompetitionInfo(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    const std::string asked = cmd ? cmd->attrStr("competition.name").value_or("") : std::string();
    if (asked == "win")
        m_infoWin = false;
    else if (asked == "rate")
        m_infoRate = false;
    auto answer = answerOf(e);
    if (eventError(e) > 0 || !answer || answer->node("error"))
        return;
    const std::string name = m_competition->info(answer->node("competition"));
    if ((name == "win" || name == "rate") && !inResults(name))
        reload(name);
}

void BVVCompetition::onCompetitionResult(const BVEventPtr& e)
{
    auto answer = answerOf(e);
    if (eventError(e) > 0 || !answer || answer->node("error"))
        return;
    const std::string name = m_competition->result(answer->node("competition"));
    if (name == "win" || name == "rate")
        reloadResults(name);
}

void BVVCompetition::onCompetitionUpdate(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!m_competition || !cmd)
        return;
    const std::string name = m_competition->update(cmd->node("competition"));
    if ((name == "win" || name == "rate") && !inResults(name))
        reload(name);
}

void BVVCompetition::onCompetitionRun(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!m_competition || !cmd)
        return;
    const std::string name = m_competition->run(cmd->node("competition"));
    if ((name == "win" || name == "rate") && !inResults(name))
        reload(name);
}

void BVVCompetition::onCompetitionEnd(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!m_competition || !cmd)
        return;
    const std::string name = m_competition->end(cmd->node("competition"));
    if (name != "win" && name != "rate")
        return;
    auto p = page(name);
    if (*p.asked)
        return;
    *p.results = true;
    *p.asked = true;
    sendCompetitionResult(name);
}

} // namespace BV::Social
