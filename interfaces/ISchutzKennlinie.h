// The trip questions the plan editor library asks of the protective-device component: trip time at a
// current and trip current at a time, for one device of the device database (its key SicherungID).
//
// Who implements it: the component's characteristic object (the one clsKPSchutz::oSchutzkennlinien()
// gives) answers QueryInterface for this IID with itself; the component's main object, which the host
// hands to the plan editor and which the library keeps in oSchutz, answers it with that same
// characteristic object. The plan editor never links the component; it finds the interface with
// kp::query<ISchutzKennlinie>(oSchutz) at run time.
//
// Who calls it: the branch (clsZweig) for the disconnection check in TN systems (trip time on the
// maximum curve at the minimum short-circuit current) and in TT systems (current that trips within 5 s on
// the maximum curve). The caller opens the device database around its questions (the check run does, through
// ISchutzDatenbank).
//
// Results: 0 when both values are real (always > 0); kAuswertungFehlgeschlagen when the device could
// not be loaded or a curve could not be evaluated, and then the failed values are -1.0. A caller must
// never treat a failed answer as a time or a current.
#pragma once

#include "interfaces/InterfaceExport.h"

#include <string_view>

class KP_INTERFACE ISchutzKennlinie {
public:
    static constexpr std::string_view IID = "{6F1C2B4E-0003-4000-8000-4B50534B4C02}";
    static constexpr long kAuswertungFehlgeschlagen = -1;

    // Trip current in A at time dblT (s) on the minimum and the maximum curve of device lngSicherungID
    // (-1: the device loaded last).
    virtual long GetAusloesestrom(double dblT, double& dblIMin, double& dblIMax, long lngSicherungID = -1) = 0;
    // Trip time in s at current dblI (A) on the minimum and the maximum curve.
    virtual long GetAusschaltzeit(double dblI, double& dblTMin, double& dblTMax, long lngSicherungID = -1) = 0;

protected:
    ~ISchutzKennlinie() = default;
};
