#include "engine/PresetManager.h"

#include "engine/PluginConstants.h"
#include "engine/PresetPathText.h"
#include "engine/RegularFiles.h"
#include "engine/SafeXmlReader.h"

#include <cmath>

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

// Writes the text into a temporary file beside the target and only then replaces the target, so a
// failed or short write leaves an existing target whole.
bool writeThroughTemporaryFile (const juce::MemoryOutputStream& text, const juce::File& target)
{
    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (text.getData(), text.getDataSize()))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // The stream reports some short writes only through the size they leave behind.
    if (temporary.getFile().getSize() != (juce::int64) text.getDataSize())
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}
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
    // The folder's text as a search path, as the framework reads one: split at ';'.
    const juce::FileSearchPath searchPath (getCurrentPresetFolder().getFullPathName());
    juce::Array<juce::File> list;

    for (int i = 0; i < searchPath.getNumPaths(); ++i)
        list.addArray (RegularFiles::findChildFiles (searchPath[i], PluginConstants::presetWildcard));

    return list;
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
        loadPreset (defaultPreset);
    else
        loadPreset (list[(index + step + list.size()) % list.size()]);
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

    if (writeThroughTemporaryFile (text, target))
        setCurrentPresetPath (target.getFullPathName());
}

void PresetManager::loadPreset (const juce::File& source)
{
    const auto document = SafeXmlReader::parseFile (source);
    if (document == nullptr)
        return;

    if (document->getTagName() != PluginConstants::makerName ||
        document->getStringAttribute (productAttribute) != PluginConstants::productName)
    {
        showIncompatiblePresetError (source.getFileNameWithoutExtension());
        return;
    }

    if (replaceParameters (*document))
        setCurrentPresetPath (source.getFullPathName());

    loadSequencerXml (*document);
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

    replaceParameters (*document);

    const auto presetPath = document->getStringAttribute (presetPathAttribute);
    if (presetPath.isNotEmpty())
        setCurrentPresetPath (PresetPathText::fromDocument (presetPath));

    loadSequencerXml (*document);
}

bool PresetManager::replaceParameters (const juce::XmlElement& root)
{
    // A copy, because the store's own tree may be replaced on another thread meanwhile.
    const auto stateType = valueTreeState.copyState().getType().toString();
    const auto* parameters = findChildIgnoringCase (root, stateType);

    if (parameters == nullptr)
        return false;

    auto tree = juce::ValueTree::fromXml (*parameters);
    settleParameterValues (tree);
    valueTreeState.replaceState (tree);
    return true;
}

// The framework writes a parameter's entry back into its tree only when the value moves, so an
// entry it could not take as it stands (out of range, between two whole steps, without a value,
// or missing) would be saved as read by an instance whose parameter already held the outcome, and
// as the outcome by any other: the next save would then depend on the instance's history. So a
// missing entry is added, in the framework's order (by ID), and each entry is given, as a number,
// the value its parameter will take from it: from an entry without a value, the framework's
// default.
void PresetManager::settleParameterValues (juce::ValueTree& tree) const
{
    juce::StringArray missing;
    for (auto* parameter : valueTreeState.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (! tree.getChildWithProperty (idAttribute, ranged->paramID).isValid())
                missing.add (ranged->paramID);
    missing.sort (false);

    for (const auto& id : missing)
        tree.appendChild (juce::ValueTree ("PARAM", {{idAttribute, id}}), nullptr);

    for (auto entry : tree)
    {
        const auto* parameter = valueTreeState.getParameter (entry.getProperty (idAttribute).toString());
        if (parameter == nullptr)
            continue;

        // A "value" of "nan" would pass the framework's ranges to the host and the audio; it is
        // read as 0 instead, as text without a number is.
        auto given = entry.hasProperty (valueAttribute)
                         ? (float) (double) entry.getProperty (valueAttribute)
                         : parameter->convertFrom0to1 (parameter->getDefaultValue());
        if (std::isnan (given))
            given = 0.0f;

        // As the framework takes it to a position and back.
        const auto settled = parameter->convertFrom0to1 (parameter->convertTo0to1 (given));
        entry.setProperty (valueAttribute, (double) settled, nullptr);
    }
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
