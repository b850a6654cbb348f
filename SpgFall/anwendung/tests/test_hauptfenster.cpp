// The main window: menu table, zoom ticks, first activation, size, caption, close request and leaving.
#include "ShellTest.h"

#include "interfaces/IQuenraStrBel.h"
#include "platform/controls/FpBtn.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVmGlobal.h"
#include "tests/BildAblage.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTest>

using shelltest::menuTexte;
using shelltest::Shell;

namespace {

// Finds a top-level menu by its exact text, '&' included. It returns nullptr when no item has that
// text, and also for an item that is a command without a menu.
QMenu* menu(frmSpannungsfall& f, const QString& titel)
{
    for (QAction* a : f.menuBar()->actions())
        if (a->text() == titel)
            return a->menu();
    return nullptr;
}

} // namespace

// Checks the top-level titles, each menu's visible items with "-" for a separator, the shortcuts,
// the Gewerbebau tick, the checked zoom, the caption and the minimum size of the freshly activated
// window.
TEST_F(Shell, MenuBarHasTheItemsInOrder)
{
    QStringList oben;
    for (QAction* a : frm->menuBar()->actions())
        oben << a->text();
    EXPECT_EQ(oben, (QStringList{"&Projekt", "Anlagenplan", "&Extras", "&Strombelastbarkeit", "&Zoom", "&?"}));
    // "&Strombelastbarkeit" is a command of its own, no menu.
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuStrombelastbarkeit")->menu(), nullptr);

    struct Fall {
        const char* menue;
        QStringList items;
    };
    // Only visible items appear in each list, because menuTexte skips hidden actions.
    const Fall faelle[] = {
        {"&Projekt", {"&Neu", "&Öffnen", "Speichern &unter...", "-", "Projekt&daten", "-", "Be&enden"}},
        // The separator before the recent plans is hidden while no plan is listed.
        {"Anlagenplan",
         {"&Neu", "&Speichern", "Speichern &unter...", "-", "&Drucken", "-", "&Info", "&Verwaltung", "&Gewerbebau"}},
        {"&Extras",
         {"Listen", "-", "Stücklisten (Gesamt)", "Stücklisten (nach Anlagen)", "-", "&Prüfungsparameter", "-",
          "Parvion-Import"}},
        {"&Zoom", {"50%", "75%", "100%", "150%", "200%", "300%", "Vollbild"}},
        {"&?", {"&Handbuch", "-", "&Bestellschein drucken", "-", "&Info über...", "Korval im Inter&net"}},
    };
    for (const Fall& f : faelle) {
        QMenu* m = menu(*frm, QString::fromUtf8(f.menue));
        ASSERT_NE(m, nullptr) << f.menue;
        EXPECT_EQ(menuTexte(m), f.items) << f.menue;
    }

    // A missing action yields the sequence "kein" instead of an empty one. Without that, a missing
    // mnuLoad would wrongly pass the isEmpty check below.
    auto taste = [&](const char* name) {
        auto* a = frm->findChild<QAction*>(QString::fromLatin1(name));
        return a ? a->shortcut() : QKeySequence(QStringLiteral("kein"));
    };
    EXPECT_EQ(taste("mnuDateiBeenden"), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(taste("mnuAnlagenplanSpeichern"), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(taste("mnuAnlagenplanVerwaltung"), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(taste("mnuLoad").isEmpty());
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->isCheckable());
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->isChecked());
    // The load's empty plan at 100 %.
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuZoom2")->isChecked());
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung"));
    EXPECT_EQ(frm->minimumSize(), QSize(400, 300));
}

// Every case checks all seven items, so exactly one is ticked, or none at all: 50 to 300 map to
// items 0 to 5, 0 (Vollbild) maps to 6, and 125 matches no item.
TEST_F(Shell, ZoomChangeChecksTheItemWithThatValue)
{
    struct Fall {
        int zoom;
        int index; // -1: none checked
    };
    const Fall faelle[] = {{50, 0}, {75, 1}, {100, 2}, {150, 3}, {200, 4}, {300, 5}, {0, 6}, {125, -1}};
    for (const Fall& f : faelle) {
        emit frm->Netz().ZoomChange(f.zoom);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(kptest::Kind<QAction>(*frm, QStringLiteral("mnuZoom%1").arg(i))->isChecked(), i == f.index)
                << f.zoom << " item " << i;
    }
}

TEST_F(Shell, FittedZoomAtALimitChecksTheLimitsItem)
{
    struct Fall {
        float faktor;
        int index;
    };
    // VollbildHaken ticks 50 % for a factor of 0.5 and 300 % for 3.0. A factor between the limits,
    // 1.3, ticks Vollbild (6).
    const Fall faelle[] = {{0.5f, 0}, {3.0f, 5}, {1.3f, 6}};
    for (const Fall& f : faelle)
        EXPECT_EQ(frmSpannungsfall::VollbildHaken(f.faktor), f.index) << f.faktor;
    // The load's small plan fits only at the upper limit.
    frm->mnuZoom_Click(6);
    int gesetzt = -1;
    for (int i = 0; i < 7; ++i)
        if (kptest::Kind<QAction>(*frm, QStringLiteral("mnuZoom%1").arg(i))->isChecked())
            gesetzt = i;
    // Only asserts that some item is ticked, because which one depends on the fitted factor.
    EXPECT_NE(gesetzt, -1);
    // A fixed zoom afterwards moves the tick from Vollbild to 150 %.
    frm->mnuZoom_Click(3);
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuZoom3")->isChecked());
    EXPECT_FALSE(kptest::Kind<QAction>(*frm, "mnuZoom6")->isChecked());
}

// Rebuilds the window without the fixture's Form_Activate, with the dialog recorder made first so
// that it sees the first activation. Two activation events and a direct Form_Activate must still
// open only one open-file dialog, filtered to .mdb and starting in a folder ending in "Daten".
TEST_F(Shell, FirstActivationOpensTheFileDialogOnce)
{
    frm.reset();
    oErrPtnr = err;
    anwendung().oProjekt = projekt;
    kp::DateiDialogRecorder dlg;
    frm = std::make_unique<frmSpannungsfall>(kontext);
    EXPECT_TRUE(dlg.calls().empty());
    QEvent aktiv(QEvent::WindowActivate);
    QCoreApplication::sendEvent(frm.get(), &aktiv);
    QCoreApplication::sendEvent(frm.get(), &aktiv);
    frm->Form_Activate();
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_FALSE(dlg.calls()[0].blnSpeichern);
    EXPECT_EQ(dlg.calls()[0].strFilter, QStringLiteral("KorvalPro (*.mdb)|*.mdb"));
    EXPECT_TRUE(dlg.calls()[0].strStartordner.endsWith(QStringLiteral("Daten")));
    // Cancelled: no project file, the load's plan, no plan name.
    EXPECT_FALSE(cnnProjektdatei && cnnProjektdatei->isOpen());
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung"));
    EXPECT_TRUE(err->reports.empty());
}

// The leave path counts ExitProgram through the error fake. A close event is refused whenever the
// save it asked for did not happen.
TEST_F(Shell, LeavingRaisesExitProgramOnceAndACancelledSaveKeepsTheWindow)
{
    // Unchanged plan: no question, ExitProgram once.
    frm->mnuDateiBeenden_Click();
    EXPECT_EQ(err->exitProgramRaised, 1);
    EXPECT_TRUE(boxen.calls().empty());

    // Changed plan, no project file: Yes runs the project save-as, which is cancelled; the close is refused.
    frm->Netz().setChanged(true);
    // FakeShell's answer stays false, so the project save-as that Yes starts counts as cancelled.
    // The event is then ignored and ExitProgram is not raised again.
    boxen.queue(kp::mb::Yes);
    QCloseEvent schliessen;
    QCoreApplication::sendEvent(frm.get(), &schliessen);
    EXPECT_FALSE(schliessen.isAccepted());
    EXPECT_EQ(err->exitProgramRaised, 1);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Wollen Sie die Änderungen als neues Projekt speichern?"));
    EXPECT_EQ(shell->aufrufe, QStringList{"ProjektSpeichernUnter"});

    // No: the program ends without saving.
    boxen.queue(kp::mb::No);
    QCloseEvent nochmal;
    QCoreApplication::sendEvent(frm.get(), &nochmal);
    EXPECT_TRUE(nochmal.isAccepted());
    EXPECT_EQ(err->exitProgramRaised, 2);
}

// The editor's Beenden signal takes the same leave path as the menu item.
TEST_F(Shell, EditorEventBeendenLeaves)
{
    emit frm->Netz().Beenden();
    EXPECT_EQ(err->exitProgramRaised, 1);
}

TEST_F(Shell, HelpItemsOpenTheProgramFoldersDocuments)
{
    QStringList geoeffnet;
    // Replaces the shell opener with a recorder that reports success. It is reset to nullptr
    // before the assertions, so that a failed check cannot leave the hook to later tests.
    frmSpannungsfall::setShellOeffner([&](const QString& p) {
        geoeffnet << p;
        return true;
    });
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeHandbuch"))->trigger();
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeBestellschein"))->trigger();
    // The web address is delivered empty: nothing is opened.
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeInternet"))->trigger();
    frmSpannungsfall::setShellOeffner(nullptr);
    // Two calls, not three, because the internet item has nothing to open.
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_TRUE(geoeffnet[0].endsWith(QStringLiteral("/Dokumentation/Handbuch.pdf"))) << geoeffnet[0].toStdString();
    EXPECT_TRUE(geoeffnet[1].endsWith(QStringLiteral("/bestellungscheinkorval.doc"))) << geoeffnet[1].toStdString();
    EXPECT_TRUE(boxen.calls().empty());
}

// A desktop without a program for the document shows nothing itself: the user is told, with the path.
TEST_F(Shell, HelpItemsSayWhenNothingOpensTheDocument)
{
    // Points strApplPfad at a temporary folder holding both documents as one-byte files. The old
    // path is put back before any assertion.
    kptest::TempDir prog;
    const QString vorher = strApplPfad;
    strApplPfad = prog.path();
    QDir().mkpath(prog.file(QStringLiteral("Dokumentation")));
    for (const char* datei : {"Dokumentation/Handbuch.pdf", "bestellungscheinkorval.doc"}) {
        QFile f(prog.file(QString::fromLatin1(datei)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // An opener that answers false stands for a desktop with no program for the file type. After
    // the manual is deleted, the third trigger reports "not found" instead.
    frmSpannungsfall::setShellOeffner([](const QString&) { return false; });
    kp::MsgBoxRecorder mb;
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeHandbuch"))->trigger();
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeBestellschein"))->trigger();
    QFile::remove(prog.file(QStringLiteral("Dokumentation/Handbuch.pdf")));
    frm->findChild<QAction*>(QStringLiteral("mnuHilfeHandbuch"))->trigger();
    frmSpannungsfall::setShellOeffner(nullptr);
    strApplPfad = vorher;
    const QString keinProgramm =
        QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: auf diesem Rechner ist kein "
                       "Programm für diese Dateiart eingerichtet.");
    ASSERT_EQ(mb.calls().size(), 3u);
    EXPECT_EQ(mb.calls()[0].prompt, keinProgramm.arg(prog.file(QStringLiteral("Dokumentation/Handbuch.pdf"))));
    EXPECT_EQ(mb.calls()[1].prompt, keinProgramm.arg(prog.file(QStringLiteral("bestellungscheinkorval.doc"))));
    EXPECT_EQ(mb.calls()[2].prompt, QStringLiteral("Die Datei „%1“ wurde nicht gefunden.")
                                        .arg(prog.file(QStringLiteral("Dokumentation/Handbuch.pdf"))));
    EXPECT_EQ(mb.calls()[0].style, kp::mb::OKOnly | kp::mb::Exclamation);
}

// Each plan command that needs a project file shows the same single exclamation box and reaches
// neither the project store nor the cover-sheet fake.
TEST_F(Shell, CommandsWithoutProjectFileSaySo)
{
    for (const char* name : {"mnuAnlagenplanNeu", "mnuAnlagenplanSpeichern", "mnuAnlagenplanSpeichernUnter",
                             "mnuAnlagenplanDrucken", "mnuAnlagenplanInfo", "mnuAnlagenplanVerwaltung",
                             "mnuAnlagenplanDeckblatt"}) {
        boxen.clear();
        frm->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        ASSERT_EQ(boxen.calls().size(), 1u) << name;
        EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Keine Projektdatei geöffnet")) << name;
        EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("KorvalPro")) << name;
        EXPECT_EQ(boxen.calls()[0].style, kp::mb::OKOnly | kp::mb::Exclamation) << name;
    }
    EXPECT_TRUE(projekt->aufrufe.isEmpty());
    EXPECT_TRUE(shell->aufrufe.isEmpty());
}

namespace {

class ZaehlenderStrBel : public IQuenraStrBel {
public:
    int formulare = 0;
    void* QueryInterface(std::string_view iid) override
    {
        KP_QUERY_INTERFACE_BEGIN(iid)
        KP_QUERY_INTERFACE_ENTRY(iid, IQuenraStrBel)
        return nullptr;
    }
    bool Init(std::shared_ptr<kp::IObject>&, std::shared_ptr<kp::IObject>&, std::shared_ptr<kp::IObject>&) override
    {
        return true;
    }
    bool FormularStrombelastbarkeit() override
    {
        ++formulare;
        return false;
    }
    std::shared_ptr<ILintaro> oKabel() const override { return nullptr; }
    std::shared_ptr<IQuenraErrPtnr> oErrPtnr() const override { return nullptr; }
};

} // namespace

TEST_F(Shell, ExtrasOpenTheirWindowsWithoutAProjectFile)
{
    auto strBel = std::make_shared<ZaehlenderStrBel>();
    anwendung().oStrBel = strBel;
    QStringList gezeigt;
    kp::ModalTreiber t([&](QDialog& d) {
        gezeigt << d.metaObject()->className();
        d.reject();
    });
    frm->findChild<QAction*>(QStringLiteral("mnuExtrasListen"))->trigger();
    frm->findChild<QAction*>(QStringLiteral("mnuExtrasPruefung"))->trigger();
    kptest::Kind<QAction>(*frm, "mnuStrombelastbarkeit")->trigger();
    EXPECT_EQ(gezeigt, (QStringList{"frmListen", "frmPruefung"}));
    EXPECT_EQ(strBel->formulare, 1);
    EXPECT_TRUE(boxen.calls().empty());
    // "Parvion-Import" follows the editor's event; enabled, it asks for the configuration file.
    kp::DateiDialogRecorder parvion;
    // The enabled state comes from the editor's signal: while it is disabled, triggering asks for
    // no file. Once it is enabled, one dialog with the cfg filter is shown.
    emit frm->Netz().ParvionImportEnabled(false);
    kptest::Kind<QAction>(*frm, "mnuExtrasParvion")->trigger();
    EXPECT_TRUE(parvion.calls().empty());
    emit frm->Netz().ParvionImportEnabled(true);
    kptest::Kind<QAction>(*frm, "mnuExtrasParvion")->trigger();
    ASSERT_EQ(parvion.calls().size(), 1u);
    EXPECT_EQ(parvion.calls()[0].strFilter, QStringLiteral("Parvion (*.cfg)|*.cfg"));
}

TEST_F(Shell, RunTimeErrorOfAHandlerGoesToTheErrorComponent)
{
    // A list builder that raises NoObject makes the handler fail. Its error must reach the error
    // component with its number and the handler's place. The builder is cleared before the
    // assertions.
    setStuecklistenBauer([](kp::Grid&, clsNetz&, const QString&, FreieZeilenLeser*, int32_t&, bool&) {
        kp::raise(kp::err::NoObject);
    });
    frm->findChild<QAction*>(QStringLiteral("mnuExtrasStuecklisteAnlagen"))->trigger();
    setStuecklistenBauer({});
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].number, 91);
    EXPECT_EQ(err->reports[0].ort(), QStringLiteral("frmSpannungsfall.mnuExtrasStueckliste_Click"));
}

