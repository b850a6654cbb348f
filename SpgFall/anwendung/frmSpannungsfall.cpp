// The main window itself: load, menus, zoom and help items, first activation, size and close request.
#include "SpgFall/anwendung/frmSpannungsfall.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/Befehl.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>

namespace {

// A function-local static holds the replacement opener for every window in the process; it stays
// empty until setShellOeffner fills it.
std::function<bool(const QString&)>& shellOeffner()
{
    static std::function<bool(const QString&)> f;
    return f;
}

// Hands a file or an address to the desktop; says so when nothing there takes it, since the desktop
// itself then shows nothing.
void Oeffnen(const QString& pfad, bool blnDatei)
{
    constexpr long kErledigt = 32;
    // With no opener set, the desktop call decides, and a result above 32 counts as opened.
    const bool offen =
        shellOeffner() ? shellOeffner()(pfad) : ShellAusfuehren(pfad, {}, 1, {}, {}, nullptr) > kErledigt;
    if (offen)
        return;
    // Three messages are chosen by this order: an address with no program for it, a file that does
    // not exist, or an existing file with no program for its type.
    QString text;
    if (!blnDatei)
        text = QStringLiteral("Die Adresse „%1“ kann nicht geöffnet werden: auf diesem Rechner ist kein Programm dafür "
                              "eingerichtet.")
                   .arg(pfad);
    else if (!QFileInfo::exists(pfad))
        text = QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(QDir::toNativeSeparators(pfad));
    else
        text = QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: auf diesem Rechner ist kein Programm für "
                              "diese Dateiart eingerichtet.")
                   .arg(QDir::toNativeSeparators(pfad));
    kp::MsgBox(text, kp::mb::OKOnly | kp::mb::Exclamation, QStringLiteral("KorvalPro"));
}

const QString kCaption = QStringLiteral("KorvalPro - Anlagenplanung");

} // namespace

// Replaces the opener for all windows at once, since it is shared. An empty function brings back
// the desktop call.
void frmSpannungsfall::setShellOeffner(std::function<bool(const QString&)> oeffner)
{
    shellOeffner() = std::move(oeffner);
}

frmSpannungsfall::frmSpannungsfall(Anwendung& anwendung, QWidget* parent) : QMainWindow(parent), m_anwendung(anwendung)
{
    setObjectName(QStringLiteral("frmSpannungsfall"));
    // The editor is a child of a plain central widget, not the central widget itself; its place in
    // that widget is set by PlatziereEditor.
    auto* mitte = new QWidget(this);
    m_ctlNetz = new ctlNetz(mitte);
    m_ctlNetz->setObjectName(QStringLiteral("ctlNetz"));
    m_ctlNetz->setUmgebung(&m_anwendung);
    setCentralWidget(mitte);
    // The client area's size reaches the editor through the central widget's resize.
    mitte->installEventFilter(this);
    setMinimumSize(400, 300);
    BaueMenues();

    // Each editor and context signal runs its handler through befehl under a named procedure, so a
    // run-time error is reported instead of leaving the slot.
    connect(m_ctlNetz, &ctlNetz::Beenden, this, [this] { befehl("ctlNetz_Beenden", [this] { ctlNetz_Beenden(); }); });
    connect(m_ctlNetz, &ctlNetz::ZoomChange, this, [this](int32_t z) { ctlNetz_ZoomChange(z); });
    connect(m_ctlNetz, &ctlNetz::ParvionImportEnabled, this, [this](bool b) { ctlNetz_ParvionImportEnabled(b); });
    // The plan type a loaded plan brought, and the save cell of the edit palette.
    connect(m_ctlNetz, &ctlNetz::GewerbeVersion, this,
            [this](bool b) { befehl("ctlNetz_GewerbeVersion", [this, b] { SetGewerbeVersion(b); }); });
    connect(m_ctlNetz, &ctlNetz::SpeichernAngefordert, this,
            [this] { befehl("ctlNetz_SpeichernAngefordert", [this] { AnlagenplanSpeichern(); }); });
    // What the project file's windows changed.
    connect(&m_anwendung, &Anwendung::PlaeneGeaendert, this,
            [this] { befehl("InitAnlagenplanMenu", [this] { InitAnlagenplanMenu(); }); });
    connect(&m_anwendung, &Anwendung::DeckblattGeaendert, this,
            [this] { befehl("AktualisiereTooltip", [this] { m_ctlNetz->AktualisiereTooltip(); }); });

    // The window enters the context before Form_Load, so the load handler already runs with the
    // window registered.
    m_anwendung.setHauptfenster(this);
    Form_Load();
}

