/*
 * Builds the billiards seat and keeps its icon, score and pocketed balls in step with the
 * BVMBilliardsPlace model. buildSeat creates the images and labels that BVVBilliardsSeat later
 * fills. Creation, updates, turn offers and the end of a drawn hit lead to updateBilliardsPlace,
 * which schedules scoreAndBallsSet 0.2 s later. Between eDrawHitStart and eDrawHitEnd m_isDrawHit
 * holds that refresh back, so the seat does not show a result while the hit is still being drawn.
 * Faults leave the seat as eSeatMessage events.
 */
#include "games/billiards/views/BVVBilliardsPlace.h"

#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/views/BVVBallMovement.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVMGameUser.h"
#include "game/views/BVVGameTemplates.h"
#include "model/users/BVMUser.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

namespace BV::Game::Billiards {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

// Snooker decides by ballOn alone; pool ignores ballOn and decides by the pocketed count first,
// then by the group.
BVBallIcon ballIcon(const std::string& handle, int32_t ballOn, bool solids, bool stripes, size_t pocketed)
{
    if (handle == "snooker") {
        // Also covers the 0 that scoreAndBallsSet passes when this seat has no offer, and keeps
        // the index into ids in range.
        if (ballOn < 1 || ballOn > 8)
            return {};
        // Any colour: the gold ring of a free choice.
        if (ballOn == 8)
            return {true, "billiards_sight", Style::gold};
        // Ball on 1 takes ids[0] = 1, 2 takes ids[1] = 16 and 7 takes ids[6] = 21. The table has
        // seven entries, so 8 must have returned before this.
        static const int32_t ids[] = {1, 16, 17, 18, 19, 20, 21};
        return {true, "billiards_ball", ballLook(ids[ballOn - 1], true).tint};
    }
    if (handle != "pool_8" && handle != "pool_9")
        return {};
    // Seven pocketed balls complete a group, which leaves the eight. This has to come before the
    // group tests, or the seat would go on showing its group's ball.
    if (pocketed > 6)
        return {true, "billiards_ball", ballLook(8, false).tint};
    if (solids)
        return {true, "billiards_ball", ballLook(1, false).tint};
    if (stripes)
        return {true, "billiards_ball_band", ballLook(9, false).tint};
    // No group yet, so there is no icon to show.
    return {};
}

std::vector<int32_t> pocketedPictures(const std::string& handle, const std::vector<int32_t>& solids,
                                      const std::vector<int32_t>& stripes)
{
    // The result has kPocketedPictures entries whatever the input; 0 marks an empty place.
    std::vector<int32_t> out(kPocketedPictures, 0);
    if (handle != "pool_8" && handle != "pool_9")
        return out;
    // Only one group is shown, stripes when solids is empty. Stripes {9, 12} with no solids give
    // 9, 12 and then zeros.
    const auto& group = solids.empty() ? stripes : solids;
    for (size_t k = 0; k < group.size() && k < kPocketedPictures; ++k)
        // A number that is no ball of the set has no picture.
        out[k] = group[k] >= 1 && group[k] <= 15 ? group[k] : 0;
    return out;
}

namespace {

// The English texts, where a client has no texts file.
std::string faultFallback(const std::string& key)
{
    static const std::pair<const char*, const char*> texts[] = {
        {"billiards.game.fault_pocketed_cue_ball", "Foul: the cue ball was pocketed"},
        {"billiards.game.fault_turn_no_collision", "Foul: no ball was hit"},
        {"billiards.game.fault_eight_ball_first", "Foul: the eight ball was hit first"},
        {"billiards.game.fault_wrong_ball_opponent", "Foul: an opponent's ball was hit first"},
        {"billiards.game.fault_wrong_ball_pocketed", "Foul: a wrong ball was pocketed"},
        {"billiards.game.fault_wrong_ball_first", "Foul: a wrong ball was hit first"},
        {"billiards.game.fault_successive_red_red", "Foul: two reds in succession"},
        {"billiards.game.fault_multiple_colors", "Foul: more than one colour"},
        {"billiards.game.fault_plant", "Foul: a plant"},
        {"billiards.game.fault_safety", "Foul: safety rule"},
    };
    // A key that is not in the table gets the plain "Foul".
    for (const auto& [k, t] : texts)
        if (key == k)
            return t;
    return "Foul";
}

// Extends the common seat with the billiards parts. If no Seat comes back, the node is returned
// without them.
template <class Seat>
Platform::BVNodePtr buildSeat(const std::string& key)
{
    Platform::BVNodePtr n;
    auto seat = BVVGameTemplates::buildSeatAs<Seat>(key, &n);
    if (!seat)
        return n;
    auto badge = n->find("Badge");
    // A seat without a badge carries the parts on its root node.
    auto at = badge ? badge : n;
    // The ball icon in the badge's top-left corner, the break (or the pocketed count) in its top-right.
    auto icon = Kit::part(at, "BallIcon");
    Kit::place(icon, {0.0f, 1.0f}, {22.0f, 22.0f}, {Style::gap, -Style::gap});
    seat->m_ball = Kit::image(icon, "billiards_ball");
    // The picture must not take pointer input from what lies under it.
    seat->m_ball->setRaycastTarget(false);
    // Hidden until scoreAndBallsSet finds an icon to show.
    icon->setActive(false);
    // The group's pocketed balls under the break, right of the avatar: two rows of four and three.
    auto row = Kit::part(at, "Pocketed");
    constexpr float kSmall = 12.0f, kStep = kSmall + 2.0f;
    Kit::place(row, {1.0f, 1.0f}, {4.0f * kStep, 2.0f * kStep}, {-Style::gap / 2.0f, -Style::gap - 24.0f});
    for (size_t k = 0; k < kPocketedPictures; ++k) {
        auto b = Kit::part(row, "Ball" + std::to_string(k));
        // Four to a row with a step of 14: k = 5 is column 1, row 1, so it sits at x 14, y -14.
        // The integer division k / 4 gives the row.
        Kit::place(b, {0.0f, 1.0f}, {kSmall, kSmall},
                   {static_cast<float>(k % 4) * kStep, -static_cast<float>(k / 4) * kStep});
        auto image = Kit::image(b, "billiards_ball");
        image->setRaycastTarget(false);
        // The order matters: scoreAndBallsSet puts pictures[k] into m_balls[k].
        seat->m_balls.push_back(image);
        b->setActive(false);
    }
    auto brk = Kit::part(at, "Break");
    Kit::place(brk, {1.0f, 1.0f}, {48.0f, 22.0f}, {-Style::gap / 2.0f, -Style::gap});
    seat->m_break = Kit::label(brk, Style::textSmall, Style::gold);
    seat->m_break->setRaycastTarget(false);
    // The foul has no place of its own in the badge (it drew over the avatar): the table's status
    // line over the table shows it with the nick.
    return n;
}

} // namespace

Platform::BVTemplatePtr billiardsSeatTemplate(const std::string& key)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    const std::string name = "BVVBilliardsSeat_" + key;
    // One template per key; a later call gets the one already registered.
    if (auto t = lib.get(name))
        return t;
    // The key is captured by value because the builder can run after the caller's string is gone.
    if (key == "MY")
        return lib.add(name, [key] { return buildSeat<BVVBilliardsPlaceMy>(key); });
    return lib.add(name, [key] { return buildSeat<BVVBilliardsPlace>(key); });
}

