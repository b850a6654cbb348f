// The entry object: the type test of the five partners, the hand-over to the ampacity calculator, the
// debug trace of the start and the release of the library's values when it ends.
#include "ShellTest.h"

#include "Lintaro/Lintaro.h"
#include "Projekt/Projekt.h"
#include "SpgFall/QuenraSpgFall.h"
#include "SpgFall/anwendung/clsQuenraSpgFall.h"
#include "Schutz/QuenraSchutz.h"
#include "Strombelastbarkeit/Strombelastbarkeit.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraSpgFall.h"
#include "interfaces/IQuenraStrBel.h"
#include "shared/modVmGlobal.h"
#include "tests/ProgrammOrdner.h"

namespace {

// One set of the five partners Init takes, made fresh for each instance. The error component is
// the test's recording fake, and the other four come from the real components' factories. A test
// swaps one member to hand Init a wrong object.
struct Partner {
    std::shared_ptr<kp::IObject> err = std::make_shared<kptest::FakeErrPtnr>();
    std::shared_ptr<kp::IObject> lintaro = CreateLintaro();
    std::shared_ptr<kp::IObject> projekt = CreateProjekt();
    std::shared_ptr<kp::IObject> schutz = CreateKPSchutz();
    std::shared_ptr<kp::IObject> strBel = CreateQuenraStrBel();
};

// TearDown calls SpgFallFreigeben so that library values a test leaves behind, such as oErrPtnr or
// oSchutz, do not reach the next test. boxen records every message box the entry object shows.
class Einstieg : public ::testing::Test {
protected:
    void TearDown() override { SpgFallFreigeben(); }
    // The windows' context the entry object owns.
    static Anwendung& kontext(const std::shared_ptr<IQuenraSpgFall>& spg)
    {
        // The static_cast to the concrete class holds because every spg in these tests is queried
        // from CreateQuenraSpgFall.
        return static_cast<clsQuenraSpgFall*>(spg.get())->Kontext();
    }
    kp::MsgBoxRecorder boxen;
    kp::DateiDialogRecorder keinDialog;
};

} // namespace

TEST_F(Einstieg, EachWrongPartnerIsRefusedInTheFixedOrderAndEarlierOnesAreKept)
{
    // text is the prompt the refusal must show; falsch is the index into the slot array below, so
    // that one case replaces exactly one partner.
    struct Fall {
        const char* text;
        int falsch; // 0 err, 1 lintaro, 2 projekt, 3 schutz, 4 strbel
    };
    // Each expected text names the type the slot wanted, so slot 2 reads 'QuenraProjekt' and slot
    // 4 reads 'IQuenraStrBel'.
    const Fall faelle[] = {
        {"Falscher Objekttyp 'QuenraErrPtnr'!", 0}, {"Falscher Objekttyp 'Lintaro'!", 1},
        {"Falscher Objekttyp 'Schutz'!", 3},        {"Falscher Objekttyp 'QuenraProjekt'!", 2},
        {"Falscher Objekttyp 'IQuenraStrBel'!", 4},
    };
    for (const Fall& f : faelle) {
        // Each case starts from released library values and an empty recorder, so that the single
        // box and the oErrPtnr state belong to this case alone.
        SpgFallFreigeben();
        boxen.clear();
        Partner p;
        // The wrong object: one that implements only an interface the slot does not want.
        std::shared_ptr<kp::IObject> falsch = f.falsch == 0 ? p.lintaro : p.err;
        // Pointers to the five members let the case's index overwrite one of them in place.
        std::shared_ptr<kp::IObject>* slot[] = {&p.err, &p.lintaro, &p.projekt, &p.schutz, &p.strBel};
        *slot[f.falsch] = falsch;
        auto spg = kp::query<IQuenraSpgFall>(CreateQuenraSpgFall());
        // A refusal is false from Init plus exactly one critical OK box titled "QuenraSpgFall".
        EXPECT_FALSE(spg->Init(p.err, p.lintaro, p.projekt, p.schutz, p.strBel)) << f.text;
        ASSERT_EQ(boxen.calls().size(), 1u) << f.text;
        EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.text));
        EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("QuenraSpgFall"));
        EXPECT_EQ(boxen.calls()[0].style, kp::mb::OKOnly | kp::mb::Critical);
        // The error component passes before any other test.
        EXPECT_EQ(oErrPtnr != nullptr, f.falsch != 0) << f.text;
        // The calculator is never handed over on a refusal, even when only its own slot is wrong.
        EXPECT_FALSE(kontext(spg).oStrBel) << f.text;
    }
}

// With the project and device components passed in each other's slots, the box names 'Schutz'.
// Lintaro is already kept, but neither oSchutz nor oProjekt is set, which shows that the device
// slot is tested before the project slot is stored.
TEST_F(Einstieg, SwappedProjectAndDeviceComponentsFailAtTheDeviceTest)
{
    Partner p;
    auto spg = kp::query<IQuenraSpgFall>(CreateQuenraSpgFall());
    EXPECT_FALSE(spg->Init(p.err, p.lintaro, p.schutz, p.projekt, p.strBel));
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Falscher Objekttyp 'Schutz'!"));
    EXPECT_TRUE(kontext(spg).oLintaro);
    EXPECT_FALSE(oSchutz);
    EXPECT_FALSE(kontext(spg).oProjekt);
}

