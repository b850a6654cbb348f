// Qt's own texts (file and print dialogs, standard buttons, context menus of text fields) in German, from
// the translations the system's Qt ships.
#pragma once

namespace kp {

// Installs Qt's German translation in the running application; false when the system has none.
bool LadeQtUebersetzung();

} // namespace kp
