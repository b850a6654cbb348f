// The calculation engine: a run (ZkCalcLauf) on the calling plan's calculation arrays, the
// three-phase load flow (backward/forward sweep per conductor N, L1, L2, L3), the conductor assignment
// check, and the check run that drives the six plan checks on the plan's check list.
//
// Everything runs on the user-interface thread. The network model builds the arrays and calls
// Berechnung or AnlagenplanPruefung with itself and what the run shows through the windows; both make a
// run on that plan and its arrays (no copy), which the checks take as their argument. Results go into the
// arrays and the node and consumer objects; what the run found goes to the caller's Laufergebnis.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/berechnung/Laufergebnis.h"
#include "SpgFall/berechnung/Pruefliste.h"
#include "SpgFall/netz/BerechnungsFelder.h"

#include <QString>
#include <cstdint>
#include <vector>

class clsNetz;

namespace modZkCalc {

struct ZkCalcLauf;
struct Rechenspeicher;
class RechenAnzeige;

// --- entries from the network model (the plan itself, counts by value, arrays by reference); each hands
// what its run found to ergebnis, however the run ends (nothing found when no run was made)
// Load flow from a flat start at the plan's Ub0; writes voltages and currents into the node and consumer
// objects. False after its own messages (conductor errors, no convergence, a consumer whose current cannot
// be computed: the run ends at it) or a reported error; after conductor errors the plan is redrawn through
// anzeige first. With the plan's store (the arrays the same as in its last run but for consumer values),
// the run uses again what that run built, and the findings of its conductor check while nothing they
// depend on changed.
bool Berechnung(clsNetz& netz, const QString& strTitel, int32_t lngKnoten, int32_t lngZweige, int32_t lngVerbraucher,
                std::vector<udtKnoten>& alKnoten, std::vector<udtZweig>& alZweige,
                std::vector<udtVerbraucher>& alVerbraucher, RechenAnzeige& anzeige, Laufergebnis& ergebnis,
                Rechenspeicher* speicher = nullptr);
// The plan-check run: conductor check, then (without conductor errors) grading, voltage drop and cable
// protection, consumer supply, short-circuit currents and the disconnection check, each as selected, and
// the verdicts below branches holding more than one cable;
// redraws the plan and shows the check dialog in result mode through anzeige. True when the run went
// through (also when checks failed: that is in the plan's check list and the element statuses); False when
// it was interrupted by undefined parameters, network values that are no numbers in their range (one
// message, no check run) or an error, or when a check could not be completed.
bool AnlagenplanPruefung(clsNetz& netz, const QString& strTitel, int32_t lngKnoten, int32_t lngZweige,
                         int32_t lngVerbraucher, std::vector<udtKnoten>& alKnoten, std::vector<udtZweig>& alZweige,
                         std::vector<udtVerbraucher>& alVerbraucher, RechenAnzeige& anzeige, Laufergebnis& ergebnis);

// --- the checks of a check run, on its run (called by AnlagenplanPruefung; public for tests)
// Grading of the protective devices from every branch up to the supply; stores every branch end node's
// current limit. False only after an error.
bool SelektivitaetPruefen(ZkCalcLauf& L);
// Voltage drop (entry 1) and cable protection (entry 3), node by node.
bool SpannungsFallPruefen(ZkCalcLauf& L);
// Supply of the consumers (entry 4).
bool VerbraucherPruefen(ZkCalcLauf& L);
// Minimum short-circuit currents of every node below the first one; False after its message about
// incomplete or contradictory network data, or after an error.
bool KurzschlussstromBerechnen(ZkCalcLauf& L);
// The nodes at and below a branch holding more than one cable fail the voltage drop and the disconnection
// check, its end node the cable protection, as far as these were performed; one message names the
// branches. False only after an error.
bool MehrereLeitungenPruefen(ZkCalcLauf& L);
// Marks every node from a socket outlet's node up to the first node.
bool SetzeSteckdosen(ZkCalcLauf& L);
// Disconnection checks of entry 5; they open the device database for their run and always close it.
bool TN_Kurzschlussschutz(ZkCalcLauf& L);
bool TT_Kurzschlussschutz(ZkCalcLauf& L);
// Sum of the short-circuit impedances of the branches from node lngID up to the first node, each once.
bool SummeKurzschlussImpedanzen(ZkCalcLauf& L, int32_t lngID, double& dblR, double& dblX, double& dblR0, double& dblX0);
// The path of branch IDs from node lngID up to the supply point of the building (utility meter or house
// connection box): alngPfad[0] feeds the node; lngVersorgung is that device's ID, 0 when the path reaches
// the first node without one, -1 (and intAnzahl -1) for a node on the supply.
bool HAK_or_Zaehler(ZkCalcLauf& L, int32_t lngID, std::vector<int32_t>& alngPfad, int16_t& intAnzahl,
                    int32_t& lngVersorgung);

// --- conductor assignment check on the run
// False only when a reported run-time error interrupted it; the findings are in the run's conductor flags
// (L.ergebnis.leiter) and the statuses.
KP_SPGFALL_KERN_TEST_EXPORT bool LeiterPruefen(ZkCalcLauf& L);
// One message box per conductor error flag of a check that is set.
KP_SPGFALL_KERN_TEST_EXPORT void MeldeLeiterfehler(const Leiterbefund& befund);

} // namespace modZkCalc
