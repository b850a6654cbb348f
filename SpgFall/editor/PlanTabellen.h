// Writing a plan into the plan tables of a project database and reading it back: the plan row
// (SpgFall), its elements (Objekt), connections (Verbindung), conductor assignments (Verschaltung),
// branch contents (ZweigObjekt), and the element rows the elements write and read themselves.
//
// These are the database halves of the editor control's Speichern and Laden; they show no window and
// report errors as "ctlNetz"/"Speichern" and "ctlNetz"/"Laden". A save runs in one transaction: the file
// holds the whole new plan or, after any failure (also one the user continued past), the plan as it was.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/editor/PlanTabellenZugang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/ado/Ado.h"

#include <cstdint>
#include <functional>

// Writes the plan of `netz` under the project number, replacing what the file held for it (the SpgFall
// row is found by ProjektID and added when there is none). True when the plan was committed, or, inside a
// transaction the caller holds on cnn, written for the caller's commit; any error reported on the way ends
// the save, whatever the answer, unless a retry got past it. A full disk or another program using the
// file is not reported: it is raised to the caller (kp::ado::hindernis), the file keeping its plan.
KP_SPGFALL_TEST_EXPORT bool PlanSpeichern(const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngProjektID);

// Rebuilds `netz` from the plan with that SpgFallID. False when the plan row or its project record is
// missing (the model untouched in the first case, empty in the second) or an error ended the load; rows no
// save or dialog makes are refused with one warning. A device key that names another device of the
// delivered device database is keyed again in `netz` (the file is not written); devices left without a
// key are named in one note.
KP_SPGFALL_TEST_EXPORT bool PlanLaden(const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngSpgFallID,
                                      const PlanLadeHooks& hooks = {});
