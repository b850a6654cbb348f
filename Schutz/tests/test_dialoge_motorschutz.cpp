// The motor-protection dialog driven without showing it: the set value following the maximum until the
// user sets it, the preset of an existing device, the fields' lower limit and both range messages, the
// class check, cancel and Esc, and the facade's answer. A rendered picture goes to KP_PNG_DIR when it is
// set.
#include "Schutz/QuenraSchutz.h"
#include "Schutz/frmMotorschutz.h"
#include "Schutz/tests/SchutzTestSupport.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "tests/BildAblage.h"
#include "tests/Kind.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace schutz;

namespace {

// Controls of the dialog by name.
QComboBox* klassen(const QWidget& d)
{
    return kptest::Kind<QComboBox>(d, "cmbKlasse");
}

kp::UnitInput* feld(const QWidget& d, const char* name)
{
    return kptest::Kind<kp::UnitInput>(d, name);
}

void tippe(kp::UnitInput* u, const QString& text)
{
    u->lineEdit()->clear();
    QTest::keyClicks(u->lineEdit(), text);
}

struct Ergebnis {
    QString klasse = "alt";
    float mn = -1, mx = -1, wert = -1;
};

Ergebnis ergebnis(frmMotorschutz& dlg)
{
    Ergebnis r;
    EXPECT_FALSE(dlg.FetchData(r.klasse, r.mn, r.mx, r.wert));
    return r;
}

bool init(frmMotorschutz& dlg, QString klasse, float mn, float mx, float wert)
{
    return dlg.Init(klasse, mn, mx, wert);
}

} // namespace

TEST(MotorschutzDialog, ForANewDeviceTheSetValueFollowsTheMaximumUntilTheUserSetsIt)
{
    ErrPtnrFixture e;
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "", 0, 0, 0));
    EXPECT_EQ(dlg.windowTitle(), "Motorschutz-Sicherung Auswahl");
    ASSERT_EQ(klassen(dlg)->count(), 6);
    EXPECT_EQ(klassen(dlg)->itemText(1), "10A");
    EXPECT_EQ(klassen(dlg)->currentIndex(), -1);
    for (kp::UnitInput* u : {feld(dlg, "ucMin"), feld(dlg, "ucMax"), feld(dlg, "ucWert")}) {
        EXPECT_EQ(u->Value(), 0);
        EXPECT_EQ(u->Unit(), "A");
        EXPECT_EQ(u->Increment(), 1.0);
    }

    tippe(feld(dlg, "ucMax"), "10");
    EXPECT_EQ(feld(dlg, "ucWert")->Value(), 10);
    EXPECT_FALSE(dlg.WertEditiert());
    tippe(feld(dlg, "ucWert"), "8");
    EXPECT_TRUE(dlg.WertEditiert());
    tippe(feld(dlg, "ucMax"), "12");
    EXPECT_EQ(feld(dlg, "ucWert")->Value(), 8);
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST(MotorschutzDialog, AnExistingDeviceIsShownAsStoredAndItsSetValueStays)
{
    ErrPtnrFixture e;
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "10A", 0.4f, 0.63f, 0.5f));
    EXPECT_EQ(klassen(dlg)->currentText(), "10A");
    EXPECT_EQ(klassen(dlg)->currentIndex(), 1);
    EXPECT_EQ(feld(dlg, "ucMin")->Text(), "0,4");
    EXPECT_EQ(feld(dlg, "ucMax")->Text(), "0,63");
    EXPECT_EQ(feld(dlg, "ucWert")->Text(), "0,5");
    tippe(feld(dlg, "ucMax"), "0,8");
    EXPECT_DOUBLE_EQ(feld(dlg, "ucWert")->Value(), 0.5);

    // A class is found only by its exact spelling.
    frmMotorschutz anders;
    ASSERT_TRUE(init(anders, "10a", 1, 2, 1));
    EXPECT_EQ(klassen(anders)->currentIndex(), -1);
}

