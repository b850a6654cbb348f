// The simplest series devices of a branch: a switch (drawn as an open blade) and a terminal (drawn as a
// terminal point, shown with its name). Neither has parameters or a saved row of its own.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/NetzElement.h"

class KP_SPGFALL_KERN_TEST_EXPORT clsSchalter : public ZweigElement {
public:
    int16_t ClassID() const override { return klasse::Schalter; }
    // Copies the status only.
    bool CopyParam(const NetzObjekt& oSrc) override;

protected:
    QString StandardName() const override { return QStringLiteral("Schalter"); }
    void ErzeugeSymbol() override;
};

class KP_SPGFALL_KERN_EXPORT clsKlemme : public ZweigElement {
public:
    int16_t ClassID() const override { return klasse::Klemme; }
    // Copies the name, then the status.
    bool CopyParam(const NetzObjekt& oSrc) override;

protected:
    void ErzeugeSymbol() override;
};
