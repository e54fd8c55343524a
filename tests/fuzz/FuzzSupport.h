#pragma once

#include "engine/QuellwortTemplateAudioProcessor.h"

// What both fuzz targets do around their reader: the framework as a host has it, and the checks
// that every document, however strange, must pass once it has been applied.
namespace fuzzsupport
{
// The message manager exists before any instance, as inside a host; for the fuzz targets, which
// have no main of their own.
void initialiseFramework();

// A fresh instance whose warning box is a no-op, so the preset reader never opens a window.
std::unique_ptr<QuellwortTemplateAudioProcessor> makeProcessor();

// Saves the state, restores it into a second instance and compares (every number must read back
// as itself), then plays a block on a running transport; the output must be finite. Any
// failure aborts, which libFuzzer reports with the input.
void checkAppliedState (QuellwortTemplateAudioProcessor& processor);
} // namespace fuzzsupport
