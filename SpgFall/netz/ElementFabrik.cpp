// The element factory by class id.
#include "SpgFall/netz/ElementFabrik.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsNetzeinspeisung.h"
#include "SpgFall/elemente/clsSchalter.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
// branch and its protective devices
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZweig.h"

#include <memory>
#include <typeinfo>

bool IstElementKlasse(int16_t intClassID)
{
    return intClassID >= klasse::Netzeinspeisung && intClassID <= klasse::Klemme;
}

NetzObjekt NeuesElement(int16_t intClassID)
{
    switch (intClassID) {
    case klasse::Netzeinspeisung: return std::make_shared<clsNetzeinspeisung>();
    case klasse::Leitung: return std::make_shared<clsLeitung>();
    case klasse::Verbraucher: return std::make_shared<clsVerbraucher>();
    case klasse::Verteilung: return std::make_shared<clsVerteilung>();
    case klasse::Zaehler: return std::make_shared<clsZaehler>();
    case klasse::Schalter: return std::make_shared<clsSchalter>();
    case klasse::Klemme: return std::make_shared<clsKlemme>();
    // branch and its protective devices: the six device kinds are one class with its kind set here
    case klasse::Zweig: return std::make_shared<clsZweig>();
    case klasse::Motorschutzschalter: return std::make_shared<clsMotorschutz>();
    case klasse::Hausanschlusskasten:
    case klasse::Sicherung:
    case klasse::Fehlerstromschutzschalter:
    case klasse::Leitungsschutzschalter:
    case klasse::Sicherungslasttrenner:
    case klasse::SelektiverHauptschalter: {
        auto s = std::make_shared<clsSicherung>();
        s->setClassID(intClassID);
        return s;
    }
    default: break;
    }
    kp::raise(kp::err::InvalidCall, QStringLiteral("clsNetz"),
              QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(intClassID));
}

bool IstFabrikElement(const INetzObjekt& o)
{
    // The class id names the one class the factory makes for it: one type comparison per element.
    const std::type_info& t = typeid(o);
    const int16_t intKlasse = o.ClassID();
    if (klasse::istSchutzgeraet(intKlasse))
        return t == typeid(clsSicherung);
    switch (intKlasse) {
    case klasse::Netzeinspeisung: return t == typeid(clsNetzeinspeisung);
    case klasse::Leitung: return t == typeid(clsLeitung);
    case klasse::Verbraucher: return t == typeid(clsVerbraucher);
    case klasse::Verteilung: return t == typeid(clsVerteilung);
    case klasse::Zaehler: return t == typeid(clsZaehler);
    case klasse::Schalter: return t == typeid(clsSchalter);
    case klasse::Klemme: return t == typeid(clsKlemme);
    case klasse::Zweig: return t == typeid(clsZweig);
    case klasse::Motorschutzschalter: return t == typeid(clsMotorschutz);
    default: return false;
    }
}
