// The cable component's interface: every question about cables is answered from the read-only cable
// catalogue "ZkKabel.mdb" through these 36 members (in their fixed order).
//
// Start-up: the host creates the component (CreateLintaro() of Lintaro/Lintaro.h), calls OpenDatabase with
// the catalogue's folder and, when needed, setLand, then hands the object to the plan editor library's
// Init, which passes it on to the ampacity calculator's Init; both test it with kp::query<ILintaro>() before
// they keep it. The host closes the catalogue with CloseDatabase at the end.
//
// Ownership: the catalogue connection, the country code and the component's own reference are one set
// for the whole library; KabelConn lends the connection (callers never close it). Recordsets returned by
// dyBauartParameter and dyStrombelastbarkeit belong to the caller.
//
// Failures: the component reports nothing and shows no message. A member that fails raises
// kp::RuntimeError to its caller, whose error trap reports it (lookups answer -1 when the catalogue has no
// row; OpenDatabase answers False). List fillers, grids and text helpers always return False.
//
// List, text and picture controls are passed as handles (platform/controls/ListFill.h), so callers pass
// their QComboBox*, QListWidget*, QLabel* ... directly.
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"
#include "platform/ado/Ado.h"
#include "platform/controls/ListFill.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kp {
class Grid;
}

class KP_INTERFACE ILintaro : public kp::IObject {
public:
    static constexpr std::string_view IID = "{059F101C-FE1F-45B0-9CB1-57F18B02FE14}";

