// The delivered device database: every curve of every device checked, as the program evaluates it
// (splines, 1 % current steps), against this file's own copy of the standards' figures and for shape
// (ordered points, minimum below maximum, no wiggles), plus spot checks of real devices.
#include "Schutz/QuenraSchutz.h"
#include "Schutz/Schutzkennlinie.h"
#include "interfaces/ISchutzKennlinie.h"
#include "Schutz/tests/SchutzTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace schutz;

namespace {

constexpr double kIkMax = 50000.0; // largest short-circuit current of a building the curves must reach
constexpr double kSchritt = 1.01;  // current step of the sampled checks
// Numerical noise the splines leave on a level of a staircase, decades: far below anything a reading
// of a curve could notice, far above the rounding of the support points.
constexpr double kRauschen = 1e-6;
// A step of a staircase maximum curve begins at its guaranteed current and is down within this share
// above it; up to the current itself the level above holds.
constexpr double kStufe = 5e-5;

struct Geraet {
    long id;
    QString bauform;
    QString charakteristik;
    double In;
};

class Datenbank : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kl.OpenKennlinienDatabase(programmOrdner()));
        auto rs = kl.cnnKennlinien()->Execute("Select ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG From SICHERUNG Order By ID");
        for (; !rs->Eof(); rs->MoveNext())
            geraete.push_back({rs->value("ID").toLongLong(), rs->value("BAUFORMKENNUNG").toString(),
                               rs->value("CHARAKTERISTIK").toString(), rs->value("IBEMESSUNG").toDouble()});
    }

    long id(const QString& bauform, const QString& charakteristik, double In) const
    {
        for (const Geraet& g : geraete)
            if (g.bauform == bauform && g.charakteristik == charakteristik && g.In == In)
                return g.id;
        return -1;
    }

    double zeit(long geraet, double i, bool maximum)
    {
        double tMin = 0, tMax = 0;
        EXPECT_EQ(kl.GetAusschaltzeit(i, tMin, tMax, geraet), 0) << geraet << " at " << i;
        return maximum ? tMax : tMin;
    }

    ErrPtnrFixture e;
    Schutzkennlinie kl;
    std::vector<Geraet> geraete;
};

std::string name(const Geraet& g)
{
    return QStringLiteral("%1 %2 %3 A (ID %4)").arg(g.bauform, g.charakteristik).arg(g.In).arg(g.id).toStdString();
}

} // namespace

