#include "editor/Quellwort_Editor.h"

#include "editor/EditorColours.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

namespace quellwort
{
Quellwort_Editor::Quellwort_Editor (QuellwortTemplateAudioProcessor& p, EditorScaler* windowScaler)
    : valueTreeState (p.getValueTreeState()), settings (&p.getSettings()), processor (p), scaler (windowScaler)
{
    const auto width = scaler->baseWidth;
    const auto height = scaler->baseHeight;

    for (auto* button : {&scaleDownButton, &scaleUpButton})
    {
        button->setColour (buttonNormalColourId, Palette::dim);
        button->setColour (buttonDownColourId, Palette::text);
        button->addListener (this);
    }

    scaleDownButton.setBounds (0, 0, 20, 20);
    scaleDownButton.setShape (0);
    addAndMakeVisible (scaleDownButton);

    scaleUpButton.setBounds (width - 20, height - 20, 20, 20);
    scaleUpButton.setShape (1);
    addAndMakeVisible (scaleUpButton);

    startTimer (16);
}

Quellwort_Editor::~Quellwort_Editor()
{
    stopTimer();
    scaleUpButton.removeListener (this);
    scaleDownButton.removeListener (this);
}

void Quellwort_Editor::buttonClicked (juce::Button* button)
{
    if (button == &scaleDownButton)
        scaler->setScale (scaler->scale - scaler->step);
    else if (button == &scaleUpButton)
        scaler->setScale (scaler->step + scaler->scale);
    else
        return;

    settings->storeSetting ("EditorScale", (double) scaler->scale);
}

void Quellwort_Editor::timerCallback() {}
} // namespace quellwort
