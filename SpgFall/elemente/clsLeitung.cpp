// Cable element: parameters, designation, length text, saved row.
#include "SpgFall/elemente/clsLeitung.h"

#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"
#include "shared/modVkt.h"

#include <cmath>
#include <utility>

// Copies status, cable type, impedances and laying data from another cable of the same class,
// marking the structure changed first; it returns false whenever it returns.
bool clsLeitung::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    const auto src = objektAls<clsLeitung>(oSrc);
    intStatus = src->intStatus;
    QString strBauart;
    double dblQuerschnitt = 0.0, dblL = 0.0;
    int32_t lngAnzahl = 0;
    src->Get_Leitungtyp(strBauart, dblQuerschnitt, dblL, lngAnzahl);
    Set_Leitungtyp(strBauart, dblQuerschnitt, dblL, lngAnzahl);
    double r = 0.0, x = 0.0, r0 = 0.0, x0 = 0.0;
    // Get_Parameter hands back r and X in place of a zero r0, so after this step the copy holds r0
    // = r and X0 = X rather than the source's zero; KopiereAlles puts the stored values back.
    src->Get_Parameter(r, x, r0, x0);
    Set_Parameter(r, x, r0, x0);
    QString strVerlegeArtID;
    int32_t lngTempUmgID = 0, lngAnzahlStromkreise = 0, lngAnordnungID = 0;
    double dblStrom_zul = 0.0;
    src->Get_Parameter2(strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungID, dblStrom_zul);
    Set_Parameter2(strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungID, dblStrom_zul);
    return false;
}

// Takes everything CopyParam takes, plus the phase count and the zero-sequence values exactly as
// the source stores them.
bool clsLeitung::KopiereAlles(const NetzObjekt& oSrc)
{
    CopyParam(oSrc);
    const auto src = objektAls<clsLeitung>(oSrc);
    m_intPhasen = src->m_intPhasen;
    // Overwrites the values that CopyParam derived: a source with r0 = 0 leaves r0 = 0 here too,
    // so Get_Parameter goes on substituting for the copy.
    m_dblR0 = src->m_dblR0;
    m_dblX0 = src->m_dblX0;
    return false;
}

bool clsLeitung::Set_Parameter(double dblSetR, double dblSetX, double dblSetR0, double dblSetX0)
{
    // The change is signalled before the values are checked, so a refused call still reports a
    // structure change.
    StrukturGeaendert();
    const QString k = QStringLiteral("clsLeitung");
    // All four are checked before any is taken, so a refused call leaves the cable as it was.
    EndlicherWert(dblSetR, k, QStringLiteral("r"));
    EndlicherWert(dblSetX, k, QStringLiteral("X"));
    EndlicherWert(dblSetR0, k, QStringLiteral("r0"));
    EndlicherWert(dblSetX0, k, QStringLiteral("X0"));
    m_dblR = dblSetR;
    m_dblX = dblSetX;
    m_dblR0 = dblSetR0;
    m_dblX0 = dblSetX0;
    return true;
}

// When no zero-sequence resistance is stored (r0 = 0), the positive-sequence pair stands in for
// both. For example, r = 0.2, X = 0.08 and r0 = 0 give r0 = 0.2 and X0 = 0.08, whatever X0 holds.
// Returns true.
bool clsLeitung::Get_Parameter(double& dblGetR, double& dblGetX, double& dblGetR0, double& dblGetX0) const
{
    dblGetR = m_dblR;
    dblGetX = m_dblX;
    if (m_dblR0 != 0.0) {
        dblGetR0 = m_dblR0;
        dblGetX0 = m_dblX0;
    } else {
        dblGetR0 = m_dblR;
        dblGetX0 = m_dblX;
    }
    return true;
}

// Only the permitted current is checked for being finite; the laying, temperature and arrangement
// keys and the circuit count are taken as given.
bool clsLeitung::Set_Parameter2(const QString& strVerlegeArtID, int32_t lngTempUmgID, int32_t lngAnzahlStromkreise,
                                int32_t lngAnordnungID, double dblStrom_zul)
{
    StrukturGeaendert();
    EndlicherWert(dblStrom_zul, QStringLiteral("clsLeitung"), QStringLiteral("Strom_zul"));
    m_strVerlegeArtID = strVerlegeArtID;
    m_lngTempUmgID = lngTempUmgID;
    m_lngAnzahlStromkreise = lngAnzahlStromkreise;
    m_lngAnordnungID = lngAnordnungID;
    m_dblStrom_zul = dblStrom_zul;
    return true;
}

bool clsLeitung::Get_Parameter2(QString& strVerlegeArtID, int32_t& lngTempUmgID, int32_t& lngAnzahlStromkreise,
                                int32_t& lngAnordnungID, double& dblStrom_zul) const
{
    strVerlegeArtID = m_strVerlegeArtID;
    lngTempUmgID = m_lngTempUmgID;
    lngAnzahlStromkreise = m_lngAnzahlStromkreise;
    lngAnordnungID = m_lngAnordnungID;
    dblStrom_zul = m_dblStrom_zul;
    return true;
}

