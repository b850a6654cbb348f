// Collecting a tables page: rows per reported branch, cable data, device designations, consumer rows,
// then the finishing sort.
#include "SpgFall/druck/TabellenSammlung.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/VbNum.h"

#include <QStringList>
#include <algorithm>

namespace {

// Line break inside a cell text, so heading cells and long values print on two or three lines.
const QString kCrLf = QStringLiteral("\r\n");

// Declared ahead because sortiere calls it before its definition below.
void ordne(DruckTabelle& t, const std::vector<size_t>& idx);

// Rows below the heading, ordered by two number columns; rows with equal keys keep their order.
void sortiere(DruckTabelle& t, int c1, int c2)
{
    // With only the heading and at most one row there is nothing to reorder.
    if (t.Rows() <= 2)
        return;
    // idx holds the row indexes from 1 up, so the heading row 0 never moves; e.g. 4 rows give idx
    // {1, 2, 3}.
    std::vector<size_t> idx(size_t(t.Rows()) - 1);
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i + 1;
    // kp::Val reads the cell text as a number, so "10" sorts after "9", unlike a text comparison.
    const auto wert = [&](size_t r, int c) { return kp::Val(t.Zellen[r][size_t(c)]); };
    // Rows compare by column c1 and, only on a tie, by c2; stable_sort keeps fully equal rows in
    // collection order.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        const double a1 = wert(a, c1), b1 = wert(b, c1);
        if (a1 != b1)
            return a1 < b1;
        return wert(a, c2) < wert(b, c2);
    });
    ordne(t, idx);
}

// Rows in the order of idx (row indexes below the heading).
void ordne(DruckTabelle& t, const std::vector<size_t>& idx)
{
    // The new rows start with a copy of the heading, then follow idx; cells are moved and keys
    // copied in step, so Zellen and Schluessel stay aligned row by row.
    std::vector<std::vector<QString>> zellen{t.Zellen[0]};
    std::vector<int32_t> keys{t.Schluessel[0]};
    for (size_t i : idx) {
        zellen.push_back(std::move(t.Zellen[i]));
        keys.push_back(t.Schluessel[i]);
    }
    // A row index that is not in idx is left out of the result.
    t.Zellen = std::move(zellen);
    t.Schluessel = std::move(keys);
}

} // namespace

int DruckTabelle::AddItem(const QString& text, int32_t key)
{
    // Every row gets exactly Spalten cells: missing parts stay empty, parts beyond Spalten are
    // ignored; e.g. "A\tB" in a 13-column table gives A, B and eleven empty cells.
    std::vector<QString> zeile(static_cast<size_t>(Spalten));
    const QStringList teile = text.split(QLatin1Char('\t'));
    for (int c = 0; c < teile.size() && c < Spalten; ++c)
        zeile[size_t(c)] = teile[c];
    Zellen.push_back(std::move(zeile));
    Schluessel.push_back(key);
    return Rows() - 1;
}

void DruckTabelle::Leeren(int spalten)
{
    // Resets to no rows with every column visible; the caller adds the heading afterwards.
    Spalten = spalten;
    Zellen.clear();
    Schluessel.clear();
    Versteckt.assign(size_t(spalten), false);
}

clsTabellenSammlung::clsTabellenSammlung(Druckgang& oDruck, DruckTabelle& grdTabLtg, DruckTabelle& grdTabVerbr)
    : m_druck(oDruck),
      m_netz(oDruck.Netz()),
      m_ltg(grdTabLtg),
      m_verbr(grdTabVerbr)
{
    // The handler ID is kept so the destructor can unregister it; the lambda captures this, so it
    // must be removed before the object goes.
    m_handler = m_druck.addPrintObjectFoundHandler([this](int32_t lngID, int16_t intClassID, int32_t& lngEbene) {
        oNetz_PrintObjectFound(lngID, intClassID, lngEbene);
    });
}

clsTabellenSammlung::~clsTabellenSammlung()
{
    m_druck.removePrintObjectFoundHandler(m_handler);
}

