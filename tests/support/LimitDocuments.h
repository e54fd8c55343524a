#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Documents that sit exactly at one of the readers' limits, or one step past it, for the tests
// and the fuzz seeds. Each holds all seven parameters away from their defaults, pattern 0 with
// length 7, and foreign content made of characters that the framework's writer expands ('"' to
// six bytes, a non-ASCII letter to a numeric reference), so a reader that carried it into the
// next state would write more than it reads. Free of the test framework.
namespace testsupport
{
enum class DocumentKind
{
    hostState, // root with "presetPath"
    presetFile // root with "product" and "version"
};

enum class DocumentLimit
{
    size,
    elements,
    attributes,
    attributesPerElement,
    depth,
    presetPathLength // host state only
};

struct LimitCase
{
    const char* name;
    DocumentLimit limit;
};

// Every limit that applies to the kind.
std::vector<LimitCase> limitsOf (DocumentKind kind);

// The document's text: at the limit with overBy 0, past it by overBy.
juce::String documentAtLimit (DocumentKind kind, DocumentLimit limit, int overBy);

// The preset path that documentAtLimit gives a host state (of the longest length a state may hold
// when the limit is presetPathLength).
juce::String limitDocumentPresetPath (DocumentLimit limit, int overBy);

// The parameter values those documents carry, by parameter ID, and pattern 0's length.
struct LimitDocumentValue
{
    const char* id;
    float value;
};
const std::vector<LimitDocumentValue>& limitDocumentParameters();
constexpr float limitDocumentFirstLength = 7.0f;
} // namespace testsupport
