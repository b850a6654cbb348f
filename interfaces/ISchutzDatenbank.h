// Opening and closing the protective-device component's device database ("Schutzmodul.mdb") from the
// plan editor library, which keeps only the component's main object (oSchutz) and never links it.
//
// Who implements it: the component's characteristic object; the main object answers QueryInterface for
// this IID with that same object, so kp::query<ISchutzDatenbank>(oSchutz) reaches it.
//
// Who calls it: the disconnection checks of a check run open the database before their trip questions
// (ISchutzKennlinie) and close it afterwards, also when they fail. The connection is shared by every
// user of the component: Open answers true at once when it is already open, and one Close ends it for all.
#pragma once

#include "interfaces/InterfaceExport.h"

#include <QString>
#include <string_view>

class KP_INTERFACE ISchutzDatenbank {
public:
    static constexpr std::string_view IID = "{6F1C2B4E-0003-4000-8000-4B50534B4C03}";

    // Opens "Datenbank/Schutzmodul.mdb" below the program folder strPfad, read-only; true when it is open.
    // On failure the component has shown a message naming the file, and the answer is false.
    virtual bool OpenKennlinienDatabase(const QString& strPfad) = 0;
    // Closes and forgets the connection; never fails.
    virtual void CloseKennlinienDatabase() = 0;

protected:
    ~ISchutzDatenbank() = default;
};