TEST_F(Datenbank, EveryCurveIsOrderedAndSpansTheInstallation)
{
    ASSERT_GE(geraete.size(), 90u);
    for (const Geraet& g : geraete) {
        ASSERT_TRUE(kl.PunkteLaden(g.id)) << name(g);
        const auto band = kl.band();
        for (const auto* punkte : {&band->audtPunkteMin, &band->audtPunkteMax}) {
            const bool maximum = punkte == &band->audtPunkteMax;
            ASSERT_GE(punkte->size(), 4u) << name(g);
            for (std::size_t i = 0; i < punkte->size(); ++i) {
                EXPECT_GT((*punkte)[i].dblI, 0) << name(g);
                EXPECT_GT((*punkte)[i].dblT, 0) << name(g);
                // The levels of a staircase keep their time; the current always rises.
                if (i > 0) {
                    EXPECT_GT((*punkte)[i].dblI, (*punkte)[i - 1].dblI) << name(g) << " point " << i;
                    EXPECT_LE((*punkte)[i].dblT, (*punkte)[i - 1].dblT) << name(g) << " point " << i;
                }
            }
            // From about the rating (or the residual current's non-operating half) to the largest
            // short-circuit current, and from an hour to tens of milliseconds (tenths on breakers' maxima).
            EXPECT_GE(punkte->front().dblI, 0.5 * g.In) << name(g);
            EXPECT_LE(punkte->front().dblI, 2.1 * g.In) << name(g);
            EXPECT_GE(punkte->front().dblT, 3600.0) << name(g);
            EXPECT_GE(punkte->back().dblI, kIkMax) << name(g);
            EXPECT_LE(punkte->back().dblT, maximum ? 0.2 : 0.04) << name(g);
        }
    }
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(Datenbank, MinimumStaysBelowMaximumAndNeitherCurveBendsBack)
{
    for (const Geraet& g : geraete) {
        ASSERT_TRUE(kl.PunkteLaden(g.id)) << name(g);
        const auto band = kl.band();
        const double von = std::max(band->audtPunkteMin.front().dblI, band->audtPunkteMax.front().dblI);
        double tMinVorher = INFINITY, tMaxVorher = INFINITY;
        int fehler = 0;
        for (double i = von; i <= kIkMax && fehler < 3; i *= 1.01) {
            double tMin = 0, tMax = 0;
            ASSERT_TRUE(Get_t(band->udtKennlinieMin, i, tMin)) << name(g);
            ASSERT_TRUE(Get_t(band->udtKennlinieMax, i, tMax)) << name(g);
            // Sampled at 1 % steps: a crossing or a rise of the time with the current is a faulty curve.
            const double tol = std::pow(10.0, kRauschen);
            if (!(tMin <= tMax * tol) || tMin > tMinVorher * tol || tMax > tMaxVorher * tol) {
                ADD_FAILURE() << name(g) << " at " << i << " A: min " << tMin << " s, max " << tMax << " s";
                ++fehler;
            }
            tMinVorher = tMin;
            tMaxVorher = tMax;
        }
        // Within every interval both splines run one way: the current rises, the time falls (no loops).
        for (const auto* k : {&band->udtKennlinieMin, &band->udtKennlinieMax}) {
            for (std::size_t j = 0; j + 1 < k->adblS.size(); ++j) {
                const double h = k->adblS[j + 1] - k->adblS[j];
                double logIVorher = k->adblLogI[j], logTVorher = k->adblLogT[j];
                for (int m = 1; m <= 16; ++m) {
                    const double u = h * m / 16;
                    const double logI = ((u * k->adblDI[j] + k->adblCI[j]) * u + k->adblBI[j]) * u + k->adblLogI[j];
                    const double logT = ((u * k->adblDT[j] + k->adblCT[j]) * u + k->adblBT[j]) * u + k->adblLogT[j];
                    EXPECT_GE(logI, logIVorher - kRauschen) << name(g) << " interval " << j;
                    EXPECT_LE(logT, logTVorher + kRauschen) << name(g) << " interval " << j;
                    logIVorher = logI;
                    logTVorher = logT;
                }
            }
        }
    }
}

TEST_F(Datenbank, FusesMeetTheGatesOfIec60269)
{
    // In: Imin(10 s), Imax(5 s), Imin(0.1 s), Imax(0.1 s) of the gG/gL characteristic.
    const std::map<double, std::array<double, 4>> gates = {
        {2, {3.7, 9.2, 6.0, 23}}, {4, {7.8, 18.5, 14, 47}}, {6, {11, 28, 26, 72}}, {10, {22, 46.5, 47, 110}},
        {16, {33, 65, 85, 150}}, {20, {42, 85, 110, 200}}, {25, {52, 110, 150, 260}}, {32, {75, 150, 200, 350}},
        {40, {95, 190, 260, 450}}, {50, {125, 250, 350, 610}}, {63, {160, 320, 450, 820}},
        {80, {215, 425, 610, 1100}}, {100, {290, 580, 820, 1450}}, {125, {355, 715, 1100, 1910}},
        {160, {465, 950, 1450, 2590}}, {200, {610, 1250, 1910, 3420}}, {250, {750, 1650, 2590, 4500}},
        {315, {1050, 2200, 3420, 6000}}, {400, {1420, 2840, 4500, 8060}}, {500, {1780, 3800, 6000, 10600}},
        {630, {2200, 5100, 8060, 14140}},
    };
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.charakteristik != "gL")
            continue;
        ASSERT_TRUE(gates.count(g.In)) << name(g);
        const auto& gt = gates.at(g.In);
        const double tol = 1 + 1e-9;
        EXPECT_GE(zeit(g.id, gt[0], false) * tol, 10.0) << name(g);
        EXPECT_LE(zeit(g.id, gt[1], true), 5.0 * tol) << name(g);
        EXPECT_GE(zeit(g.id, gt[2], false) * tol, 0.1) << name(g);
        EXPECT_LE(zeit(g.id, gt[3], true), 0.1 * tol) << name(g);
        // Conventional currents: no melting at Inf, melting at If within the conventional time.
        const double knf = g.In <= 4 ? 1.5 : g.In < 16 ? 1.5 : 1.25;
        const double kf = g.In <= 4 ? 2.1 : g.In < 16 ? 1.9 : 1.6;
        const double tc = g.In <= 63 ? 3600 : g.In <= 160 ? 7200 : g.In <= 400 ? 10800 : 14400;
        EXPECT_GE(zeit(g.id, knf * g.In, false) * tol, tc) << name(g);
        EXPECT_LE(zeit(g.id, kf * g.In, true), tc * tol) << name(g);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 60);
}

