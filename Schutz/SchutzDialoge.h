// Hooks for the two selection dialogs of this library. The facade runs the calling protocol (open the
// database, Init, show modally, FetchData, close); the dialogs register a factory here. Without one the
// facade answers false and shows nothing.
#pragma once

#include "Schutz/QuenraSchutzExport.h"

#include <QString>
#include <functional>
#include <memory>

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

using SicherungDialogFactory = std::function<std::unique_ptr<ISicherungDialog>()>;
using MotorschutzDialogFactory = std::function<std::unique_ptr<IMotorschutzDialog>()>;

KP_SCHUTZ_TEST_EXPORT void setSicherungDialogFactory(SicherungDialogFactory f);
KP_SCHUTZ_TEST_EXPORT void setMotorschutzDialogFactory(MotorschutzDialogFactory f);

} // namespace schutz
