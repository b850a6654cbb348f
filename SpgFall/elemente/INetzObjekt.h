// The element protocol: the one set of members through which the network model, the editor, the
// calculation, the dialogs, lists and printing reach any element of a plan without knowing its class.
//
// Every element class implements INetzObjekt and overrides the members it has; a member a class lacks
// keeps the default implementation, which raises run-time error 438 ("Objekt unterstützt diese
// Eigenschaft oder Methode nicht"), so callers test ClassID() first, exactly as they must. Elements are
// held by shared ownership: the network model (clsNetz) owns them through its collection, everyone else
// holds a NetzObjekt, whose member access raises error 91 when it is empty (an element that was not
// found), never a crash.
//
// Conventions: arrays of outputs are 0-based vectors, entry k - 1 belonging to output k; conductor flags
// (LeiterFlags) are indexed 1..3 for L1..L3 like the conductor index elsewhere (0 is the neutral and is
// not used by the assignment).
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "platform/ado/Ado.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class clsNetz;
class clsMFPic;
class QWidget;
namespace kp::gdi {
class PictureBox;
}

// A shared element reference whose member access raises "no object" (91) when it is empty.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(std::shared_ptr<T> p) : m_p(std::move(p)) {}
    template <class U>
    ObjRef(const ObjRef<U>& o) : m_p(o.shared())
    {
    }
    template <class U>
    ObjRef(std::shared_ptr<U> p) : m_p(std::move(p))
    {
    }

    T* operator->() const
    {
        if (!m_p)
            kp::raise(kp::err::NoObject);
        return m_p.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return static_cast<bool>(m_p); }
    bool isNothing() const { return !m_p; }
    T* get() const { return m_p.get(); }
    const std::shared_ptr<T>& shared() const { return m_p; }

    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.m_p == b.m_p; }

private:
    std::shared_ptr<T> m_p;
};

class INetzObjekt;
using NetzObjekt = ObjRef<INetzObjekt>;

// The element as class T: "no object" (91) when empty, type mismatch (13) when it is of another class.
template <class T>
ObjRef<T> objektAls(const NetzObjekt& o);

// Asks the cache for an element held by a NetzObjekt: its shared count just before it and its first lines.
// A hint only: it reads nothing and is harmless for any address.
inline void VorabAbrufen(const void* p)
{
    const char* c = static_cast<const char*>(p);
    __builtin_prefetch(c - 16);
    for (int i = 48; i < 384; i += 64)
        __builtin_prefetch(c + i);
}

// Conductors L1..L3 present, indexes 1..3 (index 0 unused).
using LeiterFlags = std::array<bool, 4>;

// PEN kinds of a conductor assignment.
namespace pen {
inline constexpr int16_t N_PE = 0;
inline constexpr int16_t PE = 1;
inline constexpr int16_t PEN = 2;
} // namespace pen

class KP_SPGFALL_KERN_EXPORT INetzObjekt {
public:
    virtual ~INetzObjekt();

    // Public variables of every element, read and written by the editor, the checks and CopyParam.
    bool blnSelected = false;
    int16_t intStatus = 0;

    // --- identity
    virtual int16_t ClassID() const;
    virtual void setClassID(int16_t intClassID); // protective device only
    virtual int32_t ID() const;
    virtual void setID(int32_t lngID);
    virtual void setNet(clsNetz* oNetz);
    virtual int32_t NO() const;
    virtual void setNO(int32_t lngNO);
    virtual QString Name() const;
    virtual void setName(const QString& strName);

    // --- position and hit test (plan pixels; lngZusatz: outlet of a node, slot of a branch)
    virtual void Set_Position(float X0, float Y0, int32_t lngZusatz);
    virtual void Get_Position(float& X0, float& Y0, int32_t lngZusatz);
    virtual bool IsGridPosition(float X, float Y, int32_t* lngZusatz = nullptr);

    // --- symbol
    virtual clsMFPic* Metafile();
    // Rebuilds the symbol and gives it as a picture (60 x 60).
    virtual kp::gdi::Picture Pic(int16_t intTyp);
    // Rebuilds the symbol and plays it at (sngX0, sngY0) with the size given, or, with both sizes -1 on an
    // element of a plan, into the plan cell (origin and cell size from the model).
    virtual void DrawMetafile(int32_t intTyp, kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth = -1,
                              int32_t lngHeight = -1);
    // Rebuilds the symbol and renders it into the box on white (the node: on lngBackColor).
    virtual bool MetafileSymbolToPb(int32_t intTyp, kp::gdi::PictureBox* pb, int32_t lngBackColor = -1);

    // --- status
    virtual int16_t Status();
    virtual void setStatus(int16_t intNewValue);
    virtual bool CheckDefined();
    virtual QString Fehlerstatus();

