#pragma once

namespace quendral {

/// All list dialogs of this folder.
void registerLists();

/// `weeg_lijsten_wegingen_print` and its Qerna twin `prtweeglsqerna`.
void registerWeighingLists();
/// The site registers `weeg_lijsten_qerna_print`, `prtweeg`, and the correction `weegcor`.
void registerPeriodLists();
/// `prtweeglsmzx`.
void registerMixedLoadLists();
/// Containers and production: `weeg_lijsten_algemeen_print`.
void registerGeneralLists();
/// `orders_print`.
void registerOrderList();
/// `prijslijsten` and `voorraadbewegingen_print`.
void registerProductLists();
/// The print dialogs of customers, transporters, products, sites and badges.
void registerMasterLists();

} // namespace quendral
