// Meter element: type, fill colour, saved row.
#include "SpgFall/elemente/clsZaehler.h"

#include "SpgFall/elemente/ElementZeile.h"
#include "platform/core/VbNum.h"

// Takes type, fill colour and status of another meter and returns false; the name is not copied
// here.
bool clsZaehler::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    const auto src = objektAls<clsZaehler>(oSrc);
    intTyp = src->intTyp;
    m_lngFillColor = src->FillColor();
    intStatus = src->intStatus;
    return false;
}

bool clsZaehler::Set_Parameter(int16_t intSetTyp)
{
    StrukturGeaendert();
    intTyp = intSetTyp;
    return true;
}

bool clsZaehler::Get_Parameter(int16_t& intGetTyp) const
{
    intGetTyp = intTyp;
    return true;
}

// Writes this element's single row of table Zaehler, keyed by its ID and the net, with Typ as its
// only extra column.
bool clsZaehler::Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    return SpeichereElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Zaehler"), QStringLiteral("clsZaehler"),
                                 {{QStringLiteral("Typ"), QVariant(static_cast<int>(intTyp))}});
}

bool clsZaehler::Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    StrukturGeaendert();
    // The lambda reads Typ from the loaded row; ZahlOhneNull gives no default, so a Null type goes
    // to the error trap.
    return LadeElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Zaehler"), QStringLiteral("clsZaehler"),
                            {[&](kp::ado::Recordset& rs) { intTyp = kp::CInt(ZahlOhneNull(rs, QStringLiteral("Typ"))); }});
}
