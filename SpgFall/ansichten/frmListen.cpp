// List window: header by list kind, the rows of the list walk, sorting, grid fill and window size.
#include "SpgFall/ansichten/frmListen.h"

#include "SpgFall/ansichten/ListenTexte.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"
#include "shared/modKomplex.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

const QColor kKnotenGrund(230, 230, 230);

// Three blanks per level below level 1; a branch on the supply (level 0) is not indented.
QString Einzug(int32_t lngEbene)
{
    return QString(std::max(0, 3 * lngEbene - 3), QLatin1Char(' '));
}


// The node at the end of a branch, empty when the branch ends in nothing.
NetzObjekt EndKnoten(clsNetz& netz, INetzObjekt& oZweig)
{
    std::vector<int32_t> out, flags;
    oZweig.Get_ConnectionsOUT(out, flags);
    if (out.empty() || out[0] < 1)
        return {};
    return netz.GetObjectByID(out[0]);
}

} // namespace

frmListen::frmListen(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmListen"));
    setWindowIcon(ProgrammIcon());
    m_grid = new kp::Grid(this);
    m_grid->setObjectName(QStringLiteral("grdListe"));
    m_grid->setSelectionMode(kp::Grid::SelectionByRow);
}

frmListen::~frmListen()
{
    Freigeben();
}

void frmListen::Freigeben()
{
    if (m_druck && m_handler)
        m_druck->removeListObjectFoundHandler(m_handler);
    m_handler = 0;
    m_druck.reset();
    m_oNetz.reset();
}

void frmListen::done(int r)
{
    // No further events once the window closes.
    Freigeben();
    kp::Formular::done(r);
}

bool frmListen::Init(std::shared_ptr<clsNetz> oNetzInit, int16_t intStatus, bool blnGewerbe)
{
    Freigeben();
    m_oNetz = std::move(oNetzInit);
    m_status = intStatus;
    m_gewerbe = blnGewerbe;
    setWindowTitle(QStringLiteral("Liste"));
    m_system = m_oNetz ? m_oNetz->NetzSystem() : QString();
    m_zeilen.clear();
    m_knotenZeile.clear();

    m_grid->setRedraw(false);
    Kopf();
    if (m_oNetz) {
        m_druck = std::make_unique<Druckgang>(*m_oNetz);
        m_handler = m_druck->addListObjectFoundHandler(
            [this](int32_t id, int16_t cls, int32_t ebene) { oNetz_ListObjectFound(id, cls, ebene); });
        // Walks that other windows start on the same model are not ours.
        m_sammeln = true;
        struct Ende {
            bool& flag;
            ~Ende() { flag = false; }
        } ende{m_sammeln};
        m_druck->GetListen();
    }
    // Numeric three-key sort; rows with equal keys stay in the order of the walk.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        if (a.ebene != b.ebene)
            return a.ebene < b.ebene;
        return a.folge < b.folge;
    });
    FuelleGrid();
    for (int c = 0; c <= 3; ++c)
        m_grid->setFixedAlignment(c, kp::Grid::AlignCenterCenter);
    Spaltenbreiten();
    m_grid->setRedraw(true);
    Fenstergroesse();
    CenterForm(this);
    return true;
}