// Cross-section and length are checked for being finite; the type key and the count are not.
// Returns false whenever it returns.
bool clsLeitung::Set_Leitungtyp(const QString& strSetBauartID, double dblSetQuerschnitt, double dblSetLaenge,
                                int32_t lngSetAnzahl)
{
    StrukturGeaendert();
    EndlicherWert(dblSetQuerschnitt, QStringLiteral("clsLeitung"), QStringLiteral("Querschnitt"));
    EndlicherWert(dblSetLaenge, QStringLiteral("clsLeitung"), QStringLiteral("l"));
    m_strBauart = strSetBauartID;
    m_dblQuerschnitt = dblSetQuerschnitt;
    m_dblL = dblSetLaenge;
    m_lngAnzahl = lngSetAnzahl;
    return false;
}

bool clsLeitung::Get_Leitungtyp(QString& strGetBauartID, double& dblGetQuerschnitt, double& dblGetLaenge,
                                int32_t& lngGetAnzahl) const
{
    strGetBauartID = m_strBauart;
    dblGetQuerschnitt = m_dblQuerschnitt;
    dblGetLaenge = m_dblL;
    lngGetAnzahl = m_lngAnzahl;
    return false;
}

// Splits the type key for display. A key without ".." is returned whole, with the cross-section
// rounded to one decimal.
bool clsLeitung::Get_LeitungBez(QString& strLeitungsBez, QString& strQuerschnitt, double& dblGetLaenge,
                                int32_t& lngGetAnzahl) const
{
    // Rounding first lets a stored 94.96 match the table entry 95 and print as "95/50".
    const double q = kp::Round(m_dblQuerschnitt, 1);
    const qsizetype p = m_strBauart.indexOf(QStringLiteral(".."));
    if (p < 0) {
        strLeitungsBez = m_strBauart;
        strQuerschnitt = kp::CStr(q);
    } else {
        // A concentric-conductor type: the cross-section of the outer conductor follows the slash.
        strLeitungsBez = m_strBauart.left(p);
        struct Paar {
            double q;
            const char* text;
        };
        // Pairs a main conductor cross-section with its outer conductor; a section not listed,
        // such as 10, prints as "10/10".
        static const Paar tabelle[] = {{400, "400/185"}, {300, "300/150"}, {240, "240/120"}, {185, "185/95"},
                                       {150, "150/70"},  {120, "120/70"},  {95, "95/50"},     {70, "70/35"},
                                       {50, "50/25"},    {35, "35/16"},    {25, "25/16"}};
        strQuerschnitt.clear();
        for (const Paar& e : tabelle)
            if (q == e.q)
                strQuerschnitt = QString::fromLatin1(e.text);
        if (strQuerschnitt.isEmpty())
            strQuerschnitt = kp::CStr(q) + QStringLiteral("/") + kp::CStr(q);
    }
    dblGetLaenge = m_dblL;
    lngGetAnzahl = m_lngAnzahl;
    return false;
}

// Returns the fractional part of a value, kept in [0, 1): 2.7 gives 0.7, and a negative remainder
// is lifted by one.
double clsLeitung::Trunc(double dblWert)
{
    double f = dblWert - kp::Fix(dblWert);
    if (f < 0.0)
        f += 1.0;
    return f;
}

// Gives the length scaled by the factor GetPrefix chooses for it. One decimal is shown only when
// the fraction exceeds 0.01: a scaled length of 12.5 uses "0.0", while 12.004 uses "0".
QString clsLeitung::Get_LenAsText() const
{
    QString prefix;
    double faktor = 1.0;
    GetPrefix(m_dblL, prefix, faktor);
    const float v = static_cast<float>(m_dblL / faktor);
    const QString muster = Trunc(v) > 0.01 ? QStringLiteral("0.0") : QStringLiteral("0");
    return kp::Format(v, muster) + QStringLiteral(" ") + prefix + QStringLiteral("m");
}

// Keeps any fault status as it is. Otherwise a cable without a type key becomes undefined and one
// with a key becomes Ok. Returns false.
bool clsLeitung::CheckDefined()
{
    StatusRegel([&] {
        if (!fehlerstatus::istFehler(intStatus))
            intStatus = m_strBauart.isEmpty() ? fehlerstatus::Undefiniert : fehlerstatus::Ok;
    });
    return false;
}