template <class Base>
BVMBilliardsPlace* BVVBilliardsSeat<Base>::seat() const
{
    // Null while the model is missing or is no billiards place. The pointer is borrowed and is
    // fetched anew for each use.
    return dynamic_cast<BVMBilliardsPlace*>(this->model().get());
}

template <class Base>
void BVVBilliardsSeat<Base>::onCreate()
{
    Base::onCreate();
    if (m_break)
        m_break->setText("");
    m_isDrawHit = false;
    // Also makes the break label visible, since message and break take turns.
    hideMessage();
    this->eventSign(BVEB::eTurnOffer, &BVVBilliardsSeat<Base>::onTurnOffer);
    this->eventSign(BVEB::eDrawHitStart, &BVVBilliardsSeat<Base>::onDrawHiStart);
    this->eventSign(BVEB::eDrawHitEnd, &BVVBilliardsSeat<Base>::onDrawHitEnd);
    updateBilliardsPlace();
}

template <class Base>
void BVVBilliardsSeat<Base>::onDestroy()
{
    Base::onDestroy();
    // Has to name the same events and handlers that onCreate signed.
    this->eventUnsign(BVEB::eTurnOffer, &BVVBilliardsSeat<Base>::onTurnOffer);
    this->eventUnsign(BVEB::eDrawHitStart, &BVVBilliardsSeat<Base>::onDrawHiStart);
    this->eventUnsign(BVEB::eDrawHitEnd, &BVVBilliardsSeat<Base>::onDrawHitEnd);
}

