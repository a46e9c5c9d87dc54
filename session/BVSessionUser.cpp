// Balance, profile, top stars and the user pushes of the server.

#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVText.h"
#include "model/users/BVMUser.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMUser;
using Models::BVMUserPtr;

namespace {

BVDataPtr userPayload(int32_t user)
{
    auto data = BVData::bvData("data");
    auto node = BVData::bvData("user");
    node->attrAddInt("id", user);
    data->nodeAdd(node);
    return data;
}

// Level thresholds 0 to 30.
int32_t levelThreshold(int32_t level)
{
    static const int32_t first[] = {0, 30, 200, 500, 1000, 5000, 10000, 20000, 50000, 100000};
    if (level < 10)
        return first[level];
    return 100000 + (level - 9) * 50000;
}

} // namespace

// ---------------------------------------------------------------- queries

bool BVSession::balanceQuery()
{
    if (m_state->conditionIsRun(m_ctBalanceQuery))
        m_state->conditionWork(m_ctBalanceQuery);
    send(eventBalanceLoadTry, 0);
    logMsg("balance query");
    sendServer("/bankerfun/balance_get", userPayload(m_user), self(), BVAction::of(&BVSession::onBalanceQuery));
    return true;
}

int64_t BVSession::balance(bool query)
{
    if (query)
        balanceQuery();
    return m_balance;
}

bool BVSession::topStarsQuery()
{
    if (m_state->conditionIsRun(m_ctTopStarsQuery))
        m_state->conditionWork(m_ctTopStarsQuery);
    logMsg("top stars query...");
    auto data = BVData::bvData("data");
    auto top = BVData::bvData("top");
    top->attrAddInt("game", 0);
    data->nodeAdd(top);
    return sendServer("/gamer/top_stars", data, self(), BVAction::of(&BVSession::onTopStarsQuery));
}

bool BVSession::profileLoad()
{
    if (m_user < 1)
        return false;
    if (m_state->conditionIsRun(m_ctProfileQuery))
        m_state->conditionWork(m_ctProfileQuery);
    logMsg("profile load...");
    auto request = makeRequest("cmd_ctp", "/session/user/profile/common/load", userPayload(m_user), self(),
                               BVAction::of(&BVSession::onProfileLoad));
    send(eventProfileLoadTry, 0);
    sendProxy(request, true);
    return true;
}

BVMUserPtr BVSession::ownUser() const
{
    // By the session's id, so the model answers even before its host names the user.
    return m_user >= 1 ? BVMUser::bvUser(m_user) : nullptr;
}

void BVSession::ownUserFill(const BVDataPtr& user)
{
    auto own = ownUser();
    if (!own || !user)
        return;
    auto text = [&user](const char* name) { return user->attrStr(name); };
    auto decoded = [&user](const char* name) -> std::optional<std::string> {
        auto value = user->attrStr(name);
        return value ? std::optional<std::string>(BVCommon::urlDecode(value)) : std::nullopt;
    };
    own->setLogin(decoded("login"));
    auto password = decoded("password");
    if (password)
        BVCommon::logSecret(*password);
    own->setPassword(password);
    own->setNick(decoded("nick"));
    auto registered = text("register");
    own->setEnterFirst(registered ? std::optional<std::string>(BVCommon::localDateTime(*registered)) : std::nullopt);
    own->setEnterLast(BVCommon::nowDateTime());
    own->setGender(user->attrInt("gender"));
    own->setBirthday(text("birthday"));
    own->setAvatar(user->attrInt("avatar"));
    own->setColor(text("color"));
    own->setStatus(user->attrInt("status"));
    own->setRating(user->attrInt("rating"));
    own->setLanguage(user->attrInt("language"));
    own->setLanguageGeo(user->attrInt("place_language"));
    own->setCountry(user->attrInt("country"));
    own->setCountryGeo(user->attrInt("place_country"));
    own->setCity(text("place_city"));
    own->setCityGeo(user->attrInt("place_city"));
    own->setCityGeoName(decoded(m_host->interfaceLanguage() == "ru" ? "place_city_ru" : "place_city_en"));
    own->setOnline(true);
}

