// The protective-device element (all six kinds) and the motor protection switch: kinds from the factory,
// names, designations, definedness status, parameter copy and the symbol of an uninitialised kind.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "platform/core/MsgBox.h"
#include "shared/clsMFPic.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

// Every device kind is created through a plan, so the checks cover what the factory sets: class,
// designation letters, name, number, branch, colour and an empty device.
TEST(Sicherung, KindsFromTheFactory)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    struct Fall {
        int16_t classId;
        const char* kennung;
        const char* name;
    };
    // Each case pairs a class ID with the designation letters and the default name the element
    // must report for it.
    for (const Fall& f : {Fall{6, "HAK", "Hausanschlusskasten"}, Fall{7, "F", "Sicherung"},
                          Fall{8, "FI", "Fehlerstromschutzschalter"}, Fall{10, "LS", "Leitungsschutzschalter"},
                          Fall{12, "FLT", "Sicherungslasttrenner"},
                          Fall{13, "SHLS", "Selektiver Hauptleitungsschutzschalter"}}) {
        NetzObjekt o = netz.GetObjectByID(netz.AddObject(f.classId));
        auto s = objektAls<clsSicherung>(o);
        EXPECT_EQ(s->ClassID(), f.classId);
        EXPECT_EQ(s->Geraetekennung(), QString::fromUtf8(f.kennung));
        EXPECT_EQ(s->Name(), QString::fromUtf8(f.name)) << f.classId; // the factory names it " "
        EXPECT_EQ(s->NO(), 1) << "each kind is numbered on its own";
        // A new device stands in no branch (-1), is filled white, and has no device ID and a rated
        // current of 0.
        EXPECT_EQ(s->ZweigID(), -1);
        EXPECT_EQ(s->FillColor(), 0xFFFFFF);
        EXPECT_EQ(s->SicherungID(), 0);
        EXPECT_EQ(s->Nennstrom(), 0.0);
    }
    NetzObjekt m = netz.GetObjectByID(netz.AddObject(klasse::Motorschutzschalter));
    EXPECT_EQ(m->ClassID(), klasse::Motorschutzschalter);
    EXPECT_EQ(m->Name(), QStringLiteral("Motorschutzschalter"));

    // A device built outside a plan has class 0 and the designation letters "?"; a name of blanks
    // set explicitly is kept as it is.
    clsSicherung ohneArt;
    EXPECT_EQ(ohneArt.ClassID(), 0);
    EXPECT_EQ(ohneArt.Geraetekennung(), QStringLiteral("?"));
    ohneArt.setName(QStringLiteral("  "));
    EXPECT_EQ(ohneArt.Name(), QStringLiteral("  "));
    // A class ID that is not a device kind still gives "?".
    ohneArt.setClassID(klasse::Zweig);
    EXPECT_EQ(ohneArt.Geraetekennung(), QStringLiteral("?"));
}

// The designation is the characteristic plus the rated current: below 1 A in whole mA, otherwise
// in A with a decimal comma; zero or negative current gives only the characteristic. The halfway
// cases 0.0305 and 0.0315 come out as 30 mA and 32 mA.
TEST(Sicherung, Designation)
{
    struct Fall {
        double nennstrom;
        const char* text;
    };
    for (const Fall& f : {Fall{16, "gL 16 A"}, Fall{0.03, "gL 30 mA"}, Fall{0.5, "gL 500 mA"}, Fall{1, "gL 1 A"},
                          Fall{0, "gL"}, Fall{-3, "gL"}, Fall{1.5, "gL 1,5 A"}, Fall{1250, "gL 1250 A"},
                          Fall{0.0305, "gL 30 mA"}, Fall{0.0315, "gL 32 mA"}}) {
        clsSicherung s;
        s.setClassID(klasse::Sicherung);
        // Set_Parameter takes device ID, rated current, characteristic and design in that order;
        // Get_Parameter returns the same order.
        s.Set_Parameter(12, f.nennstrom, QStringLiteral("gL"), QStringLiteral("NH00"));
        EXPECT_EQ(s.Bezeichnung(), QString::fromUtf8(f.text)) << f.nennstrom;
        int32_t id = 0;
        double n = 0;
        QString bez, bauform;
        EXPECT_TRUE(s.Get_Parameter(id, n, bez, bauform));
        EXPECT_EQ(id, 12);
        EXPECT_EQ(n, f.nennstrom);
        EXPECT_EQ(bez, QString::fromUtf8(f.text)); // the designation, not the characteristic
        EXPECT_EQ(bauform, QStringLiteral("NH00"));
    }
}

