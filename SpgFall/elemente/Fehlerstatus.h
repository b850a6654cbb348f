// The status codes the plan checks give the elements (Status), one numbering for the whole system and the
// codes the status texts are looked up by. Codes above 0 are faults, 0 is passed, -1 marks undefined
// parameters, the other negative codes are informational.
#pragma once

#include <cstdint>

namespace fehlerstatus {

inline constexpr int16_t Ok = 0;
inline constexpr int16_t Leiter = 1;                  // a conductor its node lacks
inline constexpr int16_t KeinHAK = 2;                 // residential plan without meter or house connection box above
inline constexpr int16_t KeineBegrenzung = 3;         // no branch of the path has a current limit
inline constexpr int16_t Spannungsfall = 4;           // voltage drop above the limit
inline constexpr int16_t Staffelung = 5;              // protective devices not graded
inline constexpr int16_t Leitung = 6;                 // cable rated below the node's current limit
inline constexpr int16_t LeitungUndefiniert = 7;      // as 6, cable without permitted current
inline constexpr int16_t Verbraucher = 8;             // consumer needs more than its node's current limit
inline constexpr int16_t Abschaltung = 9;             // disconnection condition not met
inline constexpr int16_t AbschaltungUndSpannung = 10; // not met, and the voltage drop failed too
inline constexpr int16_t Schutzleiter = 11;           // protective/neutral conductor kind not permitted
inline constexpr int16_t LeiterUndSchutzleiter = 12;  // 1 and 11 together
inline constexpr int16_t HAKOhneNennstrom = 13;       // house connection box without rated current: no limit
inline constexpr int16_t Undefiniert = -1;            // parameters not defined yet
inline constexpr int16_t Geprueft = -2;               // checked and within the limit
inline constexpr int16_t NichtGeprueft = -4;          // could not be checked
inline constexpr int16_t LeitungReicht = -5;          // commercial plan: the cable carries what hangs below it
inline constexpr int16_t Keiner = -99;                // no element: the empty text

// A fault of a check (the element is drawn in the error colour and listed with its text).
inline constexpr bool istFehler(int16_t s)
{
    return s > Ok;
}

} // namespace fehlerstatus
