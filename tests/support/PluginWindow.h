#pragma once

#include "editor/QuellwortTemplateAudioProcessorEditor.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

#include <memory>

// The plug-in's window as createEditor hands it to a host, as its own type: null, with nothing
// left behind, when createEditor makes anything else.
namespace testsupport
{
inline std::unique_ptr<QuellwortTemplateAudioProcessorEditor>
createWindow (QuellwortTemplateAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<QuellwortTemplateAudioProcessorEditor*> (editor.get());
    if (window != nullptr)
        editor.release();
    return std::unique_ptr<QuellwortTemplateAudioProcessorEditor> (window);
}
} // namespace testsupport
