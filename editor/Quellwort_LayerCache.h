#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a widget draws that stays the same from paint to paint, kept as an image on the pixel grid
// of the window it is painted into and copied into each paint, so that a paint costs a copy
// instead of the drawing. The image is drawn with the window's whole transform (the editor's
// scale times the display's), fraction of a pixel included, so the copy puts on screen the same
// pixels, with the same values, as drawing straight into the window would.
namespace quellwort
{
class Quellwort_LayerCache final
{
public:
    // The next paint draws the layer again.
    void invalidate() noexcept { valid = false; }

    // Off, every paint draws the layer straight into the window (the pixels the image must equal);
    // on, the default, it is drawn into the image only when stale.
    void setEnabled (bool shouldCache);
    bool isEnabled() const noexcept { return enabled; }

    // Puts the owner's layer into the paint: copied from the image when that is current for the
    // context's pixel grid, after drawing it into the image with drawLayer when not. drawLayer
    // takes a juce::Graphics in the owner's coordinates and must cover the owner's bounds.
    template <typename DrawLayer>
    void paint (juce::Graphics& g, const juce::Component& owner, DrawLayer&& drawLayer)
    {
        if (! enabled)
        {
            drawLayer (g);
            return;
        }

        if (prepareFor (g, owner))
        {
            juce::Graphics imageContext (image);
            imageContext.addTransform (toImage);
            drawLayer (imageContext);
        }
        copyInto (g);
    }

private:
    // Finds where the owner's pixels lie in the context; true when the image must be drawn anew.
    bool prepareFor (juce::Graphics& g, const juce::Component& owner);
    void copyInto (juce::Graphics& g) const;

    juce::Image image;
    juce::AffineTransform toImage;    // the owner's coordinates to the image's pixels
    juce::AffineTransform fromPixels; // the image's pixels, placed at pixelArea, to the owner's
    juce::Rectangle<int> pixelArea;   // where the image goes, in the top-level component's pixels
    bool valid = false;
    bool enabled = true;
};
} // namespace quellwort
