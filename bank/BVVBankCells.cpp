/*
 * Fills the views of each offer kind and runs the countdowns, boxes and icon downloads that some
 * kinds need. A cell's setModel first lets the base store the offer, returns if there is none,
 * then writes texts and switches views by name. Cells with time left keep it in m_time and start
 * countdown(); onTimer then rewrites the text each second and calls stop() at the end. The free
 * and daily cells also write m_available into the offer itself, the same object that onPress()
 * hands to the owner, so a press is judged by the state the cell shows.
 */
#include "bank/BVVBankCells.h"

#include "bank/BVBank.h"
#include "bank/BVBankFormat.h"
#include "bank/BVBankShelf.h"
#include "common/http/BVImage.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSprite.h"
#include "session/BVSession.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <algorithm>

namespace BV::Modules::Bank {

using F = BVBankFormat;

namespace {
// kThin has places for six digits and kWide for eight. Amounts in hundredths change over at
// 100000000, which is 1 000 000 whole points.
constexpr const char* kThin = "### ##0";
constexpr const char* kWide = "## ### ##0";

// The step row of the daily and progress cells: backs from the current step on, done steps
// before it, the current mark on it, and each step's text under it.
void stepRow(BVVBankCell& cell, const BVMBuy& o, bool currents,
             const std::function<void(const std::string&, bool)>& show,
             const std::function<void(const std::string&, const std::string&)>& text)
{
    // The views count from 0 and m_steps from 1. With m_total 7 and m_current 2, views 0 and 1
    // show as done, backs start at view 2, and the text of view 2 is m_steps[3]. At most 16 views
    // are touched, and those from m_total up stay as the template has them.
    for (int32_t i = 0; i < std::min(o.m_total, 16); ++i) {
        const std::string at = std::to_string(i);
        show("m_progressBacks" + at, i >= o.m_current);
        show("m_progressSteps" + at, i < o.m_current);
        if (currents)
            show("m_progressCurrents" + at, i == o.m_current);
        auto step = o.m_steps.find(i + 1);
        text("m_progressTexts" + at, step == o.m_steps.end() ? std::string() : step->second);
    }
}

// Wraps the whole texture as one sprite with its pivot in the middle. The texture is dereferenced
// at once, so callers must rule out null.
Platform::BVSpritePtr spriteOf(const std::shared_ptr<Platform::BVTexture>& texture)
{
    auto s = std::make_shared<Platform::BVSprite>();
    s->name = "download";
    s->texture = texture;
    s->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    s->pivot = {0.5f, 0.5f};
    return s;
}
} // namespace

// ---- Points

void BVVBankBuyCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_price", F::price(o.m_price));
    text("m_currency", o.m_currency);
    // Only the external cell has the shortest pattern, for amounts below 1 000 whole points: 99900
    // (999) takes "##0" there and kThin in the plain cell, while 2500000 (25 000) takes kThin in
    // both.
    const bool narrow = external() && o.m_amount < 100000;
    text("m_amount", points(o.m_amount, narrow ? "##0" : o.m_amount < 100000000 ? kThin : kWide));
    text("m_profit", "+ " + points(o.m_profit, o.m_profit < 100000000 ? kThin : kWide));
    show("m_profit", o.m_profit > 0);
    show("m_profitImg", o.m_profit > 0);
    const auto& p = o.m_progressModel;
    // The progress must belong to this offer's bonus and have a step after the current one. The
    // count() test is also what keeps the at() below from throwing.
    const bool bonusStep = o.m_amountBonus > 0 && p && p->m_bonusId == o.m_bonusId && p->m_steps.count(p->m_current + 1);
    show("m_progress", bonusStep);
    show("m_progressImg", bonusStep);
    if (bonusStep) {
        // Runs after the profit views were set above, because it overrides them: the external cell
        // hides the profit in favour of the step's text, and the plain cell blanks the profit text
        // when the label has more than one character.
        if (external()) {
            text("m_progress", p->m_steps.at(p->m_current + 1));
            show("m_profit", false);
            show("m_profitImg", false);
        } else {
            text("m_progress", o.m_progressLabel);
            if (o.m_progressLabel.size() > 1)
                text("m_profit", "");
        }
    }
    // The theme picks between two stickers, so at most one shows; an offer without a progress
    // model gets the first.
    const bool pill = p && p->m_theme == "pill";
    show("m_progressSticker", o.m_progress >= 1 && !pill);
    show("m_progressSticker2", o.m_progress >= 1 && pill);
    // Exactly one of the three pictures shows, by whole points: up to and including 10 000 is low,
    // from 100 000 on is high, and what lies between is medium.
    show("m_low", o.m_amount <= 1000000);
    show("m_med", o.m_amount > 1000000 && o.m_amount < 10000000);
    show("m_hi", o.m_amount >= 10000000);
}

