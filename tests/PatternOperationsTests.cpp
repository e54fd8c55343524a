/*
 * Checks the pattern operations by predicting the contents of a whole store and comparing entry by
 * entry after the call, so a stray write to another pattern fails just as a wrong result does.
 * Typically a test fills a Store with distinct values, takes a copy with contents(), edits that
 * copy through valueIn and lengthIn, runs the operation and gives the store and the copy to holds.
 * The copy has to be taken after the stored length is set and before the operation runs. The
 * random operations are tested twice: with ScriptedDraws, which fixes each number drawn, and with
 * the runtime source, where shares over 12800 steps are compared.
 */
#include "editor/PatternOperations.h"
#include "editor/RandomPatternValues.h"
#include "engine/dsp/PatternData.h"
#include "support/PatternSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The pattern menu's operations on a pattern store of their own, pattern in and pattern out.
namespace
{
using quellwort::divisionsLane;
using quellwort::levelLane;
using quellwort::PatternData;
using quellwort::polarityLane;
using quellwort::typeLane;
namespace Operations = quellwort::PatternOperations;
namespace Random = quellwort::RandomPatternValues;

constexpr int numPatterns = PatternData::numPatterns;
constexpr int slots = PatternData::laneSlots;
constexpr int steps = PatternData::stepsPerLane;
// Fails <, > and == against every number, itself included, so range checks and comparisons need
// care with it. As a stored length the tables below expect it to act like 1.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

using Operation = void (*) (PatternData&, int);
using Lanes = std::array<float, PatternData::lanesInUse>;

// The value a fresh store of these tests holds: pattern 3, slot 2, step 17 holds 3217.
constexpr float distinct (int pattern, int slot, int step) noexcept
{
    // Slot and step together add at most 731, below the 1000 that separates patterns, so no two
    // entries share a value. Whole numbers this small are exact in a float, which lets the tests
    // compare with ==.
    return (float) (1000 * pattern + 100 * slot + step);
}

// A store whose every value tells its pattern, slot and step apart, every pattern 32 steps long.
struct Store
{
    PatternData patterns;

    Store()
    {
        for (int p = 0; p < numPatterns; ++p)
        {
            patterns.storeLength (p, 32.0f);
            for (int slot = 0; slot < slots; ++slot)
                for (int s = 0; s < steps; ++s)
                    patterns.storeValue (p, slot, s, distinct (p, slot, s));
        }
    }

