// A cable run in a branch slot: cable type from the catalogue, cross-section, length, number of parallel
// cables, impedances of the whole run and installation data; a short designation for lists and prints;
// drawn as a line with its length above it; saved as one row of the table Leitung.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_EXPORT clsLeitung : public ZweigElement {
public:
    int16_t ClassID() const override { return klasse::Leitung; }

    void setPrintMode(bool blnPrintModeVal) override { m_blnPrintMode = blnPrintModeVal; }
    // Takes status, type, impedances and installation data of another cable (not Phasen).
    bool CopyParam(const NetzObjekt& oSrc) override;
    // CopyParam, then Phasen and the zero-sequence values as stored (R0 = 0 stays 0).
    bool KopiereAlles(const NetzObjekt& oSrc) override;

    bool Set_Parameter(double dblSetR, double dblSetX, double dblSetR0, double dblSetX0);
    // R and X; R0 and X0, or R and X again when no zero-sequence values are given (R0 = 0).
    bool Get_Parameter(double& dblGetR, double& dblGetX, double& dblGetR0, double& dblGetX0) const;
    bool Set_Parameter2(const QString& strVerlegeArtID, int32_t lngTempUmgID, int32_t lngAnzahlStromkreise,
                        int32_t lngAnordnungID, double dblStrom_zul);
    bool Get_Parameter2(QString& strVerlegeArtID, int32_t& lngTempUmgID, int32_t& lngAnzahlStromkreise,
                        int32_t& lngAnordnungID, double& dblStrom_zul) const;
    bool Set_Leitungtyp(const QString& strSetBauartID, double dblSetQuerschnitt, double dblSetLaenge,
                        int32_t lngSetAnzahl);
    bool Get_Leitungtyp(QString& strGetBauartID, double& dblGetQuerschnitt, double& dblGetLaenge,
                        int32_t& lngGetAnzahl) const;
    // Designation and cross-section text ("NYY-J 5x" and "2,5", or for a concentric type "95/50").
    bool Get_LeitungBez(QString& strLeitungsBez, QString& strQuerschnitt, double& dblGetLaenge,
                        int32_t& lngGetAnzahl) const;
    // Fractional part in [0, 1).
    static double Trunc(double dblWert);
    // Length with unit prefix: "12,5 m", "1,5 km", "20 m".
    QString Get_LenAsText() const;
    // Status -1 without a cable type, 0 with one; an error status stays.
    bool CheckDefined() override;
    // No length and no permitted current: the cable a new branch carries until its dialog is filled in,
    // which stands for no cable at all.
    bool NieErfasst() const { return !(m_dblL > 0.0) && !(m_dblStrom_zul > 0.0); }
    // Length 0 and no check failed it: a cable never entered, whose data lists, prints and the information
    // panel leave out. A 0 m cable the check failed shows its data, so that the user can find it.
    bool OhneDaten() const { return m_dblL == 0.0 && !fehlerstatus::istFehler(intStatus); }

    bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    // Reads the row; a cable type key of earlier catalogues comes back as its current key.
    bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    // The current catalogue key of a cable type key that earlier catalogues used ("NYM-J 3" is now
    // "NYM-J 3x"); any other key unchanged.
    static QString AktuelleBauart(const QString& strBauart);

protected:
    QString StandardName() const override { return QStringLiteral("Leitung"); }
    void ErzeugeSymbol() override;

private:
    QString m_strBauart;
    double m_dblQuerschnitt = 2.5;
    double m_dblL = 0.0;
    int16_t m_intPhasen = 1;
    double m_dblR = 0.0;
    double m_dblX = 0.0;
    double m_dblR0 = 0.0;
    double m_dblX0 = 0.0;
    QString m_strVerlegeArtID;
    int32_t m_lngTempUmgID = 20;
    int32_t m_lngAnzahlStromkreise = 1;
    int32_t m_lngAnordnungID = 1;
    int32_t m_lngAnzahl = 1;
    double m_dblStrom_zul = -1.0;
    bool m_blnPrintMode = false;
};
