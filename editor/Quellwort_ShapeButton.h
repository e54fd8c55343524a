#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A flat button that draws one of six line icons in one colour and fires on mouse down; the
// icons are laid out for a 20 by 20 button.
namespace quellwort
{
class Quellwort_ShapeButton final : public juce::TextButton, public juce::Button::Listener
{
public:
    Quellwort_ShapeButton();
    ~Quellwort_ShapeButton() override;

    void setShape (int newShape);
    int getShape() const noexcept { return shape; }

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button*) override;

private:
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_ShapeButton)
};
} // namespace quellwort
