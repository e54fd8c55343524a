#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

// What both fuzz targets do around their reader: the framework as a host has it, one instance
// kept for the whole run, and the checks that every document, however strange, must pass once it
// has been applied.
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

// Saves the state, restores it into a fresh instance and saves that again: the two texts must be
// the same and every number must read back as itself. Then plays a block on a running transport;
// the output must be finite. Any failure aborts, which libFuzzer reports with the input. A state
// already checked during this run (most inputs change little or nothing) is not checked again.
void checkAppliedState (QuellwortTemplateAudioProcessor& processor);
} // namespace fuzzsupport