TEST_F(Datenbank, FusesLetThroughTheI2tOfIec60269AtTenMilliseconds)
{
    // IEC 60269-1 Table 7, gG: minimum pre-arcing and maximum operating I^2 t at 0.01 s, A^2 s.
    const std::map<double, std::pair<double, double>> i2t = {
        {16, {0.3e3, 1.0e3}},    {20, {0.5e3, 1.8e3}},     {25, {1.0e3, 3.0e3}},     {32, {1.8e3, 5.0e3}},
        {40, {3.0e3, 9.0e3}},    {50, {5.0e3, 16.0e3}},    {63, {9.0e3, 27.0e3}},    {80, {16.0e3, 46.0e3}},
        {100, {27.0e3, 86.0e3}}, {125, {46.0e3, 140.0e3}}, {160, {86.0e3, 250.0e3}}, {200, {140.0e3, 400.0e3}},
        {250, {250.0e3, 760.0e3}}, {315, {400.0e3, 1300.0e3}}, {400, {760.0e3, 2250.0e3}},
        {500, {1300.0e3, 3800.0e3}}, {630, {2250.0e3, 7500.0e3}},
    };
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.charakteristik != "gL" || !i2t.count(g.In))
            continue;
        const auto [minimal, maximal] = i2t.at(g.In);
        double iMin = 0, iMax = 0;
        ASSERT_EQ(kl.GetAusloesestrom(0.01, iMin, iMax, g.id), 0) << name(g);
        const double vorlicht = iMin * iMin * 0.01, ausschalt = iMax * iMax * 0.01;
        // Both within the table's band; the minimum curve claims no more pre-arcing I^2 t than the
        // table guarantees (selectivity), the maximum curve no less let-through (cable protection).
        EXPECT_GE(vorlicht, minimal * 0.999) << name(g);
        EXPECT_LE(vorlicht, minimal * 1.01) << name(g);
        EXPECT_LE(ausschalt, maximal * 1.001) << name(g);
        EXPECT_GE(ausschalt, maximal * 0.99) << name(g);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 48);
}

TEST_F(Datenbank, CircuitBreakersMeetTheBandsOfIec60898)
{
    const std::map<QString, std::pair<double, double>> baender = {{"B", {3, 5}}, {"C", {5, 10}}, {"D", {10, 20}}};
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.bauform != "LS")
            continue;
        const auto [klo, khi] = baender.at(g.charakteristik);
        const double tol = 1 + 1e-9;
        EXPECT_GE(zeit(g.id, 1.13 * g.In, false) * tol, 3600) << name(g);
        EXPECT_LE(zeit(g.id, 1.45 * g.In, true), 3600 * tol) << name(g);
        EXPECT_GE(zeit(g.id, 2.55 * g.In, false) * tol, 1.0) << name(g);
        EXPECT_LE(zeit(g.id, 2.55 * g.In, true), (g.In <= 32 ? 60 : 120) * tol) << name(g);
        EXPECT_GE(zeit(g.id, klo * g.In, false) * tol, 0.1) << name(g);
        EXPECT_LE(zeit(g.id, khi * g.In * (1 + kStufe), true), 0.1 * tol) << name(g);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 30);
}

