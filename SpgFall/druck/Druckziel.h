// The print target the page routines draw through: the printer or an invisible page box whose image is
// saved as a bitmap per page. Both draw in millimetres, x to the right, y downward; text is placed by the
// top-left corner of its cell and measured on the target itself. "Arial" is drawn with Liberation Sans.
//
// The printer is one application-wide QPrinter (chosen in the printer choice, never the system's default
// changed). On paper every page routine is a print job of its own; a printer that writes a file (PDF) puts
// the whole run into that one file, each ended job continuing on a new page.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
namespace kp::gdi {
class PictureBox;
}

class Druckziel {
public:
    static constexpr int Hochformat = 1;
    static constexpr int Querformat = 2;

    virtual ~Druckziel() = default;

    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    double CurrentX() const { return m_x; }
    void setCurrentX(double x) { m_x = x; }
    double CurrentY() const { return m_y; }
    void setCurrentY(double y) { m_y = y; }
    // Pen width in device pixels (1 = the thinnest line).
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int w) { m_drawWidth = w < 1 ? 1 : w; }
    int Orientation() const { return m_orientation; }
    virtual void setOrientation(int o) { m_orientation = o; }

    // Width of the text in the current font, in millimetres.
    virtual double TextWidth(const QString& text) = 0;
    // Prints the text with its top-left corner at the current position; the current x moves past it.
    virtual void Print(const QString& text) = 0;
    // A line from (x1, y1) to (x2, y2), the second point relative to the first when `relativ`; as the outline
    // of the box with those corners when `box`.
    virtual void Line(double x1, double y1, double x2, double y2, bool relativ = false, bool box = false) = 0;
    // Paints the picture with its top-left corner at (x, y) in its natural size (96 pixels per inch, over its
    // pixel ratio).
    virtual void PaintPicture(const QImage& bild, double x, double y) = 0;
    // Usable width in millimetres.
    virtual double ScaleWidth() const = 0;
    virtual void Refresh() {}
    // Clears the page.
    virtual void Cls() {}
    // The page's image (page box); null for the printer.
    virtual QImage Image() { return {}; }
    // Printer: starts a new page; ends the print job.
    virtual void NewPage() {}
    virtual void EndDoc() {}
    // Printer: the run is over; a document still open (the run's file) is finished. False, with the cause
    // in `fehler`, when the file could not be written: the old file then stays as it was.
    virtual bool EndeLauf(QString* /*fehler*/ = nullptr) { return true; }
    // Printer: the run failed; what it printed into its file is dropped and the old file stays.
    virtual void VerwerfeLauf() {}
    // Printer only: the origin 10 mm inside the printable area (true, as the page routines draw) or at its
    // corner (a plan page paints its picture from there).
    virtual void setRandVersatz(bool) {}

protected:
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8.0;
    bool m_fontBold = false;
    double m_x = 0.0;
    double m_y = 0.0;
    int m_drawWidth = 1;
    int m_orientation = Querformat;
};

// The font a target draws a face name with ("Arial" and "MS Sans Serif" as Liberation Sans).
QString DruckSchrift(const QString& name);

// Drawing on a QPainter in device pixels, shared by both real targets.
class DruckzielMaler : public Druckziel {
public:
    double TextWidth(const QString& text) override;
    void Print(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2, bool relativ, bool box) override;
    void PaintPicture(const QImage& bild, double x, double y) override;
    // Paints the picture stretched into the rectangle (millimetres).
    void PaintPictureIn(const QImage& bild, const QRectF& zielMm);

protected:
    // The painter of the current page (a printer target starts its job here); never null.
    virtual QPainter& maler() = 0;
    // Device pixels per millimetre and the origin's offset in millimetres.
    virtual double proMm() const = 0;
    virtual double versatz() const { return 0.0; }
};

// The printer: landscape, millimetres, origin 10 mm right of and below the corner of the printable area.
// The job starts with the first drawing and ends with EndDoc; the next drawing starts a new job. Printing
// to a file, EndDoc only closes the page: the next drawing goes on a new page of the same file. That file
// is drawn in memory (a PDF with the printer's page layout and resolution) and written whole by EndeLauf;
// a target that ends without EndeLauf writes nothing, so the old file stays.
class KP_SPGFALL_TEST_EXPORT DruckzielDrucker : public DruckzielMaler {
public:
    explicit DruckzielDrucker(QPrinter& drucker);
    ~DruckzielDrucker() override;

    void setOrientation(int o) override;
    double ScaleWidth() const override;
    void NewPage() override;
    void EndDoc() override;
    bool EndeLauf(QString* fehler = nullptr) override;
    void VerwerfeLauf() override;
    void setRandVersatz(bool an) override { m_versatz = an ? 10.0 : 0.0; }
    // Jobs ended so far.
    int Auftraege() const { return m_auftraege; }
    // The page routines lay a page out for the page box; on: that layout (with the 10 mm origin offset as
    // margin on every side) is scaled to fill the printable area, and its millimetres are the page box's.
    void setSeiteFuellen(bool an) { m_seiteFuellen = an; }
    // Printer millimetres per millimetre of the page routines (1 unless the page is filled).
    double Massstab() const;

protected:
    QPainter& maler() override;
    double proMm() const override;
    double versatz() const override { return m_versatz; }

private:
    // What the painter draws on: the printer, or the PDF of the run's file.
    QPagedPaintDevice& geraet();

    QPrinter& m_drucker;
    std::unique_ptr<QPainter> m_maler;
    QString m_datei; // the printer's output file; empty on paper
    std::unique_ptr<QBuffer> m_puffer; // the run's file until EndeLauf
    std::unique_ptr<QPdfWriter> m_pdf;
    bool m_seiteZu = false; // a job ended into the file: the next drawing opens a new page
    bool m_seiteFuellen = false;
    int m_auftraege = 0;
    double m_versatz = 10.0;
};

// The page box: 14200 x 9200 twips (947 x 613 pixels), white, millimetres from its top-left corner; its
// drawing persists in the box, so a plan picture drawn into the box stays under the header.
class DruckzielSeitenbox : public DruckzielMaler {
public:
    // 14200 x 9200 twips at 15 twips a pixel, to the nearest pixel.
    static constexpr int BreitePixel = 947;
    static constexpr int HoehePixel = 613;

    explicit DruckzielSeitenbox(kp::gdi::PictureBox* box);
    // Sizes the box and clears it to white.
    static void Einrichten(kp::gdi::PictureBox* box);

    double ScaleWidth() const override;
    void Refresh() override;
    void Cls() override;
    QImage Image() override;
    kp::gdi::PictureBox* Box() const { return m_box; }

protected:
    QPainter& maler() override;
    double proMm() const override;

private:
    kp::gdi::PictureBox* m_box;
};

// The application's printer: what the printer choice set, else the system's default printer.
KP_SPGFALL_TEST_EXPORT QPrinter& AktuellerDrucker();
// Replaces the application's printer (the printer choice; tests set a PDF printer).
KP_SPGFALL_TEST_EXPORT void setAktuellerDrucker(std::unique_ptr<QPrinter> drucker);
// True when the application's printer can print: it writes a file, or a printer is installed.
KP_SPGFALL_TEST_EXPORT bool DruckerVorhanden();
