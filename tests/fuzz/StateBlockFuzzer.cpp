#include "FuzzSupport.h"

#include "support/StateBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// libFuzzer target: any bytes as a host state block.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::initialiseFramework();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    auto& processor = fuzzsupport::freshSubject();
    processor.setStateInformation (data, (int) size);
    if (! fuzzsupport::checkAppliedState (processor))
        return 0;

    // Applied, so the block holds all the text its length field announces: the text ends there or
    // at a zero byte before.
    const auto announced = (size_t) juce::ByteOrder::littleEndianInt (data + 4);
    const auto* text = reinterpret_cast<const char*> (data) + 8;
    const auto cuts = fuzzsupport::cutLengthsOf (text, ::strnlen (text, announced));

    fuzzsupport::checkCutsChangeNothing (
        "the text announced and cut to", cuts,
        [text] (QuellwortTemplateAudioProcessor& subject, size_t length)
        { testsupport::applyStateBlock (subject, testsupport::makeStateBlock (text, length)); });

    // The block itself shorter than its length field: without the last byte announced (which may
    // leave the whole root), and at the shortest cut.
    fuzzsupport::checkCutsChangeNothing ("the block cut to", {7 + announced, 8 + cuts.front()},
                                         [data] (QuellwortTemplateAudioProcessor& subject, size_t length)
                                         { subject.setStateInformation (data, (int) length); });
    return 0;
}
