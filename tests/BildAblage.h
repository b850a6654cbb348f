// Pictures the tests check, and write for a person to look at when KP_PNG_DIR names a folder.
// A test that writes a picture also checks what it shows (ZeigtEtwas, Tinte); only the writing is optional.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace kptest {

// The folder KP_PNG_DIR names, with an optional sub-folder, made when missing; empty when it is not set.
inline QString BildOrdner(const QString& unterordner = {})
{
    const QString dir = qEnvironmentVariable("KP_PNG_DIR");
    if (dir.isEmpty())
        return {};
    const QString ziel = unterordner.isEmpty() ? dir : QDir(dir).filePath(unterordner);
    QDir().mkpath(ziel);
    return ziel;
}

// Saves the picture as <name>.png into KP_PNG_DIR; nothing when it is not set.
inline void BildAblegen(const QImage& bild, const QString& name)
{
    const QString dir = BildOrdner();
    if (dir.isEmpty())
        return;
    const QString datei = name.endsWith(QStringLiteral(".png")) ? name : name + QStringLiteral(".png");
    bild.save(QDir(dir).filePath(datei));
}

// The same for a widget as it is drawn now.
inline void BildAblegen(QWidget& w, const QString& name)
{
    if (BildOrdner().isEmpty())
        return;
    BildAblegen(w.grab().toImage(), name);
}

// Pixels in the rectangle (the whole picture when empty) whose colour differs from the background.
inline int Tinte(const QImage& bild, QRect bereich = {}, QColor hintergrund = Qt::white)
{
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    bereich = bereich.isEmpty() ? b.rect() : bereich.intersected(b.rect());
    const QRgb grund = hintergrund.rgb();
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            n += b.pixel(x, y) != grund ? 1 : 0;
    return n;
}

// A picture of the given size (any size when empty) that is not of one colour only.
inline ::testing::AssertionResult ZeigtEtwas(const QImage& bild, QSize groesse = {})
{
    if (bild.isNull())
        return ::testing::AssertionFailure() << "no picture";
    if (!groesse.isEmpty() && bild.size() != groesse)
        return ::testing::AssertionFailure() << "size " << bild.width() << "x" << bild.height() << ", expected "
                                             << groesse.width() << "x" << groesse.height();
    if (Tinte(bild, {}, QColor::fromRgb(bild.convertToFormat(QImage::Format_RGB32).pixel(0, 0))) == 0)
        return ::testing::AssertionFailure() << "the picture is of one colour";
    return ::testing::AssertionSuccess();
}

} // namespace kptest
