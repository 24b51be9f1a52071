/*
 * Checks the path from raw 32-bit words to bounded random numbers, starting with the MT19937
 * stream and ending with values in a closed range. The tests draw either from a generator with a
 * fixed seed or from a ScriptedRandom given its words by hand, so the expected results follow by
 * arithmetic from known input. Several tests also count the words drawn, since a change in that
 * count would shift all later results from the same source. SecureRandom has no predictable output
 * and is checked for streams that differ.
 */
#include "random/RandomSource.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "random/Mt19937.h"
#include "random/SecureRandom.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The published first outputs of MT19937 for the reference seed 5489.
constexpr std::array<std::uint32_t, 5> kReferenceOutputs{3499211612u, 581869302u, 3890346734u,
                                                         3586334585u, 545404204u};

TEST(Mt19937Test, ReproducesThePublishedReferenceOutputs) {
    Mt19937 source(5489u);
    for (const std::uint32_t expected : kReferenceOutputs) {
        EXPECT_EQ(source.NextWord(), expected);
    }
    // Five words are already drawn and the indexes 6 to 9999 discard 9994 more, so 9999 are gone
    // and the check below sees the 10000th. Starting at 5 would compare the 10001st.
    for (int index = 6; index < 10000; ++index) {
        source.NextWord();
    }
    EXPECT_EQ(source.NextWord(), 4123659995u); // the 10000th output
}

