#pragma once
// The common base of the remote view's graphics scenes: a plain scene without parent.

#include <QGraphicsScene>

namespace P7742::GUI::Views::RemoteView {

class ARemoteWidgetScene : public QGraphicsScene
{
    Q_OBJECT

public:
    ARemoteWidgetScene() : QGraphicsScene(nullptr) {}
};

} // namespace P7742::GUI::Views::RemoteView
