// The consumer's current models: the complex conductor currents the load flow asks for (constant power or
// constant impedance, star or delta, starting current in commercial plans), the rated current of one unit
// for the checks, and whether the consumer counts in a cable's sum of consumer currents.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/VerbraucherModell.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

#include <cmath>

namespace {
const QString strKlasse = QStringLiteral("clsVerbraucher");

// The current that draws the power S at the voltage whose conjugate is d: conj(S) / d, written so that
// d = 0 gives no current instead of a fault.
udtKomplex StromAusLeistung(const udtKomplex& S, const udtKomplex& d)
{
    return KomplexMul(KomplexDiv(KomplexKonj(S), KomplexMul(d, d)), d);
}

bool endlich(const udtKomplex& z)
{
    return std::isfinite(z.Re) && std::isfinite(z.Im);
}
} // namespace

namespace verbraucherstrom {

udtKomplex Geteilt(const udtKomplex& z, double n)
{
    return KomplexZahl(z.Re / n, z.Im / n);
}

void WaehleLeiter(VerbraucherModell& m)
{
    m.i1 = m.L[1] ? 1 : 2;
    m.i2 = m.L[3] ? 3 : 2;
    m.k = m.L[1] ? 1 : (m.L[2] ? 2 : 3);
}

int32_t Admittanz(const udtKomplex& S, int16_t n, bool blnStern, double dblUn0, double dblUn, udtKomplex& Yk)
{
    {
        // Star and single phase work at the phase voltage, delta and two phases at the line voltage.
        const double Uref = ((n == 3 && blnStern) || n == 1) ? dblUn0 : dblUn;
        const udtKomplex P = n == 3 ? Geteilt(S, 3.0) : S;
        const double betragP = KomplexBetrag(P);
        const double f = (Uref / betragP) * (Uref / betragP);
        // The impedance that draws P at Uref, and conj(Y) = 1 / Z.
        const udtKomplex Z = KomplexZahl(f * P.Re, f * P.Im);
        const double m = KomplexBetrag(Z) * KomplexBetrag(Z);
        if (m == 0.0)
            return kp::err::DivisionByZero;
        Yk = KomplexKonj(KomplexZahl(Z.Re / m, Z.Im / m));
        return 0;
    }
}

int32_t PhasenStroeme(const VerbraucherModell& m, const VerbraucherLeiter& U, VerbraucherLeiter& I)
{
    I = VerbraucherLeiter{};
    {
        const int16_t n = m.n;
        if (m.art == VerbraucherModell::KonstLeistung) {
            auto dU = [&](size_t a, size_t b) { return KomplexSub(KomplexKonj(U[a]), KomplexKonj(U[b])); };
            if (n == 3 && m.blnStern) {
                for (size_t i = 1; i <= 3; ++i)
                    I[i] = StromAusLeistung(m.S, dU(i, 0));
            } else if (n == 3) {
                const udtKomplex I12 = StromAusLeistung(m.S, dU(1, 2));
                const udtKomplex I23 = StromAusLeistung(m.S, dU(2, 3));
                const udtKomplex I31 = StromAusLeistung(m.S, dU(3, 1));
                I[1] = KomplexSub(I12, I31);
                I[2] = KomplexSub(I23, I12);
                I[3] = KomplexSub(I31, I23);
            } else if (n == 2) {
                I[m.i1] = StromAusLeistung(m.S, dU(m.i1, m.i2));
                I[m.i2] = KomplexZahl(-I[m.i1].Re, -I[m.i1].Im);
            } else {
                I[m.k] = StromAusLeistung(m.S, dU(m.k, 0));
            }
        } else if (m.art == VerbraucherModell::KonstImpedanz) {
            std::array<udtKomplex, 4> dU{};
            for (size_t i = 1; i <= 3; ++i)
                dU[i] = KomplexSub(U[i], U[0]);
            const udtKomplex& Yk = m.Yk;
            if (n == 3 && m.blnStern) {
                for (size_t i = 1; i <= 3; ++i)
                    I[i] = KomplexMul(dU[i], Yk);
            } else if (n == 3) {
                const udtKomplex I12 = KomplexMul(KomplexSub(dU[1], dU[2]), Yk);
                const udtKomplex I23 = KomplexMul(KomplexSub(dU[2], dU[3]), Yk);
                const udtKomplex I31 = KomplexMul(KomplexSub(dU[3], dU[1]), Yk);
                I[1] = KomplexSub(I12, I31);
                I[2] = KomplexSub(I23, I12);
                I[3] = KomplexSub(I31, I23);
            } else if (n == 2) {
                I[m.i1] = KomplexMul(KomplexSub(dU[m.i1], dU[m.i2]), Yk);
                I[m.i2] = KomplexZahl(-I[m.i1].Re, -I[m.i1].Im);
            } else {
                I[m.k] = KomplexMul(dU[m.k], Yk);
            }
        }
    }
    // A current that is not a finite number would spoil the whole load flow: it is an overflow.
    for (const auto& i : I)
        if (!endlich(i))
            return kp::err::Overflow;
    return 0;
}

void Abschluss(const VerbraucherModell& m, VerbraucherLeiter& I)
{
    for (size_t i = 1; i <= 3; ++i)
        if (!m.L[i])
            I[i] = KomplexZahl(0.0, 0.0);
    I[0] = KomplexZahl(-I[1].Re - I[2].Re - I[3].Re, -I[1].Im - I[2].Im - I[3].Im);
    const double n = m.dblAnzahl;
    for (auto& i : I)
        i = KomplexZahl(i.Re * n, i.Im * n);
}

} // namespace verbraucherstrom

