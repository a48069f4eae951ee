#pragma once

#include "ui/forms.h"

namespace quendral {

/// A form whose layout a test writes on the spot: `open(adHoc([&](tmqform& f) { return Column{...}; }))`.
class AdHocForm final : public tmqform {
public:
    explicit AdHocForm(std::function<Layout(tmqform&)> describe, FormOptions options = {})
        : tmqform("Proef", std::move(options)), m_describe(std::move(describe))
    {
        rename(FormRef(u"proef"));
    }

private:
    Layout layout() override { return m_describe(*this); }

    std::function<Layout(tmqform&)> m_describe;
};

inline std::unique_ptr<tmqform> adHoc(std::function<Layout(tmqform&)> describe, FormOptions options = {})
{
    return std::make_unique<AdHocForm>(std::move(describe), std::move(options));
}

} // namespace quendral
