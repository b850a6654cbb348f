// End to end as the user works: the host's start with the real components, a new project file, a small
// house plan built through the editor's commands and the real element dialogs, calculation, check, save
// and end; then a second start that opens the file and finds the same tables and the same voltages.
#include "Lintaro/Lintaro.h"
#include "Lintaro/frmKabelparamauswahl.h"
#include "Projekt/Projekt.h"
#include "Projekt/frmLaden.h"
#include "Projekt/frmSpeichern.h"
#include "Schutz/QuenraSchutz.h"
#include "SpgFall/QuenraSpgFall.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/clsQuenraSpgFall.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "SpgFall/anwendung/modProjektKopie.h"
#include "SpgFall/dialoge/frmZweig.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "Strombelastbarkeit/Strombelastbarkeit.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraSpgFall.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Formular.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/MsgBox.h"
#include "shared/modVmGlobal.h"
#include "tests/BildAblage.h"
#include "tests/FakeErrPtnr.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

namespace {

// One run of the program: the components as the host makes them and the plan editor's entry.
struct Programm {
    // The fake error partner records what the components report and how often they ask the program
    // to end; errObj is the same object as an IObject, which is the form the components' Init
    // takes.
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    std::shared_ptr<kp::IObject> errObj = err;
    // Lintaro, the project, protection and current-rating components are made as soon as a
    // Programm exists, while spgObj and spg stay empty until starten, so the accessors below need
    // a successful starten first.
    std::shared_ptr<kp::IObject> lintaro = CreateLintaro();
    std::shared_ptr<kp::IObject> projekt = CreateProjekt();
    // schutz keeps the concrete type for its Init call; schutzObj is the same object, handed to
    // the SpgFall component.
    std::shared_ptr<clsKPSchutz> schutz = CreateKPSchutz();
    std::shared_ptr<kp::IObject> schutzObj = schutz;
    std::shared_ptr<kp::IObject> strBel = CreateQuenraStrBel();
    std::shared_ptr<kp::IObject> spgObj;
    std::shared_ptr<IQuenraSpgFall> spg;

