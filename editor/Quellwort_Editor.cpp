/*
 * Wires the plug-in window's widgets to the processor's parameters and pattern data. The
 * constructor hands one value tree state to the parameter widgets, points the canvas, pattern
 * selector and menu at the same patternData, lays everything out by fixed coordinates and starts
 * the timer. After that, clicks on the scale buttons change the scaler and store the result in the
 * settings, while timer ticks carry the playing step to the canvas and open or close the menu. The
 * processor and the scaler are held by reference, so both must outlive the editor.
 */
#include "editor/Quellwort_Editor.h"

#include "editor/EditorColours.h"
#include "editor/EditorFonts.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"

namespace quellwort
{
namespace ids = PluginConstants;

namespace
{
// Spacing of the lower bar, in base-size pixels.
constexpr int gapBeforeMenuButton = 8;
constexpr int gapBeforeRateSelector = 12;
// With the 110 pixel slider width this puts the sliders 132 pixels apart.
constexpr int gapBetweenSliders = 22;
constexpr int sliderWidth = 110;
constexpr int sliderHeight = 20;
// The name and value labels sit 12 pixels above their slider and 4 pixels either side of it.
constexpr int labelRise = 12;
constexpr int labelInset = 4;

void setUpRowLabel (juce::Label& label, juce::Justification justification, juce::Colour colour)
{
    label.setJustificationType (justification);
    // The labels are added after the slider and overlap its top 8 pixels, so without this they
    // would take presses meant for the slider.
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, colour);
}
} // namespace

// Slider and value label attach to the same parameter, so both follow one value; the name stays
// empty until placeParameterRow sets it.
Quellwort_Editor::ParameterRow::ParameterRow (juce::AudioProcessorValueTreeState& state,
                                              const juce::String& parameterID)
    : nameLabel ({}, {}), slider (state, parameterID), valueLabel (state, parameterID)
{
}

// Members initialise in the header's order, so valueTreeState is bound before the widgets use it.
// The preset controller receives *this while the canvas and the members after it don't exist yet,
// so its constructor must not reach for them.
Quellwort_Editor::Quellwort_Editor (QuellwortTemplateAudioProcessor& p, EditorScaler& windowScaler)
    : valueTreeState (p.getValueTreeState()), settings (p.getSettings()), processor (p),
      scaler (windowScaler), titleLabel ({}, {}),
      presetController (*this, p.getPresetManager(), windowScaler.baseWidth),
      canvas (valueTreeState, ids::patternNumberId, ids::sequencerRateDenomId),
      patternSelector (valueTreeState, ids::patternNumberId), menu (valueTreeState, ids::patternNumberId),
      rateSelector (valueTreeState, ids::sequencerRateNumId, ids::sequencerRateDenomId),
      parameterRows{{{valueTreeState, ids::sequencerSwingId},
                     {valueTreeState, ids::envelopeShapeId},
                     {valueTreeState, ids::envelopeLagId},
                     {valueTreeState, ids::envelopeDepthId}}}
{
    const auto width = scaler.baseWidth;
    const auto height = scaler.baseHeight;
    // The lower bar's top: the pattern selector's row.
    const auto barY = height - 52;

    for (auto* button : {&scaleDownButton, &scaleUpButton})
    {
        button->setColour (buttonNormalColourId, paletteDim);
        button->setColour (buttonDownColourId, paletteText);
        button->addListener (this);
    }

    scaleDownButton.setBounds (0, 0, 20, 20);
    scaleDownButton.setShape (Quellwort_ShapeButton::scaleDownIcon);
    addAndMakeVisible (scaleDownButton);

    scaleUpButton.setBounds (width - 20, height - 20, 20, 20);
    scaleUpButton.setShape (Quellwort_ShapeButton::scaleUpIcon);
    addAndMakeVisible (scaleUpButton);

    titleLabel.setBounds (15, 15, 200, 20);
    titleLabel.setText ("Tolvane " + ids::versionString + " envelope sequencer", juce::dontSendNotification);
    titleLabel.setFont (EditorFonts::titleFont());
    titleLabel.setJustificationType (juce::Justification::left);
    titleLabel.setColour (juce::Label::textColourId, paletteDim);
    addAndMakeVisible (titleLabel);

    canvas.setBounds (0, 42, width, 272);
    // A pointer to the processor's own data, not a copy; the pattern selector and the menu get the
    // same one, so a menu edit needs no forwarding.
    canvas.patternData = &processor.patternData;
    canvas.setColour (secondAccentColourId, paletteLime);
    addAndMakeVisible (canvas);

    patternSelector.setBounds (28, barY, 176, 20);
    patternSelector.setPatternData (&processor.patternData);
    patternSelector.setColour (accentColourId, paletteText);
    addAndMakeVisible (patternSelector);

    menuButton.setBounds (patternSelector.getRight() + gapBeforeMenuButton, barY, 35, 20);
    menuButton.setColour (menuFrontColourId, paletteText);
    addAndMakeVisible (menuButton);

    rateSelector.setBounds (menuButton.getRight() + gapBeforeRateSelector, barY - 1, 64, 23);
    rateSelector.setColour (controlFrontColourId, paletteText);
    addAndMakeVisible (rateSelector);

    // The rate selector ends at 28 + 176 + 8 + 35 + 12 + 64 = 323, so the sliders start at 345,
    // 477, 609 and 741.
    auto sliderX = rateSelector.getRight() + gapBetweenSliders;
    placeParameterRow (parameterRows[0], sliderX, "Swing", paletteText, paletteTextFill, true);
    sliderX += sliderWidth + gapBetweenSliders;
    placeParameterRow (parameterRows[1], sliderX, "Shape", paletteLime, paletteLimeFill, true);
    sliderX += sliderWidth + gapBetweenSliders;
    placeParameterRow (parameterRows[2], sliderX, "Lag", paletteLime, paletteLimeFill, false);
    sliderX += sliderWidth + gapBetweenSliders;
    placeParameterRow (parameterRows[3], sliderX, "Depth", paletteLime, paletteLimeFill, true);

    // The menu covers the rate selector and the four rows while it is open.
    menu.setBounds (rateSelector.getX(), barY - 10 + 3, 594, 34);
    menu.setPatternData (&processor.patternData);
    menu.setColour (menuFrontColourId, paletteText);
    menu.setColour (menuBackColourId, paletteDim);
    // Added last so that it lies in front of what it covers, and hidden until timerCallback shows
    // it.
    addChildComponent (menu);

    startTimer (16);
}

