/*
 * Isolates tests from the user's settings, renders components and inspects their pixels, builds
 * mouse input, and records what a processor tells its listeners. The home fixture swaps two
 * process-wide environment variables and restores them on destruction, so its effect reaches only
 * lookups made while it lives. Rendered images can be measured, checked for colour or written to
 * disk. A recording keeps one list in arrival order, which the per-parameter queries filter.
 */
#include "support/TestSupport.h"

#include <cstdlib>

namespace testsupport
{
namespace
{
// The final 1 lets setenv replace an existing value. It copies the text, so the pointer need only
// last for the call.
void setEnvironment (const char* name, const juce::String& value)
{
    ::setenv (name, value.toRawUTF8(), 1);
}
} // namespace

// The initialiser list reads the old HOME before the body overwrites it. Nested fixtures must be
// destroyed in reverse order, as each restores what it found.
ScopedTemporaryHome::ScopedTemporaryHome()
    : folder (juce::File::createTempFile ("tolvane-home")),
      oldHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
{
    // createTempFile only chooses an unused name; the folder has to be made here.
    folder.createDirectory();
    // The lookup below gives an empty string for both an unset and an empty variable, so this flag
    // records which it was.
    hadConfigHome = std::getenv ("XDG_CONFIG_HOME") != nullptr;
    oldConfigHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    setEnvironment ("HOME", folder.getFullPathName());
    setEnvironment ("XDG_CONFIG_HOME", getConfigFolder().getFullPathName());
}

ScopedTemporaryHome::~ScopedTemporaryHome()
{
    setEnvironment ("HOME", oldHome);
    // An originally unset variable is removed again rather than left set but empty.
    if (hadConfigHome)
        setEnvironment ("XDG_CONFIG_HOME", oldConfigHome);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
    folder.deleteRecursively();
}

juce::File ScopedTemporaryHome::getSettingsFile() const
{
    return getConfigFolder().getChildFile ("Quellwort/Tolvane v3/Tolvane v3.settings");
}

juce::File getTestOutputFolder()
{
    juce::File folder (TOLVANE_TEST_OUTPUT_DIR);
    folder.createDirectory();
    return folder;
}

// The component needs a size first, as its local bounds decide the image: 100 by 40 at scale 2
// gives 200 by 80 pixels.
juce::Image renderComponent (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

juce::File writePng (const juce::Image& image, const juce::String& name)
{
    auto file = getTestOutputFolder().getChildFile (name.endsWithIgnoreCase (".png") ? name : name + ".png");
    // FileOutputStream appends to an existing file, so an old image would otherwise stay in front
    // of the new one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return file;
}

juce::Rectangle<int> findInkBounds (const juce::Image& image, juce::Colour background, int tolerance)
{
    // The tolerance itself still counts as background: at 32, a channel difference of 32 is
    // ignored and 33 is ink.
    const auto differs = [&] (juce::Colour c)
    {
        return std::abs (c.getAlpha() - background.getAlpha()) > tolerance ||
               std::abs (c.getRed() - background.getRed()) > tolerance ||
               std::abs (c.getGreen() - background.getGreen()) > tolerance ||
               std::abs (c.getBlue() - background.getBlue()) > tolerance;
    };

    juce::Rectangle<int> bounds;
    // Grows the box one pixel at a time. Ink at (3, 2) and (7, 5) gives x 3, y 2, width 5, height
    // 4, since both end pixels are included.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (differs (image.getPixelAt (x, y)))
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({x, y, 1, 1});
    return bounds;
}

bool inkHasColour (const juce::Image& image, juce::Colour colour)
{
    // Accepts 200 against 202 but not against 203.
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
    bool anyInk = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha() < 128)
                continue;
            if (! (near (c.getRed(), colour.getRed()) && near (c.getGreen(), colour.getGreen()) &&
                   near (c.getBlue(), colour.getBlue())))
                return false;
            // Without this flag a blank image would pass, having no pixel of the wrong colour.
            anyInk = true;
        }
    return anyInk;
}

// The press position and time equal the event's own and the drag flag is false, so the event reads
// as a press without movement. The mouse source comes from the Desktop, so the framework must be
// initialised.
juce::MouseEvent makeMouseEvent (juce::Component& component, float x, float y, juce::ModifierKeys mods,
                                 int numberOfClicks)
{
    const juce::Point<float> position (x, y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                             numberOfClicks, false);
}

// isReversed is only passed along; deltaY keeps the sign it was given.
juce::MouseWheelDetails makeWheel (float deltaY, bool isReversed)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = isReversed;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

// The processor is held by reference and must outlive the recording, whose destructor unregisters
// from it.
HostRecording::HostRecording (juce::AudioProcessor& p) : processor (p)
{
    processor.addListener (this);
}

HostRecording::~HostRecording()
{
    processor.removeListener (this);
}

// Returns copies, so a result taken earlier is unaffected by clear() or later events.
std::vector<HostRecording::Event> HostRecording::forParameter (int parameterIndex) const
{
    std::vector<Event> result;
    for (const auto& event : events)
        if (event.parameterIndex == parameterIndex)
            result.push_back (event);
    return result;
}

std::vector<HostRecording::Kind> HostRecording::kindsFor (int parameterIndex) const
{
    std::vector<Kind> kinds;
    for (const auto& event : forParameter (parameterIndex))
        kinds.push_back (event.kind);
    return kinds;
}

// Appends without a lock, so parameter changes must not arrive on another thread while a test
// reads the list.
void HostRecording::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    events.push_back ({Kind::value, index, newValue});
}

// Gesture events carry no value: normalisedValue is 0 whatever the parameter holds, so look at
// kind first.
void HostRecording::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    events.push_back ({Kind::begin, index, 0.0f});
}

void HostRecording::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.push_back ({Kind::end, index, 0.0f});
}
} // namespace testsupport
