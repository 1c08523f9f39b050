#ifndef QDECLARATIVETEXT_P_H
#define QDECLARATIVETEXT_P_H

#include "qdeclarativetext.h"
#include "qdeclarativetextlayout_p.h"

#include <QtGui/qtextdocument.h>

#include <climits>
#include <memory>

class QDeclarativeTextPrivate
{
public:
    explicit QDeclarativeTextPrivate(QDeclarativeText *text) : q(text) { }

    // Lays the text out again and tells everyone what changed (sizes, lines, truncation).
    void updateLayout();
    void layoutRichText(QSizeF *painted, qreal *natural);
    void layoutPlainText(QSizeF *painted, qreal *natural);
    bool wraps() const { return wrapMode != QDeclarativeText::NoWrap; }
    // Where the text's rectangle starts in the item, as the alignments place it.
    qreal verticalOffset() const;
    QList<qreal> lineOffsets() const;
    QRectF textRect() const;
    QString linkAt(const QPointF &pos) const;

    QDeclarativeText *q;
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor styleColor = Qt::black;
    QDeclarativeText::TextStyle style = QDeclarativeText::Normal;
    QDeclarativeText::HAlignment hAlign = QDeclarativeText::AlignLeft;
    QDeclarativeText::VAlignment vAlign = QDeclarativeText::AlignTop;
    QDeclarativeText::WrapMode wrapMode = QDeclarativeText::NoWrap;
    QDeclarativeText::TextFormat format = QDeclarativeText::AutoText;
    QDeclarativeText::TextElideMode elide = QDeclarativeText::ElideNone;
    QDeclarativeText::LineHeightMode lineHeightMode = QDeclarativeText::ProportionalHeight;
    qreal lineHeight = 1;
    int maximumLineCount = INT_MAX;

    bool richText = false;
    std::unique_ptr<QTextDocument> document; // rich text only
    QDeclarativeTextLayout layout; // plain text only
    QSizeF paintedSize;
    int lineCount = 0;
    bool truncated = false;
    bool inLayout = false;
    QString pressedLink;
};

#endif // QDECLARATIVETEXT_P_H
