// Program globals: folders, paths found without regard to case, icon and cursor (drawn, so that no
// resource file can be missing), colours, standard window size and the debug log.
#include "shared/modVmGlobal.h"

#include "platform/gdi/Gdi.h"

#include "platform/core/RuntimeError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>

QString strApplPfad;
QString strBilderPfad;
QString strDatenPfad;
QString strDatenbankPfad;
QString strDokumentePfad;

namespace {

constexpr long rgb(int r, int g, int b)
{
    return static_cast<long>(r) | (static_cast<long>(g) << 8) | (static_cast<long>(b) << 16);
}

QString& gesetzterOrdner()
{
    static QString ordner;
    return ordner;
}

} // namespace

void SetProgrammOrdner(const QString& ordner)
{
    gesetzterOrdner() = ordner;
}

QString ProgrammOrdner()
{
    const QString& ordner = gesetzterOrdner();
    return QDir::toNativeSeparators(ordner.isEmpty() ? QCoreApplication::applicationDirPath() : ordner);
}

void InitGlobal(bool blnRunTime)
{
    const QString up = blnRunTime ? QString() : QStringLiteral("\\..");
    strApplPfad = ProgrammOrdner() + up;
    strBilderPfad = up + QStringLiteral("\\Bilder");
    strDatenPfad = up + QStringLiteral("\\Daten");
    strDatenbankPfad = up + QStringLiteral("\\Datenbank");
    strDokumentePfad = up + QStringLiteral("\\Dokumente");
}

QString NativePfad(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString p = path;
    p.replace(u'\\', u'/');
    p = QDir::cleanPath(p);
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString out = absolute ? QStringLiteral("/") : QString();
    bool lookUp = true; // once a part is missing, nothing below it can be found
    for (const QString& part : parts) {
        QString name = part;
        const QString dir = out.isEmpty() ? QStringLiteral(".") : out;
        if (lookUp && part != u"..") {
            if (!QFileInfo::exists(QDir(dir).filePath(part))) {
                const QStringList entries =
                    QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
                lookUp = false;
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        name = e;
                        lookUp = true;
                        break;
                    }
                }
            }
        }
        if (!out.isEmpty() && !out.endsWith(u'/'))
            out += u'/';
        out += name;
    }
    return out.isEmpty() ? QStringLiteral(".") : out;
}

QString ProgrammPfad(const QString& relative)
{
    const QString base = strApplPfad.isEmpty() ? ProgrammOrdner() : strApplPfad;
    return NativePfad(base + relative);
}

QIcon ProgrammIcon()
{
    // A lightning bolt on a blue tile, drawn at the two sizes windows ask for.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 70, 150));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        QPainterPath bolt;
        bolt.moveTo(18, 3);
        bolt.lineTo(8, 18);
        bolt.lineTo(15, 18);
        bolt.lineTo(12, 29);
        bolt.lineTo(24, 13);
        bolt.lineTo(17, 13);
        bolt.closeSubpath();
        p.setBrush(QColor(255, 210, 0));
        p.setPen(QPen(QColor(120, 80, 0), 0.8));
        p.drawPath(bolt);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QCursor ZoomCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // White under black, so that the cursor shows on any background.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.setPen(QPen(color, width + 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 18), QPointF(28, 28));
    }
    p.end();
    return QCursor(pm, 12, 12);
}

int TwipsZuPixel(long twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

long ButtonBackcolor()
{
    return rgb(212, 208, 200);
}

long lngSelectedSymbolColor()
{
    return 0xFF0000;
}

long lngUndefinedSymbolColor()
{
    return 0xABABAB;
}

long lngErrorSymbolColor()
{
    return 0xFF;
}

long PhasenFarbe(int16_t intLeiter)
{
    switch (intLeiter) {
    case 0: return 0xFF0000;
    case 1: return 0xFFFF;
    case 2: return 0xFF00;
    case 3: return rgb(200, 0, 200);
    default: return rgb(100, 100, 100);
    }
}

QColor VbColorToQColor(long lngFarbe)
{
    if (lngFarbe < 0 || lngFarbe > 0xFFFFFF)
        return {};
    return kp::gdi::toQColor(static_cast<kp::gdi::Color>(lngFarbe));
}

long QColorToVbColor(const QColor& color)
{
    if (!color.isValid())
        return -1;
    return static_cast<long>(kp::gdi::fromQColor(color.toRgb()));
}

void Form_StandardSize(QWidget* form, long lngLeft, long lngTop)
{
    if (!form)
        kp::raise(kp::err::NoObject, QStringLiteral("modVmGlobal"));
    if (form->isMinimized() || form->isMaximized())
        return;
    QScreen* screen = form->screen();
    if (!screen)
        kp::raise(kp::err::InvalidCall, QStringLiteral("modVmGlobal"));
    // Full-screen client height = work area less a caption; one menu bar is added back.
    const int caption = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Datei")); // an empty bar has no height of a menu line
    const int menu = bar.sizeHint().height();
    const QRect work = screen->availableGeometry();
    const long widthTwips = static_cast<long>(work.width()) * TwipsPerPixel;
    const long heightTwips = static_cast<long>(work.height() - caption + menu) * TwipsPerPixel;
    // Width and height are the outer size, as the window layer's twips are.
    const QSize frameExtra = form->frameGeometry().size() - form->geometry().size();
    form->resize(TwipsZuPixel(widthTwips) - frameExtra.width(), TwipsZuPixel(heightTwips) - frameExtra.height());
    form->move(screen->geometry().topLeft() + QPoint(TwipsZuPixel(lngLeft), TwipsZuPixel(lngTop)));
}

bool RunTime(QWidget*)
{
    return true;
}

void LogMeldung(const QString& strOrt, long lngNr, const QString& strMeldung)
{
    try {
        QFile log(ProgrammPfad(QStringLiteral("\\KorvalPro.log")));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return;
        const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")) + u'\t' + strOrt
                             + u'\t' + QString::number(lngNr) + u'\t' + strMeldung + u'\n';
        log.write(line.toUtf8());
    } catch (...) {
        // A trace line is never worth a failure of its caller.
    }
}
