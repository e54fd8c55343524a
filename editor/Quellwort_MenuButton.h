#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small button beside the pattern selector that opens and closes the pattern menu: three
// dots while closed, an X while open. A press only flips the flag; the editor's timer shows or
// hides the menu to match.
namespace quellwort
{
class Quellwort_MenuButton final : public juce::Component
{
public:
    Quellwort_MenuButton();
    ~Quellwort_MenuButton() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    // The menu's wanted visibility; every new window starts with it closed.
    bool isOpen = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Quellwort_MenuButton)
};
} // namespace quellwort