// Writes the stored fields, not the values Get_Parameter derives, so a zero r0 is saved as zero
// and substituted again after loading.
bool clsLeitung::Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    // The column names are the same keys Load reads, with one column per field.
    const ZeilenSpalten spalten = {
        {QStringLiteral("r"), m_dblR},
        {QStringLiteral("X"), m_dblX},
        {QStringLiteral("r0"), m_dblR0},
        {QStringLiteral("X0"), m_dblX0},
        {QStringLiteral("l"), m_dblL},
        {QStringLiteral("Bauart"), m_strBauart},
        {QStringLiteral("Querschnitt"), m_dblQuerschnitt},
        {QStringLiteral("Phasen"), QVariant(static_cast<int>(m_intPhasen))},
        {QStringLiteral("VerlegeArtID"), m_strVerlegeArtID},
        {QStringLiteral("AnordnungID"), QVariant(m_lngAnordnungID)},
        {QStringLiteral("AnzahlStromkreise"), QVariant(m_lngAnzahlStromkreise)},
        {QStringLiteral("TempUmgID"), QVariant(m_lngTempUmgID)},
        {QStringLiteral("Anzahl"), QVariant(m_lngAnzahl)},
        {QStringLiteral("Strom_zul"), m_dblStrom_zul},
    };
    return SpeichereElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Leitung"), QStringLiteral("clsLeitung"),
                                 spalten);
}

// Maps a saved type key onto the current catalogue key by exact, case-insensitive comparison of
// the whole key. For example, "nym-j 3" becomes "NYM-J 3x", while "NYM-J 3x 1,5" is not matched.
QString clsLeitung::AktuelleBauart(const QString& strBauart)
{
    // Earlier keys ended before the core count's "x" (or "G"), so that the printed "NYM-J 3" and "1,5"
    // read as a cable of 31,5 mm².
    static const std::pair<const char*, const char*> umbenannt[] = {
        {"NYM-J 3", "NYM-J 3x"},     {"NYM-J 5", "NYM-J 5x"},     {"NYY-J 3", "NYY-J 3x"},
        {"NYY-J 4", "NYY-J 4x"},     {"NYY-J 5", "NYY-J 5x"},     {"N2XY-J 3", "N2XY-J 3x"},
        {"N2XY-J 4", "N2XY-J 4x"},   {"N2XY-J 5", "N2XY-J 5x"},   {"NAYY-J 4", "NAYY-J 4x"},
        {"NA2XY-J 4", "NA2XY-J 4x"}, {"H07RN-F 3", "H07RN-F 3G"}, {"H07RN-F 5", "H07RN-F 5G"},
        {"NYY-O 1", "NYY-O 1x"},     {"N2XY-O 1", "N2XY-O 1x"},   {"H07V-U", "H07V-U 1x"},
        {"H07V-K", "H07V-K 1x"},
    };
    // The catalogue compares its keys without regard to case.
    for (const auto& [alt, neu] : umbenannt)
        if (strBauart.compare(QLatin1String(alt), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(neu);
    // A key not in the list, including every new key, comes back unchanged, so applying the
    // mapping twice gives the same key.
    return strBauart;
}

// Reads the saved row back into the fields and marks the structure changed before any field is
// read.
bool clsLeitung::Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    StrukturGeaendert();
    // The third argument is the default handed to ZahlAuslesen: phase count, circuit count and
    // cable count use 1, the permitted current uses -1, and all other numbers use 0.
    auto zahl = [](const kp::ado::Recordset& rs, const char* spalte, double standard) {
        return ZahlAuslesen(rs.value(QString::fromLatin1(spalte)), standard);
    };
    // Old type keys pass through AktuelleBauart here, so a cable saved as "NYM-J 3" loads as
    // "NYM-J 3x" and is saved under the new key next time.
    const ZeilenLeser leser = {
        [&](kp::ado::Recordset& rs) { m_dblR = zahl(rs, "r", 0); },
        [&](kp::ado::Recordset& rs) { m_dblX = zahl(rs, "X", 0); },
        [&](kp::ado::Recordset& rs) { m_dblR0 = zahl(rs, "r0", 0); },
        [&](kp::ado::Recordset& rs) { m_dblX0 = zahl(rs, "X0", 0); },
        [&](kp::ado::Recordset& rs) { m_dblL = zahl(rs, "l", 0); },
        [&](kp::ado::Recordset& rs) { m_strBauart = AktuelleBauart(Auslesen(rs.value(QStringLiteral("Bauart")))); },
        [&](kp::ado::Recordset& rs) { m_dblQuerschnitt = zahl(rs, "Querschnitt", 0); },
        [&](kp::ado::Recordset& rs) { m_intPhasen = kp::CInt(zahl(rs, "Phasen", 1)); },
        [&](kp::ado::Recordset& rs) { m_strVerlegeArtID = Auslesen(rs.value(QStringLiteral("VerlegeArtID"))); },
        [&](kp::ado::Recordset& rs) { m_lngAnordnungID = kp::CLng(zahl(rs, "AnordnungID", 0)); },
        [&](kp::ado::Recordset& rs) { m_lngAnzahlStromkreise = kp::CLng(zahl(rs, "AnzahlStromkreise", 1)); },
        [&](kp::ado::Recordset& rs) { m_lngTempUmgID = kp::CLng(zahl(rs, "TempUmgID", 0)); },
        [&](kp::ado::Recordset& rs) { m_lngAnzahl = kp::CLng(zahl(rs, "Anzahl", 1)); },
        [&](kp::ado::Recordset& rs) { m_dblStrom_zul = zahl(rs, "Strom_zul", -1); },
    };
    return LadeElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Leitung"), QStringLiteral("clsLeitung"), leser);
}
