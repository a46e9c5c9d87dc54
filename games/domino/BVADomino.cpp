/*
 * Turns server messages into bone moves, and the user's choice into a turn record. An offer first
 * draws bones from the stock, then marks what may be played; turnMakeSelf sends the answer and
 * lays the same bones locally, so the server's echo normally finds nothing left to do. Between
 * offer and answer, m_add holds the number of drawn bones to report, m_doubles the offered doubles
 * and m_doublesPlaced those already laid. A bone has a two-digit pip number, such as 66, and an id
 * 11 higher, here 77, which leaves id 0 for a face-down bone.
 */
#include "games/domino/BVADomino.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/cards/BVMBoneSet.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVDominoSounds.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <array>

namespace BV::Game::Domino {

using Bone::BVMBone;
using Bone::BVMBonePtr;
using Place::BVMDominoPlaceBase;
using Place::BVMDominoPlaceMy;

namespace {
constexpr float kDealDelay = 0.1f;
constexpr float kDrawDelay = 0.7f;
constexpr float kDrawStep = 0.1f;
constexpr float kShadeDelay = 1.0f;
constexpr int64_t kPassDelay = 1500;
constexpr int64_t kPassDelayReplace = 500;

// A seat without a user gives 0, so callers can compare ids without testing the chain of pointers
// themselves.
int32_t userIdOf(const BVMDominoPlaceBase* seat)
{
    return seat && seat->m_user && seat->m_user->m_user ? seat->m_user->id() : 0;
}

// The wire texts of a comma list that name bones; the others are logged by `log`.
template <class Log>
std::vector<std::string> boneTexts(const std::optional<std::string>& list, Log&& log)
{
    std::vector<std::string> out;
    if (!list || list->empty())
        return out;
    size_t at = 0;
    // The bound is inclusive so that a trailing comma still yields a last, empty text, which is
    // then checked like the others. After the final item `at` becomes size + 1, which ends the
    // loop.
    while (at <= list->size()) {
        const size_t comma = list->find(',', at);
        std::string text = list->substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? list->size() + 1 : comma + 1;
        if (Line::boneId(text))
            out.push_back(std::move(text));
        else
            log(text);
    }
    return out;
}

int32_t countOf(const std::optional<std::string>& list)
{
    if (!list || list->empty())
        return 0;
    // Counts items by their commas without checking the texts: "a,b,c" has two commas and gives 3.
    return static_cast<int32_t>(std::count(list->begin(), list->end(), ',')) + 1;
}
} // namespace

void BVADomino::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVADomino>(); });
}

bool BVADomino::onCreate()
{
    if (!BVGameControllerOf::onCreate())
        return false;
    // Nothing from an earlier game may count as an offered or laid double, or be reported as
    // drawn.
    m_doubles.clear();
    m_doublesPlaced.clear();
    m_add = 0;
    return true;
}

void BVADomino::onDestroy()
{
    m_doubles.clear();
    m_doublesPlaced.clear();
    BVGameCentralizedBase::onDestroy();
}

// ---- The deal

void BVADomino::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = domino();
    if (error || !model || !model->m_stock || !model->m_field)
        return;
    // The stock must be refilled before the loop below, because each seat's bones are taken out of
    // it. The line is emptied along with its list of laid bones and its cross flag, so that the
    // three agree.
    model->m_stock->clean();
    model->m_stock->fill(Line::kBones);
    model->m_field->clean();
    model->m_laid.clear();
    model->m_cross = false;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            // The position of a node in the list is also the seat index, so nodes and seats are
            // walked in step.
            auto* seat = model->seatAt(i);
            if (!u->isName("user") || !seat)
                continue;
            // A mismatch is only logged; the seat at this index still gets its bones.
            if (userIdOf(seat) != u->attrInt("id"))
                logErr("<color=red><b>onRoundBegin</b></color> invalid place order in context");
            seat->m_hand->clean();
            const auto deal = u->attrStr("cards.deal");
            std::shared_ptr<Bone::BVMBoneSet> bones;
            if (seat->isOwn()) {
                // The list is rebuilt from the readable texts alone, so one bad name costs that
                // bone and not the whole deal.
                std::string list;
                for (const auto& t : boneTexts(deal, [&](const std::string& bad) {
                         logErr("onRoundBegin: \"" + bad + "\" names no bone; it is not dealt");
                     }))
                    list += (list.empty() ? "" : ",") + t;
                bones = model->m_stock->bonesUse(list);
            } else {
                // Another player's bones arrive face down whatever the list says.
                bones = model->m_stock->bonesUseCount(countOf(deal));
            }
            if (bones)
                bones->move(model->m_stock, seat->m_hand, kDealDelay);
        }
    if (auto* my = model->seatMy())
        my->scoreHand();
    if (auto s = dominoSounds())
        s->playDominoShuffle(0.0f, 1.0f);
}

