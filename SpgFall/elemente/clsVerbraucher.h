// The consumer: a leaf of the plan on one node outlet. It carries the rated data of one consumer type
// (from the catalogue), the number of identical units it stands for and its conductor assignment; after a
// load-flow run it holds the voltage and current of every conductor. Its current models are in
// VerbraucherStrom.cpp, its fifty symbols in VerbraucherSymbole.cpp; saved as one row of the table
// Verbraucher.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/NetzElement.h"
#include "SpgFall/elemente/VerbraucherModell.h"
#include "shared/modKomplex.h"

#include <array>

class KP_SPGFALL_KERN_EXPORT clsVerbraucher : public NetzElement {
public:
    clsVerbraucher();

    int16_t ClassID() const override { return klasse::Verbraucher; }

    // Takes the type parameters of another consumer (not name, status, connection, assignment, results).
    bool CopyParam(const NetzObjekt& oSrc) override;
    // CopyParam, then the voltages and currents of the last load flow.
    bool KopiereAlles(const NetzObjekt& oSrc) override;

    // --- texts for lists and print tables
    QString Get_PNennAsText() const;
    // The stored reactive power only: empty while it is derived from the power factor.
    QString Get_QNennAsText() const;
    QString Get_CosAsText() const;
    QString Get_AnAsText() const;
    QString Get_AnforderungsklasseAsText() const;
    QString Get_SchutzpegelAsText() const;

    // --- parameters
    bool Get_An() const override { return m_blnAn; }
    void Set_An(bool blnNewValue)
    {
        m_blnAn = blnNewValue;
        WerteGeaendert();
    }
    bool Get_Anlauf() const { return m_blnAnlauf; }
    void Set_Anlauf(bool blnNewValue)
    {
        m_blnAnlauf = blnNewValue;
        WerteGeaendert();
    }
    bool Get_KonstLeistung() const { return m_blnKonstLeistung; }
    void Set_KonstLeistung(bool blnNewValue)
    {
        m_blnKonstLeistung = blnNewValue;
        WerteGeaendert();
    }
    bool Get_Last() const { return m_blnLast; }
    void Set_Last(bool blnNewValue)
    {
        m_blnLast = blnNewValue;
        WerteGeaendert();
    }
    bool Get_Steckdose() const override { return m_blnSteckdose; }
    void Set_Steckdose(bool blnNewValue)
    {
        m_blnSteckdose = blnNewValue;
        WerteGeaendert();
    }
    bool Get_Sternpunkt() const { return m_blnSternpunkt; }
    void Set_Sternpunkt(bool blnNewValue)
    {
        m_blnSternpunkt = blnNewValue;
        WerteGeaendert();
    }
    bool Get_Uess() const { return m_blnUess; }
    void Set_Uess(bool blnNewValue)
    {
        m_blnUess = blnNewValue;
        WerteGeaendert();
    }
    double Get_AnlaufCos() const { return m_dblAnlaufCos; }
    // Kept within -1..1; a value that is not a number is stored as -1.
    void Set_AnlaufCos(double dblNewValue);
    double Get_AnlaufStrom() const { return m_dblAnlaufStrom; }
    void Set_AnlaufStrom(double dblNewValue)
    {
        m_dblAnlaufStrom = EndlicherWert(dblNewValue, QStringLiteral("clsVerbraucher"), QStringLiteral("AnlaufStrom"));
        WerteGeaendert();
    }
    double Get_Cos() const { return m_dblCos; }
    void Set_Cos(double dblNewValue)
    {
        m_dblCos = EndlicherWert(dblNewValue, QStringLiteral("clsVerbraucher"), QStringLiteral("Cos"));
        WerteGeaendert();
    }
    double Get_PNenn() const override { return m_dblPNenn; }
    void Set_PNenn(double dblNewValue)
    {
        m_dblPNenn = EndlicherWert(dblNewValue, QStringLiteral("clsVerbraucher"), QStringLiteral("PNenn"));
        WerteGeaendert();
    }
    // The stored reactive power; 0 means derived from the power factor (Get_QNenn_ist).
    double Get_QNenn() const override { return m_dblQNenn; }
    void Set_QNenn(double dblNewValue)
    {
        m_dblQNenn = EndlicherWert(dblNewValue, QStringLiteral("clsVerbraucher"), QStringLiteral("QNenn"));
        WerteGeaendert();
    }
    int16_t Get_Anzahl() const override { return m_intAnzahl; }
    void Set_Anzahl(int16_t intNewValue)
    {
        m_intAnzahl = intNewValue;
        WerteGeaendert();
    }
    double Get_Schutzpegel() const { return m_dblSchutzpegel; }
    void Set_Schutzpegel(double dblNewValue)
    {
        m_dblSchutzpegel = EndlicherWert(dblNewValue, QStringLiteral("clsVerbraucher"), QStringLiteral("Schutzpegel"));
        WerteGeaendert();
    }
    int32_t Get_SymbolID() const override { return m_lngSymbolID; }
    void Set_SymbolID(int32_t lngNewValue)
    {
        m_lngSymbolID = lngNewValue;
        WerteGeaendert();
    }
    int32_t Get_VerbraucherID() const { return m_lngVerbraucherID; }
    void Set_VerbraucherID(int32_t lngNewValue)
    {
        m_lngVerbraucherID = lngNewValue;
        WerteGeaendert();
    }
    QString Get_Anforderung() const { return m_strAnforderung; }
    void Set_Anforderung(const QString& strNewValue)
    {
        m_strAnforderung = strNewValue;
        WerteGeaendert();
    }
    QString Get_Titel() const { return m_strTitel; }
    void Set_Titel(const QString& strNewValue)
    {
        m_strTitel = strNewValue;
        WerteGeaendert();
    }

