#pragma once

namespace quendral {

/// The material consumption of a project's modules, the dialog that adds to it, and the search of projects.
void registerConsumptionForms();

} // namespace quendral
