#pragma once

namespace quendral {

/// All of the below.
void registerParties();

/// `klweeg`, its older twin `klweegold`, and the firm chooser `klweeg_nummering`.
void registerCustomers();
/// `serklt`.
void registerCustomerSearch();
/// The full customer form `klanten`, and the forms of its actions and its print.
void registerCustomerFile();
/// The agents `basis_agenten` and their search.
void registerAgents();
/// `tmqexpemail` and `tmqsearchtel`.
void registerCustomerDialogs();
/// `prtklt2`, its card `KKaart` and the label `klanten_etiket_print`.
void registerCustomerPrints();
/// `klanten_updstatus`, `UpdKlt`, `UpdKlPrz`, `KltKor` and `tmqintressesupdate`.
void registerCustomerActions();

/// `leveran`.
void registerSuppliers();
/// `serlev`, the prints `prtlev` and `leveran_etiket_print`, and `leveranciers_updstatus`.
void registerSupplierDialogs();

/// `transp` and its search `sertransp`.
void registerTransporters();

/// The ledger accounts: `impu`, its search `serimp` and its print `prtreknr`.
void registerAccounts();

/// The identifiers of the packaging-waste declaration: `vedizizu_klant`, `vedizizu_leverancier` and their details.
void registerPackagingFlows();
/// `klant_produkten`, and `ovam` with its search `serovam`.
void registerWasteRegisters();

} // namespace quendral
