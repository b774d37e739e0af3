#include "Gui/GuiResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void registerTeskImages()
{
    Q_INIT_RESOURCE(tesk_images);
}

namespace P7742::GUI {

void initGuiResources()
{
    static const bool registered = (registerTeskImages(), true);
    Q_UNUSED(registered)
}

} // namespace P7742::GUI
