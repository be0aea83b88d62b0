/*
 * Describes the store configuration record and its bundle entries to the engine's type system,
 * pairing each field name with its member; each description is built once, on the first StaticType
 * call, and shared afterwards.
 */
#include "online/store/IAPDefinitionsScriptableObject.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

const engine::TypeInfo& IAPDefinitionsScriptableObject::Bundle::StaticType() {
    // Registered as IAPDefinitionsBundle, which differs from the C++ name Bundle.
    static const engine::TypeInfo type = engine::TypeInfo::Make<Bundle>("IAPDefinitionsBundle", [](auto& t) {
        t.Field("Id", &Bundle::Id).Field("Icon", &Bundle::Icon).Field("UnlockLevel", &Bundle::UnlockLevel);
    });
    return type;
}

const engine::TypeInfo& IAPDefinitionsScriptableObject::StaticType() {
    using D = IAPDefinitionsScriptableObject;
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<D>("IAPDefinitionsScriptableObject", [](auto& t) {
            t.Field("BundleIdentifiers", &D::BundleIdentifiers)
                .Field("GoldIdentifiers", &D::GoldIdentifiers)
                .Field("SaleIdentifiers", &D::SaleIdentifiers);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