frmSpannungsfall::~frmSpannungsfall()
{
    // The library's values go with the window: a later window in this process starts clean.
    m_anwendung.setHauptfenster(nullptr);
    // The editor is deleted and the pointer cleared before the context is released.
    // PlatziereEditor checks the pointer, so it does nothing if a resize still arrives now.
    delete m_ctlNetz;
    m_ctlNetz = nullptr;
    m_anwendung.Freigeben();
}

void frmSpannungsfall::Form_Load()
{
    MousePointerBusy();
    // Marks the next activation as the first one, which runs the open command (see Form_Activate).
    blnErsterAufruf = true;
    setWindowIcon(ProgrammIcon());
    setWindowTitle(kCaption);
    InitGlobal(RunTime(this));
    m_anwendung.strProjektdatei.clear();
    dlgProjektInitDir = ProgrammPfad(strDatenPfad);
    Form_StandardSize(this, 0, 0);
    // Every check is selected: the plan the editor makes starts with its check list so.
    if (m_anwendung.blnDebugMode)
        LogMeldung(QStringLiteral("frmSpannungsfall Load"), 21, QStringLiteral("modZkCalc.InitBerechnung"));
    m_ctlNetz->setPBVisible(false);
    m_ctlNetz->Init(true);
    if (m_anwendung.blnDebugMode)
        LogMeldung(QStringLiteral("frmSpannungsfall Load"), 29, QStringLiteral("ctlNetz.Init"));
    // The check mark is set after the editor's Init, which may have changed blnGewerbebau.
    mnuAnlagenplanGewerbebau->setChecked(blnGewerbebau);
    MousePointerDefault();
}

QString frmSpannungsfall::strBezeichnung() const
{
    return m_anwendung.strPlanBezeichnung;
}

void frmSpannungsfall::setStrBezeichnung(const QString& s)
{
    m_anwendung.strPlanBezeichnung = s;
}

void frmSpannungsfall::befehl(const char* proc, const std::function<void()>& f)
{
    // Runs f under the command guard; proc names the handler in an error report, with
    // "frmSpannungsfall" as the module.
    kp::Befehl(oErrPtnr.get(), QStringLiteral("frmSpannungsfall"), QString::fromLatin1(proc), f);
}

