// Information panel: grid layout, project grid fill and the cell writers of the info grid.
#include "SpgFall/ansichten/modToolTipModul.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/controls/Formular.h"
#include "platform/controls/Grid.h"
#include "platform/core/ErrTrap.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QTableWidget>

#include <cmath>
#include <optional>

namespace {

// Sets up and fills kp::Grid info panels: a four-column, six-row grid sized from the panel width,
// whose column pairs 0/1 and 2/3 hold label and value, and a two-column project grid.
// FuelleDeckblattDaten reads the Deckblatt and Projekt tables of an open connection into the
// project grid's value column. FuelleNameStatus, FuelleGridInfo and SchreibeWertepaar write cells
// of the info grid; LoescheInfoGrid clears it, and AktualisiereInfoGrid clears it, then fills it
// through FuelleToolTip. EinmalMelder sits between the fill's error trap and the global reporter,
// so that the same failure on the same connection is reported once across fills through the shared
// DeckblattMeldung record.
void setzeSpaltenTwips(kp::Grid& grd, int col, long twips)
{
    // To the nearest pixel, not truncated.
    grd.setColWidth(col, kp::tw(int(twips)) * kp::TwipsProPixel);
}

// Without scroll bars, fixed rows or focus, the grid must be sized to show every row, which is why
// its callers set the height from the row sum.
void Aussehen(kp::Grid& grd)
{
    grd.setFixedRows(0);
    grd.setFixedCols(0);
    grd.setFontName(QStringLiteral("Arial"));
    grd.setFontSize(9);
    grd.setHighLight(false);
    grd.setSelectionMode(kp::Grid::SelectionFree);
    grd.table()->setFocusPolicy(Qt::NoFocus);
    grd.table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd.table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The callers pass this sum to kp::tw together with their other twip values.
long ZeilenSumme(const kp::Grid& grd)
{
    long h = 0;
    for (int r = 0; r < grd.Rows(); ++r)
        h += grd.RowHeight(r);
    return h;
}

// Colour first, then text, for one cell only.
void Zelle(kp::Grid& grd, int row, int col, const QString& text, long farbe)
{
    grd.setCellForeColor(row, col, row, col, VbColorToQColor(farbe));
    grd.setTextMatrix(row, col, text);
}

const QString kGewerbe = QStringLiteral("Gewerbebau");
const QString kWohnung = QStringLiteral("Wohnungsbau");

// Passes the fill's reports on, but not the failure an earlier fill reported already (DeckblattMeldung):
// that one leaves the fill as the answer "leave" would. A failure after the user's "retry" is reported.
class EinmalMelder : public kp::Fehlermelder {
public:
    EinmalMelder(kp::Fehlermelder& weiter, DeckblattMeldung& gemeldet, const kp::ado::ConnectionPtr& cnn)
        : m_weiter(weiter),
          m_gemeldet(gemeldet),
          m_cnn(cnn)
    {
    }
    // Returns 2 without passing on when this instance has reported nothing yet, the record is
    // active and it matches this connection's error number and text.
    short OnError(const kp::RuntimeError& e, QString& modul, QString& proc, short bits) override
    {
        m_fehler = true;
        if (!m_selbst && m_gemeldet.aktiv && m_gemeldet.cnn.lock() == m_cnn && m_gemeldet.nummer == e.Number
            && m_gemeldet.text == e.Description)
            return 2;
        // From now on every failure of this fill is passed on, even an identical one.
        m_selbst = true;
        m_gemeldet = {m_cnn, e.Number, e.Description, true};
        return m_weiter.OnError(e, modul, proc, bits);
    }
    // The fill met no failure: a later one is reported again.
    ~EinmalMelder() override
    {
        if (!m_fehler)
            m_gemeldet = {};
    }

private:
    kp::Fehlermelder& m_weiter;
    DeckblattMeldung& m_gemeldet;
    kp::ado::ConnectionPtr m_cnn;
    // Set by any failure during this fill; the destructor uses it.
    bool m_fehler = false;
    bool m_selbst = false;
};

} // namespace

InfoGridMasse InfoGridGeometrie(long lngBreite, long lngLinks, long lngOben)
{
    InfoGridMasse m;
    // Example: width 5375 and left 300 give a width of 5000 and columns of 1000, 1500, 1100 and
    // 1400.
    m.breite = lngBreite - lngLinks - 75;
    const double f[4] = {0.2, 0.3, 0.22, 0.28};
    for (size_t i = 0; i < 4; ++i)
        m.spalten[i] = std::lround(f[i] * double(m.breite));
    m.links = lngLinks + 25;
    m.oben = lngOben;
    return m;
}

void InitToolTipGrid(kp::Grid& grd, long lngBreite, long /*lngHoehe*/, long lngLinks, long lngOben)
{
    grd.setCols(4);
    grd.setRows(6);
    Aussehen(grd);
    grd.table()->setFrameShape(QFrame::Box);
    const InfoGridMasse m = InfoGridGeometrie(lngBreite, lngLinks, lngOben);
    for (int c = 0; c < 4; ++c) {
        setzeSpaltenTwips(grd, c, m.spalten[size_t(c)]);
        // Counts such as "2 " stand left like every other value.
        grd.setColAlignment(c, kp::Grid::AlignLeftCenter);
    }
    // The 75 added to the row sum leaves room for the box frame below the last row.
    const long hoehe = ZeilenSumme(grd) + 75;
    grd.setGeometry(kp::tw(int(m.links)), kp::tw(int(m.oben)), kp::tw(int(m.breite)), kp::tw(int(hoehe)));
    // Clears only the label columns 0 and 2; the values are written by the fill functions.
    for (int r = 0; r < 6; ++r) {
        grd.setTextMatrix(r, 0, QString());
        grd.setTextMatrix(r, 2, QString());
    }
}

// The position and size arguments are ignored: the grid always sits at 10,10, with a width of 1500
// + 3250 + 75 = 4825.
void InitProjektGrid(kp::Grid& grd, long, long, long, long)
{
    grd.setCols(2);
    grd.setRows(6);
    Aussehen(grd);
    setzeSpaltenTwips(grd, 0, 1500);
    setzeSpaltenTwips(grd, 1, 3250);
    const long hoehe = ZeilenSumme(grd) + 75;
    const long breite = 3250 + 1500 + 75;
    grd.setGeometry(kp::tw(10), kp::tw(10), kp::tw(int(breite)), kp::tw(int(hoehe)));
    const char* labels[] = {"Projektname:", "Projektnummer:", "Installationsort:", "Anlagenbez.:", "Bearbeiter:",
                            "Anlagentyp:"};
    for (int r = 0; r < 6; ++r)
        Zelle(grd, r, 0, QString::fromUtf8(labels[r]), kInfoSchwarz);
}

void FuelleDeckblattDaten(kp::Grid& grd, const DeckblattQuelle& quelle)
{
    const QString typ = quelle.blnGewerbebau ? kGewerbe : kWohnung;
    // Without an open connection the stored report is cleared, so a failure after reconnecting is
    // reported again.
    if (!quelle.cnn || !quelle.cnn->isOpen()) {
        if (quelle.gemeldet)
            *quelle.gemeldet = {};
        for (int r = 0; r <= 2; ++r)
            Zelle(grd, r, 1, QStringLiteral(" "), kInfoSchwarz);
        // No project: no plan name or user of an earlier project stays behind.
        Zelle(grd, 3, 1, QString(), kInfoSchwarz);
        Zelle(grd, 4, 1, QString(), kInfoSchwarz);
        Zelle(grd, 5, 1, typ, kInfoSchwarz);
        return;
    }
    kp::ado::RecordsetPtr rs;
    std::optional<EinmalMelder> einmal;
    // The wrapper needs both the global reporter and a record; otherwise the trap reports through
    // oErrPtnr directly.
    if (oErrPtnr && quelle.gemeldet)
        einmal.emplace(*oErrPtnr, *quelle.gemeldet, quelle.cnn);
    kp::ErrTrap trap(einmal ? static_cast<kp::Fehlermelder*>(&*einmal) : oErrPtnr.get(),
                     QStringLiteral("modToolTipModul"), QStringLiteral("FuelleDeckblattDaten"));
    // Closes a recordset left open by a failing step.
    trap.onError = [&] {
        if (rs && rs->State() == kp::ado::adStateOpen)
            rs->Close();
    };
    // Blank until read: after a read that failed and the user's "go on", the fill shows blanks and reads
    // nothing of it, rather than failing again on what it could not read.
    bool leer = true;
    if (!trap.step([&] {
            // The database's own reason (a value too large, a file in use) where it gives one.
            QString strFehler;
            rs = ADO_Open_Recordset(quelle.cnn, QStringLiteral("Deckblatt"), QStringLiteral("*"), QString(), QString(),
                                    false, &strFehler);
            if (!rs)
                kp::raise(kp::err::InvalidCall, QStringLiteral("modToolTipModul"),
                          strFehler.isEmpty() ? QStringLiteral("Die Tabelle Deckblatt kann nicht gelesen werden.")
                                              : strFehler);
            leer = rs->Eof();
        }))
        return;
    // A project without a cover sheet shows blanks: never the cover sheet of the project opened before.
    const char* felder[] = {"ProjektName", "Projektnr", "InstallationsOrt"};
    // Rows 0 to 2 take the name, number and place, each with a trailing space; an empty table
    // writes " ".
    for (int r = 0; r <= 2; ++r)
        if (!trap.step([&] {
                Zelle(grd, r, 1,
                      leer ? QStringLiteral(" ")
                           : Auslesen(rs->value(QString::fromLatin1(felder[r]))) + QLatin1Char(' '),
                      kInfoSchwarz);
            }))
            return;
    if (!trap.step([&] {
            // The installation type comes from the caller's flag, not from the database.
            Zelle(grd, 5, 1, typ, kInfoSchwarz);
            if (rs)
                rs->Close();
            rs.reset();
        }))
        return;
    if (!trap.step([&] {
            leer = true;
            rs = std::make_shared<kp::ado::Recordset>();
            // The project id is bound as a parameter of the query.
            rs->Open(QStringLiteral("SELECT * From Projekt Where ProjektID = ? "), {QVariant(quelle.lngAktProjektID)},
                     quelle.cnn, kp::ado::adOpenStatic, kp::ado::adLockReadOnly);
            leer = rs->Eof();
        }))
        return;
    if (leer) {
        // A plan not saved yet has no name or user: none of the plan shown before stays behind.
        Zelle(grd, 3, 1, QString(), kInfoSchwarz);
        Zelle(grd, 4, 1, QString(), kInfoSchwarz);
        rs->Close();
        return;
    }
    trap.step([&] {
        Zelle(grd, 3, 1, Auslesen(rs->value(QStringLiteral("Bezeichnung"))), kInfoSchwarz);
        Zelle(grd, 4, 1, Auslesen(rs->value(QStringLiteral("Anwender"))), kInfoSchwarz);
        rs->Close();
    });
}

void FuelleNameStatus(kp::Grid& grd, const QString& strName, int16_t intStatus)
{
    // Row 0 holds the object name in column 1 and the status in column 3, red when istFehler
    // holds.
    grd.setTextMatrix(0, 1, strName);
    grd.setCellForeColor(0, 3, 0, 3, VbColorToQColor(fehlerstatus::istFehler(intStatus) ? kInfoRot : kInfoSchwarz));
    grd.setTextMatrix(0, 3, FehlerstatusText(intStatus));
}

void FuelleGridInfo(kp::Grid& grd, const InfoWerte& werte)
{
    // The ten values fill rows 1 to 5: i 0 to 4 go to column 1, and i 5 to 9 to column 3. Example:
    // i = 7 gives row 3, column 3.
    for (int i = 0; i < 10; ++i) {
        const int row = i % 5 + 1;
        const int col = i < 5 ? 1 : 3;
        Zelle(grd, row, col, werte[size_t(i)].text, werte[size_t(i)].farbe);
    }
}

void LoescheBeschriftung(kp::Grid& grd)
{
    for (int r = 0; r <= 5; ++r) {
        grd.setTextMatrix(r, 0, QString());
        grd.setTextMatrix(r, 2, QString());
    }
}

void SchreibeWertepaar(kp::Grid& grd, int intZeile, int intHaelfte, const QString& strLabel, const QString& strWert,
                       long lngFarbe)
{
    // Only halves 1 and 2 are written: half 1 uses columns 0 and 1, half 2 columns 2 and 3; any
    // other value writes nothing.
    if (intHaelfte != 1 && intHaelfte != 2)
        return;
    const int col = intHaelfte == 1 ? 0 : 2;
    grd.setTextMatrix(intZeile, col, strLabel);
    Zelle(grd, intZeile, col + 1, strWert, lngFarbe);
}

QString GibObjektName(clsNetz& netz, int32_t lngID)
{
    // Ids of zero or below give an empty name without asking the net.
    if (lngID <= 0)
        return {};
    return netz.GetObjectByID(lngID)->Name();
}

void LoescheInfoGrid(kp::Grid& grd)
{
    FuelleNameStatus(grd, QString(), fehlerstatus::Keiner);
    LoescheBeschriftung(grd);
    // A default InfoWerte writes the default text and colour into all ten value cells.
    FuelleGridInfo(grd, InfoWerte{});
}

bool AktualisiereInfoGrid(kp::Grid& grd, const udtToolTip& rec, const ToolTipKontext& k)
{
    // Cleared first, so no value of the object shown before stays behind.
    LoescheInfoGrid(grd);
    try {
        FuelleToolTip(grd, rec, k);
        return true;
    } catch (const kp::RuntimeError&) {
        // A fill stopped by kp::RuntimeError leaves no partial content; other exceptions pass
        // through.
        LoescheInfoGrid(grd);
        return false;
    }
}

QString LeiterText(int16_t intPEN, const LeiterFlags& ablnL)
{
    QString t;
    // Example: L1 and L3 set with pen::PEN give "L1 / L3 / PEN".
    for (int i = 1; i <= 3; ++i)
        if (ablnL[size_t(i)])
            t += QStringLiteral("L%1 / ").arg(i);
    switch (intPEN) {
    case pen::PEN: t += QStringLiteral("PEN"); break;
    case pen::PE: t += QStringLiteral("PE"); break;
    case pen::N_PE: t += QStringLiteral("N / PE"); break;
    default: break;
    }
    return t;
}
