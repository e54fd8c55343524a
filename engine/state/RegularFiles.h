#pragma once

#include <juce_core/juce_core.h>

// Listing, reading and writing of the plug-in's own files (presets, settings) such that nothing on
// disk can make the message thread wait: only regular files count, and opening one never blocks
// on a pipe or a device. A write never leaves a file half written.
namespace quellwort::RegularFiles
{
// The regular files directly inside the folder whose names match the wildcard as the framework
// matches it, hidden files included, in the order the file system delivers them. A symbolic link
// counts as what it points to. Where names are bytes (Linux, macOS), a name the framework does not
// read exactly is left out: its path functions would take the file for another, or for one in
// another folder.
juce::Array<juce::File> findChildFiles (const juce::File& folder, const juce::String& wildcard);

// Reads at most maxBytes of a regular file into destination (replacing its content). False, with
// destination empty, when the file is missing, not a regular file or cannot be opened or read.
bool read (const juce::File& file, size_t maxBytes, juce::MemoryBlock& destination);

// Writes the bytes into a temporary file beside the target and only then puts that file in the
// target's place, so a failed or short write leaves an existing target whole. The target's folder
// must exist.
bool replaceWithData (const juce::File& target, const void* data, size_t numBytes);

// True when the framework reads these bytes (up to their zero byte) as exactly these bytes. It
// decodes text as UTF-8 leniently, one character per lead byte, and encodes each character back
// when it searches or changes a string; for other bytes the two disagree (a stray 0xaf reads as
// '/', a stray 0x80 as the end of the text), and building a string from them without a length
// overruns the framework's buffer. Valid UTF-8 is read exactly, and so are some invalid forms
// (an encoded surrogate, for one).
bool isReadExactlyByFramework (const char* bytes) noexcept;
} // namespace quellwort::RegularFiles
