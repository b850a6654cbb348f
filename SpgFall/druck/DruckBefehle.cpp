// Opening the page selection and the parts-list window from the main window, and their hook-up.
#include "SpgFall/druck/DruckBefehle.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/ShellPartner.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"

#include <QApplication>

namespace {

QWidget* fenster()
{
    return dynamic_cast<QWidget*>(hauptfenster());
}

class Druck : public DruckPartner {
public:
    void Drucken(const QString& sPageID) override { ZeigeDruckseitenauswahl(oNetzGlobal.lock(), sPageID, fenster()); }
    bool Stueckliste(const QString& strTyp) override { return ZeigeStueckliste(oNetzGlobal.lock(), strTyp, fenster()); }
};

} // namespace

void ZeigeDruckseitenauswahl(const std::shared_ptr<clsNetz>& netz, const QString& sPageID, QWidget* parent)
{
    frmSelPrint f(parent);
    if (!f.Init(netz))
        return;
    f.Laden();
    f.setsPageID(sPageID);
    kp::ShowModal(f);
}

bool ZeigeStueckliste(const std::shared_ptr<clsNetz>& netz, const QString& strTyp, QWidget* parent)
{
    frmStueck f(parent);
    bool blnSinnvoll = false;
    f.Init(netz, strTyp, blnSinnvoll);
    if (!blnSinnvoll)
        return false;
    kp::ShowModal(f);
    return true;
}

void DruckAnbinden()
{
    setDruckPartner(std::make_shared<Druck>());
    StueckUmgebung u;
    u.GetSelectObject = [](int32_t& lngID, int32_t& lngZusatz) {
        lngID = -1;
        if (IHauptfenster* h = hauptfenster())
            h->Netz().GetSelectObject(lngID, lngZusatz);
    };
    setStueckUmgebung(u);
}
