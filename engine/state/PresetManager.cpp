#include "engine/state/PresetManager.h"

#include "engine/PluginConstants.h"
#include "engine/state/PresetPathText.h"
#include "engine/state/RegularFiles.h"
#include "engine/state/SafeXmlReader.h"

#include <cmath>
#include <map>

namespace quellwort
{
namespace
{
const juce::Identifier idAttribute{"id"};
const juce::Identifier lengthAttribute{"length"};
const juce::Identifier referenceAttribute{"reference"};
const juce::Identifier valueAttribute{"value"};
const juce::Identifier presetPathAttribute{"presetPath"};
const juce::Identifier productAttribute{"product"};
const juce::Identifier versionAttribute{"version"};
// The type the framework gives a parameter's entry in its state.
const juce::Identifier parameterEntryType{"PARAM"};

// A pattern entry as number text. The framework's text for a double converts a NaN to an int on
// the way, which is undefined; a NaN can only have come from a document that said "nan", so it
// goes back as that text, which reads as NaN again.
void setNumberAttribute (juce::XmlElement& element, const juce::Identifier& name, float value)
{
    if (std::isnan (value))
        element.setAttribute (name, "nan");
    else
        element.setAttribute (name, (double) value);
}

float readNumberAttribute (const juce::XmlElement& element, const juce::Identifier& name)
{
    return (float) element.getDoubleAttribute (name);
}

// The step a lane child stands for: its "id" must be the plain decimal text of 0 to 31.
int stepIndexFromId (const juce::String& id)
{
    const auto length = id.length();

    if (length < 1 || length > 2 || ! id.containsOnly ("0123456789") || (length == 2 && id[0] == '0'))
        return -1;

    const auto step = id.getIntValue();
    return step < PatternData::stepsPerLane ? step : -1;
}

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

// Whole path text without regard to case, the order in which the preset bar steps through a
// folder; two paths that differ only in case (possible where file names are case-sensitive) keep
// a fixed order.
struct PresetOrder final
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        const auto ignoringCase = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        return ignoringCase != 0 ? ignoringCase : a.getFullPathName().compare (b.getFullPathName());
    }
};
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
    : showWarning (
          [] (const juce::MessageBoxOptions& options)
          {
              juce::NativeMessageBox::showAsync (
                  options, static_cast<juce::ModalComponentManager::Callback*> (nullptr));
          }),
      valueTreeState (state), currentPresetPath (PluginConstants::defaultPresetFile)
{
}

PresetManager::~PresetManager() = default;

juce::String PresetManager::getCurrentPresetPath() const
{
    const juce::ScopedLock lock (pathLock);
    return currentPresetPath;
}

void PresetManager::setCurrentPresetPath (const juce::String& path)
{
    {
        const juce::ScopedLock lock (pathLock);
        currentPresetPath = path;
    }
    sendChangeMessage();
}

juce::File PresetManager::getCurrentPresetFolder() const
{
    return juce::File (getCurrentPresetPath()).getParentDirectory();
}

juce::String PresetManager::getPresetName() const
{
    return juce::File (getCurrentPresetPath()).getFileNameWithoutExtension();
}

juce::Array<juce::File> PresetManager::getPresetList() const
{
    // The folder itself, whatever its name holds: as a search path its text would be split at ';'.
    return RegularFiles::findChildFiles (getCurrentPresetFolder(), PluginConstants::presetWildcard);
}

void PresetManager::loadNextPreset()
{
    loadNeighbouringPreset (1);
}

void PresetManager::loadPreviousPreset()
{
    loadNeighbouringPreset (-1);
}

void PresetManager::loadNeighbouringPreset (int step)
{
    auto list = getPresetList();

    if (list.size() >= 2)
    {
        PresetOrder order;
        list.sort (order);
    }

    const auto index = list.indexOf (juce::File (getCurrentPresetPath()));

    if (index < 0)
    {
        loadPreset (defaultPreset);
        return;
    }

    // A file that cannot be loaded is passed over, once round the list at most, which ends with
    // the current preset itself. One step warns of one foreign file at most.
    auto warning = Warning::ifForeign;

    for (int offset = 1; offset <= list.size(); ++offset)
    {
        const auto position = ((index + step * offset) % list.size() + list.size()) % list.size();

        switch (applyPresetFile (list.getReference (position), warning))
        {
        case PresetOutcome::applied:
            return;
        case PresetOutcome::foreign:
            warning = Warning::never;
            break;
        case PresetOutcome::unreadable:
            break;
        }
    }
}

