#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

// libFuzzer target: any bytes as a preset file, loaded from a real file.
namespace
{
// One file per fuzzing process, removed when the process ends.
struct PresetFile final
{
    ~PresetFile() { file.deleteFile(); }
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
    if (! presetFile.file.replaceWithData (data, size))
        return 0;

    auto& processor = fuzzsupport::freshSubject();
    processor.getPresetManager().loadPreset (presetFile.file);
    fuzzsupport::checkAppliedState (processor);
    return 0;
}
