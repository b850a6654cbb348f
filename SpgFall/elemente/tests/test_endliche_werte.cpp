// Values that are not numbers never reach an element or a project file: every setter of a saved number
// refuses NaN and the infinities and keeps its old value; a motor protection switch refuses a setting
// beyond single range, which its load would refuse.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <cfloat>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Quiet NaN and positive infinity; with -kInf these are the three non-finite values that the first
// test feeds to every setter.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Pairs a setter with the getter that reads back the same stored number, so one loop can check
// every element; name labels each failure message.
struct Setter {
    const char* name;
    std::function<void(double)> set;
    std::function<double()> get;
};

} // namespace

TEST(EndlicheWerte, EverySetterOfASavedNumberRefusesWhatIsNoNumber)
{
    clsVerbraucher v;
    clsLeitung l;
    clsSicherung s;
    clsMotorschutz m;
    // Setters that take several values get fixed finite values for the other arguments, so only
    // the argument under test varies; each getter returns just the matching output.
    const std::vector<Setter> setter = {
        {"Verbraucher Cos", [&](double x) { v.Set_Cos(x); }, [&] { return v.Get_Cos(); }},
        {"Verbraucher PNenn", [&](double x) { v.Set_PNenn(x); }, [&] { return v.Get_PNenn(); }},
        {"Verbraucher QNenn", [&](double x) { v.Set_QNenn(x); }, [&] { return v.Get_QNenn(); }},
        {"Verbraucher AnlaufStrom", [&](double x) { v.Set_AnlaufStrom(x); }, [&] { return v.Get_AnlaufStrom(); }},
        {"Verbraucher Schutzpegel", [&](double x) { v.Set_Schutzpegel(x); }, [&] { return v.Get_Schutzpegel(); }},
        {"Leitung r", [&](double x) { l.Set_Parameter(x, 0.1, 0.2, 0.3); },
         [&] { double r, x, r0, x0; l.Get_Parameter(r, x, r0, x0); return r; }},
        {"Leitung X0", [&](double x) { l.Set_Parameter(0.1, 0.1, 0.2, x); },
         [&] { double r, x, r0, x0; l.Get_Parameter(r, x, r0, x0); return x0; }},
        {"Leitung Laenge", [&](double x) { l.Set_Leitungtyp(QStringLiteral("NYM"), 1.5, x, 1); },
         [&] { QString b; double q, len; int32_t n; l.Get_Leitungtyp(b, q, len, n); return len; }},
        {"Leitung Querschnitt", [&](double x) { l.Set_Leitungtyp(QStringLiteral("NYM"), x, 10, 1); },
         [&] { QString b; double q, len; int32_t n; l.Get_Leitungtyp(b, q, len, n); return q; }},
        {"Leitung Strom_zul", [&](double x) { l.Set_Parameter2(QStringLiteral("C"), 1, 1, 1, x); },
         [&] { QString a; int32_t t, n, o; double i; l.Get_Parameter2(a, t, n, o, i); return i; }},
        {"Sicherung Nennstrom", [&](double x) { s.setNennstrom(x); }, [&] { return s.Nennstrom(); }},
        {"Sicherung Set_Parameter", [&](double x) { s.Set_Parameter(1, x, QStringLiteral("gG"), QStringLiteral("NH00")); },
         [&] { return s.Nennstrom(); }},
        {"Motorschutz Nennstrom", [&](double x) { m.setNennstrom(x); }, [&] { return m.Nennstrom(); }},
        {"Motorschutz Einstellwert", [&](double x) { m.Set_Parameter(QStringLiteral("10A"), 0.4f, 0.63f, static_cast<float>(x)); },
         [&] { return static_cast<double>(m.sngWert); }},
    };
    for (const Setter& st : setter) {
        // 0.5 is a finite value that every setter here accepts; setting it first gives a known
        // value that the refused calls must leave in place.
        st.set(0.5);
        ASSERT_EQ(st.get(), 0.5) << st.name;
        for (double bad : {kNaN, kInf, -kInf}) {
            // errorNumber runs the call and returns the number of the error it raised; each of
            // NaN, +inf and -inf must raise InvalidCall.
            EXPECT_EQ(kptest::errorNumber([&] { st.set(bad); }), kp::err::InvalidCall) << st.name << " " << bad;
            // The refused call must not have stored anything, so the getter still returns the 0.5
            // set before the inner loop.
            EXPECT_EQ(st.get(), 0.5) << st.name << " " << bad;
        }
    }
}

// The setting is held as a float in sngWert, so a double of magnitude 1e39 cannot be stored and is
// refused with Overflow instead of becoming an infinite setting.
TEST(EndlicheWerte, MotorSwitchSettingBeyondSingleRangeIsRefusedWhenSet)
{
    clsMotorschutz m;
    m.setNennstrom(0.63);
    EXPECT_EQ(kptest::errorNumber([&] { m.setNennstrom(1e39); }), kp::err::Overflow);
    EXPECT_EQ(kptest::errorNumber([&] { m.setNennstrom(-1e39); }), kp::err::Overflow);
    // Both refused calls leave the 0.63 set first, compared in single precision.
    EXPECT_FLOAT_EQ(m.sngWert, 0.63f);
    m.setNennstrom(3.0e38); // still single
    // 3.0e38 lies below the largest float, so it is stored; the bound 2.9e38f only checks that no
    // overflow or clamping to a small value happened.
    EXPECT_GT(m.sngWert, 2.9e38f);
}

TEST(EndlicheWerte, AValueSetPastTheSettersIsNotSavedAsNull)
{
    ErrPtnrScope err;
    kptest::TempDir dir;
    const QString datei = dir.file(QStringLiteral("Projekt.mdb"));
    // The test works on a copy of the delivered template database, and the copy is made writable
    // for the owner before it is opened.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    kp::ado::ConnectionPtr cnn;
    ASSERT_TRUE(ADO_Open_AccessDatabase(datei, cnn, Dateiart::Projektdatei, QString(), QString(), QString(), false));

    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto m = objektAls<clsMotorschutz>(netz.GetObjectByID(netz.AddObject(klasse::Motorschutzschalter)));
    m->Set_Parameter(QStringLiteral("10A"), 0.4f, 0.63f, 0.5f);
    m->sngMax = std::numeric_limits<float>::quiet_NaN(); // the dialogs write these members directly
    // Save is expected to check the members itself, because a direct write bypasses the setters'
    // refusal of NaN.
    EXPECT_FALSE(m->Save(cnn, 4));
    ASSERT_FALSE(err.fake->reports.empty());
    // The first report sent to the fake error partner carries InvalidCall, the same number the
    // setters use.
    EXPECT_EQ(err.fake->reports.front().number, kp::err::InvalidCall);
    // A count of 0 shows that the failed Save wrote no row at all, so no Null or partial row
    // reaches the file.
    EXPECT_EQ(cnn->Execute(QStringLiteral("Select Count(*) From Motorschutz"))->value(0).toLongLong(), 0);
}