// Below the upper instantaneous current only the thermal release is guaranteed (2.55 In: 60 s, 120 s
// above 32 A): the maximum curve may promise no disconnection within 5 s anywhere up to k In, and just
// above it (the step) it promises 0.1 s.
TEST_F(Datenbank, CircuitBreakersPromiseShortTimesOnlyFromTheirInstantaneousCurrent)
{
    const std::map<QString, double> k = {{"B", 5}, {"C", 10}, {"D", 20}};
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.bauform != "LS")
            continue;
        ASSERT_TRUE(kl.PunkteLaden(g.id)) << name(g);
        const double iK = k.at(g.charakteristik) * g.In;
        const double von = kl.band()->audtPunkteMax.front().dblI;
        int fehler = 0;
        for (double i = iK / kSchritt; i >= von && fehler < 3; i /= kSchritt)
            if (!(zeit(g.id, i, true) > 5.0)) {
                ADD_FAILURE() << name(g) << ": " << zeit(g.id, i, true) << " s at " << i / g.In << " In";
                ++fehler;
            }
        for (double i = iK * (1 + kStufe); i <= kIkMax && fehler < 3; i *= kSchritt)
            if (!(zeit(g.id, i, true) <= 0.1)) {
                ADD_FAILURE() << name(g) << ": " << zeit(g.id, i, true) << " s at " << i / g.In << " In";
                ++fehler;
            }
        // The disconnection current for 0.1, 0.2, 0.4 and 5 s is k In, or the hair above it the fall takes.
        for (double t : {0.1, 0.2, 0.4, 5.0}) {
            double iMin = 0, iMax = 0;
            ASSERT_EQ(kl.GetAusloesestrom(t, iMin, iMax, g.id), 0) << name(g);
            EXPECT_LE(iMax, iK * (1 + kStufe)) << name(g) << " " << t << " s";
            EXPECT_GE(iMax, iK) << name(g) << " " << t << " s";
        }
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 30);
}

