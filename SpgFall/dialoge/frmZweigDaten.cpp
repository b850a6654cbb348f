// Branch dialog: the commit into the plan and the element dialogs opened by a double click on a position.
//
// The commit changes the plan only when every step can be done: the copies go in first, and only when all
// went in are the branch's old devices deleted. A failed new branch is taken out again, so the plan never
// keeps a half-built branch.
#include "SpgFall/dialoge/frmZweig.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/GeraeteDialoge.h"
#include "SpgFall/dialoge/ctlAnschluss.h"
#include "SpgFall/dialoge/frmVerteilung.h"
#include "SpgFall/dialoge/frmZaehler.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraSchutz.h"
#include "platform/controls/FpZahlFeld.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

#include <QLineEdit>

namespace {
const QString kModul = QStringLiteral("frmZweig");

void fehler(const QString& text)
{
    kp::MsgBox(text, kp::mb::OKOnly | kp::mb::Exclamation);
}
} // namespace

void frmZweig::NeuenZweigEntfernen(int32_t lngZweigID, int32_t lngKnotenID)
{
    if (lngKnotenID > 0 && oNetz->FindObject(lngKnotenID))
        oNetz->DelObject(lngKnotenID);
    if (lngZweigID > 0 && oNetz->FindObject(lngZweigID))
        oNetz->DelObject(lngZweigID);
    oZweig = nullptr;
}

void frmZweig::GetDaten()
{
    // A count beyond the limits stays in the field without changing the row, which is not what it shows.
    if (!fpAnzahl->ImBereich()) {
        FeldAblehnen(fpAnzahl,
                     QStringLiteral("Die Anzahl muss zwischen 1 und %1 liegen!").arg(ZweigZeile::MaxPositionen),
                     kp::mb::OKOnly, QStringLiteral("Zweig [Anzahl]"));
        return;
    }
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("GetDaten"));
    int32_t lngZweigID = -1;
    int32_t lngKnotenID = -1;
    // Ends a failed new-branch commit: what it created goes, then the message.
    const auto abbrechen = [&](const QString& text) {
        NeuenZweigEntfernen(lngZweigID, lngKnotenID);
        if (!text.isEmpty())
            fehler(text);
    };

    if (!oZweig) {
        if (!trap.step([&] { lngZweigID = oNetz->AddObject(klasse::Zweig, QString(), -1); }))
            return abbrechen({});
        if (lngZweigID < 1)
            return abbrechen(QStringLiteral("Fehler: Das Zweigobjekt konnte nicht erstellt werden!"));
        bool ok = false;
        if (!trap.step([&] {
                oZweig = oNetz->GetObjectByID(lngZweigID);
                ok = oNetz->Connect(oVerteilung->ID(), lngZweigID, lngAbgangNr);
            }))
            return abbrechen({});
        if (!ok)
            return abbrechen(
                QStringLiteral("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!"));
        if (!trap.step([&] { lngKnotenID = oNetz->AddObject(klasse::Verteilung, QString(), -1); }))
            return abbrechen({});
        if (lngKnotenID < 1)
            return abbrechen(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht erstellt werden!"));
        ok = false;
        if (!trap.step([&] {
                oNetz->GetObjectByID(lngKnotenID)->AddAbgang();
                ok = oNetz->Connect(lngZweigID, lngKnotenID, 1);
            }))
            return abbrechen({});
        if (!ok)
            return abbrechen(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht angeschlossen werden!"));
    }

    // Every copy goes in before anything of the plan is deleted.
    std::vector<int32_t> eingefuegt;
    bool alle = true;
    for (int k = 1; k <= m_zeile->Anzahl() && alle; ++k) {
        if (m_zeile->ElementID(k) <= 0)
            continue;
        int32_t r = -1;
        if (!trap.step([&] { r = oNetz->InsertObject(m_zeile->Element(k)); }))
            r = -1;
        if (r < 0)
            alle = false;
        else
            eingefuegt.push_back(r);
    }
    if (!alle) {
        for (int32_t id : eingefuegt)
            oNetz->DelObject(id);
        return abbrechen(QStringLiteral("Fehler: Ein Objekt des Zweiges konnte dem Netz nicht hinzugefügt werden!"));
    }

    std::vector<int32_t> alt;
    if (!trap.step([&] {
            oZweig->Get_ZweigObjects(alt);
            for (int32_t id : alt)
                if (id > 0 && oNetz->FindObject(id))
                    oNetz->DelObject(id);
        }))
        return;
    if (!trap.step([&] { oZweig->setName(txtBez->text()); }))
        return;
    if (!trap.step([&] { oZweig->Set_ZweigObjects(m_zeile->ElementIDs()); }))
        return;
    if (!trap.step([&] {
            ctlAnschluss_->GetVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);
            oZweig->Set_Verschaltung(intPEN, ablnL, 1);
        }))
        return;
    blnChanged = true;
    hide();
}

