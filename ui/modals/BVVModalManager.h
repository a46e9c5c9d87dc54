#pragma once
// BVVModalManager: the single owner of the client's modal windows and of the counted wait
// overlay. It makes modals from the templates of the modal table, hangs them under the modal
// place, keeps them oldest first, keeps the back-button lock, and covers the screen with a
// wait while the session sleeps, wakes, disconnects or reconnects (it follows the session's
// events by name). One per client: a slot of its runtime. Main thread only.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {

class BVVDatePicker;
class BVVPicker2Buttons;
class BVVPicker4Buttons;
class BVVSinglePicker;

class BVVModalManager : public Common::BVObjectUpdate {
public:
    explicit BVVModalManager(Platform::BVNodePtr modalPlace);
    ~BVVModalManager() override;

    // The client's manager: the one created last and not yet destroyed, or null.
    static std::shared_ptr<BVVModalManager> manager();

    bool onCreate() override;
    void onDestroy() override;

    // ---- Creating and showing
    Platform::BVTemplatePtr modalPrefabByName(const std::string& className) const;
    std::shared_ptr<BVVModal> modalLoad(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context);
    std::shared_ptr<BVVModal> modalCreate(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context = nullptr,
                                          bool unique = true, bool show = false);
    template <class T>
    std::shared_ptr<T> modalCreate(const Common::BVObjectPtr& context = nullptr, bool unique = true, bool show = false)
    {
        return std::dynamic_pointer_cast<T>(modalCreate(modalPrefabByName(T::ClassName), context, unique, show));
    }
    bool modalShow(const std::shared_ptr<BVVModal>& modal);
    template <class T>
    std::shared_ptr<T> modalShow(const Common::BVObjectPtr& context, bool unique)
    {
        if (unique)
            if (auto m = modalGet<T>()) {
                place(m);
                return m;
            }
        return modalCreate<T>(context, unique, true);
    }
    std::shared_ptr<BVVModal> modalShow(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context,
                                        bool unique);
    std::shared_ptr<BVVModal> modalShow(const std::string& className, const Common::BVObjectPtr& context, bool unique);

