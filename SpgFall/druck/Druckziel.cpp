// The two real print targets: the printer (one job per page routine; printing to a file, one file for the
// run, written whole at its end) and the page box, both drawn with a QPainter in device pixels.
#include "SpgFall/druck/Druckziel.h"

#include "platform/core/DateiSchreiben.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kBildschirmProMm = 96.0 / 25.4;

QFont schrift(const Druckziel& z)
{
    QFont f(DruckSchrift(z.FontName()));
    f.setPointSizeF(z.FontSize() > 0 ? z.FontSize() : 8.0);
    f.setBold(z.FontBold());
    return f;
}

std::unique_ptr<QPrinter>& druckerSpeicher()
{
    static std::unique_ptr<QPrinter> drucker;
    return drucker;
}

} // namespace

QString DruckSchrift(const QString& name)
{
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 || name.isEmpty())
        return QStringLiteral("Liberation Sans");
    return name;
}

// --- drawing on a painter

double DruckzielMaler::TextWidth(const QString& text)
{
    QPainter& p = maler();
    const QFontMetricsF fm(schrift(*this), p.device());
    return fm.horizontalAdvance(text) / proMm();
}

void DruckzielMaler::Print(const QString& text)
{
    QPainter& p = maler();
    const QFont f(schrift(*this), p.device());
    const QFontMetricsF fm(f, p.device());
    p.save();
    p.resetTransform();
    p.setClipping(false);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double k = proMm();
    p.drawText(QPointF((m_x + versatz()) * k, (m_y + versatz()) * k + fm.ascent()), text);
    p.restore();
    m_x += fm.horizontalAdvance(text) / k;
}

void DruckzielMaler::Line(double x1, double y1, double x2, double y2, bool relativ, bool box)
{
    if (relativ) {
        x2 += x1;
        y2 += y1;
    }
    QPainter& p = maler();
    const double k = proMm();
    const double v = versatz();
    p.save();
    p.resetTransform();
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    // One device pixel on the page box; on a printer's fine raster a visible hairline of the same width.
    pen.setWidthF(m_drawWidth * std::max(1.0, k / kBildschirmProMm));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF a((x1 + v) * k, (y1 + v) * k);
    const QPointF b((x2 + v) * k, (y2 + v) * k);
    if (box)
        p.drawRect(QRectF(a, b).normalized());
    else
        p.drawLine(a, b);
    p.restore();
    m_x = x2;
    m_y = y2;
}

