// The load flow: flat start at the supply's phase voltage, then backward/forward sweeps over the run
// state until no voltage magnitude changes by 0.001 V or more, and the write-back into nodes and
// consumers.
//
// The sweeps walk the nodes in a precomputed order (parents before children) instead of recursing, so
// that deep plans cannot exhaust the call stack; the sums are formed in the same order as a depth-first
// recursion would form them. C++ raises no overflow, so the sweep loop tests the voltage magnitudes and the
// supply current for infinities itself: a diverging plan ends in the no-convergence message and nothing
// infinite reaches a node object.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/LastflussFelder.h"
#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/berechnung/Rechenspeicher.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace modZkCalc {

// Out of line, so that the display's vtable is this library's alone.
RechenAnzeige::~RechenAnzeige() = default;

using namespace intern;

namespace {

constexpr double dblGrenze = 0.001;  // V, largest change of a magnitude that ends the iteration
constexpr int32_t lngMaxDurchlauf = 1000;

const QString& titel()
{
    static const QString t = QStringLiteral("KorvalPro");
    return t;
}

void meldeKeineKonvergenz()
{
    kp::MsgBox(QStringLiteral("Keine Konvergenz der Lastflussrechnung!\r\n"
                              "Überprüfen Sie die Leitungen/Kabel und die Belastung des Netztes."),
               kp::mb::Information, titel());
}

// The supply's conductor voltages at phase voltage Ub0: L1 at 0, L2 at 240, L3 at 120 degrees, N at 0 V.
KomplexLeiter Quellspannung(double dblUb0)
{
    constexpr double PI = 3.141592654;
    KomplexLeiter E{};
    const double grad[4] = {0.0, 0.0, 240.0, 120.0};
    for (size_t l = 1; l < 4; ++l) {
        const double phi = grad[l] * PI / 180.0;
        E[l] = KomplexZahl(dblUb0 * std::cos(phi), dblUb0 * std::sin(phi));
    }
    return E;
}

// Berechne_Strom of a consumer; False when its current could not be computed: an error inside it was
// reported and not resolved by a repeat (lngGemeldet: the count of such reports so far, kept up to date).
// A consumer that draws nothing by its settings is no failure.
bool StromBerechnet(INetzObjekt& o, long& lngGemeldet)
{
    if (o.Berechne_Strom())
        return true;
    const long lngVorher = lngGemeldet;
    lngGemeldet = kp::ErrTrap::unresolvedReports();
    return lngGemeldet == lngVorher;
}

// Names the consumer whose current could not be computed; the run ends after it.
void MeldeVerbraucherFehler(INetzObjekt& o)
{
    QString strName;
    int32_t lngID = -1;
    try {
        strName = o.Name().trimmed();
        lngID = o.ID();
    } catch (const kp::RuntimeError&) {
    }
    kp::MsgBox(QStringLiteral("Der Strom des Verbrauchers %1 (ID %2) kann nicht berechnet werden.\r\n"
                              "Prüfen Sie seine Leistung, seinen Leistungsfaktor und die Nennspannung des Netzes. "
                              "Die Berechnung wird abgebrochen.")
                   .arg(strName.isEmpty() ? QStringLiteral("ohne Namen") : QStringLiteral("„%1“").arg(strName),
                        QString::number(lngID)),
               kp::mb::Exclamation, titel());
}

// The model's currents at U, or False when the model cannot give them (a fault it tests for, or an overflow
// of the complex arithmetic): the element then computes them itself and reports what went wrong.
bool ModellStroeme(const VerbraucherModell& m, const KomplexLeiter& U, KomplexLeiter& I)
{
    try {
        return verbraucherstrom::Stroeme(m, U, I) == 0;
    } catch (const kp::RuntimeError&) {
        return false;
    }
}

// The element's own way: its voltages in, Berechne_Strom, its currents out, in the procedure's trap. False
// after a failed step (the sweep ends); oFehler names a consumer whose current could not be computed.
bool ElementStroeme(kp::ErrTrap& trap, INetzObjekt& o, const KomplexLeiter& U, KomplexLeiter& I, long& lngGemeldet,
                    INetzObjekt*& oFehler)
{
    return trap.step([&] {
        for (int16_t l = 0; l < 4; ++l)
            o.Set_U(l, U[static_cast<size_t>(l)].Re, U[static_cast<size_t>(l)].Im);
        oFehler = StromBerechnet(o, lngGemeldet) ? nullptr : &o;
        for (int16_t l = 0; l < 4; ++l) {
            udtKomplex& i = I[static_cast<size_t>(l)];
            o.Get_I(l, i.Re, i.Im);
        }
    });
}

// Consumer currents from the node voltages (the backward sweep sums them per node).
bool KnotenLaststroeme(ZkCalcLauf& L, LastflussFelder& F)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("KnotenLaststroeme"));
    bool blnOk = true;
    trap.onError = [&] { blnOk = false; };
    long lngGemeldet = kp::ErrTrap::unresolvedReports();
    const size_t nV = F.verbraucher.size();
    for (size_t v = 0; v < nV; ++v) {
        const LastflussFelder::Verbraucher& rv = F.verbraucher[v];
        KomplexLeiter& I = F.Iv[v];
        const KomplexLeiter& U = F.U[static_cast<size_t>(rv.pos)];
        if (rv.blnModell) {
            // The model was made from the consumer's own values, so they are sound: a current it cannot
            // give comes from voltages the network drove out of range.
            if (!ModellStroeme(rv.modell, U, I))
                kp::raise(kp::err::Overflow, modulName());
        } else {
            INetzObjekt* oFehler = nullptr;
            if (!ElementStroeme(trap, *L.aVerbraucher[v].oVerbraucher, U, I, lngGemeldet, oFehler))
                return false;
            if (oFehler) {
                MeldeVerbraucherFehler(*oFehler);
                return false;
            }
        }
    }
    return blnOk;
}