void PresetManager::savePreset (const juce::File& target)
{
    juce::XmlElement document (PluginConstants::makerName);
    document.setAttribute (productAttribute, PluginConstants::productName);
    document.setAttribute (versionAttribute, PluginConstants::versionString);
    document.addChildElement (valueTreeState.copyState().createXml().release());
    document.addChildElement (createSequencerXml().release());

    juce::MemoryOutputStream text;
    document.writeTo (text, juce::XmlElement::TextFormat());

    if (RegularFiles::replaceWithData (target, text.getData(), text.getDataSize()))
        setCurrentPresetPath (target.getFullPathName());
}

void PresetManager::loadPreset (const juce::File& source)
{
    applyPresetFile (source, Warning::ifForeign);
}

PresetManager::PresetOutcome PresetManager::applyPresetFile (const juce::File& source, Warning warning)
{
    const auto document = SafeXmlReader::parseFile (source);
    if (document == nullptr)
        return PresetOutcome::unreadable;

    if (document->getTagName() != PluginConstants::makerName ||
        document->getStringAttribute (productAttribute) != PluginConstants::productName)
    {
        if (warning == Warning::ifForeign)
            showIncompatiblePresetError (source.getFileNameWithoutExtension());
        return PresetOutcome::foreign;
    }

    if (replaceParameters (*document))
        setCurrentPresetPath (source.getFullPathName());

    loadSequencerXml (*document);
    return PresetOutcome::applied;
}

void PresetManager::showIncompatiblePresetError (const juce::String& presetName)
{
    const auto title = PluginConstants::makerName + " " + PluginConstants::productName;
    const auto message = "Unable to read data from preset \"" + presetName +
                         "\": incompatible format. Please remove this file from the preset folder.";

    // What later framework versions build with makeOptionsOk (warning icon, title, message, no
    // button text): the one button "OK" and no associated component.
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle (title)
                             .withMessage (message)
                             .withButton (TRANS ("OK"));

    if (showWarning != nullptr)
        showWarning (options);
}

juce::XmlElement PresetManager::createStateXml() const
{
    juce::XmlElement root (PluginConstants::makerName);
    root.addChildElement (valueTreeState.copyState().createXml().release());
    root.setAttribute (presetPathAttribute, PresetPathText::toDocument (getCurrentPresetPath()));
    root.addChildElement (createSequencerXml().release());
    return root;
}

void PresetManager::loadStateXml (const juce::XmlElement* document)
{
    if (document == nullptr || document->getTagName() != PluginConstants::makerName)
        return;

    // No file system has paths this long; refused before anything is applied, because the next
    // state must hold it, escaped, and still pass the reader. Measured as the next state writes
    // it: a character the framework cannot write as one goes back as several.
    const auto presetPath = PresetPathText::fromDocument (document->getStringAttribute (presetPathAttribute));
    if (PresetPathText::toDocument (presetPath).length() > maxPresetPathLength)
        return;

    replaceParameters (*document);

    if (presetPath.isNotEmpty())
        setCurrentPresetPath (presetPath);

    loadSequencerXml (*document);
}

bool PresetManager::replaceParameters (const juce::XmlElement& root)
{
    // A copy, because the store's own tree may be replaced on another thread meanwhile.
    const auto stateType = valueTreeState.copyState().getType().toString();
    const auto* parameters = findChildIgnoringCase (root, stateType);

    if (parameters == nullptr)
        return false;

    valueTreeState.replaceState (knownParameterState (*parameters));
    return true;
}

