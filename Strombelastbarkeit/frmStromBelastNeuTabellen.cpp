// The calculator's three capacity tables (by reference method, ambient temperature, number of circuits)
// and their reset. One build frame serves all three; the table kind decides headings, factors and the
// marked column.
#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "Strombelastbarkeit/frmStromBelastNeu.h"
#include "Strombelastbarkeit/modACC.h"
#include "Strombelastbarkeit/modStrBel.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListFill.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MousePointer.h"
#include "platform/core/VbNum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace {

// Line break inside a cell text. Step 3 splits the column-0 headings on it to measure each line.
const QString kCrLf = QStringLiteral("\r\n");
// Placeholder for a cell with no value. Steps 6-7 and TabelleZuruecksetzen write it, and step 10
// leaves it where no value results.
const QString kStrich = QStringLiteral("-");

// Capacities of one cable kind and one reference method, by ascending cross-section.
struct Zeile {
    // Cross-section in mm². Step 9 matches it against each list row's key with FindRow.
    double querschnitt;
    // Reference capacity in A, before any factor is applied.
    double imax30;
};

} // namespace

// Tells baueTabelle which kind of table to build, on which grid, and under which procedure name
// the ErrTrap reports errors.
struct frmStromBelastNeu::Tabelle {
    int art = 0;             // 0 methods, 1 temperatures, 2 circuits
    kp::Grid* grd = nullptr;
    QString proc;
};

void frmStromBelastNeu::Init_grdRefVA()
{
    Tabelle t{0, grdRefVA, QStringLiteral("Init_grdRefVA")};
    baueTabelle(t);
}

void frmStromBelastNeu::Init_grdTemp()
{
    Tabelle t{1, grdTemp, QStringLiteral("Init_grdTmp")};
    baueTabelle(t);
}

void frmStromBelastNeu::Init_grdKreise()
{
    Tabelle t{2, grdKreise, QStringLiteral("Init_grdKreise")};
    baueTabelle(t);
}

// Puts every non-fixed cell back to a dash with the default background. Headings, factor rows and
// sizes stay as they were.
void frmStromBelastNeu::TabelleZuruecksetzen(kp::Grid& grd)
{
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        for (int c = grd.FixedCols(); c < grd.Cols(); ++c) {
            grd.setCellBackColor(r, c, r, c, QColor());
            grd.setTextMatrix(r, c, kStrich);
        }
    }
}

namespace {

// The catalogue rows of one reference method for the chosen cable kind; empty when the query fails
// (the cells keep their dash, nothing is reported). The values are bound, never pasted into the text.
bool leseBelastbarkeit(const kp::ado::ConnectionPtr& cnn, const QString& refVA, std::vector<Zeile>& zeilen)
{
    const StrBelAuswahl& a = Auswahl();
    zeilen.clear();
    // Without an open connection the rows stay empty and false is returned. The caller then skips
    // that column.
    if (!cnn || !cnn->isOpen())
        return false;
    kp::ado::RecordsetPtr rs;
    try {
        // The values are bound in the order of the placeholders: method, insulation, line kind,
        // conductor material, operating mode.
        rs = cnn->Execute(QStringLiteral("Select Querschnitt, IMax30 From VIEW_Strombelastbarkeit Where RefVAID = ? "
                                         "AND IsoMaterialID = ? AND LeitungsartID = ? AND LeitermaterialID = ? "
                                         "AND BetriebsartID = ? Order By Querschnitt asc"),
                          {refVA, a.lngIsoMaterialID, a.lngLeitungsartID, a.lngLeitermaterialID, a.lngBetriebsartID});
    } catch (const kp::RuntimeError&) {
        return false;
    }
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        zeilen.push_back({rs->value(QStringLiteral("Querschnitt")).toDouble(), rs->value(QStringLiteral("IMax30")).toDouble()});
    schliesse(rs);
    return true;
}

} // namespace

