#pragma once
// BVContact: the contact and private-message module of the signed-in user: presence, the
// contact list with relations, the locally saved ignore list, private messages with a short
// per-user history, received awards and gifts, award grants and purchases. Every outcome is
// posted as a BVContactMessage on eventName().
//
// One per client: contact() gives the instance of the calling client's runtime; the
// application makes it, reopens it after every session open and closes it on session close.
// It sends through the client's session (BVSocialLink) and holds no receiver strongly;
// destroying it closes it. Main thread only.

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"
#include "model/users/BVModelTypes.h"
#include "social/chat/BVContactMessage.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BV::Social {

class BVContact;
using BVContactPtr = std::shared_ptr<BVContact>;
using BVContactList = std::deque<BVContactMessagePtr>;

class BVContact : public Common::BVObjectUpdate {
public:
    static constexpr int32_t relationNobody = 0, relationSelf = 1, relationNeutral = 2, relationFriend = 3,
                             relationEnemy = 4, relationIgnore = 5;
    static constexpr int32_t kHistoryLength = 50;

    BVContact();
    ~BVContact() override;
    // The calling client's instance, made (and created) on first use.
    static BVContactPtr contact();
    // Makes `c` the calling client's instance (the application's own).
    static void install(const BVContactPtr& c);

    static int32_t relationInt(const std::string& word);
    static std::string relationStr(int32_t relation);

    bool onCreate() override;
    void onDestroy() override;
    bool onStart() override;
    void onStop() override;

    // ---- Opening and presence
    bool open(int32_t uid);
    bool reopen(int32_t uid, bool online);
    bool close();
    bool isOpen() const;
    bool isOnline() const { return m_online; }
    bool isOnline(int32_t uid) const;
    std::string eventName() const;

    // ---- Requests
    bool online();
    bool offline();
    bool info();
    bool send(const BVContactMessagePtr& message);

    // ---- Users and messages
    Models::BVMUserPtr user(int32_t uid) const;
    BVContactMessagePtr receive(const Models::BVMUserPtr& user);
    BVContactMessagePtr receive() const;
    void receiveMessages() { m_receiveUser.clear(); }
    bool hasMessages() const;
    int32_t hasMessagesCt() const;
    bool hasGameMessages() const { return m_gameMessages; }
    void messageToHistory(const BVContactMessagePtr& message);
    void ignoreLoad();
    void ignoreSave();

    // ---- Awards and gifts (BVContactAwards.cpp)
    bool hasAwards() const;
    bool hasGifts() const;
    void receiveAwards() { notifyApproveAwards(); }
    void receiveGifts() { notifyApproveGifts(); }
    void onUserGift(const Models::BVMUserGiftPtr& gift);
    void onUserAward(const Common::BVEventPtr& e);
    void onUserGift(const Common::BVEventPtr& e);
    bool notifyRequest();
    bool notifyAddAwards(const std::vector<std::string>& list);
    bool notifyApproveAwards();
    bool notifyApproveAwards(const std::vector<std::string>& list);
    bool notifyApproveGifts();
    bool notifyApproveGifts(const std::vector<std::string>& list);
    // The catalogue award ids the total wins and the level have earned, in asking order.
    static std::vector<std::string> awardCandidates(int32_t wins, int32_t level);

    // ---- Answers and pushes
    void onOnline(const Common::BVEventPtr& e);
    void onInfo(const Common::BVEventPtr& e);
    void onOffline(const Common::BVEventPtr& e);
    void onSend(const Common::BVEventPtr& e);
    void onPushOnline(const Common::BVEventPtr& e);
    void onPushOffline(const Common::BVEventPtr& e);
    void onPushAdd(const Common::BVEventPtr& e);
    void onPushChange(const Common::BVEventPtr& e);
    void onPushDel(const Common::BVEventPtr& e);
    void onPushMessage(const Common::BVEventPtr& e);
    void onPushBroadcast(const Common::BVEventPtr& e);
    void onPushAward(const Common::BVEventPtr& e);
    void onPushGift(const Common::BVEventPtr& e);
    void onAwardInfo(const Common::BVEventPtr& e);
    void onGiftInfo(const Common::BVEventPtr& e);
    void onUserStat(const Common::BVEventPtr& e);
    void onNotifyList(const Common::BVEventPtr& e);
    void onNotifyAdd(const Common::BVEventPtr& e);
    void onNotifyApproveAwards(const Common::BVEventPtr& e);
    void onNotifyApproveGifts(const Common::BVEventPtr& e);
    void onPurchase(const Common::BVEventPtr& e);
    void onSessionSleep(const Common::BVEventPtr& e);
    void onSessionWake(const Common::BVEventPtr& e);
    void onSessionOpen(const Common::BVEventPtr& e);
    void onSessionClose(const Common::BVEventPtr& e);

    // ---- State the screens read
    std::map<int32_t, BVContactMessagePtr> m_receiveUser;
    std::map<int32_t, BVContactMessagePtr> m_receiveAward;
    std::map<int32_t, BVContactMessagePtr> m_receiveGift;
    std::map<int32_t, BVContactList> m_historyUser;
    int32_t m_historyLength = kHistoryLength;
    std::map<int32_t, Models::BVMUserPtr> m_usersContact;
    std::map<int32_t, Models::BVMUserPtr> m_usersIgnore;
    bool m_gameMessages = false;
    Models::BVMUserPtr m_user;
    Models::BVMUserPtr m_userCurrent;
    bool m_info = false;
    bool m_infoRun = false;
    std::set<std::string> m_awards;
    std::set<std::string> m_gifts;
    Models::BVMUserPtr m_lastMessageFrom;
    Models::BVMUserPtr m_userComplaint;
    bool m_online = false;

private:
    int32_t ownId() const;
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, void (BVContact::*answer)(const Common::BVEventPtr&));
    bool notifyPost(const std::string& cm, const char* child, const std::vector<std::string>& ids,
                    void (BVContact::*answer)(const Common::BVEventPtr&));
    // The pushed element's `contact` node while open and online; null otherwise.
    Common::BVDataPtr pushed(const Common::BVEventPtr& e) const;
    // An answer's `contact` node when it is about the own user.
    Common::BVDataPtr answered(const Common::BVEventPtr& e) const;
    void pushesSign(bool on);
    void post(const BVContactMessagePtr& m, int64_t error);
    void historyEnsure(int32_t uid);
    void historyNew(int32_t uid) { m_historyUser[uid].clear(); }
    void setCurrentWhenNone(const Models::BVMUserPtr& u);
    void announceAward(const Models::BVMUserAwardPtr& award);
    void announceGift(const Models::BVMUserGiftPtr& gift);
    void privateMessage(const Common::BVDataPtr& n, int64_t error, bool broadcast);
    bool buy(const BVContactMessagePtr& message);
    std::string ignorePath() const;
    void resetMaps();

    // Users that entered the contact map only by being ignored: unignoring them takes them
    // out again, while a real contact stays.
    std::set<int32_t> m_ignoreOnly;
};

} // namespace BV::Social