void frmListen::Kopf()
{
    kp::Grid& g = *m_grid;
    g.Clear();
    g.setCols(Spalten);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(1);
    for (int c = 0; c < Spalten; ++c) {
        g.setColHidden(c, false);
        g.setTextMatrix(0, c, QString());
    }
    g.setTextMatrix(0, 0, QStringLiteral("Ort/Anlage"));
    g.setTextMatrix(0, 1, QStringLiteral("Ort/Anlage"));
    g.setTextMatrix(0, 2, QStringLiteral("Bezeichnung"));
    g.setTextMatrix(0, 3, QStringLiteral("Daten"));
    for (int c : {0, 2, 3})
        g.setColAlignment(c, kp::Grid::AlignLeftCenter);

    const auto verstecke = [&](int von, int bis) {
        for (int c = von; c <= bis; ++c)
            g.setColHidden(c, true);
    };
    m_statusSpalte = -1;
    if (m_status == ergebnis::Berechnet) {
        verstecke(0, 1);
        const char* koepfe[] = {"Name",          "U L1\r\n[V]", "U L2\r\n[V]", "U L3\r\n[V]", "U L0\r\n[V]",
                                "I L1\r\n[A]",   "I L2\r\n[A]", "I L3\r\n[A]", "I L0\r\n[A]", "P\r\n[W]",
                                "Q\r\n[var]"};
        for (int c = 3; c <= 13; ++c)
            g.setTextMatrix(0, c, QString::fromUtf8(koepfe[c - 3]));
        g.setRowHeight(0, 45 * kp::TwipsProPixel);
    } else if (m_status == ergebnis::Geprueft) {
        verstecke(0, 2);
        g.setTextMatrix(0, 3, QStringLiteral("Knoten"));
        g.setTextMatrix(0, 4, QStringLiteral("u%"));
        g.setTextMatrix(0, 5, QStringLiteral("Is"));
        m_statusSpalte = 6;
        if (m_gewerbe && m_system == QLatin1String("TN")) {
            g.setTextMatrix(0, 6, QStringLiteral("Ik min"));
            g.setTextMatrix(0, 7, QStringLiteral("min (T max)"));
            m_statusSpalte = 8;
        } else if (m_gewerbe && m_system == QLatin1String("TT")) {
            g.setTextMatrix(0, 6, QStringLiteral("min (Ia max)"));
            m_statusSpalte = 7;
        }
        g.setTextMatrix(0, m_statusSpalte, QStringLiteral("Fehlerstatus"));
        verstecke(m_statusSpalte + 1, 13);
    } else {
        verstecke(1, 1);
        verstecke(4, 13);
    }
    verstecke(SpalteGruppe, SpalteFolge);
}

frmListen::Zeile& frmListen::NeueZeile(int32_t gruppe, int32_t ebene, int32_t folge)
{
    m_zeilen.emplace_back();
    Zeile& z = m_zeilen.back();
    z.gruppe = gruppe;
    z.ebene = ebene;
    z.folge = folge;
    return z;
}

void frmListen::oNetz_ListObjectFound(int32_t lngID, int16_t intClassID, int32_t lngEbene)
{
    if (!m_sammeln || !m_oNetz || intClassID == klasse::Netzeinspeisung || intClassID == klasse::Verteilung)
        return;
    clsNetz& netz = *m_oNetz;
    if (intClassID == klasse::Zweig) {
        NetzObjekt oZweig = netz.GetObjectByID(lngID);
        NetzObjekt oKnoten = EndKnoten(netz, *oZweig);
        if (oKnoten)
            Knotenzeile(oKnoten, lngEbene);
        return;
    }
    // Only the element list lists devices, only the results list consumers.
    if (m_status == ergebnis::Geprueft || (m_status == ergebnis::Berechnet && intClassID != klasse::Verbraucher)
        || (m_status == ergebnis::Keine && intClassID == klasse::Verbraucher))
        return;
    NetzObjekt o = netz.GetObjectByID(lngID);
    int32_t lngKnoten = -1;
    if (intClassID == klasse::Verbraucher) {
        int32_t lngKlemme = -1;
        o->Get_ConnectionIN(lngKnoten, lngKlemme);
    } else {
        const int32_t lngZweig = o->ZweigID();
        if (lngZweig < 1)
            return;
        NetzObjekt oKnoten = EndKnoten(netz, *netz.GetObjectByID(lngZweig));
        if (!oKnoten)
            return;
        lngKnoten = oKnoten->ID();
    }
    // A consumer on the node fed by the supply: that node has no row, so neither has the consumer.
    const auto it = m_knotenZeile.find(lngKnoten);
    if (it == m_knotenZeile.end())
        return;
    const Zeile knoten = m_zeilen[it->second];
    if (m_status == ergebnis::Keine) {
        Elementzeile(knoten, o, intClassID);
    } else {
        Zeile& z = NeueZeile(knoten.gruppe, knoten.ebene, int32_t(m_zeilen.size()) + 1);
        Ergebniszeile(z, *o, false, lngEbene);
    }
}

