#pragma once
// BVVObject: the base of every view: a component on a scene node that adds the client's own
// life cycle (wake, start, create, retire, show, hide) to the scene's hooks, event helpers
// over this client's bus, localized texts, child lookups, logging and the animations of its
// node (fade, move, rotate, scale through the scene's tween kit).
//
// Retiring (by retire() or by the node's destruction) drops every subscription and owned
// schedule, so a retired view is never called by the bus; tween and bus callbacks hold the
// view through a token that dies with it, so a destroyed view is never called back.
// Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "platform/scene/BVTween.h"

#include "core/BVHandler.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace BV::Common {
class BVObject;
class BVEventSchedule;
using BVEventSchedulePtr = std::shared_ptr<BVEventSchedule>;
} // namespace BV::Common

namespace BV::Views {

class BVVObject;
class BVVObjectReceiver;

class BVVObject : public Platform::BVComponent {
public:
    using Callback = std::function<void(BVVObject*)>;
    using ComponentCallback = std::function<void(Platform::BVComponent*)>;

    explicit BVVObject(const char* className = "BVVObject");
    ~BVVObject() override;

    // ---- Scene hooks
    void sceneAwake() override;
    void sceneStart() override;
    void sceneDestroy() override;

    // ---- Virtual operations, in slot order
    virtual void onAwake() {}
    virtual void onAwake(BVVObject*) {}
    virtual void onStart() {}
    virtual void create();
    virtual void create(Common::BVObjectPtr context);
    virtual void onCreate() {}
    virtual void onCreate(BVVObject*) {}
    virtual void retire(bool destroy);
    virtual void onRetire() {}
    virtual float x() const;
    virtual float y() const;
    virtual void bringSubviewToFront(BVVObject* v);
    virtual void bringSubviewToFront(const Platform::BVNodePtr& v);
    virtual void _setShow(bool b);
    virtual void show();
    virtual void hide();
    // The template that instantiate() copies: by default the one this view's node was built from.
    virtual Platform::BVTemplatePtr getPrefab() const;

    // ---- Life cycle and state
    const std::string& className() const { return m_className; }
    int32_t uniqueId() const { return m_uniqueId; }
    const std::string& uniqueName() const { return m_uniqueName; }
    const Common::BVObjectPtr& context() const { return m_context; }
    void context(Common::BVObjectPtr c) { m_context = std::move(c); }
    bool isAwake() const { return m_awake; }
    bool isStarted() const { return m_start; }
    bool isCreate() const { return m_create; }
    bool isRetire() const { return m_retire; }
    bool isShow() const { return m_show; }
    static int32_t useNextId();

    // ---- Event helpers (over this client's bus; fixed results without one)
    template <class T>
    bool eventSign(const std::string& name, void (T::*action)(const Common::BVEventPtr&))
    {
        return signKeyed(name, keyOf(action), [action](BVVObject* v, const Common::BVEventPtr& e) {
            if (auto* t = dynamic_cast<T*>(v))
                (t->*action)(e);
        });
    }
    template <class T>
    bool eventUnsign(const std::string& name, void (T::*action)(const Common::BVEventPtr&))
    {
        return unsignKeyed(name, keyOf(action));
    }
    // A handler made elsewhere (BVAction::fn); it is called with the bus's event.
    bool eventSign(const std::string& name, const Common::BVAction& action);
    bool eventUnsign(const std::string& name, const Common::BVAction& action);
    bool eventUnsignAll();
    bool eventIsSign(const std::string& name);
    Common::BVEventPtr eventSend(const std::string& name, const Common::BVObjectPtr& data = nullptr, int64_t error = 0);
    Common::BVEventPtr eventDelay(const std::string& name, const Common::BVObjectPtr& data = nullptr,
                                  int64_t error = 0);
    Common::BVEventSchedulePtr eventSchedule(const std::string& name, int64_t count, int64_t period, int64_t delay,
                                             const Common::BVObjectPtr& data = nullptr);
    bool eventUnschedule(const std::string& name);
    bool eventUnscheduleAll();
    bool eventIsSchedule(const std::string& name);
    Common::BVEventSchedulePtr eventScheduleGlobal(const std::string& name, int64_t count, int64_t period,
                                                   int64_t delay, const Common::BVObjectPtr& data = nullptr);
    bool eventUnscheduleGlobal(const std::string& name);
    std::string uniqueEvent(const std::string& name) const;
    // The view that sent an event through these helpers, if it still lives.
    static BVVObject* senderView(const Common::BVEventPtr& e);

    // ---- Localized texts
    std::string localizable(const std::string& name) const;
    std::string localizable(const std::string& name, const std::string& empty) const;

    // ---- Logging
    void logMsg(const std::string& log) const;
    void logMsg(const std::string& log, const std::string& color) const;
    void logWrn(const std::string& log) const;
    void logWrn(const std::string& log, const std::string& color) const;
    void logErr(const std::string& log) const;
    void logErr(const std::string& log, const std::string& color) const;

    // ---- Geometry and hierarchy
    float rotation() const;
    void bringToFront();
    void removeChild(BVVObject* child);
    // A new empty child node under `parent`, local placement kept.
    static Platform::BVNodePtr createNode(const Platform::BVNodePtr& parent, const std::string& name = "Node");
    Platform::BVNodePtr instantiate() const;
    template <class T>
    std::shared_ptr<T> instantiate(const Platform::BVNodePtr& parent) const
    {
        auto n = instantiate();
        if (!n)
            return nullptr;
        if (parent)
            parent->addChild(n);
        auto t = n->component<T>();
        return t ? t : n->componentInChildren<T>(true);
    }

