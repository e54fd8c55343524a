#pragma once

#include "editor/PatternOperations.h"
#include "editor/Quellwort_ParameterAttachment.h"
#include "engine/dsp/PatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The pattern menu: a bar of eleven items, each of which runs one of the PatternOperations on the
// current pattern in one press. It is an editor action, not a parameter change: no gesture, no
// message, and the host hears of it only with the next state save.
namespace quellwort
{
class Quellwort_Menu final : public juce::Component, public Quellwort_ParameterListener
{
public:
    enum Item
    {
        copyItem,
        pasteItem,
        resetItem,
        trimItem,
        invertItem,
        reverseItem,
        evolveItem,
        randomizeItem,
        leftItem,
        rightItem,
        loopItem,
        numItems
    };

    Quellwort_Menu (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    ~Quellwort_Menu() override;

    // The processor's pattern store; while it is missing a press runs no operation.
    void setPatternData (PatternData* newPatternData) noexcept { patternData = newPatternData; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

    // Where an item lies along x, as the last paint laid the bar out.
    juce::Range<float> getItemRange (int item) const noexcept;
    int getPressedItem() const noexcept { return pressedItem; }

private:
    void layOutItems();
    int itemAt (float x) const noexcept;
    void runItem (int item, int pattern);

    Quellwort_ParameterAttachment patternAttachment;
    float patternNumber = 0.0f;
    PatternData* patternData = nullptr;
    int pressedItem = -1;

    std::array<float, numItems> itemX{};
    std::array<juce::String, numItems> itemText;
    std::array<float, numItems> itemWidth{};
    bool hasLayout = false;

    // Empty in every new window; lost when the window closes.
    PatternOperations::Clipboard clipboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Menu)
};
} // namespace quellwort
