// The editor's subtree commands: delete a subtree or a free outlet, mark a subtree, copy or move the
// marked subtree to a free outlet, delete a branch and splice its end node's outlets into the feeding
// node, and scroll the selection into view.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"

#include <QScrollBar>

namespace {

// Returns the ID connected at outlet lngAbgang of the node, or -1 when Get_ConnectionAbgang leaves
// the output untouched; its return value is not looked at. The object must be a clsVerteilung,
// because objektAls casts it to one.
int32_t abgangBelegung(const NetzObjekt& knoten, int32_t lngAbgang)
{
    int32_t lngOut = -1;
    objektAls<clsVerteilung>(knoten)->Get_ConnectionAbgang(lngAbgang, lngOut);
    return lngOut;
}

// Only the IDs of the connected elements are returned and the terminal numbers are dropped; the
// callers below take index k as outlet k + 1.
std::vector<int32_t> ausgaenge(const NetzObjekt& o)
{
    std::vector<int32_t> alngOut, alngKlemme;
    o->Get_ConnectionsOUT(alngOut, alngKlemme);
    return alngOut;
}

// Carries the wiring (the PEN value and the conductor flags, both read and written with argument
// 1) from the source element to its copy.
void kopiereVerschaltung(const NetzObjekt& quelle, const NetzObjekt& ziel)
{
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    quelle->Get_Verschaltung(intPEN, ablnL, 1);
    ziel->Set_Verschaltung(intPEN, ablnL, 1);
}

// True only for Yes; closing the box any other way counts as a refusal.
bool loeschenBestaetigt(const QString& frage)
{
    return kp::MsgBox(frage, kp::mb::YesNo | kp::mb::Question, QStringLiteral("Löschen")) == kp::mb::Yes;
}

} // namespace

// Without a mark it does nothing. It clears the picture, sets blnSelected across the marked
// subtree and leaves the drawing to the caller, so every caller follows it with NetzZeichnen.
void ctlNetz::MarkierungZeigen()
{
    if (lngMarkiertID <= 0)
        return;
    pbNetz->Refresh();
    MarkiereTeilnetz(Netz().GetObjectByID(lngMarkiertID));
}

void ctlNetz::TeilnetzLoeschen()
{
    if (lngSelectID <= 0) {
        kp::MsgBox(QStringLiteral("Wählen Sie zunächst ein Netzelement aus!"), kp::mb::Information,
                   QStringLiteral("Hinweis"));
        return;
    }
    // The supply is never deleted, and no message is shown for it.
    if (lngSelectClassID == klasse::Netzeinspeisung)
        return;
    int32_t r = -1;
    if (lngSelectClassID == klasse::Verteilung) {
        const auto knoten = objektAls<clsVerteilung>(oSelectObject);
        // A node with a single outlet keeps that outlet: only what hangs on it can go, and a free
        // single outlet is refused with the message.
        if (knoten->AnzahlAbgaenge() < 2) {
            r = abgangBelegung(oSelectObject, lngZusatz);
            if (r == -1) {
                kp::MsgBox(QStringLiteral("Mindestens eine Anschlussklemme muss erhalten bleiben!"),
                           kp::mb::Information, QStringLiteral("Hinweis"));
                return;
            }
        } else if (knoten->DelAbgang(lngZusatz)) {
            setStatusAktuell(false);
            NetzZeichnen();
            if (knoten->AnzahlAbgaenge() < lngZusatz)
                SelectObject(lngSelectID, knoten->AnzahlAbgaenge());
            NetzZeichnen();
            m_blnChanged = true;
            return;
        } else {
            // DelAbgang refused, so the element on the outlet becomes the root, or -1 if the
            // outlet is free.
            r = abgangBelegung(oSelectObject, lngZusatz);
        }
    } else {
        // Any other element is the root of its own subtree.
        r = lngSelectID;
    }
    if (r <= 0) {
        kp::MsgBox(QStringLiteral("Es sind keine Netzelemente zum Löschen ausgewählt!"), kp::mb::Information,
                   QStringLiteral("Hinweis"));
        return;
    }
    const NetzObjekt oWurzel = Netz().GetObjectByID(r);
    // Earlier marks are cleared so that only the subtree to be deleted is drawn marked. The second
    // ResetSelection, after the drawing, takes the flags out of the model again while the question
    // is open.
    Netz().ResetSelection();
    pbNetz->Refresh();
    MarkiereTeilnetz(oWurzel);
    NetzZeichnen();
    Netz().ResetSelection();
    if (!loeschenBestaetigt(QStringLiteral("Löschen des markierten Teilnetzes?"))) {
        // On refusal the earlier mark (lngMarkiertID) is drawn again in place of the delete
        // preview.
        MarkierungZeigen();
        NetzZeichnen();
        return;
    }
    lngMarkiertID = -1;
    int32_t lngIN = -1, lngKlemme = -1;
    // The feeding node and terminal are read before DelObject, because the root is gone
    // afterwards; the selection then moves to that terminal.
    oWurzel->Get_ConnectionIN(lngIN, lngKlemme);
    Netz().DelObject(r);
    // The deleted ID must not stay selected while the plan is drawn.
    lngSelectID = -1;
    NetzZeichnen();
    SelectObject(lngIN, lngKlemme);
    setStatusAktuell(false);
    m_blnChanged = true;
    NetzZeichnen();
    CheckParvionImportEnabled();
}

