// An energy meter in a branch slot: type 0 the utility's billing meter ("EVU-Zähler"), 1 a sub-meter
// ("Zwischenzähler"); drawn as a "kWh" box in its fill colour; saved as one row of the table Zaehler.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_EXPORT clsZaehler : public ZweigElement {
public:
    int16_t ClassID() const override { return klasse::Zaehler; }

    // Meter type; public as the import writes it directly.
    int16_t intTyp = 0;

    bool CopyParam(const NetzObjekt& oSrc) override;
    bool Set_Parameter(int16_t intSetTyp);
    bool Get_Parameter(int16_t& intGetTyp) const;
    int32_t FillColor() const override { return m_lngFillColor; }
    void setFillColor(int32_t lngColor) override { m_lngFillColor = lngColor; }

    bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    // The type is read without a default: a Null type is an error for the error trap.
    bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;

protected:
    QString StandardName() const override { return QStringLiteral("Zähler"); }
    void ErzeugeSymbol() override;

private:
    int32_t m_lngFillColor = 0xFFFFFF;
};
