#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

#include <functional>
#include <vector>

// What both fuzz targets do around their reader: the framework as a host has it, one instance
// kept for the whole run, and the checks that every document, however strange, must pass once it
// has been applied, and that the same document cut short must pass by changing nothing.
namespace fuzzsupport
{
// The message manager exists before any instance, as inside a host; for the fuzz targets, which
// have no main of their own.
void initialiseFramework();

// A fresh instance whose warning box is a no-op, so the preset reader never opens a window.
std::unique_ptr<QuellwortTemplateAudioProcessor> makeProcessor();

// The instance each input is applied to, brought back to what a fresh instance holds in
// everything a document can change: cheaper than a new instance for every input, and the same.
QuellwortTemplateAudioProcessor& freshSubject();

// True when the subject has shown the incompatible-preset warning since it was last brought back.
bool subjectWarned();

// Saves the state, restores it into a fresh instance and saves that again: the two texts must be
// the same and every number must read back as itself. Then plays a block on a running transport;
// the output must be finite. Any failure aborts, which libFuzzer reports with the input. A state
// already checked during this run (most inputs change little or nothing) is not checked again.
// True when the state is not a fresh instance's: the reader applied something.
bool checkAppliedState (QuellwortTemplateAudioProcessor& processor);

// Lengths at which the text of a document that a reader applied (UTF-8, as the reader screens
// it) stops short of its root element's end: inside the root's last tag, just after the "</" of
// a closing tag and at any byte, the places chosen from the text's bytes. Aborts when the text
// does not close its root at all: a reader applied a document cut short.
std::vector<size_t> cutLengthsOf (const char* text, size_t length);

// Applies each cut to the fresh subject (`apply` hands the reader the document cut to the given
// length) and aborts when one changed anything a document can change, set the preset path or
// showed the warning. The failure names the cut as `what` and its length in bytes.
void checkCutsChangeNothing (const juce::String& what, const std::vector<size_t>& lengths,
                             const std::function<void (QuellwortTemplateAudioProcessor&, size_t)>& apply);
} // namespace fuzzsupport
