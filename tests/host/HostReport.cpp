/*
 * Gathers what a loaded plug-in instance tells its host into plain values and turns those values
 * into text. The gathering runs first and is the only part that touches the instance: it reads
 * buses and layouts, prepares the instance just long enough to read its tail, then reads programs
 * and parameters. The formatting works from that finished view and from separately read factory
 * facts, so it can report on an instance even when the factory could not be read. Names from the
 * module are printed in quotes, which keeps an empty name visible.
 */
#include "HostReport.h"

namespace quellwort::hosting
{
namespace
{
juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

// A set without channels gets its name here; any other takes the framework's description in lower
// case, so stereo prints as "stereo".
juce::String setName (const juce::AudioChannelSet& set)
{
    return set.isDisabled() ? juce::String ("disabled") : set.getDescription().toLowerCase();
}

// Shows the layout in force at the time of the call, not every layout the bus could take.
juce::String describeBus (const juce::AudioProcessor::Bus& bus)
{
    return quoted (bus.getName()) + " (" + setName (bus.getCurrentLayout()) + ")";
}

// The index stays below the bus count for the same direction, which matters because the returned
// bus pointer is dereferenced unchecked. An instance without buses in that direction gives an
// empty array.
juce::StringArray describeBuses (juce::AudioPluginInstance& instance, bool isInput)
{
    juce::StringArray buses;
    for (int i = 0; i < instance.getBusCount (isInput); ++i)
        buses.add (describeBus (*instance.getBus (isInput, i)));
    return buses;
}

// Asks for texts at given normalised positions instead of moving the parameter, so its current
// value stays as it was. The bypass pointer may be null, and then no parameter is marked as
// bypass.
ParameterView viewOf (juce::AudioProcessorParameter& parameter, const juce::AudioProcessorParameter* bypass)
{
    ParameterView view;
    // The base parameter class has no ID of its own, so the ID is sought through the two types
    // that do; if neither cast succeeds, the ID stays empty.
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (&parameter))
        view.id = withId->getParameterID();
    else if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        view.id = hosted->getParameterID();

    view.name = parameter.getName (1024);
    view.label = parameter.getLabel();
    view.defaultValue = parameter.getDefaultValue();
    view.textAtZero = parameter.getText (0.0f, 1024);
    // Uses the default stored two lines above, so that line has to come first.
    view.textAtDefault = parameter.getText (view.defaultValue, 1024);
    view.textAtOne = parameter.getText (1.0f, 1024);
    view.numSteps = parameter.getNumSteps();
    view.automatable = parameter.isAutomatable();
    // Compares addresses, not names: a module's own parameter called "Bypass" would not be marked
    // unless it is the one the instance returns.
    view.isBypass = &parameter == bypass;
    return view;
}

// The bypass parameter's ID is four characters; the others are hashes.
juce::String idWithCharacters (const juce::String& decimalId)
{
    // Reads 64 bits before narrowing, so an ID above 2147483647 keeps all its 32 bits.
    const auto value = (juce::uint32) decimalId.getLargeIntValue();
    juce::String characters;
    // Takes the highest byte first. For 1652125811, which is 0x62797073, the shifts 24, 16, 8 and
    // 0 give b, y, p and s, so the result reads 1652125811 ('byps').
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = (char) ((value >> shift) & 0xff);
        // A byte that cannot be printed becomes a question mark, so there are four characters
        // whatever the ID is.
        characters += juce::CharacterFunctions::isPrintable (c) ? juce::String::charToString (c) : "?";
    }
    return decimalId + " ('" + characters + "')";
}

juce::String yesNo (bool value)
{
    return value ? "yes" : "no";
}
} // namespace

// Returns nine results with the output varying fastest: disabled to disabled, disabled to mono,
// disabled to stereo, then the same three for a mono input and for a stereo one. The instance is
// only asked, so its current layout does not change.
std::vector<LayoutCheck> checkLayouts (juce::AudioPluginInstance& instance)
{
    const juce::AudioChannelSet sets[]{juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(),
                                       juce::AudioChannelSet::stereo()};
    std::vector<LayoutCheck> checks;

    for (const auto& input : sets)
        for (const auto& output : sets)
        {
            // Built anew for each pair because add appends: a layout kept across rounds would gain
            // one more bus per direction each time.
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (input);
            layout.outputBuses.add (output);
            checks.push_back ({input, output, instance.checkBusesLayoutSupported (layout)});
        }

    return checks;
}

// Leaves the instance released, so a caller that had it prepared must prepare it again before
// processing.
HostView inspect (juce::AudioPluginInstance& instance, const juce::PluginDescription& description)
{
    HostView view;
    view.description = description;
    view.acceptsMidi = instance.acceptsMidi();
    view.producesMidi = instance.producesMidi();
    view.isMidiEffect = instance.isMidiEffect();
    view.hasEditor = instance.hasEditor();
    view.inputBuses = describeBuses (instance, true);
    view.outputBuses = describeBuses (instance, false);

    // Layouts are asked while the instance is inactive, as hosts do before they play.
    view.layouts = checkLayouts (instance);

    // The tail is read between prepare and release, while the instance knows its sample rate and
    // block size.
    instance.prepareToPlay (48000.0, 512);
    view.tailSeconds = instance.getTailLengthSeconds();
    instance.releaseResources();

    view.numPrograms = instance.getNumPrograms();
    view.programLists = readProgramLists (instance);

    // Keeps the instance's own order, so the index printed in the report is also the index into
    // getParameters.
    for (auto* parameter : instance.getParameters())
        view.parameters.push_back (viewOf (*parameter, instance.getBypassParameter()));

    return view;
}