TEST_F(Einstieg, CorrectPartnersAreKeptAndTheCalculatorGetsTheSameThree)
{
    Partner p;
    auto spg = kp::query<IQuenraSpgFall>(CreateQuenraSpgFall());
    EXPECT_TRUE(spg->Init(p.err, p.lintaro, p.projekt, p.schutz, p.strBel));
    EXPECT_TRUE(boxen.calls().empty());
    EXPECT_EQ(static_cast<kp::IObject*>(oErrPtnr.get()), p.err.get());
    EXPECT_EQ(kontext(spg).oLintaro.get(), p.lintaro.get());
    EXPECT_EQ(oSchutz.get(), p.schutz.get());
    ASSERT_TRUE(kontext(spg).oStrBel);
    EXPECT_EQ(static_cast<kp::IObject*>(kontext(spg).oStrBel->oErrPtnr().get()), p.err.get());
    // oKabel returning the Lintaro object shows that the calculator got the caller's cable
    // component, not a copy.
    EXPECT_EQ(static_cast<kp::IObject*>(kontext(spg).oStrBel->oKabel().get()), p.lintaro.get());
    // A second Init with other objects replaces them.
    Partner q;
    EXPECT_TRUE(spg->Init(q.err, q.lintaro, q.projekt, q.schutz, q.strBel));
    EXPECT_EQ(kontext(spg).oLintaro.get(), q.lintaro.get());
    EXPECT_EQ(static_cast<kp::IObject*>(kontext(spg).oStrBel.get()), q.strBel.get());
}

TEST_F(Einstieg, DebugTraceEndsWithTheStartLineAndNoTraceWithoutDebug)
{
    // Each pass gets its own program folder, so the log file checked here can only come from that
    // pass's start.
    for (bool debug : {false, true}) {
        kptest::EigenerProgrammOrdner ordner;
        Partner p;
        auto obj = CreateQuenraSpgFall();
        auto spg = kp::query<IQuenraSpgFall>(obj);
        ASSERT_TRUE(spg->Init(p.err, p.lintaro, p.projekt, p.schutz, p.strBel));
        const QString log = ordner.file(QStringLiteral("KorvalPro.log"));
        bool b = debug;
        EXPECT_TRUE(spg->FormularSpannungsfall(b));
        auto* frm = static_cast<clsQuenraSpgFall*>(spg.get())->Hauptfenster();
        ASSERT_NE(frm, nullptr);
        EXPECT_TRUE(frm->isVisible());
        // Opening the form leaves blnGewerbebau set.
        EXPECT_TRUE(blnGewerbebau);
        if (!debug) {
            EXPECT_FALSE(QFile::exists(log));
        } else {
            const QString zeile = QString::fromUtf8(kptest::readAll(log));
            EXPECT_TRUE(zeile.contains(QStringLiteral("Korval Pro"))) << zeile.toStdString();
            EXPECT_TRUE(zeile.contains(QStringLiteral("99"))) << zeile.toStdString();
        }
        const Anwendung& a = kontext(spg);
        EXPECT_EQ(a.Hauptfenster(), frm);
        // Both handles are dropped to end the entry object. Afterwards an empty oErrPtnr and a
        // use_count of 1 on p.strBel show that neither the library nor the context still holds the
        // partners.
        obj.reset();
        spg.reset();
        // The entry's end releases the library's values and its context with the calculator: a second start in
        // this process begins clean.
        EXPECT_FALSE(oErrPtnr);
        EXPECT_EQ(p.strBel.use_count(), 1);
    }
}

// The seven texts are stored untouched: the surrounding spaces of " Firma " stay, and an empty
// e-mail stays empty.
TEST_F(Einstieg, BenutzerDatenKeepsTheSevenTextsAsGiven)
{
    auto spg = kp::query<IQuenraSpgFall>(CreateQuenraSpgFall());
    spg->BenutzerDaten(QStringLiteral(" Firma "), QStringLiteral("Name"), QStringLiteral("Straße 1"),
                       QStringLiteral("12345 Ort"), QStringLiteral("0123"), QStringLiteral("0456"), QString());
    EXPECT_EQ(kontext(spg).strBenutzerFirma, QStringLiteral(" Firma "));
    EXPECT_EQ(kontext(spg).strBenutzerName, QStringLiteral("Name"));
    EXPECT_EQ(kontext(spg).strBenutzerStrasse, QStringLiteral("Straße 1"));
    EXPECT_EQ(kontext(spg).strBenutzerOrt, QStringLiteral("12345 Ort"));
    EXPECT_EQ(kontext(spg).strBenutzerTelefon, QStringLiteral("0123"));
    EXPECT_EQ(kontext(spg).strBenutzerFax, QStringLiteral("0456"));
    EXPECT_EQ(kontext(spg).strBenutzerEmail, QString());
}
