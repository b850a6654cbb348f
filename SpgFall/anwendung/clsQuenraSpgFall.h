// The plan editor library's entry object: tests and keeps the five partner components, initialises the
// ampacity calculator with three of them, keeps the user's data and opens the main window. It owns the
// windows' application context (Anwendung.h): what it keeps goes there, the main window is handed it, and
// its end releases it.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "interfaces/IQuenraSpgFall.h"

#include <memory>

class Anwendung;
class frmSpannungsfall;

class KP_SPGFALL_TEST_EXPORT clsQuenraSpgFall : public IQuenraSpgFall {
public:
    clsQuenraSpgFall();
    // Ends the main window (which releases the context and the library's values) and the ampacity calculator.
    ~clsQuenraSpgFall() override;

    void* QueryInterface(std::string_view iid) override;
    bool Init(std::shared_ptr<kp::IObject>& oInitErrPtnr, std::shared_ptr<kp::IObject>& oInitLintaro,
              std::shared_ptr<kp::IObject>& oInitProjekt, std::shared_ptr<kp::IObject>& oInitSchutz,
              std::shared_ptr<kp::IObject>& oInitStrBel) override;
    bool FormularSpannungsfall(bool& blnDebugMode) override;
    void BenutzerDaten(const QString& strFirma, const QString& strName, const QString& strAdresse3,
                       const QString& strAdresse2, const QString& strTelefon, const QString& strFax,
                       const QString& strEmail) override;

    // The loaded main window; null before FormularSpannungsfall.
    frmSpannungsfall* Hauptfenster() const { return m_frm.get(); }
    // The windows' context.
    Anwendung& Kontext() const { return *m_anwendung; }

private:
    std::unique_ptr<Anwendung> m_anwendung;
    std::unique_ptr<frmSpannungsfall> m_frm;
};