void frmSpannungsfall::BaueMenues()
{
    QMenuBar* mb = menuBar();
    // proc is captured as a raw pointer and read only when the action fires, so it must be a
    // string literal or another string that lives as long as the window.
    auto item = [this](QMenu* m, const QString& text, const char* name, const char* proc, std::function<void()> f,
                       const QKeySequence& key = {}) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, proc, f] { befehl(proc, f); });
        return a;
    };

    mnuDatei = mb->addMenu(QStringLiteral("&Projekt"));
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    item(mnuDatei, QStringLiteral("&Neu"), "mnuDateiNeu", "mnuDateiNeu_Click", [this] { mnuDateiNeu_Click(); });
    item(mnuDatei, QStringLiteral("&Öffnen"), "mnuLoad", "mnuLoad_Click", [this] { mnuLoad_Click(); });
    item(mnuDatei, QStringLiteral("Speichern &unter..."), "mnuDateiSaveAs", "mnuDateiSaveAs_Click",
         [this] { mnuDateiSaveAs_Click(); });
    mnuDatei->addSeparator();
    item(mnuDatei, QStringLiteral("Projekt&daten"), "mnuAnlagenplanDeckblatt", "mnuAnlagenplanDeckblatt_Click",
         [this] { mnuAnlagenplanDeckblatt_Click(); });
    mnuDatei->addSeparator();
    item(mnuDatei, QStringLiteral("Be&enden"), "mnuDateiBeenden", "mnuDateiBeenden_Click",
         [this] { mnuDateiBeenden_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuAnlagenplan = mb->addMenu(QStringLiteral("Anlagenplan"));
    mnuAnlagenplan->setObjectName(QStringLiteral("mnuAnlagenplan"));
    item(mnuAnlagenplan, QStringLiteral("&Neu"), "mnuAnlagenplanNeu", "mnuAnlagenplanNeu_Click",
         [this] { mnuAnlagenplanNeu_Click(); });
    item(mnuAnlagenplan, QStringLiteral("&Speichern"), "mnuAnlagenplanSpeichern", "mnuAnlagenplanSpeichern_Click",
         [this] { mnuAnlagenplanSpeichern_Click(); }, QKeySequence(Qt::Key_F2));
    item(mnuAnlagenplan, QStringLiteral("Speichern &unter..."), "mnuAnlagenplanSpeichernUnter",
         "mnuAnlagenplanSpeichernUnter_Click", [this] { mnuAnlagenplanSpeichernUnter_Click(); });
    mnuAnlagenplan->addSeparator();
    item(mnuAnlagenplan, QStringLiteral("&Drucken"), "mnuAnlagenplanDrucken", "mnuAnlagenplanDrucken_Click",
         [this] { mnuAnlagenplanDrucken_Click(); });
    mnuAnlagenplan->addSeparator();
    item(mnuAnlagenplan, QStringLiteral("&Info"), "mnuAnlagenplanInfo", "mnuAnlagenplanInfo_Click",
         [this] { mnuAnlagenplanInfo_Click(); });
    item(mnuAnlagenplan, QStringLiteral("&Verwaltung"), "mnuAnlagenplanVerwaltung", "mnuAnlagenplanVerwaltung_Click",
         [this] { mnuAnlagenplanVerwaltung_Click(); }, QKeySequence(Qt::Key_F3));
    // The check mark is the plan type; the handler sets it, so the action does not toggle by itself.
    mnuAnlagenplanGewerbebau = item(mnuAnlagenplan, QStringLiteral("&Gewerbebau"), "mnuAnlagenplanGewerbebau",
                                    "mnuAnlagenplanGewerbebau_Click", [this] { mnuAnlagenplanGewerbebau_Click(); });
    mnuAnlagenplanGewerbebau->setCheckable(true);
    mnuAnlagenplanGewerbebau->setChecked(blnGewerbebau);
    mnuAnlagenplanDummy02 = mnuAnlagenplan->addSeparator();
    mnuAnlagenplanDummy02->setObjectName(QStringLiteral("mnuAnlagenplanDummy02"));
    mnuAnlagenplanDummy02->setVisible(false);
    // Item 0 of the recent-plans group is made hidden with data "0"; its handler is called with
    // index 0.
    QAction* plan0 = item(mnuAnlagenplan, QStringLiteral("Plan"), "mnuAnlagenplanPlan0", "mnuAnlagenplanPlan_Click",
                          [this] { mnuAnlagenplanPlan_Click(0); });
    plan0->setData(QStringLiteral("0"));
    plan0->setVisible(false);
    mnuAnlagenplanPlan.push_back(plan0);

    mnuExtras = mb->addMenu(QStringLiteral("&Extras"));
    mnuExtras->setObjectName(QStringLiteral("mnuExtras"));
    item(mnuExtras, QStringLiteral("Listen"), "mnuExtrasListen", "mnuExtrasListen_Click",
         [this] { mnuExtrasListen_Click(); });
    mnuExtras->addSeparator();
    item(mnuExtras, QStringLiteral("Stücklisten (Gesamt)"), "mnuExtrasStuecklisteGesamt", "mnuExtrasStueckliste_Click",
         [this] { mnuExtrasStueckliste_Click(QStringLiteral("1")); });
    item(mnuExtras, QStringLiteral("Stücklisten (nach Anlagen)"), "mnuExtrasStuecklisteAnlagen",
         "mnuExtrasStueckliste_Click", [this] { mnuExtrasStueckliste_Click(QStringLiteral("0")); });
    mnuExtras->addSeparator();
    item(mnuExtras, QStringLiteral("&Prüfungsparameter"), "mnuExtrasPruefung", "mnuExtrasPruefung_Click",
         [this] { mnuExtrasPruefung_Click(); });
    mnuExtras->addSeparator();
    mnuExtrasParvion = item(mnuExtras, QStringLiteral("Parvion-Import"), "mnuExtrasParvion", "mnuExtrasParvion_Click",
                            [this] { mnuExtrasParvion_Click(); });

    // A top-level item without items of its own: clicking it runs the command.
    mnuStrombelastbarkeit = mb->addAction(QStringLiteral("&Strombelastbarkeit"));
    mnuStrombelastbarkeit->setObjectName(QStringLiteral("mnuStrombelastbarkeit"));
    connect(mnuStrombelastbarkeit, &QAction::triggered, this,
            [this] { befehl("mnuStrombelastbarkeit_Click", [this] { mnuStrombelastbarkeit_Click(); }); });

    mnuZoomMenu = mb->addMenu(QStringLiteral("&Zoom"));
    mnuZoomMenu->setObjectName(QStringLiteral("mnuZoomMenu"));
    static const char* const kZoomText[7] = {"50%", "75%", "100%", "150%", "200%", "300%", "Vollbild"};
    // Each item's data is its zoom in percent, with 0 for "Vollbild". The array index matches the
    // numbers VollbildHaken returns (0 for "50%", 5 for "300%", 6 for "Vollbild").
    static const int kZoomWert[7] = {50, 75, 100, 150, 200, 300, 0};
    for (int i = 0; i < 7; ++i) {
        QAction* a = mnuZoomMenu->addAction(QString::fromLatin1(kZoomText[i]));
        a->setObjectName(QStringLiteral("mnuZoom%1").arg(i));
        a->setCheckable(true);
        a->setData(kZoomWert[i]);
        connect(a, &QAction::triggered, this, [this, i] { befehl("mnuZoom_Click", [this, i] { mnuZoom_Click(i); }); });
        mnuZoom[static_cast<size_t>(i)] = a;
    }

    mnuHilfe = mb->addMenu(QStringLiteral("&?"));
    mnuHilfe->setObjectName(QStringLiteral("mnuHilfe"));
    item(mnuHilfe, QStringLiteral("&Handbuch"), "mnuHilfeHandbuch", "mnuHilfeHandbuch_Click",
         [this] { mnuHilfeHandbuch_Click(); });
    mnuHilfe->addSeparator();
    item(mnuHilfe, QStringLiteral("&Bestellschein drucken"), "mnuHilfeBestellschein", "mnuHilfeBestellschein_Click",
         [this] { mnuHilfeBestellschein_Click(); });
    mnuHilfe->addSeparator();
    item(mnuHilfe, QStringLiteral("&Info über..."), "mnuHilfeInfo", "mnuHilfeInfo_Click", [this] { mnuHilfeInfo_Click(); });
    item(mnuHilfe, QStringLiteral("Korval im Inter&net"), "mnuHilfeInternet", "mnuHilfeInternet_Click",
         [this] { mnuHilfeInternet_Click(); });
}

bool frmSpannungsfall::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        befehl("Form_Activate", [this] { Form_Activate(); });
    return QMainWindow::event(e);
}

