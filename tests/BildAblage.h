// Pictures of windows for a person to look at: written only when KP_PNG_DIR names a folder.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace kptest {

// Saves the widget as <name>.png into KP_PNG_DIR (made when missing); nothing when it is not set.
inline void BildAblegen(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KP_PNG_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString datei = name.endsWith(QStringLiteral(".png")) ? name : name + QStringLiteral(".png");
    w.grab().save(QDir(dir).filePath(datei));
}

} // namespace kptest
