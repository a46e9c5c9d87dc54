/*
 * Turns bids, seat states and answer counts into what the table's windows and labels show, without
 * touching the scene. The bid grid is layered: canStep relies on step, which builds its targets
 * through exact, which accepts only what isContract allows. A seat's label is made in two passes,
 * first from its order and then corrected by the state of the deal.
 */
#include "games/preference/views/BVVPrefRules.h"

#include "games/preference/BVPrefTypes.h"

namespace BV::Game::Pref::Rules {

bool isContract(int32_t bid)
{
    const int32_t r = rangOfTheBid(bid);
    return r >= 6 && r <= 10 && suitOfTheBid(bid) <= 4;
}

namespace {
// The contract of rank, suit and talon, but only when it really has that form (eight no trump
// has no form without the talon).
int32_t exact(int32_t r, int32_t s, bool w)
{
    // The value is composed and then taken apart again. A combination with no encoding of its own,
    // or a rank outside 6 to 10, fails one of these tests and gives 0.
    const int32_t b = valueOfTheBidByRangAndBySuitWithPrikup(r, s, w);
    if (!isContract(b) || rangOfTheBid(b) != r || suitOfTheBid(b) != s)
        return 0;
    // The talon flag distinguishes bids only at no trump, so for suits 1 to 4 it is not compared.
    if (s == 0 && isTherePrikupInTheBid(b) != w)
        return 0;
    return b;
}
} // namespace

// Within a rank the suits run 1, 2, 3, 4, no trump with the talon, no trump without it. From rank
// 9 suit 4, SuitUp gives nine no trump with the talon, then the one without, then 0. At rank 8 the
// last form does not exist, so the second step already gives 0. The rank arrows keep the suit and
// the talon flag.
int32_t step(Arrow arrow, int32_t bid)
{
    if (!isContract(bid))
        return 0;
    const int32_t r = rangOfTheBid(bid), s = suitOfTheBid(bid);
    const bool w = isTherePrikupInTheBid(bid);
    switch (arrow) {
    case Arrow::RangUp: return exact(r + 1, s, w);
    case Arrow::RangDown: return exact(r - 1, s, w);
    case Arrow::SuitUp:
        if (s == 4)
            return exact(r, 0, true);
        if (s >= 1)
            return exact(r, s + 1, true);
        return w ? exact(r, 0, false) : 0;
    case Arrow::SuitDown:
        if (s >= 2)
            return exact(r, s - 1, true);
        if (s == 0)
            return w ? exact(r, 4, true) : exact(r, 0, true);
        return 0;
    }
    return 0;
}

bool canStep(Arrow arrow, int32_t bid, int32_t minBid)
{
    const int32_t next = step(arrow, bid);
    // Zero is tested by itself because it means no step, and a minimum of 0 or less would
    // otherwise let it through.
    return next != 0 && next >= minBid;
}

SeatLabel seatLabel(const SeatInput& in, const Lookup& text)
{
    SeatLabel out;
    if (!in.roundRun)
        return out;
    out.orderVisible = true;
    // First pass: the text the order alone would give. The switch below keeps it, replaces it or
    // clears it, but never changes which of the two widgets is visible.
    if (in.order > 0) {
        const int32_t rank = rangOfTheBid(in.order), suit = suitOfTheBid(in.order);
        if (suit >= 1 && suit <= 4) {
            out.orderVisible = false;
            out.contractVisible = true;
            out.rank = rank;
            out.suit = suit;
        } else if (in.order == BVPrefOrderMisere)
            out.orderText = text("pref.game.place_misere");
        else if (in.order == BVPrefOrderMisereNoPrikup)
            out.orderText = text("pref.game.place_misere_no_prikup");
        else if (in.order == BVPrefOrder9NoPrikup || in.order == BVPrefOrder10NoPrikup)
            out.orderText = std::to_string(rank) + text("pref.game.place_no_prikup");
        else
            out.orderText = std::to_string(rank);
    }
    // While bidding, 0 is a pass and a negative order, such as the initial -1, means the seat has
    // not spoken yet and stays blank. A positive order keeps its text.
    auto bidding = [&] {
        if (in.order == 0)
            out.orderText = text("pref.game.place_pass");
        else if (in.order < 0)
            out.orderText.clear();
    };
    // A pass wins over everything else. The declarer keeps the text of the order, and a defender
    // who has not answered is left blank.
    auto ruleP = [&] {
        if (in.pass)
            out.orderText = text("pref.game.place_pass");
        else if (!in.declarer)
            out.orderText.clear();
    };
    switch (in.state) {
    case BVPrefStateTorgovlya:
    case BVPrefStateSnos: bidding(); break;
    case BVPrefStateZakaz:
        if (!in.declarer)
            bidding();
        else if (in.order == BVPrefOrderExitWithout3)
            out.orderText = text("pref.game.place_exit_without3");
        break;
    case BVPrefStateMisereSelect:
        if (in.whist)
            out.orderText = text("pref.game.place_lovly");
        else
            ruleP();
        break;
    case BVPrefStateWhist:
        if (in.whist)
            out.orderText = text("pref.game.place_whist");
        else if (in.halfWhist)
            out.orderText = text("pref.game.place_half_whist");
        else
            ruleP();
        break;
    // During play a whisting seat is labelled by the game type: catching in a misere, whist in any
    // other game.
    default:
        if (in.whist)
            out.orderText = text(in.gameType == BVPrefGameTypeMisere ? "pref.game.place_lovly" : "pref.game.place_whist");
        else
            ruleP();
        break;
    }
    return out;
}

// Two or three answers map to as many buttons. A single answer opens a window only under the
// stalingrad rule, and 0 or more than 3 answers open none.
int32_t whistOrPassButtons(size_t answers, bool stalingrad)
{
    if (answers == 2 || answers == 3)
        return static_cast<int32_t>(answers);
    return answers == 1 && stalingrad ? 1 : 0;
}

const char* whistOrPassMessage(size_t answers)
{
    return answers == 3 ? "pref.game.vote_whist_or_pass_message2" : "pref.game.vote_whist_or_pass_message1";
}

std::string claimMessage(std::string text, const std::string& nick, int32_t tricks)
{
    // The search goes on behind the inserted text, so a replacement that contains its own marker
    // cannot loop forever.
    auto replace = [&text](const std::string& what, const std::string& with) {
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
            text.replace(at, what.size(), with);
    };
    // The number first: a nick is the user's own text and is never read for markers.
    replace("##TRICKS##", std::to_string(tricks));
    replace("##NICK##", nick);
    return text;
}

// Each column finds its free line on its own, so the columns may fill at different speeds. A full
// column of 4, 6, 8 that receives 10 becomes 6, 8, 10. A value below 1 is written as empty text,
// so the cell is highlighted but its line still counts as free next time.
void writeValues(Section& section, const std::array<int32_t, 4>& values)
{
    for (size_t c = 0; c < 4; ++c) {
        size_t line = 0;
        while (line < 3 && !section[line][c].text.empty())
            ++line;
        if (line == 3) {
            section[0][c].text = section[1][c].text;
            section[1][c].text = section[2][c].text;
            line = 2;
        }
        section[line][c].text = values[c] >= 1 ? std::to_string(values[c]) : std::string();
        section[line][c].highlight = true;
    }
}

// DL and MY both mean the bottom section. Callers must check for -1 before using the result as an
// index.
int32_t sectionOf(const std::string& align)
{
    if (align == "DL" || align == "MY")
        return 0;
    if (align == "UL")
        return 1;
    if (align == "UR")
        return 2;
    return -1;
}

} // namespace BV::Game::Pref::Rules