    // ---- Looking up (waits are never found)
    std::shared_ptr<BVVModal> modalGet(const std::shared_ptr<BVVModal>& modal) const;
    std::shared_ptr<BVVModal> modalGet(const std::string& className) const;
    std::shared_ptr<BVVModal> modalGet(const Platform::BVTemplatePtr& tmpl) const;
    std::shared_ptr<BVVModal> modalGet(int32_t index) const;
    // The newest open modal of T or a subclass.
    template <class T>
    std::shared_ptr<T> modalGet() const
    {
        for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it)
            if (auto t = std::dynamic_pointer_cast<T>(*it))
                return t;
        return nullptr;
    }
    bool isModal(const std::shared_ptr<BVVModal>& modal) const { return modalGet(modal) != nullptr; }
    bool isModal(const std::string& className) const { return modalGet(className) != nullptr; }
    template <class T>
    bool isModal() const
    {
        return modalGet<T>() != nullptr;
    }
    int32_t modalCount() const { return static_cast<int32_t>(m_modals.size()); }

    // ---- Hiding; each returns the number of open modals left
    int32_t modalHide(const std::shared_ptr<BVVModal>& modal);
    int32_t modalHide(const std::string& className);
    // The newest open modal of T or a subclass; with `all`, every one.
    template <class T>
    int32_t modalHide(bool all)
    {
        while (auto m = modalGet<T>()) {
            retireModal(m);
            if (!all)
                break;
        }
        afterHide();
        return modalCount();
    }
    int32_t modalHideAll();
    // Called by a retiring modal.
    void modalRetired(BVVModal* modal);

    // ---- Waits; each returns the number of pending waits
    int32_t modalWaitShow() { return modalWaitShow(BVVModalText::make("wait.Waiting")); }
    int32_t modalWaitShow(const Common::BVObjectPtr& context);
    int32_t modalWaitShow(const std::string& captionKey) { return modalWaitShow(BVVModalText::make(captionKey)); }
    int32_t modalWaitLargeShow(const Common::BVObjectPtr& context);
    int32_t modalWaitLargeShow(const std::string& captionKey)
    {
        return modalWaitLargeShow(BVVModalText::make(captionKey));
    }
    int32_t modalWaitHide(bool force);
    int32_t modalWaitHide() { return modalWaitHide(true); }
    bool isModalWaitShow() const { return !m_modalsWait.empty(); }
    int32_t modalWaitCount() const { return static_cast<int32_t>(m_modalsWait.size()); }
    const std::vector<std::shared_ptr<BVVModal>>& waits() const { return m_modalsWait; }

    // ---- Pause: modalDisable pauses the manager (waits are then ignored), modalEnable resumes.
    void modalEnable() { resume(); }
    void modalDisable() { pause(); }

    // ---- Picker shortcuts: shown by the client's manager, never unique; none, with nothing
    // attached, when there is no manager or no template.
    using OnButtonTouch = std::function<void()>;
    // (display text, key) of the row that passes under the line.
    using OnSelectString = std::function<void(const std::string&, const std::string&)>;
    // (text, month, day, year).
    using OnSelectDate =
        std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;
    using PickerItems = std::vector<std::pair<std::string, std::string>>;
    static std::shared_ptr<BVVPicker2Buttons> Button2PickerShow(OnButtonTouch onButton1Touch,
                                                                OnButtonTouch onButton2Touch);
    static std::shared_ptr<BVVPicker4Buttons> Button4PickerShow(OnButtonTouch onButton1Touch,
                                                                OnButtonTouch onButton2Touch,
                                                                OnButtonTouch onButton3Touch,
                                                                OnButtonTouch onButton4Touch);
    static std::shared_ptr<BVVSinglePicker> StringPickerShow(const std::string& path, const PickerItems& content,
                                                             OnSelectString onSelect);
    static std::shared_ptr<BVVSinglePicker> countryPickerShow(OnSelectString onSelect);
    static std::shared_ptr<BVVSinglePicker> genderWithUnknownPickerShow(OnSelectString onSelect);
    static std::shared_ptr<BVVSinglePicker> genderPickerShow(OnSelectString onSelect);
    static std::shared_ptr<BVVSinglePicker> languagesPickerShow(OnSelectString onSelect);
    static std::shared_ptr<BVVDatePicker> DataPickerShow(OnSelectDate onSelect);

    // ---- Device back key
    enum class BackKey { Ignored, Quit, Modal, Navigator };
    // What the back key does while modals or waits are up: Ignored (a wait is pending, single
    // press), Quit (a wait is pending, double press), Modal (the newest modal got the key) or
    // Navigator (nothing of the manager's is up; the navigator handles the key).
    BackKey hardBackButtonPress(bool doublePress);

    // ---- Back-button lock; `onBackButtonLock` mirrors every change to the application.
    bool isBackButtonLock() const { return m_lockBackButton; }
    std::function<void(bool)> onBackButtonLock;
    // What the exit confirmation calls to end the session on the user's request.
    std::function<void()> onSessionShutdown;
    // What it calls to disable the back button of the top screen.
    std::function<void()> onDisableBackButton;
    // The exit confirmations' yes: ends the session, then disables the top screen's back button.
    void sessionShutdownByUser();

    const Platform::BVNodePtr& modalPlace() const { return m_modalPlace; }

private:
    void place(const std::shared_ptr<BVVModal>& modal) const;
    void retireModal(const std::shared_ptr<BVVModal>& modal);
    void afterHide();
    void setLock(bool on);
    void dropOffstage(const std::shared_ptr<BVVModal>& modal);
    void dropRetiredOffstage();
    int32_t waitShow(const char* templateName, const Common::BVObjectPtr& context);
    void onSessionEvent(const Common::BVEventPtr& e);

    Platform::BVNodePtr m_modalPlace;
    Platform::BVNodePtr m_offstage; // holds the nodes of modals made but not yet shown
    std::vector<std::shared_ptr<BVVModal>> m_modals;
    std::vector<std::shared_ptr<BVVModal>> m_modalsWait;
    bool m_lockBackButton = false;
};

} // namespace BV::Views