bool BVSession::profileSave(const std::optional<std::string>& login, const std::optional<std::string>& password,
                            const std::optional<std::string>& nick, int32_t gender,
                            const std::optional<std::string>& birthday, int32_t language, int32_t country,
                            int32_t avatar, const std::optional<std::string>& color)
{
    if (m_user < 1)
        return false;
    if ((login && Common::BVText::utf16Length(*login) < 3) || (password && password->empty()) ||
        (nick && nick->empty()))
        return false;
    if (password)
        BVCommon::logSecret(*password);
    logMsg("profile save...");
    auto own = ownUser();
    auto text = [](const std::optional<std::string>& given, const std::optional<std::string>& kept) {
        return given ? *given : kept.value_or("");
    };
    auto user = BVData::bvData("user");
    user->attrAddStr("login", BVCommon::urlEncode(text(login, own->login())));
    user->attrAddStr("password", BVCommon::urlEncode(text(password, own->password())));
    user->attrAddStr("nick", BVCommon::urlEncode(text(nick, own->nick())));
    user->attrAddInt("gender", gender >= 1 && gender <= 3 ? gender : own->gender());
    user->attrAddStr("birthday", text(birthday, own->birthday()));
    user->attrAddInt("language", language >= 1 ? language : own->language());
    user->attrAddInt("country", country >= 1 ? country : own->country());
    user->attrAddInt("avatar", avatar >= 0 ? avatar : own->avatar());
    std::string paint = text(color, own->color());
    user->attrAddStr("color", paint.empty() ? std::string("FFFFFF") : paint);
    auto data = BVData::bvData("data");
    data->nodeAdd(user);
    auto request = makeRequest("cmd_ctp", "/session/user/profile/common/save", data, self(),
                               BVAction::of(&BVSession::onProfileSave));
    send(eventProfileSaveTry, 0);
    sendProxy(request, true);
    return true;
}

void BVSession::setRating(int32_t rating)
{
    m_rating = rating;
    int32_t level = 0;
    for (int32_t l = 30; l >= 0; --l) {
        if (levelThreshold(l) <= rating) {
            level = l;
            break;
        }
    }
    m_level = level;
    m_levelNext = level < 30 ? level + 1 : 30;
    if (level >= 30) {
        m_levelNextProgress = 0;
    } else {
        int32_t next = levelThreshold(level + 1);
        int32_t base = levelThreshold(level);
        m_levelNextProgress = 100 - ((next - rating) * 100) / (next - base);
    }
    if (auto own = ownUser())
        own->setRating(rating);
}

// ---------------------------------------------------------------- answers

void BVSession::onBalanceQuery(const BVEventPtr& event)
{
    auto request = requestOf(event);
    int64_t code = event ? event->m_error : errorUnknown;
    bool claimed = m_state->conditionIsWork(m_ctBalanceQuery);
    if (code == 0) {
        auto msg = request ? request->msg() : nullptr;
        m_balance = BVCommon::balanceDecode(msg ? msg->attrStr("user.balance") : std::nullopt, m_key);
        send(eventBalanceLoad, 0);
        send(eventBalanceUpdate, 0);
        logMsg("balance query ok = " + std::to_string(m_balance));
        if (claimed)
            m_state->conditionDone(m_ctBalanceQuery);
        return;
    }
    send(eventBalanceLoad, code);
    send(eventBalanceUpdate, code);
    logErr("open session failed - balance query error = " + std::to_string(code));
    if (claimed)
        m_state->conditionFail(m_ctBalanceQuery, static_cast<int32_t>(errorUnknown));
    else
        lost(errorLost);
}

void BVSession::onTopStarsQuery(const BVEventPtr& event)
{
    auto request = requestOf(event);
    int64_t code = event ? event->m_error : errorUnknown;
    bool claimed = m_state->conditionIsWork(m_ctTopStarsQuery);
    if (code == 0) {
        auto msg = request ? request->msg() : nullptr;
        auto games = msg ? msg->node("games") : nullptr;
        if (auto own = ownUser())
            own->setStars(games);
        logMsg("top stars query ok = " + std::to_string(games ? games->nodeCount() : 0) + " games loaded");
        if (claimed)
            m_state->conditionDone(m_ctTopStarsQuery);
        return;
    }
    logErr("top stars query failed - error = " + std::to_string(code));
    if (claimed)
        m_state->conditionFail(m_ctTopStarsQuery, static_cast<int32_t>(errorUnknown));
    else
        lost(errorLost);
}

