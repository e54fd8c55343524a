#include "support/PaintedScreen.h"

namespace testsupport
{
// Sits where a component keeps its cached image, the one place every repaint of the component
// and of its children passes through, and notes the area; the repaint goes on to the peer as
// usual.
class PaintedScreen::Recorder final : public juce::CachedComponentImage
{
public:
    explicit Recorder (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        pending.add (owner.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        pending.add (area.getIntersection (owner.getLocalBounds()));
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> pending;
};

PaintedScreen::PaintedScreen (juce::Component& topLevel, float displayScale)
    : component (topLevel), scale (displayScale),
      image (juce::Image::ARGB, juce::roundToInt ((float) topLevel.getWidth() * displayScale),
             juce::roundToInt ((float) topLevel.getHeight() * displayScale), true),
      recorder (new Recorder (topLevel))
{
    component.setCachedComponentImage (recorder);
    paint (image, juce::RectangleList<int> (component.getLocalBounds()));
}

PaintedScreen::~PaintedScreen()
{
    component.setCachedComponentImage (nullptr);
}

const juce::RectangleList<int>& PaintedScreen::getPendingArea() const noexcept
{
    return recorder->pending;
}

void PaintedScreen::update()
{
    if (recorder->pending.isEmpty())
        return;
    const auto area = recorder->pending;
    recorder->pending.clear();
    paint (image, area);
}

void PaintedScreen::paintArea (const juce::RectangleList<int>& area)
{
    paint (image, area);
}

juce::Image PaintedScreen::renderAfresh() const
{
    juce::Image fresh (image.getFormat(), image.getWidth(), image.getHeight(), true);
    paint (fresh, juce::RectangleList<int> (component.getLocalBounds()));
    return fresh;
}

void PaintedScreen::paint (juce::Image& target, const juce::RectangleList<int>& area) const
{
    // As the window's peer paints: the areas in device pixels are the clip of one context whose
    // pixel (0, 0) is the top left of their bounds (where the peer's image starts), the display's
    // scale is its first transform, and the component paints itself and its children. The
    // context's origin matters: the renderer rounds coordinates after adding it.
    juce::RectangleList<int> devicePixels;
    for (const auto& r : area)
        devicePixels.add ((r.toFloat() * scale).getSmallestIntegerContainer());
    devicePixels.clipTo (target.getBounds());
    if (devicePixels.isEmpty())
        return;

    // An image that may be transparent is cleared where it is painted, as the peer clears its own.
    for (const auto& r : devicePixels)
        target.clear (r);

    const auto totalArea = devicePixels.getBounds();
    devicePixels.offsetAll (-totalArea.getPosition());
    auto section = target.getClippedImage (totalArea);
    juce::LowLevelGraphicsSoftwareRenderer context (section, -totalArea.getPosition(), devicePixels);
    context.addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (context);
    component.paintEntireComponent (g, true);
}
} // namespace testsupport
