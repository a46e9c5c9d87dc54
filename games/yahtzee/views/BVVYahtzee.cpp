/*
 * Connects the table model and the controller to the child views of the Yahtzee table. Entering
 * casts the model and the controller, gives the model to the score table and a seat to each dice
 * box, and listens for the children's two move events, which leave as turn records through
 * gameTurnMake. Leaving runs onDestroy, which drops those references so that the next entry builds
 * the children again. Alongside this the view raises and gives back the scene's frame rate and
 * copies socket texts into a bounded log.
 */
#include "games/yahtzee/views/BVVYahtzee.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVLogFilter.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "games/yahtzee/views/BVVYahtzeeBoxOther.h"
#include "games/yahtzee/views/BVVYahtzeeScoreTable.h"
#include "games/yahtzee/views/BVYahtzeeSends.h"
#include "model/tables/BVMPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"

#if defined(BV_DEV_TOOLS)
#include "core/BVCommon.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/views/BVVGameChatModal.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#endif

namespace BV::Game::Yahtzee {

namespace {
// The node's texts as the panel shows them: pings shortened, secrets masked.
std::string shownTraffic(const std::string& text)
{
    // A text holding either marker is replaced whole, so keep-alive messages take one short line
    // each and skip the masking below.
    if (text.find("/ping") != std::string::npos)
        return "<ping../>";
    if (text.find("/pong") != std::string::npos)
        return "<pong../>";
    return Common::BVLogFilter::redactNames(text);
}

// A null event, or one whose data is not BVData, gives an empty text.
std::string textOf(const Common::BVEventPtr& e)
{
    if (auto data = e ? e->dataAs<Common::BVData>() : nullptr)
        return data->toString();
    return {};
}
} // namespace

std::string BVVYahtzee::boxName(int32_t seatCount, int32_t id, int32_t myPlace)
{
    // The remainders below need a positive divisor, so a table without seats answers Box0 instead
    // of dividing by zero.
    if (seatCount < 1)
        return "Box0";
    // With 4 seats, my place 3 and id 1, this is (4 + 1 - 3) % 4 = 2, so Box2; my own id would
    // give Box0. The second remainder covers a negative first one: 2 seats, id 1 and my place 4
    // give -1, then (-1 + 2) % 2 = 1.
    const int32_t n = ((seatCount + id - myPlace) % seatCount + seatCount) % seatCount;
    return "Box" + std::to_string(n);
}

void BVVYahtzee::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
}

// Gives -1 when the view has no node or the node has no scene, which restoreFrameRate treats as
// nothing to give back.
int32_t BVVYahtzee::frameRate() const
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    return scene ? scene->targetFrameRate() : -1;
}

void BVVYahtzee::setFrameRate(int32_t rate)
{
    auto n = node();
    if (auto* scene = n ? n->scene() : nullptr)
        scene->setTargetFrameRate(rate);
}

void BVVYahtzee::restoreFrameRate()
{
    // A stored rate of 1 or less, including the -1 of an unknown rate, is not put back.
    if (m_lobbyTargetFrameRate > 1)
        setFrameRate(m_lobbyTargetFrameRate);
}

void BVVYahtzee::onShowGame()
{
    // onHideGame may have given the lobby's rate back, so it is raised again here. A rate already
    // at the minimum or above is left alone.
    if (frameRate() < minFrameRate)
        setFrameRate(minFrameRate);
}

void BVVYahtzee::onHideGame()
{
    restoreFrameRate();
}

void BVVYahtzee::onContext(const BVMGameContextPtr&)
{
    if (m_testPanel)
        m_testPanel->setActive(false);
    // The list and the joined text are emptied together, because logAdd extends both and rebuilds
    // the text from the list.
    m_log.clear();
    m_logList.clear();
    if (m_inputLog)
        m_inputLog->setText("");
    eventSign("/event/external/socket/read", &BVVYahtzee::onSocketText);
    eventSign("/event/external/socketpack/send", &BVVYahtzee::onSocketText);
    eventSign(BVEY::eTurnSendThrow, &BVVYahtzee::onTurnSendThrow);
    eventSign(BVEY::eTurnSendCategory, &BVVYahtzee::onTurnSendCategory);
}

