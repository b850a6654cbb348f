// The editor's context menus and the guard every editing command runs under: the four popup menus with
// their enable rules, and the undo that puts the plan back when a command fails half way.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/PlanAbbild.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

#include <QCursor>
#include <QMenu>
#include <QScrollBar>

namespace {

// A function-local static shared by every control. It starts empty, which means menus pop up at
// the cursor.
ctlNetz::MenueAnzeige& menueAnzeige()
{
    static ctlNetz::MenueAnzeige f;
    return f;
}

} // namespace

// Once set, KontextMenue hands the chosen menu and the cursor position to this function instead of
// calling popup. An empty function brings back the plain popup.
void ctlNetz::setMenueAnzeige(MenueAnzeige anzeige)
{
    menueAnzeige() = std::move(anzeige);
}

// Every entry's action runs through befehlRuecknahme, so a failing menu command is reported and
// the plan put back. Entries whose text or enabled state KontextMenue changes are kept in members.
void ctlNetz::ErzeugeMenues()
{
    auto menue = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // proc is captured as a pointer and read when the action fires; every call here passes a
    // string literal, which lives for the whole run.
    auto eintrag = [this](QMenu* m, const char* name, const QString& text, const char* proc, std::function<void()> f) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, proc, f] { befehlRuecknahme(proc, f); });
        return a;
    };

    mnuVerteilung = menue("mnuVerteilung");
    eintrag(mnuVerteilung, "mnuVerteilungBearbeiten", QStringLiteral("&Bearbeiten"), "mnuVerteilungBearbeiten_Click",
            [this] { VerteilungBearbeiten(); });
    mnuVerteilungLoeschen = eintrag(mnuVerteilung, "mnuVerteilungLoeschen", QStringLiteral("&Löschen"),
                                    "mnuVerteilungLoeschen_Click", [this] { TeilnetzLoeschen(); });
    eintrag(mnuVerteilung, "mnuVerteilungMessen", QStringLiteral("&Messen"), "mnuVerteilungMessen_Click",
            [this] { Messen(); });
    mnuVerteilung->addSeparator();
    mnuVerteilungMarkieren = eintrag(mnuVerteilung, "mnuVerteilungMarkieren", QStringLiteral("&Markieren"),
                                     "mnuVerteilungMarkieren_Click", [this] { TeilnetzMarkieren(true); });
    // Moving and copying are followed by CheckParvionImportEnabled, as after a mouse press on the
    // plan.
    mnuVerteilungVerschieben = eintrag(mnuVerteilung, "mnuVerteilungVerschieben", QStringLiteral("&Verschieben"),
                                       "mnuVerteilungVerschieben_Click", [this] {
                                           TeilnetzKopieren(true);
                                           CheckParvionImportEnabled();
                                       });
    mnuVerteilungKopieren = eintrag(mnuVerteilung, "mnuVerteilungKopieren", QStringLiteral("&Kopieren"),
                                    "mnuVerteilungKopieren_Click", [this] {
                                        TeilnetzKopieren(false);
                                        CheckParvionImportEnabled();
                                    });
    mnuVerteilung->addSeparator();
    eintrag(mnuVerteilung, "mnuVerteilungAbgang", QStringLiteral("Abgang hinzufügen"), "mnuVerteilungAbgang_Click",
            [this] { AbgangHinzufuegen(); });
    eintrag(mnuVerteilung, "mnuVerteilungZweig", QStringLiteral("Zweig anschliessen"), "mnuVerteilungZweig_Click",
            [this] { ZweigAnschliessen(); });
    eintrag(mnuVerteilung, "mnuVerteilungVerbraucher", QStringLiteral("Verbraucher anschliessen"),
            "mnuVerteilungVerbraucher_Click", [this] { VerbraucherAnschliessen(); });

    mnuVerbraucher = menue("mnuVerbraucher");
    eintrag(mnuVerbraucher, "mnuVerbraucherBearbeiten", QStringLiteral("&Bearbeiten"), "mnuVerbraucherBearbeiten_Click",
            [this] { VerbraucherBearbeiten(); });
    eintrag(mnuVerbraucher, "mnuVerbraucherLoeschen", QStringLiteral("&Löschen"), "mnuVerbraucherLoeschen_Click",
            [this] { VerbraucherLoeschen(); });
    eintrag(mnuVerbraucher, "mnuVerbraucherMessen", QStringLiteral("&Messen"), "mnuVerbraucherMessen_Click",
            [this] { Messen(); });

    mnuZweig = menue("mnuZweig");
    eintrag(mnuZweig, "mnuZweigEigenschaften", QStringLiteral("&Eigenschaften"), "mnuZweigEigenschaften_Click",
            [this] { ZweigEigenschaften(); });
    mnuZweig->addSeparator();
    eintrag(mnuZweig, "mnuZweigBearbeiten", QStringLiteral("Zweig &bearbeiten"), "mnuZweigBearbeiten_Click",
            [this] { ZweigBearbeiten(); });
    mnuZweigLoeschen = eintrag(mnuZweig, "mnuZweigLoeschen", QStringLiteral("Zweig &löschen"), "mnuZweigLoeschen_Click",
                               [this] { ZweigLoeschen(); });

    mnuNetzeinspeisung = menue("mnuNetzeinspeisung");
    eintrag(mnuNetzeinspeisung, "mnuNetzeinspeisungBearbeiten", QStringLiteral("&Bearbeiten"),
            "mnuNetzeinspeisungBearbeiten_Click", [this] { NetzeinspeisungBearbeiten(); });
}

