#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// What a host's scanner reads from a VST3 module's own entry points and interfaces, below the
// framework's hosting: the factory with its classes, and the program list of an instance.
namespace quellwort::hosting
{
struct FactoryClass
{
    juce::String name, category, subCategories, vendor, version, sdkVersion;
    juce::String classId; // 32 hexadecimal digits, in the byte order of the module
    juce::uint32 flags = 0;
    int cardinality = 0;
    static constexpr int manyInstances = 0x7fffffff; // the cardinality of "unlimited instances"
};

struct FactoryInfo
{
    bool loaded = false;
    juce::String error;
    juce::String vendor, url, email;
    int flags = 0;
    bool hasUnicodeClassInfo = false; // the factory answers the interface with Unicode class texts
    std::vector<FactoryClass> classes;
};

struct ProgramList
{
    juce::String name;
    juce::StringArray programNames;
};

// The library file inside a bundle for this machine: Contents/<arch>-linux/<name>.so.
juce::File findModuleLibrary (const juce::File& bundle);

// Opens the module, calls its entry point, reads its factory and closes it again.
FactoryInfo readFactory (const juce::File& bundle);

// The program lists that the instance's component offers a host (none when it has no programs).
std::vector<ProgramList> readProgramLists (juce::AudioPluginInstance& instance);
} // namespace quellwort::hosting