void clsTabellenSammlung::TabellenVorbereiten()
{
    const QChar t = QLatin1Char('\t');
    // Row 0 of each table is its heading: TAB separates the cells, CR LF breaks a cell into lines
    // such as "Leitung" over "(qmm)".
    m_ltg.Leeren(LtgSpalten);
    m_ltg.AddItem(QStringLiteral("Knoten") + t + QStringLiteral("Leitung") + kCrLf + QStringLiteral("(qmm)") + t +
                  QStringLiteral("Länge") + t + QStringLiteral("Schutz-") + kCrLf + QStringLiteral("einrichtungen") + t +
                  QStringLiteral("T") + kCrLf + QStringLiteral("(°C)") + t + QStringLiteral("Verlege-") + kCrLf +
                  QStringLiteral("art") + t + QStringLiteral("An-") + kCrLf + QStringLiteral("zahl") + t +
                  QStringLiteral("Iz") + kCrLf + QStringLiteral("(A)") + t + QStringLiteral("U") + kCrLf +
                  QStringLiteral("(%)") + t + QStringLiteral("Is") + kCrLf + QStringLiteral("(A)") + t +
                  QStringLiteral("Fehlerstatus"));
    m_verbr.Leeren(VerbrSpalten);
    m_verbr.AddItem(QStringLiteral("Knoten") + t + QStringLiteral("Verbraucher") + t + QStringLiteral("Typ") + t +
                    QStringLiteral("Anz.") + t + QStringLiteral("Ein") + t + QStringLiteral("Parameter") + t +
                    QStringLiteral("Fehlerstatus"));
    // The row maps of an earlier collection point at rows Leeren has just dropped, so they are
    // cleared with them.
    m_zeileLtg.clear();
    m_zeileVerbr.clear();
    m_weitereVon.clear();
    m_sammeln = true;
}

int clsTabellenSammlung::ZeileLtg(int32_t lngZweigID) const
{
    const auto it = m_zeileLtg.find(lngZweigID);
    // -1 marks a branch without a row; Leitung and Geraet check for it before writing.
    return it == m_zeileLtg.end() ? -1 : it->second;
}

int clsTabellenSammlung::ZeileVerbr(int32_t lngZweigID) const
{
    const auto it = m_zeileVerbr.find(lngZweigID);
    return it == m_zeileVerbr.end() ? -1 : it->second;
}

void clsTabellenSammlung::oNetz_PrintObjectFound(int32_t lngID, int16_t intClassID, int32_t& lngEbene)
{
    // Events outside a collection, e.g. after TabellenAbschliessen, are ignored.
    if (!m_sammeln)
        return;
    // Cables and devices find their row through their branch ID and consumers through their node's
    // branch, so they are booked only if that branch's event came first.
    switch (intClassID) {
    case klasse::Zweig:
        Zweig(lngID, lngEbene);
        break;
    case klasse::Leitung:
        Leitung(lngID);
        break;
    case klasse::Hausanschlusskasten:
    case klasse::Sicherung:
    case klasse::Fehlerstromschutzschalter:
    case klasse::Leitungsschutzschalter:
    case klasse::Motorschutzschalter:
    case klasse::Sicherungslasttrenner:
    case klasse::SelektiverHauptschalter:
        // All device kinds listed here are handled alike: their designation goes into column 3.
        Geraet(lngID);
        break;
    case klasse::Verbraucher:
        Verbraucher(lngID);
        break;
    default:
        break;
    }
}

void clsTabellenSammlung::Zweig(int32_t lngID, int32_t lngEbene)
{
    NetzObjekt oZweig = m_netz.GetObjectByID(lngID);
    std::vector<int32_t> out, flags;
    oZweig->Get_ConnectionsOUT(out, flags);
    // A branch without its end node has no row: its members are skipped with it.
    if (out.empty() || out[0] < 1)
        return;
    // Only branches ending in a distribution node get rows; the node's trimmed name fills the
    // first column of both tables.
    NetzObjekt oEnde = m_netz.FindObject(out[0]);
    if (!oEnde || oEnde->ClassID() != klasse::Verteilung)
        return;
    int32_t lngIN = -1, K = -1;
    // K is the terminal at the branch's input; it becomes the second hidden sort key.
    oZweig->Get_ConnectionIN(lngIN, K);
    const QString strKnoten = oEnde->Name().trimmed();

    // Both rows carry the branch ID as key; columns 11/12 of the cable table and 7/8 of the
    // consumer table hold level and terminal for TabellenAbschliessen.
    const int rL = m_ltg.AddItem(strKnoten, lngID);
    m_ltg.Text(rL, 11) = QString::number(lngEbene);
    m_ltg.Text(rL, 12) = QString::number(K);
    m_zeileLtg.emplace(lngID, rL);
    const int rV = m_verbr.AddItem(strKnoten, lngID);
    m_verbr.Text(rV, 7) = QString::number(lngEbene);
    m_verbr.Text(rV, 8) = QString::number(K);
    m_zeileVerbr.emplace(lngID, rV);

    // "-" stands for no device yet; Geraet replaces it with the first designation.
    m_ltg.Text(rL, 3) = QStringLiteral("-");
    auto e = objektAls<clsVerteilung>(oEnde);
    double dblGrenz = 0, dblSpannungsfall = 0;
    bool blnValid = false;
    // Results in the forms the plan's labels use, only while the check that wrote them is current: a
    // calculation after an edit leaves the last check's voltage drop and current limit in the node.
    e->Get_Spannungsfall(dblGrenz, dblSpannungsfall, blnValid);
    if (blnValid && m_netz.ErgebnisStatus() == ergebnis::Geprueft)
        m_ltg.Text(rL, 8) = kp::Format(dblSpannungsfall, QStringLiteral("0.00"));
    double dblBegrenzung = 0;
    e->Get_Strombegrenzung(dblBegrenzung);
    if (dblBegrenzung > 0 && m_netz.ErgebnisStatus() == ergebnis::Geprueft)
        m_ltg.Text(rL, 9) = kp::CStr(dblBegrenzung);
    // Column 10 holds the branch's error status; Leitung clears it again for a cable without data.
    m_ltg.Text(rL, 10) = oZweig->Fehlerstatus().trimmed();
}

