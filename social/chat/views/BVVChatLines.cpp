/*
 * Shows one message in the parts of a line, closes the waits on screen and strips line feeds, for
 * the views that share these helpers. It keeps no state, and a line part passed as null is
 * skipped.
 */
#include "social/chat/views/BVVChatLines.h"

#include "model/users/BVMUser.h"
#include "social/chat/views/BVVSmileText.h"
#include "social/views/BVVUser.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

namespace BV::Social {

void showLine(BVVUser* badge, Platform::BVLabel* text, BVVSmileText* smile, Platform::BVLabel* time,
              const Models::BVMUserPtr& sender, const std::string& message, const std::function<std::string()>& stamp)
{
    if (badge)
        badge->setUser(sender, false);
    if (text)
        text->setText(message);
    if (smile) {
        // The service's own senders (ids up to 9) may carry markup; people's texts are text.
        smile->setMarkup(sender && sender->id() <= 9);
        smile->setText(message);
    }
    if (time && stamp) {
        const std::string t = stamp();
        // Only what follows the last space is shown: "Monday 14:30" gives "14:30", and a stamp
        // without a space is shown whole. The stamp is not asked for when the line has no time
        // label.
        const size_t sp = t.find_last_of(' ');
        time->setText(sp == std::string::npos ? t : t.substr(sp + 1));
    }
}

void hideWaits()
{
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitHide();
    if (auto* nav = Views::BVNavigatorBase::navigator())
        if (auto* top = nav->LastSceneInStack(); top && top->layout())
            top->layout()->waitHide();
}

std::string withoutLineFeeds(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != '\n')
            kept += c;
    return kept;
}

} // namespace BV::Social
