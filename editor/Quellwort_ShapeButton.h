#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat button that draws one of six line icons in one colour and fires on mouse down.
namespace quellwort
{
class Quellwort_ShapeButton : public juce::TextButton, public juce::Button::Listener
{
public:
    Quellwort_ShapeButton();
    ~Quellwort_ShapeButton() override;

    void setShape (int newShape);
    int getShape() const noexcept { return shape; }

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button*) override;

    // The icon for a shape number at the given size; empty outside 0 to 5.
    static juce::Path makeShapePath (int shape, float width, float height);

private:
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_ShapeButton)
};
} // namespace quellwort