TEST_F(Shell, PrintPreselectsTheSelectedBranchsPage)
{
    // The page the page selection has ticked.
    QString seite;
    // Collects the tags of the ticked pages from the page selection. seite is cleared for each
    // dialog, so each print's result stands alone.
    kp::ModalTreiber t([&](QDialog& d) {
        auto* sel = dynamic_cast<frmSelPrint*>(&d);
        ASSERT_NE(sel, nullptr);
        seite.clear();
        for (const SeitenKnoten& k : sel->Seiten())
            if (k.blnChecked)
                seite += k.strTag;
    });
    const QString datei = vorlage(QStringLiteral("d.mdb"));
    oeffne(datei);
    const int32_t zweig = netz().AddObject(klasse::Zweig);
    ASSERT_GT(zweig, 0);
    // On the main node's outlet, so that the branch has a page to preselect.
    ASSERT_TRUE(netz().Connect(2, zweig, 1));
    // Selecting the branch preselects its page "G<id>". Selecting object 2 afterwards preselects
    // nothing, so seite ends empty.
    frm->Netz().SelectObject(zweig, 0);
    frm->mnuAnlagenplanDrucken_Click();
    EXPECT_EQ(seite, QStringLiteral("G%1").arg(zweig));
    frm->Netz().SelectObject(2, 1);
    frm->mnuAnlagenplanDrucken_Click();
    EXPECT_EQ(seite, QString());
}

