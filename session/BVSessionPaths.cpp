/*
 * Sets up the session's state machine and connects it to the session's own methods. define()
 * registers states, conditions, path scripts and the state moves each path may make; sign() then
 * asks the same machine for the event names of those conditions and paths, so define() has to run
 * first. When a condition's event arrives, its handler calls one session step; when a path begins
 * or ends, a report sends session events and may start a follow-up path. The machine in the
 * session's m_state is shared by all of this, and a new path needs a script row, a move and a row
 * in sign().
 */
#include "session/BVSessionPaths.h"

#include "core/BVError.h"
#include "core/BVEvent.h"
#include "session/BVSession.h"

#include <string>
#include <vector>

namespace BV::Modules {

using Common::BVAction;
using Common::BVData;
using Common::BVError;
using Common::BVEventPtr;
using S = BVSession;

namespace {

// Given to the machine as its default; every row of pathDefs() also carries a timer of its own.
constexpr int64_t kMachineTimeout = 25000;

// One row of the script table. The name points at a constant of the session, while the script is
// an owned string because some rows are put together at run time.
struct PathDef {
    const char* name;
    std::string script;
    int64_t timer;
};

// Script of the five sign-ins that differ in one step only. The text before the query ends with a
// semicolon and the text after it starts with one, so the query is passed bare:
// "ctLogonGuestQuery" yields "...*500;ctLogonGuestQuery;ctTopStarsQuery;...".
std::string signInScript(const char* query)
{
    return std::string("ctSessionOpen;ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSocketOpen;"
                       "ctSocketConnect+5:5000*500;") +
           query + ";ctTopStarsQuery;ctSessionReady;ctSessionCreate";
}

// The same steps in the same order as signInScript(), but the global and locator queries carry
// 15000 where that one has 5000. A change to the order of the sign-in steps has to be made in
// both, and in the m_ptLogonSecret row, which is written out in full.
std::string externalScript(const char* query)
{
    return std::string("ctSessionOpen;ctGlobalQuery+5:15000;ctLocatorQuery+5:15000;ctSocketOpen;"
                       "ctSocketConnect+5:5000*500;") +
           query + ";ctTopStarsQuery;ctSessionReady;ctSessionCreate";
}

// Scripts name their conditions as plain text, so the compiler cannot check them against the
// S::m_ct constants that define() registers.
std::vector<PathDef> pathDefs()
{
    // Three rows share steps in a way that is easy to miss: m_ptLogonSecret runs the secret query
    // before the socket opens and then logs on through ctLogonExternalQuery, having no logon
    // condition of its own, and m_ptSleepContinue is m_ptSleep without its ctSleepQuery.
    return {
        {S::m_ptClose, "ctSocketClose;ctSessionClose", 15000},
        {S::m_ptLast, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctLastQuery+1:10000", 15000},
        {S::m_ptRemind, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctRemindQuery+1:10000", 15000},
        {S::m_ptSecret, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSecretQuery+1:10000", 15000},
        {S::m_ptRegister, signInScript("ctRegisterQuery"), 35000},
        {S::m_ptLogonGuest, signInScript("ctLogonGuestQuery"), 35000},
        {S::m_ptLogonBrisvane, signInScript("ctLogonBrisvaneQuery"), 35000},
        {S::m_ptLogonQuick, signInScript("ctLogonQuickQuery"), 35000},
        {S::m_ptLogonGamecenter, signInScript("ctLogonGamecenterQuery"), 35000},
        {S::m_ptLogonSecret,
         "ctSessionOpen;ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSecretQuery+1:15000;ctSocketOpen;"
         "ctSocketConnect+5:5000*500;ctLogonExternalQuery;ctTopStarsQuery;ctSessionReady;ctSessionCreate",
         35000},
        {S::m_ptLogonExternal, externalScript("ctLogonExternalQuery"), 35000},
        {S::m_ptLogonSession, externalScript("ctLogonSessionQuery"), 35000},
        {S::m_ptLogonLast, externalScript("ctLogonLastQuery"), 35000},
        {S::m_ptShutdown, "ctLogoutQuery;ctSocketClose;ctSessionShutdown;ctSessionClose", 15000},
        {S::m_ptSleep, "ctSleepQuery;ctSocketClose;ctSessionSleep", 15000},
        {S::m_ptSleepContinue, "ctSocketClose;ctSessionSleep", 15000},
        {S::m_ptWake,
         "ctSocketOpen;ctSocketConnect+5:5000*1000;ctWakeQuery;ctProfileQuery;ctBalanceQuery;ctSessionReady;"
         "ctSessionWake",
         15000},
        {S::m_ptDisconnect, "ctSocketDisconnect", 25000},
        {S::m_ptReconnect, "ctSocketReconnect+6:17000.1000*2500;ctRestoreQuery;ctSessionReady;ctSessionRestore",
         25000},
        {S::m_ptLost, "ctSocketClose;ctSessionLost;ctSessionClose", 15000},
    };
}

// Used twice: define() gives these paths their move from close to open, and isSignIn() decides by
// them whether eventCreateTry is sent. A sign-in left out here gets neither.
const char* const kSignInPaths[] = {
    S::m_ptRegister,     S::m_ptLogonGuest,    S::m_ptLogonQuick,
    S::m_ptLogonSecret,  S::m_ptLogonExternal, S::m_ptLogonBrisvane,
    S::m_ptLogonGamecenter, S::m_ptLogonLast,  S::m_ptLogonSession,
};

// Compares the text and not the pointers, as the running path's name comes as a string.
bool isSignIn(const std::string& path)
{
    for (const char* p : kSignInPaths)
        if (path == p)
            return true;
    return false;
}

using Step = void (*)(S& s, const BVEventPtr& e);
using Report = void (*)(S& s, const BVEventPtr& e);

// The step each condition starts; its event's data is the path's context.
struct Condition {
    const char* condition;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // session as an argument.
    Step step;
};

// What the begin and the end of a path report (after the machine's log line).
struct Path {
    const char* path;
    // Either report may be null; the event is then still logged and checked for a timeout.
    Report begin;
    Report end;
};

} // namespace

// ---------------------------------------------------------------- definition

void BVSessionPaths::define()
{
    // The session must already hold its machine here, as it is used straight away.
    auto& m = *m_session.m_state;
    m.defaultTimeout(kMachineTimeout);
    // Close is the default state, and the lookups and sign-ins below start from it.
    m.stateDefault(S::m_stClose);
    m.stateNew(S::m_stOpen);
    m.stateNew(S::m_stSleep);
    m.stateNew(S::m_stDisconnect);
    m.stateNew(S::m_stReconnect);
    // The same conditions appear in the table in sign(). One added here but not there would have
    // no handler to start its step.
    for (const char* c : {S::m_ctSessionOpen,        S::m_ctSessionCreate,        S::m_ctSessionRestore,
                          S::m_ctSessionSleep,       S::m_ctSessionWake,          S::m_ctSessionReady,
                          S::m_ctSessionShutdown,    S::m_ctSessionLost,          S::m_ctSessionClose,
                          S::m_ctGlobalQuery,        S::m_ctLocatorQuery,         S::m_ctLastQuery,
                          S::m_ctRemindQuery,        S::m_ctSecretQuery,          S::m_ctRegisterQuery,
                          S::m_ctLogonGuestQuery,    S::m_ctLogonBrisvaneQuery,   S::m_ctLogonQuickQuery,
                          S::m_ctLogonGamecenterQuery, S::m_ctLogonExternalQuery, S::m_ctLogonSessionQuery,
                          S::m_ctLogonLastQuery,     S::m_ctBalanceQuery,         S::m_ctTopStarsQuery,
                          S::m_ctProfileQuery,       S::m_ctLogoutQuery,          S::m_ctSleepQuery,
                          S::m_ctWakeQuery,          S::m_ctRestoreQuery,         S::m_ctSocketOpen,
                          S::m_ctSocketConnect,      S::m_ctSocketDisconnect,     S::m_ctSocketReconnect,
                          S::m_ctSocketClose})
        m.conditionNew(c);
    for (const auto& p : pathDefs())
        m.pathNew(p.name, p.script, std::string(), std::string(), p.timer);

    // Close is allowed from the close state too, because the last, remind and secret paths end in
    // that state and their end reports still start m_ptClose.
    for (const char* s : {S::m_stClose, S::m_stOpen, S::m_stSleep, S::m_stDisconnect, S::m_stReconnect})
        m.pathAdd(S::m_ptClose, s, S::m_stClose);
    // The same list without close: a session that is already closed has no move for being lost.
    for (const char* s : {S::m_stOpen, S::m_stSleep, S::m_stDisconnect, S::m_stReconnect})
        m.pathAdd(S::m_ptLost, s, S::m_stClose);
    // The three lookups start and end in close, so they never open the session.
    m.pathAdd(S::m_ptLast, S::m_stClose, S::m_stClose);
    m.pathAdd(S::m_ptRemind, S::m_stClose, S::m_stClose);
    m.pathAdd(S::m_ptSecret, S::m_stClose, S::m_stClose);
    for (const char* p : kSignInPaths)
        m.pathAdd(p, S::m_stClose, S::m_stOpen);
    m.pathAdd(S::m_ptShutdown, S::m_stOpen, S::m_stClose);
    m.pathAdd(S::m_ptSleep, S::m_stOpen, S::m_stSleep);
    // Starts and ends asleep, so the socket can be closed again without leaving the sleep state.
    m.pathAdd(S::m_ptSleepContinue, S::m_stSleep, S::m_stSleep);
    m.pathAdd(S::m_ptWake, S::m_stSleep, S::m_stOpen);
    // The first half of a recovery: open to disconnect here, then disconnect back to open by the
    // next move. The end report of m_ptDisconnect starts the second half.
    m.pathAdd(S::m_ptDisconnect, S::m_stOpen, S::m_stDisconnect);
    m.pathAdd(S::m_ptReconnect, S::m_stDisconnect, S::m_stOpen);
}

// ---------------------------------------------------------------- handlers

void BVSessionPaths::log(const BVEventPtr& event) const
{
    // The machine may have no current path or next state; a missing name prints as empty brackets,
    // as in "(state)--()--()-> event". A null event leaves nothing after the arrow.
    const auto& m = *m_session.m_state;
    m_session.logMsg("STATEMACHINE(" + m.stateCurrent().value_or("") + ")--(" + m.pathCurrent().value_or("") +
                     ")--(" + m.stateNext().value_or("") + ")-> " + (event ? event->m_name : std::string()));
}

// Called for begin events as well as end events; the error test lets through just those that carry
// the machine's timeout.
void BVSessionPaths::timedOut(const BVEventPtr& event) const
{
    // The machine's own line names the path and the step; what the step waited for is known
    // here only, and the path's end may clean the queues.
    if (!event || event->m_error != BVError::errorStateMachineTimeout)
        return;
    // Empty when no request was waiting for an answer, and then there is nothing to add to the
    // log.
    std::string waiting = m_session.m_queues.waitingPaths();
    if (waiting.empty())
        return;
    m_session.logErr("path '" + m_session.m_state->historyPathFailed().value_or("") +
                     "' timed out waiting for the answer to " + waiting);
}

// Registers handlers on the bus; the tables below are local and gone when it returns, so the
// handlers keep copies of the pointers they need.
void BVSessionPaths::sign()
{
    // Shared by seven conditions. The step does not pass on which of them ran, so logonQuery()
    // gets nothing but the path's context data.
    const Step logon = [](S& s, const BVEventPtr& e) { s.logonQuery(e->dataAs<BVData>()); };
    const Condition conditions[] = {
        {S::m_ctSessionOpen, [](S& s, const BVEventPtr&) { s.sessionOpen(); }},
        {S::m_ctSessionCreate, [](S& s, const BVEventPtr&) { s.sessionCreate(); }},
        {S::m_ctSessionRestore, [](S& s, const BVEventPtr&) { s.sessionRestore(); }},
        {S::m_ctSessionSleep, [](S& s, const BVEventPtr&) { s.sessionSleep(); }},
        {S::m_ctSessionWake, [](S& s, const BVEventPtr&) { s.sessionWake(); }},
        {S::m_ctSessionReady, [](S& s, const BVEventPtr&) { s.sessionReady(); }},
        {S::m_ctSessionShutdown, [](S& s, const BVEventPtr&) { s.sessionShutdown(); }},
        {S::m_ctSessionLost, [](S& s, const BVEventPtr&) { s.sessionLost(); }},
        {S::m_ctSessionClose, [](S& s, const BVEventPtr&) { s.sessionClose(); }},
        {S::m_ctGlobalQuery, [](S& s, const BVEventPtr&) { s.globalQuery(); }},
        {S::m_ctLocatorQuery, [](S& s, const BVEventPtr&) { s.locatorQuery(); }},
        {S::m_ctLastQuery, [](S& s, const BVEventPtr& e) { s.lastQuery(e->dataAs<BVData>()); }},
        {S::m_ctRemindQuery, [](S& s, const BVEventPtr& e) { s.remindQuery(e->dataAs<BVData>()); }},
        {S::m_ctSecretQuery, [](S& s, const BVEventPtr& e) { s.secretQuery(e->dataAs<BVData>()); }},
        {S::m_ctRegisterQuery, [](S& s, const BVEventPtr& e) { s.registrationQuery(e->dataAs<BVData>()); }},
        {S::m_ctLogonGuestQuery, logon},
        {S::m_ctLogonBrisvaneQuery, logon},
        {S::m_ctLogonQuickQuery, logon},
        {S::m_ctLogonGamecenterQuery, logon},
        {S::m_ctLogonExternalQuery, logon},
        {S::m_ctLogonSessionQuery, logon},
        {S::m_ctLogonLastQuery, logon},
        {S::m_ctBalanceQuery, [](S& s, const BVEventPtr&) { s.balanceQuery(); }},
        {S::m_ctTopStarsQuery, [](S& s, const BVEventPtr&) { s.topStarsQuery(); }},
        {S::m_ctProfileQuery, [](S& s, const BVEventPtr&) { s.profileLoad(); }},
        {S::m_ctLogoutQuery, [](S& s, const BVEventPtr&) { s.logoutQuery(); }},
        {S::m_ctSleepQuery, [](S& s, const BVEventPtr&) { s.sleepQuery(); }},
        {S::m_ctWakeQuery, [](S& s, const BVEventPtr&) { s.wakeQuery(); }},
        {S::m_ctRestoreQuery, [](S& s, const BVEventPtr&) { s.restoreQuery(); }},
        {S::m_ctSocketOpen, [](S& s, const BVEventPtr&) { s.socketOpen(); }},
        {S::m_ctSocketConnect, [](S& s, const BVEventPtr&) { s.socketConnect(); }},
        {S::m_ctSocketDisconnect, [](S& s, const BVEventPtr&) { s.socketDisconnect(); }},
        {S::m_ctSocketReconnect, [](S& s, const BVEventPtr&) { s.socketReconnect(); }},
        {S::m_ctSocketClose, [](S& s, const BVEventPtr&) { s.socketClose(); }},
    };
    // One report serves all nine sign-in paths, so it asks whether any of them is running instead
    // of testing for a single one.
    const Report signInBegin = [](S& s, const BVEventPtr&) {
        if (isSignIn(s.pathName()))
            s.send(S::eventCreateTry, 0);
    };
    // A sign-in that succeeds reports nothing here. A failed one passes the path's own error on
    // unchanged, unlike sleep and wake.
    const Report signInEnd = [](S& s, const BVEventPtr& e) {
        if (e->m_error != 0)
            s.interrupt(e->m_error, S::eventCreate, S::eventOpen);
    };
    // Both sleep paths share this report, so continuing a sleep sends eventSleepTry as well.
    const Report sleepBegin = [](S& s, const BVEventPtr&) {
        if (s.m_state->pathIsRun(S::m_ptSleep) || s.m_state->pathIsRun(S::m_ptSleepContinue))
            s.send(S::eventSleepTry, 0);
    };
    // The path's own error is replaced by errorSessionSleep, so receivers learn that sleeping
    // failed but not which step did.
    const Report sleepEnd = [](S& s, const BVEventPtr& e) {
        if (e->m_error != 0)
            s.interrupt(BVError::errorSessionSleep, S::eventSleep, S::eventExpire);
    };
    // A begin reports the path's "try" event while the path still runs.
    const Path paths[] = {
        {S::m_ptClose, nullptr, nullptr},
        {S::m_ptLast,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptLast))
                 s.send(S::eventLastTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // Unlike remind and secret, this end sends its event on failure alone, with no data.
             if (e->m_error != 0)
                 s.eventSend(S::eventLast, nullptr, e->m_error);
             // Started after success and failure alike, and after the event has been sent.
             s.m_state->pathBegin(S::m_ptClose);
         }},
        {S::m_ptRemind,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptRemind))
                 s.send(S::eventRemindTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // Sent in both cases, with error 0 for success, before the close path begins.
             s.send(S::eventRemind, e->m_error);
             s.m_state->pathBegin(S::m_ptClose);
         }},
        {S::m_ptSecret,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptSecret))
                 s.send(S::eventSecretTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             s.send(S::eventSecret, e->m_error);
             s.m_state->pathBegin(S::m_ptClose);
         }},
        {S::m_ptRegister, signInBegin, signInEnd},
        {S::m_ptLogonGuest, signInBegin, signInEnd},
        {S::m_ptLogonBrisvane, signInBegin, signInEnd},
        {S::m_ptLogonQuick, signInBegin, signInEnd},
        {S::m_ptLogonGamecenter, signInBegin, signInEnd},
        {S::m_ptLogonSecret, signInBegin, signInEnd},
        {S::m_ptLogonExternal, signInBegin, signInEnd},
        {S::m_ptLogonSession, signInBegin, signInEnd},
        {S::m_ptLogonLast, signInBegin, signInEnd},
        {S::m_ptShutdown,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptShutdown))
                 s.send(S::eventShutdownTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // The shutdown event goes out first, also on failure; lost() follows only if the path
             // failed.
             s.send(S::eventShutdown, e->m_error);
             if (e->m_error != 0)
                 s.lost(e->m_error);
         }},
        {S::m_ptSleep, sleepBegin, sleepEnd},
        {S::m_ptSleepContinue, sleepBegin, sleepEnd},
        {S::m_ptWake,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptWake))
                 s.send(S::eventWakeTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // This one error is reported as it is and without interrupt(). Any other is replaced
             // by errorSessionWake, and a successful wake sends nothing here.
             if (e->m_error == BVError::errorSessionSleepWhileWake)
                 s.send(S::eventWake, e->m_error);
             else if (e->m_error != 0)
                 s.interrupt(BVError::errorSessionWake, S::eventWake, S::eventExpire);
         }},
        {S::m_ptDisconnect,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptDisconnect))
                 s.send(S::eventDisconnectTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // Sent with 0 even if the path failed. The failure shows only in the next line's
             // choice: m_ptClose after an error, otherwise m_ptReconnect.
             s.send(S::eventDisconnect, 0);
             s.m_state->pathBegin(e->m_error != 0 ? S::m_ptClose : S::m_ptReconnect);
         }},
        {S::m_ptReconnect,
         [](S& s, const BVEventPtr&) {
             if (s.m_state->pathIsRun(S::m_ptReconnect))
                 s.send(S::eventReconnectTry, 0);
         },
         [](S& s, const BVEventPtr& e) {
             // The event carries the path's own error, while lost() is given the fixed errorLost.
             s.send(S::eventReconnect, e->m_error);
             if (e->m_error != 0)
                 s.lost(S::errorLost);
         }},
        {S::m_ptLost, nullptr,
         [](S& s, const BVEventPtr& e) {
             // The lost script ends with ctSessionClose itself, so the close path is needed only
             // when that script failed.
             if (e->m_error != 0)
                 s.m_state->pathBegin(S::m_ptClose);
         }},
    };
    auto& session = m_session;
    const auto& machine = *session.m_state;
    for (const auto& c : conditions) {
        // Copied out of the row so that the handler captures values; a reference to the row would
        // dangle once this method returns.
        const char* condition = c.condition;
        Step step = c.step;
        // A condition without an event name is passed over silently.
        if (auto name = machine.conditionEvent(condition))
            session.eventSign(*name, BVAction::fn([this, condition, step](const BVEventPtr& e) {
                                  log(e);
                                  // The event is logged in any case, but the step starts only
                                  // while the machine still runs this condition, so a late event
                                  // does not repeat it.
                                  if (m_session.m_state->conditionIsRun(condition))
                                      step(m_session, e);
                              }));
    }
    // The order inside the handler matters: timedOut() reads the waiting queues before the report
    // runs, since a report may start the close path.
    auto signReport = [&](const std::optional<std::string>& name, Report report) {
        if (name)
            session.eventSign(*name, BVAction::fn([this, report](const BVEventPtr& e) {
                                  log(e);
                                  timedOut(e);
                                  if (report)
                                      report(m_session, e);
                              }));
    };
    // Both events are signed even where the table has no report, which keeps those paths in the
    // log.
    for (const auto& p : paths) {
        signReport(machine.pathEventBegin(p.path), p.begin);
        signReport(machine.pathEventEnd(p.path), p.end);
    }
}

} // namespace BV::Modules
