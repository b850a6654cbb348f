// The windows' context a test makes and hands to the main window and the windows it opens, with its
// values under the names the tests use. A fixture derives from it first, so that the context outlives the
// windows the fixture holds.
#pragma once

#include "SpgFall/anwendung/Anwendung.h"

namespace kptest {

struct Kontext {
    ::Anwendung kontext;
    ::Anwendung& anwendung() { return kontext; }
    std::shared_ptr<kp::IObject>& oLintaro = kontext.oLintaro;
    bool& blnDebugMode = kontext.blnDebugMode;
    kp::ado::ConnectionPtr& cnnProjektdatei = kontext.cnnProjektdatei;
    QString& strProjektdatei = kontext.strProjektdatei;
    int32_t& lngAktProjektID = kontext.lngAktProjektID;
    QString& strBenutzerFirma = kontext.strBenutzerFirma;
    QString& strPlanBezeichnung = kontext.strPlanBezeichnung;
};

} // namespace kptest
