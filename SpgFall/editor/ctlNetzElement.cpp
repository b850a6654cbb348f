// Editing one element in the dialog of its class: cables through the cable component, protective devices
// and motor protection switches through the device component, meters and terminals in their dialogs.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/GeraeteDialoge.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraSchutz.h"
#include "platform/core/ErrTrap.h"

namespace {

const QString kModul = QStringLiteral("ctlNetz");

} // namespace

// Returns true only when the element was changed. Each step runs inside the error trap, and a
// failed step returns the result so far, which is false before any dialog.
bool ctlNetz::ElementBearbeiten(NetzObjekt& obj, bool& blnCalcOnly)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("ElementBearbeiten"));
    bool ergebnis = false;
    int16_t intClassID = 0;
    if (!trap.step([&] { intClassID = obj->ClassID(); }))
        return ergebnis;

    // A cable and a branch both edit the branch's cable. The branch is found from the cable
    // through ZweigID, and the cable from the branch through Get_LeitungID.
    if (intClassID == klasse::Leitung || intClassID == klasse::Zweig) {
        NetzObjekt leitung, zweig;
        bool ohneLeitung = false;
        if (!trap.step([&] {
                if (intClassID == klasse::Leitung) {
                    leitung = obj;
                    zweig = Netz().GetObjectByID(obj->ZweigID());
                } else {
                    zweig = obj;
                    const int32_t lngLeitung = objektAls<clsZweig>(zweig)->Get_LeitungID();
                    ohneLeitung = lngLeitung == -1;
                    if (!ohneLeitung)
                        leitung = Netz().GetObjectByID(lngLeitung);
                }
            }))
            return ergebnis;
        // A branch without a cable (-1) has nothing to edit.
        if (ohneLeitung)
            return false;
        int16_t n = 0;
        if (!trap.step([&] {
                int16_t intPEN = 0;
                LeiterFlags ablnL{};
                zweig->Get_Verschaltung(intPEN, ablnL, 1);
                // Counts the loaded phase conductors, flags 1 to 3 of terminal 1's wiring. A
                // single phase is passed on as 2.
                n = int16_t(ablnL[1] + ablnL[2] + ablnL[3]);
                if (n == 1)
                    n = 2;
            }))
            return ergebnis;
        QString strBauartID, strVerlegeArtID;
        double dblL = 0, dblQuerschnitt = 0, dblRStrich = 0, dblXStrich = 0, dblR0Strich = 0, dblX0Strich = 0;
        double dblStrom_zul = 0;
        int32_t lngTempUmgID = 0, lngAnzahlStromkreise = 0, lngAnordnungID = 0, lngAnzahl = 0;
        const int16_t intAdernBelastet = 0;
        if (!trap.step([&] {
                const auto l = objektAls<clsLeitung>(leitung);
                l->Get_Leitungtyp(strBauartID, dblQuerschnitt, dblL, lngAnzahl);
                l->Get_Parameter2(strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungID, dblStrom_zul);
            }))
            return ergebnis;
        if (!trap.step([&] {
                // A missing cable component raises NoObject. The trap catches it, so the method
                // returns false.
                const auto lintaro = kp::query<ILintaro>(Umgebung().oLintaro);
                if (!lintaro)
                    kp::raise(kp::err::NoObject, kModul);
                ergebnis = lintaro->FormularKabelparamauswahl(
                    strBauartID, dblQuerschnitt, dblL, dblRStrich, dblXStrich, dblR0Strich, dblX0Strich,
                    strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungID, dblStrom_zul, lngAnzahl, n,
                    intAdernBelastet, blnCalcOnly);
            }))
            return ergebnis;
        // The cable is written back only when the component reports a confirmed choice.
        if (ergebnis
            && !trap.step([&] {
                   const auto l = objektAls<clsLeitung>(leitung);
                   l->Set_Leitungtyp(strBauartID, dblQuerschnitt, dblL, lngAnzahl);
                   l->Set_Parameter(dblRStrich, dblXStrich, dblR0Strich, dblX0Strich);
                   l->Set_Parameter2(strVerlegeArtID, lngTempUmgID, lngAnzahlStromkreise, lngAnordnungID,
                                     dblStrom_zul);
               }))
            return ergebnis;
        return ergebnis;
    }

    if (klasse::istSchutzgeraet(intClassID)) {
        trap.step([&] {
            // Every protective-device class goes to the device editor, before the switch below.
            ergebnis = SicherungBearbeiten(obj, kModul);
        });
        return ergebnis;
    }

    switch (intClassID) {
    case klasse::Motorschutzschalter:
        trap.step([&] {
            ergebnis = MotorschutzBearbeiten(obj, kModul);
        });
        return ergebnis;
    case klasse::Zaehler:
        trap.step([&] {
            const auto z = objektAls<clsZaehler>(obj);
            int16_t t = 0;
            z->Get_Parameter(t);
            // A cancelled dialog leaves the meter untouched. A returned value of -1 also counts as
            // no change.
            if (!editorPartner().ZaehlerDialog(t))
                return;
            if (t != -1) {
                z->Set_Parameter(t);
                ergebnis = true;
            }
        });
        return ergebnis;
    case klasse::Klemme:
        trap.step([&] {
            // A terminal is edited in the node dialog, with false as the third argument instead of
            // true.
            ergebnis = editorPartner().VerteilungDialog(oNetz, obj, false);
            if (ergebnis && Ansicht().Labeltyp() == Planzeichner::LabelKeine)
                NetzZeichnen();
        });
        return ergebnis;
    // Any other class returns false without opening a dialog.
    default: return false;
    }
}
