/*
 * Checks how BVMObject keeps a numeric id, a text key and a text index in step, and how BVError
 * uses the same id and index for its code. The object tests drive the setters in turn and read the
 * values back, with a small subclass counting the change notifications. The error tests cover the
 * empty record, the narrowing of wide codes and the set of codes that knownError accepts.
 */
#include "core/BVError.h"
#include "core/BVMObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

using namespace BV::Common;

namespace {

class Counting : public BVMObject {
public:
    Counting() : BVMObject("Counting", 5) {}
    void onIndexChange() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST(ModelObject, IdKeyAndIndexFollowTheLastSetter)
{
    auto m = std::make_shared<BVMObject>("BVMObject", 42);
    EXPECT_EQ(m->id(), 42);
    EXPECT_EQ(m->index(), "42");
    EXPECT_EQ(m->key(), "");
    m->setKey("k1");
    EXPECT_EQ(m->index(), "k1");
    EXPECT_EQ(m->id(), 42);
    // Setting the index also parses it into the id but leaves the key alone. From here on key and
    // index differ, because setId rewrites the index and not the key.
    m->setIndex("7");
    EXPECT_EQ(m->id(), 7);
    EXPECT_EQ(m->key(), "k1");
    EXPECT_EQ(m->index(), "7");
    m->setId(-3);
    EXPECT_EQ(m->index(), "-3");
    EXPECT_EQ(m->key(), "k1");
}

TEST(ModelObject, IndexThatIsNotANumberReadsAsStringToInt)
{
    BVMObject m("BVMObject", 9);
    m.setIndex("abc");
    EXPECT_EQ(m.id(), 0);
    EXPECT_EQ(m.index(), "abc");
    m.setIndex("12.9");
    EXPECT_EQ(m.id(), 12);
    // The number does not fit an int32_t, so the id stops at 2147483647, which is 2^31 - 1,
    // instead of wrapping round.
    m.setIndex("99999999999");
    EXPECT_EQ(m.id(), 2147483647);
}

TEST(ModelObject, Constructors)
{
    BVMObject none;
    EXPECT_EQ(none.id(), 0);
    EXPECT_EQ(none.key(), "");
    EXPECT_EQ(none.index(), "");
    EXPECT_EQ(none.className(), "BVMObject");
    BVMObject keyed("BVMObject", std::string("room7"));
    EXPECT_EQ(keyed.id(), 0);
    EXPECT_EQ(keyed.key(), "room7");
    EXPECT_EQ(keyed.index(), "room7");
}

TEST(ModelObject, EverySetterButNoConstructorCallsOnIndexChange)
{
    Counting c;
    EXPECT_EQ(c.changes, 0);
    c.setId(1);
    c.setKey("k");
    c.setIndex("2");
    EXPECT_EQ(c.changes, 3);
}

TEST(Error, RecordCodeIsItsId)
{
    BVError none;
    EXPECT_EQ(none.id(), 0);
    EXPECT_EQ(none.index(), "0");
    EXPECT_TRUE(none.isNone());
    EXPECT_FALSE(none.isError());
    BVError lost(static_cast<int32_t>(BVError::errorSessionLost));
    EXPECT_TRUE(lost.isError());
    EXPECT_EQ(lost.index(), "10006");
    BVError big(int64_t{9100002});
    EXPECT_EQ(big.id(), 9100002);
    EXPECT_EQ(big.index(), "9100002");
    EXPECT_EQ(big.className(), "BVError");
    BVError wide((int64_t{1} << 32) + 5); // only the lower 32 bits are kept
    EXPECT_EQ(wide.id(), 5);
}

TEST(Error, KnownErrorsAreThoseTheErrorScreenShowsUnchanged)
{
    for (int64_t code : {10001, 10007, 10008, 12001, 12002, 12003, 9001005, 9002032})
        EXPECT_TRUE(BVError::knownError(code)) << code;
    for (int64_t code = 11001; code <= 11016; ++code)
        EXPECT_TRUE(BVError::knownError(code)) << code;
    for (int64_t code = 20001; code <= 20008; ++code)
        EXPECT_TRUE(BVError::knownError(code)) << code;
    // The last value has 10001 in its lower 32 bits, so it is refused only if the check compares
    // all 64 bits. Others sit right beside accepted codes, such as 11000 and 11017 around the run
    // 11001 to 11016.
    for (int64_t code : {int64_t{0}, int64_t{1}, int64_t{10002}, int64_t{10006}, int64_t{11000}, int64_t{11017},
                         int64_t{12004}, int64_t{15000}, int64_t{20000}, int64_t{20009}, int64_t{30001},
                         int64_t{9001004}, int64_t{9002031}, int64_t{-10001}, (int64_t{1} << 32) + 10001})
        EXPECT_FALSE(BVError::knownError(code)) << code;
}