template <class Base>
void BVVBilliardsSeat<Base>::update()
{
    Base::update();
    updateBilliardsPlace();
}

template <class Base>
void BVVBilliardsSeat<Base>::updateBilliardsPlace()
{
    if (!seat())
        return;
    // The callback holds the node weakly, so it neither keeps the seat alive nor touches self once
    // the node is gone.
    std::weak_ptr<Platform::BVNode> alive = this->node();
    auto* self = this;
    Platform::BVEngineTime::current()->invoke(alive, "scoreAndBallsSet", 0.2, [self, alive] {
        if (alive.lock())
            self->scoreAndBallsSet();
    });
}

template <class Base>
void BVVBilliardsSeat<Base>::scoreAndBallsSet()
{
    auto* s = seat();
    // A refresh scheduled before a hit can fall due while it is being drawn. It may be dropped,
    // because onDrawHitEnd schedules another.
    if (!s || m_isDrawHit)
        return;
    if (s->m_isFault)
        showFault();
    const std::string handle = BVMBilliardsParam::handle();
    int32_t ballOn = 0;
    bool offered = false;
    if (m_userTurnOffer) {
        // An offer to another user leaves ballOn at 0, which hides the snooker icon on this seat.
        offered = m_userTurnOffer->attrInt("id") == s->userId();
        ballOn = offered ? m_userTurnOffer->attrInt("turn.ball_on") : 0;
    }
    BVBallIcon icon;
    if (handle == "snooker") {
        icon = ballIcon(handle, ballOn, false, false, 0);
        // A break of 0 shows as blank, not as "0".
        if (m_break)
            m_break->setText(s->m_break > 0 ? std::to_string(s->m_break) : std::string());
    } else {
        icon = ballIcon(handle, 0, s->isSolids(), s->isStripes(), s->ballsCount());
        if (m_break)
            m_break->setText(s->isCount() ? std::to_string(s->ballsCount()) : std::string());
    }
    // For snooker the list is all zeros, so the small pictures are all switched off.
    const auto pictures = pocketedPictures(handle, s->m_solids, s->m_stripes);
    for (size_t k = 0; k < m_balls.size() && k < pictures.size(); ++k) {
        auto& image = m_balls[k];
        auto n = image ? image->node() : nullptr;
        if (!n)
            continue;
        // Switches off as well as on, so balls of an earlier state disappear.
        n->setActive(pictures[k] > 0);
        if (pictures[k] > 0) {
            const auto look = ballLook(pictures[k], false);
            image->setSprite(Kit::sprite(look.stripe ? "billiards_ball_band" : "billiards_ball"));
            image->setColor(look.tint);
        }
    }
    if (m_ball) {
        if (auto n = m_ball->node())
            n->setActive(icon.shown);
        if (icon.shown) {
            m_ball->setSprite(Kit::sprite(icon.sprite));
            // Also replaces the grey that onDrawHiStart put on the icon.
            m_ball->setColor(icon.tint);
        }
    }
}

