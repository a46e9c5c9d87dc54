/*
 * Collects search criteria, sends them to the request cache and shows the users it answers with.
 * firstinit sets starting values; the touch handlers open pickers whose choices come back through
 * the matching change handlers, which update field, label and flag together. onFindTouch turns the
 * criteria into a key that names both the event to sign for and the search awaited. onUserFind
 * compares that key with the result's before addUsers and reloadData rebuild the rows.
 */
#include "social/tops/BVVUserFind.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "platform/scene/BVLayout.h"
#include "social/views/BVVUserParts.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/pickers/BVVSinglePicker.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVScrollCell.h"

namespace BV::Social {

using Common::BVCommon;

// The flag part may sit on the template's root or deeper inside it. The result can be null, and
// the change handlers check for that.
std::shared_ptr<BVVFlag> BVVUserFind::makeFlag(const Platform::BVNodePtr& place)
{
    auto n = m_flagTemplate ? m_flagTemplate->build() : nullptr;
    if (!n || !place)
        return nullptr;
    place->addChild(n);
    auto f = n->component<BVVFlag>();
    return f ? f : n->componentInChildren<BVVFlag>(true);
}

void BVVUserFind::firstinit()
{
    // Runs once: a second pass would reset the chosen criteria and add another handler to the
    // online switch.
    if (m_init)
        return;
    m_init = true;
    if (TitleResults)
        TitleResults->setText(localizable("userfind.titleResult", "Nick"));
    if (NickPlaceHolder)
        NickPlaceHolder->setText(localizable("userfind.userfind_nick", "Nick"));
    if (onlineLabel)
        onlineLabel->setText(localizable("userfind.userfind_online", "Online"));
    if (findButtonLabel)
        findButtonLabel->setText(localizable("userfind.userfind_find", "Find"));
    // A flag already set in the editor is kept. One has to exist before onCountryChange below,
    // which also puts the picture into it.
    if (!countryFlag)
        countryFlag = makeFlag(flagPlace);
    onCountryChange(BVCommon::countryById(0), "0");
    if (!locCountryFlag)
        locCountryFlag = makeFlag(locFlagPlace);
    onLocCountryChange(BVCommon::countryById(0), "0");
    // The starting choices go through the same handlers as a picker's choice, so the number, the
    // selected id and the label agree from the start, and the pickers have an id to preselect.
    onGenderChange(BVCommon::genderWithUnknownById("0"), "0");
    if (online) {
        auto guard = token();
        online->onBoolValueChanged.add([this, guard](bool v) {
            if (!guard.expired())
                onOnlineChange(v);
        });
    }
}

void BVVUserFind::onRetire()
{
    m_signed.clear();
    BVVObject::onRetire();
}

namespace {

// The picker's row of the chosen id is the one shown first.
void preselect(const std::shared_ptr<Views::BVVSinglePicker>& picker, const std::string& id)
{
    if (picker)
        picker->selectedItem(id);
}

} // namespace

void BVVUserFind::onGenderTouch()
{
    // The picker may still be open when this view is gone, so its callback checks the token before
    // using this. The id chosen last is preselected on the picker that the call returns.
    auto guard = token();
    preselect(Views::BVVModalManager::genderWithUnknownPickerShow(
                  [this, guard](const std::string& text, const std::string& id) {
                      if (!guard.expired())
                          onGenderChange(text, id);
                  }),
              m_genderSelected);
}

void BVVUserFind::onCountryTouch()
{
    auto guard = token();
    preselect(Views::BVVModalManager::countryPickerShow([this, guard](const std::string& text, const std::string& id) {
                  if (!guard.expired())
                      onCountryChange(text, id);
              }),
              m_countrySelected);
}

void BVVUserFind::onLocCountryTouch()
{
    auto guard = token();
    preselect(Views::BVVModalManager::countryPickerShow([this, guard](const std::string& text, const std::string& id) {
                  if (!guard.expired())
                      onLocCountryChange(text, id);
              }),
              m_glonasSelected);
}

void BVVUserFind::onGenderChange(const std::string& text, const std::string& id)
{
    // The id is kept twice: as a number for the search and as text for preselecting the picker's
    // row.
    m_genderId = BVCommon::stringToInt(id);
    m_genderSelected = id;
    if (genderLabel)
        genderLabel->setText(text);
}

void BVVUserFind::onCountryChange(const std::string& text, const std::string& id)
{
    m_countryId = BVCommon::stringToInt(id);
    m_countrySelected = id;
    if (countryLabel)
        countryLabel->setText(text);
    if (countryFlag)
        countryFlag->setFlag(m_countryId);
}

void BVVUserFind::onLocCountryChange(const std::string& text, const std::string& id)
{
    m_glonasId = BVCommon::stringToInt(id);
    m_glonasSelected = id;
    if (locCountryLabel)
        locCountryLabel->setText(text);
    if (locCountryFlag)
        locCountryFlag->setFlag(m_glonasId);
}

void BVVUserFind::onFindTouch()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitShow("wait.Waiting");
    // The old rows go at once, so they are not taken for the answer to the new criteria.
    delUsers();
    const std::string nick = Nick ? Nick->text() : std::string();
    // The key is set before the request goes out, so an answer that comes at once already matches
    // it in onUserFind.
    m_key = Models::BVMFindUser::makeKey(nick, m_genderId, m_online, m_countryId, m_glonasId);
    const std::string event = "/event/find/user/" + m_key;
    // One subscription a key: a repeated search is answered once.
    bool known = false;
    // Subscriptions stay after an answer. Searching A, then B, then A again leaves two entries,
    // and the third search reuses the first one.
    for (const auto& s : m_signed)
        known = known || s == event;
    if (!known) {
        eventSign(event, &BVVUserFind::onUserFind);
        m_signed.push_back(event);
    }
    auto storage = Models::BVModelCache::current()->storage();
    // The cache is reached through a general storage pointer, and findUser is called on BVStorage.
    // A null pointer or another kind of storage both end in the log line.
    auto cache = std::dynamic_pointer_cast<Models::BVStorage>(storage);
    if (cache)
        cache->findUser(nick, m_genderId, m_online, m_countryId, m_glonasId);
    else
        logErr("user search without a request cache");
}

