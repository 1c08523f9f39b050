#ifndef LINEEDITOR_H
#define LINEEDITOR_H

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class QSocketNotifier;

// A small line editor for a terminal: one line at a prompt, edited with the keys a shell user
// knows (arrows, Home/End, Backspace/Delete, Ctrl+A/E/B/F/K/U/W/Y/L, Alt+B/F/D), history on
// Up/Down, command completion on Tab. It works inside the event loop, so that other output
// (messages arriving while a person types) can be printed above the prompt at any moment:
// hide() takes the prompt off the screen, show() puts it back as it was.
//
// Keys typed while no line is being read wait for the next readLine(), except Ctrl+C, which
// is reported at once (interrupted()) and drops what was typed before it.
class LineEditor : public QObject
{
    Q_OBJECT
public:
    LineEditor(int inFd, int outFd, QObject *parent = nullptr);
    ~LineEditor() override;

    // Both ends are terminals: a person is typing and watching.
    static bool isTerminal(int inFd, int outFd);

    // Puts the terminal into character mode (no echo, no line buffering, no signals from
    // Ctrl+C); false when it cannot. The terminal is given back by finish(), the destructor,
    // or when the process is ended by a signal.
    bool start();
    void finish();

    void setPrompt(const QString &prompt);
    void setCompletions(const QStringList &words);
    void setHistory(const QStringList &lines);
    QStringList history() const { return m_history; }

    // Shows the prompt and edits a line until Enter (lineEntered) or Ctrl+D on an empty line
    // (endOfInput).
    void readLine();
    bool isReading() const { return m_reading; }

    void hide();
    void show();

Q_SIGNALS:
    void lineEntered(const QString &line);
    void endOfInput();
    void interrupted();

private:
    void _q_readable();
    void processInput();
    // Handles the key at the start of m_pending; false when its bytes are not all there yet.
    bool takeKey();
    void handleEscape(const QByteArray &sequence);
    void insert(const QString &text);
    void enter();
    void complete();
    void moveWordLeft();
    void moveWordRight();
    void killRange(int from, int to);
    void historyStep(int step);
    // An empty line at the prompt, after the newest line of the history.
    void startLine();
    void refresh();
    void write(const QByteArray &bytes);
    int columns() const;

    int m_in;
    int m_out;
    QSocketNotifier *m_notifier = nullptr;
    bool m_started = false;
    bool m_reading = false;
    bool m_shown = false;
    bool m_afterReturn = false; // a CR was the last key: a LF right after it is the same Enter
    QByteArray m_pending;
    QString m_prompt;
    QString m_line;
    int m_cursor = 0;
    int m_scroll = 0; // first character of the line on screen, for lines wider than it
    QString m_killed; // the last text Ctrl+K/U/W took, for Ctrl+Y
    QStringList m_completions;
    QStringList m_history;
    int m_historyIndex = 0;
    QString m_edited; // the new line, while Up/Down show older ones
};

#endif // LINEEDITOR_H
