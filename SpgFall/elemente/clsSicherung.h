// One class for every protective device in a branch slot: the kind (house connection box, fuse,
// residual-current device, circuit breaker, fuse switch-disconnector, selective main breaker) is the
// ClassID the factory gives it. A device is its design, characteristic, the key of its time-current
// characteristic in the device database and its rated current (a residual-current device: its rated
// residual current); saved as one row of the table Sicherung.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_EXPORT clsSicherung : public ZweigElement {
public:
    int16_t ClassID() const override { return m_intClassID; }
    // Any value is stored; the factory and the symbol prototypes set the kind first.
    void setClassID(int16_t intClassID) override
    {
        m_intClassID = intClassID;
        StrukturGeaendert();
    }
    // "HAK", "F", "FI", "LS", "FLT", "SHLS" by kind; "?" for any other ClassID.
    QString Geraetekennung() const;

    QString Bauform() const { return m_strBauform; }
    void setBauform(const QString& strBauform)
    {
        m_strBauform = strBauform;
        StrukturGeaendert();
    }
    QString Charakteristik() const { return m_strCharakteristik; }
    void setCharakteristik(const QString& strCharakteristik)
    {
        m_strCharakteristik = strCharakteristik;
        StrukturGeaendert();
    }
    double Nennstrom() override { return m_dblNennstrom; }
    void setNennstrom(double dblNennstrom);
    int32_t SicherungID() const { return m_lngSicherungID; }
    void setSicherungID(int32_t lngSicherungID)
    {
        m_lngSicherungID = lngSicherungID;
        StrukturGeaendert();
    }
    // Characteristic with rated current: "gL 16 A", "A 30 mA"; the characteristic alone without a rating.
    QString Bezeichnung() override;

    bool Set_Parameter(int32_t lngSicherungID, double dblNennstrom, const QString& strCharakteristik,
                       const QString& strBauform);
    // Gives the designation text (not the characteristic) in strBezeichnung.
    bool Get_Parameter(int32_t& lngSicherungID, double& dblNennstrom, QString& strBezeichnung,
                       QString& strBauform);

    // Takes design, characteristic, key and rating (not kind, name, fill colour or status).
    bool CopyParam(const NetzObjekt& oSrc) override;
    // CopyParam, then the fill colour.
    bool KopiereAlles(const NetzObjekt& oSrc) override;
    // Status -1 with a blank characteristic, 0 with one; an error status (> 0) stays.
    bool CheckDefined() override;
    int16_t Status() override;

    int32_t FillColor() const override { return m_lngFillColor; }
    void setFillColor(int32_t lngColor) override { m_lngFillColor = lngColor; }

    bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;

protected:
    QString StandardName() const override;
    // Runs CheckDefined first, so that the colour follows the definedness.
    void ErzeugeSymbol() override;

private:
    int16_t m_intClassID = 0;
    QString m_strBauform;
    QString m_strCharakteristik;
    int32_t m_lngSicherungID = 0;
    double m_dblNennstrom = 0.0;
    int32_t m_lngFillColor = 0xFFFFFF;
};
