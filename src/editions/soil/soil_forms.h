#pragma once

#include "ui/controls/choices.h"

namespace quendral {

struct Weeg;

/// The storage places of a merge project that have a name: the name shown, the line number stored.
Choices storagePlaces(const QString& mergeProject);

/// Writes "weging_<nr>.xml" for an outgoing weighing of a concrete product, when the site's export routine asks for
/// it. Raises when the file cannot be written.
void writeConcreteExport(const Weeg& wg);

void registerSoilScreen();
void registerMergeProjects();
void registerLots();
void registerSoilProjectForm();
void registerSoilRecords();
void registerSoilDocuments();
void registerSoilLists();
void registerProjectLots();
void registerProductReplacement();
void registerLotDocuments();
void registerDocumentCopies();

} // namespace quendral
