// A branch of the plan tree: the connection from the supply or a node outlet down to the next distribution
// node, carrying up to six series devices in its slots (cable, meter, protective devices, motor protection
// switch, switch, terminal). The branch keeps only the devices' IDs; the devices are elements of the plan
// and know their branch through ZweigID. It also answers what the check run asks of its devices:
// impedances of its first cable, voltage drop at the current limit, disconnection time and trip current
// of its protective devices, grading, and its error text (ZweigBerechnung.cpp).
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"
#include "interfaces/ISchutzKennlinie.h"

#include <array>
#include <memory>
#include <vector>

class KP_SPGFALL_KERN_EXPORT clsZweig : public NetzElement {
public:
    // Occupied slots, counted by Set_ZweigObjects; public as CopyParam reads it by name.
    int32_t nObjects = 0;

    int16_t ClassID() const override { return klasse::Zweig; }
    // The most slots a branch can have: the slots' places are kept for six.
    static constexpr int32_t MaxPositionen = 6;

    // Slot lngZusatz (1..AnzahlObjekte): the row's Y and the slot's X; other slot numbers change nothing.
    void Set_Position(float X0, float Y0, int32_t lngZusatz) override;
    void Get_Position(float& X0, float& Y0, int32_t lngZusatz) override;
    // Row inclusive on both sides, slot cells half-open; the slot hit goes to lngZusatz.
    bool IsGridPosition(float X, float Y, int32_t* lngZusatz = nullptr) override;
    // In the plan form the symbol is always played, without the visibility test.
    void DrawMetafile(int32_t intTyp, kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth = -1,
                      int32_t lngHeight = -1) override;

    // Takes status and slot count of another branch; slots, connections and positions stay.
    bool CopyParam(const NetzObjekt& oSrc) override;
    // CopyParam, then the current limit the last check fetched.
    bool KopiereAlles(const NetzObjekt& oSrc) override;