void frmSpannungsfall::Form_Activate()
{
    if (!blnErsterAufruf)
        return;
    // The flag is cleared before the pending events are handled and the open command runs, so an
    // activation arriving meanwhile does not start the open command a second time.
    blnErsterAufruf = false;
    QCoreApplication::processEvents();
    mnuLoad_Click();
}

void frmSpannungsfall::closeEvent(QCloseEvent* e)
{
    // If the guard catches an error, beenden stays false and the close is ignored, so the window
    // stays open.
    bool beenden = false;
    befehl("Form_QueryUnload", [&] { beenden = ProgrammBeenden(); });
    if (beenden)
        e->accept();
    else
        e->ignore();
}

void frmSpannungsfall::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    PlatziereEditor();
}

bool frmSpannungsfall::eventFilter(QObject* o, QEvent* e)
{
    // The central widget's own resize also places the editor, alongside the main window's
    // resizeEvent.
    if (o == centralWidget() && e->type() == QEvent::Resize)
        PlatziereEditor();
    return QMainWindow::eventFilter(o, e);
}

void frmSpannungsfall::PlatziereEditor()
{
    if (isMinimized() || !m_ctlNetz || !centralWidget())
        return;
    // The editor sits 5 pixels below the menu bar and fills the rest of the client area.
    const QSize client = centralWidget()->size();
    // Example: a 800 × 600 client area gives the editor (0, 5, 800, 595); a client height under 5
    // gives height 0 instead of a negative one.
    const QRect soll(0, 5, client.width(), std::max(0, client.height() - 5));
    // The geometry is set only when it differs, but the editor's controls are placed again on
    // every call.
    if (m_ctlNetz->geometry() != soll)
        m_ctlNetz->setGeometry(soll);
    m_ctlNetz->PositionierungControls();
}