// Status is derived from the characteristic: -1 while it is empty, 0 once it is set. setStatus(-2)
// asks for that recomputation, while a positive value is kept as an error code.
TEST(Sicherung, StatusFollowsTheCharacteristic)
{
    clsSicherung s;
    s.setClassID(klasse::Leitungsschutzschalter);
    EXPECT_EQ(s.Status(), -1);
    s.setCharakteristik(QStringLiteral("B"));
    EXPECT_EQ(s.Status(), 0);
    s.setStatus(5);
    s.setCharakteristik(QString());
    EXPECT_EQ(s.Status(), 5); // an error code survives
    s.setStatus(-2);
    EXPECT_EQ(s.Status(), -1);
    s.setCharakteristik(QStringLiteral("   "));
    s.setStatus(-2);
    // A characteristic of blanks counts as empty, so the recomputation gives -1, not 0.
    EXPECT_EQ(s.Status(), -1); // blanks only: undefined
    s.setCharakteristik(QStringLiteral("C"));
    s.setStatus(-2);
    EXPECT_EQ(s.Status(), 0);
}

// CopyParam copies the device data (ID, current, characteristic, design) even though it returns
// false; the target keeps its own class, takes the default name of that class and its white fill,
// and its intStatus stays 0 rather than the source's 5.
TEST(Sicherung, CopyParamTakesTheDeviceButNotKindNameColourOrStatus)
{
    auto quelle = std::make_shared<clsSicherung>();
    quelle->setClassID(klasse::Sicherung);
    quelle->Set_Parameter(44, 35, QStringLiteral("gG"), QStringLiteral("NH1"));
    quelle->setName(QStringLiteral("F1"));
    quelle->setFillColor(0x00FF00);
    quelle->setStatus(5);
    auto ziel = std::make_shared<clsSicherung>();
    ziel->setClassID(klasse::Sicherungslasttrenner);
    EXPECT_FALSE(ziel->CopyParam(NetzObjekt(quelle)));
    EXPECT_EQ(ziel->SicherungID(), 44);
    EXPECT_EQ(ziel->Nennstrom(), 35.0);
    EXPECT_EQ(ziel->Charakteristik(), QStringLiteral("gG"));
    EXPECT_EQ(ziel->Bauform(), QStringLiteral("NH1"));
    EXPECT_EQ(ziel->ClassID(), klasse::Sicherungslasttrenner);
    EXPECT_EQ(ziel->Name(), QStringLiteral("Sicherungslasttrenner"));
    EXPECT_EQ(ziel->FillColor(), 0xFFFFFF);
    EXPECT_EQ(ziel->intStatus, 0);
}

// A device symbol is first built for a real kind; switching the class to a branch makes Pic show
// exactly one message box and leave the earlier metafile pointer unchanged.
TEST(Sicherung, UninitialisedKindShowsAMessageAndKeepsTheOldSymbol)
{
    clsSicherung s;
    s.setClassID(klasse::Sicherung);
    s.setCharakteristik(QStringLiteral("gL"));
    s.Pic(0);
    clsMFPic* alt = s.Metafile();
    ASSERT_NE(alt, nullptr);
    s.setClassID(klasse::Zweig);
    // The recorder captures message boxes instead of showing them, so prompt and title can be
    // checked.
    kp::MsgBoxRecorder boxen;
    s.Pic(0);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Klasse Sicherungen nicht initialisiert"));
    EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("clsSicherung/mf_Symbol"));
    EXPECT_EQ(s.Metafile(), alt);
}