    // The order matters: the database is opened before anything else, protection is initialised
    // before the SpgFall component that receives it, and the main form is requested last. Each
    // step returns false at the first failure, so later steps never run on a half-started program.
    bool starten()
    {
        if (!kp::query<ILintaro>(lintaro)->OpenDatabase(QStringLiteral(KP_PROGRAM_DIR "/Datenbank")))
            return false;
        if (!schutz->Init(errObj, projekt))
            return false;
        spgObj = CreateQuenraSpgFall();
        spg = kp::query<IQuenraSpgFall>(spgObj);
        if (!spg->Init(errObj, lintaro, projekt, schutzObj, strBel))
            return false;
        bool debug = false;
        if (!spg->FormularSpannungsfall(debug))
            return false;
        // The program folder of the tests holds the databases and pictures.
        InitGlobal(true);
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        return true;
    }
    // The static_cast relies on CreateQuenraSpgFall returning a clsQuenraSpgFall; it does not
    // check this, and spg must already be set.
    frmSpannungsfall& frm() { return *static_cast<clsQuenraSpgFall*>(spg.get())->Hauptfenster(); }
    Anwendung& kontext() { return static_cast<clsQuenraSpgFall*>(spg.get())->Kontext(); }
    ctlNetz& ctl() { return frm().Netz(); }
    // Dereferences the editor's current plan, so it is only meaningful once "&Neu" or "&Öffnen"
    // has made or loaded one.
    clsNetz& netz() { return *ctl().Plan(); }
    // Both handles of the SpgFall component are dropped before the Lintaro database is closed; the
    // test later expects the main window to be gone by then.
    void beenden()
    {
        spg.reset();
        spgObj.reset();
        kp::query<ILintaro>(lintaro)->CloseDatabase();
    }
};

// Matches the action's text exactly, mnemonic ampersand included, and triggers the first match. An
// ASSERT or FAIL here returns only from this helper and marks the test failed; the test itself
// keeps running.
void menue(QMenu* m, const QString& text)
{
    for (QAction* a : m->actions())
        if (a->text() == text) {
            ASSERT_TRUE(a->isEnabled()) << text.toStdString();
            a->trigger();
            return;
        }
    FAIL() << "no menu item " << text.toStdString();
}

void png(QWidget& w, const QString& name)
{
    kptest::BildAblegen(w, name);
}

// Left-clicks the centre of palette cell i, as a user would, so the palette's own click handling
// picks the cell.
void zelle(fpBtn* palette, int i) { QTest::mouseClick(palette, Qt::LeftButton, {}, palette->cellRectPixels(i).center()); }

// If the button is missing, the ASSERT leaves klick without clicking, and the dialog stays open.
void klick(QDialog& d, const char* name)
{
    auto* b = d.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(b) << d.objectName().toStdString() << "." << name;
    b->click();
}

// Every row of every table of a project file as text, sorted; left out are the save stamp of the plan
// records and the meter rows' own counter, which a save that writes the rows anew moves on.
std::map<QString, QStringList> tabellen(const QString& datei)
{
    // The file is opened with Mode=Read, so the comparison cannot change it. Tables whose names
    // start with "sqlite" and one more character are left out, SQLite's own bookkeeping among
    // them.
    std::map<QString, QStringList> out;
    auto cnn = std::make_shared<kp::ado::Connection>();
    cnn->Open(QStringLiteral("Data Source=") + datei + QStringLiteral(";Mode=Read;"));
    QStringList namen;
    for (auto rs = cnn->Execute(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
         !rs->Eof(); rs->MoveNext())
        namen << rs->value(0).toString();
    for (const QString& t : namen) {
        QStringList zeilen;
        // Each row becomes its fields in SELECT * order joined by '|'. Tests that split such a row
        // count fields in that order, minus the ones skipped below.
        for (auto rs = cnn->Execute(QStringLiteral("SELECT * FROM \"%1\"").arg(t)); !rs->Eof(); rs->MoveNext()) {
            QStringList z;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QString f = rs->fieldName(i);
                // Field names are compared case-insensitively and table names exactly. A skipped
                // field shifts the positions of the fields after it in that table's rows.
                if ((t == QLatin1String("Projekt") && f.compare(QLatin1String("ZuletztGespeichert"), Qt::CaseInsensitive) == 0) ||
                    (t == QLatin1String("Zaehler") && f.compare(QLatin1String("ZaehlerID"), Qt::CaseInsensitive) == 0))
                    continue;
                z << rs->value(i).toString();
            }
            zeilen << z.join(QLatin1Char('|'));
        }
        // Sorting makes two dumps equal whatever order the rows are stored or returned in.
        zeilen.sort();
        out[t] = zeilen;
    }
    cnn->Close();
    return out;
}

// The voltage of each phase of every node and consumer after a calculation, by element number * 10 + phase.
std::map<int32_t, double> spannungen(clsNetz& netz)
{
    // Example: element 2, phase 3 gets key 23. Phases run from 1 to 3, so keys of different
    // elements cannot collide. The value is the magnitude of the complex phase voltage.
    std::map<int32_t, double> u;
    for (const NetzObjekt& o : netz.colObjects.Elemente()) {
        if (o->ClassID() != klasse::Verbraucher && o->ClassID() != klasse::Verteilung)
            continue;
        for (int16_t l = 1; l <= 3; ++l) {
            double re = 0, im = 0;
            o->Get_U(l, re, im);
            u[o->ID() * 10 + l] = std::hypot(re, im);
        }
    }
    return u;
}

int32_t aufAbgang(clsNetz& netz, int32_t knoten, int32_t k)
{
    // -1 is what callers read as "nothing there"; they check for a value above 0. The cast assumes
    // knoten is a distribution node.
    int32_t out = -1;
    objektAls<clsVerteilung>(netz.FindObject(knoten))->Get_ConnectionAbgang(k, out);
    return out;
}

int32_t ende(clsNetz& netz, int32_t zweig)
{
    // Only the first outgoing connection counts, the element at the branch's far end; the second
    // list is not used. With no outgoing connection the result is -1.
    std::vector<int32_t> o, kl;
    netz.FindObject(zweig)->Get_ConnectionsOUT(o, kl);
    return o.empty() ? -1 : o[0];
}

} // namespace

