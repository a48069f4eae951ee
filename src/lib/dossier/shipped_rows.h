#pragma once

#include <QString>

namespace quendral {

/// Adds what every new dossier needs, from data/starter, to the open dossier.
void loadStarterRows();

/// Adds the invented demo site, from data/demo, to a dossier that has its starter rows.
void loadDemoRows();

/// Loads all files `<table>[.<module>].tsv` of a folder, or nothing: raises FileError with the file and line at fault.
/// docs/development/settings.md describes the files.
void loadRowFiles(const QString& folder);

} // namespace quendral
