// The editor's element commands: edit a node, the supply, a consumer or a branch in its dialog, add an
// outlet, connect a consumer or a branch (a branch also on an occupied outlet, between the node and what
// hung there), delete a consumer.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"

namespace {

void hinweis(const QString& text)
{
    // Informs without asking; the calling command then returns.
    kp::MsgBox(text, kp::mb::Information, QStringLiteral("Hinweis"));
}

const QString kKeineVerteilung = QStringLiteral("Wählen Sie zunächst eine Verteilung aus!");
const QString kKeinVerbraucher = QStringLiteral("Wählen Sie zunächst einen Verbraucher aus!");

int32_t abgangBelegung(const NetzObjekt& knoten, int32_t lngAbgang)
{
    // Holds the ID of the element hanging on the outlet, or -1 if the node reports none. knoten
    // must be a clsVerteilung.
    int32_t lngOut = -1;
    objektAls<clsVerteilung>(knoten)->Get_ConnectionAbgang(lngAbgang, lngOut);
    return lngOut;
}

int32_t endKnoten(const NetzObjekt& zweig)
{
    // A branch's first outgoing connection is its end node; -1 if it has none.
    std::vector<int32_t> alngOut, alngKlemme;
    zweig->Get_ConnectionsOUT(alngOut, alngKlemme);
    return alngOut.empty() ? -1 : alngOut[0];
}

// A connection the command needs to keep the plan whole; the command's undo puts the plan back.
void verbindeOderFehler(clsNetz& netz, int32_t lngVon, int32_t lngNach, int32_t lngKlemme)
{
    // A failed connection raises an error whose message names both elements and the outlet.
    if (!netz.Connect(lngVon, lngNach, lngKlemme))
        kp::raise(kp::err::InvalidCall, QStringLiteral("ctlNetz"),
                  QStringLiteral("Das Element %1 kann nicht an Abgang %2 von Element %3 angeschlossen werden.")
                      .arg(lngNach)
                      .arg(lngKlemme)
                      .arg(lngVon));
}

} // namespace

void ctlNetz::VerteilungBearbeiten()
{
    if (lngSelectClassID != klasse::Verteilung) {
        hinweis(kKeineVerteilung);
        return;
    }
    // The status drops to not current only if the dialog reports a change. m_blnChanged is only
    // ever set here, never cleared.
    const bool c = editorPartner().VerteilungDialog(oNetz, oSelectObject, true);
    if (c && Ansicht().Labeltyp() == Planzeichner::LabelKeine)
        NetzZeichnen();
    setStatusAktuell(StatusAktuell() && !c);
    m_blnChanged = m_blnChanged || c;
}

void ctlNetz::AbgangHinzufuegen()
{
    if (lngSelectClassID != klasse::Verteilung) {
        hinweis(kKeineVerteilung);
        return;
    }
    // AddAbgang returns the new outlet's number. The new outlet is wired first, then selected, so
    // the frame and the scrolling land on it.
    const int32_t n = oSelectObject->AddAbgang();
    setStatusAktuell(false);
    Netz().InitObjectVerschaltung(lngSelectID, n);
    NetzZeichnen();
    SelectObject(lngSelectID, n);
    InSichtScrollen();
    m_blnChanged = true;
    CheckParvionImportEnabled();
}

void ctlNetz::VerbraucherAnschliessen()
{
    if (lngSelectClassID != klasse::Verteilung) {
        hinweis(kKeineVerteilung);
        return;
    }
    // An ID above 0 on the outlet means it is occupied.
    if (abgangBelegung(oSelectObject, lngZusatz) > 0) {
        hinweis(QStringLiteral("Die Abgangsklemme ist bereits belegt!"));
        return;
    }
    int32_t lngVerbraucherID = -1;
    const bool c = editorPartner().VerbraucherDialog(oNetz, oSelectObject, lngZusatz, lngVerbraucherID);
    setStatusAktuell(StatusAktuell() && !c);
    NetzZeichnen();
    // Only a confirmed dialog moves the selection, to the new consumer's slot 1.
    if (c)
        SelectObject(lngVerbraucherID, 1);
    m_blnChanged = m_blnChanged || c;
    InSichtScrollen();
}

