#pragma once
// Real input on the X server, through xdotool and the XTEST extension: the program receives
// these keys and clicks exactly as it receives a user's.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

class XInput {
public:
    static QString tool() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

    // Runs a tool and returns what it printed; ok tells whether it ended with status 0.
    static QString runTool(const QString& program, const QStringList& arguments, bool* ok = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        const bool finished = process.waitForFinished(20000);
        if (!finished)
            qWarning("%s %s did not finish", qPrintable(program), qPrintable(arguments.join(' ')));
        if (ok)
            *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    static QString run(const QStringList& arguments, bool* ok = nullptr) { return runTool(tool(), arguments, ok); }

    // Keys by their X names ("Return", "KP_8", "alt+c"), pressed and released one after the other.
    static void key(const QStringList& keys) { run(QStringList{"key", "--delay", "40"} + keys); }
    static void key(const QString& k) { key(QStringList{k}); }

    // The key that carries a keysym ("KP_8") in the server's keyboard map, as a keycode.
    // xdotool sends a key given by keycode as it is; given by keysym, it would press NumLock
    // around it to reach the keypad's digit level, and so turn NumLock off and on.
    static QString keycodeOf(const QString& keysym)
    {
        for (const QString& line : runTool(QStringLiteral("xmodmap"), {"-pke"}).split('\n')) {
            const QStringList words = line.simplified().split(' ');
            if (words.size() > 3 && words.first() == "keycode" && words.mid(3).contains(keysym))
                return words.at(1);
        }
        qWarning("no key carries %s", qPrintable(keysym));
        return keysym;
    }

    // A key held down for a while: the X server repeats it as a keyboard does.
    static void hold(const QString& k, int milliseconds)
    {
        run({"keydown", k});
        QTest::qWait(milliseconds);
        run({"keyup", k});
    }

    // Text typed character by character.
    static void type(const QString& text) { run({"type", "--delay", "30", text}); }

    // A left click at a point of the screen.
    static void click(QPoint screen)
    {
        run({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y()), "click", "1"});
    }

    // The pointer moved to a point of the screen, no button pressed.
    static void moveTo(QPoint screen)
    {
        run({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
    }

    static QList<qulonglong> visibleWindowsOf(qint64 pid)
    {
        QList<qulonglong> windows;
        const QString found = run({"search", "--onlyvisible", "--pid", QString::number(pid)});
        for (const QString& id : found.split('\n', Qt::SkipEmptyParts))
            windows << id.toULongLong();
        return windows;
    }

    static QString windowName(qulonglong window) { return run({"getwindowname", QString::number(window)}); }

    // The window's place on the screen and size. xwininfo gives the absolute place also for
    // a window that a window manager has put into a frame of its own.
    static QRect windowGeometry(qulonglong window)
    {
        QRect geometry;
        const QString info = runTool(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
        for (const QString& raw : info.split('\n')) {
            const QString line = raw.trimmed();
            const int value = line.section(':', 1).trimmed().toInt();
            if (line.startsWith("Absolute upper-left X:"))
                geometry.moveLeft(value);
            else if (line.startsWith("Absolute upper-left Y:"))
                geometry.moveTop(value);
            else if (line.startsWith("Width:"))
                geometry.setWidth(value);
            else if (line.startsWith("Height:"))
                geometry.setHeight(value);
        }
        return geometry;
    }

    // Whether the window is mapped and all its ancestors too, so that it can be seen.
    static bool isViewable(qulonglong window)
    {
        return runTool(QStringLiteral("xwininfo"), {"-id", QString::number(window)}).contains("Map State: IsViewable");
    }

    // A property of a window as xprop prints it ("NAME(TYPE) = value", or a few lines).
    static QString property(qulonglong window, const QString& name)
    {
        return runTool(QStringLiteral("xprop"), {"-id", QString::number(window), name});
    }

    // Whether a window manager runs: an EWMH one announces itself on the root window.
    static bool windowManagerRunning()
    {
        return runTool(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
    }

    static bool numLockOn()
    {
        return runTool(QStringLiteral("xset"), {"q"}).contains(QRegularExpression("Num Lock: *on"));
    }

    static void setNumLock(bool on)
    {
        if (numLockOn() != on)
            key("Num_Lock");
        QTRY_COMPARE(numLockOn(), on);
    }

    // Gives a window the keyboard: through the window manager where one runs (as a click on
    // a task bar does), directly otherwise.
    static void activate(qulonglong window)
    {
        const bool manager = windowManagerRunning();
        run({manager ? "windowactivate" : "windowfocus", "--sync", QString::number(window)});
    }

    // The same key pressed and released count times, gap milliseconds apart (0: at once).
    static void train(const QString& k, int count, int gap)
    {
        run(QStringList{"key", "--delay", QString::number(gap)} + QStringList(count, k));
    }

    static qulonglong focusedWindow() { return run({"getwindowfocus"}).toULongLong(); }
};