// Backward sweep: every branch carries the branches leaving its end node (in outlet order) plus the
// consumers on that node; node 0 gives the supply current.
void Zweigstroeme(LastflussFelder& F, KomplexLeiter& IEinspeisung)
{
    const int32_t* kinder = F.kinder.data();
    const int32_t* anfang = F.kindAnfang.data();
    KomplexLeiter* Ib = F.Ib.data();
    for (int32_t p = F.nPos - 1; p >= 0; --p) {
        KomplexLeiter S{};
        for (int32_t c = anfang[p]; c < anfang[p + 1]; ++c) {
            const KomplexLeiter& IZ = Ib[kinder[c]];
            for (size_t l = 0; l < 4; ++l)
                S[l] = KomplexAdd(S[l], IZ[l]);
        }
        const KomplexLeiter IL = F.Last(static_cast<size_t>(p));
        for (size_t l = 0; l < 4; ++l)
            Ib[p][l] = KomplexAdd(S[l], IL[l]);
    }
    if (F.nPos > 0)
        IEinspeisung = Ib[0];
}

// dU = Z x I of the branch feeding position p; no drop on a conductor the branch does not carry.
inline void Spannungsfall(const LastflussFelder& F, int32_t p, KomplexLeiter& dU)
{
    const KomplexLeiter& I = F.Ib[static_cast<size_t>(p)];
    const uint8_t maske = F.leiter[static_cast<size_t>(p)];
    if (F.blnZJeLeiter) {
        const KomplexLeiter& Z = F.Z[static_cast<size_t>(p)];
        for (size_t l = 0; l < 4; ++l)
            dU[l] = (maske >> l) & 1u ? KomplexMul(Z[l], I[l]) : udtKomplex{};
    } else {
        const udtKomplex Z = F.Z1[static_cast<size_t>(p)];
        for (size_t l = 0; l < 4; ++l)
            dU[l] = (maske >> l) & 1u ? KomplexMul(Z, I[l]) : udtKomplex{};
    }
}

// Forward sweep from node 0, whose voltages stay as they are unless a branch lies between it and the
// supply. A conductor a branch does not carry takes the neutral potential at the branch's end node. Each
// new voltage's magnitude replaces the one in betrag, and the largest change of a magnitude is returned;
// overflow when a magnitude is no finite number.
double Knotenspannungen(LastflussFelder& F, const KomplexLeiter& UEinspeisung, std::vector<double>& betrag)
{
    KomplexLeiter dU;
    double dblMax = 0.0;
    const QString& modul = modulName();
    const auto setze = [&](int32_t p, const KomplexLeiter& UV) {
        KomplexLeiter& UN = F.U[static_cast<size_t>(p)];
        const uint8_t maske = F.leiter[static_cast<size_t>(p)];
        for (size_t l = 0; l < 4; ++l) {
            UN[l] = KomplexSub(UV[l], dU[l]);
            if (!((maske >> l) & 1u))
                UN[l] = UN[0];
        }
    };
    const auto vergleiche = [&](int32_t p) {
        double* b = betrag.data() + static_cast<size_t>(p) * 4;
        const KomplexLeiter& U = F.U[static_cast<size_t>(p)];
        for (size_t l = 0; l < 4; ++l) {
            const double dblNachher = kp::checkFinite(KomplexBetrag(U[l]), modul);
            const double d = std::fabs(b[l] - dblNachher);
            if (d > dblMax)
                dblMax = d;
            b[l] = dblNachher;
        }
    };
    if (F.nPos > 0) {
        if (F.zweig[0] >= 0) {
            Spannungsfall(F, 0, dU);
            setze(0, UEinspeisung);
        }
        vergleiche(0);
    }
    for (int32_t p = 1; p < F.nPos; ++p) {
        Spannungsfall(F, p, dU);
        setze(p, F.U[static_cast<size_t>(F.eltern[static_cast<size_t>(p)])]);
        vergleiche(p);
    }
    return dblMax;
}

