// Opening the page selection and the parts-list window from the main window.
#include "SpgFall/druck/DruckBefehle.h"

#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/netz/clsNetz.h"

void ZeigeDruckseitenauswahl(const std::shared_ptr<clsNetz>& netz, const Druckprojekt& projekt, const QString& sPageID,
                             QWidget* parent)
{
    frmSelPrint f(parent);
    if (!f.Init(netz, projekt))
        return;
    f.Laden();
    f.setsPageID(sPageID);
    kp::ShowModal(f);
}

bool ZeigeStueckliste(const std::shared_ptr<clsNetz>& netz, const Druckprojekt& projekt, const QString& strTyp,
                      int32_t lngAuswahlID, QWidget* parent)
{
    frmStueck f(parent);
    f.setAuswahl(lngAuswahlID);
    bool blnSinnvoll = false;
    f.Init(netz, projekt, strTyp, blnSinnvoll);
    if (!blnSinnvoll)
        return false;
    kp::ShowModal(f);
    return true;
}