// ---- Offers

int32_t BVADomino::draw(const std::vector<BVMBonePtr>& bones, BVMDominoPlaceBase* seat)
{
    auto model = domino();
    // After a replace the bones jump into the hand at once. Otherwise they follow one another: the
    // third bone, i = 2, starts after 0.7 + 0.1 * 2 = 0.9.
    const bool instant = model->m_wasReplace;
    int32_t i = 0;
    for (const auto& b : bones) {
        b->move(model->m_stock, seat->m_hand, instant ? 0.0f : kDrawDelay + kDrawStep * static_cast<float>(i));
        ++i;
    }
    if (i > 0)
        if (auto s = dominoSounds())
            s->playDominoDobor(instant ? 0.0f : kDrawDelay, 1.0f);
    return i;
}

void BVADomino::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = domino();
    auto user = data ? data->node("user") : nullptr;
    if (!model || !user)
        return;
    auto* my = model->seatMy();
    auto turn = user->node("turn");
    auto* offered = place ? model->seatById(place->id()) : nullptr;
    const bool mine = my && offered == my;
    // Without a turn or a known seat there is nothing to offer, so my hand is put to rest and the
    // replace flag is used up.
    if (!turn || !offered) {
        if (my) {
            my->handActive(nullptr, false);
            my->handShadowed(nullptr, false);
        }
        model->m_wasReplace = false;
        return;
    }
    // These bones are only counted, so they stay unnamed. They are gathered before draw moves any
    // of them, so the index walk sees an unchanged stock, and it stops early if the stock holds
    // fewer than n.
    if (const int32_t n = turn->attrInt("countadd"); n > 0) {
        std::vector<BVMBonePtr> bones;
        for (int32_t i = 0; i < n && i < model->m_stock->boneCount(); ++i)
            bones.push_back(model->m_stock->boneAt(i));
        draw(bones, offered);
    }
    // The count belongs to one offer; a value left from the last one would be reported again in
    // the next record.
    m_add = 0;
    if (turn->isAttr("add")) {
        std::vector<BVMBonePtr> bones;
        for (const auto& t : boneTexts(turn->attrStr("add"), [&](const std::string& bad) {
                 logErr("onTurnOffer: \"" + bad + "\" names no bone; it is not drawn");
             })) {
            // Each text takes a face-down stock bone of its own; none left: skipped.
            BVMBonePtr found;
            // Bones already picked are still in the stock at this point, so the search through
            // `bones` keeps two texts from claiming the same one.
            for (const auto& b : model->m_stock->bones())
                if (b->id() == 0 && std::find(bones.begin(), bones.end(), b) == bones.end()) {
                    found = b;
                    break;
                }
            if (!found)
                continue;
            // The bone gets its identity before it moves, so the hand receives a known bone and
            // the set lists below can find it.
            found->setId(*Line::boneId(t));
            bones.push_back(found);
        }
        m_add = draw(bones, offered);
    }
    if (!my)
        return; // a watcher: the next offer to a seat still comes right after the return
    if (!mine) {
        // The offer is another seat's: my hand stays at rest.
        my->handActive(nullptr, false);
        my->handShadowed(nullptr, false);
        model->m_wasReplace = false;
        return;
    }
    m_myOfferOpen = true;
    for (const auto& b : my->m_hand->bones())
        b->m_possibleMoves = 0;
    // Shading waits for the drawn bones to arrive: with three of them it starts after 1.0 + 0.1 *
    // 3 = 1.3.
    const float delay = m_add > 0 ? kShadeDelay + kDrawStep * static_cast<float>(m_add) : 0.0f;
    // The whole hand is shaded first; the loop then lifts the shade from the bones of each offered
    // end.
    my->handShadowed(nullptr, true, false, delay);
    m_doubles.clear();
    m_doublesPlaced.clear();
    bool anySet = false;
    for (int32_t k = 1; k <= Line::kEnds; ++k) {
        const std::string name = "set" + std::to_string(k);
        const auto value = turn->attrStr(name);
        if (!value)
            continue;
        // Set before the names are checked, so an end that is dropped for an unknown bone still
        // rules out the automatic pass.
        anySet = true;
        BVBones listed;
        bool whole = true;
        for (const auto& text : Line::offerList(*value)) {
            const auto id = Line::boneId(text);
            const auto bone = id ? my->m_hand->boneFind(*id) : nullptr;
            if (!bone) {
                whole = false;
                logErr("onTurnOffer: " + name + " names \"" + text + "\", which is not in the hand; the end is not offered");
                break;
            }
            listed.push_back(bone);
        }
        // An end is offered with all its bones or not at all.
        if (!whole)
            continue;
        for (const auto& b : listed) {
            // Bit k stands for end k, and bit 0 is unused: a bone that fits ends 1 and 3 holds 2 +
            // 8 = 10. A double offered at several ends passes here more than once, hence the
            // search before it joins m_doubles.
            b->m_possibleMoves |= 1 << k;
            if (model->isOsel() && b->value1() == b->value2() &&
                std::find(m_doubles.begin(), m_doubles.end(), b) == m_doubles.end())
                m_doubles.push_back(b);
        }
        my->handShadowed(&listed, false, false, delay);
        my->handActive(&listed, true, false, delay);
    }
    // A lock is a choice only when there is a line to play on, and either several doubles are
    // offered or the cross has already been made.
    if (!m_doubles.empty() && model->m_field->boneCount() > 0 && (m_doubles.size() > 1 || model->m_cross))
        model->locksOffer();
    // Bones were handed out but no end was named, so the user has nothing to choose. The pass is
    // delayed to let the draw be seen, and is shorter after a replace, when the bones did not
    // travel.
    if (!anySet && turn->isAttr("add")) {
        eventSign(kPassEvent, &BVADomino::onPass);
        eventSchedule(kPassEvent, 1, 0, model->m_wasReplace ? kPassDelayReplace : kPassDelay);
    }
    // Cleared only now, because draw and the pass delay above both read it.
    model->m_wasReplace = false;
    my->scoreHand();
}

