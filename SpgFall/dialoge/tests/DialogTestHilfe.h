// Small helpers of the dialog tests: a plan with its supply and first node, and pictures on request.
#pragma once

#include "tests/BildAblage.h"
#include "SpgFall/netz/clsNetz.h"

#include <QDir>
#include <QWidget>
#include <memory>

namespace dialogtest {

inline std::shared_ptr<clsNetz> neuerPlan()
{
    auto netz = std::make_shared<clsNetz>();
    netz->Create();
    return netz;
}

// Saves a picture of the widget into $KP_PNG_DIR when it is set.
inline void bild(QWidget& w, const QString& name)
{
    kptest::BildAblegen(w, name);
}

} // namespace dialogtest