    // --- copy of class parameters from another element of the same class
    virtual bool CopyParam(const NetzObjekt& oSrc);
    // Everything of its own the element holds, from another element of the same class: what CopyParam takes,
    // what it leaves out, and the results a calculation or check wrote into it. Not identity, status,
    // connections, slots or a terminal's conductor assignment, which the plan copies through its own
    // members. By default CopyParam.
    virtual bool KopiereAlles(const NetzObjekt& oSrc);

    // --- branch membership (cable, meter, protective device, motor protection switch, switch, terminal)
    virtual int32_t ZweigID() const;
    virtual void setZweigID(int32_t lngZweigID);

    // --- connections of supply, node, consumer and branch
    virtual bool ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme);
    virtual bool ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme);
    virtual bool DisconnectIN(int32_t lngDisconnectID);
    virtual bool DisconnectOUT(int32_t lngDisconnectID);
    virtual bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme);
    // One entry per output: the connected ID (-1 free) and the state flag (1 connected, -1 free).
    virtual bool Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme);

    // --- conductor assignment
    virtual bool Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme);
    virtual bool Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme);

    // --- element rows of the project database (lngNetzID: the plan's SpgFallID)
    virtual bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID);
    virtual bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID);

    // --- load-flow results of node and consumer (Index 0 = N/PEN, 1..3 = L1..L3)
    virtual void Set_U(int16_t Index, double dblURe, double dblUIm);
    virtual void Get_U(int16_t Index, double& dblURe, double& dblUIm);
    virtual void Set_I(int16_t Index, double dblIRe, double dblIIm);
    virtual void Get_I(int16_t Index, double& dblIRe, double& dblIIm);
    virtual bool Get_PQ(int16_t Index, double& dblP, double& dblQ);

    // --- print drawing
    virtual void setPrintMode(bool blnPrintModeVal);                               // cable
    virtual void PrintMode(bool blnPrintModeVal, int16_t intSymbolTypPrintVal);   // node
    virtual void setPfeil(bool blnPfeil);                                          // node

    // --- members the model's walks and the plan tables call on a node, branch or consumer by name
    virtual int32_t AddAbgang();
    virtual int32_t AnzahlAbgaenge() const;
    // One entry per slot (0-based, entry i - 1 for slot i): the element ID, -1 when the slot is empty.
    virtual int32_t Get_ZweigObjects(std::vector<int32_t>& alngID);
    virtual int32_t Set_ZweigObjects(const std::vector<int32_t>& alngID);
    virtual int32_t Get_SymbolID() const;
    virtual bool Get_Steckdose() const;
    virtual double Get_PNenn() const;
    virtual double Get_QNenn() const;

    // --- kind parameters of meter and protective device
    virtual int32_t FillColor() const;
    virtual void setFillColor(int32_t lngColor);
    virtual double Nennstrom();
    virtual QString Bezeichnung();
    virtual void Get_Abschaltzeit(double& dblAbschaltzeit);

    // --- consumer (clsVerbraucher): what the calculation and the checks ask of it by name
    virtual bool Berechne_Strom();
    virtual bool Bemessungsstrom(double& dblBemessungsstrom);
    virtual bool IstVerbraucher();
    virtual bool Get_An() const;
    virtual int16_t Get_Anzahl() const;
    // --- end consumer

    // --- branch (clsZweig): impedance per conductor of its first cable for the load-flow arrays; dblR and
    // dblX become 4 entries (0 = N/PEN, 1..3 = L1..L3), all 0 without a cable
    virtual bool Get_Impedanzen(clsNetz& oNetz, std::vector<double>& dblR, std::vector<double>& dblX);
    // --- end branch

    // --- a hint for walks over many elements, changing nothing: asks the cache for the element's own lists
    // and, with blnGlieder, for the elements they name (that reads the lists: ask without it a few steps
    // earlier). Nothing by default.
    virtual void Vorabruf(bool blnGlieder) const;

protected:
    // Raises 438 for `member`.
    [[noreturn]] void nichtUnterstuetzt(const char* member) const;
};

// The element as class T, or null when it is none: the exact class is asked first, which is much cheaper than
// the general cast when a run looks at thousands of elements.
template <class T>
T* alsKlasse(INetzObjekt* o)
{
    if (o && typeid(*o) == typeid(T))
        return static_cast<T*>(o);
    return dynamic_cast<T*>(o);
}

template <class T>
ObjRef<T> objektAls(const NetzObjekt& o)
{
    if (!o)
        kp::raise(kp::err::NoObject);
    T* p = alsKlasse<T>(o.get());
    if (!p)
        kp::raise(kp::err::TypeMismatch);
    // Shares the element's ownership.
    return ObjRef<T>(std::shared_ptr<T>(o.shared(), p));
}