void frmZweig::pb_DblClick(int i)
{
    kp::ErrTrap trap(oErrPtnr.get(), kModul, QStringLiteral("pb_DblClick"));
    const int p = i + 1;
    int16_t intKlasse = -1;
    NetzObjekt o;
    if (!trap.step([&] { o = m_zeile->DialogObjekt(p, intKlasse); }))
        return;
    // Nothing to edit: outside the row, or an empty position without a cable at the end.
    if (!o)
        return;
    const bool weiter = trap.step([&] {
        switch (intKlasse) {
        case klasse::Leitung:
        case klasse::Zweig: {
            udtKabelWerte& k = m_zeile->udtKabel;
            ctlAnschluss_->GetVerschaltung(intPEN, ablnL[1], ablnL[2], ablnL[3]);
            int16_t phasen = static_cast<int16_t>(ablnL[1] + ablnL[2] + ablnL[3]);
            if (phasen == 1)
                phasen = 2;
            const auto l = objektAls<clsLeitung>(o);
            l->Get_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblLaenge, k.lngAnzahl);
            l->Get_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungID,
                              k.dblStrom_zul);
            const auto lintaro = kp::query<ILintaro>(oLintaro);
            if (!lintaro)
                kp::raise(kp::err::NoObject, kModul);
            if (lintaro->FormularKabelparamauswahl(k.strBauartID, k.dblQuerschnitt, k.dblLaenge, k.dblR, k.dblX,
                                                   k.dblR0, k.dblX0, k.strVerlegeArtID, k.lngTempUmgID,
                                                   k.lngAnzahlStromkreise, k.lngAnordnungID, k.dblStrom_zul,
                                                   k.lngAnzahl, phasen, k.intAdernBelastet, false)) {
                l->Set_Leitungtyp(k.strBauartID, k.dblQuerschnitt, k.dblLaenge, k.lngAnzahl);
                l->Set_Parameter(k.dblR, k.dblX, k.dblR0, k.dblX0);
                l->Set_Parameter2(k.strVerlegeArtID, k.lngTempUmgID, k.lngAnzahlStromkreise, k.lngAnordnungID,
                                  k.dblStrom_zul);
            }
            m_zeile->LeitungAnzeigen();
            break;
        }
        case klasse::Zaehler: {
            const auto z = objektAls<clsZaehler>(o);
            int16_t intZaehlerTyp = 0;
            z->Get_Parameter(intZaehlerTyp);
            frmZaehler dlg(this);
            if (dlg.Init(intZaehlerTyp)) {
                kp::ShowModal(dlg);
                frmZaehler::FetchData(intZaehlerTyp);
                if (intZaehlerTyp != -1)
                    z->Set_Parameter(intZaehlerTyp);
            }
            break;
        }
        case klasse::Hausanschlusskasten:
        case klasse::Sicherung:
        case klasse::Fehlerstromschutzschalter:
        case klasse::Leitungsschutzschalter:
        case klasse::Sicherungslasttrenner:
        case klasse::SelektiverHauptschalter: {
            SicherungBearbeiten(o, kModul);
            break;
        }
        case klasse::Motorschutzschalter: {
            MotorschutzBearbeiten(o, kModul);
            break;
        }
        case klasse::Klemme: {
            frmVerteilung dlg(this);
            dlg.Init(oNetz, o, false);
            kp::ShowModal(dlg);
            break;
        }
        default:
            break;
        }
    });
    if (!weiter)
        return;
    trap.step([&] { PositionZeichnen(p); });
}