void BVSession::onProfileLoad(const BVEventPtr& event)
{
    auto request = requestOf(event);
    int64_t code = event ? event->m_error : errorUnknown;
    logMsg("profile load error=" + std::to_string(code));
    bool claimed = m_state->conditionIsWork(m_ctProfileQuery);
    if (code == 0) {
        logMsg("profile load ok");
        auto msg = request ? request->msg() : nullptr;
        auto user = msg ? msg->node("user") : nullptr;
        if (user) {
            m_regdate = user->attrStr("register").value_or("");
            m_regtime = m_regdate.size() > 11 ? m_regdate.substr(11) : std::string();
            m_login = BVCommon::urlDecode(user->attrStr("login"));
            m_password = BVCommon::urlDecode(user->attrStr("password"));
            BVCommon::logSecret(m_password);
            m_nick = BVCommon::urlDecode(user->attrStr("nick"));
            m_gender = user->attrInt("gender");
            m_birthday = user->attrStr("birthday").value_or("");
            m_avatar = user->attrInt("avatar");
            m_color = user->attrStr("color").value_or("");
            m_status = user->attrInt("status");
            m_rating = user->attrInt("rating");
            m_language = user->attrInt("language");
            m_country = user->attrInt("country");
            m_localLanguage = user->attrInt("place_language");
            m_localCountry = user->attrInt("place_country");
            m_localCity = user->attrInt("place_city");
            ownUserFill(user);
        }
    }
    send(eventProfileLoad, code);
    send(eventProfileUpdate, code);
    if (code != 0) {
        if (claimed)
            m_state->conditionFail(m_ctProfileQuery, static_cast<int32_t>(code));
        else
            lost(errorLost);
    } else if (claimed) {
        m_state->conditionDone(m_ctProfileQuery);
    }
}

void BVSession::onProfileSave(const BVEventPtr& event)
{
    auto request = requestOf(event);
    int64_t code = event ? event->m_error : errorUnknown;
    logMsg("profile save error=" + std::to_string(code));
    auto cmd = request ? request->cmd() : nullptr;
    auto sent = cmd ? cmd->node("user") : nullptr;
    if (code == 0 && m_user > 0 && sent) {
        // What the server accepted is what we sent, not what it answers.
        m_login = BVCommon::urlDecode(sent->attrStr("login"));
        m_password = BVCommon::urlDecode(sent->attrStr("password"));
        m_nick = BVCommon::urlDecode(sent->attrStr("nick"));
        if (auto own = ownUser()) {
            own->setLogin(m_login);
            own->setPassword(m_password);
            own->setNick(m_nick);
            own->setGender(sent->attrInt("gender"));
            own->setBirthday(sent->attrStr("birthday"));
            own->setLanguage(sent->attrInt("language"));
            own->setCountry(sent->attrInt("country"));
            own->setAvatar(sent->attrInt("avatar"));
            own->setColor(sent->attrStr("color"));
        }
    }
    send(eventProfileSave, code);
    send(eventProfileUpdate, code);
}

// ---------------------------------------------------------------- pushes (routed by BVSessionCommands)

void BVSession::balancePush(const BVDataPtr& cmd)
{
    int64_t before = m_balance;
    m_balance = BVCommon::balanceDecode(cmd ? cmd->attrStr("user.balance") : std::nullopt, m_key);
    logMsg("balance = " + std::to_string(m_balance));
    send(eventBalanceUpdate, 0);
    eventSend(eventBalanceUpdate2, m_balance - before >= 1 ? self() : nullptr, 0);
}

void BVSession::statusPush(const BVDataPtr& cmd)
{
    m_status = cmd ? cmd->attrInt("status.id") : 0;
    if (auto own = ownUser())
        own->setStatus(m_status);
    send(eventStatusUpdate, 0);
}

void BVSession::avatarPush(const BVDataPtr& cmd)
{
    if (cmd && cmd->isAttr("ok.user.avatar")) {
        m_avatar = cmd->attrInt("ok.user.avatar");
        if (auto own = ownUser())
            own->setAvatar(m_avatar);
    }
    send(eventAvatarRefresh, 0);
}

} // namespace BV::Modules
