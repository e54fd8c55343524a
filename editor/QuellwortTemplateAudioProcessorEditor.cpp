#include "editor/QuellwortTemplateAudioProcessorEditor.h"

#include "editor/EditorColours.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

#include <cmath>

QuellwortTemplateAudioProcessorEditor::QuellwortTemplateAudioProcessorEditor (
    QuellwortTemplateAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p), scaler{this}, mainEditor (processor, scaler)
{
    mainEditor.setBounds (0, 0, scaler.baseWidth, scaler.baseHeight);
    addAndMakeVisible (mainEditor);

    scaler.setScale (
        (float) processor.getSettings().readSetting (quellwort::PluginSettings::editorScaleKey, 1.0));
}

QuellwortTemplateAudioProcessorEditor::~QuellwortTemplateAudioProcessorEditor() = default;

void QuellwortTemplateAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The framework leaves the areas of opaque children out of a parent's paint only where no
    // transform lies between them. The main component is scaled, so the window leaves out the
    // whole pixels of the main component's opaque children itself: they paint every pixel there.
    for (auto* child : mainEditor.getChildren())
    {
        if (! child->isVisible() || ! child->isOpaque() || child->isTransformed())
            continue;
        const auto area = getLocalArea (&mainEditor, child->getBounds().toFloat());
        g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom (
            (int) std::ceil (area.getX()), (int) std::ceil (area.getY()), (int) std::floor (area.getRight()),
            (int) std::floor (area.getBottom())));
    }
    g.fillAll (quellwort::paletteBackground);
}

void QuellwortTemplateAudioProcessorEditor::resized()
{
    mainEditor.setTransform (juce::AffineTransform::scale (scaler.scale));
}
