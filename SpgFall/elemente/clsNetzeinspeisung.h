// The supply at the root of every plan: no input, one output (terminal 1) feeding a distribution node or
// a branch, and the conductor assignment of that output from which the whole tree inherits. The supply's
// electrical data belong to the plan (clsNetz), not to this element.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_TEST_EXPORT clsNetzeinspeisung : public NetzElement {
public:
    int16_t ClassID() const override { return klasse::Netzeinspeisung; }

    bool ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme) override;
    bool ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme) override;
    bool DisconnectIN(int32_t lngDisconnectID) override;
    bool DisconnectOUT(int32_t lngDisconnectID) override;
    // The supply has no input: -1 and false.
    bool Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme) override;
    bool Get_ConnectionIN(int32_t& lngIN);
    bool Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme) override;

    bool Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme) override;
    bool Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme) override;

protected:
    QString StandardName() const override { return QStringLiteral("Netzeinspeisung"); }
    void ErzeugeSymbol() override;

private:
    int32_t m_lngOut = -1;
    int32_t m_lngOutState = -1;
    Verschaltung m_verschaltung{pen::N_PE, {false, true, true, true}};
};
