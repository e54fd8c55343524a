#include "editor/EditorScaler.h"

namespace quellwort
{
void EditorScaler::setScale (float newScale)
{
    // Written so that a value that is not a number ends at the lower limit.
    scale = newScale > maxScale ? maxScale : (newScale >= minScale ? newScale : minScale);

    target->setVisible (false);
    target->setBounds (target->getX(), target->getY(), (int) ((float) baseWidth * scale),
                       (int) ((float) baseHeight * scale));
    target->setVisible (true);
}
} // namespace quellwort
