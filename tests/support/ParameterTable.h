#pragma once

// The seven parameters as a host lists them, in host order: ID, name, and the value texts at the
// default, at position 0 and at position 1. Plain data, so the in-process tests and the tests of
// the built module check against the same table.
namespace testsupport
{
struct ParameterRow
{
    const char* id;
    const char* name;
    const char* atDefault;
    const char* atZero;
    const char* atOne;
};

inline constexpr ParameterRow parameterTable[]{
    {"PatternNumber", "Pattern", "1", "1", "8"},
    {"SequencerRateNum", "Seq Rate Num", "1", "1", "16"},
    {"SequencerRateDenom", "Seq Rate Denom", "16", "1", "32"},
    {"SequencerSwing", "Seq Swing", "50.0 %", "20.0 %", "80.0 %"},
    {"EnvelopeShape", "Envelope Shape", "0.0 %", "- 100.0 %", "+ 100.0 %"},
    {"EnvelopeLag", "Envelope Lag", "5.0 ms", "1.0 ms", "300 ms"},
    {"EnvelopeDepth", "Envelope Depth", "100.0 %", "0.0 %", "200.0 %"},
};
} // namespace testsupport