TEST_F(Shell, EditorReachesTheWindowsSaveAndPlanTypeThroughItsSignals)
{
    const QString datei = vorlage(QStringLiteral("e.mdb"));
    oeffne(datei);
    projekt->speichernNamen.push_back(QStringLiteral("Aus der Palette"));
    // The editor's save request saves the plan as a new record named from the queue. The caption
    // then shows that name in brackets.
    emit frm->Netz().SpeichernAngefordert();
    EXPECT_GT(lngAktProjektID, 0);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Aus der Palette]"));
    // GewerbeVersion(false) clears blnGewerbebau and the menu tick together.
    emit frm->Netz().GewerbeVersion(false);
    EXPECT_FALSE(blnGewerbebau);
    EXPECT_FALSE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->isChecked());
}

TEST_F(Shell, WindowDoesNotShrinkBelow400By300)
{
    frm->show();
    // Asking for 100 by 80 is clamped to the 400 by 300 minimum.
    frm->resize(100, 80);
    EXPECT_GE(frm->width(), 400);
    EXPECT_GE(frm->height(), 300);
    frm->hide();
}

TEST_F(Shell, PicturesOfTheMainWindowWithAPlanAndEachMenu)
{
    const QString datei = vorlage(QStringLiteral("bild.mdb"));
    oeffne(datei);
    // Supply, main node with three outlets, each through a branch to a sub-node with a consumer.
    for (int i = 1; i < 3; ++i)
        netz().GetObjectByID(2)->AddAbgang();
    for (int i = 0; i < 3; ++i) {
        const int32_t z = netz().AddObject(klasse::Zweig);
        const int32_t u = netz().AddObject(klasse::Verteilung);
        const int32_t v = netz().AddObject(klasse::Verbraucher);
        netz().GetObjectByID(u)->AddAbgang();
        ASSERT_TRUE(netz().Connect(2, z, i + 1));
        ASSERT_TRUE(netz().Connect(z, u, 1));
        ASSERT_TRUE(netz().Connect(u, v, 1));
    }
    const int32_t id = speichereNeu(QStringLiteral("Verteilung EG"));
    oeffne(datei, id);
    ASSERT_EQ(lngAktProjektID, id);
    // 11 objects: the supply and main node, plus three branches, three sub-nodes and three
    // consumers (2 + 3 × 3).
    EXPECT_EQ(netz().colObjects.Count(), 11);
    frm->setGeometry(0, 0, 1100, 500);
    frm->show();
    QCoreApplication::processEvents();
    // Loaded while the window was hidden: draw it at 100 % in its real size.
    frm->mnuZoom_Click(2);
    QCoreApplication::processEvents();
    const QImage fenster = frm->grab().toImage();
    EXPECT_TRUE(kptest::ZeigtEtwas(fenster, frm->size()));
    kptest::BildAblegen(fenster, QStringLiteral("frmSpannungsfall.png"));
    int n = 0;
    // For every top-level item that has a menu ("&Strombelastbarkeit" is skipped), the menu's own
    // picture is drawn under its title on a fresh grab of the window. The files are numbered 1, 2,
    // ... in menu-bar order.
    for (QAction* a : frm->menuBar()->actions()) {
        QMenu* m = a->menu();
        if (!m)
            continue;
        QPixmap bild = frm->grab();
        m->adjustSize();
        const QRect r = frm->menuBar()->actionGeometry(a);
        QPainter p(&bild);
        const QImage menue = m->grab().toImage();
        EXPECT_TRUE(kptest::ZeigtEtwas(menue, m->size())) << a->text().toStdString();
        p.drawImage(frm->menuBar()->mapTo(frm.get(), r.bottomLeft()), menue);
        p.end();
        kptest::BildAblegen(bild.toImage(), QStringLiteral("frmSpannungsfall_menu%1.png").arg(++n));
    }
    // The information panel at 300 %: it stands on the status bar across the plan's view (placed when the
    // window was loaded, before it had its size), no strip of the plan below or beside it.
    ctlNetz& ctl = frm->Netz();
    // Clicks the info cell of the palette to show the information panel before zooming to 300 %.
    QTest::mouseClick(kptest::palette(ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    frm->mnuZoom_Click(5);
    QCoreApplication::processEvents();
    ASSERT_TRUE(kptest::teil(ctl, "picToolTip")->isVisible());
    // The panel's bottom meets the status bar's top exactly. Its left edge and width follow from
    // the menu palette's and the content box's widths.
    EXPECT_EQ(kptest::teil(ctl, "picToolTip")->geometry().bottom() + 1, kptest::statBar(ctl)->y());
    EXPECT_EQ(kptest::teil(ctl, "picToolTip")->x(), kp::tw(kptest::teil(ctl, "pbMenu")->width() * 15 + 50));
    EXPECT_EQ(kptest::teil(ctl, "picToolTip")->width(), kp::tw(ctl.InhaltPicBox()->width() * 15 - 50));
    kptest::BildAblegen(frm->grab().toImage(), QStringLiteral("frmSpannungsfall_info_300.png"));
    frm->hide();
}