// A switch that was never set has a rated current of -1, no designation and status -1, and is
// named by its kind until a name is set.
TEST(Motorschutz, NewSwitchIsUndefined)
{
    clsMotorschutz m;
    EXPECT_EQ(m.Nennstrom(), -1.0);
    EXPECT_EQ(m.Bezeichnung(), QString());
    EXPECT_EQ(m.Status(), -1);
    EXPECT_EQ(m.Name(), QStringLiteral("Motorschutzschalter"));
    m.setName(QStringLiteral("Q1"));
    EXPECT_EQ(m.Name(), QStringLiteral("Q1"));
}

// Set_Parameter takes class, range minimum, range maximum and setting; the designation is
// "MSS(class)" followed by the setting, in mA below 1 A, and is empty when the class is only
// blanks.
TEST(Motorschutz, DesignationAndRatedCurrent)
{
    struct Fall {
        const char* klasse;
        float wert;
        const char* text;
        double nennstrom;
    };
    // 0.7 is not exact in single precision: its double value divided by 0.001 shows all its digits.
    for (const Fall& f : {Fall{"10A", 0.5f, "MSS(10A) 500 mA", 0.5}, Fall{"10", 12.5f, "MSS(10) 12,5 A", 12.5},
                          Fall{"20", 0.7f, "MSS(20) 699,999988079071 mA", 0.7}, Fall{"5", 40.0f, "MSS(5) 40 A", 40.0},
                          Fall{"  ", 10.0f, "", 10.0}}) {
        clsMotorschutz m;
        // The cases set the range to half and double the setting, so Get_Parameter can be checked
        // to return each of the three floats unchanged.
        EXPECT_TRUE(m.Set_Parameter(QString::fromUtf8(f.klasse), f.wert / 2, f.wert * 2, f.wert));
        EXPECT_EQ(m.Bezeichnung(), QString::fromUtf8(f.text)) << f.klasse;
        EXPECT_DOUBLE_EQ(m.Nennstrom(), f.nennstrom) << f.klasse;
        EXPECT_EQ(m.Status(), 0) << "a class of blanks is still a class";
        QString k;
        float a = 0, b = 0, c = 0;
        EXPECT_TRUE(m.Get_Parameter(k, a, b, c));
        EXPECT_EQ(k, QString::fromUtf8(f.klasse));
        EXPECT_EQ(a, f.wert / 2);
        EXPECT_EQ(b, f.wert * 2);
        EXPECT_EQ(c, f.wert);
    }
    clsMotorschutz m;
    // setNennstrom rounds to three decimals before storing as a float: 0.5004 becomes 0.5, and the
    // rated current then reads back as exactly 0.5.
    m.setNennstrom(0.5004);
    EXPECT_EQ(m.sngWert, 0.5f);
    EXPECT_EQ(m.Nennstrom(), 0.5);
    m.setNennstrom(2.0625); // exact in binary: half to even at the third decimal
    EXPECT_EQ(m.sngWert, 2.062f);
}

// As with the fuse, setStatus(-2) recomputes: -1 without a class, 0 with one, while a positive
// code is kept.
TEST(Motorschutz, StatusAndCopy)
{
    auto m = std::make_shared<clsMotorschutz>();
    m->setStatus(-2);
    EXPECT_EQ(m->Status(), -1);
    m->Set_Parameter(QStringLiteral("10"), 1, 1.6f, 1.2f);
    m->setStatus(-2);
    EXPECT_EQ(m->Status(), 0);
    m->setStatus(5);
    EXPECT_EQ(m->Status(), 5);

    // Unlike the fuse, the switch's CopyParam also copies the status (5); a source of another
    // element type makes it throw RuntimeError.
    auto ziel = std::make_shared<clsMotorschutz>();
    EXPECT_FALSE(ziel->CopyParam(NetzObjekt(m)));
    EXPECT_EQ(ziel->strKlasse, QStringLiteral("10"));
    EXPECT_EQ(ziel->sngMin, 1.0f);
    EXPECT_EQ(ziel->sngMax, 1.6f);
    EXPECT_EQ(ziel->sngWert, 1.2f);
    EXPECT_EQ(ziel->intStatus, 5);
    auto fremd = std::make_shared<clsSicherung>();
    EXPECT_THROW(ziel->CopyParam(NetzObjekt(fremd)), kp::RuntimeError);
}