void BVADomino::onPass(const BV::Common::BVEventPtr&)
{
    // turnMadeForMe takes a signed event as a pass still waiting, so the sign must go once the
    // pass is on its way.
    eventUnsign(kPassEvent, &BVADomino::onPass);
    auto turn = BV::Common::BVData::bvData("turn");
    // The record of a pass holds no end; at most it reports how many bones were drawn.
    if (m_add != 0)
        turn->attrAdd("countadd", m_add);
    send(turn);
    auto model = domino();
    if (auto* my = model ? model->seatMy() : nullptr) {
        my->handActive(nullptr, false);
        my->handShadowed(nullptr, false);
    }
}

// ---- The user's move

void BVADomino::send(const BVDataPtr& turn)
{
    logMsg("turn " + turn->toString());
    // The offer counts as answered from here on, so the echo of this record is not mistaken for a
    // move made on my behalf.
    m_myOfferOpen = false;
    gameTurnMake(turn);
}

void BVADomino::turnDone()
{
    auto model = domino();
    auto* my = model ? model->seatMy() : nullptr;
    if (!my)
        return;
    model->locksHide();
    if (my->m_hand->boneCountNoGap() > 0)
        my->setLight(BVMGamePlaceLightWhite);
    my->handActive(nullptr, false);
    my->handShadowed(nullptr, false);
}