    // --- connections: one input (supply or node outlet), one output (terminal 1, a node)
    bool ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme) override;
    bool ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme) override;
    bool DisconnectIN(int32_t lngDisconnectID) override;
    bool DisconnectOUT(int32_t lngDisconnectID) override;
    bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme) override;
    bool Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme) override;

    // --- conductor assignment, terminal 1 only
    bool Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme) override;
    bool Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme) override;
    // All three outer conductors assigned.
    bool Get_Drehstrom() const;

    // --- slots (entry i - 1 of the vectors is slot i)
    int32_t Set_ZweigObjects(const std::vector<int32_t>& alngID) override;
    int32_t Get_ZweigObjects(std::vector<int32_t>& alngID) override;
    // The first cable in slot order, -1 when there is none.
    int32_t Get_LeitungID();
    // The cables in the slots. The calculations count only the first; a stored plan may hold more.
    int32_t AnzahlLeitungen(clsNetz& oNetz);
    // The first element in slot order of that class, 0 when there is none.
    int32_t FindClassID(clsNetz& oNetz, int16_t intClassID);
    // Number of slots (not of occupied slots).
    int16_t AnzahlObjekte() const { return static_cast<int16_t>(m_alngSlots.size()); }

    // The slot list, and with blnGlieder the devices in it.
    void Vorabruf(bool blnGlieder) const override;
    // --- calculations (ZweigBerechnung.cpp)
    bool Get_Impedanzen(clsNetz& oNetz, std::vector<double>& dblR, std::vector<double>& dblX) override;
    bool GetImpedanzen(clsNetz& oNetz, double& dblR, double& dblX, double& dblR0, double& dblX0);
    // The cable's impedances with the factors of the minimum short-circuit current (R x 1.24, R0 x 4.96,
    // X0 x 4).
    bool GetKurzschlussImpedanzen(clsNetz& oNetz, double& dblR, double& dblX, double& dblR0, double& dblX0);
    bool GetStrombegrenzung(double& dblStrombegrenzung);
    bool StrombegrenzungSetzen(double dblStrombegrenzung);
    // Voltage drop in % of Un at the downstream node's current limit, rounded to intRound decimals.
    double GetSpannungsfall(clsNetz& oNetz, int16_t intRound = 2);
    // The same for a single-phase load: out on one outer conductor and back on the neutral, whatever
    // conductors the branch has.
    double GetSpannungsfallEinphasig(clsNetz& oNetz, int16_t intRound = 2);

    // Where the fault lies whose disconnection is asked: below the branch's end node, which every device
    // of the branch sees, or at the end of its cable, which only the devices before the cable see.
    enum class Fehlerort { UnterDemKnoten, AmLeitungsende };
    // The shortest maximum-curve trip time (s) of the protective devices at dblKurzschlussstrom_min (A);
    // false (and -1) when no device was asked. A device whose time the protective-device component could
    // not compute is a run-time error, never a time. A device without a device key has no curve: it is not
    // asked, and the first such one is named in *plngOhneKennlinie when that is still 0. Only the devices
    // the fault current passes through at `ort` are asked, and a residual-current device in a branch that
    // carries a PEN is never asked: the fault current returns through it.
    using INetzObjekt::Get_Abschaltzeit;
    bool Get_Abschaltzeit(double dblKurzschlussstrom_min, double& dblAbschaltzeit_max,
                          int32_t* plngOhneKennlinie = nullptr, Fehlerort ort = Fehlerort::UnterDemKnoten);
    // The smallest trip current (A) of the protective devices: fuses and breakers at 5 s on their curve,
    // residual-current devices their rated residual current; false (and -1) when none gave one. A failed
    // evaluation is a run-time error, and a device without a curve is named; devices are chosen as above.
    bool Get_Ausloesestrom(double& dblIa_min, int32_t* plngOhneKennlinie = nullptr,
                           Fehlerort ort = Fehlerort::UnterDemKnoten);
    // A protective device after the cable, which a fault at the cable's end does not pass through.
    bool HatSchutzNachLeitung();
    // Grading over the branch's devices from the far end to the feeding end, carrying its state from
    // branch to branch; false when a device is rated below the one after it (lngIDStart then gets status 5).
    bool SelektivitaetPruefung(clsNetz& oNetz, double& dblStrom, double& dblMinStrom, int32_t& lngIDStart);
    // Status texts of the branch, its devices and its downstream node; "nicht geprüft" unless the last run
    // was a check run, "Ok" when nothing failed.
    QString Fehlerstatus() override;

    // Current limit as last fetched by GetSpannungsfall.
    double Strombegrenzung() const { return m_dblStrombegrenzung; }

protected:
    void ErzeugeSymbol() override;

private:
    // X of slot lngSlot (1..6); a subscript error beyond the six.
    float& slotX(int32_t lngSlot);
    // The protective-device component's trip questions; "no object" when it is not there.
    static std::shared_ptr<ISchutzKennlinie> SchutzKennlinie();
    double Spannungsfall(clsNetz& oNetz, int16_t intRound, int k);
    // How many slots, from the first, a fault current at `ort` passes through.
    size_t SlotsBis(Fehlerort ort);
    // Whether a fault current through the branch passes the residual-current device as a difference.
    bool FehlerstromErkennbar() const { return m_verschaltung.intPEN != pen::PEN; }

    int32_t m_lngIN = -1;
    int32_t m_lngINKlemme = 0;
    int32_t m_lngOut = -1;
    int32_t m_lngOutFlag = 0;
    std::vector<int32_t> m_alngSlots = std::vector<int32_t>(6, -1);
    double m_dblStrombegrenzung = 0.0;
    // Row and slot positions by Lage().
    float m_sngY[2] = {};
    std::array<std::array<float, 6>, 2> m_asngX{};
    Verschaltung m_verschaltung;
};