    // --- connections: fed by one node outlet, feeds nothing
    bool ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme) override;
    bool ConnectOUT(int32_t lngConnectID, int32_t lngKlemme) override;
    bool DisconnectIN(int32_t lngDisconnectID) override;
    bool DisconnectOUT(int32_t lngDisconnectID) override;
    bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme) override;

    // --- conductor assignment, terminal 1 only
    bool Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme) override;
    bool Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme) override;
    // Number of phase conductors set (0..3).
    int16_t LeiterAnz() const;

    // --- load-flow results; Index outside 0..3 is a subscript error
    void Set_U(int16_t Index, double dblURe, double dblUIm) override;
    void Get_U(int16_t Index, double& dblURe, double& dblUIm) override;
    void Set_I(int16_t Index, double dblIRe, double dblIIm) override;
    void Get_I(int16_t Index, double& dblIRe, double& dblIIm) override;
    // (U(Index) - U(0)) * conj I(Index); false above 3, a negative Index is a subscript error.
    bool Get_PQ(int16_t Index, double& dblP, double& dblQ) override;

    // --- current models (VerbraucherStrom.cpp)
    // All four currents of every unit together from the voltages last given; false when nothing flows.
    bool Berechne_Strom() override;
    // Rated current of one unit in A; false after a message when it cannot be computed.
    bool Bemessungsstrom(double& dblBemessungsstrom) override;
    // The same without a message (the information panel asks on every mouse move): false with the
    // reason in strFehler.
    bool BemessungsstromOhneMeldung(double& dblBemessungsstrom, QString& strFehler);
    // Counts in the sum of consumer currents of the cable check.
    bool IstVerbraucher() override;
    // False while starting in a commercial plan: a starting motor is computed as an impedance.
    bool Get_KonstLeistung_ist() const;
    // Reactive power of one unit in effect, in var.
    double Get_QNenn_ist() const;
    // The parameter record of its current model for a load-flow run on its plan. False when the record
    // cannot stand for it (a value its model refuses): then only Berechne_Strom gives its currents.
    bool StromModell(VerbraucherModell& m) const;
    // Voltages and currents of a load-flow run computed from that record.
    void SetzeErgebnis(const VerbraucherLeiter& U, const VerbraucherLeiter& I);
    // The consumer record of the plan's last build that stands for this consumer.
    void setRechenIndex(int32_t lngIndex) { m_lngRechenIndex = lngIndex; }

private:
    // The two rules above for a plan type asked once (the load flow asks them per consumer and sweep).
    bool KonstLeistungIst(bool blnGewerbebau) const;
    double QNennIst(bool blnGewerbebau) const;
    // Power of one unit in effect (the starting power of a starting motor); false when a starting motor
    // without power factor draws nothing.
    bool Leistung(bool blnGewerbebau, udtKomplex& S) const;
    // Conductors, connection and number of units of the model record.
    void ModellGrundwerte(VerbraucherModell& m) const;

public:

    // --- check result text of the consumer and its feeding node
    QString Fehlerstatus() override;

    bool Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;
    bool Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID) override;

    // Line colour of the symbol: black while the consumer dialog is loaded, else the common rule.
    long VerbraucherFarbe() const;

protected:
    // Draws symbol number m_intTyp (the number asked for), never changing the stored SymbolID.
    void ErzeugeSymbol() override;

private:
    // Conductor index 0..3; subscript error otherwise. Inline: the load flow asks it per consumer, conductor
    // and sweep.
    static size_t leiterIndex(int16_t Index)
    {
        if (Index < 0 || Index > 3)
            leiterIndexFehler();
        return static_cast<size_t>(Index);
    }
    [[noreturn]] static void leiterIndexFehler();
    // Tells the plan that a value its calculation depends on changed.
    void WerteGeaendert() const;
    bool Berechne_Strom_Konst_Leistung(const udtKomplex& S);
    bool Berechne_Strom_Konst_Impedanz(const udtKomplex& S);
    // Draws the symbol with this number into the open recording; false when it has no drawing.
    static bool ZeichneSymbol(clsMFPic& mf, int32_t lngSymbol);

    int32_t m_lngIN = -1;
    int32_t m_lngINKlemme = -1;
    int32_t m_lngRechenIndex = -1;
    std::array<udtKomplex, 4> m_U{};
    std::array<udtKomplex, 4> m_I{};
    Verschaltung m_verschaltung;

    // Type parameters
    int32_t m_lngVerbraucherID = 0;
    int32_t m_lngSymbolID = -1;
    bool m_blnLast = false;
    bool m_blnUess = false;
    bool m_blnSternpunkt = false;
    bool m_blnKonstLeistung = false;
    bool m_blnSteckdose = false;
    int16_t m_intAnzahl = 1;
    double m_dblPNenn = 0.0;
    double m_dblQNenn = 0.0;
    double m_dblCos = 0.0;
    double m_dblAnlaufStrom = 0.0;
    double m_dblAnlaufCos = 0.0;
    bool m_blnAnlauf = false;
    bool m_blnAn = true;
    QString m_strAnforderung;
    double m_dblSchutzpegel = 0.0;
    QString m_strTitel;
};
