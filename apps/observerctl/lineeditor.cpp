/*
 * Edits one line at a terminal prompt from inside the Qt event loop. start() saves the terminal
 * settings, switches to raw input and creates a socket notifier; bytes read there collect in
 * m_pending, and processInput() takes them off key by key while a line is being read. Keys change
 * m_line and m_cursor, and refresh() redraws the prompt from those. Enter, or Ctrl+D on an empty
 * line, ends the reading before its signal goes out, so a slot can call readLine() again at once.
 * The saved settings are process-wide, so only one editor may be started at a time.
 */
#include "lineeditor.h"

#include <QtCore/qsocketnotifier.h>

#include <cerrno>
#include <csignal>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal as it was, for the signal handlers: a process ended by a signal must not leave
// the user's terminal without echo.
struct termios s_saved;
int s_savedFd = -1;

const int restoredSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
struct sigaction s_previous[sizeof restoredSignals / sizeof restoredSignals[0]];

// The signal is blocked while its handler runs, so raise() leaves it pending and the default
// action ends the process when the handler returns. The process thus dies of the signal itself,
// and its parent sees that in the wait status.
extern "C" void restoreTerminalAndDie(int signal)
{
    if (s_savedFd >= 0)
        tcsetattr(s_savedFd, TCSANOW, &s_saved);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Terminals send Ctrl with a letter as the low five bits of the letter: 'C' is 0x43, so Ctrl+C
// arrives as 0x03.
constexpr char ctrl(char c)
{
    return char(c & 0x1f);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@');
}

// Bytes of the UTF-8 sequence that starts with this byte; 1 for anything that is not a lead.
int utf8Length(unsigned char lead)
{
    // 0xe2 gives 3, while a stray continuation byte such as 0x85 and the invalid 0xf9 give 1, so
    // takeKey() consumes them alone instead of waiting for bytes that will not come.
    if (lead >= 0xf0 && lead < 0xf8)
        return 4;
    if (lead >= 0xe0)
        return lead < 0xf0 ? 3 : 1;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

} // namespace

LineEditor::LineEditor(int inFd, int outFd, QObject *parent)
    : QObject(parent), m_in(inFd), m_out(outFd)
{
}

LineEditor::~LineEditor()
{
    finish();
}

bool LineEditor::isTerminal(int inFd, int outFd)
{
    return isatty(inFd) && isatty(outFd);
}

bool LineEditor::start()
{
    if (m_started)
        return true;
    struct termios raw;
    if (tcgetattr(m_in, &s_saved) != 0)
        return false;
    raw = s_saved;
    // With ICRNL off Enter arrives as CR, and with ISIG off (below) Ctrl+C arrives as a byte for
    // takeKey() or _q_readable() instead of raising a signal.
    raw.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw.c_cflag |= CS8;
    // Output processing stays on: a newline still starts the next line at its first column.
    raw.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Set before the handlers are installed and the mode changes, so that a signal arriving in
    // between already finds the terminal to restore.
    s_savedFd = m_in;
    for (size_t i = 0; i < sizeof restoredSignals / sizeof restoredSignals[0]; ++i) {
        struct sigaction action = {};
        action.sa_handler = restoreTerminalAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(restoredSignals[i], &action, &s_previous[i]);
    }
    // Now, not after the output drained: keys typed while we connected are kept.
    if (tcsetattr(m_in, TCSANOW, &raw) != 0) {
        s_savedFd = -1;
        return false;
    }
    m_started = true;
    m_notifier = new QSocketNotifier(m_in, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LineEditor::_q_readable);
    return true;
}

void LineEditor::finish()
{
    if (!m_started)
        return;
    if (m_shown) {
        // Leave what was typed on screen and start a fresh line below it.
        write("\r\n");
        m_shown = false;
    }
    m_reading = false;
    delete m_notifier;
    m_notifier = nullptr;
    tcsetattr(m_in, TCSANOW, &s_saved);
    s_savedFd = -1;
    for (size_t i = 0; i < sizeof restoredSignals / sizeof restoredSignals[0]; ++i)
        sigaction(restoredSignals[i], &s_previous[i], nullptr);
    m_started = false;
}

void LineEditor::setPrompt(const QString &prompt)
{
    m_prompt = prompt;
}

void LineEditor::setCompletions(const QStringList &words)
{
    m_completions = words;
}

void LineEditor::setHistory(const QStringList &lines)
{
    m_history = lines;
    m_historyIndex = m_history.size();
}

void LineEditor::startLine()
{
    m_line.clear();
    m_cursor = 0;
    m_scroll = 0;
    m_historyIndex = m_history.size();
    refresh();
}

void LineEditor::readLine()
{
    m_reading = true;
    m_edited.clear();
    startLine();
    // Keys typed while the last command ran are handled now.
    processInput();
}

void LineEditor::hide()
{
    if (!m_shown)
        return;
    write("\r\x1b[K");
    m_shown = false;
}

void LineEditor::show()
{
    if (m_reading && !m_shown)
        refresh();
}

void LineEditor::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write() may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; after another error the rest is dropped.
        const ssize_t n = ::write(m_out, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= n;
    }
}

