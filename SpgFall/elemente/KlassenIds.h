// The class ids of the plan's elements: one numbering for the whole system, also the value stored in the
// plan tables. The six protective-device kinds (6, 7, 8, 10, 12, 13) are one class, clsSicherung.
#pragma once

#include <cstdint>

namespace klasse {

inline constexpr int16_t Netz = 0; // the plan itself
inline constexpr int16_t Netzeinspeisung = 1;
inline constexpr int16_t Leitung = 2;
inline constexpr int16_t Verbraucher = 3;
inline constexpr int16_t Verteilung = 4;
inline constexpr int16_t Zaehler = 5;
inline constexpr int16_t Hausanschlusskasten = 6;
inline constexpr int16_t Sicherung = 7;
inline constexpr int16_t Fehlerstromschutzschalter = 8;
inline constexpr int16_t Zweig = 9;
inline constexpr int16_t Leitungsschutzschalter = 10;
inline constexpr int16_t Motorschutzschalter = 11;
inline constexpr int16_t Sicherungslasttrenner = 12;
inline constexpr int16_t SelektiverHauptschalter = 13;
inline constexpr int16_t Schalter = 14;
inline constexpr int16_t Klemme = 15;

// One of the six protective-device kinds (the house connection box among them).
inline constexpr bool istSchutzgeraet(int16_t c)
{
    return c == Hausanschlusskasten || c == Sicherung || c == Fehlerstromschutzschalter ||
           c == Leitungsschutzschalter || c == Sicherungslasttrenner || c == SelektiverHauptschalter;
}

// A device that disconnects on overcurrent, and so sets the current limit of what it feeds: every
// protective-device kind but the residual-current device, and the motor protection switch.
inline constexpr bool istUeberstromschutz(int16_t c)
{
    return c == Hausanschlusskasten || c == Sicherung || c == Leitungsschutzschalter || c == Motorschutzschalter
           || c == Sicherungslasttrenner || c == SelektiverHauptschalter;
}

} // namespace klasse