void ctlNetz::ZweigAnschliessen()
{
    if (lngSelectClassID != klasse::Verteilung) {
        hinweis(kKeineVerteilung);
        return;
    }
    // Copies are taken because SelectObject below overwrites the selection fields.
    const NetzObjekt knoten = oSelectObject;
    const int32_t lngKnoten = lngSelectID;
    const int32_t lngAbgang = lngZusatz;
    const int32_t lngAlt = abgangBelegung(knoten, lngAbgang);
    // The element on the outlet is detached first, so the dialog finds the outlet free.
    if (lngAlt > 0)
        knoten->DisconnectOUT(lngAlt);
    const bool c = editorPartner().ZweigDialog(oNetz, knoten, lngAbgang, Umgebung());
    m_blnChanged = m_blnChanged || c;
    if (c) {
        // After a confirm, the outlet holds the new branch. The old element is hung on terminal 1
        // of that branch's end node, which puts the branch between the node and the old element.
        const int32_t lngEnde = endKnoten(Netz().GetObjectByID(abgangBelegung(knoten, lngAbgang)));
        if (lngAlt > 0)
            verbindeOderFehler(Netz(), lngEnde, lngAlt, 1);
        NetzZeichnen();
        SelectObject(lngEnde, 1);
        InSichtScrollen();
    } else {
        // On cancel, the old element goes back on the outlet it came from.
        if (lngAlt > 0)
            verbindeOderFehler(Netz(), lngKnoten, lngAlt, lngAbgang);
        NetzZeichnen();
    }
    setStatusAktuell(StatusAktuell() && !c);
    CheckParvionImportEnabled();
}

void ctlNetz::NetzeinspeisungBearbeiten()
{
    // Needs no selection: the dialog takes the whole plan.
    const bool e = editorPartner().EinstellungenDialog(oNetz);
    setStatusAktuell(StatusAktuell() && !e);
    m_blnChanged = m_blnChanged || e;
}

void ctlNetz::VerbraucherBearbeiten()
{
    if (lngSelectClassID != klasse::Verbraucher) {
        hinweis(kKeinVerbraucher);
        return;
    }
    int32_t lngIN = -1, lngKlemme = -1;
    // The consumer dialog is opened for the node and terminal feeding it. A consumer with no feed
    // (lngIN <= 0) is left alone.
    oSelectObject->Get_ConnectionIN(lngIN, lngKlemme);
    if (lngIN <= 0)
        return;
    int32_t lngVerbraucherID = -1;
    const bool c = editorPartner().VerbraucherDialog(oNetz, Netz().GetObjectByID(lngIN), lngKlemme, lngVerbraucherID);
    setStatusAktuell(StatusAktuell() && !c);
    m_blnChanged = m_blnChanged || c;
    NetzZeichnen();
}

void ctlNetz::VerbraucherLoeschen()
{
    if (lngSelectClassID != klasse::Verbraucher) {
        hinweis(kKeinVerbraucher);
        return;
    }
    int32_t lngIN = -1, lngKlemme = -1;
    oSelectObject->Get_ConnectionIN(lngIN, lngKlemme);
    const int32_t lngID = lngSelectID;
    // The selection is cleared before the deletion, so the next NetzZeichnen hides the frame
    // instead of looking up the deleted ID.
    lngSelectID = -1;
    Netz().DelObject(lngID);
    NetzZeichnen();
    // The feeding node becomes the selection, at slot 1.
    SelectObject(lngIN, 1);
    setStatusAktuell(false);
    NetzZeichnen();
    m_blnChanged = true;
}

void ctlNetz::NetzelementBearbeiten()
{
    std::vector<int32_t> alngID;
    oSelectObject->Get_ZweigObjects(alngID);
    // lngZusatz is a 1-based slot in the branch's element list. A slot outside the list edits the
    // branch itself.
    const int32_t lngID =
        lngZusatz >= 1 && size_t(lngZusatz) <= alngID.size() ? alngID[size_t(lngZusatz - 1)] : -1;
    NetzObjekt obj = lngID > 0 ? Netz().GetObjectByID(lngID) : oSelectObject;
    bool blnCalcOnly = false;
    const bool c = ElementBearbeiten(obj, blnCalcOnly);
    setStatusAktuell(StatusAktuell() && !c);
    m_blnChanged = m_blnChanged || c;
    if (c)
        NetzZeichnen();
}

void ctlNetz::ZweigEigenschaften()
{
    NetzelementBearbeiten();
}

void ctlNetz::ZweigBearbeiten()
{
    if (lngSelectClassID != klasse::Zweig) {
        hinweis(QStringLiteral("Wählen Sie zunächst einen Netzzweig aus!"));
        return;
    }
    int32_t lngIN = -1, lngKlemme = -1;
    oSelectObject->Get_ConnectionIN(lngIN, lngKlemme);
    if (lngIN <= 0)
        return;
    const NetzObjekt knoten = Netz().GetObjectByID(lngIN);
    // The branch is edited through its feeding node and terminal.
    const bool c = editorPartner().ZweigDialog(oNetz, knoten, lngKlemme, Umgebung());
    setStatusAktuell(StatusAktuell() && !c);
    m_blnChanged = m_blnChanged || c;
    if (c) {
        NetzObjekt zweig = oSelectObject;
        // After a confirmed dialog, the branch's cable is recalculated in calculation-only mode.
        // The selection then moves to the end node of the branch now on that terminal.
        bool blnCalcOnly = true;
        ElementBearbeiten(zweig, blnCalcOnly);
        const int32_t lngZweig = abgangBelegung(knoten, lngKlemme);
        NetzZeichnen();
        SelectObject(endKnoten(Netz().GetObjectByID(lngZweig)), 1);
        InSichtScrollen();
    }
    NetzZeichnen();
}
