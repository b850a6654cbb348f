// The characteristic object of the protective-device component: the read-only device database
// "Schutzmodul.mdb", its list queries and catalogue look-up, and the minimum/maximum time-current curves
// of one device at a time with trip time at a current and trip current at a time.
//
// Header-only interface: the plan editor library calls it through clsKPSchutz::oSchutzkennlinien()
// without linking this library. Callers open the database (OpenKennlinienDatabase with the program
// folder) around their questions and close it afterwards; one close ends it for every user.
//
// Results of the trip questions, for the branch calculations and checks:
//  - GetAusschaltzeit / GetAusloesestrom answer 0 when both values are real; they answer
//    kAuswertungFehlgeschlagen (-1) when the device could not be loaded or a curve could not be evaluated,
//    and then every failed value is -1.0. Real times and currents are always > 0, so `value > 0` tells a
//    real figure from a failure. A failed evaluation must never count as "disconnects in time": a check
//    that meets one must fail (or be reported), not pass and not skip the device.
//  - Prepared curves are kept per device key while the database stays open (it is read-only), so a
//    repeated question for a device takes microseconds. Closing or reopening the database drops them.
//  - A key >= 0 loads that device (and makes it the one the range getters and the key -1 refer to);
//    a failed load keeps the device loaded before, and the question answers the failure.
#pragma once

#include "Schutz/QuenraSchutzExport.h"
#include "interfaces/IObject.h"
#include "interfaces/IQuenraSchutz.h"
#include "interfaces/ISchutzDatenbank.h"
#include "interfaces/ISchutzKennlinie.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <cstdint>
#include <vector>

class KP_SCHUTZ_EXPORT clsKPSchutzkennlinie : public kp::IObject,
                                              public ISchutzKennlinie,
                                              public ISchutzDatenbank,
                                              public ISchutzParvion {
public:
    static constexpr std::string_view IID = "{6F1C2B4E-0003-4000-8000-4B50534B4C01}";
    static constexpr long kAuswertungFehlgeschlagen = -1;

    // Trip current in A at time dblT (s) on the minimum and the maximum curve.
    long GetAusloesestrom(double dblT, double& dblIMin, double& dblIMax, long lngSicherungID = -1) override = 0;

    // True when the database below strPfad ("Datenbank/Schutzmodul.mdb") is open; else a message naming
    // the file, and false.
    bool OpenKennlinienDatabase(const QString& strPfad) override = 0;
    // Closes and forgets the connection; never fails.
    void CloseKennlinienDatabase() override = 0;
    virtual kp::ado::ConnectionPtr cnnKennlinien() const = 0;

    // Designs of a device kind (column BAUFORM), characteristics of a design (CHARAKTERISTIK, each once),
    // devices of a design and characteristic (ID, IBEMESSUNG by rated current). A new read-only recordset
    // on its first row; the recordset object even when the query failed (then not open).
    virtual kp::ado::RecordsetPtr rsBauformen(const QString& strGeraetekennung) = 0;
    virtual kp::ado::RecordsetPtr rsCharakteristiken(const QString& strBauform) = 0;
    virtual kp::ado::RecordsetPtr rsSicherungen(const QString& strBauform, const QString& strCharakteristik) = 0;

    // Loads the device and samples its minimum (maximum) curve for drawing: x currents in A, y times in s,
    // 20 pairs per interval plus the last point. 0, or kAuswertungFehlgeschlagen with x and y empty when
    // the device could not be loaded.
    virtual long InitKennlinieMin(long lngSicherungID, std::vector<double>& x, std::vector<double>& y) = 0;
    virtual long InitKennlinieMax(long lngSicherungID, std::vector<double>& x, std::vector<double>& y) = 0;

    // Trip time in s at current dblI (A) on the minimum and the maximum curve.
    long GetAusschaltzeit(double dblI, double& dblTMin, double& dblTMax, long lngSicherungID = -1) override = 0;

    // First and last support point of each curve of the loaded device. Raise run-time error 9 when no
    // device has been loaded yet.
    virtual double Ip_min_von() const = 0;
    virtual double Ip_min_bis() const = 0;
    virtual double Ip_max_von() const = 0;
    virtual double Ip_max_bis() const = 0;
    virtual double t_min_von() const = 0;
    virtual double t_min_bis() const = 0;
    virtual double t_max_von() const = 0;
    virtual double t_max_bis() const = 0;

    // The root search and the natural cubic spline the curves are built with (see Schutz/Kennlinie.h).
    virtual bool PegasusMethode(double a, double b, double c, double d, double y, double x_max, double& x) = 0;
    virtual bool SplineInterpolation(const std::vector<double>& T, const std::vector<double>& y,
                                     std::vector<double>& bs, std::vector<double>& cs, std::vector<double>& dS,
                                     int16_t& n) = 0;

    // The catalogue entry of kind strGKennung and characteristic strCharakteristik with a rated current of
    // at least dblI: the design that sorts first, and in it the smallest such rating, with its device key
    // (0 when the device table has none). False with "", -1 and 0 when there is none.
    bool PARVIONFindParamByImin(const QString& strGKennung, double dblI, const QString& strCharakteristik,
                                QString& strBauform, double& dblNennstrom, long& lngSicherungID) override = 0;
};
