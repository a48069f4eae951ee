#pragma once

#include <QToolBar>

namespace quendral {

/// The toolbar of the grain cooperative's edition. Its button makes a delivery note (leveringsbon) without a weighing.
class tmqolvaqtoolbar final : public QToolBar {
public:
    tmqolvaqtoolbar();
};

} // namespace quendral
