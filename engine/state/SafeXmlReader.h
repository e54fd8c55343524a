#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Screens XML text from outside (host state blocks, preset files, settings files) before the
// framework's parser sees it. That parser recurses once per nesting level, expands document-type
// entities without limit (and may read other files for them), pools every attribute name, and
// loops for ever on a processing instruction followed by text inside an element, so a hostile
// document could overflow the stack, never finish or exhaust memory. Text that passes the screen
// parses exactly as the framework would parse it; anything else is treated as text that does not
// parse. Every document the plug-in writes passes with a wide margin.
namespace quellwort::SafeXmlReader
{
// The largest document the plug-in writes is below 100 kB, 1 100 elements and 2 200 attributes,
// nested 5 deep.
constexpr size_t maxDocumentBytes = 1 << 20;
constexpr int maxNestingDepth = 32;
constexpr int maxElements = 16384;
constexpr int maxAttributes = 16384;
constexpr int maxAttributesPerElement = 64;

// True when the UTF-8 text (ending at its first zero byte or after numBytes) is within the
// limits above, strictly valid UTF-8, declares no document type, has processing instructions only
// before its root, gives no attribute twice in one tag, and is well formed up to the end of its
// root element, each element closed by its own closing tag (what follows the root is ignored, as
// the framework ignores it). Text cut off before the root's closing tag does not pass.
bool isSafeToParse (const char* utf8, size_t numBytes) noexcept;

// True when the framework's getXmlFromBinary would find a document in this block, the block
// holds all the bytes its length field announces, and that document's text is safe to parse.
// Null data and sizes of 8 or less are not a state block.
bool isSafeStateBlock (const void* data, int sizeInBytes) noexcept;

// Reads a whole regular file (UTF-8, or UTF-16 with a byte-order mark, as the framework reads XML
// files) and parses it when it is safe to; null when the file is missing, not a regular file,
// unreadable, too large, not safe or not XML. Never waits on a pipe or device, never opens
// another file.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
} // namespace quellwort::SafeXmlReader
