// The variation tables window.
#include "Strombelastbarkeit/frmVariation.h"

#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "Strombelastbarkeit/modACC.h"
#include "Strombelastbarkeit/modStrBel.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/controls/Grid.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Line break inside heading texts. The three-line headings below rely on it.
const QString kCrLf = QStringLiteral("\r\n");

// Adds a caption at height oben and, 300 twips below it, a white framed label for the value. Only
// the value label is returned; the caption stays owned by parent.
QLabel* wertLabel(QWidget* parent, const char* titel, const char* name, int oben)
{
    auto* t = new QLabel(QString::fromUtf8(titel), parent);
    kp::Formular::platziere(t, 240, oben, 2000, 300);
    setzeSchrift(t, 9.75, false);
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFrameShape(QFrame::Box);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    kp::Formular::platziere(w, 240, oben + 300, 3000, 330);
    setzeSchrift(w, 9.75, false);
    return w;
}

} // namespace

frmVariation::frmVariation(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmVariation"));
    setTwipsGroesse(14000, 6500);
    // The eight caption-value pairs sit 720 twips apart, starting at 240.
    lblIsolation = wertLabel(this, "Isolation:", "lblIsolation", 240);
    lblLeitungsart = wertLabel(this, "Leitungsart:", "lblLeitungsart", 960);
    lblLeitermaterial = wertLabel(this, "Leitermaterial:", "lblLeitermaterial", 1680);
    lblBetriebsart = wertLabel(this, "Betriebsart:", "lblBetriebsart", 2400);
    lblQuerschnitt = wertLabel(this, "Querschnitt:", "lblQuerschnitt", 3120);
    lblRefVA = wertLabel(this, "Referenz-Verlegeart:", "lblRefVA", 3840);
    lblKabelanordnung = wertLabel(this, "Kabelanordnung:", "lblKabelanordnung", 4560);
    lblAnzStromkreise = wertLabel(this, "Anzahl Stromkreise:", "lblAnzStromkreise", 5280);

    fraRahmen = new QFrame(this);
    fraRahmen->setObjectName(QStringLiteral("fraRahmen"));
    platziere(fraRahmen, 3600, 240, 10200, 6100);
    grdVariation = new kp::Grid(fraRahmen);
    grdVariation->setObjectName(QStringLiteral("grdVariation"));
    platziere(grdVariation, 195, 0, 9810, 5300);
    cmdZurueck = new QPushButton(fraRahmen);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    platziere(cmdZurueck, 0, 5500, 1500, 450);
    // The button closes the dialog with the Rejected result.
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Load step.
    CenterForm(this);
    setWindowIcon(ProgrammIcon());
    cmdZurueck->setText(QStringLiteral("&zurück"));
    // Centres the button horizontally in the frame and keeps its vertical position.
    cmdZurueck->move((fraRahmen->width() - cmdZurueck->width()) / 2, cmdZurueck->y());
}

// Resets the grid to a single heading row with the given widths and headings, then sets its width
// and centres it in the frame. koepfe needs at least one entry per width.
void frmVariation::richteGridEin(const QList<int>& breiten, const QStringList& koepfe, int breite)
{
    kp::Grid& g = *grdVariation;
    g.Clear();
    g.setRows(0);
    g.setCols(breiten.size());
    g.setRows(1);
    g.setFixedRows(1);
    // With no fixed column, every column scrolls with the data.
    g.setFixedCols(0);
    g.setFontName(QStringLiteral("arial"));
    g.setFontSize(10);
    for (int c = 0; c < breiten.size(); ++c) {
        g.setColWidth(c, breiten.at(c));
        g.setColAlignment(c, kp::Grid::AlignCenterCenter);
        g.setTextMatrix(0, c, koepfe.at(c));
    }
    // Headings run to three lines, so the heading row is three default heights tall.
    g.setRowHeight(0, 3 * g.RowHeight(0));
    g.setWidthTwips(breite);
    g.move((fraRahmen->width() - g.width()) / 2, g.y());
}

// Returns the cross-section label's text up to its first space, or an empty string when the text
// has no space.
QString frmVariation::querschnittText() const
{
    const QString text = lblQuerschnitt->text();
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.left(blank);
}

namespace {

// Three-line column headings that both variation tables share.
const QString kOhne = QStringLiteral("ohne Berücksichtigung") + kCrLf + QStringLiteral("von Häufung und") + kCrLf
                      + QStringLiteral("Gleichzeitigkeit [A]");
const QString kHaeufung = QStringLiteral("mit Berücksichtigung") + kCrLf + QStringLiteral("der Häufung") + kCrLf
                          + QStringLiteral("[A]");
const QString kBeides = QStringLiteral("mit Berücksichtigung") + kCrLf + QStringLiteral("von Häufung und") + kCrLf
                        + QStringLiteral("Gleichzeitigkeit [A]");

// Returns the owner's cable object. A null owner or a null cable object raises NoObject instead.
ILintaro& kabelVon(IQuenraStrBel* o)
{
    ILintaro* k = o ? o->oKabel().get() : nullptr;
    if (!k)
        kp::raise(kp::err::NoObject, kModulStrBel);
    return *k;
}

} // namespace

// The cross-section is read as a number from the first word of its label, and GridVariationTemp
// fills the prepared grid with the temperature rows.
void frmVariation::InitTemp()
{
    setWindowTitle(QStringLiteral("KorvalPro - Variationen Temperatur"));
    // The columns add up to 1500 + 1250 + 3 × 2250 = 9500 twips, inside a grid 9810 twips wide.
    richteGridEin({1500, 1250, 2250, 2250, 2250},
                  {QStringLiteral("Temperatur") + kCrLf + QStringLiteral("[°C]"),
                   QStringLiteral("Temperatur-") + kCrLf + QStringLiteral("faktor"), kOhne, kHaeufung, kBeides},
                  9810);
    const StrBelAuswahl& a = Auswahl();
    const double q = kp::SicherCDblProgrammtext(querschnittText());
    kabelVon(oStrBel).GridVariationTemp(*grdVariation, a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID,
                                        a.lngLeitungsartID, a.lngLeitermaterialID, q, a.lngAnzStromkreise,
                                        a.lngAnordnungID);
}

void frmVariation::InitQuer()
{
    setWindowTitle(QStringLiteral("KorvalPro - Variationen Querschnitt"));
    // The columns add up to 1500 + 3 × 2250 = 8250 twips, inside a grid 8560 twips wide.
    richteGridEin({1500, 2250, 2250, 2250},
                  {QStringLiteral("Querschnitt") + kCrLf + QStringLiteral("[mm²]"), kOhne, kHaeufung, kBeides}, 8560);
    const StrBelAuswahl& a = Auswahl();
    // The window has no temperature of its own; it passes the number of the cross-section label.
    const int32_t temp = SicherCLng(querschnittText());
    // GridVariationQuer fills the prepared grid with one row per cross-section, using the same
    // selection as the temperature table.
    kabelVon(oStrBel).GridVariationQuer(*grdVariation, a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID,
                                        a.lngLeitungsartID, a.lngLeitermaterialID, temp, a.lngAnzStromkreise,
                                        a.lngAnordnungID);
}
