// The bank in the window, by the mouse, against the local game service: the lobby bar's balance
// opens the bank, which shows the whole balance to the hundredth; the welcome bonus credits
// 1,000.00 once and its card goes from the list; "Pocket money" is ordered through the payment
// stand-in, its order is confirmed in a message whose OK closes it, and the bank shows the
// balance the service credited.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "bank/BVSBank.h"
#include "bank/BVVBankCell.h"
#include "host/BVScreenShots.h"
#include "model/users/BVMBuy.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <cstdlib>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

std::string textOf(const BVNodePtr& n)
{
    auto l = n ? n->component<Platform::BVLabel>() : nullptr;
    return l ? l->text() : std::string();
}

class BankDriver : public LobbyWalk {
public:
    std::string opened;                         // the top screen after the bar's balance
    std::string first, afterBonus, afterBuy;    // the bank's whole balance at each step
    std::string message;                        // the order's confirmation
    bool welcomeAfter = true;                   // the welcome bonus still listed after it was taken

    void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) override
    {
        auto* bank = dynamic_cast<Modules::Bank::BVSBank*>(screen());
        switch (m_step) {
        case 1: // the lobby bar's balance
            if (mouse.click(findNamed(scene.root(), "bankButton2")))
                m_step = 2;
            else if (++m_tries > 20)
                stop(host, "the lobby bar's balance takes no click");
            return;
        case 2:
            opened = top();
            if (!bank || !cell("free_registration")) {
                if (++m_tries > 40)
                    stop(host, "no bank with a welcome bonus on " + opened);
                return;
            }
            first = balance(bank);
            m_step = press(cell("free_registration")) ? 3 : 9;
            if (m_step == 9)
                stop(host, "the welcome bonus takes no click");
            return;
        case 3: // the list again, and the balance the service pushed
            if (!bank || balance(bank) == first) {
                if (++m_tries > 60)
                    stop(host, "the balance stayed " + first + " after the welcome bonus");
                return;
            }
            afterBonus = balance(bank);
            welcomeAfter = cell("free_registration") != nullptr;
            m_tries = 0;
            m_step = 6;
            return;
        case 6: // "Pocket money", the list dragged up until it shows
            if (press(cell("points_small"))) {
                m_step = 4;
            } else if (++m_scrolls > 8) {
                stop(host, "\"Pocket money\" takes no click");
            } else if (auto viewport = findNamed(bank ? bank->node() : nullptr, "Viewport")) {
                const auto r = Platform::boundsOf(viewport->worldCorners());
                const Platform::BVVector2 from{r.x + r.width / 2.0f, r.y + r.height / 3.0f};
                mouse.drag(from, {from.x, from.y + r.height / 3.0f});
            }
            return;
        case 4: { // the order's confirmation
            auto q = scene.root()->componentInChildren<Views::BVVModalYesNo>(false);
            if (!q || !shown(q)) {
                if (++m_tries > 60)
                    stop(host, "no confirmation of the order");
                return;
            }
            message = q->descrLabel ? q->descrLabel->text() : std::string();
            auto ok = q->noButton && shown(q->noButton) ? q->noButton : q->yesButton;
            if (!ok || !mouse.click(ok->node()))
                stop(host, "the confirmation's OK takes no click");
            else
                m_step = 5;
            return;
        }
        case 5:
            if (auto q = scene.root()->componentInChildren<Views::BVVModalYesNo>(false); q && shown(q)) {
                if (++m_tries > 20)
                    stop(host, "the confirmation stays after its OK");
                return;
            }
            if (!bank || balance(bank) == afterBonus) {
                if (++m_tries > 60)
                    stop(host, "the balance stayed " + afterBonus + " after the purchase");
                return;
            }
            afterBuy = balance(bank);
            if (const char* dir = std::getenv("BV_WINDOW_SHOTS"); dir && *dir)
                window->draw(std::filesystem::path(dir) / "bank-after-purchase.png");
            host.requestStop();
            return;
        }
    }

private:
    static std::string balance(Modules::Bank::BVSBank* bank) { return textOf(findNamed(bank->node(), "balanceText")); }
    std::shared_ptr<Modules::Bank::BVVBankCell> cell(const std::string& product) const
    {
        auto* bank = dynamic_cast<Modules::Bank::BVSBank*>(screen());
        if (!bank || !bank->ItemsPlace)
            return nullptr;
        for (const auto& n : bank->ItemsPlace->children())
            if (auto c = n->component<Modules::Bank::BVVBankCell>())
                if (c->model() && c->model()->m_productId == product)
                    return c;
        return nullptr;
    }
    bool press(const std::shared_ptr<Modules::Bank::BVVBankCell>& c)
    {
        if (!c)
            return false;
        auto button = findNamed(c->node(), "button");
        auto target = button && button->activeInHierarchy() ? button : c->node();
        if (!mouse.clickPoint(target) || !onScreen(*mouse.scene, target))
            return false;
        m_tries = 0;
        return mouse.click(target);
    }

    int m_scrolls = 0;
};

TEST(BankWindow, TheWholeBalanceShowsAndFollowsTheWelcomeBonusOnceAndAConfirmedPurchase)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BankDriver d;
    runLobbyWalk(d, "phone-portrait");
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.opened, "BVSBank");
    // The service's 123,456 hundredths, then the bonus's 1,000.00, then the 10,000.00 bought.
    EXPECT_EQ(d.first, "1,234.56");
    EXPECT_EQ(d.afterBonus, "2,234.56");
    EXPECT_FALSE(d.welcomeAfter) << "the welcome bonus is still offered after it was paid";
    EXPECT_EQ(d.message, "Thank you! Your order is done.");
    EXPECT_EQ(d.afterBuy, "12,234.56");
}

} // namespace
} // namespace BV::Test

#endif