void clsTabellenSammlung::Leitung(int32_t lngID)
{
    NetzObjekt o = m_netz.GetObjectByID(lngID);
    const int r = ZeileLtg(o->ZweigID());
    if (r < 0)
        return;
    auto l = objektAls<clsLeitung>(o);
    QString strBez, strQuer;
    double dblLaenge = 0;
    int32_t lngAnzahl = 0;
    l->Get_LeitungBez(strBez, strQuer, dblLaenge, lngAnzahl);
    // For a cable without data its columns stay empty and column 3 ends up "-" in
    // TabellenAbschliessen, because its length cell stays empty.
    if (l->OhneDaten()) {
        m_ltg.Text(r, 10).clear();
        return;
    }
    // A designation over 10 characters puts the cross-section on a second line, otherwise both
    // join directly.
    m_ltg.Text(r, 1) = strBez.length() > 10 ? strBez + kCrLf + strQuer : strBez + strQuer;
    QString strLaenge = l->Get_LenAsText();
    // A length text over 7 characters breaks at each space onto a new line.
    if (strLaenge.length() > 7)
        strLaenge.replace(QLatin1Char(' '), kCrLf);
    m_ltg.Text(r, 2) = strLaenge;
    m_ltg.Text(r, 6) = QString::number(lngAnzahl);
    QString strVerlegeArt;
    int32_t lngTempUmg = 0, lngStromkreise = 0, lngAnordnung = 0;
    double dblStromZul = 0;
    l->Get_Parameter2(strVerlegeArt, lngTempUmg, lngStromkreise, lngAnordnung, dblStromZul);
    m_ltg.Text(r, 4) = QString::number(lngTempUmg);
    m_ltg.Text(r, 5) = strVerlegeArt;
    if (dblStromZul > 0)
        m_ltg.Text(r, 7) = kp::Format(dblStromZul, QStringLiteral("0.0"));
}

void clsTabellenSammlung::Geraet(int32_t lngID)
{
    NetzObjekt o = m_netz.GetObjectByID(lngID);
    const int r = ZeileLtg(o->ZweigID());
    if (r < 0)
        return;
    // A device without designation adds nothing to the cell.
    const QString strBez = o->Bezeichnung().trimmed();
    if (strBez.isEmpty())
        return;
    // The cell is edited in place: "F1" then "F2" gives "F1, F2" (6 characters, within 13); a join
    // that would exceed 13 characters starts a new line instead, and the count covers the whole
    // cell including earlier lines.
    QString& zelle = m_ltg.Text(r, 3);
    if (zelle == QLatin1String("-"))
        zelle = strBez;
    else if ((zelle + QStringLiteral(", ") + strBez).length() > 13)
        zelle = zelle + kCrLf + strBez;
    else
        zelle = zelle + QStringLiteral(", ") + strBez;
}