// Only what the plug-in knows of the parameter element is kept: one "PARAM" entry for each of its
// parameters, from the last entry the document gives for it (the one the framework takes), in the
// document's order, then those the document lacks, in the framework's order (by ID). Anything
// else would be written back into every later state and preset, escaped and so larger, beside
// the patterns, until a document grew past what the reader takes.
//
// Each entry holds, as a number, the value its parameter will take from it. The framework writes
// an entry back only when the value moves, so an entry it could not take as it stands (out of
// range, between two whole steps, without a value) would otherwise be saved as read by an
// instance whose parameter already held the outcome, and as the outcome by any other.
juce::ValueTree PresetManager::knownParameterState (const juce::XmlElement& parameters) const
{
    juce::ValueTree known (parameters.getTagName());

    auto addEntry = [&] (const juce::RangedAudioParameter& parameter, const juce::XmlElement* given)
    {
        // An entry without a value takes the default; a "value" of "nan" would pass the
        // framework's ranges to the host and the audio, so it reads as 0, as text without a
        // number does.
        auto value = given != nullptr && given->hasAttribute (valueAttribute.toString())
                         ? (float) given->getDoubleAttribute (valueAttribute)
                         : parameter.convertFrom0to1 (parameter.getDefaultValue());
        if (std::isnan (value))
            value = 0.0f;

        // As the framework takes it to a position and back.
        const auto settled = parameter.convertFrom0to1 (parameter.convertTo0to1 (value));
        known.appendChild (juce::ValueTree (parameterEntryType, {{idAttribute, parameter.paramID},
                                                                 {valueAttribute, (double) settled}}),
                           nullptr);
    };

    // The entry the framework takes for each parameter: the last that names it.
    std::map<juce::String, const juce::XmlElement*> takenEntries;
    for (const auto* entry : parameters.getChildIterator())
    {
        const auto id = entry->getStringAttribute (idAttribute);
        if (valueTreeState.getParameter (id) != nullptr)
            takenEntries[id] = entry;
    }

    for (const auto* entry : parameters.getChildIterator())
    {
        const auto id = entry->getStringAttribute (idAttribute);
        if (const auto taken = takenEntries.find (id); taken != takenEntries.end() && taken->second == entry)
            addEntry (*valueTreeState.getParameter (id), entry);
    }

    std::map<juce::String, const juce::RangedAudioParameter*> missing; // ordered by ID
    for (auto* parameter : valueTreeState.processor.getParameters())
        if (auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
            if (takenEntries.count (ranged->paramID) == 0)
                missing[ranged->paramID] = ranged;

    for (const auto& [id, parameter] : missing)
        addEntry (*parameter, nullptr);

    return known;
}

std::unique_ptr<juce::XmlElement> PresetManager::createSequencerXml() const
{
    auto sequencer = std::make_unique<juce::XmlElement> ("Sequencer");
    jassert (patternData != nullptr);

    for (int p = 0; p < PatternData::numPatterns && patternData != nullptr; ++p)
    {
        auto* pattern = sequencer->createNewChildElement ("Pattern");
        pattern->setAttribute (idAttribute, p);
        setNumberAttribute (*pattern, lengthAttribute, patternData->loadLength (p));

        for (int lane = 0; lane < laneCount; ++lane)
        {
            auto* laneElement = pattern->createNewChildElement ("LANE");
            laneElement->setAttribute (idAttribute, lane);
            laneElement->setAttribute (referenceAttribute, laneNames[lane]);

            for (int s = 0; s < PatternData::stepsPerLane; ++s)
            {
                auto* step = laneElement->createNewChildElement ("STEP");
                step->setAttribute (idAttribute, s);
                setNumberAttribute (*step, valueAttribute, patternData->loadValue (p, lane, s));
            }
        }
    }

    return sequencer;
}

// Patterns and lanes go by position; steps by their "id". A pattern, lane or step that the
// document lacks leaves its entries as they are, as a missing "Sequencer" leaves all of them,
// while a present element without its attribute stores 0.
void PresetManager::loadSequencerXml (const juce::XmlElement& root)
{
    const auto* sequencer = findChildIgnoringCase (root, "Sequencer");
    if (sequencer == nullptr || patternData == nullptr)
        return;

    for (int p = 0; p < PatternData::numPatterns; ++p)
    {
        const auto* pattern = sequencer->getChildElement (p);
        if (pattern == nullptr)
            return;

        patternData->storeLength (p, readNumberAttribute (*pattern, lengthAttribute));

        for (int lane = 0; lane < laneCount; ++lane)
        {
            const auto* laneElement = pattern->getChildElement (lane);
            if (laneElement == nullptr)
                break;

            // One pass over the lane's children, keeping the first match of each step, so a lane
            // crowded with other elements costs no more than reading it once.
            const juce::XmlElement* steps[PatternData::stepsPerLane]{};

            for (auto* child : laneElement->getChildIterator())
            {
                const auto s = stepIndexFromId (child->getStringAttribute (idAttribute));
                if (s >= 0 && steps[s] == nullptr)
                    steps[s] = child;
            }

            for (int s = 0; s < PatternData::stepsPerLane; ++s)
                if (steps[s] != nullptr)
                    patternData->storeValue (p, lane, s, readNumberAttribute (*steps[s], valueAttribute));
        }
    }
}
} // namespace quellwort
