#pragma once
// What the chat view and the contacts view do alike with their lines and people: the line view
// of one message (its parts, its three presses and their delegates), the lines and member cells
// they keep, the input they both wire and filter, and closing the waits of a request. The views keep what they do differently (which
// lines they take, what a press does, how they scroll) in their own code. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace BV::Social {

class BVVSmileText;
class BVVUser;

// A call to `method` of the view of type View on `n` with the caller's arguments, while both
// live; for the delegates a view hands to its lines, cells and input.
template <class View, class Method>
auto toView(const Platform::BVNodePtr& n, Method method)
{
    std::weak_ptr<Platform::BVNode> w = n;
    return [w, method](const auto&... args) {
        if (auto at = w.lock())
            if (auto view = at->template component<View>())
                (view.get()->*method)(args...);
    };
}

// The line view of one message of type Message (a sender `m_sender`, a text `m_text`): the
// sender's badge, the text or the smile text, the time, and the presses on its sender and on
// the line, each handed to its delegate.
template <class Message>
class BVVMessageLine : public Views::BVVObject {
public:
    using MessagePtr = std::shared_ptr<Message>;
    using UserDelegate = std::function<void(const Models::BVMUserPtr&)>;
    using MessageDelegate = std::function<void(const MessagePtr&)>;
    explicit BVVMessageLine(const char* className) : BVVObject(className) {}

    const MessagePtr& message() const { return m_message; }
    void shortPress()
    {
        if (onUserButtonShortPressDelegate && m_message)
            onUserButtonShortPressDelegate(m_message->m_sender);
    }
    void shortPress1()
    {
        if (onUserButtonShortPress1Delegate && m_message)
            onUserButtonShortPress1Delegate(m_message);
    }
    void longPress()
    {
        if (onUserButtonLongPressDelegate && m_message)
            onUserButtonLongPressDelegate(m_message->m_sender);
    }
    void setUserButtonShortPressDelegate(UserDelegate d) { onUserButtonShortPressDelegate = std::move(d); }
    void setUserButtonShortPress1Delegate(MessageDelegate d) { onUserButtonShortPress1Delegate = std::move(d); }
    void setUserButtonLongPressDelegate(UserDelegate d) { onUserButtonLongPressDelegate = std::move(d); }

    std::shared_ptr<Platform::BVLabel> m_text;
    std::shared_ptr<BVVSmileText> m_smileText;
    std::shared_ptr<Platform::BVLabel> m_time;
    std::shared_ptr<BVVUser> m_uiUser;
    UserDelegate onUserButtonShortPressDelegate;
    MessageDelegate onUserButtonShortPress1Delegate;
    UserDelegate onUserButtonLongPressDelegate;

protected:
    // Keeps the message and shows its sender, its text and the time of day of `stamp` (a
    // date and time text, asked only when the line shows a time); false for none.
    bool show(const MessagePtr& message, const std::function<std::string()>& stamp);

private:
    MessagePtr m_message;
};

// The parts of a line shown alike: the sender's badge, the text (marked up for the service's
// own senders, ids up to 9) and the time of day of `stamp`.
void showLine(BVVUser* badge, Platform::BVLabel* text, BVVSmileText* smile, Platform::BVLabel* time,
              const Models::BVMUserPtr& sender, const std::string& message, const std::function<std::string()>& stamp);

template <class Message>
bool BVVMessageLine<Message>::show(const MessagePtr& message, const std::function<std::string()>& stamp)
{
    m_message = message;
    if (!message)
        return false;
    showLine(m_uiUser.get(), m_text.get(), m_smileText.get(), m_time.get(), message->m_sender, message->m_text, stamp);
    return true;
}

// A line view made from `tmpl` under `place` showing `message`; null when none is made.
template <class Line, class MessagePtr>
std::shared_ptr<Line> makeLine(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& place,
                               const MessagePtr& message)
{
    if (!tmpl || !place)
        return nullptr;
    auto n = tmpl->build();
    auto view = n ? n->template component<Line>() : nullptr;
    if (!view)
        return nullptr;
    place->addChild(n);
    view->setMessage(message);
    return view;
}

// The kept lines, oldest first: whether `message` has one.
template <class MessagePtr, class LinePtr>
bool hasLine(const std::deque<std::pair<MessagePtr, LinePtr>>& lines, const MessagePtr& message)
{
    return std::any_of(lines.begin(), lines.end(), [&](const auto& p) { return p.first == message; });
}

// Retires and destroys the line `view` and forgets the line of `message`.
template <class MessagePtr, class LinePtr>
void dropLine(std::deque<std::pair<MessagePtr, LinePtr>>& lines, const MessagePtr& message, const LinePtr& view)
{
    if (view) {
        view->retire(true);
        if (auto n = view->node())
            n->destroy();
    }
    auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& p) { return p.first == message; });
    if (it != lines.end())
        lines.erase(it);
}

// Room for one more line within `most`: the oldest goes.
template <class MessagePtr, class LinePtr>
void makeRoom(std::deque<std::pair<MessagePtr, LinePtr>>& lines, size_t most)
{
    if (lines.size() >= most)
        dropLine(lines, lines.front().first, lines.front().second);
}

// Every line goes.
template <class MessagePtr, class LinePtr>
void dropLines(std::deque<std::pair<MessagePtr, LinePtr>>& lines)
{
    auto all = lines;
    for (auto& [m, v] : all)
        dropLine(lines, m, v);
    lines.clear();
}

// A member cell's holder made from `tmpl` under `place`, its cell made from `cell`; null when
// none is made.
template <class Holder>
std::shared_ptr<Holder> makeHolder(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& place,
                                   const Platform::BVTemplatePtr& cell)
{
    if (!tmpl || !place)
        return nullptr;
    auto n = tmpl->build();
    auto holder = n ? n->template component<Holder>() : nullptr;
    if (!holder)
        return nullptr;
    place->addChild(n);
    holder->Prefab = cell;
    return holder;
}

// The member cells: one goes (its row collapses first), or all go.
template <class Holder>
void dropMember(std::map<Models::BVMUserPtr, std::shared_ptr<Holder>>& members, const Models::BVMUserPtr& user)
{
    auto it = members.find(user);
    if (it == members.end())
        return;
    if (it->second)
        it->second->DestroyAnimated();
    members.erase(it);
}

template <class Holder>
void dropMembers(std::map<Models::BVMUserPtr, std::shared_ptr<Holder>>& members)
{
    for (auto& [u, h] : members)
        if (h)
            h->DestroyAnimated();
    members.clear();
}

// The input tells the view of type View on `n` what is typed and when the edit ends.
template <class View>
void wireInput(const std::shared_ptr<Platform::BVInputField>& input, const Platform::BVNodePtr& n)
{
    if (!input)
        return;
    input->onValueChanged.add(toView<View>(n, static_cast<void (View::*)(const std::string&)>(&View::validateInput)));
    input->onEndEdit.add(toView<View>(n, static_cast<void (View::*)(const std::string&)>(&View::onTextEditEnd)));
}

// The waits a view's request showed close: the modal manager's and the top screen layout's.
void hideWaits();

// `text` without its line feeds: a line feed is never kept in an input, it sends.
std::string withoutLineFeeds(const std::string& text);

} // namespace BV::Social
