// Default members of the element protocol: every member a class does not override raises error 438.
#include "SpgFall/elemente/INetzObjekt.h"

INetzObjekt::~INetzObjekt() = default;

void INetzObjekt::nichtUnterstuetzt(const char* member) const
{
    kp::raise(kp::err::MemberNotSupported, QString::fromLatin1(member));
}

int16_t INetzObjekt::ClassID() const
{
    nichtUnterstuetzt("ClassID");
}

void INetzObjekt::setClassID(int16_t)
{
    nichtUnterstuetzt("setClassID");
}

int32_t INetzObjekt::ID() const
{
    nichtUnterstuetzt("ID");
}

void INetzObjekt::setID(int32_t)
{
    nichtUnterstuetzt("setID");
}

void INetzObjekt::setNet(clsNetz*)
{
    nichtUnterstuetzt("setNet");
}

int32_t INetzObjekt::NO() const
{
    nichtUnterstuetzt("NO");
}

void INetzObjekt::setNO(int32_t)
{
    nichtUnterstuetzt("setNO");
}

QString INetzObjekt::Name() const
{
    nichtUnterstuetzt("Name");
}

void INetzObjekt::setName(const QString&)
{
    nichtUnterstuetzt("setName");
}

void INetzObjekt::Set_Position(float, float, int32_t)
{
    nichtUnterstuetzt("Set_Position");
}

void INetzObjekt::Get_Position(float&, float&, int32_t)
{
    nichtUnterstuetzt("Get_Position");
}

bool INetzObjekt::IsGridPosition(float, float, int32_t*)
{
    nichtUnterstuetzt("IsGridPosition");
}

clsMFPic* INetzObjekt::Metafile()
{
    nichtUnterstuetzt("Metafile");
}

kp::gdi::Picture INetzObjekt::Pic(int16_t)
{
    nichtUnterstuetzt("Pic");
}

bool INetzObjekt::MetafileSymbolToPb(int32_t, kp::gdi::PictureBox*, int32_t)
{
    nichtUnterstuetzt("MetafileSymbolToPb");
}

void INetzObjekt::DrawMetafile(int32_t, kp::gdi::DcHandle, float, float, int32_t, int32_t)
{
    nichtUnterstuetzt("DrawMetafile");
}

int16_t INetzObjekt::Status()
{
    nichtUnterstuetzt("Status");
}

void INetzObjekt::setStatus(int16_t)
{
    nichtUnterstuetzt("setStatus");
}

bool INetzObjekt::CheckDefined()
{
    nichtUnterstuetzt("CheckDefined");
}

QString INetzObjekt::Fehlerstatus()
{
    nichtUnterstuetzt("Fehlerstatus");
}

bool INetzObjekt::CopyParam(const NetzObjekt&)
{
    nichtUnterstuetzt("CopyParam");
}

bool INetzObjekt::KopiereAlles(const NetzObjekt& oSrc)
{
    return CopyParam(oSrc);
}

int32_t INetzObjekt::ZweigID() const
{
    nichtUnterstuetzt("ZweigID");
}

void INetzObjekt::setZweigID(int32_t)
{
    nichtUnterstuetzt("setZweigID");
}

bool INetzObjekt::ConnectIN(int32_t, int32_t)
{
    nichtUnterstuetzt("ConnectIN");
}

bool INetzObjekt::ConnectOUT(int32_t, int32_t)
{
    nichtUnterstuetzt("ConnectOUT");
}

bool INetzObjekt::DisconnectIN(int32_t)
{
    nichtUnterstuetzt("DisconnectIN");
}

bool INetzObjekt::DisconnectOUT(int32_t)
{
    nichtUnterstuetzt("DisconnectOUT");
}

bool INetzObjekt::Get_ConnectionIN(int32_t&, int32_t&)
{
    nichtUnterstuetzt("Get_ConnectionIN");
}

bool INetzObjekt::Get_ConnectionsOUT(std::vector<int32_t>&, std::vector<int32_t>&)
{
    nichtUnterstuetzt("Get_ConnectionsOUT");
}