// Root by class: a consumer or branch is its own root, a node's outlet gives the element on it,
// and anything else gives its branch through ZweigID. Choosing the marked root again removes the
// mark, and a free outlet (t = -1) leaves nothing marked.
void ctlNetz::TeilnetzMarkieren(bool blnAnzeigen)
{
    Netz().ResetSelection();
    int32_t t = -1;
    switch (lngSelectClassID) {
    case klasse::Verbraucher:
    case klasse::Zweig: t = lngSelectID; break;
    case klasse::Verteilung: t = abgangBelegung(oSelectObject, lngZusatz); break;
    default: t = oSelectObject->ZweigID(); break;
    }
    if (t == lngMarkiertID) {
        lngMarkiertID = -1;
        Netz().ResetSelection();
    } else {
        lngMarkiertID = t;
        if (blnAnzeigen)
            MarkierungZeigen();
    }
    NetzZeichnen();
}

void ctlNetz::TeilnetzKopieren(bool blnVerschieben)
{
    // The target must be a free outlet of a node outside the marked subtree (the menu allows no other).
    if (lngMarkiertID <= 0 || lngSelectClassID != klasse::Verteilung || abgangBelegung(oSelectObject, lngZusatz) > 0
        || IstImMarkiertenTeilnetz())
        return;
    // The walk below starts at the marked root, so quelle lists the marked subtree.
    const NetzObjekt oWurzel = Netz().GetObjectByID(lngMarkiertID);

    const std::vector<NetzObjekt> quelle = SammleTeilnetz(oWurzel);

    // The nodes, branches and consumers the copy makes (a branch takes its devices along), so that a
    // refused connection can take them out again.
    std::vector<int32_t> neu;
    // kopie runs parallel to quelle and stays empty for skipped elements; the wiring pass tests
    // for that.
    std::vector<NetzObjekt> kopie(quelle.size());
    int32_t lngNeueWurzel = -1;
    for (size_t i = 0; i < quelle.size(); ++i) {
        const NetzObjekt& q = quelle[i];
        const int16_t intClassID = q->ClassID();
        // Other classes found by the walk are not copied here; a branch's devices are copied
        // together with the branch below.
        if (intClassID != klasse::Verteilung && intClassID != klasse::Zweig && intClassID != klasse::Verbraucher)
            continue;
        // A new element of the same class with an empty name; a failed AddObject raises NoObject
        // and leaves earlier copies in place.
        const int32_t id = Netz().AddObject(intClassID, QString(), -1);
        if (id <= 0)
            kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
        neu.push_back(id);
        if (q->ID() == lngMarkiertID)
            lngNeueWurzel = id;
        NetzObjekt k = Netz().GetObjectByID(id);
        k->CopyParam(q);
        k->setName(q->Name());
        kopie[i] = k;
        switch (intClassID) {
        case klasse::Verteilung:
            // AddAbgang is called once for each outlet of the source node, so that the outlet
            // numbers used in the wiring exist on the copy.
            for (int32_t n = 0; n < q->AnzahlAbgaenge(); ++n)
                k->AddAbgang();
            break;
        case klasse::Zweig: {
            std::vector<int32_t> alngQuelle;
            q->Get_ZweigObjects(alngQuelle);
            // alngNeu keeps the slot positions of the source, and empty slots (< 1) stay -1.
            std::vector<int32_t> alngNeu(alngQuelle.size(), -1);
            for (size_t s = 0; s < alngQuelle.size(); ++s) {
                if (alngQuelle[s] < 1)
                    continue;
                const NetzObjekt g = Netz().GetObjectByID(alngQuelle[s]);
                const int32_t gid = Netz().AddObject(g->ClassID(), QString(), -1);
                if (gid <= 0)
                    kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
                Netz().GetObjectByID(gid)->CopyParam(g);
                alngNeu[s] = gid;
            }
            k->Set_ZweigObjects(alngNeu);
            kopiereVerschaltung(q, k);
            break;
        }
        case klasse::Verbraucher: kopiereVerschaltung(q, k); break;
        default: break;
        }
    }

    // Wiring; a refused connection takes the whole copy out again, and a move keeps its source.
    bool blnVerweigert = false;
    // Connections run only from nodes and branches. For each of their outputs the matching source
    // j is looked up by ID, and the copies are joined at the same terminal.
    for (size_t i = 0; i < quelle.size() && !blnVerweigert; ++i) {
        const int16_t intClassID = quelle[i]->ClassID();
        if (intClassID != klasse::Verteilung && intClassID != klasse::Zweig)
            continue;
        const std::vector<int32_t> alngOut = ausgaenge(quelle[i]);
        for (size_t k = 0; k < alngOut.size() && !blnVerweigert; ++k)
            for (size_t j = 0; j < quelle.size() && !blnVerweigert; ++j) {
                if (!kopie[j] || quelle[j]->ID() != alngOut[k])
                    continue;
                // Output index k is terminal k + 1: the first output (k = 0) connects at terminal
                // 1.
                const int32_t von = kopie[i]->ID(), nach = kopie[j]->ID(), klemme = int32_t(k + 1);
                if (!VerbindeKopie(von, nach, klemme)) {
                    kp::MsgBox(QStringLiteral("IDvon=%1  IDnach=%2 Klemme=%3").arg(von).arg(nach).arg(klemme));
                    blnVerweigert = true;
                }
            }
    }
    // The copied root is hung on the selected free outlet, and this happens only after the inner
    // wiring succeeded.
    if (!blnVerweigert && !VerbindeKopie(lngSelectID, lngNeueWurzel, lngZusatz)) {
        kp::MsgBox(QStringLiteral("IDvon=%1  IDnach=%2 Klemme=%3").arg(lngSelectID).arg(lngNeueWurzel).arg(lngZusatz));
        blnVerweigert = true;
    }
    if (blnVerweigert) {
        // Deletion runs in reverse order of creation. IDs that are no longer in the plan, for
        // example ones taken along by an earlier deletion, are skipped.
        for (auto it = neu.rbegin(); it != neu.rend(); ++it)
            if (Netz().FindObject(*it))
                Netz().DelObject(*it);
        Netz().ResetSelection();
        MarkierungZeigen();
        NetzZeichnen();
        return;
    }

    // A move deletes the source subtree by its root only after the copy is fully connected; on
    // refusal the code returned above and the source is untouched.
    if (blnVerschieben) {
        Netz().DelObject(lngMarkiertID);
        lngMarkiertID = -1;
    }
    setStatusAktuell(false);
    m_blnChanged = true;
    NetzZeichnen();
    InSichtScrollen();
}