TEST(MotorschutzDialog, OkChecksTheRangeBeforeItTakesTheValues)
{
    const struct {
        const char *mn, *mx, *wert;
        const char* meldung; // nullptr: accepted
        int feld;            // 0 minimum, 1 maximum, 2 set value: the field that gets the focus
    } faelle[] = {
        // A negative current is no value of its field: refused before it could be compared as the old one.
        {"-0,1", "1", "1", "Minimum soll eine Zahl größer/gleich 0 sein!", 0},
        {"0", "-1", "0", "Maximum soll eine Zahl größer/gleich 0 sein!", 1},
        {"0", "1", "-0,5", "Einstellwert soll eine Zahl größer/gleich 0 sein!", 2},
        {"0", "0", "0", nullptr, 0},
        {"1", "0,8", "0,9", "Minimum soll kleiner/gleich Maximum sein!", 0},
        {"0,4", "0,63", "0,7", "Einstellwert soll zwischen Minimum und Maximum liegen!", 2},
        {"0,4", "0,63", "0,3", "Einstellwert soll zwischen Minimum und Maximum liegen!", 2},
        {"1", "1", "1", nullptr, 0},
        {"0,4", "0,63", "0,4", nullptr, 0},
        {"0,4", "0,63", "0,63", nullptr, 0},
    };
    for (const auto& f : faelle) {
        ErrPtnrFixture e;
        frmMotorschutz dlg;
        dlg.show(); // the offending field must be able to take the focus
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        ASSERT_TRUE(init(dlg, "20", 0, 0, 0));
        tippe(feld(dlg, "ucMin"), f.mn);
        tippe(feld(dlg, "ucMax"), f.mx);
        tippe(feld(dlg, "ucWert"), f.wert);
        kp::MsgBoxRecorder mb;
        QSignalSpy fertig(&dlg, &QDialog::finished);
        dlg.cmdOk_Click();
        const Ergebnis r = ergebnis(dlg);
        if (f.meldung) {
            ASSERT_EQ(mb.calls().size(), 1u) << f.meldung;
            EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
            EXPECT_EQ(mb.calls()[0].title, "QuenraSchutz");
            EXPECT_EQ(fertig.count(), 0);
            EXPECT_TRUE(r.klasse.isEmpty());
            EXPECT_EQ(r.mn, 0);
            EXPECT_EQ(r.wert, 0);
            kp::UnitInput* soll = feld(dlg, f.feld == 0 ? "ucMin" : f.feld == 1 ? "ucMax" : "ucWert");
            EXPECT_EQ(QApplication::focusWidget(), soll->lineEdit()) << f.meldung;
        } else {
            EXPECT_TRUE(mb.calls().empty());
            EXPECT_EQ(fertig.count(), 1);
            EXPECT_EQ(r.klasse, "20");
            EXPECT_EQ(r.mn, kp::CSng(feld(dlg, "ucMin")->Value()));
            EXPECT_EQ(r.mx, kp::CSng(feld(dlg, "ucMax")->Value()));
            EXPECT_EQ(r.wert, kp::CSng(feld(dlg, "ucWert")->Value()));
        }
        dlg.hide();
    }
}

// A class that is not offered is refused with the classes the dialog takes, the class field focused; the
// dialog stays open and keeps nothing.
TEST(MotorschutzDialog, AClassNotOfferedIsRefusedWithTheClassesItTakes)
{
    ErrPtnrFixture e;
    for (const char* text : {"", "15", "1O", " 10"}) {
        SCOPED_TRACE(text);
        frmMotorschutz dlg;
        ASSERT_TRUE(init(dlg, "", 1, 2, 1));
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        klassen(dlg)->setEditText(text);
        feld(dlg, "ucMax")->setFocus();
        kp::MsgBoxRecorder mb;
        QSignalSpy fertig(&dlg, &QDialog::finished);
        QTest::mouseClick(kptest::Kind<QPushButton>(dlg, "cmdOk"), Qt::LeftButton);
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Die Klasse muss 5, 10A, 10, 20, 30 oder 40 sein!"));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
        EXPECT_EQ(mb.calls()[0].title, "QuenraSchutz");
        EXPECT_EQ(fertig.count(), 0);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(klassen(dlg)->hasFocus());
        EXPECT_TRUE(ergebnis(dlg).klasse.isEmpty());
        dlg.hide();
    }
    // Typed exactly as offered, the class counts.
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "", 0, 0, 0));
    klassen(dlg)->setEditText("30");
    dlg.cmdOk_Click();
    EXPECT_EQ(ergebnis(dlg).klasse, "30");
}

