#pragma once
// BVVUserFind: the user search: nick, gender, online only, country and country of location
// (chosen in pickers; the chosen countries' flags beside them), and up to 50 found users as
// user cells. The request cache does the search and keeps each result for 100 s; only the
// latest search's result is shown. Main thread.

#include "model/users/BVModelTypes.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVScrollCellHolder;
class BVVSwitch;
} // namespace BV::Views

namespace BV::Social {

class BVVFlag;

class BVVUserFind : public Views::BVVObject {
public:
    static constexpr size_t kRows = 50;
    BVVUserFind() : BVVObject("BVVUserFind") {}

    void onAwake() override { firstinit(); }
    void onRetire() override;

    void onFindTouch();
    void onGenderTouch();
    void onCountryTouch();
    void onLocCountryTouch();
    void onOnlineChange(bool value) { m_online = value; }
    void onGenderChange(const std::string& text, const std::string& id);
    void onCountryChange(const std::string& text, const std::string& id);
    void onLocCountryChange(const std::string& text, const std::string& id);

    void firstinit();
    void onUserFind(const Common::BVEventPtr& e);
    void addUsers(const Models::BVMFindUserPtr& result);
    void delUsers();
    void reloadData();
    std::shared_ptr<Views::BVVScrollCellHolder> createUserCell(const Models::BVMUserPtr& user, size_t index);

    // The key of the latest search ("" before one).
    const std::string& searchKey() const { return m_key; }

    // ---- Editor data
    std::shared_ptr<Platform::BVInputField> Nick;
    std::shared_ptr<Platform::BVLabel> NickPlaceHolder, onlineLabel, findButtonLabel, TitleResults;
    std::shared_ptr<Platform::BVLabel> genderLabel, countryLabel, locCountryLabel;
    std::shared_ptr<Views::BVVSwitch> online;
    Platform::BVTemplatePtr m_flagTemplate;
    Platform::BVNodePtr flagPlace, locFlagPlace;
    std::shared_ptr<BVVFlag> countryFlag, locCountryFlag;
    Platform::BVTemplatePtr m_rowHolderTemplate;
    std::vector<Platform::BVTemplatePtr> m_rowTemplates;
    Platform::BVNodePtr ResultsPlace;

    // ---- Criteria and results
    int32_t m_genderId = 0, m_countryId = 0, m_glonasId = 0;
    std::string m_genderSelected, m_countrySelected, m_glonasSelected;
    bool m_online = false;
    std::vector<Models::BVMUserPtr> m_users;
    std::vector<std::shared_ptr<Views::BVVScrollCellHolder>> m_userViews;

private:
    std::shared_ptr<BVVFlag> makeFlag(const Platform::BVNodePtr& place);
    std::string m_key;
    std::vector<std::string> m_signed;
    bool m_init = false;
};

} // namespace BV::Social