void BVVUserFind::onUserFind(const Common::BVEventPtr& e)
{
    // The wait window comes down before the checks, so a failed or empty answer does not leave it
    // up.
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitHide(false);
    if (!e || e->m_error > 0)
        return;
    auto result = e->dataAs<Models::BVMFindUser>();
    // Only the latest search is shown: an earlier one answering late changes nothing.
    if (!result || result->key() != m_key)
        return;
    // Cells are made as wide as the results area and keep their height, so a row spans it fully.
    // The width is measured at each accepted result, before the rows are built, and so follows a
    // resized area.
    if (ResultsPlace)
        if (auto grid = ResultsPlace->component<Platform::BVGridLayoutGroup>()) {
            auto size = grid->cellSize;
            size.x = ResultsPlace->localRect().width;
            grid->cellSize = size;
        }
    addUsers(result);
}

void BVVUserFind::addUsers(const Models::BVMFindUserPtr& result)
{
    m_users.clear();
    if (result) {
        const auto& all = result->users();
        // Takes at most kRows users: 120 found give 50 rows, 12 give 12. A null result just leaves
        // the list empty.
        m_users.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kRows)));
    }
    reloadData();
}

void BVVUserFind::delUsers()
{
    m_users.clear();
    reloadData();
}

void BVVUserFind::reloadData()
{
    // Cells are not reused: each old one is hidden and destroyed, and a new set is built from
    // m_users.
    for (const auto& h : m_userViews)
        if (h && h->node()) {
            h->node()->setActive(false);
            h->node()->destroy();
        }
    m_userViews.clear();
    for (size_t i = 0; i < m_users.size(); ++i)
        if (auto h = createUserCell(m_users[i], i))
            m_userViews.push_back(h);
}

std::shared_ptr<Views::BVVScrollCellHolder> BVVUserFind::createUserCell(const Models::BVMUserPtr& user, size_t index)
{
    auto n = m_rowHolderTemplate ? m_rowHolderTemplate->build() : nullptr;
    // An empty template list must be ruled out here, because the remainder below would divide by
    // zero.
    if (!n || !ResultsPlace || m_rowTemplates.empty())
        return nullptr;
    ResultsPlace->addChild(n);
    auto h = n->component<Views::BVVScrollCellHolder>();
    if (!h)
        return nullptr;
    // Templates take turns by row: with three of them, row 4 uses the one at index 1.
    h->Prefab = m_rowTemplates[index % m_rowTemplates.size()];
    h->setItem(user);
    return h;
}

} // namespace BV::Social