// Takes only finished values, with one exception: the library path is worked out again from the
// bundle. The order of the lines is fixed by the order of the calls below.
juce::String formatReport (const juce::File& bundle, const FactoryInfo& factory, const HostView& view)
{
    juce::StringArray lines;
    const auto& d = view.description;

    lines.add ("Bundle: " + bundle.getFullPathName());
    lines.add ("Library: " + findModuleLibrary (bundle).getFullPathName());

    // When the factory was not read, its error text stands in for the factory and class lines, and
    // the rest of the report follows as usual.
    if (factory.loaded)
    {
        lines.add ("Factory: vendor " + quoted (factory.vendor) + ", url " + quoted (factory.url) +
                   ", e-mail " + quoted (factory.email) + ", flags " + juce::String (factory.flags) +
                   ", Unicode class information " + yesNo (factory.hasUnicodeClassInfo));
        for (size_t i = 0; i < factory.classes.size(); ++i)
        {
            const auto& c = factory.classes[i];
            // The special cardinality value is printed as a word; both branches are made strings
            // because a conditional expression needs one common type.
            lines.add ("  class " + juce::String ((int) i) + ": " + quoted (c.name) + ", category " +
                       quoted (c.category) + ", sub-categories " + quoted (c.subCategories) + ", vendor " +
                       quoted (c.vendor) + ", version " + quoted (c.version) + ", SDK " +
                       quoted (c.sdkVersion) + ", flags " + juce::String (c.flags) + ", cardinality " +
                       (c.cardinality == FactoryClass::manyInstances ? juce::String ("many")
                                                                     : juce::String (c.cardinality)) +
                       ", id " + c.classId);
        }
    }
    else
    {
        lines.add ("Factory: not read (" + factory.error + ")");
    }

    lines.add ("Name: " + quoted (d.name));
    lines.add ("Maker: " + quoted (d.manufacturerName));
    lines.add ("Version: " + quoted (d.version));
    lines.add ("Category: " + quoted (d.category) + (d.isInstrument ? ", an instrument" : ", an effect"));
    lines.add ("Format: " + d.pluginFormatName + ", unique id " + juce::String::toHexString (d.uniqueId));
    lines.add ("MIDI: accepts " + yesNo (view.acceptsMidi) + ", produces " + yesNo (view.producesMidi) +
               ", MIDI effect " + yesNo (view.isMidiEffect));
    lines.add ("Editor: " + yesNo (view.hasEditor));
    lines.add ("Input buses: " + view.inputBuses.joinIntoString (", "));
    lines.add ("Output buses: " + view.outputBuses.joinIntoString (", "));
    lines.add ("Layouts (main input -> main output):");
    for (const auto& check : view.layouts)
        lines.add ("  " + setName (check.input) + " -> " + setName (check.output) + ": " +
                   (check.accepted ? "accepted" : "refused"));
    // Three decimals, so a tail of one second prints as 1.000 s.
    lines.add ("Tail: " + juce::String (view.tailSeconds, 3) + " s");
    // This count and the lists below come from different sources and may disagree: hosting can
    // report 0 while the module offers a list with one program.
    lines.add ("Programs (framework's hosting): " + juce::String (view.numPrograms));
    for (const auto& list : view.programLists)
    {
        lines.add ("Program list " + quoted (list.name) + ": " + juce::String (list.programNames.size()) +
                   " program(s)");
        for (int i = 0; i < list.programNames.size(); ++i)
            lines.add ("  program " + juce::String (i) + ": " + quoted (list.programNames[i]));
    }

    lines.add ("Parameters: " + juce::String ((int) view.parameters.size()));
    for (size_t i = 0; i < view.parameters.size(); ++i)
    {
        const auto& p = view.parameters[i];
        // Only the bypass ID is also spelled out as characters; the other IDs are printed as they
        // are.
        lines.add ("  " + juce::String ((int) i) + ": " + quoted (p.name) +
                   (p.isBypass ? " (host bypass)" : "") + ", id " +
                   (p.isBypass ? idWithCharacters (p.id) : p.id) + ", label " + quoted (p.label) +
                   ", steps " + juce::String (p.numSteps) + ", automatable " + yesNo (p.automatable));
        // Rounded to four decimals for reading: a default of 0.23739028 prints as 0.2374, so the
        // report is no source for exact values.
        lines.add ("     default " + juce::String (p.defaultValue, 4) + " -> " + quoted (p.textAtDefault) +
                   "; at 0 " + quoted (p.textAtZero) + "; at 1 " + quoted (p.textAtOne));
    }

    // Joining puts a line break only between lines, so the last one is ended here.
    return lines.joinIntoString ("\n") + "\n";
}
} // namespace quellwort::hosting
