#ifndef TOOLSTESTSUPPORT_H
#define TOOLSTESTSUPPORT_H

// Shared by the tools suites: the tools scene under observation, with the observer suites'
// message and input helpers.

#include "observertestsupport.h"

#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"
#include "subcomponentmasklayeritem.h"

#include <QtCore/qtimer.h>

namespace ToolsTest {

using namespace ObserverTest;

// Records the messages written through Qt's message channel while it exists, and passes them
// on to the handler that was installed before.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        current() = this;
        previous = qInstallMessageHandler(&MessageRecorder::handle);
    }
    ~MessageRecorder()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    QStringList warnings;

private:
    static MessageRecorder *&current()
    {
        static MessageRecorder *recorder = nullptr;
        return recorder;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        MessageRecorder *recorder = current();
        if (type == QtWarningMsg)
            recorder->warnings.append(text);
        recorder->previous(type, context, text);
    }
    QtMessageHandler previous;
};

// A loaded tools scene with an observer on its view, and every message the observer sends.
class ToolScene : public ObservedScene
{
public:
    explicit ToolScene(const QString &file = QStringLiteral("scene.qml"))
        : ObservedScene(file, QStringLiteral("tools")), editor(d->subcomponentEditorTool)
    {
    }

    QDeclarativeItem *item(const char *name) const
    {
        return root()->findChild<QDeclarativeItem *>(QLatin1String(name));
    }

    QString title(QGraphicsItem *item) const { return d->currentTool->itemTitle(item); }

    SubcomponentMaskLayerItem *mask() const { return editor->mask(); }
    QTimer *fadeTimer() const { return editor->findChild<QTimer *>(); }
    // One tick of the mask's fade, as its timer would give it.
    void tick() { QMetaObject::invokeMethod(editor, "animate"); }

    SubcomponentEditorTool *editor = nullptr;
};

} // namespace ToolsTest

#endif // TOOLSTESTSUPPORT_H