    // Returned by value, so a prediction taken from it stays put while the operation changes the
    // store.
    std::vector<float> contents() const { return testsupport::storeContents (patterns); }
};

float& valueIn (std::vector<float>& contents, int pattern, int slot, int step)
{
    // The reference points into the caller's vector and holds only until that vector is resized or
    // destroyed.
    return contents[(size_t) PatternData::valueIndex (pattern, slot, step)];
}

float& lengthIn (std::vector<float>& contents, int pattern)
{
    return contents[(size_t) PatternData::lengthIndex (pattern)];
}

std::string describeEntry (int index)
{
    // The flat list starts with one length per pattern, then come the values by pattern, slot and
    // step. With 8 patterns of 8 slots and 32 steps, index 621 leaves k = 613, which is pattern 2
    // (613 / 256), slot 3 (101 / 32) and step 5 (613 % 32).
    if (index < numPatterns)
        return "length of pattern " + std::to_string (index);
    const auto k = index - numPatterns;
    return "pattern " + std::to_string (k / PatternData::valuesPerPattern) + " slot " +
           std::to_string (k % PatternData::valuesPerPattern / steps) + " step " + std::to_string (k % steps);
}

// The whole store against what every entry should hold; a stored not-a-number matches another.
::testing::AssertionResult holds (const PatternData& patterns, const std::vector<float>& expected)
{
    const auto actual = testsupport::storeContents (patterns);
    int differences = 0;
    auto result = ::testing::AssertionFailure();
    // expected is read up to the size of actual without a check, so it has to be a list that came
    // from a store's contents(), with entries changed but none added or removed.
    for (size_t i = 0; i < actual.size(); ++i)
    {
        if (actual[i] == expected[i] || (std::isnan (actual[i]) && std::isnan (expected[i])))
            continue;
        // Counting goes on after the sixth difference while printing stops, because one misplaced
        // pattern alone can differ in 256 values.
        if (++differences <= 6)
            result << "\n  " << describeEntry ((int) i) << ": " << actual[i] << ", expected " << expected[i];
    }
    if (differences == 0)
        return ::testing::AssertionSuccess();
    return result << "\n  " << differences << " entries differ";
}

// A list of steps as the tables write it: step numbers and runs "first-last", upwards or
// downwards, separated by spaces.
std::vector<int> stepList (const std::string& text)
{
    std::vector<int> list;
    std::istringstream words (text);
    for (std::string word; words >> word;)
    {
        // Without a dash, find gives npos, substr then takes the whole word, and the run is one
        // step long. Negative numbers cannot be written here, since their sign would be taken for
        // the dash of a run.
        const auto dash = word.find ('-');
        const auto first = std::stoi (word.substr (0, dash));
        const auto last = dash == std::string::npos ? first : std::stoi (word.substr (dash + 1));
        // The end test comes after the push, so last is included and a single step is added once.
        // "3-0 4-31" gives 3, 2, 1, 0 and then 4 up to 31.
        for (auto s = first;; s += first <= last ? 1 : -1)
        {
            list.push_back (s);
            if (s == last)
                break;
        }
    }
    return list;
}

// Runs the operation on pattern 0 and on pattern 7 at the stored length. Afterwards step s of
// that pattern holds in all eight slots what step from[s] held before, and its length is the
// new length; every other entry of the store is as it was.
void expectRearranged (Operation operation, float storedLength, const char* from, float newLength)
{
    const auto sources = stepList (from);
    // A row with fewer than 32 sources would be read past its end below. The fatal assertion
    // leaves only this helper, so the calling test goes on with its next row.
    ASSERT_EQ (sources.size(), (size_t) steps) << from;
    for (const int pattern : {0, 7})
    {
        Store store;
        store.patterns.storeLength (pattern, storedLength);
        auto expected = store.contents();
        // The prediction uses distinct instead of reading the list being edited, so each source is
        // the value from before the move, whatever order the steps are written in.
        for (int slot = 0; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                valueIn (expected, pattern, slot, s) = distinct (pattern, slot, sources[(size_t) s]);
        lengthIn (expected, pattern) = newLength;

        operation (store.patterns, pattern);
        EXPECT_TRUE (holds (store.patterns, expected)) << "pattern " << pattern;
    }
}

// A row is run once for each of its stored lengths. Lengths share a row when they must move the
// steps in the same way, as 32 and 40 do.
struct Rearrangement
{
    const char* name;
    Operation operation;
    std::vector<float> storedLengths;
    const char* from;
};

TEST (PatternOperations, ReverseLeftAndRightMoveAllEightSlotsWithinTheLength)
{
    // A length is used cut to a whole number and held within 1 to 32: 2.5 moves two steps, 0, -3
    // and not-a-number leave a single step that has nowhere to go, and 40 or 1.0e9 move all 32. To
    // read "1-3 0 4-31" at length 4: steps 0 to 2 take old steps 1 to 3, step 3 takes old step 0,
    // and step 4 onwards stays.
    const Rearrangement cases[] = {
        {"Reverse", Operations::reverse, {4.0f}, "3-0 4-31"},
        {"Reverse", Operations::reverse, {1.0f, 0.0f, notANumber}, "0-31"},
        {"Reverse", Operations::reverse, {32.0f, 40.0f}, "31-0"},
        {"Left", Operations::shiftLeft, {4.0f}, "1-3 0 4-31"},
        {"Left", Operations::shiftLeft, {1.0f, -3.0f}, "0-31"},
        {"Left", Operations::shiftLeft, {32.0f, 1.0e9f}, "1-31 0"},
        {"Left", Operations::shiftLeft, {2.5f}, "1 0 2-31"},
        {"Right", Operations::shiftRight, {4.0f}, "3 0-2 4-31"},
        {"Right", Operations::shiftRight, {1.0f, notANumber}, "0-31"},
        {"Right", Operations::shiftRight, {32.0f, 33.0f}, "31 0-30"},
    };
    for (const auto& c : cases)
        for (const auto stored : c.storedLengths)
        {
            SCOPED_TRACE (std::string (c.name) + " at length " + std::to_string (stored));
            // The stored length is passed again as the new one because these operations limit it
            // only for their own use. A stored 40, 2.5 or not-a-number has to come back exactly as
            // it was.
            expectRearranged (c.operation, stored, c.from, stored);
        }
}

struct Looping
{
    std::vector<float> storedLengths;
    const char* from;
    float newLength;
};

TEST (PatternOperations, LoopRepeatsTheFirstStepsInAllEightSlotsAndSetsTheLargestMultiple)
{
    // The new length is the largest multiple of the used length that fits in 32: 5 * 6 = 30 and 7
    // * 4 = 28, while 17 fits once and stays. The repetition itself runs on to step 31, so at
    // length 5 steps 30 and 31 hold old steps 0 and 1. Unlike the moves above, this replaces an
    // out-of-range length: 0, 40 and not-a-number all end as 32, and 2.5 counts as 2 and also ends
    // as 32.
    const Looping cases[] = {
        {{5.0f}, "0-4 0-4 0-4 0-4 0-4 0-4 0-1", 30.0f},
        {{7.0f}, "0-6 0-6 0-6 0-6 0-3", 28.0f},
        {{12.0f}, "0-11 0-11 0-7", 24.0f},
        {{16.0f}, "0-15 0-15", 32.0f},
        {{17.0f}, "0-16 0-14", 17.0f},
        {{31.0f}, "0-30 0", 31.0f},
        {{32.0f, 40.0f}, "0-31", 32.0f},
        {{1.0f, 0.0f, -3.0f, notANumber},
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
         32.0f},
        {{2.5f}, "0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1 0-1", 32.0f},
    };
    for (const auto& c : cases)
        for (const auto stored : c.storedLengths)
        {
            SCOPED_TRACE ("length " + std::to_string (stored));
            expectRearranged (Operations::loop, stored, c.from, c.newLength);
        }
}

// From firstStep on, the four lanes of every step take the given values.
struct LaneFill
{
    const char* name;
    Operation operation;
    float storedLength;
    // For Trim this is the used length, the first step past the pattern's end; 32 means that no
    // step is touched. Reset starts at 0 whatever the length.
    int firstStep;
    Lanes lanes;
};

TEST (PatternOperations, ResetAndTrimWriteTheFourLanesAndKeepLengthAndReservedSlots)
{
    // The order is level, polarity, divisions, type. The two sets differ in the level alone, so a
    // trimmed step is a fresh one made silent.
    const Lanes fresh{1.0f, 1.0f, 0.0f, 5.0f}, silent{0.0f, 1.0f, 0.0f, 5.0f};
    // Trim follows the same limits as the moves: 2.5 starts at step 2, 0 and not-a-number start at
    // step 1, and 32 or 40 leave the store unchanged.
    const LaneFill cases[] = {
        {"Reset", Operations::reset, 8.0f, 0, fresh},      {"Reset", Operations::reset, 1.0f, 0, fresh},
        {"Reset", Operations::reset, 32.0f, 0, fresh},     {"Reset", Operations::reset, notANumber, 0, fresh},
        {"Trim", Operations::trim, 8.0f, 8, silent},       {"Trim", Operations::trim, 1.0f, 1, silent},
        {"Trim", Operations::trim, 31.0f, 31, silent},     {"Trim", Operations::trim, 32.0f, 32, silent},
        {"Trim", Operations::trim, 2.5f, 2, silent},       {"Trim", Operations::trim, 0.0f, 1, silent},
        {"Trim", Operations::trim, notANumber, 1, silent}, {"Trim", Operations::trim, 40.0f, 32, silent},
    };
    for (const auto& c : cases)
        for (const int pattern : {0, 7})
        {
            Store store;
            store.patterns.storeLength (pattern, c.storedLength);
            auto expected = store.contents();
            // Only the lanes in use are predicted to change. The reserved slots keep their
            // distinct values and the length its stored value, so a write to either shows up in
            // holds.
            for (int s = c.firstStep; s < steps; ++s)
                for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
                    valueIn (expected, pattern, lane, s) = c.lanes[(size_t) lane];

            c.operation (store.patterns, pattern);
            EXPECT_TRUE (holds (store.patterns, expected))
                << c.name << " at length " << c.storedLength << " on pattern " << pattern;
        }
}

struct Inversion
{
    float storedLength;
    std::array<float, steps> polarities;
};

TEST (PatternOperations, InvertFlipsTruncatedPolaritiesWithinTheLength)
{
    const std::array<float, steps> before{0.0f, 1.0f, 0.3f, 0.7f, 0.0f, 1.0f, 0.3f, 0.7f, 0.0f, 1.0f, 0.3f,
                                          0.7f, 0.0f, 1.0f, 0.3f, 0.7f, 0.0f, 1.0f, 0.3f, 0.7f, 0.0f, 1.0f,
                                          0.3f, 0.7f, 0.0f, 1.0f, 0.3f, 0.7f, 0.0f, 1.0f, 0.3f, 0.7f};
    // Within the length 0 becomes 1, while 1, 0.3 and 0.7 become 0. That is what cutting 1 - value
    // to a whole number gives: 1 - 0.3 = 0.7, cut to 0. Cutting before the flip would turn 0.3
    // into 1 instead. Beyond the length even fractions stay as stored: at length 5 step 4 goes
    // from 0 to 1 and step 6 keeps 0.3. Length 0 acts as 1 and 40 as 32.
    const Inversion cases[] = {
        {4.0f, {1, 0, 0,    0,    0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f,
                0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f}},
        {5.0f, {1, 0, 0,    0,    1, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f,
                0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f}},
        {1.0f, {1, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f,
                0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f}},
        {32.0f,
         {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {40.0f,
         {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {0.0f, {1, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f,
                0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f, 0, 1, 0.3f, 0.7f}},
    };
    for (const auto& c : cases)
        for (const int pattern : {0, 6})
        {
            Store store;
            store.patterns.storeLength (pattern, c.storedLength);
            for (int s = 0; s < steps; ++s)
                store.patterns.storeValue (pattern, polarityLane, s, before[(size_t) s]);
            auto expected = store.contents();
            for (int s = 0; s < steps; ++s)
                valueIn (expected, pattern, polarityLane, s) = c.polarities[(size_t) s];

            Operations::invert (store.patterns, pattern);
            EXPECT_TRUE (holds (store.patterns, expected))
                << "length " << c.storedLength << " on pattern " << pattern;
        }
}

TEST (PatternOperations, PasteWithAnEmptyClipboardChangesNothing)
{
    for (const int pattern : {0, 5})
    {
        Store store;
        // Nine differs from the 32 of the other patterns, so a paste that wrote a length from the
        // blank clipboard, or put back a full one, would be seen.
        store.patterns.storeLength (pattern, 9.0f);
        const auto before = store.contents();
        Operations::paste (store.patterns, pattern, Operations::Clipboard{});
        EXPECT_TRUE (holds (store.patterns, before)) << "pattern " << pattern;
    }
}

TEST (PatternOperations, CopyThenPasteCarriesTheStoredLengthAndAllEightSlots)
{
    Store store;
    store.patterns.storeLength (2, 11.0f);
    const auto before = store.contents();

    Operations::Clipboard clipboard;
    Operations::copy (store.patterns, 2, clipboard);
    EXPECT_TRUE (holds (store.patterns, before)) << "Copy changes no pattern";
    EXPECT_FALSE (clipboard.empty);
    EXPECT_EQ (clipboard.length, 11.0f);
    // The clipboard's values are flat, at index 32 * slot + step: 31 ends slot 0, 32 begins slot
    // 1, and 255 = 32 * 7 + 31 is the last step of the last reserved slot.
    EXPECT_EQ (clipboard.values[0], 2000.0f);
    EXPECT_EQ (clipboard.values[31], 2031.0f);
    EXPECT_EQ (clipboard.values[32], 2100.0f);
    EXPECT_EQ (clipboard.values[255], 2731.0f);

    // Pattern 2 edited after the copy: the clipboard keeps what was copied, for every paste.
    store.patterns.storeValue (2, levelLane, 0, 0.25f);
    store.patterns.storeLength (2, 3.0f);
    // Taken after the edit, so pattern 2 has to keep its 0.25 and its length of 3 while the
    // targets receive the copied 2000 and 11.
    auto expected = store.contents();
    // The prediction carries over from one target to the next, so the second paste is also checked
    // for leaving the first one alone.
    for (const int target : {5, 0})
    {
        for (int slot = 0; slot < slots; ++slot)
            for (int s = 0; s < steps; ++s)
                valueIn (expected, target, slot, s) = distinct (2, slot, s);
        lengthIn (expected, target) = 11.0f;
        Operations::paste (store.patterns, target, clipboard);
        EXPECT_TRUE (holds (store.patterns, expected)) << "paste into pattern " << target;
    }

    // A later copy replaces the clipboard. The length goes as it is stored, even one outside 1
    // to 32 such as the 0 of a document without it.
    store.patterns.storeLength (7, 0.0f);
    Operations::copy (store.patterns, 7, clipboard);
    Operations::paste (store.patterns, 4, clipboard);
    for (int slot = 0; slot < slots; ++slot)
        for (int s = 0; s < steps; ++s)
            valueIn (expected, 4, slot, s) = distinct (7, slot, s);
    lengthIn (expected, 4) = 0.0f;
    // Pattern 7 was given its 0 after the prediction was taken, so the same edit is needed here.
    lengthIn (expected, 7) = 0.0f;
    EXPECT_TRUE (holds (store.patterns, expected));
}

// Draws chosen by a test, in order, then the largest draw for ever: no chance passes on it, and
// as a value it gives level 1, polarity 1, divisions 3 and type 5.
struct ScriptedDraws final : public Random::DrawSource
{
    explicit ScriptedDraws (std::vector<int> draws) : script (std::move (draws)) {}

    int next() noexcept override
    {
        // The count goes on after the script has run out, so a test can check how many draws were
        // made in all and not just what came of them.
        const auto i = taken++;
        return i < script.size() ? script[i] : Random::maximumDraw;
    }

    std::vector<int> script;
    size_t taken = 0;
};

// The four lanes of steps first, first + 1, ... of one pattern, as the test worked them out.
void setSteps (std::vector<float>& expected, int pattern, int first, const std::vector<Lanes>& values)
{
    // Each row is in lane order: level, polarity, divisions, type. The rows must end by step 31.
    for (size_t i = 0; i < values.size(); ++i)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            valueIn (expected, pattern, lane, first + (int) i) = values[i][(size_t) lane];
}

TEST (PatternOperations, RandomizeDrawsLevelPolarityDecisionDivisionsAndTypeForAll32Steps)
{
    // The level is the draw divided by 32767, so 16384 gives 0.500015259 and 16383 falls just
    // short of a half, which also decides the polarity between 1 and 0. In step 3 the draw 27351
    // must give type 4, although 6 * 27351 / 32767 is about 5.008, so scaling by a full 6 and
    // cutting does not satisfy this row.
    ScriptedDraws draws{{
        0,     0,     0,    0,     0,     // step 0: decision 0 passes
        32767, 32767, 8191, 32767, 32767, // step 1: 8191 / 32767 is just below a quarter
        16384, 16384, 8192, 16383,        // step 2: 8192 / 32767 is just above: no divisions draw
        16383, 16383, 8191, 8213,  27351, // step 3
    }};
    Store store;
    // The length of 3 must neither limit the steps that are redrawn nor change.
    store.patterns.storeLength (4, 3.0f);
    auto expected = store.contents();
    setSteps (expected, 4, 0,
              {{0.0f, 0.0f, 0.0f, 0.0f},
               {1.0f, 1.0f, 3.0f, 5.0f},
               {0.500015259f, 1.0f, 0.0f, 2.0f},
               {0.499984741f, 0.0f, 1.0f, 4.0f}});
    // The script is used up here and each draw is the largest: level 1, polarity 1, a failed
    // decision that leaves divisions at 0 without a draw, and type 5.
    setSteps (expected, 4, 4, std::vector<Lanes> (28, {1.0f, 1.0f, 0.0f, 5.0f}));

    Operations::randomize (store.patterns, 4, draws);
    EXPECT_TRUE (holds (store.patterns, expected));
    EXPECT_EQ (draws.taken, 131u) << "5 + 5 + 4 + 5 draws, then 4 for each of the 28 steps left";
}

TEST (PatternOperations, EvolveRedrawsEachLaneOnlyWhenItsOwnDecisionPasses)
{
    // Each lane takes a decision, then a value only if the decision passed, so one draw too many
    // or too few shifts everything after it. 3276 / 32767 is just below a tenth and 3277 just
    // above; 1638 is just below a twentieth. Step 1 in order: 3276 passes and 32767 sets level 1,
    // 3277 leaves the polarity, 1638 passes and 8213 sets divisions 1, 3277 leaves the type.
    ScriptedDraws draws{{
        0,    0,     0,    32767, 0,    32767, 0, 0, // step 0: all four decisions pass
        3276, 32767, 3277, 1638,  8213, 3277,  // step 1: level and divisions, each just below its chance
        3277, 3276,  0,    1639,  3276, 32767, // step 2: polarity and type; 1639 misses the twentieth
    }};
    Store store;
    store.patterns.storeLength (6, 5.0f);
    auto expected = store.contents();
    // Values in the thousands are the store's own, left where a decision failed: 6101 is pattern
    // 6, slot 1, step 1.
    setSteps (expected, 6, 0,
              {{0.0f, 1.0f, 3.0f, 0.0f}, {1.0f, 6101.0f, 1.0f, 6301.0f}, {6002.0f, 0.0f, 6202.0f, 5.0f}});

    Operations::evolve (store.patterns, 6, draws);
    EXPECT_TRUE (holds (store.patterns, expected));
    // 20 + 4 * 29 = 136, which also shows that the decisions run over all 32 steps although the
    // stored length is 5.
    EXPECT_EQ (draws.taken, 136u) << "8 + 6 + 6 draws, then 4 failed decisions for each of 29 steps";
}

// Values no random draw produces, to count what an operation replaced.
constexpr Lanes sentinels{-1.0f, 0.5f, 0.5f, 0.5f};

// Fills pattern 0 only. It has to run before each evolve, or a value replaced in an earlier run
// would be counted again.
void fillSentinels (PatternData& patterns)
{
    for (int s = 0; s < steps; ++s)
        for (int lane = 0; lane < PatternData::lanesInUse; ++lane)
            patterns.storeValue (0, lane, s, sentinels[(size_t) lane]);
}

TEST (PatternOperations, EvolveFromTheRuntimeDrawsRedrawsAboutATenthAndATwentiethOfTheDivisions)
{
    Store store;
    // 400 runs of 32 steps make 12800 decisions per lane. For independent draws at a chance of 0.1
    // the standard deviation of the share is about 0.0027, so the tolerance of 0.015 is more than
    // five of them. Fewer runs would need wider tolerances.
    constexpr int runs = 400;
    std::array<int, 4> replaced{};
    for (int run = 0; run < runs; ++run)
    {
        fillSentinels (store.patterns);
        Operations::evolve (store.patterns, 0, Random::runtimeDraws());
        for (int lane = 0; lane < 4; ++lane)
            for (int s = 0; s < steps; ++s)
                replaced[(size_t) lane] +=
                    store.patterns.loadValue (0, lane, s) != sentinels[(size_t) lane] ? 1 : 0;
    }
    const auto total = (float) (runs * steps);
    EXPECT_NEAR ((float) replaced[0] / total, 0.1f, 0.015f);
    EXPECT_NEAR ((float) replaced[1] / total, 0.1f, 0.015f);
    EXPECT_NEAR ((float) replaced[2] / total, 0.05f, 0.01f);
    EXPECT_NEAR ((float) replaced[3] / total, 0.1f, 0.015f);
}

TEST (PatternOperations, RandomizeFromTheRuntimeDrawsLeavesFourInFiveDivisionsAtZero)
{
    Store store;
    constexpr int runs = 400;
    int zeroDivisions = 0, polarityOne = 0;
    std::array<int, 6> types{};
    double levelSum = 0.0;
    for (int run = 0; run < runs; ++run)
    {
        Operations::randomize (store.patterns, 0, Random::runtimeDraws());
        for (int s = 0; s < steps; ++s)
        {
            const auto level = store.patterns.loadValue (0, levelLane, s);
            // Written as what must be true, so not-a-number fails as well.
            ASSERT_TRUE (level >= 0.0f && level <= 1.0f);
            levelSum += level;
            const auto polarity = store.patterns.loadValue (0, polarityLane, s);
            ASSERT_TRUE (polarity == 0.0f || polarity == 1.0f);
            polarityOne += polarity == 1.0f ? 1 : 0;
            const auto divisions = store.patterns.loadValue (0, divisionsLane, s);
            ASSERT_TRUE (divisions == std::floor (divisions) && divisions >= 0.0f && divisions <= 3.0f);
            zeroDivisions += divisions == 0.0f ? 1 : 0;
            const auto type = store.patterns.loadValue (0, typeLane, s);
            // This has to be a fatal assertion, since the type is used next as an index into six
            // counters.
            ASSERT_TRUE (type == std::floor (type) && type >= 0.0f && type <= 5.0f);
            ++types[(size_t) type];
        }
    }
    const auto total = (float) (runs * steps);
    // Zero comes about in two ways: the decision fails (0.75), or it passes and one of four
    // values, 0, is drawn (0.25 * 0.25). Together that is 0.8125.
    EXPECT_NEAR ((float) zeroDivisions / total, 0.75f + 0.25f * 0.25f, 0.015f);
    EXPECT_NEAR ((float) polarityOne / total, 0.5f, 0.02f);
    EXPECT_NEAR (levelSum / total, 0.5, 0.02);
    for (const auto count : types)
        EXPECT_NEAR ((float) count / total, 1.0f / 6.0f, 0.02f);
}

TEST (PatternOperations, EveryOperationOnALengthOutOfRangeStaysWithinItsPattern)
{
    // The table holds plain function pointers. Operations that need a clipboard or a draw source
    // are wrapped in lambdas, which convert to such a pointer only as long as they capture
    // nothing.
    const std::pair<const char*, Operation> operations[] = {
        {"Copy and Paste",
         [] (PatternData& patterns, int pattern)
         {
             Operations::Clipboard clipboard;
             Operations::copy (patterns, pattern, clipboard);
             Operations::paste (patterns, pattern, clipboard);
         }},
        {"Reset", Operations::reset},
        {"Trim", Operations::trim},
        {"Invert", Operations::invert},
        {"Reverse", Operations::reverse},
        {"Evolve", [] (PatternData& patterns, int pattern)
         { Operations::evolve (patterns, pattern, Random::runtimeDraws()); }},
        {"Randomize", [] (PatternData& patterns, int pattern)
         { Operations::randomize (patterns, pattern, Random::runtimeDraws()); }},
        {"Left", Operations::shiftLeft},
        {"Right", Operations::shiftRight},
        {"Loop", Operations::loop},
    };
    // These lie below 1, above 32 or are no number at all; an index worked out from 1.0e9 without
    // a limit would land far outside the store.
    for (const float stored : {0.0f, -1.0f, 33.0f, 1.0e9f, notANumber})
        for (const auto& [name, operation] : operations)
            for (const int pattern : {0, 7})
            {
                Store store;
                store.patterns.storeLength (pattern, stored);
                auto expected = store.contents();
                operation (store.patterns, pattern);

                // What the operation made of its own pattern is checked above; here, only that
                // nothing outside it changed.
                const auto after = store.contents();
                // Taking over the pattern's own results makes those entries match whatever they
                // are, a not-a-number length included, and leaves the other patterns as the real
                // comparison.
                lengthIn (expected, pattern) = after[(size_t) PatternData::lengthIndex (pattern)];
                for (int slot = 0; slot < slots; ++slot)
                    for (int s = 0; s < steps; ++s)
                        valueIn (expected, pattern, slot, s) =
                            after[(size_t) PatternData::valueIndex (pattern, slot, s)];
                EXPECT_TRUE (holds (store.patterns, expected))
                    << name << " at length " << stored << " on pattern " << pattern;
            }
}
} // namespace
