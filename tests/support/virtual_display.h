#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace quillon::testing {

// An Xvfb display of its own, and the real program started on it, driven with xdotool.
class VirtualDisplay {
public:
    ~VirtualDisplay();

    // False when Xvfb or xdotool is missing or the display did not start.
    bool start();
    QString name() const { return display; }

    // Starts the built program on this display with `folder` as its data folder.
    bool startProgram(QProcess& program, const QString& folder) const;
    // xdotool's output, trimmed; empty when it failed or took too long.
    QString xdotool(const QStringList& arguments) const;
    // The program's visible titled windows.
    QStringList windowsOf(const QProcess& program) const;

private:
    QProcess xvfb;
    QString display;
};

// Polls the condition for up to 20 seconds.
bool waitFor(const std::function<bool()>& condition);

}  // namespace quillon::testing
