#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat button that draws one line of text in one colour and fires on mouse down.
namespace quellwort
{
class Quellwort_TextButton final : public juce::TextButton, public juce::Button::Listener
{
public:
    Quellwort_TextButton();
    ~Quellwort_TextButton() override;

    // Repaints even when the text is unchanged.
    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;
    // The button never registers with itself (its owner registers its own listener), so this
    // runs only where something registers the button as a listener; it repaints the button.
    void buttonClicked (juce::Button*) override;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_TextButton)
};
} // namespace quellwort