// The magnitude of every conductor voltage of the walked nodes into betrag; overflow when one is no finite
// number.
void Betraege(const LastflussFelder& F, std::vector<double>& betrag)
{
    const QString& modul = modulName();
    for (int32_t p = 0; p < F.nPos; ++p)
        for (size_t l = 0; l < 4; ++l)
            betrag[static_cast<size_t>(p) * 4 + l] =
                kp::checkFinite(KomplexBetrag(F.U[static_cast<size_t>(p)][l]), modul);
}

// The run's state back into its arrays: voltages and consumer sums of the nodes, currents and drops of the
// branches, consumer currents.
void ZurueckInDieFelder(ZkCalcLauf& L, const LastflussFelder& F, const KomplexLeiter& IEinspeisung)
{
    for (int32_t z = 0; z < L.nZweige; ++z) {
        udtZweig& rz = L.aZweige[static_cast<size_t>(z)];
        rz.I = KomplexLeiter{};
        rz.dU = KomplexLeiter{};
    }
    for (size_t p = 0; p < F.knoten.size(); ++p) {
        udtKnoten& rk = L.aKnoten[static_cast<size_t>(F.knoten[p])];
        rk.U = F.U[p];
        rk.IL = F.Last(p);
        if (static_cast<int32_t>(p) < F.nPos && F.zweig[p] >= 0) {
            udtZweig& rz = L.aZweige[static_cast<size_t>(F.zweig[p])];
            rz.I = p == 0 ? IEinspeisung : F.Ib[p];
            Spannungsfall(F, static_cast<int32_t>(p), rz.dU);
        }
    }
    for (size_t v = 0; v < F.verbraucher.size(); ++v)
        L.aVerbraucher[v].I = F.Iv[v];
}

// The element objects lie scattered on the heap: the write-back asks the cache for the object a few records
// ahead, so that one miss per object does not stall every step.
constexpr size_t nVorlauf = 8;

// Results of a converged run into the node and consumer objects.
bool SchreibeErgebnisse(ZkCalcLauf& L, const LastflussFelder& F, kp::ErrTrap& trap, const KomplexLeiter& IEinspeisung)
{
    long lngGemeldet = kp::ErrTrap::unresolvedReports();
    const std::vector<udtKnoten>& aKnoten = L.aKnoten;
    const std::vector<udtZweig>& aZweige = L.aZweige;
    const size_t nKnoten = static_cast<size_t>(L.nKnoten);
    for (size_t k = 0; k < nKnoten; ++k) {
        if (k + nVorlauf < nKnoten)
            VorabAbrufen(aKnoten[k + nVorlauf].oVerteilung.get());
        const udtKnoten& rk = aKnoten[k];
        // Node 0 always takes the supply current.
        const KomplexLeiter& I =
            (k == 0 || rk.lngZweigIN < 0) ? IEinspeisung : aZweige[static_cast<size_t>(rk.lngZweigIN)].I;
        if (!trap.step([&] {
                INetzObjekt& o = *rk.oVerteilung;
                for (int16_t l = 0; l < 4; ++l)
                    o.Set_U(l, rk.U[static_cast<size_t>(l)].Re, rk.U[static_cast<size_t>(l)].Im);
                for (int16_t l = 0; l < 4; ++l)
                    o.Set_I(l, I[static_cast<size_t>(l)].Re, I[static_cast<size_t>(l)].Im);
            }))
            return false;
    }
    const size_t nVerbraucher = static_cast<size_t>(L.nVerbraucher);
    for (size_t v = 0; v < nVerbraucher; ++v) {
        if (v + nVorlauf < nVerbraucher)
            VorabAbrufen(F.elemente[v + nVorlauf]);
        const udtVerbraucher& rv = L.aVerbraucher[v];
        const LastflussFelder::Verbraucher& fv = F.verbraucher[v];
        const udtKnoten& rk = aKnoten[static_cast<size_t>(rv.lngKnoten)];
        KomplexLeiter U;
        for (size_t l = 0; l < 4; ++l)
            U[l] = rv.Leiter[l] ? rk.U[l] : udtKomplex{};
        KomplexLeiter I;
        if (fv.blnModell && ModellStroeme(fv.modell, U, I)) {
            F.elemente[v]->SetzeErgebnis(U, I);
            continue;
        }
        INetzObjekt* oFehler = nullptr;
        if (!trap.step([&] {
                INetzObjekt& o = *rv.oVerbraucher;
                for (int16_t l = 0; l < 4; ++l)
                    o.Set_U(l, U[static_cast<size_t>(l)].Re, U[static_cast<size_t>(l)].Im);
                oFehler = StromBerechnet(o, lngGemeldet) ? nullptr : &o;
            }))
            return false;
        if (oFehler) {
            MeldeVerbraucherFehler(*oFehler);
            return false;
        }
    }
    return true;
}

} // namespace

