/*
 * Builds modals from templates, tracks windows and waits in two separate lists, and moves their
 * nodes from an off-stage parent to the modal place. A load links the modal to the manager and
 * creates it; the caller then lists it and may place it. Hiding retires the modal, whose hook
 * calls back into modalRetired to unlist it. Windows and waits share one back-button lock, which
 * the hide methods release when they find both lists empty. Session events raise and clear the
 * waits, and the back key goes to waits first, then to the newest window, then to the navigator.
 */
#include "ui/modals/BVVModalManager.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/pickers/BVVDatePicker.h"
#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/BVVSinglePicker.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <cstring>

namespace BV::Views {

namespace {

// Weak, so the runtime's slot does not keep a manager alive, and manager() gives null once it is
// gone.
struct BVVModalManagerSlot {
    std::weak_ptr<BVVModalManager> manager;
};

// The session's and the application's events the manager follows (by name: the session is
// an area above this one).
const char* const kSessionEvents[] = {
    "/event/session/sleep/try",        "/event/session/wake/try",       "/event/session/disconnect/try",
    "/event/session/reconnect/try",    "/event/session/sleep",          "/event/session/wake",
    "/event/session/disconnect",       "/event/session/reconnect",      "/event/session/create",
    "/event/session/secret",           "/event/session/logout",         "/event/session/lost",
    "/event/session/close",            "/event/session/create/try",     "/event/session/global/try",
    "/event/session/global",           "/event/session/secret/try",     "/event/session/locator/try",
    "/event/session/locator",          "/event/session/logon/try",      "/event/session/logon",
    "/event/session/profile/load/try", "/event/session/profile/load",   "/event/session/balance/load/try",
    "/event/session/balance/load",     "/event/session/open",           "/event/session/logout/try",
    "/event/application/sleep",        "/event/application/wake",
};

// End events: every pending wait goes, whatever the path's outcome.
const char* const kWaitEnds[] = {
    "/event/session/sleep",  "/event/session/wake",   "/event/session/disconnect", "/event/session/reconnect",
    "/event/session/create", "/event/session/secret", "/event/session/logout",     "/event/session/lost",
};

} // namespace

BVVModalManager::BVVModalManager(Platform::BVNodePtr modalPlace)
    : BVObjectUpdate("BVVModalManager"), m_modalPlace(std::move(modalPlace))
{
}

BVVModalManager::~BVVModalManager() = default;

std::shared_ptr<BVVModalManager> BVVModalManager::manager()
{
    auto s = Common::BVRuntime::current().slot<BVVModalManagerSlot>();
    return s ? s->manager.lock() : nullptr;
}

bool BVVModalManager::onCreate()
{
    start(1, 10);
    // One handler takes every name but acts on some of them only: "/event/session/open", for
    // example, passes through it without effect.
    for (const char* name : kSessionEvents)
        eventSign(name, Common::BVAction::of(&BVVModalManager::onSessionEvent));
    // The slot is made on first use; a manager created later overwrites the entry of an earlier
    // one.
    auto s = Common::BVRuntime::current().slotOr<BVVModalManagerSlot>(
        [] { return std::make_shared<BVVModalManagerSlot>(); });
    s->manager = std::static_pointer_cast<BVVModalManager>(shared_from_this());
    return true;
}

void BVVModalManager::onDestroy()
{
    stop();
    eventUnscheduleAll();
    eventUnsignAll();
    auto s = Common::BVRuntime::current().slot<BVVModalManagerSlot>();
    // Cleared only while it still names this manager, so destroying an old one does not unregister
    // its successor.
    if (s && s->manager.lock().get() == this)
        s->manager.reset();
}

// ---- Creating and showing

Platform::BVTemplatePtr BVVModalManager::modalPrefabByName(const std::string& className) const
{
    auto storage = BVVPrefabStorage::getInstance();
    // A null template is a valid answer: modalLoad turns it into a null modal, and the show
    // methods pass that on to their callers.
    return storage ? storage->modal(className) : nullptr;
}

std::shared_ptr<BVVModal> BVVModalManager::modalLoad(const Platform::BVTemplatePtr& tmpl,
                                                     const Common::BVObjectPtr& context)
{
    if (!tmpl)
        return nullptr;
    auto n = tmpl->build();
    // The modal component may sit on the template's root or deeper in its tree. The root is tried
    // first, and place() later climbs back up from wherever it was found.
    auto modal = n ? n->component<BVVModal>() : nullptr;
    if (!modal && n)
        modal = n->componentInChildren<BVVModal>(true);
    if (!modal) {
        logErr("modalLoad - cant create not a BVVModal object");
        return nullptr;
    }
    // Kept off-stage until shown: the node must live while the modal is listed.
    if (!m_offstage)
        m_offstage = Platform::BVNode::make("BVVModalManager offstage");
    // Deferred cleanup: nodes whose modals retired without a hide call are dropped now, before the
    // new node joins them.
    dropRetiredOffstage();
    m_offstage->addChild(n);
    // Linked before create, so code that create runs can already reach the manager. The modal is
    // in neither list yet, so lookups do not find it at that point. shared_from_this needs the
    // manager itself to be held by a shared_ptr.
    modal->setModalManager(std::static_pointer_cast<BVVModalManager>(shared_from_this()));
    modal->create(context);
    return modal;
}

std::shared_ptr<BVVModal> BVVModalManager::modalCreate(const Platform::BVTemplatePtr& tmpl,
                                                       const Common::BVObjectPtr& context, bool unique, bool show)
{
    // Uniqueness goes by the class name of the template's modal. A match is returned as it stands:
    // the new context is not applied to it, and it is not placed here, which is why modalShow
    // places it before coming this far.
    if (unique)
        if (auto m = modalGet(tmpl))
            return m;
    auto modal = modalLoad(tmpl, context);
    if (!modal)
        return nullptr;
    // Appended at the end, which keeps the list oldest first; hardBackButtonPress and modalHideAll
    // count on the last entry being the newest.
    m_modals.push_back(modal);
    // Being listed is what locks, not being visible: a modal made with show false holds the lock
    // too.
    setLock(true);
    if (show)
        place(modal);
    return modal;
}

void BVVModalManager::place(const std::shared_ptr<BVVModal>& modal) const
{
    auto n = modal ? modal->node() : nullptr;
    if (!n || !m_modalPlace)
        return;
    // The top of the modal's own tree (the template's root) goes under the place.
    auto top = n;
    // With the modal on a panel under a root that hangs off-stage, the climb starts at the panel
    // and stops at the root, because the root's parent is the off-stage node. Moving the panel
    // alone would tear it out of its template.
    while (top->parent() && top->parent() != m_offstage && top->parent() != m_modalPlace)
        top = top->parent();
    // Already on stage, so a repeated show leaves the node where it is among its siblings.
    if (top->parent() == m_modalPlace)
        return;
    m_modalPlace->addChild(top);
}

bool BVVModalManager::modalShow(const std::shared_ptr<BVVModal>& modal)
{
    // Only listed windows can be shown; null, a retired modal or a wait gives false.
    if (!modalGet(modal))
        return false;
    place(modal);
    return true;
}

std::shared_ptr<BVVModal> BVVModalManager::modalShow(const Platform::BVTemplatePtr& tmpl,
                                                     const Common::BVObjectPtr& context, bool unique)
{
    if (unique)
        if (auto m = modalGet(tmpl)) {
            // The match may have been created without being shown, so it is placed now.
            place(m);
            return m;
        }
    return modalCreate(tmpl, context, unique, true);
}

std::shared_ptr<BVVModal> BVVModalManager::modalShow(const std::string& className, const Common::BVObjectPtr& context,
                                                     bool unique)
{
    return modalShow(modalPrefabByName(className), context, unique);
}

// ---- Looking up

std::shared_ptr<BVVModal> BVVModalManager::modalGet(const std::shared_ptr<BVVModal>& modal) const
{
    if (!modal)
        return nullptr;
    return std::find(m_modals.begin(), m_modals.end(), modal) != m_modals.end() ? modal : nullptr;
}

std::shared_ptr<BVVModal> BVVModalManager::modalGet(const std::string& className) const
{
    // Searches from the oldest and wants the exact class name, unlike modalGet<T>(), which starts
    // at the newest and accepts subclasses.
    for (auto& m : m_modals)
        if (m->className() == className)
            return m;
    return nullptr;
}

std::shared_ptr<BVVModal> BVVModalManager::modalGet(const Platform::BVTemplatePtr& tmpl) const
{
    if (!tmpl)
        return nullptr;
    // Reads the class name from the template's prototype, so nothing is built just to look. Two
    // templates whose modals share a class therefore match the same open window.
    auto& proto = tmpl->prototype();
    auto kind = proto ? proto->componentInChildren<BVVModal>(true) : nullptr;
    return kind ? modalGet(kind->className()) : nullptr;
}

std::shared_ptr<BVVModal> BVVModalManager::modalGet(int32_t index) const
{
    // Index 0 is the oldest window and modalCount() - 1 the newest; on an empty list the count is
    // 0, so every index gives null.
    if (index < 0 || index >= modalCount())
        return nullptr;
    return m_modals[static_cast<size_t>(index)];
}

// ---- Hiding

void BVVModalManager::retireModal(const std::shared_ptr<BVVModal>& modal)
{
    // Keep the modal alive through its own retirement; onRetire takes it off the list.
    auto keep = modal;
    // The argument may be a reference into m_modals, as modalHideAll passes back(), and the erase
    // during retirement would invalidate it. From here on only the local copy is used.
    keep->retire(true);
    // A subclass that skipped the base's retire hook must not stay listed.
    std::erase(m_modals, keep);
    // This drops a node hanging directly off-stage; the sweep after it also catches a retired
    // modal whose component sits deeper in its template.
    dropOffstage(keep);
    dropRetiredOffstage();
}

void BVVModalManager::afterHide()
{
    // Closing the last window while a wait is pending keeps the lock; modalWaitHide releases it
    // later.
    if (m_modals.empty() && m_modalsWait.empty())
        setLock(false);
}

int32_t BVVModalManager::modalHide(const std::shared_ptr<BVVModal>& modal)
{
    // A wait counts as not open here, because modalGet searches the window list only.
    if (modalGet(modal))
        retireModal(modal);
    else
        logErr("modalHide - not an open modal");
    afterHide();
    return modalCount();
}

int32_t BVVModalManager::modalHide(const std::string& className)
{
    // Looked up afresh each turn, because retiring changes the list. retireModal unlists what it
    // is given, so the same window is not found twice.
    while (auto m = modalGet(className))
        retireModal(m);
    afterHide();
    return modalCount();
}

int32_t BVVModalManager::modalHideAll()
{
    // Newest first, re-reading the list each turn since a retirement may remove other entries.
    // Once the loop ends no window is left, so only the waits decide about the lock.
    while (!m_modals.empty())
        retireModal(m_modals.back());
    if (m_modalsWait.empty())
        setLock(false);
    return modalCount();
}

void BVVModalManager::modalRetired(BVVModal* modal)
{
    // Compares raw pointers, since the retiring modal identifies itself with this.
    auto same = [modal](const std::shared_ptr<BVVModal>& m) { return m.get() == modal; };
    // The node of a modal never shown stays off-stage until a later call of the manager drops
    // it: the list may hold the retiring modal's last owner.
    if (auto it = std::find_if(m_modals.begin(), m_modals.end(), same); it != m_modals.end()) {
        m_modals.erase(it);
        return;
    }
    // Finds nothing during modalWaitHide, which unlists a wait before retiring it; this serves a
    // wait that retires by another path.
    if (auto it = std::find_if(m_modalsWait.begin(), m_modalsWait.end(), same); it != m_modalsWait.end())
        m_modalsWait.erase(it);
}

void BVVModalManager::dropRetiredOffstage()
{
    if (!m_offstage)
        return;
    // The loop walks its own copy, because unparenting a node changes the parent's children.
    auto children = m_offstage->children();
    for (auto& c : children) {
        auto m = c->component<BVVModal>();
        if (!m)
            m = c->componentInChildren<BVVModal>(true);
        // A child without any modal goes as well; one that is listed but not yet shown has not
        // retired and stays.
        if (!m || m->isRetire())
            c->setParent(nullptr);
    }
}

void BVVModalManager::dropOffstage(const std::shared_ptr<BVVModal>& modal)
{
    auto n = modal ? modal->node() : nullptr;
    if (n && m_offstage && n->parent() == m_offstage)
        n->setParent(nullptr);
}

void BVVModalManager::setLock(bool on)
{
    m_lockBackButton = on;
    // Called on every set, even when the value is unchanged, as when a second window opens, so the
    // receiver must accept repeats.
    if (onBackButtonLock)
        onBackButtonLock(on);
}

// ---- Waits

int32_t BVVModalManager::waitShow(const char* templateName, const Common::BVObjectPtr& context)
{
    if (!isRun())
        return modalWaitCount();
    auto wait = modalLoad(modalPrefabByName(templateName), context);
    if (!wait)
        return modalWaitCount();
    // The first wait takes the lock. A later one deactivates the wait shown before it, so that the
    // two overlays do not show together; the second of two calls returns 2.
    if (m_modalsWait.empty())
        setLock(true);
    else if (auto n = m_modalsWait.back()->node())
        n->setActive(false);
    m_modalsWait.push_back(wait);
    place(wait);
    return modalWaitCount();
}

int32_t BVVModalManager::modalWaitShow(const Common::BVObjectPtr& context) { return waitShow("BVVWait", context); }

int32_t BVVModalManager::modalWaitLargeShow(const Common::BVObjectPtr& context)
{
    return waitShow("BVVWaitLarge", context);
}

int32_t BVVModalManager::modalWaitHide(bool force)
{
    if (!isRun())
        return modalWaitCount();
    if (m_modalsWait.empty()) {
        // Session end events hide with force whether or not a wait is up; a plain hide
        // without a pending wait is a caller's mismatch.
        if (!force)
            logErr("modalWaitHide - no wait is pending");
        return 0;
    }
    do {
        // Holds the wait through its retirement, as the erase below drops the list's own
        // reference.
        auto wait = m_modalsWait.front();
        m_modalsWait.erase(m_modalsWait.begin());
        wait->retire(true);
        // Matters only for a wait still off-stage, as when there is no modal place; a placed one
        // is left alone.
        dropOffstage(wait);
    } while (force && !m_modalsWait.empty());
    if (!m_modalsWait.empty()) {
        if (auto n = m_modalsWait.front()->node())
            n->setActive(true);
        return modalWaitCount();
    }
    // No wait is left here, but open windows still need the lock.
    if (m_modals.empty())
        setLock(false);
    return 0;
}

void BVVModalManager::sessionShutdownByUser()
{
    if (onSessionShutdown)
        onSessionShutdown();
    if (onDisableBackButton)
        onDisableBackButton();
}

// ---- Picker shortcuts

std::shared_ptr<BVVPicker2Buttons> BVVModalManager::Button2PickerShow(OnButtonTouch onButton1Touch,
                                                                      OnButtonTouch onButton2Touch)
{
    auto m = manager();
    auto p = m ? m->modalShow<BVVPicker2Buttons>(nullptr, false) : nullptr;
    if (!p)
        return nullptr;
    // Attached after the picker has been created and placed, so its creation runs without these
    // delegates.
    p->onButton1TouchDelegat = std::move(onButton1Touch);
    p->onButton2TouchDelegat = std::move(onButton2Touch);
    return p;
}

std::shared_ptr<BVVPicker4Buttons> BVVModalManager::Button4PickerShow(OnButtonTouch onButton1Touch,
                                                                      OnButtonTouch onButton2Touch,
                                                                      OnButtonTouch onButton3Touch,
                                                                      OnButtonTouch onButton4Touch)
{
    auto m = manager();
    auto p = m ? m->modalShow<BVVPicker4Buttons>(nullptr, false) : nullptr;
    if (!p)
        return nullptr;
    p->onButton1TouchDelegat = std::move(onButton1Touch);
    p->onButton2TouchDelegat = std::move(onButton2Touch);
    p->onButton3TouchDelegat = std::move(onButton3Touch);
    p->onButton4TouchDelegat = std::move(onButton4Touch);
    return p;
}

std::shared_ptr<BVVSinglePicker> BVVModalManager::StringPickerShow(const std::string& path,
                                                                   const PickerItems& content,
                                                                   OnSelectString onSelect)
{
    auto m = manager();
    // The path is a template name looked up like a class name, which lets one method serve both
    // "BVVPickerCountry" and "BVVPickerString".
    auto p = m ? std::dynamic_pointer_cast<BVVSinglePicker>(m->modalShow(path, nullptr, false)) : nullptr;
    if (!p)
        return nullptr;
    // Added before the items are set, so a selection raised while they are filled in would already
    // reach the caller. An empty function is not added.
    if (onSelect)
        p->onSelectItem.add(std::move(onSelect));
    p->setItems(content);
    return p;
}

std::shared_ptr<BVVSinglePicker> BVVModalManager::countryPickerShow(OnSelectString onSelect)
{
    return StringPickerShow("BVVPickerCountry", Common::BVCommon::countries(), std::move(onSelect));
}

std::shared_ptr<BVVSinglePicker> BVVModalManager::genderWithUnknownPickerShow(OnSelectString onSelect)
{
    return StringPickerShow("BVVPickerString", Common::BVCommon::gendersWithUnknown(), std::move(onSelect));
}

std::shared_ptr<BVVSinglePicker> BVVModalManager::genderPickerShow(OnSelectString onSelect)
{
    return StringPickerShow("BVVPickerString", Common::BVCommon::genders(), std::move(onSelect));
}

std::shared_ptr<BVVSinglePicker> BVVModalManager::languagesPickerShow(OnSelectString onSelect)
{
    return StringPickerShow("BVVPickerString", Common::BVCommon::languages(), std::move(onSelect));
}

std::shared_ptr<BVVDatePicker> BVVModalManager::DataPickerShow(OnSelectDate onSelect)
{
    auto m = manager();
    auto p = m ? m->modalShow<BVVDatePicker>(nullptr, false) : nullptr;
    if (!p)
        return nullptr;
    if (onSelect)
        p->onSelectItem.add(std::move(onSelect));
    return p;
}

// ---- Device back key

BVVModalManager::BackKey BVVModalManager::hardBackButtonPress(bool doublePress)
{
    // A wait outranks the windows: while one is pending, no window gets the key, even an open one.
    if (isModalWaitShow()) {
        if (!doublePress)
            return BackKey::Ignored;
        logMsg("application exit");
        // Only reports the decision; acting on Quit is left to the caller.
        return BackKey::Quit;
    }
    if (isModal<BVVModal>()) {
        // The second half of a double press is the gesture that asked to leave: the exit
        // question it opened stays (any later press answers it).
        auto m = modalGet(modalCount() - 1);
        if (m && !(doublePress && m->className() == "BVVModalExit"))
            m->onHardBackButtonPress();
        // Also returned when the exit question was spared, so the navigator does not handle that
        // press as well.
        return BackKey::Modal;
    }
    return BackKey::Navigator;
}

// ---- Session waits

void BVVModalManager::onSessionEvent(const Common::BVEventPtr& e)
{
    if (!e)
        return;
    const std::string& name = e->m_name;
    if (name == "/event/session/sleep/try" || name == "/event/session/wake/try" ||
        name == "/event/session/disconnect/try") {
        modalWaitShow("wait.SessionOpen");
        return;
    }
    if (name == "/event/session/reconnect/try") {
        std::string layoutName;
        auto* nav = BVNavigatorBase::navigator();
        // The name stays empty if there is no navigator, screen, layout or node, and an empty name
        // leads to the large wait.
        if (nav && nav->sceneCount() > 0)
            if (auto* top = nav->LastSceneInStack())
                if (auto& layout = top->layout())
                    if (auto n = layout->node())
                        layoutName = n->name();
        if (BVVObject::lower(layoutName).find("bank") != std::string::npos)
            modalWaitShow("wait.Waiting");
        else
            modalWaitLargeShow("wait.SessionReconnect");
        return;
    }
    if (name == "/event/session/close") {
        // Windows go first; if waits are pending, modalHideAll leaves the lock to the forced wait
        // hide that follows.
        modalHideAll();
        modalWaitHide(true);
        return;
    }
    for (const char* end : kWaitEnds)
        if (name == end) {
            // Forced, because tries and ends need not pair up: after two tries, a single end event
            // clears both waits.
            modalWaitHide(true);
            return;
        }
}

} // namespace BV::Views