void frmListen::Knotenzeile(const NetzObjekt& oKnoten, int32_t lngEbene)
{
    const int32_t gruppe = int32_t(m_zeilen.size()) + 1;
    Zeile& z = NeueZeile(gruppe, lngEbene, m_status == ergebnis::Keine ? 0 : gruppe);
    z.knotenID = oKnoten->ID();
    m_knotenZeile[z.knotenID] = m_zeilen.size() - 1;
    if (m_status == ergebnis::Keine) {
        z.text[0] = Einzug(lngEbene) + oKnoten->Name();
        z.fettName = true;
        z.knoten = true;
    } else if (m_status == ergebnis::Berechnet) {
        z.knoten = true;
        Ergebniszeile(z, *oKnoten, true, lngEbene);
    } else {
        Pruefzeile(z, oKnoten, lngEbene);
    }
}

void frmListen::Ergebniszeile(Zeile& z, INetzObjekt& o, bool blnKnoten, int32_t lngEbene)
{
    z.text[2] = Einzug(lngEbene) + (blnKnoten ? QStringLiteral("Knoten") : QStringLiteral("Verbraucher"));
    z.text[3] = blnKnoten ? o.Name() : QString::number(o.Get_Anzahl()) + QStringLiteral("x ") + o.Name();
    const udtKomplex U0 = SpannungVon(o, 0);
    for (int16_t i = 1; i <= 3; ++i)
        z.text[size_t(3 + i)] = kp::Format(KomplexBetrag(KomplexSub(SpannungVon(o, i), U0)), QStringLiteral("0.0"));
    z.text[7] = kp::Format(KomplexBetrag(U0), QStringLiteral("0.0"));
    for (int16_t i = 1; i <= 3; ++i)
        z.text[size_t(7 + i)] = kp::Format(KomplexBetrag(StromVon(o, i)), QStringLiteral("0.000"));
    z.text[11] = kp::Format(KomplexBetrag(StromVon(o, 0)), QStringLiteral("0.000"));
    // The line conductors only: the neutral adds nothing here.
    double P = 0.0, Q = 0.0;
    for (int16_t i = 1; i <= 3; ++i) {
        double p = 0.0, q = 0.0;
        o.Get_PQ(i, p, q);
        P += p;
        Q += q;
    }
    z.text[12] = kp::Format(P, QStringLiteral("0.0"));
    z.text[13] = kp::Format(Q, QStringLiteral("0.0"));
}

void frmListen::Pruefzeile(Zeile& z, const NetzObjekt& oKnoten, int32_t lngEbene)
{
    auto& k = *objektAls<clsVerteilung>(oKnoten);
    z.text[3] = Einzug(lngEbene) + k.Name();
    double dblGrenzwert = 0.0, dblSpannungsfall = 0.0;
    bool blnValid = false;
    k.Get_Spannungsfall(dblGrenzwert, dblSpannungsfall, blnValid);
    if (blnValid)
        z.text[4] = kp::Format(dblSpannungsfall, QStringLiteral("0.00"));
    double dblStrombegrenzung = 0.0;
    k.Get_Strombegrenzung(dblStrombegrenzung);
    if (dblStrombegrenzung != -1.0)
        z.text[5] = kp::CStr(dblStrombegrenzung) + QStringLiteral(" A");
    if (m_gewerbe && m_system == QLatin1String("TN")) {
        const double ik = k.Kurzschlussstrom_min();
        if (ik != -1.0)
            z.text[6] = kp::Format(ik, QStringLiteral("0")) + QStringLiteral(" A");
        double dblAbschaltzeit = 0.0;
        k.Get_Abschaltzeit(dblAbschaltzeit);
        z.text[7] = ZeitText(dblAbschaltzeit);
    } else if (m_gewerbe && m_system == QLatin1String("TT")) {
        z.text[6] = StromAText(k.Ausloesestrom_min());
    }
    int32_t lngIN = -1, lngKlemme = -1;
    k.Get_ConnectionIN(lngIN, lngKlemme);
    if (lngIN == 1 || lngIN < 1)
        return;
    const QString status = m_oNetz->GetObjectByID(lngIN)->Fehlerstatus();
    z.zeilen = int(status.count(QStringLiteral("\r\n"))) + 1;
    z.text[size_t(m_statusSpalte)] = status;
}

