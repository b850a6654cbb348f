// Implementation of the characteristic object: the device database connection, the list queries, and
// the curve bands of the devices asked for, prepared once per device while the database is open.
#pragma once

#include "Schutz/Kennlinie.h"
#include "Schutz/QuenraSchutzExport.h"
#include "Schutz/clsKPSchutzkennlinie.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace schutz {

// Both curves of one device, prepared.
struct Kennlinienband {
    std::vector<udtStuetzpunkt> audtPunkteMin;
    std::vector<udtStuetzpunkt> audtPunkteMax;
    udtKennlinie udtKennlinieMin;
    udtKennlinie udtKennlinieMax;
    // Answers already given on both curves, by the bits of the current (Get_t) or time (Get_Ip) asked:
    // a check asks the same device at the same current for many alike circuits. Only evaluations that
    // succeeded are kept (they reported nothing), so a repeated question answers and reports as before.
    using Antworten = std::unordered_map<uint64_t, std::pair<double, double>>;
    mutable Antworten zeiten;
    mutable Antworten stroeme;
};

class KP_SCHUTZ_TEST_EXPORT Schutzkennlinie final : public clsKPSchutzkennlinie {
public:
    Schutzkennlinie();
    ~Schutzkennlinie() override;

    void* QueryInterface(std::string_view iid) override;

    long GetAusloesestrom(double dblT, double& dblIMin, double& dblIMax, long lngSicherungID = -1) override;
    bool OpenKennlinienDatabase(const QString& strPfad) override;
    void CloseKennlinienDatabase() override;
    kp::ado::ConnectionPtr cnnKennlinien() const override { return m_cnn; }
    kp::ado::RecordsetPtr rsBauformen(const QString& strGeraetekennung) override;
    kp::ado::RecordsetPtr rsCharakteristiken(const QString& strBauform) override;
    kp::ado::RecordsetPtr rsSicherungen(const QString& strBauform, const QString& strCharakteristik) override;
    long InitKennlinieMin(long lngSicherungID, std::vector<double>& x, std::vector<double>& y) override;
    long InitKennlinieMax(long lngSicherungID, std::vector<double>& x, std::vector<double>& y) override;
    long GetAusschaltzeit(double dblI, double& dblTMin, double& dblTMax, long lngSicherungID = -1) override;
    double Ip_min_von() const override;
    double Ip_min_bis() const override;
    double Ip_max_von() const override;
    double Ip_max_bis() const override;
    double t_min_von() const override;
    double t_min_bis() const override;
    double t_max_von() const override;
    double t_max_bis() const override;
    bool PegasusMethode(double a, double b, double c, double d, double y, double x_max, double& x) override;
    bool SplineInterpolation(const std::vector<double>& T, const std::vector<double>& y, std::vector<double>& bs,
                             std::vector<double>& cs, std::vector<double>& dS, int16_t& n) override;
    bool PARVIONFindParamByImin(const QString& strGKennung, double dblI, const QString& strCharakteristik,
                                QString& strBauform, double& dblNennstrom, long& lngSicherungID) override;

    // The band loaded last (nullptr before the first successful load).
    std::shared_ptr<const Kennlinienband> band() const { return m_band; }
    // Number of database loads since the object was made (the cache's effect is observable in tests).
    long anzahlLadevorgaenge() const { return m_ladevorgaenge; }

    // The device's band from the cache or the database; made current on success. nullptr after a
    // reported failure, the current band unchanged.
    std::shared_ptr<const Kennlinienband> PunkteLaden(long lngSicherungID);

private:
    std::vector<udtStuetzpunkt> leseKurve(long lngSicherungID, bool minimum);
    long initKennlinie(long lngSicherungID, bool minimum, std::vector<double>& x, std::vector<double>& y);
    // Both curves of band (none: the empty curve) at w; times at a current or currents at a time.
    long beideAuswerten(const Kennlinienband* band, bool stromGesucht, double w, double& min, double& max);
    const udtStuetzpunkt& punkt(bool minimum, bool erster) const;
    kp::ado::RecordsetPtr liste(const char* proc, const QString& sql, const std::vector<QVariant>& params);

    kp::ado::ConnectionPtr m_cnn;
    std::shared_ptr<const Kennlinienband> m_band;
    // The prepared curves, kept while the database is closed; they answer only while it is open.
    std::map<long, std::shared_ptr<const Kennlinienband>> m_cache;
    // The file the cache was prepared from, as it was when opened.
    struct DateiStand {
        QString pfad;
        QDateTime geaendert;
        qint64 groesse = -1;
        bool operator==(const DateiStand&) const = default;
    };
    DateiStand m_cacheStand;
    long m_ladevorgaenge = 0;
};

} // namespace schutz
