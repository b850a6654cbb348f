// The calculator component object: keeps the error component, project store and cable component that
// Init accepts, and opens the calculator window.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraStrBel.h"

#include <memory>

class KP_STRBEL_TEST_EXPORT clsQuenraStrBel : public IQuenraStrBel {
public:
    static constexpr std::string_view CLSID = "{A45086C3-AA63-40BC-956E-7CA09E0B634E}";

    void* QueryInterface(std::string_view iid) override;

    bool Init(std::shared_ptr<kp::IObject>& oErrPtnr, std::shared_ptr<kp::IObject>& oProjekt,
              std::shared_ptr<kp::IObject>& oKabel) override;
    bool FormularStrombelastbarkeit() override;
    std::shared_ptr<ILintaro> oKabel() const override { return m_kabel; }
    std::shared_ptr<IQuenraErrPtnr> oErrPtnr() const override { return m_errPtnr; }

    // The project store as kept (nobody in the library calls it).
    std::shared_ptr<IQuenraProjekt> oProjekt() const { return m_projekt; }

private:
    std::shared_ptr<IQuenraErrPtnr> m_errPtnr;
    std::shared_ptr<IQuenraProjekt> m_projekt;
    std::shared_ptr<ILintaro> m_kabel;
};
