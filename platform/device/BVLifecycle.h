#pragma once
// Pause and resume of the application as the host reports them. Listeners are held weakly;
// a repeated pause (or resume) is reported once. Main thread only.

#include <memory>
#include <vector>

namespace BV::Platform {

class BVPauseListener {
public:
    virtual ~BVPauseListener() = default;
    virtual void onApplicationPause(bool paused) = 0;
};

class BVLifecycle {
public:
    void addListener(const std::weak_ptr<BVPauseListener>& listener) { m_listeners.push_back(listener); }
    void removeListener(const BVPauseListener* listener);

    void pause() { notify(true); }
    void resume() { notify(false); }
    bool isPaused() const { return m_paused; }

private:
    void notify(bool paused);

    std::vector<std::weak_ptr<BVPauseListener>> m_listeners;
    bool m_paused = false;
};

} // namespace BV::Platform