// ---- Status and exchange

void BVVBankStatusCell::fillStatus(const std::string& sprite)
{
    // Dereferences m_model unchecked: the setModel that calls this must have returned already when
    // there is no offer.
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_currency", o.m_currency);
    text("m_period", std::to_string(o.m_amountStatusPeriod) + localizable("bank.bankDays"));
    // These are whole points, not hundredths, so the limits are 999 and 999999 and the value goes
    // to F::pattern directly instead of through points(). For example, 1500 takes kThin.
    const int32_t per = o.m_amountStatusPoints;
    text("m_amount", F::pattern(per, per <= 999 ? "##0" : per <= 999999 ? kThin : kWide) +
                         localizable(m_usesIconForPts ? "bank.bankPerDay" : "bank.bankPointsPerDay"));
    // In this cell m_hi is the status picture, named by the caller's prefix plus the offer's
    // status. When the storage has no such sprite, the template's picture stays.
    if (auto n = view("m_hi"))
        if (auto image = n->component<Platform::BVImageGraphic>()) {
            auto storage = Views::BVVSpriteStorage::getInstance();
            if (auto s = storage ? storage->getSprite("bankStatuses", sprite + o.m_amountStatus) : nullptr)
                image->setSprite(s);
        }
}

void BVVBankStatusCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    text("m_price", F::price(m_model->m_price));
    fillStatus("ui_shop_status_");
}

void BVVBankExchangeCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    fillStatus("ui_shop_points_to_status_");
    // An exchange is paid in points, so the price gets the short points format and not F::price.
    text("m_price", Common::BVCommon::moneyFormattedPokerShort2(static_cast<int64_t>(m_model->m_price)));
}

void BVVBankExchangeCell::onDesc()
{
    if (!m_model)
        return;
    // The price is in whole points and the balance in hundredths: a price of 250 becomes 25000,
    // and a balance of 24999 is refused. The fraction of the price is cut before multiplying.
    const int64_t cost = static_cast<int64_t>(m_model->m_price) * 100;
    const std::string title = localizable("bank.modalExchangeTitle");
    if (balance() < cost) {
        yesNo(title, localizable("bank.bankLowBalance"), 800.0f, 400.0f, "OK", "OK", nullptr);
        return;
    }
    // The box can outlive the cell, for instance when a list reload clears the cells behind it.
    // The weak node turns a late "yes" into nothing.
    std::weak_ptr<Platform::BVNode> weak = node();
    yesNo(title, localizable("bank.bankExchange"), 800.0f, 400.0f, localizable("bank.bankYes", "Yes"),
          localizable("bank.bankNo", "No"), [weak] {
              if (auto c = componentOf<BVVBankExchangeCell>(weak))
                  c->doBuy();
          });
}

// ---- Free timer bonus

void BVVBankFreeCell::images()
{
    // The product id decides between the day pair of pictures and the other pair, and availability
    // decides within the pair, so exactly one of the four shows.
    const bool day = m_model->m_productId.find("day") != std::string::npos;
    const bool ready = m_model->m_available;
    show("m_wait", day && !ready);
    show("m_bonus", day && ready);
    show("m_wait1", !day && !ready);
    show("m_bonus1", !day && ready);
}

void BVVBankFreeCell::highBalance()
{
    // The limit is in hundredths and shows in whole points: 50000 gives "500.00" in m_expire and
    // "500" after the prefix. The message is written both in two parts and joined into
    // m_expirePrefix; a template needs only the views it uses.
    const int64_t min = infoLong("min_balance");
    text("m_expire", std::to_string(min / 100) + ".00");
    const std::string prefix = localizable("bank.bankHighBalance");
    text("m_prefix", prefix);
    text("m_expirePrefix", prefix + " " + std::to_string(min / 100));
}

void BVVBankFreeCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    // Balance changes run the same step as the tick, since the bonus depends on the balance
    // staying below the limit as well as on time.
    eventSign(BVSession::eventBalanceUpdate, &BVVBankCell::onTimer);
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_amount", points(o.m_amount, o.m_amount < 100000000 ? "###0" : kWide));
    show("m_amountIcon", false);
    images();
    text("m_free", localizable("bank.bankFree"));
    const int64_t min = infoLong("min_balance");
    const int64_t next = infoLong("next_buy");
    // Three states, with a limit of 50000: balance 20000 and next_buy 90 counts down from 90;
    // balance 20000 and next_buy 0 is ready; balance 60000 shows the limit whatever the time.
    if (balance() < min && next > 0) {
        m_time = next;
        const std::string prefix = localizable("bank.bankTimeLeft");
        text("m_expire", F::time(m_time));
        text("m_prefix", prefix);
        text("m_expirePrefix", prefix + " " + F::time(m_time));
        countdown();
    } else if (balance() < min) {
        show("m_amountIcon", true);
        text("m_prefix", localizable("bank.bankReady"));
        text("m_expirePrefix", localizable("bank.bankReady"));
        text("m_expire", "");
    } else {
        highBalance();
    }
}

void BVVBankFreeCell::onTimer(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    // A balance change takes a second off as well: the tick and the change share one step.
    m_time -= 1;
    // The balance is tested before the time, so reaching the limit ends the countdown even with
    // seconds left. stop() drops the balance subscription too, so this state holds until a model
    // is set again.
    if (balance() >= infoLong("min_balance")) {
        m_model->m_available = false;
        highBalance();
        show("m_amountIcon", false);
        stop();
    } else if (m_time > 0) {
        m_model->m_available = false;
        text("m_expire", F::time(m_time));
        text("m_expirePrefix", localizable("bank.bankTimeLeft") + " " + F::time(m_time));
        show("m_amountIcon", false);
    } else {
        text("m_prefix", localizable("bank.bankReady"));
        text("m_expirePrefix", localizable("bank.bankReady"));
        text("m_expire", "");
        show("m_amountIcon", true);
        // Lets the owner accept a press from now on, without waiting for a new list.
        m_model->m_available = true;
        stop();
    }
    // Comes last because the pictures are chosen by the m_available that the branches above have
    // just set.
    images();
}

// ---- Daily bonus

void BVVBankFreeDailyCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_amount", points(o.m_amount, kWide));
    show("m_amountIcon", false);
    // stepRow is a free function and cannot reach the cell's protected show() and text(), so it
    // gets them as lambdas.
    stepRow(*this, o, true, [this](const std::string& n, bool v) { show(n, v); },
            [this](const std::string& n, const std::string& t) { text(n, t); });
    const int64_t next = infoLong("next_buy");
    // A next_buy below 1 means ready now and starts no tick. The offer's own m_available is left
    // as it came.
    if (next < 1) {
        show("m_amountIcon", true);
        text("m_prefix", localizable("bank.bankReady"));
    } else {
        m_time = next;
        text("m_prefix", localizable("bank.bankTimeLeft") + " " + F::time(m_time));
        countdown();
    }
}

void BVVBankFreeDailyCell::onTimer(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    m_time -= 1;
    // With next_buy 2 the first tick shows one second left and the second makes the offer ready.
    // Setting m_available here is what opens the cell to a press.
    if (m_time < 1) {
        show("m_amountIcon", true);
        text("m_prefix", localizable("bank.bankReady"));
        m_model->m_available = true;
        stop();
    } else {
        show("m_amountIcon", false);
        m_model->m_available = false;
        text("m_prefix", localizable("bank.bankTimeLeft") + " " + F::time(m_time));
    }
}

// ---- Video, registration, rating and wall

void BVVBankFreeVideoCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_amount", points(o.m_amount, "#######0"));
    // A video without an amount hides the number and its icon together. Availability is read just
    // once here: this cell starts no countdown.
    show("m_amount", o.m_amount > 0);
    show("m_amountIcon", o.m_amount > 0);
    show("m_wait", !o.m_available);
    show("m_bonus", o.m_available);
    text("m_prefix", localizable(o.m_available ? "bank.bankVideo" : "bank.bankNoVideos"));
}

void BVVBankFreeBonusCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    text("m_name", m_model->m_title);
    text("m_amount", points(m_model->m_amount, "#######0"));
    text("m_free", localizable("bank.bankFree"));
    text("m_prefix", localizable("bank.bankReady"));
    show("m_bonus", m_model->m_available);
}

void BVVBankRateCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_amount", points(o.m_amount, o.m_amount < 100000000 ? "# ##0" : kWide));
    // Here the amount, not m_available, chooses the picture: an amount of 0 hides these three
    // views and shows m_wait in their place.
    for (const char* n : {"m_amount", "m_amountIcon", "m_bonus"})
        show(n, o.m_amount > 0);
    show("m_wait", o.m_amount == 0);
    text("m_prefix", localizable("bank.bankReady"));
}

void BVVBankWallCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    // Unlike in the rating cell, availability picks the picture, and the amount controls only its
    // own views further down.
    show("m_wait", !o.m_available);
    show("m_bonus", o.m_available);
    text("m_prefix", localizable("bank.bankReady"));
    text("m_amount", points(o.m_amount, o.m_amount < 100000000 ? "# ##0" : kWide));
    for (const char* n : {"m_amount", "m_amountImg", "m_amountIcon"})
        show(n, o.m_amount > 0);
}

// ---- Bonus progress

void BVVBankProgressCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    const int64_t n = F::daysLeft(o.m_lifetime);
    const int32_t word = F::dayWord(n);
    // Word form 1 is a text of its own without the number; the other two forms put the number of
    // days in front of the word.
    const std::string tail = word == 1 ? localizable("bank.bankActionLeft1")
                                       : std::to_string(n) + localizable(word == 2 ? "bank.bankActionLeft2"
                                                                                   : "bank.bankActionLeft3");
    text("m_amount", localizable("bank.bankActionLeft") + tail);
    // Passing false leaves out the current mark, which only the daily cell sets.
    stepRow(*this, o, false, [this](const std::string& v, bool on) { show(v, on); },
            [this](const std::string& v, const std::string& t) { text(v, t); });
}

void BVVBankProgressCell::onDesc()
{
    if (m_model)
        yesNo(m_model->m_title, m_model->m_description, 900.0f, 900.0f, "OK", "OK", nullptr);
}

// ---- Activity

std::string BVVBankActivityCell::countdownText(int64_t t) const
{
    return F::countdown(t, localizable("bank.bankActionLeft2"), localizable("bank.bankActionLeft3"));
}

void BVVBankActivityCell::setModel(const Common::BVObjectPtr& model)
{
    BVVBankCell::setModel(model);
    if (!m_model)
        return;
    const auto& o = *m_model;
    text("m_name", o.m_title);
    text("m_desc", o.m_description);
    // The text is set even though the view is hidden on the next line: the branches below may show
    // it in place of the step marks.
    text("m_avail", o.m_progressLabel.empty() ? localizable("bank.bankAvailable") : o.m_progressLabel);
    show("m_avail", false);
    text("m_amount", points(o.m_amount, o.m_amount < 100000000 ? "###0" : kWide));
    // The description and the amount exclude each other: an offer below one hundredth shows its
    // description.
    const bool amount = o.m_amount >= 1;
    show("m_desc", !amount);
    show("m_amount", amount);
    show("m_amountIcon", amount);
    auto mark = [](int32_t i) { return "m_progresses" + std::to_string(i); };
    // The marks make sense from two steps on, so a shorter activity shows m_avail instead.
    // Otherwise just the surplus is hidden: with m_total 5, marks 5 and 6 go.
    if (o.m_total < 2) {
        show("m_avail", true);
        for (int32_t i = 0; i < 7; ++i)
            show(mark(i), false);
    } else {
        for (int32_t i = std::max(o.m_total, 0); i < 7; ++i)
            show(mark(i), false);
    }
    // The mask can be longer than the row, which has seven marks.
    const size_t marks = std::min<size_t>(o.m_mask.size(), 7);
    if (o.m_actionType == "minigame") {
        show("m_free", true);
        text("m_free", "FREE");
        for (size_t i = 0; i < marks; ++i) {
            // An icon made for one step wins over the one shared by all steps with that mask
            // value. Value 1 at i = 2 looks up "mask1_3" first, then "mask1"; if neither exists,
            // the mark keeps the template's picture.
            const std::string own = "mask" + std::to_string(o.m_mask[i]) + "_" + std::to_string(i + 1);
            const std::string shared = "mask" + std::to_string(o.m_mask[i]);
            if (auto it = o.m_icons.find(own); it != o.m_icons.end())
                downloadMask(it->second, static_cast<int32_t>(i));
            else if (auto jt = o.m_icons.find(shared); jt != o.m_icons.end())
                downloadMask(jt->second, static_cast<int32_t>(i));
        }
        show("m_bonus", o.m_available);
        show("m_wait", !o.m_available);
        // A bonus game that cannot be played now gives up its marks for the label, if that has
        // more than one character. This must follow the m_total branch above, whose choice it
        // overrides.
        if (!o.m_available && o.m_progressLabel.size() > 1) {
            show("m_avail", true);
            for (int32_t i = 0; i < 7; ++i)
                show(mark(i), false);
        }
    } else {
        for (const char* n : {"m_free", "m_bonus", "m_wait"})
            show(n, false);
        // Other activities key their icons by the bare index from 0, so the mask gives only the
        // number of marks here and its values are not read.
        for (size_t i = 0; i < marks; ++i)
            if (auto it = o.m_icons.find(std::to_string(i)); it != o.m_icons.end())
                downloadMask(it->second, static_cast<int32_t>(i));
    }
    // Follows both branches because the countdown takes over m_free, replacing the "FREE" text.
    if (o.m_lifetime > 0) {
        m_time = o.m_lifetime;
        text("m_free", countdownText(m_time));
        countdown();
    }
    if (auto it = o.m_icons.find("logo"); it != o.m_icons.end())
        downloadLogo(it->second);
}