void BVVYahtzee::onEnter()
{
    // The rate is stored before it is raised: a lobby rate of 10 is kept as 10 and then set to 30.
    // In the other order, leaving the table would give back 30.
    m_lobbyTargetFrameRate = frameRate();
    if (m_lobbyTargetFrameRate <= minFrameRate - 1)
        setFrameRate(minFrameRate);
    // Entering again without an onDestroy in between keeps the children that are already created.
    if (m_yahtzee)
        return;
    // Both casts give null for another type. A missing model ends the setup, while a missing
    // controller is tolerated here and checked when a move is sent.
    m_yahtzee = std::dynamic_pointer_cast<BVMYahtzee>(model());
    m_lgaYahtzee = dynamic_cast<BVAYahtzee*>(adapterHelper());
    if (!m_yahtzee) {
        logErr("the table view has no model to show");
        return;
    }
    // The move events come from the children, whether or not a context arrived first.
    eventSign(BVEY::eTurnSendThrow, &BVVYahtzee::onTurnSendThrow);
    eventSign(BVEY::eTurnSendCategory, &BVVYahtzee::onTurnSendCategory);
    m_scoreTable = findFirst<BVVYahtzeeScoreTable>();
    if (m_scoreTable)
        m_scoreTable->create(m_yahtzee);
    auto my = std::dynamic_pointer_cast<Place::BVMYahtzeePlaceMy>(m_yahtzee->placeMy());
    // For a watcher the fallback of 1 means that seat 1 looks for Box0 and, at a table of two,
    // seat 2 looks for Box1.
    const int32_t myPlace = my && my->m_place ? my->m_place->id() : 1;
    m_boxMy = findFirst<BVVYahtzeeBoxMy>();
    if (m_boxMy) {
        if (my)
            m_boxMy->create(my);
        else if (m_boxMy->node())
            m_boxMy->node()->setActive(false);
    }
    const int32_t count = m_yahtzee->placeCount();
    for (int32_t id = 1; id <= count; ++id) {
        // My seat belongs to m_boxMy, so it must not also take one of the other boxes.
        if (my && my->m_place && my->m_place->id() == id)
            continue;
        auto seat = m_yahtzee->placeById(id);
        // An id without a seat model, or a name the template has no box for, is passed over
        // without stopping the loop.
        auto box = find<BVVYahtzeeBoxOther>(boxName(count, id, myPlace));
        if (box && seat)
            box->create(seat);
    }
    // Boxes no seat took stay out of the way.
    for (const auto& box : findAll<BVVYahtzeeBoxOther>(true))
        if (!box->isCreate() && box->node())
            box->node()->setActive(false);
}

void BVVYahtzee::onDestroy()
{
    restoreFrameRate();
    // Clearing the model is what lets the next onEnter run its setup, since it returns early while
    // m_yahtzee is set.
    m_yahtzee.reset();
    // This is a plain pointer with no ownership, so it is cleared here and later move events find
    // null and do nothing.
    m_lgaYahtzee = nullptr;
    m_scoreTable.reset();
    m_boxMy.reset();
    BVVGame::onDestroy();
}

void BVVYahtzee::onTurnSendThrow(const Common::BVEventPtr& e)
{
    auto send = e->dataAs<BVYahtzeeThrowSend>();
    if (!send || !m_lgaYahtzee)
        return;
    // The event lists the dice to roll, but the turn record takes the ones kept, so the list is
    // inverted. With five dice, rolled 0 and 3 become held 1, 2 and 4; an empty list holds them
    // all.
    std::vector<int32_t> held;
    for (int32_t i = 0; i < BVAYahtzee::kDice; ++i)
        if (std::find(send->m_indexes.begin(), send->m_indexes.end(), i) == send->m_indexes.end())
            held.push_back(i);
    m_lgaYahtzee->gameTurnMake(BVAYahtzee::throwTurn(held));
}

void BVVYahtzee::onTurnSendCategory(const Common::BVEventPtr& e)
{
    auto send = e->dataAs<BVYahtzeeCategorySend>();
    if (send && m_lgaYahtzee)
        m_lgaYahtzee->gameTurnMake(BVAYahtzee::categoryTurn(send->m_category));
}

void BVVYahtzee::onGameBegin(bool)
{
    logMsg("игра на ноде началась");
}

void BVVYahtzee::onRoundBegin(bool)
{
    logMsg("раунд на ноде начался");
}

// ---- Developer panel log

void BVVYahtzee::onSocketText(const Common::BVEventPtr& e)
{
    logAdd(textOf(e));
}

