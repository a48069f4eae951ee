#pragma once

namespace quendral {

/// The site that weighs in parts, "Hovecht": its weighing screen works on `weeg2`, from which the import of complete
/// weighings takes the rows into `weeg`.
void registerHovecht();

namespace hovecht {
void registerPartialWeighingScreen();
} // namespace hovecht

} // namespace quendral