// A guaranteed time holds from its current on and not a hair before: the program's own evaluation,
// asked 0.01 % and 0.00001 % below each guaranteed current of every delivered breaker and residual-current
// device, answers more than the guaranteed time, indeed still the time guaranteed below that current; the
// steps of the curves begin at their currents, and 0.005 % above them the guaranteed time holds.
TEST_F(Datenbank, NoGuaranteedTimeIsCreditedBelowItsCurrent)
{
    struct Garantie {
        double strom; // A
        double zeit;  // s, from this current on
        double davor; // s, what holds just below it
        bool stufe;   // the maximum curve steps down to the time here
    };
    const std::map<QString, double> khi = {{"B", 5}, {"C", 10}, {"D", 20}};
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        std::vector<Garantie> garantien;
        if (g.bauform == "LS") {
            // IEC 60898-1 Table 7: 2.55 In within 60 s (120 s above 32 A), k In (B 5, C 10, D 20) within
            // 0.1 s; between the two only the 2.55 In time. (1.45 In within 1 h is where the curve begins.)
            const double t255 = g.In <= 32 ? 60.0 : 120.0;
            garantien = {{2.55 * g.In, t255, t255, false}, {khi.at(g.charakteristik) * g.In, 0.1, t255, true}};
        } else if (g.bauform == "FI") {
            // IEC 61008-1 / 61009-1 Table 1, maximum break times at IΔn, 2 IΔn and 5 IΔn (0.25 A for
            // IΔn <= 30 mA): 0.3, 0.15, 0.04 s; type S 0.5, 0.2, 0.15 s. Below IΔn nothing within the hour.
            const bool s = g.charakteristik == "S";
            const double i5 = g.In <= 0.03 ? 0.25 : 5 * g.In;
            const double t1 = s ? 0.5 : 0.3, t2 = s ? 0.2 : 0.15, t5 = s ? 0.15 : 0.04;
            garantien = {{g.In, t1, 3600, true}, {2 * g.In, t2, t1, true}, {i5, t5, t2, true}};
        } else {
            continue;
        }
        const double tol = std::pow(10.0, kRauschen);
        for (const Garantie& gar : garantien) {
            for (const double knapp : {gar.strom * (1 - 1e-4), gar.strom * (1 - 1e-7)}) {
                const double t = zeit(g.id, knapp, true);
                EXPECT_GT(t, gar.zeit) << name(g) << " at " << knapp << " A";
                EXPECT_GE(t * tol, gar.davor) << name(g) << " at " << knapp << " A";
            }
            const double ab = gar.stufe ? gar.strom * (1 + kStufe) : gar.strom;
            EXPECT_LE(zeit(g.id, ab, true), gar.zeit) << name(g) << " at " << ab << " A";
        }
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 38);

    // The figures that showed the fault: a B16 at 79.95 A answered 0.314 s and passed a 0.4 s limit, at
    // 79.999 A 0.132 s; the 30 mA device at 29.98 mA and at 0.0299995 A 2.46 s. Just below the step the
    // levels above hold: the 60 s of 2.55 In, and no operation promised within the hour below IΔn.
    const long b16 = id("LS", "B", 16), fi30 = id("FI", "A", 0.03);
    ASSERT_GT(b16, 0);
    ASSERT_GT(fi30, 0);
    EXPECT_GT(zeit(b16, 79.95, true), 59.9);
    EXPECT_GT(zeit(b16, 79.999, true), 59.9);
    EXPECT_GT(zeit(fi30, 0.02998, true), 3599.0);
    EXPECT_GT(zeit(fi30, 0.0299995, true), 3599.0);
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(Datenbank, ResidualCurrentDevicesMeetTheBreakTimesOfIec61008)
{
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.bauform != "FI")
            continue;
        const bool s = g.charakteristik == "S";
        const double i5 = g.In <= 0.03 ? 0.25 : 5 * g.In;
        const double tol = 1 + 1e-9;
        const double ab = 1 + kStufe; // the step just above the current
        EXPECT_LE(zeit(g.id, g.In * ab, true), (s ? 0.5 : 0.3) * tol) << name(g);
        EXPECT_LE(zeit(g.id, 2 * g.In * ab, true), (s ? 0.2 : 0.15) * tol) << name(g);
        EXPECT_LE(zeit(g.id, i5 * ab, true), (s ? 0.15 : 0.04) * tol) << name(g);
        EXPECT_LE(zeit(g.id, 500, true), (s ? 0.15 : 0.04) * tol) << name(g);
        if (s) {
            EXPECT_GE(zeit(g.id, g.In, false) * tol, 0.13) << name(g);
            EXPECT_GE(zeit(g.id, 2 * g.In, false) * tol, 0.06) << name(g);
            EXPECT_GE(zeit(g.id, i5, false) * tol, 0.05) << name(g);
        }
        // Below half the rated residual current the device does not operate.
        EXPECT_GE(zeit(g.id, 0.5 * g.In, false) * tol, 3600) << name(g);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 8);
}

