#pragma once

namespace quendral {

/// Registers the forms of the document archive.
void registerArchive();

void registerArchiveSearch();
void registerArchiveOptions();
void registerArchiveLists();
void registerNumberingLists();
void registerIndexSearch();
void registerKeyChange();
void registerCustomerLogPrint();

/// Shows the archive's options, and returns when they are closed; nothing when they cannot open.
void tmqDigitaalArchiefOpties();

} // namespace quendral
