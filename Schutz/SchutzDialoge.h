// The calling protocol of the two selection dialogs of this library: the facade opens the database,
// makes the dialog, runs Init, shows it modally (kp::ShowModal, which tests answer with a modal driver),
// takes FetchData and closes the database.
#pragma once

#include "Schutz/QuenraSchutzExport.h"

#include <QString>

class clsKPSchutz;
class clsKPSchutzkennlinie;

namespace schutz {

class ISicherungDialog {
public:
    virtual ~ISicherungDialog() = default;
    virtual bool Init(clsKPSchutz& ObjSchutz, clsKPSchutzkennlinie& objKennlinien, const QString& strGeraetekennung,
                      const QString& strBauform, const QString& strCharakteristik, long lngSicherungID,
                      double dblNennstrom) = 0;
    virtual void ShowModal() = 0;
    virtual bool FetchData(QString& strBauform, QString& strCharakteristik, long& lngSicherungID,
                           double& dblNennstrom) = 0;
};

class IMotorschutzDialog {
public:
    virtual ~IMotorschutzDialog() = default;
    virtual bool Init(QString& strKlasse, float& sngMin, float& sngMax, float& sngWert) = 0;
    virtual void ShowModal() = 0;
    virtual bool FetchData(QString& strKlasse, float& sngMin, float& sngMax, float& sngWert) = 0;
};

} // namespace schutz