// A current field whose text is no current in A (another unit or prefix, letters, two decimal signs,
// emptied) is refused with its message when OK is clicked with the mouse (the focus leaves the field
// first) or after Enter in the field: nothing kept, the dialog open, the field focused, its text as typed.
// The field's own unit may follow the number.
TEST(MotorschutzDialog, ACurrentFieldWithoutACurrentIsRefusedOnOk)
{
    const char* felder[] = {"ucMin", "ucMax", "ucWert"};
    const char* meldungen[] = {"Minimum soll eine Zahl größer/gleich 0 sein!",
                               "Maximum soll eine Zahl größer/gleich 0 sein!",
                               "Einstellwert soll eine Zahl größer/gleich 0 sein!"};
    const struct {
        const char* text;
        float wert; // below 0: refused
    } faelle[] = {{"3 kA", -1},    {"40 mA", -1},  {"abc", -1},   {"1,2,3", -1}, {"", -1},
                  {"1,5 A", 1.5f}, {"1,5A", 1.5f}, {"1.5", 1.5f}, {"1,5", 1.5f}};
    for (int i = 0; i < 3; ++i) {
        for (const auto& f : faelle) {
            for (bool mitEnter : {false, true}) {
                SCOPED_TRACE(std::string(felder[i]) + " \"" + f.text + (mitEnter ? "\", Enter" : "\", Maus"));
                ErrPtnrFixture e;
                frmMotorschutz dlg;
                ASSERT_TRUE(init(dlg, "20", 1, 2, 1.5f));
                dlg.show();
                QApplication::setActiveWindow(&dlg);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
                kp::UnitInput* u = feld(dlg, felder[i]);
                u->setFocus();
                tippe(u, QString::fromUtf8(f.text));
                kp::MsgBoxRecorder mb;
                QSignalSpy fertig(&dlg, &QDialog::finished);
                auto* ok = kptest::Kind<QPushButton>(dlg, "cmdOk");
                if (mitEnter) {
                    QTest::keyClick(u->lineEdit(), Qt::Key_Return);
                    ok->click();
                } else {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
                const Ergebnis r = ergebnis(dlg);
                if (f.wert < 0) {
                    ASSERT_EQ(mb.calls().size(), 1u);
                    EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(meldungen[i]));
                    EXPECT_EQ(fertig.count(), 0);
                    EXPECT_TRUE(dlg.isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), u->lineEdit());
                    EXPECT_EQ(u->Text(), QString::fromUtf8(f.text));
                    EXPECT_TRUE(r.klasse.isEmpty());
                    EXPECT_EQ(r.mn, 0);
                    EXPECT_EQ(r.mx, 0);
                    EXPECT_EQ(r.wert, 0);
                } else {
                    EXPECT_TRUE(mb.calls().empty());
                    EXPECT_EQ(fertig.count(), 1);
                    EXPECT_EQ(r.klasse, "20");
                    EXPECT_EQ(i == 0 ? r.mn : i == 1 ? r.mx : r.wert, f.wert);
                }
                dlg.hide();
            }
        }
    }
}

