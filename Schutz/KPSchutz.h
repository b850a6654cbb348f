// Implementation of the component's main object: Init with its type checks, the characteristic object,
// and the calling protocol of the two selection dialogs.
#pragma once

#include "Schutz/QuenraSchutzExport.h"
#include "Schutz/clsKPSchutz.h"

namespace schutz {

class Schutzkennlinie;

class KP_SCHUTZ_TEST_EXPORT KPSchutz final : public clsKPSchutz {
public:
    KPSchutz();
    void* QueryInterface(std::string_view iid) override;

    bool FormularSicherung(const QString& strGeraetekennung, QString& strBauform, QString& strChrakteristik,
                           long& lngSicherungID, double& dblNennstrom) override;
    bool FormularMotorSchutz(QString& strKlasse, float& sngMin, float& sngMax, float& sngWert) override;
    std::shared_ptr<clsKPSchutzkennlinie> oSchutzkennlinien() const override { return m_kennlinien; }
    bool Init(const std::shared_ptr<kp::IObject>& oErrPtnr, const std::shared_ptr<kp::IObject>& oProjekt) override;

    // The folder of this library's own file (the program folder), where the device database lies below.
    static QString ProgrammOrdner();

private:
    std::shared_ptr<clsKPSchutzkennlinie> m_kennlinien;
};

} // namespace schutz