void BVADomino::turnMakeSelf(int32_t cardId, int32_t pos, bool lck)
{
    auto model = domino();
    auto* my = model ? model->seatMy() : nullptr;
    if (!my || pos < 1 || pos > Line::kEnds)
        return;
    // Equal digits make a double: 66 gives 6 and 6, while 65 gives 6 and 5.
    const bool isDouble = cardId / 10 == cardId % 10;
    const bool several = m_doubles.size() > 1;
    const bool empty = model->m_field->boneCount() == 0;
    const std::string text = Line::boneText(cardId + 11);
    const std::string end = "end" + std::to_string(pos);
    const std::string lock = "lock" + std::to_string(pos);
    // turnMakeUser looks for a "turn" node under its data, as in a server message, so a local
    // record needs this wrapper.
    auto wrap = [](const BVDataPtr& turn) {
        auto data = BV::Common::BVData::bvData("data");
        data->nodeAdd(turn);
        return data;
    };
    auto record = [&](int32_t e, int32_t p, bool l) {
        auto turn = BV::Common::BVData::bvData("turn");
        turn->attrAdd("end" + std::to_string(e), Line::boneText(p + 11));
        if (l)
            turn->attrAdd("lock" + std::to_string(e), 1);
        return turn;
    };
    // The record of several doubles: the drawn count first, then each double as laid.
    auto sendPlaced = [&] {
        auto turn = BV::Common::BVData::bvData("turn");
        if (m_add != 0)
            turn->attrAdd("countadd", m_add);
        for (int32_t code : m_doublesPlaced) {
            // Unpacks what was stored when the double was laid: 2166 is end 2, locked, pips 66.
            const int32_t e = code / 1000, l = code / 100 % 10, p = code % 100;
            turn->attrAdd("end" + std::to_string(e), Line::boneText(p + 11));
            if (l == 1)
                turn->attrAdd("lock" + std::to_string(e), 1);
        }
        send(turn);
        turnDone();
    };

    // The plain case is one bone and one record. It also covers a double on an empty line, and a
    // double when no other is offered.
    if (!several || !isDouble || empty) {
        auto turn = BV::Common::BVData::bvData("turn");
        turn->attrAdd(end, text);
        if (lck)
            turn->attrAdd(lock, 1);
        // The first double laid on a started line at this variant makes the cross, so the record
        // names it.
        if (model->isOsel() && !empty && !model->m_cross && isDouble)
            turn->attrAdd("cross", text);
        if (m_add != 0)
            turn->attrAdd("countadd", m_add);
        send(turn);
        turnMakeUserMy(wrap(turn), my);
        turnDone();
    } else if (model->m_cross) {
        // With the cross in place, several doubles may go in one turn. Each is laid locally at
        // once, but nothing is sent until the last of them is down.
        auto turn = record(pos, cardId, lck);
        if (m_add != 0)
            turn->attrAdd("countadd", m_add);
        turnMakeUserMy(wrap(turn), my);
        // Packs end, lock and pips into one number: pips 66, locked at end 2, give 2000 + 100 + 66
        // = 2166.
        m_doublesPlaced.push_back(cardId + 100 * (lck ? 1 : 0) + 1000 * pos);
        if (m_doublesPlaced.size() >= m_doubles.size()) {
            sendPlaced();
        } else {
            // The other offered doubles stay to be laid in this turn.
            my->handShadowed(nullptr, true);
            BVBones rest;
            // Doubles already laid have left the hand, so only those with a position there become
            // touchable again.
            for (const auto& d : m_doubles)
                if (my->m_hand->bonePos(d) >= 0)
                    rest.push_back(d);
            my->handShadowed(&rest, false);
            my->handActive(&rest, true, true);
            if (model->isOsel())
                model->locksOffer();
        }
    } else if (lck) {
        // Choosing the lock before there is a cross lays all the offered doubles together, each
        // one locked, and sends them as one record.
        for (const auto& d : m_doubles) {
            int32_t e = 0;
            // Takes the lowest end open to the double: a mask of 10, ends 1 and 3, gives end 1.
            for (int32_t k = 1; k <= Line::kEnds && e == 0; ++k)
                if (d->m_possibleMoves & (1 << k))
                    e = k;
            if (e == 0)
                continue;
            const int32_t p = Line::pips(d->id());
            turnMakeUserMy(wrap(record(e, p, true)), my);
            m_doublesPlaced.push_back(p + 1000 * e + 100);
        }
        sendPlaced();
    } else {
        // An unlocked double makes the cross and ends the turn alone, even though others were
        // offered.
        auto turn = BV::Common::BVData::bvData("turn");
        turn->attrAdd(end, text);
        turn->attrAdd("cross", std::to_string(cardId));
        if (m_add != 0)
            turn->attrAdd("countadd", m_add);
        send(turn);
        turnMakeUserMy(wrap(turn), my);
        turnDone();
    }
    my->scoreHand();
}

