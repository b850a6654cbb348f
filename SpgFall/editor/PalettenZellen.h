// The cells of the editor control's palettes, numbered as a palette lays them out (row by row from the
// top left), and the directions of its pan button.
#pragma once

#include <cstdint>

// The edit palette (fpbMenu), 2 x 3 cells.
namespace menuZelle {
enum Zelle : int {
    ZweigBearbeiten = 0,
    NetzelementBearbeiten = 1,
    AbgangHinzufuegen = 2,
    TeilnetzLoeschen = 3,
    VerbraucherAnschliessen = 4,
    ZweigAnschliessen = 5,
};
}

// The action palette (fpbZoom), 2 x 2 cells.
namespace aktionZelle {
enum Zelle : int { Spannungseinstellung = 0, Speichern = 1, Pruefung = 2, Berechnung = 3 };
}

// The calculation's result palette (fpBerechnung): which values the plan shows.
namespace berechnungZelle {
enum Zelle : int { Spannungen = 0, Stroeme = 1, Wirkleistungen = 2, Blindleistungen = 3 };
}

// The check's result palette (fpPruefung); on a TT network cell 2 shows the trip current and cell 3 is off.
namespace pruefungZelle {
enum Zelle : int { Spannungsfall = 0, Strombegrenzung = 1, Kurzschlussstrom = 2, Abschaltzeit = 3 };
}

// The information panel's switch (fpbToolTip), its one cell.
namespace infoZelle {
enum Zelle : int { Infofenster = 0 };
}

// The pan button's cells (pbMove, 2 x 2): the way the view moves over the plan.
namespace verschieben {
enum Richtung : int16_t { Links = 0, Rechts = 1, Hoch = 2, Runter = 3 };
}
