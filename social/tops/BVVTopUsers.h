#pragma once
// BVVTopUsers: the users of one top: up to 50 ranked rows and, when the signed-in user is not
// among them, an own row. The rating kind shows a top's rating rows, the win kind its win
// rows (the kind is the paired tops list's, else m_winTop). Each opening takes one delivery
// of the request cache's top; opening the open top again asks nothing. The room screen and
// the table page open their game's top in it through IBVRoomTops. Main thread.

#include "ui/screens/IBVRoomPanels.h"
#include "model/users/BVModelTypes.h"
#include "social/tops/IBVVTop.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Social {

class BVVTopsList;
class BVVTopUserCell;
class BVVTopUserCellHolder;

class BVVTopUsers : public Views::BVVObject, public IBVVTop, public Views::IBVRoomTops {
public:
    static constexpr size_t kRows = 50;
    BVVTopUsers() : BVVObject("BVVTopUsers") {}
    explicit BVVTopUsers(const char* className) : BVVObject(className) {}

    void topOpen(const std::string& name) override { topOpen(name, false); }
    void topOpen(const std::string& name, bool select) override;
    void topClose();
    void topReopen() {}
    void onTopInfo(const Common::BVEventPtr& e);
    void addUsers(const std::vector<Models::BVMTopUserPtr>& rows);
    void delUsers();
    void reloadData();
    std::shared_ptr<BVVTopUserCellHolder> createTopUserCell(const Models::BVMTopUserPtr& row, size_t index, bool alt);
    void onUserShortPress(const Models::BVMUserPtr& user);
    void onUserLongPress(const Models::BVMUserPtr& user);
    void onRetire() override;

    // ---- The room screen's side
    Views::BVVObject* owner() const override { return m_roomOwner; }
    void owner(Views::BVVObject* view) override { m_roomOwner = view; }

    bool isWinKind() const;
    const Models::BVMTopPtr& top() const { return m_top; }

    // ---- Editor data
    std::shared_ptr<BVVTopsList> m_list;
    bool m_winTop = false; // the kind when there is no paired list
    std::shared_ptr<Platform::BVLabel> m_captionUsers, m_caption2;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    Platform::BVNodePtr m_topUsersPlace, m_topUsersPlace1;
    Platform::BVTemplatePtr m_rowHolderTemplate;
    std::vector<Platform::BVTemplatePtr> m_rowTemplates;
    std::shared_ptr<BVVTopUserCell> m_myCell;

    // ---- State
    Models::BVMTopUserPtr m_my;
    Models::BVMTopPtr m_top;
    std::vector<Models::BVMTopUserPtr> m_users;
    std::vector<std::shared_ptr<BVVTopUserCellHolder>> m_userViews;

protected:
    // What the combined view draws its own way.
    virtual void title(const std::string& name);
    virtual bool ownRowTakesRate() const { return !isWinKind(); }
    virtual Platform::BVTemplatePtr rowTemplate(size_t index) const;
    virtual std::string userInfoScreen() const;
    virtual void onTopChanged(const std::string&) {}
    virtual void onTopClosed() {}

private:
    std::string m_subscribed;
    Views::BVVObject* m_roomOwner = nullptr;
};

} // namespace BV::Social
