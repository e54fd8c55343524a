#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the window's size in step with its scale: the layout is made once for 880 by 386 and
// the window shows it at a scale between 0.8 and 2.0.
namespace quellwort
{
struct EditorScaler final
{
    juce::Component* target = nullptr;
    int baseWidth = 880;
    int baseHeight = 386;
    float scale = 1.0f;
    float step = 0.1f;
    float minScale = 0.8f;
    float maxScale = 2.0f;

    // Clamps the scale and resizes the target; the only way the window's size changes.
    void setScale (float newScale);
};
} // namespace quellwort
