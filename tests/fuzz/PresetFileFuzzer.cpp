#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

// libFuzzer target: any bytes as a preset file, loaded from a real file.
namespace
{
// One file per fuzzing process, removed when the process ends.
struct PresetFile final
{
    ~PresetFile() { file.deleteFile(); }

    // In place: written several times for each input, and nothing reads it meanwhile.
    bool write (const void* data, size_t size) const
    {
        juce::FileOutputStream out (file);
        return out.openedOk() && out.setPosition (0) && out.truncate().wasOk() && out.write (data, size);
    }

    juce::File file;
} presetFile;
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::initialiseFramework();
    presetFile.file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tolvane-fuzz-" + juce::String ((int) ::getpid()) + ".qw");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (! presetFile.write (data, size))
        return 0;

    auto& processor = fuzzsupport::freshSubject();
    processor.getPresetManager().loadPreset (presetFile.file);
    const bool applied = fuzzsupport::checkAppliedState (processor);

    // The cuts need the text's bytes as the reader screens them; a UTF-16 file is screened only
    // after conversion, so its cuts would not be cuts of that text.
    const auto* bytes = reinterpret_cast<const char*> (data);
    if ((! applied && ! fuzzsupport::subjectWarned()) ||
        juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes) ||
        juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
        return 0;

    // After a UTF-8 byte-order mark, up to the first zero byte.
    const auto offset = juce::CharPointer_UTF8::isByteOrderMark (bytes) ? (size_t) 3 : (size_t) 0;
    const auto cuts = fuzzsupport::cutLengthsOf (bytes + offset, ::strnlen (bytes + offset, size - offset));

    fuzzsupport::checkCutsChangeNothing (
        "the file's text cut to", cuts,
        [data, offset] (QuellwortTemplateAudioProcessor& subject, size_t length)
        {
            presetFile.write (data, offset + length);
            subject.getPresetManager().loadPreset (presetFile.file);
        });
    return 0;
}
