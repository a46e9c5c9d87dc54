#pragma once
// BVInput: the keyboard state of one frame and the event system's switches. The host queues
// key changes between frames; the scene's input phase makes them this frame's state, so every
// component of a frame sees the same "went down this frame" answers. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace BV::Platform {

class BVNode;

// Key codes of the keys the client reacts to; any other int32_t code passes through too.
// Printable keys are their lowercase ASCII code ('a' is 97, '1' is 49, space 32).
enum class BVKey : int32_t {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Insert = 277,
    Home = 278,
    End = 279,
    F1 = 282,
    F12 = 293,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

class BVInput {
public:
    // ---- Host side
    void keyDown(int32_t key) { m_queue.push_back({key, true}); }
    void keyUp(int32_t key) { m_queue.push_back({key, false}); }
    void keyDown(BVKey key) { keyDown(static_cast<int32_t>(key)); }
    void keyUp(BVKey key) { keyUp(static_cast<int32_t>(key)); }

    // ---- Frame side
    bool getKeyDown(int32_t key) const { return m_down.count(key) > 0; }
    bool getKey(int32_t key) const { return m_held.count(key) > 0; }
    bool getKeyUp(int32_t key) const { return m_up.count(key) > 0; }
    bool getKeyDown(BVKey key) const { return getKeyDown(static_cast<int32_t>(key)); }
    bool getKey(BVKey key) const { return getKey(static_cast<int32_t>(key)); }
    bool getKeyUp(BVKey key) const { return getKeyUp(static_cast<int32_t>(key)); }

    // ---- Event system
    bool multiTouch() const { return m_multiTouch; }
    void setMultiTouch(bool on) { m_multiTouch = on; }
    int32_t dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(int32_t pixels) { m_dragThreshold = pixels; }
    // The UI object that has the focus (an input field being edited, for example), or null.
    std::shared_ptr<BVNode> selected() const { return m_selected.lock(); }
    void setSelected(const std::shared_ptr<BVNode>& node) { m_selected = node; }

    // The input phase: queued changes become this frame's state.
    void beginFrame();

private:
    struct Change {
        int32_t key;
        bool down;
    };
    std::vector<Change> m_queue;
    std::set<int32_t> m_down;
    std::set<int32_t> m_up;
    std::set<int32_t> m_held;
    std::weak_ptr<BVNode> m_selected;
    int32_t m_dragThreshold = 10;
    bool m_multiTouch = true;
};

} // namespace BV::Platform