// ---- Moves

void BVADomino::turnMakeUser(const BVDataPtr& data, BVMDominoPlaceBase* seat)
{
    auto model = domino();
    auto turn = data ? data->node("turn") : nullptr;
    if (!model || !turn || !seat)
        return;
    // Only the presence of the attribute counts here, not its value, and it applies to each bone
    // of the record.
    const bool cross = turn->isAttr("cross");
    BVBones laid;
    for (int32_t k = 1; k <= Line::kEnds; ++k) {
        const std::string end = "end" + std::to_string(k);
        const auto text = turn->attrStr(end);
        if (!text)
            continue;
        // An unreadable text or a bone the seat cannot supply skips that end only; the remaining
        // ends are still laid.
        const auto id = Line::boneId(*text);
        if (!id) {
            logErr("turnMakeUser: " + end + " \"" + *text + "\" names no bone; it is not laid");
            continue;
        }
        // The bone is taken out of the hand here, which is why a second pass over the same record
        // would not find it.
        auto bone = seat->m_hand->boneUse(*id);
        if (!bone) {
            logErr("turnMakeUser: seat " + std::to_string(seat->id()) + " holds no bone for " + end + " \"" + *text + "\"");
            continue;
        }
        model->turnWithBone(bone, Line::slotOfEnd(k), cross, turn->isAttr("lock" + std::to_string(k)));
        laid.push_back(bone);
    }
    // Called once after the loop, so the bones of one turn are highlighted together.
    model->highlightLaid(laid);
}

void BVADomino::turnMakeUserMy(const BVDataPtr& data, BVMDominoPlaceBase* seat)
{
    turnMakeUser(data, seat);
}

void BVADomino::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = domino();
    if (error || !model || !data || !place)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto child = data->node(i);
        auto* seat = model->seatAt(i);
        // The node index must lead to the very seat the message is about; nodes without a turn are
        // passed over.
        if (!child->isName("user") || !child->node("turn") || !seat || seat->id() != place->id())
            continue;
        // Unlike the deal, a wrong user stops the whole message, so no move is played from another
        // person's hand.
        if (userIdOf(seat) != child->attrInt("id")) {
            logErr("<color=red><b>onTurnMake</b></color> invalid place order in turn");
            return;
        }
        if (seat->isOwn())
            turnMadeForMe(child, seat);
        else
            turnMakeUser(child, seat);
    }
}

