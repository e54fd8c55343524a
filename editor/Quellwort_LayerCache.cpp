#include "editor/Quellwort_LayerCache.h"

#include <cmath>

namespace quellwort
{
namespace
{
// The component's coordinates to the pixels of a context that paints the top-level component
// with the given transform, composed as the framework composes it while it paints down the
// component tree: each transform and then each position put in front of what the parents made,
// in the same order and so with the same rounding.
juce::AffineTransform composedDownTo (const juce::Component& c, const juce::AffineTransform& topToPixels)
{
    const auto* parent = c.getParentComponent();
    if (parent == nullptr)
        return topToPixels;

    auto transform = composedDownTo (*parent, topToPixels);
    if (c.isTransformed())
        transform = c.getTransform().followedBy (transform);
    return juce::AffineTransform::translation (c.getPosition().toFloat()).followedBy (transform);
}

juce::AffineTransform composedDownTo (const juce::Component& owner, float displayScale,
                                      juce::Point<int> offset)
{
    return composedDownTo (owner, juce::AffineTransform::scale (displayScale).translated (offset.toFloat()));
}

// The scale that the context adds to the component tree's own: the display's (or a snapshot's).
float displayScaleOf (juce::Graphics& g, const juce::Component& owner)
{
    const auto tree = composedDownTo (owner, 1.0f, {});
    const auto treeScale = std::sqrt (std::abs (tree.getDeterminant()));
    // The context reports its scale as the root of a determinant; the display's factor behind it
    // is a simple fraction, and taking it exactly keeps the image on the grid the window uses.
    return std::round (g.getInternalContext().getPhysicalPixelScaleFactor() / treeScale * 1024.0f) / 1024.0f;
}
} // namespace

void Quellwort_LayerCache::setEnabled (bool shouldCache)
{
    enabled = shouldCache;
    if (! enabled)
        image = {};
    valid = false;
}

bool Quellwort_LayerCache::prepareFor (juce::Graphics& g, const juce::Component& owner)
{
    // Where the owner's pixels lie, and the transform that a window repainting just the owner
    // would paint it with: its pixel (0, 0) at the top left of those pixels, as the image's is.
    const auto displayScale = displayScaleOf (g, owner);
    const auto toPixels = composedDownTo (owner, displayScale, {});
    pixelArea = owner.getLocalBounds().toFloat().transformedBy (toPixels).getSmallestIntegerContainer();
    fromPixels = juce::AffineTransform::translation (pixelArea.getPosition().toFloat())
                     .followedBy (toPixels.inverted());

    // Only the fraction of a pixel at which the owner lies matters, so moving the window by
    // whole pixels keeps the image current.
    const auto newToImage = composedDownTo (owner, displayScale, -pixelArea.getPosition());
    if (valid && newToImage == toImage && image.getBounds() == pixelArea.withZeroOrigin())
        return false;

    // The layer covers the owner's bounds, so it needs no alpha, and the framework copies pixels
    // without alpha faster.
    toImage = newToImage;
    if (image.getBounds() != pixelArea.withZeroOrigin())
        image = juce::Image (juce::Image::RGB, juce::jmax (1, pixelArea.getWidth()),
                             juce::jmax (1, pixelArea.getHeight()), true);
    else
        image.clear (image.getBounds());
    valid = true;
    return true;
}

void Quellwort_LayerCache::copyInto (juce::Graphics& g) const
{
    // The image's pixels meet the context's whole pixels one to one, so the framework copies
    // them; the lowest quality only lets it round away the float error of the transform.
    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, fromPixels);
}
} // namespace quellwort
