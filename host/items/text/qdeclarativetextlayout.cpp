/*
 * Splits plain text into paragraphs, gives each its own QTextLayout and stacks the resulting lines
 * in one column. layout() first goes through the paragraphs to decide how many lines show and
 * where the text is cut or elided, then positions the kept lines and measures them. lineWidths()
 * and draw() walk the same layouts in the same order, so an index names the same line in both;
 * they read what the last layout() left.
 */
#include "qdeclarativetextlayout_p.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextlayout.h>

#include <climits>

namespace {

// Wider than any text: a line that must not wrap.
const qreal Unbounded = qreal(INT_MAX / 256);

// Breaks one paragraph into at most `maxLines` lines and tells through `more` whether text is left
// after them. layout() calls it once to count the lines, and again with a smaller limit to rebuild
// a paragraph that is cut.
std::unique_ptr<QTextLayout> makeLayout(const QString &text, const QFont &font,
                                        const QDeclarativeTextLayout::Options &options,
                                        int maxLines, bool *more)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    const bool wraps = options.wrapMode != QTextOption::NoWrap && options.width >= 0;
    option.setWrapMode(wraps ? options.wrapMode : QTextOption::NoWrap);
    if (options.justify && wraps)
        option.setAlignment(Qt::AlignJustify);
    layout->setTextOption(option);
    // Keeps the shaped text after endLayout(), so reading and drawing the lines does not shape it
    // again.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    int lines = 0;
    int end = 0;
    while (lines < maxLines) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wraps ? options.width : Unbounded);
        // With one line allowed, "hello world" broken after "hello " gives end 6, which is less
        // than 11: there is more.
        end = line.textStart() + line.textLength();
        ++lines;
    }
    // Text left over once the lines ran out (a paragraph, even empty, takes one line).
    *more = lines == 0 ? maxLines == 0 : end < text.size();
    layout->endLayout();
    return layout;
}

} // namespace

QDeclarativeTextLayout::QDeclarativeTextLayout() = default;

// Defined here, where QTextLayout is a complete type: the header only declares it, and the
// unique_ptrs need it whole to delete it.
QDeclarativeTextLayout::~QDeclarativeTextLayout() = default;

void QDeclarativeTextLayout::layout(const QString &source, const Options &options)
{
    m_layouts.clear();
    m_truncated = false;
    m_lineCount = 0;
    m_size = QSizeF();

    QString text = source;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Empty parts are kept: "a\n\nb" is three paragraphs, and an empty text is one paragraph with
    // one empty line.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(options.font);
    const bool wraps = options.wrapMode != QTextOption::NoWrap && options.width >= 0;
    const bool elides = options.elide != Qt::ElideNone && options.width >= 0;
    auto advance = [&](qreal natural) {
        return options.fixedLineHeight ? options.lineHeight : natural * options.lineHeight;
    };

    int remaining = options.maximumLineCount >= 0 ? options.maximumLineCount : INT_MAX;
    qreal y = 0;
    int placed = 0;
    for (int p = 0; p < paragraphs.size(); ++p) {
        QString paragraph = paragraphs.at(p);
        // Without wrapping each paragraph is elided by itself, and the ones after it still follow.
        if (elides && !wraps && metrics.horizontalAdvance(paragraph) > options.width) {
            // One line that does not fit: shortened where the mode says.
            paragraph = metrics.elidedText(paragraph, options.elide, options.width);
            m_truncated = true;
        }
        bool more = false;
        auto layout = makeLayout(paragraph, options.font, options, remaining, &more);
        const int lines = layout->lineCount();
        // Wrapped, elided text is also cut by the height: the lines that fit, at least one.
        int fit = lines;
        // With height 50 and lines of 20 the bottoms are 20, 40 and 60; 60 is over 50.5, so two
        // lines fit. The half pixel absorbs rounding.
        if (wraps && elides && options.height >= 0) {
            qreal bottom = y;
            for (int i = 0; i < lines; ++i) {
                bottom += advance(layout->lineAt(i).height());
                if (bottom > options.height + 0.5 && placed + i > 0) {
                    fit = i;
                    break;
                }
            }
        }
        // The last case is a limit used up exactly at the end of a paragraph while others follow:
        // `more` is false there, but the last line still has to show that text is missing.
        const bool cut = fit < lines || more || (fit == remaining && p + 1 < paragraphs.size());
        if (!cut) {
            for (int i = 0; i < lines; ++i)
                y += advance(layout->lineAt(i).height());
            placed += lines;
            remaining -= lines;
            m_layouts.push_back(std::move(layout));
            continue;
        }
        m_truncated = true;
        bool unused = false;
        if (elides && wraps && options.elide == Qt::ElideRight && fit > 0) {
            // The last line that shows takes the rest of its paragraph, shortened at its end
            // (an ellipsis even when the rest would fit: more text follows).
            const int start = layout->lineAt(fit - 1).textStart();
            const QString tail = metrics.elidedText(paragraph.mid(start) + QChar(0x2026),
                                                    Qt::ElideRight, options.width);
            // The same text and options break at the same places, so these lines end just where
            // the tail starts. With `fit` 1 there are none, and the empty layout is dropped.
            auto head = makeLayout(paragraph, options.font, options, fit - 1, &unused);
            if (head->lineCount() > 0)
                m_layouts.push_back(std::move(head));
            // The tail is already shortened to the width; wrapping it again could split it in two.
            Options single = options;
            single.wrapMode = QTextOption::NoWrap;
            m_layouts.push_back(makeLayout(tail, options.font, single, 1, &unused));
        } else if (fit > 0) {
            m_layouts.push_back(makeLayout(paragraph, options.font, options, fit, &unused));
        }
        break;
    }

    // Place the lines one below the other; each at x 0, aligned when drawn.
    y = 0;
    qreal width = 0;
    bool first = true;
    for (const auto &layout : m_layouts) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(QPointF(0, y));
            if (first) {
                m_firstAscent = line.ascent();
                first = false;
            }
            y += advance(line.height());
            // The natural width, because an unwrapped line was given the unbounded width.
            width = qMax(width, line.naturalTextWidth());
            ++m_lineCount;
        }
    }
    if (first)
        m_firstAscent = metrics.ascent();
    // No text still has the height of a line, so that an empty label keeps its place.
    if (m_lineCount == 0)
        y = advance(metrics.height());
    m_size = QSizeF(width, y);
}

QList<qreal> QDeclarativeTextLayout::lineWidths() const
{
    QList<qreal> widths;
    for (const auto &layout : m_layouts) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A justified line fills its width.
            const bool justified =
                layout->textOption().alignment() == Qt::AlignJustify && i + 1 < layout->lineCount();
            widths.append(justified ? line.width() : line.naturalTextWidth());
        }
    }
    return widths;
}

void QDeclarativeTextLayout::draw(QPainter *painter, const QPointF &origin,
                                  const QList<qreal> &xOffsets) const
{
    int index = 0;
    for (const auto &layout : m_layouts) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            // The index runs on across paragraphs; a line without an offset is drawn at x 0.
            const qreal dx = index < xOffsets.size() ? xOffsets.at(index) : 0;
            layout->lineAt(i).draw(painter, origin + QPointF(dx, 0));
            ++index;
        }
    }
}
