// A network value the checks compare against that is no number in its range stops the check run with one
// message naming it: no check passes on it, and nothing is reported node by node.
#include "SpgFall/testsupport/PruefPlan.h"

#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Netzwert {
    const char* name;
    const char* system;
    double un, uZul, ra;
    const char* genannt; // what the message names
};

class Netzwerte : public PruefTest, public ::testing::WithParamInterface<Netzwert> {};

TEST_P(Netzwerte, EineMeldungUndKeinePruefungBestanden)
{
    const Netzwert& f = GetParam();
    netz->Set_Kurzschluss(QString::fromLatin1(f.system), 500, 400, 630, 6, 6.3, f.ra);
    netz->setUn(f.un);
    netz->setU_zul(f.uZul);
    // Enough nodes and consumers that a per-node message would show as many.
    for (int i = 0; i < 4; ++i) {
        const StrangIds s = strang(knoten0, {LS(16, 1)}, Kabel{0.1, 0, 0.1, 0});
        last(s.ende, 1000.0);
    }
    kp::MsgBoxRecorder meldungen;
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_EQ(meldungen.calls().size(), 1u);
    EXPECT_TRUE(meldungen.calls()[0].prompt.contains(QString::fromUtf8(f.genannt)))
        << meldungen.calls()[0].prompt.toStdString();
    for (int i = 1; i < modZkCalc::nPruefpunkte; ++i)
        EXPECT_FALSE(netz->Pruefpunkte()[static_cast<size_t>(i)].blnGeprueft) << i;
    EXPECT_EQ(dialogGezeigt, 0);
    EXPECT_TRUE(err.fake->reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    NichtVerwendbar, Netzwerte,
    ::testing::Values(Netzwert{"RA_NaN", "TT", 400, 3, NaN, "Erdungswiderstand RA"},
                      Netzwert{"RA_negativ", "TT", 400, 3, -1, "Erdungswiderstand RA"},
                      Netzwert{"UZul_NaN", "TN", 400, NaN, 4, "zulässiger Spannungsfall"},
                      Netzwert{"UZul_negativ", "TN", 400, -2, 4, "zulässiger Spannungsfall"},
                      Netzwert{"Un_NaN", "TN", NaN, 3, 4, "Nennspannung Un"},
                      Netzwert{"Un_unendlich", "TN", Inf, 3, 4, "Nennspannung Un"},
                      Netzwert{"Un_null", "TN", 0, 3, 4, "Nennspannung Un"}),
    [](const auto& info) { return std::string(info.param.name); });

// RA is a TT value: a TN plan does not ask for it.
TEST_F(PruefTest, ErdungswiderstandNurImTT)
{
    netz->Set_Kurzschluss(QStringLiteral("TN"), 500, 400, 630, 6, 6.3, NaN);
    const StrangIds s = strang(knoten0, {LS(16, 1)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 1000.0);
    nurPruefung({0, 4});
    kp::MsgBoxRecorder meldungen;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(meldungen.calls().empty());
}

} // namespace