// A break time holds from its residual current on, and between two tabulated currents only the time of
// the lower one: the maximum curve is a staircase that interpolation never undercuts, with nothing
// promised below the rated residual current.
TEST_F(Datenbank, ResidualCurrentDevicesBreakOnAStaircase)
{
    int geprueft = 0;
    for (const Geraet& g : geraete) {
        if (g.bauform != "FI")
            continue;
        const bool s = g.charakteristik == "S";
        const double i5 = g.In <= 0.03 ? 0.25 : 5 * g.In;
        const std::vector<std::pair<double, double>> stufen = {
            {g.In, s ? 0.5 : 0.3}, {2 * g.In, s ? 0.2 : 0.15}, {i5, s ? 0.15 : 0.04}, {kIkMax, 0}};
        const double tol = std::pow(10.0, kRauschen);
        int fehler = 0;
        auto pruefe = [&](double i, double tVon, double tBis) {
            const double t = zeit(g.id, i, true);
            // Never above the guaranteed time, not even by rounding: a check against a permitted time
            // equal to it (0.2 s of a type S device) must hold.
            if (fehler < 3 && !(t >= tVon / tol && t <= tBis)) {
                ADD_FAILURE() << name(g) << ": " << t << " s at " << i / g.In << " IΔn";
                ++fehler;
            }
        };
        for (std::size_t a = 0; a + 1 < stufen.size(); ++a) {
            const auto [von, t] = stufen[a];
            const double bis = stufen[a + 1].first;
            for (double i = von * (1 + kStufe); i <= bis; i *= kSchritt)
                pruefe(i, 0, t);
            for (double i = bis / kSchritt; i >= von; i /= kSchritt)
                pruefe(i, t, INFINITY);
        }
        ASSERT_TRUE(kl.PunkteLaden(g.id)) << name(g);
        const double anfang = kl.band()->audtPunkteMax.front().dblI;
        for (double i = g.In / kSchritt; i >= anfang / 2; i /= kSchritt)
            pruefe(i, 3600, INFINITY);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 8);
}

// The gG gates depend on the rating, not on the size: the NH0 fuses of size 0 (to 160 A), which older
// project files use, carry the support points of the NH00 fuse of their rating, and come after every
// other device, so that the keys stored in project files still name the same devices.
TEST_F(Datenbank, Nh0FusesCarryTheCurvesOfTheirRating)
{
    auto punkte = [&](long geraet) {
        std::vector<std::array<double, 3>> p;
        auto rs = kl.cnnKennlinien()->Execute(
            "Select I, Coalesce(tMin, -1), Coalesce(tMax, -1) From Stuetzpunkt Where SicherungID = ? Order By ID",
            {QVariant::fromValue<qlonglong>(geraet)});
        for (; !rs->Eof(); rs->MoveNext())
            p.push_back({rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble()});
        return p;
    };
    std::vector<double> stroeme;
    long vorher = 0;
    for (const Geraet& g : geraete) {
        if (g.bauform != "NH0") {
            EXPECT_LT(g.id, id("NH0", "gL", 6)) << name(g);
            continue;
        }
        EXPECT_EQ(g.charakteristik, "gL");
        EXPECT_GT(g.id, vorher);
        vorher = g.id;
        stroeme.push_back(g.In);
        const long nh00 = id("NH00", "gL", g.In);
        ASSERT_GT(nh00, 0) << name(g);
        EXPECT_EQ(punkte(g.id), punkte(nh00)) << name(g);
    }
    EXPECT_EQ(stroeme, (std::vector<double>{6, 10, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160}));
    // Offered wherever NH fuses are, and left out of the inverter import's catalogue.
    for (const QString art : {"F", "HAK", "FLT"}) {
        QStringList bauformen;
        for (auto rs = kl.rsBauformen(art); !rs->Eof(); rs->MoveNext())
            bauformen << rs->value("BAUFORM").toString();
        EXPECT_TRUE(bauformen.contains("NH0")) << art.toStdString();
    }
    EXPECT_EQ(
        kl.cnnKennlinien()->Execute("Select Count(*) From KATALOG Where BAUFORMKENNUNG = 'NH0'")->value(0).toInt(), 0);
}

TEST_F(Datenbank, A16AFuseMeltsBetweenItsTenAndFiveSecondGateCurrents)
{
    const long d16 = id("D", "gL", 16);
    ASSERT_GT(d16, 0);
    double iMin = 0, iMax = 0;
    EXPECT_EQ(kl.GetAusloesestrom(10.0, iMin, iMax, d16), 0);
    EXPECT_GE(iMin, 33.0 * (1 - 1e-9));
    EXPECT_EQ(kl.GetAusloesestrom(5.0, iMin, iMax, d16), 0);
    EXPECT_LE(iMax, 65.0 * (1 + 1e-9));
    EXPECT_NEAR(iMax, 65.0, 1e-9); // the 5 s gate is a support point of the maximum curve
    double tMin = 0, tMax = 0;
    EXPECT_EQ(kl.GetAusschaltzeit(150.0, tMin, tMax, d16), 0);
    EXPECT_NEAR(tMax, 0.1, 1e-12);
    EXPECT_LT(tMin, tMax);
}

