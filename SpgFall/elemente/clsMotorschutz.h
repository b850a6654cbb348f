// A motor protection switch in a branch slot: trip class, adjustable current range and the current set
// on it (its rated current for the grading); no characteristic in the device database. Saved as one row of
// the table Motorschutz.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_EXPORT clsMotorschutz : public ZweigElement {
public:
    // Public as the dialogs and CopyParam read them by name.
    QString strKlasse;
    float sngMin = -1.0f;
    float sngMax = -1.0f;
    float sngWert = -1.0f;

    int16_t ClassID() const override { return klasse::Motorschutzschalter; }

    // "MSS(10A) 500 mA"; empty without a class.
    QString Bezeichnung() override;
    bool Set_Parameter(const QString& strSetKlasse, float sngSetMin, float sngSetMax, float sngSetWert);
    bool Get_Parameter(QString& strGetKlasse, float& sngGetMin, float& sngGetMax, float& sngGetWert) const;
    // The set current, rounded to 3 decimals.
    double Nennstrom() override;
    void setNennstrom(double dblNennstrom);

    bool CopyParam(const NetzObjekt& oSrc) override;
    // Status -1 without a class, 0 with one; an error status (> 0) stays.
    bool CheckDefined() override;
    int16_t Status() override;

    bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    // Reads the columns without defaults: a Null there is an error for the error trap.
    bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;

protected:
    QString StandardName() const override { return QStringLiteral("Motorschutzschalter"); }
    void ErzeugeSymbol() override;
};