void BVVYahtzee::logAdd(const std::string& text)
{
    // Without a log field nothing is stored either, so the log takes no memory when the template
    // leaves the field unset.
    if (!m_inputLog)
        return;
    const std::string line = shownTraffic(text);
    m_logList.push_back(line);
    m_log += line + "\n";
    if (m_log.size() > logLimit) {
        logWrn("logUpdate m_log.Length=" + std::to_string(m_log.size()));
        // The oldest lines are at the front: 40 lines lose the first 10. The division rounds down,
        // so fewer than four lines lose none.
        const size_t drop = m_logList.size() / 4;
        m_logList.erase(m_logList.begin(), m_logList.begin() + static_cast<std::ptrdiff_t>(drop));
        // The joined text is rebuilt from the kept lines, which makes the cut fall between lines
        // and never inside one.
        m_log.clear();
        for (const auto& kept : m_logList)
            m_log += kept + "\n";
    }
    m_inputLog->setText(m_log);
}

#if defined(BV_DEV_TOOLS)
namespace {
// Null when there is no controller or its root is another kind of adapter; the panel actions then
// do nothing. The pointer carries no ownership, so use it at once and do not store it.
BVAdapterExternal* externalOf(BVAYahtzee* controller)
{
    auto root = controller ? controller->root() : nullptr;
    return dynamic_cast<BVAdapterExternal*>(root.get());
}

std::string textIn(const std::shared_ptr<Platform::BVInputField>& f)
{
    return f ? f->text() : std::string();
}
} // namespace

void BVVYahtzee::_showTestPanel()
{
    if (!m_testPanel)
        return;
    // The test panel and the chat take turns: showing one hides the other.
    const bool show = !m_testPanel->activeSelf();
    m_testPanel->setActive(show);
    if (auto chat = chatPanel(); chat && chat->node())
        chat->node()->setActive(!show);
}

void BVVYahtzee::_testGameEnd()
{
    auto* adapter = externalOf(m_lgaYahtzee);
    if (!adapter || !m_yahtzee)
        return;
    auto players = Common::BVData::bvData("players");
    auto add = [&](int32_t id, const std::shared_ptr<Platform::BVInputField>& score,
                   const std::shared_ptr<Platform::BVInputField>& win, const std::shared_ptr<Platform::BVInputField>& result,
                   const std::shared_ptr<Platform::BVInputField>& reason) {
        auto seat = m_yahtzee->placeById(id);
        auto player = players->nodeAdd("player");
        // An empty seat, or a seat without a user, is reported as uid 0.
        player->attrAddInt("uid", seat && seat->m_user ? seat->m_user->id() : 0);
        player->attrAddInt("score", Common::BVCommon::stringToInt(textIn(score)));
        player->attrAddInt("win", Common::BVCommon::stringToInt(textIn(win)));
        player->attrAddStr("result", textIn(result));
        player->attrAddStr("reason", textIn(reason));
    };
    add(1, m_inputScore1, m_inputWin1, m_drdResult1, m_drdReason1);
    // The second row is sent only at a table of exactly two; with any other count the result holds
    // seat 1 alone.
    if (m_yahtzee->placeCount() == 2)
        add(2, m_inputScore2, m_inputWin2, m_drdResult2, m_drdReason2);
    adapter->sendTestGameEnd(players);
}

void BVVYahtzee::_testContext()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->testContext();
}

void BVVYahtzee::_testSend()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->testSend();
}

void BVVYahtzee::_socketConnect()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->_socketConnect();
}

void BVVYahtzee::_socketClose()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->socketClose();
}

void BVVYahtzee::_sendGameJoin()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->_sendGameJoinEx();
}

void BVVYahtzee::_sendTestCmd()
{
    // This goes through the controller itself, so unlike _httpSendTestCmd it does not need the
    // external adapter.
    if (m_lgaYahtzee)
        m_lgaYahtzee->sendTestCmd(textIn(m_inputTestCmd));
}

void BVVYahtzee::_httpSendTestCmd()
{
    if (auto* adapter = externalOf(m_lgaYahtzee))
        adapter->httpSendTestCmd(textIn(m_inputTestCmd));
}

void BVVYahtzee::_sendTurnMake()
{
    if (!m_lgaYahtzee)
        return;
    auto turn = Common::BVData::bvData("turn");
    // A missing field sends "throw", while a field that is present but empty sends an empty
    // action.
    turn->attrAddStr("action", m_inputAction ? m_inputAction->text() : std::string("throw"));
    m_lgaYahtzee->gameTurnMake(turn);
}
#endif

} // namespace BV::Game::Yahtzee