bool INetzObjekt::Set_Verschaltung(int16_t, const LeiterFlags&, int32_t)
{
    nichtUnterstuetzt("Set_Verschaltung");
}

bool INetzObjekt::Get_Verschaltung(int16_t&, LeiterFlags&, int32_t)
{
    nichtUnterstuetzt("Get_Verschaltung");
}

bool INetzObjekt::Save(const kp::ado::ConnectionPtr&, int32_t)
{
    nichtUnterstuetzt("Save");
}

bool INetzObjekt::Load(const kp::ado::ConnectionPtr&, int32_t)
{
    nichtUnterstuetzt("Load");
}

void INetzObjekt::Set_U(int16_t, double, double)
{
    nichtUnterstuetzt("Set_U");
}

void INetzObjekt::Get_U(int16_t, double&, double&)
{
    nichtUnterstuetzt("Get_U");
}

void INetzObjekt::Set_I(int16_t, double, double)
{
    nichtUnterstuetzt("Set_I");
}

void INetzObjekt::Get_I(int16_t, double&, double&)
{
    nichtUnterstuetzt("Get_I");
}

bool INetzObjekt::Get_PQ(int16_t, double&, double&)
{
    nichtUnterstuetzt("Get_PQ");
}

void INetzObjekt::setPrintMode(bool)
{
    nichtUnterstuetzt("setPrintMode");
}

void INetzObjekt::PrintMode(bool, int16_t)
{
    nichtUnterstuetzt("PrintMode");
}

void INetzObjekt::setPfeil(bool)
{
    nichtUnterstuetzt("setPfeil");
}

int32_t INetzObjekt::AddAbgang()
{
    nichtUnterstuetzt("AddAbgang");
}

int32_t INetzObjekt::AnzahlAbgaenge() const
{
    nichtUnterstuetzt("AnzahlAbgaenge");
}

int32_t INetzObjekt::Get_ZweigObjects(std::vector<int32_t>&)
{
    nichtUnterstuetzt("Get_ZweigObjects");
}

int32_t INetzObjekt::Set_ZweigObjects(const std::vector<int32_t>&)
{
    nichtUnterstuetzt("Set_ZweigObjects");
}

int32_t INetzObjekt::Get_SymbolID() const
{
    nichtUnterstuetzt("Get_SymbolID");
}

bool INetzObjekt::Get_Steckdose() const
{
    nichtUnterstuetzt("Get_Steckdose");
}

double INetzObjekt::Get_PNenn() const
{
    nichtUnterstuetzt("Get_PNenn");
}

double INetzObjekt::Get_QNenn() const
{
    nichtUnterstuetzt("Get_QNenn");
}

int32_t INetzObjekt::FillColor() const
{
    nichtUnterstuetzt("FillColor");
}

void INetzObjekt::setFillColor(int32_t)
{
    nichtUnterstuetzt("setFillColor");
}

double INetzObjekt::Nennstrom()
{
    nichtUnterstuetzt("Nennstrom");
}

QString INetzObjekt::Bezeichnung()
{
    nichtUnterstuetzt("Bezeichnung");
}

void INetzObjekt::Get_Abschaltzeit(double&)
{
    nichtUnterstuetzt("Get_Abschaltzeit");
}

// --- consumer members

bool INetzObjekt::Berechne_Strom()
{
    nichtUnterstuetzt("Berechne_Strom");
}

bool INetzObjekt::Bemessungsstrom(double&)
{
    nichtUnterstuetzt("Bemessungsstrom");
}

bool INetzObjekt::IstVerbraucher()
{
    nichtUnterstuetzt("IstVerbraucher");
}

bool INetzObjekt::Get_An() const
{
    nichtUnterstuetzt("Get_An");
}

int16_t INetzObjekt::Get_Anzahl() const
{
    nichtUnterstuetzt("Get_Anzahl");
}

// --- end consumer members

// --- branch members

bool INetzObjekt::Get_Impedanzen(clsNetz&, std::vector<double>&, std::vector<double>&)
{
    nichtUnterstuetzt("Get_Impedanzen");
}

void INetzObjekt::Vorabruf(bool) const {}

// --- end branch members
