// The protective-device component's interface (deliverable QuenraSchutz, main object clsKPSchutz).
//
// Start-up: the host creates the component (CreateKPSchutz() of Schutz/QuenraSchutz.h), calls Init once
// with the error component and the project store, and hands it to the plan editor's entry object, which
// tests it with kp::query<IQuenraSchutz>() and keeps it (oSchutz) for its lifetime.
//
// Who calls it: the plan editor and the branch dialog open the device selection (FormularSicherung) and the
// motor-protection setting (FormularMotorSchutz); the check run asks trip questions through
// ISchutzKennlinie and opens the device database through ISchutzDatenbank, both answered by the same object
// (kp::query on it).
//
// Ownership: the component owns its characteristic object and the device database connection, shared by
// every caller.
//
// Failures: Init shows a message for a wrong object and answers false. The two dialogs answer false when
// nothing was chosen or the device database cannot be opened (the component has shown why).
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"

#include <QString>
#include <memory>
#include <string_view>

class KP_INTERFACE IQuenraSchutz : public kp::IObject {
public:
    static constexpr std::string_view IID = "{BA25C500-52D8-41E2-88BE-32580C13EADA}";

    // Device selection for the kind strGeraetekennung ("HAK", "F", "FI", "LS", "FLT", "SHLS"), preset with
    // the other four; true when a device was chosen, which the four then hold. Opens the device database
    // before and closes it after.
    virtual bool FormularSicherung(const QString& strGeraetekennung, QString& strBauform, QString& strChrakteristik,
                                   long& lngSicherungID, double& dblNennstrom) = 0;
    // Motor protection setting (trip class, setting range, set current); true when a class is set afterwards.
    virtual bool FormularMotorSchutz(QString& strKlasse, float& sngMin, float& sngMax, float& sngWert) = 0;
    // Tests and keeps the error component (IQuenraErrPtnr) and tests the project store (IQuenraProjekt);
    // a wrong object gets a message and false.
    virtual bool Init(const std::shared_ptr<kp::IObject>& oErrPtnr, const std::shared_ptr<kp::IObject>& oProjekt) = 0;
};

// The catalogue look-up of the inverter import. Answered by the component's characteristic object; the
// main object forwards the query, so kp::query<ISchutzParvion>(oSchutz) reaches it. The caller opens the
// device database around the call (ISchutzDatenbank).
class KP_INTERFACE ISchutzParvion {
public:
    static constexpr std::string_view IID = "{6F1C2B4E-0003-4000-8000-4B50534B4C04}";

    // The catalogue entry of kind strGKennung and characteristic strCharakteristik with a rated current of
    // at least dblI: the design that sorts first, and in it the smallest such rating, with the key of that
    // device in the device table (0 when the table has no such device). False with "", -1 and 0 when there
    // is none.
    virtual bool PARVIONFindParamByImin(const QString& strGKennung, double dblI, const QString& strCharakteristik,
                                        QString& strBauform, double& dblNennstrom, long& lngSicherungID) = 0;

protected:
    ~ISchutzParvion() = default;
};