namespace intern {

Ausgang Durchlaeufe(ZkCalcLauf& L, LastflussFelder& F, KomplexLeiter& IEinspeisung)
{
    int32_t& lngZaehler = L.ergebnis.lngDurchlaeufe;
    lngZaehler = 0;
    IEinspeisung = KomplexLeiter{};
    const KomplexLeiter UEinspeisung = L.nKnoten > 0 ? L.aKnoten[0].U : KomplexLeiter{};
    // The sweeps start from the voltages in the run's arrays.
    for (size_t p = 0; p < F.knoten.size(); ++p)
        F.U[p] = L.aKnoten[static_cast<size_t>(F.knoten[p])].U;
    std::fill(F.Ib.begin(), F.Ib.end(), KomplexLeiter{});
    F.betrag.resize(static_cast<size_t>(F.nPos) * 4);
    try {
        Betraege(F, F.betrag);
        for (;;) {
            // A failed step has been reported already; going on would compute with missing currents.
            if (!KnotenLaststroeme(L, F))
                return Ausgang::Abbruch;
            Zweigstroeme(F, IEinspeisung);
            for (const udtKomplex& i : IEinspeisung) {
                kp::checkFinite(i.Re, modulName());
                kp::checkFinite(i.Im, modulName());
            }
            const double dblMax = Knotenspannungen(F, UEinspeisung, F.betrag);
            ++lngZaehler;
            if (lngZaehler > lngMaxDurchlauf || dblMax < dblGrenze)
                return Ausgang::Fertig;
        }
    } catch (const kp::RuntimeError& e) {
        if (e.Number != kp::err::Overflow)
            throw;
        return Ausgang::Ueberlauf;
    }
}

bool StarteBerechnung(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("StarteBerechnung"));
    bool blnGemeldet = false;
    trap.onError = [&] { blnGemeldet = true; };

    // The sweep count is read after the run whichever way it ends.
    L.ergebnis.lngDurchlaeufe = 0;
    KomplexLeiter IEinspeisung{};
    Ausgang ausgang = Ausgang::Abbruch;
    L.netz.setLastflussGueltig(false);
    MousePointerBusy();

    LastflussFelder* pF = nullptr;
    const bool weiter = trap.step([&] {
        LastflussFelder& F = L.lastflussFelder();
        pF = &F;
        ausgang = Durchlaeufe(L, F, IEinspeisung);
    });
    if (pF)
        ZurueckInDieFelder(L, *pF, IEinspeisung);
    MousePointerDefault();
    if (!weiter || blnGemeldet || ausgang == Ausgang::Abbruch)
        return false;
    if (ausgang == Ausgang::Ueberlauf || L.ergebnis.lngDurchlaeufe >= lngMaxDurchlauf) {
        meldeKeineKonvergenz();
        return false;
    }
    if (!SchreibeErgebnisse(L, *pF, trap, IEinspeisung) || blnGemeldet)
        return false;
    L.netz.setLastflussGueltig(true);
    return true;
}

bool LastflussAktuell(clsNetz& netz)
{
    // Every edit in the editor sets the plan's result state back to 0.
    if (netz.ErgebnisStatus() != ergebnis::Keine && netz.LastflussGueltig())
        return true;
    netz.setLastflussGueltig(false);
    return false;
}

bool LastflussImLauf(ZkCalcLauf& L)
{
    const KomplexLeiter E = Quellspannung(L.netz.Ub0());
    for (int32_t k = 0; k < L.nKnoten; ++k)
        L.aKnoten[static_cast<size_t>(k)].U = E;
    for (int32_t z = 0; z < L.nZweige; ++z)
        L.aZweige[static_cast<size_t>(z)].dU = KomplexLeiter{};
    return StarteBerechnung(L);
}

} // namespace intern

