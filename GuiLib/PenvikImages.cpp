#include "PenvikImages.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void registerPenvikImages()
{
    Q_INIT_RESOURCE(penvik_images);
}

namespace quorvel::Gui {

void ensureImages()
{
    static const bool registered = (registerPenvikImages(), true);
    Q_UNUSED(registered)
}

} // namespace quorvel::Gui
