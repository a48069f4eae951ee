#pragma once

namespace quendral {

/// The repair dossiers and their exchange with the claims platform.
void registerClaims();

// Its parts.
void registerDossierForm();
void registerDossierLetters();
void registerInformexDefinitions();
void registerClaimsFunctions();
void registerProjectForms();
void registerProjectLetters();
void registerWaitingDossiers();

} // namespace quendral
