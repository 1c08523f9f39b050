#ifndef OBSERVERBENCH_H
#define OBSERVERBENCH_H

#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qvector.h>

class RoundTripClient;

// The observer on the application's hot paths, each figure beside bare Qt doing the same work
// in the same run. Every function has a row per scene size and side: "<items>/observer" and
// "<items>/qt" (the floor). Run it with -callgrind for instruction counts; roundTrip is wall
// time and runs without it.
class ObserverBench : public QObject
{
    Q_OBJECT
public:
    ObserverBench();
    ~ObserverBench() override;

private Q_SLOTS:
    void cleanupTestCase();

    // Design-mode hover at two points vs QGraphicsView::items() there.
    void hover_data();
    void hover();
    // The same two moves followed by the repaint they cause (posted events flushed, no
    // timers) vs a view without an observer that picks the topmost item at each point itself
    // and repaints the box around its group that goes and the one that comes.
    void hoverRepaint_data();
    void hoverRepaint();
    // A click selection at two points vs the scene's items() at those points.
    void clickSelection_data();
    void clickSelection();
    // A marquee selection over two rectangles vs the scene's items() in them.
    void marqueeSelection_data();
    void marqueeSelection();
    // A color pick at two points vs rendering those pixels into a 1 x 1 image.
    void colorPick_data();
    void colorPick();
    // SetCurrentObjects with 1,000 ids and then with none vs looking the ids up and making (and
    // then deleting) a rectangle item around each one's subtree.
    void setCurrentObjects_data();
    void setCurrentObjects();
    // One frame in which 100 selected items all move vs moving them without an observer; the
    // user's selection (frames), then the client's (frames and highlight boxes).
    void selectionFrames_data();
    void selectionFrames();
    void clientSelectionFrames_data();
    void clientSelectionFrames();
    // One animation frame of N selected tiles of the grid scene (1, 10, 100, 1,000), each moving
    // a pixel across and down, with the frames put in place and the view repainted, vs the same
    // moves into a view without observer that sets N polygons of its own and repaints.
    void animatedSelection_data();
    void animatedSelection();
    // One step of the highlight's fade over a hovered group, repainted, vs repainting the same
    // rectangle of a view without observer.
    void highlightFade_data();
    void highlightFade();
    // SetDesignMode to the plugin over loopback TCP until its answer is back vs an echo service
    // on the same debug server: median wall time.
    void roundTrip_data();
    void roundTrip();

private:
    // The round trip's server process and connection, kept for the rows of one scene size.
    QScopedPointer<RoundTripClient> m_roundTripClient;
    QVector<qint64> m_roundTripMedians;
};

#endif // OBSERVERBENCH_H
