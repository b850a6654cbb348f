// The print binding over the page routines of modNetzPrint: one print run per command, its target on the page
// selection's hidden boxes, the table collection of a tables page, the free lines of the printed parts lists,
// the application's printer.
#include "SpgFall/druck/DruckAnbindung.h"

#include "SpgFall/druck/Druckziel.h"
#include "SpgFall/druck/StuecklisteSpeicher.h"
#include "SpgFall/druck/TabellenSammlung.h"
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"

#include <memory>

namespace {

class DruckzielAnbindung : public DruckAnbindung, public ISeitenDrucker {
public:
    bool InitDruckziel(kp::gdi::PictureBox* picBuffer, kp::gdi::PictureBox* picPrint, int lngModus,
                       const Druckprojekt& projekt) override
    {
        m_puffer = picBuffer;
        m_seite = picPrint;
        // A command starts a run of its own.
        m_lauf.reset();
        m_lauf = std::make_unique<DruckLauf>();
        m_lauf->strExportPfad = m_strExportPfad;
        m_lauf->strExportBasis = m_strExportBasis;
        m_lauf->projekt = projekt;
        return ::InitDruckziel(picBuffer, picPrint, lngModus);
    }
    ISeitenDrucker& SeitenDrucker(clsNetz& netz) override
    {
        m_sammlung.reset();
        m_druck.reset();
        m_netz = &netz;
        m_druck = std::make_unique<Druckgang>(netz);
        m_sammlung = std::make_unique<clsTabellenSammlung>(*m_druck, m_ltg, m_verbr);
        return *this;
    }
    void setExportPfad(const QString& strPfad, const QString& strBasis) override
    {
        m_strExportPfad = strPfad;
        m_strExportBasis = strBasis;
        if (m_lauf) {
            m_lauf->strExportPfad = strPfad;
            m_lauf->strExportBasis = strBasis;
        }
    }
    std::vector<WordBild> ExportBilder() const override
    {
        std::vector<WordBild> l;
        if (!m_lauf)
            return l;
        const udtExportBilder& b = m_lauf->ExportBilder;
        for (int i = 0; i < b.Anzahl; ++i)
            l.push_back({b.Titel.at(size_t(i)), b.Datei.at(size_t(i)), b.Beschriftung.at(size_t(i))});
        return l;
    }
    void LeereExportBilder() override
    {
        if (m_lauf)
            m_lauf->ExportBilder.Anzahl = 0;
    }
    void LeereSeiten() override
    {
        m_sammlung.reset();
        m_druck.reset();
        m_netz = nullptr;
        if (m_puffer)
            m_puffer->Cls();
        if (m_seite)
            m_seite->Cls();
        // The run ends with its pages.
        m_lauf.reset();
    }
    bool DruckBeenden(bool blnLaufOk, QString& strFehler) override
    {
        if (!m_lauf || !m_lauf->objDruckziel)
            return true;
        if (blnLaufOk)
            return m_lauf->objDruckziel->EndeLauf(&strFehler);
        m_lauf->objDruckziel->VerwerfeLauf();
        return true;
    }
    QPrinter* Drucker() override { return &AktuellerDrucker(); }
    bool DruckerVorhanden() const override { return ::DruckerVorhanden(); }
    QString PlanName() const override { return m_lauf ? m_lauf->projekt.strPlanBezeichnung : QString(); }

    int DruckeDeckblatt() override { return ::DruckeDeckblatt(); }
    int DruckeStueckliste(const QString& strTyp, int intSeite) override
    {
        int16_t s = int16_t(intSeite);
        auto leser = StuecklistenSpeicher(m_lauf ? m_lauf->projekt : Druckprojekt());
        return ::DruckeStueckliste(netz(), strTyp, s, leser.get());
    }
    void ZweigAnschluss(int32_t lngZweigID, int32_t& lngStartID, int32_t& lngKlemme) override
    {
        const NetzObjekt zweig = netz()->GetObjectByID(lngZweigID);
        if (!zweig)
            kp::raise(kp::err::NoObject);
        zweig->Get_ConnectionIN(lngStartID, lngKlemme);
    }
    void setPrintRun(bool b) override { druck().setPrintRun(b); }
    void setPrintModus(int32_t m) override { druck().setPrintModus(m); }
    bool PrintNetzTeil(int32_t s, int32_t k, int32_t x, int32_t y) override
    {
        return druck().PrintNetzTeil(m_seite, s, k, x, y);
    }
    int DruckeTeilbaum(const QString& n, const QString& t, int i) override { return ::DruckeTeilbaum(n, t, int16_t(i)); }
    void TabellenVorbereiten() override { m_sammlung->TabellenVorbereiten(); }
    void TabellenAbschliessen() override { m_sammlung->TabellenAbschliessen(); }
    int DruckeTabellen(const QString& t, int n) override { return ::DruckeTabellen(m_ltg, m_verbr, t, int16_t(n)); }

private:
    clsNetz* netz() const
    {
        if (!m_netz)
            kp::raise(kp::err::NoObject);
        return m_netz;
    }
    Druckgang& druck() const
    {
        if (!m_druck)
            kp::raise(kp::err::NoObject);
        return *m_druck;
    }

    kp::gdi::PictureBox* m_puffer = nullptr;
    kp::gdi::PictureBox* m_seite = nullptr;
    DruckTabelle m_ltg;
    DruckTabelle m_verbr;
    clsNetz* m_netz = nullptr;
    // The plan's print walk for the pages of this run, and the tables it reports into.
    std::unique_ptr<Druckgang> m_druck;
    std::unique_ptr<clsTabellenSammlung> m_sammlung;
    QString m_strExportPfad;
    QString m_strExportBasis;
    // The run of the command in progress (from InitDruckziel to LeereSeiten).
    std::unique_ptr<DruckLauf> m_lauf;
};

} // namespace

std::shared_ptr<DruckAnbindung> NeueDruckzielAnbindung()
{
    return std::make_shared<DruckzielAnbindung>();
}
