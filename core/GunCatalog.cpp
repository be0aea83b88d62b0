/*
 * Keeps one process-wide pointer to the installed catalogue; it is null until Install and is never
 * deleted here.
 */
#include "core/GunCatalog.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {
GunCatalog*& Slot() {
    static GunCatalog* catalog = nullptr;
    return catalog;
}
}  // namespace

void GunCatalog::Install(GunCatalog* catalog) {
    Slot() = catalog;
}
GunCatalog* GunCatalog::Current() {
    return Slot();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