// The menu is chosen by the selected element's class. With no selection, or any other class, no
// menu opens.
void ctlNetz::KontextMenue()
{
    if (lngSelectID <= 0)
        return;
    QMenu* menu = nullptr;
    switch (lngSelectClassID) {
    case klasse::Netzeinspeisung: menu = mnuNetzeinspeisung; break;
    case klasse::Verbraucher: menu = mnuVerbraucher; break;
    case klasse::Verteilung: {
        // lngOut is the element on the selected outlet lngZusatz. An occupied outlet allows
        // marking, unmarking and deleting, but not pasting onto it.
        int32_t lngOut = -1;
        objektAls<clsVerteilung>(oSelectObject)->Get_ConnectionAbgang(lngZusatz, lngOut);
        if (lngOut > 0) {
            // The entry reads as unmarking when the outlet's subtree is the marked one, and as
            // marking otherwise.
            mnuVerteilungMarkieren->setText(lngOut == lngMarkiertID ? QStringLiteral("Markierung aufheben")
                                                                    : QStringLiteral("Markieren"));
            mnuVerteilungLoeschen->setEnabled(true);
            mnuVerteilungMarkieren->setEnabled(true);
            mnuVerteilungKopieren->setEnabled(false);
            mnuVerteilungVerschieben->setEnabled(false);
        } else {
            mnuVerteilungMarkieren->setEnabled(false);
            // A free outlet can take a copy or move only when a subtree is marked and the
            // selection is not inside it, so a subtree is never pasted into itself.
            const bool ziel = lngMarkiertID != -1 && !IstImMarkiertenTeilnetz();
            mnuVerteilungKopieren->setEnabled(ziel);
            mnuVerteilungVerschieben->setEnabled(ziel);
            mnuVerteilungLoeschen->setEnabled(true);
        }
        menu = mnuVerteilung;
        break;
    }
    case klasse::Zweig: {
        // Disabled when the splice would have to put several outlets between two occupied ones, and
        // for a branch without feeding node or end node, which has nothing to splice.
        int32_t lngIN = -1, lngKlemme = -1;
        oSelectObject->Get_ConnectionIN(lngIN, lngKlemme);
        std::vector<int32_t> alngOut, alngKlemme;
        oSelectObject->Get_ConnectionsOUT(alngOut, alngKlemme);
        const int32_t lngEnde = alngOut.empty() ? -1 : alngOut[0];
        bool gesperrt = lngIN <= 0 || lngEnde <= 0;
        if (!gesperrt) {
            // Here is a worked case. The feeding node has 3 outlets, the branch hangs on terminal
            // 2 and the end node has 2 outlets: both tests hold, and deleting is disabled. On
            // terminal 3, nichtLetzter is false and deleting stays enabled.
            const bool nichtLetzter = Netz().GetObjectByID(lngIN)->AnzahlAbgaenge() > lngKlemme;
            const bool mehrere = Netz().GetObjectByID(lngEnde)->AnzahlAbgaenge() > 1;
            gesperrt = nichtLetzter && mehrere;
        }
        mnuZweigLoeschen->setEnabled(!gesperrt);
        menu = mnuZweig;
        break;
    }
    default: return;
    }
    if (menueAnzeige())
        menueAnzeige()(menu, QCursor::pos());
    else
        menu->popup(QCursor::pos());
}

