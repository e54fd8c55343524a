/*
 * Declares the component that joins the processor's parameters and patterns to the widgets on
 * screen. It refers to the processor, its state, its settings and the scaler without owning them,
 * and holds the widgets by value, so they live and die with it. Once it is built, work enters
 * through buttonClicked and timerCallback. The getters hand out references into the editor, which
 * must not be kept beyond its life.
 */
#pragma once

#include "editor/EditorScaler.h"
#include "editor/PresetController.h"
#include "editor/Quellwort_Canvas.h"
#include "editor/Quellwort_Label.h"
#include "editor/Quellwort_Menu.h"
#include "editor/Quellwort_MenuButton.h"
#include "editor/Quellwort_PatternSelector.h"
#include "editor/Quellwort_RatioSelector.h"
#include "editor/Quellwort_ShapeButton.h"
#include "editor/Quellwort_Slider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Declared outside the namespace because the class is global; inside quellwort this would name a
// different type.
class QuellwortTemplateAudioProcessor;

namespace quellwort
{
class PluginSettings;

// The content of the plug-in window: owns every widget, places each once for the 880 by 386
// base layout, and every 16 ms brings the playing step to the canvas and repaints what changed.
class Quellwort_Editor final : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    // One row of the lower bar: the parameter's name, its slider and its value text.
    struct ParameterRow final
    {
        // Stays non-explicit because the editor's constructor builds the array's rows from plain
        // braced pairs.
        ParameterRow (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

        juce::Label nameLabel;
        Quellwort_Slider slider;
        Quellwort_Label valueLabel;
    };

    Quellwort_Editor (QuellwortTemplateAudioProcessor& processor, EditorScaler& scaler);
    ~Quellwort_Editor() override;

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    Quellwort_ShapeButton& getScaleDownButton() noexcept { return scaleDownButton; }
    Quellwort_ShapeButton& getScaleUpButton() noexcept { return scaleUpButton; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    PresetController& getPresetController() noexcept { return presetController; }
    Quellwort_Canvas& getCanvas() noexcept { return canvas; }
    Quellwort_PatternSelector& getPatternSelector() noexcept { return patternSelector; }
    Quellwort_MenuButton& getMenuButton() noexcept { return menuButton; }
    Quellwort_Menu& getMenu() noexcept { return menu; }
    Quellwort_RatioSelector& getRateSelector() noexcept { return rateSelector; }
    // The index must be 0 to 3, in the order swing, shape, lag, depth; the array access does not
    // check it.
    ParameterRow& getParameterRow (int index) noexcept { return parameterRows[(size_t) index]; }

private:
    void placeParameterRow (ParameterRow& row, int sliderX, const juce::String& name, juce::Colour front,
                            juce::Colour back, bool centreMark);

    // The references come before the widgets because members initialise in this order and the
    // widgets' constructors take valueTreeState.
    juce::AudioProcessorValueTreeState& valueTreeState;
    PluginSettings& settings;
    QuellwortTemplateAudioProcessor& processor;
    EditorScaler& scaler;

    Quellwort_ShapeButton scaleDownButton;
    Quellwort_ShapeButton scaleUpButton;
    juce::Label titleLabel;
    PresetController presetController;
    Quellwort_Canvas canvas;
    Quellwort_PatternSelector patternSelector;
    Quellwort_MenuButton menuButton;
    Quellwort_Menu menu;
    Quellwort_RatioSelector rateSelector;
    std::array<ParameterRow, 4> parameterRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Editor)
};
} // namespace quellwort
