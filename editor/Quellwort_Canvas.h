#pragma once

#include "editor/Quellwort_LayerCache.h"
#include "editor/Quellwort_ParameterAttachment.h"
#include "engine/dsp/PatternData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The pattern editor: shows the current pattern's length and four lanes step by step, with the
// playing step and the beat grid, and lets the mouse and the wheel write them straight into the
// pattern store. Edits show at the editor's next timer tick, which repaints what changed; the
// canvas never repaints after one.
namespace quellwort
{
class Quellwort_Canvas final : public juce::Component, public Quellwort_ParameterListener
{
public:
    Quellwort_Canvas (juce::AudioProcessorValueTreeState& state, juce::String patternParameterID,
                      juce::String denominatorParameterID);
    ~Quellwort_Canvas() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void colourChanged() override;

    void parameterChanged (juce::RangedAudioParameter& parameter, float newValue) override;

    // The editor's timer calls this after copying the playing step: it repaints what changed since
    // the last call, the whole canvas when anything it draws of the pattern store did, else the
    // play bar's old and new places when only the step moved, and nothing when nothing did.
    void repaintChanges();

    // Off, every paint draws everything straight into the window: the pixels that painting from
    // the cached image must equal.
    void setLayerCached (bool shouldCache) { layer.setEnabled (shouldCache); }

    void setPatternNumber (float newPatternNumber);
    void setDenominator (float newDenominator);
    float getPatternNumber() const noexcept { return patternNumber; }
    float getDenominator() const noexcept { return denominator; }

    // Written by the editor: the processor's pattern store (nothing is drawn or edited while it
    // is missing) and the step the engine last published.
    PatternData* patternData = nullptr;
    int currentStep = 0;

private:
    // Everything of the pattern store and the parameters that the painting draws, read at once:
    // the store, the pattern, the denominator, the length and the four lanes as stored (compared
    // bit for bit, so a stored not-a-number equals itself).
    struct DrawnPattern final
    {
        const PatternData* store = nullptr;
        int pattern = 0;
        float denominator = 0.0f;
        float length = 0.0f;
        std::array<float, PatternData::lanesInUse * PatternData::stepsPerLane> values{};

        float value (int lane, int step) const noexcept
        {
            return values[(size_t) (lane * PatternData::stepsPerLane + step)];
        }
        bool operator== (const DrawnPattern& other) const noexcept;
        bool operator!= (const DrawnPattern& other) const noexcept { return ! (*this == other); }
    };

    DrawnPattern readDrawnPattern() const noexcept;
    void repaintEverything (const DrawnPattern& drawn);
    void repaintPlayBar (int step);
    static juce::Rectangle<float> playBarArea (int step) noexcept;
    static bool outlineReachesPlayBar (const DrawnPattern& drawn) noexcept;

    // The zones a press can fall in; y = 40 lies in both the length row and the level lane.
    static bool isInLengthRow (juce::Point<float> position) noexcept;
    static bool isInLane (int lane, juce::Point<float> position) noexcept;
    static int stepUnder (float x) noexcept;
    static float levelFromY (float y, bool quantise) noexcept;
    int patternIndex() const noexcept;

    void pressLane (int lane, const juce::MouseEvent& event, int pattern);
    void writeWholeLane (int pattern, int lane, float value);
    void randomiseWholeLane (int pattern, int lane);
    void wheelLane (int lane, int step, int pattern, float delta);

    // Everything but, unless its step is given, the play bar.
    void paintLayer (juce::Graphics& g, const DrawnPattern& drawn, int playBarStep) const;
    void paintLengthAndStepNumbers (juce::Graphics& g, int length) const;
    static void paintPlayBar (juce::Graphics& g, int step);
    void paintGrid (juce::Graphics& g, float denominatorValue) const;
    void paintLaneLabel (juce::Graphics& g, const juce::String& text, int lane, float offset) const;
    void paintEnvelopeOutline (juce::Graphics& g, const DrawnPattern& drawn) const;
    void paintPolaritySigns (juce::Graphics& g, const DrawnPattern& drawn) const;
    void paintDivisionsMarks (juce::Graphics& g, const DrawnPattern& drawn) const;
    void paintTypeIcons (juce::Graphics& g, const DrawnPattern& drawn) const;

    Quellwort_ParameterAttachment patternAttachment;
    Quellwort_ParameterAttachment denominatorAttachment;

    float patternNumber = 0.0f;
    float denominator = 0.0f;

    // Geometry of the grid in canvas pixels; slots 4 to 7 are reserved like the store's.
    static constexpr std::array<float, PatternData::laneSlots> laneHeights{140.0f, 16.0f, 16.0f, 16.0f};
    static constexpr std::array<float, PatternData::laneSlots> laneTops{0.0f, 152.0f, 178.0f, 204.0f};
    static constexpr float gridLeft = 84.0f;
    static constexpr float gridTop = 44.0f;
    static constexpr float stepNumberWidth = 22.0f;
    static constexpr float stepWidth = 24.0f;
    static constexpr float gridRight = gridLeft + (float) PatternData::stepsPerLane * stepWidth;

    bool lengthDrag = false;
    bool laneDrag = false;
    int dragLane = -1;
    float dragValue = -1.0f; // a float, so any stored value cycles without an int overflow

    // What the last full repaint and the last tick put on screen, to compare each tick against.
    DrawnPattern shownPattern;
    int shownStep = 0;

    // What the cached layer shows: the pattern, and the playing step when the play bar is part
    // of it (-1 when it is drawn over the layer).
    Quellwort_LayerCache layer;
    DrawnPattern layerPattern;
    int layerStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_Canvas)
};
} // namespace quellwort
