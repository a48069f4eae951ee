#pragma once

#include "lib/editions/edition.h"

namespace quendral {

/// An edition for the length of a test: active by its name as the edition value, or by `active`, and filling the
/// places that `fill` fills. It declares them itself, so that a test needs no module that declares them.
class ScopedEdition {
public:
    using Fill = std::function<void(Extensions&)>;

    ScopedEdition(QString name, Fill fill, std::function<bool(const EditionChoice&)> active = {},
                  QString offeredAs = {})
        : m_name(name)
    {
        registerEdition(
            std::make_unique<Made>(std::move(name), std::move(fill), std::move(active), std::move(offeredAs)));
    }
    ~ScopedEdition() { unregisterEdition(m_name); }
    ScopedEdition(const ScopedEdition&) = delete;
    ScopedEdition& operator=(const ScopedEdition&) = delete;

    /// Declares the place and fills it.
    template <class T>
    static void put(Extensions& places, const ExtensionPoint<T>& place, T value)
    {
        declarePlace(place);
        places.fill(place, std::move(value));
    }

private:
    class Made final : public Edition {
    public:
        Made(QString name, Fill fill, std::function<bool(const EditionChoice&)> active, QString offeredAs)
            : m_name(std::move(name)),
              m_fill(std::move(fill)),
              m_active(std::move(active)),
              m_offeredAs(std::move(offeredAs))
        {
        }
        QString name() const override { return m_name; }
        QString offeredAs() const override { return m_offeredAs; }
        bool isActive(const EditionChoice& choice) const override
        {
            return m_active ? m_active(choice) : Edition::isActive(choice);
        }

    private:
        void fill(Extensions& places) override { m_fill(places); }

        QString m_name;
        Fill m_fill;
        std::function<bool(const EditionChoice&)> m_active;
        QString m_offeredAs;
    };

    QString m_name;
};

} // namespace quendral
