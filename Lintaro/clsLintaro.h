// The cable component object: implements ILintaro on the library-wide catalogue connection.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "Lintaro/clsKabelparam.h"
#include "interfaces/ILintaro.h"

#include <memory>

class KP_LINTARO_TEST_EXPORT clsLintaro : public ILintaro {
public:
    // Class identity of the creatable class.
    static constexpr std::string_view CLSID = "{01DC249D-C398-477D-9872-B7D3876F2B82}";

    clsLintaro();
    ~clsLintaro() override;

    void* QueryInterface(std::string_view iid) override;

    kp::ado::ConnectionPtr KabelConn() override;
    bool ComboBauarten(kp::ListFill cbo, QStringList& astrBauartIDs) override;
    bool ComboAnordnung(kp::ListFill cmb) override;
    bool ComboRefVA(kp::ListFill cmb, const QString& strRefVAID = {}) override;
    bool ComboStromkreise(kp::ListFill cmb, const QString& strWhere) override;
    bool ComboVAEinzel(kp::ListFill cmb, const QString& strRefVAID) override;
    double FaktorGleichzeitigkeit(int32_t lngAnzStromkreise) override;
    double FaktorHaeufigkeit(const QString& strRefVAID, int32_t lngAnordnungsID, int32_t lngAnzStromkreise) override;
    double FaktorUmgebungsTemp(int16_t intUmgebTemp, int32_t lngIsoMatID) override;
    QString BildRefVA(const QString& strRefVAID) override;
    bool FormularKabelVorausWahl(QString& strBauartID, const QString& strRefVA, const QString& strIsoMat,
                                 const QString& strLeitungsArt, const QString& strLeitermat) override;
    bool GridVariationQuer(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                           int32_t lngLeitungsMatID, int32_t lngLeiterMatID, int32_t lngUmgTemp,
                           int32_t lngAnzStromkreise, int32_t lngAnordungsID) override;
    bool GridVariationTemp(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                           int32_t lngLeitungsMatID, int32_t lngLeiterMatID, double dblQuerschnitt,
                           int32_t lngAnzStromkreise, int32_t lngAnordungsID) override;
    bool InfoAnordnung(const QString& strAnordnungID, kp::TextFill txtErl, kp::PictureFill PicBild) override;
    bool LabelRefVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                              kp::PictureFill objPicBild1, kp::PictureFill objPicBild2) override;
    bool LabelVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                           QString& strRefVAID) override;
    bool LinkRefID(const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID, int32_t lngLeitungsMatID,
                   int32_t lngLeiterMatID, double& dblImax, double& dblQuer) override;
    QString BildpfadAnordnung(const QString& strAnordnungsID) override;
    kp::ado::RecordsetPtr dyBauartParameter(const QString& strWhere) override;
    kp::ado::RecordsetPtr dyStrombelastbarkeit(const QString& strSelect) override;
    bool OpenDatabase(const QString& strDBPfad) override;
    void CloseDatabase() override;
    void setLand(const QString& strLand) override;
    bool FormularKabelwahl(QString& strBauartID, const QString& strRefVA) override;
    bool ComboIsoMaterial(kp::ListFill cmb, bool blnOhne = false) override;
    bool ComboLeitungsarten(kp::ListFill cmb) override;
    bool ComboLeitermaterial(kp::ListFill cmb) override;
    bool ComboVerlegearten(kp::ListFill cmb) override;
    bool FormularHaeufung() override;
    double FormularQuerschnitte() override;
    bool ComboQuerschnitte(kp::ListFill cmb, const QString& strBauartID = {}) override;
    int32_t FormularTempUmg() override;
    bool ComboTempUmg(kp::ListFill cmb) override;
    bool ComboBetriebsarten(kp::ListFill cmb) override;
    bool FormularKabelparamauswahl(QString& strBauartID, double& dblQuerschnitt, double& dblL, double& dblRStrich,
                                   double& dblXStrich, double& dblR0Strich, double& dblX0Strich,
                                   QString& strVerlegeArtID, int32_t& lngTempUmgID, int32_t& lngAnzahlStromkreise,
                                   int32_t& lngAnordnungId, double& dblStrom_zul, int32_t& lngAnzahl,
                                   int16_t intBetriebsart, int16_t intAdernBelastet = -1,
                                   bool blnCalcOnly = false) override;
    bool PARVIONGetKabelBauart(const QString& strTyp, int16_t intAdern, double dblQ, QString& strBauart) override;

    clsKabelparam& Kabelparam() { return *m_kabelparam; }

private:
    std::unique_ptr<clsKabelparam> m_kabelparam;
};
