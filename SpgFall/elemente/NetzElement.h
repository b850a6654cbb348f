// What the element classes share in their implementation of the element protocol: identity, the back
// reference to the model, the name with its class default, the single grid cell with its hit test, the
// status and symbol colour rule, and the rebuild-and-play of the symbol. Each class adds its own data and
// draws its own symbol (ZeichneSymbol).
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/elemente/KlassenIds.h"

#include <memory>

class KP_SPGFALL_KERN_EXPORT NetzElement : public INetzObjekt {
public:
    NetzElement();
    ~NetzElement() override;

    int32_t ID() const override { return m_lngID; }
    void setID(int32_t lngID) override
    {
        m_lngID = lngID;
        StrukturGeaendert();
    }
    void setNet(clsNetz* oNetz) override;
    int32_t NO() const override { return m_lngNO; }
    void setNO(int32_t lngNO) override { m_lngNO = lngNO; }
    // The stored name; a class with a default name gives it when the stored one is blank.
    QString Name() const override;
    void setName(const QString& strName) override { m_strName = strName; }

    // One grid cell at (X0, Y0); lngZusatz is not used.
    void Set_Position(float X0, float Y0, int32_t lngZusatz) override;
    void Get_Position(float& X0, float& Y0, int32_t lngZusatz) override;
    bool IsGridPosition(float X, float Y, int32_t* lngZusatz = nullptr) override;

    clsMFPic* Metafile() override { return m_symbol.get(); }
    kp::gdi::Picture Pic(int16_t intTyp) override;
    bool MetafileSymbolToPb(int32_t intTyp, kp::gdi::PictureBox* pb, int32_t lngBackColor = -1) override;
    void DrawMetafile(int32_t intTyp, kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth = -1,
                      int32_t lngHeight = -1) override;

    int16_t Status() override { return intStatus; }
    void setStatus(int16_t intNewValue) override
    {
        if (intStatus != intNewValue) {
            intStatus = intNewValue;
            StatusGeaendert();
        }
    }

    // True while the element has a model (prototypes and elements of a deleted model have none).
    bool HatNet() const;
    // The owning model; "no object" (91) when there is none.
    clsNetz& Net() const;

    // Plan type of the element's plan; an element outside any plan counts as in a new plan (Gewerbebau).
    bool Gewerbebau() const;

    // The symbol colour: selection, then undefined (-1), then error (>= 1; on a printed page only while the
    // check results are current), else black.
    long SymbolFarbe() const;

protected:
    // Tell the plan what its next calculation has to take anew (clsNetz): the records, for a change of
    // structure, conductor assignment or any value of a branch or device; the conductor check, for a status.
    void StrukturGeaendert() const;
    void StatusGeaendert() const;
    // Runs a definedness rule that may change the status, and reports when it did.
    template <class F>
    void StatusRegel(F&& f)
    {
        const int16_t vorher = intStatus;
        f();
        if (intStatus != vorher)
            StatusGeaendert();
    }
    // The owning model, or null when there is none.
    clsNetz* NetOderNichts() const;

    // Default name when the stored one is blank after trimming; empty: the name is returned as stored.
    virtual QString StandardName() const { return QString(); }
    // Builds a new symbol from the current state into m_symbol.
    virtual void ErzeugeSymbol() = 0;
    // Starts a new symbol of 100 x 100 units with line colour SymbolFarbe and line width 2.
    clsMFPic& NeuesSymbol();
    // Which positions are in effect: 1 while the plan draws a print page, else 0 (the screen). The print
    // drawing places the elements on its page without moving them on the screen.
    size_t Lage() const;
    // Plays the last built symbol as DrawMetafile places it.
    void SpieleSymbol(kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth, int32_t lngHeight);

    int32_t m_lngID = -1;
    int32_t m_lngNO = -1;
    QString m_strName;
    // Grid positions by Lage(): [0] on the screen, [1] on the print page being drawn.
    float m_sngX0[2] = {};
    float m_sngY0[2] = {};
    int32_t m_intTyp = 0; // symbol variant of the last request
    std::unique_ptr<clsMFPic> m_symbol;

private:
    std::weak_ptr<clsNetz*> m_net;
    clsNetz* m_pNetz = nullptr; // valid only while m_net has not expired
};

// The conductor assignment of an element with one terminal (supply, branch, consumer): the PEN kind and
// the outer conductors L1..L3 (index 0 is not used).
struct Verschaltung {
    int16_t intPEN = pen::N_PE;
    LeiterFlags L{};

    // Both answer False and change nothing for any terminal but 1.
    bool Setzen(int16_t intPENNeu, const LeiterFlags& ablnL, int32_t lngKlemme);
    bool Lesen(int16_t& intPENAus, LeiterFlags& ablnL, int32_t lngKlemme) const;
    // Number of assigned outer conductors.
    int16_t Anzahl() const { return static_cast<int16_t>(int(L[1]) + int(L[2]) + int(L[3])); }
};

// The series devices of a branch: they also know the branch that holds them.
class ZweigElement : public NetzElement {
public:
    int32_t ZweigID() const override { return m_lngZweigID; }
    void setZweigID(int32_t lngZweigID) override
    {
        m_lngZweigID = lngZweigID;
        StrukturGeaendert();
    }

protected:
    int32_t m_lngZweigID = -1;
};

// Trims blanks only (tabs and other white space stay), as names are judged.
QString OhneLeerzeichen(const QString& s);