TEST_F(Datenbank, EveryDesignOfEveryKindHasDevicesAndCatalogueRows)
{
    for (const QString art : {"F", "HAK", "FLT", "LS", "FI", "SHLS"}) {
        auto rsB = kl.rsBauformen(art);
        ASSERT_FALSE(rsB->Eof()) << art.toStdString();
        for (; !rsB->Eof(); rsB->MoveNext()) {
            const QString bauform = rsB->value("BAUFORM").toString();
            auto rsC = kl.rsCharakteristiken(bauform);
            ASSERT_FALSE(rsC->Eof()) << bauform.toStdString();
            for (; !rsC->Eof(); rsC->MoveNext()) {
                auto rsS = kl.rsSicherungen(bauform, rsC->value("CHARAKTERISTIK").toString());
                EXPECT_FALSE(rsS->Eof());
                QString b;
                double nenn = 0;
                long id = 0;
                const QString c = rsC->value("CHARAKTERISTIK").toString();
                EXPECT_TRUE(kl.PARVIONFindParamByImin(art, 0.001, c, b, nenn, id));
                // Every catalogue entry is a device with curves: its key names it.
                auto rsK = kl.rsSicherungen(b, c);
                bool blnGefunden = false;
                for (; !rsK->Eof(); rsK->MoveNext())
                    blnGefunden = blnGefunden || (rsK->value("ID").toInt() == id && rsK->value("IBEMESSUNG").toDouble() == nenn);
                EXPECT_TRUE(blnGefunden) << art.toStdString() << " " << b.toStdString() << " " << nenn << " " << id;
            }
        }
    }
    EXPECT_TRUE(e.fake->reports.empty());
}

// The plan editor keeps only the component's main object and asks its trip questions through
// ISchutzKennlinie; the answers must be the characteristic object's own.
TEST_F(Datenbank, TripQuestionsThroughTheMainObjectReachTheCurves)
{
    const long d16 = id("D", "gL", 16);
    ASSERT_GT(d16, 0);
    std::shared_ptr<clsKPSchutz> schutz = CreateKPSchutz();
    std::shared_ptr<kp::IObject> alsObjekt = schutz;
    std::shared_ptr<ISchutzKennlinie> fragen = kp::query<ISchutzKennlinie>(alsObjekt);
    ASSERT_TRUE(fragen);
    ASSERT_TRUE(schutz->oSchutzkennlinien()->OpenKennlinienDatabase(programmOrdner()));
    double tMin = 0, tMax = 0, tMinDirekt = 0, tMaxDirekt = 0;
    EXPECT_EQ(fragen->GetAusschaltzeit(150.0, tMin, tMax, d16), 0);
    EXPECT_EQ(kl.GetAusschaltzeit(150.0, tMinDirekt, tMaxDirekt, d16), 0);
    EXPECT_EQ(tMin, tMinDirekt);
    EXPECT_EQ(tMax, tMaxDirekt);
    schutz->oSchutzkennlinien()->CloseKennlinienDatabase();
    // With the database closed the answer is a failure, never a time.
    EXPECT_EQ(fragen->GetAusschaltzeit(150.0, tMin, tMax, d16), ISchutzKennlinie::kAuswertungFehlgeschlagen);
    EXPECT_EQ(tMax, -1.0);
}

