#include "editor/QuellwortTemplateAudioProcessorEditor.h"

#include "editor/EditorColours.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

QuellwortTemplateAudioProcessorEditor::QuellwortTemplateAudioProcessorEditor (
    QuellwortTemplateAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p), scaler{this}, mainEditor (processor, &scaler)
{
    mainEditor.setBounds (0, 0, scaler.baseWidth, scaler.baseHeight);
    addAndMakeVisible (mainEditor);

    scaler.setScale ((float) processor.getSettings().readSetting ("EditorScale", 1.0));
}

QuellwortTemplateAudioProcessorEditor::~QuellwortTemplateAudioProcessorEditor() = default;

void QuellwortTemplateAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (quellwort::paletteBackground);
}

void QuellwortTemplateAudioProcessorEditor::resized()
{
    mainEditor.setTransform (juce::AffineTransform::scale (scaler.scale));
}
