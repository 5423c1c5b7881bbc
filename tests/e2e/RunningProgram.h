#pragma once
// The program binary started in a folder of its own on the X server, seen from outside: its
// windows, their titles and screenshots, and points of its main window on the screen.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "XInput.h"

class RunningProgram {
public:
    // Starts the program with the folder as its current directory and waits for its window.
    // environment: NAME=VALUE settings added; readStandardError: keeps what the program
    // writes there for process().readAllStandardError() instead of passing it on.
    RunningProgram(const QString& program, const QString& folder, const QStringList& arguments = {},
                   const QStringList& environmentAdded = {}, bool readStandardError = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        for (const QString& setting : environmentAdded)
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder);
        process_.setProcessChannelMode(readStandardError ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
        process_.start(program, arguments);
        if (!process_.waitForStarted())
            return;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && window_ == 0) {
            const QList<qulonglong> windows = XInput::visibleWindowsOf(process_.processId());
            if (!windows.isEmpty())
                window_ = windows.first();
            else
                QTest::qWait(100);
        }
    }

    ~RunningProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool isRunning() const { return process_.state() == QProcess::Running; }
    QProcess& process() { return process_; }
    qulonglong mainWindow() const { return window_; }
    QRect mainGeometry() const { return XInput::windowGeometry(window_); }

    // A point given in the window's client coordinates, on the screen. Asked afresh each
    // time: a window manager moves the window after it appears.
    QPoint at(int x, int y) const { return XInput::windowGeometry(window_).topLeft() + QPoint(x, y); }
    void click(int x, int y) const { XInput::click(at(x, y)); }

    // The program's visible windows other than the main one (its message boxes).
    QList<qulonglong> boxes() const
    {
        QList<qulonglong> windows = XInput::visibleWindowsOf(process_.processId());
        windows.removeAll(window_);
        return windows;
    }

    // What the main window shows now, pixel for pixel.
    QImage screenshot() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(WId(window_)).toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    QTemporaryDir runtime_;
    QProcess process_;
    qulonglong window_ = 0;
};
