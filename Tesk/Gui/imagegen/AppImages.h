#pragma once
// The application's image tables (resource prefix "/"): the paths the main window, its tool
// bar, docks and tiles and the message box name, and the controller's status icons.

#include "ImageRow.h"

namespace P7742::GUI::ImageGen {

using quorvel::Gui::ImageGen::ImageTable;

// Window, tool bar, navigation, dock, tile and toolbar-information images.
ImageTable applicationImages();
// "images/Status/<name>.png": the controller's shared status icons.
ImageTable statusImages();
// "images/RemoteView/ControlsWidget/", ".../ItemManageWidget/" and "images/ic_circle_add.png": the
// remote-view docks' icons (DockImages.cpp).
ImageTable dockImages();

} // namespace P7742::GUI::ImageGen