void clsTabellenSammlung::Verbraucher(int32_t lngID)
{
    NetzObjekt o = m_netz.GetObjectByID(lngID);
    int32_t N = -1, K = -1;
    // N is the consumer's node and K its terminal there; the node's own input F is the branch
    // whose row the consumer uses.
    o->Get_ConnectionIN(N, K);
    NetzObjekt oKnoten = m_netz.FindObject(N);
    if (!oKnoten)
        return;
    int32_t F = -1, lngKlemme = -1;
    oKnoten->Get_ConnectionIN(F, lngKlemme);
    int r = ZeileVerbr(F);
    if (r < 0)
        return;
    // The first consumer of a branch fills the branch's row; each further one gets a new row with
    // empty node name and the same level, recorded in m_weitereVon with its heading row.
    if (!m_verbr.Text(r, 1).isEmpty()) {
        const QString strEbene = m_verbr.Text(r, 7);
        const int rKopf = r;
        r = m_verbr.AddItem(QString());
        m_verbr.Text(r, 7) = strEbene;
        m_weitereVon.emplace(r, rKopf);
    }
    auto v = objektAls<clsVerbraucher>(o);
    m_verbr.Text(r, 1) = v->Name().trimmed();
    m_verbr.Text(r, 2) = v->Get_Titel();
    m_verbr.Text(r, 3) = QString::number(v->Get_Anzahl());
    m_verbr.Text(r, 4) = v->Get_AnAsText();
    QString strParam = v->Get_PNennAsText();
    strParam = VerbindeText(strParam, v->Get_QNennAsText());
    strParam = VerbindeText(strParam, v->Get_CosAsText());
    strParam = VerbindeText(strParam, v->Get_AnforderungsklasseAsText());
    strParam = VerbindeText(strParam, v->Get_SchutzpegelAsText());
    m_verbr.Text(r, 5) = strParam;
    m_verbr.Text(r, 6) = v->Fehlerstatus().trimmed();
    // The consumer's terminal overwrites column 8, so the row sorts by the outlet the consumer
    // hangs on.
    m_verbr.Text(r, 8) = QString::number(K);
}

QString clsTabellenSammlung::VerbindeText(const QString& strAlt, const QString& strNeu)
{
    // An empty side returns the other unchanged, so no stray ", " appears.
    if (strAlt.isEmpty())
        return strNeu;
    if (strNeu.isEmpty())
        return strAlt;
    // Without a space lastIndexOf gives -1 and the whole text counts; e.g. "2.0 kW" and "1.5
    // kvar": "kW, 1.5 kvar" has 12 characters, so they join with ", ".
    const QString strWort = strAlt.mid(strAlt.lastIndexOf(QLatin1Char(' ')) + 1);
    if ((strWort + QStringLiteral(", ") + strNeu).length() <= 20)
        return strAlt + QStringLiteral(", ") + strNeu;
    return strAlt + kCrLf + strNeu;
}

void clsTabellenSammlung::TabellenAbschliessen()
{
    m_sammeln = false;
    // Rows with an empty length cell show "-" among the devices.
    for (int r = 1; r < m_ltg.Rows(); ++r)
        if (m_ltg.Text(r, 2).isEmpty())
            m_ltg.Text(r, 3) = QStringLiteral("-");
    // Level and terminal columns serve only the sort and are hidden in print.
    m_ltg.Versteckt[11] = true;
    m_ltg.Versteckt[12] = true;
    sortiere(m_ltg, 11, 12);

    bool blnVerbraucher = false;
    for (int r = 1; r < m_verbr.Rows() && !blnVerbraucher; ++r)
        blnVerbraucher = !m_verbr.Text(r, 1).isEmpty();
    if (!blnVerbraucher) {
        // Without any consumer the table is cut back to its heading row, skipping the hidden
        // columns and the sort.
        m_verbr.Zellen.resize(1);
        m_verbr.Schluessel.resize(1);
        return;
    }
    m_verbr.Versteckt[7] = true;
    m_verbr.Versteckt[8] = true;
    // The node rows are sorted by level and outlet; a node's further consumers stay directly below it (sorted
    // on their own by their outlets, they would end up under other nodes of the same level).
    std::vector<size_t> koepfe;
    std::unordered_map<int, std::vector<size_t>> weitere;
    // Rows not listed in m_weitereVon are node rows; further rows are grouped under their node
    // row's index.
    for (int r = 1; r < m_verbr.Rows(); ++r) {
        const auto it = m_weitereVon.find(r);
        if (it == m_weitereVon.end())
            koepfe.push_back(size_t(r));
        else
            weitere[it->second].push_back(size_t(r));
    }
    const auto wert = [&](size_t r, int c) { return kp::Val(m_verbr.Zellen[r][size_t(c)]); };
    std::stable_sort(koepfe.begin(), koepfe.end(), [&](size_t a, size_t b) {
        if (wert(a, 7) != wert(b, 7))
            return wert(a, 7) < wert(b, 7);
        return wert(a, 8) < wert(b, 8);
    });
    std::vector<size_t> idx;
    for (size_t k : koepfe) {
        idx.push_back(k);
        // operator[] gives an empty list for node rows without further consumers.
        auto& w = weitere[int(k)];
        std::stable_sort(w.begin(), w.end(), [&](size_t a, size_t b) { return wert(a, 8) < wert(b, 8); });
        idx.insert(idx.end(), w.begin(), w.end());
    }
    // The heading stays first, then each node row directly followed by its further consumers.
    ordne(m_verbr, idx);
}