namespace {

// What the user picks in a cable dialog.
struct Kabel {
    // bauart is matched against a grdBauart row's data or its first column's text; q against a
    // grdQ row's data within 1e-9. laenge goes into the length input unchanged.
    QString bauart;
    double q = 0;
    double laenge = 0;
};

// The user at the program's dialogs: each kind of dialog is answered from its own queue of wishes.
class Benutzer {
public:
    // Each dialog kind shown, in order. The second start checks only the part added after its own
    // "&Öffnen".
    QStringList gesehen;
    // Device dialogs: the rated current wished ("16 A"); the branch dialog's rows: palette cells, front first.
    std::deque<QString> nennstroeme;
    // Each queue is consumed front first, one wish per dialog of its kind. The test expects all of
    // them empty at the end, so every wish was used exactly once.
    std::deque<Kabel> kabel;
    struct Verbraucher {
        QString typ;
        QString name;
        int phase = 0; // 0 three-phase, else the one phase
    };
    std::deque<Verbraucher> verbraucher;
    struct Zweig {
        QString name;
        // Palette cell numbers (zHAK and so on), listed front to back as they should end up in the
        // branch.
        std::vector<int> zellen;
    };
    std::deque<Zweig> zweige;
    QString planName;
    QString deckblattName;
    // Counts check dialogs; one calculation and one check should give exactly one.
    int pruefungen = 0;

    // Dialogs without an object name are known by class name, which is why one kind is matched as
    // "schutz::frmSicherung", namespace included.
    static QString art(const QDialog& d)
    {
        return d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
    }

