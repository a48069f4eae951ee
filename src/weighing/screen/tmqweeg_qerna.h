#pragma once

#include "weighing/screen/tmqweeg.h"

namespace quendral {

/// The weighing screen of the editions that weigh per site (werf) and per soil project (grond), for a processor
/// (verwerker).
class tmqweeg_qerna : public tmqweeg {
public:
    using tmqweeg::tmqweeg;

protected:
    tmqkeyinput* keyWerf = nullptr;
    tmqkeyinput* keyGrond = nullptr;

    Layout layout() override;
    void set_weegsoort(int soort) override;
    void set_weegsoort_init() override;
    void set_data() override;
    QString siteForPrice() const override;
    QString bewaren_controle() override;
    virtual void soilProjectChanged();
};

} // namespace quendral