// My own moves were laid when sent, so their echo changes nothing. A move of my seat whose bone
// my hand still holds, or any move of my seat while my offer was unanswered (a pass made for
// me too), is one the server made for me when my time ran out: it is laid, and my offer (a pass
// still waiting to go, the doubles still to lay, the lock buttons, my touchable bones) is over.
// The doubles of a crossed turn I had begun to lay never went out: they come back to my hand
// first, so the line shows what the server laid and nothing else.
void BVADomino::turnMadeForMe(const BVDataPtr& data, BVMDominoPlaceBase* seat)
{
    auto turn = data->node("turn");
    // Tells whether at least one bone of the record is still in my hand, which means it was not
    // laid from here.
    auto holdsABone = [&] {
        for (int32_t k = 1; k <= Line::kEnds; ++k) {
            const auto text = turn->attrStr("end" + std::to_string(k));
            const auto id = text ? Line::boneId(*text) : std::nullopt;
            if (id && seat->m_hand->boneFind(*id))
                return true;
        }
        return false;
    };
    const bool passWaiting = eventIsSign(kPassEvent);
    const bool open = m_myOfferOpen;
    // This is the ordinary echo: the bones have left the hand, no pass waits and the offer was
    // answered.
    if (!holdsABone() && !passWaiting && !open)
        return;
    m_myOfferOpen = false;
    logMsg("onTurnMake: the server moved for me " + turn->toString());
    // Doubles are recalled only while the offer was open. After send the list may still be filled,
    // but those bones really were played and must stay on the line.
    if (open && !m_doublesPlaced.empty()) {
        auto model = domino();
        BVBones placed;
        for (int32_t code : m_doublesPlaced)
            if (auto b = model->m_field->boneFind(code % 100 + 11))
                placed.push_back(b);
        model->takeBack(placed, seat->m_hand);
    }
    m_doubles.clear();
    m_doublesPlaced.clear();
    if (passWaiting) {
        // The waiting pass is cancelled, or it would go out later as an answer to a turn that is
        // already over.
        eventUnschedule(kPassEvent);
        eventUnsign(kPassEvent, &BVADomino::onPass);
    }
    // Asked again because the recalled doubles are back in the hand and may be the very bones the
    // server laid. For a pass it stays false and nothing is laid.
    if (holdsABone())
        turnMakeUserMy(data, seat);
    turnDone();
    if (auto* my = domino()->seatMy())
        my->scoreHand();
}

// ---- The round result

BVMGameRoundResultPtr BVADomino::onRoundResultReceive(const BVDataPtr& data)
{
    auto model = domino();
    auto result = BVMGameRoundResult::result();
    if (!model)
        return result;
    // Indexed by seat id 1 to 4, so slot 0 is unused. Both arrays start with the current scores,
    // so a seat the data leaves out ends with a gain of 0.
    std::array<int32_t, 5> before{}, after{};
    for (int32_t id = 1; id <= 4; ++id)
        if (auto* seat = model->seatById(id))
            before[static_cast<size_t>(id)] = after[static_cast<size_t>(id)] = seat->m_scoreGame;
    int32_t maxNew = 0, maxGain = 0;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto u = users->node(i);
            auto* seat = model->seatAt(i);
            if (!u->isName("user") || !seat || seat->id() < 1 || seat->id() > 4)
                continue;
            const auto at = static_cast<size_t>(seat->id());
            // The old score was saved above, because this call overwrites it and the gain is the
            // difference.
            seat->setScoreGame(u->attrInt("game.score"));
            after[at] = seat->m_scoreGame;
            maxNew = std::max(maxNew, after[at]);
            maxGain = std::max(maxGain, after[at] - before[at]);
        }
    const std::string suffix = model->handle() == "domino_classical" ? "1" : "";
    for (int32_t i = 0; i < model->placeCount(); ++i) {
        auto* seat = model->seatAt(i);
        if (!seat || seat->id() < 1 || seat->id() > 4)
            continue;
        const auto at = static_cast<size_t>(seat->id());
        const int32_t gain = after[at] - before[at];
        // Each seat that gained counts as a winner, and each seat level with the top score as a
        // leader. If scores go from 10 and 20 to 25 and 20, the gains are 15 and 0, and the first
        // seat gets both labels.
        const bool won = maxGain > 0 && gain > 0;
        const bool leads = maxNew > 0 && after[at] == maxNew;
        result->add(seat->m_user ? seat->m_user->m_user : nullptr, gain, won ? "domino.game.round_vyigral" + suffix : "",
                    after[at], leads ? "domino.game.vyigryvaet" + suffix : "");
    }
    if (auto* my = model->seatMy())
        my->setScoreRound(0);
    return result;
}

} // namespace BV::Game::Domino

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Domino::BVMDomino,
                                            BV::Game::Domino::Convention::BVMDominoConvention,
                                            BV::Game::Domino::Context::BVMDominoContext>;
