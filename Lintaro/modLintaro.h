// The cable component's library-wide state (catalogue connection, country code, own reference) and its
// queries on the catalogue. Every query runs anew with the country code of the moment; keys and names
// are bound as parameters. A query returns a new recordset that belongs to the caller.
//
// Command queries (on the views) give a null recordset on any error; direct queries (on tables) raise
// their error to the caller, as does a command query whose result the component narrows further.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class ILintaro;

struct LintaroState {
    kp::ado::ConnectionPtr cnnKabel;   // the read-only catalogue connection; null when none is open
    QString strLand;                   // country code bound as ParamLand()
    QString strSkizzenOrdner;          // sketch folder; empty: "Skizzen" beside the library
    std::shared_ptr<ILintaro> oLintaro; // the most recently constructed component (own reference)
    ~LintaroState();
};

// The one state of the library.
KP_LINTARO_TEST_EXPORT LintaroState& Lintaro_State();

// The folder of the sketches: "Skizzen" in the folder of the component library (the program folder).
QString SkizzenOrdner();

namespace modLintaro {

using kp::ado::RecordsetPtr;

RecordsetPtr dyNurHaeufigFaktor(const QString& strRefVAID, const QString& strAnordnungID, int32_t lngStromkreise);
RecordsetPtr dyStrombelastbarkeit(const QString& strSelect);
// Capacity rows of one cable kind (or all rows), always in ascending cross-section within the kind:
// dblQuer = -1: Imax30 >= dblStrom; else dblStrom = -1: Querschnitt >= dblQuer; else dblQuer = -2: the
// whole kind; else every row of the view.
RecordsetPtr dyStromBelastRechnung(const QString& strRefVAID, int32_t lngBetriebsartID, int32_t lngIsoMaterialID,
                                   int32_t lngLeitungsartID, int32_t lngLeitermaterialID, const double& dblStrom,
                                   const double& dblQuer);
RecordsetPtr dyVerlegearten(const QString& strRefVAID);
RecordsetPtr dyIsoMaterial();
RecordsetPtr dyLeitungsarten();
RecordsetPtr dyLeiterMaterial();
RecordsetPtr dyBauartenParameter(const QString& strWhere);
RecordsetPtr dyBauarten();
RecordsetPtr dyQuerschnitte(const QString& strBauartID);
RecordsetPtr dyTempFaktoren(int32_t lngIsoMaterialID);
RecordsetPtr dyBetriebsarten();
RecordsetPtr dyLtgParameterFuerBauart(const QString& strBauartID);
RecordsetPtr dyRefVAErleuterung(const QString& strRefVAID);
RecordsetPtr dyVAErleuterung(const QString& strVerlegeartID);
RecordsetPtr dyNurUmgebTempFaktor(int16_t intTempUmg, int32_t lngIsoMaterialID);
RecordsetPtr dyRefVA();
RecordsetPtr dyVAEinzel(const QString& strRefVAID);
RecordsetPtr dyAnordnungen();
RecordsetPtr dyStromkreise(const QString& strWhere);
RecordsetPtr dyNurGleichzeitigkeit(int32_t lngStromkreise);
RecordsetPtr dyBilderAnordnung(const QString& strAnordnungID);
RecordsetPtr dyBilderRefVA(const QString& strRefVAID);
RecordsetPtr dyInfoAnordnung(const QString& strAnordnungID);

// The distinct ambient temperatures of the catalogue, ascending (a direct query).
RecordsetPtr dyTempUmg();

// True when `sql` is one SELECT statement (what the pass-through members accept from callers).
bool istEineAbfrage(const QString& sql);

} // namespace modLintaro
