// Fuzzes the text codecs and number conversions with outside bytes: none may crash, and the
// round trips that must hold do.

#include "core/BVCommon.h"
#include "core/BVLogFilter.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace BV::Common;

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);

    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first byte splits the input into a text and a key.
    const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    const std::string text = input.substr(0, cut);
    const std::string key = input.substr(cut);
    const std::string valid = BVText::sanitize(text);

    // UTF-8 and UTF-16
    const std::u16string units = BVText::toUtf16(text);
    check(BVText::utf16Length(text) == units.size());
    check(BVText::fromUtf16(units) == valid);
    check(BVText::sanitize(valid) == valid);
    check(BVCommon::bytesToString(BVCommon::stringToBytes(text)) == valid);

    // URL codecs
    check(BVCommon::urlDecode(BVCommon::urlEncode(text)) == valid);
    check(BVCommon::urlDecodeStd(BVCommon::urlEncodeStd(text)) == valid);
    (void)BVCommon::urlDecode(text);
    (void)BVCommon::urlDecodeStd(text);

    // XOR codecs
    (void)BVCommon::xorEncode(text, key);
    const std::string coded = BVCommon::xorEncode2(text, key);
    (void)BVCommon::xorDecode2(coded, key);
    (void)BVCommon::xorDecode2(text, key);
    const std::string grouped = BVCommon::xorEncode3(text, key, static_cast<int32_t>(size % 7));
    (void)BVCommon::xorDecode3(grouped, key);
    (void)BVCommon::balanceDecode(text, key);

    // Numbers
    (void)BVCommon::stringToInt(input);
    (void)BVCommon::stringToLong(input);
    (void)BVCommon::stringToDouble(input);
    (void)BVCommon::stringBase64ToBytes(input);
    int64_t money = 0;
    for (size_t i = 0; i < size && i < 8; ++i)
        money = static_cast<int64_t>((static_cast<uint64_t>(money) << 8) | data[i]);
    (void)BVCommon::moneyFormatted(money);
    (void)BVCommon::moneyFormatted2(money);
    (void)BVCommon::moneyFormatted4(money);
    (void)BVCommon::moneyFormattedPokerShort2(money);
    (void)BVCommon::timeFormatted(static_cast<int32_t>(money), false);

    // Log masking of arbitrary text
    (void)BVLogFilter::redactNames(input);
    // The pack traces' masking leaves a text without attributes as it was.
    const std::string traced = BVLogFilter::redactMessageTexts(input);
    if (input.find('=') == std::string::npos && traced != input)
        std::abort();
    if (input.find('=') == std::string::npos && BVLogFilter::redactPack(input) != input)
        std::abort();
    (void)BVCommon::checkEmail(input);
    return 0;
}