void Quellwort_Editor::placeParameterRow (ParameterRow& row, int sliderX, const juce::String& name,
                                          juce::Colour front, juce::Colour back, bool centreMark)
{
    // 341 for a base height of 386, 7 below the constructor's barY of 334; the two 52s must change
    // together or the rows leave the bar.
    const auto sliderY = scaler.baseHeight - 52 + 7;

    row.slider.setBounds (sliderX, sliderY, sliderWidth, sliderHeight);
    if (centreMark)
        row.slider.setShowCentreMark();
    row.slider.setColour (controlFrontColourId, front);
    row.slider.setColour (controlBackColourId, back);
    addAndMakeVisible (row.slider);

    row.nameLabel.setBounds (sliderX - labelInset, sliderY - labelRise, sliderWidth, sliderHeight);
    row.nameLabel.setText (name, juce::dontSendNotification);
    row.nameLabel.setFont (EditorFonts::labelFont());
    setUpRowLabel (row.nameLabel, juce::Justification::left, front);
    addAndMakeVisible (row.nameLabel);

    row.valueLabel.setBounds (sliderX + labelInset, sliderY - labelRise, sliderWidth, sliderHeight);
    setUpRowLabel (row.valueLabel, juce::Justification::right, front);
    addAndMakeVisible (row.valueLabel);
}

Quellwort_Editor::~Quellwort_Editor()
{
    // The juce::Timer base would stop itself only after the members are gone, so the timer is
    // stopped while they still exist.
    stopTimer();
    scaleUpButton.removeListener (this);
    scaleDownButton.removeListener (this);
}

void Quellwort_Editor::buttonClicked (juce::Button* button)
{
    if (button == &scaleDownButton)
        scaler.setScale (scaler.scale - scaler.step);
    else if (button == &scaleUpButton)
        scaler.setScale (scaler.step + scaler.scale);
    else
        return;

    // Reads the scale back after setScale, so the stored value is the one the scaler holds, not
    // the one requested. Other buttons return before this and store nothing.
    settings.storeSetting (PluginSettings::editorScaleKey, (double) scaler.scale);
}

void Quellwort_Editor::timerCallback()
{
    // Set before repaintChanges, so that this tick's check already sees the new step.
    canvas.currentStep = processor.currentStep.load();
    canvas.repaintChanges();
    patternSelector.repaintChanges();

    // The button's state is polled, so the menu follows it on the next tick.
    if (menuButton.isOpen != menu.isVisible())
        menu.setVisible (menuButton.isOpen);
}
} // namespace quellwort