// Removes branch B from outlet p of feeding node U, together with end node E, and hands E's
// outputs to U. Both U and E must be nodes; otherwise nothing changes.
void ctlNetz::ZweigLoeschen()
{
    if (lngSelectClassID != klasse::Zweig)
        return;
    const NetzObjekt B = oSelectObject;
    const int32_t lngB = lngSelectID;
    int32_t p = -1, lngU = -1;
    B->Get_ConnectionIN(lngU, p);
    const std::vector<int32_t> bOut = ausgaenge(B);
    // The end node is the first output of the branch, or -1 when the branch has none.
    const int32_t lngE = bOut.empty() ? -1 : bOut[0];
    // A branch without feeding node or end node has nothing to splice: nothing is changed.
    if (lngU <= 0 || lngE <= 0 || p <= 0)
        return;
    const NetzObjekt U = Netz().GetObjectByID(lngU);
    const NetzObjekt E = Netz().GetObjectByID(lngE);
    if (U->ClassID() != klasse::Verteilung || E->ClassID() != klasse::Verteilung)
        return;
    // Between two occupied outlets only one outlet of the end node fits; the others would be lost.
    if (p < U->AnzahlAbgaenge() && E->AnzahlAbgaenge() > 1)
        return;

    Netz().ResetSelection();
    pbNetz->Refresh();
    // The preview marks only the branch and its devices, not the subtree below E.
    B->blnSelected = true;
    std::vector<int32_t> alngSlot;
    B->Get_ZweigObjects(alngSlot);
    for (const int32_t id : alngSlot)
        if (id > 0)
            Netz().GetObjectByID(id)->blnSelected = true;
    NetzZeichnen();
    Netz().ResetSelection();
    if (!loeschenBestaetigt(QStringLiteral("Löschen des markierten Zweiges?"))) {
        MarkierungZeigen();
        NetzZeichnen();
        return;
    }

    lngMarkiertID = -1;
    // E's outputs and outlet count are read before the two Disconnect calls change the
    // connections.
    const std::vector<int32_t> out = ausgaenge(E);
    const int32_t nE = E->AnzahlAbgaenge();
    Netz().Disconnect(lngE);
    Netz().Disconnect(lngB);
    const auto u = objektAls<clsVerteilung>(U);
    const int32_t nU = u->AnzahlAbgaenge();
    // Here p is an inner outlet, so E has at most one outlet (ensured above), and its one output
    // takes outlet p.
    if (p < nU) {
        if (!out.empty() && out[0] > 0) {
            E->DisconnectOUT(out[0]);
            if (!Netz().Connect(lngU, out[0], p))
                kp::raise(kp::err::InvalidCall, QStringLiteral("ctlNetz"));
        }
    } else {
        // p is U's last outlet. When E has several outlets, U's outlet p is removed first and E's
        // outputs are appended from p on. Example: U has 3 outlets and E feeds a and b; outlet 3
        // is removed, then AddAbgang gives outlet 3 to a and outlet 4 to b.
        if (nE > 1)
            u->DelAbgang(p);
        int32_t q = 1;
        for (const int32_t e : out) {
            // Free outlets of E are skipped without advancing q, so no gaps are left on U.
            if (e <= 0)
                continue;
            if (u->AnzahlAbgaenge() < p + q - 1)
                u->AddAbgang();
            E->DisconnectOUT(e);
            if (!Netz().Connect(lngU, e, p + q - 1))
                kp::raise(kp::err::InvalidCall, QStringLiteral("ctlNetz"));
            ++q;
        }
    }
    lngSelectID = -1;
    // B and E are deleted only after their outputs moved to U; DelObject removes a subtree
    // (TeilnetzLoeschen relies on this), so the moved elements would otherwise go with them.
    Netz().DelObject(lngB);
    Netz().DelObject(lngE);
    NetzZeichnen();
    SelectObject(lngU, p);
    setStatusAktuell(false);
    m_blnChanged = true;
    NetzZeichnen();
}

// Each axis scrolls only when its view is smaller than the canvas, and c is the cell size RectL.
// Example: origin 0, view 500, c = 20, selection at 490; 490 + 40 > 500, so the bar moves to 490 -
// 500 + 40 = 30.
void ctlNetz::InSichtScrollen()
{
    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    const float c = float(Ansicht().RectL());
    auto rolle = [&](QScrollBar* bar, float sel, int32_t o, int32_t sicht, int32_t gesamt) {
        if (sicht >= gesamt)
            return;
        if (sel + 2 * c > float(o + sicht)) {
            const double wert = double(sel) - sicht + 2 * c;
            // Scrolling to the far edge is capped at the bar's maximum; a selection before the
            // origin scrolls to one cell before it.
            bar->setValue(wert >= bar->maximum() ? bar->maximum() : kp::CLng(wert));
        } else if (sel < float(o)) {
            bar->setValue(kp::CLng(double(sel) - c));
        }
    };
    rolle(HScroll, sngSelectX, x0, lngSichtBreite, W);
    rolle(VScroll, sngSelectY, y0, lngSichtHoehe, H);
}