// Builds one table in numbered steps, each inside trap.step. A failing step reports through the
// ErrTrap and ends the build, leaving the grid as far as it got.
void frmStromBelastNeu::baueTabelle(Tabelle& t)
{
    const StrBelAuswahl& a = Auswahl();
    kp::Grid& g = *t.grd;
    kp::ErrTrap trap(melder(), kModulStrBel, t.proc);
    const int art = t.art;
    // Methods and temperatures use three heading rows: name, factor and capacity title. The
    // circuit table has a fourth row for the simultaneity factor.
    const int kopf = art == 2 ? 4 : 3;
    QComboBox* quelle = art == 0 ? cboRefVA : art == 1 ? cboTempUmg : cboAnzKreise;
    // For example, a method list of five entries with "[keine]" first gives four capacity columns,
    // headed by items 1 to 4. The other lists use every item, so column c shows item c-1.
    const int erste = art == 0 ? 1 : 0; // tab 0 leaves out "[keine]"
    const int spalten = std::max(0, quelle->count() - erste);
    const bool gleichzeitig = chkGleichzeitigkeit->isChecked();
    // The marked cell's coordinates stay -1 while unknown. Only a cell with both set is marked in
    // steps 11-12.
    int zeileMarkiert = -1;
    int spalteMarkiert = -1;
    auto ende = [] { kp::setMousePointer(kp::MousePointer::Default); };

    // 1-2: an empty grid of the member's shape
    if (!trap.step([&] {
            kp::setMousePointer(kp::MousePointer::Hourglass);
            g.Clear();
            g.setRows(0);
            g.setCols(0);
            g.setCols(1 + spalten);
            g.setRows(kopf);
            g.setFixedRows(kopf);
            g.setFixedCols(1);
            g.setFontSize(11);
            g.setColWidth(0, art == 0 ? 1400 : 1600);
            for (int c = 1; c <= spalten; ++c) {
                // Widths are in twips. For methods, only the first five columns get a set width;
                // the others keep the grid's default.
                if (art != 0)
                    g.setColWidth(c, 850);
                else if (c <= 5)
                    g.setColWidth(c, 1100);
            }
            for (int r = 0; r < kopf; ++r)
                g.setRowHeight(r, art == 0 ? (r == 0 ? 330 : r == 1 ? 1000 : 660) : 660);
            for (int c = 0; c < g.Cols(); ++c)
                g.setColAlignment(c, kp::Grid::AlignCenterCenter);
        }))
        return;

    // 3: headings and factor rows
    if (!trap.step([&] {
            const int letzte = kopf - 1;
            g.setTextMatrix(letzte, 0, QStringLiteral("Querschnitt") + kCrLf + QStringLiteral("[mm²]"));
            for (int c = 1; c <= spalten; ++c)
                g.setTextMatrix(letzte, c, QStringLiteral("Belastbarkeit [A]"));
            if (art == 0) {
                g.setTextMatrix(0, 0, QStringLiteral("Referenz-") + kCrLf + QStringLiteral("Verlegeart"));
                g.setTextMatrix(1, 0, QStringLiteral("Referenz-") + kCrLf + QStringLiteral("Verlegeart"));
                for (int c = 1; c <= spalten; ++c)
                    g.setTextMatrix(0, c, quelle->itemText(c));
            } else if (art == 1) {
                g.setTextMatrix(0, 0, QStringLiteral("Umgebungs-") + kCrLf + QStringLiteral("temperatur [°C]"));
                g.setTextMatrix(1, 0, QStringLiteral("Umrechnungs-") + kCrLf + QStringLiteral("faktor"));
                const int gewaehlt = cboTempUmg->currentIndex();
                for (int c = 1; c <= spalten; ++c) {
                    // The temperature is read from the second space-separated word of the list
                    // item. With fewer words, an empty text is converted instead.
                    const QStringList worte = quelle->itemText(c - 1).split(QLatin1Char(' '));
                    const int16_t temp = kp::CInt(SicherCLng(worte.size() > 1 ? worte.at(1) : QString()));
                    g.setTextMatrix(0, c, QString::number(temp));
                    const double fT = kabel().FaktorUmgebungsTemp(temp, a.lngIsoMaterialID);
                    if (fT > 0) {
                        g.setTextMatrix(1, c, kp::Format(fT, QStringLiteral("0.00")));
                        // The column's temperature factor is kept as column data for step 10,
                        // where -1 makes the whole column keep its dashes.
                        g.setColData(c, fT);
                    } else {
                        g.setTextMatrix(1, c, kStrich);
                        g.setColData(c, -1.0);
                    }
                    // The column whose temperature equals the data of the selected list item
                    // becomes the marked column.
                    if (gewaehlt >= 0 && temp == itemData(cboTempUmg, gewaehlt))
                        spalteMarkiert = c;
                }
            } else {
                g.setTextMatrix(0, 0, QStringLiteral("Stromkreis-") + kCrLf + QStringLiteral("anzahl"));
                g.setTextMatrix(1, 0, QStringLiteral("Häufigkeits-") + kCrLf + QStringLiteral("faktor"));
                g.setTextMatrix(2, 0, QStringLiteral("Gleichzeitig-") + kCrLf + QStringLiteral("keitsfaktor"));
                // The simultaneity row is hidden when the checkbox is clear. Its cells then hold
                // 1, so the division in step 10 changes nothing.
                g.setRowHidden(2, !gleichzeitig);
                for (int c = 1; c <= spalten; ++c) {
                    const QString text = quelle->itemText(c - 1);
                    g.setTextMatrix(0, c, text);
                    if (itemData(cboAnzKreise, c - 1) == a.lngAnzStromkreise)
                        spalteMarkiert = c;
                    const int32_t n = SicherCLng(text);
                    if (gleichzeitig) {
                        const double fG = kabel().FaktorGleichzeitigkeit(n);
                        g.setTextMatrix(2, c, fG > 0 ? kp::CStr(fG) : kStrich);
                        g.setCellData(2, c, fG > 0 ? fG : -1.0);
                    } else {
                        g.setTextMatrix(2, c, QStringLiteral("1"));
                        g.setCellData(2, c, 1.0);
                    }
                    // The grouping factor uses the chosen method and arrangement with this
                    // column's circuit count n.
                    const double fH = kabel().FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungID, n);
                    g.setTextMatrix(1, c, fH > 0 ? kp::CStr(fH) : kStrich);
                    g.setCellData(1, c, fH > 0 ? fH : -1.0);
                }
            }
            // The headings of column 0 stay readable where the font is wider than the layout assumed.
            const QFontMetrics fm(g.font());
            int noetig = 0;
            for (int r = 0; r < kopf; ++r)
                for (const QString& teil : g.TextMatrix(r, 0).split(kCrLf))
                    noetig = std::max(noetig, (fm.horizontalAdvance(teil) + 12) * kp::Grid::TwipsPerPixel);
            if (noetig > g.ColWidth(0))
                g.setColWidth(0, noetig);
        }))
        return ende();

    // 4: merging
    if (!trap.step([&] {
            // Equal adjacent cells merge. For methods, the two "Referenz-Verlegeart" heading cells
            // of column 0 join, and the repeated "Belastbarkeit [A]" titles of the last heading
            // row form one span. The row above it stays unmerged.
            g.setMergeCells(true);
            if (art == 0) {
                g.setMergeCol(0, true);
                if (g.Cols() > 1)
                    g.setMergeCol(1, false);
            }
            g.setMergeRow(kopf - 1, true);
            g.setMergeRow(kopf - 2, false);
            // A merged heading wider than the view would centre its text out of sight: it starts at the left.
            // The grid fills its tab; before the window is first shown only the tab has its size.
            int breite = 0;
            for (int c = 1; c < g.Cols(); ++c)
                breite += g.ColWidth(c);
            // The width available to the data columns, in twips: the tab's width minus column 0.
            const int sichtbar = tabTabellen->width() * kp::Grid::TwipsPerPixel - g.ColWidth(0);
            if (g.Cols() > 1 && breite > sichtbar)
                g.setCellAlignment(kopf - 1, 1, kopf - 1, g.Cols() - 1, kp::Grid::AlignLeftCenter);
        }))
        return ende();

    // 5: the methods' sketches
    if (art == 0) {
        if (!trap.step([&] {
                for (int c = 1; c <= spalten; ++c) {
                    g.setCellAlignment(1, c, 1, c, kp::Grid::AlignCenterCenter);
                    g.setCellBackColor(1, c, 1, c, kp::Grid::vbColor(0xFFFFFF));
                    // The sketch file is named by the method text in row 0 and is found regardless
                    // of letter case.
                    const QPixmap bild(kp::findFileNoCase(kabel().BildRefVA(g.TextMatrix(0, c))));
                    // A sketch that cannot be loaded leaves the cell empty.
                    if (!bild.isNull())
                        g.setCellPicture(1, c, bild);
                }
            }))
            return ende();
    }

    // 6-7: one row per cross-section of the list, every capacity cell a dash
    if (!trap.step([&] {
            // In current mode the marked row is the chosen list entry. In cross-section mode it is
            // the row whose key equals m_dblQuerschnitt, which PruefeEingaben sets to 0 after
            // failed input.
            const bool strommodus = !optBerechnen[1]->isChecked();
            const QString gewaehlt = cboQuerschnitt->currentIndex() >= 0 ? cboQuerschnitt->currentText() : QString();
            for (int i = 0; i < cboQuerschnitt->count(); ++i) {
                const QString eintrag = cboQuerschnitt->itemText(i);
                const QString wort = eintrag.split(QLatin1Char(' ')).value(0);
                g.AddItem(QString());
                const int r = g.Rows() - 1;
                g.setTextMatrix(r, 0, wort);
                // This numeric key is what step 9 uses with FindRow to locate the row.
                const double schluessel = kp::SicherCDblProgrammtext(wort);
                g.setRowData(r, schluessel);
                if (art == 1)
                    g.setCellData(r, 0, -1.0);
                if (strommodus ? (!gewaehlt.isNull() && eintrag == gewaehlt) : schluessel == m_dblQuerschnitt)
                    zeileMarkiert = r;
                for (int c = 1; c <= spalten; ++c)
                    g.setTextMatrix(r, c, kStrich);
            }
        }))
        return ende();

    // 8: the member's scaling factor; none above 0 ends the build with dashes
    double faktor = 0;
    // The factor that is the same across the whole table. Methods use the full m_dblFaktor.
    // Temperatures use fH / fG, since their columns vary the temperature. Circuits use the
    // temperature factor, since their columns vary fH and fG.
    if (!trap.step([&] {
            if (art == 0) {
                faktor = m_dblFaktor;
            } else if (art == 1) {
                faktor = kabel().FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungID, a.lngAnzStromkreise);
                if (faktor > 0 && gleichzeitig) {
                    const double fG = kabel().FaktorGleichzeitigkeit(a.lngAnzStromkreise);
                    faktor = fG > 0 ? faktor / fG : -1;
                }
            } else {
                faktor = kabel().FaktorUmgebungsTemp(a.intTempUmg, a.lngIsoMaterialID);
            }
        }))
        return ende();
    // Written as !(faktor > 0) so that a NaN factor also ends the build with every cell a dash.
    if (!(faktor > 0))
        return ende();

    // 9: the capacities
    if (!trap.step([&] {
            const kp::ado::ConnectionPtr cnn = kabel().KabelConn();
            std::vector<Zeile> zeilen;
            // The method table queries once per column, each with its own heading. The other
            // tables query once, with the chosen method.
            const int bis = art == 0 ? spalten : 1;
            for (int c = 1; c <= bis; ++c) {
                const QString refVA = art == 0 ? g.TextMatrix(0, c) : a.strRefVAID;
                if (!leseBelastbarkeit(cnn, refVA, zeilen))
                    continue;
                for (const Zeile& z : zeilen) {
                    // Catalogue rows whose cross-section has no row in the list are skipped.
                    const int r = g.FindRow(z.querschnitt, g.FixedRows());
                    if (r < 0)
                        continue;
                    if (art == 0)
                        g.setTextMatrix(r, c, kp::Format(z.imax30 * faktor, QStringLiteral("0.0")));
                    else
                        g.setCellData(r, 0, z.imax30 * faktor);
                }
            }
        }))
        return ende();

    // 10: tabs 1 and 2: base value times the column's factors
    if (art != 0) {
        if (!trap.step([&] {
                for (int r = g.FixedRows(); r < g.Rows(); ++r) {
                    // For example, a base value of 80 A in a temperature column with factor 0.87
                    // gives 69.6. In a circuit column with fH 0.70 and fG 1 it gives 56.0.
                    const double basis = g.CellData(r, 0).isValid() ? g.CellData(r, 0).toDouble() : -1;
                    if (!(basis > 0))
                        continue;
                    for (int c = 1; c <= spalten; ++c) {
                        double wert = -1;
                        if (art == 1) {
                            const double fT = g.ColData(c).isValid() ? g.ColData(c).toDouble() : -1;
                            if (fT > 0)
                                wert = basis * fT;
                        } else {
                            const double fH = g.CellData(1, c).toDouble();
                            const double fG = g.CellData(2, c).toDouble();
                            if (fH > 0 && fG > 0)
                                wert = basis * fH / fG;
                        }
                        // A value left at -1 keeps the dash written in steps 6-7.
                        if (wert >= 0)
                            g.setTextMatrix(r, c, kp::Format(wert, QStringLiteral("0.0")));
                    }
                }
            }))
            return ende();
    }

    // 11-12: the marked cell. The grid keeps the width of its tab, which grows with the window.
    trap.step([&] {
        if (art == 0) {
            // For methods, the marked column is found by heading text only here; the other tables
            // found theirs in step 3.
            const QString methode = cboRefVA->currentText();
            for (int c = 1; c <= spalten; ++c)
                if (g.TextMatrix(0, c) == methode)
                    spalteMarkiert = c;
        }
        if (zeileMarkiert >= 0 && spalteMarkiert >= 0) {
            g.select(zeileMarkiert, spalteMarkiert);
            // TabelleZuruecksetzen clears this background again.
            g.setCellBackColor(zeileMarkiert, spalteMarkiert, zeileMarkiert, spalteMarkiert, kp::Grid::vbColor(0xFF00));
            // A hidden grid has no viewport size yet: scrolling there would only shift the first view.
            if (g.isVisible())
                g.ShowCell(zeileMarkiert, spalteMarkiert);
        }
    });
    // Restores the normal pointer when the build reaches its end.
    ende();
}
