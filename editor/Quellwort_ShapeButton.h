#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat button that draws one of six line icons in one colour and fires on mouse down; the
// icons are laid out for a 20 by 20 button.
namespace quellwort
{
class Quellwort_ShapeButton final : public juce::TextButton, public juce::Button::Listener
{
public:
    // The icons, by the shape numbers that setShape takes.
    enum Icon
    {
        scaleDownIcon = 0, // a top-left corner
        scaleUpIcon = 1,   // a bottom-right corner
        previousIcon = 2,  // a chevron pointing left
        nextIcon = 3,      // a chevron pointing right
        saveIcon = 4,      // a plus sign
        loadIcon = 5       // a box
    };

    Quellwort_ShapeButton();
    ~Quellwort_ShapeButton() override;

    void setShape (int newShape);
    int getShape() const noexcept { return shape; }

    void paint (juce::Graphics& g) override;
    // The button never registers with itself (its owner registers its own listener), so this
    // runs only where something registers the button as a listener; it repaints the button.
    void buttonClicked (juce::Button*) override;

private:
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_ShapeButton)
};
} // namespace quellwort