void frmListen::Elementzeile(const Zeile& knoten, const NetzObjekt& self, int16_t intClassID)
{
    QString art;
    QString daten;
    switch (intClassID) {
    case klasse::Leitung: {
        QString bez, quer;
        double L = 0.0;
        int32_t anzahl = 0;
        const auto kabel = objektAls<clsLeitung>(self);
        kabel->Get_LeitungBez(bez, quer, L, anzahl);
        if (kabel->OhneDaten())
            return;
        if (bez.isEmpty())
            bez = QStringLiteral("???");
        art = QStringLiteral("Leitung");
        daten = PrefixText(L, QStringLiteral("m"), QStringLiteral("0.0#")) + QStringLiteral(", ") + bez + quer +
                QStringLiteral(" mm²");
        break;
    }
    case klasse::Hausanschlusskasten: case klasse::Sicherung: case klasse::Fehlerstromschutzschalter: case klasse::Leitungsschutzschalter: case klasse::Sicherungslasttrenner: case klasse::SelektiverHauptschalter: {
        int32_t lngSicherungID = 0;
        double dblNennstrom = 0.0;
        QString strBezeichnung, strBauform;
        objektAls<clsSicherung>(self)->Get_Parameter(lngSicherungID, dblNennstrom, strBezeichnung, strBauform);
        const bool mitBauform = intClassID == klasse::Hausanschlusskasten || intClassID == klasse::Sicherung || intClassID == klasse::Sicherungslasttrenner;
        daten = mitBauform ? strBauform + QLatin1Char(' ') + strBezeichnung : strBezeichnung;
        if (daten.trimmed().isEmpty())
            daten = QStringLiteral("undefiniert");
        switch (intClassID) {
        case klasse::Hausanschlusskasten: art = QStringLiteral("Hausanschlusskasten"); break;
        case klasse::Sicherung: art = QStringLiteral("Sicherung"); break;
        case klasse::Fehlerstromschutzschalter: art = QStringLiteral("Fehlerstromschutzschalter"); break;
        case klasse::Leitungsschutzschalter: art = QStringLiteral("Leitungsschutzschalter"); break;
        case klasse::Sicherungslasttrenner: art = QStringLiteral("Sicherungslasttrenner"); break;
        default: art = QStringLiteral("Selektiver Hauptleitungsschutzschalter"); break;
        }
        break;
    }
    case klasse::Motorschutzschalter: {
        QString strKlasse;
        float sngMin = 0, sngMax = 0, sngWert = 0;
        objektAls<clsMotorschutz>(self)->Get_Parameter(strKlasse, sngMin, sngMax, sngWert);
        if (strKlasse.isEmpty())
            return;
        art = QStringLiteral("Motorschutz");
        daten = QStringLiteral("Klasse ") + strKlasse + QStringLiteral(", Min ") + kp::CStr(sngMin) +
                QStringLiteral(", Max ") + kp::CStr(sngMax) + QStringLiteral(", Wert ") + kp::CStr(sngWert);
        break;
    }
    case klasse::Zaehler: {
        bool blnEVU = false;
        ZaehlerTypText(*objektAls<clsZaehler>(self), daten, blnEVU);
        if (!blnEVU)
            return;
        art = QStringLiteral("Zähler");
        break;
    }
    default:
        return;
    }
    Zeile& z = NeueZeile(knoten.gruppe, knoten.ebene, intClassID);
    z.text[2] = art;
    z.text[3] = daten;
}

