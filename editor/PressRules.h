#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The input rules that the rate selector and the sliders share: what a reset press is and how
// far one wheel event moves a normalised position.
namespace quellwort::PressRules
{
// A press with two or more clicks, or with alt held.
inline bool isResetPress (const juce::MouseEvent& event) noexcept
{
    return event.getNumberOfClicks() >= 2 || event.mods.isAltDown();
}

// The change of a normalised position for one wheel event: a quarter of the range per unit of
// wheel travel, a tenth of that with shift held as the fine modifier.
inline float wheelDelta (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) noexcept
{
    const auto direction = wheel.isReversed ? wheel.deltaY : -wheel.deltaY;
    const auto step = event.mods.isShiftDown() ? 0.025f : 0.25f;
    return -step * direction;
}
} // namespace quellwort::PressRules
