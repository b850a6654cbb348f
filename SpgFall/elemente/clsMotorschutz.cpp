// Motor protection switch element: setting, designation, definedness, saved row.
#include "SpgFall/elemente/clsMotorschutz.h"

#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"

QString clsMotorschutz::Bezeichnung()
{
    if (OhneLeerzeichen(strKlasse).isEmpty())
        return QString();
    const double dblWert = sngWert;
    QString p;
    double f = 1.0;
    GetPrefix(dblWert, p, f);
    return QStringLiteral("MSS(") + strKlasse + QStringLiteral(") ") + kp::CStr(dblWert / f) + QStringLiteral(" ") +
           p + QStringLiteral("A");
}

bool clsMotorschutz::Set_Parameter(const QString& strSetKlasse, float sngSetMin, float sngSetMax, float sngSetWert)
{
    StrukturGeaendert();
    // Refused as the load refuses them, so that a plan that was saved can be opened again.
    const QString k = QStringLiteral("clsMotorschutz");
    EndlicherWert(sngSetMin, k, QStringLiteral("EinstellBereich_min"));
    EndlicherWert(sngSetMax, k, QStringLiteral("EinstellBereich_max"));
    EndlicherWert(sngSetWert, k, QStringLiteral("EinstellWert"));
    strKlasse = strSetKlasse;
    sngMin = sngSetMin;
    sngMax = sngSetMax;
    sngWert = sngSetWert;
    return true;
}

bool clsMotorschutz::Get_Parameter(QString& strGetKlasse, float& sngGetMin, float& sngGetMax, float& sngGetWert) const
{
    strGetKlasse = strKlasse;
    sngGetMin = sngMin;
    sngGetMax = sngMax;
    sngGetWert = sngWert;
    return true;
}

double clsMotorschutz::Nennstrom()
{
    return kp::Round(static_cast<double>(sngWert), 3);
}

void clsMotorschutz::setNennstrom(double dblNennstrom)
{
    StrukturGeaendert();
    EndlicherWert(dblNennstrom, QStringLiteral("clsMotorschutz"), QStringLiteral("EinstellWert"));
    // Beyond single range is the overflow the load raises for the same value.
    sngWert = kp::CSng(kp::Round(dblNennstrom, 3));
}

bool clsMotorschutz::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    const auto src = objektAls<clsMotorschutz>(oSrc);
    strKlasse = src->strKlasse;
    sngMin = src->sngMin;
    sngMax = src->sngMax;
    sngWert = src->sngWert;
    intStatus = src->intStatus;
    return false;
}

bool clsMotorschutz::CheckDefined()
{
    // The class as stored decides, without trimming.
    StatusRegel([&] {
        if (!fehlerstatus::istFehler(intStatus))
            intStatus = strKlasse.isEmpty() ? fehlerstatus::Undefiniert : fehlerstatus::Ok;
    });
    return false;
}

int16_t clsMotorschutz::Status()
{
    CheckDefined();
    return intStatus;
}

bool clsMotorschutz::Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    const ZeilenSpalten spalten = {
        {QStringLiteral("Klasse"), strKlasse},
        {QStringLiteral("EinstellBereich_min"), QVariant(sngMin)},
        {QStringLiteral("EinstellBereich_max"), QVariant(sngMax)},
        {QStringLiteral("EinstellWert"), QVariant(sngWert)},
    };
    return SpeichereElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Motorschutz"),
                                 QStringLiteral("clsMotorschutz"), spalten);
}

bool clsMotorschutz::Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    StrukturGeaendert();
    // A value beyond single range is an overflow for the trap, never an infinite setting.
    auto einfach = [](const kp::ado::Recordset& rs, const char* spalte) {
        return kp::CSng(ZahlOhneNull(rs, QString::fromLatin1(spalte)));
    };
    const ZeilenLeser leser = {
        [&](kp::ado::Recordset& rs) { strKlasse = TextOhneNull(rs, QStringLiteral("Klasse")); },
        [&](kp::ado::Recordset& rs) { sngMin = einfach(rs, "EinstellBereich_min"); },
        [&](kp::ado::Recordset& rs) { sngMax = einfach(rs, "EinstellBereich_max"); },
        [&](kp::ado::Recordset& rs) { sngWert = einfach(rs, "EinstellWert"); },
    };
    return LadeElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Motorschutz"), QStringLiteral("clsMotorschutz"),
                            leser);
}
