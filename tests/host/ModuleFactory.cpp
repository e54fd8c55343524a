/*
 * Reads facts about a built module by two routes. One opens the shared library directly, calls its
 * entry points and walks its class factory; the other starts from an instance that is already
 * hosted and asks its component for program lists. Both copy texts and IDs into values of their
 * own, so results stay usable after the library or instance is gone. On the direct route order
 * matters: entry comes before the factory, and every reference is given back before exit and
 * before the library closes.
 */
#include "ModuleFactory.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cstring>
#include <sys/utsname.h>

namespace quellwort::hosting
{
namespace
{
// The fields have a fixed size and may be filled to the end without a terminator, so the length is
// capped at the array size, which the template takes from the argument.
template <size_t size> juce::String fromAscii (const char (&text)[size])
{
    return juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + strnlen (text, size)));
}

// Reads up to the terminating zero and has no cap, so the text must be terminated.
juce::String fromString128 (const Steinberg::Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) text));
}

// The size is taken from the type because an array parameter is really a pointer, whose size would
// be wrong. Sixteen bytes with no grouping give 32 digits without spaces.
juce::String hexOf (const Steinberg::TUID id)
{
    return juce::String::toHexString ((const unsigned char*) id, (int) sizeof (Steinberg::TUID), 0)
        .toUpperCase();
}

// Releases a reference that an interface query handed out.
struct Releaser
{
    void operator() (Steinberg::FUnknown* object) const
    {
        if (object != nullptr)
            object->release();
    }
};

// A successful query hands over a reference that is already counted, so the pointer adopts it
// without adding another and releases it once. A null object or a refused query gives an empty
// pointer.
template <typename Interface>
std::unique_ptr<Interface, Releaser> queryInterface (Steinberg::FUnknown* object, const Steinberg::TUID iid)
{
    Interface* result = nullptr;
    if (object == nullptr || object->queryInterface (iid, (void**) &result) != Steinberg::kResultOk)
        return {};
    return std::unique_ptr<Interface, Releaser> (result);
}

// Prefers the fuller class record and falls back to the basic one class by class. The interfaces
// queried here are released on return, before the caller releases the factory itself.
void readClasses (Steinberg::IPluginFactory& factory, FactoryInfo& info)
{
    auto factory2 = queryInterface<Steinberg::IPluginFactory2> (&factory, Steinberg::IPluginFactory2_iid);
    // Only the presence of the interface counts; the temporary reference is released at the end of
    // this statement.
    info.hasUnicodeClassInfo =
        queryInterface<Steinberg::IPluginFactory3> (&factory, Steinberg::IPluginFactory3_iid) != nullptr;

    for (Steinberg::int32 i = 0; i < factory.countClasses(); ++i)
    {
        FactoryClass entry;
        Steinberg::PClassInfo2 classInfo;

        if (factory2 != nullptr && factory2->getClassInfo2 (i, &classInfo) == Steinberg::kResultOk)
        {
            entry.subCategories = fromAscii (classInfo.subCategories);
            entry.vendor = fromAscii (classInfo.vendor);
            entry.version = fromAscii (classInfo.version);
            entry.sdkVersion = fromAscii (classInfo.sdkVersion);
            entry.flags = classInfo.classFlags;
        }
        else
        {
            // The basic record has no sub-categories, vendor, version, SDK or flags, so those
            // members of the entry keep their initial values.
            Steinberg::PClassInfo plain;
            // A class that answers neither call is left out, so later entries then sit at a lower
            // index than in the factory.
            if (factory.getClassInfo (i, &plain) != Steinberg::kResultOk)
                continue;
            // Copied into the larger record so that the shared lines below serve both cases.
            memcpy (classInfo.cid, plain.cid, sizeof (plain.cid));
            classInfo.cardinality = plain.cardinality;
            memcpy (classInfo.category, plain.category, sizeof (plain.category));
            memcpy (classInfo.name, plain.name, sizeof (plain.name));
        }

        entry.name = fromAscii (classInfo.name);
        entry.category = fromAscii (classInfo.category);
        entry.classId = hexOf (classInfo.cid);
        entry.cardinality = classInfo.cardinality;
        info.classes.push_back (entry);
    }
}
} // namespace