bool Berechnung(clsNetz& netz, const QString& /*strTitel: the load flow's messages carry "KorvalPro"*/,
                int32_t lngKnoten, int32_t lngZweige, int32_t lngVerbraucher, std::vector<udtKnoten>& alKnoten,
                std::vector<udtZweig>& alZweige, std::vector<udtVerbraucher>& alVerbraucher, RechenAnzeige& anzeige,
                Laufergebnis& ergebnis, Rechenspeicher* speicher)
{
    kp::ErrTrap trap(oErrPtnr.get(), modulName(), QStringLiteral("Berechnung"));
    bool blnGemeldet = false;
    trap.onError = [&] { blnGemeldet = true; };
    ergebnis = {};

    if (lngKnoten < 1) {
        kp::MsgBox(QStringLiteral("Der Anlagenplan hat keinen Verteiler an der Netzeinspeisung.\r\n"
                                  "Es gibt nichts zu berechnen."),
                   kp::mb::Information, QStringLiteral("KorvalPro"));
        return false;
    }

    // The conductor check of the store's last run stands while no status changed since (its own marks are
    // counted before the store took the count) and the selection and the network system are the same; the
    // node's available conductors in the arrays are still the ones it wrote then.
    bool blnLeiterWie = false;
    if (speicher && speicher->blnLeiter && speicher->lngStatusStand == netz.StatusStand()
        && speicher->blnGewaehlt == netz.Pruefpunkte()[0].blnGewaehlt) {
        bool blnGleich = false;
        if (!trap.step([&] { blnGleich = speicher->strNetzSystem == netz.NetzSystem(); }) || blnGemeldet)
            return false;
        blnLeiterWie = blnGleich;
    }
    if (speicher && !blnLeiterWie)
        speicher->blnLeiter = false;

    // Flat start in the handed arrays, then the run on them.
    std::optional<ZkCalcLauf> lauf;
    const Abgabe abgabe{lauf, ergebnis};
    if (!trap.step([&] {
            if (static_cast<size_t>(lngKnoten) > alKnoten.size() || lngZweige < 0 ||
                static_cast<size_t>(lngZweige) > alZweige.size())
                kp::raise(kp::err::Subscript, modulName());
            const KomplexLeiter E = Quellspannung(netz.Ub0());
            for (int32_t k = 0; k < lngKnoten; ++k) {
                udtKnoten& rk = alKnoten[static_cast<size_t>(k)];
                rk.U = E;
                if (!blnLeiterWie)
                    for (size_t l = 1; l < 4; ++l)
                        rk.Leiter[l] = k == 0;
            }
            for (int32_t z = 0; z < lngZweige; ++z)
                alZweige[static_cast<size_t>(z)].dU = KomplexLeiter{};
            lauf.emplace(netz, oErrPtnr, lngKnoten, lngZweige, lngVerbraucher, alKnoten, alZweige, alVerbraucher,
                         speicher);
        }) ||
        blnGemeldet || !lauf)
        return false;
    ZkCalcLauf& L = *lauf;

    if (blnLeiterWie) {
        L.ergebnis.leiter = speicher->leiter;
    } else {
        MousePointerBusy();
        const long lngFehlerVorher = kp::ErrTrap::unresolvedReports();
        const bool blnLeiterOk = LeiterPruefen(L);
        MousePointerDefault();
        if (!blnLeiterOk)
            return false;
        // Kept only when the check went through without an error report.
        if (speicher && kp::ErrTrap::unresolvedReports() == lngFehlerVorher) {
            trap.step([&] {
                speicher->strNetzSystem = netz.NetzSystem();
                speicher->blnGewaehlt = netz.Pruefpunkte()[0].blnGewaehlt;
                speicher->lngStatusStand = netz.StatusStand();
                speicher->leiter = L.ergebnis.leiter;
                speicher->blnLeiter = true;
            });
        }
    }

    if (!L.ergebnis.leiter.Leiterfehler()) {
        if (!StarteBerechnung(L))
            return false;
        return trap.step([&] { HinweisMehrereLeitungen(L); }) && !blnGemeldet;
    }

    // Show the elements the check marked, then say what is wrong.
    trap.step([&] { anzeige.NetzZeichnen(); });
    MeldeLeiterfehler(L.ergebnis.leiter);
    return false;
}

} // namespace modZkCalc
