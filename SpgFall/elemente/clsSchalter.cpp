// Switch and terminal elements.
#include "SpgFall/elemente/clsSchalter.h"

bool clsSchalter::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    intStatus = oSrc->intStatus;
    return false;
}

bool clsKlemme::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    m_strName = oSrc->Name();
    intStatus = oSrc->intStatus;
    return false;
}
