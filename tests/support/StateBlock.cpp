/*
 * Wraps text or raw bytes in the framework's binary state form, unwraps it again, and passes such
 * blocks to and from a processor.
 */
#include "StateBlock.h"

namespace testsupport
{
juce::MemoryBlock makeStateBlock (const juce::String& text)
{
    // The length counts UTF-8 bytes, not characters: a single "ä" announces 2.
    return makeStateBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock makeStateBlock (const char* bytes, size_t numBytes)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) numBytes);
    out.write (bytes, numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::String textOfStateBlock (const juce::MemoryBlock& block)
{
    // Eight bytes of header and the closing zero are left out, so a 14-byte block gives 5 bytes of
    // text. The block must hold at least 9 bytes.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

void applyStateBlock (QuellwortTemplateAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock stateBlockOf (QuellwortTemplateAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace testsupport