using namespace verbraucherstrom;

bool clsVerbraucher::Get_KonstLeistung_ist() const
{
    return KonstLeistungIst(Gewerbebau());
}

bool clsVerbraucher::KonstLeistungIst(bool blnGewerbebau) const
{
    if (m_blnAnlauf && blnGewerbebau)
        return false;
    return m_blnKonstLeistung;
}

double clsVerbraucher::Get_QNenn_ist() const
{
    return QNennIst(Gewerbebau());
}

double clsVerbraucher::QNennIst(bool blnGewerbebau) const
{
    if (m_blnAnlauf && blnGewerbebau) {
        if (m_dblAnlaufCos <= 0.0 || m_dblAnlaufCos > 1.0)
            return 0.0;
        return std::sqrt(1.0 - m_dblAnlaufCos * m_dblAnlaufCos) * m_dblPNenn / m_dblAnlaufCos;
    }
    if (m_dblQNenn != 0.0)
        return m_dblQNenn;
    if (m_dblCos <= 0.0 || m_dblCos > 1.0)
        return 0.0;
    return std::sqrt(1.0 - m_dblCos * m_dblCos) * m_dblPNenn / m_dblCos;
}

bool clsVerbraucher::Leistung(bool blnGewerbebau, udtKomplex& S) const
{
    if (m_blnAnlauf && blnGewerbebau) {
        if (m_dblCos == 0.0)
            return false;
        double x = 1.0 - m_dblAnlaufCos * m_dblAnlaufCos;
        if (x < 0.0)
            x = 0.0;
        // The rated apparent power PNenn / Cos times the starting ratio, at the starting power factor.
        S = KomplexZahl(m_dblPNenn * m_dblAnlaufStrom * m_dblAnlaufCos / m_dblCos,
                        m_dblPNenn * m_dblAnlaufStrom * std::sqrt(x) / m_dblCos);
    } else {
        S = KomplexZahl(m_dblPNenn, QNennIst(blnGewerbebau));
    }
    return true;
}

void clsVerbraucher::ModellGrundwerte(VerbraucherModell& m) const
{
    m.n = LeiterAnz();
    m.blnStern = m_blnSternpunkt;
    m.L = {false, m_verschaltung.L[1], m_verschaltung.L[2], m_verschaltung.L[3]};
    WaehleLeiter(m);
    m.dblAnzahl = static_cast<double>(m_intAnzahl);
}

bool clsVerbraucher::StromModell(VerbraucherModell& m) const
{
    m = VerbraucherModell{};
    const bool blnGewerbebau = Gewerbebau();
    if ((blnGewerbebau && !m_blnAn) || !m_blnLast)
        return true;
    udtKomplex S;
    if (!Leistung(blnGewerbebau, S))
        return true;
    // A fault of the element's own steps is left to them: they report it.
    if (!endlich(S) || !std::isfinite(std::sqrt(S.Re * S.Re + S.Im * S.Im)))
        return false;
    if (KomplexBetrag(S) < 1e-20)
        return true;
    ModellGrundwerte(m);
    if (m.n < 1 || m.n > 3) {
        m.art = VerbraucherModell::KeinStrom;
        return true;
    }
    if (KonstLeistungIst(blnGewerbebau)) {
        m.art = VerbraucherModell::KonstLeistung;
        m.S = m.n == 3 ? Geteilt(S, 3.0) : S;
    } else {
        m.art = VerbraucherModell::KonstImpedanz;
        try {
            // An admittance that is no number comes from the plan's nominal voltage: no model.
            if (Admittanz(S, m.n, m.blnStern, Net().Un0(), Net().Un(), m.Yk) != 0 || !endlich(m.Yk))
                return false;
        } catch (const kp::RuntimeError&) {
            return false;
        }
    }
    return true;
}

void clsVerbraucher::SetzeErgebnis(const VerbraucherLeiter& U, const VerbraucherLeiter& I)
{
    m_U = U;
    m_I = I;
}