void ctlNetz::befehlRuecknahme(const char* proc, const std::function<void()>& f)
{
    // The undo runs inside befehl, so an error rethrown after the plan is put back still reaches
    // kp::Befehl's report.
    befehl(proc, [&] { mitRuecknahme(f); });
}

// f runs against a copy of the plan and of the editor state. A RuntimeError puts them back and is
// rethrown. A new unresolved ErrTrap report puts them back with a notice instead. Without a plan,
// or when the copy fails with a RuntimeError, f runs with no undo. Any other exception from the
// copy passes through.
void ctlNetz::mitRuecknahme(const std::function<void()>& f)
{
    // Done or taken back, the command ends with the information panel showing the plan as it now stands:
    // the mouse may not move again before the user reads it.
    struct InfoDanach {
        ctlNetz& c;
        // The destructor runs on every exit, including a rethrow, and swallows its own errors so
        // it never replaces the one in flight.
        ~InfoDanach()
        {
            try {
                c.InfoErneuern();
            } catch (...) {
            }
        }
    } infoDanach{*this};
    if (!oNetz) {
        f();
        return;
    }
    // What the command may change: the plan and the editor's state around it. A plan that cannot be
    // copied still gets its command, only without the way back.
    std::shared_ptr<clsNetz> vorher;
    try {
        vorher = KopiereNetz(Netz());
    } catch (const kp::RuntimeError&) {
    }
    if (!vorher) {
        f();
        return;
    }
    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    // What the plan is shown with: a command that resets the labels gets them back with the plan.
    const float zoom = m_zeichner->ZoomFaktor();
    const int16_t labeltyp = m_zeichner->Labeltyp();
    const Planzeichner::ZeichenOptionen optionen = m_zeichner->Zeichenoptionen();
    // The selection is kept as an ID and outlet and looked up again in the copy after an undo. The
    // old object handle is not reused.
    const int32_t sel = lngSelectID, zus = lngZusatz, mark = lngMarkiertID;
    const bool changed = m_blnChanged, status = m_blnStatusAktuell;
    const int16_t erg = Netz().ErgebnisStatus();
    const int32_t h = HScroll->value(), v = VScroll->value();

    // The copy takes the failed plan's place, including the global pointer when that pointed to
    // it. The drawing layer moves from the failed plan to the copy, and view settings, origin,
    // flags and result status are restored. The selection comes back only if its ID still exists.
    // The scroll positions are set last, then the plan is redrawn and the status shown.
    auto zurueck = [&] {
        const std::shared_ptr<clsNetz> alt = oNetz;
        oNetz = vorher;
        if (oNetzGlobal == alt)
            oNetzGlobal = oNetz;
        alt->setZeichner(nullptr);
        Netz().setZeichner(m_zeichner.get());
        m_zeichner->setZoomFaktor(zoom);
        m_zeichner->setLabeltyp(labeltyp);
        m_zeichner->setZeichenoptionen(optionen);
        Ansicht().SetzeBildgroesse(pbNetz->width(), pbNetz->height());
        Ansicht().DrawMargin(Netz(), x0, y0);
        lngMarkiertID = mark;
        m_blnChanged = changed;
        m_blnStatusAktuell = status;
        Netz().setErgebnisStatus(erg);
        lngSelectID = -1;
        lngSelectClassID = -1;
        oSelectObject = {};
        if (sel > 0 && Netz().FindObject(sel))
            SelectObject(sel, zus);
        HScroll->setValue(h);
        VScroll->setValue(v);
        NetzZeichnen();
        ZeigeStatus();
    };
    // Only a change in the count after f shows that f produced a report of its own.
    const long meldungen = kp::ErrTrap::unresolvedReports();
    try {
        f();
    } catch (const kp::RuntimeError&) {
        zurueck();
        throw;
    }
    // A model call that reported an error and was not retried may have done half its work.
    if (kp::ErrTrap::unresolvedReports() != meldungen) {
        zurueck();
        kp::MsgBox(QStringLiteral("Wegen des gemeldeten Fehlers wurde der Befehl zurückgenommen. Der Anlagenplan "
                                  "ist unverändert."),
                   kp::mb::Information, QStringLiteral("Hinweis"));
    }
}

bool ctlNetz::VerbindeKopie(int32_t lngIDVon, int32_t lngIDNach, int32_t lngKlemme)
{
    // Goes through Netz(), so it raises when no plan is loaded.
    return Netz().Connect(lngIDVon, lngIDNach, lngKlemme);
}