    // 1: the open catalogue connection (null when none is open); it stays the component's.
    virtual kp::ado::ConnectionPtr KabelConn() = 0;
    // 2: cable types; astrBauartIDs receives the type key of each entry at the same position.
    virtual bool ComboBauarten(kp::ListFill cbo, QStringList& astrBauartIDs) = 0;
    // 3: arrangements, item value AnordnungId.
    virtual bool ComboAnordnung(kp::ListFill cmb) = 0;
    // 4: reference installation methods; with strRefVAID only that method.
    virtual bool ComboRefVA(kp::ListFill cmb, const QString& strRefVAID = {}) = 0;
    // 5: distinct circuit counts of the grouping factors; strWhere is a condition in the catalogue's SQL.
    virtual bool ComboStromkreise(kp::ListFill cmb, const QString& strWhere) = 0;
    // 6: installation methods of one reference method.
    virtual bool ComboVAEinzel(kp::ListFill cmb, const QString& strRefVAID) = 0;
    // 7-9: correction factors; -1 when the catalogue has no row.
    virtual double FaktorGleichzeitigkeit(int32_t lngAnzStromkreise) = 0;
    virtual double FaktorHaeufigkeit(const QString& strRefVAID, int32_t lngAnordnungsID, int32_t lngAnzStromkreise) = 0;
    virtual double FaktorUmgebungsTemp(int16_t intUmgebTemp, int32_t lngIsoMatID) = 0;
    // 10: path of the method's sketch (the placeholder when it has none); the file is not tested.
    virtual QString BildRefVA(const QString& strRefVAID) = 0;
    // 11: cable type chooser with preset filters; True when a type was chosen (written to strBauartID).
    virtual bool FormularKabelVorausWahl(QString& strBauartID, const QString& strRefVA, const QString& strIsoMat,
                                         const QString& strLeitungsArt, const QString& strLeitermat) = 0;
    // 12-13: variation tables: rows appended to the grid.
    virtual bool GridVariationQuer(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                                   int32_t lngLeitungsMatID, int32_t lngLeiterMatID, int32_t lngUmgTemp,
                                   int32_t lngAnzStromkreise, int32_t lngAnordungsID) = 0;
    virtual bool GridVariationTemp(kp::Grid& grd, const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID,
                                   int32_t lngLeitungsMatID, int32_t lngLeiterMatID, double dblQuerschnitt,
                                   int32_t lngAnzStromkreise, int32_t lngAnordungsID) = 0;
    // 14-16: texts and sketches of an arrangement, a reference method, an installation method.
    virtual bool InfoAnordnung(const QString& strAnordnungID, kp::TextFill txtErl, kp::PictureFill PicBild) = 0;
    virtual bool LabelRefVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                                      kp::PictureFill objPicBild1, kp::PictureFill objPicBild2) = 0;
    virtual bool LabelVerlegearten(const QString& strVAID, kp::TextFill lblErl1, kp::TextFill lblErl2,
                                   QString& strRefVAID) = 0;
    // 17: capacity lookup. dblQuer = -1: the smallest row with Imax30 >= dblImax; dblImax = -1: the first row
    // with Querschnitt >= dblQuer. The found row's Imax30 and Querschnitt are written back; unchanged when
    // there is none.
    virtual bool LinkRefID(const QString& strRefVAID, int32_t lngBetrID, int32_t lngIsoMatID, int32_t lngLeitungsMatID,
                           int32_t lngLeiterMatID, double& dblImax, double& dblQuer) = 0;
    // 18: "/" + sketch file name of an arrangement, relative to the sketch folder.
    virtual QString BildpfadAnordnung(const QString& strAnordnungsID) = 0;
    // 19-20: pass-through queries (one SELECT in the catalogue's SQL); null when the catalogue refuses it.
    virtual kp::ado::RecordsetPtr dyBauartParameter(const QString& strWhere) = 0;
    virtual kp::ado::RecordsetPtr dyStrombelastbarkeit(const QString& strSelect) = 0;
    // 21-23: the catalogue connection (strDBPfad: the folder holding ZkKabel.mdb) and the country code.
    virtual bool OpenDatabase(const QString& strDBPfad) = 0;
    virtual void CloseDatabase() = 0;
    virtual void setLand(const QString& strLand) = 0;
    // 24: cable type chooser.
    virtual bool FormularKabelwahl(QString& strBauartID, const QString& strRefVA) = 0;
    // 25-28: insulation (blnOhne: names without explanation), conductor types, materials, methods.
    virtual bool ComboIsoMaterial(kp::ListFill cmb, bool blnOhne = false) = 0;
    virtual bool ComboLeitungsarten(kp::ListFill cmb) = 0;
    virtual bool ComboLeitermaterial(kp::ListFill cmb) = 0;
    virtual bool ComboVerlegearten(kp::ListFill cmb) = 0;
    // 29-30: pickers.
    virtual bool FormularHaeufung() = 0;
    virtual double FormularQuerschnitte() = 0;
    // 31: cross-sections ("1,5 mm²"), of one cable type when strBauartID is not blank.
    virtual bool ComboQuerschnitte(kp::ListFill cmb, const QString& strBauartID = {}) = 0;
    // 32: ambient temperature picker.
    virtual int32_t FormularTempUmg() = 0;
    // 33-34: ambient temperatures (" 30 °C", item value 30) and operating modes.
    virtual bool ComboTempUmg(kp::ListFill cmb) = 0;
    virtual bool ComboBetriebsarten(kp::ListFill cmb) = 0;
    // 35: the cable parameter dialog; True when a cable type was taken over, then every in/out value is
    // written back (R, X, R0, X0 of the whole run in ohms).
    virtual bool FormularKabelparamauswahl(QString& strBauartID, double& dblQuerschnitt, double& dblL,
                                           double& dblRStrich, double& dblXStrich, double& dblR0Strich,
                                           double& dblX0Strich, QString& strVerlegeArtID, int32_t& lngTempUmgID,
                                           int32_t& lngAnzahlStromkreise, int32_t& lngAnordnungId,
                                           double& dblStrom_zul, int32_t& lngAnzahl, int16_t intBetriebsart,
                                           int16_t intAdernBelastet = -1, bool blnCalcOnly = false) = 0;
    // 36: catalogue type of an imported inverter cable (empty when none matches); False after an error.
    virtual bool PARVIONGetKabelBauart(const QString& strTyp, int16_t intAdern, double dblQ, QString& strBauart) = 0;
};

// What both ampacity calculations (the cable parameter dialog and the ampacity calculator) show when a
// correction factor lookup (7-9) answers -1: the catalogue has no factor for the inputs.
inline QString MeldungNichtZulaessig()
{
    return QStringLiteral("Gemäß VDE0298-4 nicht zulässig!");
}