bool clsVerbraucher::Berechne_Strom()
{
    // The error log has always named this procedure so; reports are matched by it.
    kp::ErrTrap trap(oErrPtnr.get(), strKlasse, QStringLiteral("Berechne_Stom"));
    for (auto& i : m_I)
        i = KomplexZahl(0.0, 0.0);
    const bool blnGewerbebau = Gewerbebau();
    if (blnGewerbebau && !m_blnAn)
        return false;
    if (!m_blnLast)
        return false;

    udtKomplex S;
    bool blnWeiter = true;
    // A failed step ends the computation whatever the answer: going on would report the same fault again.
    bool blnOffen = false;
    if (!trap.step([&] {
            blnOffen = true;
            blnWeiter = Leistung(blnGewerbebau, S);
            if (blnWeiter && !endlich(S))
                kp::raise(kp::err::Overflow, strKlasse);
            blnOffen = false;
        }) ||
        blnOffen)
        return false;
    if (!blnWeiter)
        return false;
    if (KomplexBetrag(S) < 1e-20)
        return false;

    const bool r =
        KonstLeistungIst(blnGewerbebau) ? Berechne_Strom_Konst_Leistung(S) : Berechne_Strom_Konst_Impedanz(S);
    if (!r)
        return false;

    VerbraucherModell m;
    ModellGrundwerte(m);
    Abschluss(m, m_I);
    return true;
}

bool clsVerbraucher::Berechne_Strom_Konst_Leistung(const udtKomplex& S)
{
    kp::ErrTrap trap(oErrPtnr.get(), strKlasse, QStringLiteral("Berechne_Strom_Konst_Leistung"));
    VerbraucherModell m;
    ModellGrundwerte(m);
    if (m.n < 1 || m.n > 3)
        return false;
    m.art = VerbraucherModell::KonstLeistung;
    m.S = m.n == 3 ? Geteilt(S, 3.0) : S;
    VerbraucherLeiter I{};
    bool blnFertig = false;
    const bool ok = trap.step([&] {
        const int32_t e = PhasenStroeme(m, m_U, I);
        if (e != 0)
            kp::raise(e, strKlasse);
        blnFertig = true;
    });
    // A step passed over leaves no current worth using.
    if (!ok || !blnFertig)
        return false;
    for (size_t i = 1; i <= 3; ++i)
        m_I[i] = I[i];
    return true;
}

bool clsVerbraucher::Berechne_Strom_Konst_Impedanz(const udtKomplex& S)
{
    kp::ErrTrap trap(oErrPtnr.get(), strKlasse, QStringLiteral("Berechne_Strom_Konst_Impedanz"));
    VerbraucherModell m;
    ModellGrundwerte(m);
    if (m.n < 1 || m.n > 3)
        return false;
    m.art = VerbraucherModell::KonstImpedanz;
    VerbraucherLeiter I{};
    bool blnFertig = false;
    const bool ok = trap.step([&] {
        int32_t e = Admittanz(S, m.n, m.blnStern, Net().Un0(), Net().Un(), m.Yk);
        if (e == 0)
            e = PhasenStroeme(m, m_U, I);
        if (e != 0)
            kp::raise(e, strKlasse);
        blnFertig = true;
    });
    // A step passed over leaves no current worth using.
    if (!ok || !blnFertig)
        return false;
    for (size_t i = 1; i <= 3; ++i)
        m_I[i] = I[i];
    return true;
}

bool clsVerbraucher::IstVerbraucher()
{
    if ((Gewerbebau() && !m_blnAn) || !m_blnLast || m_blnSteckdose)
        return false;
    return m_dblPNenn >= 0.0;
}

bool clsVerbraucher::Bemessungsstrom(double& dblBemessungsstrom)
{
    QString strFehler;
    if (BemessungsstromOhneMeldung(dblBemessungsstrom, strFehler))
        return true;
    kp::MsgBox(strFehler, kp::mb::Critical, QStringLiteral("clsVerbraucher Bemessungsstrom"));
    return false;
}

bool clsVerbraucher::BemessungsstromOhneMeldung(double& dblBemessungsstrom, QString& strFehler)
{
    try {
        // A value that is no number gives no current, not the current of the other values.
        if (!std::isfinite(m_dblPNenn) || !std::isfinite(m_dblQNenn) || !std::isfinite(m_dblCos))
            kp::raise(kp::err::InvalidCall, strKlasse,
                      QStringLiteral("Die Leistung oder der Leistungsfaktor des Verbrauchers „%1“ ist keine Zahl.")
                          .arg(Name().trimmed()));
        const double P = m_dblPNenn;
        double Q = m_dblQNenn;
        if (std::fabs(P) == 0.0 && std::fabs(Q) == 0.0 && std::fabs(m_dblCos) == 0.0) {
            dblBemessungsstrom = 0.0;
            return true;
        }
        if (std::fabs(m_dblCos) > 0.0) {
            const double x = 1.0 - m_dblCos * m_dblCos;
            // A power factor beyond 1 has no reactive power: the square root is refused, as the run time does.
            if (x < 0.0)
                kp::raise(kp::err::InvalidCall, strKlasse);
            Q = std::sqrt(x) * P / m_dblCos;
        }
        const double S = std::sqrt(P * P + Q * Q);
        const int16_t n = LeiterAnz();
        const double U = (n == 3 || n == 2) ? Net().Un() : Net().Un0();
        if (U == 0.0)
            kp::raise(kp::err::DivisionByZero, strKlasse);
        double I = S / U;
        if (n == 3)
            I /= std::sqrt(3.0);
        dblBemessungsstrom = kp::checkFinite(I, strKlasse);
        return true;
    } catch (const kp::RuntimeError& e) {
        strFehler = e.Description;
        return false;
    }
}
