// The distribution node: a busbar fed by the supply or a branch, with a variable number of outlets each
// feeding one branch or one consumer, drawn as a vertical bus with one cell per outlet. It also keeps what
// the calculation attaches to a node: voltages and currents per conductor, voltage drop and its limit, the
// current limit of the protection above it, minimum short-circuit currents, disconnection time, smallest
// tripping current and the socket-outlet mark.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"
#include "shared/modKomplex.h"

#include <array>
#include <vector>

class KP_SPGFALL_KERN_EXPORT clsVerteilung : public NetzElement {
public:
    clsVerteilung();

    int16_t ClassID() const override { return klasse::Verteilung; }

    // Position of outlet lngZusatz (1..count); beyond the count nothing is stored and (-1000, -1000)
    // is given back; an outlet below 1 is a subscript error.
    void Set_Position(float X0, float Y0, int32_t lngZusatz) override;
    void Get_Position(float& X0, float& Y0, int32_t lngZusatz) override;
    // Column inclusive on both sides, outlet rows half-open; the outlet hit goes to lngZusatz.
    bool IsGridPosition(float X, float Y, int32_t* lngZusatz = nullptr) override;

    // The node draws outlet lngKlemme (-1 or 0: the connector piece between outlet rows).
    void DrawMetafile(int32_t lngKlemme, kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth = -1,
                      int32_t lngHeight = -1) override;

    // The last built symbol, not rebuilt.
    kp::gdi::Picture Pic(int16_t intTyp) override;
    bool MetafileSymbolToPb(int32_t lngKlemme, kp::gdi::PictureBox* pb, int32_t lngBackColor = -1) override;

    bool CopyParam(const NetzObjekt& oSrc) override;
    // CopyParam, then the node's own conductor assignment and every result: voltages, currents and the
    // figures of the last check.
    bool KopiereAlles(const NetzObjekt& oSrc) override;

    // --- outlets
    int32_t AddAbgang() override;
    bool DelAbgang(int32_t lngNr);
    int32_t AnzahlAbgaenge() const override { return m_lngAnzahl; }
    bool Get_ConnectionAbgang(int32_t lngAbgang, int32_t& lngOut) const;
    bool Get_AbgangNachID(int32_t lngOut, int32_t& lngAbgang) const;
    // Whether consumers hang on the outlets, and whether any of them is a socket outlet.
    void CheckVerbraucher(bool& blnVerbraucher, bool& blnSteckdose);

    // The outlet list, and with blnGlieder the elements on the outlets.
    void Vorabruf(bool blnGlieder) const override;

    // --- connections
    bool ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme) override;
    bool ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme) override;
    bool DisconnectIN(int32_t lngDisconnectID) override;
    bool DisconnectOUT(int32_t lngDisconnectID) override;
    bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme) override;
    bool Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme) override;

    // --- conductor assignment: set stores the node's own default for any terminal; get answers for an
    // outlet from the element on it, else from the feeder, else with the own default.
    bool Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme) override;
    bool Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme) override;
    // Whose terminal-1 assignment Get_Verschaltung answers for outlet k: the ID of the element on it, else
    // of the feeder, -1 for the node's own; subscript error outside 1..Klemmen().
    int32_t VerschaltungsQuelle(int32_t lngKlemme) const;
    // The outlets an element may name as its terminal on the node, also while the count is 0.
    int32_t Klemmen() const { return static_cast<int32_t>(m_abgaenge.size()); }

    // --- results
    void Set_U(int16_t Index, double dblURe, double dblUIm) override;
    void Get_U(int16_t Index, double& dblURe, double& dblUIm) override;
    void Set_I(int16_t Index, double dblIRe, double dblIIm) override;
    void Get_I(int16_t Index, double& dblIRe, double& dblIIm) override;
    bool Get_PQ(int16_t Index, double& dblP, double& dblQ) override;
    bool Set_Spannungsfall(double dblGrenzwert, double dblSpannungsfall, bool blnValid);
    // Its own value is -1 (callers use the arguments).
    double Get_Spannungsfall(double& dblGrenzwert, double& dblSpannungsfall, bool& blnValid) const;
    bool Set_Strombegrenzung(double dblStrombegrenzung);
    bool Get_Strombegrenzung(double& dblStrombegrenzung) const;
    bool Set_Kurzschlussstrom(double dblKurzschlussstrom_1pol_min, double dblKurzschlussstrom_2pol_min);
    bool Get_Kurzschlussstrom(double& dblKurzschlussstrom_1pol_min, double& dblKurzschlussstrom_2pol_min) const;
    double Kurzschlussstrom_min() const;
    void Set_Abschaltzeit(double dblAbschaltzeit);
    void Get_Abschaltzeit(double& dblAbschaltzeit) override;
    double Ausloesestrom_min() const { return m_dblAusloesestrom_min; }
    void setAusloesestrom_min(double dblWert) { m_dblAusloesestrom_min = dblWert; }
    bool Steckdose() const { return m_blnSteckdose; }
    void setSteckdose(bool blnSteckdose) { m_blnSteckdose = blnSteckdose; }
    void ResetErgebnisse();

    // --- print drawing
    void PrintMode(bool blnPrintModeVal, int16_t intSymbolTypPrintVal) override;
    void setPfeil(bool blnPfeil) override { m_blnPfeil = blnPfeil; }
    bool Pfeil() const { return m_blnPfeil; }

    // The outlet symbols of the bus: a middle, the last, the first or the only outlet, or the connector
    // piece between outlet rows.
    enum AbgangSymbol : int16_t {
        AbgangMitte = 0,
        AbgangLetzter = 1,
        AbgangVerbinder = 2,
        AbgangErster = 3,
        AbgangEinzeln = 4
    };
    // Symbol type of outlet k (an AbgangSymbol).
    int16_t SymbolTyp(int32_t lngKlemme) const;

protected:
    void ErzeugeSymbol() override;

private:
    struct udtAbgang {
        int32_t lngOut = -1;
        int32_t lngKlemme = -1;
        float sngY[2] = {}; // by Lage()
    };
    // Outlet k (1..list size); subscript error outside the list.
    udtAbgang& abgang(int32_t k);
    const udtAbgang& abgang(int32_t k) const;
    static size_t leiterIndex(int16_t Index);

    int32_t m_lngAnzahl = 0;
    int16_t m_intSymbolTypPrint = AbgangMitte;
    bool m_blnPrintMode = false;
    int32_t m_lngIN = -1;
    int32_t m_lngINKlemme = -1;
    // Always at least one entry, also while the count is 0.
    std::vector<udtAbgang> m_abgaenge;
    int32_t m_lngKlemmeZeichnen = 0;
    bool m_blnPfeil = false;
    Verschaltung m_verschaltung;
    std::array<udtKomplex, 4> m_U{};
    std::array<udtKomplex, 4> m_I{};
    double m_dblGrenzwert = 0.0;
    double m_dblStrombegrenzung = 0.0;
    double m_dblSpannungsfall = 0.0;
    bool m_blnValid = false;
    double m_dblIk1min = -1.0; // -1: not computed
    double m_dblIk2min = -1.0;
    double m_dblAbschaltzeit = 0.0;
    double m_dblAusloesestrom_min = 0.0;
    bool m_blnSteckdose = false;
    float m_sngX[2] = {}; // by Lage()
};