// Only builds the path and does not check that it exists. On an x86_64 machine a bundle named
// Demo.vst3 gives Contents/x86_64-linux/Demo.so inside it.
juce::File findModuleLibrary (const juce::File& bundle)
{
    utsname machine{};
    uname (&machine);
    return bundle.getChildFile ("Contents")
        .getChildFile (juce::String (machine.machine) + "-linux")
        .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

// Failures come back as error text with loaded still unset, so callers check loaded before using
// the other members.
FactoryInfo readFactory (const juce::File& bundle)
{
    FactoryInfo info;
    const auto libraryFile = findModuleLibrary (bundle);

    // Closes the library when the function returns, on each path, so no module pointer may leave
    // this function.
    juce::DynamicLibrary library;
    if (! library.open (libraryFile.getFullPathName()))
    {
        info.error = "Cannot open " + libraryFile.getFullPathName();
        return info;
    }

    using EntryFunction = bool (*) (void*);
    using ExitFunction = bool (*)();
    using FactoryFunction = Steinberg::IPluginFactory* (*) ();

    auto* moduleEntry = (EntryFunction) library.getFunction ("ModuleEntry");
    auto* moduleExit = (ExitFunction) library.getFunction ("ModuleExit");
    auto* getFactory = (FactoryFunction) library.getFunction ("GetPluginFactory");

    // All three functions are checked before the first is called, so a module is never entered
    // without a way to exit it.
    if (moduleEntry == nullptr || moduleExit == nullptr || getFactory == nullptr)
    {
        info.error = "The module lacks ModuleEntry, ModuleExit or GetPluginFactory";
        return info;
    }

    // When entry fails, the function returns without calling exit.
    if (! moduleEntry (library.getNativeHandle()))
    {
        info.error = "ModuleEntry reported failure";
        return info;
    }

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo factoryInfo;
        // A refusal here leaves vendor, address, e-mail and flags at their initial values; the
        // classes are still read.
        if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
        {
            info.vendor = fromAscii (factoryInfo.vendor);
            info.url = fromAscii (factoryInfo.url);
            info.email = fromAscii (factoryInfo.email);
            info.flags = factoryInfo.flags;
        }

        readClasses (*factory, info);
        // Gives back the reference that GetPluginFactory returned; this has to happen while the
        // module is still initialised.
        factory->release();
        info.loaded = true;
    }
    else
    {
        info.error = "GetPluginFactory returned no factory";
    }

    // Runs whether or not there was a factory, to pair with the successful entry. A failed exit
    // replaces any earlier error text and leaves loaded as it is.
    if (! moduleExit())
        info.error = "ModuleExit reported failure";

    return info;
}

std::vector<ProgramList> readProgramLists (juce::AudioPluginInstance& instance)
{
    // The framework calls back with the client that matches the plug-in's format. For any other
    // format the pointer stays null, and the query below then yields nothing.
    struct ComponentFinder final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentFinder finder;
    instance.getExtensions (finder);

    std::vector<ProgramList> lists;
    // A component that does not offer this interface gives an empty result, the same as a module
    // with no program lists.
    auto unitInfo =
        queryInterface<Steinberg::Vst::IUnitInfo> (finder.component, Steinberg::Vst::IUnitInfo_iid);
    if (unitInfo == nullptr)
        return lists;

    for (Steinberg::int32 i = 0; i < unitInfo->getProgramListCount(); ++i)
    {
        Steinberg::Vst::ProgramListInfo listInfo{};
        if (unitInfo->getProgramListInfo (i, listInfo) != Steinberg::kResultOk)
            continue;

        ProgramList list;
        list.name = fromString128 (listInfo.name);

        for (Steinberg::int32 k = 0; k < listInfo.programCount; ++k)
        {
            // Cleared for each program and the call's result is not checked: a name left unwritten
            // becomes an empty string, so positions in the list still match program indices.
            Steinberg::Vst::String128 name{};
            unitInfo->getProgramName (listInfo.id, k, name);
            list.programNames.add (fromString128 (name));
        }

        lists.push_back (list);
    }

    return lists;
}
} // namespace quellwort::hosting