void frmSpannungsfall::ctlNetz_Beenden()
{
    ProgrammBeenden();
}

void frmSpannungsfall::ctlNetz_ZoomChange(int32_t lngZoom)
{
    // Only the item whose percent equals lngZoom is checked; a zoom not in the menu, such as 120,
    // leaves all seven unchecked.
    for (QAction* a : mnuZoom)
        a->setChecked(a->data().toInt() == lngZoom);
}

void frmSpannungsfall::ctlNetz_ParvionImportEnabled(bool blnValue)
{
    mnuExtrasParvion->setEnabled(blnValue);
}

void frmSpannungsfall::mnuZoom_Click(int index)
{
    // The clicked item is checked first. For a fixed percent this check is final.
    for (size_t i = 0; i < mnuZoom.size(); ++i)
        mnuZoom[i]->setChecked(static_cast<int>(i) == index);
    const int wert = mnuZoom[static_cast<size_t>(index)]->data().toInt();
    if (wert != 0) {
        m_ctlNetz->Zoom(wert);
        return;
    }
    // For "Vollbild" the fitted factor decides the check, so the mark can move from "Vollbild" to
    // a limit item.
    const int haken = VollbildHaken(m_ctlNetz->ZoomVollbild());
    for (size_t i = 0; i < mnuZoom.size(); ++i)
        mnuZoom[i]->setChecked(static_cast<int>(i) == haken);
}

int frmSpannungsfall::VollbildHaken(float f)
{
    // A fitted zoom that lands on a limit shows the limit's item instead of "Vollbild".
    if (f == 0.5f)
        return 0;
    if (f == 3.0f)
        return 5;
    return 6;
}

void frmSpannungsfall::mnuHilfeHandbuch_Click()
{
    Oeffnen(ProgrammPfad(QStringLiteral("\\Dokumentation\\Handbuch.pdf")), true);
}

void frmSpannungsfall::mnuHilfeBestellschein_Click()
{
    Oeffnen(ProgrammPfad(QStringLiteral("\\bestellungscheinkorval.doc")), true);
}

void frmSpannungsfall::mnuHilfeInternet_Click()
{
    // The address is a setting of the program folder, delivered empty.
    const QString adresse =
        GetIniEntry(ProgrammPfad(QStringLiteral("\\QuenraSpgFall.ini")), QStringLiteral("Hilfe"), QStringLiteral("Internet"), {})
            .trimmed();
    if (!adresse.isEmpty())
        Oeffnen(adresse, false);
}

void frmSpannungsfall::SetzeCaption(bool blnMitName)
{
    // Example: with plan name "Nord" the caption reads "KorvalPro - Anlagenplanung [Nord]"; false
    // shows kCaption alone.
    setWindowTitle(blnMitName ? kCaption + QStringLiteral(" [") + m_anwendung.strPlanBezeichnung + QLatin1Char(']')
                              : kCaption);
}

bool frmSpannungsfall::ProjektdateiOffen() const
{
    // The null check comes first, so a context that never opened a file counts as closed without
    // calling isOpen.
    return m_anwendung.cnnProjektdatei && m_anwendung.cnnProjektdatei->isOpen();
}

// Meant as a guard: true means no file is open and the user has already been told, so the caller
// stops.
bool frmSpannungsfall::KeineProjektdatei()
{
    if (ProjektdateiOffen())
        return false;
    kp::MsgBox(QStringLiteral("Keine Projektdatei geöffnet"), kp::mb::OKOnly | kp::mb::Exclamation,
               QStringLiteral("KorvalPro"));
    return true;
}

void frmSpannungsfall::NeuerPlan()
{
    m_anwendung.lngAktProjektID = 0;
    // The plan type is the plan's: the new plan takes over the one in use.
    const bool typ = blnGewerbebau;
    m_ctlNetz->Init();
    blnGewerbebau = typ;
    m_ctlNetz->SelectObject(2, 1);
    SetzeCaption(false);
}