void DruckzielMaler::PaintPicture(const QImage& bild, double x, double y)
{
    if (bild.isNull())
        return;
    QPainter& p = maler();
    const double k = proMm();
    const double v = versatz();
    p.save();
    p.resetTransform();
    p.setClipping(false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSizeF s = bild.deviceIndependentSize();
    const QRectF ziel((x + v) * k, (y + v) * k, s.width() / kBildschirmProMm * k, s.height() / kBildschirmProMm * k);
    p.drawImage(ziel, bild);
    p.restore();
}

void DruckzielMaler::PaintPictureIn(const QImage& bild, const QRectF& zielMm)
{
    QPainter& p = maler();
    const double k = proMm();
    const double v = versatz();
    p.save();
    p.resetTransform();
    p.setClipping(false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF((zielMm.x() + v) * k, (zielMm.y() + v) * k, zielMm.width() * k, zielMm.height() * k), bild);
    p.restore();
}

// --- printer

DruckzielDrucker::DruckzielDrucker(QPrinter& drucker)
    : m_drucker(drucker), m_datei(drucker.outputFormat() == QPrinter::PdfFormat ? drucker.outputFileName() : QString())
{
    m_drucker.setPageOrientation(QPageLayout::Landscape);
}

DruckzielDrucker::~DruckzielDrucker()
{
    // Paper: the job goes out. A file is written only by EndeLauf.
    VerwerfeLauf();
}

void DruckzielDrucker::setOrientation(int o)
{
    Druckziel::setOrientation(o);
    const auto gewollt = o == Hochformat ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (m_drucker.pageLayout().orientation() != gewollt)
        m_drucker.setPageOrientation(gewollt);
    if (m_pdf && m_pdf->pageLayout().orientation() != gewollt)
        m_pdf->setPageOrientation(gewollt);
}

QPagedPaintDevice& DruckzielDrucker::geraet()
{
    if (m_datei.isEmpty())
        return m_drucker;
    if (!m_pdf) {
        // Qt's PDF printer reports success after failed writes: the file is drawn in memory and written
        // through the program's writer, which checks every byte.
        m_puffer = std::make_unique<QBuffer>();
        m_puffer->open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(m_puffer.get());
        m_pdf->setResolution(m_drucker.resolution());
        m_pdf->setPageLayout(m_drucker.pageLayout());
        m_pdf->setPdfVersion(m_drucker.pdfVersion());
        m_pdf->setTitle(m_drucker.docName());
        m_pdf->setCreator(m_drucker.creator());
    }
    return *m_pdf;
}

QPainter& DruckzielDrucker::maler()
{
    if (m_maler) {
        if (m_seiteZu) {
            m_seiteZu = false;
            geraet().newPage();
        }
        return *m_maler;
    }
    auto p = std::make_unique<QPainter>();
    if (!p->begin(&geraet()))
        kp::raise(482, QStringLiteral("modNetzPrint"), QStringLiteral("Der Drucker kann nicht drucken."));
    m_maler = std::move(p);
    return *m_maler;
}

double DruckzielDrucker::Massstab() const
{
    if (!m_seiteFuellen)
        return 1.0;
    // The widest page (the tables reach to 255 mm) and the page depth of 153.33 mm, each with 10 mm on
    // both sides.
    constexpr double kBreite = 255.0 + 20.0;
    constexpr double kHoehe = 9200.0 / 60.0 + 20.0;
    const QRectF r = m_drucker.pageLayout().paintRect(QPageLayout::Millimeter);
    const double m = std::min(r.width() / kBreite, r.height() / kHoehe);
    return m > 0 ? m : 1.0;
}

double DruckzielDrucker::proMm() const
{
    return m_drucker.resolution() / 25.4 * Massstab();
}

double DruckzielDrucker::ScaleWidth() const
{
    // Right of the origin, less the margin the origin keeps on the left: lines to the scale width end as
    // far inside the right edge.
    return m_drucker.pageLayout().paintRect(QPageLayout::Millimeter).width() / Massstab() - 2.0 * m_versatz;
}

void DruckzielDrucker::NewPage()
{
    if (m_maler && !m_seiteZu)
        geraet().newPage();
}

void DruckzielDrucker::EndDoc()
{
    if (!m_maler || m_seiteZu)
        return;
    ++m_auftraege;
    // The run's file stays open: its next job starts a new page of it.
    if (!m_datei.isEmpty()) {
        m_seiteZu = true;
        return;
    }
    m_maler->end();
    m_maler.reset();
}

bool DruckzielDrucker::EndeLauf(QString* fehler)
{
    if (!m_maler)
        return true;
    m_maler->end();
    m_maler.reset();
    m_seiteZu = false;
    if (!m_pdf)
        return true;
    m_pdf.reset();
    const QByteArray daten = std::exchange(m_puffer, nullptr)->data();
    return kp::SchreibeDateiGanz(m_datei, daten, fehler);
}

void DruckzielDrucker::VerwerfeLauf()
{
    // What went onto paper stays printed: that job is ended as always.
    if (m_maler)
        m_maler->end();
    m_maler.reset();
    m_seiteZu = false;
    m_pdf.reset();
    m_puffer.reset();
}

// --- page box

DruckzielSeitenbox::DruckzielSeitenbox(kp::gdi::PictureBox* box) : m_box(box)
{
    if (!m_box)
        kp::raise(kp::err::NoObject, QStringLiteral("modNetzPrint"));
}

void DruckzielSeitenbox::Einrichten(kp::gdi::PictureBox* box)
{
    if (!box)
        kp::raise(kp::err::NoObject, QStringLiteral("modNetzPrint"));
    box->resize(BreitePixel, HoehePixel);
    // A hidden widget gets its resize event only when shown: the box's picture must have the page's size
    // now, or everything drawn beyond its old size is lost.
    if (box->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent e(box->size(), QSize());
        QCoreApplication::sendEvent(box, &e);
        box->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    box->setAutoRedraw(true);
    box->setBackColor(0xFFFFFF);
}

double DruckzielSeitenbox::ScaleWidth() const
{
    return m_box->width() / kBildschirmProMm;
}

void DruckzielSeitenbox::Refresh()
{
    m_box->Refresh();
}

void DruckzielSeitenbox::Cls()
{
    m_box->Cls();
}

QImage DruckzielSeitenbox::Image()
{
    return m_box->Image();
}

QPainter& DruckzielSeitenbox::maler()
{
    QPainter* p = m_box->Painter();
    if (!p)
        kp::raise(kp::err::NoObject, QStringLiteral("modNetzPrint"));
    return *p;
}

double DruckzielSeitenbox::proMm() const
{
    return kBildschirmProMm;
}

// --- the application's printer

QPrinter& AktuellerDrucker()
{
    auto& d = druckerSpeicher();
    if (!d)
        d = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *d;
}

void setAktuellerDrucker(std::unique_ptr<QPrinter> drucker)
{
    druckerSpeicher() = std::move(drucker);
}

bool DruckerVorhanden()
{
    const QPrinter& d = AktuellerDrucker();
    if (d.outputFormat() == QPrinter::PdfFormat && !d.outputFileName().isEmpty())
        return true;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}
