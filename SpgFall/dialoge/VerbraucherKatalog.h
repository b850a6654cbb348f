// The consumer catalogue "Verbraucher.mdb": opening it read-only, the list of types that fit a wiring and
// the template row of a type. Values of the plan reach the statements as bound parameters.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace verbraucherkatalog {

// Opens the catalogue of the program's database folder read-only into cnn. False (cnn empty) after the
// message "Die Datenbank '<path>'\r\nkann nicht geöffnet werden!".
bool OpenVerbraucherDB(kp::ado::ConnectionPtr& cnn);
QString KatalogPfad();

struct TypEintrag {
    int16_t id = -2; // -2 when the catalogue holds no ID
    QString name;
};

// The kind text of a phase-connection kind index: "N-PE", "PE", "PEN", empty for any other.
QString SchutzleiterText(int intPEN);

// The types that fit the wiring, in the order the catalogue returns them; types with a negative symbol
// never, symbols 5 and 48 only in Gewerbebau plans.
KP_SPGFALL_TEST_EXPORT std::vector<TypEintrag> TypListe(const kp::ado::ConnectionPtr& cnn, const QString& strNetzSystem,
                                                        int intLeiter, int intPEN, bool blnGewerbebau);

// The template row of a type, read as the dialog uses it.
struct Vorlage {
    double P_Default = 0, Q_Default = 0, Cos_Default = 0, Anlaufstrom_Default = 0, ANLAUFCOS_Default = 0,
           SCHUTZPEGEL_Default = 0;
    QString ANFORDERUNG_Default;
    bool Steckdose_Default = false, ANLAUF_Default = false, SCHALTER_Default = false;
    int16_t P_Status = 0, Q_Status = 0, Cos_Status = 0, Steckdose_Status = 0, ANFORDERUNG_Status = 0,
            SCHUTZPEGEL_Status = 0, Anlaufstrom_Status = 0, ANLAUFCOS_Status = 0, ANLAUF_Status = 0,
            SCHALTER_Status = 0;
    int32_t Symbol = 0;
    bool KONSTLEISTUNG = false, STERNPUNKT = false, Last = false, uess = false;
};

// Reads the template row of type lngID. A missing row or a Null where the catalogue allows none is a
// run-time error that names the type.
KP_SPGFALL_TEST_EXPORT Vorlage LeseVorlage(const kp::ado::ConnectionPtr& cnn, int32_t lngID);

} // namespace verbraucherkatalog