TEST(MotorschutzDialog, CancelAndEscLeaveNoClass)
{
    ErrPtnrFixture e;
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "10A", 0.4f, 0.63f, 0.5f));
    dlg.cmdCancel_Click();
    const Ergebnis r = ergebnis(dlg);
    EXPECT_TRUE(r.klasse.isEmpty());
    EXPECT_EQ(r.mn, 0);
    EXPECT_EQ(r.mx, 0);
    EXPECT_EQ(r.wert, 0);

    frmMotorschutz zweiter;
    ASSERT_TRUE(init(zweiter, "5", 1, 2, 1.5f));
    QSignalSpy fertig(&zweiter, &QDialog::finished);
    QTest::keyClick(&zweiter, Qt::Key_Escape);
    EXPECT_EQ(fertig.count(), 1);
    EXPECT_TRUE(ergebnis(zweiter).klasse.isEmpty());
}

// Keys reach the window only when no control has the focus: Esc and Ctrl+C in a field or on a button
// leave the dialog open.
TEST(MotorschutzDialog, EscAndCtrlCInAControlLeaveTheDialogOpen)
{
    ErrPtnrFixture e;
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "5", 1, 2, 1.5f));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QSignalSpy fertig(&dlg, &QDialog::finished);
    for (QWidget* w : std::initializer_list<QWidget*>{klassen(dlg), feld(dlg, "ucMax")->lineEdit(),
                                                      kptest::Kind<QPushButton>(dlg, "cmdOk"),
                                                      kptest::Kind<QPushButton>(dlg, "cmdCancel")}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(fertig.count(), 0) << w->metaObject()->className();
    }
    EXPECT_TRUE(dlg.isVisible());
    dlg.hide();
}

// Of the keys that reach the dialog itself, only Esc and Ctrl+C close it; other copy keys do not.
TEST(MotorschutzDialog, OnlyEscAndCtrlCCloseTheDialog)
{
    ErrPtnrFixture e;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        bool schliesst;
    } faelle[] = {{Qt::Key_Escape, Qt::NoModifier, true},   {Qt::Key_C, Qt::ControlModifier, true},
                  {Qt::Key_Insert, Qt::ControlModifier, false},
                  {Qt::Key_F16, Qt::NoModifier, false}};
    for (const auto& f : faelle) {
        frmMotorschutz dlg;
        ASSERT_TRUE(init(dlg, "5", 1, 2, 1.5f));
        QSignalSpy fertig(&dlg, &QDialog::finished);
        QTest::keyClick(&dlg, f.key, f.mod);
        EXPECT_EQ(fertig.count(), f.schliesst ? 1 : 0) << f.key;
    }
}

TEST(MotorschutzDialog, TheFacadeAnswersByTheClassLeft)
{
    ErrPtnrFixture e;
    auto kps = CreateKPSchutz();
    for (bool ok : {true, false}) {
        QString klasse = "10A";
        float mn = 0.4f, mx = 0.63f, wert = 0.5f;
        kp::ModalTreiber treiber([ok](QDialog& d) {
            auto* w = dynamic_cast<frmMotorschutz*>(&d);
            ASSERT_NE(w, nullptr);
            if (ok) {
                tippe(feld(*w, "ucWert"), "0,6");
                w->cmdOk_Click();
            } else {
                w->close();
            }
        });
        EXPECT_EQ(kps->FormularMotorSchutz(klasse, mn, mx, wert), ok);
        EXPECT_EQ(treiber.anzahl(), 1);
        if (ok) {
            EXPECT_EQ(klasse, "10A");
            EXPECT_EQ(mn, 0.4f);
            EXPECT_EQ(mx, 0.63f);
            EXPECT_EQ(wert, 0.6f);
        } else {
            EXPECT_TRUE(klasse.isEmpty());
            EXPECT_EQ(wert, 0);
        }
    }
}

TEST(MotorschutzDialog, Picture)
{
    ErrPtnrFixture e;
    frmMotorschutz dlg;
    ASSERT_TRUE(init(dlg, "10A", 0.4f, 0.63f, 0.5f));
    const QImage bild = dlg.grab().toImage();
    EXPECT_EQ(bild.size(), QSize(344, 294));
    kptest::BildAblegen(bild, "frmMotorschutz.png");
}
