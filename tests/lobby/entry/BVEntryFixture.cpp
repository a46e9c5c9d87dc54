/*
 * Builds a whole client for the entry screens and drives it by field name. The constructor joins
 * session, host, scene, navigator and router, in an order where each part finds what it needs. The
 * input helpers look a name up under the top screen, act on it and run a frame. Events from the
 * session reach the router, which asks BVEntryRoutes where a failure leads and moves the
 * navigator. Time passes through pump(), which alternates session passes and scene frames, so a
 * test waits for a condition and not for a moment.
 */
#include "tests/lobby/entry/BVEntryFixture.h"

#include "lobby/entry/BVEntryRoutes.h"
#include "lobby/entry/BVEntryTemplates.h"
#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "session/BVSession.h"
#include "ui/view/BVVObject.h"

#include "core/BVEvent.h"

#include <chrono>
#include <thread>

namespace BV::Test {

namespace {

struct EntryTestNavigator : Views::BVNavigatorBase {
    // Names resolve straight from the current template library and the other arguments are
    // ignored, so a screen has to be registered there before a test goes to it.
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

// What the application's navigator does with the session's events, for these screens.
struct EntryTestRouter : Views::BVVObject {
    EntryTestRouter() : BVVObject("EntryTestRouter") {}
    // Not owned: EntryClient holds the navigator and sets this pointer before its first frame.
    // topLayout() accepts null, but go() with a route and onLocation() dereference it.
    Views::BVNavigatorBase* nav = nullptr;
    void onStart() override
    {
        // Both kinds of attempt share one handler, since starting either just puts up the wait on
        // the top layout.
        eventSign(Modules::BVSession::eventCreateTry, &EntryTestRouter::onTry);
        eventSign(Modules::BVSession::eventSecretTry, &EntryTestRouter::onTry);
        eventSign(Modules::BVSession::eventCreate, &EntryTestRouter::onCreate);
        eventSign(Modules::BVSession::eventSecret, &EntryTestRouter::onSecret);
        eventSign(Modules::BVSession::eventLocation, &EntryTestRouter::onLocation);
    }
    Views::BVVLayout* topLayout() const
    {
        return nav && !nav->layouts().empty() ? nav->layouts().back().get() : nullptr;
    }
    std::string topName() const
    {
        auto* l = topLayout();
        return l && l->node() ? l->node()->name() : std::string();
    }
    void onTry(const Common::BVEventPtr&)
    {
        if (auto* l = topLayout())
            l->waitShow("wait.SessionOpen");
    }
    // An empty route means staying on the current screen. A route without a code passes a null
    // context.
    void go(const std::optional<Lobby::BVEntryRoute>& r)
    {
        if (r)
            nav->gotoScene(r->scene, r->code ? Views::BVContextCode::make(*r->code) : nullptr);
    }
    // The wait is lifted from the screen that showed it before any navigation. The route also
    // depends on that screen's name, read while it is still on top, so one error can lead to
    // different places.
    void onCreate(const Common::BVEventPtr& e)
    {
        if (auto* l = topLayout())
            l->waitHide();
        go(Lobby::BVEntryRoutes::logonFailure(topName(), e->m_error));
    }
    void onSecret(const Common::BVEventPtr& e) { go(Lobby::BVEntryRoutes::secretFailure(e->m_error)); }
    void onLocation(const Common::BVEventPtr&) { nav->gotoScene("BVSLobby"); }
};

struct EntryTestLobby : Views::BVVSceneBase {
    EntryTestLobby() : BVVSceneBase("BVSLobby") {}
};

// Searches depth first: a child is compared, then its whole subtree, then the next sibling. With
// duplicate names the first in that order wins, and the starting node itself is not compared.
Platform::BVNodePtr findNode(const Platform::BVNodePtr& from, const std::string& name)
{
    for (auto& c : from->children()) {
        if (c->name() == name)
            return c;
        if (auto n = findNode(c, name))
            return n;
    }
    return nullptr;
}

} // namespace

// ---- Host

bool EntryTestHost::isLast() const
{
    // An account counts when it is complete: a positive uid and a login, password and nick that
    // are not empty. last() copies whatever is remembered without this test, and returns a default
    // account when there is nothing.
    auto& l = m_sessionHost->m_last;
    return l && l->uid > 0 && !l->login.empty() && !l->password.empty() && !l->nick.empty();
}

Views::BVEntryHost::LastAccount EntryTestHost::last() const
{
    LastAccount a;
    if (auto& l = m_sessionHost->m_last) {
        a.id = l->uid;
        a.login = l->login;
        a.password = l->password;
        a.nick = l->nick;
    }
    return a;
}

void EntryTestHost::sendLogToSupport(const std::string& lines, Sent done)
{
    // What the tracker uploads: the client's log archive as its writer kept it.
    std::string archive;
    for (auto& e : Common::BVRuntime::current().log().archive)
        archive += e + "\n";
    // The upload is recorded before the answer, so a test sees it even when the upload is set to
    // fail.
    m_uploads.push_back("log:" + lines + ":" + archive);
    // Answers before returning, with no pass in between. With m_logError 5 the caller gets (5,
    // ""), with 0 it gets (0, "GUID-LOG-1"). The two report calls below work the same way with
    // m_reportError.
    done(m_logError, m_logError ? std::string() : "GUID-LOG-1");
}

void EntryTestHost::sendComplaintToSupport(const std::string& email, const std::string& guid,
                                           const std::string& message, int64_t uid, Sent done)
{
    m_uploads.push_back("complaint:" + email + ":" + guid + ":" + message + ":" + std::to_string(uid));
    done(m_reportError, m_reportError ? std::string() : "GUID-REPORT-2");
}

void EntryTestHost::sendProblemToSupport(const std::string& email, const std::string& guid,
                                         const std::string& message, Sent done)
{
    m_uploads.push_back("problem:" + email + ":" + guid + ":" + message);
    done(m_reportError, m_reportError ? std::string() : "GUID-REPORT-2");
}

// ---- Fixture

EntryClient::EntryClient()
{
    // The session client comes first, because it takes the peer's address and supplies the session
    // and host that the entry host is filled with.
    client = std::make_unique<BVSessionClient>(&peer);
    host->m_session = client->m_session;
    host->m_sessionHost = client->m_host;
    Views::BVEntryHost::setCurrent(host);
    Common::BVRuntime::current().setLocalize(
        [this](const std::string& key, const std::optional<std::string>& fallback) -> std::string {
            // A text set by the test wins over the rules below, so a test can replace even an
            // error text.
            if (auto it = texts.find(key); it != texts.end())
                return it->second;
            // The prefix is 12 characters long, so a code must follow it: "errors.error10004"
            // reads as "#errors.error10004", while the bare prefix goes on to the fallback.
            if (key.rfind("errors.error", 0) == 0 && key.size() > 12)
                return "#" + key;
            return fallback.value_or("");
        });
    scene = std::make_unique<Platform::BVScene>();
    scene->setSize(1000.0f, 1000.0f);
    probe = std::make_unique<Platform::BVSceneProbe>(*scene);
    auto& lib = Platform::BVTemplateLibrary::current();
    // The plain layout is the recording one. bar() casts the top layout to EntryTestLayout and
    // dereferences the result, so screens in these tests depend on getting this type.
    lib.add(Lobby::BVEntryTemplates::layoutPlain, [] {
        auto n = Platform::BVNode::make("Layout");
        n->addComponent<EntryTestLayout>();
        n->addChild("mainContentPlace");
        return n;
    });
    Lobby::BVEntryTemplates::registerAll();
    auto plain = lib.get(Lobby::BVEntryTemplates::layoutPlain);
    // The template is captured by value, which keeps it alive for builds long after this
    // constructor has returned.
    lib.add("BVSLobby", [plain] {
        auto n = Platform::BVNode::make("BVSLobby");
        n->addComponent<EntryTestLobby>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = plain;
        return n;
    });
    for (const char* stub : {"BVSBank"})
        lib.add(stub, [plain, stub] {
            auto n = Platform::BVNode::make(stub);
            n->addComponent<Views::BVVSceneBase>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = plain;
            return n;
        });
    auto place = scene->root()->addChild("NavigatorPlace");
    place->transform().setSizeDelta({1000.0f, 1000.0f});
    nav = Views::BVNavigatorBase::install<EntryTestNavigator>(place);
    auto router = scene->root()->addChild("Router")->addComponent<EntryTestRouter>();
    router->nav = nav.get();
    probe->step();
}

EntryClient::~EntryClient()
{
    // The navigator stops and a last frame runs while the scene still exists, since the probe
    // works on it. The current host is cleared last, so screens being torn down can still reach
    // it.
    nav->onStop();
    probe->step();
    scene.reset();
    Views::BVEntryHost::setCurrent(nullptr);
}

bool EntryClient::pump(const std::function<bool()>& pred, int maxSteps)
{
    // The condition is tested before each pass and once more after the last, so a state reached in
    // the final pass counts. The default 1500 passes of 20 ms make 30 seconds of manual time.
    for (int i = 0; i < maxSteps; ++i) {
        if (pred())
            return true;
        // Network results arrive on the io thread; give them a moment before the next pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client->step(20);
        probe->step(1, 20);
    }
    return pred();
}

void EntryClient::settle()
{
    // The result of the wait is dropped, so this returns after the step limit too. A test that
    // must be sure of the screen uses onTop().
    pump([&] { return nav->noAnimPlaying(); });
    probe->step(1, 20);
}

std::vector<std::string> EntryClient::stack() const
{
    std::vector<std::string> out;
    for (auto& l : nav->layouts())
        out.push_back(l->node()->name());
    return out;
}

std::string EntryClient::top() const
{
    auto s = stack();
    return s.empty() ? std::string() : s.back();
}

Views::BVVSceneBase* EntryClient::topScene() const { return nav->layouts().empty() ? nullptr : nav->layouts().back()->scene(); }

EntryTestLayout& EntryClient::bar() const
{
    // Needs at least one screen on the stack, unlike topScene(), which gives null for an empty
    // one.
    return *std::dynamic_pointer_cast<EntryTestLayout>(nav->layouts().back()->node()->component<Views::BVVLayout>());
}

std::string EntryClient::at(const std::string& field) const
{
    auto* s = topScene();
    auto n = s && s->node() ? findNode(s->node(), field) : nullptr;
    return n ? n->path() : std::string();
}

bool EntryClient::press(const std::string& field)
{
    // A field the top screen lacks gives an empty path and false, without asking the probe. The
    // frame after it runs either way.
    bool ok = !at(field).empty() && probe->press(at(field));
    probe->step(1, 20);
    return ok;
}

bool EntryClient::type(const std::string& field, const std::string& text)
{
    bool ok = !at(field).empty() && probe->type(at(field), text);
    probe->step(1, 20);
    return ok;
}

// Goes past the probe: the text is set whole and the end of editing is reported by hand, where
// type() adds to what is there. A missing field is passed over without a result.
void EntryClient::input(const std::string& field, const std::string& text)
{
    auto* s = topScene();
    auto n = s && s->node() ? findNode(s->node(), field) : nullptr;
    if (auto f = n ? n->component<Platform::BVInputField>() : nullptr) {
        f->setText(text);
        f->onEndEdit(text);
    }
    probe->step(1, 20);
}

bool EntryClient::toggle(const std::string& field)
{
    const std::string path = at(field);
    // The part that takes the press is the switch's Slider child, not the node that carries the
    // field's name.
    bool ok = !path.empty() && probe->press(path + "/Slider");
    probe->step(1, 20);
    return ok;
}

void EntryClient::open(const std::string& name, const Common::BVObjectPtr& context)
{
    nav->gotoSceneNoAnim(name, context);
    settle();
}

void EntryClient::remember(const std::string& login, const std::string& password, const std::string& nick)
{
    // The uid is positive, so isLast() holds as long as the three strings are not empty.
    client->m_host->m_last = BVTestSessionHost::Remembered{88, login, password, nick, 6};
}

} // namespace BV::Test