int LineEditor::columns() const
{
    struct winsize size;
    if (ioctl(m_out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void LineEditor::refresh()
{
    // One screen line: a line wider than the terminal scrolls sideways with the cursor, so
    // that the prompt can always be taken off and put back with a carriage return.
    const int width = qMax(columns() - m_prompt.size() - 1, 8);
    if (m_cursor < m_scroll)
        m_scroll = m_cursor;
    // With 80 columns and a prompt of 10 the width is 69: a cursor at 100 with m_scroll 0 moves
    // the scroll to 31, and the cursor lands in column 79, counted from 0, the last one.
    if (m_cursor > m_scroll + width)
        m_scroll = m_cursor - width;
    // After a deletion the view slides back to fill the row: with width 69, a line cut to 80
    // characters and m_scroll 31 gives 11.
    if (m_scroll > 0 && m_line.size() - m_scroll < width)
        m_scroll = qMax(0, m_line.size() - width);
    QByteArray out("\r");
    out += m_prompt.toUtf8();
    out += m_line.mid(m_scroll, width).toUtf8();
    out += "\x1b[K\r";
    const int column = m_prompt.size() + m_cursor - m_scroll;
    // Terminals read a count of 0 as 1 here, so column 0 has to send nothing.
    if (column > 0)
        out += "\x1b[" + QByteArray::number(column) + 'C';
    write(out);
    m_shown = true;
}

void LineEditor::_q_readable()
{
    char buffer[1024];
    const ssize_t n = ::read(m_in, buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone.
        m_notifier->setEnabled(false);
        // Fed in as a Ctrl+D, so that the end goes through takeKey() like one typed by the user;
        // with no line being read it waits for the next readLine().
        m_pending.append(ctrl('D'));
        if (m_reading) {
            // Ctrl+D means end of input only on an empty line; otherwise it would delete a
            // character.
            m_line.clear();
            processInput();
        }
        return;
    }
    if (n < 0)
        return;
    m_pending.append(buffer, int(n));
    if (!m_reading) {
        // Only what follows the last Ctrl+C is kept: "ab", Ctrl+C, "cd" leaves "cd" for the next
        // readLine().
        const int interrupt = m_pending.lastIndexOf(ctrl('C'));
        if (interrupt >= 0) {
            m_pending.remove(0, interrupt + 1);
            Q_EMIT interrupted();
        }
        return;
    }
    processInput();
}

void LineEditor::processInput()
{
    // Enter and end of input clear m_reading, which leaves the rest of a pasted block in m_pending
    // for the next line. A key whose bytes are incomplete stops the loop until more arrive.
    while (m_reading && !m_pending.isEmpty()) {
        if (!takeKey())
            return;
    }
}

bool LineEditor::takeKey()
{
    const unsigned char c = uchar(m_pending.at(0));
    // Cleared for every complete key and set again only by CR, so just an LF directly after a CR
    // is swallowed.
    const bool afterReturn = m_afterReturn;
    m_afterReturn = false;

    if (c == 0x1b) {
        if (m_pending.size() < 2)
            return false;
        const char next = m_pending.at(1);
        if (next == '[' || next == 'O') {
            // CSI or SS3: parameters, then one final byte.
            int end = 2;
            // Starting at 2 skips the '[' or 'O', which would itself count as a final byte. ESC [
            // 1 ; 5 C ends at index 5.
            while (end < m_pending.size()
                   && !(uchar(m_pending.at(end)) >= 0x40 && uchar(m_pending.at(end)) <= 0x7e))
                ++end;
            if (end >= m_pending.size())
                return false;
            const QByteArray sequence = m_pending.left(end + 1);
            m_pending.remove(0, end + 1);
            handleEscape(sequence);
            return true;
        }
        m_pending.remove(0, 2);
        handleEscape(QByteArray("\x1b") + next);
        return true;
    }

    if (c >= 0x80) {
        const int length = utf8Length(c);
        if (m_pending.size() < length)
            return false;
        const QString text = QString::fromUtf8(m_pending.left(length));
        m_pending.remove(0, length);
        insert(text);
        return true;
    }

    m_pending.remove(0, 1);
    switch (char(c)) {
    case '\r':
        // Set before enter(), because a slot on lineEntered may call readLine() and so process the
        // LF before enter() returns.
        m_afterReturn = true;
        enter();
        break;
    case '\n':
        if (!afterReturn)
            enter();
        break;
    case ctrl('A'):
        m_cursor = 0;
        refresh();
        break;
    case ctrl('E'):
        m_cursor = m_line.size();
        refresh();
        break;
    case ctrl('B'):
        m_cursor = qMax(0, m_cursor - 1);
        refresh();
        break;
    case ctrl('F'):
        m_cursor = qMin(int(m_line.size()), m_cursor + 1);
        refresh();
        break;
    case ctrl('H'):
    case 0x7f:
        if (m_cursor > 0) {
            m_line.remove(--m_cursor, 1);
            refresh();
        }
        break;
    case ctrl('D'):
        if (m_line.isEmpty()) {
            m_reading = false;
            hide();
            Q_EMIT endOfInput();
        } else if (m_cursor < m_line.size()) {
            m_line.remove(m_cursor, 1);
            refresh();
        }
        break;
    case ctrl('C'):
        // The line is dropped, as in a shell; a fresh prompt follows.
        m_cursor = m_line.size();
        refresh();
        write("^C\r\n");
        m_shown = false;
        startLine();
        break;
    case ctrl('K'):
        killRange(m_cursor, m_line.size());
        break;
    case ctrl('U'):
        killRange(0, m_cursor);
        break;
    case ctrl('W'): {
        // Spaces before the cursor go first, then the word up to the next space: "set a  " with
        // the cursor at the end leaves "set ".
        int from = m_cursor;
        while (from > 0 && m_line.at(from - 1).isSpace())
            --from;
        while (from > 0 && !m_line.at(from - 1).isSpace())
            --from;
        killRange(from, m_cursor);
        break;
    }
    case ctrl('Y'):
        insert(m_killed);
        break;
    case ctrl('L'):
        write("\x1b[H\x1b[2J");
        refresh();
        break;
    case ctrl('P'):
        historyStep(-1);
        break;
    case ctrl('N'):
        historyStep(1);
        break;
    case '\t':
        complete();
        break;
    default:
        if (c >= 0x20)
            insert(QString(QLatin1Char(char(c))));
        break;
    }
    return true;
}

void LineEditor::handleEscape(const QByteArray &sequence)
{
    // xterm and the Linux console: ESC [ A, ESC O A, ESC [ 1 ; 5 C, ESC [ 3 ~ ...
    const char final = sequence.at(sequence.size() - 1);
    // The bytes between the two-byte introducer and the final one: ESC [ 1 ; 5 C gives "1;5". In
    // xterm's modifiers 5 is Ctrl and 3 is Alt, and both move by words.
    const QByteArray parameters = sequence.mid(2, sequence.size() - 3);
    const bool withControl = parameters.endsWith(";5") || parameters.endsWith(";3");
    if (sequence.size() == 2) {
        // Alt (or Esc) and a key.
        switch (final) {
        case 'b':
            moveWordLeft();
            break;
        case 'f':
            moveWordRight();
            break;
        case 'd': {
            const int from = m_cursor;
            moveWordRight();
            const int to = m_cursor;
            m_cursor = from;
            killRange(from, to);
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (final) {
    case 'A':
        historyStep(-1);
        break;
    case 'B':
        historyStep(1);
        break;
    case 'C':
        if (withControl)
            moveWordRight();
        else
            m_cursor = qMin(int(m_line.size()), m_cursor + 1);
        refresh();
        break;
    case 'D':
        if (withControl)
            moveWordLeft();
        else
            m_cursor = qMax(0, m_cursor - 1);
        refresh();
        break;
    case 'H':
        m_cursor = 0;
        refresh();
        break;
    case 'F':
        m_cursor = m_line.size();
        refresh();
        break;
    case '~': {
        const int key = parameters.split(';').value(0).toInt();
        if (key == 1 || key == 7) {
            m_cursor = 0;
        } else if (key == 4 || key == 8) {
            m_cursor = m_line.size();
        } else if (key == 3 && m_cursor < m_line.size()) {
            m_line.remove(m_cursor, 1);
        }
        refresh();
        break;
    }
    default:
        break;
    }
}

void LineEditor::insert(const QString &text)
{
    if (text.isEmpty())
        return;
    m_line.insert(m_cursor, text);
    m_cursor += text.size();
    refresh();
}

void LineEditor::enter()
{
    m_cursor = m_line.size();
    refresh();
    write("\r\n");
    m_shown = false;
    m_reading = false;
    // Copied because a slot that calls readLine() clears m_line while the signal is still being
    // delivered.
    const QString line = m_line;
    if (!line.trimmed().isEmpty() && (m_history.isEmpty() || m_history.last() != line))
        m_history << line;
    m_historyIndex = m_history.size();
    Q_EMIT lineEntered(line);
}

void LineEditor::complete()
{
    // The command word: the first word, when the cursor is in it.
    const QString before = m_line.left(m_cursor);
    if (before.contains(QLatin1Char(' ')) || m_completions.isEmpty())
        return;
    QStringList matches;
    for (const QString &word : qAsConst(m_completions)) {
        if (word.startsWith(before))
            matches << word;
    }
    if (matches.isEmpty())
        return;
    // Every match starts with before, so the common prefix is at least that long. For "p" with the
    // words "props" and "prompt" it is "pro", which is completed; the next Tab can add nothing and
    // lists both.
    QString common = matches.first();
    for (const QString &m : qAsConst(matches)) {
        int i = 0;
        while (i < common.size() && i < m.size() && common.at(i) == m.at(i))
            ++i;
        common.truncate(i);
    }
    if (matches.size() == 1) {
        insert(common.mid(before.size()) + QLatin1Char(' '));
    } else if (common.size() > before.size()) {
        insert(common.mid(before.size()));
    } else {
        hide();
        write(matches.join(QLatin1String("  ")).toUtf8() + "\r\n");
        refresh();
    }
}

void LineEditor::moveWordLeft()
{
    while (m_cursor > 0 && !isWordChar(m_line.at(m_cursor - 1)))
        --m_cursor;
    while (m_cursor > 0 && isWordChar(m_line.at(m_cursor - 1)))
        --m_cursor;
    refresh();
}

void LineEditor::moveWordRight()
{
    while (m_cursor < m_line.size() && !isWordChar(m_line.at(m_cursor)))
        ++m_cursor;
    while (m_cursor < m_line.size() && isWordChar(m_line.at(m_cursor)))
        ++m_cursor;
    refresh();
}

void LineEditor::killRange(int from, int to)
{
    if (to <= from)
        return;
    m_killed = m_line.mid(from, to - from);
    m_line.remove(from, to - from);
    m_cursor = from;
    refresh();
}

void LineEditor::historyStep(int step)
{
    // Indexes 0 to size - 1 are history entries and size is the new line. With three entries, Up
    // from the new line goes from 3 to 2 and saves the text in m_edited; Down returns to 3 and
    // restores it. Changes made to an older entry are lost on the next step, as m_line is only a
    // copy.
    const int index = m_historyIndex + step;
    if (index < 0 || index > m_history.size())
        return;
    if (m_historyIndex == m_history.size())
        m_edited = m_line;
    m_historyIndex = index;
    m_line = index == m_history.size() ? m_edited : m_history.at(index);
    m_cursor = m_line.size();
    m_scroll = 0;
    refresh();
}