void BVVBankActivityCell::onTimer(const Common::BVEventPtr&)
{
    m_time -= 1;
    if (m_time < 1) {
        // Stops before asking for a new list, so the tick cannot send the request again while the
        // reply is on its way. The reloaded list decides what replaces this offer.
        stop();
        auto h = BVBankHost::current();
        if (auto bank = h ? h->bank() : nullptr)
            bank->getStore();
        return;
    }
    text("m_free", countdownText(m_time));
}

void BVVBankActivityCell::onDesc()
{
    if (m_model)
        yesNo(m_model->m_title, m_model->m_description, 900.0f, 900.0f, "OK", "OK", nullptr);
}

void BVVBankActivityCell::downloadMask(const std::string& url, int32_t index)
{
    auto image = std::make_shared<Common::Http::BVImage>();
    image->create();
    // The id carries the mark's index through the download; onMaskDownload reads it back to find
    // the view, so replies may come in any order.
    image->idSet(index);
    // Keeps a reference of the cell's own to the image after this method returns.
    m_downloads.push_back(image);
    std::weak_ptr<Platform::BVNode> weak = node();
    image->fromHttp(url, Common::BVCallback::bvCallback(
                             Common::BVAction::fn([weak](const Common::BVEventPtr& e) {
                                 if (auto c = componentOf<BVVBankActivityCell>(weak))
                                     c->onMaskDownload(e);
                             }),
                             nullptr));
}

void BVVBankActivityCell::downloadLogo(const std::string& url)
{
    auto image = std::make_shared<Common::Http::BVImage>();
    image->create();
    m_downloads.push_back(image);
    // The reply may come after a list reload has removed the cell, so it looks the cell up again
    // through the weak node.
    std::weak_ptr<Platform::BVNode> weak = node();
    image->fromHttp(url, Common::BVCallback::bvCallback(
                             Common::BVAction::fn([weak](const Common::BVEventPtr& e) {
                                 if (auto c = componentOf<BVVBankActivityCell>(weak))
                                     c->onImageDownload(e);
                             }),
                             nullptr));
}

void BVVBankActivityCell::onMaskDownload(const Common::BVEventPtr& event)
{
    auto image = event ? event->dataAs<Common::Http::BVImage>() : nullptr;
    // A failed download or one without a texture leaves the template's mark in place; spriteOf
    // needs a texture.
    if (!image || event->isError() || !image->image())
        return;
    if (auto n = view("m_progresses" + std::to_string(image->id())))
        if (auto g = n->component<Platform::BVImageGraphic>())
            g->setSprite(spriteOf(image->image()));
}

void BVVBankActivityCell::onImageDownload(const Common::BVEventPtr& event)
{
    auto image = event ? event->dataAs<Common::Http::BVImage>() : nullptr;
    if (!image || event->isError() || !image->image())
        return;
    // The logo has a single target view, so unlike the marks it needs no id.
    if (auto n = view("m_icon"))
        if (auto g = n->component<Platform::BVImageGraphic>())
            g->setSprite(spriteOf(image->image()));
}

} // namespace BV::Modules::Bank