    // Called for every modal dialog through the ModalTreiber. Save and load dialogs are recognised
    // by type, all others by art. An unknown dialog fails the test and is rejected, so its modal
    // loop still ends.
    void operator()(QDialog& d)
    {
        const QString a = art(d);
        gesehen << a;
        if (a == QLatin1String("frmDeckblatt")) {
            d.findChild<QLineEdit*>(QStringLiteral("txtDaten_0"))->setText(deckblattName);
            klick(d, "pbOk");
        } else if (a == QLatin1String("frmRefSpannung")) {
            klick(d, "cmdOk");
        } else if (a == QLatin1String("frmZweig")) {
            zweig(static_cast<frmZweig&>(d));
        } else if (a == QLatin1String("frmZaehler")) {
            klick(d, "cmdOk");
        } else if (a == QLatin1String("schutz::frmSicherung")) {
            geraet(d);
        } else if (a == QLatin1String("frmKabelparamauswahl")) {
            leitung(static_cast<frmKabelparamauswahl&>(d));
        } else if (a == QLatin1String("frmVerbraucher")) {
            verbraucherDialog(d);
        } else if (a == QLatin1String("frmPruefung")) {
            ++pruefungen;
            klick(d, "cmdOk");
        } else if (dynamic_cast<frmSpeichern*>(&d)) {
            d.findChild<QLineEdit*>(QStringLiteral("txtBezeichnung"))->setText(planName);
            klick(d, "cmdOk");
        } else if (dynamic_cast<frmLaden*>(&d)) {
            auto* grid = d.findChild<kp::Grid*>(QStringLiteral("grid"));
            // Row 0 is skipped as the header; the first three columns of every other row are
            // searched for the plan name, and the last matching row stays selected.
            for (int r = 1; r < grid->Rows(); ++r)
                for (int c = 0; c < 3; ++c)
                    if (grid->TextMatrix(r, c) == planName)
                        grid->setRow(r);
            klick(d, "cmdOpen");
        } else {
            ADD_FAILURE() << "unexpected dialog " << a.toStdString();
            d.reject();
        }
    }

private:
    // Text that is not in the list selects the first item. setCurrentIndex alone does not emit
    // activated, which Qt emits only on user choice, so it is emitted by hand for the dialog's
    // slots to react as they would to the user.
    static void waehle(QComboBox* c, const QString& text)
    {
        int i = c->findText(text);
        if (i < 0)
            i = 0;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    void zweig(frmZweig& d)
    {
        if (zweige.empty()) {
            ADD_FAILURE() << "branch dialog without a wish";
            d.reject();
            return;
        }
        const Zweig z = zweige.front();
        zweige.pop_front();
        // Dropped onto the first position in turn: the last cell ends up in front.
        for (auto it = z.zellen.rbegin(); it != z.zellen.rend(); ++it)
            EXPECT_TRUE(d.Zeile().Ablegen(QStringLiteral("pbE"), *it, 0)) << z.name.toStdString() << " cell " << *it;
        d.findChild<QLineEdit*>(QStringLiteral("txtBez"))->setText(z.name);
        // Each position's own dialog, the cable last.
        for (int i = 0; i < d.Zeile().Anzahl(); ++i)
            d.pb_DblClick(i);
        klick(d, "cmdOk");
        // blnChanged shows the dialog took the new row and name on OK.
        EXPECT_TRUE(d.blnChanged) << z.name.toStdString();
    }

    void geraet(QDialog& d)
    {
        // An empty queue gives an empty wish; the EXPECT below then fails and names the choices.
        const QString strom = nennstroeme.empty() ? QString() : nennstroeme.front();
        if (!nennstroeme.empty())
            nennstroeme.pop_front();
        for (const char* n : {"cmbBauform", "cmbCharakteristik"}) {
            auto* c = d.findChild<QComboBox*>(QLatin1String(n));
            // Only a shape or characteristic list with items but nothing chosen gets its first
            // item; a choice the dialog already made is left alone.
            if (c && c->count() > 0 && c->currentIndex() < 0)
                waehle(c, QString());
        }
        auto* c = d.findChild<QComboBox*>(QStringLiteral("cmbNennstrom"));
        EXPECT_TRUE(c && c->count() > 0) << strom.toStdString();
        if (c && c->count() > 0) {
            QStringList alle;
            for (int k = 0; k < c->count(); ++k)
                alle << c->itemText(k);
            EXPECT_GE(c->findText(strom), 0) << strom.toStdString() << " not in " << alle.join(QStringLiteral(", ")).toStdString();
            waehle(c, strom);
        }
        klick(d, "cmdOk");
    }

    void leitung(frmKabelparamauswahl& d)
    {
        if (kabel.empty()) {
            ADD_FAILURE() << "cable dialog without a wish";
            klick(d, "cmdAbbruch");
            return;
        }
        const Kabel k = kabel.front();
        kabel.pop_front();
        bool bauart = false, querschnitt = false;
        auto* grdBauart = d.findChild<kp::Grid*>(QStringLiteral("grdBauart"));
        // The loop stops at the first matching row; row 0 is the header.
        for (int r = 1; r < grdBauart->Rows() && !bauart; ++r)
            if (grdBauart->RowData(r).toString() == k.bauart || grdBauart->TextMatrix(r, 0) == k.bauart) {
                grdBauart->setRow(r);
                bauart = true;
            }
        EXPECT_TRUE(bauart) << k.bauart.toStdString();
        auto* grdQ = d.findChild<kp::Grid*>(QStringLiteral("grdQ"));
        for (int r = 1; r < grdQ->Rows() && !querschnitt; ++r)
            if (std::abs(grdQ->RowData(r).toDouble() - k.q) < 1e-9) {
                grdQ->setRow(r);
                querschnitt = true;
            }
        EXPECT_TRUE(querschnitt) << k.bauart.toStdString() << " " << k.q;
        d.findChild<kp::UnitInput*>(QStringLiteral("ucLaenge"))->setValue(k.laenge);
        klick(d, "cmdUebernahme");
    }

    void verbraucherDialog(QDialog& d)
    {
        if (verbraucher.empty()) {
            ADD_FAILURE() << "consumer dialog without a wish";
            klick(d, "cmdCancel");
            return;
        }
        // A copy of the wish is taken before pop_front removes it.
        const auto [typ, name, phase] = verbraucher.front();
        verbraucher.pop_front();
        // A single-phase consumer keeps only its phase ticked; the type list follows.
        if (phase > 0)
            for (int l = 1; l <= 3; ++l)
                if (l != phase)
                    d.findChild<QCheckBox*>(QStringLiteral("chkL_%1").arg(l - 1))->click();
        auto* c = d.findChild<QComboBox*>(QStringLiteral("cmbVerbraucher"));
        const int i = c->findText(typ);
        QStringList alle;
        for (int k = 0; k < c->count(); ++k)
            alle << c->itemText(k);
        EXPECT_GE(i, 0) << typ.toStdString() << " not in " << alle.join(QStringLiteral(", ")).toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        d.findChild<QLineEdit*>(QStringLiteral("txtBez"))->setText(name);
        klick(d, "cmdOk");
    }
};

// Palette cells of the branch dialog.
constexpr int zZaehler = 0, zFI = 1, zHAK = 6, zSicherung = 7, zLS = 9;

} // namespace

TEST(EndeZuEnde, NeuesProjektHausplanRechnenPruefenSpeichernBeendenOeffnen)
{
    kptest::TempDir dir;
    const QString datei = dir.file(QStringLiteral("Haus.mdb"));
    // The cover sheet keeps the user's address in a file of its own here, not beside the library.
    setBenutzerIniDatei(dir.file(QStringLiteral("korvalpro.ini")));
    // Restores the default ini file when the test's scope ends, also when an ASSERT leaves the
    // test early.
    struct IniZurueck {
        ~IniZurueck() { setBenutzerIniDatei({}); }
    } iniZurueck;
    // Every message box is answered Yes and recorded; the test expects none to appear at all.
    kp::MsgBoxRecorder boxen{kp::mb::Yes};
    // File dialogs take paths from this queue in turn; one asked for while the queue is empty is
    // cancelled.
    kp::DateiDialogRecorder dateien;
    Benutzer benutzer;
    benutzer.deckblattName = QStringLiteral("Haus Lindenweg");
    benutzer.planName = QStringLiteral("EFH Lindenweg 3");
    // Routes every modal dialog of both starts to benutzer, which answers it from the wishes
    // queued beforehand.
    kp::ModalTreiber treiber([&](QDialog& d) { benutzer(d); });

    // Kept outside the first start's block so the second start can compare tables, voltages and
    // the plan record against them.
    std::map<QString, QStringList> gespeichert;
    std::map<int32_t, double> uVorher;
    int32_t planID = -1;
    {
        Programm p;
        ASSERT_TRUE(p.starten());
        // The first activation's open was cancelled (no file queued).
        p.frm().Form_Activate();

        // "&Projekt"/"&Neu": the cover sheet, its OK asks for the file.
        dateien.queue(datei);
        menue(kptest::Kind<QMenu>(p.frm(), "mnuDatei"), QStringLiteral("&Neu"));
        ASSERT_TRUE(QFile::exists(datei));
        ASSERT_EQ(p.kontext().strProjektdatei, datei);
        ctlNetz& ctl = p.ctl();
        clsNetz& netz = p.netz();

        // The supply's settings.
        zelle(kptest::palette(ctl, "fpbZoom"), aktionZelle::Spannungseinstellung);
        // The house connection: connection box, meter and a 15 m cable to the distribution board.
        benutzer.zweige.push_back({QStringLiteral("Hausanschluss"), {zHAK, zZaehler}});
        benutzer.nennstroeme.push_back(QStringLiteral("63 A"));
        benutzer.kabel.push_back({QStringLiteral("NYY-J 5x"), 16, 15});
        // Element 2 is the supply, whose phases are checked below against 420 V / sqrt(3); the
        // house connection goes on its first outgoing.
        ctl.SelectObject(2, 1);
        zelle(kptest::palette(ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
        const int32_t hausanschluss = aufAbgang(netz, 2, 1);
        ASSERT_GT(hausanschluss, 0);
        const int32_t uv = ende(netz, hausanschluss);
        ASSERT_GT(uv, 0);

        // A board with two circuits behind an RCD, each with its breaker, and a fused bathroom circuit.
        auto abgaenge = [&](int32_t knoten, int n) {
            // Outgoings are added one at a time from the current count up to n; nothing happens
            // when the node already has n.
            for (int k = netz.FindObject(knoten)->AnzahlAbgaenge(); k < n; ++k) {
                ctl.SelectObject(knoten, k);
                zelle(kptest::palette(ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
            }
            ASSERT_EQ(netz.FindObject(knoten)->AnzahlAbgaenge(), n);
        };
        auto zweigAn = [&](int32_t knoten, int32_t k, const QString& name, std::vector<int> zellen,
                           std::vector<QString> stroeme, Kabel kabel) {
            // The wishes are queued before the click because the click opens the branch dialog
            // modally and it is answered during the click.
            benutzer.zweige.push_back({name, std::move(zellen)});
            for (const QString& s : stroeme)
                benutzer.nennstroeme.push_back(s);
            benutzer.kabel.push_back(kabel);
            ctl.SelectObject(knoten, k);
            zelle(kptest::palette(ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
            const int32_t z = aufAbgang(netz, knoten, k);
            EXPECT_GT(z, 0) << name.toStdString();
            EXPECT_EQ(z > 0 ? netz.FindObject(z)->Name() : QString(), name);
            return z > 0 ? ende(netz, z) : -1;
        };
        auto verbraucherAn = [&](int32_t knoten, int32_t k, const QString& typ, const QString& name, int phase) {
            benutzer.verbraucher.push_back({typ, name, phase});
            ctl.SelectObject(knoten, k);
            zelle(kptest::palette(ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen);
            const int32_t v = aufAbgang(netz, knoten, k);
            EXPECT_GT(v, 0) << name.toStdString();
            EXPECT_EQ(v > 0 ? netz.FindObject(v)->Name() : QString(), name);
        };
        // The board gets the RCD circuit and the bathroom circuit; the RCD then gets three
        // outgoings for light, sockets and kitchen.
        abgaenge(uv, 2);
        const int32_t fi = zweigAn(uv, 1, QStringLiteral("FI Wohnen"), {zFI}, {QStringLiteral("30 mA")},
                                   {QStringLiteral("NYM-J 5x"), 10, 1});
        ASSERT_GT(fi, 0);
        abgaenge(fi, 3);
        const int32_t licht = zweigAn(fi, 1, QStringLiteral("Licht"), {zLS}, {QStringLiteral("10 A")},
                                      {QStringLiteral("NYM-J 3x"), 1.5, 12});
        const int32_t dosen = zweigAn(fi, 2, QStringLiteral("Steckdosen"), {zLS}, {QStringLiteral("16 A")},
                                      {QStringLiteral("NYM-J 3x"), 2.5, 18});
        const int32_t kueche = zweigAn(fi, 3, QStringLiteral("Küche"), {zLS}, {QStringLiteral("16 A")},
                                       {QStringLiteral("NYM-J 5x"), 2.5, 8});
        const int32_t bad = zweigAn(uv, 2, QStringLiteral("Bad"), {zSicherung}, {QStringLiteral("25 A")},
                                    {QStringLiteral("NYM-J 5x"), 6, 10});
        // Three consumers on each of the four circuits give the twelve consumer rows checked
        // later.
        for (int32_t k : {licht, dosen, kueche, bad}) {
            ASSERT_GT(k, 0);
            abgaenge(k, 3);
        }
        verbraucherAn(licht, 1, QStringLiteral("Leuchte"), QStringLiteral("Flur"), 1);
        verbraucherAn(licht, 2, QStringLiteral("Leuchte"), QStringLiteral("Wohnzimmer"), 1);
        verbraucherAn(licht, 3, QStringLiteral("Strahler"), QStringLiteral("Terrasse"), 1);
        verbraucherAn(dosen, 1, QStringLiteral("Steckdose"), QStringLiteral("Wohnzimmer"), 1);
        verbraucherAn(dosen, 2, QStringLiteral("Steckdose"), QStringLiteral("Schlafzimmer"), 1);
        verbraucherAn(dosen, 3, QStringLiteral("Steckdose"), QStringLiteral("Büro"), 1);
        verbraucherAn(kueche, 1, QStringLiteral("Elektroherd"), QStringLiteral("Herd"), 0);
        verbraucherAn(kueche, 2, QStringLiteral("Geschirrspüler"), QStringLiteral("Spüler"), 2);
        verbraucherAn(kueche, 3, QStringLiteral("Kühlschrank"), QStringLiteral("Kühlschrank"), 3);
        verbraucherAn(bad, 1, QStringLiteral("Heizkörper, dreistufig"), QStringLiteral("Heizung Bad"), 0);
        verbraucherAn(bad, 2, QStringLiteral("Waschmaschine"), QStringLiteral("Waschmaschine"), 2);
        verbraucherAn(bad, 3, QStringLiteral("Wäschetrockner"), QStringLiteral("Trockner"), 3);

        // "Berechnung", then "Prüfung" with the check dialog.
        zelle(kptest::palette(ctl, "fpbZoom"), aktionZelle::Berechnung);
        // ErgebnisStatus reads 1 after a calculation and 2 after the check below.
        EXPECT_EQ(p.netz().ErgebnisStatus(), 1);
        uVorher = spannungen(netz);
        // 12 consumers plus 7 distribution nodes (supply, board, RCD and the four circuits), three
        // phases each: 57 entries.
        ASSERT_EQ(uVorher.size(), 3u * (12 + 7));
        png(p.frm(), QStringLiteral("e2e_berechnung.png"));
        // The supply holds 420 V / sqrt(3) on each phase; every loaded phase lies a little below it.
        for (int16_t l = 1; l <= 3; ++l)
            EXPECT_NEAR(uVorher[2 * 10 + l], 420.0 / std::sqrt(3.0), 1e-3);
        for (const auto& [id, u] : uVorher)
            EXPECT_TRUE(u == 0 || (u > 235 && u < 242.49)) << id << " " << u;
        zelle(kptest::palette(ctl, "fpbZoom"), aktionZelle::Pruefung);

        EXPECT_EQ(benutzer.pruefungen, 1);
        EXPECT_EQ(p.netz().ErgebnisStatus(), 2);

        // "Anlagenplan"/"&Speichern": the store's save dialog names the new plan record.
        menue(kptest::Kind<QMenu>(p.frm(), "mnuAnlagenplan"), QStringLiteral("&Speichern"));
        planID = p.kontext().lngAktProjektID;
        ASSERT_GT(planID, 0);
        EXPECT_EQ(p.kontext().strPlanBezeichnung, benutzer.planName);
        EXPECT_FALSE(ctl.Changed());
        EXPECT_TRUE(p.frm().windowTitle().contains(benutzer.planName)) << p.frm().windowTitle().toStdString();

        // "Be&enden": nothing to save any more, the program is asked to end once.
        const size_t boxenVorEnde = boxen.calls().size();
        menue(kptest::Kind<QMenu>(p.frm(), "mnuDatei"), QStringLiteral("Be&enden"));
        EXPECT_EQ(p.err->exitProgramRaised, 1);
        EXPECT_EQ(boxen.calls().size(), boxenVorEnde);
        EXPECT_TRUE(p.err->reports.empty());
        // QPointer becomes null when the window is destroyed, which shows beenden took it down.
        const QPointer<frmSpannungsfall> fenster(&p.frm());
        p.beenden();
        // The entry's end took its main window and context with it.
        EXPECT_TRUE(fenster.isNull());
    }
    // Read after the first program's block has ended, so no component of it still holds the file.
    gespeichert = tabellen(datei);
    // One plan record; what the dialogs chose is in the element tables.
    EXPECT_EQ(gespeichert[QStringLiteral("Projekt")].size(), 1u);
    EXPECT_EQ(gespeichert[QStringLiteral("SpgFall")].size(), 1u);
    EXPECT_EQ(gespeichert[QStringLiteral("Verbraucher")].size(), 12u);
    // One for the house connection's 63 A device, the RCD, the three breakers and the bathroom
    // fuse.
    EXPECT_EQ(gespeichert[QStringLiteral("Sicherung")].size(), 6u);
    EXPECT_EQ(gespeichert[QStringLiteral("Zaehler")].size(), 1u);
    const QStringList& leitungen = gespeichert[QStringLiteral("Leitung")];
    // The house cable, the RCD's cable and the four circuits' cables.
    ASSERT_EQ(leitungen.size(), 6);
    // The house cable: 15 m of 16 mm2 copper, 1.15 ohm/km (IEC 60228 class 2): 0.01725 ohm.
    const QStringList haus = leitungen.filter(QStringLiteral("|NYY-J 5x|16|"));
    ASSERT_EQ(haus.size(), 1) << leitungen.join(QLatin1Char('\n')).toStdString();
    const QStringList f = haus[0].split(QLatin1Char('|'));
    // Fields 2 and 6 are positions in the Leitung table's column order; a change to that order
    // moves them.
    EXPECT_NEAR(f[2].toDouble(), 0.01725, 1e-9);
    EXPECT_EQ(f[6].toDouble(), 15.0);
    EXPECT_EQ(gespeichert[QStringLiteral("Sicherung")].filter(QStringLiteral("|FI|")).size(), 1);
    EXPECT_EQ(gespeichert[QStringLiteral("Sicherung")].filter(QStringLiteral("|LS|")).size(), 3);
    EXPECT_TRUE(benutzer.zweige.empty());
    EXPECT_TRUE(benutzer.kabel.empty());
    EXPECT_TRUE(benutzer.nennstroeme.empty());
    EXPECT_TRUE(benutzer.verbraucher.empty());
    // The entry's end released the library's values.
    EXPECT_FALSE(oErrPtnr);

    // Second start: "&Öffnen" on the file and the plan chosen in the project list.
    {
        Programm p;
        ASSERT_TRUE(p.starten());
        p.frm().Form_Activate();
        // The first activation's open was cancelled again, so no file is open yet.
        EXPECT_TRUE(p.kontext().strProjektdatei.isEmpty());
        const int vorher = benutzer.gesehen.size();
        dateien.queue(datei);
        menue(kptest::Kind<QMenu>(p.frm(), "mnuDatei"), QStringLiteral("&Öffnen"));
        ASSERT_EQ(p.kontext().strProjektdatei, datei);
        EXPECT_TRUE(benutzer.gesehen.mid(vorher).contains(QStringLiteral("frmLaden")));
        EXPECT_EQ(p.kontext().lngAktProjektID, planID);
        EXPECT_EQ(p.kontext().strPlanBezeichnung, benutzer.planName);
        ctlNetz& ctl = p.ctl();
        // Saved again: every table holds the same rows.
        menue(kptest::Kind<QMenu>(p.frm(), "mnuAnlagenplan"), QStringLiteral("&Speichern"));
        EXPECT_EQ(p.kontext().lngAktProjektID, planID);
        const auto wieder = tabellen(datei);
        ASSERT_EQ(wieder.size(), gespeichert.size());
        for (const auto& [t, zeilen] : gespeichert) {
            ASSERT_TRUE(wieder.count(t)) << t.toStdString();
            EXPECT_EQ(wieder.at(t), zeilen) << t.toStdString();
        }
        // A new calculation gives the same voltages.
        zelle(kptest::palette(ctl, "fpbZoom"), aktionZelle::Berechnung);
        png(p.frm(), QStringLiteral("e2e_wieder_geoeffnet.png"));
        EXPECT_EQ(p.netz().ErgebnisStatus(), 1);
        const auto uNachher = spannungen(p.netz());
        ASSERT_EQ(uNachher.size(), uVorher.size());
        // The reopened plan must reproduce every voltage within 1e-9, key by key.
        for (const auto& [id, u] : uVorher) {
            ASSERT_TRUE(uNachher.count(id)) << id;
            EXPECT_NEAR(uNachher.at(id), u, 1e-9) << id;
        }
        menue(kptest::Kind<QMenu>(p.frm(), "mnuDatei"), QStringLiteral("Be&enden"));
        EXPECT_EQ(p.err->exitProgramRaised, 1);
        EXPECT_TRUE(p.err->reports.empty());
        p.beenden();
    }
    // Each start's first activation asked for a file (cancelled), then "&Neu" and "&Öffnen".
    EXPECT_EQ(dateien.calls().size(), 4u);
    // Together with the Yes default, this shows neither start nor end asked the user anything by
    // message box.
    EXPECT_TRUE(boxen.calls().empty());
}
