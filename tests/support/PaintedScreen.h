#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a window shows of a component tree, kept the way the window's peer keeps it: the areas
// that components ask to repaint are collected, and update() paints only those into the picture.
// A test compares the picture with a fresh rendering to see that a change reached the screen; a
// benchmark times the paints that a change causes.
namespace testsupport
{
class PaintedScreen final
{
public:
    // Paints the whole top-level component once, at the display's scale, and from then on collects
    // the areas it and its children ask to repaint. The component must outlive the screen.
    explicit PaintedScreen (juce::Component& topLevel, float displayScale = 1.0f);
    ~PaintedScreen();

    // The areas asked for since the last update, in the top-level component's coordinates.
    const juce::RectangleList<int>& getPendingArea() const noexcept;

    // Paints the pending areas into the picture, as the peer does, and forgets them.
    void update();

    // Paints the given areas of the component (its coordinates) into the picture at once.
    void paintArea (const juce::RectangleList<int>& area);

    const juce::Image& getImage() const noexcept { return image; }

    // The whole component painted into a new picture of the same size and format.
    juce::Image renderAfresh() const;

private:
    class Recorder;

    void paint (juce::Image& target, const juce::RectangleList<int>& area) const;

    juce::Component& component;
    const float scale;
    juce::Image image;
    Recorder* recorder; // owned by the component

    JUCE_DECLARE_NON_COPYABLE (PaintedScreen)
};
} // namespace testsupport
