#ifndef PAINTINGSCENE_H
#define PAINTINGSCENE_H

#include "qdeclarativeengine.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitemtypes.h"
#include "testfixture.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQml/qqmlcomponent.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qgraphicsscene.h>

#include <memory>

// A scene made from a few lines of QML, rendered into an image without a window: what the
// painting suites check pixel by pixel. Relative sources resolve in fixtures/painting/.
class PaintingScene
{
public:
    PaintingScene() { QDeclarativeItemTypes::registerTypes(); }
    ~PaintingScene() { clear(); }

    // The root item leaves the scene before either goes: a scene deletes the items it holds.
    void clear()
    {
        if (m_scene && m_root)
            m_scene->removeItem(m_root.get());
        m_scene.reset();
        m_root.reset();
        m_engine.reset();
    }

    // Loads `body` as the content of `import QtQuick 1.1`; null (and a failure) on errors.
    QDeclarativeItem *load(const QByteArray &body)
    {
        clear();
        m_engine.reset(new QDeclarativeEngine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick 1.1\n" + body,
                          testFixtureUrl(QStringLiteral("painting/scene.qml")));
        m_root.reset(qobject_cast<QDeclarativeItem *>(component.create()));
        if (!m_root) {
            QTest::qFail(qPrintable(component.errorString()), __FILE__, __LINE__);
            return nullptr;
        }
        m_scene.reset(new QGraphicsScene);
        m_scene->addItem(m_root.get());
        return m_root.get();
    }

    template<typename T = QObject> T *find(const char *name) const
    {
        return m_root ? m_root->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    // The scene's rectangle `area` (the root item's rectangle when empty) on `background`.
    QImage render(QRectF area = QRectF(), const QColor &background = Qt::white) const
    {
        if (area.isEmpty())
            area = QRectF(0, 0, m_root->width(), m_root->height());
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        painter.end();
        return image;
    }

    QGraphicsScene *scene() const { return m_scene.get(); }

private:
    std::unique_ptr<QDeclarativeEngine> m_engine;
    std::unique_ptr<QDeclarativeItem> m_root;
    std::unique_ptr<QGraphicsScene> m_scene;
};

#endif // PAINTINGSCENE_H
