#pragma once

#include <juce_core/juce_core.h>

// Listing and reading of the plug-in's own files (presets, settings) such that nothing on disk
// can make the message thread wait: only regular files count, and opening one never blocks on a
// pipe or a device. Where file names are bytes (Linux, macOS), a name the framework's strings
// cannot hold exactly is skipped, since no juce::File could name that file again.
namespace quellwort::RegularFiles
{
// The regular files directly inside the folder whose names match the wildcard as the framework
// matches it, hidden files included, in the order the file system delivers them. A symbolic link
// counts as what it points to.
juce::Array<juce::File> findChildFiles (const juce::File& folder, const juce::String& wildcard);

// Reads at most maxBytes of a regular file into destination (replacing its content). False, with
// destination empty, when the file is missing, not a regular file or cannot be opened or read.
bool read (const juce::File& file, size_t maxBytes, juce::MemoryBlock& destination);

// True when a juce::String made from these bytes (up to their zero byte) holds exactly them:
// the framework decodes such text leniently, and any other byte sequence comes out changed.
bool isExactForFramework (const char* bytes) noexcept;
} // namespace quellwort::RegularFiles
