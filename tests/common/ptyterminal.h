/*
 * Runs a program on a pseudo-terminal and keeps a model of the text it draws, so that a test can
 * type keys and wait for lines. start() forks the child and keeps the terminal's master end;
 * type() writes to that end, and pump() reads from it. Output collects in m_bytes, and render()
 * turns it into finished lines, the current line and a cursor column. That model changes only
 * while waitFor() or finish() polls, so the plain getters return what the last poll left.
 */
#ifndef PTYTERMINAL_H
#define PTYTERMINAL_H

#include <QtCore/qbytearray.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstringlist.h>
#include <QtTest/qtest.h>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

// observerctl on a pseudo-terminal, and the screen lines it draws there: carriage returns,
// erasing to the end of the line and cursor moves are applied as a terminal applies them, so
// that a test reads what a person would see.
class PtyTerminal
{
public:
    ~PtyTerminal()
    {
        // A child not yet reaped is killed and waited for, so that no process or zombie outlives
        // the test.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool start(const QString &program, const QStringList &arguments, const QStringList &environment)
    {
        // Everything the child needs is made before fork(): after it, only exec.
        QList<QByteArray> args {QFile::encodeName(program)};
        for (const QString &a : arguments)
            args << a.toLocal8Bit();
        QList<QByteArray> env;
        for (const QString &e : environment)
            env << e.toLocal8Bit();
        // These pointers reach into the byte arrays of args and env, which must stay unchanged
        // until execve() has used them.
        QVector<char *> argv;
        for (QByteArray &a : args)
            argv << a.data();
        argv << nullptr;
        QVector<char *> envp;
        for (QByteArray &e : env)
            envp << e.data();
        envp << nullptr;
        struct winsize size = {};
        size.ws_row = 40;
        size.ws_col = 100;
        m_pid = forkpty(&m_fd, nullptr, nullptr, &size);
        if (m_pid < 0)
            return false;
        if (m_pid == 0) {
            // execve() searches no PATH and passes on nothing but the given environment. It
            // returns only on failure, which finish() then reports as exit status 127.
            execve(argv.at(0), argv.data(), envp.data());
            _exit(127);
        }
        // Without O_NONBLOCK the read loop in pump() would hang as soon as the child had nothing
        // more to say.
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        return true;
    }

    void type(const QByteArray &keys)
    {
        QCOMPARE(::write(m_fd, keys.constData(), size_t(keys.size())), ssize_t(keys.size()));
    }

    bool waitFor(const std::function<bool()> &done, int ms = 15000)
    {
        return QTest::qWaitFor(
            [&] {
                pump();
                return done();
            },
            ms);
    }

    // The prompt is back, empty, after the given number of lines were entered.
    bool waitForPrompt(int entered)
    {
        // The count tells the new prompt from the one that stood there before the typed line was
        // echoed: after a second command, entered is 2.
        return waitFor([&] {
            return m_current == QLatin1String("observerctl> ") && enteredLines().size() >= entered;
        });
    }

    bool waitForLine(const QString &line)
    {
        return waitFor([&] { return m_lines.contains(line); });
    }

    QStringList lines() const { return m_lines; }
    QString current() const { return m_current; }
    QString screen() const
    {
        return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + m_current;
    }
    QStringList enteredLines() const
    {
        return m_lines.filter(QRegularExpression(QStringLiteral("^observerctl> ")));
    }

    // The exit status, or -1 when the program did not end in time.
    int finish(int ms = 15000)
    {
        int status = 0;
        const bool ended = QTest::qWaitFor(
            [&] {
                pump();
                // With WNOHANG this gives 0 while the child runs, so the polling goes on and keeps
                // draining its output.
                return ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            },
            ms);
        if (!ended)
            return -1;
        // The child is reaped and its id may be reused, so the destructor must not signal it. The
        // pump that follows fetches output written just before the exit.
        m_pid = -1;
        pump();
        // -2 stands for an end by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

private:
    void pump()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // Ends on "nothing to read yet" as well as on the end of the output.
            if (n <= 0)
                break;
            m_bytes.append(buffer, int(n));
        }
        render();
    }

    void render()
    {
        int i = 0;
        while (i < m_bytes.size()) {
            const char c = m_bytes.at(i);
            if (c == '\x1b') {
                // A sequence cut off by the end of a read stays in m_bytes until the next pump()
                // brings the rest.
                if (i + 1 >= m_bytes.size())
                    break;
                if (m_bytes.at(i + 1) != '[') {
                    i += 2;
                    continue;
                }
                int end = i + 2;
                while (end < m_bytes.size()
                       && !(m_bytes.at(end) >= 0x40 && m_bytes.at(end) <= 0x7e))
                    ++end;
                if (end >= m_bytes.size())
                    break;
                // "ESC[3D" gives 3; "ESC[K" has no number, toInt() gives 0, and qMax makes it 1.
                const int count = qMax(1, m_bytes.mid(i + 2, end - i - 2).toInt());
                switch (m_bytes.at(end)) {
                case 'K':
                    m_current.truncate(m_cursor);
                    break;
                case 'C':
                    m_cursor += count;
                    break;
                case 'D':
                    m_cursor = qMax(0, m_cursor - count);
                    break;
                default:
                    break;
                }
                i = end + 1;
                continue;
            }
            if (c == '\r') {
                m_cursor = 0;
            } else if (c == '\n') {
                m_lines << m_current;
                m_current.clear();
                m_cursor = 0;
            } else if (uchar(c) >= 0x20) {
                // The cursor may stand beyond the text after a move right: with "ab" and column 4,
                // two spaces are added before the character.
                while (m_current.size() < m_cursor)
                    m_current += QLatin1Char(' ');
                if (m_cursor < m_current.size())
                    m_current[m_cursor] = QLatin1Char(c);
                else
                    m_current += QLatin1Char(c);
                ++m_cursor;
            }
            ++i;
        }
        m_bytes.remove(0, i);
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    // Output not yet rendered: between pumps, empty or the start of an unfinished escape sequence.
    QByteArray m_bytes;
    QStringList m_lines;
    QString m_current;
    int m_cursor = 0;
};

#endif // PTYTERMINAL_H