void frmListen::FuelleGrid()
{
    kp::Grid& g = *m_grid;
    const int n = int(m_zeilen.size());
    g.setRows(1 + n);
    for (int r = 0; r < n; ++r) {
        const Zeile& z = m_zeilen[size_t(r)];
        const int row = r + 1;
        for (int c = 0; c <= 13; ++c)
            if (!z.text[size_t(c)].isEmpty())
                g.setTextMatrix(row, c, z.text[size_t(c)]);
        g.setTextMatrix(row, SpalteGruppe, QString::number(z.gruppe));
        g.setTextMatrix(row, SpalteEbene, QString::number(z.ebene));
        g.setTextMatrix(row, SpalteFolge, QString::number(z.folge));
        if (z.knotenID)
            g.setRowData(row, z.knotenID);
        if (z.knoten)
            g.setCellBackColor(row, 0, row, Spalten - 1, kKnotenGrund);
        if (z.fettName)
            g.setCellFontBold(row, 0, row, 0, true);
        if (z.zeilen > 1)
            g.setRowHeight(row, g.RowHeight(row) * z.zeilen);
    }
}

void frmListen::Spaltenbreiten()
{
    // As the grid's own AutoSize (text width, the style's text margins and the grid's 6 pixels), but
    // measured once per text from the collected rows instead of laying out every cell.
    QTableWidget* t = m_grid->table();
    QFont fett = t->font();
    fett.setBold(true);
    const QFontMetricsF fmNormal(t->font());
    const QFontMetricsF fmFett(fett);
    const int rand = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 6;
    const auto breite = [&](QString text, bool bold) {
        text.remove(QLatin1Char('\r'));
        qreal w = 0;
        for (const QString& zeile : text.split(QLatin1Char('\n')))
            w = std::max(w, (bold ? fmFett : fmNormal).horizontalAdvance(zeile));
        return int(std::ceil(w)) + rand;
    };
    for (int c = 0; c <= 13; ++c) {
        int w = std::max(8, breite(m_grid->TextMatrix(0, c), false));
        for (const Zeile& z : m_zeilen)
            if (!z.text[size_t(c)].isEmpty())
                w = std::max(w, breite(z.text[size_t(c)], c == 0 && z.fettName));
        m_grid->setColWidth(c, w * kp::TwipsProPixel);
    }
}

void frmListen::Fenstergroesse()
{
    const kp::Grid& g = *m_grid;
    int w = 2;
    int h0 = 3;
    for (int c = 0; c < Spalten; ++c) {
        if (g.ColHidden(c))
            continue;
        w += g.ColWidth(c) / kp::TwipsProPixel + 2;
        if (w > 850) {
            w = 850;
            h0 = 17; // room for a horizontal scroll bar
            break;
        }
    }
    w += 2;
    int h = h0;
    for (int r = 0; r < g.Rows(); ++r) {
        if (g.RowHidden(r))
            continue;
        h += g.RowHeight(r) / kp::TwipsProPixel + 2;
        if (h > 700) {
            h = 700;
            w += 17; // room for a vertical scroll bar
            break;
        }
    }
    h += 3;
    w = std::max(w, 200);
    h = std::max(h, 400);
    resize(w, h + 5);
}

void frmListen::resizeEvent(QResizeEvent* event)
{
    kp::Formular::resizeEvent(event);
    m_grid->setGeometry(0, 0, width(), height());
}
