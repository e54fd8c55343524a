#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Helpers shared by the in-process tests: a private home folder, rendering components to
// images, mouse events built by hand, and a recording of what a host hears from the processor.
namespace testsupport
{
// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the fixture's lifetime, so no
// test reads or writes the real user's settings.
class ScopedTemporaryHome final
{
public:
    ScopedTemporaryHome();
    ~ScopedTemporaryHome();

    const juce::File& getFolder() const noexcept { return folder; }
    juce::File getConfigFolder() const { return folder.getChildFile (".config"); }
    // Where the plug-in's user settings file lies under this home.
    juce::File getSettingsFile() const;

private:
    juce::File folder;
    juce::String oldHome, oldConfigHome;
    bool hadConfigHome = false;
};

// The folder the suite writes its images into, so a reviewer can open them.
juce::File getTestOutputFolder();

// Renders a component (off the desktop) with the software renderer.
juce::Image renderComponent (juce::Component& component, float scale = 1.0f);

// Writes the image as a PNG into the test output folder; returns the file.
juce::File writePng (const juce::Image& image, const juce::String& name);

// The smallest rectangle holding every pixel that differs from the background by more than the
// tolerance in some channel (alpha included); empty when there is none.
juce::Rectangle<int> findInkBounds (const juce::Image& image, juce::Colour background = {},
                                    int tolerance = 32);

// For an image drawn in one colour on a transparent background: true when some pixel is at
// least half covered and every such pixel has that colour (within 2 per channel; edge pixels
// lose precision to premultiplication).
bool inkHasColour (const juce::Image& image, juce::Colour colour);

// A mouse event on the component at (x, y) in its own coordinates.
juce::MouseEvent makeMouseEvent (juce::Component& component, float x, float y,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 int numberOfClicks = 1);

juce::MouseWheelDetails makeWheel (float deltaY, bool isReversed = false);

// Records gesture begins, value changes and gesture ends the way a format wrapper hears them.
class HostRecording final : public juce::AudioProcessorListener
{
public:
    enum class Kind
    {
        begin,
        value,
        end
    };

    struct Event
    {
        Kind kind;
        int parameterIndex;
        float normalisedValue;
    };

    explicit HostRecording (juce::AudioProcessor& processor);
    ~HostRecording() override;

    std::vector<Event> events;

    // The events for one parameter, in order.
    std::vector<Event> forParameter (int parameterIndex) const;
    // Their kinds alone.
    std::vector<Kind> kindsFor (int parameterIndex) const;
    void clear() { events.clear(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

private:
    juce::AudioProcessor& processor;
};
} // namespace testsupport
