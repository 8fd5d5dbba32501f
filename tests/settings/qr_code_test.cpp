// The QR code of the live view's link. Nothing here can read a code back, so the checks are on what the
// standard fixes: the size each length needs at level M, and the finder patterns a phone camera looks for.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cstdlib>

#include "ui/settings/QrCode.h"

namespace {

// Whether the 7×7 finder pattern (dark ring, light ring, dark 3×3 centre) starts at (left, top).
bool hasFinderPattern(const QrCode& code, int left, int top) {
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
            const bool dark = ring != 2;
            if (code.dark(left + x, top + y) != dark) {
                return false;
            }
        }
    }
    return true;
}

TEST(QrCode, TakesTheSmallestVersionThatHoldsTheTextAtLevelM) {
    // Byte-mode capacities at level M: version 1 holds 14 bytes, version 4 holds 62. Level L would hold 17
    // in version 1, level Q 11: the boundaries show the level too.
    const struct {
        int length;
        int size;
    } cases[] = {{1, 21}, {14, 21}, {15, 25}, {60, 33}, {62, 33}, {63, 37}};
    for (const auto& c : cases) {
        const std::optional<QrCode> code = encodeQrCode(QByteArray(c.length, 'a'));
        ASSERT_TRUE(code.has_value()) << c.length;
        EXPECT_EQ(code->size, c.size) << c.length;
        EXPECT_EQ(code->modules.size(), static_cast<std::size_t>(c.size * c.size)) << c.length;
    }
}

TEST(QrCode, ALiveViewLinkFitsVersionFourWithItsFinderPatternsInThreeCorners) {
    const QByteArray link("http://192.168.1.20:8470/live/0123456789abcdef0123456789abcdef");
    ASSERT_EQ(link.size(), 62);
    const std::optional<QrCode> code = encodeQrCode(link);
    ASSERT_TRUE(code.has_value());
    ASSERT_EQ(code->size, 33);
    const int far = code->size - 7;
    EXPECT_TRUE(hasFinderPattern(*code, 0, 0));
    EXPECT_TRUE(hasFinderPattern(*code, far, 0));
    EXPECT_TRUE(hasFinderPattern(*code, 0, far));
    // The fourth corner carries data: a pattern there would make the code unreadable in any orientation.
    EXPECT_FALSE(hasFinderPattern(*code, far, far));
    // Each finder pattern is set off by a light separator.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(code->dark(7, i)) << i;
        EXPECT_FALSE(code->dark(i, 7)) << i;
        EXPECT_FALSE(code->dark(code->size - 8, i)) << i;
        EXPECT_FALSE(code->dark(i, code->size - 8)) << i;
    }
}

TEST(QrCode, DifferentTextsGiveDifferentCodesAndTheSameTextTheSameCode) {
    const QByteArray key1("http://10.0.0.5:8470/live/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    const QByteArray key2("http://10.0.0.5:8470/live/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab");
    // The key is case-sensitive in the path: the code must keep the case.
    const QByteArray upper("HTTP://10.0.0.5:8470/LIVE/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    const std::optional<QrCode> first = encodeQrCode(key1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(encodeQrCode(key1)->modules, first->modules);
    for (const QByteArray& other : {key2, upper}) {
        const std::optional<QrCode> code = encodeQrCode(other);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->size, first->size);
        EXPECT_NE(code->modules, first->modules) << other.constData();
    }
}

TEST(QrCode, EmptyOrOverlongTextGivesNoCode) {
    EXPECT_FALSE(encodeQrCode(QByteArray()).has_value());
    // Version 40 at level M holds 2331 bytes.
    EXPECT_TRUE(encodeQrCode(QByteArray(2331, 'x')).has_value());
    EXPECT_FALSE(encodeQrCode(QByteArray(2332, 'x')).has_value());
}

}  // namespace
