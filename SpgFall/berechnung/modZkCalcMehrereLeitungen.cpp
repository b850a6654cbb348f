// Branches that hold more than one cable. A stored plan may have them; the calculations count only a
// branch's first cable, so every figure that rests on the cables of such a branch is too favourable: the
// voltage drop and the short-circuit currents of its end node and of every node below it, and the cable
// protection at its end node. The check judges none of these by the first cable: the nodes fail the
// checks that need the cables, and one message names the branches. A calculation says the same in a note.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/berechnung/Rechenspeicher.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <QStringList>
#include <vector>

namespace modZkCalc {

namespace st = fehlerstatus;

namespace intern {

std::vector<int32_t> ZweigeMitMehrerenLeitungen(ZkCalcLauf& L)
{
    if (L.speicher && L.speicher->blnLeitungenGezaehlt)
        return L.speicher->mehrereLeitungen;
    std::vector<int32_t> zweige;
    for (int32_t z = 0; z < L.nZweige; ++z) {
        if (!L.zweigHatEnde(z))
            continue;
        auto* oZweig = alsKlasse<clsZweig>(L.aZweige[static_cast<size_t>(z)].oZweig.get());
        // A branch holding fewer than two devices cannot hold two cables: its devices need not be asked.
        if (oZweig && oZweig->nObjects > 1 && oZweig->AnzahlLeitungen(L.netz) > 1)
            zweige.push_back(z);
    }
    if (L.speicher) {
        L.speicher->mehrereLeitungen = zweige;
        L.speicher->blnLeitungenGezaehlt = true;
    }
    return zweige;
}

namespace {

// "Der Zweig „A“ trägt" or "Diese Zweige tragen" and the list of their names, for the messages.
QString ZweigeText(ZkCalcLauf& L, const std::vector<int32_t>& zweige, const QString& strEinzahl,
                   const QString& strMehrzahl)
{
    std::vector<int32_t> ids;
    ids.reserve(zweige.size());
    for (int32_t z : zweige)
        ids.push_back(L.aZweige[static_cast<size_t>(z)].oZweig->ID());
    return (ids.size() == 1 ? strEinzahl : strMehrzahl) + QStringLiteral(":\r\n") + Elementliste(L, ids, false);
}

} // namespace

void HinweisMehrereLeitungen(ZkCalcLauf& L)
{
    const std::vector<int32_t> zweige = ZweigeMitMehrerenLeitungen(L);
    if (zweige.empty())
        return;
    kp::MsgBox(QStringLiteral("Die Berechnung zählt in jedem Zweig nur die erste Leitung. %1\r\n"
                              "Die Spannungen an den Knoten unter %2 können deshalb zu hoch berechnet sein. Legen "
                              "Sie %3 mit einer Leitung neu an.")
                   .arg(ZweigeText(L, zweige, QStringLiteral("Dieser Zweig trägt mehr als eine"),
                                   QStringLiteral("Diese Zweige tragen mehr als eine")),
                        zweige.size() == 1 ? QStringLiteral("ihm") : QStringLiteral("ihnen"),
                        zweige.size() == 1 ? QStringLiteral("ihn") : QStringLiteral("sie")),
               kp::mb::Information, QStringLiteral("KorvalPro"));
}

} // namespace intern

using namespace intern;

bool MehrereLeitungenPruefen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("MehrereLeitungenPruefen"));
    bool blnUebergangen = false;
    Pruefliste& p = L.pruefliste;
    const bool blnFall = p[1].blnGewaehlt && p[1].blnGeprueft;
    const bool blnSchutz = p[3].blnGewaehlt && p[3].blnGeprueft;
    const bool blnAbschaltung = p[5].blnGewaehlt && p[5].blnGeprueft;
    const auto nichtBestanden = [&] {
        if (blnFall)
            p[1].blnOk = false;
        if (blnSchutz)
            p[3].blnOk = false;
        if (blnAbschaltung)
            p[5].blnOk = false;
    };

    std::vector<int32_t> zweige;
    if (!schritt(trap, blnUebergangen, [&] { zweige = ZweigeMitMehrerenLeitungen(L); }) || blnUebergangen) {
        nichtBestanden();
        return false;
    }
    if (zweige.empty())
        return true;

    // The nodes at or below such a branch: 1 where the branch feeds the node itself, 2 further down, 0 none.
    const auto n = [](int32_t i) { return static_cast<size_t>(i); };
    std::vector<char> mehrere(n(L.nZweige), 0);
    for (int32_t z : zweige)
        mehrere[n(z)] = 1;
    // The walk order has every node after the node above it.
    std::vector<int8_t> lage(n(L.nKnoten), 0);
    for (const int32_t k : L.reihenfolge) {
        const int32_t zin = L.aKnoten[n(k)].lngZweigIN;
        if (zin < 0 || !L.zweigHatEnde(zin))
            continue;
        const int32_t von = L.aZweige[n(zin)].lngKnotenVon;
        if (mehrere[n(zin)])
            lage[n(k)] = 1;
        else if (von >= 0 && von < L.nKnoten && lage[n(von)] > 0)
            lage[n(k)] = 2;
    }

    int32_t nKnoten = 0;
    for (int32_t k = 0; k < L.nKnoten; ++k) {
        if (lage[n(k)] <= 0)
            continue;
        if (!schritt(trap, blnUebergangen, [&] {
                ObjRef<clsVerteilung> oV = objektAls<clsVerteilung>(L.aKnoten[n(k)].oVerteilung);
                // The first node is judged by none of these checks.
                if (oV->ID() <= 2)
                    return;
                // Nothing computed from the first cable alone stays to be read.
                oV->Set_Spannungsfall(-1.0, -1.0, false);
                oV->Set_Kurzschlussstrom(-1.0, -1.0);
                oV->Set_Abschaltzeit(-1.0);
                bool blnBeurteilt = false;
                // A fault a check found stays: with more cable the figures only get worse.
                if (blnFall) {
                    const int16_t s = oV->Status();
                    if (s == st::Abschaltung)
                        oV->setStatus(st::AbschaltungUndSpannung);
                    else if (!st::istFehler(s))
                        oV->setStatus(st::Spannungsfall);
                    p[1].blnOk = false;
                    blnBeurteilt = true;
                }
                if (blnAbschaltung) {
                    const int16_t s = oV->Status();
                    oV->setStatus(s == st::Spannungsfall || s == st::AbschaltungUndSpannung ? st::AbschaltungUndSpannung
                                                                                            : st::Abschaltung);
                    p[5].blnOk = false;
                    blnBeurteilt = true;
                }
                if (blnSchutz && lage[n(k)] == 1) {
                    ObjRef<clsZweig> oZweig = objektAls<clsZweig>(L.aZweige[n(L.aKnoten[n(k)].lngZweigIN)].oZweig);
                    std::vector<int32_t> alngSlots;
                    oZweig->Get_ZweigObjects(alngSlots);
                    for (int32_t id : alngSlots) {
                        if (id <= 0)
                            continue;
                        INetzObjekt& o = L.netz.ObjektMitID(id);
                        if (o.ClassID() == klasse::Leitung && o.Status() != st::Leitung
                            && o.Status() != st::LeitungUndefiniert)
                            o.setStatus(st::Leitung);
                    }
                    p[3].blnOk = false;
                    blnBeurteilt = true;
                }
                if (blnBeurteilt)
                    ++nKnoten;
            })) {
            nichtBestanden();
            return false;
        }
    }

    if (nKnoten > 0) {
        QStringList teile;
        if (blnFall)
            teile << QStringLiteral("der Spannungsfall");
        if (blnSchutz)
            teile << QStringLiteral("der Überstromschutz der Kabel und Leitungen");
        if (blnAbschaltung)
            teile << QStringLiteral("die Abschaltbedingung");
        QString strTeile = teile.last();
        if (teile.size() > 1)
            strTeile = teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + strTeile;
        strTeile[0] = strTeile[0].toUpper();
        kp::MsgBox(QStringLiteral("%1 %2 an %3 Knoten nicht beurteilbar: die Berechnung zählt in jedem Zweig nur die "
                                  "erste Leitung. %4\r\nLegen Sie %5 mit einer Leitung neu an.")
                       .arg(strTeile, teile.size() == 1 ? QStringLiteral("ist") : QStringLiteral("sind"),
                            QString::number(nKnoten),
                            ZweigeText(L, zweige, QStringLiteral("Dieser Zweig trägt mehr als eine"),
                                       QStringLiteral("Diese Zweige tragen mehr als eine")),
                            zweige.size() == 1 ? QStringLiteral("ihn") : QStringLiteral("sie")),
                   kp::mb::Information, QStringLiteral("KorvalPro"));
    }
    if (blnUebergangen)
        nichtBestanden();
    return !blnUebergangen;
}

} // namespace modZkCalc
