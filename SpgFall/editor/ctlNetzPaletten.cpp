// The edit palette's and the action palette's cells and the double click on the plan: the editing
// commands, the network settings, saving through the main window, the plan check and the calculation.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/editor/PalettenZellen.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/FpBtn.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

namespace {

// What the plan's calculation and check show through the editor: the plan redrawn in this control, the
// check dialog through the editor's partner.
class EditorAnzeige : public modZkCalc::RechenAnzeige {
public:
    // The object lives on the stack for one check or calculation call only, so the held reference
    // never outlives the control.
    explicit EditorAnzeige(ctlNetz& ctl) : m_ctl(ctl) {}
    void NetzZeichnen() override { m_ctl.NetzZeichnen(); }
    void PruefungsErgebnisse(modZkCalc::Pruefliste& liste) override { editorPartner().PruefungsErgebnisse(liste); }

private:
    ctlNetz& m_ctl;
};

} // namespace

// The clicked cell becomes current, and a negative index ends the handler. An element must be
// selected and still be in the plan; while blnInitLaeuft holds, a missing selection gives no
// message. The edit runs under mitRuecknahme, so a failure puts the plan back.
void ctlNetz::fpbMenu_Click()
{
    fpbMenu->setCellIndex(fpbMenu->CellClicked());
    const int zelle = fpbMenu->CellIndex();
    if (zelle < 0)
        return;
    if (lngSelectID <= 0) {
        if (!blnInitLaeuft)
            kp::MsgBox(QStringLiteral("Es ist kein Netzelement ausgewählt.\nWählen Sie zunächst ein Netzelement aus."),
                       kp::mb::Information, QStringLiteral("Hinweis"));
        return;
    }
    if (!oNetz || !Netz().FindObject(lngSelectID))
        return;
    mitRuecknahme([&] {
        switch (zelle) {
        case menuZelle::ZweigBearbeiten: ZweigBearbeiten(); break;
        // This cell acts only on a branch or a distribution; other classes do nothing.
        case menuZelle::NetzelementBearbeiten:
            if (lngSelectClassID == klasse::Zweig)
                NetzelementBearbeiten();
            else if (lngSelectClassID == klasse::Verteilung)
                VerteilungBearbeiten();
            break;
        case menuZelle::AbgangHinzufuegen: AbgangHinzufuegen(); break;
        case menuZelle::TeilnetzLoeschen: TeilnetzLoeschen(); break;
        case menuZelle::VerbraucherAnschliessen: VerbraucherAnschliessen(); break;
        case menuZelle::ZweigAnschliessen: ZweigAnschliessen(); break;
        default: break;
        }
    });
}

void ctlNetz::fpbZoom_Click()
{
    fpbZoom->setCellIndex(fpbZoom->CellClicked());
    const int zelle = fpbZoom->CellIndex();
    // The labels are cleared before any cell's action, including saving.
    Ansicht().setLabeltyp(Planzeichner::LabelKeine);
    // Each cell of both result palettes is selected in turn and released, so none stays pressed
    // with a result that no longer applies.
    auto loeseErgebnisPaletten = [this] {
        for (fpBtn* p : {fpPruefung, fpBerechnung})
            for (int i = 0; i < p->CellCount(); ++i) {
                p->setCellIndex(i);
                p->setValue(false);
            }
    };
    switch (zelle) {
    case aktionZelle::Spannungseinstellung: mitRuecknahme([&] { NetzeinspeisungBearbeiten(); }); break;
    // Saving only emits the signal; the main window does the work.
    case aktionZelle::Speichern: emit SpeichernAngefordert(); break;
    case aktionZelle::Pruefung: {
        EditorAnzeige anzeige(*this);
        const bool r = Netz().Pruefung(&anzeige);
        if (r) {
            setStatusAktuell(true);
            Netz().setErgebnisStatus(ergebnis::Geprueft);
            loeseErgebnisPaletten();
        }
        // Marking and selection are cleared and the plan redrawn whether or not the check passed.
        // After a calculation this happens only on success.
        lngMarkiertID = -1;
        Netz().ResetSelection();
        NetzZeichnen();
        break;
    }
    case aktionZelle::Berechnung: {
        MousePointerBusy();
        Ansicht().setLabeltyp(Planzeichner::LabelKeine);
        EditorAnzeige anzeige(*this);
        if (Netz().Berechnung(&anzeige)) {
            setStatusAktuell(true);
            Netz().setErgebnisStatus(ergebnis::Berechnet);
            loeseErgebnisPaletten();
            lngMarkiertID = -1;
            Netz().ResetSelection();
            NetzZeichnen();
        }
        break;
    }
    default: break;
    }
    // The mode returns to editing after every cell except saving and checking.
    if (zelle != aktionZelle::Speichern && zelle != aktionZelle::Pruefung)
        lngEditorModus = ModusBearbeiten;
    ZeigeStatus();
}

void ctlNetz::pbNetz_DblClick()
{
    if (lngSelectID <= 0 || lngEditorModus != ModusBearbeiten)
        return;
    switch (lngSelectClassID) {
    case klasse::Netzeinspeisung: mitRuecknahme([&] { NetzeinspeisungBearbeiten(); }); break;
    case klasse::Verbraucher: mitRuecknahme([&] { VerbraucherBearbeiten(); }); break;
    case klasse::Verteilung: mitRuecknahme([&] { VerteilungBearbeiten(); }); break;
    case klasse::Zweig:
        // A branch goes through the edit palette with its edit cell preset, taking the same route
        // as a click on that palette cell.
        fpbMenu->setCellIndex(menuZelle::NetzelementBearbeiten);
        fpbMenu->DoClick();
        break;
    default: break;
    }
}