    // ---- Child lookups (this node and its descendants; names compare in lower case)
    // find(type) and find(type, withHidden): every T.
    template <class T>
    std::vector<std::shared_ptr<T>> findAll(bool withHidden = false) const
    {
        auto n = node();
        return n ? n->componentsInChildren<T>(withHidden) : std::vector<std::shared_ptr<T>>{};
    }
    // find<T>(): the first T, inactive nodes included.
    template <class T>
    std::shared_ptr<T> findFirst() const
    {
        auto n = node();
        return n ? n->componentInChildren<T>(true) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name) const
    {
        return findNamed<T>(node(), name);
    }
    template <class T>
    std::shared_ptr<T> findInParent(const std::string& name) const
    {
        auto n = node();
        return findNamed<T>(n ? n->parent() : nullptr, name);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> finds() const
    {
        return findAll<T>(false);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> finds(const std::string& s) const
    {
        std::vector<std::shared_ptr<T>> out;
        auto n = node();
        if (!n)
            return out;
        std::string want = lower(s);
        n->visit(true, [&](const Platform::BVNode& at) {
            if (lower(at.name()) == want)
                for (auto& c : at.components())
                    if (auto t = std::dynamic_pointer_cast<T>(c))
                        out.push_back(t);
            return true;
        });
        return out;
    }

    // ---- Animations
    void alphaTo(float alpha, float duration, float delay);
    void moveTo(float x, float y);
    void moveTo(float x, float y, float duration, float delay, int32_t method);
    void move(float x, float y);
    void move(float x, float y, float duration, float delay);
    void rotateTo(float a);
    void rotateTo(float a, float duration, float delay, int32_t method);
    void rotate(float a);
    void rotate(float a, float duration, float delay);
    void rotate2(float a, float duration, float delay);
    void scaleTo(float w, float h);
    void scaleTo(float w, float h, float duration, float delay, int32_t method);
    void scale(float w, float h);
    void scale(float w, float h, float duration, float delay);
    // The bus handler of a delayed rotate begin.
    void rotateBegin(const Common::BVEventPtr& e);

    Callback onAlphaBegin, onAlphaEnd, onMoveBegin, onRotateBegin, onRotateEnd, onScaleBegin, onScaleEnd;
    ComponentCallback onMoveEnd;

    std::shared_ptr<Platform::BVTween> ta() const { return m_ta.lock(); }
    std::shared_ptr<Platform::BVTween> tp() const { return m_tp.lock(); }
    std::shared_ptr<Platform::BVTween> tr() const { return m_tr.lock(); }
    std::shared_ptr<Platform::BVTween> ts() const { return m_ts.lock(); }
    int32_t ctr() const { return m_ctr; }

    static std::string lower(const std::string& s);

protected:
    // A call guard that dies with the view: callbacks hold it weakly.
    std::weak_ptr<BVVObject*> token() const { return m_token; }

private:
    using Invoke = std::function<void(BVVObject*, const Common::BVEventPtr&)>;
    template <class M>
    static std::string keyOf(M member)
    {
        std::string key = typeid(M).name();
        char bytes[sizeof(M)];
        std::memcpy(bytes, &member, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }
    template <class T>
    static std::shared_ptr<T> findNamed(const Platform::BVNodePtr& from, const std::string& name)
    {
        if (!from)
            return nullptr;
        std::string want = lower(name);
        std::shared_ptr<T> found;
        from->visit(true, [&](const Platform::BVNode& at) {
            if (lower(at.name()) != want)
                return true;
            for (auto& c : at.components())
                if (auto t = std::dynamic_pointer_cast<T>(c)) {
                    found = t;
                    return false;
                }
            return true;
        });
        return found;
    }
    bool signKeyed(const std::string& name, const std::string& key, Invoke invoke);
    bool unsignKeyed(const std::string& name, const std::string& key);
    const std::shared_ptr<BVVObjectReceiver>& receiver();

    enum Kind { Alpha = 0, Position, Rotation, Scale };
    std::weak_ptr<Platform::BVTween>& handle(Kind k);
    void beginStep(Kind k);
    void endStep(Kind k);
    void delayedRotateBegin(float delay);
    void startAnimation(Kind k, const float target[3], float duration, float delay, int32_t method, bool spherical);
    void registerEnd(const std::shared_ptr<Platform::BVTween>& t, Kind k);
    void callBegin(Kind k);
    void callEnd(Kind k);

    int32_t m_ctr = 0;
    std::string m_className;
    int32_t m_uniqueId = 0;
    std::string m_uniqueName;
    Common::BVObjectPtr m_context;
    bool m_awake = false;
    bool m_start = false;
    bool m_create = false;
    bool m_retire = false;
    std::weak_ptr<Platform::BVTween> m_ta, m_tp, m_tr, m_ts;
    bool m_show = true;

    std::shared_ptr<BVVObject*> m_token;
    std::shared_ptr<BVVObjectReceiver> m_receiver; // made on first use of the bus
    std::map<std::pair<std::string, std::string>, Common::BVAction> m_actions;
};

} // namespace BV::Views