template <class Base>
void BVVBilliardsSeat<Base>::showFault()
{
    auto* s = seat();
    if (!s)
        return;
    const auto f = faultMessage(s->m_faultReason);
    // A reason without a key produces no message.
    if (!f.key)
        return;
    std::string text = this->localizable(f.key, faultFallback(f.key));
    // With the fallback texts, a reason that has points and the snooker note, 4 points and
    // m_faultSnooker 1 add " penalty 4 (snookered)". The note depends on withPoints too.
    if (f.withPoints) {
        text += " " + this->localizable("billiards.game.fault_points", "penalty") + " " + std::to_string(s->m_faultData);
        if (f.snookerNote && s->m_faultSnooker == 1)
            text += " " + this->localizable("billiards.game.snooker", "(snookered)");
    }
    showMessage(text);
}

template <class Base>
void BVVBilliardsSeat<Base>::showMessage(const std::string& txt)
{
    // An empty text is not sent, yet it still reaches the seat's own message object below.
    if (!txt.empty()) {
        auto d = Common::BVData::bvData("message");
        auto* s = seat();
        auto user = s && s->m_user ? s->m_user->m_user : nullptr;
        const std::string nick = user ? user->nick().value_or("") : std::string();
        d->attrAdd("text", nick.empty() ? txt : nick + ": " + txt);
        this->eventSend(BVEB::eSeatMessage, d);
    }
    // A seat without a message object stops here; the event has to be sent before this, or its
    // fault would go unannounced.
    if (!m_messageObject || !m_message)
        return;
    m_message->setText(txt);
    m_messageObject->setActive(true);
    // The break makes way for the message until hideMessage brings it back after 6 s.
    if (auto n = m_break ? m_break->node() : nullptr)
        n->setActive(false);
    std::weak_ptr<Platform::BVNode> alive = this->node();
    auto* self = this;
    Platform::BVEngineTime::current()->invoke(alive, "hideMessage", 6.0, [self, alive] {
        if (alive.lock())
            self->hideMessage();
    });
}

template <class Base>
void BVVBilliardsSeat<Base>::hideMessage()
{
    if (m_messageObject)
        m_messageObject->setActive(false);
    if (m_message)
        m_message->setText("");
    if (auto n = m_break ? m_break->node() : nullptr)
        n->setActive(true);
}

template <class Base>
void BVVBilliardsSeat<Base>::onTurnOffer(const Common::BVEventPtr& e)
{
    // An event without data clears the stored offer. During a drawn hit the offer is only stored,
    // and the refresh after onDrawHitEnd reads it.
    m_userTurnOffer = e ? e->dataAs<Common::BVData>() : nullptr;
    if (!m_isDrawHit)
        updateBilliardsPlace();
}

template <class Base>
void BVVBilliardsSeat<Base>::onDrawHiStart(const Common::BVEventPtr&)
{
    m_isDrawHit = true;
    // Greys the icon for the length of the hit; the next refresh that shows an icon restores its
    // tint.
    if (m_ball)
        m_ball->setColor({0.7f, 0.7f, 0.7f, 1.0f});
}

template <class Base>
void BVVBilliardsSeat<Base>::onDrawHitEnd(const Common::BVEventPtr&)
{
    // The flag must be down when the scheduled refresh runs, or scoreAndBallsSet would return
    // without drawing.
    m_isDrawHit = false;
    updateBilliardsPlace();
}

// The member bodies are in this .cpp, so other sources can link only against the bases
// instantiated here; a further base needs its own line.
template class BVVBilliardsSeat<BVVGamePlace>;
template class BVVBilliardsSeat<BVVGamePlaceMy>;

} // namespace BV::Game::Billiards
