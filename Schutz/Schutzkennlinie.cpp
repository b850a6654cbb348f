// The characteristic object: device database, list queries, catalogue look-up and the cached curve bands.
#include "Schutz/Schutzkennlinie.h"

#include "Schutz/modSchutzGlobal.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QFileInfo>
#include <bit>

namespace schutz {

namespace {

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;
using kp::ado::RecordsetPtr;

constexpr long kKeinAktuellerDatensatz = 3021; // ADO: either BOF or EOF is true
constexpr long kVerbindungGeschlossen = 3709;  // ADO: the connection is closed
constexpr long kUnzulaessigesNull = 94;         // invalid use of Null

void pruefeVerbindung(const ConnectionPtr& cnn)
{
    if (!cnn || !cnn->isOpen())
        kp::raise(kVerbindungGeschlossen, {}, QStringLiteral("Die Gerätedatenbank ist nicht geöffnet."));
}

double zahl(const Recordset& rs, const QString& feld)
{
    const QVariant v = rs.value(feld);
    if (!v.isValid() || v.isNull())
        kp::raise(kUnzulaessigesNull);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        kp::raise(kp::err::TypeMismatch);
    return d;
}

} // namespace

Schutzkennlinie::Schutzkennlinie()
{
    InitGlobal(RunTime());
}

Schutzkennlinie::~Schutzkennlinie()
{
    CloseKennlinienDatabase();
}

void* Schutzkennlinie::QueryInterface(std::string_view iid)
{
    KP_QUERY_INTERFACE_BEGIN(iid)
    KP_QUERY_INTERFACE_ENTRY(iid, clsKPSchutzkennlinie)
    KP_QUERY_INTERFACE_ENTRY(iid, ISchutzKennlinie)
    KP_QUERY_INTERFACE_ENTRY(iid, ISchutzDatenbank)
    KP_QUERY_INTERFACE_ENTRY(iid, ISchutzParvion)
    return nullptr;
}

bool Schutzkennlinie::OpenKennlinienDatabase(const QString& strPfad)
{
    kp::ErrTrap trap(errPtnr(), kModulKennlinie, "OpenKennlinienDatabase");
    bool offen = false;
    trap.step([&] {
        if (m_cnn && m_cnn->isOpen()) {
            offen = true;
            return;
        }
        const QString pfad = NativePfad(strPfad + strDatenbankPfad + QStringLiteral("\\") + QStringLiteral("Schutzmodul.mdb"));
        // Every check run opens and closes the database: curves prepared from the same, unchanged file
        // stay; those of another file, or of a file changed since, must not answer for this one.
        const QFileInfo datei(pfad);
        const DateiStand stand{pfad, datei.lastModified(), datei.size()};
        if (!(stand == m_cacheStand))
            m_cache.clear();
        offen = ADO_Open_AccessDatabase(pfad, m_cnn, Dateiart::Katalog, QString(), QString(), QString(), true);
        m_cacheStand = offen ? stand : DateiStand{};
        if (!offen) {
            m_cnn.reset();
            kp::MsgBox(QStringLiteral("Die Datenbank '") + pfad + QStringLiteral("'") + QStringLiteral("\r\n")
                           + QStringLiteral("kann nicht geöffnet werden!"),
                       kp::mb::Exclamation, QStringLiteral("QuenraSchutz"));
        }
    });
    return offen;
}

void Schutzkennlinie::CloseKennlinienDatabase()
{
    try {
        if (m_cnn)
            m_cnn->Close();
    } catch (...) {
    }
    m_cnn.reset();
}

RecordsetPtr Schutzkennlinie::liste(const char* proc, const QString& sql, const std::vector<QVariant>& params)
{
    auto rs = std::make_shared<Recordset>();
    kp::ErrTrap trap(errPtnr(), kModulKennlinie, proc);
    trap.step([&] {
        pruefeVerbindung(m_cnn);
        rs->Open(sql, params, m_cnn, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
    });
    return rs;
}

RecordsetPtr Schutzkennlinie::rsBauformen(const QString& strGeraetekennung)
{
    return liste("rsBauformen",
                 QStringLiteral("Select BAUFORM From SCHALTGERAETE_BAUFORM Where GERAETEKENNUNG=?"),
                 {strGeraetekennung});
}

RecordsetPtr Schutzkennlinie::rsCharakteristiken(const QString& strBauform)
{
    return liste("rsCharakteristiken",
                 QStringLiteral("Select distinct CHARAKTERISTIK From SICHERUNG Where BAUFORMKENNUNG=?"), {strBauform});
}

RecordsetPtr Schutzkennlinie::rsSicherungen(const QString& strBauform, const QString& strCharakteristik)
{
    return liste("rsSicherungen",
                 QStringLiteral("Select ID, IBEMESSUNG From SICHERUNG Where BAUFORMKENNUNG=? and CHARAKTERISTIK=? "
                                "Order by IBEMESSUNG"),
                 {strBauform, strCharakteristik});
}

bool Schutzkennlinie::PARVIONFindParamByImin(const QString& strGKennung, double dblI, const QString& strCharakteristik,
                                             QString& strBauform, double& dblNennstrom, long& lngSicherungID)
{
    strBauform = QString();
    dblNennstrom = -1;
    lngSicherungID = 0;
    bool gefunden = false;
    kp::ErrTrap trap(errPtnr(), kModulKennlinie, "FindBauformByI");
    trap.step([&] {
        pruefeVerbindung(m_cnn);
        // The values are bound; the number is bound as a number, so no decimal separator is involved.
        const QString sql = ADO_SelectText(
            QStringLiteral("KATALOG a, SCHALTGERAETEBAUFORM b "),
            // The catalogue row's device: the curves and the checks know it by its key.
            QStringLiteral("a.IBEMESSUNG as IBEMESSUNG, a.BAUFORMKENNUNG as  BAUFORMKENNUNG, (select s.ID from "
                           "SICHERUNG s where s.BAUFORMKENNUNG = a.BAUFORMKENNUNG and s.CHARAKTERISTIK = "
                           "a.CHARAKTERISTIK and abs(s.IBEMESSUNG - a.IBEMESSUNG) < 1e-6) as SICHERUNGID"),
            QStringLiteral("a.IBEMESSUNG >= ? AND b.GERATEKENNUNG= ? AND a.BAUFORMKENNUNG= b.BAUFORMKENNUNG "
                           " AND CHARAKTERISTIK = ?"),
            QStringLiteral("a.BAUFORMKENNUNG, a.IBEMESSUNG"));
        Recordset rs;
        rs.Open(sql, {dblI, strGKennung, strCharakteristik}, m_cnn, kp::ado::adOpenStatic, kp::ado::adLockReadOnly);
        if (!rs.Eof()) {
            const QString bauform = Auslesen(rs.value(QStringLiteral("BAUFORMKENNUNG")));
            const double nenn = zahl(rs, QStringLiteral("IBEMESSUNG"));
            strBauform = bauform;
            dblNennstrom = nenn;
            lngSicherungID = kp::CLng(ZahlAuslesen(rs.value(QStringLiteral("SICHERUNGID")), 0));
            gefunden = true;
        }
        rs.Close();
    });
    return gefunden;
}

std::vector<udtStuetzpunkt> Schutzkennlinie::leseKurve(long lngSicherungID, bool minimum)
{
    pruefeVerbindung(m_cnn);
    const QString spalte = minimum ? QStringLiteral("tMin") : QStringLiteral("tMax");
    Recordset rs;
    rs.Open(QStringLiteral("Select I, %1 From Stuetzpunkt WHERE SicherungID = ? AND Not %1 Is NULL "
                           "ORDER By I asc, %1 desc")
                .arg(spalte),
            {QVariant::fromValue<qlonglong>(lngSicherungID)}, m_cnn, kp::ado::adOpenForwardOnly,
            kp::ado::adLockReadOnly);
    if (rs.Eof())
        kp::raise(kKeinAktuellerDatensatz, {},
                  QStringLiteral("Für das Gerät %1 gibt es keine Stützpunkte der %2-Kennlinie.")
                      .arg(lngSicherungID)
                      .arg(minimum ? QStringLiteral("Minimum") : QStringLiteral("Maximum")));
    std::vector<udtStuetzpunkt> punkte;
    for (; !rs.Eof(); rs.MoveNext())
        punkte.push_back({zahl(rs, QStringLiteral("I")), zahl(rs, spalte)});
    rs.Close();
    return punkte;
}

std::shared_ptr<const Kennlinienband> Schutzkennlinie::PunkteLaden(long lngSicherungID)
{
    if (auto it = m_cache.find(lngSicherungID); it != m_cache.end() && m_cnn && m_cnn->isOpen()) {
        m_band = it->second;
        return m_band;
    }
    // Built aside and committed only when both curves are ready: a failed load never leaves a mixture
    // of this device and the one before.
    auto neu = std::make_shared<Kennlinienband>();
    kp::ErrTrap trap(errPtnr(), kModulKennlinie, "PunkteLaden");
    bool gelesen = false;
    trap.step([&] {
        ++m_ladevorgaenge;
        neu->audtPunkteMin = leseKurve(lngSicherungID, true);
        neu->audtPunkteMax = leseKurve(lngSicherungID, false);
        neu->udtKennlinieMin = KennlinieAusPunkten(neu->audtPunkteMin);
        neu->udtKennlinieMax = KennlinieAusPunkten(neu->audtPunkteMax);
        gelesen = true;
    });
    if (!gelesen)
        return nullptr;
    if (!SplinesBerechnen(neu->udtKennlinieMin) || !SplinesBerechnen(neu->udtKennlinieMax))
        return nullptr;
    m_cache[lngSicherungID] = neu;
    m_band = neu;
    return m_band;
}

long Schutzkennlinie::initKennlinie(long lngSicherungID, bool minimum, std::vector<double>& x, std::vector<double>& y)
{
    const auto band = PunkteLaden(lngSicherungID);
    if (!band) {
        x.clear();
        y.clear();
        return kAuswertungFehlgeschlagen;
    }
    if (minimum)
        CreatePktArray(x, y, band->udtKennlinieMin, band->audtPunkteMin);
    else
        CreatePktArray(x, y, band->udtKennlinieMax, band->audtPunkteMax);
    return 0;
}

long Schutzkennlinie::InitKennlinieMin(long lngSicherungID, std::vector<double>& x, std::vector<double>& y)
{
    return initKennlinie(lngSicherungID, true, x, y);
}

long Schutzkennlinie::InitKennlinieMax(long lngSicherungID, std::vector<double>& x, std::vector<double>& y)
{
    return initKennlinie(lngSicherungID, false, x, y);
}

long Schutzkennlinie::beideAuswerten(const Kennlinienband* band, bool stromGesucht, double w, double& min, double& max)
{
    static const udtKennlinie leer;
    const auto frage = [&](const udtKennlinie& K, double& ergebnis) {
        return stromGesucht ? Get_Ip(K, w, ergebnis) : Get_t(K, w, ergebnis);
    };
    if (!band) {
        const bool okMin = frage(leer, min);
        const bool okMax = frage(leer, max);
        return okMin && okMax ? 0 : kAuswertungFehlgeschlagen;
    }
    // Enough for every current of a large plan; beyond it the band answers without keeping more.
    constexpr std::size_t kMaxAntworten = 1 << 14;
    auto& antworten = stromGesucht ? band->stroeme : band->zeiten;
    const auto schluessel = std::bit_cast<uint64_t>(w);
    if (const auto it = antworten.find(schluessel); it != antworten.end()) {
        min = it->second.first;
        max = it->second.second;
        return 0;
    }
    const bool okMin = frage(band->udtKennlinieMin, min);
    const bool okMax = frage(band->udtKennlinieMax, max);
    if (!(okMin && okMax))
        return kAuswertungFehlgeschlagen;
    if (antworten.size() < kMaxAntworten)
        antworten.emplace(schluessel, std::make_pair(min, max));
    return 0;
}

long Schutzkennlinie::GetAusschaltzeit(double dblI, double& dblTMin, double& dblTMax, long lngSicherungID)
{
    dblTMin = -1.0;
    dblTMax = -1.0;
    std::shared_ptr<const Kennlinienband> band = m_band;
    if (lngSicherungID >= 0) {
        band = PunkteLaden(lngSicherungID);
        if (!band)
            return kAuswertungFehlgeschlagen;
    }
    return beideAuswerten(band.get(), false, dblI, dblTMin, dblTMax);
}

long Schutzkennlinie::GetAusloesestrom(double dblT, double& dblIMin, double& dblIMax, long lngSicherungID)
{
    dblIMin = -1.0;
    dblIMax = -1.0;
    std::shared_ptr<const Kennlinienband> band = m_band;
    if (lngSicherungID >= 0) {
        band = PunkteLaden(lngSicherungID);
        if (!band)
            return kAuswertungFehlgeschlagen;
    }
    return beideAuswerten(band.get(), true, dblT, dblIMin, dblIMax);
}

const udtStuetzpunkt& Schutzkennlinie::punkt(bool minimum, bool erster) const
{
    if (!m_band)
        kp::raise(kp::err::Subscript);
    const auto& p = minimum ? m_band->audtPunkteMin : m_band->audtPunkteMax;
    if (p.empty())
        kp::raise(kp::err::Subscript);
    return erster ? p.front() : p.back();
}

double Schutzkennlinie::Ip_min_von() const { return punkt(true, true).dblI; }
double Schutzkennlinie::Ip_min_bis() const { return punkt(true, false).dblI; }
double Schutzkennlinie::Ip_max_von() const { return punkt(false, true).dblI; }
double Schutzkennlinie::Ip_max_bis() const { return punkt(false, false).dblI; }
double Schutzkennlinie::t_min_von() const { return punkt(true, true).dblT; }
double Schutzkennlinie::t_min_bis() const { return punkt(true, false).dblT; }
double Schutzkennlinie::t_max_von() const { return punkt(false, true).dblT; }
double Schutzkennlinie::t_max_bis() const { return punkt(false, false).dblT; }

bool Schutzkennlinie::PegasusMethode(double a, double b, double c, double d, double y, double x_max, double& x)
{
    return schutz::PegasusMethode(a, b, c, d, y, x_max, x);
}

bool Schutzkennlinie::SplineInterpolation(const std::vector<double>& T, const std::vector<double>& y,
                                          std::vector<double>& bs, std::vector<double>& cs, std::vector<double>& dS,
                                          int16_t& n)
{
    return schutz::SplineInterpolation(T, y, bs, cs, dS, n);
}

} // namespace schutz
