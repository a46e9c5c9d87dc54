// The bone kind: the bone model, its named containers, and the piece templates made for bones.

#include "game/cards/BVBoneKind.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMBoneCollection.h"
#include "game/cards/BVMBoneContainer.h"
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMBoneField.h"
#include "game/cards/BVMBoneSet.h"
#include "game/cards/BVMPieceImpl.h"

#include "core/BVCommon.h"

#include <limits>

namespace BV::Game::Cards {

// The member bodies come from BVMPieceImpl.h and are built here for bones. An explicit
// instantiation builds the ordinary members whether or not they are called, so BVBoneKind must
// supply whatever they use. These lines must stand in a namespace that encloses the templates, so
// they cannot move down into Bone.
template class BVMPiece<Bone::BVBoneKind>;
template class BVMPieceContainer<Bone::BVBoneKind>;
template class BVMPieceCollection<Bone::BVBoneKind, Bone::BVMBoneContainer>;
template class BVMPieceSet<Bone::BVBoneKind, Bone::BVMBoneContainer>;
template class BVMPieceDeck<Bone::BVBoneKind, Bone::BVMBoneCollection>;

} // namespace BV::Game::Cards

namespace BV::Game::Cards::Bone {

using BV::Common::BVCommon;

namespace {

// Tests one half of a two-digit text. Each half has a single decimal digit here and in the id,
// where it is stored plus one, so kMaxPips cannot grow past 8 without changing the numbering.
bool isPip(char c)
{
    return c >= '0' && c <= '0' + BVBoneKind::kMaxPips;
}

} // namespace

// ---- BVBoneKind

std::optional<int32_t> BVBoneKind::wireId(std::string_view text)
{
    if (text.size() == 1)
        return BVCommon::stringToInt(text);
    // "36" gives 10 * 4 + 7 = 47 and "00" gives 11, so a two-digit text never lands on the
    // one-character ids 0 to 9.
    if (text.size() == 2 && isPip(text[0]) && isPip(text[1]))
        return 10 * (text[0] - '0' + 1) + (text[1] - '0' + 1);
    return std::nullopt;
}

std::optional<int32_t> BVBoneKind::useEntry(std::string_view entry)
{
    if (entry.size() == 2 && entry[0] >= '0' && entry[0] <= '9' && entry[1] >= '0' && entry[1] <= '9') {
        // Past the double-six pips only the face-down bone's own number is taken: any other
        // would give a bone an id no bone has.
        const int32_t id = 10 * (entry[0] - '0') + (entry[1] - '0') + 11;
        // "36" gives 47, a real bone. "47" gives 58, whose units 8 are above the limit of 7, so
        // only the second test lets it through. With kMaxPips at 7 or more, 58 would also be the
        // id of a real bone.
        return isValidId(id) || id == kFaceDownUseId ? std::optional<int32_t>(id) : std::nullopt;
    }
    return wireId(entry);
}

std::string BVBoneKind::wireText(int32_t id)
{
    if (id <= 10)
        return std::to_string(id);
    // Undoes wireId: 47 splits into 4 and 7, and taking one from each gives "36".
    return std::to_string(id / 10 - 1) + std::to_string(id % 10 - 1);
}

bool BVBoneKind::isValidId(int32_t id)
{
    if (id >= 0 && id <= 9)
        return true;
    // 10 is no id, and neither is 20 or 18: both digits must lie in 1 to 7. The order of the
    // halves is not checked, so 74 passes as well as 47, though the deck makes only 47.
    const int32_t tens = id / 10, units = id % 10;
    return id > 10 && tens >= 1 && tens <= kMaxPips + 1 && units >= 1 && units <= kMaxPips + 1;
}

std::shared_ptr<BVMBone> BVBoneKind::make(int32_t id)
{
    auto b = BVMBone::bone();
    // The id is stored unchecked; readEntry gets its id from wireId first.
    b->setId(id);
    return b;
}

std::shared_ptr<BVMBone> BVBoneKind::makeFaceDown()
{
    return BVMBone::bone();
}

std::shared_ptr<BVMBone> BVBoneKind::makeGap()
{
    return BVMBone::gap();
}

std::shared_ptr<BVMBoneSet> BVBoneKind::makeSet()
{
    return BVMBoneSet::set();
}

std::shared_ptr<BVMBone> BVBoneKind::readEntry(std::string_view entry)
{
    const auto id = wireId(entry);
    return id ? make(*id) : nullptr;
}

int32_t BVBoneKind::findEntry(std::string_view entry)
{
    // Added in 64 bits and then capped, so a huge number cannot wrap round to another id. Unlike
    // wireId, this adds 11 to one-character entries too: "5" gives 16 here and 5 there.
    const int64_t id = int64_t{BVCommon::stringToInt(entry)} + 11;
    return id > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(id);
}

int32_t BVBoneKind::anyFindEntry(std::string_view entry)
{
    return BVCommon::stringToInt(entry);
}

std::string BVBoneKind::nodeText(const BVMBone& bone)
{
    return wireText(bone.id());
}

std::shared_ptr<BVMBone> BVBoneKind::readNode(const std::optional<std::string>& text)
{
    // A missing text means a face-down bone, while a text that names no bone gives null, so
    // callers must tell the two apart.
    return text ? readEntry(*text) : BVMBone::bone();
}

// ---- BVMBone

BVMBonePtr BVMBone::bone()
{
    return bone("0");
}

BVMBonePtr BVMBone::bone(std::string_view cid)
{
    auto b = std::make_shared<BVMBone>();
    const int64_t number = BVCommon::stringToInt(cid);
    // The length of the text decides, not its value: "0" stays 0, the face-down id, while "00"
    // becomes 11, the double blank. The text is not checked as in readEntry.
    const int64_t id = cid.size() == 1 ? number : number + 11;
    b->setId(static_cast<int32_t>(std::min<int64_t>(id, std::numeric_limits<int32_t>::max())));
    return b;
}

BVMBonePtr BVMBone::gap()
{
    auto b = std::make_shared<BVMBone>();
    // Must come before the flag is set: setId writes m_gap for ids up to 10 and would clear it
    // again for 0.
    b->setId(0);
    b->m_gap = true;
    return b;
}

std::vector<BVMBonePtr> BVMBone::bones(std::optional<std::string_view> str)
{
    std::vector<BVMBonePtr> out;
    const auto entries = pieceListSplit(str);
    if (entries.size() > kMaxPieceList) {
        BVCommon::log(std::string("BVMBone"), "!ERROR! bones: " + std::to_string(entries.size()) + " entries", std::string("red"));
        return {};
    }
    for (std::string_view entry : entries) {
        BVMBonePtr b = BVBoneKind::readEntry(entry);
        if (!b) {
            BVCommon::log(std::string("BVMBone"), "!ERROR! bones: no bone \"" + std::string(entry) + "\"",
                          std::string("red"));
            // One bad entry drops the whole list, including the bones already read, so a caller
            // never gets part of a hand. The result then looks the same as that of a list without
            // bones.
            return {};
        }
        out.push_back(std::move(b));
    }
    return out;
}

void BVMBone::setId(int32_t id)
{
    m_id = id;
    if (id > 10) {
        // The values are the pips plus one: 47 gives 4 and 7 for the bone 3-6. That leaves 0 free
        // to mean that no value is known.
        m_value1 = id / 10;
        m_value2 = id % 10;
    } else {
        m_value1 = m_value2 = 0;
        // Id 1 is the placeholder on the wire. A gap from gap() has id 0 instead, so the flag, not
        // the id, tells a gap.
        m_gap = id == 1;
    }
    if (auto v = view())
        v->setDisclosed(id == 0);
}

// ---- Factories of the named containers

std::shared_ptr<BVMBoneContainer> BVMBoneContainer::container()
{
    return std::make_shared<BVMBoneContainer>();
}

std::shared_ptr<BVMBoneContainer> BVMBoneContainer::container(std::optional<std::string_view> bones)
{
    auto c = container();
    c->fromString(bones);
    return c;
}

std::shared_ptr<BVMBoneCollection> BVMBoneCollection::collection()
{
    return std::make_shared<BVMBoneCollection>();
}

std::shared_ptr<BVMBoneCollection> BVMBoneCollection::collection(std::optional<std::string_view> bones)
{
    auto c = collection();
    c->fromString(bones);
    return c;
}

std::shared_ptr<BVMBoneSet> BVMBoneSet::set()
{
    return std::make_shared<BVMBoneSet>();
}

std::shared_ptr<BVMBoneSet> BVMBoneSet::set(std::optional<std::string_view> bones)
{
    auto s = set();
    s->fromString(bones);
    return s;
}

std::shared_ptr<BVMBoneField> BVMBoneField::field()
{
    return std::make_shared<BVMBoneField>();
}

std::shared_ptr<BVMBoneField> BVMBoneField::field(std::optional<std::string_view> bones)
{
    auto f = field();
    f->fromString(bones);
    return f;
}

std::shared_ptr<BVMBoneHand> BVMBoneHand::hand()
{
    return std::make_shared<BVMBoneHand>();
}

std::shared_ptr<BVMBoneHand> BVMBoneHand::hand(std::optional<std::string_view> bones)
{
    auto h = hand();
    h->fromString(bones);
    return h;
}

bool BVMBoneHand::compare(const BVMBone& first, const BVMBone& second)
{
    // A face-down bone has no values to compare, and equal ids have no order, so neither case asks
    // for a swap.
    if (first.id() == 0 || second.id() == 0 || first.id() == second.id())
        return false;
    if (second.value1() < first.value1())
        return true;
    return second.value2() < first.value2() || (second.value2() == first.value2() && second.id() < first.id());
}

// ---- BVMBoneDeck

std::shared_ptr<BVMBoneDeck> BVMBoneDeck::deck()
{
    auto d = std::make_shared<BVMBoneDeck>();
    List bones;
    // The second half starts at the first, so each pair is made once: 7 + 6 + ... + 1 = 28 bones,
    // from 11 to 77, with the smaller half in the tens.
    for (int32_t j = 0; j <= BVBoneKind::kMaxPips; ++j)
        for (int32_t i = j; i <= BVBoneKind::kMaxPips; ++i)
            bones.push_back(BVBoneKind::make(10 * (j + 1) + (i + 1)));
    d->setPieceTemplate(std::move(bones));
    return d;
}

std::shared_ptr<BVMBoneDeck> BVMBoneDeck::deck(std::optional<std::string_view> bones)
{
    auto d = deck();
    d->fromString(bones);
    return d;
}

} // namespace BV::Game::Cards::Bone