// The interval search bisects on a monotone axis; on every delivered curve it must pick what the linear
// search picks: every answer equal to the bit, at 1 % steps and on and next to every support point.
TEST_F(Datenbank, BisectedLookupsAnswerAsTheLinearSearch)
{
    const auto gleich = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Geraet& g : geraete) {
        ASSERT_TRUE(kl.PunkteLaden(g.id)) << name(g);
        const auto band = kl.band();
        for (const bool maximum : {false, true}) {
            const udtKennlinie& K = maximum ? band->udtKennlinieMax : band->udtKennlinieMin;
            const auto& punkte = maximum ? band->audtPunkteMax : band->audtPunkteMin;
            // The delivered curves rise in current and fall in time: the bisection is what they use.
            ASSERT_EQ(K.intRichtungI, 1) << name(g);
            ASSERT_EQ(K.intRichtungT, -1) << name(g);
            udtKennlinie linear = K;
            linear.intRichtungI = 0;
            linear.intRichtungT = 0;
            std::vector<double> stroeme, zeiten;
            for (double i = punkte.front().dblI / 2; i <= punkte.back().dblI * 2; i *= 1.03)
                stroeme.push_back(i);
            for (double t = punkte.back().dblT / 2; t <= punkte.front().dblT * 2; t *= 1.03)
                zeiten.push_back(t);
            for (const udtStuetzpunkt& p : punkte) {
                for (const double i : {std::nextafter(p.dblI, 0.0), p.dblI, std::nextafter(p.dblI, INFINITY)})
                    stroeme.push_back(i);
                for (const double t : {std::nextafter(p.dblT, 0.0), p.dblT, std::nextafter(p.dblT, INFINITY)})
                    zeiten.push_back(t);
            }
            int fehler = 0;
            for (const bool zeitGesucht : {true, false}) {
                for (const double w : zeitGesucht ? stroeme : zeiten) {
                    double neu = 0, alt = 0;
                    const bool okNeu = zeitGesucht ? Get_t(K, w, neu) : Get_Ip(K, w, neu);
                    const bool okAlt = zeitGesucht ? Get_t(linear, w, alt) : Get_Ip(linear, w, alt);
                    if (fehler < 3 && (okNeu != okAlt || !gleich(neu, alt))) {
                        ADD_FAILURE() << name(g) << (maximum ? " max" : " min") << (zeitGesucht ? " t at " : " I at ")
                                      << w << ": " << neu << " against " << alt;
                        ++fehler;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(e.fake->reports.empty());
}

// Answers are kept per device for repeated questions: the same figures again, and a failure is never
// kept, so a repeated failing question fails and reports again.
TEST_F(Datenbank, RepeatedTripQuestionsAnswerAlikeAndFailuresReportEachTime)
{
    const long d16 = id("D", "gL", 16);
    ASSERT_GT(d16, 0);
    ASSERT_TRUE(kl.PunkteLaden(d16));
    const auto band = kl.band();
    double tMinDirekt = 0, tMaxDirekt = 0, iMinDirekt = 0, iMaxDirekt = 0;
    ASSERT_TRUE(Get_t(band->udtKennlinieMin, 150.0, tMinDirekt));
    ASSERT_TRUE(Get_t(band->udtKennlinieMax, 150.0, tMaxDirekt));
    ASSERT_TRUE(Get_Ip(band->udtKennlinieMin, 5.0, iMinDirekt));
    ASSERT_TRUE(Get_Ip(band->udtKennlinieMax, 5.0, iMaxDirekt));
    for (int mal = 0; mal < 2; ++mal) {
        double tMin = 0, tMax = 0, iMin = 0, iMax = 0;
        EXPECT_EQ(kl.GetAusschaltzeit(150.0, tMin, tMax, d16), 0);
        EXPECT_EQ(kl.GetAusloesestrom(5.0, iMin, iMax, d16), 0);
        EXPECT_EQ(tMin, tMinDirekt);
        EXPECT_EQ(tMax, tMaxDirekt);
        EXPECT_EQ(iMin, iMinDirekt);
        EXPECT_EQ(iMax, iMaxDirekt);
    }
    EXPECT_TRUE(e.fake->reports.empty());
    for (int mal = 1; mal <= 2; ++mal) {
        double tMin = 0, tMax = 0;
        EXPECT_EQ(kl.GetAusschaltzeit(-1.0, tMin, tMax, d16), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen);
        EXPECT_EQ(tMax, -1.0);
        EXPECT_EQ(e.fake->reports.size(), 2u * mal);
    }
}