struct ReferenceMapping {
    std::uint32_t n;
    std::array<std::uint32_t, 5> expected; // floor(x * n / 2^32) for each reference output
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// must stay in the namespace of ReferenceMapping.
void PrintTo(const ReferenceMapping& c, std::ostream* out) {
    PrintCase(out, "ReferenceMapping", "n", c.n, "expected", c.expected);
}

class RandomMapsReferenceOutputs : public testing::TestWithParam<ReferenceMapping> {};

TEST_P(RandomMapsReferenceOutputs, AsTheUpperHalfOfTheProduct) {
    // One source serves all five draws, so a rejected word would use up an extra output and shift
    // the results after it. For n = 10 the second output gives 581869302 * 10 / 2^32 = 1.35, hence
    // 1.
    Mt19937 source(5489u);
    for (const std::uint32_t expected : GetParam().expected) {
        EXPECT_EQ(Random(source, GetParam().n), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mt19937Seed5489, RandomMapsReferenceOutputs,
    testing::Values(ReferenceMapping{2, {1, 0, 1, 1, 0}}, ReferenceMapping{3, {2, 0, 2, 2, 0}},
                    ReferenceMapping{10, {8, 1, 9, 8, 1}}, ReferenceMapping{63, {51, 8, 57, 52, 8}},
                    ReferenceMapping{1000, {814, 135, 905, 835, 126}}),
    [](const auto& reference) { return "n" + std::to_string(reference.param.n); });

// The draw is written for any word width; at 8 bits every word can be tried for
// every n, which shows exactly what the 32-bit draw does over its whole range.
TEST(UnbiasedBelowTest, EveryResultTakesEquallyManyWordsAtEightBits) {
    for (unsigned n = 1; n <= 255; ++n) {
        std::vector<int> acceptedPerResult(n, 0);
        std::vector<int> plainPerResult(n, 0);
        for (unsigned x = 0; x <= 255; ++x) {
            bool rejected = false;
            int calls = 0;
            // The first call hands out the word under test; a further call means that
            // UnbiasedBelow turned it down. The flag then keeps the result of the substitute word
            // out of the accepted counts.
            const auto next = [&]() -> std::uint8_t {
                if (calls++ == 0) {
                    return static_cast<std::uint8_t>(x);
                }
                rejected = true;
                return 255; // (255 * n) mod 256 = 256 - n is never below 256 mod n: accepted
            };
            const std::uint8_t result =
                UnbiasedBelow<std::uint8_t, std::uint16_t>(next, static_cast<std::uint8_t>(n));
            // Counts rejected words too, which gives the split of the product alone: for n = 3 the
            // 256 words fall as 86, 85 and 85.
            ++plainPerResult[(x * n) >> 8];
            if (!rejected) {
                ASSERT_LT(result, n);
                ASSERT_EQ(result, (x * n) >> 8) << "an accepted word maps as the plain product";
                ++acceptedPerResult[result];
            }
        }
        // Rejection leaves the largest multiple of n that fits into 256. For n = 3, 256 mod 3 = 1,
        // so the word 0 is rejected and 255 words remain, 85 for each result.
        const int expected = 256 / static_cast<int>(n);
        for (unsigned value = 0; value < n; ++value) {
            ASSERT_EQ(acceptedPerResult[value], expected) << "n=" << n << " value=" << value;
        }
        // A power of two divides 256 and the plain product already shares the words evenly, so
        // minimum and maximum would be equal there.
        if (256 % n != 0) {
            // Without rejection the same words would not share out evenly.
            EXPECT_NE(*std::min_element(plainPerResult.begin(), plainPerResult.end()),
                      *std::max_element(plainPerResult.begin(), plainPerResult.end()));
        }
    }
}

TEST(RandomTest, ARejectedWordIsFollowedByOneMoreDraw) {
    // 2^32 mod 10 = 6: the word 0 gives a product whose lower half is 0, below 6.
    ScriptedRandom source({0u, ScriptedRandom::WordFor(7, 10)});
    EXPECT_EQ(Random(source, 10), 7u);
    EXPECT_EQ(source.WordsDrawn(), 2u);
}

TEST(RandomTest, OneAcceptedDrawPerCallEvenForOne) {
    // For n = 1 the limit 2^32 mod 1 is 0, so even the word 0 is accepted. A shortcut that
    // returned 0 without drawing would fail the count below.
    ScriptedRandom source({0xFFFFFFFFu, 0u});
    EXPECT_EQ(Random(source, 1), 0u);
    EXPECT_EQ(Random(source, 1), 0u);
    EXPECT_EQ(source.WordsDrawn(), 2u);
}

TEST(RandomBooleanTest, TrueExactlyWhenTheTopBitIsClear) {
    // The first two words sit on either side of the boundary, the last two at the ends of the word
    // range.
    ScriptedRandom source({0x7FFFFFFFu, 0x80000000u, 0u, 0xFFFFFFFFu});
    EXPECT_TRUE(RandomBoolean(source));
    EXPECT_FALSE(RandomBoolean(source));
    EXPECT_TRUE(RandomBoolean(source));
    EXPECT_FALSE(RandomBoolean(source));
    EXPECT_EQ(source.WordsDrawn(), 4u);
}

struct RangeCase {
    const char* name;
    std::int32_t a;
    std::int32_t b;
    // The one word the source supplies; the bounds above are passed in the order given, which may
    // be descending.
    std::uint32_t word;
    std::int32_t expected;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    PrintCase(out, c.name, "a", c.a, "b", c.b, "word", c.word, "expected", c.expected);
}

class RandomInRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomInRangeTest, DrawsOnceFromTheClosedRange) {
    ScriptedRandom source({GetParam().word});
    EXPECT_EQ(RandomInRange(source, GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(source.WordsDrawn(), 1u);
}

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// From 3 to 5 there are 3 values, so 0xFFFFFFFF gives the offset floor((2^32 - 1) * 3 / 2^32) = 2
// and the result 3 + 2 = 5, whichever bound comes first. From kMin to kMax there are 2^32 values,
// a count that does not fit into 32 bits, so the word itself serves as the offset and 5 gives kMin
// + 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomInRangeTest,
    testing::Values(RangeCase{"AscendingLow", 3, 5, ScriptedRandom::WordFor(0, 3), 3},
                    RangeCase{"AscendingHigh", 3, 5, ScriptedRandom::WordFor(2, 3), 5},
                    RangeCase{"DescendingLow", 5, 3, ScriptedRandom::WordFor(0, 3), 3},
                    RangeCase{"DescendingHigh", 5, 3, 0xFFFFFFFFu, 5},
                    RangeCase{"OneBasedIndexReachesTheSize", 1, 63, 0xFFFFFFFFu, 63},
                    RangeCase{"SingleValueStillDraws", 4, 4, 0x12345678u, 4},
                    RangeCase{"NegativeRange", -2, 2, ScriptedRandom::WordFor(1, 5), -1},
                    RangeCase{"WholeRangeTakesTheWordAsItIs", kMin, kMax, 5u, kMin + 5}),
    CaseName);

TEST(SecureRandomTest, TwoSourcesGiveDifferentStreams) {
    SecureRandom first;
    SecureRandom second;
    // 2048 words of 4 bytes fill two blocks of 4 KiB, so the last check can compare the first 1024
    // words with the second 1024.
    std::vector<std::uint32_t> a(2048);
    std::vector<std::uint32_t> b(2048);
    for (std::size_t index = 0; index < a.size(); ++index) {
        a[index] = first.NextWord();
        b[index] = second.NextWord();
    }
    EXPECT_NE(a, b);
    // Reading past one 4 KiB block continues the stream rather than repeating it.
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 1024, a.begin() + 1024));
}

} // namespace
